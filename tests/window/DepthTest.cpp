// Picture1 on displays of the common colour depths, each on an X server of its own. Where SDL gives the
// window a surface, the window shows the first frame in its border pixel for pixel, as exactly as the
// depth can; where it gives none, start-up stops with a message, before the window shows, and status 1.
#include <gtest/gtest.h>

#include "tests/window/Picture1Look.h"
#include "tests/window/ProgramWindow.h"
#include "tests/window/VirtualDisplay.h"
#include "tests/window/WaitUntil.h"

#include <sys/wait.h>

#include <array>
#include <optional>
#include <string>

namespace {

// Bits kept of red, green and blue.
using ChannelBits = std::array<int, 3>;

platform::Rgb atPrecision(platform::Rgb colour, const ChannelBits& bits) {
    return {static_cast<std::uint8_t>(colour.red >> (8 - bits[0])),
            static_cast<std::uint8_t>(colour.green >> (8 - bits[1])),
            static_cast<std::uint8_t>(colour.blue >> (8 - bits[2]))};
}

const std::string caption = "ZORP to MOQ    in 3Lifts       SpaceBar:NextLift       +-*/,.mouse       ESC:Quit";

void checkFirstFrame(int depth, const ChannelBits& bits) {
    const FrameColours frame = frameColours(1);
    const auto frameAt = [&frame](int px, int py) -> std::optional<platform::sdl::Colour> {
        if (px >= frame.width || py >= shownFrameHeight) return std::nullopt;
        const platform::Rgb p = frame.at(px, py);
        return platform::sdl::Colour{p.red, p.green, p.blue};
    };
    VirtualDisplay display(depth);
    ChildProcess echo(ECHO_WINDOW_PATH, {}, display.environment());
    ASSERT_EQ(echo.nextLine(patience()), "ready") << echo.errorOutput();
    const std::optional<Window> window = display.x().waitForWindowOf(echo.pid(), patience());
    ASSERT_TRUE(window);

    const Screenshot shot = display.x().grab(*window, clientWidth, clientHeight);
    int wrong = 0;
    for (int y = 0; y < clientHeight; ++y) {
        for (int x = 0; x < clientWidth; ++x) {
            const platform::sdl::Colour want = picture1At(x, y, frameAt);
            if (atPrecision(shot.at(x, y), bits) == atPrecision({want.red, want.green, want.blue}, bits)) continue;
            if (++wrong <= 5) ADD_FAILURE() << "pixel (" << x << "," << y << ") differs";
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(ColourDepth, TheWindowShowsTheFirstFrameInItsBorderAsExactlyAsTheDepthCan) {
    struct Case {
        int depth;
        ChannelBits bits;
    };
    for (const Case& c : {Case{24, {8, 8, 8}}, Case{16, {5, 6, 5}}, Case{15, {5, 5, 5}}}) {
        SCOPED_TRACE("depth " + std::to_string(c.depth));
        checkFirstFrame(c.depth, c.bits);
    }
}

void checkStopsWithAMessage(int depth) {
    VirtualDisplay display(depth);
    XSession& x = display.x();
    ChildProcess program(VIEWER_PATH, {}, display.environment());
    // The message box has the program's name as its title; Return dismisses it.
    const std::optional<Window> box = x.waitForNewWindowNamed("ZORPtoMOQ", {}, patience());
    ASSERT_TRUE(box) << "no message box; stderr: " << program.errorOutput();
    EXPECT_TRUE(x.windowsNamed(caption).empty()) << "the window shows while the box is up";
    x.focus(*box);
    ChildProcess key("/usr/bin/xdotool", {"key", "Return"}, display.environment());
    ASSERT_TRUE(key.waitForExit(patience()));
    const std::optional<int> status = program.waitForExit(patience());
    ASSERT_TRUE(status && WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    EXPECT_TRUE(program.errorOutput().starts_with("ZORPtoMOQ: cannot get the window surface: ")) << program.errorOutput();
}

TEST(ColourDepth, WhereTheWindowGetsNoSurfaceStartUpStopsWithAMessage) {
    for (const int depth : {8, 30}) {
        SCOPED_TRACE("depth " + std::to_string(depth));
        checkStopsWithAMessage(depth);
    }
}

}  // namespace
