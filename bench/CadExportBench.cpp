// The CAD export of a searched sample case: building the drawing, and building and writing it as
// DXF.
#ifdef QUOR_BENCH_STAGE
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/model/CCadSetting.h"
#include "core/model/CReg.h"
#include "platform/CadDrawing.h"
#include "platform/DxfWriter.h"
#include "platform/TextEncoding.h"
#include "stage/print/CadDrawingBuild.h"
#include "tests/core/results/SearchReferenceCase.h"

namespace {

// Built once per benchmark and kept outside the timed loop: StartCalc runs on the sample case's
// results, the registry takes its defaults, and every CAD layer row from 1 to cadrow::COUNT
// inclusive is set to output, so each build draws every layer.
struct SearchedCase {
    std::unique_ptr<CCase> c = MakeSearchReferenceCase(5, 3);
    CReg reg;
    CCadSetting cad;
    SearchedCase() {
        c->m_PrmResult.StartCalc();
        reg.Default();
        for (int row = 1; row <= cadrow::COUNT; ++row)
            cad.m_Layer[row].m_nOutput = 1;
    }
};

void BM_CadBuild(benchmark::State& state) {
    SearchedCase s;
    CadDrawing d;
    for (auto _ : state) {
        // The same drawing object is rebuilt on every iteration, so the figure count reported
        // after the loop is the count from the last build.
        CCadDrawingBuild(d, s.cad, s.reg, *s.c).Build(true);
        benchmark::DoNotOptimize(d.figures.data());
    }
    state.counters["figures"] = static_cast<double>(d.figures.size());
}
BENCHMARK(BM_CadBuild)->Unit(benchmark::kMicrosecond);

void BM_CadBuildAndWriteDxf(benchmark::State& state) {
    SearchedCase s;
    CadDrawing d;
    // The process id in the file name keeps runs going at the same time from writing one temporary
    // file. The file is removed once the loop ends.
    const auto path =
        std::filesystem::temp_directory_path() / ("quor-bench-cad-" + std::to_string(getpid()) + ".dxf");
    const std::wstring target = Utf8ToWide(path.string());
    for (auto _ : state) {
        CCadDrawingBuild(d, s.cad, s.reg, *s.c).Build(true);
        std::wstring error;
        // A failed write marks the run as errored. The error text filled in by WriteDxf is not
        // reported.
        if (!WriteDxf(d, target, &error)) state.SkipWithError("the DXF file could not be written");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_CadBuildAndWriteDxf)->Unit(benchmark::kMicrosecond);

}  // namespace
#endif
