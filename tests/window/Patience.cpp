/*
 * Times the start-up idle count once per process and derives every test wait from it.
 */
#include "tests/window/Patience.h"

#include "viewer/IdleCount.h"

std::chrono::milliseconds startUpFrameHold() {
    static const std::chrono::milliseconds hold = [] {
        const auto start = std::chrono::steady_clock::now();
        countIdle(1000000);
        // Rounded up: a 0.3 ms count gives 1 ms.
        return std::chrono::ceil<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    }();
    return hold;
}

std::chrono::milliseconds patience() { return std::chrono::seconds(10) + 25 * startUpFrameHold(); }
