// Our icon reader against an independent one, ImageMagick's, on the program's icon: the same sizes,
// the same transparency and the same colours wherever a pixel is opaque.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "platform/IconFile.h"
#include "tests/SourceFile.h"

namespace {

// Image `index` of the icon as ImageMagick decodes it: 8-bit red, green, blue and alpha, rows top-down.
std::vector<std::uint8_t> decodeWithImageMagick(int index, std::size_t expectedBytes) {
    const std::string command = std::string("'") + IMAGEMAGICK_CONVERT + "' '" + ZORP_SOURCE_DIR + "/" +
                                programIconPath + "[" + std::to_string(index) + "]' -depth 8 rgba:-";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::vector<std::uint8_t> rgba(expectedBytes + 1);  // one more, to notice a larger image
    rgba.resize(std::fread(rgba.data(), 1, rgba.size(), pipe));
    pclose(pipe);
    return rgba;
}

TEST(IconCrossCheck, ImageMagickSeesTheSamePixels) {
    std::string error;
    const auto images = platform::decodeIconFile(readSourceFile(programIconPath), error);
    ASSERT_TRUE(images) << error;
    for (std::size_t i = 0; i < images->size(); ++i) {
        SCOPED_TRACE("image " + std::to_string(i + 1));
        const std::vector<std::uint8_t>& ours = (*images)[i].rgba;
        const std::vector<std::uint8_t> theirs = decodeWithImageMagick(static_cast<int>(i), ours.size());
        ASSERT_EQ(theirs.size(), ours.size());
        int differences = 0;
        for (std::size_t at = 0; at < ours.size(); at += 4) {
            const bool sameAlpha = ours[at + 3] == theirs[at + 3];
            // A transparent pixel's colour does not matter.
            const bool sameColour =
                ours[at + 3] == 0 || std::equal(&ours[at], &ours[at + 3], &theirs[at]);
            differences += !(sameAlpha && sameColour);
        }
        EXPECT_EQ(differences, 0);
    }
}

}  // namespace
