#pragma once
// Stands in for the real idle count in the viewer tests: records the end of every count instead of
// spending time on it, so a test can see which delay count each pass used.
#include <vector>

std::vector<double>& recordedCountEnds();
