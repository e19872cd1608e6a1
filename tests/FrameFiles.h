#pragma once
// The committed frame record files, frames/Image1.rec .. Image72.rec, read from the source tree.

#include <cstdint>
#include <filesystem>
#include <vector>

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path);
std::vector<std::uint8_t> committedFrameFile(int imageNumber);
