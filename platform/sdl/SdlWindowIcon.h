#pragma once
// Gives an SDL window the program's icon.

struct SDL_Window;

namespace platform {

// Sets the 32 x 32 16-colour image of the program's icon, its mask as transparency, as the icon of
// `window`. A failure only costs the icon: it is reported through SDL's log and the window keeps the
// icon it had.
void setWindowIcon(SDL_Window* window);

}  // namespace platform
