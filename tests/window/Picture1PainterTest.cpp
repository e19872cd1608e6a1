// Picture1 painted onto an in-memory surface laid out like the client area, and frame pictures turned
// into 8-bit surfaces. No display needed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <bitset>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sdl/Picture1Painter.h"
#include "platform/sdl/SdlPicture.h"

namespace {

using platform::sdl::Colour;
namespace colours = platform::sdl::picture1Colours;

struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

constexpr int clientWidth = 952, clientHeight = 551;

// The colour of palette entry i in the test pictures: every channel differs, so a channel mix-up shows.
Colour paletteColour(int i) { return {Uint8(i), Uint8(255 - i), Uint8(i * 7)}; }

// A picture whose pixels name their own place.
platform::IndexedPicture patternPicture(int width, int height) {
    platform::IndexedPicture picture;
    picture.width = width;
    picture.height = height;
    for (int i = 0; i < 256; ++i) {
        const Colour c = paletteColour(i);
        picture.palette[i] = {c.red, c.green, c.blue};
    }
    picture.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) picture.pixels[y * width + x] = Uint8((x * 7 + y * 13) % 256);
    }
    return picture;
}

Colour colourAt(SDL_Surface& surface, int x, int y) {
    const Uint32 pixel = static_cast<const Uint32*>(surface.pixels)[y * surface.pitch / 4 + x];
    Colour c;
    SDL_GetRGB(pixel, surface.format, &c.red, &c.green, &c.blue);
    return c;
}

// What client pixel (x, y) shows with `picture` (or none) in Picture1: the two rings of the sunken edge
// around the 952 x 768 surface, then the picture from (2, 2) over the background.
Colour expectedAt(int x, int y, const platform::IndexedPicture* picture) {
    const int right = 951, bottom = 767;
    if (x == 0 || y == 0 || x == right || y == bottom) {
        const bool farSide = x == right || y == bottom;
        return farSide ? colours::outerBottomRight : colours::outerTopLeft;
    }
    if (x == 1 || y == 1 || x == right - 1 || y == bottom - 1) {
        const bool farSide = x == right - 1 || y == bottom - 1;
        return farSide ? colours::innerBottomRight : colours::innerTopLeft;
    }
    const int px = x - 2, py = y - 2;
    if (!picture || px >= picture->width || py >= picture->height) return colours::background;
    const platform::Rgb c = picture->palette[picture->pixels[py * picture->width + px]];
    return {c.red, c.green, c.blue};
}

std::shared_ptr<const platform::sdl::SdlPicture> held(const platform::IndexedPicture& picture) {
    auto made = platform::sdl::makeSdlPicture(picture);
    EXPECT_TRUE(made) << SDL_GetError();
    return made;
}

class Picture1PainterTest : public testing::Test {
protected:
    // The window surface's format on a 24-bit X display.
    SurfacePtr client{SDL_CreateRGBSurfaceWithFormat(0, clientWidth, clientHeight, 32, SDL_PIXELFORMAT_RGB888)};

    // Counts the client pixels that differ from the expectation, reporting the first few.
    int mismatches(const platform::IndexedPicture* picture) {
        int count = 0;
        for (int y = 0; y < clientHeight; ++y) {
            for (int x = 0; x < clientWidth; ++x) {
                const Colour want = expectedAt(x, y, picture);
                const Colour got = colourAt(*client, x, y);
                if (got == want) continue;
                if (++count <= 5) {
                    ADD_FAILURE() << "pixel (" << x << "," << y << ") is " << int(got.red) << "," << int(got.green)
                                  << "," << int(got.blue) << ", expected " << int(want.red) << "," << int(want.green)
                                  << "," << int(want.blue);
                }
            }
        }
        return count;
    }
};

TEST_F(Picture1PainterTest, FramePictureLandsAtTheInnerTopLeftClippedToTheInnerArea) {
    // A 949 x 548 frame: its column 948 falls on the right border, row 548 shows the background.
    ASSERT_TRUE(client);
    const platform::IndexedPicture frame = patternPicture(949, 548);
    ASSERT_TRUE(platform::sdl::paintPicture1(*client, &held(frame)->surface())) << SDL_GetError();
    EXPECT_EQ(mismatches(&frame), 0);
}

TEST_F(Picture1PainterTest, EachShowReplacesThePictureBeforeIt) {
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{949, 548}, {10, 20}, {1200, 900}, {948, 549}, {1, 1}};
    ASSERT_TRUE(client);
    ASSERT_TRUE(platform::sdl::paintPicture1(*client, nullptr));
    EXPECT_EQ(mismatches(nullptr), 0) << "no picture yet";
    for (const Size& size : sizes) {
        const platform::IndexedPicture shown = patternPicture(size.width, size.height);
        const std::optional<SDL_Rect> changed = platform::sdl::paintInnerArea(*client, &held(shown)->surface());
        ASSERT_TRUE(changed) << SDL_GetError();
        EXPECT_EQ(mismatches(&shown), 0) << size.width << " x " << size.height;
        // The part of the inner area that the window shows: client (2, 2) to (949, 550).
        EXPECT_EQ(std::tuple(changed->x, changed->y, changed->w, changed->h), std::tuple(2, 2, 948, 549));
    }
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

TEST_F(Picture1PainterTest, PaintingOnlyTheDifferingPartShowsTheNextFrameWhole) {
    // Frames in the order shown; each next one is painted only where it differs from the one before.
    const platform::IndexedPicture first = patternPicture(949, 548);
    platform::IndexedPicture recoloured = first;
    recoloured.palette[first.pixels[0]] = {1, 2, 3};
    const std::vector<platform::IndexedPicture> sequence = {
        changed(first, {{100, 50, 0}, {400, 300, 1}}),
        changed(first, {{0, 0, 2}, {948, 547, 3}}),  // corners, one of them beyond the inner area
        changed(first, {{947, 547, 4}}),
        first,
        recoloured,                                   // same bytes, another colour for a used entry
        first,
    };
    ASSERT_TRUE(client);
    auto shown = held(first);
    ASSERT_TRUE(platform::sdl::paintPicture1(*client, &shown->surface()));
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        auto next = held(sequence[i]);
        if (const std::optional<SDL_Rect> part = platform::sdl::differingArea(*shown, *next)) {
            ASSERT_TRUE(platform::sdl::paintPicturePart(*client, next->surface(), *part)) << SDL_GetError();
        }
        EXPECT_EQ(mismatches(&sequence[i]), 0) << "frame " << i;
        shown = next;
    }
}

TEST(DifferingArea, BoundsWhatLooksDifferent) {
    const platform::IndexedPicture base = patternPicture(20, 10);
    const auto unusedEntry = [&] {
        std::bitset<256> used;
        for (Uint8 entry : base.pixels) used.set(entry);
        for (int i = 0; i < 256; ++i) if (!used[i]) return Uint8(i);
        return Uint8(0);
    }();
    platform::IndexedPicture usedRecoloured = base, unusedRecoloured = base;
    usedRecoloured.palette[base.pixels[5]].red ^= 1;
    unusedRecoloured.palette[unusedEntry] = {9, 9, 9};
    const Uint8 other = Uint8(base.pixels[0] + 1);
    using Area = std::optional<std::tuple<int, int, int, int>>;
    struct Case {
        const char* name;
        platform::IndexedPicture next;
        Area area;
    };
    const Case cases[] = {
        {"the same picture", base, std::nullopt},
        {"one pixel", changed(base, {{5, 3, other}}), std::tuple(5, 3, 1, 1)},
        {"two pixels", changed(base, {{2, 1, other}, {17, 8, other}}), std::tuple(2, 1, 16, 8)},
        {"first pixel", changed(base, {{0, 0, other}}), std::tuple(0, 0, 1, 1)},
        {"last pixel", changed(base, {{19, 9, other}}), std::tuple(19, 9, 1, 1)},
        {"a used entry's colour", usedRecoloured, std::tuple(0, 0, 20, 10)},
        {"an unused entry's colour", unusedRecoloured, std::nullopt},
        {"another size", patternPicture(20, 11), std::tuple(0, 0, 20, 11)},
    };
    const auto shown = held(base);
    for (const Case& c : cases) {
        const std::optional<SDL_Rect> area = platform::sdl::differingArea(*shown, *held(c.next));
        const Area got = area ? Area(std::tuple(area->x, area->y, area->w, area->h)) : std::nullopt;
        EXPECT_EQ(got, c.area) << c.name;
    }
}

TEST(SdlPicture, KeepsEveryPixelAndColourOfTheDecodedPicture) {
    // 949 is not a multiple of 4, so the surface's rows are padded: rows must land at their pitch.
    const platform::IndexedPicture decoded = patternPicture(949, 548);
    const auto made = platform::sdl::makeSdlPicture(decoded);
    ASSERT_TRUE(made) << SDL_GetError();
    SDL_Surface& surface = made->surface();
    ASSERT_EQ(surface.format->format, Uint32(SDL_PIXELFORMAT_INDEX8));
    ASSERT_EQ(std::pair(surface.w, surface.h), std::pair(949, 548));
    for (int i = 0; i < 256; ++i) {
        const SDL_Color c = surface.format->palette->colors[i];
        EXPECT_EQ((Colour{c.r, c.g, c.b}), paletteColour(i)) << "entry " << i;
    }
    int wrong = 0;
    for (int y = 0; y < 548; ++y) {
        for (int x = 0; x < 949; ++x) {
            wrong += static_cast<const Uint8*>(surface.pixels)[y * surface.pitch + x] != decoded.pixels[y * 949 + x];
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(SdlPicture, RefusesPixelsThatDoNotFillThePicture) {
    platform::IndexedPicture decoded = patternPicture(20, 10);
    decoded.pixels.pop_back();
    EXPECT_FALSE(platform::sdl::makeSdlPicture(decoded));
    EXPECT_NE(std::string(SDL_GetError()).find("199 pixels"), std::string::npos) << SDL_GetError();
}

TEST(LoadPicture, MalformedRecordIsNamedInTheError) {
    const std::uint8_t notARecord[] = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0};
    std::string error;
    EXPECT_FALSE(platform::sdl::loadPicture(notARecord, 17, error));
    EXPECT_EQ(error.rfind("frame record Image17: ", 0), 0u) << error;
    EXPECT_GT(error.size(), std::string("frame record Image17: ").size()) << "says what is wrong";
}

}  // namespace
