/*
 * Sets the design seismic coefficient K of the active case, either taken from a reference table or
 * typed by hand. The dialog edits a private copy (m_work) of the case's CPrmReference.
 * LoadControls fills the controls from that copy, and SaveControls validates K and writes the
 * controls back into it. The table dialog for the copy's standard is reached through runTable and
 * reads the entry by having the copy placed in the case record for a moment. Only accept writes
 * the copy into the case and recalculates, and RunModal returns 1 only then.
 */
#include "stage/conditions/CCmdQuakeDlg.h"

#include <cmath>

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/StageReason.h"
#include "core/model/CPrmReference.h"
#include "core/model/CRefQuake.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/ExpEditRules.h"
#include "stage/controls/InputRangeControls.h"
#include "stage/controls/StageButtons.h"
#include "stage/controls/UiService.h"
#include "stage/reference/CRefQuakeDlgs.h"

// The switch on the standard picks the table entry. Standard 0 and 2 use the zone and body kind,
// standard 1 also uses the foundation and table column, and any other standard gives an empty
// text.
std::wstring CCmdQuakeDlg::EntryText(const CPrmReference& r, const CRefQuake& quake) {
    switch (r.m_nStandard) {
        case 0:
            return quake.GetQuorStr(r.m_nQuakeZone, r.m_nBodyKind);
        case 1:
            return quake.GetBasinStr(r.m_nQuakeZone, r.m_nBodyKind, r.m_nFoundation, r.m_nTableColumn);
        case 2:
            return quake.GetFilldamStr(r.m_nQuakeZone, r.m_nBodyKind);
        default:
            return {};
    }
}

// Uses the same cases as EntryText but returns the coefficient, and returns UNDEF_VALUE for an
// unknown standard.
double CCmdQuakeDlg::TableValue(const CPrmReference& r, const CRefQuake& quake) {
    switch (r.m_nStandard) {
        case 0:
            return quake.GetQuor(r.m_nQuakeZone, r.m_nBodyKind);
        case 1:
            return quake.GetBasin(r.m_nQuakeZone, r.m_nBodyKind, r.m_nFoundation, r.m_nTableColumn);
        case 2:
            return quake.GetFilldam(r.m_nQuakeZone, r.m_nBodyKind);
        default:
            return UNDEF_VALUE;
    }
}

CCmdQuakeDlg::CCmdQuakeDlg(const StageContext& context)
    : QDialog(context.parent),
      m_context(context),
      m_case(context.activeCase),
      m_work(std::make_unique<CPrmReference>()),
      m_quake(std::make_unique<CRefQuake>()) {
    setObjectName(QStringLiteral("4015"));
    setWindowTitle(QStringLiteral("設計震度"));
    m_work->Copy(&m_case->m_PrmReference);
    // Keeps K as it was at opening, so accept can tell an unchanged K apart within a tolerance.
    m_openK = m_work->m_dKh;
    // Held as a member callable, so it can be replaced. It returns 0 when the standard has no
    // table dialog, and otherwise the result of that dialog's RunModal.
    runTable = [this](int standard) -> int {
        StageContext c = m_context;
        c.parent = this;
        std::unique_ptr<CRefQuakeDlg> dlg;
        if (standard == 0)
            dlg = std::make_unique<CRefQuakeQuorDlg>(c);
        else if (standard == 1)
            dlg = std::make_unique<CRefQuakeBasinDlg>(c);
        else if (standard == 2)
            dlg = std::make_unique<CRefQuakeFilldamDlg>(c);
        return dlg ? dlg->RunModal() : 0;
    };

    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("設計震度の設定"), this);
    auto* grid = new QGridLayout(group);
    m_table = new QRadioButton(QStringLiteral("参考表より選択"), group);
    m_table->setObjectName(QStringLiteral("4229"));
    m_hand = new QRadioButton(QStringLiteral("任意入力"), group);
    m_hand->setObjectName(QStringLiteral("4230"));
    auto* radios = new QButtonGroup(this);
    radios->addButton(m_table);
    radios->addButton(m_hand);
    m_reference = new QPushButton(QStringLiteral("参考表"), group);
    m_reference->setObjectName(QStringLiteral("4171"));
    m_entry = new QLabel(group);
    m_entry->setObjectName(QStringLiteral("4114"));
    m_entry->setMinimumWidth(260);
    m_k = new CExpEdit(group);
    m_k->setObjectName(QStringLiteral("4172"));
    ApplyInputRange(*m_k, InputField::DesignKh);
    m_k->textLimit = 4;
    m_k->setMaximumWidth(70);
    grid->addWidget(m_table, 0, 0);
    grid->addWidget(m_reference, 0, 1);
    grid->addWidget(m_entry, 1, 0, 1, 3);
    grid->addWidget(m_hand, 2, 0);
    auto* kRow = new QHBoxLayout;
    kRow->addWidget(new QLabel(QStringLiteral("設計震度 K = "), group));
    kRow->addWidget(m_k);
    kRow->addStretch();
    grid->addLayout(kRow, 3, 0, 1, 3);
    layout->addWidget(group);

    AddOkCancelRow(this, layout).ok->setDefault(true);
    connect(m_table, &QRadioButton::clicked, this, [this] { OnModeChanged(); });
    connect(m_hand, &QRadioButton::clicked, this, [this] { OnModeChanged(); });
    connect(m_reference, &QPushButton::clicked, this, [this] { OnReferenceTable(); });

    LoadControls();
}

CCmdQuakeDlg::~CCmdQuakeDlg() = default;

void CCmdQuakeDlg::LoadControls() {
    // When m_nKhManual is neither 0 nor 1, both radios stay unchecked, and UpdateControls then
    // leaves the enabling as it was built.
    m_table->setChecked(m_work->m_nKhManual == 0);
    m_hand->setChecked(m_work->m_nKhManual == 1);
    m_entry->setText(QString::fromStdWString(EntryText(*m_work, *m_quake)));
    m_k->SetDouble(m_work->m_dKh);
    UpdateControls();
}

void CCmdQuakeDlg::UpdateControls() {
    if (!m_table->isChecked() && !m_hand->isChecked()) return;
    const bool table = m_table->isChecked();
    m_reference->setEnabled(table);
    m_entry->setEnabled(table);
    // In table mode K only shows the table value, so the edit is made read-only instead of
    // disabled.
    m_k->setReadOnly(table);
}

bool CCmdQuakeDlg::SaveControls() {
    // Checks the text against the edit's own mode, range and decimals. On failure it warns,
    // focuses K and leaves the copy untouched.
    const ExpEditCheck check =
        ExpEditValidate(m_k->mode, m_k->GetText(), m_k->minValue, m_k->maxValue, m_k->decimals);
    if (check != ExpEditCheck::Ok) {
        GetUiService().MessageBox(
            this, QString::fromStdWString(ExpEditMessage(check, m_k->minValue, m_k->maxValue, m_k->decimals)),
            QStringLiteral("入力確認"), IUiService::Icon::Warning);
        m_k->setFocus(Qt::OtherFocusReason);
        return false;
    }
    m_work->m_dKh = m_k->GetDouble();
    // Gives -1 when neither radio is checked.
    m_work->m_nKhManual = m_table->isChecked() ? 0 : m_hand->isChecked() ? 1 : -1;
    return true;
}

void CCmdQuakeDlg::OnModeChanged() {
    UpdateControls();
    // Switching to the table replaces a typed K with the current entry's value. Switching to hand
    // input keeps the value shown.
    if (m_table->isChecked()) m_k->SetDouble(TableValue(*m_work, *m_quake));
}

void CCmdQuakeDlg::OnReferenceTable() {
    // The copy is saved first, so the table dialog sees the current K and mode.
    if (!SaveControls()) return;
    // A confirmed table replaces the whole copy, so the mode chosen here is put back at 273.
    const int manual = m_work->m_nKhManual;
    // The table dialog works on the case's record: it is shown this dialog's entry, and a
    // confirmed one is taken into the copy before the record is put back, so that only OK
    // writes the case.
    CPrmReference before;
    before.Copy(&m_case->m_PrmReference);
    // The case's modify flag is restored at 271, so the temporary swap never marks the case as
    // modified.
    const bool modified = m_case->m_PrmReference.IsModify();
    m_case->m_PrmReference.Copy(m_work.get());
    const int result = runTable ? runTable(m_work->m_nStandard) : 0;
    if (result == 1) m_work->Copy(&m_case->m_PrmReference);
    m_case->m_PrmReference.Copy(&before);
    m_case->m_PrmReference.SetModify(modified);
    if (result != 1) return;
    m_work->m_nKhManual = manual;
    LoadControls();
}

void CCmdQuakeDlg::accept() {
    if (!SaveControls()) return;
    // Nothing changed: for example, opened with K 0.15 and confirmed with 0.15 and the same entry.
    // The dialog then closes as a Cancel, with no recalculation, and RunModal gives 0.
    if (m_work->IsSame(&m_case->m_PrmReference) && std::fabs(m_work->m_dKh - m_openK) < 1e-13) {
        reject();
        return;
    }
    m_case->m_PrmReference.Copy(m_work.get());
    m_case->m_PrmReference.SetModify();
    m_case->RecalcParameters(StageReason::UM_CMD_COMMON_QUAKE);
    m_applied = true;
    QDialog::accept();
}

int CCmdQuakeDlg::RunModal() {
    // An accept that found nothing changed calls reject, so exec alone cannot report whether the
    // case was written, and m_applied settles it.
    return exec() == QDialog::Accepted && m_applied ? 1 : 0;
}
