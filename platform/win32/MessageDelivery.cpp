/*
 * Routes Picture1's input messages to the form's handlers. Characters pass through the key state,
 * which may yield several key codes or none. Moves are mapped into Picture1's scale. Left-button
 * presses and releases go to the click tracker, whose verdict decides between a click, a
 * double-click or nothing. Each of these messages returns true even when no handler runs; every
 * other message returns false, so the caller passes it on to default processing.
 */
#include "platform/win32/MessageDelivery.h"

#include <windowsx.h>

#include <cstdint>
#include <optional>

namespace platform::win32 {

namespace {

// A move outside what pointerInScale maps calls no handler. Alt is not among the message's key
// flags, so it is read with GetKeyState; a negative result means the key is down.
void deliverMouseMove(WPARAM keys, LPARAM position, FormHandlers& handlers) {
    std::optional<ScalePoint> at = pointerInScale(GET_X_LPARAM(position), GET_Y_LPARAM(position));
    if (!at) return;
    const bool alt = GetKeyState(VK_MENU) < 0;
    handlers.onMouseMove(buttonState(keys & MK_LBUTTON, keys & MK_RBUTTON, keys & MK_MBUTTON),
                         shiftState(keys & MK_SHIFT, keys & MK_CONTROL, alt), at->x, at->y);
}

// An event of any other kind calls neither handler.
void deliverButton(ButtonEvent event, FormHandlers& handlers) {
    if (event == ButtonEvent::click) handlers.onClick();
    if (event == ButtonEvent::doubleClick) handlers.onDoubleClick();
}

bool overInnerArea(LPARAM position) { return isOverInnerArea(GET_X_LPARAM(position), GET_Y_LPARAM(position)); }

}  // namespace

bool deliverMessage(UINT message, WPARAM wParam, LPARAM lParam, FormHandlers& handlers, InputState& input) {
    switch (message) {
        case WM_CHAR:
            // One WM_CHAR may give several key codes or none, depending on what take returns for
            // this UTF-16 unit.
            for (std::int16_t code : input.keys.take(static_cast<char16_t>(wParam))) handlers.onKeyPress(code);
            return true;
        case WM_MOUSEMOVE:
            deliverMouseMove(wParam, lParam, handlers);
            return true;
        case WM_LBUTTONDOWN:
            // The tracker gets the press count and whether the point lies over the inner area, and
            // it alone decides what is delivered.
            deliverButton(input.clicks.press(1, overInnerArea(lParam)), handlers);
            return true;
        case WM_LBUTTONDBLCLK:  // the second press of a double-click
            deliverButton(input.clicks.press(2, overInnerArea(lParam)), handlers);
            return true;
        case WM_LBUTTONUP:
            deliverButton(input.clicks.release(overInnerArea(lParam)), handlers);
            return true;
        default:
            return false;
    }
}

}  // namespace platform::win32
