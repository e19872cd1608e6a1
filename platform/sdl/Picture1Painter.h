#pragma once
// Paints Picture1 onto a surface laid out like the window's client area: the sunken border, the plain
// background, and the shown picture at the inner area's top-left, unscaled and clipped to the inner area.
// Targets have 4 bytes per pixel, as window surfaces on 24- and 32-bit displays do.

#include <SDL.h>

#include <optional>

#include "platform/sdl/SdlPicture.h"

namespace platform::sdl {

struct Colour {
    Uint8 red, green, blue;
    bool operator==(const Colour&) const = default;
};

// The classic grey three-dimensional look of a picture box.
namespace picture1Colours {
inline constexpr Colour background{192, 192, 192};
inline constexpr Colour outerTopLeft{128, 128, 128};     // shadow
inline constexpr Colour innerTopLeft{64, 64, 64};        // dark shadow
inline constexpr Colour outerBottomRight{255, 255, 255}; // highlight
inline constexpr Colour innerBottomRight{223, 223, 223}; // light
}  // namespace picture1Colours

// The whole of Picture1: border, background and, unless `picture` is null, the picture. False when SDL
// fails (SDL_GetError says why).
bool paintPicture1(SDL_Surface& target, const SdlPicture* picture);

// The inner area only, with `picture` (or nothing) over the background, decoded row by row and written
// only where the target holds something else. Returns the part of the target that changed (empty when
// nothing did) for the caller to bring to the screen, or nothing when SDL fails.
std::optional<SDL_Rect> paintInnerArea(SDL_Surface& target, const SdlPicture* picture);

}  // namespace platform::sdl
