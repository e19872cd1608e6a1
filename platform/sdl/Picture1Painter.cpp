#include "platform/sdl/Picture1Painter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "platform/sdl/Picture1Geometry.h"

namespace platform::sdl {

namespace {

Uint32 pixelOf(const SDL_Surface& target, Colour colour) {
    return SDL_MapRGB(target.format, colour.red, colour.green, colour.blue);
}

bool fill(SDL_Surface& target, SDL_Rect area, Colour colour) {
    if (area.w <= 0 || area.h <= 0) return true;
    return SDL_FillRect(&target, &area, pixelOf(target, colour)) == 0;
}

// One ring of a sunken edge, `inset` pixels in from the surface's outline: the top and left sides in one
// colour, the bottom and right sides (which own the far corners) in the other.
bool paintEdgeRing(SDL_Surface& target, int inset, Colour topLeft, Colour bottomRight) {
    const int left = inset, top = inset;
    const int right = surfaceWidth - 1 - inset, bottom = surfaceHeight - 1 - inset;
    return fill(target, {left, top, right - left, 1}, topLeft) &&
           fill(target, {left, top, 1, bottom - top}, topLeft) &&
           fill(target, {left, bottom, right - left + 1, 1}, bottomRight) &&
           fill(target, {right, top, 1, bottom - top + 1}, bottomRight);
}

// Puts rows of the inner area onto the part of it that the target holds, writing only the pixels from
// the first to the last that differ, and bounds what changed: consecutive frames differ in a small part,
// and only that part need go to the screen.
class InnerAreaWriter {
public:
    explicit InnerAreaWriter(SDL_Surface& target)
        : target_(target),
          visibleWidth_(std::clamp(target.w - innerLeft, 0, innerWidth)),
          visibleRows_(std::clamp(target.h - innerTop, 0, innerHeight)) {}

    int visibleRows() const { return visibleRows_; }

    // Row `row` of the inner area, counted from its top; `pixels` holds the row's visible width or more.
    void write(int row, const Uint32* pixels) {
        Uint32* held = heldRow(row);
        if (visibleWidth_ == 0 || std::memcmp(held, pixels, visibleWidth_ * sizeof(Uint32)) == 0) return;
        const int first = firstDifference(held, pixels), last = lastDifference(held, pixels);
        std::memcpy(held + first, pixels + first, (last - first + 1) * sizeof(Uint32));
        if (!anyChange_) left_ = first, right_ = last, top_ = row, bottom_ = row;
        left_ = std::min(left_, first), right_ = std::max(right_, last);
        top_ = std::min(top_, row), bottom_ = std::max(bottom_, row);
        anyChange_ = true;
    }

    SDL_Rect changed() const {
        if (!anyChange_) return {innerLeft, innerTop, 0, 0};
        return {innerLeft + left_, innerTop + top_, right_ - left_ + 1, bottom_ - top_ + 1};
    }

private:
    // Rows that differ mostly differ in a short stretch: skip the equal ends a block at a time.
    static constexpr int block = 16;
    static bool sameBlock(const Uint32* a, const Uint32* b) { return std::memcmp(a, b, block * sizeof(Uint32)) == 0; }

    int firstDifference(const Uint32* a, const Uint32* b) const {
        int x = 0;
        while (x + block <= visibleWidth_ && sameBlock(a + x, b + x)) x += block;
        while (a[x] == b[x]) ++x;
        return x;
    }
    int lastDifference(const Uint32* a, const Uint32* b) const {
        int end = visibleWidth_;
        while (end >= block && sameBlock(a + end - block, b + end - block)) end -= block;
        while (a[end - 1] == b[end - 1]) --end;
        return end - 1;
    }

    Uint32* heldRow(int row) const {
        auto* bytes = static_cast<Uint8*>(target_.pixels) + static_cast<std::size_t>(innerTop + row) * target_.pitch;
        return reinterpret_cast<Uint32*>(bytes) + innerLeft;
    }

    SDL_Surface& target_;
    int visibleWidth_, visibleRows_;
    bool anyChange_ = false;
    int left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
};

// Builds each row of the picture in the target's pixels as it is decoded, runs as fills, and hands it
// to the writer; the columns beyond the picture's width (or the inner area's) show the background.
class PictureRowPainter final : public PictureSink {
public:
    PictureRowPainter(InnerAreaWriter& writer, const SdlPicture& picture, const SDL_PixelFormat& format,
                      Uint32 background)
        : writer_(writer), colours_(picture.coloursIn(format)), shownWidth_(std::min(picture.width(), innerWidth)) {
        std::fill(row_.begin() + shownWidth_, row_.end(), background);
    }

    void run(int, int x, int count, std::uint8_t index) override {
        std::fill_n(row_.data() + x, shown(x, count), colours_[index]);
    }
    void literal(int, int x, const std::uint8_t* indices, int count) override {
        Uint32* pixels = row_.data() + x;
        for (int i = 0, n = shown(x, count); i < n; ++i) pixels[i] = colours_[indices[i]];
    }
    void rowEnd(int topDownRow) override {
        if (topDownRow < writer_.visibleRows()) writer_.write(topDownRow, row_.data());
    }

private:
    // How many of `count` pixels from column x fall inside the inner area.
    int shown(int x, int count) const { return std::clamp(shownWidth_ - x, 0, count); }

    InnerAreaWriter& writer_;
    const std::array<Uint32, 256>& colours_;
    int shownWidth_;
    std::array<Uint32, innerWidth> row_;
};

// Paints the picture's rows and returns how many inner rows it covers, or nothing when the record cannot
// be read (then the target holds part of it; the form checks every record before it shows any).
std::optional<int> paintPictureRows(InnerAreaWriter& writer, const SdlPicture& picture,
                                    const SDL_PixelFormat& format, Uint32 background) {
    PictureRowPainter painter(writer, picture, format, background);
    std::string error;
    if (!readPictureRecord(picture.record(), painter, error)) {
        SDL_SetError("the picture's record cannot be read: %s", error.c_str());
        return std::nullopt;
    }
    return std::min(picture.height(), innerHeight);
}

}  // namespace

bool paintPicture1(SDL_Surface& target, const SdlPicture* picture) {
    SDL_SetClipRect(&target, nullptr);
    return paintEdgeRing(target, 0, picture1Colours::outerTopLeft, picture1Colours::outerBottomRight) &&
           paintEdgeRing(target, 1, picture1Colours::innerTopLeft, picture1Colours::innerBottomRight) &&
           paintInnerArea(target, picture).has_value();
}

std::optional<SDL_Rect> paintInnerArea(SDL_Surface& target, const SdlPicture* picture) {
    if (target.format->BytesPerPixel != sizeof(Uint32)) {
        SDL_SetError("Picture1 paints on surfaces of 4 bytes per pixel, not %d", target.format->BytesPerPixel);
        return std::nullopt;
    }
    if (SDL_MUSTLOCK(&target) && SDL_LockSurface(&target) != 0) return std::nullopt;
    InnerAreaWriter writer(target);
    const Uint32 background = pixelOf(target, picture1Colours::background);
    const std::optional<int> pictureRows = picture ? paintPictureRows(writer, *picture, *target.format, background) : 0;
    if (pictureRows) {
        std::array<Uint32, innerWidth> row;
        row.fill(background);
        for (int y = *pictureRows; y < writer.visibleRows(); ++y) writer.write(y, row.data());
    }
    if (SDL_MUSTLOCK(&target)) SDL_UnlockSurface(&target);
    if (!pictureRows) return std::nullopt;
    return writer.changed();
}

}  // namespace platform::sdl
