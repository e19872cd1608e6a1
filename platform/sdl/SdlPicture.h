#pragma once
// A frame picture as the SDL form holds it: its checked picture record, kept where the record lives, with
// the size and colour table read from it. Nothing picture-sized: a show decodes the record straight onto
// the window surface.

#include <SDL.h>

#include <array>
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
    // `record` must stay valid as long as the picture and be one that readPictureRecord accepted with
    // `layout` as the result, its pixels using the colour-table entries `usedEntries`.
    SdlPicture(std::span<const std::uint8_t> record, const PictureLayout& layout, const std::bitset<256>& usedEntries);

    std::span<const std::uint8_t> record() const { return record_; }
    int width() const { return layout_.width; }
    int height() const { return layout_.height; }
    const std::array<Rgb, 256>& palette() const { return layout_.palette; }
    const std::bitset<256>& usedEntries() const { return usedEntries_; }

    // The colour table as pixel values of `format`, a format of 4 bytes per pixel; mapped once for each
    // format met.
    const std::array<Uint32, 256>& coloursIn(const SDL_PixelFormat& format) const;

private:
    struct MappedColours {
        Uint32 format;
        std::array<Uint32, 256> pixels;
    };
    std::span<const std::uint8_t> record_;
    PictureLayout layout_;
    std::bitset<256> usedEntries_;
    mutable std::optional<MappedColours> mapped_;
};

// Checks the picture record of Image<imageNumber> and makes its picture; the record must outlive it. On
// failure returns null and sets `error` to a message that names the record and what is wrong with it.
std::shared_ptr<const SdlPicture> loadPicture(std::span<const std::uint8_t> record, int imageNumber,
                                              std::string& error);

}  // namespace platform::sdl
