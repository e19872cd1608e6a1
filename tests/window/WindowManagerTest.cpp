// The program's window as window managers see it, each test on an X server of its own: what the window
// carries at the moment it asks to be shown, read by a stand-in that takes the window manager's place, and
// the window under a real window manager, metacity: the actions it offers, its caption and where it sits.
#include <gtest/gtest.h>

#include "tests/window/ProgramWindow.h"
#include "tests/window/VirtualDisplay.h"
#include "tests/window/WaitUntil.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What the stand-in saw when the window asked to be mapped.
struct MapRequestSeen {
    int x = 0, y = 0, width = 0, height = 0;
    long motifFlags = 0, motifFunctions = 0, motifDecorations = 0;
    long sizeFlags = 0;
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
};

// Reads "map X Y W H motif FLAGS FUNCTIONS DECORATIONS size FLAGS MIN_W MIN_H MAX_W MAX_H"; nothing for a
// window that lacks either property.
std::optional<MapRequestSeen> parseMapRequest(const std::string& line) {
    std::istringstream in(line);
    std::string map, motif, size;
    MapRequestSeen seen;
    in >> map >> seen.x >> seen.y >> seen.width >> seen.height >> motif >> seen.motifFlags >> seen.motifFunctions >>
        seen.motifDecorations >> size >> seen.sizeFlags >> seen.minWidth >> seen.minHeight >> seen.maxWidth >>
        seen.maxHeight;
    if (!in || map != "map" || motif != "motif" || size != "size") return std::nullopt;
    return seen;
}

// _MOTIF_WM_HINTS bits.
constexpr long functionsGiven = 1, decorationsGiven = 2;
constexpr long functionMove = 4;
constexpr long decorationBorder = 2, decorationTitle = 8;

TEST(AskingToBeShown, TheWindowCarriesItsHintsAndItsCentredPlaceWhenItAsksToBeShown) {
    struct Case {
        const char* name;
        std::array<int, 4> frame;  // left, right, top, bottom that the stand-in answers; none when all 0
    };
    const Case cases[] = {
        {"no frame extents offered", {0, 0, 0, 0}},
        {"frame extents offered", {4, 6, 30, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [left, right, top, bottom] = c.frame;
        std::vector<std::string> arguments;
        if (left || right || top || bottom) {
            arguments = {"--frame-extents", std::to_string(left), std::to_string(right), std::to_string(top),
                         std::to_string(bottom)};
        }
        VirtualDisplay display;
        ChildProcess standIn(WM_STAND_IN_PATH, arguments, display.environment());
        ASSERT_EQ(standIn.nextLine(patience()), "ready") << standIn.errorOutput();
        ChildProcess program(VIEWER_PATH, {}, display.environment());
        const std::optional<std::string> line = standIn.nextLine(patience());
        ASSERT_TRUE(line) << "the program asked for no window; its stderr: " << program.errorOutput();
        const std::optional<MapRequestSeen> seen = parseMapRequest(*line);
        ASSERT_TRUE(seen) << "the window lacks its hints: " << *line;

        EXPECT_EQ(seen->motifFlags & (functionsGiven | decorationsGiven), functionsGiven | decorationsGiven) << *line;
        EXPECT_EQ(seen->motifFunctions, functionMove) << *line;
        EXPECT_EQ(seen->motifDecorations, decorationBorder | decorationTitle) << *line;
        EXPECT_EQ(seen->sizeFlags & (PMinSize | PMaxSize), PMinSize | PMaxSize) << *line;
        EXPECT_EQ(std::tuple(seen->minWidth, seen->minHeight, seen->maxWidth, seen->maxHeight),
                  std::tuple(clientWidth, clientHeight, clientWidth, clientHeight));

        // A window manager puts the frame's top-left where the window asks to be.
        const int outerWidth = left + clientWidth + right, outerHeight = top + clientHeight + bottom;
        EXPECT_EQ(std::tuple(seen->x, seen->y, seen->width, seen->height),
                  std::tuple((display.x().screenWidth() - outerWidth) / 2,
                             (display.x().screenHeight() - outerHeight) / 2, clientWidth, clientHeight));
    }
}

// --- Under metacity -------------------------------------------------------------------------------------

class UnderMetacity : public testing::Test {
protected:
    void SetUp() override {
        program = std::make_unique<ChildProcess>(VIEWER_PATH, std::vector<std::string>{}, display.environment());
        const std::optional<Window> found = x().waitForWindowOf(program->pid(), patience());
        ASSERT_TRUE(found) << "no window; stderr: " << program->errorOutput();
        window = *found;
        ASSERT_TRUE(waitUntil([&] { return frameExtents().size() == 4; }, patience())) << "metacity gave the window no frame";
    }

    XSession& x() { return display.x(); }

    // Left, right, top, bottom.
    std::vector<long> frameExtents() { return x().longsProperty(window, "_NET_FRAME_EXTENTS"); }

    VirtualDisplay display;
    Metacity metacity{display};
    std::unique_ptr<ChildProcess> program;
    Window window = 0;
};

// Whether every row of the shot is one colour.
bool rowsPlain(const Screenshot& shot) {
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 1; x < shot.width; ++x) {
            if (shot.at(x, y) != shot.at(0, y)) return false;
        }
    }
    return true;
}

TEST_F(UnderMetacity, OnlyMovingIsOfferedAndTheCaptionShowsNoButton) {
    std::set<std::string> actions;
    for (const long atom : x().longsProperty(window, "_NET_WM_ALLOWED_ACTIONS")) {
        char* name = XGetAtomName(x().display(), static_cast<Atom>(atom));
        actions.insert(name);
        XFree(name);
    }
    EXPECT_TRUE(actions.contains("_NET_WM_ACTION_MOVE"));
    for (const char* refused : {"_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_FULLSCREEN"}) {
        EXPECT_FALSE(actions.contains(refused)) << refused;
    }

    // The caption bar lies above the client area, the title centred in it; a button would sit at its
    // right end. Once the title is drawn, the right end shows the bar alone: each row one colour.
    const Placement client = x().placement(window);
    const int captionHeight = static_cast<int>(frameExtents()[2]);
    ASSERT_GT(captionHeight, 12);
    const Window root = DefaultRootWindow(x().display());
    const auto captionPart = [&](int left, int width) {
        return x().grab(root, client.x + left, client.y - captionHeight + 6, width, captionHeight - 12);
    };
    EXPECT_TRUE(waitUntil([&] { return !rowsPlain(captionPart(clientWidth / 2 - 150, 300)); }, patience())) << "no title drawn";
    EXPECT_TRUE(rowsPlain(captionPart(clientWidth - 72, 68))) << "something is drawn at the caption's right end";
}

TEST_F(UnderMetacity, TheWholeWindowFrameIncludedIsCentred) {
    const Placement client = x().placement(window);
    const std::vector<long> frame = frameExtents();
    const long left = client.x - frame[0], right = x().screenWidth() - (client.x + client.width + frame[1]);
    const long top = client.y - frame[2], bottom = x().screenHeight() - (client.y + client.height + frame[3]);
    EXPECT_LE(std::labs(left - right), 2) << "gaps left " << left << ", right " << right;
    EXPECT_LE(std::labs(top - bottom), 2) << "gaps above " << top << ", below " << bottom;
}

}  // namespace
