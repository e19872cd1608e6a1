#include "frames/EmbeddedFrames.h"

// The records of Image1 to Image72 in order, compiled in from the files beside this one.
extern const std::span<const std::uint8_t> embeddedRecords[72];

std::span<const std::uint8_t> embeddedFrameRecord(int imageNumber) {
    if (imageNumber < 1 || imageNumber > 72) return {};
    return embeddedRecords[imageNumber - 1];
}
