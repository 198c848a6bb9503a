#include <benchmark/benchmark.h>

#include <initializer_list>
#include <utility>

#include "core/geometry/SlideArc.h"
#include "core/results/CPrmResult.h"

namespace {
CDPoly Poly(std::initializer_list<std::pair<double, double>> pts) {
    CDPoly p;
    for (const auto& [x, y] : pts)
        p.AddNew(x, y, 0);
    return p;
}

void AddBlock(CPrmResult& r, const wchar_t* id, std::initializer_list<std::pair<double, double>> pts) {
    CSpBlock block;
    block.m_outline = Poly(pts);
    block.m_outline.AddNew(block.m_outline.GetPoint(0).x, block.m_outline.GetPoint(0).y, 0);
    block.m_outline.closed = 1;
    block.m_prop.m_id = id;
    r.m_Tikei.m_blocks.AddBlock(&block);
}

// An embankment 10 m high with 1:2.5 slopes and a 4 m crest on 15 m of foundation, with a
// tension crack 2 m deep on the liquefaction pattern; the upstream search area is a radius set
// of 20 × 10 centres above the upstream slope with radii 10 to 40 by 1.
void Section(CPrmResult& r) {
    r.m_Tikei.m_groundLine =
        Poly({{0.0, 15.0}, {30.0, 15.0}, {55.0, 25.0}, {59.0, 25.0}, {84.0, 15.0}, {120.0, 15.0}});
    AddBlock(r, L"DODAI1",
             {{0.0, 0.0}, {120.0, 0.0}, {120.0, 15.0}, {84.0, 15.0}, {30.0, 15.0}, {0.0, 15.0}});
    AddBlock(r, L"TEITAI_MAIN", {{30.0, 15.0}, {84.0, 15.0}, {59.0, 25.0}, {55.0, 25.0}});
    r.m_Reference.m_nStandard = 0;
    CALCPATTERN* liquid = r.m_Calc.GetPatternLiquid(0);
    liquid->m_nNormal = 1;
    liquid->m_nUpper = 1;
    r.m_Calc.m_nCrackMode = 1;
    r.m_Calc.m_dCrackDepth = 2.0;
    CArcPack& area = *r.m_Arc.GetAreaSet(0);
    area.m_nChoiceKind = CArcSet::KIND_RADIUS;
    CArcSet& set = *area.GetChoiceArc();
    set.m_dStartX = 30.0;
    set.m_dEndX = 68.0;
    set.m_dPitchX = 2.0;
    set.m_dStartY = 30.0;
    set.m_dEndY = 48.0;
    set.m_dPitchY = 2.0;
    set.m_dStartR = 10.0;
    set.m_dEndR = 40.0;
    set.m_dPitchR = 1.0;
    area.m_nRangeX = 1;
    area.m_dLowerX = 5.0;
    area.m_dUpperX = 115.0;
}

void SetUpCentres(CPrmResult& r) {
    CRepMesh* mesh = r.GetRepMesh(0);
    mesh->Init();
    r.m_Arc.GetCurrentKindRange(0)->CreateCenterPoint(&mesh->centrePoints, &mesh->grid);
    for (int i = 0; i < mesh->centrePoints.GetSize(); ++i)
        mesh->AddCenter(mesh->centrePoints.GetPoint(i));
}
}  // namespace

// The centre grid of a 200 × 100 search with a centre-area polygon that leaves half of it out.
static void BM_CircleSearch_CentreGrid(benchmark::State& state) {
    CArcSetRadius set;
    set.m_dStartX = 0.0;
    set.m_dEndX = 199.0;
    set.m_dPitchX = 1.0;
    set.m_dStartY = 0.0;
    set.m_dEndY = 99.0;
    set.m_dPitchY = 1.0;
    set.m_nUsePolygon = state.range(0);
    set.m_AreaPolygon = Poly({{-1.0, -1.0}, {200.0, -1.0}, {-1.0, 100.0}, {-1.0, -1.0}});
    CDPoly centres;
    CRepGridInfo grid;
    for (auto _ : state) {
        set.CreateCenterPoint(&centres, &grid);
        benchmark::DoNotOptimize(centres.GetSize());
    }
    state.counters["centres"] = static_cast<double>(centres.GetSize());
}
BENCHMARK(BM_CircleSearch_CentreGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Every candidate circle of 200 centres and 31 radii: cut at the ground, tested against the
// search area and the model, cut at the tension crack.
static void BM_CircleSearch_RadiusRange(benchmark::State& state) {
    CPrmResult r;
    Section(r);
    int circles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SetUpCentres(r);
        state.ResumeTiming();
        r.MakeRadiusData1(0);
        circles = 0;
        for (int i = 0; i < r.GetRepMesh(0)->centres.GetSize(); ++i)
            circles += r.GetRepMesh(0)->centres.GetAt(i)->GetSize();
        benchmark::DoNotOptimize(circles);
    }
    state.counters["circles"] = circles;
}
BENCHMARK(BM_CircleSearch_RadiusRange)->Unit(benchmark::kMillisecond);

// The admissibility of one slip line against pass lines, ranges and the model's extent.
static void BM_CircleSearch_Admissibility(benchmark::State& state) {
    CPrmResult r;
    Section(r);
    CArcPack& area = *r.m_Arc.GetAreaSet(0);
    CDPoly pass = Poly({{40.0, 0.0}, {40.0, 30.0}});
    area.m_PassLines.AddNew(&pass);
    CDPoly notPass = Poly({{100.0, 0.0}, {100.0, 30.0}});
    area.m_NotPassLines.AddNew(&notPass);
    CCompoundLine circle;
    CreateSlideArc(CDPoint(50.0, 40.0), 28.0, &circle);
    CDPoly crossings;
    circle.GetCrossPointAry(&r.m_Tikei.m_groundLine, &crossings, 0.0);
    crossings.SortArrayX(true);
    CCompoundLine piece;
    r.GetPartSlideLine(&circle, &crossings, 0, &piece);
    bool admitted = false;
    for (auto _ : state) {
        admitted = r.IsSatisfySlideLine(&piece, 0);
        benchmark::DoNotOptimize(admitted);
    }
    state.counters["admitted"] = admitted ? 1 : 0;
}
BENCHMARK(BM_CircleSearch_Admissibility)->Unit(benchmark::kMicrosecond);
