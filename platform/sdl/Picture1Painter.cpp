#include "platform/sdl/Picture1Painter.h"

#include "platform/sdl/Picture1Geometry.h"

namespace platform::sdl {

namespace {

bool fill(SDL_Surface& target, SDL_Rect area, Colour colour) {
    if (area.w <= 0 || area.h <= 0) return true;
    return SDL_FillRect(&target, &area, SDL_MapRGB(target.format, colour.red, colour.green, colour.blue)) == 0;
}

// One ring of a sunken edge, `inset` pixels in from the surface's outline: the top and left sides in one
// colour, the bottom and right sides (which own the far corners) in the other.
bool paintEdgeRing(SDL_Surface& target, int inset, Colour topLeft, Colour bottomRight) {
    const int left = inset, top = inset;
    const int right = surfaceWidth - 1 - inset, bottom = surfaceHeight - 1 - inset;
    return fill(target, {left, top, right - left, 1}, topLeft) &&
           fill(target, {left, top, 1, bottom - top}, topLeft) &&
           fill(target, {left, bottom, right - left + 1, 1}, bottomRight) &&
           fill(target, {right, top, 1, bottom - top + 1}, bottomRight);
}

}  // namespace

bool paintPicture1(SDL_Surface& target, SDL_Surface* picture) {
    SDL_SetClipRect(&target, nullptr);
    return paintEdgeRing(target, 0, picture1Colours::outerTopLeft, picture1Colours::outerBottomRight) &&
           paintEdgeRing(target, 1, picture1Colours::innerTopLeft, picture1Colours::innerBottomRight) &&
           paintInnerArea(target, picture).has_value();
}

std::optional<SDL_Rect> paintInnerArea(SDL_Surface& target, SDL_Surface* picture) {
    const SDL_Rect inner{innerLeft, innerTop, innerWidth, innerHeight};
    SDL_SetClipRect(&target, &inner);  // keeps a picture wider or taller than the inner area off the border
    const int pictureWidth = picture ? picture->w : 0;
    const int pictureHeight = picture ? picture->h : 0;
    // Background only where the picture does not reach, so a frame is written once per show.
    SDL_Rect at{innerLeft, innerTop, 0, 0};
    const bool painted =
        fill(target, {innerLeft + pictureWidth, innerTop, innerWidth - pictureWidth, pictureHeight},
             picture1Colours::background) &&
        fill(target, {innerLeft, innerTop + pictureHeight, innerWidth, innerHeight - pictureHeight},
             picture1Colours::background) &&
        (!picture || SDL_BlitSurface(picture, nullptr, &target, &at) == 0);
    SDL_Rect changed;
    SDL_GetClipRect(&target, &changed);
    SDL_SetClipRect(&target, nullptr);
    if (!painted) return std::nullopt;
    return changed;
}

}  // namespace platform::sdl
