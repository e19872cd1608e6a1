#pragma once
// The kinematic model of the mechanism shown in the frame pictures. Two copies stand side by side, the
// right one the mirror image of the left about x = 473; both copies are solved in the left copy's
// coordinates. Each frame is solved from the cam angle through the contacts: the cam pushes the
// follower along its guide, the follower pushes the ring and so turns the lever about its pivot, and the
// lever's outer end pushes the rod along its axis.

#include "tools/framegen/Geometry.h"

namespace mechanism {

inline constexpr int liftCount = 3;
inline constexpr int framesPerLift = 24;
// x -> mirrorSum - x maps the left copy onto the right one.
inline constexpr double mirrorSum = 946;

enum class Side { left, right };

// The parts of the left copy at rest.
namespace part {
inline constexpr Point camCentre{197, 115};
inline constexpr double camBaseRadius = 77;
inline constexpr double camTipRadius = 113.5;
// How far round the lobe reaches on either side of its tip: ahead of the tip in the direction the cam
// turns, and behind it.
inline constexpr double camLobeLeadingDegrees = 72;
inline constexpr double camLobeTrailingDegrees = 94;
// Shape the two flanks of the lobe: below 1 they narrow the crown and lengthen the low ends.
inline constexpr double camLeadingFlankExponent = 0.65;
inline constexpr double camTrailingFlankExponent = 0.71;
inline constexpr double camDegreesPerFrame = 15;

inline constexpr Point followerRest{173, 241};
inline constexpr double followerInnerRadius = 26;
inline constexpr double followerOuterRadius = 50;

// The setting part turns about the follower's rest centre and carries the follower's guide.
inline constexpr double settingCircleRadius = 48;
inline constexpr double settingPinRadius = 5;
inline constexpr double settingPinDistance = 100;
inline constexpr double guideFromPinDegrees = -79.7;

inline constexpr Point leverPivot{324, 266};
inline constexpr double pivotOuterRadius = 45;
inline constexpr double pivotInnerRadius = 10;
inline constexpr double leverPivotEndRadius = 60;
inline constexpr Point leverOuterEndRest{131, 369};
inline constexpr double leverOuterEndRadius = 41;

inline constexpr Point ringRest{233, 322};
inline constexpr double ringOuterRadius = 50;
inline constexpr double ringInnerRadius = 26;
inline constexpr double ringHubRadius = 15;

// The rod slants down towards the middle, this far from the vertical.
inline constexpr double rodSlantDegrees = 28;
inline constexpr double rodLineSpacing = 15;
inline constexpr double rodHousingWidth = 150;
// From the rod's upper end to the upper end of its housing.
inline constexpr double rodHousingSetBack = 25;
}  // namespace part

// The cam as the model sees it: its tip direction and, for the right copy seen in the left copy's
// coordinates, the mirror image of its outline.
struct Cam {
    Angle tip;
    bool mirrored = false;

    // Distance from the cam centre to the outline in `direction`.
    double radiusAt(Angle direction) const;
};

// Where one copy's moving parts stand, in the left copy's coordinates.
struct Pose {
    Cam cam;
    Angle setting;        // direction of the setting part's pin from the follower's rest centre
    double followerPush;  // how far the follower has left its rest place along its guide
    Angle leverTurn;      // counter-clockwise as seen, from rest
    double rodSlide;      // down along the rod's axis, from rest

    Point follower() const;
    Angle guide() const;
    Point ring() const;
    Point leverOuterEnd() const;
    // The middle of the rod's upper end, where the lever's outer end pushes it.
    Point rodTop() const;
    // The middle of the housing's upper end, which rides with the rod.
    Point housingTop() const;
};

// The lobe tip of the cam of `side` on the screen, in frame `frame`.
Angle camTipOnScreen(Side side, int frame);
// The setting part's turn in lift `lift`: the direction of its pin from the follower's rest centre.
Angle settingOfLift(int lift);

Pose solve(Side side, int lift, int frame);

// Unit vector down along the rod's axis.
Point rodAxis();
// Unit vector across the rod's axis, towards the middle of the picture and up.
Point rodAcross();

}  // namespace mechanism
