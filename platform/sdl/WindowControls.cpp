#include "platform/sdl/WindowControls.h"

#include <SDL_syswm.h>

#if defined(_WIN32)
#include <windows.h>
#elif defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace platform::sdl {

namespace {

#if defined(_WIN32)

void restyle(HWND window) {
    LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    style &= ~static_cast<LONG_PTR>(WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME);
    SetWindowLongPtrW(window, GWL_STYLE, style | WS_CAPTION);
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

#elif defined(SDL_VIDEO_DRIVER_X11)

// The layout of _MOTIF_WM_HINTS: five longs of format 32.
struct MotifWmHints {
    unsigned long flags;
    unsigned long functions;
    unsigned long decorations;
    long inputMode;
    unsigned long status;
};
constexpr unsigned long hintsFunctions = 1UL << 0;
constexpr unsigned long hintsDecorations = 1UL << 1;
constexpr unsigned long functionMove = 1UL << 2;
constexpr unsigned long decorationBorder = 1UL << 1;
constexpr unsigned long decorationTitle = 1UL << 3;

void restyle(Display* display, Window window) {
    MotifWmHints hints{hintsFunctions | hintsDecorations, functionMove, decorationBorder | decorationTitle, 0, 0};
    const Atom property = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, window, property, property, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&hints), sizeof hints / sizeof(long));
    XFlush(display);
}

#endif

}  // namespace

void keepOnlyTitleBarAndBorder(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) return;
#if defined(_WIN32)
    if (info.subsystem == SDL_SYSWM_WINDOWS) restyle(info.info.win.window);
#elif defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) restyle(info.info.x11.display, info.info.x11.window);
#endif
}

}  // namespace platform::sdl
