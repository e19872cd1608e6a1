#include <gtest/gtest.h>

#include "platform/resources/EmbeddedIcon.h"
#include "tests/SourceFile.h"

// Defined by the library that embeds tests/data/empty.bin and tests/data/embed-sample.bin.
std::span<const std::uint8_t> embeddedTestFile(std::size_t index);

namespace {

std::vector<std::uint8_t> bytesOf(std::span<const std::uint8_t> span) { return {span.begin(), span.end()}; }

// The sample holds every byte value and the sequences that trip up escapes in string literals: quotes,
// backslashes, question marks, a zero or an escape followed by digits.
TEST(EmbedFiles, EmbeddedBytesEqualTheFiles) {
    const std::vector<std::uint8_t> sample = readSourceFile("tests/data/embed-sample.bin");
    ASSERT_GE(sample.size(), 256u);
    EXPECT_TRUE(embeddedTestFile(0).empty());
    EXPECT_EQ(bytesOf(embeddedTestFile(1)), sample);
    EXPECT_TRUE(embeddedTestFile(2).empty()) << "past the last file";
}

TEST(EmbedFiles, ProgramIconIsEmbedded) {
    EXPECT_EQ(bytesOf(platform::embeddedIconFile()), readSourceFile(programIconPath));
}

}  // namespace
