#pragma once
#include <gtest/gtest.h>

#include "tests/FakeForm.h"
#include "tests/RecordedIdleCount.h"
#include "viewer/ZORPtoMOQ.h"

// Input as the platform delivers it.
inline void pressKey(ZORPtoMOQ& window, std::int16_t code) { window.onKeyPress(code); }
inline void pressKeys(ZORPtoMOQ& window, const char* keys) {
    while (*keys) pressKey(window, static_cast<std::int16_t>(*keys++));
}
inline void movePointer(ZORPtoMOQ& window, float x, float y, std::int16_t button = 0, std::int16_t shift = 0) {
    window.onMouseMove(button, shift, x, y);
}
// Escape: ends the program, which the fake form reports by throwing ProgramEnded.
inline void escape(ZORPtoMOQ& window) { pressKey(window, 27); }

// Event processings during the loading, and the first one after the start values.
inline constexpr int loadingProcessings = 71;
inline constexpr int firstDelayProcessing = 72;

// A window on a fake form, with the idle counts recorded instead of spent.
class ViewerTest : public testing::Test {
protected:
    void SetUp() override { recordedCountEnds().clear(); }

    // Runs the start-up and the playback loop until the program ends; `input` runs at every event
    // processing with its number (1 to 71 during the loading, 72 at the end of the first pass).
    void runUntilEnd(std::function<void(int)> input) {
        form.onEvents = std::move(input);
        EXPECT_THROW(window.onActivate(), ProgramEnded);
    }

    FakeForm form;
    ZORPtoMOQ window{form};
    PlaybackState& s = window.state;
};
