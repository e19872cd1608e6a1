#pragma once

#include <SDL.h>

namespace platform::sdl {

// Centres the whole of the hidden window, its frame included, on its display. A window manager puts the
// frame's top-left where the window asks to be, so a window centred by its client area alone sits low by
// the caption's height. Where the window manager tells the frame's size before the window is mapped (an
// X11 window manager that offers _NET_REQUEST_FRAME_EXTENTS), the window moves by half of it; elsewhere
// it stays centred by its client area.
void centreWithFrame(SDL_Window* window);

}  // namespace platform::sdl
