#pragma once
// The bytes of a file of the source tree, for tests that check generated or embedded data against it.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// `relativePath` below the source tree's root; empty when the file cannot be read.
inline std::vector<std::uint8_t> readSourceFile(const std::string& relativePath) {
    std::ifstream in(std::string(ZORP_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline constexpr const char* programIconPath = "platform/resources/ZORPtoMOQ.ico";
