// Picture1's input messages, made by hand, delivered to handlers that log what they receive.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/MessageDelivery.h"
#include "tests/LoggingHandlers.h"

namespace {

// A hand-made window message. wParam and lParam stay zero for messages that carry nothing.
struct Message {
    UINT message;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// A position in Picture1's client pixels; negative ones as Windows packs them.
LPARAM at(int x, int y) { return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y))); }

Message typed(wchar_t unit) { return {WM_CHAR, unit}; }
// The position goes through SHORT and then WORD, so a negative coordinate such as -4 keeps its low
// 16 bits, 0xFFFC, the way Windows packs it.
Message moveTo(int x, int y, WPARAM keys = 0) { return {WM_MOUSEMOVE, keys, at(x, y)}; }
Message down(int x = 100, int y = 100) { return {WM_LBUTTONDOWN, MK_LBUTTON, at(x, y)}; }
// This is what Windows sends instead of the second press of a double-click.
Message secondDown(int x = 100, int y = 100) { return {WM_LBUTTONDBLCLK, MK_LBUTTON, at(x, y)}; }
Message up(int x = 100, int y = 100) { return {WM_LBUTTONUP, 0, at(x, y)}; }

TEST(DeliverMessage, EachInputMessageReachesItsHandler) {
    struct Case {
        const char* name;
        std::vector<Message> messages;
        std::vector<std::string> log;
    };
    // A code above 0x7FFF arrives as a negative key: 0xFF0B is 65291, and 65291 − 65536 = −245. A
    // press followed by a double-click message and then another press logs click, doubleclick,
    // click.
    const Case cases[] = {
        {"typed characters", {typed(L'+'), typed(L'a'), typed(L' ')}, {"key 43", "key 97", "key 32"}},
        {"Escape, Return, Backspace and Tab", {typed(27), typed(13), typed(8), typed(9)},
         {"key 27", "key 13", "key 8", "key 9"}},
        {"above 0x7FFF: negative", {typed(0xFF0B)}, {"key -245"}},
        {"a surrogate pair: one character", {typed(0xD83D), typed(0xDE00)}, {"key -3"}},
        {"pointer over the inner area", {moveTo(2, 2), moveTo(949, 550, MK_LBUTTON)},
         {"move 0 0 0 0", "move 1 0 14.8670912 21.40625"}},
        {"buttons and shift keys held", {moveTo(2, 3, MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL)},
         {"move 6 3 0 0.0390625"}},
        {"pointer over the border or outside", {moveTo(1, 300), moveTo(950, 300), moveTo(-4, 300), moveTo(300, -1)},
         {}},
        {"click", {down(), up()}, {"click"}},
        {"double-click and a third press", {down(), up(), secondDown(), up(), down(), up()},
         {"click", "doubleclick", "click"}},
        {"pressed over the border", {down(1, 1), up()}, {}},
        {"released over the border, or outside with the pointer captured", {down(), up(950, 100), down(), up(-30, 5)},
         {}},
    };
    // Fresh handlers and input state for each case keep a press in one case from pairing with a
    // release in another.
    for (const Case& c : cases) {
        LoggingHandlers handlers;
        platform::win32::InputState input;
        for (const Message& m : c.messages) {
            // Every input message counts as handled, even one over the border that reaches no
            // handler.
            EXPECT_TRUE(platform::win32::deliverMessage(m.message, m.wParam, m.lParam, handlers, input)) << c.name;
        }
        EXPECT_EQ(handlers.log, c.log) << c.name;
    }
}

// A false return leaves the message to Windows. Escape counts here only as WM_KEYDOWN, since the
// handlers receive it as the character 27.
TEST(DeliverMessage, OtherMessagesAreLeftToWindows) {
    const Message others[] = {
        {WM_KEYDOWN, VK_ESCAPE},      {WM_SYSCHAR, L'a'},        {WM_RBUTTONDOWN, MK_RBUTTON, at(100, 100)},
        {WM_RBUTTONUP, 0, at(100, 100)}, {WM_NCMOUSEMOVE, 0, at(100, 100)}, {WM_PAINT},
    };
    LoggingHandlers handlers;
    platform::win32::InputState input;
    for (const Message& m : others) {
        EXPECT_FALSE(platform::win32::deliverMessage(m.message, m.wParam, m.lParam, handlers, input)) << m.message;
    }
    EXPECT_TRUE(handlers.log.empty());
}

}  // namespace
