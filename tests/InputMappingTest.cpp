// Pointer positions, typed text and button presses as Picture1's events receive them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/InputMapping.h"

namespace {

using platform::ButtonEvent;
using platform::ClickTracker;
using platform::keyCodesForText;
using platform::pointerInScale;
using platform::ScalePoint;
using platform::Utf16KeyCodes;

// The scale's full width: x runs from 0 at the inner area's left edge towards this at its right,
// so px pixels in gives px * scaleWidth / 948, and px 474 gives exactly half.
constexpr float scaleWidth = 14.882790565490723f;
// Height of one pixel row in scale units; 5/128 is a binary fraction, so py * rowStep is exact in
// a float for every inner row, and the tests compare y with EXPECT_EQ.
constexpr float rowStep = 5.0f / 128;  // 29.84375 / 764

// --- Pointer ------------------------------------------------------------------------------------------

TEST(PointerInScale, CornersAndEdgesOfTheInnerArea) {
    struct Case {
        int clientX, clientY;
        float x, y;
    };
    // The inner area starts at client pixel 2, after a two-pixel border, so clientX 476 is px 474;
    // y is py * 5/128, so py 548 gives 21.40625.
    const Case cases[] = {
        {2, 2, 0, 0},                              // inner top-left
        {476, 2, scaleWidth / 2, 0},               // px 474: half the width, exactly
        {239, 2, scaleWidth / 4, 0},               // px 237: a quarter
        {2, 550, 0, 21.40625f},                    // py 548: the last row the window shows
        {2, 549, 0, 21.3671875f},                  // one row higher
        {949, 765, 14.867091f, 29.8046875f},       // px 947, py 763: last inner pixel of the surface
    };
    for (const Case& c : cases) {
        // An empty result means the point lies outside the inner area.
        const std::optional<ScalePoint> at = pointerInScale(c.clientX, c.clientY);
        ASSERT_TRUE(at) << c.clientX << "," << c.clientY;
        // x is only compared within a few float steps because scaleWidth / 948 is not exact; y
        // must match exactly.
        EXPECT_FLOAT_EQ(at->x, c.x) << c.clientX << "," << c.clientY;
        EXPECT_EQ(at->y, c.y) << c.clientX << "," << c.clientY;
    }
}

TEST(PointerInScale, NothingOverTheBorderOrOutsideTheSurface) {
    // Client x and y of 0 and 1 are border; the inner area ends at 949 across and 765 down, so 950
    // and 766 onward are outside, as is anything negative.
    const std::pair<int, int> outside[] = {
        {0, 0}, {1, 300}, {300, 0}, {300, 1},    // left and top border
        {950, 300}, {951, 300},                  // right border
        {300, 766}, {300, 767},                  // bottom border, below the window
        {-1, 300}, {300, -1}, {952, 300}, {300, 768}, {-5000, -5000},
    };
    for (const auto& [x, y] : outside) EXPECT_FALSE(pointerInScale(x, y)) << x << "," << y;
}

TEST(PointerInScale, EveryRowAddsExactlyFiveOver128WhateverTheColumn) {
    // All 764 inner rows; each must step by exactly one rowStep, and y must not depend on the
    // column, checked at three columns across the width.
    for (int py = 0; py < 764; ++py) {
        const float y = pointerInScale(2, 2 + py)->y;
        EXPECT_EQ(y, py * rowStep) << "py " << py;
        for (int px : {1, 473, 947}) EXPECT_EQ(pointerInScale(2 + px, 2 + py)->y, y) << px << "," << py;
    }
}

TEST(PointerInScale, XGrowsWithEveryColumnAndStaysBelowTheRightEdge) {
    // Starts below any x, so column 0 (x 0) passes the first comparison.
    float previous = -1;
    for (int px = 0; px < 948; ++px) {
        const float x = pointerInScale(2 + px, 2)->x;
        // Strictly increasing, so no two neighbouring columns map to the same x.
        EXPECT_GT(x, previous) << "px " << px;
        EXPECT_EQ(pointerInScale(2 + px, 700)->x, x) << "px " << px;
        previous = x;
    }
    // The last column stays one column's width short of the full scale width.
    EXPECT_LT(previous, scaleWidth);
    EXPECT_NEAR(previous, 14.86709f, 1e-5f);
}

// --- Typed text ---------------------------------------------------------------------------------------

TEST(KeyCodesForText, OneCodeForEachCharacter) {
    struct Case {
        const char* name;
        std::string utf8;
        std::vector<std::int16_t> codes;
    };
    // 0xFFFD does not fit a positive int16; the cast keeps its 16 bits as a negative value, as
    // with every code above 0x7FFF.
    const std::int16_t replacement = static_cast<std::int16_t>(0xFFFD);
    // A well-formed character gives one code, its code point if that fits 16 bits; one beyond 16
    // bits gives one replacement, not its low bits, so the case whose low bits are a plus must not
    // yield '+'. Each byte of a malformed sequence (stray, cut short, overlong, surrogate, beyond
    // U+10FFFF) gives its own replacement, and a plain character after a cut sequence still comes
    // through.
    const Case cases[] = {
        {"nothing", "", {}},
        {"the command keys", "-+,/*. ", {45, 43, 44, 47, 42, 46, 32}},
        {"letters and digits", "aZ09", {'a', 'Z', '0', '9'}},
        {"two-byte character", "\xC3\xA9", {0xE9}},
        {"three-byte character", "\xE2\x82\xAC", {0x20AC}},
        {"above 0x7FFF: its 16 bits, negative", "\xEF\xBC\x8B", {static_cast<std::int16_t>(0xFF0B)}},
        {"beyond 16 bits", "\xF0\x9F\x98\x80", {replacement}},
        {"beyond 16 bits, low bits a plus", "\xF0\x90\x80\xAB", {replacement}},
        {"mixed", "a\xC3\xA9+", {'a', 0xE9, '+'}},
        {"stray continuation byte", "\xAB", {replacement}},
        {"byte that starts nothing", "\xFF+", {replacement, '+'}},
        {"cut short at the end", "\xE2\x82", {replacement, replacement}},
        {"cut short by a plain character", "\xC3+", {replacement, '+'}},
        {"overlong plus", "\xC0\xAB", {replacement, replacement}},
        {"overlong slash", "\xE0\x80\xAF", {replacement, replacement, replacement}},
        {"surrogate", "\xED\xA0\x80", {replacement, replacement, replacement}},
        {"beyond U+10FFFF", "\xF4\x90\x80\xAB", {replacement, replacement, replacement, replacement}},
    };
    for (const Case& c : cases) EXPECT_EQ(keyCodesForText(c.utf8), c.codes) << c.name;
}

// Utf16KeyCodes keeps state between units: take() returns the codes one unit completes, which may
// be none while a high surrogate waits for its partner.
TEST(Utf16KeyCodes, OneCodeForEachCharacterTypedAUnitAtATime) {
    struct Case {
        const char* name;
        std::u16string units;
        std::vector<std::int16_t> codes;
    };
    const std::int16_t replacement = static_cast<std::int16_t>(0xFFFD);
    // A held high surrogate followed by a low one makes one replacement; followed by anything else
    // it becomes a replacement and the new unit is taken on its own, so a second high surrogate is
    // held in turn and pairs with the low one after it.
    const Case cases[] = {
        {"the command keys and Escape", u"-+,/*. \x1B", {45, 43, 44, 47, 42, 46, 32, 27}},
        {"above 0x7FFF: its 16 bits, negative", u"\xE9\uFF0B", {0xE9, static_cast<std::int16_t>(0xFF0B)}},
        {"a pair: one character beyond 16 bits", u"a\U0001F600+", {'a', replacement, '+'}},
        {"a pair whose low half is a plus", u"\xD800\xDC2B", {replacement}},
        {"high surrogate alone, then a plus", u"\xD800+", {replacement, '+'}},
        {"two high surrogates, then the pair's end", u"\xD800\xD800\xDC00", {replacement, replacement}},
        {"low surrogate alone", u"\xDC00/", {replacement, '/'}},
    };
    for (const Case& c : cases) {
        // A fresh decoder per case, so a surrogate held at the end of one case cannot leak into
        // the next.
        Utf16KeyCodes keys;
        std::vector<std::int16_t> codes;
        // Units go in one at a time, and whatever each take() returns is appended in order.
        for (const char16_t unit : c.units) {
            for (const std::int16_t code : keys.take(unit)) codes.push_back(code);
        }
        EXPECT_EQ(codes, c.codes) << c.name;
    }
}

// --- Buttons ------------------------------------------------------------------------------------------

struct Press {
    // Click count handed to press(): 1 for a first press, 2 for the second of a quick pair, and so
    // on.
    int clicks;
    // Whether the pointer is over the inner area at that moment.
    bool over;
};
struct Release {
    bool over;
};
using Step = std::variant<Press, Release>;

// Replays the steps through one tracker, so its state carries from step to step within a case but
// never between cases.
std::vector<ButtonEvent> play(const std::vector<Step>& steps) {
    ClickTracker tracker;
    std::vector<ButtonEvent> events;
    for (const Step& step : steps) {
        const ButtonEvent event = std::holds_alternative<Press>(step)
                                      ? tracker.press(std::get<Press>(step).clicks, std::get<Press>(step).over)
                                      : tracker.release(std::get<Release>(step).over);
        // Steps that give ButtonEvent::none are dropped, so expected lists name only real events.
        if (event != ButtonEvent::none) events.push_back(event);
    }
    return events;
}

TEST(ClickTracker, PressSequencesGiveClicksAndDoubleClicks) {
    constexpr auto click = ButtonEvent::click;
    constexpr auto dbl = ButtonEvent::doubleClick;
    const bool in = true, out = false;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<ButtonEvent> events;
    };
    // A click needs both press and release over the inner area; a press with click count 2 gives a
    // double-click on its release instead of a click, and in these cases count 3 starts a fresh
    // click and count 4 is a double-click again. A second press over the border gives nothing,
    // though its release is over the area.
    const Case cases[] = {
        {"click", {Press{1, in}, Release{in}}, {click}},
        {"released off the inner area", {Press{1, in}, Release{out}}, {}},
        {"pressed off the inner area", {Press{1, out}, Release{in}}, {}},
        {"release alone", {Release{in}}, {}},
        {"double-click: no click for its second release",
         {Press{1, in}, Release{in}, Press{2, in}, Release{in}}, {click, dbl}},
        {"third press is a new click",
         {Press{1, in}, Release{in}, Press{2, in}, Release{in}, Press{3, in}, Release{in}}, {click, dbl, click}},
        {"fourth press is a double-click again",
         {Press{1, in}, Release{in}, Press{2, in}, Release{in}, Press{3, in}, Release{in}, Press{4, in},
          Release{in}},
         {click, dbl, click, dbl}},
        {"second press over the border", {Press{1, in}, Release{in}, Press{2, out}, Release{in}}, {click}},
        {"separate clicks", {Press{1, in}, Release{in}, Press{1, in}, Release{in}}, {click, click}},
    };
    for (const Case& c : cases) EXPECT_EQ(play(c.steps), c.events) << c.name;
}

}  // namespace
