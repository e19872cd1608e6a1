#pragma once
// Plane geometry in picture pixels: x grows to the right, y downwards. Angles are counted
// counter-clockwise as seen on the screen, 0 pointing right and 90 degrees pointing up.

#include <cmath>
#include <numbers>

namespace mechanism {

struct Point {
    double x = 0;
    double y = 0;

    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    Point operator*(double factor) const { return {x * factor, y * factor}; }
    double dot(Point other) const { return x * other.x + y * other.y; }
    double length() const { return std::hypot(x, y); }
};

struct Angle {
    double degrees = 0;

    static Angle of(Point direction) { return {std::atan2(-direction.y, direction.x) * 180 / std::numbers::pi}; }
    double radians() const { return degrees * std::numbers::pi / 180; }
    // The unit vector pointing this way.
    Point direction() const { return {std::cos(radians()), -std::sin(radians())}; }
    // The same direction, within [0, 360).
    Angle normalized() const { return {degrees - 360 * std::floor(degrees / 360)}; }
    // The same direction, within [-180, 180).
    Angle signedNormalized() const { return {normalized().degrees >= 180 ? normalized().degrees - 360 : normalized().degrees}; }
    // The direction seen in a mirror standing upright (x -> -x).
    Angle mirrored() const { return {180 - degrees}; }

    Angle operator+(Angle other) const { return {degrees + other.degrees}; }
    Angle operator-(Angle other) const { return {degrees - other.degrees}; }
};

// `vector` turned counter-clockwise as seen by `angle`.
inline Point turned(Point vector, Angle angle) {
    const double c = std::cos(angle.radians()), s = std::sin(angle.radians());
    return {vector.x * c + vector.y * s, -vector.x * s + vector.y * c};
}

// `point` turned about `centre`.
inline Point turnedAbout(Point point, Point centre, Angle angle) { return centre + turned(point - centre, angle); }

}  // namespace mechanism
