#include <benchmark/benchmark.h>

#include <cmath>

#include "core/geometry/CDPolyArray.h"

// A section of a wavy ground line over ten strata lines of 50 vertices each, crossing the
// section from side to side.
static void BM_MakePolygonArrayReal_TenStrata(benchmark::State& state) {
    CDPolyArray ground;
    CDPoly* g = ground.AddNew();
    for (int i = 0; i <= 40; ++i)
        g->AddNew(i * 2.5, 40 + 3 * std::sin(i * 0.35), 0);
    CDPolyArray strata;
    for (int s = 0; s < 10; ++s) {
        CDPoly* line = strata.AddNew();
        for (int i = 0; i < 50; ++i) {
            const double x = -1 + i * 102.0 / 49;
            line->AddNew(x, 35 - 3.0 * s + 1.2 * std::sin(0.3 * i + s), 0);
        }
    }
    CDPolyArray faces;
    for (auto _ : state) {
        ground.MakePolygonArrayReal(-5, &strata, &faces, 0.01);
        benchmark::DoNotOptimize(faces.GetSize());
    }
    state.counters["faces"] = faces.GetSize();
}
BENCHMARK(BM_MakePolygonArrayReal_TenStrata)->Unit(benchmark::kMillisecond);
