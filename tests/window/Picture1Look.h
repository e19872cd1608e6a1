#pragma once
// What Picture1 should show, pixel by pixel: for the painter's tests on in-memory surfaces and for the
// window's tests on the screen.

#include <optional>

#include "platform/sdl/Picture1Painter.h"

// What client pixel (x, y) shows: the two rings of the sunken edge around the 952 x 768 surface, then
// inner pixel (x - 2, y - 2) of the picture, as `pictureAt` gives it (nothing beyond the picture), over
// the background.
template <typename PictureAt>
platform::sdl::Colour picture1At(int x, int y, PictureAt pictureAt) {
    namespace colours = platform::sdl::picture1Colours;
    const int right = 951, bottom = 767;
    if (x == 0 || y == 0 || x == right || y == bottom) {
        const bool farSide = x == right || y == bottom;
        return farSide ? colours::outerBottomRight : colours::outerTopLeft;
    }
    if (x == 1 || y == 1 || x == right - 1 || y == bottom - 1) {
        const bool farSide = x == right - 1 || y == bottom - 1;
        return farSide ? colours::innerBottomRight : colours::innerTopLeft;
    }
    const std::optional<platform::sdl::Colour> shown = pictureAt(x - 2, y - 2);
    return shown ? *shown : colours::background;
}
