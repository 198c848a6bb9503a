#include "stage/print/PrintReport.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/CInsAll3.h"
#include "platform/TargetFile.h"
#include "stage/controls/CWaitCursor.h"
#include "stage/controls/UiService.h"
#include "stage/print/CReportProgressDlg.h"

namespace {

const QString kPrintReportCaption = QStringLiteral("クオル");

class CQtPrintDialogRunner : public IPrintDialogRunner {
public:
    bool Exec(QWidget* parent, QPrinter& printer, const PrintDialogStart& start) override {
        QPrintDialog dialog(&printer, parent);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        // Without the report's range Qt's page fields stop at 9999.
        dialog.setMinMax(1, std::max(1, start.pageCount));
        // The file name field, proposed without choosing PDF over the printer.
        if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename")); file != nullptr)
            file->setText(start.pdfFile);
        return dialog.exec() == QDialog::Accepted;
    }
};

CQtPrintDialogRunner g_qtRunner;
IPrintDialogRunner* g_runner = &g_qtRunner;

// The last PDF printed whole in this run of the program.
QString g_lastPdf;

// A PDF ends with its end-of-file marker: without it the writer stopped short (Qt's PDF engine
// does not report a failed write).
bool PdfIsWhole(const std::string& path) {
    QFile file(QFile::decodeName(path.c_str()));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 size = file.size();
    if (size > 64 && !file.seek(size - 64)) return false;
    return file.readAll().contains("%%EOF");
}

// Why a PDF stopped short, as far as can be told: its folder went away, or its disk is full.
int ShortPdfReason(const std::string& path) {
    const QString folder = QFileInfo(QFile::decodeName(path.c_str())).absolutePath();
    if (!QFileInfo(folder).isDir()) return ENOENT;
    struct statvfs vfs;
    if (::statvfs(path.c_str(), &vfs) == 0 && vfs.f_bavail == 0) return ENOSPC;
    return 0;
}

}  // namespace

QString ProposedReportFile(const QString& lastFile, const QString& documentFolder, const QString& caseName,
                           const QString& extension) {
    QString folder = QDir::homePath();
    const QString lastFolder = lastFile.isEmpty() ? QString() : QFileInfo(lastFile).absolutePath();
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir())
        folder = lastFolder;
    else if (!documentFolder.isEmpty() && QFileInfo(documentFolder).isDir())
        folder = documentFolder;
    const QString name = caseName.isEmpty() ? QStringLiteral("報告書") : caseName;
    return folder + QStringLiteral("/") + name + extension;
}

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

bool PrintReportJob(QWidget* parent, IPrintReport& report, bool pageNumbers, const QString& documentFolder) {
    CInsAll3 engine;
    if (!LayoutPrintReport(parent, report, engine, pageNumbers)) return false;
    const int count = engine.GetPageCount();
    if (count == 0) return false;  // a report without pages is a job without pages
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report.JobTitle());
    printer.setFullPage(true);
    printer.setFromTo(1, count);
    if (!GetPrintDialogRunner().Exec(parent, printer,
                                     {count, ProposedReportFile(g_lastPdf, documentFolder, report.JobTitle(),
                                                                QStringLiteral(".pdf"))}))
        return false;
    const int first = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int last = printer.toPage() > 0 ? printer.toPage() : count;
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    const QString target = toFile ? printer.outputFileName() : QString();
    // A PDF is written beside its target and takes the target's name only once it is complete: a
    // failed or stopped print leaves a file the user had as it was.
    CTargetFile part(QFile::encodeName(target).toStdString());
    if (toFile) {
        // Refused before the first page, not after thousands.
        if (!part.Create()) {
            GetUiService().MessageBox(parent, QString::fromStdWString(part.Message()), kPrintReportCaption,
                                      IUiService::Icon::Error);
            return false;
        }
        printer.setOutputFileName(QFile::decodeName(part.TempPath().c_str()));
    }
    bool ok = false;
    bool stopped = false;
    {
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
    if (toFile) {
        // Qt's PDF engine tells a failed write at most by a page it would not start: a file begun
        // and not whole is the file's fault, an empty one (no page to print) is not.
        const bool begun = QFileInfo(QFile::decodeName(part.TempPath().c_str())).size() > 0;
        if (!stopped && (ok || begun) && !PdfIsWhole(part.TempPath()))
            part.Fail(ShortPdfReason(part.TempPath()));
        if (ok && !stopped) ok = part.Commit();
        // Nothing of a stopped or failed print stands beside the target while the message is up.
        part.Discard();
    }
    if (stopped) {
        GetUiService().MessageBox(parent, QStringLiteral("印刷を中止しました。"), kPrintReportCaption,
                                  IUiService::Icon::Information);
        return false;
    }
    if (!ok) {
        if (!toFile) printer.abort();
        const QString text = toFile && part.Failed() ? QString::fromStdWString(part.Message())
                                                     : QStringLiteral("Failed to Print.");
        GetUiService().MessageBox(parent, text, kPrintReportCaption, IUiService::Icon::Error);
        return false;
    }
    if (toFile) g_lastPdf = target;
    return true;
}
