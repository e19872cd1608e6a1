/*
 * Checks, pixel by pixel, the 72 frames that drawFrame makes: 24 for each of 3 lifts. The checks
 * cover size, palette and the colours used, where ink may lie, where the cams sit and how they
 * turn by 15 degrees a frame, and which copy moves in which frame. They also cover mirror symmetry
 * at rest, the steady rod below its housing, and where named parts rest. The fixture draws every
 * frame once per suite. The helpers measure circles and headings by sampling pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/framegen/FrameDrawing.h"
#include "tools/framegen/Mechanism.h"

using platform::IndexedPicture;

namespace {

// 72 frames in all; the fixture stores them as lift * 24 + frame.
constexpr int lifts = 3, framesPerLift = 24;
// Palette indices in the standard 16-colour table checked below: 0 black, 9 red, 10 green, 12
// blue, 15 white.
constexpr std::uint8_t black = 0, red = 9, green = 10, blue = 12, white = 15;
constexpr int width = 949, height = 548;
constexpr int mirrorSum = 946;  // column x of the left copy matches column 946 - x of the right one

struct Centre {
    double x, y;
};
// The cams' x coordinates add up to mirrorSum, 197 + 749 = 946, so each is the other's mirror
// image.
constexpr Centre leftCam{197, 115}, rightCam{749, 115};
// Everything a cam draws lies this close to its centre.
constexpr double camReach = 116;

// Frames in which both copies stand at rest and only the cams turn.
constexpr int restFrames[] = {18, 19, 20, 21, 22, 23, 0, 1};

// The left copy moves in frames 2..10 and the right one in 9..17, overlapping in 9 and 10. Neither
// moves in frames 18..23 or 0..1, which are the rest frames.
bool leftMoves(int frame) { return frame >= 2 && frame <= 10; }
bool rightMoves(int frame) { return frame >= 9 && frame <= 17; }

// Pixels are stored row by row from the top, width per row. The row index is widened to size_t
// before it is multiplied.
std::uint8_t at(const IndexedPicture& picture, int x, int y) {
    return picture.pixels[std::size_t(y) * picture.width + x];
}

// The mask is built on the first call by testing every pixel against both cams' reach of 116;
// later calls only index it. x and y must lie inside the picture.
bool nearCam(int x, int y) {
    static const std::vector<std::uint8_t> mask = [] {
        std::vector<std::uint8_t> near(std::size_t(width) * height);
        for (int py = 0; py < height; ++py)
            for (int px = 0; px < width; ++px)
                for (Centre cam : {leftCam, rightCam})
                    if (std::hypot(px - cam.x, py - cam.y) <= camReach) near[std::size_t(py) * width + px] = 1;
        return near;
    }();
    return mask[std::size_t(y) * width + x] != 0;
}

// Draws all 72 frames once for every test of the suite.
class FrameSet : public testing::Test {
protected:
    // Frames are pushed lift by lift, each lift in frame order, which is the order frame() relies
    // on.
    static void SetUpTestSuite() {
        frames = std::make_unique<std::vector<IndexedPicture>>();
        for (int lift = 0; lift < lifts; ++lift)
            for (int frame = 0; frame < framesPerLift; ++frame) frames->push_back(drawFrame(lift, frame));
    }
    // Frees the frames once the suite's last test has run.
    static void TearDownTestSuite() { frames.reset(); }

    // For example, lift 2, frame 5 is element 2 * 24 + 5 = 53.
    static const IndexedPicture& frame(int lift, int frame) { return (*frames)[lift * framesPerLift + frame]; }

    static std::unique_ptr<std::vector<IndexedPicture>> frames;
};

std::unique_ptr<std::vector<IndexedPicture>> FrameSet::frames;

// The share of the circle's directions, one per degree, along which a pixel of one of `colours` lies
// within a pixel of the circle.
double coverage(const IndexedPicture& picture, Centre centre, double radius, std::initializer_list<int> colours) {
    // Each degree gives one sample point on the circle, rounded to a pixel. The point counts if
    // any pixel of the 3 x 3 block around it has one of the colours; neighbours outside the
    // picture are skipped. y is subtracted because rows grow downward, so angles run
    // counter-clockwise as seen. For example, 353 of 360 directions found gives about 0.98.
    int covered = 0;
    for (int degree = 0; degree < 360; ++degree) {
        const double angle = degree * std::numbers::pi / 180;
        const int x = int(std::lround(centre.x + radius * std::cos(angle)));
        const int y = int(std::lround(centre.y - radius * std::sin(angle)));
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
            for (int dx = -1; dx <= 1 && !found; ++dx) {
                const int px = x + dx, py = y + dy;
                if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
                for (int colour : colours) found = found || at(picture, px, py) == colour;
            }
        covered += found;
    }
    return covered / 360.0;
}

// Which way a cam points, in degrees counter-clockwise as seen: the middle of the stretch of its black
// base circle that the lobe leaves bare (the red outline covers the rest).
double camHeading(const IndexedPicture& picture, Centre cam) {
    // Sums the unit vectors from the centre to each black pixel 76 to 78 pixels out, scanning
    // every row and the columns within 80 of the centre. The red outline hides the rest of the
    // ring, so the sum points at the middle of the bare stretch. atan2 turns it into degrees in
    // (-180, 180].
    double sumX = 0, sumY = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = int(cam.x) - 80; x <= int(cam.x) + 80; ++x) {
            const double distance = std::hypot(x - cam.x, y - cam.y);
            if (distance < 76 || distance > 78 || at(picture, x, y) != black) continue;
            sumX += (x - cam.x) / distance, sumY += (cam.y - y) / distance;
        }
    return std::atan2(sumY, sumX) * 180 / std::numbers::pi;
}

// The ends of the bare stretch fall on whole pixels, which shifts its middle by up to about two degrees.
constexpr double headingTolerance = 2.5;

// Wraps the difference into [-180, 180], so a turn across the seam still reads small. From 170 to
// -175 gives remainder(-345, 360) = 15.
double turnBetween(double from, double to) { return std::remainder(to - from, 360.0); }

TEST_F(FrameSet, HaveTheirSizeAndTheStandardColoursAndUseOnlyFiveOfThem) {
    // Only the first 16 palette entries are compared with this table; the others are not checked.
    const std::array<platform::Rgb, 16> standard{{
        {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128}, {128, 0, 128}, {0, 128, 128},
        {128, 128, 128}, {192, 192, 192}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255},
        {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
    }};
    for (const IndexedPicture& picture : *frames) {
        ASSERT_EQ(picture.width, width);
        ASSERT_EQ(picture.height, height);
        ASSERT_EQ(picture.pixels.size(), std::size_t(width) * height);
        for (std::size_t entry = 0; entry < standard.size(); ++entry) EXPECT_EQ(picture.palette[entry], standard[entry]);
        std::array<bool, 256> seen{};
        // The set of indices that occur must equal exactly the five named colours, with none
        // missing and none extra.
        for (std::uint8_t index : picture.pixels) seen[index] = true;
        std::set<int> used;
        for (int index = 0; index < 256; ++index)
            if (seen[index]) used.insert(index);
        EXPECT_EQ(used, (std::set<int>{black, red, green, blue, white}));
    }
}

TEST_F(FrameSet, StayInsideTheirBoundsAndLeaveTheMiddleBandBlank) {
    for (int lift = 0; lift < lifts; ++lift)
        for (int l = 0; l < framesPerLift; ++l) {
            const IndexedPicture& picture = frame(lift, l);
            int stray = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    // Ink may lie only in columns 9 to 937, from row 2 down, and never in columns
                    // 386 to 561. Any non-white pixel outside that counts as stray.
                    const bool allowed = x >= 9 && x <= 937 && y >= 2 && !(x >= 386 && x <= 561);
                    stray += !allowed && at(picture, x, y) != white;
                }
            EXPECT_EQ(stray, 0) << "lift " << lift << " frame " << l;
        }
}

TEST_F(FrameSet, ShowTheCamsAtTheTopAndTheRodsRunningOffTheBottom) {
    for (const IndexedPicture& picture : *frames)
        for (Centre cam : {leftCam, rightCam}) {
            // Each cam's circle of radius 77 must be drawn almost all round in black or red. The
            // same circle flipped vertically must be mostly empty. The bottom row must hold at
            // least 5 black pixels within 150 columns of each cam.
            EXPECT_GT(coverage(picture, cam, 77, {black, red}), 0.98);
            // Where a picture stored upside down would put the cams.
            EXPECT_LT(coverage(picture, {cam.x, height - 1 - cam.y}, 77, {black, red}), 0.5);
            int bottomInk = 0;
            for (int x = int(cam.x) - 150; x <= int(cam.x) + 150; ++x) bottomInk += at(picture, x, height - 1) == black;
            EXPECT_GE(bottomInk, 5);
        }
}

TEST_F(FrameSet, TurnTheCamsFifteenDegreesCounterClockwiseEachFrameAcrossTheWrap) {
    for (int lift = 0; lift < lifts; ++lift)
        for (Centre cam : {leftCam, rightCam})
            for (int l = 0; l < framesPerLift; ++l) {
                // Frame 23 is compared with frame 0, so the 15-degree step must also hold across
                // the end of the cycle.
                const int next = (l + 1) % framesPerLift;
                EXPECT_NEAR(turnBetween(camHeading(frame(lift, l), cam), camHeading(frame(lift, next), cam)), 15,
                            headingTolerance)
                    << "lift " << lift << ", cam at x " << cam.x << ", frame " << l << " to " << next;
            }
}

// In each frame, every lift's cam heading must equal lift 0's to within 0.01 degrees.
TEST_F(FrameSet, ShowTheCamsAtTheSameAngleInEveryLift) {
    for (int l = 0; l < framesPerLift; ++l)
        for (Centre cam : {leftCam, rightCam})
            for (int lift = 1; lift < lifts; ++lift)
                EXPECT_NEAR(turnBetween(camHeading(frame(0, l), cam), camHeading(frame(lift, l), cam)), 0, 0.01)
                    << "frame " << l << " of lift " << lift;
}

// The right copy starts six frames after the left one; outside its frames each copy stands as in frame 0.
TEST_F(FrameSet, MoveEachCopyOnlyInItsOwnFrames) {
    // Each of frames 1..23 is compared with frame 0, skipping the cams' reach. A change left of
    // column 474 (width / 2) counts for the left copy, any other for the right.
    for (int lift = 0; lift < lifts; ++lift)
        for (int l = 1; l < framesPerLift; ++l) {
            bool leftChanged = false, rightChanged = false;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    if (nearCam(x, y) || at(frame(lift, l), x, y) == at(frame(lift, 0), x, y)) continue;
                    (x < width / 2 ? leftChanged : rightChanged) = true;
                }
            EXPECT_EQ(leftChanged, leftMoves(l)) << "lift " << lift << " frame " << l;
            EXPECT_EQ(rightChanged, rightMoves(l)) << "lift " << lift << " frame " << l;
        }
}

TEST_F(FrameSet, ChangeOnlyTheCamsBetweenNeighbouringRestFrames) {
    // Each neighbouring pair of rest frames, 23 to 0 included, must differ in more than 100 pixels
    // near the cams and nowhere else.
    for (int lift = 0; lift < lifts; ++lift)
        for (std::size_t i = 0; i + 1 < std::size(restFrames); ++i) {
            const IndexedPicture &before = frame(lift, restFrames[i]), &after = frame(lift, restFrames[i + 1]);
            int camChanges = 0, otherChanges = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (at(before, x, y) != at(after, x, y)) ++(nearCam(x, y) ? camChanges : otherChanges);
            EXPECT_GT(camChanges, 100) << "lift " << lift << " frame " << restFrames[i];
            EXPECT_EQ(otherChanges, 0) << "lift " << lift << " frame " << restFrames[i];
        }
}

TEST_F(FrameSet, AreAllDifferent) {
    // Each frame's pixels are viewed as a string, so the set drops exact duplicates; 72 entries
    // means no two frames are equal.
    std::set<std::string_view> distinct;
    for (const IndexedPicture& picture : *frames)
        distinct.insert({reinterpret_cast<const char*>(picture.pixels.data()), picture.pixels.size()});
    EXPECT_EQ(distinct.size(), std::size_t(lifts * framesPerLift));
}

TEST_F(FrameSet, MirrorTheLeftCopyAtRestOntoTheRightOne) {
    for (int lift = 0; lift < lifts; ++lift)
        for (int l : restFrames) {
            // Column x is compared with column 946 - x in the same row, for x from 0 to 946, that
            // is around x = 473. Pixels near a cam are left out.
            int mismatches = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x <= mirrorSum; ++x)
                    mismatches += !nearCam(x, y) && at(frame(lift, l), x, y) != at(frame(lift, l), mirrorSum - x, y);
            EXPECT_EQ(mismatches, 0) << "lift " << lift << " frame " << l;
        }
}

// The first row below every place that the housing's upper end of `side` takes in `lift`.
int firstRowBelowHousingTop(mechanism::Side side, int lift) {
    // across is half the housing's width along the rod's crosswise direction, so top ± across are
    // the two ends of the housing's upper edge.
    const mechanism::Point across = mechanism::rodAcross() * (mechanism::part::rodHousingWidth / 2);
    double lowest = 0;
    for (int l = 0; l < framesPerLift; ++l) {
        const mechanism::Point top = mechanism::solve(side, lift, l).housingTop();
        // Rows grow downward, so the largest y over all 24 frames is the lowest place the top
        // reaches. The row after its ceiling lies below all of them: a lowest y of 402.3 gives
        // 404.
        lowest = std::max({lowest, (top + across).y, (top - across).y});
    }
    return int(std::ceil(lowest)) + 1;
}

// Below the housing's upper end lie only the rod's lines and the housing's sides. They slide along
// themselves, or stand still, so their pixels there must not change while the rod moves.
TEST_F(FrameSet, KeepTheRodAndItsHousingSteadyBelowTheHousingsLowestTop) {
    using mechanism::Side;
    for (int lift = 0; lift < lifts; ++lift)
        for (Side side : {Side::left, Side::right}) {
            // Only frame 0 must hold enough ink in these rows of its half. Every other frame must
            // then match it there exactly.
            const int firstRow = firstRowBelowHousingTop(side, lift);
            const int fromX = side == Side::left ? 0 : width / 2, toX = side == Side::left ? width / 2 : width;
            int ink = 0;
            for (int y = firstRow; y < height; ++y)
                for (int x = fromX; x < toX; ++x) ink += at(frame(lift, 0), x, y) != white;
            const std::string where = "lift " + std::to_string(lift) + (side == Side::left ? " left" : " right") +
                                      " copy, rows from " + std::to_string(firstRow);
            ASSERT_GE(ink, 5 * (height - firstRow)) << where;  // the three lines and the two sides
            for (int l = 1; l < framesPerLift; ++l) {
                int changed = 0;
                for (int y = firstRow; y < height; ++y)
                    for (int x = fromX; x < toX; ++x) changed += at(frame(lift, l), x, y) != at(frame(lift, 0), x, y);
                EXPECT_EQ(changed, 0) << where << ", frame " << l << " against frame 0";
            }
        }
}

struct RestingCircle {
    const char* part;
    int colour;
    Centre centre;
    double radius;
};

TEST_F(FrameSet, DrawThePartsAtRestInTheirPlaces) {
    // Each circle is tested in frame 20, one of the rest frames. It must be found in its own
    // colour along more than 80% of its directions.
    const RestingCircle circles[] = {
        {"follower outer", red, {173, 241}, 50},    {"follower inner", red, {173, 241}, 26},
        {"setting circle", blue, {173, 241}, 48},   {"ring outer", green, {233, 322}, 50},
        {"ring inner", green, {233, 322}, 26},      {"ring hub", black, {233, 322}, 15},
        {"lever pivot", black, {324, 266}, 45},     {"pivot pin", black, {324, 266}, 10},
    };
    for (int lift = 0; lift < lifts; ++lift)
        for (const RestingCircle& circle : circles)
            EXPECT_GT(coverage(frame(lift, 20), circle.centre, circle.radius, {circle.colour}), 0.8)
                << circle.part << " in lift " << lift;
}

struct SettingPlace {
    int lift;
    int left, right, top, bottom;  // where its blue pixels lie in the left copy
};

TEST_F(FrameSet, PlaceTheSettingPartAsEachLiftWants) {
    constexpr int tolerance = 6;
    // The bounding box of the blue pixels in the left half, each edge within 6 pixels, in every
    // frame of that lift.
    const SettingPlace places[] = {{0, 17, 278, 194, 367}, {1, 14, 270, 186, 310}, {2, 9, 245, 132, 322}};
    for (const SettingPlace& place : places)
        for (int l = 0; l < framesPerLift; ++l) {
            // The bounds start inverted so the first blue pixel sets them. A frame with no blue
            // keeps width, -1, height, -1 and fails.
            int left = width, right = -1, top = height, bottom = -1;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width / 2; ++x)
                    if (at(frame(place.lift, l), x, y) == blue)
                        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                        bottom = std::max(bottom, y);
            SCOPED_TRACE("lift " + std::to_string(place.lift) + " frame " + std::to_string(l));
            EXPECT_NEAR(left, place.left, tolerance);
            EXPECT_NEAR(right, place.right, tolerance);
            EXPECT_NEAR(top, place.top, tolerance);
            EXPECT_NEAR(bottom, place.bottom, tolerance);
        }
}

}  // namespace
