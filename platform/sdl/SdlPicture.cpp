#include "platform/sdl/SdlPicture.h"

#include <utility>

namespace platform::sdl {

namespace {

// Checking a record keeps none of its pixels, only where each row's codes stand and which entries the
// pixels use.
struct RowCodesSink final : PictureSink {
    SdlPicture::RowCodes codes{std::vector<std::span<const std::uint8_t>>(framePictureHeight), {}};

    void run(int, int, int, std::uint8_t index) override { codes.usedEntries.set(index); }
    void literal(int, int, const std::uint8_t* indices, int count) override {
        for (int i = 0; i < count; ++i) codes.usedEntries.set(indices[i]);
    }
    void rowEnd(int topDownRow, std::span<const std::uint8_t> rowCodes) override {
        codes.rows[topDownRow] = rowCodes;
    }
};

}  // namespace

SdlPicture::SdlPicture(std::span<const std::uint8_t> record, const PictureLayout& layout, RowCodes codes)
    : record_(record), layout_(layout), codes_(std::move(codes)) {}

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
    RowCodesSink sink;
    const std::optional<PictureLayout> layout = readPictureRecord(record, sink, problem);
    if (!layout) {
        error = "frame record Image" + std::to_string(imageNumber) + ": " + problem;
        return nullptr;
    }
    return std::make_shared<const SdlPicture>(record, *layout, std::move(sink.codes));
}

}  // namespace platform::sdl
