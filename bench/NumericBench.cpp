/*
 * Times RoundPitchEps at a pitch of 0.001, on an input that grows by 1e-4 on every iteration so
 * the call never sees the same value twice.
 */
#include <benchmark/benchmark.h>

#include "core/base/NumericValues.h"

static void BM_RoundPitchEps(benchmark::State& state) {
    double x = 1.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RoundPitchEps(x, 0.001));
        x += 1e-4;
    }
}
BENCHMARK(BM_RoundPitchEps);
