// Takes the window manager's place on the display named by DISPLAY and reports, for each window that asks
// to be shown, what it carries at that moment, which is when a window manager reads it:
//   map X Y WIDTH HEIGHT motif FLAGS FUNCTIONS DECORATIONS size FLAGS MIN_W MIN_H MAX_W MAX_H
// (motif: "-" when the window has no _MOTIF_WM_HINTS; size: "-" when it has no WM_NORMAL_HINTS). Every
// request is then granted as asked. With --frame-extents it also offers _NET_REQUEST_FRAME_EXTENTS and
// answers it with the extents given, as a window manager that frames windows does.
//   wm_stand_in [--frame-extents LEFT RIGHT TOP BOTTOM]
// It prints "ready" once it holds the display's window-management rights; without them it ends with
// status 1.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

bool refused = false;

int noteRefusal(Display*, XErrorEvent* error) {
    if (error->error_code == BadAccess) refused = true;
    return 0;
}

std::string motifHints(Display* display, Window window, Atom property) {
    Atom type;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text = "-";
    if (XGetWindowProperty(display, window, property, 0, 5, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32 && count >= 3) {
        const auto* longs = reinterpret_cast<const long*>(data);
        text = std::to_string(longs[0]) + " " + std::to_string(longs[1]) + " " + std::to_string(longs[2]);
    }
    if (data) XFree(data);
    return text;
}

std::string sizeHints(Display* display, Window window) {
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(display, window, &hints, &supplied)) return "-";
    char text[96];
    std::snprintf(text, sizeof text, "%ld %d %d %d %d", hints.flags, hints.min_width, hints.min_height,
                  hints.max_width, hints.max_height);
    return text;
}

void reportAndMap(Display* display, Window window, Atom motifProperty) {
    Window root;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth);
    std::printf("map %d %d %u %u motif %s size %s\n", x, y, width, height, motifHints(display, window, motifProperty).c_str(),
                sizeHints(display, window).c_str());
    std::fflush(stdout);
    XMapWindow(display, window);
}

void grantConfigure(Display* display, const XConfigureRequestEvent& request) {
    XWindowChanges changes{};
    changes.x = request.x;
    changes.y = request.y;
    changes.width = request.width;
    changes.height = request.height;
    changes.border_width = request.border_width;
    changes.sibling = request.above;
    changes.stack_mode = request.detail;
    XConfigureWindow(display, request.window, static_cast<unsigned>(request.value_mask), &changes);
}

void offerFrameExtents(Display* display, Window root, Atom offered) {
    XChangeProperty(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&offered), 1);
}

void answerFrameExtents(Display* display, Window window, const std::array<long, 4>& extents) {
    XChangeProperty(display, window, XInternAtom(display, "_NET_FRAME_EXTENTS", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(extents.data()), 4);
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::array<long, 4>> extents;
    if (argc == 6 && std::strcmp(argv[1], "--frame-extents") == 0) {
        extents = {std::atol(argv[2]), std::atol(argv[3]), std::atol(argv[4]), std::atol(argv[5])};
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: wm_stand_in [--frame-extents LEFT RIGHT TOP BOTTOM]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    // Made at once, as a window manager makes them: SDL writes its own _MOTIF_WM_HINTS only where the name
    // is known to the server.
    const Atom motifProperty = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    const Atom frameExtentsRequest = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    const Window root = DefaultRootWindow(display);
    XSetErrorHandler(noteRefusal);
    XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);
    if (refused) {
        std::fprintf(stderr, "wm_stand_in: another window manager runs on this display\n");
        return 1;
    }
    if (extents) offerFrameExtents(display, root, frameExtentsRequest);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);

    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapRequest) {
            reportAndMap(display, event.xmaprequest.window, motifProperty);
        } else if (event.type == ConfigureRequest) {
            grantConfigure(display, event.xconfigurerequest);
        } else if (event.type == ClientMessage && extents && event.xclient.message_type == frameExtentsRequest) {
            answerFrameExtents(display, event.xclient.window, *extents);
        }
        XFlush(display);
    }
}
