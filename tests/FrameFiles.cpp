/*
 * Reads a whole file into a byte vector, and loads a committed frame record by number from
 * ZORP_FRAMES_DIR.
 */
#include "tests/FrameFiles.h"

#include <fstream>
#include <iterator>
#include <string>

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> committedFrameFile(int imageNumber) {
    // Image 5 is read from Image5.rec.
    return readBytes(std::filesystem::path(ZORP_FRAMES_DIR) / ("Image" + std::to_string(imageNumber) + ".rec"));
}
