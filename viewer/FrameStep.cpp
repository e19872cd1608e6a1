#include "viewer/PlaybackState.h"

namespace {

// Every operand stays at 0 or above (m + mm is at most 1), so % is the ordinary remainder.
std::int16_t wrap(int frame) { return static_cast<std::int16_t>(frame % framesPerLift); }

}  // namespace

int frameStep(PlaybackState& s) {
    // Four separate tests: each leaves n at 1 or 0, so at most one of them acts in a pass.
    if (s.n == StepCommand::reverse) {
        s.l = wrap(s.l + 23);
        s.mm = 0;
        s.m = 1;
        s.n = 1;
    }
    if (s.n == StepCommand::forward) {
        s.l = wrap(s.l + 1);
        s.m = 0;
        s.mm = 1;
        s.n = 1;
    }
    // While playing after a forward or reverse command m + mm is 1, which cancels the step: the
    // animation stops on the frame shown. Otherwise it steps one frame.
    if (s.n == StepCommand::stopOrStepBack) {
        s.l = wrap(s.l + 23 + s.m + s.mm);
        s.mm = 0;
        s.m = 0;
        s.n = 0;
    }
    if (s.n == StepCommand::stopOrStepForward) {
        s.l = wrap(s.l + 1 - s.m - s.mm);
        s.mm = 0;
        s.m = 0;
        s.n = 0;
    }
    // These two also see what a reverse or forward command wrote above, so such a command moves two
    // frames in the pass that takes it.
    if (s.n != 0 && s.m == 0) s.l = wrap(s.l + s.n);
    if (s.m == 1) s.l = wrap(s.l + 23);
    return framesPerLift * s.hl + s.l;
}
