// Picture1 as the Win32 form paints it, on an in-memory bitmap laid out like its surface: the sunken edge
// in the system's colours, the background, and every frame as the project's own decoder reads it.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <set>
#include <string>

#include "frames/EmbeddedFrames.h"
#include "platform/Picture1Geometry.h"
#include "platform/PictureRecord.h"
#include "platform/win32/Picture1Painting.h"

namespace {

using platform::surfaceHeight;
using platform::surfaceWidth;

// 0x00RRGGBB, as a 32-bit DIB holds a pixel.
std::uint32_t pixelOf(COLORREF colour) {
    return static_cast<std::uint32_t>(GetRValue(colour)) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
}
std::uint32_t pixelOf(platform::Rgb colour) { return pixelOf(RGB(colour.red, colour.green, colour.blue)); }
std::uint32_t systemPixel(int colourIndex) { return pixelOf(GetSysColor(colourIndex)); }

constexpr std::uint32_t untouched = 0x00FF00FF;

// A 32-bit top-down bitmap of Picture1's size in a memory DC, every pixel `untouched` to begin with.
class SurfaceBitmap {
public:
    SurfaceBitmap() {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), surfaceWidth, -surfaceHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!dc_ || !bitmap_) throw std::runtime_error("cannot make a memory bitmap");
        pixels_ = static_cast<std::uint32_t*>(bits);
        old_ = SelectObject(dc_, bitmap_);
        std::fill_n(pixels_, surfaceWidth * surfaceHeight, untouched);
    }
    ~SurfaceBitmap() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    std::uint32_t at(int x, int y) const {
        GdiFlush();
        return pixels_[y * surfaceWidth + x];
    }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
};

std::shared_ptr<const platform::win32::Win32Picture> picture(int image) {
    std::string error;
    auto loaded = platform::win32::loadPicture(embeddedFrameRecord(image), image, error);
    if (!loaded) throw std::runtime_error(error);
    return loaded;
}

// The edge: two rings, dark on the top and left sides, light on the bottom and right.
void expectSunkenEdge(const SurfaceBitmap& surface) {
    struct Side {
        const char* name;
        int x, y;
        int colourIndex;
    };
    const Side sides[] = {
        {"outer left", 0, 300, COLOR_BTNSHADOW},       {"outer top", 300, 0, COLOR_BTNSHADOW},
        {"inner left", 1, 300, COLOR_3DDKSHADOW},      {"inner top", 300, 1, COLOR_3DDKSHADOW},
        {"outer right", 951, 300, COLOR_BTNHIGHLIGHT}, {"outer bottom", 300, 767, COLOR_BTNHIGHLIGHT},
        {"inner right", 950, 300, COLOR_3DLIGHT},      {"inner bottom", 300, 766, COLOR_3DLIGHT},
    };
    for (const Side& side : sides) EXPECT_EQ(surface.at(side.x, side.y), systemPixel(side.colourIndex)) << side.name;
    const std::set<std::uint32_t> edgeColours = {systemPixel(COLOR_BTNSHADOW), systemPixel(COLOR_3DDKSHADOW),
                                                 systemPixel(COLOR_BTNHIGHLIGHT), systemPixel(COLOR_3DLIGHT)};
    for (int y = 0; y < surfaceHeight; ++y) {
        for (int x = 0; x < surfaceWidth; ++x) {
            const bool edge = x < 2 || y < 2 || x >= surfaceWidth - 2 || y >= surfaceHeight - 2;
            if (edge) {
                ASSERT_TRUE(edgeColours.count(surface.at(x, y))) << x << "," << y;
            }
        }
    }
}

// Counts the inner pixels that differ from the frame (where it lies) or from the background (below it).
int innerPixelsAmiss(const SurfaceBitmap& surface, const platform::IndexedPicture* frame) {
    const std::uint32_t background = systemPixel(COLOR_BTNFACE);
    int amiss = 0;
    for (int py = 0; py < platform::innerHeight; ++py) {
        for (int px = 0; px < platform::innerWidth; ++px) {
            const bool onFrame = frame && py < frame->height;
            const std::uint32_t expected =
                onFrame ? pixelOf(frame->palette[frame->pixels[py * frame->width + px]]) : background;
            amiss += surface.at(platform::innerLeft + px, platform::innerTop + py) != expected;
        }
    }
    return amiss;
}

TEST(Picture1Painting, WithoutAPictureTheEdgeAndThePlainBackground) {
    SurfaceBitmap surface;
    ASSERT_TRUE(platform::win32::paintPicture1(surface.dc(), nullptr));
    expectSunkenEdge(surface);
    EXPECT_EQ(innerPixelsAmiss(surface, nullptr), 0);
}

// Each frame painted over the one before, as the form shows them: nothing of the earlier one remains,
// and Windows' own drawing of the RLE8 codes agrees with the project's decoder pixel for pixel.
TEST(Picture1Painting, EveryFrameUnscaledAtTheInnerTopLeftClippedToTheInnerArea) {
    SurfaceBitmap surface;
    for (int image = 1; image <= platform::imageControlCount; ++image) {
        std::string error;
        const auto frame = platform::decodePictureRecord(embeddedFrameRecord(image), error);
        ASSERT_TRUE(frame) << error;
        ASSERT_TRUE(platform::win32::paintPicture1(surface.dc(), picture(image).get())) << "Image" << image;
        EXPECT_EQ(innerPixelsAmiss(surface, &*frame), 0) << "Image" << image;
        if (image == 1) expectSunkenEdge(surface);  // the frame's last column does not reach the edge
    }
}

TEST(Win32Picture, DamagedRecordIsRefusedWithItsName) {
    const std::span<const std::uint8_t> record = embeddedFrameRecord(17);
    std::string error;
    EXPECT_FALSE(platform::win32::loadPicture(record.first(record.size() / 2), 17, error));
    EXPECT_TRUE(error.starts_with("frame record Image17: ")) << error;
}

}  // namespace
