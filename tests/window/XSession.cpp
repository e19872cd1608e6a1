/*
 * Implements the test's Xlib connection: the constructor retries opening the display, installs an
 * error handler that swallows BadWindow and BadDrawable while passing every other error to the
 * handler it replaced, and insists on XTEST. Window lookups walk the root's children and
 * grandchildren, keep only the viewable ones, and wait through pollFor, which retries every 5 ms
 * until a deadline. Screenshots are read in bands under a server grab and turned into Rgb pixels,
 * either straight from the data or through the colour masks. Pointer, button, focus and close
 * requests end with XSync, so the server has handled them before the call returns.
 */
#include "tests/window/XSession.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "tests/window/VirtualDisplay.h"

namespace {

using Clock = std::chrono::steady_clock;

// The lowest set bit of a colour mask and its width, to read one channel of a pixel.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
    // The mask is shifted down to its lowest set bit, and the channel is then scaled to 0..255.
    // For a 5-bit mask 0xF800, shift becomes 11 and mask 0x1F, so a value of 31 gives 31 * 255 /
    // 31 = 255.
    int shift = 0;
    while (mask && !(mask & 1)) mask >>= 1, ++shift;
    const unsigned long value = (pixel >> shift) & mask;
    // An 8-bit channel is returned as it stands. A zero mask gives a value of 0, and the divisor
    // is kept at 1 so nothing divides by zero.
    return static_cast<std::uint8_t>(mask == 0xFF ? value : value * 255 / (mask ? mask : 1));
}

// 32 bits a pixel, 8 bits a channel, red highest, in this machine's byte order.
bool isPlainXrgb(const XImage& image) {
    // The fast path memcpys each pixel into a native uint32, which only reads the right bytes when
    // the image's byte order matches this machine's.
    const int nativeOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    return image.bits_per_pixel == 32 && image.byte_order == nativeOrder && image.red_mask == 0xFF0000 &&
           image.green_mask == 0xFF00 && image.blue_mask == 0xFF;
}

// The image's pixels row by row; the usual layout is read straight from the data, faster than XGetPixel.
void appendPixels(XImage& image, std::vector<platform::Rgb>& pixels) {
    const bool plain = isPlainXrgb(image);
    for (int y = 0; y < image.height; ++y) {
        // Rows are stepped by bytes_per_line rather than width * 4, because each row may carry
        // padding at its end.
        const char* row = image.data + static_cast<std::ptrdiff_t>(y) * image.bytes_per_line;
        for (int x = 0; x < image.width; ++x) {
            if (plain) {
                std::uint32_t pixel;
                std::memcpy(&pixel, row + 4 * static_cast<std::ptrdiff_t>(x), sizeof pixel);
                pixels.push_back({static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                                  static_cast<std::uint8_t>(pixel)});
            } else {
                const unsigned long pixel = XGetPixel(&image, x, y);
                pixels.push_back({channel(pixel, image.red_mask), channel(pixel, image.green_mask),
                                  channel(pixel, image.blue_mask)});
            }
        }
    }
}

// Calls find at least once, even with a zero timeout, and returns its first truthy result, or
// nullopt once the deadline has passed. find must return an optional so that nullopt converts to
// its type.
template <typename Find>
auto pollFor(std::chrono::milliseconds timeout, Find find) -> decltype(find()) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (auto found = find()) return found;
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The handler that was in place before ignoreVanishedWindows was installed; every error not
// swallowed is passed on to it.
XErrorHandler xlibErrorHandler = nullptr;

// A window can go between two requests about it, when the program that owns it ends: no fault of the test,
// and no reason to end it as Xlib's own handler would.
int ignoreVanishedWindows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
    return xlibErrorHandler(display, error);
}

}  // namespace

XSession::XSession(const std::string& displayName) {
    // An X server without -noreset regenerates itself when its last client leaves, and refuses
    // connections meanwhile; wait that out.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    // Tries at least once, then retries every 50 ms for up to 10 seconds while the server refuses
    // connections.
    while (!(display_ = XOpenDisplay(displayName.c_str())) && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!display_) throw std::runtime_error("cannot open the X display \"" + displayName + "\"");
    // A second XSession would get back this file's own handler as the previous one. Storing it
    // would make ignoreVanishedWindows forward errors to itself, so only another handler is kept.
    if (XErrorHandler previous = XSetErrorHandler(ignoreVanishedWindows); previous != ignoreVanishedWindows) {
        xlibErrorHandler = previous;
    }
    int event, error, major, minor;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        throw std::runtime_error("the X display has no XTEST extension");
    }
}

XSession::~XSession() { XCloseDisplay(display_); }

XSession& XSession::shared() {
    static VirtualDisplay display;
    // setenv runs once, on the first call; later calls check the stored result, so DISPLAY is
    // never reset.
    static const bool named = setenv("DISPLAY", display.name().c_str(), 1) == 0;
    if (!named) throw std::runtime_error("cannot set DISPLAY");
    return display.x();
}

int XSession::screenWidth() const { return DisplayWidth(display_, DefaultScreen(display_)); }
int XSession::screenHeight() const { return DisplayHeight(display_, DefaultScreen(display_)); }

std::vector<Window> XSession::viewableTopLevels() {
    // Children of the root, and their children in case a window manager has framed them.
    std::vector<Window> found;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    // If the root cannot be queried the result is empty. Each child's own children are added for
    // the case where a window manager has framed it.
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return found;
    for (unsigned i = 0; i < count; ++i) {
        found.push_back(children[i]);
        Window *inner = nullptr;
        unsigned innerCount = 0;
        if (XQueryTree(display_, children[i], &root, &parent, &inner, &innerCount)) {
            found.insert(found.end(), inner, inner + innerCount);
            XFree(inner);
        }
    }
    XFree(children);
    // Drops windows that are not mapped and viewable, or whose attributes can no longer be read
    // because they have gone.
    std::erase_if(found, [this](Window w) {
        XWindowAttributes attributes;
        return !XGetWindowAttributes(display_, w, &attributes) || attributes.map_state != IsViewable;
    });
    return found;
}

std::optional<Window> XSession::waitForWindowOf(pid_t pid, std::chrono::milliseconds timeout) {
    return pollFor(timeout, [&]() -> std::optional<Window> {
        for (Window w : viewableTopLevels()) {
            const std::vector<long> owner = longsProperty(w, "_NET_WM_PID");
            // A window counts only if _NET_WM_PID holds exactly one value and that value is the
            // pid.
            if (owner.size() == 1 && owner[0] == pid) return w;
        }
        return std::nullopt;
    });
}

bool XSession::isViewableTopLevel(Window window) {
    const std::vector<Window> shown = viewableTopLevels();
    return std::find(shown.begin(), shown.end(), window) != shown.end();
}

std::vector<Window> XSession::windowsNamed(const std::string& wanted) {
    std::vector<Window> named = viewableTopLevels();
    std::erase_if(named, [&](Window w) { return name(w) != wanted; });
    return named;
}

std::optional<Window> XSession::waitForNewWindowNamed(const std::string& wanted, const std::vector<Window>& known,
                                                      std::chrono::milliseconds timeout) {
    return pollFor(timeout, [&]() -> std::optional<Window> {
        for (Window w : windowsNamed(wanted)) {
            if (std::find(known.begin(), known.end(), w) == known.end()) return w;
        }
        return std::nullopt;
    });
}

std::string XSession::name(Window window) {
    XTextProperty text{};
    std::string result;
    if (XGetWMName(display_, window, &text) && text.value) {
        // The name is copied using nitems, so it does not depend on the property value ending in a
        // NUL.
        result.assign(reinterpret_cast<const char*>(text.value), text.nitems);
        XFree(text.value);
    }
    return result;
}

Placement XSession::placement(Window window) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, window, &attributes);
    int x = 0, y = 0;
    Window child;
    // The window's origin (0, 0) is mapped into root coordinates to give the client area's screen
    // position; the width and height come from the attributes.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

std::optional<XSizeHints> XSession::normalHints(Window window) {
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(display_, window, &hints, &supplied)) return std::nullopt;
    return hints;
}

std::vector<long> XSession::longsProperty(Window window, const char* property) {
    const Atom atom = XInternAtom(display_, property, False);
    Atom type;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    // Reads at most 64 32-bit items. A property of any other format, or a missing property, gives
    // an empty vector.
    if (XGetWindowProperty(display_, window, atom, 0, 64, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        if (format == 32) values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
        XFree(data);
    }
    return values;
}

Screenshot XSession::grab(Window window, int left, int top, int width, int height) {
    Screenshot shot{width, height, {}};
    shot.pixels.reserve(static_cast<std::size_t>(width) * height);
    // In bands: one XGetImage of a whole client area takes about ten times as long as its parts together,
    // too slow for polling a window at the pace of its frames. The server is held meanwhile, so that no
    // other client draws between two bands and the screenshot shows one moment.
    constexpr int bandHeight = 256;
    XGrabServer(display_);
    // A 551-row area is read as bands of 256, 256 and 39 rows.
    for (int band = 0; band < height; band += bandHeight) {
        const int rows = std::min(bandHeight, height - band);
        XImage* image = XGetImage(display_, window, left, top + band, width, rows, AllPlanes, ZPixmap);
        // A failed band stops the loop, and the shortfall in pixel count is caught by the size
        // check below. That check throws only after the server has been ungrabbed, so a failure
        // never leaves the server held.
        if (!image) break;
        appendPixels(*image, shot.pixels);
        XDestroyImage(image);
    }
    XUngrabServer(display_);
    // Flushes the ungrab so that other clients, among them the program under test, can draw again
    // before this returns.
    XSync(display_, False);
    if (shot.pixels.size() != static_cast<std::size_t>(width) * height) throw std::runtime_error("XGetImage failed");
    return shot;
}

void XSession::movePointer(int screenX, int screenY) {
    // The XSync below ensures the server has moved the pointer before any later key press or
    // screenshot is made.
    XTestFakeMotionEvent(display_, DefaultScreen(display_), screenX, screenY, CurrentTime);
    XSync(display_, False);
}

void XSession::button(unsigned number, bool press) {
    XTestFakeButtonEvent(display_, number, press ? True : False, CurrentTime);
    XSync(display_, False);
}

// Press and release are sent with no pause between them, each one synced.
void XSession::click(unsigned number) {
    button(number, true);
    button(number, false);
}

void XSession::focus(Window window) {
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    XSync(display_, False);
}

void XSession::coverAndUncover(const Placement& area) {
    XSetWindowAttributes attributes{};
    // The cover is black and raised above everything, so when it is destroyed the window beneath
    // must repaint the whole area.
    attributes.override_redirect = True;  // placed exactly where asked, whatever the window manager
    attributes.background_pixel = BlackPixel(display_, DefaultScreen(display_));
    const Window cover = XCreateWindow(display_, DefaultRootWindow(display_), area.x, area.y, area.width, area.height,
                                       0, CopyFromParent, InputOutput, CopyFromParent,
                                       CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display_, cover);
    XSync(display_, False);
    // Mapping is synced before the destroy, so the cover really is shown before it is taken away.
    XDestroyWindow(display_, cover);
    XSync(display_, False);
}

void XSession::requestClose(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // The ClientMessage carries WM_DELETE_WINDOW under WM_PROTOCOLS. With an empty event mask,
    // XSendEvent delivers it to the client that created the window.
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
}
