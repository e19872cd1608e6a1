// Drives the window through thousands of passes with random input between them, during the loading too,
// and checks after every pass the invariants that keep the shown frame inside the frame table.

#include <random>
#include <set>
#include <utility>

#include "tests/ViewerFixture.h"

namespace {

// An ASSERT here only returns from this function, which is why the caller checks HasFatalFailure
// afterwards. l must stay within 0 to 23, (hl, updo) must be one of four pairs, and (n, m, mm) one
// of four modes.
void checkInvariantsAfterPass(const PlaybackState& s, int pass) {
    ASSERT_GE(s.l, 0) << "pass " << pass;
    ASSERT_LE(s.l, 23) << "pass " << pass;
    static const std::set<std::pair<int, int>> liftSteps{{0, 1}, {1, 1}, {2, -1}, {1, -1}};
    ASSERT_TRUE(liftSteps.count({s.hl, s.updo})) << "pass " << pass << ": hl " << s.hl << " updo " << s.updo;
    ASSERT_FALSE(s.m == 1 && s.mm == 1) << "pass " << pass;
    static const std::set<std::array<int, 3>> modes{{1, 0, 0}, {1, 0, 1}, {1, 1, 0}, {0, 0, 0}};
    ASSERT_TRUE(modes.count({s.n, s.m, s.mm})) << "pass " << pass << ": mode " << s.n << " " << s.m << " " << s.mm;
}

TEST_F(ViewerTest, RandomInputKeepsEveryPassInsideTheFrameTable) {
    std::mt19937 random(20261214);
    constexpr int passes = 20000;
    const char keys[] = {'-', '+', ',', '/', '*', '.', ' ', 'a', '7', '\r'};
    std::uniform_int_distribution<int> inputCount(0, 4);
    std::uniform_int_distribution<int> inputKind(0, 3);
    std::uniform_int_distribution<int> keyChoice(0, sizeof keys - 1);
    std::uniform_real_distribution<float> x(0.0f, 14.86709f);
    std::uniform_real_distribution<float> y(0.0f, 21.40625f);

    // Input is given during loading too, but checks start at firstDelayProcessing, with passes
    // counted from loadingProcessings. The window is stopped after the set number of passes or at
    // the first fatal failure.
    runUntilEnd([&](int processing) {
        if (processing >= firstDelayProcessing) {
            checkInvariantsAfterPass(s, processing - loadingProcessings);
            if (HasFatalFailure() || processing == loadingProcessings + passes) escape(window);
        }
        // Up to four inputs per pass. Kinds 2 and 3 both move the pointer, so moves come twice as
        // often as key presses or clicks.
        for (int i = inputCount(random); i > 0; --i) {
            switch (inputKind(random)) {
                case 0: pressKey(window, keys[keyChoice(random)]); break;
                case 1: window.onClick(); break;
                default: movePointer(window, x(random), y(random)); break;
            }
        }
    });
    // One shown image per pass plus one more, each numbered 1 to 72.
    ASSERT_EQ(form.shown.size(), static_cast<std::size_t>(passes) + 1);
    for (int image : form.shown) {
        ASSERT_GE(image, 1);
        ASSERT_LE(image, 72);
    }
}

}  // namespace
