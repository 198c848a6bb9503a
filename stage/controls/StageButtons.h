#pragma once
// The buttons the stage dialogs build alike: a push button named by its resource number that
// Enter never presses on its own, the narrow tool buttons with a tip (reverse, copy), and OK and
// Cancel, marked for the edits' focus check or pressed by no Enter on their own.
class CExpButton;
class QBoxLayout;
class QDialog;
class QPushButton;
class QString;
class QWidget;

// A push button named by its resource number that is never the default.
QPushButton* StageButton(QWidget* parent, const QString& text, int id);
// An owner-drawn button 40 pixels wide with a tool tip, never the default ("↓↑", "CP").
CExpButton* NarrowButton(QWidget* parent, const QString& text, int id, const QString& tip);
// The point editors' "↓↑" (the rows in reverse order) and "CP" (the coordinates to the clipboard).
CExpButton* ReverseRowsButton(QWidget* parent, int id);
CExpButton* CopyPointsButton(QWidget* parent, int id);

struct OkCancelButtons {
    QPushButton* ok;
    QPushButton* cancel;
};
// A new row at the end of the layout with "OK" (id 1) and "キャンセル" (id 2) on its right, which
// accept and reject the dialog. Cancel is marked as the control that an edit lets the focus go
// to without checking its text.
OkCancelButtons AddOkCancelRow(QDialog* dialog, QBoxLayout* layout);
// "OK" (id 1) and "キャンセル" (id 2) at the end of the row, which accept and reject the dialog;
// neither of them is pressed by Enter on its own, and Cancel is not marked.
OkCancelButtons AddNonDefaultOkCancel(QDialog* dialog, QBoxLayout* row);
// The same on a new row at the end of the layout, on its right.
OkCancelButtons AddNonDefaultOkCancelRow(QDialog* dialog, QBoxLayout* layout);
