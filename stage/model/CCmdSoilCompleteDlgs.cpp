/*
 * Edits copies of the case's soil parameters and, in the detailed model, of the working section;
 * CommitEdits writes only what differs back. The rows are the nine zones of the simple model or
 * the section copy's strata, after one colour column or name, soil and colour columns. Standards
 * other than 1 get C and φ columns for total stress before the β column, while standard 1 has only
 * β. The total-stress and β options exclude each other, and ApplyLocks opens the value columns of
 * the option in force.
 */
#include "stage/model/CCmdSoilCompleteDlgs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/StageDialog.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/StageHelpers.h"
#include "stage/model/SoilGridParts.h"

using namespace soil_grid;

namespace {

// The help button opens this dialog and is enabled only when the stage's dialog table registers
// it.
constexpr int kRefStressTotalDlg = 4012;

// The pattern that stands for the state just after completion; null for standard 1.
CALCPATTERN* CompletionPattern(CCase& c, int standard) {
    // Index 0 of standard 0 and index 4 of standard 2 are where 完成直後 stands in the load dialog's
    // heading tables.
    if (standard == 0) return &c.m_PrmCalc.m_Pattern0[0];
    if (standard == 2) return &c.m_PrmCalc.m_Pattern2[4];
    return nullptr;
}

// The columns of the completion values.
SoilColumns ValueColumns(int c, int phi, int beta) {
    SoilColumns cols;
    cols.c = c;
    cols.phi = phi;
    cols.beta = beta;
    return cols;
}

}  // namespace

CSoilCompleteDlg::CSoilCompleteDlg(CManageCore* core, CCase* target, CManageStage* stage,
                                   CDanmenTikei* section, int standard, QWidget* parent)
    : CCaseEditDlg(core, target, stage, parent), m_section(section), m_standard(standard) {
    // Without a case the soil copy keeps its defaults, and without a section the section copy
    // stays empty.
    if (m_case != nullptr) m_soil.Copy(&m_case->m_PrmSoil);
    if (m_section != nullptr) m_sectionCopy.Copy(m_section);
    BuildControls();
    Fill();
    if (m_total) m_total->setChecked(m_soil.m_nTotalStress != 0);
    // When both flags are stored on, only total stress shows checked.
    m_beta->setChecked(m_soil.m_nBeta != 0 && !(m_total && m_total->isChecked()));
    ApplyLocks();
}

int CSoilCompleteDlg::Rows() const {
    return IsDetailed() ? m_sectionCopy.m_blocks.GetSize() : kZoneCount;
}

void CSoilCompleteDlg::BuildControls() {
    // Indexed by detailed or simple, then the standard clamped to 0 to 2.
    static const int kIds[2][3] = {{4013, 4014, 4036}, {6008, 6009, 6022}};
    const int s = std::clamp(m_standard, 0, 2);
    setObjectName(QString::number(kIds[IsDetailed()][s]));
    setWindowTitle(m_standard == 1 ? QStringLiteral("建設直後の設定") : QStringLiteral("完成直後の設定"));
    auto* top = new QVBoxLayout(this);

    auto* options = new QGroupBox(QStringLiteral("計算オプション"), this);
    auto* optionRow = new QHBoxLayout(options);
    // The option ids run total stress, β, help from this base.
    const int firstId = IsDetailed() ? 6134 : 4143;
    if (HasTotalStress()) {
        m_total = new QCheckBox(QStringLiteral("全応力で計算"), options);
        m_total->setObjectName(QString::number(firstId));
        optionRow->addWidget(m_total);
        connect(m_total, &QCheckBox::clicked, this, [this] { OnOptionClicked(true); });
    }
    m_beta = new QCheckBox(QStringLiteral("βを考慮"), options);
    m_beta->setObjectName(QString::number(firstId + 1));
    optionRow->addWidget(m_beta);
    connect(m_beta, &QCheckBox::clicked, this, [this] { OnOptionClicked(false); });
    optionRow->addStretch();
    if (m_standard == 0) {
        m_help = new CExpButton(QStringLiteral("？"), options);
        m_help->setObjectName(QString::number(firstId + 2));
        m_help->setToolTip(QStringLiteral("解説： 全応力使用について"));
        m_help->setAutoDefault(false);
        m_help->setFixedWidth(32);
        m_help->setEnabled(m_stage != nullptr && m_stage->GetDialogTable().Has(kRefStressTotalDlg));
        connect(m_help, &QPushButton::clicked, this, [this] { OpenHelp(); });
        optionRow->addWidget(m_help);
    }
    top->addWidget(options);

    m_grid = new CSpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("%1").arg(IsDetailed() ? 6133 : 4142));
    const int fixed = IsDetailed() ? 3 : 1;  // name columns and the colour
    // Simple standard 0 gives C 2, φ 3, β 4; detailed standard 1 gives β 4 and no C or φ.
    if (HasTotalStress()) {
        m_colC = fixed + 1;
        m_colPhi = fixed + 2;
        m_colBeta = fixed + 3;
    } else {
        m_colBeta = fixed + 1;
    }
    // β is always the last column.
    m_grid->SetMaxCols(m_colBeta);
    m_grid->SetMaxRows(Rows());
    m_grid->SetShadowColor(kShadow);
    m_grid->SetLockBackColor(kOff);
    SoilColumns headings = ValueColumns(m_colC, m_colPhi, m_colBeta);
    if (IsDetailed()) {
        headings.name = 1;
        headings.soil = 2;
        headings.color = 3;
        for (int r = 1; r <= Rows(); ++r)
            GridSetText(m_grid, CSpreadGrid::HEADER, r, std::to_wstring(r));
    } else {
        headings.color = 1;
        for (int r = 1; r <= kZoneCount; ++r)
            GridSetText(m_grid, CSpreadGrid::HEADER, r, ZoneHeading(r));
    }
    SetSoilHeadings(m_grid, headings);
    // Row ALL makes the static type cover each fixed column whole.
    m_grid->Row = CSpreadGrid::ALL;
    for (int c = 1; c <= fixed; ++c) {
        m_grid->Col = c;
        m_grid->SetTypeStatic();
    }
    SetSoilColumnTypes(m_grid, ValueColumns(m_colC, m_colPhi, m_colBeta), m_core);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->setMinimumSize(IsDetailed() ? 620 : 520, IsDetailed() ? 220 : 300);
    top->addWidget(m_grid, 1);
    // Delete is consumed here and clears only unlocked cells.
    connect(m_grid, &CSpreadGrid::KeyDown, this, [this](int* key, int) {
        if (*key != Qt::Key_Delete || m_grid->IsEditMode()) return;
        *key = 0;
        OnDeleteKey();
    });

    AddOkCancel(this, top);
}

void CSoilCompleteDlg::Fill() {
    const SoilColumns values = ValueColumns(m_colC, m_colPhi, m_colBeta);
    // Detailed rows show the stratum's name and soil shaded as derived and its colour, while
    // simple rows show the zone colour; values come from the copies.
    for (int r = 1; r <= Rows(); ++r) {
        if (IsDetailed()) {
            const CStratumProp& p = m_sectionCopy.m_blocks.GetAt(r - 1)->m_prop;
            GridSetText(m_grid, 1, r, p.m_name);
            GridSetText(m_grid, 2, r, p.m_soilName);
            GridSetBlockBackColor(m_grid, 1, r, 2, r, kDerived);
            GridSetBackColor(m_grid, 3, r, ToQColor(p.m_color));
            FillSoilValues(m_grid, values, r, p, m_core);
        } else {
            GridSetBackColor(m_grid, 1, r, ToQColor(m_soil.m_Zone[r - 1].m_nColor));
            FillSoilValues(m_grid, values, r, m_soil.m_Zone[r - 1], m_core);
        }
    }
}

void CSoilCompleteDlg::OnOptionClicked(bool totalStress) {
    // Clicking total stress on clears β; clicking β on clears total stress, when that checkbox
    // exists.
    if (totalStress && m_total->isChecked()) m_beta->setChecked(false);
    if (!totalStress && m_beta->isChecked() && m_total) m_total->setChecked(false);
    ApplyLocks();
}

void CSoilCompleteDlg::ApplyLocks() {
    const bool total = m_total && m_total->isChecked();
    const bool beta = !total && m_beta->isChecked();
    // Every row starts open; in the simple model only zones in use stay open.
    std::array<bool, kZoneCount> use{};
    use.fill(true);
    if (!IsDetailed() && m_case != nullptr) use = ZoneRowsInUse(*m_case);
    const int fixed = IsDetailed() ? 3 : 1;
    for (int r = 1; r <= Rows(); ++r) {
        const bool rowOpen = IsDetailed() || use[static_cast<size_t>(r - 1)];
        for (int c = 1; c <= m_grid->GetMaxCols(); ++c) {
            bool open = false;
            if (c == m_colC || c == m_colPhi) open = total && rowOpen;
            if (c == m_colBeta) open = beta && rowOpen;
            m_grid->Col = c;
            m_grid->Row = r;
            m_grid->SetLock(!open);
            // Fixed columns stay locked with their own colour; value columns turn white when open,
            // else grey. Example: total stress on and zone 4 unused keeps C and φ of row 4 locked
            // and grey.
            if (c > fixed) m_grid->SetBackColor(open ? QColor(Qt::white) : kOff);
        }
    }
}

void CSoilCompleteDlg::Read() {
    const SoilColumns values = ValueColumns(m_colC, m_colPhi, m_colBeta);
    for (int r = 1; r <= Rows(); ++r) {
        if (IsDetailed())
            ReadSoilValues(m_grid, values, r, m_sectionCopy.m_blocks.GetAt(r - 1)->m_prop, m_core);
        else
            ReadSoilValues(m_grid, values, r, m_soil.m_Zone[r - 1], m_core);
    }
    // Standard 1 has no total-stress check, so its stored flag is left as it was.
    if (m_total) m_soil.m_nTotalStress = m_total->isChecked() ? 1 : 0;
    m_soil.m_nBeta = m_beta->isChecked() ? 1 : 0;
}

void CSoilCompleteDlg::OnDeleteKey() {
    int col = 0, row = 0, col2 = 0, row2 = 0;
    GridGetSelectBlock(m_grid, col, row, col2, row2, false);
    if (row < 1 || col < 1) return;
    // Unlike the load dialog, nothing is read back or recalculated here.
    GridClearUnlocked(m_grid, col, row, col2, row2);
}

void CSoilCompleteDlg::OpenHelp() {
    RunRegisteredDialog(kRefStressTotalDlg, m_core, m_case, m_stage, this);
}

CSoilCompleteDlg::Commit CSoilCompleteDlg::CommitEdits() {
    Read();
    CCase& c = *m_case;
    // In the simple model the section is never compared and counts as unchanged.
    const bool soilSame = c.m_PrmSoil.IsSame(&m_soil);
    const bool sectionSame = !IsDetailed() || m_section->IsSame(&m_sectionCopy);
    if (soilSame && sectionSame) return Commit::Unchanged;
    if (!soilSame) {
        c.m_PrmSoil.Copy(&m_soil);
        // A changed strength setting changes what the results were worked with.
        c.m_PrmSoil.SetModify();
        // Standard 1 has no completion pattern. Example: standard 2 with total stress checked and
        // m_Pattern2[4] at strength 0 sets it to 1 and marks the calculation settings modified.
        if (CALCPATTERN* pattern = CompletionPattern(c, m_standard)) {
            const int strength = m_soil.m_nTotalStress != 0 ? 1 : 0;
            if (pattern->m_nStrength != strength) {
                pattern->m_nStrength = strength;
                c.m_PrmCalc.SetModify();
            }
        }
    }
    // Only the detailed model copies strata values back into the working section.
    if (!sectionSame) m_section->Copy(&m_sectionCopy);
    return Commit::Done;
}
