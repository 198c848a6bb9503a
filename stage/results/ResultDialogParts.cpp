#include "stage/results/ResultDialogParts.h"

#include <QFontMetrics>

#include "core/base/NumericValues.h"
#include "stage/controls/CExpEdit.h"

CExpEdit* MakeResultEdit(QWidget* parent, int id, int chars, double maxValue, int decimals) {
    auto* edit = new CExpEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->mode = 2;
    edit->textLimit = chars;
    edit->minValue = 0.0;
    edit->maxValue = maxValue;
    edit->decimals = decimals;
    edit->emptyValue = UNDEF_VALUE;
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (chars + 2) + 8);
    return edit;
}
