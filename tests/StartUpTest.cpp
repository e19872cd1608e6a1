/*
 * Tests the viewer's start-up on a FakeForm. runUntilEnd calls onActivate and runs a lambda at
 * every event processing with its number, so the lambda can give input during the loading
 * (processings 1 to 71) or at the end of the first pass (72). Pressing Escape ends the run through
 * the thrown ProgramEnded. The tests then check four things: the form's call log, which images
 * were taken and shown, the recorded idle-count ends, and a PlaybackState copied at processing 72.
 */
#include "tests/ViewerFixture.h"

namespace {

using Call = FakeForm::Call;

// The state at the end of the first pass when no input came during the loading: the start values, and l
// moved on once.
PlaybackState afterFirstPass() {
    PlaybackState s;
    s.n = 1;
    // This value matches the single count end, 1000000, that the first pass is expected to record.
    s.k = 1000000;
    s.updo = 1;
    s.l = 1;
    return s;
}

TEST_F(ViewerTest, LoadingTakesEveryImageInOrderAndShowsTheFirstBeforeAnyEvent) {
    PlaybackState atFirstDelay;
    runUntilEnd([&](int processing) {
        if (processing == firstDelayProcessing) {
            // The state is copied before escape, because the throw leaves the loop and nothing
            // runs after it.
            atFirstDelay = s;
            escape(window);
        }
    });
    std::vector<int> allImages;
    for (int image = 1; image <= 72; ++image) allImages.push_back(image);
    EXPECT_EQ(form.taken, allImages);

    // Take Image1 and show it, then each further take followed by one event processing.
    std::vector<Call> expected{Call::take, Call::show};
    // The 71 take and doEvents pairs for Image2 to Image72 are the 71 loading processings. The
    // first pass then shows, runs processing 72 (where Escape comes), and the form clears and
    // ends.
    for (int image = 2; image <= 72; ++image) expected.insert(expected.end(), {Call::take, Call::doEvents});
    expected.insert(expected.end(), {Call::show, Call::doEvents, Call::clear, Call::end});
    EXPECT_EQ(form.log, expected);

    EXPECT_EQ(form.shown, (std::vector{1, 2}));  // the first pass shows element 1, the picture of Image2
    // Exactly one idle count ran before Escape ended the program, with end 1000000.
    EXPECT_EQ(recordedCountEnds(), (std::vector<double>{1000000}));

    EXPECT_EQ(atFirstDelay, afterFirstPass());
}

TEST_F(ViewerTest, PlaysLiftZeroForwardAcrossTheWrap) {
    runUntilEnd([&](int processing) {
        if (processing == firstDelayProcessing + 30) escape(window);
    });
    std::vector<int> expected{1};
    // Escape at processing 72 + 30 = 102 leaves 31 passes after the first show. Pass p shows p %
    // 24 + 1, so pass 23 shows 24 and pass 24 wraps back to 1.
    for (int pass = 1; pass <= 31; ++pass) expected.push_back(pass % 24 + 1);
    EXPECT_EQ(form.shown, expected);
}

// Input during the loading, and what the start values leave of it once the loop runs.
struct LoadingCase {
    const char* name;
    std::function<void(ZORPtoMOQ&)> input;
    // The values these fields of the copied state must hold. Every other field must equal
    // afterFirstPass().
    std::int16_t nm, n1;
    float yyy;
};

// Failure messages name the parameter by its case name instead of dumping its bytes.
void PrintTo(const LoadingCase& c, std::ostream* os) { *os << c.name; }

class InputDuringLoading : public ViewerTest, public testing::WithParamInterface<LoadingCase> {};

TEST_P(InputDuringLoading, LeavesOnlyWhatTheStartValuesDoNotReplace) {
    const LoadingCase& c = GetParam();
    PlaybackState atFirstDelay;
    runUntilEnd([&](int processing) {
        // Processing 10 falls in the middle of the loading.
        if (processing == 10) c.input(window);
        if (processing == firstDelayProcessing) {
            atFirstDelay = s;
            escape(window);
        }
    });
    EXPECT_EQ(form.shown, (std::vector{1, 2})) << "the loop starts in lift 0, forward";
    EXPECT_EQ(recordedCountEnds(), (std::vector<double>{1000000}));
    PlaybackState expected = afterFirstPass();
    expected.nm = c.nm;
    expected.n1 = c.n1;
    expected.yyy = c.yyy;
    EXPECT_EQ(atFirstDelay, expected);
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, InputDuringLoading,
    testing::Values(LoadingCase{"CommandKeys", [](ZORPtoMOQ& w) { pressKeys(w, "-+,/*."); }, 0, 0, 0},
                    LoadingCase{"Spaces", [](ZORPtoMOQ& w) { pressKeys(w, "   "); }, 0, 0, 0},
                    LoadingCase{"PointerMove", [](ZORPtoMOQ& w) { movePointer(w, 3, 4); }, 0, 0, 0},
                    LoadingCase{"ClickThenMoves",
                                [](ZORPtoMOQ& w) {
                                    w.onClick();
                                    movePointer(w, 3, 4);
                                    movePointer(w, 3, 2.5f);
                                },
                                1, 0, 2.5f},
                    LoadingCase{"ReverseKeyThenClick",
                                [](ZORPtoMOQ& w) {
                                    pressKeys(w, "-");
                                    w.onClick();
                                },
                                1, -1, 0},
                    LoadingCase{"TwoClicksAroundAKey",
                                [](ZORPtoMOQ& w) {
                                    w.onClick();
                                    pressKeys(w, "+");
                                    w.onClick();
                                },
                                0, 0, 0}),
    [](const testing::TestParamInfo<LoadingCase>& info) { return info.param.name; });

TEST(StartUp, EscapeOrDoubleClickDuringTheLoadingStopsIt) {
    for (bool doubleClick : {false, true}) {
        FakeForm form;
        ZORPtoMOQ window{form};
        form.onEvents = [&](int processing) {
            // Image1 is taken before any processing, and processing i follows the take of Image
            // i+1. Stopping at processing 19 therefore leaves 20 images taken.
            if (processing < 19) return;
            if (doubleClick) window.onDoubleClick();
            escape(window);
        };
        // There is no fixture here, because each round needs its own form and window.
        EXPECT_THROW(window.onActivate(), ProgramEnded);
        EXPECT_EQ(form.taken.size(), 20u) << "Image21 onwards are never taken";
        EXPECT_EQ(form.shown, (std::vector{1}));
    }
}

TEST_F(ViewerTest, ClickDuringLoadingLeavesMouseModeOnAndTheNextClickHolds) {
    runUntilEnd([&](int processing) {
        if (processing == 5) window.onClick();
        if (processing == firstDelayProcessing + 2) window.onClick();  // puts back an unset n: hold
        if (processing == firstDelayProcessing + 6) escape(window);
    });
    // Processings 72 to 78 follow the shows of 2, 3 and 4, then 4 four more times after the click
    // at 74.
    EXPECT_EQ(form.shown, (std::vector{1, 2, 3, 4, 4, 4, 4, 4}));
}

TEST_F(ViewerTest, ReverseKeyAndClickDuringLoadingComeBackOnTheFirstClick) {
    runUntilEnd([&](int processing) {
        if (processing == 5) pressKeys(window, "-");
        if (processing == 6) window.onClick();
        // This click comes right after Image4 is shown, at processing 74.
        if (processing == firstDelayProcessing + 2) window.onClick();
        if (processing == firstDelayProcessing + 5) escape(window);
    });
    // Plays on to Image4; then the restored reverse command moves two back and plays backwards.
    EXPECT_EQ(form.shown, (std::vector{1, 2, 3, 4, 2, 1, 24}));
}

TEST_F(ViewerTest, DelayCountWrittenByAHandlerGovernsTheNextCount) {
    runUntilEnd([&](int processing) {
        if (processing == firstDelayProcessing) movePointer(window, 2, 0.5f);
        if (processing == firstDelayProcessing + 1) window.onClick();
        if (processing == firstDelayProcessing + 2) movePointer(window, 2, 0.5f);
        if (processing == firstDelayProcessing + 3) escape(window);
    });
    // The first pass counts to 1000000. The move at 72 makes the next two counts 30, and the same
    // move made after the click at 73 gives 10000.
    EXPECT_EQ(recordedCountEnds(), (std::vector<double>{1000000, 30, 30, 10000}));
}

TEST_F(ViewerTest, ASecondActivationDoesNotRestartTheStartUp) {
    int activations = 0;
    runUntilEnd([&](int processing) {
        if (processing == 3 || processing == firstDelayProcessing) {
            ++activations;
            // A nested onActivate inside event processing must not reload. The count of taken
            // images stays at 72, and the passes go on to Image3 at processing 73.
            window.onActivate();
        }
        if (processing == firstDelayProcessing + 1) escape(window);
    });
    EXPECT_EQ(activations, 2);
    EXPECT_EQ(form.taken.size(), 72u);
    EXPECT_EQ(form.shown, (std::vector{1, 2, 3}));
}

}  // namespace
