// Prints the mechanism model's figures frame by frame, or writes a contact sheet of the drawn frames.
//   mechanism_figures                      figures of every lift
//   mechanism_figures --sheet FILE.ppm     the 24 frames of lift 0 at half size, four to a row

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "tools/framegen/FrameDrawing.h"
#include "tools/framegen/Mechanism.h"

using mechanism::Side;

namespace {

// Starts empty: left and top start far past any picture, right and bottom at -1, so the first add
// sets all four sides. A box that never gets a pixel keeps these values and prints them unchanged.
struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    void add(int x, int y) {
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
};

// Where the pixels of colour `index` lie among columns [fromX, toX), over all frames of a lift; any
// colour but the background when `index` is negative.
Box boundsOf(int lift, int index, int fromX, int toX) {
    Box box;
    // Every call draws each frame of the lift afresh, so each printBounds call draws 72 frames.
    for (int frame = 0; frame < mechanism::framesPerLift; ++frame) {
        const auto picture = drawFrame(lift, frame);
        for (int y = 0; y < picture.height; ++y)
            for (int x = fromX; x < toX; ++x) {
                const int here = picture.pixels[std::size_t(y) * picture.width + x];
                // Index 15 is the white background, so a negative index takes every pixel of any
                // other colour.
                if (index < 0 ? here != 15 : here == index) box.add(x, y);
            }
    }
    return box;
}

void printBounds(int lift) {
    // Index 12 is blue. Only the left copy's half is searched, columns 0..472, with 473 as the
    // split between the copies.
    const Box setting = boundsOf(lift, 12, 0, 473);
    // Each copy's half is searched on its own. The printed vertical range then joins the two.
    const Box left = boundsOf(lift, -1, 0, 473), right = boundsOf(lift, -1, 473, 949);
    std::printf("  setting part (left) within x %d..%d, y %d..%d; drawing within x %d..%d and %d..%d, y %d..%d\n",
                setting.left, setting.right, setting.top, setting.bottom, left.left, left.right, right.left,
                right.right, std::min(left.top, right.top), std::max(left.bottom, right.bottom));
}

void printFigures() {
    for (int lift = 0; lift < mechanism::liftCount; ++lift) {
        // The guide depends only on the lift's setting, so frame 0 serves for all frames. For lift
        // 0 it is 6.3 - 79.7 = -73.4 degrees. Normalized that is 286.6, which prints as 16.6 from
        // straight down (270).
        const auto guide = mechanism::solve(Side::left, lift, 0).guide();
        std::printf("lift %d: setting pin at %.1f deg, follower guide %.1f deg from straight down "
                    "(+ towards the middle)\n",
                    lift, mechanism::settingOfLift(lift).degrees, (guide.normalized().degrees - 270));
        std::printf("   l  left tip  right tip |  left push  turn  slide | right push  turn  slide\n");
        for (int frame = 0; frame < mechanism::framesPerLift; ++frame) {
            const auto left = mechanism::solve(Side::left, lift, frame);
            const auto right = mechanism::solve(Side::right, lift, frame);
            // One row per frame. Each side is solved separately, because the right cam's phase
            // differs from the left's.
            std::printf("  %2d  %8.1f  %9.1f | %10.1f %5.1f %6.1f | %10.1f %5.1f %6.1f\n", frame,
                        mechanism::camTipOnScreen(Side::left, frame).degrees,
                        mechanism::camTipOnScreen(Side::right, frame).degrees, left.followerPush,
                        left.leverTurn.degrees, left.rodSlide, right.followerPush, right.leverTurn.degrees,
                        right.rodSlide);
        }
        printBounds(lift);
    }
}

// Half size, keeping a drawn pixel of each 2 x 2 block over the background so that lines stay whole.
bool writeSheet(const char* path) {
    // A 4 x 6 grid holds exactly the 24 frames of one lift.
    constexpr int columns = 4, rows = 6, gap = 6, scale = 2;
    // Adding 1 before halving keeps the odd last column. For a 949-pixel width a tile is 475 wide,
    // and for 548 rows it is 274 high. The sheet is then 4 * 475 + 5 * 6 = 1930 by 6 * 274 + 7 * 6
    // = 1686.
    const int tileWidth = (platform::framePictureWidth + 1) / scale;
    const int tileHeight = platform::framePictureHeight / scale;
    const int width = columns * tileWidth + (columns + 1) * gap;
    const int height = rows * tileHeight + (rows + 1) * gap;
    // Grey 160 stays only in the gaps between tiles.
    std::string rgb(std::size_t(width) * height * 3, char(160));
    for (int frame = 0; frame < mechanism::framesPerLift; ++frame) {
        const auto picture = drawFrame(0, frame);
        const int left = gap + (frame % columns) * (tileWidth + gap);
        const int top = gap + (frame / columns) * (tileHeight + gap);
        for (int y = 0; y < tileHeight; ++y)
            for (int x = 0; x < tileWidth; ++x) {
                // The block stays white unless some pixel in it is drawn. When several are, the
                // last one scanned wins.
                std::uint8_t index = 15;
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx) {
                        const int px = x * scale + dx, py = y * scale + dy;
                        // With an odd width, the last tile column's second pixel lies past the
                        // picture and is skipped.
                        if (px >= picture.width) continue;
                        const auto here = picture.pixels[std::size_t(py) * picture.width + px];
                        if (here != 15) index = here;
                    }
                const auto colour = picture.palette[index];
                auto* out = &rgb[(std::size_t(top + y) * width + left + x) * 3];
                out[0] = char(colour.red), out[1] = char(colour.green), out[2] = char(colour.blue);
            }
    }
    std::ofstream file(path, std::ios::binary);
    // Binary PPM: a text header followed by the raw RGB bytes, row by row from the top.
    file << "P6\n" << width << ' ' << height << "\n255\n" << rgb;
    // The stream's state reports a failure either to open or to write.
    return bool(file);
}

}  // namespace

int main(int argc, char** argv) {
    // No arguments prints the figures. The exit codes are 0 on success, 1 when the sheet cannot be
    // written, and 2 on bad usage.
    if (argc == 1) {
        printFigures();
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--sheet") == 0) {
        if (writeSheet(argv[2])) return 0;
        std::fprintf(stderr, "mechanism_figures: cannot write %s\n", argv[2]);
        return 1;
    }
    std::fprintf(stderr, "usage: mechanism_figures [--sheet FILE.ppm]\n");
    return 2;
}
