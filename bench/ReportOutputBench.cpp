// The calculation report (計算書) of the search benchmark's case with every chapter and every
// pattern, side and state: laid out, written as a Word file and printed to PDF, each at two sizes
// of the search, so that the time per page can be compared. A page should cost the same however
// long the report.
#if defined(QUOR_BENCH_STAGE) && defined(QUOR_BUILD_FORMS_DIR)
#include <benchmark/benchmark.h>

#include <QPrinter>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <string>

#include "bench/BenchApplication.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/model/CRefPrint.h"
#include "core/results/SlipSearch.h"
#include "platform/CInsAll3.h"
#include "platform/PrintForm.h"
#include "platform/qt/PageRenderer.h"
#include "stage/print/CCasePrintReport.h"
#include "stage/print/PrintReport.h"
#include "tests/core/results/SearchReferenceCase.h"

namespace {

constexpr int kReportRadii = 10;

// The searched case and its report with everything chosen.
struct SearchedReport {
    CManageCore core;
    std::unique_ptr<CCase> c;
    explicit SearchedReport(int centres) {
        SetSlipSearch(nullptr);
        SetSearchThreadCount(0);
        // The forms and Word templates of the build: the benchmark stands in no program folder.
        SetPrintFormFolderForTesting(QUOR_BUILD_FORMS_DIR L"/");
        core.InitCore();
        core.m_Reg.Default();
        c = MakeSearchReferenceCase(centres, kReportRadii);
        c->m_PrmResult.SetRounding(core.GetRoundBase());
        c->StartCalc();
        CRefPrint& print = core.m_Reg.m_RefPrint;
        print.Default();
        print.m_nReportKind = 3;
        for (int& chosen : print.m_nCalcCase)
            chosen = 1;
        c->SetPrintFlag(&core.m_Reg, 0, 1);
    }
    ~SearchedReport() { SetPrintFormFolderForTesting(std::wstring()); }
    SearchedReport(const SearchedReport&) = delete;
    SearchedReport& operator=(const SearchedReport&) = delete;
    // The pages; 0 when the forms cannot be laid out (nothing is asked of anybody here).
    int LayOut(CInsAll3& engine) {
        CCasePrintReport report(*c, core.m_Reg);
        engine.SetSpace(0, 0);
        engine.SetSoejiFlag(1);
        if (!engine.BeginPrinting()) return 0;
        report.Run(engine);
        return engine.GetErrors().empty() ? engine.GetPageCount() : 0;
    }
};

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Args: centres per axis. The paper layout of the report.
void BM_CalcReportLayout(benchmark::State& state) {
    EnsureBenchApplication();
    SearchedReport report(static_cast<int>(state.range(0)));
    int pages = 0;
    for (auto _ : state) {
        CInsAll3 engine;
        const auto start = std::chrono::steady_clock::now();
        pages = report.LayOut(engine);
        state.SetIterationTime(Seconds(start));
        if (pages == 0) state.SkipWithError("layout");
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_CalcReportLayout)
    ->ArgName("centres")
    ->Arg(20)
    ->Arg(40)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Args: centres per axis. The Word file, pictures rendered beforehand as the preview does.
void BM_CalcReportWord(benchmark::State& state) {
    EnsureBenchApplication();
    SearchedReport report(static_cast<int>(state.range(0)));
    CInsAll3 engine;
    const int pages = report.LayOut(engine);
    if (pages == 0) state.SkipWithError("layout");
    CCasePrintReport pictures(*report.c, report.core.m_Reg);
    QTemporaryDir dir;
    const std::wstring path = dir.filePath(QStringLiteral("report.docx")).toStdWString();
    for (auto _ : state) {
        pictures.RenderWordFigures();
        const auto start = std::chrono::steady_clock::now();
        if (report.c->StartWord(path) == 0) state.SkipWithError("word");
        state.SetIterationTime(Seconds(start));
        report.c->DelBitmap();
    }
    state.counters["paper pages"] = pages;
}
BENCHMARK(BM_CalcReportWord)
    ->ArgName("centres")
    ->Arg(20)
    ->Arg(40)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Args: centres per axis. Every page printed into a PDF file, as the print dialog's file does.
void BM_CalcReportPdf(benchmark::State& state) {
    EnsureBenchApplication();
    SearchedReport report(static_cast<int>(state.range(0)));
    CInsAll3 engine;
    const int pages = report.LayOut(engine);
    if (pages == 0) state.SkipWithError("layout");
    CCasePrintReport painter(*report.c, report.core.m_Reg);
    QTemporaryDir dir;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("report.pdf")));
        printer.setFullPage(true);
        const auto start = std::chrono::steady_clock::now();
        const bool ok = PrintPrintPages(
            printer, engine, 1, pages,
            [&](QPainter& p, const CPageFigureBox& box) { painter.PaintFigure(p, box, PageOutput::Print); });
        state.SetIterationTime(Seconds(start));
        if (!ok) state.SkipWithError("print");
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_CalcReportPdf)
    ->ArgName("centres")
    ->Arg(10)
    ->Arg(20)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
#endif
