/*
 * Builds the coordinate grid's context menu, reads the clipboard text and runs one menu command on
 * a grid. RunGridCommand takes the selected row block and switches the grid's change events off.
 * It checks the row limit before any change, so a refused command leaves the grid as it was. It
 * then applies the command, restores the events to their earlier state and reports whether the
 * count of data rows moved. Paste and insert-copied size their rows from the clipboard's line
 * count.
 */
#include "stage/commands/GridContextMenu.h"

#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"

namespace {

// Lines of a clipboard text; a final line break ends the last line rather than starting one.
int CountLines(const std::wstring& text) {
    // Empty text is zero lines, so an insert of copied rows does nothing. Some examples: "a CR LF
    // b" gives 2. "a LF b LF" gives 2, because its final break is at the very end. "a LF LF b"
    // gives 3, counting its empty line.
    if (text.empty()) return 0;
    int lines = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        // A CR LF pair counts once: the CR is skipped and its LF counts, while a lone CR still
        // counts as a break.
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
        if ((text[i] == L'\n' || text[i] == L'\r') && i + 1 < text.size()) ++lines;
    }
    return lines;
}

QString RowLimitText(int maxRows) {
    return QStringLiteral("座標は %1 行までです。行数が上限を超えるため実行できません。").arg(maxRows);
}

// The selected block's rows, the active cell's without a selection.
void SelectedRows(CSpreadGrid* grid, int& row, int& row2, int& col, int& col2) {
    GridGetSelectBlock(grid, col, row, col2, row2, false);
    // A row below 1 means no block was selected, so the active row stands in, never less than 1.
    if (row < 1) row = std::max(1, grid->GetActiveRow());
    // Keeps row2 - row + 1, the count that insert and delete use, at least 1.
    if (row2 < row) row2 = row;
}

}  // namespace

QMenu* CreateGridMenu(QWidget* parent, bool copyOnly) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(copyOnly ? QStringLiteral("menu3031") : QStringLiteral("menu3030"));
    // Each action's data is its command id, which the caller reads back and passes to
    // RunGridCommand.
    auto add = [menu](int id, const QString& text) { menu->addAction(text)->setData(id); };
    if (copyOnly) {
        add(ID_GRID_COPY, QStringLiteral("コピー (&C)"));
        return menu;
    }
    add(ID_GRID_CUT, QStringLiteral("切り取り (&X)"));
    add(ID_GRID_COPY, QStringLiteral("コピー (&C)"));
    add(ID_GRID_PASTE, QStringLiteral("貼り付け (&V)"));
    menu->addSeparator();
    add(ID_GRID_INSERT_COPIED, QStringLiteral("コピーした座標の挿入 (&E)"));
    menu->addSeparator();
    add(ID_GRID_INSERT, QStringLiteral("挿入 (&I)"));
    add(ID_GRID_DELETE, QStringLiteral("削除 (&D)"));
    return menu;
}

std::wstring GridClipboardText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text().toStdWString() : std::wstring();
}

GridMenuResult RunGridCommand(CSpreadGrid* grid, int command, int maxRows, const std::wstring& clipboard) {
    GridMenuResult result;
    if (grid == nullptr) return result;
    int row = 0, row2 = 0, col = 0, col2 = 0;
    SelectedRows(grid, row, row2, col, col2);
    const int dataBefore = grid->GetDataRowCnt();
    // The earlier state is restored afterwards rather than forcing events on. Every case ends in
    // break, so the restore always runs.
    const bool events = grid->GetEventsEnabled();
    grid->SetEventsEnabled(false);
    switch (command) {
        case ID_GRID_COPY:
            grid->ClipboardCopy();
            break;
        case ID_GRID_CUT:
            grid->ClipboardCut();
            result.done = true;
            break;
        case ID_GRID_PASTE: {
            const int lines = CountLines(clipboard);
            // Paste overwrites from the block's first row, so its last row is row + lines - 1. Row
            // 98 with 4 lines reaches 101 and is refused under a limit of 100.
            if (row + lines - 1 > maxRows) {
                result.refusal = RowLimitText(maxRows);
                break;
            }
            // The selection shrinks to one cell so the paste starts at the block's top-left cell.
            grid->SetActiveCell(std::max(1, col), row);
            grid->SetSelection(std::max(1, col), row, std::max(1, col), row);
            grid->PasteText(clipboard);
            result.done = true;
            break;
        }
        case ID_GRID_INSERT_COPIED: {
            // The copied rows go in as a list insert before the block's first row.
            const int lines = CountLines(clipboard);
            if (lines == 0) break;
            // Inserted rows push the data down, and an insert below the data counts the rows above
            // it as taken. Under a limit of 100, 90 data rows plus 12 lines make 102 and are
            // refused. Row 95 on 10 data rows with 8 lines gives 94 + 8 = 102, also refused.
            if (std::max(dataBefore, row - 1) + lines > maxRows) {
                result.refusal = RowLimitText(maxRows);
                break;
            }
            grid->InsertRows(row, lines);
            grid->SetActiveCell(1, row);
            grid->SetSelection(1, row, 1, row);
            grid->PasteText(clipboard);
            // Rows pasted without both coordinates stay as the user gave them; the grid keeps
            // its limit.
            if (grid->GetMaxRows() > maxRows) grid->SetMaxRows(maxRows);
            result.done = true;
            break;
        }
        case ID_GRID_INSERT: {
            const int count = row2 - row + 1;
            // Only an insert at or above the last data row pushes data down. With 99 data rows and
            // rows 10 to 12 selected, the total is 102, refused under 100. An insert below the
            // data is never refused.
            if (dataBefore >= row && dataBefore + count > maxRows) {
                result.refusal = RowLimitText(maxRows);
                break;
            }
            grid->InsertRows(row, count);
            if (grid->GetMaxRows() > maxRows) grid->SetMaxRows(maxRows);
            result.done = true;
            break;
        }
        case ID_GRID_DELETE:
            grid->DeleteRows(row, row2 - row + 1);
            // Deleting shrinks the grid, so it is grown back to the limit.
            if (grid->GetMaxRows() < maxRows) grid->SetMaxRows(maxRows);
            result.done = true;
            break;
        default:
            break;
    }
    grid->SetEventsEnabled(events);
    // Compares data rows only, so a paste that merely overwrites filled rows leaves this false
    // even though done is true.
    result.rowsChanged = grid->GetDataRowCnt() != dataBefore;
    return result;
}
