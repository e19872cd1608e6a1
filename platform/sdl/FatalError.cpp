#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Form.h"
#include "platform/sdl/EndSignals.h"

void platform::fatalError(std::string_view message) {
    const std::string text(message);
    std::fprintf(stderr, "ZORPtoMOQ: %s\n", text.c_str());
    platform::sdl::signalsEndWithFailure();
    // A message box needs a display; without one, stderr is all there is.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "ZORPtoMOQ", text.c_str(), nullptr);
    SDL_Quit();
    std::exit(EXIT_FAILURE);
}
