// Slip lines are cut against every terrain line for every circle: crossing and value queries on
// a terrain-sized polyline.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/geometry/CDPoly.h"
#include "core/geometry/Crossings.h"

namespace {
// Vertices are 0.5 m apart, so 200 of them span x 0 to 99.5. The sine adds relief of ±3 m, and i %
// 3 adds a zigzag of up to 0.4 m.
CDPoly Terrain(int vertices) {
    CDPoly p;
    for (int i = 0; i < vertices; ++i)
        p.AddNew(i * 0.5, 10.0 + 3.0 * std::sin(i * 0.1) + 0.2 * (i % 3));
    return p;
}
}  // namespace

static void BM_CrossPointAry_Line200(benchmark::State& state) {
    const CDPoly terrain = Terrain(200);
    // The line runs from x −1 to 101, past both ends of the terrain, and drops from 12 to 9, so it
    // can cross the terrain anywhere along its length.
    const CDLine slip(CDPoint(-1.0, 12.0), CDPoint(101.0, 9.0));
    CDPoly out;
    for (auto _ : state) {
        CrossPointAry(&terrain, &slip, &out, 0.0);
        benchmark::DoNotOptimize(out.GetSize());
    }
}
BENCHMARK(BM_CrossPointAry_Line200);

static void BM_GetY_Poly200(benchmark::State& state) {
    const CDPoly terrain = Terrain(200);
    double x = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(terrain.GetY(x));
        // x moves 0.37 per query and wraps to 0 once past 99.5, the last vertex. Successive
        // queries therefore land on different segments instead of repeating one point.
        x += 0.37;
        if (x > 99.5) x = 0.0;
    }
}
BENCHMARK(BM_GetY_Poly200);

static void BM_GetNearPoint_Poly200(benchmark::State& state) {
    const CDPoly terrain = Terrain(200);
    double x = 0.0;
    for (auto _ : state) {
        int index = -1;
        double d = 0.0;
        benchmark::DoNotOptimize(terrain.GetNearPoint(CDPoint(x, 11.0), index, d));
        x += 0.37;
        if (x > 99.5) x = 0.0;
    }
}
BENCHMARK(BM_GetNearPoint_Poly200);
