#include "platform/InputMapping.h"

#include "platform/Picture1Geometry.h"

namespace platform {

namespace {

// A pixel position within the inner area in scale units, rounded once to single precision.
float toScale(int pixel, double scaleExtent, int pixelExtent) {
    return static_cast<float>(pixel * scaleExtent / pixelExtent);
}

constexpr char32_t replacementCharacter = U'\uFFFD';

struct SequenceShape {
    std::size_t length;  // 0 for a byte that cannot start a sequence
    unsigned char leadBits;
    char32_t smallest;  // below this the sequence is an overlong form
};

SequenceShape shapeOf(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) return {2, 0x1F, 0x80};
    if ((lead & 0xF0) == 0xE0) return {3, 0x0F, 0x800};
    if ((lead & 0xF8) == 0xF0) return {4, 0x07, 0x10000};
    return {0, 0, 0};
}

char32_t dropMalformedByte(std::string_view& text) {
    text.remove_prefix(1);
    return replacementCharacter;
}

// Decodes the UTF-8 sequence at the front of `text` and drops it. A malformed sequence (bad lead or
// continuation byte, overlong form, surrogate, beyond U+10FFFF, cut short) drops one byte and gives
// U+FFFD.
char32_t takeCodePoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80) {
        text.remove_prefix(1);
        return lead;
    }
    const SequenceShape shape = shapeOf(lead);
    if (shape.length == 0 || text.size() < shape.length) return dropMalformedByte(text);
    char32_t codePoint = lead & shape.leadBits;
    for (std::size_t i = 1; i < shape.length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return dropMalformedByte(text);
        codePoint = codePoint << 6 | (next & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < shape.smallest || codePoint > 0x10FFFF || surrogate) return dropMalformedByte(text);
    text.remove_prefix(shape.length);
    return codePoint;
}

// A key-press code is one UTF-16 unit held as a signed 16-bit number.
std::int16_t keyCodeFor(char32_t codePoint) {
    const char32_t unit = codePoint <= 0xFFFF ? codePoint : replacementCharacter;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(unit));
}

}  // namespace

bool isOverInnerArea(int clientX, int clientY) {
    const int px = clientX - innerLeft;
    const int py = clientY - innerTop;
    return px >= 0 && px < innerWidth && py >= 0 && py < innerHeight;
}

std::optional<ScalePoint> pointerInScale(int clientX, int clientY) {
    if (!isOverInnerArea(clientX, clientY)) return std::nullopt;
    return ScalePoint{toScale(clientX - innerLeft, scaleWidth, innerWidth),
                      toScale(clientY - innerTop, scaleHeight, innerHeight)};
}

std::vector<std::int16_t> keyCodesForText(std::string_view utf8) {
    std::vector<std::int16_t> codes;
    while (!utf8.empty()) codes.push_back(keyCodeFor(takeCodePoint(utf8)));
    return codes;
}

std::vector<std::int16_t> Utf16KeyCodes::take(char16_t unit) {
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    std::vector<std::int16_t> codes;
    // A high surrogate waits for its partner; anything else ends the wait.
    if (highSurrogatePending_ && !low) codes.push_back(keyCodeFor(replacementCharacter));
    highSurrogatePending_ = high;
    if (!high) codes.push_back(keyCodeFor(low ? replacementCharacter : unit));
    return codes;
}

std::int16_t buttonState(bool left, bool right, bool middle) {
    return static_cast<std::int16_t>((left ? 1 : 0) | (right ? 2 : 0) | (middle ? 4 : 0));
}

std::int16_t shiftState(bool shift, bool ctrl, bool alt) {
    return static_cast<std::int16_t>((shift ? 1 : 0) | (ctrl ? 2 : 0) | (alt ? 4 : 0));
}

ButtonEvent ClickTracker::press(int clickCount, bool overInnerArea) {
    const bool secondOfPair = clickCount % 2 == 0;
    pressedForClick_ = overInnerArea && !secondOfPair;
    return overInnerArea && secondOfPair ? ButtonEvent::doubleClick : ButtonEvent::none;
}

ButtonEvent ClickTracker::release(bool overInnerArea) {
    const bool click = pressedForClick_ && overInnerArea;
    pressedForClick_ = false;
    return click ? ButtonEvent::click : ButtonEvent::none;
}

}  // namespace platform
