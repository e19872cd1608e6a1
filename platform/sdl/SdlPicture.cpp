#include "platform/sdl/SdlPicture.h"

#include <array>
#include <cstring>

namespace platform::sdl {

namespace {

std::string recordName(int imageNumber) { return "frame record Image" + std::to_string(imageNumber); }

// Decodes the record of Image<imageNumber>; a failure's message names the record.
std::optional<IndexedPicture> decodeNamedRecord(std::span<const std::uint8_t> record, int imageNumber,
                                                std::string& error) {
    std::string problem;
    std::optional<IndexedPicture> decoded = decodePictureRecord(record, problem);
    if (!decoded) error = recordName(imageNumber) + ": " + problem;
    return decoded;
}

const Uint8* row(const SDL_Surface& surface, int y) {
    return static_cast<const Uint8*>(surface.pixels) + static_cast<std::size_t>(y) * surface.pitch;
}

// Equal bytes mean equal colours only where both palettes agree on every entry either picture uses.
bool sameColoursForUsedEntries(const SdlPicture& a, const SdlPicture& b) {
    const std::bitset<256> used = a.usedEntries() | b.usedEntries();
    const SDL_Color* coloursA = a.surface().format->palette->colors;
    const SDL_Color* coloursB = b.surface().format->palette->colors;
    for (std::size_t i = 0; i < used.size(); ++i) {
        const bool same = coloursA[i].r == coloursB[i].r && coloursA[i].g == coloursB[i].g &&
                          coloursA[i].b == coloursB[i].b;
        if (used[i] && !same) return false;
    }
    return true;
}

}  // namespace

SdlPicture::SdlPicture(SDL_Surface* surface) : surface_(surface) {
    for (int y = 0; y < surface->h; ++y) {
        const Uint8* pixels = row(*surface, y);
        for (int x = 0; x < surface->w; ++x) usedEntries_.set(pixels[x]);
    }
}

std::shared_ptr<const SdlPicture> makeSdlPicture(const IndexedPicture& decoded) {
    if (decoded.width <= 0 || decoded.height <= 0 ||
        decoded.pixels.size() != static_cast<std::size_t>(decoded.width) * decoded.height) {
        SDL_SetError("%zu pixels do not make a %d x %d picture", decoded.pixels.size(), decoded.width,
                     decoded.height);
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, decoded.width, decoded.height, 8, SDL_PIXELFORMAT_INDEX8);
    if (!surface) return nullptr;
    std::array<SDL_Color, 256> colours;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = {decoded.palette[i].red, decoded.palette[i].green, decoded.palette[i].blue, SDL_ALPHA_OPAQUE};
    }
    if (SDL_SetPaletteColors(surface->format->palette, colours.data(), 0, 256) != 0) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    for (int y = 0; y < decoded.height; ++y) {
        std::memcpy(static_cast<Uint8*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                    decoded.pixels.data() + static_cast<std::size_t>(y) * decoded.width, decoded.width);
    }
    return std::make_shared<const SdlPicture>(surface);
}

std::shared_ptr<const SdlPicture> loadPicture(std::span<const std::uint8_t> record, int imageNumber,
                                              std::string& error) {
    const std::optional<IndexedPicture> decoded = decodeNamedRecord(record, imageNumber, error);
    if (!decoded) return nullptr;
    auto picture = makeSdlPicture(*decoded);
    if (!picture) error = recordName(imageNumber) + ": cannot hold the picture: " + SDL_GetError();
    return picture;
}

std::optional<SDL_Rect> differingArea(const SdlPicture& shown, const SdlPicture& next) {
    const SDL_Surface& a = shown.surface();
    const SDL_Surface& b = next.surface();
    const SDL_Rect whole{0, 0, b.w, b.h};
    if (a.w != b.w || a.h != b.h || !sameColoursForUsedEntries(shown, next)) return whole;
    // The box grows row by row. Only the columns outside it can widen it, and they are searched byte by
    // byte only when a block compare finds a difference there.
    int left = b.w, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < b.h; ++y) {
        const Uint8* rowA = row(a, y);
        const Uint8* rowB = row(b, y);
        if (std::memcmp(rowA, rowB, b.w) == 0) continue;
        if (std::memcmp(rowA, rowB, left) != 0) {
            left = 0;
            while (rowA[left] == rowB[left]) ++left;
        }
        if (std::memcmp(rowA + right + 1, rowB + right + 1, b.w - right - 1) != 0) {
            right = b.w - 1;
            while (rowA[right] == rowB[right]) --right;
        }
        if (top < 0) top = y;
        bottom = y;
    }
    if (top < 0) return std::nullopt;
    return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace platform::sdl
