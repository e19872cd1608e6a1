#include "viewer/IdleCount.h"

namespace {

// Tuned so that the start-up count of 1,000,001 iterations holds a frame for 0.1 to 0.3 s on a current
// x86-64 core at 2 to 4 GHz: about 0.15 s on the build machine (README).
constexpr int stepsPerIteration = 120;

// A chain of multiply-adds on a value kept in a register. After each step the empty asm takes the value
// as its input and output, so the compiler must assume that it changed there: it can neither drop the
// steps nor merge them into fewer, and each step waits for the one before. An iteration therefore costs
// a fixed number of processor cycles (a multiply's latency and an add per step), on any current core.
std::uint32_t idleIteration(std::uint32_t work) {
    for (int step = 0; step < stepsPerIteration; ++step) {
        work = work * 1664525u + 1013904223u;
        asm volatile("" : "+r"(work));
    }
    return work;
}

}  // namespace

std::int64_t countIdle(double end) {
    std::int64_t counter = 0;
    std::uint32_t work = 1;
    while (static_cast<double>(counter) <= end) {
        work = idleIteration(work);
        ++counter;
    }
    return counter;
}
