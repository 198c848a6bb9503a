/*
 * Asks for one laying length in metres and whether the automatic cut should also run, starting
 * from the values the caller passes in. The length edit accepts 0 to 99.99 with two decimals and
 * at most six characters. After the dialog is accepted, the caller reads the choice through
 * GetLength and GetAutoCut.
 */
#include "stage/results/CCmdGeotextMassLengthDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "stage/controls/CExpEdit.h"
#include "stage/controls/StageButtons.h"

CCmdGeotextMassLengthDlg::CCmdGeotextMassLengthDlg(double length, bool autoCut, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("6055"));
    setWindowTitle(QStringLiteral("一括入力"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("敷設長"), this));
    m_length = new CExpEdit(this);
    m_length->setObjectName(QStringLiteral("6275"));
    m_length->mode = 2;
    m_length->decimals = 2;
    m_length->minValue = 0.0;
    m_length->maxValue = 99.99;
    m_length->textLimit = 6;
    m_length->setAlignment(Qt::AlignRight);
    // The width comes from the sample text plus 12 pixels of margin, not from the current value,
    // so it does not change with the starting length.
    m_length->setFixedWidth(m_length->fontMetrics().horizontalAdvance(QStringLiteral("000.000")) + 12);
    m_length->SetDouble(length);
    row->addWidget(m_length);
    row->addWidget(new QLabel(QStringLiteral("(m)"), this));
    row->addStretch(1);
    layout->addLayout(row);
    m_autoCut = new QCheckBox(QStringLiteral("自動カットも行う"), this);
    m_autoCut->setObjectName(QStringLiteral("6281"));
    m_autoCut->setChecked(autoCut);
    layout->addWidget(m_autoCut);
    // The shared helper supplies OK and Cancel. OK is relabelled and made the default button, so
    // Enter accepts the dialog.
    const OkCancelButtons buttons = AddOkCancelRow(this, layout);
    buttons.ok->setText(QStringLiteral("一括入力"));
    buttons.ok->setDefault(true);
}

double CCmdGeotextMassLengthDlg::GetLength() const {
    return m_length->GetDouble();
}

bool CCmdGeotextMassLengthDlg::GetAutoCut() const {
    return m_autoCut->isChecked();
}
