// Numbering, writing and reading a common terrain structure of a large detailed section: forty
// stratum lines of n points each, every line sharing its ends with the ground line.
#include <benchmark/benchmark.h>

#include "core/exchange/CTCmnStructure.h"

namespace {

CTCmnStructure LargeSection(int points) {
    CTCmnStructure st;
    CTCmnFeature ground;
    ground.SetGround(L"地表面", 0);
    for (int i = 0; i < points; ++i) {
        CTCmnShape s;
        s.SetVertexXY(i * 0.5, 10.0 + (i % 7) * 0.125);
        ground.AddNewShape(s);
    }
    st.AddNewFeature(ground);
    for (int k = 0; k < 40; ++k) {
        CTCmnFeature line;
        line.SetStratumLine(L"層" + std::to_wstring(k), 0);
        for (int i = 0; i < points; ++i) {
            CTCmnShape s;
            s.SetVertexXY(i * 0.5, i == 0 || i == points - 1 ? 10.0 : -1.0 - k * 0.25);
            line.AddNewShape(s);
        }
        st.AddNewFeature(line);
    }
    return st;
}

void BM_TerrainMakeVertex(benchmark::State& state) {
    CTCmnStructure st = LargeSection(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        st.MakeVertex();
        benchmark::DoNotOptimize(st.GetSizeVertex());
    }
}
BENCHMARK(BM_TerrainMakeVertex)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_TerrainWriteRead(benchmark::State& state) {
    CTCmnStructure st = LargeSection(static_cast<int>(state.range(0)));
    st.MakeVertex();
    std::wstring message;
    for (auto _ : state) {
        std::string bytes;
        st.WriteXmlBytes(bytes, message);
        CTCmnStructure back;
        benchmark::DoNotOptimize(back.ReadXmlBytes(bytes, message));
    }
}
BENCHMARK(BM_TerrainWriteRead)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond);

// Reading a file of many small features: the time per feature stays the same as they grow.
void BM_TerrainReadManyFeatures(benchmark::State& state) {
    CTCmnStructure st;
    for (int k = 0; k < state.range(0); ++k) {
        CTCmnFeature line;
        line.SetStratumLine(L"層" + std::to_wstring(k), 0);
        for (int i = 0; i < 2; ++i) {
            CTCmnShape s;
            s.SetVertexXY(i * 0.5, -k * 0.001);
            line.AddNewShape(s);
        }
        st.AddNewFeature(line);
    }
    st.MakeVertex();
    std::wstring message;
    std::string bytes;
    st.WriteXmlBytes(bytes, message);
    for (auto _ : state) {
        CTCmnStructure back;
        benchmark::DoNotOptimize(back.ReadXmlBytes(bytes, message));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TerrainReadManyFeatures)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(32000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
