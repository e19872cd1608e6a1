/*
 * Checks frameStep, which runs one pass on a PlaybackState and returns the frame index to show.
 * Each test sets a mode through n, m and mm, may write a command into n, and then checks l, the
 * returned index and the mode the pass leaves behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/PlaybackState.h"

namespace {

struct Mode {
    const char* name;
    std::int16_t n, m, mm;
};
// The playing modes as they stand right after a pass.
const Mode initialPlay{"initial play", 1, 0, 0};
const Mode forwardPlay{"forward play", 1, 0, 1};
const Mode reversePlay{"reverse play", 1, 1, 0};
const Mode paused{"paused", 0, 0, 0};

// Builds a state in the given mode at frame l of lift hl; every other field keeps PlaybackState's
// default.
PlaybackState stateIn(const Mode& mode, std::int16_t l, std::int16_t hl = 0) {
    PlaybackState s;
    s.n = mode.n;
    s.m = mode.m;
    s.mm = mode.mm;
    s.l = l;
    s.hl = hl;
    return s;
}

struct CommandCase {
    Mode from;
    std::int16_t command;
    int frameChange;  // change of l in the pass that takes the command, modulo 24
    Mode to;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.from.name << ", command " << c.command; }

class CommandFromMode : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandFromMode, MovesTheFrameAndEntersTheMode) {
    const CommandCase& c = GetParam();
    // Starting at 0, 1, 22 and 23 makes the steps of one and two cross the wrap in both
    // directions.
    for (std::int16_t l : {0, 1, 12, 22, 23}) {
        PlaybackState s = stateIn(c.from, l);
        s.n = c.command;
        const int index = frameStep(s);
        // Adding 24 before the second modulo keeps negative changes in 0 to 23: from l 0 with -2,
        // (-2 % 24 + 24) % 24 is 22.
        const int expected = ((l + c.frameChange) % 24 + 24) % 24;
        EXPECT_EQ(s.l, expected) << "from l " << l;
        EXPECT_EQ(index, expected);
        EXPECT_EQ(s.n, c.to.n);
        EXPECT_EQ(s.m, c.to.m);
        EXPECT_EQ(s.mm, c.to.mm);
    }
}

std::vector<CommandCase> commandTable() {
    std::vector<CommandCase> table;
    for (const Mode& from : {initialPlay, forwardPlay, reversePlay, paused}) {
        // Only forward and reverse play have m + mm of 1; stopping those holds the frame, while
        // from initial play or paused the same command steps one frame.
        const bool playingAfterCommand = from.m + from.mm == 1;
        table.push_back({from, StepCommand::reverse, -2, reversePlay});
        table.push_back({from, StepCommand::forward, +2, forwardPlay});
        table.push_back({from, StepCommand::stopOrStepBack, playingAfterCommand ? 0 : -1, paused});
        table.push_back({from, StepCommand::stopOrStepForward, playingAfterCommand ? 0 : +1, paused});
    }
    return table;
}

std::string caseName(const testing::TestParamInfo<CommandCase>& info) {
    // Commands can be negative and gtest names allow only letters, digits and underscores, so
    // forward play with command -2 becomes forward_play_command_m2.
    std::string name = std::string(info.param.from.name) + "_command_" + std::to_string(info.param.command);
    for (char& c : name) {
        if (c == ' ') c = '_';
        if (c == '-') c = 'm';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(ModesAndCommands, CommandFromMode, testing::ValuesIn(commandTable()), caseName);

// Runs `passes` passes without input and returns the indices they yield.
std::vector<int> indicesOf(PlaybackState& s, int passes) {
    std::vector<int> indices;
    for (int i = 0; i < passes; ++i) indices.push_back(frameStep(s));
    return indices;
}

TEST(FrameStep, InitialPlayFromStartValuesCountsUpAndWraps) {
    PlaybackState s;
    s.n = 1;  // the start values leave l, m and mm unset
    std::vector<int> expected;
    // The first pass gives 1, so 26 passes give 1 to 23, then 0, 1 and 2 after the wrap.
    for (int i = 1; i <= 26; ++i) expected.push_back(i % 24);
    EXPECT_EQ(indicesOf(s, 26), expected);
}

TEST(FrameStep, PlayWithoutCommandKeepsItsMode) {
    struct Case {
        Mode mode;
        int step;
    };
    for (const Case& c : {Case{initialPlay, 1}, Case{forwardPlay, 1}, Case{reversePlay, -1}, Case{paused, 0}}) {
        PlaybackState s = stateIn(c.mode, 10);
        for (int pass = 1; pass <= 3; ++pass) {
            frameStep(s);
            // From 10, forward steps give 11, 12, 13, reverse 9, 8, 7, and paused 10 each time.
            EXPECT_EQ(s.l, 10 + pass * c.step) << c.mode.name;
            EXPECT_EQ(s.n, c.mode.n);
            EXPECT_EQ(s.m, c.mode.m);
            EXPECT_EQ(s.mm, c.mode.mm);
        }
    }
}

TEST(FrameStep, WrapsAtTheEndsOfEveryLift) {
    struct Case {
        Mode mode;
        std::int16_t command, l, hl;
        int index;
    };
    // The index is 24 * hl + l after the pass: reverse play from l 0 in lift 2 wraps to 23, giving
    // 48 + 23 = 71.
    const Case cases[] = {
        {forwardPlay, 0, 23, 0, 0},    {forwardPlay, 0, 23, 2, 48},  // 71 -> 48
        {reversePlay, 0, 0, 0, 23},    {reversePlay, 0, 0, 2, 71},   // 48 -> 71
        {paused, StepCommand::forward, 22, 0, 0},
        {paused, StepCommand::forward, 23, 0, 1},
        {paused, StepCommand::reverse, 1, 2, 71},
        {paused, StepCommand::reverse, 0, 2, 70},
        {paused, StepCommand::stopOrStepBack, 0, 1, 47},
        {paused, StepCommand::stopOrStepForward, 23, 1, 24},
    };
    for (const Case& c : cases) {
        PlaybackState s = stateIn(c.mode, c.l, c.hl);
        if (c.command != 0) s.n = c.command;
        EXPECT_EQ(frameStep(s), c.index) << c.mode.name << " command " << c.command << " l " << c.l;
    }
}

TEST(FrameStep, StopDuringPlayAfterACommandHoldsTheFrameShown) {
    for (const Mode& mode : {forwardPlay, reversePlay}) {
        for (std::int16_t stop : {StepCommand::stopOrStepBack, StepCommand::stopOrStepForward}) {
            PlaybackState s = stateIn(mode, 7);
            // This pass has no command, so it moves from 7 to 8 or 6; the stop then holds that
            // frame.
            const int shown = frameStep(s);
            s.n = stop;
            EXPECT_EQ(indicesOf(s, 3), (std::vector<int>{shown, shown, shown})) << mode.name;
        }
    }
}

TEST(FrameStep, AnUnsetPauseStepsLikeAPause) {
    // Leaving mouse mode that was entered during the loading puts back an unset n, m and mm.
    PlaybackState s;
    s.l = 9;
    EXPECT_EQ(indicesOf(s, 2), (std::vector<int>{9, 9}));
    s.n = StepCommand::stopOrStepBack;
    // Step back goes to 8, step forward returns to 9, and forward then jumps two to 11 before
    // playing on to 12.
    EXPECT_EQ(frameStep(s), 8);
    s.n = StepCommand::stopOrStepForward;
    EXPECT_EQ(frameStep(s), 9);
    s.n = StepCommand::forward;
    EXPECT_EQ(indicesOf(s, 2), (std::vector<int>{11, 12}));
}

}  // namespace
