#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "core/results/CResultBankArray.h"

namespace {

// A 20 m high body on a 200 m section of wavy ground of 201 vertices, with thirty strata blocks
// below it: the study keeps a copy of this section for every fill it builds.
void BuildSection(CDanmenTikei& t) {
    for (int i = 0; i <= 200; ++i) {
        const double x = i;
        double y = 0.3 * std::sin(0.2 * x);
        if (x > 60 && x <= 90) y = (x - 60) * 20.0 / 30.0;
        if (x > 90 && x <= 100) y = 20.0;
        if (x > 100 && x <= 160) y = 20.0 - (x - 100) / 3.0;
        t.m_groundLine.AddNew(x, y, 0);
    }
    for (int k = 0; k < 30; ++k) {
        CSpBlock b;
        b.m_outline.AddNew(0.0, -1.0 - k, 0);
        b.m_outline.AddNew(200.0, -1.0 - k, 0);
        b.m_outline.AddNew(200.0, -2.0 - k, 0);
        b.m_outline.AddNew(0.0, -2.0 - k, 0);
        b.m_outline.AddNew(0.0, -1.0 - k, 0);
        b.m_prop.m_id = L"USERSTRA" + std::to_wstring(k);
        t.m_blocks.AddBlock(&b);
    }
}

void Prepare(CResultBankArray& a, int kind) {
    a.m_nSide = CResultBankArray::SIDE_LOWER;
    BuildSection(a.m_baseDanmen);
    tagBANK& d = a.m_Bank;
    d.Init(1);
    d.m_nUse = 1;
    d.m_nChangeKind = kind;
    const double crestWidth[3] = {3.0, 3.0, 0.0};
    const double crestHeight[3] = {6.0, 15.0, 1.0};  // ten elevations
    const double gradient[3] = {2.0, 4.7, 0.3};      // ten gradients
    const double slopeHeight[3] = {2.0, 2.0, 0.0};
    for (int i = 0; i < 3; ++i) {
        d.m_dCrestWidth[i] = crestWidth[i];
        d.m_dCrestHeight[i] = crestHeight[i];
        d.m_dGradient[i] = gradient[i];
        d.m_dSlopeHeight[i] = slopeHeight[i];
    }
    d.m_dBermWidth = 1.5;
    d.m_ToePoint = CDPoint(185.0, 0.0);
}

// One hundred fills from the crest: ten elevations by ten gradients.
void BM_BankStudyCrest100(benchmark::State& state) {
    CResultBankArray a;
    Prepare(a, tagBANK::CHANGE_CREST_HEIGHT);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.CalcArea());
        benchmark::DoNotOptimize(a.GetSize());
    }
    state.SetItemsProcessed(state.iterations() * a.GetSize());
}
BENCHMARK(BM_BankStudyCrest100)->Unit(benchmark::kMillisecond);

// Ten fills from the toe, one per gradient.
void BM_BankStudyToe10(benchmark::State& state) {
    CResultBankArray a;
    Prepare(a, tagBANK::CHANGE_GRADIENT);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.CalcArea());
        benchmark::DoNotOptimize(a.GetSize());
    }
    state.SetItemsProcessed(state.iterations() * a.GetSize());
}
BENCHMARK(BM_BankStudyToe10)->Unit(benchmark::kMillisecond);

}  // namespace
