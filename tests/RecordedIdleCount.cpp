/*
 * Each idle count takes no time: it appends its end to one static list and returns zero.
 */
#include "tests/RecordedIdleCount.h"

#include "viewer/IdleCount.h"

std::vector<double>& recordedCountEnds() {
    static std::vector<double> ends;
    return ends;
}

std::int64_t countIdle(double end) {
    recordedCountEnds().push_back(end);
    return 0;
}
