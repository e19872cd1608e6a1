// SDL events, made by hand, delivered to handlers that log what they receive. No display needed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/EventDelivery.h"
#include "tests/LoggingHandlers.h"

namespace {

using platform::sdl::WindowRequest;

// The event is zeroed first and strncpy copies at most one byte less than the buffer, so the text
// always ends in a zero; longer text is cut.
SDL_Event text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    return event;
}

// repeat marks the key-downs SDL sends while a key is held.
SDL_Event keyDown(SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

// buttons is the held-button mask that SDL reports in motion.state, e.g. SDL_BUTTON_LMASK for the
// left button.
SDL_Event motion(int x, int y, Uint32 buttons = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = buttons;
    return event;
}

// clicks is SDL's count of quick successive presses: 1 for a single press, 2 for the second press
// of a double-click.
SDL_Event button(Uint32 type, Uint8 which, int clicks, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = which;
    event.button.clicks = static_cast<Uint8>(clicks);
    event.button.x = x;
    event.button.y = y;
    return event;
}
SDL_Event press(int clicks, int x = 100, int y = 100, Uint8 which = SDL_BUTTON_LEFT) {
    return button(SDL_MOUSEBUTTONDOWN, which, clicks, x, y);
}
// A release always carries a click count of 1, so the cases tell single from double clicks by
// their presses alone.
SDL_Event release(int x = 100, int y = 100, Uint8 which = SDL_BUTTON_LEFT) {
    return button(SDL_MOUSEBUTTONUP, which, 1, x, y);
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    return event;
}

TEST(DeliverEvent, EachEventReachesItsHandler) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        std::vector<std::string> log;
    };
    // Moves map as in the window tests: (949, 550) with the left button held logs button 1, 947 *
    // 14.8828 / 948 and 548 * 0.0390625. A click needs both press and release over the inner area,
    // and keys that type text log only through the text event, so key-downs for a, KP_PLUS and
    // space log nothing.
    const Case cases[] = {
        {"typed text, one key press per character", {text("+a")}, {"key 43", "key 97"}},
        {"a character beyond 16 bits", {text("\xF0\x90\x80\xAB")}, {"key -3"}},
        {"keys that type nothing", {keyDown(SDLK_ESCAPE), keyDown(SDLK_RETURN), keyDown(SDLK_KP_ENTER),
                                     keyDown(SDLK_BACKSPACE), keyDown(SDLK_TAB)},
         {"key 27", "key 13", "key 13", "key 8", "key 9"}},
        {"a held key repeats", {keyDown(SDLK_ESCAPE), keyDown(SDLK_ESCAPE, true)}, {"key 27", "key 27"}},
        {"keys that type text come as text only", {keyDown(SDLK_a), keyDown(SDLK_KP_PLUS), keyDown(SDLK_SPACE)}, {}},
        {"pointer over the inner area", {motion(2, 2), motion(949, 550, SDL_BUTTON_LMASK)},
         {"move 0 0 0 0", "move 1 0 14.8670912 21.40625"}},
        {"pointer over the border or outside", {motion(1, 300), motion(950, 300), motion(-4, 300)}, {}},
        {"click", {press(1), release()}, {"click"}},
        {"double-click and a third press", {press(1), release(), press(2), release(), press(3), release()},
         {"click", "doubleclick", "click"}},
        {"pressed over the border", {press(1, 1, 1), release()}, {}},
        {"released over the border", {press(1), release(950, 100)}, {}},
        {"right and middle buttons", {press(1, 100, 100, SDL_BUTTON_RIGHT), release(100, 100, SDL_BUTTON_RIGHT),
                                      press(2, 100, 100, SDL_BUTTON_MIDDLE)},
         {}},
    };
    for (const Case& c : cases) {
        // Each case gets fresh handlers and a fresh ClickTracker, so press counts and click state
        // never carry from one case to the next; every event must return WindowRequest::none.
        LoggingHandlers handlers;
        platform::ClickTracker clicks;
        for (const SDL_Event& event : c.events) {
            EXPECT_EQ(platform::sdl::deliverEvent(event, handlers, clicks), WindowRequest::none) << c.name;
        }
        EXPECT_EQ(handlers.log, c.log) << c.name;
    }
}

TEST(DeliverEvent, WindowEventsComeBackAsRequests) {
    struct Case {
        const char* name;
        SDL_Event event;
        WindowRequest request;
    };
    // Window events log nothing and only come back as requests; gaining focus asks for nothing.
    const Case cases[] = {
        {"exposed", windowEvent(SDL_WINDOWEVENT_EXPOSED), WindowRequest::repaint},
        {"close", windowEvent(SDL_WINDOWEVENT_CLOSE), WindowRequest::close},
        {"quit", quit(), WindowRequest::close},
        {"focus", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), WindowRequest::none},
    };
    for (const Case& c : cases) {
        LoggingHandlers handlers;
        platform::ClickTracker clicks;
        EXPECT_EQ(platform::sdl::deliverEvent(c.event, handlers, clicks), c.request) << c.name;
        EXPECT_TRUE(handlers.log.empty()) << c.name;
    }
}

}  // namespace
