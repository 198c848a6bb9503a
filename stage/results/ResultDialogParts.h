#pragma once
// What the result stage's small dialogs (display conditions, contours) build alike: their number
// edits and the lookup of a control by its resource number.
#include <QString>
#include <QWidget>

class CExpEdit;

// A real edit of a non-negative value up to maxValue with the decimals, chars digits wide; an
// empty edit stays undefined.
CExpEdit* MakeResultEdit(QWidget* parent, int id, int chars, double maxValue, int decimals);

// The dialog's control of that kind named by its resource number; null when it has none.
template <class Control>
Control* ResultControl(const QWidget* dialog, int id) {
    return dialog->findChild<Control*>(QString::number(id));
}
