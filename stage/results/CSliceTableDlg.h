#pragma once
// The frame that the slice tables of the slice information share: a read-only grid with the
// header and value colours, a "CP" button that copies the table as text, "閉じる", a window that
// grows only in height, and the key handling each table asks for. A table fills its grid once at
// opening and builds its copied text from the same values.
#include <map>
#include <string>

#include <QDialog>

class CExpButton;
class CGroupHeader;
class CSpreadGrid;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

class CSliceTableDlg : public QDialog {
    Q_OBJECT
public:
    // The colours of the tables, 0xBBGGRR.
    enum : unsigned { HEADER_COLOUR = 0xFFFFDB, VALUE_COLOUR = 0xB8FFFF, GREY = 0xCFCFCF };
    // EscIgnored: Esc does not close the table. EnterNext: Enter moves the focus on unless it is
    // on "閉じる", and Esc closes. Plain: Enter and Esc both close, as the close button does.
    enum class Keys { EscIgnored, EnterNext, Plain };

    CSpreadGrid* Grid() const { return m_grid; }
    CExpButton* CopyButton() const { return m_copy; }
    QPushButton* CloseButton() const { return m_close; }
    // The text "CP" puts on the clipboard; empty when the table has nothing to copy.
    virtual std::wstring GetCopyText() const = 0;
    void OnCopy();
    // Rows the row-header cell of a row spans (1 when it spans none).
    int GetRowHeaderSpan(int row) const;
    // The row height that one line of text takes.
    int DefaultRowHeight() const { return m_defaultRowHeight; }

protected:
    CSliceTableDlg(const QString& caption, int resourceId, int gridId, Keys keys, int extraHeight,
                   QWidget* parent);

    // Columns, colours and the look of a read-only table.
    void SetUpGrid(int columns);
    // Header lines of a column; "\n" breaks a line.
    void SetHeader(int column, const std::wstring& first, const std::wstring& second = std::wstring());
    // A caption across the columns first..first + count - 1 (1-based) above their own captions.
    void SetGroup(int first, int count, const QString& caption);
    // The caption of the corner above the row headers.
    void SetCornerText(const QString& text);
    // Row-header cell of row spanning count rows: the rows under it show no number of their own.
    void SpanRowHeader(int row, int count, const std::wstring& text);
    void SetRowHeader(int row, const std::wstring& text);
    // The table gets the rows, every cell emptied and painted the value colour.
    void PrepareRows(int rows);
    // The rows as copied text: each row's header and its first columns, tab-separated, a line each.
    std::wstring RowsText(int columns) const;
    // Sizes the window to the table and fixes its width; the height may grow by extraHeight.
    void FinishOpening();
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

    QVBoxLayout* m_root = nullptr;
    QHBoxLayout* m_bottom = nullptr;  // copy button first, "閉じる" last

private:
    CSpreadGrid* m_grid = nullptr;
    CGroupHeader* m_header = nullptr;
    CExpButton* m_copy = nullptr;
    QPushButton* m_close = nullptr;
    Keys m_keys;
    int m_extraHeight;
    int m_defaultRowHeight = 0;
    bool m_fitted = false;
    std::map<int, int> m_spans;
};

// Text of a value with fixed decimals; the given text for the undefined value.
std::wstring SliceValueText(double value, int decimals, const std::wstring& undefinedText = std::wstring());
