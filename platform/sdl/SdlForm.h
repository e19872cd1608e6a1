#pragma once
// The form runtime on SDL2: the window ZORPtoMOQ with its display surface Picture1 drawn on the window
// surface, and the pictures of Image1 .. Image72 held as 8-bit surfaces.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/Form.h"
#include "platform/PictureRecord.h"
#include "platform/sdl/InputMapping.h"

namespace platform::sdl {

// Where the form finds the picture record of image control Image<imageNumber>.
using RecordSource = std::function<std::span<const std::uint8_t>(int imageNumber)>;

// A frame picture as an 8-bit surface with its own palette: a quarter of the memory of a 32-bit copy,
// and the blit to the window surface converts it on the way.
class SdlPicture final : public Picture {
public:
    explicit SdlPicture(SDL_Surface* surface) : surface_(surface) {}
    SDL_Surface& surface() const { return *surface_; }

private:
    struct FreeSurface {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    std::unique_ptr<SDL_Surface, FreeSurface> surface_;
};

// The decoded picture as an SdlPicture, or null (SDL_GetError says why).
std::shared_ptr<const SdlPicture> makeSdlPicture(const IndexedPicture& decoded);

// Decodes the picture record of Image<imageNumber>. On failure returns null and sets `error` to a
// message that names the record and what is wrong with it.
std::shared_ptr<const SdlPicture> loadPicture(std::span<const std::uint8_t> record, int imageNumber,
                                              std::string& error);

class SdlForm final : public Form {
public:
    // Starts SDL's video, loads the pictures of all image controls and builds the window, still hidden.
    // Any failure is fatal.
    explicit SdlForm(const RecordSource& records);
    SdlForm(const SdlForm&) = delete;
    SdlForm& operator=(const SdlForm&) = delete;
    ~SdlForm();

    // Shows the window centred, with the keyboard focus on Picture1. From then on doEvents delivers the
    // events of the window and of Picture1 to `handlers`.
    void show(FormHandlers& handlers);
    // Delivers events as they come, for a window whose activation handler has returned.
    [[noreturn]] void runEventLoop();

    PictureRef takePicture(int imageNumber) override;
    void showPicture(const PictureRef& picture) override;
    void doEvents() override;
    void clear() override;
    [[noreturn]] void end() override;

private:
    struct QuitVideo {
        ~QuitVideo() { SDL_Quit(); }
    };
    struct DestroyWindow {
        void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    };

    void dispatch(const SDL_Event& event);
    void deliverKey(std::int16_t code);
    void deliverMouseMove(const SDL_MouseMotionEvent& motion);
    void deliverButton(ButtonEvent event);
    [[noreturn]] void closeRequested();
    SDL_Surface& windowSurface();
    void present(const SDL_Rect* area);

    QuitVideo video_;  // first member, so SDL is shut down after everything below is freed
    std::array<std::shared_ptr<const SdlPicture>, imageControlCount> images_;
    std::unique_ptr<SDL_Window, DestroyWindow> window_;
    FormHandlers* handlers_ = nullptr;
    PictureRef shown_;
    ClickTracker clicks_;
};

// Builds the form from `records`, lets makeWindow create the object that handles its events, shows the
// window and delivers the activation event. Does not return.
[[noreturn]] void runForm(const WindowFactory& makeWindow, const RecordSource& records);

}  // namespace platform::sdl
