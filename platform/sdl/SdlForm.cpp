#include "platform/sdl/SdlForm.h"

#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/sdl/EndSignals.h"
#include "platform/sdl/EventDelivery.h"
#include "platform/Picture1Geometry.h"
#include "platform/sdl/Picture1Painter.h"
#include "platform/sdl/SdlWindowIcon.h"
#include "platform/sdl/WindowCentring.h"
#include "platform/sdl/WindowControls.h"

namespace platform::sdl {

namespace {

constexpr char windowCaption[] =
    "ZORP to MOQ    in 3Lifts       SpaceBar:NextLift       +-*/,.mouse       ESC:Quit";
static_assert(sizeof windowCaption - 1 == 81);

[[noreturn]] void fatalSdlError(const std::string& what) { fatalError(what + ": " + SDL_GetError()); }

void startVideo() {
    endOnSignals();
    // Plain shared-memory images instead of a software GL context: a tenth of the memory, faster updates.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Window, surface and pointer mapping are in physical pixels at every screen density.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
    // A click that activates the window also reaches Picture1.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) fatalSdlError("cannot open the display");
    // Without a display SDL falls back to drivers that draw nowhere; the window would run unseen.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy") {
        SDL_Quit();
        fatalError("cannot open the display: there is no screen to show the window on");
    }
}

// The one place where the window is made.
SDL_Window* createWindow() {
    SDL_Window* window = SDL_CreateWindow(windowCaption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          clientWidth, clientHeight, SDL_WINDOW_HIDDEN);
    if (!window) fatalSdlError("cannot create the window");
    SDL_SetWindowMinimumSize(window, clientWidth, clientHeight);
    SDL_SetWindowMaximumSize(window, clientWidth, clientHeight);
    setWindowIcon(window);
    // Window managers read the window's hints, and place its frame, when it asks to be shown: all of it is
    // settled before then.
    keepOnlyTitleBarAndBorder(window);
    centreWithFrame(window);
    return window;
}

}  // namespace

SdlForm::SdlForm(const RecordSource& records) {
    startVideo();
    // Cheap: a picture is its checked record, nothing is decoded into memory.
    images_ = makeImageControls(records, loadPicture);
    window_.reset(createWindow());
    // Where SDL gives the window no surface (displays of 8 or 30 bits), start-up stops before it shows.
    windowSurface();
}

SdlForm::~SdlForm() = default;

void SdlForm::show(FormHandlers& handlers) {
    handlers_ = &handlers;
    SDL_ShowWindow(window_.get());
    // Picture1 is the window's only control, so the window's keyboard focus is Picture1's.
    SDL_RaiseWindow(window_.get());
    SDL_SetWindowInputFocus(window_.get());
    SDL_StartTextInput();
    repaint();
}

void SdlForm::runEventLoop() {
    // Polled: SDL_WaitEvent wakes itself with an event that it sends to the window over a second X
    // connection, which the server may take after a handler has ended the program and destroyed the
    // window; Xlib then ends the process with status 1.
    for (;;) {
        doEvents();
        SDL_Delay(1);
    }
}

PictureRef SdlForm::takePicture(int imageNumber) { return pictureOf(images_, imageNumber); }

void SdlForm::showPicture(const PictureRef& picture) {
    auto next = std::dynamic_pointer_cast<const SdlPicture>(picture);
    if (!next) fatalError("Picture1 was given no picture to show");
    const std::shared_ptr<const SdlPicture> previous = std::exchange(shown_, next);
    SDL_Surface& target = windowSurface();
    if (!painter_.painted(target)) return repaint();  // a new window surface holds nothing yet
    if (next == previous) return;                       // a held frame is already on the screen
    const std::optional<SDL_Rect> changed = painter_.paintInnerArea(target, next.get());
    if (!changed) fatalSdlError("cannot show the picture");
    if (!SDL_RectEmpty(&*changed) && SDL_UpdateWindowSurfaceRects(window_.get(), &*changed, 1) != 0) {
        fatalSdlError("cannot update the window");
    }
}

void SdlForm::doEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (deliverEvent(event, *handlers_, clicks_)) {
            case WindowRequest::repaint: repaint(); break;
            case WindowRequest::close: closeRequested(); break;
            case WindowRequest::none: break;
        }
    }
}

// Picture1 covers the whole client area, so the window holds no drawing of its own to erase.
void SdlForm::clear() {}

void SdlForm::end() {
    window_.reset();
    SDL_Quit();
    std::exit(EXIT_SUCCESS);
}

// The window has no close box; a close request that reaches it anyway quits as Escape does.
void SdlForm::closeRequested() {
    clear();
    end();
}

SDL_Surface& SdlForm::windowSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (!surface) fatalSdlError("cannot get the window surface");
    return *surface;
}

void SdlForm::repaint() {
    SDL_Surface& target = windowSurface();
    if (!painter_.paintAll(target, shown_.get())) fatalSdlError("cannot paint Picture1");
    if (SDL_UpdateWindowSurface(window_.get()) != 0) fatalSdlError("cannot update the window");
}

}  // namespace platform::sdl

void platform::runForm(const WindowFactory& makeWindow, const RecordSource& records) {
    sdl::SdlForm form(records);
    FormHandlers& handlers = makeWindow(form);
    form.show(handlers);
    handlers.onActivate();
    form.runEventLoop();
}
