/*
 * Benchmarks the rebuild of a sample body's section for sample bodies 0 to 3, chosen by the
 * DenseRange argument. The ground of two strata and the sample grid are set up once, outside the
 * timed loop.
 */
#include <benchmark/benchmark.h>

#include "core/embankment/CPrmDam.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmGrid.h"
#include "core/model/CPrmGround.h"

// The whole simple-model section of a body: rebuilt by every ground or body stage change.
static void BM_DamCreateDanmen(benchmark::State& state) {
    CPrmDam dam;
    CDanmenTikei terrain;
    dam.m_Layer.bUp = dam.m_Layer.bDown = 1;
    dam.CreateSample(static_cast<int>(state.range(0)), 1, 1, &terrain);
    CPrmGround ground;
    CPrmGrid grid;
    CPrmDam::SetSampleGround(&ground);
    ground.m_nStrata = 2;
    // Both strata boundaries fall from left to right: 4.6 to 4.2 for the first and 4.2 to 3.8 for
    // the second.
    ground.m_Row[1].leftY = 4.6, ground.m_Row[1].rightY = 4.2;
    ground.m_Row[2].leftY = 4.2, ground.m_Row[2].rightY = 3.8;
    CPrmDam::SetSampleGrid(&grid);
    for (auto _ : state)
        benchmark::DoNotOptimize(dam.CreateDanmen(&ground, &grid, &terrain));
}
BENCHMARK(BM_DamCreateDanmen)->DenseRange(0, 3);
