// Picture1's painter alone, on an in-memory surface of each kind of window surface: the frames of lift 0
// shown in playing order, each over the one before, as the playback loop shows them. No display needed.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "frames/EmbeddedFrames.h"
#include "platform/sdl/Picture1Painter.h"
#include "platform/sdl/SdlPicture.h"

namespace {

void showLift0(benchmark::State& state, Uint32 format) {
    std::vector<std::shared_ptr<const platform::sdl::SdlPicture>> pictures;
    std::string error;
    for (int image = 1; image <= 24; ++image) pictures.push_back(platform::sdl::loadPicture(embeddedFrameRecord(image), image, error));
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, 952, 551, 0, format), &SDL_FreeSurface);
    platform::sdl::Picture1Painter painter;
    if (!surface || !painter.paintAll(*surface, nullptr)) return state.SkipWithError(SDL_GetError());
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(painter.paintInnerArea(*surface, pictures[next].get()));
        next = (next + 1) % pictures.size();
    }
}
BENCHMARK_CAPTURE(showLift0, 32bit, SDL_PIXELFORMAT_RGB888)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(showLift0, 24bit, SDL_PIXELFORMAT_RGB24)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(showLift0, 16bit, SDL_PIXELFORMAT_RGB565)->Unit(benchmark::kMicrosecond);

}  // namespace
