// How long the busy count holds a frame on this machine, for the counts the program uses: the start-up
// value, the mouse-mode value, and the largest count a pointer position over the window can set.
#include <benchmark/benchmark.h>

#include "viewer/IdleCount.h"

namespace {

void holdFrame(benchmark::State& state) {
    const double end = static_cast<double>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(countIdle(end));
    state.counters["frames_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(holdFrame)->Arg(1000000)->Arg(10000)->Arg(9547)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
