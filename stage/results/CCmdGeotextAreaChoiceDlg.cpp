/*
 * Lets the user pick one of two slope ranges, shown as radio buttons. The lower (active) range
 * starts checked, and only the 決定 button accepts. GetChoice maps the checked button back to the
 * zero-based range it was built with.
 */
#include "stage/results/CCmdGeotextAreaChoiceDlg.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CCmdGeotextAreaChoiceDlg::CCmdGeotextAreaChoiceDlg(int above, int active, QWidget* parent)
    : QDialog(parent), m_aboveRange(above), m_activeRange(active) {
    setObjectName(QStringLiteral("6056"));
    setWindowTitle(QStringLiteral("のり面範囲の選択"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("追加するジオテキスタイルの「のり面範囲」を選択して下さい"), this));
    // Labels count from one while the stored ranges count from zero: above = 2 shows 範囲 3.
    m_above = new QRadioButton(QStringLiteral("範囲 %1").arg(above + 1), this);
    m_above->setObjectName(QStringLiteral("6283"));
    m_active = new QRadioButton(QStringLiteral("範囲 %1").arg(active + 1), this);
    m_active->setObjectName(QStringLiteral("6284"));
    layout->addWidget(m_above);
    layout->addWidget(m_active);
    m_active->setChecked(true);
    auto* ok = new QPushButton(QStringLiteral("決定"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

int CCmdGeotextAreaChoiceDlg::GetChoice() const {
    // Reads the radio state live, so the answer is the active range unless the upper button is
    // checked.
    return m_above->isChecked() ? m_aboveRange : m_activeRange;
}

void CCmdGeotextAreaChoiceDlg::keyPressEvent(QKeyEvent* event) {
    // Return or Enter moves the focus to the next control unless the 決定 button (object name "1")
    // has it. Only then does the key reach QDialog and accept.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focusWidget() != nullptr &&
        focusWidget()->objectName() != QStringLiteral("1")) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}
