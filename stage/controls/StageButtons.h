#pragma once
// The buttons the stage dialogs build alike: a push button named by its resource number that
// Enter never presses on its own, the narrow tool buttons with a tip (reverse, copy), and the
// OK and Cancel row of the modal dialogs and of the modeless stages.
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
// The same row for a modeless stage: neither button is pressed by Enter on its own, and Cancel
// is not marked.
OkCancelButtons AddStageOkCancelRow(QDialog* dialog, QBoxLayout* layout);
