#pragma once
// What the print preview and the print job need of a report: lay its pages out in the page
// engine, paint its figures and render the Word figures. The report run of the active case
// implements it; tests use a small report of their own.
#include <string>
#include <vector>

#include <QString>

#include "platform/qt/PageRenderer.h"

class CInsAll3;
class QPainter;
class QPrinter;
class QWidget;

// Where a page goes: the preview shows it on the screen at the paper's scale, printing puts it on a
// printer or into a PDF file. Each has line widths and text places of its own in the figures.
enum class PageOutput { Preview, Print };

class IPrintReport {
public:
    virtual ~IPrintReport() = default;
    // Fills the engine's pages (SetStart … SetEnd); the engine is started and empty.
    virtual void Run(CInsAll3& engine) = 0;
    // Paints the figure of one figure box of a page.
    virtual void PaintFigure(QPainter& /*painter*/, const CPageFigureBox& /*box*/, PageOutput /*output*/) {}
    // Renders the figures of the Word report before the preview ends with the Word output.
    virtual void RenderWordFigures() {}
    // The print job's name: the case title.
    virtual QString JobTitle() const { return {}; }
    // What the last Run could not print (the rest of the report stands); shown as a warning.
    virtual std::vector<std::wstring> RunMessages() const { return {}; }
};

// What the print dialog starts with: the report's pages (the range offered) and the PDF file
// name proposed.
struct PrintDialogStart {
    int pageCount = 0;
    QString pdfFile;
};

// Shows the print dialog. The program uses QPrintDialog (printers, or a PDF file); tests put
// in answers of their own.
class IPrintDialogRunner {
public:
    virtual ~IPrintDialogRunner() = default;
    // False when the user cancelled.
    virtual bool Exec(QWidget* parent, QPrinter& printer, const PrintDialogStart& start) = 0;
};
// The installed runner, never null: the Qt print dialog unless a test installed its own.
IPrintDialogRunner& GetPrintDialogRunner();
// Installs a runner (nullptr restores the Qt dialog); the caller keeps ownership.
void SetPrintDialogRunner(IPrintDialogRunner* runner);

// The file an output dialog proposes for a report: in the folder of the last file of its kind while
// that folder is there, else in the document's folder, else in the home folder (never the
// program's own), named after the case ("報告書" without one). `extension` has its dot.
QString ProposedReportFile(const QString& lastFile, const QString& documentFolder, const QString& caseName,
                           const QString& extension);

// Lays the report out afresh and prints it through the print dialog: nothing is printed without
// it. The dialog offers pages 1 to the last, and proposes a PDF named after the job in the folder
// of the last PDF, else the document's folder, else the home folder. A long print shows its
// progress and can be stopped there ("印刷を中止しました。"). A printer that cannot start gives
// "Failed to Print."; a PDF file that cannot be written is refused before the first page, and one
// that fails on the way is named with the reason. A PDF not printed whole leaves nothing beside its
// target and an earlier file of its name as it was. True when pages were printed.
bool PrintReportJob(QWidget* parent, IPrintReport& report, bool pageNumbers,
                    const QString& documentFolder = QString());

// Starts the engine as the hosts do (space, scripts, page numbers) and runs the report into it.
// False with a message to the user when the engine cannot begin or the forms are faulty.
bool LayoutPrintReport(QWidget* parent, IPrintReport& report, CInsAll3& engine, bool pageNumbers);
