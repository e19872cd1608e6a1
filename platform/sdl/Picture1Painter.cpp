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

// Runs `paint` with drawing limited to the inner area, which keeps a picture wider or taller than the
// inner area off the border.
template <typename Paint>
bool withInnerClip(SDL_Surface& target, Paint paint) {
    const SDL_Rect inner{innerLeft, innerTop, innerWidth, innerHeight};
    SDL_SetClipRect(&target, &inner);
    const bool painted = paint();
    SDL_SetClipRect(&target, nullptr);
    return painted;
}

// The part of the inner area that the target holds.
SDL_Rect visibleInnerArea(const SDL_Surface& target) {
    const SDL_Rect inner{innerLeft, innerTop, innerWidth, innerHeight};
    const SDL_Rect whole{0, 0, target.w, target.h};
    SDL_Rect visible{};
    SDL_IntersectRect(&inner, &whole, &visible);
    return visible;
}

}  // namespace

bool paintPicture1(SDL_Surface& target, SDL_Surface* picture) {
    SDL_SetClipRect(&target, nullptr);
    return paintEdgeRing(target, 0, picture1Colours::outerTopLeft, picture1Colours::outerBottomRight) &&
           paintEdgeRing(target, 1, picture1Colours::innerTopLeft, picture1Colours::innerBottomRight) &&
           paintInnerArea(target, picture).has_value();
}

std::optional<SDL_Rect> paintInnerArea(SDL_Surface& target, SDL_Surface* picture) {
    const int pictureWidth = picture ? picture->w : 0;
    const int pictureHeight = picture ? picture->h : 0;
    // Background only where the picture does not reach, so a frame is written once per show.
    const bool painted = withInnerClip(target, [&] {
        return fill(target, {innerLeft + pictureWidth, innerTop, innerWidth - pictureWidth, pictureHeight},
                    picture1Colours::background) &&
               fill(target, {innerLeft, innerTop + pictureHeight, innerWidth, innerHeight - pictureHeight},
                    picture1Colours::background);
    });
    if (!painted || (picture && !paintPicturePart(target, *picture, {0, 0, pictureWidth, pictureHeight}))) {
        return std::nullopt;
    }
    return visibleInnerArea(target);
}

std::optional<SDL_Rect> paintPicturePart(SDL_Surface& target, SDL_Surface& picture, SDL_Rect part) {
    SDL_Rect at{innerLeft + part.x, innerTop + part.y, 0, 0};
    // The blit leaves in `at` what it drew after clipping.
    if (!withInnerClip(target, [&] { return SDL_BlitSurface(&picture, &part, &target, &at) == 0; })) {
        return std::nullopt;
    }
    return at;
}

}  // namespace platform::sdl
