// The writer on hand-made pictures: what it writes keeps the frame file format, reads back unchanged,
// and takes no more bytes than the format's codes allow.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>

#include "platform/PictureRecord.h"
#include "tests/RecordFormat.h"
#include "tools/framegen/PictureRecordWriter.h"

namespace {

// Taken from the platform so these tests follow its frame size; the messages in the rejection
// cases below spell it out as 949 x 548.
constexpr int width = platform::framePictureWidth;
constexpr int height = platform::framePictureHeight;
// These are indexes into standardColours; only entries 0 to 15 may be used, as the
// VaryingColourUsed case shows.
constexpr std::uint8_t black = 0, red = 9, green = 10, blue = 12, white = 15;

using PixelRule = std::function<std::uint8_t(int x, int y)>;

// Builds a frame-sized picture with the 16 standard colours in the first palette entries. Pixels
// are filled row after row from the top, each coloured by colourAt.
platform::IndexedPicture pictureOf(const PixelRule& colourAt) {
    platform::IndexedPicture picture{width, height, {}, {}};
    std::copy(standardColours.begin(), standardColours.end(), picture.palette.begin());
    picture.pixels.reserve(std::size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.pixels.push_back(colourAt(x, y));
    return picture;
}

std::uint8_t allWhite(int, int) { return white; }
std::uint8_t alternating(int x, int) { return x % 2 ? white : black; }
// Two red, then two white, repeating: columns 0 and 1 are red and 2 and 3 white, so a row holds
// 474 pairs and a lone red pixel at column 948.
std::uint8_t pairs(int x, int) { return x / 2 % 2 ? white : red; }

// Lines one pixel wide on white, as the frames hold them.
std::uint8_t lines(int x, int y) {
    // The tests run in this order, so the border wins over the diagonal at (0,0), and the diagonal
    // wins where it crosses row 300.
    if (x == 0 || y == 0) return black;
    if (x == y) return red;
    if (y == 300) return blue;
    // Only whole-number points exactly 90 from (500,200) match, so this circle comes out as
    // scattered single pixels rather than a closed ring.
    if ((x - 500) * (x - 500) + (y - 200) * (y - 200) == 90 * 90) return green;
    return white;
}

// Stripes longer than one encoded run can cover.
std::uint8_t wideStripes(int x, int y) { return (x + y) / 300 % 2 ? green : blue; }

// Runs of 1 to 4 pixels in all five colours, from a fixed pseudo-random sequence.
std::uint8_t speckled(int x, int y) {
    constexpr std::uint8_t colours[] = {black, red, green, blue, white};
    // Dividing x by 1 + y % 4 gives groups of 1, 2, 3 or 4 neighbouring pixels the same hash,
    // depending on the row, and the y term separates rows.
    const std::uint32_t hash = std::uint32_t(x / (1 + y % 4)) * 2654435761u ^ std::uint32_t(y) * 40503u;
    return colours[(hash >> 13) % 5];
}

struct PictureCase {
    const char* name;
    std::uint8_t (*colourAt)(int, int);
};
// Lets googletest print a case by its name in test names and failure messages.
void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

class PictureRecordWriterRoundTrip : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureRecordWriterRoundTrip, KeepsTheFormatAndReadsBackUnchanged) {
    const platform::IndexedPicture picture = pictureOf(GetParam().colourAt);
    // Encodes the picture as image 7. It must pass every format check and decode to the same
    // pixels with the first 16 palette entries unchanged.
    const std::vector<std::uint8_t> record = encodePictureRecord(picture, 7);
    EXPECT_EQ(formatViolations(record), std::vector<std::string>{});
    std::string error;
    const auto decoded = platform::decodePictureRecord(record, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_TRUE(decoded->pixels == picture.pixels);
    // Only the standard entries are compared; entries from 16 on differ between images, as
    // ColourTablesDifferBetweenImages checks.
    EXPECT_TRUE(std::equal(standardColours.begin(), standardColours.end(), decoded->palette.begin()));
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureRecordWriterRoundTrip,
                         testing::Values(PictureCase{"AllWhite", allWhite}, PictureCase{"Alternating", alternating},
                                         PictureCase{"Pairs", pairs}, PictureCase{"Lines", lines},
                                         PictureCase{"WideStripes", wideStripes},
                                         PictureCase{"Speckled", speckled}),
                         [](const auto& info) { return info.param.name; });

struct SizeCase {
    const char* name;
    std::uint8_t (*colourAt)(int, int);
    std::size_t bytesPerRow;  // codes and the end-of-line or end-of-bitmap
};
void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class PictureRecordWriterSize : public testing::TestWithParam<SizeCase> {};

TEST_P(PictureRecordWriterSize, UsesTheFewestBytes) {
    const std::vector<std::uint8_t> record = encodePictureRecord(pictureOf(GetParam().colourAt), 1);
    // The record holds 8 leading bytes, 1078 bytes of headers and colour table, then bytesPerRow
    // for each of the 548 rows, the last row's end-of-bitmap taking the place of an end-of-line.
    // For AllWhite that is 8 + 1078 + 548 × 10 = 6566 bytes.
    EXPECT_EQ(record.size(), 8 + 1078 + height * GetParam().bytesPerRow);
}

// An absolute run costs two code bytes plus one byte per pixel, so a run of 14 takes 16 bytes and
// a run of 10 takes 12. Pairs needs 475 encoded runs because 949 = 474 × 2 + 1.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureRecordWriterSize,
    testing::Values(
        // Runs of 255, 255, 255 and 184.
        SizeCase{"AllWhite", allWhite, 4 * 2 + 2},
        // 949 single pixels: 68 absolute runs (67 of 14, one of 10) and one encoded pixel is the least.
        SizeCase{"Alternating", alternating, 67 * 16 + 12 + 2 + 2},
        // Pairs cost less as encoded runs than in any absolute run.
        SizeCase{"Pairs", pairs, 475 * 2 + 2}),
    [](const auto& info) { return info.param.name; });

// Encodes one picture as images 1 to 72 and requires 72 distinct contents of entries 16 to 255, so
// no two image numbers share that part of the colour table.
TEST(PictureRecordWriter, ColourTablesDifferBetweenImages) {
    const platform::IndexedPicture picture = pictureOf(allWhite);
    std::set<std::string> tables;
    for (int imageNumber = 1; imageNumber <= 72; ++imageNumber)
        tables.insert(varyingColourEntries(encodePictureRecord(picture, imageNumber)));
    EXPECT_EQ(tables.size(), 72u);
}

struct BadPictureCase {
    const char* name;
    std::function<void(platform::IndexedPicture&)> spoil;
    std::string error;
};
void PrintTo(const BadPictureCase& c, std::ostream* out) { *out << c.name; }

class PictureRecordWriterRejects : public testing::TestWithParam<BadPictureCase> {};

TEST_P(PictureRecordWriterRejects, SaysWhy) {
    platform::IndexedPicture picture = pictureOf(allWhite);
    // spoil breaks one rule before encoding. The writer must throw std::invalid_argument with
    // exactly the expected message, and returning normally counts as a failure.
    GetParam().spoil(picture);
    try {
        encodePictureRecord(picture, 1);
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(error.what(), GetParam().error);
    }
}

// The pixel counts follow from 949 × 548 = 520052: Narrower keeps every pixel but claims width
// 948, and PixelsMissing drops the last pixel.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureRecordWriterRejects,
    testing::Values(BadPictureCase{"Narrower", [](auto& p) { p.width = width - 1; },
                                   "frame picture is 948 x 548 with 520052 pixels, expected 949 x 548"},
                    BadPictureCase{"PixelsMissing", [](auto& p) { p.pixels.pop_back(); },
                                   "frame picture is 949 x 548 with 520051 pixels, expected 949 x 548"},
                    BadPictureCase{"VaryingColourUsed", [](auto& p) { p.pixels[1000] = 16; },
                                   "frame picture pixel 1000 uses colour-table entry 16, above 15"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
