#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/model/CSpBlock.h"

namespace {

// Thirty strata stacked over a 100 m section, each bounded by wavy lines of 21 vertices.
double Boundary(int k, double x) {
    return -3.0 * k + 0.8 * std::sin(0.15 * x + k);
}

void BuildStrata(CSpBlockArray& blocks) {
    constexpr int layers = 30;
    constexpr int vertices = 21;
    for (int k = 0; k < layers; ++k) {
        CSpBlock b;
        for (int i = 0; i < vertices; ++i) {
            const double x = 100.0 * i / (vertices - 1);
            b.m_outline.AddNew(x, Boundary(k + 1, x), 0);
        }
        for (int i = vertices - 1; i >= 0; --i) {
            const double x = 100.0 * i / (vertices - 1);
            b.m_outline.AddNew(x, Boundary(k, x), 0);
        }
        b.m_outline.AddNew(b.m_outline.GetPoint(0), 0);
        b.m_prop.m_id = L"USERSTRA" + std::to_wstring(k);
        b.CalcInnerPoint();
        blocks.AddBlock(&b);
    }
}

// The slice search asks for the soil at the middle of every slice of every circle.
void BM_GetBlockByPoint30(benchmark::State& state) {
    CSpBlockArray blocks;
    BuildStrata(blocks);
    std::vector<CDPoint> probes;
    for (int i = 0; i < 50; ++i)
        for (int j = 0; j < 20; ++j)
            probes.emplace_back(1.0 + i * 1.97, -0.5 - j * 4.43);
    size_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(blocks.GetBlock(probes[n]));
        if (++n == probes.size()) n = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetBlockByPoint30);

}  // namespace
