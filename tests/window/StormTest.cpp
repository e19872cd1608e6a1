// A storm of random input on the running program: thousands of key presses, pointer moves and single
// clicks. Through it the program keeps running and shows only whole frames, its resident memory stays
// flat, and afterwards it still answers the keys and quits on Escape.
#include <gtest/gtest.h>

#include "tests/window/ProgramWindow.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Every key but Escape: the command keys, the space bar, letters of both cases and digits.
const std::string stormKeys = "-+,/*. abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

constexpr int rounds = 150;
constexpr int keysPerRound = 50;
constexpr int movesPerRound = 15;
constexpr long flatMemoryKb = 3 * 1024;  // allowed growth between the first and the last quarter

class Storm {
public:
    explicit Storm(RunningWindow& program) : program_(program) {}

    void typeKeys() {
        std::string text;
        std::uniform_int_distribution<std::size_t> key(0, stormKeys.size() - 1);
        for (int i = 0; i < keysPerRound; ++i) text += stormKeys[key(random_)];
        xdotool({"type", "--delay", "0", "--", text});
    }

    // Anywhere around the window: over the inner area, over the border and off the window.
    void movePointer() {
        program_.movePointerTo(std::uniform_int_distribution(-20, clientWidth + 20)(random_),
                               std::uniform_int_distribution(-20, clientHeight + 20)(random_));
    }

    // A click over the inner area, on the other half of the window from the last one: more than SDL's
    // double-click radius away, so that no two clicks ever make a double-click.
    void click() {
        clickOnLeft_ = !clickOnLeft_;
        const int x = clickOnLeft_ ? std::uniform_int_distribution(10, 400)(random_)
                                   : std::uniform_int_distribution(550, 940)(random_);
        program_.movePointerTo(x, std::uniform_int_distribution(10, 540)(random_));
        program_.x.click();
    }

private:
    RunningWindow& program_;
    std::mt19937 random_{20261214};
    bool clickOnLeft_ = false;
};

// Whether every grab shows `element` for a start-up frame hold. Once the pointer has set the speed, a
// playing frame lasts at most 13,325 idle iterations, less than a seventieth of that: a frame shown so long
// is held.
bool keepsShowing(RunningWindow& program, const FrameIdentifier& frames, int element) {
    const auto until = std::chrono::steady_clock::now() + startUpFrameHold();
    while (std::chrono::steady_clock::now() < until) {
        if (frames.elementShown(program.grab()) != element) return false;
    }
    return true;
}

// The element that the screen comes to hold; nothing if it never settles.
std::optional<int> heldElement(RunningWindow& program, const FrameIdentifier& frames) {
    const auto deadline = std::chrono::steady_clock::now() + patience();
    while (std::chrono::steady_clock::now() < deadline) {
        const std::optional<int> shown = frames.elementShown(program.grab());
        if (shown && keepsShowing(program, frames, *shown)) return shown;
    }
    return std::nullopt;
}

// Whether the screen comes to show `element` and then holds it.
bool comesToHold(RunningWindow& program, const FrameIdentifier& frames, int element) {
    const auto showsElement = [&](const Screenshot& shot) { return frames.elementShown(shot) == element; };
    return program.waitForScreen(showsElement) && keepsShowing(program, frames, element);
}

// The element of the same lift one frame on (+1) or back (-1).
int stepWithinLift(int element, int step) {
    const int lift = element / 24;
    return lift * 24 + (element % 24 + step + 24) % 24;
}

long averageKb(std::vector<long>::const_iterator begin, std::vector<long>::const_iterator end) {
    return std::accumulate(begin, end, 0L) / std::distance(begin, end);
}

TEST(Storm, TheProgramKeepsPlayingWholeFramesWithFlatMemoryAndStillAnswers) {
    const FrameIdentifier frames;
    ASSERT_TRUE(frames.allDistinct());
    XSession::shared().movePointer(0, 0);
    RunningWindow program(VIEWER_PATH);
    // Before its first show the window holds no frame; the storm starts once it does.
    ASSERT_TRUE(program.waitForScreen([&frames](const Screenshot& shot) { return frames.elementShown(shot).has_value(); }));
    Storm storm(program);

    std::vector<long> residentKb;
    std::set<int> liftsSeen;
    int screenshots = 0;
    const auto sampleScreen = [&](int round) {
        ++screenshots;
        const std::optional<int> shown = frames.elementShown(program.grab());
        EXPECT_TRUE(shown) << "round " << round << ": not one of the 72 frames";
        if (shown) liftsSeen.insert(*shown / 24);
    };
    for (int round = 0; round < rounds; ++round) {
        storm.typeKeys();
        sampleScreen(round);
        for (int i = 0; i < movesPerRound; ++i) storm.movePointer();
        sampleScreen(round);
        storm.click();
        sampleScreen(round);
        const std::optional<long> resident = program.process.memoryKb("VmRSS");
        ASSERT_TRUE(resident) << "the program ended in round " << round << ": " << program.process.errorOutput();
        residentKb.push_back(*resident);
    }

    // The space bars of the storm reached the program.
    EXPECT_EQ(liftsSeen.size(), 3u);

    const auto quarter = residentKb.size() / 4;
    const long firstQuarterKb = averageKb(residentKb.begin(), residentKb.begin() + quarter);
    const long lastQuarterKb = averageKb(residentKb.end() - quarter, residentKb.end());
    EXPECT_LE(lastQuarterKb - firstQuarterKb, flatMemoryKb)
        << "resident memory grew from " << firstQuarterKb << " kB to " << lastQuarterKb << " kB";
    RecordProperty("screenshots", screenshots);
    RecordProperty("resident_kb_first_quarter", static_cast<int>(firstQuarterKb));
    RecordProperty("resident_kb_last_quarter", static_cast<int>(lastQuarterKb));

    // Off the window the pointer sends no more moves, so only the keys below steer the animation.
    program.x.movePointer(0, 0);
    xdotool({"type", "/"});
    const std::optional<int> paused = heldElement(program, frames);
    ASSERT_TRUE(paused) << "\"/\" did not stop the animation";
    xdotool({"type", "."});
    EXPECT_TRUE(comesToHold(program, frames, stepWithinLift(*paused, +1))) << "\".\" steps one frame on";
    xdotool({"type", "/"});
    EXPECT_TRUE(comesToHold(program, frames, *paused)) << "\"/\" steps one frame back while paused";

    xdotool({"key", "Escape"});
    EXPECT_TRUE(program.endsWithStatusZero());
    EXPECT_TRUE(program.windowGone());
}

}  // namespace
