// Making the 72 frame records (drawing and encoding) and loading them back into pictures.
#include <benchmark/benchmark.h>

#include "frames/EmbeddedFrames.h"
#include "platform/PictureRecord.h"
#include "tools/framegen/FrameDrawing.h"
#include "tools/framegen/PictureRecordWriter.h"

namespace {

// Three lifts of 24 frames each, numbered as image controls Image1 .. Image72.
constexpr int frameCount = 72;

// Image numbers run from 1, so image n gives drawFrame((n - 1) / 24, (n - 1) % 24): image 1 gives
// (0, 0), image 25 gives (1, 0) and image 72 gives (2, 23).
platform::IndexedPicture drawImage(int imageNumber) { return drawFrame((imageNumber - 1) / 24, (imageNumber - 1) % 24); }

void drawAndEncodeAllFrames(benchmark::State& state) {
    for (auto _ : state)
        for (int n = 1; n <= frameCount; ++n) benchmark::DoNotOptimize(encodePictureRecord(drawImage(n), n));
}
BENCHMARK(drawAndEncodeAllFrames)->Unit(benchmark::kMillisecond);

void encodeAllFrames(benchmark::State& state) {
    // The frames are drawn before the timed loop, so only encoding is measured; pictures[n - 1]
    // holds image n.
    std::vector<platform::IndexedPicture> pictures;
    for (int n = 1; n <= frameCount; ++n) pictures.push_back(drawImage(n));
    for (auto _ : state)
        for (int n = 1; n <= frameCount; ++n) benchmark::DoNotOptimize(encodePictureRecord(pictures[n - 1], n));
}
BENCHMARK(encodeAllFrames)->Unit(benchmark::kMillisecond);

void decodeAllEmbeddedFrames(benchmark::State& state) {
    std::string error;
    for (auto _ : state) {
        for (int n = 1; n <= frameCount; ++n) {
            // Each pass decodes all 72 compiled-in records, and the one error string is shared by
            // every record and every pass.
            const auto picture = platform::decodePictureRecord(embeddedFrameRecord(n), error);
            if (!picture) state.SkipWithError(error.c_str());
            benchmark::DoNotOptimize(picture);
        }
    }
}
BENCHMARK(decodeAllEmbeddedFrames)->Unit(benchmark::kMillisecond);

}  // namespace
