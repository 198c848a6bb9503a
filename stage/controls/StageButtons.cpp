/*
 * Builds the stage dialogs' push buttons; each is owned by its parent and named by its resource
 * number as text. AppendOkCancel is shared by both OK/Cancel variants: it creates the two buttons,
 * adds them to a row and wires their clicks to the dialog's accept and reject. The row builders
 * start the row with a stretch so that the buttons sit on the right, then add the row to the
 * caller's layout.
 */
#include "stage/controls/StageButtons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

#include "stage/controls/CExpButton.h"

namespace {

OkCancelButtons AppendOkCancel(QDialog* dialog, QBoxLayout* row) {
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    // The object names "1" and "2" act as control ids. autoDefault is not touched here; only the
    // non-default variant turns it off.
    ok->setObjectName(QStringLiteral("1"));
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), dialog);
    cancel->setObjectName(QStringLiteral("2"));
    row->addWidget(ok);
    row->addWidget(cancel);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return {ok, cancel};
}

QBoxLayout* StretchedRow() {
    auto* row = new QHBoxLayout;
    row->addStretch();
    return row;
}

}  // namespace

QPushButton* StageButton(QWidget* parent, const QString& text, int id) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::number(id));
    // With autoDefault off, the button does not become the one Enter presses merely because it has
    // focus.
    b->setAutoDefault(false);
    return b;
}

CExpButton* NarrowButton(QWidget* parent, const QString& text, int id, const QString& tip) {
    auto* b = new CExpButton(text, parent);
    b->setObjectName(QString::number(id));
    b->setAutoDefault(false);
    b->setToolTip(tip);
    b->setFixedWidth(40);
    return b;
}

CExpButton* ReverseRowsButton(QWidget* parent, int id) {
    return NarrowButton(parent, QStringLiteral("↓↑"), id, QStringLiteral("座標点列を逆順に入れ替えます"));
}

CExpButton* CopyPointsButton(QWidget* parent, int id) {
    return NarrowButton(parent, QStringLiteral("CP"), id, QStringLiteral("座標をクリップボードへコピー"));
}

OkCancelButtons AddOkCancelRow(QDialog* dialog, QBoxLayout* layout) {
    QBoxLayout* row = StretchedRow();
    const OkCancelButtons buttons = AppendOkCancel(dialog, row);
    // Only this builder sets the controlId property, and only on Cancel.
    buttons.cancel->setProperty("controlId", 2);
    layout->addLayout(row);
    return buttons;
}

OkCancelButtons AddNonDefaultOkCancel(QDialog* dialog, QBoxLayout* row) {
    const OkCancelButtons buttons = AppendOkCancel(dialog, row);
    // Both buttons lose autoDefault after creation, so focus alone lets Enter press neither.
    for (QPushButton* b : {buttons.ok, buttons.cancel})
        b->setAutoDefault(false);
    return buttons;
}

OkCancelButtons AddNonDefaultOkCancelRow(QDialog* dialog, QBoxLayout* layout) {
    QBoxLayout* row = StretchedRow();
    const OkCancelButtons buttons = AddNonDefaultOkCancel(dialog, row);
    layout->addLayout(row);
    return buttons;
}
