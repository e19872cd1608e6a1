/*
 * Checks the framegen mechanism model: for each lift and both sides, solve gives a pose per frame,
 * and the tests bound its follower push, lever turn and rod slide against the figures the frames
 * are drawn to show. They also check which frames each side moves in, where the cam lobe tips
 * point, and that touching parts meet without overlap. The tests share no state; each calls solve
 * directly, and solve throws std::out_of_range for lifts or frames outside its range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "tools/framegen/Mechanism.h"

using namespace mechanism;

namespace {

// How closely the model has to reproduce the figures the frames are drawn to show.
constexpr double pushLowest = 33, pushHighest = 41;  // "about 35 to 40 pixels"
// Tolerances on the guide angle and on the greatest lever turn and rod slide over a lift; the
// profile tolerance is wider because it bounds every frame's slide, not just the largest.
constexpr double guideToleranceDegrees = 3;
constexpr double leverTurnToleranceDegrees = 2.5;
constexpr double greatestSlideTolerancePixels = 4;
constexpr double slideProfileTolerancePixels = 8;
constexpr double lobeTipToleranceDegrees = 4;
constexpr double contactTolerancePixels = 0.3;  // the cam's outline is sampled every quarter degree

constexpr Side sides[] = {Side::left, Side::right};

// Left moves in frames 2 to 10 and right in 9 to 17, nine frames each, overlapping in frames 9 and
// 10.
bool moves(Side side, int frame) { return side == Side::left ? frame >= 2 && frame <= 10 : frame >= 9 && frame <= 17; }

// Frame where the push should be greatest, to within one frame.
int peakFrame(Side side) { return side == Side::left ? 6 : 12; }

const char* nameOf(Side side) { return side == Side::left ? "left" : "right"; }

// Wanted figures for one lift; the lift number also names the test instance.
struct LiftFigures {
    int lift;
    double guideFromStraightDown;  // degrees, positive towards the middle of the picture
    double greatestLeverTurn;      // degrees
    double greatestRodSlide;       // pixels
};

// Lets googletest print the parameter as its lift number in failure output.
void PrintTo(const LiftFigures& figures, std::ostream* out) { *out << "lift " << figures.lift; }

class EachLift : public testing::TestWithParam<LiftFigures> {};

// Takes the maxima over all frames of one lift, per side; the push window of 33 to 41 is the same
// for every lift, while turn and slide have per-lift targets. The guide is read from the left copy
// at frame 0 only: its normalized angle less 270 is its tilt from straight down, so lift 0's 17
// means about 287 degrees.
TEST_P(EachLift, PushesTurnsAndSlidesAsFarAsWanted) {
    const LiftFigures& wanted = GetParam();
    for (Side side : sides) {
        double push = 0, turn = 0, slide = 0;
        for (int frame = 0; frame < framesPerLift; ++frame) {
            const Pose pose = solve(side, wanted.lift, frame);
            push = std::max(push, pose.followerPush);
            turn = std::max(turn, pose.leverTurn.degrees);
            slide = std::max(slide, pose.rodSlide);
        }
        SCOPED_TRACE(nameOf(side));
        EXPECT_GE(push, pushLowest);
        EXPECT_LE(push, pushHighest);
        EXPECT_NEAR(turn, wanted.greatestLeverTurn, leverTurnToleranceDegrees);
        EXPECT_NEAR(slide, wanted.greatestRodSlide, greatestSlideTolerancePixels);
    }
    const Angle guide = solve(Side::left, wanted.lift, 0).guide();
    EXPECT_NEAR(guide.normalized().degrees - 270, wanted.guideFromStraightDown, guideToleranceDegrees);
}

TEST_P(EachLift, EachCopyMovesInItsOwnFramesOnlyAndMostAtItsPeak) {
    const int lift = GetParam().lift;
    for (Side side : sides) {
        int greatestAt = -1;
        double greatest = 0;
        for (int frame = 0; frame < framesPerLift; ++frame) {
            const Pose pose = solve(side, lift, frame);
            SCOPED_TRACE(std::string(nameOf(side)) + " frame " + std::to_string(frame));
            // Push is positive exactly in the side's moving frames; outside them turn and slide
            // must be exactly 0.
            EXPECT_EQ(pose.followerPush > 0, moves(side, frame));
            if (!moves(side, frame)) {
                EXPECT_EQ(pose.leverTurn.degrees, 0);
                EXPECT_EQ(pose.rodSlide, 0);
            }
            // Strict comparison keeps the first frame of a tie as the peak.
            if (pose.followerPush > greatest) greatest = pose.followerPush, greatestAt = frame;
        }
        EXPECT_LE(std::abs(greatestAt - peakFrame(side)), 1) << nameOf(side);
    }
}

// Three lifts; at lift 2 the lever barely turns (2 degrees) and the rod barely slides (5 pixels).
INSTANTIATE_TEST_SUITE_P(Lifts, EachLift,
                         testing::Values(LiftFigures{0, 17, 19, 68}, LiftFigures{1, -13, 10, 35},
                                         LiftFigures{2, -37, 2, 5}),
                         [](const auto& info) { return "lift" + std::to_string(info.param.lift); });

TEST(CamTurn, PointsTheLobeTipsWhereWantedInEveryFrame) {
    for (int frame = 0; frame < framesPerLift; ++frame) {
        // Tips advance 15 degrees a frame, the right 75 degrees behind the left; std::remainder
        // folds the difference into -180 to 180, so 359 against 1 counts as 2 apart.
        const double left = 172 + 15 * frame, right = 97 + 15 * frame;
        EXPECT_NEAR(std::remainder(camTipOnScreen(Side::left, frame).degrees - left, 360), 0, lobeTipToleranceDegrees);
        EXPECT_NEAR(std::remainder(camTipOnScreen(Side::right, frame).degrees - right, 360), 0, lobeTipToleranceDegrees);
    }
}

TEST(RodSlide, FollowsTheWantedProfileInLiftZero) {
    struct Profile {
        Side side;
        int firstFrame;
        double slides[9];
    };
    // Nine frames per side, matching the moving windows of moves(); the peaks, 68 at frame 6 and
    // 67 at frame 12, agree with lift 0's greatest slide and with peakFrame.
    const Profile profiles[] = {
        {Side::left, 2, {3, 13, 36, 59, 68, 64, 44, 23, 6}},
        {Side::right, 9, {7, 26, 60, 67, 60, 46, 26, 10, 5}},
    };
    for (const Profile& profile : profiles)
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(solve(profile.side, 0, profile.firstFrame + i).rodSlide, profile.slides[i],
                        slideProfileTolerancePixels)
                << nameOf(profile.side) << " frame " << profile.firstFrame + i;
}

// Brute force: samples 3600 directions a tenth of a degree apart around camCentre and returns the
// least distance from the point to those outline points.
double distanceToCamOutline(const Cam& cam, Point point) {
    double nearest = 1e9;
    for (int i = 0; i < 3600; ++i) {
        const Angle direction{i / 10.0};
        const Point outline = part::camCentre + direction.direction() * cam.radiusAt(direction);
        nearest = std::min(nearest, (point - outline).length());
    }
    return nearest;
}

// The solved parts touch where one drives the other and never cut into each other.
TEST(Contacts, HoldWithoutOverlapInEveryFrame) {
    // Follower and ring touch when their centres are this far apart.
    const double followerToRing = part::followerOuterRadius + part::ringOuterRadius;
    for (int lift = 0; lift < liftCount; ++lift)
        for (Side side : sides)
            for (int frame = 0; frame < framesPerLift; ++frame) {
                const Pose pose = solve(side, lift, frame);
                SCOPED_TRACE(std::string(nameOf(side)) + " lift " + std::to_string(lift) + " frame " +
                             std::to_string(frame));
                // Negative means the follower cuts into the cam; while it is pushed it must also
                // touch the cam within the tolerance.
                const double camGap = distanceToCamOutline(pose.cam, pose.follower()) - part::followerOuterRadius;
                EXPECT_GE(camGap, -contactTolerancePixels);
                if (pose.followerPush > 0) {
                    EXPECT_LE(camGap, contactTolerancePixels);
                }
                const double ringDistance = (pose.ring() - pose.follower()).length();
                // The ring never comes closer than touching, and touches whenever the lever is
                // turned.
                EXPECT_GE(ringDistance, followerToRing - 1e-6);
                if (pose.leverTurn.degrees > 0) {
                    EXPECT_NEAR(ringDistance, followerToRing, 1e-6);
                }
                // followerPush is the straight-line distance of the follower from its rest
                // position.
                EXPECT_NEAR((pose.follower() - part::followerRest).length(), pose.followerPush, 1e-9);
            }
}

TEST(Solve, RejectsFramesAndLiftsOutOfRange) {
    // Frame 24 is the first frame rejected, and lift 3 the first lift rejected.
    EXPECT_THROW(solve(Side::left, 0, 24), std::out_of_range);
    EXPECT_THROW(solve(Side::left, 0, -1), std::out_of_range);
    EXPECT_THROW(solve(Side::right, 3, 0), std::out_of_range);
    EXPECT_THROW(solve(Side::right, -1, 0), std::out_of_range);
}

}  // namespace
