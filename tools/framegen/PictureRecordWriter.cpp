#include "tools/framegen/PictureRecordWriter.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>

namespace {

constexpr std::uint32_t headersSize = 14 + 40;
constexpr std::uint32_t pixelDataOffset = headersSize + 256 * 4;
constexpr int fixedColours = 16;

// Code lengths that keep every row in the shape the frame files promise: encoded runs of 1..255 pixels
// and absolute runs of an even 4..14 pixels, which never need a fill byte.
constexpr int longestRun = 255;
constexpr int shortestAbsolute = 4;
constexpr int longestAbsolute = 14;

class ByteWriter {
public:
    void u8(std::uint8_t value) { bytes_.push_back(value); }
    void u16(std::uint16_t value) {
        u8(static_cast<std::uint8_t>(value));
        u8(static_cast<std::uint8_t>(value >> 8));
    }
    void u32(std::uint32_t value) {
        u16(static_cast<std::uint16_t>(value));
        u16(static_cast<std::uint16_t>(value >> 16));
    }
    void bytes(std::span<const std::uint8_t> values) { bytes_.insert(bytes_.end(), values.begin(), values.end()); }
    std::vector<std::uint8_t>& result() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

void checkPicture(const platform::IndexedPicture& picture) {
    if (picture.width != platform::framePictureWidth || picture.height != platform::framePictureHeight ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
        throw std::invalid_argument("frame picture is " + std::to_string(picture.width) + " x " +
                                    std::to_string(picture.height) + " with " + std::to_string(picture.pixels.size()) +
                                    " pixels, expected 949 x 548");
    const auto beyond = std::find_if(picture.pixels.begin(), picture.pixels.end(),
                                     [](std::uint8_t index) { return index >= fixedColours; });
    if (beyond != picture.pixels.end())
        throw std::invalid_argument("frame picture pixel " + std::to_string(beyond - picture.pixels.begin()) +
                                    " uses colour-table entry " + std::to_string(*beyond) + ", above 15");
}

platform::Rgb varyingColour(int entry, int imageNumber) {
    return {static_cast<std::uint8_t>(entry), static_cast<std::uint8_t>(imageNumber),
            static_cast<std::uint8_t>(255 - entry)};
}

// One row at the fewest bytes. Going from the end of the row back, cost[x] is the least number of bytes
// that code pixels x.. of the row. An encoded run always takes all the equal pixels it can: cost never
// rises as x grows, so a shorter run cannot leave a cheaper rest.
class RowEncoder {
public:
    explicit RowEncoder(int width) : cost_(width + 1), step_(width), absolute_(width), equalAhead_(width) {}

    void encode(std::span<const std::uint8_t> row, ByteWriter& out) {
        plan(row);
        for (std::size_t x = 0; x < row.size(); x += step_[x]) {
            if (absolute_[x]) {
                out.u8(0);
                out.u8(static_cast<std::uint8_t>(step_[x]));
                out.bytes(row.subspan(x, step_[x]));
            } else {
                out.u8(static_cast<std::uint8_t>(step_[x]));
                out.u8(row[x]);
            }
        }
    }

private:
    void plan(std::span<const std::uint8_t> row) {
        const int width = static_cast<int>(row.size());
        cost_[width] = 0;
        for (int x = width - 1; x >= 0; --x) {
            equalAhead_[x] = x + 1 < width && row[x] == row[x + 1] ? equalAhead_[x + 1] + 1 : 1;
            step_[x] = std::min(equalAhead_[x], longestRun);
            absolute_[x] = 0;
            cost_[x] = 2 + cost_[x + step_[x]];
            // An absolute run that ends within the equal pixels ahead costs more than the encoded run.
            const int shortest = std::max(shortestAbsolute, (equalAhead_[x] + 2) / 2 * 2);
            for (int length = shortest; length <= longestAbsolute && x + length <= width; length += 2) {
                if (2 + length + cost_[x + length] < cost_[x]) {
                    cost_[x] = 2 + length + cost_[x + length];
                    step_[x] = length;
                    absolute_[x] = 1;
                }
            }
        }
    }

    std::vector<int> cost_;
    std::vector<int> step_;
    std::vector<std::uint8_t> absolute_;  // 1 where an absolute run starts
    std::vector<int> equalAhead_;
};

// Bottom row first; an end-of-line after every row but the last, which the end-of-bitmap code closes.
std::vector<std::uint8_t> encodePixels(const platform::IndexedPicture& picture) {
    ByteWriter out;
    RowEncoder encoder(picture.width);
    const std::span<const std::uint8_t> pixels(picture.pixels);
    for (int y = picture.height - 1; y >= 0; --y) {
        encoder.encode(pixels.subspan(static_cast<std::size_t>(y) * picture.width, picture.width), out);
        out.u8(0);
        out.u8(y > 0 ? 0 : 1);
    }
    return std::move(out.result());
}

void writeHeaders(ByteWriter& out, const platform::IndexedPicture& picture, std::uint32_t pixelDataSize) {
    out.u8('B');
    out.u8('M');
    out.u32(pixelDataOffset + pixelDataSize);  // file size
    out.u32(0);                                // two reserved fields
    out.u32(pixelDataOffset);
    out.u32(40);  // information header size
    out.u32(static_cast<std::uint32_t>(picture.width));
    out.u32(static_cast<std::uint32_t>(picture.height));  // positive: rows stored bottom-up
    out.u16(1);                                           // planes
    out.u16(8);                                           // bits per pixel
    out.u32(1);                                           // compression: RLE8
    out.u32(pixelDataSize);
    out.u32(0);  // horizontal and vertical resolution: not given
    out.u32(0);
    out.u32(256);  // colours used
    out.u32(0);    // important colours: all
}

void writePalette(ByteWriter& out, const platform::IndexedPicture& picture, int imageNumber) {
    for (int entry = 0; entry < 256; ++entry) {
        const platform::Rgb colour = entry < fixedColours ? picture.palette[entry] : varyingColour(entry, imageNumber);
        out.u8(colour.blue);
        out.u8(colour.green);
        out.u8(colour.red);
        out.u8(0);
    }
}

}  // namespace

std::vector<std::uint8_t> encodePictureRecord(const platform::IndexedPicture& picture, int imageNumber) {
    checkPicture(picture);
    const std::vector<std::uint8_t> pixelData = encodePixels(picture);
    const auto pixelDataSize = static_cast<std::uint32_t>(pixelData.size());
    ByteWriter out;
    for (std::uint8_t tagByte : {0x6C, 0x74, 0x00, 0x00}) out.u8(tagByte);
    out.u32(pixelDataOffset + pixelDataSize);
    writeHeaders(out, picture, pixelDataSize);
    writePalette(out, picture, imageNumber);
    out.bytes(pixelData);
    return std::move(out.result());
}
