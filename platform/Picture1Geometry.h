#pragma once
// Where Picture1 lies in the window, in client pixels. It fills the client width from the top and is
// taller than the client area, so its lower part (and its bottom border) is never on the screen.

namespace platform {

inline constexpr int clientWidth = 952;
inline constexpr int clientHeight = 551;

inline constexpr int surfaceWidth = clientWidth;
inline constexpr int surfaceHeight = 768;
inline constexpr int borderWidth = 2;  // sunken 3-D edge on each side

// The inner area, inside the border: pictures and pointer positions are counted from its top-left.
inline constexpr int innerLeft = borderWidth;
inline constexpr int innerTop = borderWidth;
inline constexpr int innerWidth = surfaceWidth - 2 * borderWidth;    // 948
inline constexpr int innerHeight = surfaceHeight - 2 * borderWidth;  // 764

// Picture1's own scale: the inner area spans these units across and down.
inline constexpr double scaleWidth = 14.882790565490723;  // exactly the float nearest 14.88279
inline constexpr double scaleHeight = 29.84375;

}  // namespace platform
