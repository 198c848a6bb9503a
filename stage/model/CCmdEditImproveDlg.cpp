/*
 * Edits the ground-improvement regions of the active case in place through m_improve, with
 * m_backup holding a copy taken at opening. Grid edits reach the case through the page's change
 * handler, which writes the grid back into the selected region (StoreRegion) and rebuilds the view
 * marker. The selected region is tracked by m_selected. The section's m_pSelectLine and
 * m_SelectPoints show that region's outline and the selected rows in the view. OK stores, closes
 * and renumbers the outlines and keeps the result only when it differs from the backup. Cancel
 * copies the backup back, and Close resets mouse input and sends the close message.
 */
#include "stage/model/CCmdEditImproveDlg.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/embankment/CPrmSection.h"
#include "core/geometry/CDLine.h"
#include "core/geometry/CDPoly.h"
#include "core/model/CPrmReference.h"
#include "core/model/CSpBlock.h"
#include "core/model/SystemManage.h"
#include "stage/commands/CPointGridPage.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/NumberText.h"
#include "stage/controls/StageButtons.h"
#include "stage/controls/UiService.h"
#include "stage/model/CCmdDataConvDlg.h"

namespace {

// Background of the grid while it is locked, set in UpdateEnabling.
const QColor kEditImproveOff(216, 216, 216);

// Ids follow list position: the region at index i gets number i + 1, so ClosePolygons renumbers
// every region after deletes or imports.
std::wstring RegionId(int number) {
    return L"JIBANKAIRYO" + std::to_wstring(number);
}

// The outline's geometry after its points changed: closed, label point and area anew.
void Recompute(CSpBlock& region) {
    region.m_outline.closed = 1;
    // The label point is cleared before CalcInnerPoint so it is derived from the changed outline.
    region.m_innerPoint = CDPoint();
    region.CalcInnerPoint();
    region.m_outline.GetArea();
}

}  // namespace

// Every region gets its id and the improve flag, even one that is skipped afterwards. Outlines
// with fewer than two points, or whose ends already coincide, are left open or as they are. For
// example, the outline (0,0),(5,-2),(10,0), with both ends within 0.001 of the terrain, is closed
// by the terrain stretch from (10,0) back to (0,0).
bool CCmdEditImproveDlg::ClosePolygons(CPrmSoilImprove& improve, const CDPoly& terrain, double kh) {
    bool noticed = false;
    for (int i = 0; i < improve.m_Regions.GetSize(); ++i) {
        CSpBlock* region = improve.m_Regions.GetAt(i);
        region->m_prop.m_id = RegionId(i + 1);
        region->m_prop.m_improve = 1;
        CDPoly& outline = region->m_outline;
        const int n = outline.GetSize();
        if (n < 2) continue;
        const CDPoint first = outline.GetPoint(0);
        const CDPoint last = outline.GetPoint(n - 1);
        if (first.x == last.x && first.y == last.y) continue;
        int ia = -1, ib = -1;
        // Only the distances matter below; the indices are filled but unused.
        double da = UNDEF_VALUE, db = UNDEF_VALUE;
        const CDPoint a = terrain.GetNearPoint(first, ia, da);
        const CDPoint b = terrain.GetNearPoint(last, ib, db);
        const int before = outline.GetSize();
        if (a.IsValid() && b.IsValid() && da >= 0.0 && da <= 0.001 && db >= 0.0 && db <= 0.001) {
            // Back from the last point to the first along the terrain line.
            CDPoly piece;
            terrain.CutPoly(a, b, &piece);
            // Turns the cut piece so that it starts at the end nearest b, the outline's last
            // point. For example, a piece running (0,0)→(10,0) with b = (10,0) has first distance
            // 10 > last distance 0, so it becomes (10,0)→(0,0) and returns to the outline's start.
            if (piece.GetSize() > 0 &&
                piece.GetPoint(0).Dist(b) > piece.GetPoint(piece.GetSize() - 1).Dist(b))
                piece.Reverse();
            outline.AddPoly(piece);
            // Drops repeated points, such as the join where the piece begins on the outline's last
            // point.
            outline.DeleteSamePoint(0.0);
        } else {
            // With an end away from the terrain, the outline is closed by repeating its first
            // point.
            outline.AddNew(first.x, first.y, 0);
        }
        // A region counts as changed only if its size or last point moved, and only then is its
        // geometry recomputed and the notice raised.
        if (outline.GetSize() != before || outline.GetPoint(outline.GetSize() - 1) != last) {
            Recompute(*region);
            noticed = true;
        }
    }
    // Kh is set whether or not any outline was closed.
    improve.SetSoilParamKh(kh);
    return noticed;
}

CCmdEditImproveDlg::CCmdEditImproveDlg(const StageContext& context) : CModelessStageDlg(context) {
    setObjectName(QString::number(StageId::DLG_EDIT_IMPROVE));
    setWindowTitle(QStringLiteral("改良領域編集"));
    // Without an active case m_improve stays null, and most handlers then return at once.
    if (context.activeCase) m_improve = &context.activeCase->m_PrmSoilImprove;

    auto* layout = new QVBoxLayout(this);
    m_study = new QCheckBox(QStringLiteral("地盤改良検討する"), this);
    m_study->setObjectName(QStringLiteral("6246"));
    layout->addWidget(m_study);
    m_names.Build(this, layout, QStringLiteral("領域名"));

    auto* tools = new QHBoxLayout;
    m_reverse = ReverseRowsButton(this, 6105);
    m_import = StageButton(this, QStringLiteral("データ互換"), 6116);
    // Without the import work area there is nothing to convert.
    m_import->setVisible(context.stage && context.stage->GetDialogTable().Has(kStageImportId));
    tools->addWidget(m_reverse);
    tools->addStretch();
    tools->addWidget(m_import);
    layout->addLayout(tools);

    m_table = new CPointGridPage(this, 1000);
    m_table->GetGrid()->setObjectName(QStringLiteral("6106"));
    m_table->GetGrid()->setMinimumSize(260, 240);
    m_table->SetCaption(windowTitle());
    layout->addWidget(m_table, 1);

    auto* mouseRow = new QHBoxLayout;
    m_mouse = new QCheckBox(QStringLiteral("マウス入力"), this);
    m_mouse->setObjectName(QStringLiteral("6124"));
    m_copy = CopyPointsButton(this, 6101);
    mouseRow->addWidget(m_mouse);
    mouseRow->addStretch();
    mouseRow->addWidget(m_copy);
    layout->addLayout(mouseRow);
    m_hint = new QLabel(QStringLiteral("(+Shiftで節点選択, +Ctrlで線上選択)"), this);
    m_hint->setObjectName(QStringLiteral("6239"));
    layout->addWidget(m_hint);
    AddNonDefaultOkCancelRow(this, layout);

    connect(m_names.add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_names.rename, &QPushButton::clicked, this, [this] { OnRename(); });
    connect(m_names.remove, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_reverse, &QPushButton::clicked, this, [this] { OnReverse(); });
    connect(m_import, &QPushButton::clicked, this, [this] { RunImport(); });
    connect(m_study, &QCheckBox::clicked, this, [this] { OnStudyClicked(); });
    connect(m_copy, &QPushButton::clicked, this, [this] { CopyToClipboard(CopyText()); });
    connect(m_mouse, &QCheckBox::clicked, this, [this](bool on) {
        SystemManage::SetMouseInput(on ? 1 : 0);
        Redraw();
    });
    // While Fill repopulates the list, index changes are ignored, so a refill neither stores the
    // grid into some region nor moves m_selected. FillList takes the selection from Fill's result
    // instead.
    connect(m_names.list, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_names.filling) SelectRegion(index);
    });
    // Each grid edit is written into the region at once, so the case always matches the grid and
    // the view redraws with it.
    m_table->SetChangeHandler([this] {
        StoreRegion();
        BuildMarker();
        Redraw();
    });
    CSpreadGrid* grid = m_table->GetGrid();
    // Moves that another handler cancelled, and moves onto row 0, are ignored. Otherwise the
    // marker shows only the row being entered.
    connect(grid, &CSpreadGrid::LeaveCell, this, [this](int, int, int, int newRow, bool* cancel) {
        if (*cancel || newRow < 1) return;
        SetMarkerRow(newRow);
        Redraw();
    });
    connect(grid, &CSpreadGrid::Click, this, [this](int, int) {
        BuildMarker();
        Redraw();
    });
    // The key is cleared so the grid does not take "*" as input. The active cell is completed
    // instead.
    connect(grid, &CSpreadGrid::KeyDown, this, [this](int* key, int) {
        if (*key == Qt::Key_Asterisk) {
            *key = 0;
            CompleteCell();
        }
    });

    // Opening: the copy Cancel restores, the switch, the list with its first region.
    if (m_improve) m_backup.Copy(m_improve);
    m_study->setChecked(m_improve && m_improve->m_nUse == 1);
    m_mouse->setChecked(SystemManage::GetMouseInput() != 0);
    // Selects the first region, or none when there are no regions. This also shows its grid and
    // sets the enabling.
    FillList(0);
    BuildMarker();
}

CCmdEditImproveDlg::~CCmdEditImproveDlg() = default;

void CCmdEditImproveDlg::ShowStage() {
    adjustSize();
    // Only the height may change.
    setMinimumSize(width(), std::min(400, height()));
    setMaximumSize(width(), height() + 9999);
    show();
    GridFitColumnWidth(m_table->GetGrid(), false);
    raise();
    Redraw();
}

// Null when there is no case or the index is out of range, including m_selected == -1. Callers use
// this as their "no region selected" test.
CSpBlock* CCmdEditImproveDlg::Region(int index) const {
    if (m_improve == nullptr || index < 0 || index >= m_improve->m_Regions.GetSize()) return nullptr;
    return m_improve->m_Regions.GetAt(index);
}

void CCmdEditImproveDlg::FillList(int select) {
    std::vector<std::wstring> names;
    for (int i = 0; m_improve && i < m_improve->m_Regions.GetSize(); ++i)
        names.push_back(m_improve->m_Regions.GetAt(i)->m_prop.m_name);
    // Fill decides the selection that is actually used, so m_selected may differ from select.
    m_selected = m_names.Fill(names, select);
    ShowRegion();
    UpdateEnabling();
}

void CCmdEditImproveDlg::ShowRegion() {
    CSpBlock* region = Region(m_selected);
    if (region)
        m_table->SetPoints(region->m_outline);
    else
        m_table->SetPoints(std::vector<CDPoint>());
    if (m_context.activeCase)
        m_context.activeCase->m_PrmSection.m_pSelectLine = region ? &region->m_outline : nullptr;
}

// Called before anything that changes the selection or the list, so that the grid's points land in
// the region they were typed for.
void CCmdEditImproveDlg::StoreRegion() {
    CSpBlock* region = Region(m_selected);
    if (region == nullptr) return;
    m_table->GetPoints(&region->m_outline);
    Recompute(*region);
}

// The grid and the rename, delete and list controls need the study switch on and at least one
// region; the other tools need only the switch. Example: switch on with no regions gives only Add,
// import, reverse, copy and mouse input enabled, with the grid locked. Switch off disables all of
// these and hides reverse and copy.
void CCmdEditImproveDlg::UpdateEnabling() {
    const bool s = m_study->isChecked();
    const bool r = m_improve && m_improve->m_Regions.GetSize() > 0;
    CSpreadGrid* grid = m_table->GetGrid();
    m_table->SetLocked(!(r && s));
    grid->setEnabled(r && s);
    grid->SetLockBackColor(kEditImproveOff);
    for (QWidget* w : {static_cast<QWidget*>(m_names.rename), static_cast<QWidget*>(m_names.remove),
                       static_cast<QWidget*>(m_names.list)})
        w->setEnabled(r && s);
    for (QWidget* w :
         {static_cast<QWidget*>(m_names.label), static_cast<QWidget*>(m_reverse),
          static_cast<QWidget*>(m_import), static_cast<QWidget*>(m_names.add), static_cast<QWidget*>(m_copy),
          static_cast<QWidget*>(m_mouse), static_cast<QWidget*>(m_hint)})
        w->setEnabled(s);
    m_reverse->setVisible(s);
    m_copy->setVisible(s);
}

void CCmdEditImproveDlg::BuildMarker() {
    if (m_context.activeCase == nullptr) return;
    CDPoly& marker = m_context.activeCase->m_PrmSection.m_SelectPoints;
    // The marker is cleared first, so an empty selection or a missing region leaves no stale
    // points.
    marker.Init();
    if (Region(m_selected) == nullptr) return;
    CSpreadGrid* grid = m_table->GetGrid();
    int col = 0, row = 0, col2 = 0, row2 = 0;
    GridGetSelectBlock(grid, col, row, col2, row2, false);
    if (row < 1) return;
    // Walks the selected block row by row, never past the grid's last row. Only rows with both X
    // and Y give a point. Example: rows 2–4 with Y empty in row 3 give two marker points.
    for (int r = row; r <= row2 && r <= grid->GetMaxRows(); ++r) {
        const double x = GridGetDoubleOrUndefined(grid, 1, r);
        const double y = GridGetDoubleOrUndefined(grid, 2, r);
        if (x != UNDEF_VALUE && y != UNDEF_VALUE) marker.AddNew(x, y, 0);
    }
}

void CCmdEditImproveDlg::SetMarkerRow(int row) {
    if (m_context.activeCase == nullptr) return;
    CDPoly& marker = m_context.activeCase->m_PrmSection.m_SelectPoints;
    marker.Init();
    CSpreadGrid* grid = m_table->GetGrid();
    const double x = GridGetDoubleOrUndefined(grid, 1, row);
    const double y = GridGetDoubleOrUndefined(grid, 2, row);
    if (x != UNDEF_VALUE && y != UNDEF_VALUE) marker.AddNew(x, y, 0);
}

void CCmdEditImproveDlg::OnAdd() {
    // The proposed name numbers the new region after the existing ones, e.g. the fourth proposal
    // when there are three regions.
    if (m_improve == nullptr) return;
    const int count = m_improve->m_Regions.GetSize();
    QString name;
    if (!m_names.Ask(this, QStringLiteral("地盤改良領域の追加"),
                     QStringLiteral("追加する領域名を入力してください"),
                     QStringLiteral("地盤改良体%1").arg(count + 1), &name))
        return;
    // The current grid goes into the old region before FillList shows the new one.
    StoreRegion();
    CSpBlock region;
    region.m_prop.m_name = name.toStdWString();
    region.m_prop.m_id = RegionId(count + 1);
    m_improve->m_Regions.AddBlock(&region);
    // Asks for index count, the list size before the add. The cursor then starts at the first
    // coordinate cell, and the old marker is cleared.
    FillList(count);
    m_table->GetGrid()->SetActiveCell(1, 1);
    if (m_context.activeCase) m_context.activeCase->m_PrmSection.m_SelectPoints.Init();
    Redraw();
}

void CCmdEditImproveDlg::RunImport() {
    if (m_improve == nullptr || m_context.activeCase == nullptr) return;
    CCmdDataConvDlg dialog(m_context.activeCase, CCmdDataConvDlg::MODE_REGION, this);
    if (dialog.exec() != QDialog::Accepted) return;
    ApplyImport(dialog.GetData());
}

void CCmdEditImproveDlg::ApplyImport(const CImportData& work) {
    if (m_improve == nullptr || !work.IsRead()) return;
    if (m_context.activeCase) {
        // The highlight may point at an outline of the regions that are about to be replaced, so
        // it is cleared first.
        m_context.activeCase->m_PrmSection.m_pSelectLine = nullptr;
        m_context.activeCase->m_PrmSection.m_SelectPoints.Init();
    }
    m_improve->m_Regions.Copy(&work.m_Tikei.m_blocks);
    // A drawing gives no names: the editor's own proposals, so that the list can tell them apart.
    for (int i = 0; i < m_improve->m_Regions.GetSize(); ++i) {
        CSpBlock* region = m_improve->m_Regions.GetAt(i);
        if (region->m_prop.m_name.empty()) region->m_prop.m_name = L"地盤改良体" + std::to_wstring(i + 1);
    }
    // Imported outlines are closed and numbered at once, with the notice if any had to be closed.
    ClosePolygonsWithNotice();
    FillList(0);
    UpdateEnabling();
    // Resets the zoom so the view fits the imported regions.
    if (m_context.stage) m_context.stage->SendMessage(StageId::UM_ZOOM_RESET, 0, 0);
}

void CCmdEditImproveDlg::OnRename() {
    CSpBlock* region = Region(m_selected);
    if (region == nullptr) return;
    QString name;
    if (!m_names.Ask(this, QStringLiteral("地盤改良領域名の変更"),
                     QStringLiteral("変更したい名称を入力してください"),
                     QString::fromStdWString(region->m_prop.m_name), &name))
        return;
    StoreRegion();
    region->m_prop.m_name = name.toStdWString();
    // Refilling with the same index keeps the renamed region selected while the list shows the new
    // name.
    FillList(m_selected);
    Redraw();
}

void CCmdEditImproveDlg::OnDelete() {
    CSpBlock* region = Region(m_selected);
    if (region == nullptr) return;
    const QString question = QStringLiteral("地盤改良領域 %1 を削除します。よろしいですか？")
                                 .arg(QString::fromStdWString(region->m_prop.m_name));
    if (GetUiService().MessageBox(this, question, QStringLiteral("クオル"), IUiService::Icon::Question,
                                  IUiService::OkCancel) != IUiService::AnswerOk)
        return;
    // The highlight points at the outline about to be deleted, so it is cleared first. No
    // StoreRegion is needed because the change handler has already stored every edit.
    if (m_context.activeCase) m_context.activeCase->m_PrmSection.m_pSelectLine = nullptr;
    // DeleteBlock returns the index to select next, and FillList shows that region.
    const int next = m_improve->m_Regions.DeleteBlock(m_selected);
    FillList(next);
    BuildMarker();
    Redraw();
}

void CCmdEditImproveDlg::SelectRegion(int index) {
    // The grid goes into the region it belongs to before m_selected moves.
    StoreRegion();
    m_selected = index;
    ShowRegion();
    BuildMarker();
    Redraw();
}

void CCmdEditImproveDlg::OnStudyClicked() {
    // The switch is written to the case at once, not only on OK.
    if (m_improve) m_improve->m_nUse = m_study->isChecked() ? 1 : 0;
    StoreRegion();
    UpdateEnabling();
    Redraw();
}

void CCmdEditImproveDlg::OnReverse() {
    if (Region(m_selected) == nullptr) return;
    // The page stores, marks and redraws through the change handler.
    m_table->ReverseRows();
}

void CCmdEditImproveDlg::CompleteCell() {
    if (Region(m_selected) == nullptr) return;
    m_table->CompleteActiveCell();
}

bool CCmdEditImproveDlg::IsMouseInputOn() const {
    return m_mouse->isChecked();
}

void CCmdEditImproveDlg::SetCmdPos(double x, double y, unsigned shift, unsigned ctrl) {
    // Picks are ignored unless mouse input is checked, a region is selected and a case exists.
    // Shift snaps to a vertex and Ctrl snaps onto a line of the section.
    if (!m_mouse->isChecked() || Region(m_selected) == nullptr || m_context.activeCase == nullptr) return;
    const CCase& c = *m_context.activeCase;
    const CDPoint p = CPointGridPage::SnapPick(c.m_PrmSection.GetCurrentDanmen(), &c.m_PrmSoilImprove,
                                               CDPoint(x, y), shift != 0, ctrl != 0);
    // The page rounds, writes the active row, moves down and stores through the change handler.
    m_table->PickPoint(p.x, p.y);
}

// The first row gives each region's name followed by two tabs, so it sits above that region's X/Y
// column pair. The second row repeats the X/Y headers once per region. Example with regions A and
// B: "A\t\tB\t\t\n" and then four header cells, followed by the points from LinesText.
std::wstring CCmdEditImproveDlg::CopyText() const {
    if (m_improve == nullptr) return std::wstring();
    const CSpBlockArray& regions = m_improve->m_Regions;
    std::wstring text;
    std::vector<const CDPoly*> outlines;
    for (int i = 0; i < regions.GetSize(); ++i) {
        text += regions.GetAt(i)->m_prop.m_name + L"\t\t";
        outlines.push_back(&regions.GetAt(i)->m_outline);
    }
    text += L"\n";
    for (int i = 0; i < regions.GetSize(); ++i)
        text += L"X座標(m)\tY座標(m)\t";
    text += L"\n";
    return text + CPointGridPage::LinesText(outlines);
}

// Without a current section an empty line is passed as the terrain, so no end can lie on it. Kh
// comes from the case's reference parameters.
void CCmdEditImproveDlg::ClosePolygonsWithNotice() {
    if (m_improve == nullptr || m_context.activeCase == nullptr) return;
    const CCase& c = *m_context.activeCase;
    const CDanmenTikei* terrain = c.m_PrmSection.GetCurrentDanmen();
    const bool noticed =
        ClosePolygons(*m_improve, terrain ? terrain->m_groundLine : CDPoly(), c.m_PrmReference.m_dKh);
    if (noticed)
        GetUiService().MessageBox(this,
                                  QStringLiteral("入力始点と終点が異なっているため囲む点を追加しました。"),
                                  QStringLiteral("クオル"), IUiService::Icon::Information);
}

// Does nothing once the dialog has closed. The comparison runs after closing and numbering, so
// those changes alone count as a change. An unchanged result goes through OnCancel, which copies
// the identical backup back and reports the dialog as not accepted.
void CCmdEditImproveDlg::OnOK() {
    if (m_closed) return;
    if (m_improve) m_improve->m_nUse = m_study->isChecked() ? 1 : 0;
    StoreRegion();
    ClosePolygonsWithNotice();
    if (m_improve == nullptr || m_improve->IsSame(&m_backup)) {
        OnCancel();
        return;
    }
    Close(1);
}

void CCmdEditImproveDlg::OnCancel() {
    if (m_closed) return;
    // Clears the highlight, which points into regions that the backup copy replaces.
    if (m_context.activeCase) m_context.activeCase->m_PrmSection.m_pSelectLine = nullptr;
    if (m_improve) m_improve->Copy(&m_backup);
    Close(0);
}

void CCmdEditImproveDlg::Close(int accepted) {
    // Mouse input is a global setting, so it is switched off on every close, whether accepted or
    // not.
    SystemManage::SetMouseInput(0);
    SendClose(StageId::CMD_GENERAL_IMPROVE_CLOSE, accepted, 0);
}

const QWidget* CCmdEditImproveDlg::EnterKeeper() const {
    // The grid is the widget that keeps Enter for itself.
    return m_table->GetGrid();
}
