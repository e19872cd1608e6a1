#pragma once
// How long the window tests wait. Each wait is for a state (a window up, a frame on the screen, a line
// printed, a process ended) and gives up only after patience(), which grows with the time this machine,
// as busy as it is when the test starts, takes to hold one frame of the program's start-up play.

#include <chrono>

// The time of the start-up count of 1,000,001 idle iterations, which holds each frame until the pointer
// first sets the speed. Measured once, at the first call, in this process.
std::chrono::milliseconds startUpFrameHold();

// The longest that any one wait lasts: ten seconds for starting displays and programs, plus 25 start-up
// frame holds.
std::chrono::milliseconds patience();
