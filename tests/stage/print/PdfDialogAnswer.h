#pragma once
// Stands in for the print dialog: answers with a PDF file at the path given, or cancels, and
// notes how often it was shown and the job's name.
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
    bool busy = false;  // the wait cursor was up while the dialog asked
    PdfDialogAnswer() { SetPrintDialogRunner(this); }
    ~PdfDialogAnswer() override { SetPrintDialogRunner(nullptr); }
    bool Exec(QWidget*, QPrinter& printer) override {
        ++shown;
        docName = printer.docName();
        const QCursor* cursor = QGuiApplication::overrideCursor();
        busy = cursor != nullptr && cursor->shape() == Qt::WaitCursor;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return accept;
    }
};
