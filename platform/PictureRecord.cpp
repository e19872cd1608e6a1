// Reads a picture record: the tag and length, then an 8-bit RLE8 Windows bitmap file. Every field and
// every code is checked against the bytes present before it is used, so a damaged record yields a
// message that says what is wrong and where, never a read out of bounds or a half-decoded picture.

#include "platform/PictureRecord.h"

#include <algorithm>
#include <cstring>
#include <iomanip>
#include <sstream>

namespace platform {
namespace {

constexpr std::size_t recordHeaderSize = 8;  // tag and length
constexpr std::uint8_t recordTag[] = {0x6C, 0x74, 0x00, 0x00};
constexpr std::size_t fileHeaderSize = 14;
constexpr std::uint32_t infoHeaderSize = 40;
constexpr std::size_t headersSize = fileHeaderSize + infoHeaderSize;
constexpr std::size_t paletteEntries = 256;
constexpr std::uint32_t pixelDataOffset = headersSize + paletteEntries * 4;
constexpr std::uint32_t rle8Compression = 1;

// Thrown and caught inside this file only: the checks below read as a straight line.
struct Malformed {
    std::string message;
};

template <typename... Parts>
[[noreturn]] void fail(const Parts&... parts) {
    std::ostringstream text;
    (text << ... << parts);
    throw Malformed{text.str()};
}

std::uint16_t le16(const std::uint8_t* bytes) { return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8); }
std::uint32_t le32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(le16(bytes)) | static_cast<std::uint32_t>(le16(bytes + 2)) << 16;
}

// Reads little-endian fields of the bitmap file at offsets counted from the file's first byte; messages
// give places as record offsets, the numbers a hex dump of the record shows.
class BitmapBytes {
public:
    explicit BitmapBytes(std::span<const std::uint8_t> file) : file_(file) {}

    std::size_t size() const { return file_.size(); }
    const std::uint8_t* at(std::size_t offset) const { return file_.data() + offset; }
    std::uint8_t u8(std::size_t offset) const { return file_[offset]; }
    std::uint16_t u16(std::size_t offset) const { return le16(at(offset)); }
    std::uint32_t u32(std::size_t offset) const { return le32(at(offset)); }
    std::int32_t i32(std::size_t offset) const { return static_cast<std::int32_t>(u32(offset)); }
    static std::size_t recordOffset(std::size_t offset) { return recordHeaderSize + offset; }

private:
    std::span<const std::uint8_t> file_;
};

std::string hexBytes(const std::uint8_t* bytes, std::size_t count) {
    std::ostringstream text;
    text << std::hex << std::uppercase << std::setfill('0');
    for (std::size_t i = 0; i < count; ++i) text << (i ? " " : "") << std::setw(2) << int{bytes[i]};
    return text.str();
}

// The bitmap file inside the record: checks the tag and that the length matches the bytes present.
BitmapBytes bitmapOf(std::span<const std::uint8_t> record) {
    if (record.size() < recordHeaderSize)
        fail("record is ", record.size(), " bytes, too short for its tag and length (", recordHeaderSize, " bytes)");
    if (!std::equal(std::begin(recordTag), std::end(recordTag), record.begin()))
        fail("record tag is ", hexBytes(record.data(), 4), ", expected ", hexBytes(recordTag, 4));
    const std::uint32_t length = le32(record.data() + 4);
    const std::size_t present = record.size() - recordHeaderSize;
    if (length > present) fail("record length says ", length, " bytes of bitmap but only ", present, " follow");
    if (length < present) fail("record length says ", length, " bytes of bitmap but ", present, " follow");
    return BitmapBytes(record.subspan(recordHeaderSize));
}

void expectField(const char* name, std::size_t offset, std::int64_t value, std::int64_t expected) {
    if (value != expected)
        fail("bitmap ", name, " (byte ", BitmapBytes::recordOffset(offset), ") is ", value, ", expected ", expected);
}

struct Geometry {
    int width;
    int height;  // rows stored bottom-up
};

// Checks both headers and returns the picture's size; leaves the colour table and the pixel data.
Geometry checkHeaders(const BitmapBytes& file) {
    if (file.size() < headersSize)
        fail("bitmap is ", file.size(), " bytes, too short for its headers (", headersSize, " bytes)");
    if (file.u8(0) != 'B' || file.u8(1) != 'M')
        fail("bitmap signature is ", hexBytes(file.at(0), 2), ", expected 42 4D (\"BM\")");
    expectField("file size", 2, file.u32(2), static_cast<std::int64_t>(file.size()));
    expectField("pixel data offset", 10, file.u32(10), pixelDataOffset);
    expectField("header size", 14, file.u32(14), infoHeaderSize);
    expectField("width", 18, file.i32(18), framePictureWidth);
    expectField("height", 22, file.i32(22), framePictureHeight);
    expectField("planes", 26, file.u16(26), 1);
    expectField("bits per pixel", 28, file.u16(28), 8);
    expectField("compression", 30, file.u32(30), rle8Compression);
    if (file.size() < pixelDataOffset)
        fail("bitmap is ", file.size(), " bytes, too short for its colour table (", pixelDataOffset, " bytes)");
    expectField("image size", 34, file.u32(34), static_cast<std::int64_t>(file.size() - pixelDataOffset));
    const std::uint32_t coloursUsed = file.u32(46);
    if (coloursUsed != 0 && coloursUsed != paletteEntries)  // 0 means all 256
        expectField("colours used", 46, coloursUsed, paletteEntries);
    return {file.i32(18), file.i32(22)};
}

std::array<Rgb, 256> readPalette(const BitmapBytes& file) {
    std::array<Rgb, 256> palette;
    for (std::size_t i = 0; i < paletteEntries; ++i) {
        const std::size_t entry = headersSize + 4 * i;  // blue, green, red, unused
        palette[i] = {file.u8(entry + 2), file.u8(entry + 1), file.u8(entry)};
    }
    return palette;
}

// Decodes the RLE8 codes into exactly height rows of width indices, handing each run to the sink. Only
// what a strict stream holds is accepted: every row filled to the width, no delta codes, and
// the end-of-bitmap code last, right after the last row (or after that row's end-of-line).
class Rle8Decoder {
public:
    Rle8Decoder(const BitmapBytes& file, Geometry size, PictureSink& sink) : file_(file), size_(size), sink_(sink) {}

    void decode() {
        for (position_ = pixelDataOffset;; position_ += codeLength_) {
            if (file_.size() - position_ < 2)
                fail("RLE8 data ends at byte ", here(), " without an end-of-bitmap code (", rowsDone(), " of ",
                     size_.height, " rows done)");
            const std::uint8_t count = file_.u8(position_), value = file_.u8(position_ + 1);
            codeLength_ = 2;
            if (count > 0) {
                fill(count, value);
            } else if (value == 0) {
                endOfLine();
            } else if (value == 1) {
                return endOfBitmap();
            } else if (value == 2) {
                fail("RLE8 delta code at byte ", here(), " is not supported");
            } else {
                copyAbsolute(value);
            }
        }
    }

private:
    std::size_t here() const { return BitmapBytes::recordOffset(position_); }
    int rowsDone() const { return row_ + (x_ == size_.width ? 1 : 0); }
    std::string rowName() const { return "row " + std::to_string(row_) + " from the bottom"; }

    // Checks that the next `count` pixels fit in the current row.
    void checkRoom(int count, const char* what) const {
        if (row_ >= size_.height)
            fail("RLE8 ", what, " at byte ", here(), " is past the last row (height ", size_.height, ")");
        if (count > size_.width - x_)
            fail("RLE8 ", what, " at byte ", here(), " goes past the end of ", rowName(), " (width ", size_.width,
                 ": ", x_, " pixels done, ", count, " more)");
    }

    int topDownRow() const { return size_.height - 1 - row_; }

    // Counts `count` pixels handed over; a row that is full is complete at once.
    void advance(int count) {
        x_ += count;
        if (x_ == size_.width) sink_.rowEnd(topDownRow());
    }

    void fill(int count, std::uint8_t value) {
        checkRoom(count, "run");
        sink_.run(topDownRow(), x_, count, value);
        advance(count);
    }

    void copyAbsolute(int count) {
        const std::size_t padded = count + (count & 1);  // odd runs carry a fill byte to stay word-aligned
        if (file_.size() - position_ - 2 < padded)
            fail("RLE8 absolute run at byte ", here(), " (", count, " pixels) goes past the end of the data");
        checkRoom(count, "absolute run");
        sink_.literal(topDownRow(), x_, file_.at(position_ + 2), count);
        advance(count);
        codeLength_ += padded;
    }

    void endOfLine() {
        if (row_ >= size_.height)
            fail("RLE8 end-of-line at byte ", here(), " is past the last row (height ", size_.height, ")");
        requireFullRow("end-of-line");
        ++row_;
        x_ = 0;
    }

    void endOfBitmap() {
        // The last row may end with the end-of-bitmap code itself or with an end-of-line before it.
        if (x_ != 0) requireFullRow("end-of-bitmap");
        if (rowsDone() != size_.height)
            fail("RLE8 end-of-bitmap at byte ", here(), " comes after ", rowsDone(), " of ", size_.height, " rows");
        const std::size_t after = file_.size() - position_ - 2;
        if (after > 0) fail("RLE8 end-of-bitmap at byte ", here(), " is followed by ", after, " more bytes");
    }

    void requireFullRow(const char* code) const {
        if (x_ != size_.width)
            fail(rowName(), " ends short: RLE8 ", code, " at byte ", here(), " after ", x_, " of ", size_.width,
                 " pixels");
    }

    const BitmapBytes& file_;
    Geometry size_;
    PictureSink& sink_;
    std::size_t position_ = 0;
    std::size_t codeLength_ = 0;
    int row_ = 0;  // stored rows, counted from the bottom of the picture
    int x_ = 0;
};

// Keeps every pixel, rows top-down. Every record that the reader accepts holds a picture of this size.
struct IndexedPictureSink final : PictureSink {
    std::vector<std::uint8_t> pixels =
        std::vector<std::uint8_t>(static_cast<std::size_t>(framePictureWidth) * framePictureHeight);

    std::uint8_t* at(int topDownRow, int x) {
        return pixels.data() + static_cast<std::size_t>(topDownRow) * framePictureWidth + x;
    }
    void run(int topDownRow, int x, int count, std::uint8_t index) override {
        std::memset(at(topDownRow, x), index, count);
    }
    void literal(int topDownRow, int x, const std::uint8_t* indices, int count) override {
        std::memcpy(at(topDownRow, x), indices, count);
    }
    void rowEnd(int) override {}
};

}  // namespace

std::optional<PictureLayout> readPictureRecord(std::span<const std::uint8_t> record, PictureSink& sink,
                                               std::string& error) {
    try {
        const BitmapBytes file = bitmapOf(record);
        const Geometry size = checkHeaders(file);
        Rle8Decoder(file, size, sink).decode();
        return PictureLayout{size.width, size.height, readPalette(file)};
    } catch (const Malformed& malformed) {
        error = malformed.message;
        return std::nullopt;
    }
}

StoredBitmap storedBitmapOf(std::span<const std::uint8_t> checkedRecord) {
    const std::span<const std::uint8_t> file = checkedRecord.subspan(recordHeaderSize);
    return {file.subspan(fileHeaderSize, pixelDataOffset - fileHeaderSize), file.subspan(pixelDataOffset)};
}

std::optional<IndexedPicture> decodePictureRecord(std::span<const std::uint8_t> record, std::string& error) {
    IndexedPictureSink pixels;
    const std::optional<PictureLayout> layout = readPictureRecord(record, pixels, error);
    if (!layout) return std::nullopt;
    return IndexedPicture{layout->width, layout->height, layout->palette, std::move(pixels.pixels)};
}

}  // namespace platform
