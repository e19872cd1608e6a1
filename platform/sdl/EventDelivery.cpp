/*
 * Turns one SDL event into calls of Picture1's handlers or a request to the window. Typed text and
 * the keys that type none become key-press codes. Pointer motion over the inner area becomes a
 * mouse move with button and modifier states. Left-button presses and releases go through the
 * caller's ClickTracker, whose state spans events, so every press and release must reach the same
 * tracker in order.
 */
#include "platform/sdl/EventDelivery.h"

#include <cstdint>
#include <optional>

namespace platform::sdl {

namespace {

// Key-press codes of the keys that type no text.
std::optional<std::int16_t> controlKeyCode(SDL_Keycode key) {
    // Any other key gives nothing here: keys that type text arrive as SDL_TEXTINPUT, so they are
    // not counted twice.
    switch (key) {
        case SDLK_ESCAPE: return 27;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return 13;
        case SDLK_BACKSPACE: return 8;
        case SDLK_TAB: return 9;
        default: return std::nullopt;
    }
}

void deliverKey(FormHandlers& handlers, std::int16_t code) { handlers.onKeyPress(code); }

void deliverMouseMove(FormHandlers& handlers, const SDL_MouseMotionEvent& motion) {
    std::optional<ScalePoint> at = pointerInScale(motion.x, motion.y);
    // A pointer over the border or outside the surface gives no move at all.
    if (!at) return;
    // The motion event carries no modifier keys, so they are read from SDL's current state.
    const SDL_Keymod keys = SDL_GetModState();
    handlers.onMouseMove(buttonState(motion.state & SDL_BUTTON_LMASK, motion.state & SDL_BUTTON_RMASK,
                                     motion.state & SDL_BUTTON_MMASK),
                         shiftState(keys & KMOD_SHIFT, keys & KMOD_CTRL, keys & KMOD_ALT), at->x, at->y);
}

void deliverButton(FormHandlers& handlers, ButtonEvent event) {
    if (event == ButtonEvent::click) handlers.onClick();
    if (event == ButtonEvent::doubleClick) handlers.onDoubleClick();
}

}  // namespace

WindowRequest deliverEvent(const SDL_Event& event, FormHandlers& handlers, ClickTracker& clicks) {
    switch (event.type) {
        case SDL_TEXTINPUT:
            // One code per character, so "ab" calls onKeyPress twice.
            for (const std::int16_t code : keyCodesForText(event.text.text)) deliverKey(handlers, code);
            break;
        case SDL_KEYDOWN:
            if (const auto code = controlKeyCode(event.key.keysym.sym)) deliverKey(handlers, *code);
            break;
        case SDL_MOUSEMOTION:
            deliverMouseMove(handlers, event.motion);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Right and middle buttons give no clicks.
            if (event.button.button == SDL_BUTTON_LEFT) {
                // Checked at both press and release, since a click needs both over the inner area.
                const bool over = isOverInnerArea(event.button.x, event.button.y);
                // event.button.clicks is SDL's click count; a count of 2 gives a double-click on
                // the press.
                deliverButton(handlers, event.type == SDL_MOUSEBUTTONDOWN ? clicks.press(event.button.clicks, over)
                                                                          : clicks.release(over));
            }
            break;
        case SDL_WINDOWEVENT:
            // A size change gives the window a new, blank surface.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                return WindowRequest::repaint;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) return WindowRequest::close;
            break;
        case SDL_QUIT:
            return WindowRequest::close;
        default:
            break;
    }
    return WindowRequest::none;
}

}  // namespace platform::sdl
