#include "frames/EmbeddedFrames.h"

#include <cstddef>

// Image1.rec .. Image72.rec by index from 0, compiled in from the files beside this one; empty past the last.
std::span<const std::uint8_t> embeddedFrameFile(std::size_t index);

std::span<const std::uint8_t> embeddedFrameRecord(int imageNumber) {
    if (imageNumber < 1) return {};
    return embeddedFrameFile(static_cast<std::size_t>(imageNumber - 1));
}
