#pragma once
// Writes icon images as a Windows icon (.ico) file.

#include <cstdint>
#include <vector>

#include "tools/icongen/IconDrawing.h"

// The file: its directory, then for each image a 40-byte bitmap header whose height counts the colour
// bitmap and the mask together, the colour table, the colour bitmap and the 1-bit mask, both stored
// bottom row first with each row padded to 4 bytes.
std::vector<std::uint8_t> encodeIconFile(const std::vector<IconPicture>& images);
