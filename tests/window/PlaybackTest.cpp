// The program as a user meets it, on a real X display: the frames it plays, read back from the screen and
// identified among the 72, and how keys, clicks and pointer moves steer them. Until the pointer first
// moves over Picture1 each frame stays a start-up frame hold, many screen reads long, so every frame can be
// seen; the pointer waits in the screen's corner, and keys reach the window without a click. A key takes
// effect at the end of the frame on the screen when it arrives, which may be a frame or two after the one
// the test last saw, so a test follows the frames until the key's step.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/window/ProgramWindow.h"

namespace {

constexpr int framesPerLift = 24;

// An element minus the one before it, within its lift: +1 forward, -1 (23) backward.
int stepBetween(int from, int to) { return (to - from + framesPerLift) % framesPerLift; }

std::vector<int> stepsBetween(const std::vector<int>& elements) {
    std::vector<int> steps;
    for (std::size_t i = 1; i < elements.size(); ++i) {
        steps.push_back(stepBetween(elements[i - 1], elements[i]));
    }
    return steps;
}

int liftOf(int element) { return element / framesPerLift; }
int frameOf(int element) { return element % framesPerLift; }

class Playback : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(frames.allDistinct()) << "two frames look alike: the screen cannot tell them apart";
        XSession::shared().movePointer(0, 0);
        program = std::make_unique<RunningWindow>(VIEWER_PATH, std::vector<std::string>{}, generousDoubleClickTime);
    }

    void TearDown() override {
        if (program && !program->process.waitForExit(std::chrono::milliseconds(0))) xdotool({"key", "Escape"});
    }

    std::optional<int> next(std::optional<int> current) { return frames.nextElement(*program, current); }
    std::vector<int> next(std::size_t count, std::optional<int> current) {
        return frames.nextElements(*program, count, current);
    }
    // The `count`th frame after `current`; -1, and a failure, if the frames stop coming.
    int frameAfter(std::size_t count, std::optional<int> current) {
        const std::vector<int> seen = next(count, current);
        EXPECT_EQ(seen.size(), count) << "the frames stopped";
        return seen.size() == count ? seen.back() : -1;
    }

    // Follows the frames after `shown` until one moves by `turn` within the lift, and returns it. Each frame
    // before it must move by `step`, the play before the key took effect; a whole lift of them fails.
    std::optional<int> followUntil(int shown, int step, int turn) {
        int current = shown;
        for (int frame = 0; frame < framesPerLift; ++frame) {
            const std::optional<int> after = next(current);
            if (!after) break;
            if (stepBetween(current, *after) == turn) return after;
            EXPECT_EQ(stepBetween(current, *after), step) << "from " << current << " to " << *after;
            current = *after;
        }
        ADD_FAILURE() << "no step of " << turn << " after " << shown;
        return std::nullopt;
    }

    // Pauses the start-up play with "/", which steps one frame back and holds there, and returns the frame
    // it holds.
    int pause(int shown) {
        xdotool({"key", "slash"});
        return followUntil(shown, 1, framesPerLift - 1).value_or(-1);
    }

    // Whether the play comes to go `direction` (+1 forward, -1 backward) in eight glimpses in a row. Frames
    // then follow each other too fast to see every one, so each glimpse may be several frames on, but less
    // than half a lift.
    bool comesToPlay(int direction) {
        constexpr int inARow = 8;
        const auto deadline = std::chrono::steady_clock::now() + patience();
        std::optional<int> current;
        int run = 0;
        while (run < inARow && std::chrono::steady_clock::now() < deadline) {
            const std::vector<int> seen = frames.glimpses(*program, 1, current);
            if (seen.empty()) break;
            if (current) {
                const int step = stepBetween(*current, seen[0]);
                const int framesOn = direction > 0 ? step : framesPerLift - step;
                run = framesOn >= 1 && framesOn < framesPerLift / 2 ? run + 1 : 0;
            }
            current = seen[0];
        }
        return run == inARow;
    }

    const FrameIdentifier frames;
    std::unique_ptr<RunningWindow> program;
};

TEST_F(Playback, HoldsImage2FirstThenPlaysLift0ForwardAndEscapeEndsIt) {
    // The loading shows Image1 for about a millisecond, too short to be sure of seeing it; that the start-up
    // shows it before anything else is checked exactly on the fake form. The first frame held is Image2.
    std::optional<int> first = next(std::nullopt);
    if (first == 0) first = next(0);
    ASSERT_TRUE(first) << "no frame on the screen";
    std::vector<int> seen{*first};
    const std::vector<int> after = next(framesPerLift + 1, *first);
    seen.insert(seen.end(), after.begin(), after.end());
    std::vector<int> expected;
    for (int i = 1; i <= framesPerLift + 2; ++i) expected.push_back(i % framesPerLift);
    EXPECT_EQ(seen, expected) << "element 1, then 2, 3 ... of lift 0, round to 0 and on to 2";

    xdotool({"key", "Escape"});
    EXPECT_TRUE(program->endsWithStatusZero());
    EXPECT_TRUE(program->windowGone());
}

TEST_F(Playback, PausedFrameStaysThroughKeysThatAreNoCommandsAndStepsOnEachStepKey) {
    const int held = pause(frameAfter(3, std::nullopt));
    // Each key below but the last changes nothing, so the first change seen is the step of the last.
    struct Case {
        std::vector<std::string> keys;
        int step;  // within the lift
    };
    const Case cases[] = {
        {{"a", "period"}, +1},
        {{"7", "asterisk"}, +1},
        {{"Return", "KP_Multiply"}, +1},
        {{"BackSpace", "slash"}, -1},
        {{"Z", "slash"}, -1},
    };
    int shown = held;
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"key"};
        arguments.insert(arguments.end(), c.keys.begin(), c.keys.end());
        xdotool(arguments);
        const std::optional<int> after = next(shown);
        ASSERT_TRUE(after) << c.keys.front();
        EXPECT_EQ(*after, (shown + c.step + framesPerLift) % framesPerLift) << c.keys.front();
        shown = *after;
    }
}

TEST_F(Playback, SpaceBarKeepsTheFrameAndVisitsTheLiftsThereAndBack) {
    int shown = pause(frameAfter(2, std::nullopt));
    const int frame = frameOf(shown);
    std::vector<int> lifts;
    for (int press = 0; press < 5; ++press) {
        xdotool({"key", "space"});
        const std::optional<int> after = next(shown);
        ASSERT_TRUE(after) << "press " << press;
        EXPECT_EQ(frameOf(*after), frame) << "the same frame of the next lift";
        lifts.push_back(liftOf(*after));
        shown = *after;
    }
    EXPECT_EQ(lifts, (std::vector<int>{1, 2, 1, 0, 1}));
}

TEST_F(Playback, DirectionKeysSetTheDirectionAndOtherKeysKeepIt) {
    struct Case {
        std::string key;
        int direction;  // +1 forward, -1 backward
    };
    const Case cases[] = {{"minus", -1}, {"plus", +1}, {"minus", -1}, {"comma", +1}, {"minus", -1}, {"KP_Add", +1}};
    int shown = frameAfter(2, std::nullopt);
    int stepBefore = 1;  // the start-up play goes forward
    for (const Case& c : cases) {
        xdotool({"key", c.key});
        // The pass that takes the command moves two frames the new way; then single steps follow.
        const int stepNow = (c.direction + framesPerLift) % framesPerLift;
        const std::optional<int> turned = followUntil(shown, stepBefore, 2 * stepNow % framesPerLift);
        ASSERT_TRUE(turned) << c.key;
        const std::vector<int> seen = next(3, *turned);
        ASSERT_EQ(seen.size(), 3u) << c.key;
        EXPECT_EQ(stepsBetween({*turned, seen[0], seen[1], seen[2]}), std::vector<int>(3, stepNow)) << c.key;

        // A letter, a digit, Return and Backspace change nothing: the direction carries on.
        xdotool({"key", "q", "3", "Return", "BackSpace"});
        const std::vector<int> after = next(3, seen.back());
        ASSERT_EQ(after.size(), 3u) << c.key;
        EXPECT_EQ(stepsBetween({seen.back(), after[0], after[1], after[2]}), std::vector<int>(3, stepNow)) << c.key;
        shown = after.back();
        stepBefore = stepNow;
    }
}

TEST_F(Playback, InMouseModeEachMoveDownStepsOnAndEachMoveUpStepsBack) {
    const int paused = pause(frameAfter(2, std::nullopt));
    program->movePointerTo(400, 100);  // sets the speed; the animation holds all the same
    program->x.click();                // mouse mode on
    struct Move {
        int clientX, clientY;
        int step;
    };
    // Each move waits for its step before the next, so that no two fall between the same two frames.
    const Move moves[] = {{400, 110, +1}, {400, 120, +1}, {600, 120, +1},  // sideways counts as down
                          {600, 135, +1}, {600, 125, -1}, {600, 124, -1}, {300, 300, +1}, {300, 100, -1}};
    int shown = paused;
    std::vector<int> steps, expected;
    for (const Move& move : moves) {
        program->movePointerTo(move.clientX, move.clientY);
        const std::optional<int> after = next(shown);
        ASSERT_TRUE(after) << "move to " << move.clientX << "," << move.clientY;
        steps.push_back(stepBetween(shown, *after));
        expected.push_back((move.step + framesPerLift) % framesPerLift);
        shown = *after;
    }
    EXPECT_EQ(steps, expected);

    // The second click gives back the pause saved at the first: "/" then steps one back.
    program->x.click();
    program->x.movePointer(0, 0);
    xdotool({"key", "slash"});
    EXPECT_EQ(next(shown), (shown + framesPerLift - 1) % framesPerLift);
}

TEST_F(Playback, TheSecondClickGivesBackThePlayingDirectionOfTheFirst) {
    const int directions[] = {-1, +1};
    int shown = frameAfter(2, std::nullopt);
    for (const int direction : directions) {
        xdotool({"key", direction > 0 ? "plus" : "minus"});
        shown = frameAfter(3, shown);
        program->movePointerTo(400, 100);  // speeds the play up
        program->x.click();                // mouse mode on, the playing mode saved
        program->movePointerTo(400, 110);  // stops the play
        program->movePointerTo(700, 400);  // far enough that the next click is no double-click
        program->x.click();                // the saved mode back
        program->x.movePointer(0, 0);
        // The mouse-mode steps may still show when the watch begins; the saved direction wins.
        EXPECT_TRUE(comesToPlay(direction)) << "direction " << direction;
    }
}

TEST_F(Playback, DoubleClickEndsTheProgram) {
    next(2, std::nullopt);
    program->movePointerTo(400, 300);
    program->x.click();
    program->x.click();
    EXPECT_TRUE(program->endsWithStatusZero());
    EXPECT_TRUE(program->windowGone());
}

}  // namespace
