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

// Where the inner area lies in a target, and the box around what was written to it.
class InnerArea {
public:
    explicit InnerArea(SDL_Surface& target)
        : target_(target),
          visibleWidth_(std::clamp(target.w - innerLeft, 0, innerWidth)),
          visibleRows_(visibleWidth_ > 0 ? std::clamp(target.h - innerTop, 0, innerHeight) : 0) {}

    int visibleWidth() const { return visibleWidth_; }
    int visibleRows() const { return visibleRows_; }

    // Columns `first` to `last` of row `row`, counted from the inner area's top-left, for writing.
    Uint32* pixels(int row, int first, int last) {
        if (top_ > bottom_) left_ = first, right_ = last, top_ = row, bottom_ = row;
        left_ = std::min(left_, first), right_ = std::max(right_, last);
        top_ = std::min(top_, row), bottom_ = std::max(bottom_, row);
        auto* bytes = static_cast<Uint8*>(target_.pixels) + static_cast<std::size_t>(innerTop + row) * target_.pitch;
        return reinterpret_cast<Uint32*>(bytes) + innerLeft + first;
    }

    SDL_Rect written() const {
        if (top_ > bottom_) return {innerLeft, innerTop, 0, 0};
        return {innerLeft + left_, innerTop + top_, right_ - left_ + 1, bottom_ - top_ + 1};
    }

private:
    SDL_Surface& target_;
    int visibleWidth_, visibleRows_;
    int left_ = 0, right_ = -1, top_ = 0, bottom_ = -1;
};

void fillBackground(InnerArea& area, int row, int first, Uint32 background) {
    if (first >= area.visibleWidth()) return;
    std::fill_n(area.pixels(row, first, area.visibleWidth() - 1), area.visibleWidth() - first, background);
}

// Rows that differ mostly differ in a short stretch: skip the equal ends a block at a time.
constexpr int compareBlock = 16;

int firstDifference(const std::uint8_t* a, const std::uint8_t* b, int width) {
    int x = 0;
    while (x + compareBlock <= width && std::memcmp(a + x, b + x, compareBlock) == 0) x += compareBlock;
    while (a[x] == b[x]) ++x;
    return x;
}

int lastDifference(const std::uint8_t* a, const std::uint8_t* b, int width) {
    int end = width;
    while (end >= compareBlock && std::memcmp(a + end - compareBlock, b + end - compareBlock, compareBlock) == 0)
        end -= compareBlock;
    while (a[end - 1] == b[end - 1]) --end;
    return end - 1;
}

// Builds each row of the picture as colour-table indices while it is decoded, then puts onto the target
// what differs from the row that it shows (or the whole row, where what it shows is not known).
class RowWriter final : public PictureSink {
public:
    RowWriter(InnerArea& area, std::uint8_t* shownIndices, const std::array<Uint32, 256>& colours, int width,
              bool knownRows, Uint32 background)
        : area_(area),
          shown_(shownIndices),
          colours_(colours),
          width_(width),
          knownRows_(knownRows),
          background_(background) {}

    void run(int, int x, int count, std::uint8_t index) override {
        std::memset(row_.data() + x, index, clipped(x, count));
    }
    void literal(int, int x, const std::uint8_t* indices, int count) override {
        std::memcpy(row_.data() + x, indices, clipped(x, count));
    }
    void rowEnd(int topDownRow) override {
        if (topDownRow >= area_.visibleRows() || width_ == 0) return;
        std::uint8_t* shown = shown_ + static_cast<std::size_t>(topDownRow) * innerWidth;
        if (!knownRows_) {
            write(topDownRow, 0, width_ - 1, shown);
            fillBackground(area_, topDownRow, width_, background_);
        } else if (std::memcmp(shown, row_.data(), width_) != 0) {
            write(topDownRow, firstDifference(shown, row_.data(), width_), lastDifference(shown, row_.data(), width_),
                  shown);
        }
    }

private:
    // How many of `count` pixels from column x fall inside the visible inner area.
    int clipped(int x, int count) const { return std::clamp(width_ - x, 0, count); }

    // Puts columns `first` to `last` of the built row onto the target and remembers them as shown.
    void write(int row, int first, int last, std::uint8_t* shown) {
        Uint32* pixels = area_.pixels(row, first, last);
        for (int x = first; x <= last; ++x) pixels[x - first] = colours_[row_[x]];
        std::memcpy(shown + first, row_.data() + first, last - first + 1);
    }

    InnerArea& area_;
    std::uint8_t* shown_;
    const std::array<Uint32, 256>& colours_;
    int width_;
    bool knownRows_;
    Uint32 background_;
    std::array<std::uint8_t, innerWidth> row_{};
};

}  // namespace

bool Picture1Painter::paintAll(SDL_Surface& target, const SdlPicture* picture) {
    SDL_SetClipRect(&target, nullptr);
    target_ = nullptr;  // the inner area is painted afresh
    return paintEdgeRing(target, 0, picture1Colours::outerTopLeft, picture1Colours::outerBottomRight) &&
           paintEdgeRing(target, 1, picture1Colours::innerTopLeft, picture1Colours::innerBottomRight) &&
           paintInnerArea(target, picture).has_value();
}

std::optional<SDL_Rect> Picture1Painter::paintInnerArea(SDL_Surface& target, const SdlPicture* picture) {
    if (target.format->BytesPerPixel != sizeof(Uint32)) {
        SDL_SetError("Picture1 paints on surfaces of 4 bytes per pixel, not %d", target.format->BytesPerPixel);
        return std::nullopt;
    }
    InnerArea area(target);
    const int width = picture ? std::min(picture->width(), area.visibleWidth()) : 0;
    const int rows = picture ? std::min(picture->height(), area.visibleRows()) : 0;
    const std::array<Uint32, 256> colours = picture ? picture->coloursIn(*target.format) : colours_;
    const std::bitset<256> used = picture ? picture->usedEntries() : std::bitset<256>();

    // Equal indices look alike where both colour tables agree on every entry either picture uses.
    const bool targetKnown = target_ == &target;
    bool rowsKnown = targetKnown && rows == coveredRows_ && width == coveredWidth_;
    for (std::size_t entry = 0; rowsKnown && entry < used.size(); ++entry) {
        if ((used[entry] || used_[entry]) && colours[entry] != colours_[entry]) rowsKnown = false;
    }
    indices_.resize(static_cast<std::size_t>(innerWidth) * innerHeight);
    target_ = nullptr;  // until the target holds all of the new picture

    if (SDL_MUSTLOCK(&target) && SDL_LockSurface(&target) != 0) return std::nullopt;
    const Uint32 background = pixelOf(target, picture1Colours::background);
    std::string error;
    bool painted = true;
    if (picture) {
        RowWriter writer(area, indices_.data(), colours, width, rowsKnown, background);
        painted = readPictureRecord(picture->record(), writer, error).has_value();
    }
    // Below the picture the background shows; a known target holds it already below the rows that the
    // picture before covered.
    const int backgroundEnd = targetKnown ? std::max(rows, coveredRows_) : area.visibleRows();
    for (int row = rows; painted && row < backgroundEnd; ++row) fillBackground(area, row, 0, background);
    if (SDL_MUSTLOCK(&target)) SDL_UnlockSurface(&target);
    if (!painted) {
        // The target holds part of it; the form checks every record before it shows any.
        SDL_SetError("the picture's record cannot be read: %s", error.c_str());
        return std::nullopt;
    }
    target_ = &target;
    colours_ = colours;
    used_ = used;
    coveredRows_ = rows;
    coveredWidth_ = width;
    return area.written();
}

}  // namespace platform::sdl
