#pragma once
// Paints Picture1 onto a surface laid out like the window's client area: the sunken border, the plain
// background, and the shown picture at the inner area's top-left, unscaled and clipped to the inner area.
// Targets have 2, 3 or 4 bytes per pixel, as window surfaces on 15- and 16-bit, packed 24-bit and 24- or
// 32-bit displays do.

#include <SDL.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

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

// A reference on a surface: while it is held, no other surface can be made at its address.
class HeldSurface {
public:
    HeldSurface() = default;
    HeldSurface(const HeldSurface&) = delete;
    HeldSurface& operator=(const HeldSurface&) = delete;
    ~HeldSurface() { reset(); }

    void hold(SDL_Surface& surface);
    void reset();
    bool is(const SDL_Surface& surface) const { return surface_ == &surface; }

private:
    SDL_Surface* surface_ = nullptr;
};

// Paints Picture1 onto a target and remembers what the target's inner area then shows, as the picture's
// colour-table indices: the next picture is compared there, in a quarter of the memory that comparing the
// target's own pixels would read, and only what looks different is written.
class Picture1Painter {
public:
    // The whole of Picture1: border, background and, unless `picture` is null, the picture. False when SDL
    // fails (SDL_GetError says why).
    bool paintAll(SDL_Surface& target, const SdlPicture* picture);

    // The inner area only, with `picture` (or nothing) over the background, written only where it looks
    // different from what this painter last put on `target` (all of it on a target painted otherwise).
    // Returns the part of the target that changed (empty when nothing did) for the caller to bring to the
    // screen, or nothing when SDL fails.
    std::optional<SDL_Rect> paintInnerArea(SDL_Surface& target, const SdlPicture* picture);

    // Whether `target` holds what this painter last painted on it in full. A surface that SDL makes in place
    // of a freed one is never taken for it: the painter holds a reference on the surface it painted.
    bool painted(const SDL_Surface& target) const { return target_.is(target); }

private:
    // What the inner area of `target_` shows: `coveredRows_` rows of `coveredWidth_` colour-table indices
    // standing for `colours_` (entries `used_` among them) from its top-left, the background elsewhere.
    HeldSurface target_;
    std::vector<std::uint8_t> indices_;
    std::array<Uint32, 256> colours_{};
    std::bitset<256> used_;
    int coveredRows_ = 0, coveredWidth_ = 0;
};

}  // namespace platform::sdl
