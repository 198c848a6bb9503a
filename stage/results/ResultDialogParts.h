#pragma once
// What the result stage's dialogs build alike: their number edits, their push buttons and the
// lookup of a control by its resource number.
#include <QString>
#include <QWidget>

class CExpButton;
class CExpEdit;
class CSpreadGrid;
class QBoxLayout;
class QDialog;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// A real edit of a non-negative value up to maxValue with the decimals, chars digits wide; an
// empty edit stays undefined.
CExpEdit* MakeResultEdit(QWidget* parent, int id, int chars, double maxValue, int decimals);

// A push button named by its resource number that Enter does not press unless it has the focus;
// "2" is also the dialog's cancel control.
QPushButton* MakeResultButton(QWidget* parent, const QString& text, int id);

// "OK", the default, and "キャンセル", the cancel control that rejects the dialog, added to the
// layout; the dialog connects OK itself.
QPushButton* AddResultOkCancel(QDialog* dialog, QBoxLayout* layout);

// "CP" (7106), which copies the shown results to the clipboard.
CExpButton* MakeResultCopyButton(QWidget* parent);

// "表示": the state whose values a table shows, "常時" (7110) or "地震時" (7111).
QGroupBox* MakeStateChoice(QWidget* parent, QRadioButton*& normal, QRadioButton*& quake);

// The bold red note of a stopped run, hidden until a run stops.
QLabel* MakeStoppedMark(QWidget* parent);
// A summary table with fixed columns, its rows fitted to their text and the table fixed to the
// height of its header and rows; answers that height less the 2 pixels of room below.
int FixSummaryHeight(CSpreadGrid* summary);

// The choice of the rows an assignment fills, "全段一括" (6250) and "カーソル行のみ" (6251), added to
// the row.
void AddAssignScope(QWidget* parent, QBoxLayout* row, QRadioButton*& all, QRadioButton*& cursor);

// The dialog's control of that kind named by its resource number; null when it has none.
template <class Control>
Control* ResultControl(const QWidget* dialog, int id) {
    return dialog->findChild<Control*>(QString::number(id));
}
