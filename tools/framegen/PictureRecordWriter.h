#pragma once
// Writes a frame picture in its stored form: a picture record holding an 8-bit RLE8 Windows bitmap.

#include <cstdint>
#include <vector>

#include "platform/PictureRecord.h"

// The picture record of frame picture `imageNumber`. Colour-table entries 0..15 are the picture's own;
// entries 16..255, which no pixel uses, are filled from `imageNumber` so that every frame's table differs.
// Throws std::invalid_argument unless the picture is 949 x 548 and uses only entries 0..15.
std::vector<std::uint8_t> encodePictureRecord(const platform::IndexedPicture& picture, int imageNumber);
