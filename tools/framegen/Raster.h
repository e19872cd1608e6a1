#pragma once
// A small rasteriser for one-pixel line drawings on an indexed canvas: Bresenham lines and midpoint
// circles on whole pixels, so the same figure always gives the same pixels.

#include <cstdint>
#include <span>
#include <vector>

#include "tools/framegen/Geometry.h"

namespace raster {

using mechanism::Angle;
using mechanism::Point;

class Canvas {
public:
    Canvas(int width, int height, std::uint8_t background);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Pixels outside the canvas are cut off.
    void set(int x, int y, std::uint8_t index);

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

// The straight line through `anchor` running along `direction` (of any length but zero); the point at
// `t` lies at anchor + direction * t.
struct StraightLine {
    Point anchor;
    Point direction;

    Point at(double t) const { return anchor + direction * t; }
};

// Draws in one colour. A mirrored pen maps column x to mirrorSum - x after rasterising, so a figure
// and its mirrored copy match pixel for pixel.
class Pen {
public:
    Pen(Canvas& canvas, std::uint8_t colour, bool mirrored = false, int mirrorSum = 0)
        : canvas_(canvas), colour_(colour), mirrored_(mirrored), mirrorSum_(mirrorSum) {}

    Pen withColour(std::uint8_t colour) const { return Pen(canvas_, colour, mirrored_, mirrorSum_); }

    void line(Point from, Point to) const;
    // The stretch of `line` from `line.at(from)` to `line.at(to)`. Its pixels are where the whole line
    // crosses each row (each column, for a line nearer the level than the upright), so they depend only
    // on the line itself: moving the ends along it adds or takes away pixels at the ends and changes no
    // other, and a part that slides along its line does not shimmer.
    void stretch(StraightLine line, double from, double to) const;
    void circle(Point centre, double radius) const;
    // The part of a circle from `from` counter-clockwise to `to`, both ends included.
    void arc(Point centre, double radius, Angle from, Angle to) const;
    // A closed polygon through `corners`.
    void polygon(std::span<const Point> corners) const;

private:
    void plot(int x, int y) const;
    template <typename Keep>
    void circlePixels(Point centre, double radius, Keep keep) const;

    Canvas& canvas_;
    std::uint8_t colour_;
    bool mirrored_;
    int mirrorSum_;
};

}  // namespace raster
