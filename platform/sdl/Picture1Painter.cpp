#include "platform/sdl/Picture1Painter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "platform/Picture1Geometry.h"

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

// A pixel of a surface of 3 bytes per pixel: the value's low 3 bytes, in the order SDL keeps them.
struct Pixel24 {
    Uint8 bytes[3];
};
static_assert(sizeof(Pixel24) == 3);

// A pixel value of the target's format as the target stores it, 2, 3 or 4 bytes long.
template <typename Pixel>
Pixel stored(Uint32 value) {
    return static_cast<Pixel>(value);
}

template <>
Pixel24 stored<Pixel24>(Uint32 value) {
    Pixel24 pixel;
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    std::memcpy(pixel.bytes, &value, 3);
#else
    std::memcpy(pixel.bytes, reinterpret_cast<const Uint8*>(&value) + 1, 3);
#endif
    return pixel;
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

    // Columns `first` to `last` of row `row`, counted from the inner area's top-left, for writing pixels of
    // the target's size.
    template <typename Pixel>
    Pixel* pixels(int row, int first, int last) {
        if (top_ > bottom_) left_ = first, right_ = last, top_ = row, bottom_ = row;
        left_ = std::min(left_, first), right_ = std::max(right_, last);
        top_ = std::min(top_, row), bottom_ = std::max(bottom_, row);
        auto* bytes = static_cast<Uint8*>(target_.pixels) + static_cast<std::size_t>(innerTop + row) * target_.pitch;
        return reinterpret_cast<Pixel*>(bytes) + innerLeft + first;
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

template <typename Pixel>
void fillBackground(InnerArea& area, int row, int first, Uint32 background) {
    if (first >= area.visibleWidth()) return;
    std::fill_n(area.pixels<Pixel>(row, first, area.visibleWidth() - 1), area.visibleWidth() - first,
                stored<Pixel>(background));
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

// What one show puts on the inner area: the picture's `rows` rows of `width` pixels in `colours` over what
// `shownIndices` says is there (the rows are known to show it, or not), and the background down to
// `backgroundEnd`.
struct ShowPlan {
    const SdlPicture* picture;
    std::uint8_t* shownIndices;
    const std::array<Uint32, 256>& colours;
    int width, rows;
    bool rowsKnown;
    Uint32 background;
    int backgroundEnd;
};

// Builds each row of the picture as colour-table indices while it is decoded, then puts onto the target
// what differs from the row that it shows (or the whole row, where what it shows is not known).
template <typename Pixel>
class RowWriter final : public PictureSink {
public:
    RowWriter(InnerArea& area, const ShowPlan& plan) : area_(area), plan_(plan) {}

    void run(int, int x, int count, std::uint8_t index) override {
        std::memset(row_.data() + x, index, clipped(x, count));
    }
    void literal(int, int x, const std::uint8_t* indices, int count) override {
        std::memcpy(row_.data() + x, indices, clipped(x, count));
    }
    void rowEnd(int topDownRow) override {
        const int width = plan_.width;
        if (topDownRow >= area_.visibleRows() || width == 0) return;
        std::uint8_t* shown = plan_.shownIndices + static_cast<std::size_t>(topDownRow) * innerWidth;
        if (!plan_.rowsKnown) {
            write(topDownRow, 0, width - 1, shown);
            fillBackground<Pixel>(area_, topDownRow, width, plan_.background);
        } else if (std::memcmp(shown, row_.data(), width) != 0) {
            write(topDownRow, firstDifference(shown, row_.data(), width), lastDifference(shown, row_.data(), width),
                  shown);
        }
    }

private:
    // How many of `count` pixels from column x fall inside the visible inner area.
    int clipped(int x, int count) const { return std::clamp(plan_.width - x, 0, count); }

    // Puts columns `first` to `last` of the built row onto the target and remembers them as shown.
    void write(int row, int first, int last, std::uint8_t* shown) {
        Pixel* pixels = area_.pixels<Pixel>(row, first, last);
        for (int x = first; x <= last; ++x) pixels[x - first] = stored<Pixel>(plan_.colours[row_[x]]);
        std::memcpy(shown + first, row_.data() + first, last - first + 1);
    }

    InnerArea& area_;
    const ShowPlan& plan_;
    std::array<std::uint8_t, innerWidth> row_{};
};

// Carries out `plan` on a target of `Pixel`s. False, with `error` saying why, when the record cannot be read.
template <typename Pixel>
bool show(InnerArea& area, const ShowPlan& plan, std::string& error) {
    if (plan.picture) {
        RowWriter<Pixel> writer(area, plan);
        if (!readPictureRecord(plan.picture->record(), writer, error)) return false;
    }
    for (int row = plan.rows; row < plan.backgroundEnd; ++row) fillBackground<Pixel>(area, row, 0, plan.background);
    return true;
}

bool show(InnerArea& area, int bytesPerPixel, const ShowPlan& plan, std::string& error) {
    switch (bytesPerPixel) {
        case 2: return show<Uint16>(area, plan, error);
        case 3: return show<Pixel24>(area, plan, error);
        default: return show<Uint32>(area, plan, error);
    }
}

}  // namespace

void HeldSurface::hold(SDL_Surface& surface) {
    if (is(surface)) return;
    reset();
    ++surface.refcount;
    surface_ = &surface;
}

void HeldSurface::reset() {
    if (!surface_) return;
    // SDL_FreeSurface leaves a window's surface alone while it is the window's (SDL_DONTFREE): SDL frees it
    // when it drops it, so only the reference is given back here.
    if (surface_->flags & SDL_DONTFREE) {
        --surface_->refcount;
    } else {
        SDL_FreeSurface(surface_);
    }
    surface_ = nullptr;
}

bool Picture1Painter::paintAll(SDL_Surface& target, const SdlPicture* picture) {
    SDL_SetClipRect(&target, nullptr);
    target_.reset();  // the inner area is painted afresh
    return paintEdgeRing(target, 0, picture1Colours::outerTopLeft, picture1Colours::outerBottomRight) &&
           paintEdgeRing(target, 1, picture1Colours::innerTopLeft, picture1Colours::innerBottomRight) &&
           paintInnerArea(target, picture).has_value();
}

std::optional<SDL_Rect> Picture1Painter::paintInnerArea(SDL_Surface& target, const SdlPicture* picture) {
    const int bytesPerPixel = target.format->BytesPerPixel;
    if (bytesPerPixel < 2 || bytesPerPixel > 4) {
        SDL_SetError("Picture1 paints on surfaces of 2 to 4 bytes per pixel, not %d", bytesPerPixel);
        return std::nullopt;
    }
    InnerArea area(target);
    const int width = picture ? std::min(picture->width(), area.visibleWidth()) : 0;
    const int rows = picture ? std::min(picture->height(), area.visibleRows()) : 0;
    const std::array<Uint32, 256> colours = picture ? picture->coloursIn(*target.format) : colours_;
    const std::bitset<256> used = picture ? picture->usedEntries() : std::bitset<256>();

    // Equal indices look alike where both colour tables agree on every entry either picture uses.
    const bool targetKnown = painted(target);
    bool rowsKnown = targetKnown && rows == coveredRows_ && width == coveredWidth_;
    for (std::size_t entry = 0; rowsKnown && entry < used.size(); ++entry) {
        if ((used[entry] || used_[entry]) && colours[entry] != colours_[entry]) rowsKnown = false;
    }
    indices_.resize(static_cast<std::size_t>(innerWidth) * innerHeight);
    target_.reset();  // until the target holds all of the new picture

    if (SDL_MUSTLOCK(&target) && SDL_LockSurface(&target) != 0) return std::nullopt;
    // Below the picture the background shows; a known target holds it already below the rows that the
    // picture before covered.
    const ShowPlan plan{picture, indices_.data(), colours, width, rows, rowsKnown,
                        pixelOf(target, picture1Colours::background),
                        targetKnown ? std::max(rows, coveredRows_) : area.visibleRows()};
    std::string error;
    const bool shown = show(area, bytesPerPixel, plan, error);
    if (SDL_MUSTLOCK(&target)) SDL_UnlockSurface(&target);
    if (!shown) {
        // The target holds part of it; the form checks every record before it shows any.
        SDL_SetError("the picture's record cannot be read: %s", error.c_str());
        return std::nullopt;
    }
    target_.hold(target);
    colours_ = colours;
    used_ = used;
    coveredRows_ = rows;
    coveredWidth_ = width;
    return area.written();
}

}  // namespace platform::sdl
