// The reader against an independent decoder: SDL2 reads each frame's bitmap file into an 8-bit surface,
// which must hold the same palette and the same pixels, row for row.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/PictureRecord.h"
#include "tests/FrameFiles.h"

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface loadWithSdl(const std::vector<std::uint8_t>& record) {
    // The bitmap file starts 8 bytes into the record; SDL is given only the bytes from there on.
    constexpr std::size_t bitmapStart = 8;
    SDL_RWops* stream = SDL_RWFromConstMem(record.data() + bitmapStart, int(record.size() - bitmapStart));
    // The argument 1 makes SDL close the stream itself; the surface is null on failure and freed
    // by SDL_FreeSurface otherwise.
    return Surface(SDL_LoadBMP_RW(stream, 1), SDL_FreeSurface);
}

TEST(FrameSdlDecode, MatchesTheReaderOnEveryFrame) {
    for (int n = 1; n <= 72; ++n) {
        SCOPED_TRACE("Image" + std::to_string(n));
        const std::vector<std::uint8_t> record = committedFrameFile(n);
        std::string error;
        const auto picture = platform::decodePictureRecord(record, error);
        ASSERT_TRUE(picture) << error;
        const Surface surface = loadWithSdl(record);
        ASSERT_TRUE(surface) << SDL_GetError();
        // An 8-bit indexed surface keeps palette indices, so its bytes compare directly with the
        // reader's pixels.
        ASSERT_EQ(surface->format->format, SDL_PIXELFORMAT_INDEX8);
        ASSERT_EQ(surface->w, picture->width);
        ASSERT_EQ(surface->h, picture->height);
        const SDL_Palette& palette = *surface->format->palette;
        // All 256 palette entries are compared, used or not.
        ASSERT_EQ(palette.ncolors, 256);
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(picture->palette[i], (platform::Rgb{palette.colors[i].r, palette.colors[i].g, palette.colors[i].b}))
                << "colour " << i;
        for (int y = 0; y < surface->h; ++y) {
            // SDL rows start pitch bytes apart, which can exceed the width; the reader's rows are
            // packed, width bytes apart.
            const auto* sdlRow = static_cast<const std::uint8_t*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch;
            const auto readerRow = picture->pixels.begin() + std::ptrdiff_t(y) * picture->width;
            ASSERT_TRUE(std::equal(readerRow, readerRow + picture->width, sdlRow)) << "row " << y;
        }
    }
}

}  // namespace
