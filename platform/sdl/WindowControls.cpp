/*
 * Sets _MOTIF_WM_HINTS on an X11 window so that the window manager draws only a title bar and
 * border and offers only moving. On any other window system, or when SDL cannot report the window,
 * the window is left as it is.
 */
#include "platform/sdl/WindowControls.h"

#include <SDL_syswm.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform::sdl {

namespace {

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
    // Both flags are set so both fields count; functions lists only move, so closing, resizing,
    // minimising and maximising are not offered.
    MotifWmHints hints{hintsFunctions | hintsDecorations, functionMove, decorationBorder | decorationTitle, 0, 0};
    const Atom property = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, window, property, property, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&hints), sizeof hints / sizeof(long));
    XFlush(display);
}

}  // namespace

void keepOnlyTitleBarAndBorder(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) return;
    if (info.subsystem == SDL_SYSWM_X11) restyle(info.info.x11.display, info.info.x11.window);
}

}  // namespace platform::sdl
