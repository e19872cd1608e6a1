#pragma once
// Reads a Windows icon (.ico) file into its images as RGBA pixels.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// One image of an icon file with its transparency mask applied.
struct IconImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;  // of the stored colour bitmap
    // Red, green, blue and alpha for each pixel, rows top-down; alpha is 0 where the mask makes the pixel
    // transparent (its colour then 0 too) and 255 elsewhere.
    std::vector<std::uint8_t> rgba;
};

// Decodes every image of an icon file, in the order of its directory. Reads uncompressed images of 1, 4
// or 8 bits per pixel. On a malformed or unsupported file returns nothing and sets `error` to what is
// wrong, naming the image (counted from 1).
std::optional<std::vector<IconImage>> decodeIconFile(std::span<const std::uint8_t> file, std::string& error);

}  // namespace platform
