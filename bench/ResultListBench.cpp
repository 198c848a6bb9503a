#include <benchmark/benchmark.h>

#include <cmath>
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
            candidate.slipLines[p].AddData(CDPoint(-20.0 + 10.0 * k, 100.0 - (k == 1 || k == 2 ? 3.0 : 0.0)),
                                           0);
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
                            circle->values[CRepPoint::VALUE_FS][p][s] =
                                0.9 + 0.02 * c + 0.01 * r + 0.001 * (i % 7);
                        }
                    }
                }
            }
        }
    }
    return result;
}

// One slope of 60 × 50 centres with 10 circles each, 30 000 circles: Fs of a smooth grid where
// many circles lie a few units in the last place from another circle's, some in chains of such
// steps, as a fine search leaves them.
std::unique_ptr<CPrmResult> MakeNearTieResult() {
    auto result = std::make_unique<CPrmResult>();
    result->Init();
    result->m_Reference.m_nStandard = 0;
    CRepMesh& mesh = result->m_Mesh[0];
    for (int r = 0; r < 50; ++r) {
        for (int c = 0; c < 60; ++c) {
            const CDPoint centre(c * 0.2, 120.0 + r * 0.2, 0);
            mesh.centrePoints.AddNew(centre);
            CRepPointArray* at = mesh.AddCenter(centre);
            for (int i = 0; i < 10; ++i) {
                CRepPoint candidate;
                candidate.radius[0] = 20.0 + 0.1 * i;
                candidate.depth[0] = 2.0 + 0.05 * i;
                candidate.slipLines[0].AddData(CDPoint(-20.0, 100.0), 0);
                candidate.slipLines[0].AddData(CDPoint(0.0, 97.0), 0);
                candidate.slipLines[0].AddData(CDPoint(20.0, 100.0), 0);
                CRepPoint* circle = at->SetRepPointData(&candidate);
                // Few distinct Fs, each nudged by 0 to 5 steps of 300 units in the last place.
                double fs = 1.0 + 0.001 * ((c * 7 + r * 3 + i) % 400);
                for (int step = (c + r * 3 + i) % 6; step > 0; --step) {
                    for (int ulp = 0; ulp < 300; ++ulp)
                        fs = std::nextafter(fs, 2.0);
                }
                for (int s = 0; s < 2; ++s) {
                    circle->values[CRepPoint::VALUE_R][0][s] = 100.0;
                    circle->values[CRepPoint::VALUE_T][0][s] = 100.0 / fs;
                    circle->values[CRepPoint::VALUE_FS][0][s] = fs;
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

// Header clicks on a list of 30 000 circles whose Fs include near-ties and chains of them: by
// normal Fs, then by X (equal within each column of centres), each click reversing the last.
static void BM_ResultList_HeaderSort30000NearTies(benchmark::State& state) {
    auto result = MakeNearTieResult();
    result->ResultShowSub(0, 0);
    const int code = int(state.range(0));
    int direction = 0;
    for (auto _ : state) {
        result->HeaderSort(code, 0, 0, direction);
        direction = 1 - direction;
        benchmark::DoNotOptimize(result->m_Mesh[0].lists[0].GetAt(0));
    }
    state.counters["circles"] = double(result->m_Mesh[0].lists[0].GetSize());
}
BENCHMARK(BM_ResultList_HeaderSort30000NearTies)->Arg(9)->Arg(3)->Unit(benchmark::kMillisecond);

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
