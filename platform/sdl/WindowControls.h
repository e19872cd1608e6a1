#pragma once

#include <SDL.h>

namespace platform::sdl {

// Leaves the window only its title bar and thin border: no system menu, no close, minimise or maximise
// button, no resizing. X11 window managers read this from _MOTIF_WM_HINTS when the window asks to be
// shown, so call it before SDL_ShowWindow.
void keepOnlyTitleBarAndBorder(SDL_Window* window);

}  // namespace platform::sdl
