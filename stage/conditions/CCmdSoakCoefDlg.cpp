/*
 * Defines the permeability dialog for k1 of the impermeable zone and k2 (shown as k without a
 * zone) of the body, together with static helpers that the bentonite dialog reuses. The
 * constructor reads the body type, copies the soil record and hides the k1 row unless the type is
 * TYPE_SLOPE or TYPE_CENTER. An edit losing focus is checked for a positive value; a good value,
 * or a reference value, renormalises both edits and the k2/k1 line. accept stores k1 and k2
 * through StoreK, and RunModal reports 1 only when the record changed.
 */
#include "stage/conditions/CCmdSoakCoefDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/StageReason.h"
#include "core/embankment/CPrmDam.h"
#include "core/model/CPrmSoil.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/NumberText.h"
#include "stage/controls/StageButtons.h"
#include "stage/controls/UiService.h"
#include "stage/reference/CRefHydraulicDlg.h"

namespace {

bool SoakCoefDefined(double v) {
    return v != UNDEF_VALUE;
}

}  // namespace

// The value is passed through the edit's 3-decimal mantissa text, so it carries no more digits
// than the edit shows and stored and shown values agree. Text that does not read returns
// UNDEF_VALUE.
double CCmdSoakCoefDlg::ParseK(const std::wstring& text) {
    double v = 0.0;
    if (!ReadNumberText(text, v)) return UNDEF_VALUE;
    // Rounded to the mantissa the edit shows.
    return LeadingDouble(FormatDoubleExp(3, v));
}

std::wstring CCmdSoakCoefDlg::RatioLine(int bodyType, double k1, double k2) {
    // Other body types have no zone, so the line is a single blank.
    if (bodyType != CPrmDam::TYPE_SLOPE && bodyType != CPrmDam::TYPE_CENTER) return L" ";
    // A k1 of 0 counts as missing, which also keeps the division from running. Example: k1 1e-6
    // and k2 5e-5 give 50.00 and (傾斜遮水) for TYPE_SLOPE, while k2 5e-6 gives 5.00 and (均一型扱い). From
    // 10000 on the ratio is shown with an exponent.
    const bool defined = SoakCoefDefined(k1) && k1 != 0.0 && SoakCoefDefined(k2);
    if (!defined) return L"k2/k1 … " + std::wstring(L" ") + L"(未設定)";
    const double ratio = k2 / k1;
    const std::wstring a =
        L"k2/k1 = " + (ratio >= 10000.0 ? FormatDoubleExp(2, ratio) : FormatFixed(ratio, 2));
    std::wstring b;
    if (ratio < 10.0)
        b = L"(均一型扱い)";
    else
        b = bodyType == CPrmDam::TYPE_SLOPE ? L"(傾斜遮水)" : L"(中心遮水)";
    return a + L" " + b;
}

std::wstring CCmdSoakCoefDlg::MeterText(double k) {
    // k is in cm/s, and dividing by 100 gives m/s: 1.0e-4 cm/s becomes 1.0e-6 m/s.
    return L"( =" + FormatDoubleExp(3, k / 100.0) + L" (m/s) )";
}

// Places the label, symbol, edit, unit, m/s text and 参考値 button in columns 0 to 5 of the given
// grid row. row must be 0 or 1, since it indexes kIds.
CCmdSoakCoefDlg::KRow CCmdSoakCoefDlg::AddKRow(QWidget* group, QGridLayout* grid, int row,
                                               const QString& name, const QString& symbol) {
    static const char* const kIds[2][6] = {{"5367", "5389", "5371", "5369", "5375", "5373"},
                                           {"5368", "5387", "5372", "5370", "5376", "5374"}};
    KRow k{};
    k.widgets[0] = new QLabel(name, group);
    k.widgets[1] = new QLabel(symbol, group);
    k.edit = new CExpEdit(group);
    k.edit->mode = 3;  // letters are refused, not read as an undefined permeability
    k.widgets[2] = k.edit;
    k.widgets[3] = new QLabel(QStringLiteral("(cm/s)"), group);
    k.meter = new QLabel(QStringLiteral("( =0.000E+0 (m/s) )"), group);
    k.widgets[4] = k.meter;
    k.reference = new QPushButton(QStringLiteral("参考値"), group);
    k.widgets[5] = k.reference;
    for (int i = 0; i < 6; ++i) {
        k.widgets[i]->setObjectName(QString::fromLatin1(kIds[row][i]));
        grid->addWidget(k.widgets[i], row, i);
    }
    k.edit->setMinimumWidth(90);
    return k;
}

// Returns false without touching the case when work equals the case's soil record. Otherwise it
// copies the record, marks it modified and then recalculates, so the recalculation sees the new
// values.
bool CCmdSoakCoefDlg::StoreK(CCase& c, const CPrmSoil& work) {
    if (work.IsSame(&c.m_PrmSoil)) return false;
    c.m_PrmSoil.Copy(&work);
    c.m_PrmSoil.SetModify();
    c.RecalcParameters(StageReason::UM_CMD_SIMPLE_SOAK_COEF);
    return true;
}

CCmdSoakCoefDlg::CCmdSoakCoefDlg(const StageContext& context)
    : QDialog(context.parent), m_case(context.activeCase), m_work(std::make_unique<CPrmSoil>()) {
    setObjectName(QStringLiteral("5127"));
    setWindowTitle(QStringLiteral("透水係数"));
    // m_body is read once; the row labels, the hidden row and the ratio text all follow it.
    m_body = m_case->GetCurrentDam()->m_nType;
    m_work->Copy(&m_case->m_PrmSoil);
    m_lastK1 = m_work->m_dK1;
    m_lastK2 = m_work->m_dK2;

    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("透水係数の設定"), this);
    auto* grid = new QGridLayout(group);
    const bool zoned = m_body == CPrmDam::TYPE_SLOPE || m_body == CPrmDam::TYPE_CENTER;
    const QString names[2] = {QStringLiteral("遮水性ゾーン"), zoned ? QStringLiteral("堤体部 (ランダム)  ")
                                                                    : QStringLiteral("堤体部 (ランダム)")};
    const QString symbols[2] = {QStringLiteral("k1 ="),
                                zoned ? QStringLiteral("k2 =") : QStringLiteral("k =")};
    for (int r = 0; r < 2; ++r) {
        const KRow row = AddKRow(group, grid, r, names[r], symbols[r]);
        CExpEdit* edit = row.edit;
        connect(edit, &CExpEdit::focusLeft, this, [this, edit] { CheckEdit(edit); });
        connect(row.reference, &QPushButton::clicked, this, [this, edit] { OpenReference(edit); });
        (r == 0 ? m_k1 : m_k2) = edit;
        (r == 0 ? m_m1 : m_m2) = row.meter;
        // The k1 row is hidden, not removed, so m_k1 still exists and its value is parsed and
        // stored on OK.
        if (r == 0 && !zoned)
            for (QWidget* w : row.widgets)
                w->hide();
    }
    m_ratio = new QLabel(group);
    m_ratio->setObjectName(QStringLiteral("5347"));
    grid->addWidget(m_ratio, 2, 0, 1, 5);
    layout->addWidget(group);

    // The buttons are not kept; this dialog handles no keys of its own.
    AddOkCancelRow(this, layout);

    m_k1->setText(QString::fromStdWString(FormatDoubleExp(3, m_work->m_dK1)));
    m_k2->setText(QString::fromStdWString(FormatDoubleExp(3, m_work->m_dK2)));
    UpdateTexts();
}

CCmdSoakCoefDlg::~CCmdSoakCoefDlg() = default;

void CCmdSoakCoefDlg::UpdateTexts() {
    const double k1 = ParseK(m_k1->GetText());
    const double k2 = ParseK(m_k2->GetText());
    m_k1->setText(QString::fromStdWString(FormatDoubleExp(3, k1)));
    m_k2->setText(QString::fromStdWString(FormatDoubleExp(3, k2)));
    m_lastK1 = k1;
    m_lastK2 = k2;
    m_ratio->setText(QString::fromStdWString(RatioLine(m_body, k1, k2)));
    if (SoakCoefDefined(k1)) m_m1->setText(QString::fromStdWString(MeterText(k1)));
    if (SoakCoefDefined(k2)) m_m2->setText(QString::fromStdWString(MeterText(k2)));
}

// Only a number at or below zero is refused: the warning is shown, and the edit gets back the
// value last taken for it by UpdateTexts or the constructor. Example: typing -1 in k2 restores the
// previous k2. Empty or unreadable text passes on to UpdateTexts.
void CCmdSoakCoefDlg::CheckEdit(CExpEdit* edit) {
    const double k = ParseK(edit->GetText());
    if (SoakCoefDefined(k) && k <= 0.0) {
        GetUiService().MessageBox(this, QStringLiteral("透水係数は正の値です。"), QStringLiteral("透水係数"),
                                  IUiService::Icon::Warning);
        const double last = edit == m_k1 ? m_lastK1 : m_lastK2;
        edit->setText(QString::fromStdWString(FormatDoubleExp(3, last)));
        return;
    }
    UpdateTexts();
}

void CCmdSoakCoefDlg::OpenReference(CExpEdit* edit) {
    CRefHydraulicDlg dlg(this);
    if (dlg.RunModal() != 1) return;
    // The reference dialog's text replaces the edit as given, and UpdateTexts then normalises it.
    edit->setText(QString::fromStdWString(dlg.m_result));
    UpdateTexts();
}

void CCmdSoakCoefDlg::accept() {
    // OK pressed with the focus still in a box that holds no number.
    if (!m_k1->CheckEntry() || !m_k2->CheckEntry()) return;
    m_work->m_dK1 = ParseK(m_k1->GetText());
    m_work->m_dK2 = ParseK(m_k2->GetText());
    // An unchanged soil record closes as Cancel, so RunModal gives 0.
    if (!StoreK(*m_case, *m_work)) {
        reject();
        return;
    }
    m_applied = true;
    QDialog::accept();
}

int CCmdSoakCoefDlg::RunModal() {
    // 1 needs both an Accepted result and m_applied.
    return exec() == QDialog::Accepted && m_applied ? 1 : 0;
}
