/*
 * Builds the detailed calculation-condition dialog from one bounded edit for the largest slice
 * width and two exclusive radios for a negative N − U. The constructor copies the case's
 * calculation record into m_work and fills the controls from that copy. accept checks the edit,
 * writes both values into the copy and compares the copy with the case; only a difference is
 * copied into the case, marked modified and followed by clearing the results. RunModal turns the
 * exec result and m_applied into the 1 or 0 the caller expects.
 */
#include "stage/conditions/CCmdCalcCondDlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "core/seepage/CPrmCalc.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/ExpEditRules.h"
#include "stage/controls/InputRangeControls.h"
#include "stage/controls/StageButtons.h"
#include "stage/controls/UiService.h"

CCmdCalcCondDlg::CCmdCalcCondDlg(const StageContext& context)
    : QDialog(context.parent), m_case(context.activeCase), m_work(std::make_unique<CPrmCalc>()) {
    setObjectName(QStringLiteral("7017"));
    setWindowTitle(QStringLiteral("計算条件の詳細設定"));
    // Everything the dialog shows comes from this copy; the case itself is untouched until accept
    // finds a difference.
    m_work->Copy(&m_case->m_PrmCalc);

    auto* layout = new QVBoxLayout(this);

    auto* widthGroup = new QGroupBox(QStringLiteral("スライス最大幅"), this);
    auto* widthLayout = new QVBoxLayout(widthGroup);
    auto* sketch =
        new QLabel(QStringLiteral("スライスの幅 b は、この値を超えないように分割します。"), widthGroup);
    sketch->setObjectName(QStringLiteral("7016"));
    widthLayout->addWidget(sketch);
    auto* widthRow = new QHBoxLayout;
    m_width = new CExpEdit(widthGroup);
    m_width->setObjectName(QStringLiteral("7178"));
    // accept later validates against the edit's own minValue, maxValue and decimals, so whatever
    // this call leaves in them is what OK enforces.
    ApplyInputRange(*m_width, InputField::SliceWidth);
    m_width->textLimit = 8;
    m_width->setMinimumWidth(90);
    widthRow->addWidget(new QLabel(QStringLiteral("スライス最大幅 ="), widthGroup));
    widthRow->addWidget(m_width);
    widthRow->addWidget(new QLabel(QStringLiteral("(m)"), widthGroup));
    widthRow->addStretch();
    widthLayout->addLayout(widthRow);
    layout->addWidget(widthGroup);

    auto* nuGroup = new QGroupBox(QStringLiteral("N-Uマイナス時"), this);
    auto* nuLayout = new QHBoxLayout(nuGroup);
    nuLayout->addWidget(new QLabel(QStringLiteral("N - U < 0.0 の場合"), nuGroup));
    m_keep = new QRadioButton(QStringLiteral("マイナスのまま"), nuGroup);
    m_keep->setObjectName(QStringLiteral("7179"));
    m_zero = new QRadioButton(QStringLiteral("N - U = 0.0 とする"), nuGroup);
    m_zero->setObjectName(QStringLiteral("7180"));
    // The button group makes the two radios exclusive; it is parented to the dialog and so lives
    // as long as they do.
    auto* radios = new QButtonGroup(this);
    radios->addButton(m_keep);
    radios->addButton(m_zero);
    nuLayout->addWidget(m_keep);
    nuLayout->addWidget(m_zero);
    nuLayout->addStretch();
    layout->addWidget(nuGroup);

    AddOkCancelRow(this, layout).ok->setDefault(true);

    m_width->SetDouble(m_work->m_dSliceWidth);
    // Neither radio is checked for a handling the record does not know.
    m_keep->setChecked(m_work->m_nMinusNU == 0);
    m_zero->setChecked(m_work->m_nMinusNU == 1);
}

CCmdCalcCondDlg::~CCmdCalcCondDlg() = default;

void CCmdCalcCondDlg::accept() {
    // A value set without leaving the box has not been checked yet.
    const ExpEditCheck check = ExpEditValidate(m_width->mode, m_width->GetText(), m_width->minValue,
                                               m_width->maxValue, m_width->decimals);
    if (check != ExpEditCheck::Ok) {
        GetUiService().MessageBox(this,
                                  QString::fromStdWString(ExpEditMessage(
                                      check, m_width->minValue, m_width->maxValue, m_width->decimals)),
                                  QStringLiteral("入力確認"), IUiService::Icon::Warning);
        m_width->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_work->m_dSliceWidth = m_width->GetDouble();
    // A handling of 2 in the record opens with no radio checked and, if left alone, is stored back
    // as -1, so it still counts as a change against the case.
    m_work->m_nMinusNU = m_keep->isChecked() ? 0 : m_zero->isChecked() ? 1 : -1;
    // An OK that changes nothing becomes a reject, so m_applied stays false and RunModal returns
    // 0, the same as Cancel.
    if (m_work->IsSame(&m_case->m_PrmCalc)) {
        reject();
        return;
    }
    // The document must know of a change that stays even when the pattern dialog is cancelled.
    m_case->m_PrmCalc.Copy(m_work.get());
    m_case->m_PrmCalc.SetModify();
    m_case->ClearResult(true);
    // Set before QDialog::accept, because RunModal needs both Accepted and this flag to report 1.
    m_applied = true;
    QDialog::accept();
}

int CCmdCalcCondDlg::RunModal() {
    return exec() == QDialog::Accepted && m_applied ? 1 : 0;
}
