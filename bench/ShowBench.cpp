// Making the picture objects, and one pass of the playback loop at full speed (show the next frame, then process the pending events) on
// the SDL form, against the plainest way to put the same pixels on the same X display: XPutImage of a ready
// 32-bit image of the client size, then XSync. Needs DISPLAY.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "frames/EmbeddedFrames.h"
#include "platform/PictureRecord.h"
#include "platform/sdl/SdlForm.h"

namespace {

constexpr int clientWidth = 952, clientHeight = 551;

class IgnoreEvents final : public platform::FormHandlers {
public:
    void onActivate() override {}
    void onClick() override {}
    void onDoubleClick() override {}
    void onKeyPress(std::int16_t&) override {}
    void onMouseMove(std::int16_t, std::int16_t, float&, float&) override {}
};

void showAndDoEvents(benchmark::State& state) {
    static IgnoreEvents handlers;
    static platform::sdl::SdlForm form(embeddedFrameRecord);
    static const bool shown = (form.show(handlers), true);
    benchmark::DoNotOptimize(shown);
    // Lift 0 in playing order, as the loop shows it.
    std::vector<platform::PictureRef> pictures;
    for (int image = 1; image <= 24; ++image) pictures.push_back(form.takePicture(image));
    std::size_t next = 0;
    for (auto _ : state) {
        form.showPicture(pictures[next]);
        form.doEvents();
        next = (next + 1) % pictures.size();
    }
}
BENCHMARK(showAndDoEvents)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Turning all 72 picture records into the picture objects the form shows: checking each record whole.
void loadAllPictures(benchmark::State& state) {
    std::string error;
    for (auto _ : state) {
        for (int image = 1; image <= platform::imageControlCount; ++image) {
            auto picture = platform::sdl::loadPicture(embeddedFrameRecord(image), image, error);
            if (!picture) state.SkipWithError(error.c_str());
            benchmark::DoNotOptimize(picture);
        }
    }
}
BENCHMARK(loadAllPictures)->UseRealTime()->Unit(benchmark::kMillisecond);

// The client area as the window shows a frame: the frame's pixels from (2, 2), the rest left grey.
std::unique_ptr<char[], decltype(&std::free)> clientPixels(int imageNumber, const XImage& layout) {
    std::string error;
    const auto frame = platform::decodePictureRecord(embeddedFrameRecord(imageNumber), error);
    auto data = std::unique_ptr<char[], decltype(&std::free)>(
        static_cast<char*>(std::calloc(static_cast<std::size_t>(layout.bytes_per_line) * clientHeight, 1)), &std::free);
    for (int y = 0; y < clientHeight; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data.get() + static_cast<std::size_t>(y) * layout.bytes_per_line);
        for (int x = 0; x < clientWidth; ++x) {
            const int fx = x - 2, fy = y - 2;
            const bool inFrame = frame && fx >= 0 && fy >= 0 && fx < 948 && fy < frame->height;
            const platform::Rgb c = inFrame ? frame->palette[frame->pixels[fy * frame->width + fx]]
                                            : platform::Rgb{192, 192, 192};
            row[x] = std::uint32_t(c.red) << 16 | std::uint32_t(c.green) << 8 | c.blue;
        }
    }
    return data;
}

void plainXPutImage(benchmark::State& state) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return state.SkipWithError("no X display");
    const int screen = DefaultScreen(display);
    // Mapped last, so it lies above the SDL window and nothing clips it.
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, clientWidth, clientHeight,
                                              0, 0, 0);
    XMapWindow(display, window);
    XSync(display, False);
    const GC gc = DefaultGC(display, screen);
    std::array<XImage*, 2> images{};
    std::array<std::unique_ptr<char[], decltype(&std::free)>, 2> pixels{{{nullptr, &std::free}, {nullptr, &std::free}}};
    for (int i = 0; i < 2; ++i) {
        images[i] = XCreateImage(display, DefaultVisual(display, screen), 24, ZPixmap, 0, nullptr, clientWidth,
                                 clientHeight, 32, 0);
        pixels[i] = clientPixels(i + 1, *images[i]);
        images[i]->data = pixels[i].get();
    }
    std::size_t next = 0;
    for (auto _ : state) {
        XPutImage(display, window, gc, images[next ^= 1], 0, 0, 0, 0, clientWidth, clientHeight);
        XSync(display, False);
    }
    for (XImage* image : images) {
        image->data = nullptr;  // the pixels belong to `pixels`
        XDestroyImage(image);
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
}
BENCHMARK(plainXPutImage)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
