#include <benchmark/benchmark.h>

#include <memory>

#include "core/results/CPrmResult.h"

namespace {
// Both slopes of 20 × 10 centres with 50 circles each, Fs varying over the grid: 10 000 circles
// a side, as a run leaves them before its lists.
std::unique_ptr<CPrmResult> MakeResult() {
    auto result = std::make_unique<CPrmResult>();
    result->Init();
    result->m_Reference.m_nStandard = 0;
    CRepPoint candidate;
    for (int p = 0; p < CRepPoint::PATTERN_COUNT; ++p) {
        candidate.radius[p] = 25.0;
        candidate.depth[p] = 4.0;
        for (int k = 0; k < 4; ++k)
            candidate.slipLines[p].AddData(CDPoint(-20.0 + 10.0 * k, 100.0 - (k == 1 || k == 2 ? 3.0 : 0.0)), 0);
    }
    for (int side = 0; side < 2; ++side) {
        CRepMesh& mesh = result->m_Mesh[side];
        mesh.grid.SetSize(20, 10);
        for (int r = 0; r < 10; ++r) {
            for (int c = 0; c < 20; ++c) {
                const CDPoint centre(c * 1.0, 120.0 + r, 0);
                mesh.centrePoints.AddNew(centre);
                mesh.grid.SetID(c, r, mesh.centres.GetSize());
                CRepPointArray* at = mesh.AddCenter(centre);
                for (int i = 0; i < 50; ++i) {
                    CRepPoint* circle = at->SetRepPointData(&candidate);
                    for (int p = 0; p < 5; ++p) {
                        for (int s = 0; s < 2; ++s) {
                            circle->values[CRepPoint::VALUE_R][p][s] = 100.0;
                            circle->values[CRepPoint::VALUE_T][p][s] = 80.0;
                            circle->values[CRepPoint::VALUE_FS][p][s] = 0.9 + 0.02 * c + 0.01 * r + 0.001 * (i % 7);
                        }
                    }
                }
            }
        }
    }
    return result;
}
}  // namespace

// Lists, least circles and selection of every pattern after a run.
static void BM_ResultList_ShowAndSelect20000Circles(benchmark::State& state) {
    auto result = MakeResult();
    for (auto _ : state) {
        for (int p = 0; p < 5; ++p)
            result->ResultShow(p);
        result->GetMinFsReset();
        benchmark::DoNotOptimize(result->m_Mesh[0].selected[0][0]);
    }
}
BENCHMARK(BM_ResultList_ShowAndSelect20000Circles)->Unit(benchmark::kMillisecond);

// A click on a column header of a list of 10 000 circles with many ties.
static void BM_ResultList_HeaderSort10000Circles(benchmark::State& state) {
    auto result = MakeResult();
    result->ResultShowSub(0, 0);
    int direction = 0;
    for (auto _ : state) {
        result->HeaderSort(9, 0, 0, direction);
        direction = 1 - direction;
        benchmark::DoNotOptimize(result->m_Mesh[0].lists[0].GetAt(0));
    }
}
BENCHMARK(BM_ResultList_HeaderSort10000Circles)->Unit(benchmark::kMillisecond);

// Painted bands of every pattern and both states over both grids.
static void BM_ResultList_AllContours(benchmark::State& state) {
    auto result = MakeResult();
    result->m_ShowKey.contourStep = 0.05;
    for (int p = 0; p < 5; ++p)
        result->ResultShow(p);
    for (auto _ : state) {
        result->CreateAllContour();
        benchmark::DoNotOptimize(result->m_Mesh[0].contours[0][0].get());
    }
}
BENCHMARK(BM_ResultList_AllContours)->Unit(benchmark::kMillisecond);
