#pragma once
// The grid of the stage dialogs: cells addressed 1-based by a current column and row (or a
// block), -1 for all columns or rows, -1000 and -999 for the two header lines (column -1000
// for the row header). Cells hold text, a lock, colours and a type (free text, integer, real,
// check box, fixed caption); locked cells refuse user edits. Changes made by the program raise
// no events; the user's edits, clicks, cell moves and keys do, unless events are switched off.
#include <string>
#include <vector>

#include <QColor>
#include <QTableWidget>

class CSpreadGrid : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int ALL = -1;
    static constexpr int HEADER = -1000;  // first header line (or the row header as a column)
    static constexpr int HEADER2 = -999;  // second header line
    enum CellType {
        TypeEdit = 0,
        TypeInteger = 1,
        TypeFloat = 2,
        TypeCheck = 3,
        TypeStatic = 4,
        TypeExp = 5
    };

    explicit CSpreadGrid(QWidget* parent = nullptr);

    // ---- size ----
    int GetMaxCols() const { return columnCount(); }
    void SetMaxCols(int n);
    int GetMaxRows() const { return rowCount(); }
    void SetMaxRows(int n);
    // The last row that holds any text (0 for none).
    int GetDataRowCnt() const;

    // ---- the current cell or block ----
    int Col = 1;
    int Row = 1;
    int Col2 = 1;
    int Row2 = 1;
    bool BlockMode = false;  // writes apply to the block Col..Col2, Row..Row2

    std::wstring GetText() const;
    void SetText(const std::wstring& text);
    // "1" or "0" for check cells; the text for others.
    std::wstring GetValue() const;
    void SetValue(const std::wstring& value);
    bool GetLock() const;
    void SetLock(bool lock);
    QColor GetBackColor() const;
    void SetBackColor(const QColor& colour);
    QColor GetForeColor() const;
    void SetForeColor(const QColor& colour);
    CellType GetCellType() const;
    // Types of the current cell, column (row -1) or block. Undefined bounds are not tested.
    void SetTypeEdit(int maxBytes = 0);
    void SetTypeInteger(int minValue, int maxValue);
    void SetTypeFloat(int decimals, double minValue, double maxValue);
    // A real shown in exponent form with the given mantissa decimals (1.000E-5), as permeabilities.
    void SetTypeExp(int decimals);
    void SetTypeCheck();
    void SetTypeStatic();
    int GetTypeFloatDecimals() const;
    void SetTypeFloatDecimals(int decimals);
    bool GetColHidden() const;
    void SetColHidden(bool hidden);
    bool GetRowHidden() const;
    void SetRowHidden(bool hidden);

    // ---- the whole grid ----
    QColor GetLockBackColor() const { return m_lockBack; }
    void SetLockBackColor(const QColor& colour);
    QColor GetShadowColor() const { return m_shadow; }
    void SetShadowColor(const QColor& colour);
    QColor GetShadowTextColor() const { return m_shadowText; }
    void SetShadowTextColor(const QColor& colour);
    int GetActiveCol() const { return currentColumn() + 1; }
    int GetActiveRow() const { return currentRow() + 1; }
    bool IsEditMode() const { return state() == QAbstractItemView::EditingState; }
    // Widths and heights in the measuring unit: 0 and 1 characters and points, 2 twips.
    int UnitType = 0;
    double GetColWidth(int col) const;
    void SetColWidth(int col, double width);
    double GetRowHeight(int row) const;
    void SetRowHeight(int row, double height);
    int GetRowHeaderCols() const { return 1; }
    // Width and height of the cell area in twips.
    void GetClientArea(int& width, int& height) const;
    void SetRedraw(bool on);
    bool GetEventsEnabled() const { return m_events; }
    void SetEventsEnabled(bool on) { m_events = on; }

    // ---- selection, clipboard, rows ----
    // Block `index` of the selection; whole rows report columns -1, whole columns rows -1. With
    // nothing selected the active cell.
    bool GetSelection(int index, int& col, int& row, int& col2, int& row2) const;
    void SetActiveCell(int col, int row);
    void SetSelection(int col, int row, int col2, int row2);
    // The selection as tab-separated lines.
    std::wstring SelectionText() const;
    void ClipboardCopy();
    void ClipboardCut();
    // Pastes tab-separated text from the active cell (the selection's corner) into unlocked
    // cells; values that a cell's type refuses are skipped.
    void ClipboardPaste();
    void PasteText(const std::wstring& text);
    // Inserts count empty rows before row; the grid grows rather than push rows with data out.
    void InsertRows(int row, int count);
    // Deletes count rows from row; empty rows at the end keep the row count.
    void DeleteRows(int row, int count);
    void Refresh();

    // The widest text a number column's type and bounds allow ("-99999.999" for three decimals
    // from -99999.999 to 99999.999), empty for other columns and for open bounds. Column 1-based.
    std::wstring WidestNumberText(int col) const;
    // Tells the user why an entry into cell (col, row) was refused: the message under the caption
    // "入力確認", then the cell is the current one again. For the stages' own checks of a cell,
    // after they have put its value back.
    void RefuseEntry(int col, int row, const std::wstring& message);
    // The message of an entry that the cell's number type refuses: the numeric edit box's, with
    // the column's range in its decimals. Empty when the cell takes the text or is not a number
    // cell.
    std::wstring RefusalMessage(int col, int row, const std::wstring& text) const;

    // Whether the cell accepts the text as its type requires (used for typing and pasting). While
    // typing a real takes no more decimals than its column shows (decimals < 0: any).
    static bool TypeAccepts(CellType type, const std::wstring& text, int maxBytes, bool finished,
                            int decimals = -1);

signals:
    void ButtonClicked(int col, int row, int down);
    void Change(int col, int row);
    void Click(int col, int row);
    // Set *cancel to stay in the old cell.
    void LeaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    // Set *key to 0 to swallow the key.
    void KeyDown(int* key, int shift);
    void KeyUp(int* key, int shift);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // Sized to contents, a number column is as wide as the widest value it allows, not only as
    // the values it holds: a number typed or picked later keeps all its digits.
    int sizeHintForColumn(int column) const override;

private:
    friend class CSpreadGridDelegate;
    struct CellFormat {
        CellType type = TypeEdit;
        int decimals = 2;
        double minValue = -9e32;
        double maxValue = -9e32;
        int maxBytes = 0;
        bool lock = false;
        QColor back;  // invalid: white, or the lock colour while locked
        QColor fore;  // invalid: black
    };

    QTableWidgetItem* Item(int r, int c) const;  // 0-based, created on demand
    void MakeItem(int r, int c) const;
    CellFormat Format(int r, int c) const;
    void SetFormat(int r, int c, const CellFormat& f);
    static void ApplyFormat(QTableWidgetItem* it, const CellFormat& f);
    // The data cells a write applies to, 0-based; empty for a header address.
    std::vector<std::pair<int, int>> Targets() const;
    // The first selected block (the active cell without one), 1-based, with a whole row or
    // column spread over the grid.
    bool GetSelectedCells(int& col, int& row, int& col2, int& row2) const;
    template <typename F>
    void Apply(F change);
    void SetCellText(int r, int c, const std::wstring& text);
    std::wstring CellText(int r, int c) const;
    void SetHeaderLine(int c, int line, const std::wstring& text);
    void UpdateHeaders();
    void UpdateStyle();
    // A user's entry: checked, formatted, stored, announced. False when the type refuses it;
    // `refusal` then gets the message for the user, if the refusal has one.
    bool CommitUserText(int r, int c, const std::wstring& text, std::wstring* refusal = nullptr);
    static std::wstring FormatRefusal(const CellFormat& f, const std::wstring& text);
    void ToggleCheck(int r, int c);
    int PxPerWidthUnit() const;

    std::vector<CellFormat> m_colDefaults;
    std::vector<std::wstring> m_header[2];
    std::vector<std::wstring> m_rowHeader;
    QColor m_lockBack = QColor(255, 255, 184);
    QColor m_shadow = QColor(219, 255, 255);
    QColor m_shadowText = Qt::black;
    bool m_events = true;
    bool m_inLeave = false;
    bool m_refusing = false;  // a refusal's message is up: the editor's focus loss commits nothing
};
