/*
 * Provides the point-table panel for editing one polyline of the active case's section. In TERRAIN
 * mode that is the ground line; in STRATA mode it is the selected stratum boundary, and a name
 * list with add, rename and delete buttons is also shown. The grid page holds the working points.
 * StoreLine copies them into the line and ShowLine loads the line into the grid, so every switch
 * of boundary stores first and shows after. Grid edits, clicks, cell moves and picked points keep
 * the section's selection markers and the shared base position in step with the grid, and send
 * redraw or slope-base messages to the stage.
 */
#include "stage/model/CCmdEditChildDlg.h"

#include <algorithm>

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "core/embankment/CPrmSection.h"
#include "core/geometry/CDPoly.h"
#include "core/model/CSpStratum.h"
#include "core/model/SystemManage.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/CPointGridPage.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/StageButtons.h"
#include "stage/controls/UiService.h"

namespace {

const QColor kEditChildOff(216, 216, 216);

// Reads columns 1 and 2 of a grid row as x and y. A row outside 1 to the grid's row count gives a
// default CDPoint, and callers check IsValid before using any point.
CDPoint EditChildRowPoint(CSpreadGrid* grid, int row) {
    if (row < 1 || row > grid->GetMaxRows()) return CDPoint();
    return CDPoint(GridGetDoubleOrUndefined(grid, 1, row), GridGetDoubleOrUndefined(grid, 2, row));
}

}  // namespace

CCmdEditChildDlg::CCmdEditChildDlg(const StageContext& context, int kind, QWidget* parent)
    : QWidget(parent), m_context(context), m_kind(kind) {
    setObjectName(kind == TERRAIN ? QStringLiteral("6001_0") : QStringLiteral("6001_1"));
    auto* layout = new QVBoxLayout(this);
    m_names.Build(this, layout, QStringLiteral("境界線名"));
    for (QWidget* w : {static_cast<QWidget*>(m_names.label), static_cast<QWidget*>(m_names.list),
                       static_cast<QWidget*>(m_names.add), static_cast<QWidget*>(m_names.rename),
                       static_cast<QWidget*>(m_names.remove)})
        w->setVisible(kind == STRATA);
    auto* aidRow = new QHBoxLayout;
    auto* aid = StageButton(this, QStringLiteral("補助"), 6155);
    aidRow->addStretch();
    aidRow->addWidget(aid);
    layout->addLayout(aidRow);

    m_table = new CPointGridPage(this, 1000);
    CSpreadGrid* grid = m_table->GetGrid();
    grid->setObjectName(QStringLiteral("6106"));
    grid->SetShadowColor(kind == TERRAIN ? QColor(160, 240, 112) : QColor(200, 176, 144));
    grid->SetLockBackColor(kEditChildOff);
    grid->setMinimumSize(260, 240);
    m_table->SetCaption(QStringLiteral("地形編集"));
    layout->addWidget(m_table, 1);

    connect(m_names.add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_names.rename, &QPushButton::clicked, this, [this] { OnRename(); });
    connect(m_names.remove, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(aid, &QPushButton::clicked, this, [this] { OnAid(); });
    // While the list is being filled, index changes are not taken as user selections, so no line
    // is stored or switched in the middle of the fill.
    connect(m_names.list, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_names.filling) SelectBoundary(index);
    });
    m_table->SetChangeHandler([this] {
        // m_picking is set while EnterPoint writes a row; EnterPoint then stores, marks and
        // redraws once itself after the pick.
        if (m_picking) return;
        StoreLine();
        BuildMarker();
        Send(StageId::UM_REDRAW);
    });
    connect(grid, &CSpreadGrid::LeaveCell, this, [this](int, int, int, int newRow, bool* cancel) {
        // Cancelled moves and moves to a row below 1 are ignored. Moving to row 3, for example,
        // marks row 3's point and makes row 2's point the base.
        if (*cancel || newRow < 1) return;
        SetMarkerRow(newRow);
        SetBase(newRow - 1);
        Send(StageId::CMD_GENERAL_EDIT_SLOPE_BASE_RESET);
        Send(StageId::UM_REDRAW);
    });
    connect(grid, &CSpreadGrid::Click, this, [this](int, int) {
        BuildMarker();
        Send(StageId::UM_REDRAW);
    });
    connect(grid, &CSpreadGrid::KeyDown, this, [this](int* key, int) {
        // The numeric pad's "*" and the "*" of the Japanese keyboard's colon key.
        if (*key == Qt::Key_Asterisk || *key == Qt::Key_Colon) {
            *key = 0;
            // The key was zeroed above so the grid does not take it as input; the active cell is
            // completed instead.
            CompleteCell();
        }
    });

    // Strata mode fills the name list with the first boundary selected, which also shows its line;
    // terrain mode shows the ground line directly.
    if (kind == STRATA)
        FillList(0);
    else
        ShowLine();
}

CPrmSection* CCmdEditChildDlg::Section() const {
    return m_context.activeCase ? &m_context.activeCase->m_PrmSection : nullptr;
}

CDPoly* CCmdEditChildDlg::Line() const {
    CPrmSection* section = Section();
    if (section == nullptr) return nullptr;
    CDanmenTikei& terrain = section->m_DrawTikei;
    if (m_kind == TERRAIN) return &terrain.m_groundLine;
    if (m_selected < 0 || m_selected >= terrain.m_strata.GetSize()) return nullptr;
    return &terrain.m_strata.GetAt(m_selected)->m_line;
}

void CCmdEditChildDlg::ShowLine() {
    const CDPoly* line = Line();
    if (line)
        m_table->SetPoints(*line);
    else
        m_table->SetPoints(std::vector<CDPoint>());
    if (m_kind == STRATA && Section()) Section()->m_pSelectLine = Line();
}

void CCmdEditChildDlg::StoreLine() {
    if (CDPoly* line = Line()) m_table->GetPoints(line);
}

void CCmdEditChildDlg::FillList(int select) {
    if (m_kind != STRATA) return;
    CPrmSection* section = Section();
    const int n = section ? section->m_DrawTikei.m_strata.GetSize() : 0;
    std::vector<std::wstring> names;
    for (int i = 0; i < n; ++i)
        names.push_back(section->m_DrawTikei.m_strata.GetAt(i)->m_name);
    // Fill returns the index it actually selected, and that index becomes m_selected before the
    // line is shown.
    m_selected = m_names.Fill(names, select);
    const bool on = n > 0;
    // Unlocked while the grid is filled, so that no old point stays behind.
    m_table->SetLocked(false);
    ShowLine();
    // With no boundaries the grid stays locked and disabled, and only the add button remains
    // usable.
    m_table->SetLocked(!on);
    m_table->GetGrid()->setEnabled(on);
    m_names.rename->setEnabled(on);
    m_names.remove->setEnabled(on);
    m_names.list->setEnabled(on);
}

void CCmdEditChildDlg::Activate() {
    if (CPrmSection* section = Section()) section->m_pSelectLine = Line();
    BuildMarker();
}

void CCmdEditChildDlg::BuildMarker() {
    CPrmSection* section = Section();
    if (section == nullptr) return;
    section->m_SelectPoints.Init();
    CSpreadGrid* grid = m_table->GetGrid();
    if (Line() != nullptr) {
        int col = 0, row = 0, col2 = 0, row2 = 0;
        GridGetSelectBlock(grid, col, row, col2, row2, false);
        // Markers cover every complete row of the selected block, clamped to the grid's rows, and
        // a block whose first row is below 1 marks nothing. For example, a block of rows 2 to 4
        // where row 3 lacks a y value gives two markers.
        for (int r = std::max(row, 1); row >= 1 && r <= row2 && r <= grid->GetMaxRows(); ++r) {
            const CDPoint p = EditChildRowPoint(grid, r);
            if (p.IsValid()) section->m_SelectPoints.AddNew(p.x, p.y, 0);
        }
    }
    SetBase(grid->GetActiveRow() - 1);
    Send(StageId::CMD_GENERAL_EDIT_SLOPE_BASE_RESET);
}

void CCmdEditChildDlg::SetMarkerRow(int row) {
    CPrmSection* section = Section();
    if (section == nullptr) return;
    section->m_SelectPoints.Init();
    const CDPoint p = EditChildRowPoint(m_table->GetGrid(), row);
    if (p.IsValid() && Line() != nullptr) section->m_SelectPoints.AddNew(p.x, p.y, 0);
}

void CCmdEditChildDlg::SetBase(int row) {
    // Undefined on row 1, or when that row is incomplete.
    const CDPoint p = Line() != nullptr ? EditChildRowPoint(m_table->GetGrid(), row) : CDPoint();
    SystemManage::SetBasePos(p.IsValid() ? p : CDPoint());
}

bool CCmdEditChildDlg::SetCmdPos(double x, double y, bool vertex, bool line) {
    if (Line() == nullptr || Section() == nullptr) return false;
    const CDPoint picked(x, y);
    CDPoint snapped;
    // Snapping tries the nearest vertex first and falls back to the nearest point on a line only
    // when vertex snapping is off or found nothing. When neither gives a point, the picked point
    // is used as is.
    if (vertex) snapped = Section()->GetNearPointSimple(picked);
    if (!snapped.IsValid() && line) snapped = Section()->GetNearPoint(picked);
    if (snapped.IsValid()) {
        x = snapped.x;
        y = snapped.y;
    }
    // Without an active row nothing is entered and false is returned, even though snapping has
    // already run.
    if (m_table->GetGrid()->GetActiveRow() < 1) return false;
    EnterPoint(x, y);
    return true;
}

void CCmdEditChildDlg::EnterPoint(double x, double y) {
    if (Line() == nullptr) return;
    // The page rounds, writes the active row and moves down; the rest follows here.
    m_picking = true;
    const bool entered = m_table->PickPoint(x, y);
    m_picking = false;
    if (!entered) return;
    BuildMarker();
    // The base is set to the picked point rounded with the page's RoundPick.
    SystemManage::SetBasePos(CDPoint(CPointGridPage::RoundPick(x), CPointGridPage::RoundPick(y)));
    Send(StageId::CMD_GENERAL_EDIT_SLOPE_BASE_RESET);
    StoreLine();
    Send(StageId::UM_REDRAW);
}

void CCmdEditChildDlg::DeleteActiveRow() {
    CSpreadGrid* grid = m_table->GetGrid();
    const int row = grid->GetActiveRow();
    if (Line() == nullptr || row < 1) return;
    const bool events = grid->GetEventsEnabled();
    // Grid events are off during the delete, so the change and cell-leave handlers do not fire
    // partway through; the previous setting is restored afterwards.
    grid->SetEventsEnabled(false);
    grid->DeleteRows(row, 1);
    // After the delete shrinks the grid, its row count is brought back up to the page's row limit.
    if (grid->GetMaxRows() < m_table->GetRowLimit()) grid->SetMaxRows(m_table->GetRowLimit());
    grid->SetActiveCell(1, std::max(1, row - 1));
    grid->SetEventsEnabled(events);
    StoreLine();
    BuildMarker();
    Send(StageId::UM_REDRAW);
}

void CCmdEditChildDlg::CompleteCell() {
    if (Line() == nullptr) return;
    // Stores, marks and redraws through the change handler.
    m_table->CompleteActiveCell();
}

void CCmdEditChildDlg::Reverse() {
    if (Line() == nullptr) return;
    m_table->ReverseRows();
}

bool CCmdEditChildDlg::AskNewName(const QString& caption, const QString& prompt, const QString& proposal,
                                  QString* name) {
    if (!m_names.Ask(this, caption, prompt, proposal, name)) return false;
    // Its own name counts as a duplicate too.
    if (Section()->m_DrawTikei.m_strata.IsNameDuplication(name->toStdWString())) {
        GetUiService().MessageBox(this, QStringLiteral("名称が重複しています。別の名前を指定してください。"),
                                  QStringLiteral("クオル"), IUiService::Icon::Warning);
        return false;
    }
    return true;
}

void CCmdEditChildDlg::OnAdd() {
    CPrmSection* section = Section();
    if (m_kind != STRATA || section == nullptr) return;
    CSpStratumArray& strata = section->m_DrawTikei.m_strata;
    QString name;
    if (!AskNewName(QStringLiteral("地層境界の追加"), QStringLiteral("追加する境界線名を入力してください"),
                    QStringLiteral("境界線 %1").arg(strata.GetSize() + 1), &name))
        return;
    // The grid is stored into the current boundary before the new one is added and selected;
    // otherwise its unsaved edits would not reach that boundary.
    StoreLine();
    strata.AddNew(nullptr, name.toStdWString());
    FillList(strata.GetSize() - 1);
    m_table->GetGrid()->SetActiveCell(1, 1);
    section->m_SelectPoints.Init();
    SystemManage::SetBasePos(CDPoint());
    Send(StageId::CMD_GENERAL_EDIT_SLOPE_BASE_RESET);
    Send(StageId::UM_REDRAW);
}

void CCmdEditChildDlg::OnRename() {
    CPrmSection* section = Section();
    if (m_kind != STRATA || section == nullptr || Line() == nullptr) return;
    CSpStratumArray& strata = section->m_DrawTikei.m_strata;
    QString name;
    if (!AskNewName(QStringLiteral("地層境界名の変更"),
                    QStringLiteral("変更したい地層境界名を入力してください"),
                    QString::fromStdWString(strata.GetAt(m_selected)->m_name), &name))
        return;
    StoreLine();
    strata.GetAt(m_selected)->m_name = name.toStdWString();
    FillList(m_selected);
    Send(StageId::UM_REDRAW);
}

void CCmdEditChildDlg::OnDelete() {
    CPrmSection* section = Section();
    if (m_kind != STRATA || section == nullptr || Line() == nullptr) return;
    CSpStratumArray& strata = section->m_DrawTikei.m_strata;
    const QString question = QStringLiteral("地層境界 %1 を削除します。よろしいですか？")
                                 .arg(QString::fromStdWString(strata.GetAt(m_selected)->m_name));
    if (GetUiService().MessageBox(this, question, QStringLiteral("クオル"), IUiService::Icon::Question,
                                  IUiService::OkCancel) != IUiService::AnswerOk)
        return;
    // The section's selected-line pointer is cleared before the stratum it points into is deleted;
    // FillList then sets it again for the boundary at the index Delete returns.
    section->m_pSelectLine = nullptr;
    const int next = strata.Delete(m_selected);
    FillList(next);
    BuildMarker();
    Send(StageId::UM_REDRAW);
}

void CCmdEditChildDlg::SelectBoundary(int index) {
    // The grid is stored into the boundary that is still selected before the switch, so its edits
    // land on that line.
    StoreLine();
    m_selected = index;
    ShowLine();
    BuildMarker();
    Send(StageId::UM_REDRAW);
}

void CCmdEditChildDlg::OnAid() {
    // Storing first means the line holds the grid's current points when the slope message is sent.
    StoreLine();
    Send(StageId::CMD_GENERAL_EDIT_SLOPE_OPEN);
}

void CCmdEditChildDlg::Send(int message) const {
    if (m_context.stage) m_context.stage->SendMessage(message, 0, 0);
}

void CCmdEditChildDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget* focus = focusWidget();
        // Enter outside the grid moves focus to the next control; with the grid focused it goes to
        // the base handler.
        if (focus != m_table->GetGrid()) {
            focusNextChild();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}
