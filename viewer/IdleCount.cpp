#include "viewer/IdleCount.h"

namespace {

// Tuned so that the start-up count of 1,000,001 iterations holds a frame for a fraction of a second on a
// current processor: about 0.16 s on the build machine (README).
constexpr int stepsPerIteration = 120;

volatile std::uint32_t idleWork = 1;

void idleIteration() {
    for (int step = 0; step < stepsPerIteration; ++step) idleWork = idleWork * 1664525u + 1013904223u;
}

}  // namespace

std::int64_t countIdle(double end) {
    std::int64_t counter = 0;
    while (static_cast<double>(counter) <= end) {
        idleIteration();
        ++counter;
    }
    return counter;
}
