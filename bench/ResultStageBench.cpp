// The result stage's "計算開始" on the reference case of the search benchmark: from the click to
// the filled lists and summary (validation, the progress window, the run, the lists), beside the
// core's own run of the same case (CCase::StartCalc). The stage should add little.
#ifdef QUOR_BENCH_STAGE
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/BenchApplication.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/results/CProgressInfo.h"
#include "core/results/SlipSearch.h"
#include "stage/results/CCmdResultDlg.h"
#include "tests/core/results/SearchReferenceCase.h"

namespace {

constexpr int kRadii = 10;

// Args: centres per axis. The time from the click on "計算開始" to the filled lists.
void BM_ResultStageCalcStart(benchmark::State& state) {
    EnsureBenchApplication();
    SetSlipSearch(nullptr);
    SetSearchThreadCount(0);
    const int n = static_cast<int>(state.range(0));
    CManageCore core;
    core.InitCore();
    auto click = [&] {
        std::unique_ptr<CCase> c = MakeSearchReferenceCase(n, kRadii);
        CCmdResultDlg dlg(&core, c.get(), nullptr);
        const auto start = std::chrono::steady_clock::now();
        dlg.OnCalcStart();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.counters["rows"] = dlg.GetPage(0) != nullptr ? c->m_PrmResult.m_Mesh[0].lists[0].GetSize() : 0;
        return elapsed.count();
    };
    click();  // warm-up, as the core's benchmark below
    for (auto _ : state)
        state.SetIterationTime(click());
}
BENCHMARK(BM_ResultStageCalcStart)
    ->ArgName("centres")
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Arg(60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Args: centres per axis. After a run, the time of the stage's switches of slope, tab and drawn
// state (each a counter, in ms) and of all of them (the iteration time). The view is not drawn.
void BM_ResultStageSwitches(benchmark::State& state) {
    EnsureBenchApplication();
    SetSlipSearch(nullptr);
    SetSearchThreadCount(0);
    const int n = static_cast<int>(state.range(0));
    CManageCore core;
    core.InitCore();
    std::unique_ptr<CCase> c = MakeSearchReferenceCase(n, kRadii);
    CCmdResultDlg dlg(&core, c.get(), nullptr);
    dlg.OnCalcStart();
    double times[3] = {};
    int switches = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto lap = [last = start]() mutable {
            const auto now = std::chrono::steady_clock::now();
            const std::chrono::duration<double, std::milli> took = now - last;
            last = now;
            return took.count();
        };
        dlg.OnSideChange(1 - dlg.GetCurrentSide());
        times[0] += lap();
        dlg.OnTabChange((dlg.GetCurrentPattern() + 1) % dlg.GetPageCount());
        times[1] += lap();
        dlg.OnDrawMode(switches % 2 == 0 ? 1 : 0);
        times[2] += lap();
        ++switches;
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
    }
    state.counters["side ms"] = times[0] / switches;
    state.counters["tab ms"] = times[1] / switches;
    state.counters["state ms"] = times[2] / switches;
    state.counters["rows"] = c->m_PrmResult.m_Mesh[0].lists[0].GetSize();
}
BENCHMARK(BM_ResultStageSwitches)
    ->ArgName("centres")
    ->Arg(40)
    ->Arg(60)
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

// The same case run by the core alone, with a progress record as the stage binds one.
void BM_CaseStartCalc(benchmark::State& state) {
    SetSlipSearch(nullptr);
    SetSearchThreadCount(0);
    const int n = static_cast<int>(state.range(0));
    CManageCore core;
    core.InitCore();
    auto run = [&] {
        std::unique_ptr<CCase> c = MakeSearchReferenceCase(n, kRadii);
        CProgressInfo progress;
        c->m_PrmResult.SetProgressInfo(&progress);
        const auto start = std::chrono::steady_clock::now();
        c->m_PrmResult.SetRounding(core.GetRoundBase());
        c->StartCalc();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        c->m_PrmResult.SetProgressInfo(nullptr);
        return elapsed.count();
    };
    // The first run of a process pays for the memory its heap takes from the system (dear on a
    // virtual machine); each of the two benchmarks warms up once, so that they compare alike in
    // whichever order they run.
    run();
    for (auto _ : state)
        state.SetIterationTime(run());
}
BENCHMARK(BM_CaseStartCalc)
    ->ArgName("centres")
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Arg(60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
#endif
