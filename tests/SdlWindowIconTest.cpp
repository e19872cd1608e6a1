// The window icon as the X server holds it: SDL writes it to the window's _NET_WM_ICON property as
// width, height, then one 0xAARRGGBB value per pixel.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>

#include "platform/IconFile.h"
#include "platform/resources/EmbeddedIcon.h"
#include "platform/sdl/SdlWindowIcon.h"
#include "tests/window/XSession.h"

namespace {

// Each test gets a fresh SDL video subsystem and one hidden 64 by 64 window, and TearDown destroys
// that window before SDL_Quit.
class SdlWindowIcon : public testing::Test {
protected:
    void SetUp() override {
        XSession::shared();  // names the test's own display in DISPLAY, for SDL
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("icon", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    // The window's _NET_WM_ICON property; empty when it has none.
    std::vector<unsigned long> iconProperty() const {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        // Only an X11 window is read. Any other backend, or a failure to get the window info,
        // gives the same empty vector as a window without the property.
        if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return {};
        Display* display = info.info.x11.display;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
        // Up to 65536 items are asked for, far more than the 2 + 32 × 32 = 1026 the test expects,
        // and the property is left in place.
        if (XGetWindowProperty(display, info.info.x11.window, icon, 0, 1 << 16, False, XA_CARDINAL, &type,
                               &format, &count, &remaining, &data) != Success ||
            !data)
            return {};
        // Xlib hands 32-bit items over as longs, sign-extended.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        std::vector<unsigned long> property;
        // Masking to 32 bits drops the sign-extended upper half, so a pixel with alpha 255
        // compares equal to the value built from the image.
        for (unsigned long i = 0; i < count; ++i) property.push_back(values[i] & 0xffffffffUL);
        XFree(data);
        return property;
    }

    SDL_Window* window_ = nullptr;
};

TEST_F(SdlWindowIcon, WindowShowsThe32PixelSixteenColourImage) {
    std::string error;
    const auto images = platform::decodeIconFile(platform::embeddedIconFile(), error);
    ASSERT_TRUE(images) << error;
    // The assert below makes sure element 1 of the decoded images is the 4-bit one before it
    // becomes the reference.
    const platform::IconImage& image = (*images)[1];
    ASSERT_EQ(image.bitsPerPixel, 4);
    std::vector<unsigned long> expected = {32, 32};
    // Each RGBA quadruple is repacked as 0xAARRGGBB. For example, red 0x10, green 0x20, blue 0x30
    // and alpha 0xFF give 0xFF102030.
    for (std::size_t at = 0; at < image.rgba.size(); at += 4)
        expected.push_back(static_cast<unsigned long>(image.rgba[at + 3]) << 24 | image.rgba[at] << 16 |
                           image.rgba[at + 1] << 8 | image.rgba[at + 2]);

    EXPECT_TRUE(iconProperty().empty()) << "a new window has no icon of ours yet";
    platform::setWindowIcon(window_);
    const std::vector<unsigned long> actual = iconProperty();
    ASSERT_EQ(actual.size(), expected.size());
    // The size assert above gives both ranges the same length. gtest builds the message only on
    // failure, so *wrong is read only when it is not end().
    const auto [wrong, _] = std::mismatch(actual.begin(), actual.end(), expected.begin());
    EXPECT_TRUE(wrong == actual.end()) << std::hex << "item " << (wrong - actual.begin()) << " is 0x" << *wrong
                                       << ", expected 0x" << expected[wrong - actual.begin()];
}

}  // namespace
