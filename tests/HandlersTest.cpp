/*
 * Drives the fixture's window handlers and checks what they leave in the shared PlaybackState s,
 * often running frameStep after them. Keys write step commands into n or move between lifts;
 * pointer moves set k outside mouse mode and a step command inside it; clicks enter and leave
 * mouse mode, setting the playing mode aside and putting it back. Escape and double click must
 * clear the form and end by throwing ProgramEnded.
 */
#include <cmath>
#include <limits>

#include "tests/ViewerFixture.h"

namespace {

// --- Keyboard ---------------------------------------------------------------------------------------

TEST_F(ViewerTest, EachCommandKeyWritesItsStepCommandWhateverNHeld) {
    struct Case {
        char key;
        std::int16_t command;
    };
    const Case cases[] = {{'-', -1}, {'+', 3}, {',', 3}, {'/', -2}, {'*', 2}, {'.', 2}};
    for (const Case& c : cases) {
        for (std::int16_t before : {0, 1, -1, 3, -2, 2}) {
            for (std::int16_t mouseMode : {0, 1}) {
                // s is reset each round, so only n and nm differ between rounds.
                s = PlaybackState{};
                s.n = before;
                s.nm = mouseMode;
                pressKey(window, c.key);
                EXPECT_EQ(s.n, c.command) << "key " << c.key << " after n " << before;
            }
        }
    }
}

TEST_F(ViewerTest, OtherKeysChangeNothingAndNoKeyChangesItsCode) {
    s.n = 1;
    s.hl = 1;
    s.updo = -1;
    const PlaybackState before = s;
    // Letters, digits, Enter, Backspace, Tab, and codes whose low byte is a command key's.
    for (std::int16_t code : std::initializer_list<std::int16_t>{'a', 'Z', '0', '9', 13, 8, 9, 0, 127, 0x12D,
                                                                 0x12B, 0x120, -1, -32768}) {
        std::int16_t key = code;
        // onKeyPress takes the code by reference, and no code may come back changed.
        window.onKeyPress(key);
        EXPECT_EQ(key, code);
        EXPECT_EQ(s, before) << "code " << code;
    }
    // The command keys and space do change s, so only the code itself is checked here.
    for (char command : {'-', '+', ',', '/', '*', '.', ' '}) {
        std::int16_t key = command;
        window.onKeyPress(key);
        EXPECT_EQ(key, command);
    }
}

TEST_F(ViewerTest, SpaceBarVisitsTheLiftsUpAndDown) {
    s.hl = 0;
    s.updo = 1;
    // hl moves by updo on each press and updo turns around at lifts 2 and 0, so the lifts run 1,
    // 2, 1, 0 and repeat.
    const std::int16_t liftAfter[] = {1, 2, 1, 0, 1, 2, 1, 0};
    const std::int16_t stepAfter[] = {1, -1, -1, 1, 1, -1, -1, 1};
    for (int press = 0; press < 8; ++press) {
        pressKey(window, ' ');
        EXPECT_EQ(s.hl, liftAfter[press]) << "press " << press + 1;
        EXPECT_EQ(s.updo, stepAfter[press]) << "press " << press + 1;
    }
}

TEST_F(ViewerTest, FirstSpaceBeforeTheStartValuesStaysInLiftZero) {
    // From a default state the first press leaves hl 0 and updo 1; only the second reaches lift 1.
    pressKey(window, ' ');
    EXPECT_EQ(s.hl, 0);
    EXPECT_EQ(s.updo, 1);
    pressKey(window, ' ');
    EXPECT_EQ(s.hl, 1);
}

TEST_F(ViewerTest, LiftChangesWhilePausedKeepThePhase) {
    s.hl = 0;
    s.updo = 1;
    s.l = 5;  // paused: n, m and mm are 0
    // Paused, l stays 5, so each index is 24 * hl + 5: lifts 1, 2, 1, 0, 1 give 29, 53, 29, 5, 29.
    for (int expected : {29, 53, 29, 5, 29}) {
        pressKey(window, ' ');
        EXPECT_EQ(frameStep(s), expected);
    }
}

TEST_F(ViewerTest, EscapeClearsAndEndsWithoutTouchingTheState) {
    s.n = 3;
    s.hl = 2;
    s.updo = -1;
    s.nm = 1;
    const PlaybackState before = s;
    EXPECT_THROW(escape(window), ProgramEnded);
    // The form must be cleared before it is ended.
    EXPECT_EQ(form.log, (std::vector{FakeForm::Call::clear, FakeForm::Call::end}));
    EXPECT_EQ(s, before);
}

// --- Pointer ----------------------------------------------------------------------------------------

TEST_F(ViewerTest, PointerOutsideMouseModeSetsTheDelayCount) {
    struct Case {
        float x, y;
        double k;
    };
    // k is 30 * x * y: 1 and 1 give 30, -1 and 5 give -150, and a zero coordinate gives 0.
    const Case cases[] = {
        {0.0f, 15.0f, 0.0},
        {7.0f, 0.0f, 0.0},
        {14.88279f, 29.84375f, 13324.748046875},
        {0.01f, 10.0f, 3.0},  // one rounding of the exact product; rounding each product gives 2.9999998
        {-1.0f, 5.0f, -150.0},
        {1.0f, 1.0f, 30.0},
    };
    for (const Case& c : cases) {
        s.n = 1;
        s.yyy = 4.0f;
        movePointer(window, c.x, c.y);
        EXPECT_EQ(s.k, c.k) << c.x << ", " << c.y;
        EXPECT_EQ(s.n, 1);
        EXPECT_EQ(s.yyy, 4.0f);
    }
    // The corner of the surface that the window shows.
    movePointer(window, 947 * 14.882790565490723 / 948, 548 * 0.0390625f);
    EXPECT_NEAR(s.k, 9547, 1);
}

TEST_F(ViewerTest, ButtonAndShiftStatesDoNotMatter) {
    for (std::int16_t mouseMode : {0, 1}) {
        PlaybackState plain;
        plain.nm = mouseMode;
        s = plain;
        movePointer(window, 3.0f, 2.0f);
        const PlaybackState expected = s;
        for (std::int16_t button : {1, 2, 4}) {
            for (std::int16_t shift : {1, 2, 4, 7}) {
                s = plain;
                movePointer(window, 3.0f, 2.0f, button, shift);
                EXPECT_EQ(s, expected);
            }
        }
    }
}

TEST_F(ViewerTest, AProductBeyondSinglePrecisionIsNotStored) {
    s.k = 1234;
    // 3e38 squared overflows float and NaN stays NaN; in both cases k keeps 1234.
    movePointer(window, 3e38f, 3e38f);
    EXPECT_EQ(s.k, 1234);
    movePointer(window, std::numeric_limits<float>::quiet_NaN(), 1.0f);
    EXPECT_EQ(s.k, 1234);
}

TEST_F(ViewerTest, PointerInMouseModeStepsDownOrLevelForwardAndUpBack) {
    s.nm = 1;
    s.k = 1000000;
    struct Move {
        float y;
        std::int16_t command;
    };
    // n gets 2 when y grows or stays level and -2 when it shrinks, even by one float step; each
    // move also stores y in yyy and sets k to 10000.
    const Move moves[] = {
        {0.0f, 2},                                       // first move, from an unset previous Y
        {5.0f, 2},                                       // down
        {5.0f, 2},                                       // level
        {std::nextafter(5.0f, 0.0f), -2},                // up, by the least amount
        {21.40625f, 2},
        {0.0390625f, -2},
    };
    for (const Move& m : moves) {
        movePointer(window, 8.0f, m.y);
        EXPECT_EQ(s.n, m.command) << "y " << m.y;
        EXPECT_EQ(s.yyy, m.y);
        EXPECT_EQ(s.k, 10000);
    }
}

TEST_F(ViewerTest, TwoMovesBetweenPassesLeaveOnlyTheLastStep) {
    s.nm = 1;
    s.l = 6;  // paused
    // Only the last move counts: y falls from 3 to 2, so n ends -2 and the pass from paused l 6
    // steps back to 5.
    movePointer(window, 1.0f, 3.0f);
    movePointer(window, 1.0f, 2.0f);
    EXPECT_EQ(s.n, -2);
    EXPECT_EQ(s.yyy, 2.0f);
    EXPECT_EQ(frameStep(s), 5);
}

// --- Clicks -----------------------------------------------------------------------------------------

TEST_F(ViewerTest, ClickSetsThePlayingModeAsideAndTheNextPutsItBack) {
    s.n = 1;
    s.m = 1;  // reverse play
    s.k = 77;
    s.updo = 1;
    // Reverse play, n 1, m 1, mm 0, is copied into n1, m1 and mm1 while n, m and mm stay as they
    // were, and k is untouched.
    window.onClick();
    EXPECT_EQ(s.nm, 1);
    EXPECT_EQ((std::array{s.n1, s.mm1, s.m1}), (std::array<std::int16_t, 3>{1, 0, 1}));
    EXPECT_EQ((std::array{s.n, s.mm, s.m}), (std::array<std::int16_t, 3>{1, 0, 1}));
    EXPECT_EQ(s.k, 77);

    // Keys, moves and passes in mouse mode change the mode; the second click restores it.
    pressKeys(window, "+ ");
    frameStep(s);
    movePointer(window, 2.0f, 4.0f);
    frameStep(s);
    pressKey(window, '/');
    window.onClick();
    EXPECT_EQ(s.nm, 0);
    EXPECT_EQ((std::array{s.n, s.mm, s.m}), (std::array<std::int16_t, 3>{1, 0, 1}));
    EXPECT_EQ((std::array{s.n1, s.mm1, s.m1}), (std::array<std::int16_t, 3>{1, 0, 1}));
    EXPECT_EQ(s.k, 10000);  // not put back
    EXPECT_EQ(s.hl, 1);     // the lift change made in mouse mode lasts
}

TEST_F(ViewerTest, PendingCommandIsSavedWithTheModeAndReplayedOnLeaving) {
    s.n = 1;
    s.l = 4;
    pressKey(window, '+');
    // The pending command 3 from '+' is saved in n1 and stays in n.
    window.onClick();
    EXPECT_EQ(s.n1, 3);
    EXPECT_EQ(s.n, 3);
    EXPECT_EQ(frameStep(s), 6);  // the command still acts: two on, then forward play
    EXPECT_EQ(frameStep(s), 7);
    window.onClick();
    EXPECT_EQ(s.n, 3);
    EXPECT_EQ(s.mm, 0);
    // Leaving puts 3 back into n with mm 0, so this pass again jumps two, from 7 to 9.
    EXPECT_EQ(frameStep(s), 9);
}

TEST_F(ViewerTest, LeavingMouseModeDropsAPendingPointerStep) {
    s.n = 0;
    s.l = 10;
    window.onClick();
    movePointer(window, 1.0f, 1.0f);
    // Entering saved n 0; on leaving, that replaces the move's step 2, so the frame stays at 10.
    EXPECT_EQ(s.n, 2);
    window.onClick();
    EXPECT_EQ(s.n, 0);
    EXPECT_EQ(frameStep(s), 10);
}

TEST_F(ViewerTest, DoubleClickClearsAndEnds) {
    for (std::int16_t mouseMode : {0, 1}) {
        form.log.clear();
        s.nm = mouseMode;
        EXPECT_THROW(window.onDoubleClick(), ProgramEnded);
        EXPECT_EQ(form.log, (std::vector{FakeForm::Call::clear, FakeForm::Call::end}));
    }
}

TEST_F(ViewerTest, IndexOutsideTheFrameTableIsFatalBeforeTheTableIsRead) {
    s.hl = 3;
    // hl 3 at l 0 gives 72 and hl -1 at l 23 gives -1, both outside 0 to 71; the pass must exit
    // with EXIT_FAILURE naming the index.
    EXPECT_EXIT(window.playbackPass(), testing::ExitedWithCode(EXIT_FAILURE), "frame index 72 is outside");
    s.hl = -1;
    s.l = 23;
    EXPECT_EXIT(window.playbackPass(), testing::ExitedWithCode(EXIT_FAILURE), "frame index -1 is outside");
}

}  // namespace
