#pragma once
// Turns one SDL event into the call of a handler of Picture1, without needing a window.

#include <SDL.h>

#include "platform/Form.h"
#include "platform/InputMapping.h"

namespace platform::sdl {

// What an event asks of the window itself rather than of Picture1's handlers.
enum class WindowRequest { none, repaint, close };

// Delivers `event` to `handlers`: typed text and the keys that type none (Escape, Return, Backspace, Tab)
// as key presses, pointer moves over the inner area, and clicks and double-clicks of the left button,
// which `clicks` follows from one event to the next. Returns what the event asks of the window.
WindowRequest deliverEvent(const SDL_Event& event, FormHandlers& handlers, ClickTracker& clicks);

}  // namespace platform::sdl
