#include "stage/print/PrintReport.h"

#include <cstdio>
#include <utility>

#include <QFile>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/CInsAll3.h"
#include "stage/controls/CWaitCursor.h"
#include "stage/controls/UiService.h"
#include "stage/print/CReportProgressDlg.h"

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

// The file a PDF is printed into, in the target's folder under a name of its own, and put in the
// target's place once the print is complete. Gone again unless committed.
class PrintPartFile {
public:
    explicit PrintPartFile(QString target) : m_target(std::move(target)) {}
    ~PrintPartFile() {
        if (!m_path.isEmpty()) QFile::remove(m_path);
    }
    PrintPartFile(const PrintPartFile&) = delete;
    PrintPartFile& operator=(const PrintPartFile&) = delete;

    const QString& Path() const { return m_path; }
    // Creates the file under a name no other file has; false when the folder takes none.
    bool Create() {
        for (int n = 1; n <= 100; ++n) {
            const QString path = m_target + QStringLiteral(".part%1").arg(n);
            QFile file(path);
            if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                m_path = path;
                return true;
            }
            if (!QFile::exists(path)) return false;
        }
        return false;
    }
    // Replaces the target in one step (a file there keeps its permissions); false leaves the
    // target as it was.
    bool Commit() {
        if (QFile::exists(m_target)) QFile::setPermissions(m_path, QFile::permissions(m_target));
        if (std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(m_target).constData()) != 0)
            return false;
        m_path.clear();
        return true;
    }

private:
    QString m_target;
    QString m_path;
};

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
    // A PDF is written beside its target and takes the target's name only once it is complete: a
    // failed or stopped print leaves a file the user had as it was.
    PrintPartFile part(toFile ? printer.outputFileName() : QString());
    bool ok = !toFile || part.Create();
    bool stopped = false;
    if (ok) {
        if (toFile) printer.setOutputFileName(part.Path());
        CWaitCursor wait;
        CReportProgressDlg progress(parent, QStringLiteral("印刷中"));
        ok = PrintPrintPages(
            printer, engine, first, last,
            [&](QPainter& painter, const CPageFigureBox& box) {
                report.PaintFigure(painter, box, PageOutput::Print);
            },
            [&](int done, int total) {
                progress.SetTotal(total);
                if (progress.OnPage(done)) return true;
                // A printer drops the pages it was given.
                if (!toFile) printer.abort();
                return false;
            });
        if (ok)
            progress.Finish();
        else
            stopped = progress.IsStopped();
    }
    if (ok && toFile) ok = part.Commit();
    if (stopped) {
        GetUiService().MessageBox(parent, QStringLiteral("印刷を中止しました。"), kPrintReportCaption,
                                  IUiService::Icon::Information);
        return false;
    }
    if (!ok) {
        if (!toFile) printer.abort();
        GetUiService().MessageBox(parent, QStringLiteral("Failed to Print."), kPrintReportCaption,
                                  IUiService::Icon::Error);
        return false;
    }
    return true;
}
