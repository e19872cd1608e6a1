#include "viewer/ZORPtoMOQ.h"

#include <cmath>
#include <limits>
#include <string>

#include "viewer/IdleCount.h"

namespace {

// The handler compares the character that a key code stands for; codes arrive as UTF-16 units.
char32_t keyText(std::int16_t keyAscii) { return static_cast<std::uint16_t>(keyAscii); }

constexpr std::int16_t escapeCode = 27;
constexpr double mouseModeDelayCount = 10000;

}  // namespace

void ZORPtoMOQ::onActivate() {
    // Some platforms raise activation again whenever the window regains the focus, which can happen at an
    // event processing inside the loop; the start-up belongs to the first.
    if (activated_) return;
    activated_ = true;

    frames[0] = form_.takePicture(1);
    form_.showPicture(frames[0]);
    for (int image = 2; image <= platform::imageControlCount; ++image) {
        frames[image - 1] = form_.takePicture(image);
        form_.doEvents();
    }
    state.n = 1;
    state.k = 1000000;
    state.hl = 0;
    state.updo = 1;
    for (;;) playbackPass();
}

void ZORPtoMOQ::playbackPass() {
    const int index = frameStep(state);
    if (index < 0 || index >= frameCount) {
        platform::fatalError("frame index " + std::to_string(index) + " is outside the frame table (0 to " +
                             std::to_string(frameCount - 1) + ")");
    }
    form_.showPicture(frames[index]);
    delay();
}

void ZORPtoMOQ::onClick() {
    if (state.nm == 0) {
        state.n1 = state.n;
        state.mm1 = state.mm;
        state.m1 = state.m;
    }
    state.nm = static_cast<std::int16_t>((state.nm + 1) % 2);
    if (state.nm == 0) {
        state.n = state.n1;
        state.mm = state.mm1;
        state.m = state.m1;
    }
}

void ZORPtoMOQ::onDoubleClick() { quit(); }

void ZORPtoMOQ::delay() {
    countIdle(state.k);
    form_.doEvents();
}

void ZORPtoMOQ::onKeyPress(std::int16_t& keyAscii) {
    // Each test stands on its own; the keys differ, so at most one of them matches.
    if (keyAscii == escapeCode) quit();
    const char32_t key = keyText(keyAscii);
    if (key == U'-') state.n = StepCommand::reverse;
    if (key == U'+' || key == U',') state.n = StepCommand::forward;
    if (key == U'/') state.n = StepCommand::stopOrStepBack;
    if (key == U'*' || key == U'.') state.n = StepCommand::stopOrStepForward;
    if (key == U' ') {
        // Lifts go 0, 1, 2, 1, 0, ...: turn round at either end.
        state.hl = static_cast<std::int16_t>(state.hl + state.updo);
        if (state.hl > 1) state.updo = -1;
        if (state.hl < 1) state.updo = 1;
    }
}

void ZORPtoMOQ::onMouseMove(std::int16_t /*button*/, std::int16_t /*shift*/, float& x, float& y) {
    if (state.nm == 0) {
        // Both products at double precision, exact for two floats and 30, then rounded once. A product
        // that does not fit a float (unreachable from the surface) is ignored rather than stored.
        const double speed = static_cast<double>(x) * 30.0 * static_cast<double>(y);
        if (std::fabs(speed) <= std::numeric_limits<float>::max()) state.k = static_cast<float>(speed);
    }
    if (state.nm != 0) {
        state.k = mouseModeDelayCount;
        state.n = y >= state.yyy ? StepCommand::stopOrStepForward : StepCommand::stopOrStepBack;
        state.yyy = y;
    }
}

void ZORPtoMOQ::quit() {
    form_.clear();
    form_.end();
}
