#pragma once
// Draws the program's icon: a small window seen in perspective, with a cyan title bar and a drop shadow.

#include <cstdint>
#include <vector>

#include "platform/PictureRecord.h"

// One image of an icon: a palette index per pixel and a transparency mask, rows top-down.
struct IconPicture {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;                // 1 or 4
    std::vector<platform::Rgb> palette;  // 2^bitsPerPixel entries
    std::vector<std::uint8_t> pixels;    // palette indices; 0 where transparent
    std::vector<bool> transparent;       // the mask: true where the background shows through
};

// The images in the order the icon file lists them: 32 x 32 in 2 colours, 32 x 32 in 16 colours and
// 16 x 16 in 16 colours.
std::vector<IconPicture> drawProgramIcon();
