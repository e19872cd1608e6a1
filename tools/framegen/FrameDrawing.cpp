#include "tools/framegen/FrameDrawing.h"

#include <algorithm>
#include <array>
#include <vector>

#include "tools/framegen/Mechanism.h"
#include "tools/framegen/Raster.h"

using mechanism::Angle;
using mechanism::Point;
using mechanism::Pose;
using mechanism::Side;
namespace part = mechanism::part;

namespace {

constexpr std::uint8_t black = 0, red = 9, green = 10, blue = 12, white = 15;

constexpr std::array<platform::Rgb, 16> standardColours{{
    {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128}, {128, 0, 128}, {0, 128, 128},
    {128, 128, 128}, {192, 192, 192}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255}, {255, 0, 255},
    {0, 255, 255}, {255, 255, 255},
}};

struct Circle {
    Point centre;
    double radius;
};

double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The outline wrapped tightly round `circles`: straight tangents between arcs, traced through points
// one degree apart on each arc.
std::vector<Point> outlineAround(std::span<const Circle> circles) {
    std::vector<Point> points;
    for (const Circle& circle : circles)
        for (int degree = 0; degree < 360; ++degree)
            points.push_back(circle.centre + Angle{double(degree)}.direction() * circle.radius);
    std::sort(points.begin(), points.end(), [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Monotone chain convex hull.
    std::vector<Point> hull(2 * points.size());
    std::size_t size = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (size >= 2 && cross(hull[size - 2], hull[size - 1], points[i]) <= 0) --size;
        hull[size++] = points[i];
    }
    for (std::size_t i = points.size() - 1, lower = size + 1; i-- > 0;) {
        while (size >= lower && cross(hull[size - 2], hull[size - 1], points[i]) <= 0) --size;
        hull[size++] = points[i];
    }
    hull.resize(size - 1);
    return hull;
}

// A point of the setting part, given along its pin direction and across it (counter-clockwise side),
// from the follower's rest centre.
Point onSettingPart(Angle setting, double along, double across) {
    return part::followerRest + setting.direction() * along + (setting + Angle{90}).direction() * across;
}

void drawSettingPart(const raster::Pen& pen, Angle setting) {
    // Its outline wraps the two rounded corners of its outer end, a bulge below the follower and the
    // end round the pin, which hugs the pin.
    const std::array<Circle, 4> body{{
        {onSettingPart(setting, -150, -12), 8},
        {onSettingPart(setting, -112, -108), 8},
        {onSettingPart(setting, 20, -25), 40},
        {onSettingPart(setting, part::settingPinDistance, 0), part::settingPinRadius + 1},
    }};
    pen.polygon(outlineAround(body));
    pen.circle(part::followerRest, part::settingCircleRadius);
    pen.circle(onSettingPart(setting, part::settingPinDistance, 0), part::settingPinRadius);
}

void drawLever(const raster::Pen& pen, const Pose& pose) {
    const std::array<Circle, 2> ends{{
        {part::leverPivot, part::leverPivotEndRadius},
        {pose.leverOuterEnd(), part::leverOuterEndRadius},
    }};
    pen.polygon(outlineAround(ends));
    pen.circle(part::leverPivot, part::pivotOuterRadius);
    pen.circle(part::leverPivot, part::pivotInnerRadius);
}

void drawRing(const raster::Pen& pen, const Pose& pose) {
    pen.withColour(green).circle(pose.ring(), part::ringOuterRadius);
    pen.withColour(green).circle(pose.ring(), part::ringInnerRadius);
    pen.withColour(black).circle(pose.ring(), part::ringHubRadius);
}

void drawFollower(const raster::Pen& pen, const Pose& pose) {
    pen.circle(pose.follower(), part::followerInnerRadius);
    pen.circle(pose.follower(), part::followerOuterRadius);
}

void drawRod(const raster::Pen& pen, const Pose& pose) {
    // Long enough to run off the bottom edge from anywhere the rod can stand.
    constexpr double beyondBottom = 400;
    const Point axis = mechanism::rodAxis(), across = mechanism::rodAcross();
    // Each long line lies on a fixed line through its place at rest and is cut at its moving upper end,
    // so that as the rod slides only the pixels at that end change.
    const Pose rest{};
    for (double offset : {-part::rodLineSpacing, 0.0, part::rodLineSpacing})
        pen.stretch({rest.rodTop() + across * offset, axis}, pose.rodSlide, beyondBottom);
    // The housing's upper end rides with the rod; its lower end stays put below the picture.
    const double half = part::rodHousingWidth / 2;
    for (double side : {-half, half})
        pen.stretch({rest.housingTop() + across * side, axis}, pose.rodSlide, beyondBottom);
    pen.line(pose.housingTop() + across * half, pose.housingTop() - across * half);
}

// The cam on the screen, unmirrored on both sides: black base circle, red outline on top of it.
void drawCam(raster::Canvas& canvas, Point centre, Angle tip) {
    const raster::Pen pen(canvas, black);
    pen.circle(centre, part::camBaseRadius);
    const mechanism::Cam cam{tip, false};
    const Angle lobeStart = tip - Angle{part::camLobeTrailingDegrees};
    const Angle lobeEnd = tip + Angle{part::camLobeLeadingDegrees};
    const raster::Pen outline = pen.withColour(red);
    outline.arc(centre, part::camBaseRadius, lobeEnd, lobeStart);
    std::vector<Point> lobe;
    for (Angle at = lobeStart; at.degrees <= lobeEnd.degrees; at = at + Angle{1})
        lobe.push_back(centre + at.direction() * cam.radiusAt(at));
    for (std::size_t i = 1; i < lobe.size(); ++i) outline.line(lobe[i - 1], lobe[i]);
}

void drawCopy(raster::Canvas& canvas, Side side, int lift, int frame) {
    const Pose pose = mechanism::solve(side, lift, frame);
    const bool mirrored = side == Side::right;
    const raster::Pen pen(canvas, black, mirrored, int(mechanism::mirrorSum));
    drawSettingPart(pen.withColour(blue), pose.setting);
    drawLever(pen, pose);
    drawRod(pen, pose);
    drawRing(pen, pose);
    drawFollower(pen.withColour(red), pose);
    const Point camCentre =
        mirrored ? Point{mechanism::mirrorSum - part::camCentre.x, part::camCentre.y} : part::camCentre;
    drawCam(canvas, camCentre, mechanism::camTipOnScreen(side, frame));
}

}  // namespace

platform::IndexedPicture drawFrame(int lift, int frame) {
    raster::Canvas canvas(platform::framePictureWidth, platform::framePictureHeight, white);
    drawCopy(canvas, Side::left, lift, frame);
    drawCopy(canvas, Side::right, lift, frame);
    platform::IndexedPicture picture;
    picture.width = canvas.width();
    picture.height = canvas.height();
    std::copy(standardColours.begin(), standardColours.end(), picture.palette.begin());
    picture.pixels = canvas.pixels();
    return picture;
}
