#pragma once
// The stored form of a frame picture: a picture record (the tag 0x0000746C, a 32-bit length, then a
// complete 8-bit RLE8 Windows bitmap file of that length), and the decoded picture it holds.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

inline constexpr int framePictureWidth = 949;
inline constexpr int framePictureHeight = 548;

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};

// A decoded 8-bit picture: its 256-entry colour table and one colour-table index per pixel, rows
// top-down (pixels[y * width + x], y = 0 the top row).
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::array<Rgb, 256> palette{};
    std::vector<std::uint8_t> pixels;
};

// What a picture record says about its picture besides the pixels.
struct PictureLayout {
    int width = 0;
    int height = 0;
    std::array<Rgb, 256> palette{};
};

// Receives the pixels of a picture as they are decoded, in the order stored (bottom row first); rows are
// counted top-down from 0 and every row is covered exactly once, left to right, before its rowEnd.
class PictureSink {
public:
    // `count` pixels of colour-table entry `index` from column `x` of row `topDownRow`.
    virtual void run(int topDownRow, int x, int count, std::uint8_t index) = 0;
    // `count` pixels from column `x`, one entry each; `indices` is valid only during the call.
    virtual void literal(int topDownRow, int x, const std::uint8_t* indices, int count) = 0;
    // Row `topDownRow` is complete.
    virtual void rowEnd(int topDownRow) = 0;

protected:
    ~PictureSink() = default;
};

// Checks one picture record of a 949 x 548 frame picture and hands its pixels to `sink`, keeping none
// itself. On a malformed record returns nothing and sets `error` as decodePictureRecord does; pixels
// before the fault may have reached the sink already.
std::optional<PictureLayout> readPictureRecord(std::span<const std::uint8_t> record, PictureSink& sink,
                                               std::string& error);

// The parts of the bitmap file in a record that readPictureRecord accepted, as a system's own bitmap
// drawing takes them: the info header with the colour table after it, and the RLE8 codes.
struct StoredBitmap {
    std::span<const std::uint8_t> infoAndColours;
    std::span<const std::uint8_t> codes;
};
StoredBitmap storedBitmapOf(std::span<const std::uint8_t> checkedRecord);

// Decodes one picture record of a 949 x 548 frame picture. On a malformed record returns nothing and
// sets `error` to what is wrong (the caller adds which record it was); places in the message are byte
// offsets from the start of the record, and rows are counted as stored, from 0 at the bottom.
std::optional<IndexedPicture> decodePictureRecord(std::span<const std::uint8_t> record, std::string& error);

}  // namespace platform
