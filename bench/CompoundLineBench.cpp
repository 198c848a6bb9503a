#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/BenchAllocator.h"
#include "core/geometry/CCompoundLine.h"
#include "core/geometry/SlideArc.h"

// Heap allocations are counted so that the per-slice queries show they allocate nothing.

namespace {
// A terrain line of 200 vertices over 0..100 m: a slope with some relief, crest at the right.
CDPoly Terrain() {
    CDPoly p;
    for (int i = 0; i < 200; ++i) {
        const double x = i * 100.0 / 199.0;
        p.AddNew(x, 10.0 + 0.25 * x + 0.8 * std::sin(x * 1.7), 0);
    }
    return p;
}

CCompoundLine Slip() {
    CCompoundLine line;
    CreateSlideArc(CDPoint(50.0, 45.0), 30.0, &line);
    return line;
}
}  // namespace

static void BM_SlipLineCrossTerrain200(benchmark::State& state) {
    const CDPoly terrain = Terrain();
    const CCompoundLine slip = Slip();
    CDPoly out;
    const long long before = QuorBenchAllocations();
    for (auto _ : state) {
        slip.GetCrossPointAry(&terrain, &out, 0.0);
        benchmark::DoNotOptimize(out.GetSize());
    }
    // What remains is one object per crossing point of the output polyline.
    state.counters["allocs"] =
        benchmark::Counter(double(QuorBenchAllocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SlipLineCrossTerrain200);

// The per-slice queries of the slice cutting over 100 slices of one circle.
static void BM_SlipLineSliceQueries(benchmark::State& state) {
    const CCompoundLine slip = Slip();
    const long long before = QuorBenchAllocations();
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < 100; ++i) {
            const double x1 = 21.0 + i * 0.58, x2 = x1 + 0.58;
            sum += slip.GetY(x1, false) + slip.GetAngle((x1 + x2) / 2.0, false);
            sum += slip.GetKoArea(x1, x2) + slip.GetKoCenterBalance(x1, x2).y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["allocs"] =
        benchmark::Counter(double(QuorBenchAllocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SlipLineSliceQueries);

static void BM_CreateSlideArc(benchmark::State& state) {
    CCompoundLine line;
    double r = 30.0;
    for (auto _ : state) {
        CreateSlideArc(CDPoint(50.0, 45.0), r, &line);
        r += 1e-6;
        benchmark::DoNotOptimize(line.GetSize());
    }
}
BENCHMARK(BM_CreateSlideArc);
