// gtest before Xlib, whose macros (None, Bool) break its headers.
#include <gtest/gtest.h>

#include "tests/window/ProgramWindow.h"

#include <sys/wait.h>

#include <algorithm>
#include <stdexcept>

#include "frames/EmbeddedFrames.h"

namespace {

// The band of frame rows where the cams turn: no two of the 72 frames look alike in it.
constexpr int bandTop = 152, bandHeight = 32;

// FNV-1a over the colours of rows [top, top + height) of the visible frame area, read the same way from
// a frame and from a screenshot.
template <typename ColourAt>
std::uint64_t rowsHash(ColourAt colourAt, int top, int height) {
    // Each pixel adds its red, green and blue bytes in that order, so a frame and a screenshot
    // hash alike only when every pixel in the rows has the same colour in both.
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](std::uint8_t byte) { hash = (hash ^ byte) * 1099511628211ull; };
    for (int y = top; y < top + height; ++y) {
        // Only the 948 visible columns count, so the frame's last column, which the screen never
        // shows, cannot spoil a match.
        for (int x = 0; x < shownFrameWidth; ++x) {
            const platform::Rgb colour = colourAt(x, y);
            add(colour.red);
            add(colour.green);
            add(colour.blue);
        }
    }
    return hash;
}

// The vector is taken by value so that sorting leaves the caller's element order alone; once
// sorted, equal hashes sit side by side, which adjacent_find finds.
bool distinct(std::vector<std::uint64_t> hashes) {
    std::sort(hashes.begin(), hashes.end());
    return std::adjacent_find(hashes.begin(), hashes.end()) == hashes.end();
}

// Hashes are stored in image order, so the position found is the element number (Image1 is 0);
// with duplicates the lower element would win, which allDistinct rules out.
std::optional<int> indexOf(const std::vector<std::uint64_t>& hashes, std::uint64_t hash) {
    const auto found = std::find(hashes.begin(), hashes.end(), hash);
    if (found == hashes.end()) return std::nullopt;
    return static_cast<int>(found - hashes.begin());
}

}  // namespace

// Palette indices become colours row by row, so the at() of the result reads pixel (x, y) at y *
// width + x; a record that fails to decode throws, naming the image.
FrameColours frameColours(int image) {
    std::string error;
    const auto decoded = platform::decodePictureRecord(embeddedFrameRecord(image), error);
    if (!decoded) throw std::runtime_error("Image" + std::to_string(image) + ": " + error);
    FrameColours colours{decoded->width, {}};
    for (const std::uint8_t index : decoded->pixels) colours.pixels.push_back(decoded->palette[index]);
    return colours;
}

// Every visible pixel is compared, so the count runs from 0, an exact match, up to 948 * 548.
int framePixelsMissing(const Screenshot& shot, const FrameColours& frame, int left, int top) {
    int missing = 0;
    for (int y = 0; y < shownFrameHeight; ++y) {
        for (int x = 0; x < shownFrameWidth; ++x) missing += shot.at(left + x, top + y) != frame.at(x, y);
    }
    return missing;
}

// Image n goes to index n - 1 in both vectors, which therefore stay parallel.
FrameIdentifier::FrameIdentifier() {
    for (int image = 1; image <= 72; ++image) {
        const FrameColours frame = frameColours(image);
        const auto colourAt = [&frame](int x, int y) { return frame.at(x, y); };
        hashes_.push_back(rowsHash(colourAt, 0, shownFrameHeight));
        bandHashes_.push_back(rowsHash(colourAt, bandTop, bandHeight));
    }
}

// The screenshot is read from the inner area's corner, the same offset that glimpse uses for the
// band.
std::optional<int> FrameIdentifier::elementShown(const Screenshot& shot) const {
    const auto colourAt = [&shot](int x, int y) { return shot.at(innerLeft + x, innerTop + y); };
    return indexOf(hashes_, rowsHash(colourAt, 0, shownFrameHeight));
}

bool FrameIdentifier::allDistinct() const { return distinct(hashes_) && distinct(bandHashes_); }

// The deadline starts afresh on each call, and the loop polls without sleeping.
std::optional<int> FrameIdentifier::nextElement(RunningWindow& window, std::optional<int> current) const {
    const auto deadline = std::chrono::steady_clock::now() + patience();
    while (std::chrono::steady_clock::now() < deadline) {
        const std::optional<int> glimpsed = glimpse(window);
        // An unknown band means a half-drawn frame or no frame; a band equal to current means
        // nothing has changed yet.
        if (!glimpsed || glimpsed == current) continue;
        const std::optional<int> shown = elementShown(window.grab());
        // The band may match a frame while the whole area does not yet, so a failed full check
        // just keeps watching.
        if (shown && shown != current) return shown;
    }
    return std::nullopt;
}

std::optional<int> FrameIdentifier::glimpse(RunningWindow& window) const {
    // Only the band's rows are grabbed, which keeps each look quick.
    const Screenshot band = window.x.grab(window.window, innerLeft, innerTop + bandTop, shownFrameWidth, bandHeight);
    return indexOf(bandHashes_, rowsHash([&band](int x, int y) { return band.at(x, y); }, 0, bandHeight));
}

std::vector<int> FrameIdentifier::glimpses(RunningWindow& window, std::size_t count,
                                           std::optional<int> current) const {
    std::vector<int> seen;
    const auto deadline = std::chrono::steady_clock::now() + patience();
    // One deadline covers the whole batch, so on timeout fewer than count glimpses come back.
    while (seen.size() < count && std::chrono::steady_clock::now() < deadline) {
        const std::optional<int> glimpsed = glimpse(window);
        if (!glimpsed || glimpsed == current) continue;
        current = glimpsed;
        seen.push_back(*current);
    }
    return seen;
}

std::vector<int> FrameIdentifier::nextElements(RunningWindow& window, std::size_t count,
                                               std::optional<int> current) const {
    std::vector<int> seen;
    // Each nextElement call gets its own patience, so the total wait can reach count patiences;
    // the list ends short at the first timeout.
    while (seen.size() < count) {
        current = nextElement(window, current);
        if (!current) break;
        seen.push_back(*current);
    }
    return seen;
}

void xdotool(const std::vector<std::string>& arguments) {
    const std::optional<int> status = runToEnd("/usr/bin/xdotool", arguments);
    // As an ASSERT inside a helper, a failure returns only from this function; the test that
    // called it goes on.
    ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "xdotool failed";
}

RunningWindow::RunningWindow(const std::string& program, const std::vector<std::string>& arguments,
                             const ChildProcess::EnvironmentChanges& environment)
    : process(program, arguments, environment) {
    // The window is found by the child's pid, so another program's window on the same display is
    // not taken for it.
    const std::optional<Window> found = x.waitForWindowOf(process.pid(), patience());
    if (!found) throw std::runtime_error(program + " showed no window: " + process.errorOutput());
    window = *found;
}

std::pair<int, int> RunningWindow::onScreen(int clientX, int clientY) {
    const Placement at = x.placement(window);
    // A client pixel's screen position is the window's current placement plus the client offset,
    // read afresh on every call.
    return {at.x + clientX, at.y + clientY};
}

void RunningWindow::movePointerTo(int clientX, int clientY) {
    const auto [sx, sy] = onScreen(clientX, clientY);
    x.movePointer(sx, sy);
}

bool RunningWindow::waitForScreen(const std::function<bool(const Screenshot&)>& wanted) {
    const auto deadline = std::chrono::steady_clock::now() + patience();
    while (std::chrono::steady_clock::now() < deadline) {
        // Grabs follow each other with no pause until one satisfies the predicate.
        if (wanted(grab())) return true;
    }
    return false;
}

bool RunningWindow::waitForPlay(const FrameIdentifier& frames) {
    // Any screenshot that is not an exact frame counts the same as Image1 (element 0): not playing
    // yet.
    return waitForScreen([&frames](const Screenshot& shot) { return frames.elementShown(shot).value_or(0) != 0; });
}

testing::AssertionResult RunningWindow::endsWithStatusZero() {
    const std::optional<int> status = process.waitForExit(patience());
    if (!status) return testing::AssertionFailure() << "still running";
    // A signal or a nonzero status becomes a failure that carries the child's stderr.
    if (WIFSIGNALED(*status)) {
        return testing::AssertionFailure() << "ended by signal " << WTERMSIG(*status) << "; stderr: " << process.errorOutput();
    }
    if (WEXITSTATUS(*status) != 0) {
        return testing::AssertionFailure() << "exit status " << WEXITSTATUS(*status) << "; stderr: " << process.errorOutput();
    }
    return testing::AssertionSuccess();
}

// Checked once, with no wait; a caller that must allow time to close polls this itself.
bool RunningWindow::windowGone() { return !x.isViewableTopLevel(window); }
