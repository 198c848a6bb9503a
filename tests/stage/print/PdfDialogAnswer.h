#pragma once
// Stands in for the print dialog: answers with a PDF file at the path given (all pages or the
// range chosen), or cancels, and notes how often it was shown, what it was offered, the job's name
// and whether the wait cursor was up while it asked.
#include <QCursor>
#include <QGuiApplication>
#include <QPrinter>
#include <QString>

#include "stage/print/PrintReport.h"

class PdfDialogAnswer : public IPrintDialogRunner {
public:
    QString path;
    bool accept = true;
    int shown = 0;
    QString docName;
    int fromPage = 0, toPage = 0;  // the pages chosen; 0: all
    bool busy = false;             // the wait cursor was up while the dialog asked
    PrintDialogStart start;        // what the dialog was offered
    PdfDialogAnswer() { SetPrintDialogRunner(this); }
    ~PdfDialogAnswer() override { SetPrintDialogRunner(nullptr); }
    bool Exec(QWidget*, QPrinter& printer, const PrintDialogStart& offered) override {
        ++shown;
        start = offered;
        docName = printer.docName();
        const QCursor* cursor = QGuiApplication::overrideCursor();
        busy = cursor != nullptr && cursor->shape() == Qt::WaitCursor;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        if (fromPage > 0) printer.setFromTo(fromPage, toPage);
        return accept;
    }
};
