/*
 * The result list page of one slip pattern: its grid shows each representative circle of the shown
 * side with centre, radius, depth and the resistance, driving force and Fs of the normal and
 * earthquake states, with two check columns that pick the chosen circle of each state. The free
 * functions serve the parent: they build a page and restore its stored sort, store the sorts back,
 * refresh all pages by making their rows side by side and showing them on the calling thread, and
 * select the circle a page points at. Rows are made as plain values by MakeRows and handed to
 * ShowRows, which sets colours, locks and decimals. Header clicks re-sort the result's lists,
 * while row and check clicks change the result's shown or selected circle and ask the owner to
 * redraw through the message sender.
 */
#include "stage/results/CCmdResultChildDlg.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QVBoxLayout>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/results/CPrmResult.h"
#include "core/results/SearchThreadPool.h"
#include "core/results/SlipSearch.h"
#include "stage/controls/StageHelpers.h"
#include "stage/results/CResultListGrid.h"

namespace {
constexpr int RESULT_CHILD_FS_CODE = 163;  // quantity code of the safety factor
// A required value above the shown one by more than this fails.
constexpr double RESULT_CHILD_FS_TOLERANCE = 1e-13;
}  // namespace

// Colours are held as 0xBBGGRR: the low byte is red and the high byte blue, so 0x0000FF gives pure
// red and 0xFF0000 pure blue.
QColor ResultColour(unsigned bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// A page whose sort column is 0 or less gets a default: column 12, the earthquake Fs, when pattern
// i has an earthquake state, else column 9, the normal Fs.
void RefreshResultPages(CPrmResult& r, const std::vector<CCmdResultChildDlg*>& pages, bool refilter) {
    const int count = static_cast<int>(pages.size());
    for (int i = 0; i < count; ++i) {
        CCmdResultChildDlg* page = pages[static_cast<size_t>(i)];
        if (page->GetSortColumn() <= 0) {
            const CALCPATTERN* pattern = r.m_Calc.GetPattern(r.m_Reference.m_nStandard, i);
            page->SetSortColumnValue(pattern != nullptr && pattern->m_nQuake != 0 ? 12 : 9);
            page->ShowSortMark();
        }
    }
    // Page i shows pattern i: each makes the lists and rows of its own pattern, which no other
    // page touches, so the pages make them side by side. Lists of a large search run to tens of
    // thousands of circles.
    const int side = r.m_ShowKey.side;
    std::vector<std::vector<CResultListModel::Row>> rows(static_cast<size_t>(count));
    const auto make = [&](int i) {
        rows[static_cast<size_t>(i)] = pages[static_cast<size_t>(i)]->MakeRows(side, i, refilter, false);
    };
    // More than one thread is asked for only when there are at least two pages; when the lease
    // gives no pool, the rows are made one page after another on this thread.
    const SearchThreadLease lease(count > 1 ? CSearchThreadPool::ResolveThreadCount(GetSearchThreadCount())
                                            : 1);
    if (CSearchThreadPool* pool = lease.Get()) {
        pool->Run(
            count, [&](int, int item, int) { make(item); }, [](int) { return true; }, [](int, int) {});
    } else {
        for (int i = 0; i < count; ++i)
            make(i);
    }
    // Rows are shown on this thread, one page at a time, with m_ShowKey.pattern set to the page's
    // own pattern during its call and put back to the entry value afterwards.
    const int remembered = r.m_ShowKey.pattern;
    for (int i = 0; i < count; ++i) {
        r.m_ShowKey.pattern = i;
        // The rows are moved out, so rows[i] is left empty once its page holds them.
        pages[static_cast<size_t>(i)]->ShowRows(side, i, std::move(rows[static_cast<size_t>(i)]));
    }
    r.m_ShowKey.pattern = remembered;
}

// The stored sort sits at the standard's sort offset plus the pattern; with no case, or a slot at
// or past SORT_COUNT, the page keeps no sort, and a stored column of 0 or less leaves every arrow
// blank.
CCmdResultChildDlg* MakeResultPage(QWidget* parent, CManageCore* core, CCase* shown, int pattern,
                                   int standard, ResultMessageSender send) {
    auto* page = new CCmdResultChildDlg(parent);
    page->SetCase(shown);
    page->SetManageCore(core, pattern, std::move(send));
    page->InitDialog();
    const int pair = CPrmResult::GetSortOffset(standard) + pattern;
    if (shown == nullptr || pair >= CPrmResult::SORT_COUNT) return page;
    const CPrmResult& r = shown->m_PrmResult;
    const int column = r.m_nSort[pair][CPrmResult::SORT_COLUMN];
    if (column > 0) {
        page->SetSortColumnValue(column);
        page->SetSortDirection(column, r.m_nSort[pair][CPrmResult::SORT_DIRECTION]);
        page->ShowSortMark();
    }
    return page;
}

// The reverse of MakeResultPage: each page's column and that column's direction go to the slot at
// offset plus page index; for column 0 or less the direction stored is 0, and pages whose slot
// reaches SORT_COUNT are not stored.
void StoreResultPageSorts(CPrmResult& r, int standard, const std::vector<CCmdResultChildDlg*>& pages) {
    const int offset = CPrmResult::GetSortOffset(standard);
    for (int i = 0; i < static_cast<int>(pages.size()) && offset + i < CPrmResult::SORT_COUNT; ++i) {
        const CCmdResultChildDlg* page = pages[static_cast<size_t>(i)];
        r.m_nSort[offset + i][CPrmResult::SORT_COLUMN] = page->GetSortColumn();
        r.m_nSort[offset + i][CPrmResult::SORT_DIRECTION] = page->GetSortDirection(page->GetSortColumn());
    }
}

// Without keep, the circle on the page's active row becomes the shown one; rows are 1-based, so
// with no page row 0 shows nothing. With keep, the shown slip line is found again in the list and
// the page moves to its row; if it is absent or none is shown, the first circle is taken. Either
// way the list's length is returned.
int SelectListCircle(CPrmResult& r, int set, int p, CCmdResultChildDlg* page, bool keep) {
    const CRepPointSerial& list = r.GetRepMesh(set)->lists[p];
    const int n = list.GetSize();
    if (!keep) {
        const int row = page != nullptr ? page->Grid()->GetActiveRow() : 0;
        CRepPoint* circle = n > 0 && row >= 1 && row <= n ? list.GetAt(row - 1) : nullptr;
        r.SetPointSlide(circle, circle != nullptr ? &circle->slipLines[p] : nullptr);
        return n;
    }
    if (n == 0) {
        r.SetPointSlide(nullptr, nullptr);
        return n;
    }
    int found = 0;
    for (int i = 0; i < n && found == 0 && r.m_pShowLine != nullptr; ++i) {
        if (&list.GetAt(i)->slipLines[p] == r.m_pShowLine) found = i + 1;
    }
    if (found == 0) {
        CRepPoint* first = list.GetAt(0);
        r.SetPointSlide(first, &first->slipLines[p]);
        found = 1;
    }
    // ShowRow moves the cell with grid events off, so this move does not select the circle a
    // second time.
    if (page != nullptr) page->ShowRow(found);
    return n;
}

CCmdResultChildDlg::CCmdResultChildDlg(QWidget* parent) : QWidget(parent) {
    m_grid = new CResultListGrid(this);
    m_grid->setObjectName(QStringLiteral("7168"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    // The value columns only show: without a colour of their own they take the display colour.
    for (int c = 3; c <= COLUMN_COUNT; ++c)
        m_grid->Model()->SetColumnLock(c, true);
    // Header sections count from 0 and the page's columns from 1, so section 0 is column 1.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int logical) { OnHeaderClick(logical + 1, 0); });
    // The corner cell removes the sort instead of selecting everything.
    if (auto* corner = m_grid->findChild<QAbstractButton*>()) {
        // Dropping the corner button's own connections removes its select-all before the
        // sort-clearing click is attached.
        corner->disconnect();
        connect(corner, &QAbstractButton::clicked, this, [this] { OnHeaderClick(0, 0); });
    }
    connect(m_grid, &CResultListGrid::LeaveCell, this,
            [this](int c, int r, int nc, int nr) { OnLeaveCell(c, r, nc, nr); });
    connect(m_grid, &CResultListGrid::Click, this, [this](int, int r) {
        // The first click into the grid moves no cell that was current before.
        const CRepPointSerial* list = GetList();
        if (list == nullptr || r < 1 || r > list->GetSize()) return;
        // SelectRow runs only when the clicked circle is not already the shown one, so a click on
        // the current row sends no redraw.
        if (Result().m_pShowPoint != list->GetAt(r - 1)) SelectRow(r);
    });
    connect(m_grid, &CResultListGrid::ButtonClicked, this,
            [this](int c, int r, int down) { OnCheckClick(c, r, down); });
}

void CCmdResultChildDlg::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The columns share the page's width.
    m_grid->SetRedraw(false);
    m_grid->FitColumnWidth();
    m_grid->SetRedraw(true);
}

// With no case given, the core's active case is used; the shown pattern starts from the result's
// ShowKey and the Fs decimals come from the core's rounding of quantity 163.
void CCmdResultChildDlg::SetManageCore(CManageCore* core, int pagePattern, ResultMessageSender send) {
    m_core = core;
    if (m_case == nullptr && core != nullptr) m_case = core->m_CaseArray.GetActiveCase();
    m_send = std::move(send);
    m_pagePattern = pagePattern;
    if (m_case != nullptr) m_shownPattern = Result().m_ShowKey.pattern;
    if (core != nullptr) m_fsDigits = core->GetRoundBase()->Digit(RESULT_CHILD_FS_CODE);
}

CPrmResult& CCmdResultChildDlg::Result() const {
    return m_case->m_PrmResult;
}

void CCmdResultChildDlg::Send(int message, uintptr_t wParam, intptr_t lParam) const {
    if (m_send) m_send(message, wParam, lParam);
}

// Liquefaction is judged from the standard and the shown pattern, not the page's own pattern.
bool CCmdResultChildDlg::IsLiquefaction() const {
    return m_case != nullptr && IsCaseTypeMatch(m_case->m_PrmReference.m_nStandard, m_shownPattern);
}

void CCmdResultChildDlg::InitDialog() {
    m_initialising = true;
    m_grid->SetShadowColor(ResultColour(HEADER_COLOUR));
    m_sortDirection.fill(0);
    m_sortMark.fill(L" ");
    WriteHeaders(false);
    m_initialising = false;
}

// Columns run from 1 to COLUMN_COUNT, so each table has one more entry and index 0 stays unused.
// For liquefaction the first check column and the normal columns 7 to 9 are headed －, while the
// second check and columns 10 to 12 read 地震時.
void CCmdResultChildDlg::WriteHeaders(bool liquefaction) {
    static const wchar_t* const first[COLUMN_COUNT + 1] = {
        L"",     L"選択", L"選択", L"中心座標", L"中心座標", L"半径\nR (m)", L"深度\n(m)",
        L"常時", L"常時", L"常時", L"地震時",   L"地震時",   L"地震時"};
    static const wchar_t* const second[COLUMN_COUNT + 1] = {
        L"",           L"常時",           L"地震時",
        L"X (m)",      L"Y (m)",          L"",
        L"",           L"抵抗力\n(kN/m)", L"滑動力\n(kN/m)",
        L"安全率\nFs", L"抵抗力\n(kN/m)", L"滑動力\n(kN/m)",
        L"安全率\nFs"};
    for (int c = 1; c <= COLUMN_COUNT; ++c) {
        m_caption1[c] = first[c];
        m_caption2[c] = second[c];
    }
    if (liquefaction) {
        m_caption2[1] = L"－";
        m_caption2[2] = L"地震時";
        for (int c = 7; c <= 9; ++c)
            m_caption1[c] = L"－";
        for (int c = 10; c <= 12; ++c)
            m_caption1[c] = L"地震時";
    }
    for (int c = 1; c <= COLUMN_COUNT; ++c)
        WriteColumnHeader(c);
}

void CCmdResultChildDlg::WriteColumnHeader(int column) {
    const std::wstring& mark = m_sortMark[static_cast<size_t>(column)];
    const std::wstring& sub = m_caption2[static_cast<size_t>(column)];
    m_grid->Model()->SetHeaderText(column, 1, m_caption1[static_cast<size_t>(column)]);
    // The second header line is the sub caption with the mark beneath it; radius and depth have no
    // sub caption, so they show the mark alone.
    m_grid->Model()->SetHeaderText(column, 2, sub.empty() ? mark : sub + L"\n" + mark);
}

int CCmdResultChildDlg::GetSortDirection(int column) const {
    return column >= 1 && column <= COLUMN_COUNT ? m_sortDirection[static_cast<size_t>(column)] : 0;
}

void CCmdResultChildDlg::SetSortDirection(int column, int direction) {
    if (column >= 1 && column <= COLUMN_COUNT) m_sortDirection[static_cast<size_t>(column)] = direction;
}

std::wstring CCmdResultChildDlg::GetSortMark(int column) const {
    return column >= 1 && column <= COLUMN_COUNT ? m_sortMark[static_cast<size_t>(column)] : std::wstring();
}

// Direction 0 shows ▲ and 1 shows ▼; every other column gets a blank mark, and nothing is marked
// when the sort column is 0.
void CCmdResultChildDlg::ShowSortMark() {
    m_sortMark.fill(L" ");
    if (m_sortColumn >= 1 && m_sortColumn <= COLUMN_COUNT)
        m_sortMark[static_cast<size_t>(m_sortColumn)] = GetSortDirection(m_sortColumn) == 0 ? L"▲" : L"▼";
    for (int c = 1; c <= COLUMN_COUNT; ++c)
        WriteColumnHeader(c);
}

// m_sortColumn still holds the old column here. A second click on the same column flips its
// direction between 0 and 1, while a new column resets the old one to 0 and keeps its own.
// Example: clicking 9 after 0 shows ▲; clicking 9 again shows ▼.
void CCmdResultChildDlg::SetSortColumn(int column) {
    if (column == m_sortColumn) {
        if (column >= 1 && column <= COLUMN_COUNT) SetSortDirection(column, 1 - GetSortDirection(column));
    } else {
        SetSortDirection(m_sortColumn, 0);
    }
    m_sortMark.fill(L" ");
    if (column >= 1 && column <= COLUMN_COUNT)
        m_sortMark[static_cast<size_t>(column)] = GetSortDirection(column) == 0 ? L"▲" : L"▼";
    for (int c = 1; c <= COLUMN_COUNT; ++c)
        WriteColumnHeader(c);
}

void CCmdResultChildDlg::SortList(int column) {
    if (m_case == nullptr) return;
    SortLists(m_side, m_shownPattern, column, true);
}

// With column 0 the direction is 0. The status messages 2 and 3 go out before the upper and lower
// sets are sorted and 0 clears them after; they are sent only when tell is set.
void CCmdResultChildDlg::SortLists(int side, int p, int column, bool tell) {
    CPrmResult& r = Result();
    const int direction = column > 0 ? GetSortDirection(column) : 0;
    auto status = [&](uintptr_t code, intptr_t pattern) {
        if (tell) Send(ResultMessage::UM_STATUS_TEXT, code, pattern);
    };
    if (side == CPrmResult::SET_INTERNAL) {
        r.HeaderSort(column, CPrmResult::SET_INTERNAL, p, direction);
    } else {
        // Both slopes alike, so that a side change shows the same order.
        status(2, p);
        r.HeaderSort(column, CPrmResult::SET_UPPER, p, direction);
        status(3, p);
        r.HeaderSort(column, CPrmResult::SET_LOWER, p, direction);
    }
    status(0, 0);
}

// Null when there is no case or the shown pattern lies outside 0 to PATTERN_COUNT - 1.
const CRepPointSerial* CCmdResultChildDlg::GetList() const {
    if (m_case == nullptr || m_shownPattern < 0 || m_shownPattern >= CRepPoint::PATTERN_COUNT) return nullptr;
    return &Result().GetRepMesh(m_side)->lists[m_shownPattern];
}

// An out-of-range pattern is recorded as shown, but the grid keeps its old rows.
void CCmdResultChildDlg::UpdateList(bool refilter) {
    if (m_case == nullptr) return;
    const CPrmResult& r = Result();
    const int side = r.m_ShowKey.side;
    const int p = r.m_ShowKey.pattern;
    if (p < 0 || p >= CRepPoint::PATTERN_COUNT) {
        m_side = side;
        m_shownPattern = p;
        return;
    }
    ShowRows(side, p, MakeRows(side, p, refilter, true));
}

// Each page touches only the lists of its own pattern p, which lets RefreshResultPages call this
// from several threads. With refilter, the lists of p are rebuilt, sorted by this page's column
// and their selection checked before the rows are read.
std::vector<CResultListModel::Row> CCmdResultChildDlg::MakeRows(int side, int p, bool refilter, bool tell) {
    std::vector<CResultListModel::Row> rows;
    if (m_case == nullptr || p < 0 || p >= CRepPoint::PATTERN_COUNT) return rows;
    CPrmResult& r = Result();
    if (refilter) {
        r.ResultShow(p);
        SortLists(side, p, m_sortColumn, tell);
        r.CheckExistSelectResult(p);
    }
    const CRepPointSerial& list = r.GetRepMesh(side)->lists[p];
    const int n = list.GetSize();

    const CALCPATTERN* pattern = m_case->m_PrmCalc.GetPattern(m_case->m_PrmReference.m_nStandard, p);
    const bool on[2] = {pattern != nullptr && pattern->m_nNormal != 0,
                        pattern != nullptr && pattern->m_nQuake != 0};
    const double required[2] = {pattern != nullptr ? pattern->m_dFsNormal : UNDEF_VALUE,
                                pattern != nullptr ? pattern->m_dFsQuake : UNDEF_VALUE};

    // The rows as values; the table writes a cell's text only when it shows or gives it.
    // A stopped run is never shown as passing: its minima may lie among the circles not reached.
    const bool stopped = side == CPrmResult::SET_INTERNAL ? r.IsStoppedInternal() : r.IsStopped();
    const CRepMesh& mesh = *r.GetRepMesh(side);
    const QRgb white = ResultColour(WHITE).rgb();
    const QRgb least = ResultColour(MINIMUM_COLOUR).rgb();
    const QRgb fails = ResultColour(RED).rgb();
    // A run that stopped early colours every Fs black rather than the passing blue.
    const QRgb passes = stopped ? QColor(Qt::black).rgb() : ResultColour(BLUE).rgb();
    // The least shown Fs of each state, found as the rows are made: one pass over the circles,
    // which lie all over memory in a long list.
    double minimum[2] = {UNDEF_VALUE, UNDEF_VALUE};
    rows.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const CRepPoint& c = *list.GetAt(i);
        CResultListModel::Row& row = rows[static_cast<size_t>(i)];
        row.checked = {mesh.selected[p][0] == &c, mesh.selected[p][1] == &c};
        row.values.fill(UNDEF_VALUE);
        row.Value(3) = c.centre.x;
        row.Value(4) = c.centre.y;
        row.Value(5) = c.radius[p];
        row.Value(6) = c.depth[p];
        for (int s = 0; s < 2; ++s) {
            if (!on[s]) continue;  // a state not calculated stays empty
            const int column = s == 0 ? 7 : 10;
            row.Value(column) = c.values[CRepPoint::VALUE_R][p][s];
            row.Value(column + 1) = c.values[CRepPoint::VALUE_T][p][s];
            const double fs = c.values[CRepPoint::VALUE_FS][p][s];
            // Fs is rounded first, so the pass test and the minimum follow the digits the grid
            // shows.
            const double shown =
                fs == UNDEF_VALUE ? UNDEF_VALUE : r.m_Rounding.Round(fs, RESULT_CHILD_FS_CODE);
            row.Value(column + 2) = shown;
            // Example: a required 1.20 against a shown 1.19 differs by 0.01, above the tolerance,
            // so it is red; a shown 1.20 passes. An undefined requirement never fails.
            const bool below = required[s] != UNDEF_VALUE && required[s] - shown > RESULT_CHILD_FS_TOLERANCE;
            row.Fore(column + 2) = below ? fails : passes;
            if (IsValidValue(shown) && (!IsValidValue(minimum[s]) || shown < minimum[s])) minimum[s] = shown;
        }
    }
    // Every row that reaches the least Fs is marked.
    for (CResultListModel::Row& row : rows) {
        for (int s = 0; s < 2; ++s) {
            if (!on[s]) continue;
            const int column = s == 0 ? 9 : 12;
            const double shown = row.Value(column);
            // Rounded values are compared exactly, so every circle tied at the least Fs is marked,
            // and the other Fs cells are set white.
            row.Back(column) = shown != UNDEF_VALUE && shown == minimum[s] ? least : white;
        }
    }
    return rows;
}

// Side and pattern are recorded even when the rows are then dropped for an out-of-range pattern.
void CCmdResultChildDlg::ShowRows(int side, int p, std::vector<CResultListModel::Row> rows) {
    m_side = side;
    m_shownPattern = p;
    if (m_case == nullptr || p < 0 || p >= CRepPoint::PATTERN_COUNT) return;
    WriteHeaders(IsLiquefaction());
    const CALCPATTERN* pattern = m_case->m_PrmCalc.GetPattern(m_case->m_PrmReference.m_nStandard, p);
    const bool on[2] = {pattern != nullptr && pattern->m_nNormal != 0,
                        pattern != nullptr && pattern->m_nQuake != 0};

    // Colours and locks of the columns of each state; decimals of the numbers.
    CResultListModel& model = *m_grid->Model();
    // The check and value columns of a state not calculated turn grey, and its check column is
    // locked so it cannot be ticked.
    const int stateColumns[2][4] = {{1, 7, 8, 9}, {2, 10, 11, 12}};
    for (int s = 0; s < 2; ++s) {
        for (int c : stateColumns[s])
            model.SetColumnBack(c, ResultColour(on[s] ? WHITE : GREY));
        model.SetColumnLock(stateColumns[s][0], !on[s]);
    }
    // Coordinates and radius show 3 decimals, depth 4, forces 2, and both Fs columns the digits of
    // quantity 163.
    const int decimals[COLUMN_COUNT + 1] = {0, 0, 0, 3, 3, 3, 4, 2, 2, m_fsDigits, 2, 2, m_fsDigits};
    for (int c = 3; c <= COLUMN_COUNT; ++c)
        model.SetDecimals(c, decimals[c]);

    // Events are off while the rows are replaced, so no leave-cell or click handler selects a
    // circle meanwhile; the previous setting is restored after.
    const bool events = m_grid->GetEventsEnabled();
    m_grid->SetEventsEnabled(false);
    m_grid->SetRedraw(false);
    model.SetRows(std::move(rows));
    m_grid->SetRedraw(true);
    m_grid->SetEventsEnabled(events);
}

// The active column is kept when one is set, else column 3; events are off, so OnLeaveCell does
// not select the row again.
void CCmdResultChildDlg::ShowRow(int row) {
    if (row < 1 || row > m_grid->GetMaxRows()) return;
    const int column = m_grid->GetActiveCol() >= 1 ? m_grid->GetActiveCol() : 3;
    const bool events = m_grid->GetEventsEnabled();
    m_grid->SetEventsEnabled(false);
    m_grid->SetActiveCell(column, row);
    m_grid->SetEventsEnabled(events);
}

// Clicks below the header rows are ignored. Column 0 clears the sort and has ResultShow rebuild
// the lists; the grid is then refilled from the sorted lists without filtering again.
void CCmdResultChildDlg::OnHeaderClick(int column, int row) {
    if (row > 0 || m_case == nullptr) return;
    CPrmResult& r = Result();
    m_side = r.m_ShowKey.side;
    m_shownPattern = r.m_ShowKey.pattern;
    SetSortColumn(column);
    SortList(column);
    // Stored only after SetSortColumn, which needs the old column to tell a repeat click from a
    // new one.
    m_sortColumn = column;
    if (column == 0) r.ResultShow(m_shownPattern);
    UpdateList(false);
    // The selected circle stays the active row wherever the sort put it.
    const CRepPointSerial* list = GetList();
    if (list != nullptr && r.m_pShowLine != nullptr) {
        for (int i = 0; i < list->GetSize(); ++i) {
            if (&list->GetAt(i)->slipLines[m_shownPattern] != r.m_pShowLine) continue;
            const int active = m_grid->GetActiveCol();
            const bool events = m_grid->GetEventsEnabled();
            m_grid->SetEventsEnabled(false);
            // The active column is kept if it lies past the two check columns, else column 3 is
            // used.
            m_grid->SetActiveCell(active > 2 ? active : 3, i + 1);
            m_grid->SetEventsEnabled(events);
            break;
        }
    }
    Send(ResultMessage::UM_REDRAW);
}

void CCmdResultChildDlg::SelectRow(int row) {
    const CRepPointSerial* list = GetList();
    if (list == nullptr || row < 1 || row > list->GetSize()) return;
    CRepPoint* circle = list->GetAt(row - 1);
    // The shown circle and its slip line of the shown pattern are set together.
    Result().SetPointSlide(circle, &circle->slipLines[m_shownPattern]);
    Send(ResultMessage::UM_REDRAW);
}

void CCmdResultChildDlg::OnLeaveCell(int, int row, int, int newRow) {
    // A move within the same row or out of the data rows selects nothing.
    if (newRow <= 0 || newRow == row) return;
    SelectRow(newRow);
}

// Only the check columns act: column 1 is state 0, normal, and column 2 is state 1, earthquake.
// Each pattern and state holds at most one chosen circle, so the previous circle's flag is cleared
// first.
void CCmdResultChildDlg::OnCheckClick(int column, int row, int down) {
    if (column != 1 && column != 2) return;
    const CRepPointSerial* list = GetList();
    if (list == nullptr || row < 1 || row > list->GetSize()) return;
    CPrmResult& r = Result();
    CRepMesh& mesh = *r.GetRepMesh(m_side);
    const int p = m_shownPattern;
    const int s = column - 1;
    CRepPoint* circle = list->GetAt(row - 1);
    const bool events = m_grid->GetEventsEnabled();
    m_grid->SetEventsEnabled(false);
    m_grid->SetRedraw(false);
    if (CRepPoint* previous = mesh.selected[p][s]) previous->selected[p][s] = 0;
    if (down != 0) {
        // Ticking a row clears the ticks of all other rows of that column; unticking leaves the
        // state with no chosen circle.
        for (int i = 1; i <= m_grid->GetMaxRows(); ++i)
            m_grid->Model()->SetChecked(column, i, i == row);
        mesh.SetSelect(p, s, circle);
        circle->selected[p][s] = 1;
    } else {
        mesh.SetSelect(p, s, nullptr);
    }
    emit CircleChecked();
    // The choice is stored in the result, so it is marked modified.
    r.SetModify();
    m_grid->SetRedraw(true);
    m_grid->SetEventsEnabled(events);
    // The view draws the critical circles.
    Send(ResultMessage::UM_REDRAW);
}

// Tab-separated text with two header lines, then one line per circle up to the grid's row count: ○
// for a chosen circle in each check column, and the values as the grid's cell texts, so with the
// shown decimals.
std::wstring CCmdResultChildDlg::GetClipboardText() const {
    std::wstring text;
    if (IsLiquefaction()) {
        text =
            L"選択\t\t \t\t\t\t\t\t\t液状化時\t\t\t\n"
            L"-\t液状化時\t中心 X(m)\t中心 Y(m)\t半径 R(m)\t深度 (m)\t-\t-\t-\t抵抗力 (kN/m)\t滑動力 "
            L"(kN/m)\t安全率 Fs\n";
    } else {
        text =
            L"選択\t\t \t\t\t\t常時\t\t\t地震時\t\t\t\n"
            L"常時\t地震時\t中心 X(m)\t中心 Y(m)\t半径 R(m)\t深度 (m)\t抵抗力 (kN/m)\t滑動力 (kN/m)\t安全率 "
            L"Fs\t抵抗力 (kN/m)\t滑動力 (kN/m)\t安全率 Fs\n";
    }
    const CRepPointSerial* list = GetList();
    if (list == nullptr) return text;
    const CRepMesh& mesh = *Result().GetRepMesh(m_side);
    const int p = m_shownPattern;
    for (int i = 0; i < list->GetSize() && i < m_grid->GetMaxRows(); ++i) {
        const CRepPoint* circle = list->GetAt(i);
        text += mesh.selected[p][0] == circle ? L"○" : L"";
        text += L"\t";
        text += mesh.selected[p][1] == circle ? L"○" : L"";
        for (int c = 3; c <= COLUMN_COUNT; ++c)
            text += L"\t" + m_grid->Model()->GetCellText(c, i + 1);
        text += L"\n";
    }
    return text;
}
