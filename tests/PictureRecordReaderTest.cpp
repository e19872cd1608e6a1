// The reader against hand-made records: byte for byte what a record may hold, and one damage at a time.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/PictureRecord.h"
#include "tests/FrameFiles.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
// The reader's own picture size, 949 by 548 as its error texts below report.
constexpr int width = platform::framePictureWidth;
constexpr int height = platform::framePictureHeight;
// Palette indices, not colours: the decoders hand back indices, and testColour gives these indices
// colours unlike their names.
constexpr std::uint8_t white = 15, black = 0, red = 9, green = 10;

// Byte offsets in a record: the bitmap starts after the tag and the length.
constexpr std::size_t bitmapStart = 8;
// Codes start after the 14-byte file header, the 40-byte info header and 256 four-byte colour
// entries: 8 + 14 + 40 + 1024 = 1086.
constexpr std::size_t pixelStart = bitmapStart + 1078;
constexpr std::size_t whiteRowBytes = 10;  // four runs (255, 255, 255, 184) and an end-of-line

// Builds an RLE8 code stream by hand.
class Rle8Stream {
public:
    // Encoded mode: a count then the index to repeat; count is cast to a byte, so callers keep it
    // between 1 and 255, since a zero count would start an escape code instead.
    Rle8Stream& run(int count, std::uint8_t value) { return raw({std::uint8_t(count), value}); }
    // Absolute mode: an escape zero, the pixel count, the indices, then one zero fill byte when
    // the count is odd so the next code starts on an even offset; passing false leaves the fill
    // byte out to build a broken stream.
    Rle8Stream& absolute(const Bytes& pixels, bool withFillByte = true) {
        raw({0, std::uint8_t(pixels.size())});
        raw(pixels);
        return withFillByte && pixels.size() % 2 ? raw({0}) : *this;
    }
    // Escape zero followed by 0 ends a row, followed by 1 ends the bitmap.
    Rle8Stream& endOfLine() { return raw({0, 0}); }
    Rle8Stream& endOfBitmap() { return raw({0, 1}); }
    // Appends bytes unchecked, for half codes and codes the reader must reject.
    Rle8Stream& raw(const Bytes& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    // `count` white pixels as runs of at most 255.
    Rle8Stream& white(int count) {
        // A full row of 949 becomes runs of 255, 255, 255 and 184, four codes; codeOffset relies
        // on that fixed shape.
        for (; count > 0; count -= 255) run(std::min(count, 255), ::white);
        return *this;
    }
    Rle8Stream& whiteRows(int rows) {
        // Each whole row is closed by its own end-of-line.
        for (int i = 0; i < rows; ++i) white(width).endOfLine();
        return *this;
    }
    // The record offset the next appended byte will have once recordAround places the stream at
    // pixelStart.
    std::size_t offset() const { return pixelStart + bytes.size(); }

    Bytes bytes;
};

// Little-endian, as BMP fields are stored; overwrites bytes already in place, so the field must
// lie inside the record.
void put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = std::uint8_t(value >> (8 * i));
}
void put16(Bytes& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = std::uint8_t(value);
    bytes[at + 1] = std::uint8_t(value >> 8);
}

// The colour table: entry i holds blue i, green 255 - i, red i / 2, so a mix-up of channels shows.
platform::Rgb testColour(int i) { return {std::uint8_t(i / 2), std::uint8_t(255 - i), std::uint8_t(i)}; }

// A record around the given pixel data, with every header field as the frame files hold it.
Bytes recordAround(const Rle8Stream& pixels) {
    // The bitmap's own size, headers and colour table (1078 bytes) plus the codes; it fills the
    // record length and the file size field, and less 1078 the image size field.
    const auto fileSize = std::uint32_t(1078 + pixels.bytes.size());
    // Zero-filled, so the tag's last two bytes and every field not written below stay 0.
    Bytes record(pixelStart);
    // The reader compares all four tag bytes, as WrongTag shows.
    record[0] = 0x6C;
    record[1] = 0x74;
    put32(record, 4, fileSize);
    record[8] = 'B';
    record[9] = 'M';
    // The file size must equal the record length, which FileSizeField checks.
    put32(record, 10, fileSize);
    put32(record, 18, 1078);
    // A 40-byte info header for a bottom-up 949 by 548 picture with one plane and 8 bits per
    // pixel.
    put32(record, 22, 40);
    put32(record, 26, width);
    put32(record, 30, height);
    put16(record, 34, 1);
    put16(record, 36, 8);
    // Compression 1 is RLE8 in the BMP format.
    put32(record, 38, 1);
    put32(record, 42, fileSize - 1078);
    // Colours used: 256, one entry for each 8-bit index.
    put32(record, 54, 256);
    for (int i = 0; i < 256; ++i) {
        const platform::Rgb colour = testColour(i);
        // The colour table starts at 62 = 8 + 14 + 40; each entry is stored blue, green, red and a
        // zero fourth byte.
        const std::size_t entry = 62 + 4 * std::size_t(i);
        record[entry] = colour.blue;
        record[entry + 1] = colour.green;
        record[entry + 2] = colour.red;
    }
    record.insert(record.end(), pixels.bytes.begin(), pixels.bytes.end());
    return record;
}

// The last row is closed by the end-of-bitmap alone, with no end-of-line, and the reader must
// count that as finishing the row.
Rle8Stream allWhite() { return Rle8Stream().whiteRows(height - 1).white(width).endOfBitmap(); }

std::uint8_t pixelAt(const platform::IndexedPicture& picture, int x, int y) {
    // Decoded pixels are row-major with y 0 as the top row.
    return picture.pixels[std::size_t(y) * picture.width + x];
}

// A failure is recorded without stopping the test; the empty picture returned then makes the
// caller's size assertions fail with a message.
platform::IndexedPicture decodeOrFail(const Bytes& record) {
    std::string error;
    const auto picture = platform::decodePictureRecord(record, error);
    EXPECT_TRUE(picture) << error;
    return picture.value_or(platform::IndexedPicture{});
}

TEST(PictureRecordReader, DecodesSizePaletteAndPixels) {
    const platform::IndexedPicture picture = decodeOrFail(recordAround(allWhite()));
    ASSERT_EQ(picture.width, width);
    ASSERT_EQ(picture.height, height);
    ASSERT_EQ(picture.pixels, Bytes(std::size_t(width) * height, white));
    // testColour differs in every channel, so a mix-up of red, green and blue fails here.
    for (int i = 0; i < 256; ++i) EXPECT_EQ(picture.palette[i], testColour(i)) << "entry " << i;
}

// BMP stores rows bottom-up: black at the start of the first stored row must land at the bottom
// left, and red at the end of the last stored row at the top right.
TEST(PictureRecordReader, FirstStoredRowIsTheBottomRow) {
    Rle8Stream stream;
    stream.run(1, black).white(width - 1).endOfLine().whiteRows(height - 2).white(width - 1).run(1, red).endOfBitmap();
    const platform::IndexedPicture picture = decodeOrFail(recordAround(stream));
    EXPECT_EQ(pixelAt(picture, 0, height - 1), black);
    EXPECT_EQ(pixelAt(picture, width - 1, 0), red);
    EXPECT_EQ(pixelAt(picture, 0, 0), white);
    EXPECT_EQ(pixelAt(picture, width - 1, height - 1), white);
}

// storedBitmapOf returns views into the record itself, as the pointer comparisons require, not
// copies.
TEST(StoredBitmap, InfoHeaderWithItsColourTableAndTheCodesThatFollow) {
    const Bytes record = recordAround(allWhite());
    const platform::StoredBitmap bitmap = platform::storedBitmapOf(record);
    // Record tag and length (8 bytes), then the bitmap file header (14).
    EXPECT_EQ(bitmap.infoAndColours.data(), record.data() + 22);
    // 40 + 256 * 4 = 1064 bytes.
    EXPECT_EQ(bitmap.infoAndColours.size(), 40u + 256 * 4);
    EXPECT_EQ(bitmap.infoAndColours[0], 40) << "the info header's own size comes first";
    // The codes follow the colour table directly and run to the record's last byte.
    EXPECT_EQ(bitmap.codes.data(), bitmap.infoAndColours.data() + bitmap.infoAndColours.size());
    EXPECT_EQ(bitmap.codes.data() + bitmap.codes.size(), record.data() + record.size());
}

// Streams that are sound though the frame files never use them.
struct AcceptedCase {
    // The record is built by calling the function inside the test; bottomRowStart is what the
    // bottom row should begin with, every other pixel being white.
    const char* name;
    std::function<Bytes()> record;
    Bytes bottomRowStart;
};
void PrintTo(const AcceptedCase& c, std::ostream* out) { *out << c.name; }

class PictureRecordReaderAccepts : public testing::TestWithParam<AcceptedCase> {};

TEST_P(PictureRecordReaderAccepts, DecodesTheWholePicture) {
    const platform::IndexedPicture picture = decodeOrFail(GetParam().record());
    ASSERT_EQ(picture.pixels.size(), std::size_t(width) * height);
    // The bottom row is the last one in the top-down pixel buffer.
    const auto bottomRow = picture.pixels.begin() + std::ptrdiff_t(height - 1) * width;
    EXPECT_EQ(Bytes(bottomRow, bottomRow + std::ptrdiff_t(GetParam().bottomRowStart.size())),
              GetParam().bottomRowStart);
    // Counts whites over the whole picture; this holds only because each bottomRowStart holds no
    // white index.
    EXPECT_EQ(std::count(picture.pixels.begin(), picture.pixels.end(), white),
              std::ptrdiff_t(width) * height - std::ptrdiff_t(GetParam().bottomRowStart.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Streams, PictureRecordReaderAccepts,
    testing::Values(
        AcceptedCase{"OddAbsoluteRunWithFillByte",
                     [] {
                         Rle8Stream s;
                         // Three pixels then a fill byte, then 946 white pixels, so the bottom row
                         // reads black, red, green, then white.
                         s.absolute({black, red, green}).white(width - 3).endOfLine();
                         return recordAround(s.whiteRows(height - 2).white(width).endOfBitmap());
                     },
                     {black, red, green}},
        AcceptedCase{"EvenAbsoluteRunAtRowEnd",
                     [] {
                         Rle8Stream s;
                         // An even absolute run needs no fill byte; 945 runs plus 4 absolute
                         // pixels fill the row exactly.
                         s.white(width - 4).absolute({white, white, white, white}).endOfLine();
                         return recordAround(s.whiteRows(height - 2).white(width).endOfBitmap());
                     },
                     {}},
        AcceptedCase{"EndOfLineBeforeEndOfBitmap",
                     [] { return recordAround(Rle8Stream().whiteRows(height).endOfBitmap()); }, {}},
        AcceptedCase{"ColoursUsedZeroMeansAll",
                     [] {
                         Bytes record = recordAround(allWhite());
                         // Colours used 0, which the BMP format takes as all 256 entries for 8
                         // bits per pixel.
                         put32(record, 54, 0);
                         return record;
                     },
                     {}}),
    [](const auto& info) { return info.param.name; });

// What the pixel reader hands over: the pixels, and the rows in the order they end.
struct RowsSeen final : platform::PictureSink {
    // Rows in the order rowEnd reported them.
    std::vector<int> order;  // top-down row numbers
    Bytes pixels = Bytes(std::size_t(width) * height);
    // Checks that each row is handed over in order, with no gaps or repeats.
    std::vector<int> filled = std::vector<int>(height);  // pixels handed over per row
    std::optional<platform::PictureLayout> layout;
    std::string error;

    // Where the next `count` pixels go, after checking that they continue the row.
    std::uint8_t* place(int row, int x, int count) {
        // x == filled[row] requires each row's pixels to arrive left to right with no gaps or
        // overlaps.
        EXPECT_TRUE(row >= 0 && row < height && x == filled[row] && count > 0 && x + count <= width)
            << "row " << row << " x " << x << " count " << count;
        // A bad call writes nothing; its failure is already recorded by the expectation above.
        if (row < 0 || row >= height || x < 0 || count < 0 || x + count > width) return nullptr;
        filled[row] += count;
        return pixels.data() + std::ptrdiff_t(row) * width + x;
    }
    void run(int row, int x, int count, std::uint8_t index) override {
        if (std::uint8_t* at = place(row, x, count)) std::fill_n(at, count, index);
    }
    void literal(int row, int x, const std::uint8_t* indices, int count) override {
        if (std::uint8_t* at = place(row, x, count)) std::copy_n(indices, count, at);
    }
    void rowEnd(int row) override {
        // at() throws on a row outside the picture instead of reading past the vector.
        EXPECT_EQ(filled.at(row), width) << "row " << row << " ended short";
        order.push_back(row);
    }
};

// readPictureRecord hands pixels to the sink as it reads and returns the layout on success, or
// nothing with the error text filled.
RowsSeen readRows(const Bytes& record) {
    RowsSeen seen;
    seen.layout = platform::readPictureRecord(record, seen, seen.error);
    return seen;
}

// Each row once, bottom row first, holding what the whole-picture decode holds.
void expectRowsMatchTheWholeDecode(const Bytes& record) {
    const RowsSeen seen = readRows(record);
    ASSERT_TRUE(seen.layout) << seen.error;
    // Bottom row 547 first, top row 0 last.
    std::vector<int> bottomUp(height);
    for (int i = 0; i < height; ++i) bottomUp[i] = height - 1 - i;
    EXPECT_EQ(seen.order, bottomUp);
    const platform::IndexedPicture whole = decodeOrFail(record);
    EXPECT_EQ(std::tuple(seen.layout->width, seen.layout->height), std::tuple(whole.width, whole.height));
    EXPECT_EQ(seen.layout->palette, whole.palette);
    // Whole buffers compared with == and a short message, since printing 949 * 548 = 520,052
    // pixels would bury the failure.
    EXPECT_TRUE(seen.pixels == whole.pixels) << "pixels differ";
}

TEST(PicturePixelReader, HandsOverEachRowOnceAsTheWholeDecodeHasIt) {
    struct Case {
        const char* name;
        Rle8Stream stream;
    };
    Rle8Stream corners;
    corners.run(1, black).white(width - 1).endOfLine().whiteRows(height - 2).white(width - 1).run(1, red).endOfBitmap();
    Rle8Stream mixed;  // rows of runs and absolute runs, ending with and without an end-of-line
    for (int row = 0; row < height; ++row) {
        // Each row has a three-pixel absolute run with fill byte, a 200-pixel run and 746 whites
        // (255, 255, 236); the first index and the run's index change with the row, so a row
        // placed wrongly shows.
        mixed.absolute({std::uint8_t(row % 16), red, green}).run(200, std::uint8_t(row % 7)).white(width - 203);
        // The last row has no end-of-line; the end-of-bitmap closes it.
        if (row + 1 < height) mixed.endOfLine();
    }
    const Case cases[] = {
        {"all white", allWhite()},
        {"corners", corners},
        {"mixed codes", mixed.endOfBitmap()},
        {"end-of-line before end-of-bitmap", Rle8Stream().whiteRows(height).endOfBitmap()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRowsMatchTheWholeDecode(recordAround(c.stream));
    }
}

TEST(PicturePixelReader, HandsOverEveryFrameAsTheWholeDecodeHasIt) {
    // The 72 frame files from FrameFiles.h must read the same both ways.
    for (int n = 1; n <= 72; ++n) {
        SCOPED_TRACE("Image" + std::to_string(n));
        expectRowsMatchTheWholeDecode(committedFrameFile(n));
    }
}

struct RejectedCase {
    const char* name;
    std::function<Bytes()> record;
    std::string error;
};
void PrintTo(const RejectedCase& c, std::ostream* out) { *out << c.name; }

class PictureRecordReaderRejects : public testing::TestWithParam<RejectedCase> {};

// Both readers must reject each damaged record with exactly the same message.
TEST_P(PictureRecordReaderRejects, SaysWhatIsWrong) {
    std::string error;
    EXPECT_FALSE(platform::decodePictureRecord(GetParam().record(), error));
    EXPECT_EQ(error, GetParam().error);
}

TEST_P(PictureRecordReaderRejects, PixelReaderSaysTheSame) {
    const RowsSeen seen = readRows(GetParam().record());
    EXPECT_FALSE(seen.layout);
    EXPECT_EQ(seen.error, GetParam().error);
}

// Cuts the record but keeps its length field, so any cut shows up as a length mismatch.
Bytes truncated(std::size_t size) {
    Bytes record = recordAround(allWhite());
    record.resize(size);
    return record;
}

// One header field changed in an otherwise valid record, so only that field's check can fail.
Bytes withField32(std::size_t at, std::uint32_t value) {
    Bytes record = recordAround(allWhite());
    put32(record, at, value);
    return record;
}

Bytes withField16(std::size_t at, std::uint16_t value) {
    Bytes record = recordAround(allWhite());
    put16(record, at, value);
    return record;
}

const std::size_t wholeSize = recordAround(allWhite()).size();  // 5,574 bytes of pixel data
// What the length field holds: the record size less the 8 bytes of tag and length.
const std::string wholeBitmap = std::to_string(wholeSize - 8);

// The offset of the code `codeInRow` (0 = first) of white row `row` in a stream of whole white rows.
std::size_t codeOffset(int row, int codeInRow) { return pixelStart + whiteRowBytes * row + 2 * codeInRow; }

// Each case damages one thing. The length is checked before any bitmap header field: a cut
// anywhere, even inside the headers, and a length off by one either way are all reported as length
// mismatches. WrongTag changes only the third tag byte. HeightTopDown stores -548, a top-down
// bitmap in the BMP format, and the message shows the field as signed.
INSTANTIATE_TEST_SUITE_P(
    HeaderDamage, PictureRecordReaderRejects,
    testing::Values(
        RejectedCase{"Empty", [] { return Bytes{}; },
                     "record is 0 bytes, too short for its tag and length (8 bytes)"},
        RejectedCase{"CutInTheLength", [] { return truncated(6); },
                     "record is 6 bytes, too short for its tag and length (8 bytes)"},
        RejectedCase{"CutInTheHeaders", [] { return truncated(40); },
                     "record length says " + wholeBitmap + " bytes of bitmap but only 32 follow"},
        RejectedCase{"CutInTheColourTable", [] { return truncated(500); },
                     "record length says " + wholeBitmap + " bytes of bitmap but only 492 follow"},
        RejectedCase{"CutInThePixelData", [] { return truncated(2000); },
                     "record length says " + wholeBitmap + " bytes of bitmap but only 1992 follow"},
        RejectedCase{"LastByteMissing", [] { return truncated(wholeSize - 1); },
                     "record length says " + wholeBitmap + " bytes of bitmap but only " +
                         std::to_string(wholeSize - 9) + " follow"},
        RejectedCase{"LengthTooLarge", [] { return withField32(4, std::uint32_t(wholeSize - 7)); },
                     "record length says " + std::to_string(wholeSize - 7) + " bytes of bitmap but only " +
                         wholeBitmap + " follow"},
        RejectedCase{"LengthTooSmall", [] { return withField32(4, std::uint32_t(wholeSize - 9)); },
                     "record length says " + std::to_string(wholeSize - 9) + " bytes of bitmap but " + wholeBitmap +
                         " follow"},
        RejectedCase{"WrongTag", [] { return withField32(0, 0x0001746C); },
                     "record tag is 6C 74 01 00, expected 6C 74 00 00"},
        RejectedCase{"TooShortForHeaders",
                     [] {
                         // Length set to the 50 bytes left, so the length check passes and the
                         // 54-byte minimum of the two headers (14 + 40) fails.
                         Bytes record = truncated(8 + 50);
                         put32(record, 4, 50);
                         return record;
                     },
                     "bitmap is 50 bytes, too short for its headers (54 bytes)"},
        RejectedCase{"BadSignature", [] { return withField16(8, 0x4D42 + 1); },
                     "bitmap signature is 43 4D, expected 42 4D (\"BM\")"},
        RejectedCase{"FileSizeField", [] { return withField32(10, std::uint32_t(wholeSize)); },
                     "bitmap file size (byte 10) is " + std::to_string(wholeSize) + ", expected " + wholeBitmap},
        RejectedCase{"PixelDataOffset", [] { return withField32(18, 1074); },
                     "bitmap pixel data offset (byte 18) is 1074, expected 1078"},
        RejectedCase{"HeaderSize", [] { return withField32(22, 108); },
                     "bitmap header size (byte 22) is 108, expected 40"},
        RejectedCase{"Width", [] { return withField32(26, width - 1); },
                     "bitmap width (byte 26) is 948, expected 949"},
        RejectedCase{"Height", [] { return withField32(30, height + 1); },
                     "bitmap height (byte 30) is 549, expected 548"},
        RejectedCase{"HeightTopDown", [] { return withField32(30, std::uint32_t(-height)); },
                     "bitmap height (byte 30) is -548, expected 548"},
        RejectedCase{"Planes", [] { return withField16(34, 2); }, "bitmap planes (byte 34) is 2, expected 1"},
        RejectedCase{"BitsPerPixel", [] { return withField16(36, 4); },
                     "bitmap bits per pixel (byte 36) is 4, expected 8"},
        RejectedCase{"Uncompressed", [] { return withField32(38, 0); },
                     "bitmap compression (byte 38) is 0, expected 1"},
        RejectedCase{"Rle4", [] { return withField32(38, 2); }, "bitmap compression (byte 38) is 2, expected 1"},
        RejectedCase{"TooShortForColourTable",
                     [] {
                         // Length and file size both set to 1000, so those checks pass and only
                         // the 1078 bytes of headers and colour table fail to fit.
                         Bytes record = truncated(8 + 1000);
                         put32(record, 4, 1000);
                         put32(record, 10, 1000);
                         return record;
                     },
                     "bitmap is 1000 bytes, too short for its colour table (1078 bytes)"},
        RejectedCase{"ImageSize", [] { return withField32(42, 0); },
                     "bitmap image size (byte 42) is 0, expected " + std::to_string(wholeSize - pixelStart)},
        RejectedCase{"ColoursUsed", [] { return withField32(54, 16); },
                     "bitmap colours used (byte 54) is 16, expected 256"}),
    [](const auto& info) { return info.param.name; });

// Each case damages the code stream. Offsets in the messages are record offsets of the offending
// code, and rows are counted from the bottom, as stored. NoPixelData ends at 1086, where the codes
// would start; a lone trailing zero byte (HalfACode) counts as data ending without an
// end-of-bitmap, with all 548 rows already full.
INSTANTIATE_TEST_SUITE_P(
    PixelDataDamage, PictureRecordReaderRejects,
    testing::Values(
        RejectedCase{"RunPastRowEnd",
                     [] {
                         Rle8Stream s;
                         // 17 whole rows, then runs of 255 + 255 + 255 + 185 = 950 pixels: the
                         // fourth run, code 3 of row 17, overruns after 765 pixels.
                         s.whiteRows(17).run(255, white).run(255, white).run(255, white).run(185, white).endOfLine();
                         // The remaining 529 + 1 rows bring the total to 548, so only the overrun
                         // is wrong.
                         return recordAround(s.whiteRows(height - 19).white(width).endOfBitmap());
                     },
                     "RLE8 run at byte " + std::to_string(codeOffset(17, 3)) +
                         " goes past the end of row 17 from the bottom (width 949: 765 pixels done, 185 more)"},
        RejectedCase{"AbsoluteRunPastRowEnd",
                     [] {
                         Rle8Stream s;
                         // 945 whites are four runs, so the six-pixel absolute run is code 4 of
                         // row 0 and arrives with 945 pixels done.
                         s.white(width - 4).absolute({black, black, black, black, black, black}).endOfLine();
                         return recordAround(s.whiteRows(height - 2).white(width).endOfBitmap());
                     },
                     "RLE8 absolute run at byte " + std::to_string(codeOffset(0, 4)) +
                         " goes past the end of row 0 from the bottom (width 949: 945 pixels done, 6 more)"},
        RejectedCase{"OddAbsoluteRunWithoutFillByte",
                     // The reader takes the first byte of the end-of-line as the fill byte, so the rest of
                     // the stream is read out of step and overruns the row.
                     [] {
                         Rle8Stream s;
                         // 946 whites then three pixels with no fill byte: the reader skips the
                         // end-of-line's first zero as fill, then reads its second zero and the
                         // next row's first count, 255, as a 255-pixel absolute run six bytes
                         // after the one here, with row 0 already full.
                         s.white(width - 3).absolute({black, red, green}, false).endOfLine();
                         return recordAround(s.whiteRows(height - 2).white(width).endOfBitmap());
                     },
                     "RLE8 absolute run at byte " + std::to_string(codeOffset(0, 4) + 6) +
                         " goes past the end of row 0 from the bottom (width 949: 949 pixels done, 255 more)"},
        RejectedCase{"RowEndsShort",
                     [] {
                         Rle8Stream s;
                         // Row 3 is one pixel short, 255, 255, 255 and 183, and its end-of-line is
                         // code 4; the rows around it make 548 in all.
                         s.whiteRows(3).white(width - 1).endOfLine();
                         return recordAround(s.whiteRows(height - 5).white(width).endOfBitmap());
                     },
                     "row 3 from the bottom ends short: RLE8 end-of-line at byte " + std::to_string(codeOffset(3, 4)) +
                         " after 948 of 949 pixels"},
        RejectedCase{"LastRowEndsShort",
                     [] { return recordAround(Rle8Stream().whiteRows(height - 1).white(width - 2).endOfBitmap()); },
                     "row 547 from the bottom ends short: RLE8 end-of-bitmap at byte " +
                         std::to_string(codeOffset(height - 1, 4)) + " after 947 of 949 pixels"},
        RejectedCase{"TooManyRows",
                     [] { return recordAround(Rle8Stream().whiteRows(height).white(width).endOfBitmap()); },
                     "RLE8 run at byte " + std::to_string(codeOffset(height, 0)) +
                         " is past the last row (height 548)"},
        RejectedCase{"EndOfLinePastLastRow",
                     [] { return recordAround(Rle8Stream().whiteRows(height).endOfLine().endOfBitmap()); },
                     "RLE8 end-of-line at byte " + std::to_string(codeOffset(height, 0)) +
                         " is past the last row (height 548)"},
        RejectedCase{"TooFewRows",
                     [] { return recordAround(Rle8Stream().whiteRows(height - 2).white(width).endOfBitmap()); },
                     "RLE8 end-of-bitmap at byte " + std::to_string(codeOffset(height - 2, 4)) +
                         " comes after 547 of 548 rows"},
        RejectedCase{"NoPixelData", [] { return recordAround(Rle8Stream()); },
                     "RLE8 data ends at byte 1086 without an end-of-bitmap code (0 of 548 rows done)"},
        RejectedCase{"MissingEndOfBitmap", [] { return recordAround(Rle8Stream().whiteRows(height)); },
                     "RLE8 data ends at byte " + std::to_string(codeOffset(height, 0)) +
                         " without an end-of-bitmap code (548 of 548 rows done)"},
        RejectedCase{"HalfACode", [] { return recordAround(Rle8Stream().whiteRows(height - 1).white(width).raw({0})); },
                     "RLE8 data ends at byte " + std::to_string(codeOffset(height - 1, 4)) +
                         " without an end-of-bitmap code (548 of 548 rows done)"},
        RejectedCase{"AbsoluteRunPastDataEnd",
                     [] { return recordAround(Rle8Stream().whiteRows(height - 1).white(width - 14).raw({0, 14, 1, 2})); },
                     "RLE8 absolute run at byte " + std::to_string(codeOffset(height - 1, 4)) +
                         " (14 pixels) goes past the end of the data"},
        RejectedCase{"DeltaCode",
                     [] {
                         Rle8Stream s;
                         // Escape 0 then 2 is a delta move, here by 1 across and 0 down, at the
                         // start of row 5; the reader rejects any delta code rather than skipping
                         // pixels.
                         s.whiteRows(5).raw({0, 2, 1, 0}).white(width - 1).endOfLine();
                         // 5 + 1 + 541 + 1 rows make 548, so the delta is the only fault.
                         return recordAround(s.whiteRows(height - 7).white(width).endOfBitmap());
                     },
                     "RLE8 delta code at byte " + std::to_string(codeOffset(5, 0)) + " is not supported"},
        RejectedCase{"BytesAfterEndOfBitmap", [] { return recordAround(allWhite().raw({0, 0})); },
                     "RLE8 end-of-bitmap at byte " + std::to_string(codeOffset(height - 1, 4)) +
                         " is followed by 2 more bytes"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
