// libFuzzer target: any bytes given to the reader give either a whole picture or an error message,
// never a crash, a read out of bounds or undefined behaviour.
#include <cstdlib>
#include <vector>

#include "platform/PictureRecord.h"

namespace {

void decodeAndCheck(std::span<const std::uint8_t> record) {
    std::string error;
    const auto picture = platform::decodePictureRecord(record, error);
    const bool whole = picture && picture->width == platform::framePictureWidth &&
                       picture->height == platform::framePictureHeight &&
                       picture->pixels.size() == std::size_t(picture->width) * picture->height;
    if (picture ? !whole : error.empty()) std::abort();
}

void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = std::uint8_t(value >> (8 * i));
}

// Most mutations change the size, which the length fields then contradict; a copy with the three size
// fields made to agree lets the fuzzer reach the pixel data as well.
std::vector<std::uint8_t> withSizesFixed(std::span<const std::uint8_t> record) {
    std::vector<std::uint8_t> fixed(record.begin(), record.end());
    const std::size_t bitmapSize = fixed.size() - 8;
    put32(fixed, 4, bitmapSize);      // record length
    put32(fixed, 8 + 2, bitmapSize);  // file size
    if (bitmapSize >= 1078) put32(fixed, 8 + 34, bitmapSize - 1078);  // image size
    return fixed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> record(data, size);
    decodeAndCheck(record);
    if (size >= 8 + 54) decodeAndCheck(withSizesFixed(record));
    return 0;
}
