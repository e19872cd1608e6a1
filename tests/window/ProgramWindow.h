#pragma once
// A program under test with its window on the screen, and what a test needs to read that window: the
// frame pictures as the screen should show them, and which of the 72 a screenshot shows. Every wait is
// bounded by patience().

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/PictureRecord.h"
#include "tests/window/ChildProcess.h"
#include "tests/window/XSession.h"

inline constexpr int clientWidth = 952, clientHeight = 551;
inline constexpr int innerLeft = 2, innerTop = 2;
inline constexpr int shownFrameWidth = 948;  // the frame's column 948 lies beyond the inner area
inline constexpr int shownFrameHeight = 548;

// A frame picture as the screen should show it: each pixel's colour from the frame's own palette.
struct FrameColours {
    int width = 0;
    std::vector<platform::Rgb> pixels;
    platform::Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The picture of image control Image<image>, 1 to 72, decoded from the program's own records.
FrameColours frameColours(int image);

// Counts the visible frame pixels that the screenshot does not show with the frame's top-left at
// (left, top): the inner area's top-left unless told otherwise.
int framePixelsMissing(const Screenshot& shot, const FrameColours& frame, int left = innerLeft, int top = innerTop);

class RunningWindow;

// Tells which of the 72 frames the window shows: exactly, by a hash of the whole visible frame, and at a
// glance, by a band of rows in which no two frames look alike.
class FrameIdentifier {
public:
    FrameIdentifier();  // decodes all 72 frames

    // The element of the frame table (0 to 71) whose picture fills the visible frame area exactly;
    // nothing for anything else (the background, another window).
    std::optional<int> elementShown(const Screenshot& shot) const;
    // Whether no two frames look alike on the screen, nor within the band.
    bool allDistinct() const;

    // Waits for the window to show an element other than `current` (any element, for nothing) and
    // returns it, exactly identified; nothing if none comes within the patience. It watches the band,
    // which takes a fraction of a millisecond, so it sees frames that last a few milliseconds; on a change
    // it reads the whole frame.
    std::optional<int> nextElement(RunningWindow& window, std::optional<int> current) const;
    // The next `count` elements that the window shows, each different from the one before.
    std::vector<int> nextElements(RunningWindow& window, std::size_t count, std::optional<int> current = {}) const;
    // As nextElements, identified by the band alone: quick enough to follow frames a few milliseconds
    // apart, though some may pass unseen.
    std::vector<int> glimpses(RunningWindow& window, std::size_t count, std::optional<int> current = {}) const;

private:
    std::optional<int> glimpse(RunningWindow& window) const;

    std::vector<std::uint64_t> hashes_;      // by element
    std::vector<std::uint64_t> bandHashes_;  // by element
};

// For a program's environment: a double-click time so long that a busy machine cannot split a double-click
// in two. Clicks meant to stay single lie farther apart than SDL's double-click radius instead.
inline const ChildProcess::EnvironmentChanges generousDoubleClickTime{{"SDL_MOUSE_DOUBLE_CLICK_TIME", "5000"}};

// Runs xdotool with these arguments and fails the test if it does not succeed.
void xdotool(const std::vector<std::string>& arguments);

class RunningWindow {
public:
    // Starts the program and waits for its window; throws if none comes.
    RunningWindow(const std::string& program, const std::vector<std::string>& arguments = {},
                  const ChildProcess::EnvironmentChanges& environment = {});

    // Where client pixel (x, y) lies on the screen.
    std::pair<int, int> onScreen(int clientX, int clientY);
    void movePointerTo(int clientX, int clientY);

    Screenshot grab() { return x.grab(window, clientWidth, clientHeight); }
    // Grabs the client area until `wanted` holds for a grab, or the patience runs out.
    bool waitForScreen(const std::function<bool(const Screenshot&)>& wanted);
    // Waits until the playback loop runs: the screen shows a frame other than Image1, which the loop puts up
    // only after others. By then the start-up has shown the window and given Picture1 the focus.
    bool waitForPlay(const FrameIdentifier& frames);

    // Whether the program ends with status 0 within the patience; says how it ended otherwise.
    testing::AssertionResult endsWithStatusZero();
    // Whether the window is gone from the screen.
    bool windowGone();

    XSession& x = XSession::shared();  // before the program, which shows on the display that this starts
    ChildProcess process;
    Window window = 0;
};
