/*
 * A modeless window for the points of the bentonite-sheet line. The points are either generated
 * from the section, in a locked and tinted grid, or typed by hand into a CPointGridPage. It edits
 * the case's CPrmSection directly. SetManageCore must come first, because it takes the backup mode
 * and line that OnCancel restores and OnOK compares against. Grid changes write the line back and
 * move the marker point, and the stage is asked to redraw. OK or Cancel reports to the owner
 * through OnSheetChanged once only; after that, both do nothing.
 */
#include "stage/model/CRefBentonite3Dlg.h"

#include <algorithm>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/embankment/CPrmSection.h"
#include "core/model/SystemManage.h"
#include "stage/commands/CPointGridPage.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/StageButtons.h"
#include "stage/model/CCmdCalibrateDlg.h"

namespace {

// Rows of a hand-entered line beyond its points.
constexpr int kManualRows = 100;
// The grid's row limit; a generated line longer than this keeps its rows all the same.
constexpr int kRowLimit = 10000;

}  // namespace

CRefBentonite3Dlg::CRefBentonite3Dlg(CCmdCalibrateDlg* owner, const StageContext& context)
    : COwnAnswerDlg(owner), m_owner(owner), m_context(context) {
    setObjectName(QStringLiteral("6066"));
    setWindowTitle(QStringLiteral("ベントナイトシート座標"));
    // Being modeless, the window leaves the stage usable while it is open.
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_auto = new QCheckBox(QStringLiteral("自動生成"), this);
    m_auto->setObjectName(QStringLiteral("6308"));
    auto* help = new CExpButton(QStringLiteral("？"), this);
    help->setObjectName(QStringLiteral("6136"));
    help->setAutoDefault(false);
    help->setFixedWidth(28);
    help->setToolTip(QStringLiteral("参考 : ベントナイトシート座標について"));
    top->addWidget(m_auto);
    top->addStretch();
    top->addWidget(help);
    layout->addLayout(top);
    m_table = new CPointGridPage(this, kRowLimit);
    m_table->GetGrid()->setObjectName(QStringLiteral("6268"));
    m_table->SetCaption(windowTitle());
    m_table->GetGrid()->setMinimumSize(240, 200);
    layout->addWidget(m_table, 1);
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("sheetProblem"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    m_problem->hide();
    layout->addWidget(m_problem);
    m_mouse = new QCheckBox(QStringLiteral("マウス入力"), this);
    m_mouse->setObjectName(QStringLiteral("6124"));
    layout->addWidget(m_mouse);
    auto* hint = new QLabel(QStringLiteral("(+Shiftで節点選択)"), this);
    hint->setObjectName(QStringLiteral("6239"));
    layout->addWidget(hint);
    AddNonDefaultOkCancelRow(this, layout);

    connect(m_auto, &QCheckBox::clicked, this, [this] { OnAutoClicked(); });
    // Mouse input is a global SystemManage setting, switched straight from the box.
    connect(m_mouse, &QCheckBox::clicked, this, [](bool on) { SystemManage::SetMouseInput(on ? 1 : 0); });
    connect(help, &QPushButton::clicked, this, [this] {
        // Without a stage, the help button does nothing. Otherwise it opens the stage's dialog
        // registered under that id, with this window as its parent.
        if (m_context.stage == nullptr) return;
        StageContext context = m_context;
        context.parent = this;
        context.argument = 0;
        if (std::unique_ptr<IStageDialog> dlg = m_context.stage->GetDialogTable().Create(6067, context))
            dlg->RunModal();
    });
    CSpreadGrid* grid = m_table->GetGrid();
    // Clicks on the header row do not move the marker.
    connect(grid, &CSpreadGrid::Click, this, [this](int, int row) {
        if (row > 0) SetMarkerRow(row);
    });
    connect(grid, &CSpreadGrid::LeaveCell, this, [this](int, int, int, int newRow, bool* cancel) {
        // A leave that another handler has cancelled keeps the marker where it is.
        if (newRow > 0 && !*cancel) SetMarkerRow(newRow);
    });
    m_table->SetChangeHandler([this] {
        // A row with a single coordinate waits for its other one.
        CSpreadGrid* g = m_table->GetGrid();
        const int row = g->GetActiveRow();
        // With x typed and y still blank, half is true, so the line is not read until both are
        // there.
        const bool half = row >= 1 && row <= g->GetMaxRows() &&
                          (GridGetDoubleOrUndefined(g, 1, row) == UNDEF_VALUE) !=
                              (GridGetDoubleOrUndefined(g, 2, row) == UNDEF_VALUE);
        if (!half) ReadLine();
        // In manual mode the grid keeps at least kManualRows rows: 12 points leave 100 rows, and
        // 150 points leave 150.
        if (!IsAuto()) g->SetMaxRows(std::max(m_table->GetDataRows(), kManualRows));
        SetMarkerRow(g->GetActiveRow());
    });
}

void CRefBentonite3Dlg::SetManageCore(CCase* activeCase) {
    m_case = activeCase;
    if (m_case) {
        const CPrmSection& s = m_case->m_PrmSection;
        m_backupMode = s.m_Dam.m_Sheet.nAuto;
        m_backupLine.Copy(&s.m_SheetLine, true);
    }
    // What the window shows from the start.
    SystemManage::SetMouseInput(0);
    m_mouse->setChecked(false);
    m_auto->setChecked(m_backupMode == 1);
    ShowLine();
    ApplyMode();
    SetMarkerRow(1);
    adjustSize();
    // Only the height may change.
    setMinimumSize(width(), std::min(400, height()));
    setMaximumSize(width(), height() + 9999);
}

bool CRefBentonite3Dlg::IsAuto() const {
    return m_auto->isChecked();
}

void CRefBentonite3Dlg::ShowLine() {
    if (m_case == nullptr) return;
    const CDPoly& line = m_case->m_PrmSection.m_SheetLine;
    CSpreadGrid* grid = m_table->GetGrid();
    const bool events = grid->GetEventsEnabled();
    // Loading the line must not fire the change handler, which would read the grid back into the
    // case.
    grid->SetEventsEnabled(false);
    // The grid is unlocked so SetPoints can write into it; ApplyMode locks it again in automatic
    // mode.
    m_table->SetLocked(false);
    // Rows are capped at kRowLimit: a line of 12000 points gets 10000 rows.
    grid->SetMaxRows(std::min(line.GetSize(), kRowLimit));
    m_table->SetPoints(line);
    grid->SetEventsEnabled(events);
    ShowProblem();
}

void CRefBentonite3Dlg::ShowProblem() {
    // Only an automatic line that is missing needs a reason; a hand-entered one is the user's.
    const std::wstring problem =
        m_case != nullptr && IsAuto() && m_case->m_PrmSection.m_SheetLine.GetSize() == 0
            ? m_case->m_PrmSection.GetSheetLineProblem()
            : std::wstring();
    m_problem->setText(QString::fromStdWString(problem));
    m_problem->setVisible(!problem.empty());
}

void CRefBentonite3Dlg::OnSectionChanged() {
    // A hand-entered line is not replaced when the section changes.
    if (m_case == nullptr || !IsAuto()) return;
    ShowLine();
    ApplyMode();
}

void CRefBentonite3Dlg::ApplyMode() {
    CSpreadGrid* grid = m_table->GetGrid();
    const bool automatic = IsAuto();
    m_table->SetLocked(automatic);
    grid->Col = CSpreadGrid::ALL;
    grid->Row = CSpreadGrid::ALL;
    grid->SetBackColor(automatic ? QColor(255, 255, 184) : QColor(255, 255, 255));
    // Leaving automatic mode makes sure there are empty rows to type into.
    if (!automatic) grid->SetMaxRows(std::max(m_table->GetDataRows(), kManualRows));
}

void CRefBentonite3Dlg::ReadLine() {
    if (m_case == nullptr) return;
    CPrmSection& s = m_case->m_PrmSection;
    // The mode is always stored. In automatic mode the generated line is left alone, and in manual
    // mode the grid's points go into both the section's line and the dam's sheet line.
    s.m_Dam.m_Sheet.nAuto = IsAuto() ? 1 : 0;
    if (IsAuto()) return;
    m_table->GetPoints(&s.m_SheetLine);
    s.m_Dam.m_Line[CPrmDam::LINE_SHEET].Copy(&s.m_SheetLine, true);
}

void CRefBentonite3Dlg::SetMarkerRow(int row) {
    if (m_case == nullptr) return;
    CSpreadGrid* grid = m_table->GetGrid();
    // An undefined coordinate in the row stays undefined in the marker. A row outside the grid
    // clears the marker.
    if (row > 0 && row <= grid->GetMaxRows())
        m_case->m_PrmSection.m_MarkPoint =
            CDPoint(GridGetDoubleOrUndefined(grid, 1, row), GridGetDoubleOrUndefined(grid, 2, row));
    else
        m_case->m_PrmSection.m_MarkPoint.Init();
    Redraw();
}

void CRefBentonite3Dlg::OnAutoClicked() {
    if (m_case == nullptr) return;
    CPrmSection& s = m_case->m_PrmSection;
    s.m_Dam.m_Sheet.nAuto = IsAuto() ? 1 : 0;
    if (IsAuto()) {
        // Switching to automatic mode regenerates the dam model from the body height and m_dT,
        // then shows the new line.
        s.CreateDamModel(s.m_Dam.m_Body.Hc, s.m_Dam.m_dT);
        ShowLine();
        const int row = m_table->GetGrid()->GetActiveRow();
        if (row > 0) SetMarkerRow(row);
    } else if (m_context.stage) {
        // The generated points stay as the start of the hand entry.
        StageContext context = m_context;
        context.parent = this;
        // Switching to manual mode opens the stage's dialog registered under this id, if the stage
        // has one.
        if (std::unique_ptr<IStageDialog> dlg = m_context.stage->GetDialogTable().Create(3045, context))
            dlg->RunModal();
    }
    ApplyMode();
    ShowProblem();
    Redraw();
}

void CRefBentonite3Dlg::SetClickPoint(double x, double y) {
    // Points are taken from the view only in manual mode with the mouse box checked.
    if (IsAuto() || !m_mouse->isChecked()) return;
    // The page writes the active row, moves one row down (the last row stays) and reads back.
    m_table->PickPoint(x, y);
}

void CRefBentonite3Dlg::OnOK() {
    // Once the window has reported, any later OK is ignored.
    if (m_reported) return;
    ReadLine();
    if (m_case) {
        CPrmSection& s = m_case->m_PrmSection;
        // The marker is cleared before the comparison. Unchanged mode and line go through
        // OnCancel, which restores the backup and reports no change.
        s.m_MarkPoint.Init();
        // Nothing different from the opening: as Cancel.
        if (s.m_SheetLine.IsSame(&m_backupLine, true) && s.m_Dam.m_Sheet.nAuto == m_backupMode) {
            OnCancel();
            return;
        }
    }
    m_bChanged = true;
    Report();
}

void CRefBentonite3Dlg::OnCancel() {
    if (m_reported) return;
    if (m_case) {
        CPrmSection& s = m_case->m_PrmSection;
        // The mode and the line are both restored, in the section and in the dam's sheet line, so
        // the two copies match again.
        s.m_Dam.m_Sheet.nAuto = m_backupMode;
        s.m_SheetLine.Copy(&m_backupLine, true);
        s.m_Dam.m_Line[CPrmDam::LINE_SHEET].Copy(&m_backupLine, true);
        s.m_MarkPoint.Init();
    }
    m_bChanged = false;
    Report();
}

void CRefBentonite3Dlg::Report() {
    // The flag is set before the owner is told, so any later OK or Cancel returns at once.
    m_reported = true;
    if (m_owner) m_owner->OnSheetChanged();
}

void CRefBentonite3Dlg::Redraw() const {
    if (m_context.stage) m_context.stage->SendMessage(StageId::UM_REDRAW, 0, 0);
}

void CRefBentonite3Dlg::keyPressEvent(QKeyEvent* event) {
    // Esc goes through OnCancel instead of QDialog's own handling, so the backup is restored and
    // the owner is told.
    if (event->key() == Qt::Key_Escape) {
        OnCancel();
        return;
    }
    QDialog::keyPressEvent(event);
}
