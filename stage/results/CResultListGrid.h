#pragma once
// The table of a result list page: the slip circles of one list, a row each, in a table view over
// a compact table of their values. Texts are written only when a cell is painted or read, so a
// list of thousands of circles fills at once. Columns and rows are 1-based as in the other grids
// of the stages: columns 1 and 2 hold check boxes, 3 to 12 numbers; header line 1 and 2 above.
// Only the check boxes take the user's input; changes made by the program raise no events.
#include <array>
#include <string>
#include <vector>

#include <QAbstractTableModel>
#include <QColor>
#include <QTableView>

class CResultListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum { COLUMN_COUNT = 12, CHECK_COLUMNS = 2, VALUE_COLUMNS = COLUMN_COUNT - CHECK_COLUMNS };

    // One circle. An undefined value (-9e32) shows as an empty cell.
    struct Row {
        std::array<bool, CHECK_COLUMNS> checked{};
        std::array<double, VALUE_COLUMNS> values{};  // columns 3 to 12
        // Colours of the cells that set their own, as qRgb (0: black text, the column's background).
        std::array<QRgb, VALUE_COLUMNS> fore{};
        std::array<QRgb, VALUE_COLUMNS> back{};
        // By column, 3 to 12.
        double& Value(int column) { return values[static_cast<size_t>(column - 1 - CHECK_COLUMNS)]; }
        QRgb& Fore(int column) { return fore[static_cast<size_t>(column - 1 - CHECK_COLUMNS)]; }
        QRgb& Back(int column) { return back[static_cast<size_t>(column - 1 - CHECK_COLUMNS)]; }
    };

    explicit CResultListModel(QObject* parent = nullptr);

    // The rows replace those shown; rows kept in place keep the view's current cell.
    void SetRows(std::vector<Row> rows);
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    // Decimals of a number column.
    void SetDecimals(int column, int decimals);
    // Background of the cells of a column without their own (invalid: the lock colour when the
    // column is locked, else white). A locked column's check boxes refuse the user.
    void SetColumnBack(int column, const QColor& back);
    void SetColumnLock(int column, bool lock);
    bool GetColumnLock(int column) const;
    void SetLockBackColor(const QColor& colour) { m_lockBack = colour; }
    // Header line 1 or 2 of a column; the shown header is both lines, the second under the first.
    void SetHeaderText(int column, int line, const std::wstring& text);
    std::wstring GetHeaderText(int column, int line) const;

    std::wstring GetCellText(int column, int row) const;
    QColor GetForeColor(int column, int row) const;
    QColor GetBackColor(int column, int row) const;
    bool IsChecked(int column, int row) const;
    void SetChecked(int column, int row, bool on);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool IsCell(int column, int row) const;

    std::vector<Row> m_rows;
    std::array<int, COLUMN_COUNT> m_decimals{};
    std::array<QColor, COLUMN_COUNT> m_columnBack;
    std::array<bool, COLUMN_COUNT> m_columnLock{};
    std::array<std::wstring, COLUMN_COUNT> m_header[2];
    QColor m_lockBack = QColor(255, 255, 184);
};

class CResultListGrid : public QTableView {
    Q_OBJECT
public:
    explicit CResultListGrid(QWidget* parent = nullptr);

    CResultListModel* Model() const { return m_model; }
    int GetMaxRows() const { return m_model->GetRowCount(); }
    int GetMaxCols() const { return CResultListModel::COLUMN_COUNT; }
    int GetActiveCol() const { return currentIndex().column() + 1; }
    int GetActiveRow() const { return currentIndex().row() + 1; }
    // Moves the current cell without a LeaveCell.
    void SetActiveCell(int col, int row);
    void SetShadowColor(const QColor& colour);
    void SetRedraw(bool on);
    bool GetEventsEnabled() const { return m_events; }
    void SetEventsEnabled(bool on) { m_events = on; }
    // The columns share the width of the table (98 % of it) unless they already fill 98-100 %.
    void FitColumnWidth();
    // The selected rows as tab-separated lines, check boxes as "1" and "0".
    std::wstring SelectionText() const;

signals:
    void ButtonClicked(int col, int row, int down);
    void Click(int col, int row);
    void LeaveCell(int col, int row, int newCol, int newRow);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void ToggleCheck(int r, int c);

    CResultListModel* m_model;
    bool m_events = true;
    bool m_quiet = false;
};
