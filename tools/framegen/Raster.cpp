/*
 * Implements the canvas and pen. Canvas keeps a row-major buffer of colour indices, filled first
 * with the background. Every Pen drawing call rounds its geometry to whole pixels and sends each
 * pixel through plot. plot applies the optional mirror before Canvas::set drops anything outside
 * the canvas.
 */
#include "tools/framegen/Raster.h"

#include <cmath>
#include <cstdlib>

namespace raster {

namespace {
// std::lround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int whole(double value) { return static_cast<int>(std::lround(value)); }
}  // namespace

Canvas::Canvas(int width, int height, std::uint8_t background)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, background) {}

void Canvas::set(int x, int y, std::uint8_t index) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = index;
}

// The mirror is applied after rounding. With mirrorSum 946, column 100 lands on column 846.
void Pen::plot(int x, int y) const { canvas_.set(mirrored_ ? mirrorSum_ - x : x, y, colour_); }

void Pen::line(Point from, Point to) const {
    int x = whole(from.x), y = whole(from.y);
    const int endX = whole(to.x), endY = whole(to.y);
    // dy is kept negative so that one error term serves all eight octants.
    const int dx = std::abs(endX - x), dy = -std::abs(endY - y);
    const int stepX = x < endX ? 1 : -1, stepY = y < endY ? 1 : -1;
    int error = dx + dy;
    while (true) {
        plot(x, y);
        if (x == endX && y == endY) return;
        const int doubled = 2 * error;
        // Both steps can fire in the same pass, which gives a diagonal step.
        if (doubled >= dy) error += dy, x += stepX;
        if (doubled <= dx) error += dx, y += stepY;
    }
}

void Pen::stretch(StraightLine line, double from, double to) const {
    const Point d = line.direction;
    // A line at exactly 45 degrees counts as steep, so its rows are walked.
    const bool steep = std::abs(d.y) >= std::abs(d.x);
    // Walk the main axis (rows for a steep line) between the rounded ends; the other coordinate comes
    // from the exact line.
    const double along = steep ? d.y : d.x, across = steep ? d.x : d.y;
    const double base = steep ? line.anchor.y : line.anchor.x, offset = steep ? line.anchor.x : line.anchor.y;
    // from may exceed to: the loop always runs from the smaller rounded end to the larger.
    const int first = whole(base + along * from), last = whole(base + along * to);
    for (int main = std::min(first, last); main <= std::max(first, last); ++main) {
        // For example, with anchor (10, 0) and direction (1, 2) the line is steep. Row 3 gives x =
        // 10 + 3 * 1 / 2 = 11.5, which rounds to 12.
        const int other = whole(offset + (main - base) * across / along);
        if (steep)
            plot(other, main);
        else
            plot(main, other);
    }
}

// Midpoint circle: walks one octant and plots its eight reflections, those that `keep` accepts.
template <typename Keep>
void Pen::circlePixels(Point centre, double radius, Keep keep) const {
    const int cx = whole(centre.x), cy = whole(centre.y), r = whole(radius);
    // With radius 0 only the centre pixel is plotted, eight times over.
    int x = r, y = 0, decision = 1 - r;
    while (x >= y) {
        const int offsets[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
        for (const auto& offset : offsets)
            if (keep(offset[0], offset[1])) plot(cx + offset[0], cy + offset[1]);
        ++y;
        if (decision < 0) {
            decision += 2 * y + 1;
        } else {
            --x;
            decision += 2 * (y - x) + 1;
        }
    }
}

void Pen::circle(Point centre, double radius) const {
    circlePixels(centre, radius, [](int, int) { return true; });
}

void Pen::arc(Point centre, double radius, Angle from, Angle to) const {
    // to equal to from gives a span of 0, keeping only pixels exactly at that angle. Angle::of
    // flips dy, so from 0 to 90 keeps the upper right quarter.
    const double span = (to - from).normalized().degrees;
    circlePixels(centre, radius, [&](int dx, int dy) {
        const Angle at = Angle::of(Point{double(dx), double(dy)});
        return (at - from).normalized().degrees <= span;
    });
}

void Pen::polygon(std::span<const Point> corners) const {
    // The modulo closes the polygon from the last corner back to the first. A single corner plots
    // just one point.
    for (std::size_t i = 0; i < corners.size(); ++i) line(corners[i], corners[(i + 1) % corners.size()]);
}

}  // namespace raster
