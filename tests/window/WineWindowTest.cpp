// The Windows program and a Win32 window whose handlers print what they receive, run under Wine on this
// machine's X display and read back as the window tests read the SDL program: caption and size, frames
// pixel for pixel, keys, pointer, clicks and the ways of ending. Run by the cross build's tests, which
// name the programs and the Wine prefix in the environment:
//   ZORP_WINE_RUN (tools/windows/wine-run), WINEPREFIX, ZORP_WINDOWS_PROGRAM, ZORP_WINDOWS_ECHO_WINDOW.
//
// Where Wine differs from a desktop with a window manager the tests allow for it, and check the same:
// - No window manager gives Wine's window the X focus: the test gives it, as a window manager would, before
//   it types.
// - Wine merges pointer moves that reach it together: each move the test makes is followed by a key press,
//   a marker between two moves in the X event stream, so every move stands alone.
// - Wine draws no frame without a window manager: the X window is the client area, and the styles show in
//   the Motif hints that Wine derives from them.
// - A Windows program's text output ends its lines in CR LF.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/window/EchoWindowInput.h"
#include "tests/window/ProgramWindow.h"

namespace {

std::string fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) throw std::runtime_error(std::string(name) + " is not set");
    return value;
}

// Starts a Windows program under Wine with the pointer in the screen's corner, off its window, and gives
// its window the keyboard focus.
std::unique_ptr<RunningWindow> startUnderWine(const std::string& program, std::vector<std::string> arguments = {}) {
    XSession::shared().movePointer(0, 0);
    arguments.insert(arguments.begin(), program);
    auto running = std::make_unique<RunningWindow>(fromEnvironment("ZORP_WINE_RUN"), arguments);
    running->x.focus(running->window);
    return running;
}

std::optional<std::string> nextLine(ChildProcess& process) {
    std::optional<std::string> line = process.nextLine(patience());
    if (line && line->ends_with('\r')) line->pop_back();
    return line;
}

constexpr int framesPerLift = 24;
int liftOf(int element) { return element / framesPerLift; }
int frameOf(int element) { return element % framesPerLift; }

// --- The program ----------------------------------------------------------------------------------------

class WineProgram : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(frames.allDistinct());
        program = startUnderWine(fromEnvironment("ZORP_WINDOWS_PROGRAM"));
    }
    void TearDown() override {
        if (program && !program->process.waitForExit(std::chrono::milliseconds(0))) xdotool({"key", "Escape"});
    }
    std::optional<int> next(std::optional<int> current) { return frames.nextElement(*program, current); }

    const FrameIdentifier frames;
    std::unique_ptr<RunningWindow> program;
};

TEST_F(WineProgram, CaptionAClientAreaOf952By551AndOnlyATitleAndAThinBorder) {
    XSession& x = program->x;
    EXPECT_EQ(x.name(program->window), expectedCaption());
    const Placement at = x.placement(program->window);
    EXPECT_EQ(std::pair(at.width, at.height), std::pair(clientWidth, clientHeight));

    // _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
    constexpr long resize = 2, minimize = 8, maximize = 16;
    constexpr long allDecorations = 1, border = 2, resizeHandles = 4, title = 8, menu = 16, minimizeButton = 32,
                   maximizeButton = 64;
    const std::vector<long> motif = x.longsProperty(program->window, "_MOTIF_WM_HINTS");
    ASSERT_EQ(motif.size(), 5u);
    EXPECT_EQ(motif[1] & (resize | minimize | maximize), 0) << "functions " << motif[1];
    EXPECT_EQ(motif[2] & (allDecorations | resizeHandles | menu | minimizeButton | maximizeButton), 0)
        << "decorations " << motif[2];
    EXPECT_EQ(motif[2] & (border | title), border | title);
}

TEST_F(WineProgram, PlaysPausesOnSlashStepsOnPeriodChangesLiftOnTheSpaceBarAndEscapeEndsIt) {
    std::vector<int> seen;
    for (std::optional<int> shown; seen.size() < 4 && (shown = next(shown));) seen.push_back(*shown);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3})) << "Image1 first, then lift 0 forward, each pixel for pixel";
    ASSERT_FALSE(seen.empty());

    // The pause steps one frame back from the last frame played. Wine puts what the program drew on the
    // screen at its next look at pending events, the end of the frame's hold, so a frame or two more of play
    // may show before it.
    xdotool({"key", "slash"});
    std::optional<int> shown = seen.back();
    for (int played = 0;; ++played) {
        const std::optional<int> after = next(shown);
        ASSERT_TRUE(after) << "no frame after the pause";
        const bool back = *after == (*shown + framesPerLift - 1) % framesPerLift;
        shown = after;
        if (back) break;
        ASSERT_LT(played, 3) << "still playing";
        EXPECT_EQ(*after, (seen.back() + played + 1) % framesPerLift) << "forward play until the pause";
    }
    struct Step {
        const char* key;
        int step;
    };
    for (const Step& s : {Step{"period", +1}, Step{"period", +1}, Step{"slash", -1}}) {
        xdotool({"key", s.key});
        const std::optional<int> after = next(shown);
        ASSERT_TRUE(after) << s.key;
        EXPECT_EQ(*after, (*shown + s.step + framesPerLift) % framesPerLift) << s.key;
        shown = after;
    }
    xdotool({"key", "space"});
    const std::optional<int> nextLift = next(shown);
    ASSERT_TRUE(nextLift);
    EXPECT_EQ(std::pair(liftOf(*nextLift), frameOf(*nextLift)), std::pair(1, frameOf(*shown)));

    xdotool({"key", "Escape"});
    EXPECT_TRUE(program->endsWithStatusZero());
    EXPECT_TRUE(program->windowGone());
}

TEST(WineProgramEnding, EveryWayOfEndingExitsCleanly) {
    std::vector<Ending> cases = userEndings();
    cases.push_back({"Alt+F4", [](RunningWindow&) { xdotool({"key", "alt+F4"}); }});
    for (const Ending& c : cases) {
        const std::unique_ptr<RunningWindow> program = startUnderWine(fromEnvironment("ZORP_WINDOWS_PROGRAM"));
        c.end(*program);
        EXPECT_TRUE(program->endsWithStatusZero()) << c.name;
        EXPECT_TRUE(program->windowGone()) << c.name;
    }
}

// --- Picture1 and its events, through a window whose handlers print what they receive ------------------

class WineEchoWindow : public testing::Test {
protected:
    void SetUp() override {
        echo = startUnderWine(fromEnvironment("ZORP_WINDOWS_ECHO_WINDOW"));
        ASSERT_EQ(nextLine(echo->process), "ready");
    }

    // The printed lines up to and including `last`; up to where the patience ran out if it never came.
    std::vector<std::string> linesThrough(const std::string& last) {
        std::vector<std::string> received;
        while (received.empty() || received.back() != last) {
            const std::optional<std::string> line = nextLine(echo->process);
            if (!line) break;
            received.push_back(*line);
        }
        return received;
    }

    std::unique_ptr<RunningWindow> echo;
};

TEST_F(WineEchoWindow, FirstFrameAtTheInnerTopLeftInsideASunkenEdgeAndAgainAfterBeingHidden) {
    // The picture is on the screen once the window has looked at its events, a moment after "ready".
    const FrameColours first = frameColours(1);
    ASSERT_TRUE(echo->waitForScreen([&](const Screenshot& shot) { return framePixelsMissing(shot, first) == 0; }));
    const Screenshot shot = echo->grab();

    // The last row the window shows lies below the frame: one plain colour.
    for (int x = innerLeft; x < innerLeft + 948; ++x) EXPECT_EQ(shot.at(x, 550), shot.at(innerLeft, 550)) << x;
    // The edge is sunken: each ring darker on its top and left sides than on its right.
    const auto brightness = [&shot](int x, int y) { return shot.at(x, y).red + shot.at(x, y).green + shot.at(x, y).blue; };
    EXPECT_EQ(shot.at(0, 300), shot.at(300, 0));
    EXPECT_EQ(shot.at(1, 300), shot.at(300, 1));
    EXPECT_LT(brightness(0, 300), brightness(951, 300));
    EXPECT_LT(brightness(1, 300), brightness(950, 300));

    echo->x.coverAndUncover(echo->x.placement(echo->window));
    EXPECT_TRUE(echo->waitForScreen([&](const Screenshot& again) { return again.pixels == shot.pixels; }));
}

TEST_F(WineEchoWindow, KeysReachPicture1) {
    const TypedKeys& keys = commandAndControlKeys();
    for (const std::vector<std::string>& command : keys.xdotoolCommands) xdotool(command);
    EXPECT_EQ(linesThrough("key 27"), keys.lines);
    EXPECT_TRUE(echo->endsWithStatusZero()) << "Escape quits";
}

TEST_F(WineEchoWindow, PointerMovesOverTheInnerAreaInPicture1Scale) {
    // A key press after each move keeps Wine from merging it with the next.
    for (const PointerCase& c : pointerCases()) {
        echo->movePointerTo(c.clientX, c.clientY);
        xdotool({"key", "a"});
        std::vector<std::string> lines = linesThrough("key 97");
        ASSERT_FALSE(lines.empty());
        lines.pop_back();
        if (!c.delivered) {
            EXPECT_TRUE(lines.empty()) << c.clientX << "," << c.clientY << ": " << lines.front();
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.clientX << "," << c.clientY;
        const Move move = parseMove(lines.front());
        EXPECT_NEAR(move.x, c.x, 1e-5) << c.clientX << "," << c.clientY;
        EXPECT_EQ(move.y, c.y) << c.clientX << "," << c.clientY;
        EXPECT_EQ(std::pair(move.button, move.shift), std::pair(0, 0));
    }

    // With the left button held down the move says so.
    echo->x.button(1, true);
    echo->movePointerTo(300, 300);
    xdotool({"key", "a"});
    const std::vector<std::string> held = linesThrough("key 97");
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(parseMove(held.front()).button, 1);
    echo->x.button(1, false);
}

TEST_F(WineEchoWindow, ClicksAndDoubleClicksOfTheLeftButton) {
    // Windows' double-click time holds: the presses of a double-click come from the X server a moment apart.
    std::vector<std::string> expected = clickAndDoubleClick(*echo);
    xdotool({"key", "Escape"});
    expected.push_back("key 27");
    std::vector<std::string> received = linesThrough("key 27");
    std::erase_if(received, [](const std::string& line) { return line.starts_with("move "); });
    EXPECT_EQ(received, expected);
}

TEST(WineStartUpFailure, DamagedRecordStopsStartUpNamingTheRecord) {
    expectDamagedImage17StopsStartUp(fromEnvironment("ZORP_WINE_RUN"),
                                     {fromEnvironment("ZORP_WINDOWS_ECHO_WINDOW"), "--damage-record", "17"});
}

}  // namespace
