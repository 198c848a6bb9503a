/*
 * A two-column X/Y grid widget that the coordinate editors embed. Points are written in with the
 * grid's events switched off, and read back only from rows whose two cells both parse. Every edit
 * that comes from the user, a pick, a menu command, the "*" completion or a reversal ends in one
 * call to the owner's change handler. m_busy keeps the grid's own Change signals quiet while a
 * menu command runs, and m_locked refuses every edit except copy. The static helpers format
 * several lines as text and snap a picked point, and they need no grid.
 */
#include "stage/commands/CPointGridPage.h"

#include <algorithm>
#include <cmath>

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

#include "core/base/NumericValues.h"
#include "core/geometry/CDLine.h"
#include "core/geometry/CDPoly.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmSoilImprove.h"
#include "stage/commands/GridContextMenu.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/NumberText.h"
#include "stage/controls/UiService.h"

// Col and Row act as a cursor: each setter applies to the cell they name. HEADER/ALL selects the
// header row or every cell, so the float type, range and shadow below cover the whole grid.
CPointGridPage::CPointGridPage(QWidget* parent, int rows) : QWidget(parent), m_rows(rows) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_grid = new CSpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("pointGrid"));
    m_grid->SetMaxCols(2);
    m_grid->SetMaxRows(rows);
    m_grid->Col = 1;
    m_grid->Row = CSpreadGrid::HEADER;
    m_grid->SetText(L"X座標(m)");
    m_grid->Col = 2;
    m_grid->SetText(L"Y座標(m)");
    m_grid->Col = CSpreadGrid::ALL;
    m_grid->Row = CSpreadGrid::ALL;
    m_grid->SetTypeFloat(3, -99999.999, 99999.999);
    m_grid->SetShadowColor(QColor(219, 255, 255));
    m_grid->SetColWidth(1, 11);
    m_grid->SetColWidth(2, 11);
    layout->addWidget(m_grid);

    // Only data cells report, and nothing reports while m_busy is set, because RunCommand sends
    // one Changed of its own after the command.
    connect(m_grid, &CSpreadGrid::Change, this, [this](int col, int row) {
        if (col >= 1 && row >= 1 && !m_busy) Changed();
    });
    // Delete clears only the unlocked cells of the selected block. A selection that lies in the
    // header row (row < 1) or a locked page is left alone.
    connect(m_grid, &CSpreadGrid::KeyDown, this, [this](int* key, int) {
        if (*key != Qt::Key_Delete || m_locked) return;
        int col = 0, row = 0, col2 = 0, row2 = 0;
        GridGetSelectBlock(m_grid, col, row, col2, row2, false);
        if (row < 1) return;
        GridClearUnlocked(m_grid, col, row, col2, row2);
        Changed();
    });
    // With 3 data rows, moving to row 4 is allowed (4 - 1 = 3). Moving to row 5 is cancelled (5 -
    // 1 = 4 > 3).
    connect(m_grid, &CSpreadGrid::LeaveCell, this, [this](int, int, int, int newRow, bool* cancel) {
        // No gap of more than one empty row below the points.
        if (newRow >= 1 && newRow - 1 > GetDataRows()) *cancel = true;
    });
}

void CPointGridPage::SetLocked(bool locked) {
    m_locked = locked;
    m_grid->Col = CSpreadGrid::ALL;
    m_grid->Row = CSpreadGrid::ALL;
    m_grid->SetLock(locked);
}

// The whole grid is cleared first, so a shorter list leaves no old rows behind. Points past m_rows
// are dropped. The previous event state is restored rather than forced on, and no Changed is sent.
void CPointGridPage::SetPoints(const std::vector<CDPoint>& points) {
    const bool events = m_grid->GetEventsEnabled();
    m_grid->SetEventsEnabled(false);
    GridClearUnlocked(m_grid, 1, 1, 2, m_grid->GetMaxRows());
    const int n = std::min(static_cast<int>(points.size()), m_rows);
    for (int i = 0; i < n; ++i) {
        GridSetDouble(m_grid, 1, i + 1, 3, L"", points[static_cast<size_t>(i)].x);
        GridSetDouble(m_grid, 2, i + 1, 3, L"", points[static_cast<size_t>(i)].y);
    }
    m_grid->SetEventsEnabled(events);
}

void CPointGridPage::SetPoints(const CDPoly& poly) {
    std::vector<CDPoint> points;
    for (int i = 0; i < poly.GetSize(); ++i)
        points.push_back(poly.GetPoint(i));
    SetPoints(points);
}

int CPointGridPage::GetDataRows() const {
    return m_grid->GetDataRowCnt();
}

// A row with only one coordinate is skipped. With rows (1,2), (3,empty), (5,6) the result is two
// points, so a point's index need not match its row number.
std::vector<CDPoint> CPointGridPage::GetPoints() const {
    std::vector<CDPoint> points;
    const int rows = GetDataRows();
    for (int r = 1; r <= rows; ++r) {
        const double x = GridGetDoubleOrUndefined(m_grid, 1, r);
        const double y = GridGetDoubleOrUndefined(m_grid, 2, r);
        if (x != UNDEF_VALUE && y != UNDEF_VALUE) points.emplace_back(x, y);
    }
    return points;
}

// The polygon is re-initialised first, so whatever it held before is replaced by the grid's
// points.
void CPointGridPage::GetPoints(CDPoly* poly) const {
    poly->Init();
    for (const CDPoint& p : GetPoints())
        poly->AddNew(p.x, p.y, 0);
}

// The row count is the longest line. With lines of 3 and 1 points, rows 2 and 3 come out as
// "x\ty\t\t\t\n", because the short line's slot is padded with tabs.
std::wstring CPointGridPage::LinesText(const std::vector<const CDPoly*>& lines) {
    int rows = 0;
    for (const CDPoly* line : lines)
        rows = std::max(rows, line->GetSize());
    std::wstring text;
    for (int k = 0; k < rows; ++k) {
        for (const CDPoly* line : lines) {
            if (k < line->GetSize()) {
                const CDPoint p = line->GetPoint(k);
                text += FormatFixed(p.x, 3) + L"\t" + FormatFixed(p.y, 3) + L"\t";
            } else {
                text += L"\t\t";
            }
        }
        text += L"\n";
    }
    return text;
}

// 1.23456 → (12345.6 + 5) / 10 = 1235.06, floored to 1235, × 0.001 = 1.235. -1.2345 → (-12345 + 5)
// / 10 = -1234, so -1.234. Halves go toward +∞.
double CPointGridPage::RoundPick(double v) {
    if (v == 0.0 || v == UNDEF_VALUE) return v;
    return std::floor((v * 10000.0 + 5.0) / 10.0) * 0.001;
}

// Vertex snapping takes precedence when both flags are set. A null source leaves its candidate
// default-constructed, and a candidate counts only when IsValid holds.
CDPoint CPointGridPage::SnapPick(const CDanmenTikei* section, const CPrmSoilImprove* improve,
                                 const CDPoint& picked, bool vertex, bool line) {
    if (!vertex && !line) return picked;
    CDPoint a;
    CDPoint b;
    if (vertex) {
        if (section) a = section->GetNearPointSimple(picked);
        if (improve) b = improve->GetNearPointSimple(picked);
    } else {
        if (section) a = section->GetNearPoint(picked);
        if (improve) b = improve->GetNearPoint(picked);
    }
    if (a.IsValid() && b.IsValid()) return picked.Dist(b) <= picked.Dist(a) ? b : a;
    if (b.IsValid()) return b;
    if (a.IsValid()) return a;
    return picked;
}

// Events are off so the two writes do not fire Change twice, and one Changed follows at the end.
// The cursor moves to column 1 of the next row unless this is the last row, so repeated picks fill
// successive rows.
bool CPointGridPage::PickPoint(double x, double y) {
    const int row = m_grid->GetActiveRow();
    if (row < 1 || m_locked || x == UNDEF_VALUE || y == UNDEF_VALUE) return false;
    const bool events = m_grid->GetEventsEnabled();
    m_grid->SetEventsEnabled(false);
    GridSetDouble(m_grid, 1, row, 3, L"", RoundPick(x));
    GridSetDouble(m_grid, 2, row, 3, L"", RoundPick(y));
    if (row < m_grid->GetMaxRows()) m_grid->SetActiveCell(1, row + 1);
    m_grid->SetEventsEnabled(events);
    Changed();
    return true;
}

// The rows are read down to the active row even when it lies below the data, with empty cells as
// UNDEF_VALUE. The active row's zero-based index is what goes to BandFromRows.
MouseBand CPointGridPage::GetRubberBand() const {
    std::vector<CDPoint> rows;
    const int count = std::max(GetDataRows(), m_grid->GetActiveRow());
    for (int r = 1; r <= count; ++r)
        rows.emplace_back(GridGetDoubleOrUndefined(m_grid, 1, r), GridGetDoubleOrUndefined(m_grid, 2, r));
    return BandFromRows(rows, m_grid->GetActiveRow() - 1);
}

// Copy still works when locked. m_busy brackets the command so the per-cell Change signals do not
// each call Changed. A refusal shows a warning and reports nothing. Otherwise the owner is told
// only when result.done is set.
void CPointGridPage::RunCommand(int command) {
    if (m_locked && command != ID_GRID_COPY) return;
    m_busy = true;
    const GridMenuResult result = RunGridCommand(m_grid, command, m_rows, GridClipboardText());
    m_busy = false;
    if (!result.refusal.isEmpty()) {
        GetUiService().MessageBox(this, result.refusal, m_caption, IUiService::Icon::Warning);
        return;
    }
    if (result.done) Changed();
}

// With 5 data rows: row 1 uses rows 2 and 3, row 3 uses rows 4 and 2, and row 5 or any row below
// the data uses rows 4 and 3. Column 1 solves X from the row's Y, and column 2 solves Y from X. An
// empty neighbour makes the line invalid and the call returns false.
bool CPointGridPage::CompleteActiveCell() {
    const int row = m_grid->GetActiveRow();
    const int col = m_grid->GetActiveCol();
    const int n = m_grid->GetDataRowCnt();
    if (m_locked || row < 1 || (col != 1 && col != 2)) return false;
    int a = 0, b = 0;
    if (row == 1) {
        a = 2;
        b = 3;
    } else if (row < n) {
        a = row + 1;
        b = row - 1;
    } else {
        if (n <= 2) return false;
        a = n - 1;
        b = n - 2;
    }
    const CDPoint p(GridGetDoubleOrUndefined(m_grid, 1, a), GridGetDoubleOrUndefined(m_grid, 2, a));
    const CDPoint q(GridGetDoubleOrUndefined(m_grid, 1, b), GridGetDoubleOrUndefined(m_grid, 2, b));
    if (!p.IsValid() || !q.IsValid()) return false;
    CDLine line;
    line.SetLinePoint(p, q);
    const double v = col == 1 ? line.GetX(GridGetDoubleOrUndefined(m_grid, 2, row))
                              : line.GetY(GridGetDoubleOrUndefined(m_grid, 1, row));
    if (v == UNDEF_VALUE || !IsValidValue(v)) return false;
    const bool events = m_grid->GetEventsEnabled();
    m_grid->SetEventsEnabled(false);
    GridSetDouble(m_grid, col, row, 3, L"", RoundPitch(v, 0.001));
    if (row < m_grid->GetMaxRows()) m_grid->SetActiveCell(1, row + 1);
    m_grid->SetEventsEnabled(events);
    Changed();
    return true;
}

// Text is copied rather than numbers, so empty or half-filled cells keep their place. For example
// A, empty, B becomes B, empty, A.
void CPointGridPage::ReverseRows() {
    if (m_locked) return;
    const int n = m_grid->GetDataRowCnt();
    std::vector<std::pair<std::wstring, std::wstring>> rows;
    for (int r = 1; r <= n; ++r)
        rows.emplace_back(GridGetText(m_grid, 1, r), GridGetText(m_grid, 2, r));
    std::reverse(rows.begin(), rows.end());
    const bool events = m_grid->GetEventsEnabled();
    m_grid->SetEventsEnabled(false);
    for (int r = 1; r <= n; ++r) {
        GridSetText(m_grid, 1, r, rows[static_cast<size_t>(r - 1)].first);
        GridSetText(m_grid, 2, r, rows[static_cast<size_t>(r - 1)].second);
    }
    m_grid->SetEventsEnabled(events);
    Changed();
}

// Clicks outside the grid get no menu. A dismissed menu gives command 0 and runs nothing. The menu
// is deleted later, not at once.
void CPointGridPage::contextMenuEvent(QContextMenuEvent* event) {
    if (!m_grid->geometry().contains(event->pos())) return;
    QMenu* menu = CreateGridMenu(this, m_locked);
    QAction* chosen = menu->exec(event->globalPos());
    const int command = chosen ? chosen->data().toInt() : 0;
    menu->deleteLater();
    if (command) RunCommand(command);
}

// The handler is optional; without one the edit is simply not reported.
void CPointGridPage::Changed() {
    if (m_changed) m_changed();
}
