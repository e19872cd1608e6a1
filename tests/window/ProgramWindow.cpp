// gtest before Xlib, whose macros (None, Bool) break its headers.
#include <gtest/gtest.h>

#include "tests/window/ProgramWindow.h"

#include <sys/wait.h>

#include <algorithm>
#include <stdexcept>

#include "frames/EmbeddedFrames.h"

namespace {

// FNV-1a over the colours of the visible frame area, read the same way from a frame and from a screenshot.
template <typename ColourAt>
std::uint64_t visibleAreaHash(ColourAt colourAt) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](std::uint8_t byte) { hash = (hash ^ byte) * 1099511628211ull; };
    for (int y = 0; y < shownFrameHeight; ++y) {
        for (int x = 0; x < shownFrameWidth; ++x) {
            const platform::Rgb colour = colourAt(x, y);
            add(colour.red);
            add(colour.green);
            add(colour.blue);
        }
    }
    return hash;
}

}  // namespace

FrameColours frameColours(int image) {
    std::string error;
    const auto decoded = platform::decodePictureRecord(embeddedFrameRecord(image), error);
    if (!decoded) throw std::runtime_error("Image" + std::to_string(image) + ": " + error);
    FrameColours colours{decoded->width, {}};
    for (const std::uint8_t index : decoded->pixels) colours.pixels.push_back(decoded->palette[index]);
    return colours;
}

int framePixelsMissing(const Screenshot& shot, const FrameColours& frame, int left, int top) {
    int missing = 0;
    for (int y = 0; y < shownFrameHeight; ++y) {
        for (int x = 0; x < shownFrameWidth; ++x) missing += shot.at(left + x, top + y) != frame.at(x, y);
    }
    return missing;
}

FrameIdentifier::FrameIdentifier() {
    for (int image = 1; image <= 72; ++image) {
        const FrameColours frame = frameColours(image);
        hashes_.push_back(visibleAreaHash([&frame](int x, int y) { return frame.at(x, y); }));
    }
}

std::optional<int> FrameIdentifier::elementShown(const Screenshot& shot) const {
    const std::uint64_t hash =
        visibleAreaHash([&shot](int x, int y) { return shot.at(innerLeft + x, innerTop + y); });
    const auto found = std::find(hashes_.begin(), hashes_.end(), hash);
    if (found == hashes_.end()) return std::nullopt;
    return static_cast<int>(found - hashes_.begin());
}

bool FrameIdentifier::allDistinct() const {
    std::vector<std::uint64_t> sorted = hashes_;
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

void xdotool(const std::vector<std::string>& arguments) {
    const std::optional<int> status = runToEnd("/usr/bin/xdotool", arguments);
    ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "xdotool failed";
}

RunningWindow::RunningWindow(const std::string& program, const std::vector<std::string>& arguments,
                             const ChildProcess::EnvironmentChanges& environment)
    : process(program, arguments, environment) {
    const std::optional<Window> found = x.waitForWindowOf(process.pid(), patience);
    if (!found) throw std::runtime_error(program + " showed no window: " + process.errorOutput());
    window = *found;
}

std::pair<int, int> RunningWindow::onScreen(int clientX, int clientY) {
    const Placement at = x.placement(window);
    return {at.x + clientX, at.y + clientY};
}

void RunningWindow::movePointerTo(int clientX, int clientY) {
    const auto [sx, sy] = onScreen(clientX, clientY);
    x.movePointer(sx, sy);
}

bool RunningWindow::waitForScreen(const std::function<bool(const Screenshot&)>& wanted) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
        if (wanted(grab())) return true;
    }
    return false;
}

bool RunningWindow::endsWithStatusZero() {
    const std::optional<int> status = process.waitForExit(patience);
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

bool RunningWindow::windowGone() { return !x.isViewableTopLevel(window); }
