/*
 * Measures storing a large built document into an in-memory archive and reading those bytes back.
 * BuildDocument fills all twenty cases once. Stored serialises the core through
 * CDocumentFile::Store and returns the archive's buffer. The read benchmark decodes that same
 * buffer on every iteration into a newly created empty core.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/case/CCase.h"
#include "core/case/CDocumentFile.h"
#include "core/case/CManageCore.h"
#include "platform/Archive.h"

namespace {

// Twenty used cases, each a sample body of the simple model with 400 circles of results on each
// slope: the largest documents engineers keep.
std::unique_ptr<CManageCore> BuildDocument() {
    auto core = std::make_unique<CManageCore>();
    core->DefaultReg();
    core->InitCore();
    // Case i takes sample body i % 4, so the four sample bodies each appear five times across the
    // twenty cases.
    for (int i = 0; i < 20; ++i) {
        CCase& c = *core->m_CaseArray.GetCase(i);
        c.m_nUse = 1;
        c.m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
        c.m_PrmDam.CreateSample(i % 4, 0, 0, &c.m_Danmen);
        CPrmDam::SetSampleGround(&c.m_PrmGround);
        CPrmDam::SetSampleGrid(&c.m_PrmGrid);
        c.m_PrmDam.CreateDanmen(&c.m_PrmGround, &c.m_PrmGrid, &c.m_Danmen);
        c.SendDataInputToResult();
        for (int side = 0; side < 2; ++side) {
            CRepMesh& mesh = c.m_PrmResult.m_Mesh[side];
            for (int k = 0; k < 20; ++k) {
                // Centres lie 1 m apart at y 30: side 0 uses x 0 to 19 and side 1 uses x 40 to 59.
                // Twenty centres with twenty radii each give 400 circles per side.
                const CDPoint centre(side * 40.0 + k, 30.0);
                mesh.centrePoints.AddNew(centre.x, centre.y, 0);
                CRepPointArray* circles = mesh.AddCenter(centre);
                for (int r = 0; r < 20; ++r) {
                    CRepPoint circle;
                    circle.centre = centre;
                    for (int p = 0; p < CRepPoint::PATTERN_COUNT; ++p) {
                        // Radii run from 10 to 29. Each pattern's slip line gets eight points
                        // stepping 1 m in x, at a depth below the centre that grows with the
                        // radius.
                        circle.radius[p] = 10.0 + r;
                        for (int v = 0; v < 8; ++v)
                            circle.slipLines[p].AddData(CDPoint(centre.x - 10 + v, centre.y - 10.0 - r), 0);
                    }
                    circles->SetRepPointData(&circle);
                }
            }
        }
    }
    return core;
}

std::vector<uint8_t> Stored(const CManageCore& core) {
    CArchive ar;
    CDocumentFile::Store(core, ar);
    return ar.GetBuffer();
}

void BM_DocumentStore(benchmark::State& state) {
    const auto core = BuildDocument();
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = Stored(*core).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DocumentStore)->Unit(benchmark::kMillisecond);

// Reading includes the fresh document and the hand-over of every case.
void BM_DocumentRead(benchmark::State& state) {
    const auto core = BuildDocument();
    const std::vector<uint8_t> bytes = Stored(*core);
    for (auto _ : state) {
        // A new empty core is made on every iteration, so no read lands on the data of an earlier
        // one. The result flag and message are discarded.
        auto fresh = core->CreateEmpty();
        std::wstring message;
        const bool ok = CDocumentFile::ReadBytes(bytes, L"bench.quo3", *fresh, message);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_DocumentRead)->Unit(benchmark::kMillisecond);

}  // namespace
