/*
 * Edits the soil constants of the case's ground-improvement regions in one grid, one row per
 * region, writing each edit straight into the case and redrawing. Fill copies the regions into the
 * grid; Read copies the grid, and the per-row colours held in m_colors, back into them. Each
 * handler makes its own change and then runs Read and Redraw. InitDialog decides which completion
 * columns (C, PHI, BETA) are shown or locked from the reference standard and the soil options, and
 * keeps the area and separator columns read-only. CommitEdits refuses when a region fails the
 * saturated-weight check, and Revert restores the regions copied at the opening.
 */
#include "stage/model/CCmdImproveSoilDlg.h"

#include <cmath>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "core/geometry/CDPoly.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CExpStatic.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/StageButtons.h"
#include "stage/controls/StageHelpers.h"
#include "stage/controls/UiService.h"
#include "stage/model/SoilGridParts.h"

using namespace soil_grid;

namespace {

// Serves as the window title and is also passed to ReadRowColorCode and CheckSaturatedWeight.
const QString kImproveSoilCaption = QStringLiteral("地盤改良領域の土質特性値");
// Kh is left out: it stays hidden.
constexpr SoilColumns kImproveSoilColumns = {.name = CCmdImproveSoilDlg::COL_NAME,
                                             .soil = CCmdImproveSoilDlg::COL_SOIL,
                                             .code = CCmdImproveSoilDlg::COL_CODE,
                                             .color = CCmdImproveSoilDlg::COL_COLOR,
                                             .gammaT = CCmdImproveSoilDlg::COL_GAMMA_T,
                                             .gammaSat = CCmdImproveSoilDlg::COL_GAMMA_SAT,
                                             .cDash = CCmdImproveSoilDlg::COL_C_DASH,
                                             .phiDash = CCmdImproveSoilDlg::COL_PHI_DASH,
                                             .c = CCmdImproveSoilDlg::COL_C,
                                             .phi = CCmdImproveSoilDlg::COL_PHI,
                                             .beta = CCmdImproveSoilDlg::COL_BETA,
                                             .gammaDecimals = 3};

}  // namespace

CCmdImproveSoilDlg::CCmdImproveSoilDlg(CManageCore* core, CCase* target, CManageStage* stage, QWidget* parent)
    : CSoilStageDlg(core, target, stage, parent, kImproveSoilColumns) {
    BuildControls();
    InitDialog();
}

CCmdImproveSoilDlg::CCmdImproveSoilDlg(const StageContext& context)
    : CCmdImproveSoilDlg(context.core, context.activeCase, context.stage, context.parent) {}

// Without a case there are no rows, so the handlers' range checks reject every row.
int CCmdImproveSoilDlg::Rows() const {
    return m_case != nullptr ? m_case->m_PrmSoilImprove.m_Regions.GetSize() : 0;
}

// Columns here count from 1, as in the grid's API; Qt's count from 0.
bool CCmdImproveSoilDlg::IsColumnHidden(int col) const {
    return m_grid->isColumnHidden(col - 1);
}

void CCmdImproveSoilDlg::BuildControls() {
    setObjectName(QStringLiteral("6043"));
    setWindowTitle(kImproveSoilCaption);
    auto* top = new QVBoxLayout(this);
    m_label = AddCompletionLabel(this, top);

    // The grid starts with no rows; InitDialog sets the row count once the case is known.
    m_grid = NewSoilGrid(this, "6204", COL_COUNT, 0, kDerived);
    SetSoilHeadings(m_grid, kImproveSoilColumns);
    SetHeading(m_grid, COL_AREA, nullptr, L"改良面積\n\n(m2)");
    SetHeading(m_grid, COL_KH, nullptr, L"水平震度\n係数\nKh");
    SetHeading(m_grid, COL_SEPARATOR, nullptr, L"");
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The separator keeps a fixed 8-pixel width while the other columns stretch.
    m_grid->horizontalHeader()->setSectionResizeMode(COL_SEPARATOR - 1, QHeaderView::Fixed);
    m_grid->setColumnWidth(COL_SEPARATOR - 1, 8);
    m_grid->setMinimumSize(960, 240);
    top->addWidget(m_grid, 1);
    connect(m_grid, &CSpreadGrid::Change, this, &CCmdImproveSoilDlg::OnCellChanged);
    ConnectSoilGrid(
        this, m_grid, COL_COLOR, [this](int col, int row) { OnCellClicked(col, row); },
        [this](int col, int row) { OnCellEntered(col, row); }, [this] { OnDeleteKey(); });

    auto* bottom = new QHBoxLayout;
    m_library = StageButton(this, QStringLiteral("土質定数リスト"), 6130);
    connect(m_library, &QPushButton::clicked, this, &CCmdImproveSoilDlg::OnLibrary);
    bottom->addWidget(m_library);
    bottom->addStretch();
    AddOkCancel(this, bottom);
    top->addLayout(bottom);
}

void CCmdImproveSoilDlg::InitDialog() {
    // The library button stays disabled until a cell from column 2 onward is clicked or entered.
    m_library->setEnabled(false);
    if (m_case == nullptr) return;
    CCase& c = *m_case;
    // The copy taken here is what Revert restores and what CommitEdits compares against.
    m_backup.Copy(&c.m_PrmSoilImprove);
    const int standard = c.m_PrmReference.m_nStandard;
    m_label->setText(standard == 1 ? QStringLiteral("建設直後の設定") : QStringLiteral("完成直後の設定"));

    SetSoilColumnTypes(m_grid, kImproveSoilColumns, m_core);
    // The area column shows the outline's area with two decimals and is locked; the separator is a
    // static, locked column.
    m_grid->Col = COL_AREA;
    m_grid->SetTypeFloat(2, -1e9, 1e9);
    m_grid->SetLock(true);
    m_grid->Col = COL_SEPARATOR;
    m_grid->SetTypeStatic();
    m_grid->SetLock(true);
    // The regions' Kh follows the design seismic coefficient: an entry here would be lost.
    m_grid->setColumnHidden(COL_KH - 1, true);

    // Total stress counts only outside standard 1. Example: standard 1 with total stress set and
    // BETA off gives total = false and beta = false, so the else branch hides the completion
    // columns.
    const bool total = standard != 1 && c.m_PrmSoil.m_nTotalStress != 0;
    const bool beta = c.m_PrmSoil.m_nBeta != 0;
    if (standard == 1) {
        m_grid->setColumnHidden(COL_C - 1, true);
        m_grid->setColumnHidden(COL_PHI - 1, true);
    }
    // The row count must be set before the per-row back colours below are applied.
    m_grid->SetMaxRows(Rows());
    if (total || beta) {
        // With total stress only BETA is locked; with BETA alone, C and PHI are locked; the locked
        // cells take kLockedOption.
        const std::vector<int> off = total ? std::vector<int>{COL_BETA} : std::vector<int>{COL_C, COL_PHI};
        for (int col : off) {
            m_grid->Col = col;
            m_grid->Row = CSpreadGrid::ALL;
            m_grid->SetLock(true);
            for (int r = 1; r <= Rows(); ++r)
                GridSetBackColor(m_grid, col, r, kLockedOption);
        }
    } else {
        // With neither option, the label and every column from SEPARATOR to BETA are hidden and
        // the grid is narrowed.
        m_label->hide();
        for (int col = COL_SEPARATOR; col <= COL_BETA; ++col)
            m_grid->setColumnHidden(col - 1, true);
        m_grid->setMinimumWidth(740);
    }
    for (int r = 1; r <= Rows(); ++r) {
        GridSetBackColor(m_grid, COL_AREA, r, kDerived);
        GridSetBackColor(m_grid, COL_SEPARATOR, r, kShadow);
    }
    Fill();
}

void CCmdImproveSoilDlg::Fill() {
    // Events are off while writing so that Change does not run OnCellChanged and Read over a
    // half-filled row; the earlier setting is restored rather than forced on.
    const bool events = m_grid->GetEventsEnabled();
    m_grid->SetEventsEnabled(false);
    CSpBlockArray& regions = m_case->m_PrmSoilImprove.m_Regions;
    // m_colors gets one entry per region before SetRowColor fills it, because Read takes each
    // region's colour from here, not from the grid.
    m_colors.assign(static_cast<size_t>(regions.GetSize()), UNDEF_INT);
    for (int r = 1; r <= regions.GetSize(); ++r) {
        const CSpBlock& block = *regions.GetAt(r - 1);
        const CStratumProp& p = block.m_prop;
        GridSetText(m_grid, CSpreadGrid::HEADER, r, std::to_wstring(r));
        GridSetText(m_grid, COL_NAME, r, p.m_name);
        GridSetText(m_grid, COL_SOIL, r, p.m_soilName);
        SetRowColor(r, p.m_color);
        FillSoilValues(m_grid, kImproveSoilColumns, r, p, m_core);
        // fabs keeps the shown area non-negative whatever sign GetArea returns.
        GridSetDouble(m_grid, COL_AREA, r, 2, L"", std::fabs(block.m_outline.GetArea()));
    }
    m_grid->SetEventsEnabled(events);
}

// The area column is not read back, since Fill derives it from the outline.
void CCmdImproveSoilDlg::Read() {
    CSpBlockArray& regions = m_case->m_PrmSoilImprove.m_Regions;
    for (int r = 1; r <= regions.GetSize(); ++r) {
        CStratumProp& p = regions.GetAt(r - 1)->m_prop;
        p.m_name = ReadName(m_grid, COL_NAME, r);
        p.m_soilName = ReadName(m_grid, COL_SOIL, r);
        p.m_color = m_colors[static_cast<size_t>(r - 1)];
        ReadSoilValues(m_grid, kImproveSoilColumns, r, p, m_core);
    }
}

void CCmdImproveSoilDlg::OnCellChanged(int col, int row) {
    if (m_case == nullptr || row < 1 || row > Rows()) return;
    // If the typed colour code fails ReadRowColorCode, nothing is read, so the case keeps its
    // values.
    if (col == COL_CODE) {
        int32_t colour = 0;
        if (!ReadRowColorCode(this, kImproveSoilCaption, m_grid, kImproveSoilColumns, row,
                              m_colors[static_cast<size_t>(row - 1)], colour))
            return;
        SetRowColor(row, colour);
    }
    Read();
    Redraw();
}

void CCmdImproveSoilDlg::OnCellClicked(int col, int row) {
    // The button follows the last cell touched: it is enabled only when there are rows and the
    // column is 2 or more.
    m_library->setEnabled(Rows() > 0 && col >= 2);
    if (m_case == nullptr || col != COL_COLOR || row < 1 || row > Rows()) return;
    QColor chosen;
    // Cancelling the chooser leaves the row unchanged.
    if (!GetUiService().ChooseColor(this, ToQColor(m_colors[static_cast<size_t>(row - 1)]), chosen)) return;
    SetRowColor(row, FromQColor(chosen));
    Read();
    Redraw();
}

void CCmdImproveSoilDlg::OnCellEntered(int col, int row) {
    if (col < 1 || row < 1) return;
    m_library->setEnabled(Rows() > 0 && col >= 2);
}

void CCmdImproveSoilDlg::OnDeleteKey() {
    if (m_case == nullptr) return;
    int col = 0, row = 0, col2 = 0, row2 = 0;
    GridGetSelectBlock(m_grid, col, row, col2, row2, false);
    if (row < 1 || col < 1) return;
    GridClearUnlocked(m_grid, col, row, col2, row2);
    // Each selected row, capped at the row count, has its stored colour applied again after the
    // clear.
    for (int r = row; r <= row2 && r <= Rows(); ++r)
        SetRowColor(r, m_colors[static_cast<size_t>(r - 1)]);
    Read();
    Redraw();
}

void CCmdImproveSoilDlg::OnLibrary() {
    CStratumProp soil;
    // The soil is picked first; if the active row is then out of range, the choice is dropped.
    if (m_case == nullptr || !PickLibrarySoil(this, m_core, soil)) return;
    const int r = m_grid->GetActiveRow();
    if (r < 1 || r > Rows()) return;
    PutLibrarySoil(m_grid, kImproveSoilColumns, r, soil, m_core);
    Read();
    Redraw();
}

CCmdImproveSoilDlg::Commit CCmdImproveSoilDlg::CommitEdits() {
    Read();
    const CSpBlockArray& regions = m_case->m_PrmSoilImprove.m_Regions;
    // The first region that fails the check refuses the whole commit.
    for (int r = 1; r <= regions.GetSize(); ++r) {
        const CStratumProp& p = regions.GetAt(r - 1)->m_prop;
        if (!CheckSaturatedWeight(this, kImproveSoilCaption, m_grid, kImproveSoilColumns, r, p.m_gammaT,
                                  p.m_gammaSat, p.m_name, L"地盤改良土質設定"))
            return Commit::Refused;
    }
    return m_case->m_PrmSoilImprove.IsSame(&m_backup) ? Commit::Unchanged : Commit::Done;
}

void CCmdImproveSoilDlg::Revert() {
    if (m_case != nullptr) m_case->m_PrmSoilImprove.Copy(&m_backup);
}

bool CCmdImproveSoilDlg::EnterMovesOn() const {
    return !m_grid->hasFocus();
}
