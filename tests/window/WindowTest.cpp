// The program's window on a real X display, seen through Xlib and driven through XTEST and xdotool: its
// look and geometry, the pictures on the screen, and the input that reaches Picture1's handlers.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/PictureRecord.h"
#include "platform/sdl/Picture1Painter.h"
#include "tests/window/EchoWindowInput.h"
#include "tests/window/ProgramWindow.h"

namespace {

using namespace std::chrono_literals;
using platform::Rgb;

Rgb rgb(platform::sdl::Colour colour) { return {colour.red, colour.green, colour.blue}; }

// --- The program's window -----------------------------------------------------------------------------

TEST(ProgramWindow, CaptionGeometryAndWindowManagerHints) {
    const FrameIdentifier frames;
    RunningWindow program(VIEWER_PATH);
    XSession& x = program.x;
    // The window is viewable before the start-up has finished setting it up; once the loop runs it has.
    ASSERT_TRUE(program.waitForPlay(frames));

    EXPECT_EQ(expectedCaption().size(), 81u);
    EXPECT_EQ(x.name(program.window), expectedCaption());

    const Placement at = x.placement(program.window);
    EXPECT_EQ(std::pair(at.width, at.height), std::pair(clientWidth, clientHeight));
    EXPECT_EQ(std::pair(at.x, at.y),
              std::pair((x.screenWidth() - clientWidth) / 2, (x.screenHeight() - clientHeight) / 2))
        << "centred on the screen";

    const std::optional<XSizeHints> hints = x.normalHints(program.window);
    ASSERT_TRUE(hints);
    EXPECT_TRUE((hints->flags & PMinSize) && (hints->flags & PMaxSize));
    EXPECT_EQ(std::tuple(hints->min_width, hints->min_height, hints->max_width, hints->max_height),
              std::tuple(clientWidth, clientHeight, clientWidth, clientHeight));

    // _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
    constexpr long functionsGiven = 1, decorationsGiven = 2;
    constexpr long allFunctions = 1, resize = 2, move = 4, minimize = 8, maximize = 16, close = 32;
    constexpr long allDecorations = 1, border = 2, resizeHandles = 4, title = 8, menu = 16, minimizeButton = 32,
                   maximizeButton = 64;
    const std::vector<long> motif = x.longsProperty(program.window, "_MOTIF_WM_HINTS");
    ASSERT_EQ(motif.size(), 5u);
    EXPECT_EQ(motif[0] & (functionsGiven | decorationsGiven), functionsGiven | decorationsGiven);
    EXPECT_EQ(motif[1] & (allFunctions | resize | minimize | maximize | close), 0) << "functions " << motif[1];
    EXPECT_EQ(motif[1] & move, move);
    EXPECT_EQ(motif[2] & (allDecorations | resizeHandles | menu | minimizeButton | maximizeButton), 0)
        << "decorations " << motif[2];
    EXPECT_EQ(motif[2] & (border | title), border | title);
}

TEST(ProgramWindow, ShowsTheLiftsFramesPixelForPixelAndTheSpaceBarChangesLift) {
    // Image1 is on the screen during the loading, when a key leaves no trace; any later frame of lift 0
    // means the loop runs.
    std::vector<FrameColours> lift0, lift1;
    for (int image = 2; image <= 24; ++image) lift0.push_back(frameColours(image));
    for (int image = 25; image <= 48; ++image) lift1.push_back(frameColours(image));
    const auto showsOneOf = [](const std::vector<FrameColours>& frames) {
        return [&frames](const Screenshot& shot) {
            for (const FrameColours& frame : frames) {
                if (framePixelsMissing(shot, frame) == 0) return true;
            }
            return false;
        };
    };

    XSession::shared().movePointer(0, 0);  // keys must arrive without the pointer over the window
    RunningWindow program(VIEWER_PATH);
    EXPECT_TRUE(program.waitForScreen(showsOneOf(lift0))) << "a frame of lift 0, exactly";
    xdotool({"key", "space"});
    EXPECT_TRUE(program.waitForScreen(showsOneOf(lift1))) << "a frame of lift 1 after the space bar";
    xdotool({"key", "Escape"});
    EXPECT_TRUE(program.endsWithStatusZero());
}

TEST(ProgramWindow, EveryWayOfEndingExitsCleanly) {
    std::vector<Ending> cases = userEndings();
    cases.push_back({"SIGTERM", [](RunningWindow& program) { program.process.signal(SIGTERM); }});
    const FrameIdentifier frames;
    for (const Ending& c : cases) {
        RunningWindow program(VIEWER_PATH, {}, generousDoubleClickTime);
        // Keys reach the window once it has the focus, which it has when the loop runs.
        ASSERT_TRUE(program.waitForPlay(frames)) << c.name;
        c.end(program);
        EXPECT_TRUE(program.endsWithStatusZero()) << c.name;
    }
}

// --- Picture1 and its events, through a window whose handlers print what they receive ------------------

class EchoWindowTest : public testing::Test {
protected:
    // Starts the window with the pointer off it, in the screen's corner: no event before the test's own.
    void start(const ChildProcess::EnvironmentChanges& environment = {}) {
        XSession::shared().movePointer(0, 0);
        echo = std::make_unique<RunningWindow>(ECHO_WINDOW_PATH, std::vector<std::string>{}, environment);
        ASSERT_EQ(echo->process.nextLine(patience()), "ready");
    }

    // The next `count` printed lines that begin with `prefix`; fewer if the patience runs out.
    std::vector<std::string> lines(std::size_t count, const std::string& prefix) {
        std::vector<std::string> kept;
        while (kept.size() < count) {
            const std::optional<std::string> line = echo->process.nextLine(patience());
            if (!line) break;
            if (line->starts_with(prefix)) kept.push_back(*line);
        }
        return kept;
    }

    // The printed lines up to and including `last`; up to where the patience ran out if it never came.
    std::vector<std::string> linesThrough(const std::string& last) {
        std::vector<std::string> received;
        while (received.empty() || received.back() != last) {
            const std::optional<std::string> line = echo->process.nextLine(patience());
            if (!line) break;
            received.push_back(*line);
        }
        return received;
    }

    std::unique_ptr<RunningWindow> echo;
};

TEST_F(EchoWindowTest, FirstFrameAtTheInnerTopLeftInsideTheSunkenBorderAndAgainAfterBeingHidden) {
    start();
    namespace colours = platform::sdl::picture1Colours;
    const Screenshot shot = echo->x.grab(echo->window, clientWidth, clientHeight);
    EXPECT_EQ(framePixelsMissing(shot, frameColours(1)), 0);

    // The bottom inner row that the window shows (client row 550) lies below the frame.
    for (int x = innerLeft; x < innerLeft + 948; ++x) EXPECT_EQ(shot.at(x, 550), rgb(colours::background)) << x;
    struct Edge {
        int x, y;
        platform::sdl::Colour colour;
    };
    const Edge edges[] = {
        {0, 300, colours::outerTopLeft},      {300, 0, colours::outerTopLeft},
        {1, 300, colours::innerTopLeft},      {300, 1, colours::innerTopLeft},
        {951, 300, colours::outerBottomRight}, {950, 300, colours::innerBottomRight},
        {0, 550, colours::outerTopLeft},      {951, 550, colours::outerBottomRight},
    };
    for (const Edge& e : edges) EXPECT_EQ(shot.at(e.x, e.y), rgb(e.colour)) << e.x << "," << e.y;

    // Hidden and shown again, the window paints itself anew.
    echo->x.coverAndUncover(echo->x.placement(echo->window));
    EXPECT_TRUE(echo->waitForScreen([&](const Screenshot& again) { return again.pixels == shot.pixels; }));
}

TEST_F(EchoWindowTest, KeysReachPicture1WithoutAClick) {
    start();
    const TypedKeys& keys = commandAndControlKeys();
    for (const std::vector<std::string>& command : keys.xdotoolCommands) xdotool(command);
    EXPECT_EQ(lines(keys.lines.size(), "key "), keys.lines);
    EXPECT_TRUE(echo->endsWithStatusZero()) << "Escape quits";
}

TEST_F(EchoWindowTest, PointerMovesOverTheInnerAreaInPicture1Scale) {
    start();
    std::vector<PointerCase> delivered;
    for (const PointerCase& c : pointerCases()) {
        echo->movePointerTo(c.clientX, c.clientY);
        if (c.delivered) delivered.push_back(c);
    }
    const std::vector<std::string> moves = lines(delivered.size(), "move ");
    ASSERT_EQ(moves.size(), delivered.size());
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const Move move = parseMove(moves[i]);
        const PointerCase& c = delivered[i];
        EXPECT_NEAR(move.x, c.x, 1e-5) << c.clientX << "," << c.clientY;
        EXPECT_EQ(move.y, c.y) << c.clientX << "," << c.clientY;
        EXPECT_EQ(std::pair(move.button, move.shift), std::pair(0, 0));
    }

    // With the left button held down the move says so.
    echo->x.button(1, true);
    echo->movePointerTo(300, 300);
    EXPECT_EQ(parseMove(lines(1, "move ").at(0)).button, 1);
    echo->x.button(1, false);
}

TEST_F(EchoWindowTest, ClicksAndDoubleClicksOfTheLeftButton) {
    start(generousDoubleClickTime);  // SDL's double-click radius is 32 pixels
    std::vector<std::string> expected = clickAndDoubleClick(*echo);
    xdotool({"key", "Escape"});
    expected.push_back("key 27");
    std::vector<std::string> received = linesThrough("key 27");
    std::erase_if(received, [](const std::string& line) { return line.starts_with("move "); });
    EXPECT_EQ(received, expected);
}

// --- Start-up failures ----------------------------------------------------------------------------------

TEST(StartUpFailure, DamagedRecordStopsStartUpNamingTheRecord) {
    expectDamagedImage17StopsStartUp(ECHO_WINDOW_PATH, {"--damage-record", "17"});
}

TEST(StartUpFailure, NoDisplayStopsStartUpWithAMessage) {
    // X only: with no X display SDL would otherwise try Wayland or the console instead.
    ChildProcess program(VIEWER_PATH, {}, {{"DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", "x11"}});
    const std::optional<int> status = program.waitForExit(patience());
    ASSERT_TRUE(status && WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    // Libraries may have complained before us; our line is there all the same.
    EXPECT_NE(program.errorOutput().find("ZORPtoMOQ: cannot open the display: "), std::string::npos)
        << program.errorOutput();
}

}  // namespace
