// The 72 committed frame files: their format, that they are what framegen makes now, and that the
// program carries them unchanged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <unistd.h>

#include "frames/EmbeddedFrames.h"
#include "platform/PictureRecord.h"
#include "tests/FrameFiles.h"
#include "tests/RecordFormat.h"

namespace {

constexpr int frameCount = 72;

class FrameFiles : public testing::Test {
protected:
    // Reads the 72 files once for the whole suite; file(n) then maps image n to files[n - 1], so
    // image 1 is at index 0.
    static void SetUpTestSuite() {
        for (int n = 1; n <= frameCount; ++n) files.push_back(committedFrameFile(n));
    }
    static const std::vector<std::uint8_t>& file(int imageNumber) { return files[imageNumber - 1]; }

    // Shared by every test in the suite and filled only by SetUpTestSuite.
    static inline std::vector<std::vector<std::uint8_t>> files;
};

TEST_F(FrameFiles, KeepTheStoredFormat) {
    // An empty list means no format violation; the streamed number names the failing image.
    for (int n = 1; n <= frameCount; ++n) EXPECT_EQ(formatViolations(file(n)), std::vector<std::string>{}) << "Image" << n;
}

TEST_F(FrameFiles, UseOnlyTheFiveDrawingColours) {
    // std::includes needs both ranges sorted, which std::set gives; it passes only if each index
    // the pixels use is one of these five.
    const std::set<std::uint8_t> drawingColours{0, 9, 10, 12, 15};
    for (int n = 1; n <= frameCount; ++n) {
        std::string error;
        const auto picture = platform::decodePictureRecord(file(n), error);
        ASSERT_TRUE(picture) << "Image" << n << ": " << error;
        const std::set<std::uint8_t> used(picture->pixels.begin(), picture->pixels.end());
        EXPECT_TRUE(std::includes(drawingColours.begin(), drawingColours.end(), used.begin(), used.end()))
            << "Image" << n;
    }
}

TEST_F(FrameFiles, EachHasItsOwnColourTable) {
    std::set<std::string> tables;
    // The set drops duplicates, so two files with equal varying colour entries would leave fewer
    // than 72 strings.
    for (int n = 1; n <= frameCount; ++n) tables.insert(varyingColourEntries(file(n)));
    EXPECT_EQ(tables.size(), std::size_t(frameCount));
}

// A change to the drawing or the writer without regenerating frames/ fails here.
TEST_F(FrameFiles, AreWhatFramegenWritesNow) {
    // mkdtemp replaces the six X characters in place, so pattern then names the created directory.
    char pattern[] = "/tmp/framegen-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path outDir = pattern;
    // Single quotes keep spaces in either path from splitting the shell command.
    const std::string command = std::string("'") + FRAMEGEN_PATH + "' '" + outDir.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (int n = 1; n <= frameCount; ++n)
        EXPECT_TRUE(readBytes(outDir / ("Image" + std::to_string(n) + ".rec")) == file(n))
            << "Image" << n << ".rec differs from what framegen writes; run framegen frames/";
    std::filesystem::remove_all(outDir);
}

TEST_F(FrameFiles, AreEmbeddedUnchanged) {
    for (int n = 1; n <= frameCount; ++n) {
        const std::span<const std::uint8_t> embedded = embeddedFrameRecord(n);
        EXPECT_TRUE(std::equal(embedded.begin(), embedded.end(), file(n).begin(), file(n).end())) << "Image" << n;
    }
    // Numbers just outside 1 to 72 must give an empty span.
    EXPECT_TRUE(embeddedFrameRecord(0).empty());
    EXPECT_TRUE(embeddedFrameRecord(frameCount + 1).empty());
}

}  // namespace
