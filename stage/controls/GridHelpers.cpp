/*
 * Thin wrappers over CSpreadGrid that address a cell or block by moving the grid's current
 * position, then read or write one property through it. Most calls go through At, which clears
 * BlockMode so that the following write reaches only that cell. The block setter instead sets both
 * corners and turns BlockMode on for a single write. Numeric getters parse the cell's leading
 * number and map an empty cell to a fallback; numeric setters write the caller's undefinedText in
 * place of the undefined value.
 */
#include "stage/controls/GridHelpers.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>

#include "core/base/NumericValues.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/TableLook.h"
#include "stage/controls/UiService.h"

namespace {

// Block mode is cleared before moving, so a property write that follows affects only the cell at
// (col, row) and not a block selected earlier.
void At(CSpreadGrid* grid, int col, int row) {
    grid->BlockMode = false;
    grid->Row = row;
    grid->Col = col;
}

}  // namespace

void GridSetActiveCell(CSpreadGrid* grid, int col, int row) {
    grid->SetActiveCell(col, row);
}

// Reads the current cell as last positioned; nothing is moved.
std::wstring GridGetValue(CSpreadGrid* grid) {
    return grid->GetValue();
}

std::wstring GridGetText(CSpreadGrid* grid) {
    return grid->GetText();
}

std::wstring GridGetText(CSpreadGrid* grid, int col, int row) {
    At(grid, col, row);
    return grid->GetText();
}

double GridGetDoubleOrUndefined(CSpreadGrid* grid, int col, int row) {
    return GridGetDouble(grid, col, row, UNDEF_VALUE);
}

double GridGetDouble(CSpreadGrid* grid, int col, int row, double fallback) {
    const std::wstring text = GridGetText(grid, col, row);
    return text.empty() ? fallback : LeadingDouble(text);
}

int GridGetInt(CSpreadGrid* grid, int col, int row) {
    return GridGetIntDefault(grid, col, row, UNDEF_INT);
}

// A cell that holds only commas ends up empty and so returns fallback. "12x" reads 12, and values
// beyond the int range saturate in LeadingInt.
int GridGetIntDefault(CSpreadGrid* grid, int col, int row, int fallback) {
    std::wstring text = GridGetText(grid, col, row);
    text.erase(std::remove(text.begin(), text.end(), L','), text.end());
    return text.empty() ? fallback : LeadingInt(text);
}

// Only a value exactly equal to UNDEF_VALUE shows undefinedText; any other value is printed with
// decimals fixed places, e.g. 3.14159 with 2 gives "3.14".
void GridSetDouble(CSpreadGrid* grid, int col, int row, int decimals, const std::wstring& undefinedText,
                   double value) {
    At(grid, col, row);
    grid->SetText(value == UNDEF_VALUE ? undefinedText : FormatFixed(value, decimals));
}

void GridSetText(CSpreadGrid* grid, int col, int row, const std::wstring& text) {
    At(grid, col, row);
    grid->SetText(text);
}

void GridSetInt(CSpreadGrid* grid, int col, int row, int value, const std::wstring& undefinedText) {
    At(grid, col, row);
    grid->SetText(value == UNDEF_INT ? undefinedText : std::to_wstring(value));
}

// Forwards unchanged to GridSetInt.
void GridSetIntOrText(CSpreadGrid* grid, int col, int row, int value, const std::wstring& undefinedText) {
    GridSetInt(grid, col, row, value, undefinedText);
}

// Only on == 1 checks the cell; any other value, such as 2 or -1, writes "0". This goes through
// SetValue, not SetText.
void GridSetCheck(CSpreadGrid* grid, int col, int row, int on) {
    At(grid, col, row);
    grid->SetValue(on == 1 ? L"1" : L"0");
}

// Positions like At, but sets the column first. A locked cell is left as it is and reports false,
// so a caller can tell which cells were cleared.
bool GridClearIfUnlocked(CSpreadGrid* grid, int col, int row) {
    grid->BlockMode = false;
    grid->Col = col;
    grid->Row = row;
    if (grid->GetLock()) return false;
    grid->SetText(std::wstring());
    return true;
}

// An inverted range clears nothing rather than being swapped, and the per-cell lock results are
// discarded. Columns form the outer loop.
void GridClearUnlocked(CSpreadGrid* grid, int col, int row, int col2, int row2) {
    if (col > col2 || row > row2) return;
    for (int c = col; c <= col2; ++c)
        for (int r = row; r <= row2; ++r)
            GridClearIfUnlocked(grid, c, r);
}

QColor GridGetBackColor(CSpreadGrid* grid, int col, int row) {
    At(grid, col, row);
    return grid->GetBackColor();
}

void GridSetBackColor(CSpreadGrid* grid, int col, int row, const QColor& colour) {
    At(grid, col, row);
    grid->SetBackColor(colour);
}

// BlockMode is on only for the one SetBackColor call and is turned off afterwards, so later
// single-cell calls are not widened to this block.
void GridSetBlockBackColor(CSpreadGrid* grid, int col, int row, int col2, int row2, const QColor& colour) {
    grid->Col = col;
    grid->Row = row;
    grid->Col2 = col2;
    grid->Row2 = row2;
    grid->BlockMode = true;
    grid->SetBackColor(colour);
    grid->BlockMode = false;
}

// The fore colour is set before GridSetDouble, which positions the cell again with At and then
// writes 4 decimals.
void GridSetDoubleWithColor(CSpreadGrid* grid, int col, int row, const QColor& colour,
                            const std::wstring& undefinedText, double value) {
    At(grid, col, row);
    grid->SetForeColor(colour);
    GridSetDouble(grid, col, row, 4, undefinedText, value);
}

void GridSetTextDefaultColor(CSpreadGrid* grid, int col, int row, const std::wstring& text) {
    At(grid, col, row);
    grid->SetForeColor(Qt::black);
    grid->SetText(text);
}

// The last parameter is not read; every call makes a static cell that holds the given text.
void GridSetCellType(CSpreadGrid* grid, int col, int row, const std::wstring& text, int) {
    At(grid, col, row);
    grid->SetTypeStatic();
    grid->SetText(text);
}

void GridSetDash(CSpreadGrid* grid, int col, int row) {
    At(grid, col, row);
    grid->SetTypeStatic();
    grid->SetForeColor(Qt::black);
    grid->SetText(L"－");
}

// The outputs are zeroed, then selection 0 is requested. Unless keepRaw is set, -1 on both columns
// (whole rows) becomes 1..GetMaxCols, -1 on both rows becomes 1..GetMaxRows, and all four at -1
// becomes the whole sheet. E.g. rows 3–5 selected whole give col 1 and col2 equal to the column
// count. The swaps at the end run even with keepRaw.
void GridGetSelectBlock(CSpreadGrid* grid, int& col, int& row, int& col2, int& row2, bool keepRaw) {
    col = row = col2 = row2 = 0;
    grid->GetSelection(0, col, row, col2, row2);
    if (!keepRaw) {
        const int cols = grid->GetMaxCols();
        const int rows = grid->GetMaxRows();
        if (col == -1 && col2 == -1 && row == -1 && row2 == -1) {
            col = 1;
            col2 = cols;
            row = 1;
            row2 = rows;
        } else if (col == -1 && col2 == -1) {
            col = 1;
            col2 = cols;
        } else if (row == -1 && row2 == -1) {
            row = 1;
            row2 = rows;
        }
    }
    if (col > col2) std::swap(col, col2);
    if (row > row2) std::swap(row, row2);
}

// When asked, every row's height (CSpreadGrid::ALL) is reset to 10.0.
void GridFitColumnWidth(CSpreadGrid* grid, bool resetRowHeights) {
    TableFitColumnWidth(grid);
    if (resetRowHeights) grid->SetRowHeight(CSpreadGrid::ALL, 10.0);
}

// The grid is sized to its contents first, so the widths and heights summed below are final. The
// vertical header's width, both frame edges and 2 spare pixels are added to the columns, and the
// horizontal header's height is added to the rows in the same way.
void GridFitMinimumSize(CSpreadGrid* grid) {
    grid->resizeColumnsToContents();
    grid->resizeRowsToContents();
    int width = grid->verticalHeader()->sizeHint().width() + 2 * grid->frameWidth() + 2;
    for (int c = 0; c < grid->columnCount(); ++c)
        width += grid->columnWidth(c);
    int height = grid->horizontalHeader()->sizeHint().height() + 2 * grid->frameWidth() + 2;
    for (int r = 0; r < grid->rowCount(); ++r)
        height += grid->rowHeight(r);
    grid->setMinimumSize(width, height);
}

// Success is judged by reading the clipboard back and comparing it with the text. A missing
// clipboard or a mismatch shows an error box with no parent and returns false.
bool CopyToClipboard(const std::wstring& text) {
    QClipboard* clipboard = QApplication::clipboard();
    const QString wanted = QString::fromStdWString(text);
    if (clipboard != nullptr) {
        clipboard->setText(wanted);
        if (clipboard->text() == wanted) return true;
    }
    GetUiService().MessageBox(nullptr, QStringLiteral("クリップボードのオープンに失敗しました。"),
                              QStringLiteral("Clipboard"), IUiService::Icon::Error);
    return false;
}

// Unlike GridFitMinimumSize, nothing is resized to contents and no 2 spare pixels are added. The
// current row heights are summed as they stand, and the height is fixed rather than made a
// minimum.
void GridFitHeight(CSpreadGrid* grid) {
    int h = 2 * grid->frameWidth() + grid->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < grid->rowCount(); ++r)
        h += grid->rowHeight(r);
    grid->setFixedHeight(h);
}
