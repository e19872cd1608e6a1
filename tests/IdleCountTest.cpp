/*
 * Checks that countIdle counts the whole numbers from zero up to end, inclusive: 13.7 gives 14, 0
 * and -0.0 give 1, and any negative end gives 0.
 */
#include <gtest/gtest.h>

#include "viewer/IdleCount.h"

TEST(IdleCount, MakesOneIterationForEachWholeNumberUpToTheEnd) {
    struct Case {
        double end;
        std::int64_t iterations;
    };
    const Case cases[] = {
        {1000000, 1000001}, {10000, 10001}, {13324.748046875, 13325}, {13.7, 14}, {1, 2},
        {0.5, 1},           {0, 1},         {-0.0, 1},                {-0.5, 0},  {-150, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(countIdle(c.end), c.iterations) << "end " << c.end;
}
