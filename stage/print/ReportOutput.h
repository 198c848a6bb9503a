#pragma once
// The main window's side of the print selection: the report of the active case printed on paper
// (UM_PRINT) or written to a Word file (UM_WORD_EXPORT).
#include <QString>

class CManageCore;
class QWidget;

// Lays the report out afresh and prints it through the print dialog; true when pages printed.
bool PrintActiveCaseReport(QWidget* parent, CManageCore& core);
// Asks for the .docx file and writes the Word report with the pictures the preview rendered;
// the pictures are freed whatever happens. A long output shows its progress against the preview's
// page count and can be stopped there: no file, and "Word 出力を中止しました。". The file dialog
// starts in the folder of the last Word file, else in `documentFolder` (the open document's; empty
// for an unnamed one), else in the home folder. Nonzero when the file was written.
int ExportActiveCaseWord(QWidget* parent, CManageCore& core, const QString& documentFolder);
