#include "platform/sdl/SdlPicture.h"

namespace platform::sdl {

namespace {

// Checking a record keeps none of its pixels.
struct IgnorePixels final : PictureSink {
    void run(int, int, int, std::uint8_t) override {}
    void literal(int, int, const std::uint8_t*, int) override {}
    void rowEnd(int) override {}
};

}  // namespace

SdlPicture::SdlPicture(std::span<const std::uint8_t> record, const PictureLayout& layout)
    : record_(record), layout_(layout) {}

const std::array<Uint32, 256>& SdlPicture::coloursIn(const SDL_PixelFormat& format) const {
    if (!mapped_ || mapped_->format != format.format) {
        MappedColours colours{format.format, {}};
        for (std::size_t i = 0; i < colours.pixels.size(); ++i) {
            const Rgb c = layout_.palette[i];
            colours.pixels[i] = SDL_MapRGB(&format, c.red, c.green, c.blue);
        }
        mapped_ = colours;
    }
    return mapped_->pixels;
}

std::shared_ptr<const SdlPicture> loadPicture(std::span<const std::uint8_t> record, int imageNumber,
                                              std::string& error) {
    std::string problem;
    IgnorePixels ignore;
    const std::optional<PictureLayout> layout = readPictureRecord(record, ignore, problem);
    if (!layout) {
        error = "frame record Image" + std::to_string(imageNumber) + ": " + problem;
        return nullptr;
    }
    return std::make_shared<const SdlPicture>(record, *layout);
}

}  // namespace platform::sdl
