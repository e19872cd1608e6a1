#include "tools/framegen/Mechanism.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace mechanism {

namespace {

// Lobe tips at frame 0. The right cam has the same outline and turns the same way, so it is not the
// mirror image of the left one; its phase puts its lobe on its follower six frames after the left's.
constexpr Angle leftTipAtFrameZero{174.5};
constexpr Angle rightTipAtFrameZero{96.5};

// Pin directions of the setting part, one per lift: 7 degrees above the level of the follower's centre,
// 24 and 48 degrees below it.
constexpr Angle pinDirections[liftCount] = {{6.3}, {-24.0}, {-48.2}};

// A smooth rise from 0 at t = 1 to 1 at t = 0, flat at both ends.
double lobeBump(double t) { return (1 + std::cos(std::numbers::pi * t)) / 2; }

// How far the follower must leave its rest place along `guide` to clear the cam's outline.
double followerPushBy(const Cam& cam, Point guide) {
    constexpr int samples = 1440;
    double push = 0;
    for (int i = 0; i < samples; ++i) {
        const Angle direction{360.0 * i / samples};
        const Point outline = part::camCentre + direction.direction() * cam.radiusAt(direction);
        // Solve |rest + s * guide - outline| = outer radius for its larger root s.
        const Point fromOutline = part::followerRest - outline;
        const double b = fromOutline.dot(guide);
        const double c = fromOutline.dot(fromOutline) - part::followerOuterRadius * part::followerOuterRadius;
        const double discriminant = b * b - c;
        if (discriminant >= 0) push = std::max(push, -b + std::sqrt(discriminant));
    }
    return push;
}

// The least turn of the lever that keeps the ring clear of the follower at `follower`.
Angle leverTurnBy(Point follower) {
    const double contact = part::ringOuterRadius + part::followerOuterRadius;
    const Point arm = part::ringRest - part::leverPivot;
    const Point fromFollower = part::leverPivot - follower;
    // |fromFollower + turned(arm, phi)|^2 >= contact^2  <=>  a cos(phi) + b sin(phi) >= k
    const double a = fromFollower.dot(arm);
    const double b = fromFollower.x * arm.y - fromFollower.y * arm.x;
    const double k = (contact * contact - fromFollower.dot(fromFollower) - arm.dot(arm)) / 2;
    if (a >= k) return {0};
    const double amplitude = std::hypot(a, b);
    if (k > amplitude) throw std::logic_error("the follower has pushed past the ring");
    const double middle = std::atan2(b, a), spread = std::acos(k / amplitude);
    const auto positive = [](double radians) { return Angle{radians * 180 / std::numbers::pi}.normalized(); };
    return {std::min(positive(middle - spread).degrees, positive(middle + spread).degrees)};
}

}  // namespace

double Cam::radiusAt(Angle direction) const {
    double fromTip = (direction - tip).signedNormalized().degrees;
    // The cam turns counter-clockwise; seen in a mirror it turns clockwise and its outline is reversed.
    if (mirrored) fromTip = -fromTip;
    const bool leading = fromTip >= 0;
    const double t = std::abs(fromTip) / (leading ? part::camLobeLeadingDegrees : part::camLobeTrailingDegrees);
    if (t >= 1) return part::camBaseRadius;
    const double shaped = std::pow(t, leading ? part::camLeadingFlankExponent : part::camTrailingFlankExponent);
    return part::camBaseRadius + (part::camTipRadius - part::camBaseRadius) * lobeBump(shaped);
}

Angle Pose::guide() const { return setting + Angle{part::guideFromPinDegrees}; }

Point Pose::follower() const { return part::followerRest + guide().direction() * followerPush; }

Point Pose::ring() const { return turnedAbout(part::ringRest, part::leverPivot, leverTurn); }

Point Pose::leverOuterEnd() const { return turnedAbout(part::leverOuterEndRest, part::leverPivot, leverTurn); }

Point Pose::rodTop() const {
    return part::leverOuterEndRest + rodAxis() * (part::leverOuterEndRadius + rodSlide);
}

Point Pose::housingTop() const { return rodTop() + rodAxis() * part::rodHousingSetBack; }

Point rodAxis() {
    const double slant = Angle{part::rodSlantDegrees}.radians();
    return {std::sin(slant), std::cos(slant)};
}

Point rodAcross() {
    const Point axis = rodAxis();
    return {axis.y, -axis.x};
}

Angle camTipOnScreen(Side side, int frame) {
    const Angle atZero = side == Side::left ? leftTipAtFrameZero : rightTipAtFrameZero;
    return (atZero + Angle{part::camDegreesPerFrame * frame}).normalized();
}

Angle settingOfLift(int lift) {
    if (lift < 0 || lift >= liftCount) throw std::out_of_range("lift out of range");
    return pinDirections[lift];
}

Pose solve(Side side, int lift, int frame) {
    if (frame < 0 || frame >= framesPerLift) throw std::out_of_range("frame out of range");
    const Angle tip = camTipOnScreen(side, frame);
    Pose pose{};
    pose.cam = side == Side::left ? Cam{tip, false} : Cam{tip.mirrored().normalized(), true};
    pose.setting = settingOfLift(lift);
    pose.followerPush = followerPushBy(pose.cam, pose.guide().direction());
    pose.leverTurn = leverTurnBy(pose.follower());
    pose.rodSlide = (pose.leverOuterEnd() - part::leverOuterEndRest).dot(rodAxis());
    return pose;
}

}  // namespace mechanism
