/*
 * Runs the pass-line or no-pass-line editor for the lines of one side of the active case's circle
 * record. Lines() chooses the array from the side's area set, and the combo numbers its entries 1
 * to n. m_current is the line the grid shows; switching lines first stores the grid into that line
 * and then loads the new one. m_backup is taken at opening for Cancel, and m_initialising silences
 * the combo handler and redraws while the controls are being filled. Close shows the search stage
 * again, restores its mouse mode and sends the close message to the stage.
 */
#include "stage/conditions/CCmdArcPasslineDlg.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "core/geometry/CDPoly.h"
#include "core/geometry/CDPolyArray.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmReference.h"
#include "core/model/SystemManage.h"
#include "core/stability/CArcPack.h"
#include "stage/commands/CPointGridPage.h"
#include "stage/commands/StageIds.h"
#include "stage/conditions/CCmdArcDlg.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/StageButtons.h"
#include "stage/controls/UiService.h"

CDPoint SnapArcPick(const CCase& c, const CDPoint& picked, bool vertex, bool line) {
    // The improvement regions are passed only in the detailed terrain model; otherwise only the
    // section is searched for snap points.
    const bool detailed = c.m_PrmReference.m_nTerrainModel == CPrmReference::MODEL_DETAIL;
    return CPointGridPage::SnapPick(c.GetCurrentCaseDanmen(), detailed ? &c.m_PrmSoilImprove : nullptr,
                                    picked, vertex, line);
}

CCmdArcPasslineDlg::CCmdArcPasslineDlg(const StageContext& context, bool notPass)
    : QDialog(context.parent), m_context(context), m_notPass(notPass) {
    setObjectName(QString::number(notPass ? StageId::DLG_ARC_PASSLINE_NOT : StageId::DLG_ARC_PASSLINE));
    setWindowTitle(notPass ? QStringLiteral("不通過線") : QStringLiteral("通過線"));
    // m_search is null when the parent stage is no CCmdArcDlg; the side then stays 0 and Close has
    // no stage to show again.
    m_search = dynamic_cast<CCmdArcDlg*>(context.parentStage);
    // Without an active case m_arc is null, Lines() is null and the dialog opens with an empty
    // list and a disabled grid.
    m_arc = context.activeCase ? &context.activeCase->m_PrmArc : nullptr;
    if (m_search) m_side = m_search->GetCurrentSide();

    auto* layout = new QVBoxLayout(this);
    if (notPass) {
        auto* note = new QLabel(QStringLiteral("※全て通過しないすべりのみ採用"), this);
        layout->addWidget(note);
    } else {
        m_allPass = new QCheckBox(QStringLiteral("全て通過したすべりのみ採用"), this);
        m_allPass->setObjectName(QStringLiteral("7237"));
        layout->addWidget(m_allPass);
        // The check box is stored together with the current line, so toggling it also keeps the
        // grid's edits.
        connect(m_allPass, &QCheckBox::clicked, this, [this] {
            StoreControls();
            Redraw();
        });
    }
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("線番号"), this));
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("7238"));
    m_list->setMinimumContentsLength(4);
    row->addWidget(m_list);
    auto* add = StageButton(this, QStringLiteral("追加"), 7239);
    m_delete = StageButton(this, QStringLiteral("削除"), 7240);
    row->addWidget(add);
    row->addWidget(m_delete);
    row->addStretch();
    layout->addLayout(row);

    m_table = new CPointGridPage(this, 100);
    CSpreadGrid* grid = m_table->GetGrid();
    grid->setObjectName(QString::number(notPass ? 7242 : 7241));
    GridSetText(grid, 1, CSpreadGrid::HEADER, notPass ? L"不通過線構成 (m)" : L"通過線構成 (m)");
    GridSetText(grid, 2, CSpreadGrid::HEADER, L"");
    GridSetText(grid, 1, CSpreadGrid::HEADER2, L"X 座標");
    GridSetText(grid, 2, CSpreadGrid::HEADER2, L"Y 座標");
    grid->SetShadowColor(QColor(0xDB, 0xFF, 0xFF));
    grid->SetLockBackColor(QColor(0xCF, 0xCF, 0xCF));
    grid->SetColWidth(1, 14);
    grid->SetColWidth(2, 14);
    grid->setMinimumSize(300, 260);
    m_table->SetCaption(windowTitle());
    layout->addWidget(m_table, 1);

    auto* hint = new QLabel(QStringLiteral("※マウス入力可\n(+Shiftで節点選択, +Ctrlで線上選択)"), this);
    hint->setObjectName(QStringLiteral("7243"));
    layout->addWidget(hint);
    AddNonDefaultOkCancelRow(this, layout);

    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_list, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Refills of the list set m_initialising, and SelectLine sets m_current before its own
        // refill, so neither of these changes runs SelectLine a second time.
        if (m_initialising || index == m_current) return;
        SelectLine(index);
    });
    m_table->SetChangeHandler([this] {
        StoreControls();
        Redraw();
    });
    connect(grid, &CSpreadGrid::KeyDown, this, [this](int*, int) { Redraw(); });
    connect(grid, &CSpreadGrid::LeaveCell, this, [this](int, int, int, int newRow, bool* cancel) {
        // Only a move into a data row that was not cancelled redraws.
        if (!*cancel && newRow >= 1) Redraw();
    });

    // Opening: the copy Cancel restores, then the controls from the side's lines.
    if (m_arc) m_backup.Copy(m_arc);
    if (m_allPass && m_arc) m_allPass->setChecked(m_arc->GetAreaSet(m_side)->m_nPassMode == 1);
    const int n = Lines() ? Lines()->GetSize() : 0;
    // The last line is selected; with no lines n-1 is -1, so the combo selects nothing, the grid
    // is locked, m_current is -1 and the table is empty.
    FillList(n - 1);
    SetGridOn(n > 0);
    m_current = n - 1;
    ShowLine(m_current);
    // Cleared last, so building the dialog sends no redraw.
    m_initialising = false;
}

CCmdArcPasslineDlg::~CCmdArcPasslineDlg() = default;

void CCmdArcPasslineDlg::ShowStage() {
    adjustSize();
    // Only the height may change.
    setMinimumSize(size());
    // Minimum and maximum width are equal, so a dialog of 320 by 400 keeps 320 wide and may grow
    // from 400 to 1400 high.
    setMaximumSize(width(), height() + 1000);
    show();
    GridFitColumnWidth(m_table->GetGrid(), false);
    raise();
}

CDPolyArray* CCmdArcPasslineDlg::Lines() const {
    if (m_arc == nullptr) return nullptr;
    CArcPack* area = m_arc->GetAreaSet(m_side);
    return m_notPass ? &area->m_NotPassLines : &area->m_PassLines;
}

void CCmdArcPasslineDlg::FillList(int select) {
    // The previous flag is restored instead of cleared, so a refill during construction leaves it
    // set.
    const bool init = m_initialising;
    m_initialising = true;
    m_list->clear();
    const int n = Lines() ? Lines()->GetSize() : 0;
    for (int i = 1; i <= n; ++i)
        m_list->addItem(QString::number(i));
    // An index of -1, as with no lines, leaves nothing selected.
    m_list->setCurrentIndex(select);
    m_initialising = init;
}

void CCmdArcPasslineDlg::SetGridOn(bool on) {
    m_table->SetLocked(!on);
    m_table->GetGrid()->setEnabled(on);
    m_delete->setEnabled(on);
}

void CCmdArcPasslineDlg::ShowLine(int index) {
    CDPolyArray* lines = Lines();
    CSpreadGrid* grid = m_table->GetGrid();
    // A missing or out-of-range line, or a null entry, shows an empty table.
    if (lines && index >= 0 && index < lines->GetSize() && lines->GetAt(index)) {
        m_table->SetPoints(*lines->GetAt(index));
        grid->SetActiveCell(1, 1);
    } else {
        m_table->SetPoints(std::vector<CDPoint>());
    }
}

void CCmdArcPasslineDlg::StoreLine(int index) {
    CDPolyArray* lines = Lines();
    if (lines == nullptr || index < 0 || index >= lines->GetSize()) return;
    CDPoly* line = lines->GetAt(index);
    // A null entry is replaced by a new polyline, so the grid's points are never dropped.
    if (line == nullptr) line = lines->SetAtNew(index);
    m_table->GetPoints(line);
}

void CCmdArcPasslineDlg::StoreControls() {
    // The line stored is the one selected in the combo, and nothing is stored while no line is
    // selected.
    if (m_list->currentIndex() >= 0) StoreLine(m_list->currentIndex());
    if (m_allPass && m_arc) m_arc->GetAreaSet(m_side)->m_nPassMode = m_allPass->isChecked() ? 1 : 0;
}

void CCmdArcPasslineDlg::SelectLine(int index) {
    // Storing the old line before ShowLine loads the new one keeps the grid's edits; the other
    // order would overwrite them.
    if (m_current >= 0) StoreLine(m_current);
    m_current = index;
    if (m_list->currentIndex() != index) FillList(index);
    ShowLine(m_current);
    Redraw();
}

void CCmdArcPasslineDlg::OnAdd() {
    CDPolyArray* lines = Lines();
    if (lines == nullptr) return;
    // With three lines, the selected line is stored, a fourth is appended, the list is refilled
    // with 1 to 4 and index 3 is shown.
    if (lines->GetSize() > 0) StoreLine(m_list->currentIndex());
    lines->AddNew();
    const int n = lines->GetSize();
    FillList(n - 1);
    SetGridOn(true);
    m_current = n - 1;
    ShowLine(m_current);
    Redraw();
}

void CCmdArcPasslineDlg::OnDelete() {
    CDPolyArray* lines = Lines();
    const int selected = m_list->currentIndex();
    if (lines == nullptr || selected < 0 || selected >= lines->GetSize()) return;
    // A line with no rows in the grid is deleted without asking.
    if (m_table->GetGrid()->GetDataRowCnt() > 0) {
        const QString text = m_notPass ? QStringLiteral("この不通過線を削除していいですか？")
                                       : QStringLiteral("この通過線を削除していいですか？");
        const QString caption = m_notPass ? QStringLiteral("不通過線の削除") : QStringLiteral("通過線の削除");
        if (GetUiService().MessageBox(this, text, caption, IUiService::Icon::Question,
                                      IUiService::OkCancel) != IUiService::AnswerOk)
            return;
    }
    lines->RemoveAt(selected);
    const int n = lines->GetSize();
    // Deleting index 2 of 3 leaves 2 lines and selects index 1; deleting the only line gives -1
    // and locks the grid. The deleted line's grid contents are not stored.
    const int select = std::min(selected, n - 1);
    FillList(select);
    m_current = select;
    if (n == 0) {
        SetGridOn(false);
        m_table->SetPoints(std::vector<CDPoint>());
    } else {
        ShowLine(m_current);
    }
    Redraw();
}

void CCmdArcPasslineDlg::SetCmdPos(double x, double y, unsigned shift, unsigned ctrl) {
    const int row = m_table->GetGrid()->GetActiveRow();
    // Picks need a data row, a selected line and an active case; Shift snaps to a vertex and Ctrl
    // to a point on a line.
    if (row >= 1 && m_current >= 0 && m_context.activeCase) {
        const CDPoint p = SnapArcPick(*m_context.activeCase, CDPoint(x, y), shift != 0, ctrl != 0);
        // The page rounds, writes, moves down and stores through the change handler.
        if (m_table->PickPoint(p.x, p.y)) return;
    }
    // Reached when no pick was written, so the view still follows the mouse.
    Redraw();
}

MouseBand CCmdArcPasslineDlg::GetRubberBand() const {
    return m_table->GetRubberBand();
}

void CCmdArcPasslineDlg::GetNeighborPoints(CDPoint* previous, CDPoint* next) const {
    const MouseBand band = m_table->GetRubberBand();
    // Either pointer may be null and is then skipped.
    if (previous) *previous = band.previous;
    if (next) *next = band.next;
}

CDPoint CCmdArcPasslineDlg::GetActivePoint() const {
    CSpreadGrid* grid = m_table->GetGrid();
    const int row = grid->GetActiveRow();
    // With no active data row the default point is returned; an empty cell gives the undefined
    // value for that coordinate.
    if (row < 1) return CDPoint();
    return CDPoint(GridGetDoubleOrUndefined(grid, 1, row), GridGetDoubleOrUndefined(grid, 2, row));
}

void CCmdArcPasslineDlg::OnOK() {
    // After Close, further OK, Cancel or window-close calls do nothing.
    if (m_closed) return;
    StoreControls();
    Close(1);
}

void CCmdArcPasslineDlg::OnCancel() {
    if (m_closed) return;
    if (m_arc) {
        CArcPack* area = m_arc->GetAreaSet(m_side);
        const CArcPack* saved = m_backup.GetAreaSet(m_side);
        // Only the array this dialog edits is put back; the no-pass variant leaves the pass mode
        // alone.
        if (m_notPass) {
            area->m_NotPassLines.Copy(saved->m_NotPassLines);
        } else {
            area->m_PassLines.Copy(saved->m_PassLines);
            // The condition is part of what Cancel takes back.
            area->m_nPassMode = saved->m_nPassMode;
        }
    }
    Close(0);
}

// Close neither hides nor deletes the dialog; accepted is 1 for OK and 0 for Cancel, passed in the
// message.
void CCmdArcPasslineDlg::Close(int accepted) {
    m_closed = true;
    if (m_search) {
        m_search->show();
        m_search->UpdateLineCounts();
        SystemManage::SetMouseInput(m_search->GetSavedMouseInput());
    }
    Redraw();
    if (m_context.stage)
        m_context.stage->SendMessage(m_notPass ? StageId::CMD_SUB_CALC_ARC_PASSLINE_NOT_CLOSE
                                               : StageId::CMD_SUB_CALC_ARC_PASSLINE_CLOSE,
                                     static_cast<uintptr_t>(accepted), 1);
}

void CCmdArcPasslineDlg::Redraw() const {
    if (m_initialising) return;
    if (m_context.stage) m_context.stage->SendMessage(StageId::UM_REDRAW, 0, 0);
}

void CCmdArcPasslineDlg::keyPressEvent(QKeyEvent* event) {
    // Esc is no dialog key here.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

void CCmdArcPasslineDlg::closeEvent(QCloseEvent* event) {
    // The window's close is ignored and handled as Cancel, so the record is restored and the close
    // message is still sent.
    event->ignore();
    OnCancel();
}
