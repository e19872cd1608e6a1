#pragma once
// An independent check of the stored form that the frame files keep: every header field, the colour
// table's fixed part and the shape of the RLE8 codes, read straight from the bytes.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/PictureRecord.h"

// The sixteen colours that entries 0..15 of every frame's colour table hold.
extern const std::array<platform::Rgb, 16> standardColours;

// Every way in which `record` departs from the frame file format; empty when it keeps it.
std::vector<std::string> formatViolations(std::span<const std::uint8_t> record);

// Colour-table entries 16..255 as stored, four bytes each, in a string so that sets of them are cheap.
std::string varyingColourEntries(std::span<const std::uint8_t> record);
