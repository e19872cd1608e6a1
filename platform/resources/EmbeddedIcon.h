#pragma once
// The program's icon file, platform/resources/ZORPtoMOQ.ico, compiled into the program.

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// The bytes of the icon file. The icon is the only file of its embedded set, so index 0 is the only one
// that gives bytes.
std::span<const std::uint8_t> embeddedIconFile(std::size_t index = 0);

}  // namespace platform
