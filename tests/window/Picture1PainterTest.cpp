// Picture1 painted onto an in-memory surface laid out like the client area, and frame pictures turned
// into 8-bit surfaces. No display needed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/Picture1Painter.h"
#include "platform/sdl/SdlForm.h"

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

// What client pixel (x, y) shows with a picture of the given size (0 x 0: none): the two rings of the
// sunken edge around the 952 x 768 surface, then the picture from (2, 2) over the background.
Colour expectedAt(int x, int y, int pictureWidth, int pictureHeight) {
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
    if (px < pictureWidth && py < pictureHeight) return paletteColour((px * 7 + py * 13) % 256);
    return colours::background;
}

class Picture1PainterTest : public testing::Test {
protected:
    // The window surface's format on a 24-bit X display.
    SurfacePtr client{SDL_CreateRGBSurfaceWithFormat(0, clientWidth, clientHeight, 32, SDL_PIXELFORMAT_RGB888)};

    std::shared_ptr<const platform::sdl::SdlPicture> picture(int width, int height) {
        auto made = platform::sdl::makeSdlPicture(patternPicture(width, height));
        EXPECT_TRUE(made) << SDL_GetError();
        return made;
    }

    // Counts the client pixels that differ from the expectation, reporting the first few.
    int mismatches(int pictureWidth, int pictureHeight) {
        int count = 0;
        for (int y = 0; y < clientHeight; ++y) {
            for (int x = 0; x < clientWidth; ++x) {
                const Colour want = expectedAt(x, y, pictureWidth, pictureHeight);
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
    const auto frame = picture(949, 548);
    ASSERT_TRUE(platform::sdl::paintPicture1(*client, &frame->surface())) << SDL_GetError();
    EXPECT_EQ(mismatches(949, 548), 0);
}

TEST_F(Picture1PainterTest, EachShowReplacesThePictureBeforeIt) {
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{949, 548}, {10, 20}, {1200, 900}, {948, 549}, {1, 1}};
    ASSERT_TRUE(client);
    ASSERT_TRUE(platform::sdl::paintPicture1(*client, nullptr));
    EXPECT_EQ(mismatches(0, 0), 0) << "no picture yet";
    for (const Size& size : sizes) {
        const auto shown = picture(size.width, size.height);
        const std::optional<SDL_Rect> changed = platform::sdl::paintInnerArea(*client, &shown->surface());
        ASSERT_TRUE(changed) << SDL_GetError();
        EXPECT_EQ(mismatches(size.width, size.height), 0) << size.width << " x " << size.height;
        // The part of the inner area that the window shows: client (2, 2) to (949, 550).
        EXPECT_EQ(std::tuple(changed->x, changed->y, changed->w, changed->h), std::tuple(2, 2, 948, 549));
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
