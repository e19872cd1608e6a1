// The program as a user meets it, on a real X display: the frames it plays, read back from the screen and
// identified among the 72, and how keys, clicks and pointer moves steer them. Until the pointer first
// moves over Picture1 each frame stays several screen reads long, so every frame can be seen; the
// pointer waits in the screen's corner, and keys reach the window without a click.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/window/ProgramWindow.h"

namespace {

constexpr int framesPerLift = 24;

// Each element minus the one before it, within its lift: +1 forward, -1 (23) backward.
std::vector<int> stepsBetween(const std::vector<int>& elements) {
    std::vector<int> steps;
    for (std::size_t i = 1; i < elements.size(); ++i) {
        steps.push_back((elements[i] - elements[i - 1] + framesPerLift) % framesPerLift);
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
        program = std::make_unique<RunningWindow>(VIEWER_PATH);
    }

    void TearDown() override {
        if (program && !program->process.waitForExit(std::chrono::milliseconds(0))) xdotool({"key", "Escape"});
    }

    std::optional<int> next(std::optional<int> current) { return frames.nextElement(*program, current); }
    std::vector<int> next(std::size_t count, std::optional<int> current) {
        return frames.nextElements(*program, count, current);
    }
    std::vector<int> glimpses(std::size_t count, std::optional<int> current) {
        return frames.glimpses(*program, count, current);
    }
    // Pauses with "/" and returns the element it holds: the first change after the key.
    int pause(int shown) {
        xdotool({"key", "slash"});
        const std::optional<int> held = next(shown);
        EXPECT_TRUE(held) << "no frame after the pause";
        return held.value_or(-1);
    }

    const FrameIdentifier frames;
    std::unique_ptr<RunningWindow> program;
};

TEST_F(Playback, StartsWithImage1ThenPlaysLift0ForwardAndEscapeEndsIt) {
    const std::vector<int> seen = next(framesPerLift + 3, std::nullopt);
    std::vector<int> expected;
    for (int i = 0; i < framesPerLift + 3; ++i) expected.push_back(i % framesPerLift);
    EXPECT_EQ(seen, expected) << "element 0 first, then 1, 2, 3 ... of lift 0, round to 0 again";

    xdotool({"key", "Escape"});
    EXPECT_TRUE(program->endsWithStatusZero());
    EXPECT_TRUE(program->windowGone());
}

TEST_F(Playback, PausedFrameStaysThroughKeysThatAreNoCommandsAndStepsOnEachStepKey) {
    const int held = pause(next(3, std::nullopt).back());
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
    int shown = pause(next(2, std::nullopt).back());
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
    int shown = next(2, std::nullopt).back();
    for (const Case& c : cases) {
        xdotool({"key", c.key});
        // The pass that takes the command moves two frames; skip it and the frame it left, then watch.
        const std::vector<int> seen = next(5, shown);
        ASSERT_EQ(seen.size(), 5u) << c.key;
        const int stepNow = (c.direction + framesPerLift) % framesPerLift;
        EXPECT_EQ(stepsBetween({seen.begin() + 1, seen.end()}), std::vector<int>(3, stepNow)) << c.key;

        // A letter, a digit, Return and Backspace change nothing: the direction carries on.
        xdotool({"key", "q", "3", "Return", "BackSpace"});
        const std::vector<int> after = next(3, seen.back());
        ASSERT_EQ(after.size(), 3u) << c.key;
        EXPECT_EQ(stepsBetween({seen.back(), after[0], after[1], after[2]}), std::vector<int>(3, stepNow)) << c.key;
        shown = after.back();
    }
}

TEST_F(Playback, InMouseModeEachMoveDownStepsOnAndEachMoveUpStepsBack) {
    const int paused = pause(next(2, std::nullopt).back());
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
        steps.push_back((*after - shown + framesPerLift) % framesPerLift);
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
    struct Case {
        std::string key;
        int step;  // within the lift, in the direction of play
    };
    const Case cases[] = {{"minus", framesPerLift - 1}, {"plus", 1}};
    int shown = next(2, std::nullopt).back();
    for (const Case& c : cases) {
        xdotool({"key", c.key});
        shown = next(3, shown).back();
        program->movePointerTo(400, 100);  // speeds the play up
        program->x.click();                // mouse mode on, the playing mode saved
        program->movePointerTo(400, 110);  // stops the play
        program->movePointerTo(700, 400);  // far enough that the next click is no double-click
        program->x.click();                // the saved mode back
        program->x.movePointer(0, 0);
        // Frames now follow each other too fast to see every one: some steps may be longer than one.
        const std::vector<int> seen = glimpses(8, std::nullopt);
        ASSERT_EQ(seen.size(), 8u) << c.key;
        for (const int step : stepsBetween(seen)) {
            const int forwardSteps = c.step == 1 ? step : framesPerLift - step;
            EXPECT_TRUE(forwardSteps >= 1 && forwardSteps < framesPerLift / 2) << c.key << ": step " << step;
        }
        shown = seen.back();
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
