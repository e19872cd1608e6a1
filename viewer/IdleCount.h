#pragma once
#include <cstdint>

// The busy count that paces the playback loop: one idle iteration for each whole number from 0 up to
// `end`, so floor(end) + 1 iterations for an end of 0 or more and none below 0. The end is compared as a
// number, never rounded first. Returns the number of iterations made.
//
// Each iteration does a fixed piece of register work that no optimiser (LTO included) may drop or fold,
// so the time a frame stays on screen grows with the count and follows the processor's clock.
std::int64_t countIdle(double end);
