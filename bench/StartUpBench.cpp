// From process start to the first frame on the screen (any of the 72, whole: the viewer shows Image1 only
// while it loads the rest, a few milliseconds): the viewer against feh showing Image1 as a PNG, started in
// turn, median of 5 each; and the viewer's peak resident memory once it has loaded all 72 frames and plays.
// Polls the windows' pixels through Xlib. Needs DISPLAY.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <thread>

#include "frames/EmbeddedFrames.h"
#include "tests/window/ProgramWindow.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int runs = 5;
constexpr double peakTargetMb = 64;

struct Launch {
    double secondsToFirstFrame = 0;
    double peakMb = 0;
};

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Which picture a window shows (for the viewer an element of its frame table), or nothing.
using Identify = std::function<std::optional<int>(const Screenshot&)>;

// Where a program's window shows a picture, and how to tell which one it is.
struct Shown {
    int left, top;
    Identify identify;
};

// Polls the window of `process` until `identify` names a picture that `accept` takes, and returns it.
std::optional<int> waitForPicture(ChildProcess& process, std::optional<Window>& window, const Shown& shown,
                                  const std::function<bool(int)>& accept) {
    XSession& x = XSession::shared();
    const auto deadline = Clock::now() + patience();
    while (Clock::now() < deadline) {
        if (!window) window = x.waitForWindowOf(process.pid(), 0ms);
        if (window) {
            const Placement at = x.placement(*window);
            const int width = shown.left + shownFrameWidth, height = shown.top + shownFrameHeight;
            if (at.width >= width && at.height >= height) {
                const std::optional<int> picture = shown.identify(x.grab(*window, width, height));
                if (picture && accept(*picture)) return picture;
            }
        }
        std::this_thread::sleep_for(500us);
    }
    return std::nullopt;
}

// Starts `program` and times it to the first picture on its window. With `untilAnother`, it then waits for
// a second, different picture (the viewer playing, its loading done) before it takes the peak resident
// memory. Ends the program.
Launch launch(const std::string& program, const std::vector<std::string>& arguments, const Shown& shown,
              bool untilAnother) {
    const auto start = Clock::now();
    ChildProcess process(program, arguments);
    std::optional<Window> window;
    const std::optional<int> first = waitForPicture(process, window, shown, [](int) { return true; });
    if (!first) throw std::runtime_error(program + " showed no picture: " + process.errorOutput());
    Launch result{seconds(Clock::now() - start), 0};
    if (untilAnother && !waitForPicture(process, window, shown, [&](int shown) { return shown != *first; })) {
        throw std::runtime_error(program + " showed no second picture: " + process.errorOutput());
    }
    result.peakMb = static_cast<double>(process.memoryKb("VmHWM").value_or(0)) / 1024;
    process.signal(SIGTERM);
    process.waitForExit(patience());
    return result;
}

// Image1 as a PNG file, made by ImageMagick from the bitmap file inside the picture record.
std::filesystem::path firstFrameAsPng(const std::filesystem::path& dir) {
    const std::span<const std::uint8_t> record = embeddedFrameRecord(1);
    const std::filesystem::path bmp = dir / "Image1.bmp", png = dir / "Image1.png";
    std::ofstream(bmp, std::ios::binary)
        .write(reinterpret_cast<const char*>(record.data() + 8), static_cast<std::streamsize>(record.size() - 8));
    const std::optional<int> status = runToEnd(IMAGEMAGICK_CONVERT, {bmp.string(), png.string()});
    if (!status || *status != 0 || !std::filesystem::exists(png)) throw std::runtime_error("convert failed");
    return png;
}

template <typename Field>
double median(const std::vector<Launch>& launches, Field field) {
    std::vector<double> values;
    for (const Launch& l : launches) values.push_back(l.*field);
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void printRuns(const char* name, const std::vector<Launch>& launches) {
    std::printf("  %-10s median %.3f s  (runs:", name, median(launches, &Launch::secondsToFirstFrame));
    for (const Launch& l : launches) std::printf(" %.3f", l.secondsToFirstFrame);
    std::printf(")  peak resident %.1f MB\n", median(launches, &Launch::peakMb));
}

}  // namespace

int main() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("start_up_bench." + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    try {
        const std::filesystem::path png = firstFrameAsPng(dir);
        const FrameIdentifier frames;
        const Shown viewerFrame{innerLeft, innerTop, [&frames](const Screenshot& shot) { return frames.elementShown(shot); }};
        // feh shows the picture at its window's top-left.
        const FrameColours first = frameColours(1);
        const Shown fehPicture{0, 0, [&first](const Screenshot& shot) -> std::optional<int> {
                                   if (framePixelsMissing(shot, first, 0, 0) == 0) return 0;
                                   return std::nullopt;
                               }};
        XSession::shared().movePointer(0, 0);  // off the windows: no pointer moves reach them

        std::vector<Launch> viewer, feh;
        for (int run = 0; run < runs; ++run) {
            viewer.push_back(launch(VIEWER_PATH, {}, viewerFrame, true));
            feh.push_back(launch(FEH_PATH, {png.string()}, fehPicture, false));
        }
        std::printf("From process start to the first frame on the screen, median of %d:\n", runs);
        printRuns("ZORPtoMOQ", viewer);
        printRuns("feh", feh);
        const double viewerSeconds = median(viewer, &Launch::secondsToFirstFrame);
        const double fehSeconds = median(feh, &Launch::secondsToFirstFrame);
        const double viewerPeakMb = median(viewer, &Launch::peakMb);
        std::printf("ZORPtoMOQ's peak resident memory once all 72 frames are loaded and it plays: %.1f MB\n",
                    viewerPeakMb);
        std::printf("target: first frame no later than feh: %s\n", viewerSeconds <= fehSeconds ? "met" : "MISSED");
        std::printf("target: peak resident memory under %.0f MB: %s\n", peakTargetMb,
                    viewerPeakMb < peakTargetMb ? "met" : "MISSED");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "start_up_bench: %s\n", e.what());
        std::filesystem::remove_all(dir);
        return 1;
    }
    std::filesystem::remove_all(dir);
}
