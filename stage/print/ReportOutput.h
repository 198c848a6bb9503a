#pragma once
// The main window's side of the print selection: the report of the active case printed on paper
// (UM_PRINT) or written to a Word file (UM_WORD_EXPORT).
#include <QString>

class CManageCore;
class QWidget;

// Lays the report out afresh and prints it through the print dialog, a PDF proposed beside the
// last one or in `documentFolder` (as the Word file below); true when pages printed.
bool PrintActiveCaseReport(QWidget* parent, CManageCore& core, const QString& documentFolder);
// Asks for the .docx file and writes the Word report with the pictures the preview rendered;
// the pictures are freed whatever happens. A long output shows its progress against the preview's
// page count and can be stopped there: no file, and "Word 出力を中止しました。". A file that cannot
// be written is refused before the report runs, with a message naming it and the reason. The file dialog
// starts in the folder of the last Word file, else in `documentFolder` (the open document's; empty
// for an unnamed one), else in the home folder. Nonzero when the file was written.
int ExportActiveCaseWord(QWidget* parent, CManageCore& core, const QString& documentFolder);
