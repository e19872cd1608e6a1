/*
 * Decodes the icon file embedded in the program and gives its 32 x 32 16-colour image, held as
 * RGBA bytes, to SDL as the window's icon. Each failure is logged and then returns, so the window
 * keeps whatever icon it had.
 */
#include "platform/sdl/SdlWindowIcon.h"

#include <SDL.h>

#include <algorithm>

#include "platform/IconFile.h"
#include "platform/resources/EmbeddedIcon.h"

namespace platform {

void setWindowIcon(SDL_Window* window) {
    std::string error;
    const auto images = decodeIconFile(embeddedIconFile(), error);
    if (!images) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "The program's icon cannot be read: %s", error.c_str());
        return;
    }
    // Only the first image that is exactly 32 x 32 at 4 bits per pixel is taken; any other sizes
    // or depths in the file are passed over.
    const auto image = std::find_if(images->begin(), images->end(), [](const IconImage& candidate) {
        return candidate.width == 32 && candidate.height == 32 && candidate.bitsPerPixel == 4;
    });
    if (image == images->end()) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "The program's icon has no 32 x 32 16-colour image");
        return;
    }
    // SDL copies the pixels when it sets the icon, so the surface may borrow them for the call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image->rgba.data()),
                                                              image->width, image->height, 32, 4 * image->width,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "The window icon cannot be made: %s", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, surface);
    // The surface only borrows image->rgba, so freeing it releases SDL's wrapper and leaves the
    // pixels to the decoded images.
    SDL_FreeSurface(surface);
}

}  // namespace platform
