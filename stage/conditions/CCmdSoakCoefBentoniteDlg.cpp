/*
 * This dialog sets kr of the body and kg of the sheet on a bentonite-sheet body, using the row,
 * parsing and storing helpers of CCmdSoakCoefDlg. The constructor takes Dc from the sheet's bench
 * width and Dg from the sheet record, copies the soil record into m_work and fills both edits. An
 * edit losing focus, or a confirmed reference value, normalises both edits and rewrites the ratio,
 * size and m/s texts. accept stores kr, kg and the derived kvc through StoreK, which writes and
 * recalculates only when the record differs. Esc is ignored, and Enter steps to the next control
 * except on OK.
 */
#include "stage/conditions/CCmdSoakCoefBentoniteDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/StageReason.h"
#include "core/embankment/CPrmDam.h"
#include "core/model/CPrmSoil.h"
#include "stage/commands/CManageStage.h"
#include "stage/conditions/CCmdSoakCoefDlg.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/NumberText.h"
#include "stage/controls/StageButtons.h"
#include "stage/reference/CRefHydraulicDlg.h"

namespace {

constexpr int kRefSheetPermeability = 6068;    // 参考値：ベントナイトシートの透水係数
constexpr double kSheetPermeability = 5.0e-9;  // cm/s, what that reference hands back
constexpr int kBenchWidth = 5;                 // sheet record: 段切り幅, the width of the zone band

bool Defined(double v) {
    return v != UNDEF_VALUE;
}

}  // namespace

double CCmdSoakCoefBentoniteDlg::ZoneThickness(const CPrmDam& body) {
    // The section completes the two picked points of the virtual zone to a band of this width,
    // and builds no band without a positive one.
    const double w = body.m_Sheet.dVal[kBenchWidth];
    // Example: a bench width of 1.0 gives Dc 1.0. A zero, a negative or an undefined width gives
    // UNDEF_VALUE, which SizeLine shows as "Dc = - (m)".
    return Defined(w) && w > 0.0 ? w : UNDEF_VALUE;
}

double CCmdSoakCoefBentoniteDlg::Kvc(double kg, double dc, double dg) {
    return CPrmSoil::GetSheetZoneK(kg, dc, dg);
}

// A missing kr or kvc, or a kvc of 0, keeps the default texts and skips the division. Example: kr
// 1.0e-4 and kvc 2.0e-5 cm/s give ratio 5.00 and 均一型扱い. A ratio of 10 or more leaves that part
// empty, and from 10000 on the ratio is shown with an exponent. kvc is divided by 100 so that it
// is shown in m/s.
std::wstring CCmdSoakCoefBentoniteDlg::RatioLine(double kr, double kvc) {
    const bool defined = Defined(kr) && Defined(kvc) && kvc != 0.0;
    std::wstring a = L"kr/kvc = - ", k, b = L"(未設定)";
    if (defined) {
        const double ratio = kr / kvc;
        a = L"kr/kvc = " + (ratio >= 10000.0 ? FormatDoubleExp(2, ratio) : FormatFixed(ratio, 2));
        k = L", kvc = kg×Dc/Dg = " + FormatDoubleExp(3, kvc / 100.0) + L" (m/s)";
        b = ratio < 10.0 ? L"(均一型扱い)" : L"";
    }
    return a + L" " + k + L"  " + b;
}

std::wstring CCmdSoakCoefBentoniteDlg::SizeLine(double dc, double dg) {
    const std::wstring c = Defined(dc) ? L"Dc = " + FormatFixed(dc, 3) + L" (m)" : L"Dc = - (m)";
    // Dg is held in metres and shown in millimetres: 0.006 gives 6.0 (mm).
    const std::wstring g = Defined(dg) ? L"Dg = " + FormatFixed(dg * 1000.0, 1) + L" (mm)" : L"Dg = - (mm)";
    return c + L" , " + g;
}

CCmdSoakCoefBentoniteDlg::CCmdSoakCoefBentoniteDlg(const StageContext& context)
    : QDialog(context.parent),
      m_context(context),
      m_case(context.activeCase),
      m_work(std::make_unique<CPrmSoil>()) {
    setObjectName(QStringLiteral("5141"));
    setWindowTitle(QStringLiteral("透水係数"));
    const CPrmDam& body = m_case->m_PrmSection.m_Dam;
    // Dc and Dg are read once, when the dialog opens; no control changes them afterwards.
    m_dc = ZoneThickness(body);
    m_dg = body.m_Sheet.dVal[1];
    m_work->Copy(&m_case->m_PrmSoil);
    m_lastKr = m_work->m_dK2;
    m_lastKg = m_work->m_dKg;

    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("透水係数の設定"), this);
    auto* grid = new QGridLayout(group);
    const QString names[2] = {QStringLiteral("堤体部 (ランダム) "), QStringLiteral("ベントナイトシート")};
    const QString symbols[2] = {QStringLiteral("kr ="), QStringLiteral("kg =")};
    for (int r = 0; r < 2; ++r) {
        const CCmdSoakCoefDlg::KRow row = CCmdSoakCoefDlg::AddKRow(group, grid, r, names[r], symbols[r]);
        row.reference->setAutoDefault(false);
        // No positivity check here: the value is only normalised and the texts follow it.
        connect(row.edit, &CExpEdit::focusLeft, this, [this] { UpdateTexts(); });
        if (r == 0) {
            connect(row.reference, &QPushButton::clicked, this, [this] { OpenBodyReference(); });
        } else {
            connect(row.reference, &QPushButton::clicked, this, [this] { OpenSheetReference(); });
        }
        (r == 0 ? m_kr : m_kg) = row.edit;
        (r == 0 ? m_mr : m_mg) = row.meter;
    }
    m_ratio = new QLabel(group);
    m_ratio->setObjectName(QStringLiteral("5347"));
    grid->addWidget(m_ratio, 2, 0, 1, 6);
    m_sizes = new QLabel(group);
    m_sizes->setObjectName(QStringLiteral("5348"));
    grid->addWidget(m_sizes, 3, 0, 1, 6);
    auto* legend =
        new QLabel(QStringLiteral("kvc : 仮想傾斜遮水性ゾーンの透水係数 ,\nDc : 仮想傾斜遮水性ゾーンの厚み , "
                                  "Dg : ベントナイト系遮水シートの厚さ"),
                   group);
    legend->setObjectName(QStringLiteral("5412"));
    grid->addWidget(legend, 4, 0, 1, 6);
    layout->addWidget(group);

    const OkCancelButtons buttons = AddOkCancelRow(this, layout);
    buttons.cancel->setAutoDefault(false);
    m_ok = buttons.ok;
    // The filter goes on every child that exists at this point, so Enter and Esc are caught before
    // the focused edit or button acts on them.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    // The edits start from the stored values in mantissa-and-exponent form; UpdateTexts then fills
    // the derived lines.
    m_kr->setText(QString::fromStdWString(FormatDoubleExp(3, m_work->m_dK2)));
    m_kg->setText(QString::fromStdWString(FormatDoubleExp(3, m_work->m_dKg)));
    UpdateTexts();
}

CCmdSoakCoefBentoniteDlg::~CCmdSoakCoefBentoniteDlg() = default;

void CCmdSoakCoefBentoniteDlg::UpdateTexts() {
    // Both edits are parsed and written back in normalised form. Text that does not read becomes
    // UNDEF_VALUE, and its m/s label keeps its old text.
    const double kr = CCmdSoakCoefDlg::ParseK(m_kr->GetText());
    const double kg = CCmdSoakCoefDlg::ParseK(m_kg->GetText());
    m_kr->setText(QString::fromStdWString(FormatDoubleExp(3, kr)));
    m_kg->setText(QString::fromStdWString(FormatDoubleExp(3, kg)));
    m_lastKr = kr;
    m_lastKg = kg;
    m_ratio->setText(QString::fromStdWString(RatioLine(kr, Kvc(kg, m_dc, m_dg))));
    m_sizes->setText(QString::fromStdWString(SizeLine(m_dc, m_dg)));
    if (Defined(kr)) m_mr->setText(QString::fromStdWString(CCmdSoakCoefDlg::MeterText(kr)));
    if (Defined(kg)) m_mg->setText(QString::fromStdWString(CCmdSoakCoefDlg::MeterText(kg)));
}

void CCmdSoakCoefBentoniteDlg::OpenBodyReference() {
    CRefHydraulicDlg dlg(this);
    if (dlg.RunModal() != 1) return;
    m_kr->setText(QString::fromStdWString(dlg.m_result));
    UpdateTexts();
}

void CCmdSoakCoefBentoniteDlg::OpenSheetReference() {
    // Without a stage there is no dialog table to create the reference from, so the button does
    // nothing.
    if (m_context.stage == nullptr) return;
    StageContext context = m_context;
    context.parent = this;
    std::unique_ptr<IStageDialog> dlg =
        m_context.stage->GetDialogTable().Create(kRefSheetPermeability, context);
    // The reference dialog is only shown. On confirmation kg becomes the fixed kSheetPermeability,
    // not a value read from the dialog.
    if (!dlg || dlg->RunModal() == 0) return;
    m_kg->setText(QString::fromStdWString(FormatDoubleExp(3, kSheetPermeability)));
    UpdateTexts();
}

void CCmdSoakCoefBentoniteDlg::accept() {
    // OK pressed with the focus still in a box that holds no number.
    if (!m_kr->CheckEntry() || !m_kg->CheckEntry()) return;
    m_work->m_dK2 = CCmdSoakCoefDlg::ParseK(m_kr->GetText());
    m_work->m_dKg = CCmdSoakCoefDlg::ParseK(m_kg->GetText());
    // kvc is recomputed from the parsed kg and the fixed Dc and Dg, so on each OK the stored kvc
    // matches the kg stored with it.
    m_work->m_dKgEq = Kvc(m_work->m_dKg, m_dc, m_dg);
    // An unchanged soil record closes as Cancel, so RunModal gives 0 and nothing is recalculated.
    if (!CCmdSoakCoefDlg::StoreK(*m_case, *m_work)) {
        reject();
        return;
    }
    m_applied = true;
    QDialog::accept();
}

int CCmdSoakCoefBentoniteDlg::RunModal() {
    return exec() == QDialog::Accepted && m_applied ? 1 : 0;
}

// Returns true when the key is consumed. Enter with the focus on OK returns false and takes its
// normal course.
bool CCmdSoakCoefBentoniteDlg::HandleKey(QKeyEvent* event) {
    const int key = event->key();
    // Esc never closes the dialog: what was typed is not thrown away by a stray key.
    if (key == Qt::Key_Escape) return true;
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    if (focusWidget() == m_ok) return false;
    focusNextChild();
    return true;
}

bool CCmdSoakCoefBentoniteDlg::eventFilter(QObject* watched, QEvent* event) {
    // isWidgetType limits the handling to widgets. Because the filter runs before the child's own
    // handler, the child never sees a consumed key.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        HandleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void CCmdSoakCoefBentoniteDlg::keyPressEvent(QKeyEvent* event) {
    if (HandleKey(event)) return;
    QDialog::keyPressEvent(event);
}
