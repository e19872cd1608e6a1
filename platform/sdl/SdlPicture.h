#pragma once
// A frame picture as the SDL form holds it: an 8-bit surface with its own palette, a quarter of the
// memory of a 32-bit copy; the blit to the window surface converts it on the way.

#include <SDL.h>

#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/Form.h"
#include "platform/PictureRecord.h"

namespace platform::sdl {

class SdlPicture final : public Picture {
public:
    // Takes ownership of `surface`, an 8-bit surface with a palette.
    explicit SdlPicture(SDL_Surface* surface);
    SDL_Surface& surface() const { return *surface_; }
    // The palette entries that some pixel uses.
    const std::bitset<256>& usedEntries() const { return usedEntries_; }

private:
    struct FreeSurface {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    std::unique_ptr<SDL_Surface, FreeSurface> surface_;
    std::bitset<256> usedEntries_;
};

// The decoded picture as an SdlPicture, or null (SDL_GetError says why).
std::shared_ptr<const SdlPicture> makeSdlPicture(const IndexedPicture& decoded);

// Decodes the picture record of Image<imageNumber>. On failure returns null and sets `error` to a
// message that names the record and what is wrong with it.
std::shared_ptr<const SdlPicture> loadPicture(std::span<const std::uint8_t> record, int imageNumber,
                                              std::string& error);

// The part of `next`, in its own pixels, that looks different from `shown` at the same place: nothing
// when the two look alike, the whole of `next` when their sizes or the colours they use differ.
std::optional<SDL_Rect> differingArea(const SdlPicture& shown, const SdlPicture& next);

}  // namespace platform::sdl
