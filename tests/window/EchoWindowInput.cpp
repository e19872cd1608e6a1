/*
 * Shared inputs and expected outputs for the echo window tests: the caption, typed keys with the
 * key lines they give, pointer positions with what a move there reports, scripted clicks, and ways
 * to end the program. The tables live in function-local statics, built on the first call and
 * handed out by reference. The click script and the endings drive a RunningWindow through its
 * XSession and xdotool.
 */
#include <gtest/gtest.h>

#include "tests/window/EchoWindowInput.h"

#include <sys/wait.h>

#include <sstream>

// Runs of 4, 7, 7 and 7 spaces between the five parts give 11+4+9+7+17+7+11+7+8 = 81 characters.
std::string expectedCaption() {
    return "ZORP to MOQ" + std::string(4, ' ') + "in 3Lifts" + std::string(7, ' ') + "SpaceBar:NextLift" +
           std::string(7, ' ') + "+-*/,.mouse" + std::string(7, ' ') + "ESC:Quit";
}

const TypedKeys& commandAndControlKeys() {
    // The eight typed characters give the first eight lines in order; KP_Add and KP_Multiply give
    // the same 43 and 42 as typed + and *, and Return and KP_Enter both give 13.
    static const TypedKeys keys{
        {{"type", "+-*/,. a"}, {"key", "KP_Add", "KP_Multiply", "Return", "KP_Enter", "BackSpace", "Tab", "Escape"}},
        {"key 43", "key 45", "key 42", "key 47", "key 44", "key 46", "key 32", "key 97", "key 43", "key 42", "key 13",
         "key 13", "key 8", "key 9", "key 27"},
    };
    return keys;
}

const std::vector<PointerCase>& pointerCases() {
    // Reported x is (clientX - 2) * 14.882790565490723 / 948 and y is (clientY - 2) * 0.0390625,
    // so (476, 300) gives 474 * 14.8828 / 948 = 7.4413953 and 298 * 0.0390625.
    static const std::vector<PointerCase> cases = {
        {2, 2, true, 0, 0},                       // inner top-left
        {1, 1, false, 0, 0},                      // border
        {476, 300, true, 7.4413953f, 298 * 0.0390625f},
        {949, 550, true, 14.86709f, 21.40625f},   // last inner column, last row the window shows
        {949, 549, true, 14.86709f, 21.3671875f}, // one row up
        {100, 549, true, 98 * 14.882790565490723f / 948, 21.3671875f},  // same row, same Y
        {950, 300, false, 0, 0},                  // right border
        {0, 300, false, 0, 0},                    // left border
        {300, 0, false, 0, 0},                    // top border
        {-20, 300, false, 0, 0},                  // outside the window
        {2, 3, true, 0, 0.0390625f},
    };
    return cases;
}

Move parseMove(const std::string& line) {
    Move move;
    // substr(5) drops the "move " prefix; fields the stream cannot read keep their 0 defaults.
    std::istringstream in(line.substr(5));
    in >> move.button >> move.shift >> move.x >> move.y;
    return move;
}

std::vector<std::string> clickAndDoubleClick(RunningWindow& window) {
    XSession& x = window.x;
    window.movePointerTo(100, 100);
    x.click();  // click
    window.movePointerTo(600, 400);
    x.click();  // click
    x.click();  // doubleclick, and no click on its release
    x.click();  // a third press: a new click
    window.movePointerTo(1, 1);
    x.button(1, true);  // pressed over the border: no click
    window.movePointerTo(300, 300);
    x.button(1, false);
    window.movePointerTo(800, 100);
    x.click(3);  // right button: nothing
    window.movePointerTo(800, 500);
    x.click();  // click
    return {"click", "click", "doubleclick", "click", "click"};
}

std::vector<Ending> userEndings() {
    return {
        {"Escape", [](RunningWindow&) { xdotool({"key", "Escape"}); }},
        {"double-click",
         [](RunningWindow& program) {
             program.movePointerTo(400, 300);
             program.x.click();
             program.x.click();
         }},
        {"close request from a window manager", [](RunningWindow& program) { program.x.requestClose(program.window); }},
    };
}

void expectDamagedImage17StopsStartUp(const std::string& program, const std::vector<std::string>& arguments) {
    XSession& x = XSession::shared();
    // Windows already titled ZORPtoMOQ are listed first, so that only a box this program opens
    // counts.
    const std::vector<Window> before = x.windowsNamed("ZORPtoMOQ");
    ChildProcess stopped(program, arguments);
    // The message box has the program's name as its title; Return dismisses it.
    const std::optional<Window> box = x.waitForNewWindowNamed("ZORPtoMOQ", before, patience());
    ASSERT_TRUE(box) << "no message box; stderr: " << stopped.errorOutput();
    // Focus comes first so that Return reaches the box and not another window.
    x.focus(*box);
    xdotool({"key", "Return"});
    const std::optional<int> status = stopped.waitForExit(patience());
    ASSERT_TRUE(status && WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    EXPECT_TRUE(stopped.errorOutput().starts_with("ZORPtoMOQ: frame record Image17: ")) << stopped.errorOutput();
}
