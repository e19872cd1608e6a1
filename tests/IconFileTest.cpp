/*
 * Tests decodeIconFile on a 2 by 2 icon assembled byte by byte, on the program's committed icon
 * file, and on copies of that file corrupted in set ways or cut and changed at every byte. The
 * helpers write little-endian 16- and 32-bit values and find each directory entry and its image's
 * data offset, so each corruption can target one field by position. Every failing decode must
 * return no images and leave a non-empty error string.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/IconFile.h"
#include "tests/SourceFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first: 0x1234 at 10 puts 0x34 at 10 and 0x12 at 11.
void put16(Bytes& bytes, std::size_t at, unsigned value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
// Two 16-bit halves, low half first, give a little-endian 32-bit value.
void put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    put16(bytes, at, value & 0xffff);
    put16(bytes, at + 2, value >> 16);
}
void append32(Bytes& bytes, std::uint32_t value) {
    bytes.resize(bytes.size() + 4);
    put32(bytes, bytes.size() - 4, value);
}

// Where the directory entry and the data of image `number` (from 1) start.
std::size_t entryAt(int number) { return 6 + 16 * (number - 1); }
std::size_t imageAt(const Bytes& bytes, int number) {
    // The entry's 32-bit data offset starts 12 bytes in; the top byte is widened before its shift
    // by 24, so a value of 0x80 or more does not overflow int.
    const std::size_t at = entryAt(number) + 12;
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::size_t>(bytes[at + 3]) << 24;
}

// A 2 x 2 icon of 1 bit per pixel assembled by hand: colour 0 red, colour 1 blue. Stored bottom row
// first, the bottom row is (1, 0) and the top row (0, 1) with its left pixel masked out.
Bytes twoByTwoIcon() {
    Bytes bytes = {0, 0, 1, 0, 1, 0, 2, 2, 2, 0, 1, 0, 1, 0};
    // 64 bytes: the 40-byte header, two 4-byte colours, and two colour rows and two mask rows of 4
    // bytes each.
    append32(bytes, 40 + 8 + 8 + 8);  // image size
    // 22 is the 6-byte header plus one 16-byte entry, so the data follows the directory directly.
    append32(bytes, 22);              // image offset
    // Header size 40, width 2, and height 4, twice the picture's height, since colour rows and
    // mask rows are both counted.
    for (std::uint32_t field : {40u, 2u, 4u}) append32(bytes, field);
    bytes.insert(bytes.end(), {1, 0, 1, 0});  // planes, bits per pixel
    // The remaining six 32-bit header fields are zero, compression and colour count among them.
    for (int unused = 0; unused < 6; ++unused) append32(bytes, 0);
    bytes.insert(bytes.end(), {0, 0, 255, 0, 255, 0, 0, 0});          // red, blue as blue-green-red-0
    // Each row is one byte of bits, leftmost pixel in the high bit, padded to four bytes: 0x80
    // gives the bottom row (1, 0) and 0x40 the top row (0, 1).
    bytes.insert(bytes.end(), {0x80, 0, 0, 0, 0x40, 0, 0, 0});  // colour rows, bottom first
    bytes.insert(bytes.end(), {0x00, 0, 0, 0, 0x80, 0, 0, 0});  // mask rows, bottom first
    return bytes;
}

TEST(IconFile, ReadsRowsBottomUpAndAppliesTheMask) {
    std::string error;
    const auto images = platform::decodeIconFile(twoByTwoIcon(), error);
    ASSERT_TRUE(images) << error;
    ASSERT_EQ(images->size(), 1u);
    const platform::IconImage& image = images->front();
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.bitsPerPixel, 1);
    // Decoded rows run top first: the masked top-left pixel, blue, then the bottom row's blue and
    // red.
    const Bytes transparent = {0, 0, 0, 0}, red = {255, 0, 0, 255}, blue = {0, 0, 255, 255};
    Bytes expected;
    for (const Bytes* pixel : {&transparent, &blue, &blue, &red})
        expected.insert(expected.end(), pixel->begin(), pixel->end());
    EXPECT_EQ(image.rgba, expected);
}

TEST(IconFile, ProgramIconHoldsThreeImages) {
    std::string error;
    const auto images = platform::decodeIconFile(readSourceFile(programIconPath), error);
    ASSERT_TRUE(images) << error;
    struct Expected {
        int width, height, bitsPerPixel;
    };
    const Expected expected[] = {{32, 32, 1}, {32, 32, 4}, {16, 16, 4}};
    ASSERT_EQ(images->size(), std::size(expected));
    for (std::size_t i = 0; i < images->size(); ++i) {
        const platform::IconImage& image = (*images)[i];
        SCOPED_TRACE("image " + std::to_string(i + 1));
        EXPECT_EQ(image.width, expected[i].width);
        EXPECT_EQ(image.height, expected[i].height);
        EXPECT_EQ(image.bitsPerPixel, expected[i].bitsPerPixel);
        // Four bytes per pixel: red, green, blue and alpha.
        EXPECT_EQ(image.rgba.size(), 4u * image.width * image.height);
    }
}

TEST(IconFile, MalformedFilesGiveClearErrors) {
    struct Case {
        const char* what;
        std::function<void(Bytes&)> corrupt;
        std::string error;
    };
    // The program's icon: images of 304, 744 and 296 bytes at offsets 54, 358 and 1102.
    const Case cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, "icon file of 0 bytes is shorter than its 6-byte header"},
        {"cursor", [](Bytes& b) { put16(b, 2, 2); }, "not an icon file: header starts 0, 2, expected 0, 1"},
        {"no images", [](Bytes& b) { put16(b, 4, 0); }, "icon file holds no images"},
        {"directory past the end", [](Bytes& b) { put16(b, 4, 100); },
         "icon directory of 100 images needs 1606 bytes, the file has 1398"},
        {"truncated", [](Bytes& b) { b.pop_back(); },
         "image 3: its 296 bytes at offset 1102 run past the end of the file (1397 bytes)"},
        {"offset near 4 GiB", [](Bytes& b) { put32(b, entryAt(2) + 12, 0xfffffff0); },
         "image 2: its 744 bytes at offset 4294967280 run past the end of the file (1398 bytes)"},
        {"size near 4 GiB", [](Bytes& b) { put32(b, entryAt(1) + 8, 0xffffffff); },
         "image 1: its 4294967295 bytes at offset 54 run past the end of the file (1398 bytes)"},
        {"image smaller than its header", [](Bytes& b) { put32(b, entryAt(1) + 8, 39); },
         "image 1: its 39 bytes cannot hold the 40-byte bitmap header"},
        {"PNG image", [](Bytes& b) { put32(b, imageAt(b, 1), 0x474e5089); },
         "image 1: PNG-compressed images are not supported"},
        {"longer bitmap header", [](Bytes& b) { put32(b, imageAt(b, 1), 108); },
         "image 1: bitmap header size 108, expected 40"},
        {"zero width", [](Bytes& b) { put32(b, imageAt(b, 1) + 4, 0); },
         "image 1: bitmap of 0 x 64 pixels, expected a width of 1 to 256 and twice a height of 1 to 256"},
        {"width over 256", [](Bytes& b) { put32(b, imageAt(b, 1) + 4, 257); },
         "image 1: bitmap of 257 x 64 pixels"},
        {"odd doubled height", [](Bytes& b) { put32(b, imageAt(b, 2) + 8, 63); },
         "image 2: bitmap of 32 x 63 pixels"},
        {"rows top-down", [](Bytes& b) { put32(b, imageAt(b, 2) + 8, static_cast<std::uint32_t>(-64)); },
         "image 2: bitmap of 32 x -64 pixels"},
        {"directory disagrees", [](Bytes& b) { b[entryAt(3)] = 32; },
         "image 3: directory says 32 x 16, bitmap says 16 x 16"},
        {"two planes", [](Bytes& b) { put16(b, imageAt(b, 1) + 12, 2); }, "image 1: 2 planes, expected 1"},
        {"24 bits per pixel", [](Bytes& b) { put16(b, imageAt(b, 2) + 14, 24); },
         "image 2: 24 bits per pixel, only 1, 4 and 8 are supported"},
        {"compressed", [](Bytes& b) { put32(b, imageAt(b, 2) + 16, 2); },
         "image 2: compression 2, expected none (0)"},
        {"too many colours", [](Bytes& b) { put32(b, imageAt(b, 2) + 32, 17); },
         "image 2: 17 colours for 4 bits per pixel"},
        {"bitmaps cut short", [](Bytes& b) { put32(b, entryAt(2) + 8, 700); },
         "image 2: header, colour table and bitmaps need 744 bytes, it has 700"},
        {"8-bit bitmap in a 4-bit room", [](Bytes& b) { put16(b, imageAt(b, 2) + 14, 8); },
         "image 2: header, colour table and bitmaps need 2216 bytes, it has 744"},
        {"colour outside the table", [](Bytes& b) { put32(b, imageAt(b, 2) + 32, 2); }, "of a table of 2"},
    };
    const Bytes icon = readSourceFile(programIconPath);
    // The messages depend on this size: 100 entries need 6 + 16 * 100 = 1606 bytes, and image 3
    // ends at 1102 + 296 = 1398, so one byte fewer cuts it short.
    ASSERT_EQ(icon.size(), 1398u);
    for (const Case& c : cases) {
        // Each case corrupts a fresh copy, so only one change is in effect at a time.
        Bytes bytes = icon;
        c.corrupt(bytes);
        std::string error;
        EXPECT_FALSE(platform::decodeIconFile(bytes, error)) << c.what;
        // Only part of the message must appear, so some cases give just its start or its end.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

// Every cut and every changed byte either decodes or gives an error; the sanitizer build checks that
// none reads outside the file.
TEST(IconFile, SurvivesEveryTruncationAndByteChange) {
    const Bytes icon = readSourceFile(programIconPath);
    ASSERT_FALSE(icon.empty());
    // Image 3 ends at the last byte, so every shorter prefix, down to 0 bytes, must fail.
    for (std::size_t size = 0; size < icon.size(); ++size) {
        std::string error;
        // first(size) views the leading bytes without copying them.
        EXPECT_FALSE(platform::decodeIconFile(std::span(icon).first(size), error)) << size;
        EXPECT_FALSE(error.empty()) << size;
    }
    for (std::size_t at = 0; at < icon.size(); ++at)
        for (std::uint8_t value : {0x00, 0x7f, 0xff}) {
            Bytes changed = icon;
            changed[at] = value;
            std::string error;
            if (!platform::decodeIconFile(changed, error)) {
                EXPECT_FALSE(error.empty()) << at;
            }
        }
}

}  // namespace
