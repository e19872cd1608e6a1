/*
 * Checks the raster drawing by drawing onto a 64 by 64 canvas and collecting the set of pixels
 * that took the ink colour. Lines, stretches of a StraightLine, circles and arcs must each form
 * one connected chain, take the expected number of pixels and stay close to the ideal shape. A
 * mirrored Pen must give the exact mirror image, and anything drawn off the canvas must be
 * dropped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "tools/framegen/Raster.h"

using mechanism::Angle;
using mechanism::Point;
using raster::Canvas;
using raster::Pen;
using raster::StraightLine;

namespace {

constexpr int size = 64;
constexpr std::uint8_t background = 0, ink = 1;

using Pixel = std::pair<int, int>;

// Scans the canvas and returns every ink pixel, ordered as std::set orders pairs, by x and then y;
// the std::includes checks below rely on both sets sharing that order.
std::set<Pixel> inked(const Canvas& canvas) {
    std::set<Pixel> pixels;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.pixels()[std::size_t(y) * canvas.width() + x] == ink) pixels.insert({x, y});
    return pixels;
}

// Neighbours in all eight directions count, so a diagonal step keeps a line connected.
bool touching(Pixel a, Pixel b) { return std::abs(a.first - b.first) <= 1 && std::abs(a.second - b.second) <= 1; }

// Every pixel can be reached from every other through neighbouring pixels.
bool connected(const std::set<Pixel>& pixels) {
    // Flood fill from the first pixel, comparing each reached pixel with the whole set. An empty
    // set counts as connected.
    if (pixels.empty()) return true;
    std::set<Pixel> reached{*pixels.begin()};
    std::vector<Pixel> todo{*pixels.begin()};
    while (!todo.empty()) {
        const Pixel at = todo.back();
        todo.pop_back();
        for (const Pixel& other : pixels)
            if (!reached.contains(other) && touching(at, other)) reached.insert(other), todo.push_back(other);
    }
    return reached.size() == pixels.size();
}

struct LineCase {
    Point from, to;
};

class Lines : public testing::TestWithParam<LineCase> {};

TEST_P(Lines, RunUnbrokenFromEndToEndCloseToTheIdealLine) {
    const auto [from, to] = GetParam();
    Canvas canvas(size, size, background);
    Pen(canvas, ink).line(from, to);
    const auto pixels = inked(canvas);
    const int dx = int(std::abs(to.x - from.x)), dy = int(std::abs(to.y - from.y));
    // A thin line takes exactly one pixel per step along its longer axis: from (2,40) to (61,17)
    // that is max(59, 23) + 1 = 60 pixels.
    EXPECT_EQ(pixels.size(), std::size_t(std::max(dx, dy) + 1));
    EXPECT_TRUE(pixels.contains({int(from.x), int(from.y)}));
    EXPECT_TRUE(pixels.contains({int(to.x), int(to.y)}));
    EXPECT_TRUE(connected(pixels));
    const Point along = to - from;
    // The single-point case, {40,40} to {40,40}, stops here after its one-pixel checks, because
    // the distance below divides by the length.
    if (along.length() == 0) return;
    for (const auto& [x, y] : pixels) {
        const Point offset = Point{double(x), double(y)} - from;
        // This is the perpendicular distance from the pixel to the line through from and to: the
        // cross product divided by the line's length.
        const double across = std::abs(offset.x * along.y - offset.y * along.x) / along.length();
        EXPECT_LE(across, 0.75) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, Lines,
                         testing::Values(LineCase{{3, 3}, {60, 3}}, LineCase{{60, 3}, {3, 3}},
                                         LineCase{{10, 2}, {10, 61}}, LineCase{{5, 5}, {58, 58}},
                                         LineCase{{58, 7}, {7, 58}}, LineCase{{2, 40}, {61, 17}},
                                         LineCase{{30, 60}, {21, 1}}, LineCase{{40, 40}, {40, 40}}));

struct StretchCase {
    const char* name;
    StraightLine line;
    double from, to;
};

void PrintTo(const StretchCase& stretch, std::ostream* out) { *out << stretch.name; }

// Steep and shallow lines, drawn either way along them.
const StretchCase stretches[] = {
    {"steep down right", {{20.3, 4.6}, {0.47, 0.88}}, 0.4, 62},
    {"steep up right", {{9.5, 60.2}, {0.2, -0.98}}, 1.3, 58.6},
    {"steep drawn from its far end", {{40.1, 3.2}, {-0.47, 0.88}}, 60.7, -2},
    {"shallow down left", {{61.4, 22.9}, {-0.9, 0.43}}, 0, 59},
    {"level", {{2, 33.5}, {1, 0}}, 0.2, 55.6},
    {"upright", {{30, 2}, {0, 2}}, 0, 25.3},
};

class Stretches : public testing::TestWithParam<StretchCase> {};

TEST_P(Stretches, RunUnbrokenBetweenTheirEndsCloseToTheLine) {
    const StretchCase& c = GetParam();
    Canvas canvas(size, size, background);
    Pen(canvas, ink).stretch(c.line, c.from, c.to);
    const auto pixels = inked(canvas);
    const Point start = c.line.at(c.from), end = c.line.at(c.to);
    const Point direction = c.line.direction * (1 / c.line.direction.length());
    // The rounded ends give the rows and columns the stretch spans; as with lines, it takes one
    // pixel per step along the larger of the two.
    const double rows = std::abs(std::lround(end.y) - std::lround(start.y));
    const double columns = std::abs(std::lround(end.x) - std::lround(start.x));
    EXPECT_EQ(pixels.size(), std::size_t(std::max(rows, columns) + 1));
    EXPECT_TRUE(connected(pixels));
    for (const auto& [x, y] : pixels) {
        const Point offset = Point{double(x), double(y)} - c.line.anchor;
        EXPECT_LE(std::abs(offset.x * direction.y - offset.y * direction.x), 0.5) << x << "," << y;
        // Dividing by the direction's length again puts the position in the same units as from and
        // to; this matters for the upright case, whose direction has length 2. The margin of one
        // allows for rounding at the ends.
        const double along = offset.dot(direction) / c.line.direction.length();
        EXPECT_GE(along, std::min(c.from, c.to) - 1) << x << "," << y;
        EXPECT_LE(along, std::max(c.from, c.to) + 1) << x << "," << y;
    }
}

// A part that slides along its line: shortening the stretch from one end takes pixels away at that end
// and moves none of the others.
TEST_P(Stretches, KeepTheirPixelsWhileAnEndSlidesAlongTheLine) {
    const StretchCase& c = GetParam();
    Canvas whole(size, size, background);
    Pen(whole, ink).stretch(c.line, c.from, c.to);
    const auto wholePixels = inked(whole);
    // Nine cuts, from 0.05 to 0.55 in steps of 0.0625, each move the from end that fraction of the
    // way toward to. Each shortened stretch must be a strict subset of the whole one.
    for (double cut = 0.05; cut < 0.6; cut += 0.0625) {
        Canvas shortened(size, size, background);
        Pen(shortened, ink).stretch(c.line, c.from + (c.to - c.from) * cut, c.to);
        const auto pixels = inked(shortened);
        EXPECT_TRUE(std::includes(wholePixels.begin(), wholePixels.end(), pixels.begin(), pixels.end()))
            << "cut at " << cut;
        EXPECT_LT(pixels.size(), wholePixels.size()) << "cut at " << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, Stretches, testing::ValuesIn(stretches));

class Circles : public testing::TestWithParam<int> {};

TEST_P(Circles, AreClosedSymmetricRingsAtTheirRadius) {
    const int radius = GetParam();
    const Point centre{31, 31};
    Canvas canvas(size, size, background);
    Pen(canvas, ink).circle(centre, radius);
    const auto pixels = inked(canvas);
    EXPECT_TRUE(connected(pixels));
    for (const auto& [x, y] : pixels) {
        // Each pixel lies within 0.6 of the radius, and its mirror must be present across the
        // vertical and horizontal lines through the centre and across the diagonal. Swapping x and
        // y mirrors across that diagonal only because the centre (31,31) lies on it.
        EXPECT_NEAR(std::hypot(x - centre.x, y - centre.y), radius, 0.6) << x << "," << y;
        const int mx = 2 * int(centre.x) - x, my = 2 * int(centre.y) - y;
        EXPECT_TRUE(pixels.contains({mx, y}) && pixels.contains({x, my}) && pixels.contains({y, x}));
    }
}

// Radius 30 reaches from column 1 to column 61, still inside the 64-pixel canvas.
INSTANTIATE_TEST_SUITE_P(Radii, Circles, testing::Values(1, 5, 26, 30));

struct ArcCase {
    Angle from, to;
};

class Arcs : public testing::TestWithParam<ArcCase> {};

TEST_P(Arcs, DrawOnlyTheirPartOfTheCircleAndReachBothEnds) {
    const auto [from, to] = GetParam();
    const Point centre{31, 31};
    constexpr double radius = 25;
    Canvas whole(size, size, background), part(size, size, background);
    Pen(whole, ink).circle(centre, radius);
    Pen(part, ink).arc(centre, radius, from, to);
    const auto circlePixels = inked(whole), arcPixels = inked(part);
    EXPECT_TRUE(std::includes(circlePixels.begin(), circlePixels.end(), arcPixels.begin(), arcPixels.end()));
    EXPECT_TRUE(connected(arcPixels));
    // Subtracting from before normalizing lets an arc cross 0 degrees: 300 to 60 spans 120
    // degrees. Each pixel's angle, measured the same way from from, must not exceed that span.
    const double span = (to - from).normalized().degrees;
    for (const auto& [x, y] : arcPixels) {
        const double at = (Angle::of(Point{x - centre.x, y - centre.y}) - from).normalized().degrees;
        EXPECT_LE(at, span);
    }
    for (Angle end : {from, to}) {
        // Each end must have an arc pixel within 2, so the arc is not cut short at either end.
        const Point tip = centre + end.direction() * radius;
        EXPECT_TRUE(std::any_of(arcPixels.begin(), arcPixels.end(), [&](Pixel p) {
            return std::hypot(p.first - tip.x, p.second - tip.y) < 2;
        })) << "end at " << end.degrees;
    }
}

// Angles count counter-clockwise as seen, with y growing downwards.
INSTANTIATE_TEST_SUITE_P(Spans, Arcs,
                         testing::Values(ArcCase{{10}, {80}}, ArcCase{{300}, {60}}, ArcCase{{-120}, {170}},
                                         ArcCase{{90}, {270}}));

TEST(Pen, MirroredDrawsTheMirrorImagePixelForPixel) {
    // With size 64, the mirror of column x is 63 − x, so column 0 maps onto column 63.
    constexpr int mirrorSum = size - 1;
    Canvas plain(size, size, background), mirrored(size, size, background);
    for (Canvas* canvas : {&plain, &mirrored}) {
        const Pen pen(*canvas, ink, canvas == &mirrored, mirrorSum);
        pen.line({3.4, 7.6}, {50.5, 20.5});
        pen.stretch({{10.3, 2.2}, {0.47, 0.88}}, 1.5, 40);
        pen.circle({20.5, 40.5}, 12.5);
        pen.arc({40, 30}, 15, {200}, {20});
        const Point corners[] = {{5, 60}, {25, 50}, {30, 62}};
        pen.polygon(corners);
    }
    // Every plain pixel must have its mirror, and the counts must match, so the mirrored drawing
    // adds no pixel.
    for (const auto& [x, y] : inked(plain)) EXPECT_TRUE(inked(mirrored).contains({mirrorSum - x, y}));
    EXPECT_EQ(inked(plain).size(), inked(mirrored).size());
}

TEST(Canvas, CutsOffWhatLiesOutsideIt) {
    Canvas canvas(size, size, background);
    const Pen pen(canvas, ink);
    // Shapes lying wholly outside the canvas must draw nothing.
    pen.line({-500, -40}, {-20, 900});
    pen.circle({-100, -100}, 30);
    EXPECT_TRUE(inked(canvas).empty());
    // Only rows 32 to 63 of this line lie on the canvas, so size − 32 = 32 pixels are inked.
    pen.line({32, 32}, {32, 500});
    EXPECT_EQ(inked(canvas).size(), std::size_t(size - 32));
}

}  // namespace
