#pragma once
// The 72 picture records in frames/, compiled into the program.

#include <cstdint>
#include <span>

// The picture record of image control Image<imageNumber>, imageNumber from 1 to 72.
std::span<const std::uint8_t> embeddedFrameRecord(int imageNumber);
