#pragma once
// The services the window ZORPtoMOQ gets from its form runtime. viewer/ reaches the screen only through
// these; a backend (SDL2 for the program, a fake for the tests) implements them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace platform {

// A frame picture as the backend holds it, ready to show. The window never looks inside one; it only
// passes shared references around.
class Picture {
public:
    virtual ~Picture() = default;
};
using PictureRef = std::shared_ptr<const Picture>;

// The hidden image controls Image1 .. Image72, each holding one frame picture.
inline constexpr int imageControlCount = 72;

// The handlers that the window binds to its events: activation of the window, and the click,
// double-click, key-press and mouse-move events of its display surface Picture1.
class FormHandlers {
public:
    virtual void onActivate() = 0;
    virtual void onClick() = 0;
    virtual void onDoubleClick() = 0;
    // keyAscii: the character code of the key press (Escape is 27); the handler leaves it unchanged.
    virtual void onKeyPress(std::int16_t& keyAscii) = 0;
    // x, y: the pointer in Picture1's own scale. Button and shift states are delivered but not used.
    virtual void onMouseMove(std::int16_t button, std::int16_t shift, float& x, float& y) = 0;

protected:
    ~FormHandlers() = default;
};

// The operations that the window calls on its form. A failure inside any of them is fatal (fatalError).
class Form {
public:
    // The picture that image control Image<imageNumber> holds, imageNumber from 1 to imageControlCount.
    virtual PictureRef takePicture(int imageNumber) = 0;
    // Picture1 shows this picture from now on, unscaled at the top-left of its inner area; it is on the
    // screen no later than the next doEvents.
    virtual void showPicture(const PictureRef& picture) = 0;
    // Runs the handler of every pending window event, in order of arrival, and returns when none is left.
    virtual void doEvents() = 0;
    // Erases what was drawn on the window's own surface (nothing visible changes here).
    virtual void clear() = 0;
    // Closes the window and ends the program.
    [[noreturn]] virtual void end() = 0;

protected:
    ~Form() = default;
};

// Builds the window with Picture1 and Image1 .. Image72, lets makeWindow create the object that handles
// its events, shows the window with the keyboard focus on Picture1, and delivers the activation event.
// Does not return: the program ends inside a handler.
using WindowFactory = std::function<FormHandlers&(Form&)>;
[[noreturn]] void startForm(const WindowFactory& makeWindow);

// Reports a fault of the program or of its data and ends it with a failure status.
[[noreturn]] void fatalError(std::string_view message);

}  // namespace platform
