/*
 * Times cutting one slip circle into slices and running KeisanFs on a fixed ten-block section with
 * a seepage line. BuildSection fills a CPrmResult, and one CCalcDriver receives it through SetData
 * before it is asked for CreateSliceList and then KeisanFs, which the loop repeats on the same
 * driver. The counters report slices, time per slice and allocations per slice.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchAllocator.h"
#include "core/geometry/CCompoundLine.h"
#include "core/geometry/SlideArc.h"
#include "core/results/CPrmResult.h"
#include "core/stability/CCalcDriver.h"

namespace {

// With slope0 = 40 and k = 0 the band runs through (40,0), (120,0), (120,4) and (48,4), so its
// left side lies on the ground line from (40,0) to (80,20). The properties grow with k: k = 4
// gives γt 18.4, c' 9 and φ' 29.
CSpBlock Band(double x0, double y0, double x1, double y1, double slope0, int k) {
    // A band between y0 and y1 whose left side follows the slope x = slope0 + 2 y.
    CSpBlock block;
    block.m_outline.AddNew(slope0 + 2.0 * y0, y0, 0);
    block.m_outline.AddNew(x1, y0, 0);
    block.m_outline.AddNew(x1, y1, 0);
    block.m_outline.AddNew(slope0 + 2.0 * y1, y1, 0);
    (void)x0;
    block.m_prop.m_id = L"USERSTRA" + std::to_wstring(k);
    block.m_prop.m_name = L"盛土" + std::to_wstring(k);
    block.m_prop.m_soilName = L"砂質土";
    block.m_prop.m_gammaT = 18.0 + 0.1 * k;
    block.m_prop.m_gammaSat = 20.0 + 0.1 * k;
    block.m_prop.m_cDash = 5.0 + k;
    block.m_prop.m_phiDash = 25.0 + k;
    block.m_prop.m_kh = 0.15;
    return block;
}

// An embankment of five bands on five foundation layers: ten blocks, with a seepage line.
void BuildSection(CPrmResult& data) {
    data.m_Reference.m_nStandard = 0;
    data.m_Reference.m_dKh = 0.15;
    data.m_Calc.m_dSliceWidth = 0.65;
    CDPoly& ground = data.m_Tikei.m_groundLine;
    ground.AddNew(0.0, 0.0);
    ground.AddNew(40.0, 0.0);
    ground.AddNew(80.0, 20.0);
    ground.AddNew(120.0, 20.0);
    for (int k = 0; k < 5; ++k) {
        const CSpBlock b = Band(0.0, 4.0 * k, 120.0, 4.0 * (k + 1), 40.0, k);
        data.m_Tikei.m_blocks.AddBlock(&b);
    }
    // Foundation layer k lies between depths[k] and depths[k+1]; Band supplies only its properties
    // (ids 5 to 9), and the outline is drawn again from these depths after Init.
    const double depths[6] = {0.0, -3.0, -6.0, -10.0, -15.0, -30.0};
    for (int k = 0; k < 5; ++k) {
        CSpBlock b = Band(0.0, depths[k + 1], 120.0, depths[k], 0.0, 5 + k);
        b.m_outline.Init();
        b.m_outline.AddNew(0.0, depths[k]);
        // Only the top layer gets a vertex at (40, 0), where the first embankment band starts.
        if (k == 0) b.m_outline.AddNew(40.0, 0.0);
        b.m_outline.AddNew(120.0, depths[k]);
        b.m_outline.AddNew(120.0, depths[k + 1]);
        b.m_outline.AddNew(0.0, depths[k + 1]);
        data.m_Tikei.m_blocks.AddBlock(&b);
    }
    CALCPATTERN* pattern = data.m_Calc.GetPattern(0, 1);
    pattern->m_nNormal = 1;
    pattern->m_nQuake = 1;
    pattern->m_nQuakeRate = 50;
    pattern->m_nUpper = 1;
    CDPolyString* soak = data.m_Calc.GetSoakLine(0, 1);
    soak->AddNew(CDPoint(0.0, 18.0), L"");
    soak->AddNew(CDPoint(76.0, 18.0), L"");
    soak->AddNew(CDPoint(110.0, 2.0), L"");
    soak->AddNew(CDPoint(120.0, 0.0), L"");
}

// One circle of about 100 slices cut and calculated, in the earthquake state; the driver is
// reused as a search reuses it from circle to circle.
void BM_SliceCutAndCalculate(benchmark::State& state) {
    auto data = std::make_unique<CPrmResult>();
    BuildSection(*data);
    CCompoundLine slip;
    // The circle reaches y = -5 and meets the ground near x = 38.2 and x = 103.3; about 65 m at
    // 0.65 per slice gives about 100 slices.
    CreateSlideArc(CDPoint(60.0, 45.0), 50.0, &slip);
    CCalcDriver driver;
    driver.SetData(data.get(), &slip, 0, CDPoint(60.0, 45.0), 0);
    // This first pass outside the loop gives the slice count and lets the driver's lists grow
    // before the allocation baseline is taken.
    driver.CreateSliceList(1, 1);
    driver.KeisanFs(1, 1);
    const int slices = driver.GetSliceList(1, 1)->GetSliceSize();
    const long long before = QuorBenchAllocations();
    for (auto _ : state) {
        driver.CreateSliceList(1, 1);
        driver.KeisanFs(1, 1);
        benchmark::DoNotOptimize(driver.GetFs(1, 1));
    }
    const long long allocations = QuorBenchAllocations() - before;
    state.counters["slices"] = slices;
    // kIsIterationInvariantRate with kInvert gives elapsed time over slices × iterations.
    state.counters["time_per_slice"] = benchmark::Counter(
        slices, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_slice"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations()) / slices;
}
BENCHMARK(BM_SliceCutAndCalculate)->Unit(benchmark::kMicrosecond);

}  // namespace
