#include "stage/print/PrintReport.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/CInsAll3.h"
#include "stage/controls/CWaitCursor.h"
#include "stage/controls/UiService.h"

namespace {

const QString kPrintReportCaption = QStringLiteral("クオル");

class CQtPrintDialogRunner : public IPrintDialogRunner {
public:
    bool Exec(QWidget* parent, QPrinter& printer) override {
        QPrintDialog dialog(&printer, parent);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        return dialog.exec() == QDialog::Accepted;
    }
};

CQtPrintDialogRunner g_qtRunner;
IPrintDialogRunner* g_runner = &g_qtRunner;

}  // namespace

IPrintDialogRunner& GetPrintDialogRunner() {
    return *g_runner;
}

void SetPrintDialogRunner(IPrintDialogRunner* runner) {
    g_runner = runner != nullptr ? runner : &g_qtRunner;
}

bool LayoutPrintReport(QWidget* parent, IPrintReport& report, CInsAll3& engine, bool pageNumbers) {
    engine.SetSpace(0, 0);
    engine.SetSoejiFlag(1);
    engine.SetPrintPageNum(pageNumbers);
    if (!engine.BeginPrinting()) {
        GetUiService().MessageBox(parent, QStringLiteral("Failed to Print."), kPrintReportCaption,
                                  IUiService::Icon::Error);
        return false;
    }
    {
        // A report of every circle of a large search runs to thousands of pages.
        CWaitCursor wait;
        report.Run(engine);
    }
    if (!engine.GetErrors().empty()) {
        QString text = QStringLiteral("帳票を作成できません。\n");
        for (const std::wstring& e : engine.GetErrors())
            text += QStringLiteral("\n") + QString::fromStdWString(e);
        GetUiService().MessageBox(parent, text, kPrintReportCaption, IUiService::Icon::Error);
        return false;
    }
    const std::vector<std::wstring> messages = report.RunMessages();
    if (!messages.empty()) {
        QString text = QStringLiteral("帳票の一部を出力できませんでした。\n");
        for (const std::wstring& m : messages)
            text += QStringLiteral("\n") + QString::fromStdWString(m);
        GetUiService().MessageBox(parent, text, kPrintReportCaption, IUiService::Icon::Warning);
    }
    return true;
}

bool PrintReportJob(QWidget* parent, IPrintReport& report, bool pageNumbers) {
    CInsAll3 engine;
    if (!LayoutPrintReport(parent, report, engine, pageNumbers)) return false;
    const int count = engine.GetPageCount();
    if (count == 0) return false;  // a report without pages is a job without pages
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report.JobTitle());
    printer.setFullPage(true);
    printer.setFromTo(1, count);
    if (!GetPrintDialogRunner().Exec(parent, printer)) return false;
    const int first = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int last = printer.toPage() > 0 ? printer.toPage() : count;
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    const bool fileWasThere = toFile && QFile::exists(printer.outputFileName());
    bool ok = false;
    {
        CWaitCursor wait;
        ok = PrintPrintPages(printer, engine, first, last, [&](QPainter& painter, const CPageFigureBox& box) {
            report.PaintFigure(painter, box, PageOutput::Print);
        });
    }
    if (!ok) {
        // Half a file of ours is worse than none (a file the user had is left alone); a printer
        // drops the job.
        if (toFile && !fileWasThere)
            QFile::remove(printer.outputFileName());
        else if (!toFile)
            printer.abort();
        GetUiService().MessageBox(parent, QStringLiteral("Failed to Print."), kPrintReportCaption,
                                  IUiService::Icon::Error);
        return false;
    }
    return true;
}
