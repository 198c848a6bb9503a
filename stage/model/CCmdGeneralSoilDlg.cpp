/*
 * Builds and runs the stratum constants table of the detailed model. InitDialog copies the case's
 * drawn section into m_section and points the case's shown section at that copy, so the drawing
 * follows the edits. Each handled cell change, colour pick, delete, library pick or move reads the
 * whole table back into m_section through Read and redraws, while Fill writes m_section into the
 * grid and m_colors keeps each row's colour between the two. CommitEdits checks the saturated
 * weights, copies the working section into the case and, when fills exist, recomputes them through
 * RefreshFillResults. Revert and the destructor only drop the display pointer.
 */
#include "stage/model/CCmdGeneralSoilDlg.h"

#include <memory>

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
#include "stage/controls/StageHelpers.h"
#include "stage/controls/UiService.h"
#include "stage/model/CCmdSoilCompleteDlgs.h"
#include "stage/model/SoilGridParts.h"

using namespace soil_grid;

namespace {

const QString kGeneralSoilCaption = QStringLiteral("土質の特性値");
// Column map handed to the shared soil_grid helpers so they address this dialog's columns, with kh
// last.
constexpr SoilColumns kGeneralSoilColumns = {.name = CCmdGeneralSoilDlg::COL_NAME,
                                             .soil = CCmdGeneralSoilDlg::COL_SOIL,
                                             .code = CCmdGeneralSoilDlg::COL_CODE,
                                             .color = CCmdGeneralSoilDlg::COL_COLOR,
                                             .gammaT = CCmdGeneralSoilDlg::COL_GAMMA_T,
                                             .gammaSat = CCmdGeneralSoilDlg::COL_GAMMA_SAT,
                                             .cDash = CCmdGeneralSoilDlg::COL_C_DASH,
                                             .phiDash = CCmdGeneralSoilDlg::COL_PHI_DASH,
                                             .kh = CCmdGeneralSoilDlg::COL_KH};

}  // namespace

CCmdGeneralSoilDlg::CCmdGeneralSoilDlg(CManageCore* core, CCase* target, CManageStage* stage, QWidget* parent)
    : CSoilStageDlg(core, target, stage, parent, kGeneralSoilColumns) {
    // The controls must exist before InitDialog fills them.
    BuildControls();
    InitDialog();
}

CCmdGeneralSoilDlg::CCmdGeneralSoilDlg(const StageContext& context)
    : CCmdGeneralSoilDlg(context.core, context.activeCase, context.stage, context.parent) {}

CCmdGeneralSoilDlg::~CCmdGeneralSoilDlg() {
    // The case must not keep pointing at m_section once it is destroyed.
    EndOverride();
}

void CCmdGeneralSoilDlg::BuildControls() {
    setObjectName(QStringLiteral("6006"));
    setWindowTitle(kGeneralSoilCaption);
    auto* top = new QVBoxLayout(this);
    m_grid = NewSoilGrid(this, "6125", COL_COUNT, 0, kOff);
    SetSoilHeadings(m_grid, kGeneralSoilColumns);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->setMinimumSize(880, 300);
    top->addWidget(m_grid, 1);
    connect(m_grid, &CSpreadGrid::Change, this, &CCmdGeneralSoilDlg::OnCellChanged);
    ConnectSoilGrid(
        this, m_grid, COL_COLOR, [this](int col, int row) { OnCellClicked(col, row); },
        [this](int col, int row) { OnCellEntered(col, row); }, [this] { OnDeleteKey(); });

    auto* bottom = new QHBoxLayout;
    auto button = [this, bottom](const QString& text, const char* id) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromUtf8(id));
        b->setAutoDefault(false);
        bottom->addWidget(b);
        return b;
    };
    m_complete = button(QString(), "6126");
    m_up = button(QStringLiteral("▲ 上へ"), "6131");
    m_down = button(QStringLiteral("▼ 下へ"), "6129");
    m_library = button(QStringLiteral("土質定数リスト"), "6130");
    connect(m_complete, &QPushButton::clicked, this, &CCmdGeneralSoilDlg::OnComplete);
    connect(m_up, &QPushButton::clicked, this, [this] { OnMove(true); });
    connect(m_down, &QPushButton::clicked, this, [this] { OnMove(false); });
    connect(m_library, &QPushButton::clicked, this, &CCmdGeneralSoilDlg::OnLibrary);
    bottom->addStretch();
    AddOkCancel(this, bottom);
    top->addLayout(bottom);
}

void CCmdGeneralSoilDlg::InitDialog() {
    if (m_case == nullptr) return;
    CCase& c = *m_case;
    // From here the case draws the working copy instead of its own section, until EndOverride.
    m_section.Copy(&c.m_PrmSection.m_DrawTikei);
    c.m_pShowDanmen = &m_section;
    SetSoilColumnTypes(m_grid, kGeneralSoilColumns, m_core);
    // Standard 1 gives the caption 建設直後の設定; every other value gives 完成直後の設定.
    m_complete->setText(c.m_PrmReference.m_nStandard == 1 ? QStringLiteral("建設直後の設定")
                                                          : QStringLiteral("完成直後の設定"));
    Fill();
    // ▲ and the library wait for OnCellEntered; ▼ is usable from the start only when there are at
    // least two strata.
    m_up->setEnabled(false);
    m_library->setEnabled(false);
    m_down->setEnabled(m_section.m_blocks.GetSize() > 1);
    Redraw();
}

void CCmdGeneralSoilDlg::Fill() {
    const bool events = m_grid->GetEventsEnabled();
    // Events are off while rows are written so Change does not reach OnCellChanged and Read a
    // half-filled table; the previous state is put back afterwards.
    m_grid->SetEventsEnabled(false);
    const int n = m_section.m_blocks.GetSize();
    m_grid->SetMaxRows(n);
    // One colour per stratum, reset to UNDEF_INT before each row's colour is set. Grid rows are
    // 1-based, while blocks and m_colors are 0-based.
    m_colors.assign(static_cast<size_t>(n), UNDEF_INT);
    for (int r = 1; r <= n; ++r) {
        const CStratumProp& p = m_section.m_blocks.GetAt(r - 1)->m_prop;
        GridSetText(m_grid, CSpreadGrid::HEADER, r, std::to_wstring(r));
        GridSetText(m_grid, COL_NAME, r, p.m_name);
        GridSetText(m_grid, COL_SOIL, r, p.m_soilName);
        SetRowColor(r, p.m_color);
        FillSoilValues(m_grid, kGeneralSoilColumns, r, p, m_core);
    }
    m_grid->SetEventsEnabled(events);
}

void CCmdGeneralSoilDlg::Read() {
    // Reads every row, not only the changed one, into the matching block's properties; the colour
    // comes from m_colors rather than from the grid.
    for (int r = 1; r <= m_section.m_blocks.GetSize(); ++r) {
        CStratumProp& p = m_section.m_blocks.GetAt(r - 1)->m_prop;
        p.m_name = ReadName(m_grid, COL_NAME, r);
        p.m_soilName = ReadName(m_grid, COL_SOIL, r);
        p.m_color = m_colors[static_cast<size_t>(r - 1)];
        ReadSoilValues(m_grid, kGeneralSoilColumns, r, p, m_core);
    }
}

void CCmdGeneralSoilDlg::EndOverride() {
    // Clears the pointer only if it still points here, so a section shown by someone else is left
    // alone.
    if (m_case != nullptr && m_case->m_pShowDanmen == &m_section) m_case->m_pShowDanmen = nullptr;
}

void CCmdGeneralSoilDlg::OnCellChanged(int col, int row) {
    if (row < 1 || row > m_section.m_blocks.GetSize()) return;
    // Changes to the name and the γt to φ' columns are read at once, the code column goes through
    // the colour code check, and other columns are not acted on here.
    if (col == COL_NAME || (col >= COL_GAMMA_T && col <= COL_PHI_DASH)) {
        Read();
        Redraw();
        return;
    }
    if (col == COL_CODE) {
        int32_t colour = 0;
        // ReadRowColorCode gets the row's current colour; when it returns false nothing is stored
        // or redrawn.
        if (!ReadRowColorCode(this, kGeneralSoilCaption, m_grid, kGeneralSoilColumns, row,
                              m_colors[static_cast<size_t>(row - 1)], colour))
            return;
        SetRowColor(row, colour);
        Read();
        Redraw();
    }
}

void CCmdGeneralSoilDlg::OnCellClicked(int col, int row) {
    // Only a colour cell of an existing stratum opens the chooser, and a cancelled chooser changes
    // nothing.
    if (col != COL_COLOR || row < 1 || row > m_section.m_blocks.GetSize()) return;
    QColor chosen;
    if (!GetUiService().ChooseColor(this, ToQColor(m_colors[static_cast<size_t>(row - 1)]), chosen)) return;
    SetRowColor(row, FromQColor(chosen));
    Read();
    Redraw();
}

void CCmdGeneralSoilDlg::OnCellEntered(int col, int row) {
    // Header cells (column or row below 1) leave the buttons alone. Example with 3 strata: row 1
    // disables ▲, row 3 disables ▼, and any column past the first enables the library.
    if (col < 1 || row < 1) return;
    m_up->setEnabled(row > 1);
    m_down->setEnabled(row < m_section.m_blocks.GetSize());
    m_library->setEnabled(col > 1);
}

void CCmdGeneralSoilDlg::OnDeleteKey() {
    int col = 0, row = 0, col2 = 0, row2 = 0;
    // Takes the selected block; a selection that starts in a header does nothing.
    GridGetSelectBlock(m_grid, col, row, col2, row2, false);
    if (row < 1 || col < 1) return;
    GridClearUnlocked(m_grid, col, row, col2, row2);
    // An emptied code leaves the colour as it was.
    for (int r = row; r <= row2 && r <= m_section.m_blocks.GetSize(); ++r)
        SetRowColor(r, m_colors[static_cast<size_t>(r - 1)]);
    Read();
    Redraw();
}

void CCmdGeneralSoilDlg::OnLibrary() {
    CStratumProp soil;
    // The soil is picked before the row is checked, so a pick made without an active stratum row
    // is dropped.
    if (!PickLibrarySoil(this, m_core, soil)) return;
    const int r = m_grid->GetActiveRow();
    if (r < 1 || r > m_section.m_blocks.GetSize()) return;
    PutLibrarySoil(m_grid, kGeneralSoilColumns, r, soil, m_core);
    Read();
    Redraw();
}

void CCmdGeneralSoilDlg::OnComplete() {
    if (m_case == nullptr) return;
    // The completion dialog works on m_section, so the table is read into it first.
    Read();
    std::unique_ptr<CSoilCompleteDlg> dlg;
    // Standard 1 opens the basin dialog, 2 the fill dam dialog, and any other value the default
    // dialog.
    switch (m_case->m_PrmReference.m_nStandard) {
        case 1:
            dlg =
                std::make_unique<CCmdGeneralSoilBasinCompleteDlg>(m_core, m_case, m_stage, &m_section, this);
            break;
        case 2:
            dlg = std::make_unique<CCmdGeneralSoilFilldamCompleteDlg>(m_core, m_case, m_stage, &m_section,
                                                                      this);
            break;
        default:
            dlg = std::make_unique<CCmdGeneralSoilQuorCompleteDlg>(m_core, m_case, m_stage, &m_section, this);
            break;
    }
    // A rejected or unchanged completion returns without redrawing.
    if (dlg->exec() != QDialog::Accepted || !dlg->IsChanged()) return;
    // The options went into the case; the strata values came back into the working section.
    if (m_case->m_PrmSoil.IsModify()) m_completionCommitted = true;
    Redraw();
}

void CCmdGeneralSoilDlg::OnMove(bool up) {
    const int n = m_section.m_blocks.GetSize();
    // Example: with 3 strata, ▲ on row 1 or ▼ on row 3 puts other outside 1 to 3, and nothing
    // moves.
    const int r = m_grid->GetActiveRow();
    const int col = std::max(1, m_grid->GetActiveCol());
    const int other = up ? r - 1 : r + 1;
    if (r < 1 || r > n || other < 1 || other > n) return;
    Read();
    CSpBlock* a = m_section.m_blocks.GetAt(r - 1);
    CSpBlock* b = m_section.m_blocks.GetAt(other - 1);
    // Whole blocks are swapped through a copy, so the geometry and the properties of both strata
    // trade places.
    const CSpBlock held(*a);
    *a = *b;
    *b = held;
    // The grid is rebuilt and the cursor follows the moved stratum, so repeated clicks keep moving
    // it; OnCellEntered updates ▲ and ▼ for its new row.
    Fill();
    m_grid->SetActiveCell(col, other);
    OnCellEntered(col, other);
    Redraw();
}

void CCmdGeneralSoilDlg::RefreshFillResults(CCase& c) {
    const CDanmenTikei& section = c.m_PrmSection.m_DrawTikei;
    // Adopted candidate index per side, -1 for none.
    int selected[2] = {-1, -1};
    for (int side = 0; side < 2; ++side) {
        CResultBankArray& results = c.m_ResultBank[side];
        // Each side is recomputed on the current drawn section and on its bank settings from the
        // case.
        const int keep = results.m_nSelect;
        results.m_nSide = side;
        results.m_Bank = c.m_PrmBank.m_Bank[side];
        results.m_baseDanmen.Copy(&section);
        results.CalcArea();
        // A candidate the new section no longer gives is no longer adopted.
        results.m_nSelect = keep >= 0 && keep < results.GetSize() ? keep : -1;
        selected[side] = results.m_nSelect;
    }
    const int u = selected[0];
    const int d = selected[1];
    CResultBank* last = nullptr;
    // With no adopted candidate on either side, the fill section is emptied.
    if (u < 0 && d < 0) {
        c.m_PrmSection.m_FillTikei.Init();
        return;
    }
    // Side 1's candidate is computed on top of side 0's adopted section when there is one, so its
    // result carries both fills; otherwise side 0's candidate is the last. Example: u = 2 and d =
    // -1 recompute side 0's candidate 2 on the plain section and copy it.
    if (d >= 0) {
        CResultBankArray& down = c.m_ResultBank[1];
        if (u >= 0)
            down.m_baseDanmen.Copy(&c.m_ResultBank[0].GetAt(u)->m_danmen);
        else
            down.m_baseDanmen.Copy(&section);
        last = down.GetAt(d);
        down.CalcArea_Single(last);
    } else {
        CResultBankArray& upper = c.m_ResultBank[0];
        upper.m_baseDanmen.Copy(&section);
        last = upper.GetAt(u);
        upper.CalcArea_Single(last);
    }
    c.m_PrmSection.m_FillTikei.Copy(&last->m_danmen);
    c.m_PrmSection.m_FillTikei.SetDanmenVertexRound(0.001);
}

CCmdGeneralSoilDlg::Commit CCmdGeneralSoilDlg::CommitEdits() {
    Read();
    for (int r = 1; r <= m_section.m_blocks.GetSize(); ++r) {
        const CStratumProp& p = m_section.m_blocks.GetAt(r - 1)->m_prop;
        // Stops at the first stratum whose check fails, before anything is written to the case.
        if (!CheckSaturatedWeight(this, kGeneralSoilCaption, m_grid, kGeneralSoilColumns, r, p.m_gammaT,
                                  p.m_gammaSat, p.m_name))
            return Commit::Refused;
    }
    CCase& c = *m_case;
    // Only this stage's own changes count: an unsaved change elsewhere is not one.
    if (m_section.IsSame(&c.m_PrmSection.m_DrawTikei)) return Commit::Unchanged;
    // The case's section is written and marked modified, and the display pointer is dropped so the
    // view shows the committed section.
    c.m_PrmSection.m_DrawTikei.Copy(&m_section);
    c.m_PrmSection.SetModify();
    EndOverride();
    // Fills are recomputed only when the case already has a fill section with strata.
    if (c.m_PrmSection.m_FillTikei.m_blocks.GetSize() > 0) RefreshFillResults(c);
    return Commit::Done;
}

void CCmdGeneralSoilDlg::Revert() {
    // Nothing reaches the case's section before a commit, so dropping the display pointer is all
    // that cancelling needs.
    EndOverride();
}
