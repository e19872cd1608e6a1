#pragma once
// The form runtime on SDL2: the window ZORPtoMOQ with its display surface Picture1 drawn on the window
// surface, and the pictures of Image1 .. Image72.

#include <SDL.h>

#include <memory>

#include "platform/Form.h"
#include "platform/FormStart.h"
#include "platform/ImageControls.h"
#include "platform/InputMapping.h"
#include "platform/sdl/Picture1Painter.h"
#include "platform/sdl/SdlPicture.h"

namespace platform::sdl {

class SdlForm final : public Form {
public:
    // Starts SDL's video, makes the picture of each image control from its record (which must outlive
    // the form) and builds the window, still hidden. Any failure is fatal, a damaged record included.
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

    [[noreturn]] void closeRequested();
    SDL_Surface& windowSurface();
    // Paints the whole of Picture1 and puts it on the screen.
    void repaint();

    QuitVideo video_;  // first member, so SDL is shut down after everything below is freed
    ImageControls images_;
    std::unique_ptr<SDL_Window, DestroyWindow> window_;
    FormHandlers* handlers_ = nullptr;
    std::shared_ptr<const SdlPicture> shown_;
    Picture1Painter painter_;
    ClickTracker clicks_;
};

}  // namespace platform::sdl
