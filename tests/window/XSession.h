#pragma once
// What a test sees of the program's window through Xlib, and the pointer and buttons it drives through
// the XTEST extension, on an X display of the test process's own. Every wait is bounded polling.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/PictureRecord.h"
#include "tests/window/Patience.h"

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<platform::Rgb> pixels;
    platform::Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

struct Placement {
    int x, y;           // the client area's top-left on the screen
    int width, height;  // the client area
};

class XSession {
public:
    // The connection that a test process keeps for its whole life, to a 24-bit VirtualDisplay of its own
    // that the first call starts and names in DISPLAY, so that every program the test starts later shows
    // there. No two test processes share a pointer, a keyboard focus or a screen: they run side by side.
    static XSession& shared();
    // A connection to the display `displayName` (":1"); throws when there is none.
    explicit XSession(const std::string& displayName);
    ~XSession();

    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    Display* display() const { return display_; }
    int screenWidth() const;
    int screenHeight() const;

    // The viewable top-level window of process `pid` (by _NET_WM_PID).
    std::optional<Window> waitForWindowOf(pid_t pid, std::chrono::milliseconds timeout = patience());
    // Whether `window` is a viewable top-level window now; asks nothing of the window itself, so it
    // is safe for a window that may be gone.
    bool isViewableTopLevel(Window window);
    // The viewable top-level windows named `name` now.
    std::vector<Window> windowsNamed(const std::string& name);
    // A viewable top-level window named `name` that is not among `known`.
    std::optional<Window> waitForNewWindowNamed(const std::string& name, const std::vector<Window>& known,
                                                std::chrono::milliseconds timeout = patience());

    std::string name(Window window);
    Placement placement(Window window);
    std::optional<XSizeHints> normalHints(Window window);
    // A property of 32-bit items (format 32), as the longs Xlib returns.
    std::vector<long> longsProperty(Window window, const char* property);
    Screenshot grab(Window window, int width, int height) { return grab(window, 0, 0, width, height); }
    // The part of the window at (x, y), width x height.
    Screenshot grab(Window window, int x, int y, int width, int height);

    void movePointer(int screenX, int screenY);
    void button(unsigned number, bool press);
    void click(unsigned number = 1);
    void focus(Window window);
    // Maps a plain window over `area` of the screen and takes it away, which leaves what it hid to repaint.
    void coverAndUncover(const Placement& area);
    // Asks the window to close as a window manager's close command does (WM_DELETE_WINDOW).
    void requestClose(Window window);

private:
    std::vector<Window> viewableTopLevels();

    Display* display_ = nullptr;
};
