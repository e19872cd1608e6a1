/*
 * Checks the icon images that drawProgramIcon draws. Encoded, they must equal the committed icon
 * file. Each image's middle column must meet the expected colours in order. The window must be
 * taller at its left than at its right, and decodeIconFile must give back every drawn pixel.
 * colourAt reads a pixel by palette index, and the transparency mask takes precedence over the
 * index.
 */
#include <gtest/gtest.h>

#include "platform/IconFile.h"
#include "tests/SourceFile.h"
#include "tools/icongen/IconDrawing.h"
#include "tools/icongen/IconFileWriter.h"

namespace {

// -1 is never a palette index, so it can mark a masked pixel.
constexpr int transparent = -1;
// monoWhite is index 1 of the two-colour palette; the others index the 16-colour one.
constexpr int black = 0, darkGrey = 7, cyan = 14, white = 15, monoWhite = 1;

// The palette index of each pixel, or `transparent`.
int colourAt(const IconPicture& picture, int x, int y) {
    // Rows are stored one after another: (3, 2) in a 16-wide picture is at 35.
    const std::size_t at = static_cast<std::size_t>(y) * picture.width + x;
    return picture.transparent[at] ? transparent : picture.pixels[at];
}

// The colours met going down column x, each run of equal pixels counted once.
std::vector<int> runsDownColumn(const IconPicture& picture, int x) {
    std::vector<int> runs;
    for (int y = 0; y < picture.height; ++y)
        if (runs.empty() || runs.back() != colourAt(picture, x, y)) runs.push_back(colourAt(picture, x, y));
    return runs;
}

TEST(IconDrawing, CommittedIconFileIsTheCurrentDrawing) {
    // Compared byte for byte; the failure message names the icongen command that rewrites the
    // file.
    EXPECT_TRUE(encodeIconFile(drawProgramIcon()) == readSourceFile(programIconPath))
        << "the drawing changed: regenerate the file with `icongen " << programIconPath << "`";
}

TEST(IconDrawing, MiddleColumnCrossesTitleBarThenClientArea) {
    struct Case {
        int width, bitsPerPixel;
        std::vector<int> runs;
    };
    // Outline, title bar, dividing line, client area, outline, then the shadow where there is one. In two
    // colours the title bar is black like the outline.
    const Case cases[] = {
        {32, 1, {transparent, black, monoWhite, black, transparent}},
        {32, 4, {transparent, black, cyan, black, white, black, darkGrey, transparent}},
        {16, 4, {transparent, black, cyan, black, white, black, darkGrey, transparent}},
    };
    const auto pictures = drawProgramIcon();
    ASSERT_EQ(pictures.size(), std::size(cases));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE("image " + std::to_string(i + 1));
        const IconPicture& picture = pictures[i];
        EXPECT_EQ(picture.width, cases[i].width);
        EXPECT_EQ(picture.height, cases[i].width);
        EXPECT_EQ(picture.bitsPerPixel, cases[i].bitsPerPixel);
        // The palette has 2 to the power of bitsPerPixel entries: 2 for 1 bit, 16 for 4.
        EXPECT_EQ(picture.palette.size(), 1u << cases[i].bitsPerPixel);
        EXPECT_EQ(runsDownColumn(picture, picture.width / 2), cases[i].runs);
    }
}

// Seen in perspective, the window's near left edge is taller than its far right edge.
TEST(IconDrawing, WindowNarrowsTowardsItsRightEdge) {
    for (const IconPicture& picture : drawProgramIcon()) {
        SCOPED_TRACE(std::to_string(picture.width) + " pixels, " + std::to_string(picture.bitsPerPixel) + " bits");
        std::vector<int> windowHeights;  // of each column that shows the window
        for (int x = 0; x < picture.width; ++x) {
            int height = 0;
            for (int y = 0; y < picture.height; ++y) {
                const int colour = colourAt(picture, x, y);
                // In 4-bit images the dark grey shadow is not counted as window.
                height += colour != transparent && !(picture.bitsPerPixel == 4 && colour == darkGrey);
            }
            // Columns with no window are skipped, so front and back are the outermost columns that
            // show it.
            if (height > 0) windowHeights.push_back(height);
        }
        ASSERT_GE(windowHeights.size(), 2u);
        // The leftmost must be taller by at least an eighth of the height: 4 pixels at 32, 2 at
        // 16.
        EXPECT_GE(windowHeights.front(), windowHeights.back() + picture.height / 8);
    }
}

TEST(IconDrawing, ReaderGivesBackEveryDrawnPixel) {
    const auto pictures = drawProgramIcon();
    std::string error;
    const auto images = platform::decodeIconFile(encodeIconFile(pictures), error);
    ASSERT_TRUE(images) << error;
    ASSERT_EQ(images->size(), pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const IconPicture& picture = pictures[i];
        std::vector<std::uint8_t> expected;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const int colour = colourAt(picture, x, y);
                // The reader is expected to give masked pixels as all-zero RGBA and others as the
                // palette colour with alpha 255.
                if (colour == transparent) {
                    expected.insert(expected.end(), {0, 0, 0, 0});
                } else {
                    const platform::Rgb rgb = picture.palette[static_cast<std::size_t>(colour)];
                    expected.insert(expected.end(), {rgb.red, rgb.green, rgb.blue, 255});
                }
            }
        EXPECT_EQ((*images)[i].rgba, expected) << "image " << i + 1;
    }
}

}  // namespace
