// framegen OUTDIR: draws the 72 frame pictures and writes each as OUTDIR/Image<N>.rec, the picture record
// of image control Image<N>.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/framegen/FrameDrawing.h"
#include "tools/framegen/PictureRecordWriter.h"

namespace {

// Returns false when the file cannot be opened or written: a stream that fails to open ignores the
// write, and the flushed stream then converts to false.
bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: framegen OUTDIR\n");
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    for (int imageNumber = 1; imageNumber <= 72; ++imageNumber) {
        // Each lift has 24 images. For example, image 30 gives lift (29 / 24) = 1 and frame 29 %
        // 24 = 5, while images 1 to 24 all fall in lift 0.
        const int lift = (imageNumber - 1) / 24, frame = (imageNumber - 1) % 24;
        const auto path = outDir / ("Image" + std::to_string(imageNumber) + ".rec");
        // Stops at the first file that fails, so the images written before it stay in place.
        if (!writeFile(path, encodePictureRecord(drawFrame(lift, frame), imageNumber))) {
            std::fprintf(stderr, "framegen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
