#pragma once

#include <SDL.h>

namespace platform::sdl {

// Leaves the shown window only its title bar and thin border: no system menu, no close, minimise or
// maximise button, no resizing. X11 window managers read this from _MOTIF_WM_HINTS, which SDL rewrites
// when it maps the window, so call it after SDL_ShowWindow.
void keepOnlyTitleBarAndBorder(SDL_Window* window);

}  // namespace platform::sdl
