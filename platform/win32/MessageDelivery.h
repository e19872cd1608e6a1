#pragma once
// Turns one input message of Picture1 into the call of one of its handlers, without needing a window.

#include <windows.h>

#include "platform/Form.h"
#include "platform/InputMapping.h"

namespace platform::win32 {

// What Picture1's input keeps from one message to the next.
struct InputState {
    ClickTracker clicks;
    Utf16KeyCodes keys;
};

// Delivers the message to `handlers`: typed characters (WM_CHAR) as key presses, pointer moves over the
// inner area in Picture1's scale, and clicks and double-clicks of the left button. Positions are Picture1's
// client pixels, which are the window's. Returns whether the message was one of these.
bool deliverMessage(UINT message, WPARAM wParam, LPARAM lParam, FormHandlers& handlers, InputState& input);

}  // namespace platform::win32
