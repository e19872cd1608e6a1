// Picture1 painted onto an in-memory surface laid out like the client area, and frame pictures made from
// their records. No display needed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sdl/Picture1Painter.h"
#include "platform/sdl/SdlPicture.h"
#include "tests/window/Picture1Look.h"
#include "tools/framegen/PictureRecordWriter.h"

namespace {

using platform::sdl::Colour;

struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

constexpr int clientWidth = 952, clientHeight = 551;

// The colour of palette entry i in the test pictures: every channel differs, so a channel mix-up shows.
Colour paletteColour(int i) { return {Uint8(i), Uint8(255 - i), Uint8(i * 7)}; }

constexpr int frameWidth = platform::framePictureWidth, frameHeight = platform::framePictureHeight;

// A frame picture whose pixels name their own place (frame records hold colour-table entries 0..15 only).
platform::IndexedPicture patternPicture(int seed = 0) {
    platform::IndexedPicture picture;
    picture.width = frameWidth;
    picture.height = frameHeight;
    for (int i = 0; i < 256; ++i) {
        const Colour c = paletteColour(i);
        picture.palette[i] = {c.red, c.green, c.blue};
    }
    picture.pixels.resize(static_cast<std::size_t>(frameWidth) * frameHeight);
    for (int y = 0; y < frameHeight; ++y) {
        for (int x = 0; x < frameWidth; ++x) picture.pixels[y * frameWidth + x] = Uint8((x * 7 + y * 13 + seed) % 16);
    }
    return picture;
}

// A surface of `format` whose pixels show `colourAt`, each as close as the format can come to it.
SurfacePtr drawn(Uint32 format, int width, int height, const std::function<Colour(int, int)>& colourAt) {
    SurfacePtr exact{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888)};
    if (!exact) return nullptr;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Colour c = colourAt(x, y);
            static_cast<Uint32*>(exact->pixels)[y * exact->pitch / 4 + x] = SDL_MapRGB(exact->format, c.red, c.green, c.blue);
        }
    }
    return SurfacePtr(SDL_ConvertSurfaceFormat(exact.get(), format, 0));
}

const Uint8* pixelBytes(const SDL_Surface& surface, int x, int y) {
    return static_cast<const Uint8*>(surface.pixels) + y * surface.pitch + x * surface.format->BytesPerPixel;
}

// Counts the pixels of `got` that differ from those of `wanted` (same size and format), reporting the
// first few.
int differingPixels(const SDL_Surface& got, const SDL_Surface& wanted) {
    int count = 0;
    for (int y = 0; y < got.h; ++y) {
        for (int x = 0; x < got.w; ++x) {
            if (std::memcmp(pixelBytes(got, x, y), pixelBytes(wanted, x, y), got.format->BytesPerPixel) == 0) continue;
            if (++count <= 5) ADD_FAILURE() << "pixel (" << x << "," << y << ") differs";
        }
    }
    return count;
}

// What client pixel (x, y) shows with `picture` (or none) in Picture1.
Colour expectedAt(int x, int y, const platform::IndexedPicture* picture) {
    return picture1At(x, y, [picture](int px, int py) -> std::optional<Colour> {
        if (!picture || px >= picture->width || py >= picture->height) return std::nullopt;
        const platform::Rgb c = picture->palette[picture->pixels[py * picture->width + px]];
        return Colour{c.red, c.green, c.blue};
    });
}

// A picture as the form holds it, with the record it reads from.
struct HeldPicture {
    std::vector<std::uint8_t> record;
    std::shared_ptr<const platform::sdl::SdlPicture> picture;
};

HeldPicture held(const platform::IndexedPicture& decoded) {
    HeldPicture held{encodePictureRecord(decoded, 1), nullptr};
    std::string error;
    held.picture = platform::sdl::loadPicture(held.record, 1, error);
    EXPECT_TRUE(held.picture) << error;
    return held;
}

using Area = std::tuple<int, int, int, int>;
Area areaOf(const SDL_Rect& rect) { return {rect.x, rect.y, rect.w, rect.h}; }

// Every kind of window surface: 4 bytes per pixel (24- and 32-bit displays, either channel order), 3 (packed
// 24-bit), and 2 (16-bit RGB565 and 15-bit RGB555).
const Uint32 windowSurfaceFormats[] = {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR888, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_PIXELFORMAT_RGB24,  SDL_PIXELFORMAT_BGR24,  SDL_PIXELFORMAT_RGB565,
                                       SDL_PIXELFORMAT_RGB555};

class Picture1PainterTest : public testing::TestWithParam<Uint32> {
protected:
    SurfacePtr surface(int height = clientHeight) const {
        return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, clientWidth, height, 0, GetParam()));
    }

    // Counts the client pixels that differ from Picture1 with `picture` (or none) in it.
    int mismatches(const platform::IndexedPicture* picture) {
        const SurfacePtr wanted =
            drawn(GetParam(), clientWidth, clientHeight, [picture](int x, int y) { return expectedAt(x, y, picture); });
        return wanted ? differingPixels(*client, *wanted) : -1;
    }

    platform::sdl::Picture1Painter painter;
    SurfacePtr client = surface();
};

INSTANTIATE_TEST_SUITE_P(WindowSurfaceFormats, Picture1PainterTest, testing::ValuesIn(windowSurfaceFormats),
                         [](const testing::TestParamInfo<Uint32>& format) {
                             std::string name = SDL_GetPixelFormatName(format.param);
                             return name.substr(name.find_last_of('_') + 1);
                         });

TEST_P(Picture1PainterTest, FramePictureLandsAtTheInnerTopLeftClippedToTheInnerArea) {
    // A 949 x 548 frame: its column 948 falls on the right border, row 548 shows the background.
    ASSERT_TRUE(client);
    const platform::IndexedPicture frame = patternPicture();
    ASSERT_TRUE(painter.paintAll(*client, held(frame).picture.get())) << SDL_GetError();
    EXPECT_EQ(mismatches(&frame), 0);
}

// A frame that differs from the pattern at a few places: which pixels change, and to what entry.
struct Change {
    int x, y;
    Uint8 entry;
};

platform::IndexedPicture changed(platform::IndexedPicture picture, const std::vector<Change>& changes) {
    for (const Change& c : changes) picture.pixels[c.y * picture.width + c.x] = c.entry;
    return picture;
}

TEST_P(Picture1PainterTest, EachShowWritesAndReportsOnlyWhatLooksDifferent) {
    // Shows in order, each over the one before; the reported part is in client pixels.
    const platform::IndexedPicture first = patternPicture();
    platform::IndexedPicture recoloured = first;
    recoloured.palette[first.pixels[0]] = {1, 2, 3};
    const Uint8 other = Uint8((first.pixels[0] + 1) % 16);
    struct Show {
        const char* name;
        std::optional<platform::IndexedPicture> picture;
        Area changed;
    };
    const Area wholePicture{2, 2, 948, 548}, nothing{2, 2, 0, 0};
    const std::vector<Show> shows = {
        {"first picture", first, wholePicture},
        {"the same again", first, nothing},
        {"one pixel", changed(first, {{100, 50, other}}), {102, 52, 1, 1}},
        {"back", first, {102, 52, 1, 1}},
        {"two pixels", changed(first, {{3, 40, other}, {60, 7, other}}), {5, 9, 58, 34}},
        {"back", first, {5, 9, 58, 34}},
        {"the corners", changed(first, {{0, 0, other}, {947, 547, other}}), wholePicture},
        {"back", first, wholePicture},
        {"only the hidden column", changed(first, {{948, 300, other}}), nothing},
        {"same indices, a used entry recoloured", recoloured, wholePicture},
        {"another pattern", patternPicture(5), wholePicture},
        {"no picture", std::nullopt, wholePicture},
        {"no picture again", std::nullopt, nothing},
    };
    ASSERT_TRUE(client);
    ASSERT_TRUE(painter.paintAll(*client, nullptr));
    for (const Show& show : shows) {
        SCOPED_TRACE(show.name);
        const HeldPicture next = show.picture ? held(*show.picture) : HeldPicture{};
        const std::optional<SDL_Rect> part = painter.paintInnerArea(*client, next.picture.get());
        ASSERT_TRUE(part) << SDL_GetError();
        EXPECT_EQ(areaOf(*part), show.changed);
        EXPECT_EQ(mismatches(show.picture ? &*show.picture : nullptr), 0);
    }
}

TEST_P(Picture1PainterTest, ShowingTouchesNothingOutsideTheVisibleInnerArea) {
    // Surfaces of the client's width, as tall as the window and shorter than the picture.
    const Colour untouched{255, 0, 255};
    const platform::IndexedPicture frame = patternPicture();
    const HeldPicture picture = held(frame);
    for (const int height : {clientHeight, 300, 2, 1}) {
        SCOPED_TRACE("height " + std::to_string(height));
        SurfacePtr target = surface(height);
        ASSERT_TRUE(target);
        SDL_FillRect(target.get(), nullptr, SDL_MapRGB(target->format, untouched.red, untouched.green, untouched.blue));
        const std::optional<SDL_Rect> part = platform::sdl::Picture1Painter().paintInnerArea(*target, picture.picture.get());
        ASSERT_TRUE(part) << SDL_GetError();
        const int shownRows = std::clamp(height - 2, 0, 549);
        EXPECT_EQ(areaOf(*part), Area(2, 2, shownRows > 0 ? 948 : 0, shownRows));
        const SurfacePtr wanted = drawn(GetParam(), clientWidth, height, [&](int x, int y) {
            const bool inner = x >= 2 && x < 950 && y >= 2;
            return inner ? expectedAt(x, y, &frame) : untouched;
        });
        ASSERT_TRUE(wanted);
        EXPECT_EQ(differingPixels(*target, *wanted), 0);
    }
}

TEST_P(Picture1PainterTest, RepaintsWhollyWhereItCannotKnowWhatTheTargetShows) {
    // What a painter remembers belongs to the target it last painted, and only to a paint that finished.
    const platform::IndexedPicture first = patternPicture(), second = patternPicture(3);
    const HeldPicture heldFirst = held(first), heldSecond = held(second);
    // The second picture's record cut off partway: its rows reach the target until the reader stops.
    const std::span<const std::uint8_t> cut(heldSecond.record.data(), heldSecond.record.size() / 2);
    const platform::sdl::SdlPicture broken(cut, {frameWidth, frameHeight, heldSecond.picture->palette()},
                                           heldSecond.picture->usedEntries());
    SurfacePtr other = surface();
    ASSERT_TRUE(client && other);
    const std::vector<std::pair<const char*, std::function<void()>>> betweens = {
        {"a paint of another target", [&] { ASSERT_TRUE(painter.paintInnerArea(*other, heldSecond.picture.get())); }},
        {"a paint that failed", [&] { EXPECT_FALSE(painter.paintInnerArea(*client, &broken)); }},
    };
    for (const auto& [name, between] : betweens) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(painter.paintAll(*client, heldFirst.picture.get()));
        between();
        ASSERT_TRUE(painter.paintInnerArea(*client, heldSecond.picture.get()));
        EXPECT_EQ(mismatches(&second), 0);
    }
}

TEST(Picture1Painter, RefusesTargetsOfOneBytePerPixel) {
    SurfacePtr target{SDL_CreateRGBSurfaceWithFormat(0, clientWidth, clientHeight, 8, SDL_PIXELFORMAT_INDEX8)};
    ASSERT_TRUE(target);
    EXPECT_FALSE(platform::sdl::Picture1Painter().paintInnerArea(*target, nullptr));
    EXPECT_NE(std::string(SDL_GetError()).find("2 to 4 bytes per pixel, not 1"), std::string::npos) << SDL_GetError();
}

TEST(Picture1Painter, TakesNoNewSurfaceForTheFreedOneItPaintedWhereverItLies) {
    // SDL makes a window a new surface each time the old one goes; a few rounds on, the allocator gives a new
    // one the address of the one just freed. A window's surface is marked SDL_DONTFREE, which SDL clears
    // when it drops it.
    struct Case {
        const char* name;
        Uint32 flags;
    };
    const Case cases[] = {{"surfaces of the caller's own", 0}, {"a window's surfaces", SDL_DONTFREE}};
    const HeldPicture picture = held(patternPicture());
    const auto make = [](Uint32 flags) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, clientWidth, clientHeight, 32, SDL_PIXELFORMAT_RGB888);
        if (surface) surface->flags |= flags;
        return surface;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::sdl::Picture1Painter painter;
        SDL_Surface* current = make(c.flags);
        ASSERT_TRUE(current);
        ASSERT_TRUE(painter.paintAll(*current, picture.picture.get()));
        int atTheSameAddress = 0;
        for (int round = 0; round < 32; ++round) {
            const SDL_Surface* freed = current;
            current->flags &= ~c.flags;
            SDL_FreeSurface(current);
            current = make(c.flags);
            ASSERT_TRUE(current);
            atTheSameAddress += current == freed;
            EXPECT_FALSE(painter.painted(*current)) << "round " << round;
            const std::optional<SDL_Rect> part = painter.paintInnerArea(*current, picture.picture.get());
            ASSERT_TRUE(part);
            EXPECT_EQ(areaOf(*part), Area(2, 2, 948, 549)) << "round " << round << ": the whole visible inner area";
        }
        EXPECT_EQ(atTheSameAddress, 0);
        current->flags &= ~c.flags;
        SDL_FreeSurface(current);
    }
}

TEST(Picture1Painter, GivesBackItsReferenceOnAWindowsSurfaceWhenItPaintsAnother) {
    // SDL_FreeSurface leaves a window's surface alone; the reference the painter took must go all the same,
    // or the surface outlives the window's dropping it.
    SurfacePtr window{SDL_CreateRGBSurfaceWithFormat(0, clientWidth, clientHeight, 32, SDL_PIXELFORMAT_RGB888)};
    SurfacePtr other{SDL_CreateRGBSurfaceWithFormat(0, clientWidth, clientHeight, 32, SDL_PIXELFORMAT_RGB888)};
    ASSERT_TRUE(window && other);
    window->flags |= SDL_DONTFREE;
    platform::sdl::Picture1Painter painter;
    ASSERT_TRUE(painter.paintAll(*window, nullptr));
    EXPECT_EQ(window->refcount, 2);
    ASSERT_TRUE(painter.paintAll(*other, nullptr));
    EXPECT_EQ(window->refcount, 1);
    window->flags &= ~SDL_DONTFREE;
}

TEST(SdlPicture, ReadsFromTheRecordItselfWithItsSizeAndColours) {
    const HeldPicture made = held(patternPicture());
    ASSERT_TRUE(made.picture);
    const platform::sdl::SdlPicture& picture = *made.picture;
    EXPECT_EQ(picture.record().data(), made.record.data()) << "no copy of the record";
    EXPECT_EQ(picture.record().size(), made.record.size());
    EXPECT_EQ(std::pair(picture.width(), picture.height()), std::pair(frameWidth, frameHeight));
    for (int i = 0; i < 16; ++i) {
        const platform::Rgb c = picture.palette()[i];
        EXPECT_EQ((Colour{c.red, c.green, c.blue}), paletteColour(i)) << "entry " << i;
    }
}

TEST(SdlPicture, MapsItsColoursToEachFormatItMeets) {
    const HeldPicture made = held(patternPicture());
    ASSERT_TRUE(made.picture);
    // Alternating formats: a mapping kept from the one before would swap red and blue, or lose precision.
    for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR888, SDL_PIXELFORMAT_RGB565,
                                SDL_PIXELFORMAT_RGB888}) {
        SDL_PixelFormat* layout = SDL_AllocFormat(format);
        ASSERT_TRUE(layout) << SDL_GetError();
        const std::array<Uint32, 256>& pixels = made.picture->coloursIn(*layout);
        for (int i = 0; i < 256; ++i) {
            const platform::Rgb c = made.picture->palette()[i];
            EXPECT_EQ(pixels[i], SDL_MapRGB(layout, c.red, c.green, c.blue)) << SDL_GetPixelFormatName(format) << " " << i;
        }
        SDL_FreeFormat(layout);
    }
}

TEST(LoadPicture, MalformedRecordIsNamedInTheError) {
    const std::uint8_t notARecord[] = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0};
    std::string error;
    EXPECT_FALSE(platform::sdl::loadPicture(notARecord, 17, error));
    EXPECT_EQ(error.rfind("frame record Image17: ", 0), 0u) << error;
    EXPECT_GT(error.size(), std::string("frame record Image17: ").size()) << "says what is wrong";
}

}  // namespace
