/*
 * A result list table. CResultListModel holds the rows: its first CHECK_COLUMNS columns are check
 * boxes and the remaining columns are numbers with per-column decimals, colours and lock state.
 * Its public methods take 1-based column and row numbers and turn them into Qt's 0-based indices.
 * CResultListGrid shows the model, paints cells through a delegate and toggles checks on a click
 * or Space. When m_events is set it emits Click, ButtonClicked and LeaveCell, and m_quiet keeps
 * LeaveCell quiet while the code itself moves the current cell.
 */
#include "stage/results/CResultListGrid.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include "core/base/NumericValues.h"
#include "stage/controls/NumberText.h"
#include "stage/controls/TableLook.h"

namespace {
constexpr int CHECKS = CResultListModel::CHECK_COLUMNS;
}  // namespace

// ---- the rows ----

CResultListModel::CResultListModel(QObject* parent) : QAbstractTableModel(parent) {
    // Every column shows two decimals until SetDecimals says otherwise.
    m_decimals.fill(2);
}

// Columns and rows are 1-based: (1, 1) is the top-left cell.
bool CResultListModel::IsCell(int column, int row) const {
    return column >= 1 && column <= COLUMN_COUNT && row >= 1 && row <= GetRowCount();
}

// Replaces all rows, and reports the size change only as rows removed or added at the end.
void CResultListModel::SetRows(std::vector<Row> rows) {
    const int old = GetRowCount();
    const int n = static_cast<int>(rows.size());
    // Rows added or removed at the end, as a table widget does, so that the view keeps its
    // current cell where the row still exists.
    if (n < old) {
        beginRemoveRows(QModelIndex(), n, old - 1);
        m_rows = std::move(rows);
        endRemoveRows();
    } else if (n > old) {
        beginInsertRows(QModelIndex(), old, n - 1);
        m_rows = std::move(rows);
        endInsertRows();
    } else {
        m_rows = std::move(rows);
    }
    // The whole table is marked changed, because kept rows may hold new values even when the count
    // is the same.
    if (n > 0) emit dataChanged(index(0, 0), index(n - 1, COLUMN_COUNT - 1));
}

void CResultListModel::SetDecimals(int column, int decimals) {
    // An out-of-range column or an unchanged value returns early and emits nothing.
    if (column < 1 || column > COLUMN_COUNT || m_decimals[column - 1] == decimals) return;
    m_decimals[column - 1] = decimals;
    if (GetRowCount() > 0) emit dataChanged(index(0, column - 1), index(GetRowCount() - 1, column - 1));
}

void CResultListModel::SetColumnBack(int column, const QColor& back) {
    if (column < 1 || column > COLUMN_COUNT || m_columnBack[column - 1] == back) return;
    m_columnBack[column - 1] = back;
    if (GetRowCount() > 0) emit dataChanged(index(0, column - 1), index(GetRowCount() - 1, column - 1));
}

void CResultListModel::SetColumnLock(int column, bool lock) {
    if (column < 1 || column > COLUMN_COUNT || m_columnLock[column - 1] == lock) return;
    m_columnLock[column - 1] = lock;
    if (GetRowCount() > 0) emit dataChanged(index(0, column - 1), index(GetRowCount() - 1, column - 1));
}

bool CResultListModel::GetColumnLock(int column) const {
    return column >= 1 && column <= COLUMN_COUNT && m_columnLock[column - 1];
}

void CResultListModel::SetHeaderText(int column, int line, const std::wstring& text) {
    if (column < 1 || column > COLUMN_COUNT || line < 1 || line > 2) return;
    std::wstring& held = m_header[line - 1][column - 1];
    if (held == text) return;
    held = text;
    emit headerDataChanged(Qt::Horizontal, column - 1, column - 1);
}

std::wstring CResultListModel::GetHeaderText(int column, int line) const {
    if (column < 1 || column > COLUMN_COUNT || line < 1 || line > 2) return std::wstring();
    return m_header[line - 1][column - 1];
}

std::wstring CResultListModel::GetCellText(int column, int row) const {
    if (!IsCell(column, row)) return std::wstring();
    const Row& r = m_rows[row - 1];
    // Check columns read as "1" or "0". Value column CHECKS + 1 reads values[0].
    if (column <= CHECKS) return r.checked[column - 1] ? L"1" : L"0";
    const double value = r.values[column - 1 - CHECKS];
    // An undefined value shows as an empty cell.
    return value == UNDEF_VALUE ? std::wstring() : FormatFixed(value, m_decimals[column - 1]);
}

QColor CResultListModel::GetForeColor(int column, int row) const {
    if (IsCell(column, row) && column > CHECKS) {
        // A cell colour of 0 means "none", so a cell cannot set a fully transparent black.
        const QRgb own = m_rows[row - 1].fore[column - 1 - CHECKS];
        if (own != 0) return QColor::fromRgb(own);
    }
    return QColor(Qt::black);
}

QColor CResultListModel::GetBackColor(int column, int row) const {
    if (IsCell(column, row) && column > CHECKS) {
        const QRgb own = m_rows[row - 1].back[column - 1 - CHECKS];
        if (own != 0) return QColor::fromRgb(own);
    }
    // Background order: the cell's own colour, then the column colour, then the lock colour for a
    // locked column, then white.
    if (column < 1 || column > COLUMN_COUNT) return QColor(Qt::white);
    const QColor& back = m_columnBack[column - 1];
    if (back.isValid()) return back;
    return m_columnLock[column - 1] ? m_lockBack : QColor(Qt::white);
}

bool CResultListModel::IsChecked(int column, int row) const {
    return IsCell(column, row) && column <= CHECKS && m_rows[row - 1].checked[column - 1];
}

// Only check columns can be set, and an unchanged state emits nothing.
void CResultListModel::SetChecked(int column, int row, bool on) {
    if (!IsCell(column, row) || column > CHECKS) return;
    bool& held = m_rows[row - 1].checked[column - 1];
    if (held == on) return;
    held = on;
    const QModelIndex cell = index(row - 1, column - 1);
    emit dataChanged(cell, cell);
}

int CResultListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : GetRowCount();
}

int CResultListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : COLUMN_COUNT;
}

QVariant CResultListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return QVariant();
    const int column = index.column() + 1;
    const int row = index.row() + 1;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return QString::fromStdWString(GetCellText(column, row));
        case Qt::ForegroundRole:
            return GetForeColor(column, row);
        case Qt::BackgroundRole:
            return GetBackColor(column, row);
        default:
            return QVariant();
    }
}

QVariant CResultListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= COLUMN_COUNT)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignCenter);
    if (role != Qt::DisplayRole) return QVariant();
    QString text = QString::fromStdWString(m_header[0][section]);
    // The second header line is added on a new line only when it is not empty.
    if (!m_header[1][section].empty())
        text += QLatin1Char('\n') + QString::fromStdWString(m_header[1][section]);
    return text;
}

// The flags allow no editing; checks change only through ToggleCheck.
Qt::ItemFlags CResultListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// ---- the table ----

namespace {
class ResultListDelegate : public QStyledItemDelegate {
public:
    ResultListDelegate(CResultListGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const CResultListModel& model = *m_grid->Model();
        const int column = index.column() + 1;
        const int row = index.row() + 1;
        PaintGridCell(m_grid, p, option, index, model.GetBackColor(column, row),
                      model.GetForeColor(column, row), column <= CHECKS, false);
    }

private:
    CResultListGrid* m_grid;
};
}  // namespace

CResultListGrid::CResultListGrid(QWidget* parent) : QTableView(parent), m_model(new CResultListModel(this)) {
    setModel(m_model);
    setItemDelegate(new ResultListDelegate(this));
    // No in-place editing; selection covers one whole row at a time.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSectionsClickable(true);
    verticalHeader()->setMinimumSectionSize(4);
    verticalHeader()->setDefaultSectionSize(20);
    SetShadowColor(QColor(219, 255, 255));
}

void CResultListGrid::SetShadowColor(const QColor& colour) {
    ApplyGridHeaderStyle(this, colour, Qt::black);
}

// m_quiet stops currentChanged from emitting LeaveCell for this move; the earlier value is
// restored, so nested calls stay quiet.
void CResultListGrid::SetActiveCell(int col, int row) {
    if (col < 1 || row < 1 || col > GetMaxCols() || row > GetMaxRows()) return;
    const bool was = m_quiet;
    m_quiet = true;
    setCurrentIndex(m_model->index(row - 1, col - 1));
    m_quiet = was;
}

void CResultListGrid::SetRedraw(bool on) {
    setUpdatesEnabled(on);
    if (on) viewport()->update();
}

void CResultListGrid::FitColumnWidth() {
    TableFitColumnWidth(this);
}

// Copies the selected rows in row order, with tab-separated cells and CRLF line ends.
std::wstring CResultListGrid::SelectionText() const {
    std::vector<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        rows.push_back(i.row() + 1);
    std::sort(rows.begin(), rows.end());
    if (rows.empty()) {
        // Nothing selected: the current cell alone.
        return currentIndex().isValid() ? m_model->GetCellText(GetActiveCol(), GetActiveRow()) + L"\r\n"
                                        : std::wstring();
    }
    std::wstring out;
    for (int r : rows) {
        for (int c = 1; c <= GetMaxCols(); ++c) {
            if (c > 1) out += L'\t';
            out += m_model->GetCellText(c, r);
        }
        out += L"\r\n";
    }
    return out;
}

// Takes 0-based row and column. Value columns, locked check columns and rows out of range are
// ignored. ButtonClicked reports the new state as 1 or 0.
void CResultListGrid::ToggleCheck(int r, int c) {
    const int column = c + 1;
    const int row = r + 1;
    if (column > CHECKS || row < 1 || row > GetMaxRows() || m_model->GetColumnLock(column)) return;
    const bool on = !m_model->IsChecked(column, row);
    m_model->SetChecked(column, row, on);
    if (m_events) emit ButtonClicked(column, row, on ? 1 : 0);
}

// The base handler runs first, so the current cell and LeaveCell come before Click. Then a left
// click on a check column toggles it.
void CResultListGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    QTableView::mousePressEvent(event);
    if (!index.isValid() || event->button() != Qt::LeftButton) return;
    if (m_events) emit Click(index.column() + 1, index.row() + 1);
    ToggleCheck(index.row(), index.column());
}

void CResultListGrid::keyPressEvent(QKeyEvent* event) {
    // Copy puts the selection text on the clipboard and goes no further.
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(QString::fromStdWString(SelectionText()));
        return;
    }
    const QModelIndex current = currentIndex();
    // Space toggles the current check cell.
    if (event->key() == Qt::Key_Space && current.isValid() && current.column() < CHECKS) {
        ToggleCheck(current.row(), current.column());
        return;
    }
    // Enter moves one row down in the same column; on the last row it does nothing. With no
    // current cell, row -1 becomes row 0 and column -1 becomes column 0, the first cell.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (current.row() + 1 < GetMaxRows())
            setCurrentIndex(m_model->index(current.row() + 1, std::max(current.column(), 0)));
        return;
    }
    QTableView::keyPressEvent(event);
}

void CResultListGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // No LeaveCell for quiet moves, with events off or when there was no previous cell; -1 marks a
    // move to no cell.
    if (m_quiet || !m_events || !previous.isValid()) return;
    emit LeaveCell(previous.column() + 1, previous.row() + 1, current.isValid() ? current.column() + 1 : -1,
                   current.isValid() ? current.row() + 1 : -1);
}
