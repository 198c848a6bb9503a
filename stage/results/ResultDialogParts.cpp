/*
 * Builds the controls that the result stage's dialogs share, each as a child of the given parent.
 * The edits and radio buttons get their resource number as object name, so ResultControl can find
 * them later. AddResultOkCancel and AddAssignScope add their controls to the given layout; the
 * caller places the other controls and connects their signals. The one exception is Cancel, which
 * rejects the dialog at once.
 */
#include "stage/results/ResultDialogParts.h"

#include <QBoxLayout>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/base/NumericValues.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/StageButtons.h"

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
    // The edit is wide enough for chars zero digits plus two more, with 8 pixels of margin: with a
    // zero 7 pixels wide and chars 6, that is 7 × 8 + 8 = 64 pixels.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (chars + 2) + 8);
    return edit;
}

QPushButton* MakeResultButton(QWidget* parent, const QString& text, int id) {
    QPushButton* button = StageButton(parent, text, id);
    // Only id 2 is tagged as the cancel control; buttons with any other id get no controlId
    // property.
    if (id == 2) button->setProperty("controlId", 2);
    return button;
}

QPushButton* AddResultOkCancel(QDialog* dialog, QBoxLayout* layout) {
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), dialog);
    cancel->setProperty("controlId", 2);
    layout->addWidget(ok);
    layout->addWidget(cancel);
    // Only Cancel is connected here; OK is returned unconnected so that the caller can connect it
    // to its own handler.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return ok;
}

CExpButton* MakeResultCopyButton(QWidget* parent) {
    return NarrowButton(parent, QStringLiteral("CP"), 7106, QStringLiteral("結果をクリップボードへコピー"));
}

QGroupBox* MakeStateChoice(QWidget* parent, QRadioButton*& normal, QRadioButton*& quake) {
    auto* box = new QGroupBox(QStringLiteral("表示"), parent);
    auto* layout = new QHBoxLayout(box);
    normal = new QRadioButton(QStringLiteral("常時"), box);
    normal->setObjectName(QStringLiteral("7110"));
    quake = new QRadioButton(QStringLiteral("地震時"), box);
    quake->setObjectName(QStringLiteral("7111"));
    layout->addWidget(normal);
    layout->addWidget(quake);
    return box;
}

QLabel* MakeStoppedMark(QWidget* parent) {
    auto* mark = new QLabel(parent);
    mark->setObjectName(QStringLiteral("stoppedMark"));
    mark->setStyleSheet(QStringLiteral("color: #d00000; font-weight: bold;"));
    mark->setWordWrap(true);
    mark->hide();
    return mark;
}

int FixSummaryHeight(CSpreadGrid* summary) {
    summary->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    summary->resizeRowsToContents();
    // The height counts the header, the frame on both sides and every row as fitted above. With a
    // 24-pixel header, a 1-pixel frame and three 20-pixel rows, that is 24 + 2 + 60 = 86, which is
    // fixed as 88 and answered as 86.
    int height = summary->horizontalHeader()->sizeHint().height() + 2 * summary->frameWidth();
    for (int row = 0; row < summary->GetMaxRows(); ++row)
        height += summary->rowHeight(row);
    summary->setFixedHeight(height + 2);
    return height;
}

void AddAssignScope(QWidget* parent, QBoxLayout* row, QRadioButton*& all, QRadioButton*& cursor) {
    all = new QRadioButton(QStringLiteral("全段一括"), parent);
    all->setObjectName(QStringLiteral("6250"));
    cursor = new QRadioButton(QStringLiteral("カーソル行のみ"), parent);
    cursor->setObjectName(QStringLiteral("6251"));
    row->addWidget(all);
    row->addWidget(cursor);
}
