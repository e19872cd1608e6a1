/*
 * Centres the window with its frame before it is first shown. On X11 it opens a second display
 * connection, checks that the window manager lists _NET_REQUEST_FRAME_EXTENTS, sends that request
 * and waits up to a second for _NET_FRAME_EXTENTS to appear on the window. It then moves the
 * window so that frame plus client area sit centred on its display. Built without X11, or run
 * under another window system, it does nothing.
 */
#include "platform/sdl/WindowCentring.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>
#endif

namespace platform::sdl {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)

// Frame thickness in pixels on each side, in the order _NET_FRAME_EXTENTS stores them.
struct FrameExtents {
    long left, right, top, bottom;
};

// A window manager answers within milliseconds; the bound is for one that offers the request and never
// answers it.
constexpr std::chrono::milliseconds answerTimeout{1000};

// The items of a property of 32-bit items of `type` on `window`; none when it has no such property.
std::vector<long> longsProperty(Display* display, Window window, Atom property, Atom type) {
    Atom actualType;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format, &count, &after,
                           &data) == Success &&
        data && format == 32) {
        // Xlib hands back format-32 items as C longs, so each item is read as one long even where
        // long is 64 bits wide.
        const auto* longs = reinterpret_cast<const long*>(data);
        items.assign(longs, longs + count);
    }
    if (data) XFree(data);
    return items;
}

// Only the window manager's own list on the root window is trusted; an empty or missing list means
// no request is sent.
bool offersFrameExtentsRequest(Display* display, Window root, Atom request) {
    const std::vector<long> offered =
        longsProperty(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM);
    return std::find(offered.begin(), offered.end(), static_cast<long>(request)) != offered.end();
}

std::optional<FrameExtents> frameExtents(Display* display, Window window, Atom property) {
    const std::vector<long> extents = longsProperty(display, window, property, XA_CARDINAL);
    // Anything other than exactly four items, including an absent property, counts as no answer
    // yet.
    if (extents.size() != 4) return std::nullopt;
    return FrameExtents{extents[0], extents[1], extents[2], extents[3]};
}

// Asks the window manager for the frame that it would give `window` and waits for the answer. Its own
// connection to the display, so that SDL's event queue is left as it is.
std::optional<FrameExtents> askFrameExtents(const char* displayName, Window window) {
    // A connection of its own to the same display as SDL's, closed again before returning.
    Display* display = XOpenDisplay(displayName);
    if (!display) return std::nullopt;
    const Window root = DefaultRootWindow(display);
    const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    const Atom property = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    std::optional<FrameExtents> extents;
    if (offersFrameExtentsRequest(display, root, request)) {
        XSelectInput(display, window, PropertyChangeMask);  // before asking, so that no answer is missed
        XEvent ask{};
        ask.xclient.type = ClientMessage;
        ask.xclient.window = window;
        ask.xclient.message_type = request;
        ask.xclient.format = 32;
        // The request carries no data; sent to the root with the substructure masks, it reaches
        // the window manager that manages the root.
        XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ask);
        XFlush(display);
        const auto deadline = std::chrono::steady_clock::now() + answerTimeout;
        for (;;) {
            // Events are only drained so the queue stays empty; the answer is found by reading the
            // property again on each pass.
            while (XPending(display)) {
                XEvent event;
                XNextEvent(display, &event);
            }
            if ((extents = frameExtents(display, window, property))) break;
            const auto remaining =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (remaining.count() <= 0) break;
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            // Sleeps until the connection has something to read, such as a property change, or
            // until the time left runs out, then checks again.
            poll(&connection, 1, static_cast<int>(remaining.count()));
        }
    }
    XCloseDisplay(display);
    return extents;
}

void centreWithFrame(Display* display, Window window, SDL_Window* sdlWindow) {
    const std::optional<FrameExtents> frame = askFrameExtents(DisplayString(display), window);
    SDL_Rect screen;
    // Without frame sizes or display bounds, the window stays where SDL_WINDOWPOS_CENTERED put it.
    if (!frame || SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(sdlWindow), &screen) != 0) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(sdlWindow, &width, &height);
    // For example, frame 4, 4, 24, 4 around a 400 x 300 client on a 1920 x 1080 display at 0, 0
    // gives 408 x 328 and moves the frame to 756, 376.
    const long outerWidth = frame->left + width + frame->right, outerHeight = frame->top + height + frame->bottom;
    XMoveWindow(display, window, static_cast<int>(screen.x + (screen.w - outerWidth) / 2),
                static_cast<int>(screen.y + (screen.h - outerHeight) / 2));
    XFlush(display);
}

#endif

}  // namespace

void centreWithFrame(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Decided at run time: an X11 build running on another SDL video driver leaves the window as
    // it is.
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        centreWithFrame(info.info.x11.display, info.info.x11.window, window);
    }
#else
    (void)window;
#endif
}

}  // namespace platform::sdl
