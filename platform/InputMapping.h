#pragma once
// How raw window input becomes the events of Picture1. Kept apart from SDL so that it runs and is
// checked without a display.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

struct ScalePoint {
    float x = 0;
    float y = 0;
    bool operator==(const ScalePoint&) const = default;
};

// The pointer at client pixel (clientX, clientY) in Picture1's scale, or nothing when it is not over the
// inner area (over the border, or outside the surface).
std::optional<ScalePoint> pointerInScale(int clientX, int clientY);

// Whether client pixel (clientX, clientY) lies in Picture1's inner area, where its mouse events arise.
bool isOverInnerArea(int clientX, int clientY);

// The key-press codes for typed text (UTF-8), one per character: its UTF-16 unit as a signed 16-bit
// number. A character beyond 16 bits, or a malformed byte, gives the code of U+FFFD, so that it never
// passes for one of the command characters.
std::vector<std::int16_t> keyCodesForText(std::string_view utf8);

// Turns typed characters that arrive one UTF-16 unit at a time into key-press codes, one per character:
// a unit of the basic plane is its own code; a surrogate pair, one character beyond 16 bits, gives the
// code of U+FFFD once, as does a surrogate without its partner.
class Utf16KeyCodes {
public:
    std::vector<std::int16_t> take(char16_t unit);

private:
    bool highSurrogatePending_ = false;
};

// The button and shift arguments of a mouse move: left 1, right 2, middle 4; shift 1, ctrl 2, alt 4.
std::int16_t buttonState(bool left, bool right, bool middle);
std::int16_t shiftState(bool shift, bool ctrl, bool alt);

enum class ButtonEvent { none, click, doubleClick };

// Turns presses and releases of the left button into clicks and double-clicks. A click comes on the
// release of a press that began and ended over the inner area; every second quick press (the
// platform's click count 2, 4, ...) is a double-click at once, and its release gives no click.
class ClickTracker {
public:
    ButtonEvent press(int clickCount, bool overInnerArea);
    ButtonEvent release(bool overInnerArea);

private:
    bool pressedForClick_ = false;
};

}  // namespace platform
