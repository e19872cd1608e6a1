/*
 * Decodes a Windows icon file into top-down RGBA images. decodeIconFile checks the 6-byte header
 * (reserved 0, type 1, a non-zero count) and that the file can hold the whole directory of 16-byte
 * entries. It then reads each entry's size, offset and dimensions and gives them to a fresh
 * ImageReader. The reader checks the entry's 40-byte bitmap header against the directory and the
 * data's length. It then expands the colour bitmap through the colour table and applies the AND
 * mask. Every fault is written to the caller's error string, and the first image that fails ends
 * decoding with no images at all.
 */
#include "platform/IconFile.h"

#include <cstddef>

namespace platform {
namespace {

// Sizes in bytes of the icon header, of one directory entry and of the bitmap header; largestSide
// bounds both the width and the height.
constexpr std::size_t directoryHeaderSize = 6, directoryEntrySize = 16, bitmapHeaderSize = 40;
constexpr int largestSide = 256;

// Little-endian reads within a span whose length the caller has checked.
unsigned read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return bytes[at] | static_cast<unsigned>(bytes[at + 1]) << 8;
}
std::uint32_t read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return read16(bytes, at) | static_cast<std::uint32_t>(read16(bytes, at + 2)) << 16;
}
std::int32_t readSigned32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::int32_t>(read32(bytes, at));
}

// Stored rows are padded to a multiple of 4 bytes: 3 pixels at 4 bits take 12 bits, so (12 + 31) /
// 32 * 4 gives 4 bytes; 33 pixels at 1 bit take (33 + 31) / 32 * 4, which is 8 bytes.
std::size_t rowBytes(int width, int bitsPerPixel) {
    return (static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32 * 4;
}

// The value of pixel x in a row packed at `bitsPerPixel` (1, 4 or 8), highest bits first.
unsigned pixelValue(const std::uint8_t* row, int x, int bitsPerPixel) {
    // For 4 bits at x = 3, bit is 12: the pixel is in byte 1, shifted by 8 - 4 - 4 = 0 and masked
    // with 0xF, which leaves that byte's low nibble.
    const int bit = x * bitsPerPixel;
    return (row[bit / 8] >> (8 - bitsPerPixel - bit % 8)) & ((1u << bitsPerPixel) - 1);
}

// What a directory entry says about its image.
struct Entry {
    int width = 0, height = 0;  // 0 in the file stands for 256
    std::uint32_t size = 0, offset = 0;
};

class ImageReader {
public:
    // number_ appears only in error messages, and error_ refers to the caller's string, which
    // outlives the reader.
    ImageReader(int number, std::string& error) : number_(number), error_(error) {}

    std::optional<IconImage> read(std::span<const std::uint8_t> file, const Entry& entry) {
        // The sum is taken in 64 bits so that a large offset plus size cannot wrap around and pass
        // the check.
        if (std::uint64_t{entry.offset} + entry.size > file.size())
            return fail("its " + std::to_string(entry.size) + " bytes at offset " + std::to_string(entry.offset) +
                        " run past the end of the file (" + std::to_string(file.size()) + " bytes)");
        const auto data = file.subspan(entry.offset, entry.size);
        if (data.size() >= 4 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G')
            return fail("PNG-compressed images are not supported");
        if (data.size() < bitmapHeaderSize)
            return fail("its " + std::to_string(data.size()) + " bytes cannot hold the 40-byte bitmap header");
        // readHeader sets width_, height_, bitsPerPixel_ and colourCount_, and readPixels,
        // colourBytes and maskBytes all depend on them, so it must succeed first.
        if (!readHeader(data, entry)) return std::nullopt;
        return readPixels(data);
    }

private:
    bool readHeader(std::span<const std::uint8_t> data, const Entry& entry) {
        const std::uint32_t headerSize = read32(data, 0);
        // The header's height counts the colour bitmap and the mask together, so it must be even
        // and is halved for the image.
        const std::int32_t width = readSigned32(data, 4), doubledHeight = readSigned32(data, 8);
        const unsigned planes = read16(data, 12), compression = read32(data, 16);
        const std::uint32_t coloursUsed = read32(data, 32);
        bitsPerPixel_ = static_cast<int>(read16(data, 14));
        if (headerSize != bitmapHeaderSize)
            return failed("bitmap header size " + std::to_string(headerSize) + ", expected 40");
        if (width < 1 || width > largestSide || doubledHeight < 2 || doubledHeight > 2 * largestSide ||
            doubledHeight % 2 != 0)
            return failed("bitmap of " + std::to_string(width) + " x " + std::to_string(doubledHeight) +
                          " pixels, expected a width of 1 to 256 and twice a height of 1 to 256");
        width_ = width;
        height_ = doubledHeight / 2;
        // The modulo maps a side of 256 to 0, the value the directory byte holds for it, while
        // sides 1 to 255 stay as they are.
        if (width_ % largestSide != entry.width || height_ % largestSide != entry.height)
            return failed("directory says " + std::to_string(entry.width) + " x " + std::to_string(entry.height) +
                          ", bitmap says " + std::to_string(width_) + " x " + std::to_string(height_));
        if (planes != 1) return failed(std::to_string(planes) + " planes, expected 1");
        if (bitsPerPixel_ != 1 && bitsPerPixel_ != 4 && bitsPerPixel_ != 8)
            return failed(std::to_string(bitsPerPixel_) + " bits per pixel, only 1, 4 and 8 are supported");
        if (compression != 0) return failed("compression " + std::to_string(compression) + ", expected none (0)");
        // The colour table's largest size: 2 colours for 1 bit, 16 for 4 bits and 256 for 8 bits.
        const std::uint32_t tableLimit = 1u << bitsPerPixel_;
        if (coloursUsed > tableLimit)
            return failed(std::to_string(coloursUsed) + " colours for " + std::to_string(bitsPerPixel_) +
                          " bits per pixel");
        colourCount_ = coloursUsed == 0 ? tableLimit : coloursUsed;
        // A 16 x 16 image at 4 bits with a full table needs 40 + 64 + 8 * 16 + 4 * 16, which is
        // 296 bytes.
        const std::size_t needed = bitmapHeaderSize + 4 * colourCount_ + colourBytes() + maskBytes();
        if (data.size() < needed)
            return failed("header, colour table and bitmaps need " + std::to_string(needed) + " bytes, it has " +
                          std::to_string(data.size()));
        return true;
    }

    std::optional<IconImage> readPixels(std::span<const std::uint8_t> data) {
        const std::uint8_t* table = data.data() + bitmapHeaderSize;
        const std::uint8_t* colours = table + 4 * colourCount_;
        const std::uint8_t* mask = colours + colourBytes();
        // Every byte starts at 0, so any pixel the mask skips stays fully transparent black; the
        // largest buffer is 4 * 256 * 256 bytes.
        IconImage image{width_, height_, bitsPerPixel_, std::vector<std::uint8_t>(4 * width_ * height_)};
        for (int y = 0; y < height_; ++y) {
            const std::size_t storedRow = height_ - 1 - y;  // bottom row first
            const std::uint8_t* colourRow = colours + storedRow * rowBytes(width_, bitsPerPixel_);
            const std::uint8_t* maskRow = mask + storedRow * rowBytes(width_, 1);
            for (int x = 0; x < width_; ++x) {
                std::uint8_t* pixel = &image.rgba[4 * (static_cast<std::size_t>(y) * width_ + x)];
                if (pixelValue(maskRow, x, 1) != 0) continue;  // transparent: stays 0, 0, 0, 0
                const unsigned index = pixelValue(colourRow, x, bitsPerPixel_);
                // An index can exceed the table when the header declares fewer colours than the
                // bit depth allows.
                if (index >= colourCount_)
                    return fail("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") uses colour " +
                                std::to_string(index) + " of a table of " + std::to_string(colourCount_));
                // Table entries are stored blue first, so the bytes are reordered into red, green,
                // blue and opaque alpha.
                const std::uint8_t* entry = table + 4 * index;  // blue, green, red, unused
                pixel[0] = entry[2];
                pixel[1] = entry[1];
                pixel[2] = entry[0];
                pixel[3] = 255;
            }
        }
        return image;
    }

    std::size_t colourBytes() const { return rowBytes(width_, bitsPerPixel_) * height_; }
    std::size_t maskBytes() const { return rowBytes(width_, 1) * height_; }

    // failed returns false for readHeader's checks, while fail returns nullopt for the
    // optional-returning steps; both prefix the image number counted from 1.
    bool failed(const std::string& what) {
        error_ = "image " + std::to_string(number_) + ": " + what;
        return false;
    }
    std::nullopt_t fail(const std::string& what) {
        failed(what);
        return std::nullopt;
    }

    int number_;
    std::string& error_;
    int width_ = 0, height_ = 0, bitsPerPixel_ = 0;
    std::uint32_t colourCount_ = 0;
};

}  // namespace

std::optional<std::vector<IconImage>> decodeIconFile(std::span<const std::uint8_t> file, std::string& error) {
    if (file.size() < directoryHeaderSize) {
        error = "icon file of " + std::to_string(file.size()) + " bytes is shorter than its 6-byte header";
        return std::nullopt;
    }
    const unsigned reserved = read16(file, 0), type = read16(file, 2), count = read16(file, 4);
    if (reserved != 0 || type != 1) {
        error = "not an icon file: header starts " + std::to_string(reserved) + ", " + std::to_string(type) +
                ", expected 0, 1";
        return std::nullopt;
    }
    if (count == 0) {
        error = "icon file holds no images";
        return std::nullopt;
    }
    // count is at most 65535, so this size cannot overflow std::size_t.
    const std::size_t directorySize = directoryHeaderSize + directoryEntrySize * count;
    if (file.size() < directorySize) {
        error = "icon directory of " + std::to_string(count) + " images needs " + std::to_string(directorySize) +
                " bytes, the file has " + std::to_string(file.size());
        return std::nullopt;
    }
    std::vector<IconImage> images;
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t at = directoryHeaderSize + directoryEntrySize * i;
        // Width and height are the entry's first two bytes, size is at byte 8 and offset at byte
        // 12; bytes 2 to 7 are not read.
        const Entry entry{file[at], file[at + 1], read32(file, at + 8), read32(file, at + 12)};
        // The reader numbers images from 1, and on the first failure the images decoded so far are
        // dropped and only the error remains.
        auto image = ImageReader(static_cast<int>(i) + 1, error).read(file, entry);
        if (!image) return std::nullopt;
        images.push_back(std::move(*image));
    }
    return images;
}

}  // namespace platform
