/*
 * Times filling a result mesh of 20 × 10 centres with 50 circles each, and writing it to an
 * archive, with and without reading it back. FillMesh sets up one candidate circle for every
 * pattern and then, for each centre, registers the point, records its grid ID, adds the centre and
 * copies the candidate 50 times, changing only the Fs values. The store benchmarks fill one mesh
 * and reuse it; the build benchmark fills a new mesh each iteration.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "core/results/CRepMesh.h"
#include "platform/Archive.h"

namespace {
// A search side of 20 × 10 centres with 50 candidate circles each: 10 000 circles, each with
// a four-vertex slip line per pattern, as the radius generation leaves them.
void FillMesh(CRepMesh& mesh) {
    CRepPoint candidate;
    for (int p = 0; p < CRepPoint::PATTERN_COUNT; ++p) {
        candidate.radius[p] = 25.0;
        candidate.depth[p] = 4.0;
        for (int k = 0; k < 4; ++k)
            candidate.slipLines[p].AddData(CDPoint(-20.0 + 10.0 * k, 100.0 - (k == 1 || k == 2 ? 3.0 : 0.0)),
                                           0);
    }
    mesh.grid.SetSize(20, 10);
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 20; ++c) {
            const CDPoint centre(c * 1.0, 120.0 + r, 0);
            mesh.centrePoints.AddNew(centre);
            // The ID is the count of centres before AddCenter; for c 3, r 1 that count is 23.
            mesh.grid.SetID(c, r, mesh.centres.GetSize());
            CRepPointArray* at = mesh.AddCenter(centre);
            for (int i = 0; i < 50; ++i) {
                CRepPoint* circle = at->SetRepPointData(&candidate);
                for (int p = 0; p < 5; ++p)
                    for (int s = 0; s < 2; ++s)
                        circle->values[CRepPoint::VALUE_FS][p][s] = 1.0 + 0.001 * i;
            }
        }
    }
}
}  // namespace

static void BM_ResultGrid_Build10000Circles(benchmark::State& state) {
    for (auto _ : state) {
        CRepMesh mesh;
        FillMesh(mesh);
        benchmark::DoNotOptimize(mesh.centres.GetSize());
    }
    state.counters["bytes_per_circle"] = static_cast<double>(sizeof(CRepPoint));
}
BENCHMARK(BM_ResultGrid_Build10000Circles)->Unit(benchmark::kMillisecond);

static void BM_ResultGrid_StoreLoad10000Circles(benchmark::State& state) {
    CRepMesh mesh;
    FillMesh(mesh);
    size_t size = 0;
    for (auto _ : state) {
        CArchive out;
        mesh.Store(out, 37);
        size = out.GetBuffer().size();
        CRepMesh back;
        // The input reads the buffer of the output archive, which stays alive until Load has
        // finished.
        CArchive in(out.GetBuffer());
        back.Load(in, 37);
        benchmark::DoNotOptimize(back.centres.GetSize());
    }
    state.counters["stored_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_ResultGrid_StoreLoad10000Circles)->Unit(benchmark::kMillisecond);

static void BM_ResultGrid_Store10000Circles(benchmark::State& state) {
    CRepMesh mesh;
    FillMesh(mesh);
    for (auto _ : state) {
        CArchive out;
        mesh.Store(out, 37);
        benchmark::DoNotOptimize(out.GetBuffer().size());
    }
}
BENCHMARK(BM_ResultGrid_Store10000Circles)->Unit(benchmark::kMillisecond);
