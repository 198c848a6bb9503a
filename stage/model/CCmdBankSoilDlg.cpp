/*
 * Edits the soil constants of one side's counterweight fill in a single grid row. The constructor
 * keeps a copy of the soil in m_backup, builds the grid, and calls Arrange to hide or lock the
 * completion columns according to the case's standard and soil options. Fill then loads the row.
 * On OK, accept copies the row into the caller's CStratumProp, checks the saturated weight and
 * compares the result with the backup. An unchanged soil closes as a reject, so IsChanged is true
 * only after a real edit. The picked colour is held in m_color until ReadSoil copies it, because
 * the colour cell only shows it as a background.
 */
#include "stage/model/CCmdBankSoilDlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "stage/controls/CExpStatic.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/StageButtons.h"
#include "stage/controls/StageHelpers.h"
#include "stage/controls/UiService.h"
#include "stage/model/SoilGridParts.h"

using namespace soil_grid;

namespace {

// Maps the roles used by the shared soil-grid helpers to this dialog's column numbers, so the same
// heading, type, fill and read helpers serve this one-row layout.
constexpr SoilColumns kBankSoilColumns = {.name = CCmdBankSoilDlg::COL_NAME,
                                          .soil = CCmdBankSoilDlg::COL_SOIL,
                                          .color = CCmdBankSoilDlg::COL_COLOR,
                                          .gammaT = CCmdBankSoilDlg::COL_GAMMA_T,
                                          .gammaSat = CCmdBankSoilDlg::COL_GAMMA_SAT,
                                          .cDash = CCmdBankSoilDlg::COL_C_DASH,
                                          .phiDash = CCmdBankSoilDlg::COL_PHI_DASH,
                                          .kh = CCmdBankSoilDlg::COL_KH,
                                          .c = CCmdBankSoilDlg::COL_C,
                                          .phi = CCmdBankSoilDlg::COL_PHI,
                                          .beta = CCmdBankSoilDlg::COL_BETA};

}  // namespace

CCmdBankSoilDlg::CCmdBankSoilDlg(CManageCore* core, const CCase* target, int side, CStratumProp* soil,
                                 QWidget* parent)
    : CEnterMovesOnDlg(parent), m_core(core), m_case(target), m_side(side), m_soil(soil) {
    // The backup is what accept compares against. With a null soil nothing is copied, and accept
    // falls straight through to reject.
    if (m_soil != nullptr) m_backup.Copy(m_soil);
    BuildControls();
    Arrange();
    Fill();
}

bool CCmdBankSoilDlg::IsColumnHidden(int col) const {
    // The Col enum is 1-based but the Qt view is 0-based; for example, COL_SEPARATOR (9) is view
    // column 8.
    return m_grid->isColumnHidden(col - 1);
}

void CCmdBankSoilDlg::BuildControls() {
    setObjectName(QStringLiteral("6025"));
    setWindowTitle(QStringLiteral("盛土地形の土質特性値") +
                   (m_side == 0 ? QStringLiteral(" (上流側)") : QStringLiteral(" (下流側)")));
    auto* top = new QVBoxLayout(this);
    m_label = AddCompletionLabel(this, top);

    // COL_COUNT equals COL_BETA, so the grid has 12 columns and one row.
    m_grid = NewSoilGrid(this, "6204", COL_COUNT, 1, kLockedOption);
    SetSoilHeadings(m_grid, kBankSoilColumns);
    SetHeading(m_grid, COL_SEPARATOR, nullptr, L"");
    SetSoilColumnTypes(m_grid, kBankSoilColumns, m_core);
    // The separator column becomes a locked, static, shaded cell that divides the basic constants
    // from the completion columns COL_C to COL_BETA.
    m_grid->Col = COL_SEPARATOR;
    m_grid->SetTypeStatic();
    m_grid->SetLock(true);
    GridSetBackColor(m_grid, COL_SEPARATOR, 1, kShadow);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->horizontalHeader()->setSectionResizeMode(COL_SEPARATOR - 1, QHeaderView::Fixed);
    m_grid->setColumnWidth(COL_SEPARATOR - 1, 8);
    m_grid->verticalHeader()->hide();
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height fits the header, one row and the frame exactly, which is why both scroll bars can
    // stay off.
    m_grid->setFixedHeight(m_grid->horizontalHeader()->sizeHint().height() + m_grid->rowHeight(0) +
                           2 * m_grid->frameWidth() + 2);
    m_grid->setMinimumWidth(900);
    top->addWidget(m_grid);
    ConnectSoilGrid(
        this, m_grid, COL_COLOR, [this](int col, int row) { OnCellClicked(col, row); },
        [this](int col, int row) { OnCellEntered(col, row); }, [this] { OnDeleteKey(); });

    auto* bottom = new QHBoxLayout;
    m_library = StageButton(this, QStringLiteral("土質定数リスト"), 6130);
    // Disabled at first; clicking or entering a cell past the name column enables it.
    m_library->setEnabled(false);
    connect(m_library, &QPushButton::clicked, this, &CCmdBankSoilDlg::OnLibrary);
    bottom->addWidget(m_library);
    bottom->addStretch();
    AddOkCancel(this, bottom);
    top->addLayout(bottom);
}

void CCmdBankSoilDlg::Arrange() {
    // Without a case, the standard is 0 and both options count as off, which ends in
    // hideCompletion.
    const int standard = m_case != nullptr ? m_case->m_PrmReference.m_nStandard : 0;
    const bool total = m_case != nullptr && m_case->m_PrmSoil.m_nTotalStress != 0;
    const bool beta = m_case != nullptr && m_case->m_PrmSoil.m_nBeta != 0;
    m_label->setText(standard == 1 ? QStringLiteral("建設直後の設定") : QStringLiteral("完成直後の設定"));
    auto lock = [this](int col) {
        m_grid->Col = col;
        m_grid->Row = 1;
        m_grid->SetLock(true);
    };
    auto hideCompletion = [this] {
        m_label->hide();
        for (int col = COL_SEPARATOR; col <= COL_BETA; ++col)
            m_grid->setColumnHidden(col - 1, true);
        m_grid->setMinimumWidth(700);
    };
    // With standard 1, c and φ are always hidden, and the separator and β stay only when the β
    // option is on.
    if (standard == 1) {
        m_grid->setColumnHidden(COL_C - 1, true);
        m_grid->setColumnHidden(COL_PHI - 1, true);
        if (!beta) hideCompletion();
        return;
    }
    // For other standards: total stress leaves c and φ editable but locks β; β alone locks c and
    // φ; with neither, the whole completion block is hidden and the minimum width drops from 900
    // to 700.
    if (total) {
        lock(COL_BETA);
    } else if (beta) {
        lock(COL_C);
        lock(COL_PHI);
    } else {
        hideCompletion();
    }
}

void CCmdBankSoilDlg::Fill() {
    if (m_soil == nullptr) return;
    const CStratumProp& p = *m_soil;
    GridSetText(m_grid, COL_NAME, 1, p.m_name);
    GridSetText(m_grid, COL_SOIL, 1, p.m_soilName);
    // m_color holds the colour value itself, because the cell only paints it.
    m_color = p.m_color;
    GridSetBackColor(m_grid, COL_COLOR, 1, ToQColor(p.m_color));
    FillSoilValues(m_grid, kBankSoilColumns, 1, p, m_core);
}

void CCmdBankSoilDlg::ReadSoil() {
    if (m_soil == nullptr) return;
    CStratumProp& p = *m_soil;
    p.m_name = GridGetText(m_grid, COL_NAME, 1);
    p.m_soilName = GridGetText(m_grid, COL_SOIL, 1);
    p.m_color = m_color;
    ReadSoilValues(m_grid, kBankSoilColumns, 1, p, m_core);
}

void CCmdBankSoilDlg::OnCellClicked(int col, int row) {
    // The library button is enabled for any column from 2 onwards; a click on COL_NAME (1)
    // disables it.
    m_library->setEnabled(col > 1);
    if (col != COL_COLOR || row != 1) return;
    QColor chosen;
    // If the picker is cancelled, the colour stays as it is.
    if (!GetUiService().ChooseColor(this, ToQColor(m_color), chosen)) return;
    m_color = FromQColor(chosen);
    GridSetBackColor(m_grid, COL_COLOR, 1, chosen);
}

void CCmdBankSoilDlg::OnCellEntered(int col, int) {
    // A column of 0 or less leaves the button state unchanged.
    if (col > 0) m_library->setEnabled(col > 1);
}

void CCmdBankSoilDlg::OnDeleteKey() {
    int col = 0, row = 0, col2 = 0, row2 = 0;
    GridGetSelectBlock(m_grid, col, row, col2, row2, false);
    // If the selection has no row or column of at least 1, nothing happens. Otherwise only the
    // unlocked cells of the block are cleared, so locked cells keep their text.
    if (row < 1 || col < 1) return;
    GridClearUnlocked(m_grid, col, row, col2, row2);
}

void CCmdBankSoilDlg::OnLibrary() {
    CStratumProp soil;
    // The picked soil goes into the grid row only; the soil itself changes when OK reads the row.
    if (!PickLibrarySoil(this, m_core, soil)) return;
    PutLibrarySoil(m_grid, kBankSoilColumns, 1, soil, m_core);
}

void CCmdBankSoilDlg::accept() {
    // Reset first, so a failed or unchanged OK reports no change.
    m_changed = false;
    if (m_soil == nullptr) {
        reject();
        return;
    }
    // The row is read into the soil before the check, so the check sees the values just typed. On
    // a failed check the dialog stays open.
    ReadSoil();
    if (!CheckSaturatedWeight(this, windowTitle(), m_grid, kBankSoilColumns, 1, m_soil->m_gammaT,
                              m_soil->m_gammaSat, m_soil->m_name, L"盛土地形設定"))
        return;
    // An identical soil closes as a cancel. CCmdBankSubDlg::OpenSoil then skips the label update
    // and the fillSoilChanged signal.
    if (m_soil->IsSame(&m_backup)) {
        reject();
        return;
    }
    m_changed = true;
    QDialog::accept();
}

bool CCmdBankSoilDlg::EnterMovesOn() const {
    // Enter moves the focus on only when the grid does not have it.
    return !m_grid->hasFocus();
}
