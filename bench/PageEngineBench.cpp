// Pages per second of a 100-page report: the point table in three column pairs (48 rows a page),
// laid out by the page engine with its text dump, and printed to a PDF.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/CInsAll3.h"

#ifdef QUOR_BENCH_QT
#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>

#include "platform/qt/PageRenderer.h"
#endif

namespace {

// Row k of the running count fills three column pairs with n = k + pair × 48. On page 1, row 0 has
// k 48, which gives points 48, 96 and 144.
constexpr int kPages = 100;
constexpr int kRows = 48;

void RunReport(CInsAll3& engine, std::vector<std::wstring>& texts) {
    // The engine reads its text slots from this vector. The 1000 slots cover every index written
    // here: 0 to 2 and 10 to 15.
    texts.assign(1000, std::wstring());
    engine.SetStart(&texts, QUOR_FORMS_DIR L"/");
    int k = 0;
    for (int page = 0; page < kPages; ++page) {
        // Every page after the first begins with SetReturn before the same two opening sections.
        if (page > 0) engine.SetReturn();
        engine.SetPage(L"Gyokan.gfm", 1, L"0");
        engine.SetPage(L"複数表.gfm", 1, L"4");
        for (int row = 0; row < kRows; ++row, ++k) {
            for (int pair = 0; pair < 3; ++pair) {
                const int n = k + pair * kRows;
                // Slot pair holds the label n + 1, and slots 10 + 2·pair and 11 + 2·pair hold the
                // two values. For k 5 and pair 1: n is 53, the label is 54, and the values are
                // 53.125 and 3.500.
                texts[static_cast<size_t>(pair)] = std::to_wstring(n + 1);
                texts[static_cast<size_t>(10 + 2 * pair)] = std::to_wstring(n) + L".125";
                texts[static_cast<size_t>(11 + 2 * pair)] = std::to_wstring(n % 50) + L".500";
            }
            // Section 5 is emitted once per row, after all three pairs of slots have been filled.
            engine.SetPage(L"複数表.gfm", 1, L"5");
        }
        engine.SetPage(L"複数表.gfm", 1, L"7");
        engine.SetPage(L"複数表.gfm", 1, L"8");
        engine.SetPage(L"複数表.gfm", 1, L"6");
    }
    engine.SetEnd();
}

void BM_PageRunDump(benchmark::State& state) {
    std::vector<std::wstring> texts;
    size_t bytes = 0;
    for (auto _ : state) {
        CInsAll3 engine;
        RunReport(engine, texts);
        const std::wstring dump = engine.Dump();
        bytes += dump.size();
        // The run is marked as errored if the page count is not 100 or if any safety break
        // occurred.
        if (engine.GetPageCount() != kPages || engine.GetSafetyBreaks() != 0) state.SkipWithError("layout");
    }
    benchmark::DoNotOptimize(bytes);
    // kIsIterationInvariantRate multiplies the 100 pages by the number of iterations and divides
    // by the elapsed time, which gives pages per second.
    state.counters["pages/s"] =
        benchmark::Counter(static_cast<double>(kPages), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PageRunDump)->Unit(benchmark::kMillisecond);

#ifdef QUOR_BENCH_QT
void BM_PageRunPdf(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "QuorBench";
    static char* argv[] = {name, nullptr};
    // The GUI application is created once, offscreen, and never deleted. Later calls find it
    // through instance().
    if (QGuiApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
    std::vector<std::wstring> texts;
    CInsAll3 engine;
    // The layout runs once, before the loop, so only printing to PDF is timed.
    RunReport(engine, texts);
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter pdf(&buffer);
            pdf.setResolution(600);
            if (!PrintPrintPages(pdf, engine, 1, kPages, {})) state.SkipWithError("print");
        }
        bytes = buffer.size();
    }
    state.counters["pages/s"] =
        benchmark::Counter(static_cast<double>(kPages), benchmark::Counter::kIsIterationInvariantRate);
    // The size of the last iteration's PDF, in kB.
    state.counters["PDF kB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_PageRunPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

}  // namespace
