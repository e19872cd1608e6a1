#pragma once
// The playback state through which the input handlers steer the animation, and the frame step that moves
// it once per pass of the playback loop.
//
// Every member starts at 0, which behaves exactly like the "not yet set" state a member has before its
// first write: every reader treats that state as 0. `k` is a double because it holds a whole count
// (1000000, 10000) or a single-precision product, and a double holds both exactly.

#include <cstdint>

struct PlaybackState {
    std::int16_t n = 0;     // step command: 1 play, 0 hold, or a one-shot code (see StepCommand)
    std::int16_t m = 0;     // 1 while the animation plays in reverse
    std::int16_t mm = 0;    // 1 while it plays forward after the forward command
    std::int16_t l = 0;     // frame within the current lift, 0..23
    std::int16_t hl = 0;    // current lift, 0..2
    std::int16_t updo = 0;  // change of hl at the next lift change, +1 or -1
    double k = 0;           // delay count
    std::int16_t nm = 0;    // mouse mode: 0 the pointer sets the speed, 1 it steps frames
    std::int16_t n1 = 0;    // n, mm and m as they were when mouse mode was switched on
    std::int16_t mm1 = 0;
    std::int16_t m1 = 0;
    float yyy = 0;          // pointer Y at the previous move in mouse mode

    bool operator==(const PlaybackState&) const = default;
};

// The one-shot codes that handlers write into `n`; the next pass turns each into 1 (play) or 0 (hold).
namespace StepCommand {
inline constexpr std::int16_t reverse = -1;
inline constexpr std::int16_t forward = 3;
inline constexpr std::int16_t stopOrStepBack = -2;
inline constexpr std::int16_t stopOrStepForward = 2;
}  // namespace StepCommand

inline constexpr int framesPerLift = 24;
inline constexpr int liftCount = 3;
inline constexpr int frameCount = framesPerLift * liftCount;

// Applies the pending step command, moves `l` by the play rules and returns the index of the frame to
// show, 24 * hl + l. Reads and writes the state and nothing else.
int frameStep(PlaybackState& s);
