/*
 * Edits the soil constants of every zone on private copies of the case's soil record and section,
 * shown in a spread grid with one row per zone. The constructor builds the controls, then
 * InitDialog copies the case's records, points the case's shown section at the copy and locks the
 * rows of zones not in use. Each cell edit goes through Read, which pulls the whole grid back into
 * m_soil and rebuilds the soil parameters on the copied section; Fill or Redraw then refresh what
 * changed. CommitEdits writes the copies back only when they differ, and EndOverride unhooks the
 * copy from the case on commit, revert and destruction.
 */
#include "stage/model/CCmdSoilDlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/NumberText.h"
#include "stage/controls/StageHelpers.h"
#include "stage/controls/UiService.h"
#include "stage/model/CCmdSoilCompleteDlgs.h"

using namespace soil_grid;

namespace {

// Serves both as the window title and as the caption of the messages raised when a colour code or
// a saturated weight is rejected.
const QString kSoilCaption = QStringLiteral("土質の特性値");
// The zone's name is its soil's name.
constexpr SoilColumns kSoilColumns = {.soil = CCmdSoilDlg::COL_NAME,
                                      .code = CCmdSoilDlg::COL_CODE,
                                      .color = CCmdSoilDlg::COL_COLOR,
                                      .gammaT = CCmdSoilDlg::COL_GAMMA_T,
                                      .gammaSat = CCmdSoilDlg::COL_GAMMA_SAT,
                                      .cDash = CCmdSoilDlg::COL_C_DASH,
                                      .phiDash = CCmdSoilDlg::COL_PHI_DASH,
                                      .kh = CCmdSoilDlg::COL_KH};

}  // namespace

CCmdSoilDlg::CCmdSoilDlg(CManageCore* core, CCase* target, CManageStage* stage, QWidget* parent)
    : CSoilStageDlg(core, target, stage, parent, kSoilColumns) {
    // With no case, InitDialog returns early, so every row stays open.
    m_inUse.fill(true);
    // One undefined colour per zone, so indexing by row − 1 in Read and in the handlers stays in
    // range before any row has been filled.
    m_colors.assign(kZoneCount, UNDEF_INT);
    // BuildControls must come first, because InitDialog uses the grid and the completion button
    // that it creates.
    BuildControls();
    InitDialog();
}

CCmdSoilDlg::CCmdSoilDlg(const StageContext& context)
    : CCmdSoilDlg(context.core, context.activeCase, context.stage, context.parent) {}

// The case keeps the address of m_section while the dialog is open, so it is cleared here before
// that member is destroyed.
CCmdSoilDlg::~CCmdSoilDlg() {
    EndOverride();
}

void CCmdSoilDlg::BuildControls() {
    setObjectName(QStringLiteral("4002"));
    setWindowTitle(kSoilCaption);
    auto* top = new QVBoxLayout(this);
    // The grid has COL_COUNT columns and one row per zone; rows and columns are 1-based in the
    // grid calls, and row r stands for zone r − 1.
    m_grid = NewSoilGrid(this, "4236", COL_COUNT, kZoneCount, kOff);
    for (int r = 1; r <= kZoneCount; ++r)
        GridSetText(m_grid, CSpreadGrid::HEADER, r, ZoneHeading(r));
    SetSoilHeadings(m_grid, kSoilColumns);
    SetHeading(m_grid, COL_K, nullptr, L"透水係数\nk\n(cm/s)");
    SetSoilColumnTypes(m_grid, kSoilColumns, m_core);
    // Col picks the column that the next type call works on, so k shows in exponent form with
    // three decimals.
    m_grid->Col = COL_K;
    m_grid->SetTypeExp(3);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Qt sections are 0-based while the Col values start at 1, hence the − 1.
    m_grid->horizontalHeader()->setSectionResizeMode(COL_NAME - 1, QHeaderView::Interactive);
    m_grid->setColumnWidth(COL_NAME - 1, 120);
    m_grid->setMinimumWidth(900);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    top->addWidget(m_grid);
    connect(m_grid, &CSpreadGrid::Change, this, &CCmdSoilDlg::OnCellChanged);
    ConnectSoilGrid(
        this, m_grid, COL_COLOR, [this](int col, int row) { OnCellClicked(col, row); },
        [this](int col, int row) { OnCellEntered(col, row); }, [this] { OnDeleteKey(); });

    auto* bottom = new QHBoxLayout;
    m_complete = new QPushButton(this);
    m_complete->setObjectName(QStringLiteral("4133"));
    m_library = new QPushButton(QStringLiteral("土質定数リスト"), this);
    m_library->setObjectName(QStringLiteral("4254"));
    // Without autoDefault, Enter in the grid does not press either button.
    for (QPushButton* b : {m_complete, m_library}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    connect(m_complete, &QPushButton::clicked, this, &CCmdSoilDlg::OnComplete);
    connect(m_library, &QPushButton::clicked, this, &CCmdSoilDlg::OnLibrary);
    bottom->addStretch();
    AddOkCancel(this, bottom);
    top->addLayout(bottom);
}

void CCmdSoilDlg::InitDialog() {
    // Without a case, the grid stays empty and every row stays unlocked.
    if (m_case == nullptr) return;
    CCase& c = *m_case;
    m_soil.Copy(&c.m_PrmSoil);
    m_section.Copy(&c.m_Danmen);
    // The case shows this copy while the dialog is open, so the view follows edits that are not
    // yet committed.
    c.m_pShowDanmen = &m_section;
    m_soil.CreateSoilParameter(&m_section);
    m_inUse = ZoneRowsInUse(c);
    for (int r = 1; r <= kZoneCount; ++r) {
        const bool open = m_inUse[static_cast<size_t>(r - 1)];
        for (int col = 1; col <= COL_COUNT; ++col) {
            m_grid->Col = col;
            m_grid->Row = r;
            // Rows of unused zones are locked everywhere. The colour column is locked on every
            // row, since a colour is chosen by a click and never typed. Its background is left
            // alone so that the row colour stays visible.
            m_grid->SetLock(!open || col == COL_COLOR);
            if (col != COL_COLOR) m_grid->SetBackColor(open ? QColor(Qt::white) : kOff);
        }
    }
    // Standard 1 gets one caption and every other standard gets the other, matching the case 1
    // branch in OnComplete.
    m_complete->setText(c.m_PrmReference.m_nStandard == 1 ? QStringLiteral("建設直後の設定")
                                                          : QStringLiteral("完成直後の設定"));
    Fill();
    m_library->setEnabled(true);
    // Both scrollbars are off, so the grid must be tall enough to show all the zone rows.
    GridFitHeight(m_grid);
    Redraw();
}

void CCmdSoilDlg::FillRow(int r) {
    const SOILPARAM& z = m_soil.m_Zone[r - 1];
    GridSetText(m_grid, COL_NAME, r, z.m_strName);
    SetRowColor(r, z.m_nColor);
    FillSoilValues(m_grid, kSoilColumns, r, z, m_core);
    GridSetText(m_grid, COL_K, r, FormatDoubleExp(3, z.m_dK));
}

void CCmdSoilDlg::Fill() {
    // Writing cells would otherwise raise Change and re-enter OnCellChanged. The previous state is
    // put back rather than forced on, so a caller that had already turned events off keeps them
    // off.
    const bool events = m_grid->GetEventsEnabled();
    m_grid->SetEventsEnabled(false);
    for (int r = 1; r <= kZoneCount; ++r)
        FillRow(r);
    // These rows are 0-based Qt indices. Cells that have no item yet are skipped.
    for (int r = 0; r < kZoneCount; ++r)
        if (QTableWidgetItem* item = m_grid->item(r, COL_K - 1))
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_grid->SetEventsEnabled(events);
}

// Every row is read on every call, so m_soil always matches the whole grid, not just the cell that
// changed.
void CCmdSoilDlg::Read() {
    for (int r = 1; r <= kZoneCount; ++r) {
        SOILPARAM& z = m_soil.m_Zone[r - 1];
        z.m_strName = GridGetText(m_grid, COL_NAME, r);
        z.m_nColor = m_colors[static_cast<size_t>(r - 1)];
        ReadSoilValues(m_grid, kSoilColumns, r, z, m_core);
        const std::wstring k = GridGetText(m_grid, COL_K, r);
        // A cell holding only spaces or tabs makes k undefined.
        if (k.find_first_not_of(L" \t") == std::wstring::npos) {
            z.m_dK = UNDEF_VALUE;
        } else {
            // An untouched cell keeps the stored k with its digits beyond the four shown.
            if (z.m_dK == UNDEF_VALUE || k != FormatDoubleExp(3, z.m_dK)) z.m_dK = LeadingDouble(k);
        }
    }
    // The derived parameters go onto the copied section, which the case is showing.
    m_soil.CreateSoilParameter(&m_section);
}

void CCmdSoilDlg::EndOverride() {
    // The pointer is cleared only while it still points at this copy, so an override set by
    // someone else stays in place.
    if (m_case != nullptr && m_case->m_pShowDanmen == &m_section) m_case->m_pShowDanmen = nullptr;
}

void CCmdSoilDlg::OnCellChanged(int col, int row) {
    // Header rows and out-of-range rows are ignored.
    if (row < 1 || row > kZoneCount) return;
    // Fill runs after Read so that the typed k is shown again in the grid's exponent format.
    if (col == COL_K) {
        Read();
        Fill();
        return;
    }
    // This range covers the two unit weights, c′ and φ′, which are drawn, so they are read and
    // redrawn at once. Name and kh edits reach m_soil only at the next Read.
    if (col >= COL_GAMMA_T && col <= COL_PHI_DASH) {
        Read();
        Redraw();
        return;
    }
    if (col == COL_CODE) {
        int32_t colour = 0;
        // The previous colour of the row is passed in. When the code is refused, nothing changes.
        if (!ReadRowColorCode(this, kSoilCaption, m_grid, kSoilColumns, row,
                              m_colors[static_cast<size_t>(row - 1)], colour))
            return;
        SetRowColor(row, colour);
        Read();
        Fill();
        Redraw();
    }
}

void CCmdSoilDlg::OnCellClicked(int col, int row) {
    // Only the colour column of an open row reacts. Dismissing the colour chooser leaves the
    // colour as it was.
    if (col != COL_COLOR || row < 1 || row > kZoneCount || IsRowLocked(row)) return;
    QColor chosen;
    if (!GetUiService().ChooseColor(this, ToQColor(m_colors[static_cast<size_t>(row - 1)]), chosen)) return;
    SetRowColor(row, FromQColor(chosen));
    Read();
    Redraw();
}

void CCmdSoilDlg::OnCellEntered(int col, int row) {
    if (col < 1 || row < 1) return;
    // The library button is disabled while the code column is entered.
    m_library->setEnabled(col != COL_CODE);
}

void CCmdSoilDlg::OnDeleteKey() {
    int col = 0, row = 0, col2 = 0, row2 = 0;
    // The block runs from (col, row) to (col2, row2). A start below 1 means nothing is selected.
    GridGetSelectBlock(m_grid, col, row, col2, row2, false);
    if (row < 1 || col < 1) return;
    GridClearUnlocked(m_grid, col, row, col2, row2);
    // An emptied code leaves the colour as it was.
    for (int r = row; r <= row2; ++r)
        SetRowColor(r, m_colors[static_cast<size_t>(r - 1)]);
    Read();
    Redraw();
}

void CCmdSoilDlg::OnLibrary() {
    CStratumProp soil;
    // A soil is chosen first. It lands on the active row only if that row is a zone row; otherwise
    // the choice is dropped.
    if (!PickLibrarySoil(this, m_core, soil)) return;
    const int r = m_grid->GetActiveRow();
    if (r < 1 || r > kZoneCount) return;
    PutLibrarySoil(m_grid, kSoilColumns, r, soil, m_core);
    Read();
    Redraw();
}

void CCmdSoilDlg::OnComplete() {
    if (m_case == nullptr) return;
    // Pending grid edits go into m_soil first, so the results merged below do not overwrite them.
    Read();
    std::unique_ptr<CSoilCompleteDlg> dlg;
    switch (m_case->m_PrmReference.m_nStandard) {
        case 1:
            dlg = std::make_unique<CCmdSoilBasinCompleteDlg>(m_core, m_case, m_stage, this);
            break;
        case 2:
            dlg = std::make_unique<CCmdSoilFilldamCompleteDlg>(m_core, m_case, m_stage, this);
            break;
        default:
            dlg = std::make_unique<CCmdSoilQuorCompleteDlg>(m_core, m_case, m_stage, this);
            break;
    }
    // A cancelled or unchanged sub-dialog leaves this dialog as it was.
    if (dlg->exec() != QDialog::Accepted || !dlg->IsChanged()) return;
    // The sub-dialog has already written into the case's soil record, so a later Revert does not
    // undo it. This flag tells callers that this happened.
    m_completionCommitted = true;
    // Take what the sub-dialog owns, so that this dialog's OK does not undo it.
    const CPrmSoil& committed = m_case->m_PrmSoil;
    // Under standard 1, only β is taken. Under any other standard, c, φ and the total-stress flag
    // are taken as well.
    const bool total = m_case->m_PrmReference.m_nStandard != 1;
    for (int z = 0; z < kZoneCount; ++z) {
        if (total) {
            m_soil.m_Zone[z].m_dC = committed.m_Zone[z].m_dC;
            m_soil.m_Zone[z].m_dPhi = committed.m_Zone[z].m_dPhi;
        }
        m_soil.m_Zone[z].m_dBeta = committed.m_Zone[z].m_dBeta;
    }
    if (total) m_soil.m_nTotalStress = committed.m_nTotalStress;
    m_soil.m_nBeta = committed.m_nBeta;
    m_soil.CreateSoilParameter(&m_section);
    Redraw();
}

CCmdSoilDlg::Commit CCmdSoilDlg::CommitEdits() {
    // Read runs first so that the check and the comparison see the final grid.
    Read();
    CCase& c = *m_case;
    for (int r = 1; r <= kZoneCount; ++r) {
        const SOILPARAM& z = m_soil.m_Zone[r - 1];
        // Only zones in use are checked, and the first refused row stops the commit with nothing
        // written.
        if (m_inUse[static_cast<size_t>(r - 1)] &&
            !CheckSaturatedWeight(this, kSoilCaption, m_grid, kSoilColumns, r, z.m_dGammaT, z.m_dGammaSat,
                                  z.m_strName))
            return Commit::Refused;
    }
    if (c.m_PrmSoil.IsSame(&m_soil)) return Commit::Unchanged;
    c.m_PrmSoil.Copy(&m_soil);
    // The section is copied as well, since the soil parameters were derived onto the copy.
    c.m_Danmen.Copy(&m_section);
    c.m_PrmSoil.SetModify();
    c.m_PrmSoil.CreateSoilParameter(&c.m_Danmen);
    // The case now owns the committed section, so it stops showing the copy.
    EndOverride();
    return Commit::Done;
}

void CCmdSoilDlg::Revert() {
    // The case's records were never touched by grid edits, so cancelling only unhooks the copy.
    // Whatever a completion sub-dialog committed stays in the case.
    EndOverride();
}
