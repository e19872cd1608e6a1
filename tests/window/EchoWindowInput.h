#pragma once
// The input that the window tests give a window whose handlers print what they receive, and what it must
// print: the same for the SDL window on X11 and the Win32 one under Wine.

#include <functional>
#include <string>
#include <vector>

#include "tests/window/ProgramWindow.h"

// The window's caption, exactly: 81 characters.
std::string expectedCaption();

// Keys typed with xdotool, and the key-press lines they give.
struct TypedKeys {
    std::vector<std::vector<std::string>> xdotoolCommands;
    std::vector<std::string> lines;
};
const TypedKeys& commandAndControlKeys();

// A pointer position in client pixels and whether, and as what, a move there reaches the handler.
struct PointerCase {
    int clientX, clientY;
    bool delivered;
    float x, y;  // x within 1e-5 (it has no short exact value), y exactly
};
const std::vector<PointerCase>& pointerCases();

// A printed "move BUTTON SHIFT X Y" line.
struct Move {
    int button = 0, shift = 0;
    float x = 0, y = 0;
};
Move parseMove(const std::string& line);

// Clicks, double-clicks and presses that are neither, over and off the inner area; separate clicks lie
// far enough apart that no two of them make a double-click. Returns the lines they give, moves left out.
std::vector<std::string> clickAndDoubleClick(RunningWindow& window);

// A way for the user to end the program, done to its running window.
struct Ending {
    const char* name;
    std::function<void(RunningWindow&)> end;
};
// Escape, a double-click, and a close request as a window manager's close command sends it.
std::vector<Ending> userEndings();

// Starts `program` with `arguments`, which must stop it at start-up on a damaged record Image17, and checks
// that it says so in a message box titled with the program's name and on standard error, and ends with
// status 1 once the box is dismissed.
void expectDamagedImage17StopsStartUp(const std::string& program, const std::vector<std::string>& arguments);
