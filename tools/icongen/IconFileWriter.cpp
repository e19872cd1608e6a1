/*
 * Serialises icon images into one byte buffer: a 6-byte header, a 16-byte directory entry per
 * image, then each image's bitmap header, colour table, colour bitmap and mask in the same order.
 * ByteWriter appends little-endian integers to the caller's vector. The size helpers give each
 * image's byte count, so the directory offsets can be set before any image data is written.
 */
#include "tools/icongen/IconFileWriter.h"

#include <cstddef>

namespace {

constexpr std::size_t directoryHeaderSize = 6, directoryEntrySize = 16, bitmapHeaderSize = 40;

class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void u8(unsigned value) { out_.push_back(static_cast<std::uint8_t>(value)); }
    void u16(unsigned value) {
        u8(value & 0xff);
        u8(value >> 8);
    }
    void u32(std::size_t value) {
        u16(value & 0xffff);
        u16(static_cast<unsigned>(value >> 16));
    }

private:
    std::vector<std::uint8_t>& out_;
};

std::size_t rowBytes(int width, int bitsPerPixel) {
    // Rounds each row's bits up to a multiple of 32 and returns bytes. For example, width 32 at 4
    // bits gives (128 + 31) / 32 * 4 = 16, and width 16 at 1 bit gives 4.
    return (static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32 * 4;
}

std::size_t colourBitmapBytes(const IconPicture& image) {
    return rowBytes(image.width, image.bitsPerPixel) * image.height;
}

std::size_t maskBytes(const IconPicture& image) { return rowBytes(image.width, 1) * image.height; }

std::size_t imageBytes(const IconPicture& image) {
    // Each palette entry takes 4 bytes. A 32 x 32 image in 16 colours totals 40 + 64 + 512 + 128 =
    // 744 bytes.
    return bitmapHeaderSize + 4 * image.palette.size() + colourBitmapBytes(image) + maskBytes(image);
}

// Packs `values` (one per pixel, rows top-down) at `bitsPerPixel` each, highest bits first, bottom row
// first, each row padded to 4 bytes.
template <typename Values>
void writeBitmap(std::vector<std::uint8_t>& out, const Values& values, int width, int height, int bitsPerPixel) {
    for (int y = height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(rowBytes(width, bitsPerPixel));
        for (int x = 0; x < width; ++x) {
            const int bit = x * bitsPerPixel;
            const unsigned value = values[static_cast<std::size_t>(y) * width + x];
            // Places the first pixel in the highest bits. At 4 bits, x = 0 shifts by 4 into the
            // high nibble and x = 1 shifts by 0 into the low nibble. Values must fit in
            // bitsPerPixel bits.
            row[bit / 8] |= static_cast<std::uint8_t>(value << (8 - bitsPerPixel - bit % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

void writeImage(std::vector<std::uint8_t>& out, const IconPicture& image) {
    ByteWriter bytes(out);
    bytes.u32(bitmapHeaderSize);
    bytes.u32(image.width);
    bytes.u32(2 * image.height);  // the colour bitmap and the mask
    bytes.u16(1);                 // planes
    bytes.u16(image.bitsPerPixel);
    bytes.u32(0);  // uncompressed
    bytes.u32(colourBitmapBytes(image) + maskBytes(image));
    for (int unused = 0; unused < 4; ++unused) bytes.u32(0);  // resolution and colour counts
    for (const platform::Rgb& colour : image.palette) {
        bytes.u8(colour.blue);
        bytes.u8(colour.green);
        bytes.u8(colour.red);
        bytes.u8(0);
    }
    writeBitmap(out, image.pixels, image.width, image.height, image.bitsPerPixel);
    writeBitmap(out, image.transparent, image.width, image.height, 1);
}

}  // namespace

std::vector<std::uint8_t> encodeIconFile(const std::vector<IconPicture>& images) {
    std::vector<std::uint8_t> out;
    ByteWriter bytes(out);
    bytes.u16(0);  // reserved
    bytes.u16(1);  // an icon, not a cursor
    bytes.u16(static_cast<unsigned>(images.size()));
    // Image data starts after the header and every entry: 6 + 16 * 3 = 54 for the three program
    // images.
    std::size_t offset = directoryHeaderSize + directoryEntrySize * images.size();
    for (const IconPicture& image : images) {
        bytes.u8(image.width % 256);  // 0 stands for 256
        bytes.u8(image.height % 256);
        // 2 colours at 1 bit, 16 at 4 bits.
        bytes.u8(image.bitsPerPixel < 8 ? 1u << image.bitsPerPixel : 0);  // colour count
        bytes.u8(0);
        bytes.u16(1);  // planes
        bytes.u16(image.bitsPerPixel);
        bytes.u32(imageBytes(image));
        bytes.u32(offset);
        offset += imageBytes(image);
    }
    // Writes the images in directory order, after all the entries, so each lands at the offset its
    // entry gives.
    for (const IconPicture& image : images) writeImage(out, image);
    return out;
}
