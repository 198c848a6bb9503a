#pragma once
// One list page of the result stage: the slip circles of one pattern that pass the display
// filters, for the side the result display shows, with the check boxes that choose the pattern's
// critical circles, the safety factors judged by colour, a sort by any column and the list as
// clipboard text. The list itself belongs to the result record; the page shows and sorts it.
#include <array>
#include <string>
#include <vector>

#include <QWidget>

#include "stage/results/CResultListGrid.h"
#include "stage/results/ResultMessages.h"

class CCase;
class CManageCore;
class CPrmResult;
class CRepPoint;
class CRepPointSerial;

class CCmdResultChildDlg : public QWidget {
    Q_OBJECT
public:
    enum { COLUMN_COUNT = 12 };
    // The colours of the list, 0xBBGGRR.
    enum : unsigned {
        HEADER_COLOUR = 0xFFFFDB,
        WHITE = 0xFFFFFF,
        GREY = 0xCFCFCF,
        MINIMUM_COLOUR = 0x40E6C8,
        RED = 0x0000FF,
        BLUE = 0xFF0000,
    };

    explicit CCmdResultChildDlg(QWidget* parent = nullptr);

    // Binds the page to the core's active case and its pattern; messages go to the main window.
    void SetManageCore(CManageCore* core, int pagePattern, ResultMessageSender send);
    // The case whose results are shown; by default the core's active case.
    void SetCase(CCase* shown) { m_case = shown; }
    // Header texts, sort marks cleared.
    void InitDialog();
    // Fills the grid from the result record's list; with refilter the list is built again from
    // the display key, sorted by the page's column and stale selections dropped.
    void UpdateList(bool refilter);
    void ShowSortMark();
    // A click on the header of column (0 the corner): toggles or resets the direction.
    void SetSortColumn(int column);
    // Sorts the lists of both slopes of the shown pattern (the cover-soil list on side 2).
    void SortList(int column);
    // The rows of the list of the side and pattern as the page shows them; with refilter the list
    // is first made again from the display key, sorted by the page's column and stale selections
    // dropped, the main window told of the sorts when tell is set. Only that pattern's lists,
    // marks and selections change and nothing of the page, so that the pages of different
    // patterns may make their rows at the same time, off the window thread when tell is off.
    std::vector<CResultListModel::Row> MakeRows(int side, int pattern, bool refilter, bool tell);
    // Shows the rows made for the side and pattern.
    void ShowRows(int side, int pattern, std::vector<CResultListModel::Row> rows);
    // Moves the active cell to the row, in the current column.
    void ShowRow(int row);

    // The grid's events.
    void OnHeaderClick(int column, int row);
    void OnLeaveCell(int column, int row, int newColumn, int newRow);
    void OnCheckClick(int column, int row, int down);

    std::wstring GetClipboardText() const;

    CResultListGrid* Grid() const { return m_grid; }
    int GetPagePattern() const { return m_pagePattern; }
    int GetSortColumn() const { return m_sortColumn; }
    void SetSortColumnValue(int column) { m_sortColumn = column; }
    // Direction of column 1 to 12: 0 ascending, 1 descending.
    int GetSortDirection(int column) const;
    void SetSortDirection(int column, int direction);
    // The mark shown over the column: " ", "▲" or "▼".
    std::wstring GetSortMark(int column) const;
    // The list the page shows at present (of the side and pattern read at the last fill).
    const CRepPointSerial* GetList() const;
    int GetShownSide() const { return m_side; }

signals:
    // A check box changed the pattern's critical circle; the stage refills its summary.
    void CircleChecked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Send(int message, uintptr_t wParam = 0, intptr_t lParam = 0) const;
    void SortLists(int side, int pattern, int column, bool tell);
    CPrmResult& Result() const;
    void WriteHeaders(bool liquefaction);
    void WriteColumnHeader(int column);
    // The text of a column's sort-mark line under its captions.
    bool IsLiquefaction() const;
    void SelectRow(int row);

    CResultListGrid* m_grid = nullptr;
    CManageCore* m_core = nullptr;
    CCase* m_case = nullptr;
    ResultMessageSender m_send;
    int m_pagePattern = 0;
    int m_sortColumn = 0;
    int m_shownPattern = 0;
    int m_side = 0;
    std::array<int, COLUMN_COUNT + 1> m_sortDirection{};
    std::array<std::wstring, COLUMN_COUNT + 1> m_sortMark;
    std::array<std::wstring, COLUMN_COUNT + 1> m_caption1;
    std::array<std::wstring, COLUMN_COUNT + 1> m_caption2;
    int m_fsDigits = 3;
    bool m_initialising = false;
};

// Refills every page, each with the display key on its own pattern (the key's pattern is put
// back); a page without a sort column takes the Fs column of the pattern's last state. The pages'
// lists and rows are made side by side on the search's threads.
void RefreshResultPages(CPrmResult& result, const std::vector<CCmdResultChildDlg*>& pages, bool refilter);

// A page of the pattern bound to the case, with the sort of the pattern saved under the standard.
CCmdResultChildDlg* MakeResultPage(QWidget* parent, CManageCore* core, CCase* shown, int pattern,
                                   int standard, ResultMessageSender send);
// The sort of each page saved under the standard.
void StoreResultPageSorts(CPrmResult& result, int standard, const std::vector<CCmdResultChildDlg*>& pages);
// The selected circle of the list of the set and pattern: with keep the circle selected so far
// while the list holds it (else the first), otherwise the circle of the page's active row.
// Answers the length of the list.
int SelectListCircle(CPrmResult& result, int set, int pattern, CCmdResultChildDlg* page, bool keep);

// 0xBBGGRR as the window system takes colours.
QColor ResultColour(unsigned bgr);
