/*
 * Builds the form's frame pictures from checked records and maps their colour tables to surface
 * formats. loadPicture runs readPictureRecord with a sink that only notes which colour-table
 * indices the pixels use, and keeps the record, its layout and that set in an SdlPicture. Each
 * picture then maps its 256 colours lazily for whichever pixel format it is shown on.
 */
#include "platform/sdl/SdlPicture.h"

namespace platform::sdl {

namespace {

// Checking a record keeps none of its pixels, only which colour-table entries they use.
struct UsedEntries final : PictureSink {
    std::bitset<256> entries;

    // A run marks its single index whatever its length; a literal marks each of its `count`
    // indices, so repeats cost nothing extra.
    void run(int, int, int, std::uint8_t index) override { entries.set(index); }
    void literal(int, int, const std::uint8_t* indices, int count) override {
        for (int i = 0; i < count; ++i) entries.set(indices[i]);
    }
    void rowEnd(int) override {}
};

}  // namespace

SdlPicture::SdlPicture(std::span<const std::uint8_t> record, const PictureLayout& layout,
                       const std::bitset<256>& usedEntries)
    : record_(record), layout_(layout), usedEntries_(usedEntries) {}

const std::array<Uint32, 256>& SdlPicture::coloursIn(const SDL_PixelFormat& format) const {
    // One format is cached: a show on a surface of another format remaps all 256 entries and
    // replaces the cache, so alternating between two formats remaps every time.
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
    UsedEntries used;
    const std::optional<PictureLayout> layout = readPictureRecord(record, used, problem);
    if (!layout) {
        // For example, a bad record for image 7 gives "frame record Image7: " followed by what
        // readPictureRecord reported.
        error = "frame record Image" + std::to_string(imageNumber) + ": " + problem;
        return nullptr;
    }
    return std::make_shared<const SdlPicture>(record, *layout, used.entries);
}

}  // namespace platform::sdl
