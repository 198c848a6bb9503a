/*
 * A QTableWidget driven through cursor fields: Col, Row, Col2 and Row2 are 1-based, ALL and HEADER
 * are special values, and BlockMode says whether the second corner counts. The property-like
 * getters and setters act on the cell, block, header or whole columns those fields name. Each
 * cell's format is stored in its item under custom roles. m_colDefaults holds the format given to
 * items made later in that column. While typing, a cell's editor filters keys with TypeAccepts in
 * its unfinished form. A finished entry goes through CommitUserText, which checks it, stores it
 * through SetCellText and emits Change. Refusals with a message go to RefuseEntry. Every signal is
 * guarded by m_events.
 */
#include "stage/controls/CSpreadGrid.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QValidator>

#include "core/base/NumericValues.h"
#include "stage/controls/ExpEditRules.h"
#include "stage/controls/NumberText.h"
#include "stage/controls/TabText.h"
#include "stage/controls/TableLook.h"
#include "stage/controls/UiService.h"

namespace {

// The roles start above Qt::UserRole, so they do not clash with the roles Qt uses for text and
// display.
enum Role {
    RoleType = Qt::UserRole + 1,
    RoleDecimals,
    RoleMin,
    RoleMax,
    RoleMaxBytes,
    RoleLock,
    RoleBack,
    RoleFore,
};

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// Digits with an optional leading minus and, for reals, one point.
bool NumberChars(const std::wstring& text, bool real) {
    // A second point makes ++points 2, so "1.2.3" is refused, and a point without real is refused
    // as well.
    int points = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        // A minus is allowed only as the first character. A lone "-" passes here; HasDigit tells
        // it apart later. Example: "-1.5" passes as a real, "1-2" fails.
        if (IsDigit(c) || (c == L'-' && i == 0)) continue;
        if (real && c == L'.' && ++points == 1) continue;
        return false;
    }
    return true;
}

// What may be typed of a number in exponent form: digits, signs, a point, the exponent mark.
bool ExpChars(const std::wstring& text) {
    return std::all_of(text.begin(), text.end(), [](wchar_t c) {
        // This checks only the set of characters, in any order. Whether the entry reads as a
        // number is left to ReadNumberText once it is finished.
        return IsDigit(c) || c == L'-' || c == L'+' || c == L'.' || c == L'e' || c == L'E' || c == L' ';
    });
}

bool HasDigit(const std::wstring& text) {
    return std::any_of(text.begin(), text.end(), IsDigit);
}

class CellValidator : public QValidator {
public:
    CellValidator(CSpreadGrid::CellType type, int maxBytes, int decimals, QObject* parent)
        : QValidator(parent), m_type(type), m_maxBytes(maxBytes), m_decimals(decimals) {}
    State validate(QString& input, int&) const override {
        // With finished false, partial entries such as "" or "-" pass while typing. Decimals limit
        // the digits after a real's point. The cursor position is not used.
        const bool ok = CSpreadGrid::TypeAccepts(m_type, input.toStdWString(), m_maxBytes, false, m_decimals);
        // No Intermediate state is returned, so a keystroke that would make the text fail is
        // simply refused.
        return ok ? Acceptable : Invalid;
    }

private:
    CSpreadGrid::CellType m_type;
    int m_maxBytes;
    int m_decimals;
};

}  // namespace

// Paints cells with their own colours and check boxes, and edits them through a line edit that
// lets only what the cell's type accepts through.
class CSpreadGridDelegate : public QStyledItemDelegate {
public:
    explicit CSpreadGridDelegate(CSpreadGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const CSpreadGrid::CellFormat f = m_grid->Format(index.row(), index.column());
        // Background precedence: the cell's own colour, then the grid's locked colour for a locked
        // cell, then white.
        const QColor back = f.back.isValid() ? f.back : (f.lock ? m_grid->m_lockBack : QColor(Qt::white));
        const bool number = f.type == CSpreadGrid::TypeInteger || f.type == CSpreadGrid::TypeFloat;
        // Check cells are drawn as check boxes. Integer and real cells are flagged as numbers for
        // PaintGridCell.
        PaintGridCell(m_grid, p, option, index, back, f.fore, f.type == CSpreadGrid::TypeCheck, number);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        const CSpreadGrid::CellFormat f = m_grid->Format(index.row(), index.column());
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        // The validator is a child of the editor and goes with it.
        edit->setValidator(new CellValidator(f.type, f.maxBytes, f.decimals, edit));
        return edit;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        const std::wstring text = static_cast<QLineEdit*>(editor)->text().toStdWString();
        std::wstring refusal;
        // On success CommitUserText has already stored the text and emitted Change. On refusal the
        // cell keeps its text.
        if (m_grid->CommitUserText(index.row(), index.column(), text, &refusal)) return;
        // An empty refusal means a locked or static cell, or text that fails only the finished
        // form test, such as a lone "-". These only beep.
        if (refusal.empty())
            QApplication::beep();
        else
            m_grid->RefuseEntry(index.column() + 1, index.row() + 1, refusal);
    }

protected:
    // While a refusal's message is up the editor loses the focus to it; committing and closing
    // it then would show the message again and close the editor under the first commit.
    bool eventFilter(QObject* object, QEvent* event) override {
        // Returning false leaves the event unfiltered: the delegate's own commit-and-close on
        // focus loss is skipped, and the editor stays open.
        if (m_grid->m_refusing && (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide))
            return false;
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    CSpreadGrid* m_grid;
};

CSpreadGrid::CSpreadGrid(QWidget* parent) : QTableWidget(parent) {
    setItemDelegate(new CSpreadGridDelegate(this));
    // AnyKeyPressed lets typing on a selected cell start an edit straight away.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // A minimum section size of 4 allows very low rows through SetRowHeight.
    verticalHeader()->setMinimumSectionSize(4);
    verticalHeader()->setDefaultSectionSize(20);
    UpdateStyle();
}

// ---- items and formats ----

// Writes a format into an item. An item of the grid tells the view of every change; Qt drops a
// role written with its own value, the flags are compared here. Filling thousands of result rows
// was slow with every write announced.
void CSpreadGrid::ApplyFormat(QTableWidgetItem* it, const CellFormat& f) {
    it->setData(RoleType, static_cast<int>(f.type));
    it->setData(RoleDecimals, f.decimals);
    it->setData(RoleMin, f.minValue);
    it->setData(RoleMax, f.maxValue);
    it->setData(RoleMaxBytes, f.maxBytes);
    it->setData(RoleLock, f.lock);
    it->setData(RoleBack, f.back);
    it->setData(RoleFore, f.fore);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Check and static cells are never edited in place; check cells change through ToggleCheck.
    if (!f.lock && f.type != TypeCheck && f.type != TypeStatic) flags |= Qt::ItemIsEditable;
    // setFlags announces every call, so it runs only when the flags really change.
    if (it->flags() != flags) it->setFlags(flags);
}

void CSpreadGrid::MakeItem(int r, int c) const {
    // Item is const but creates items on demand, so the const is cast away to add one.
    auto* self = const_cast<CSpreadGrid*>(this);
    // Formatted before it joins the grid, so that its making is one change, not nine.
    auto* item = new QTableWidgetItem();
    // A column past the defaults gets a default-built CellFormat.
    ApplyFormat(item, c < static_cast<int>(m_colDefaults.size()) ? m_colDefaults[c] : CellFormat());
    self->setItem(r, c, item);
}

QTableWidgetItem* CSpreadGrid::Item(int r, int c) const {
    // Out of range returns null. Within range a missing item is made at once with its column's
    // default.
    if (r < 0 || c < 0 || r >= rowCount() || c >= columnCount()) return nullptr;
    if (item(r, c) == nullptr) MakeItem(r, c);
    return item(r, c);
}

CSpreadGrid::CellFormat CSpreadGrid::Format(int r, int c) const {
    const QTableWidgetItem* it = item(r, c);
    // Format does not create items: a cell with no item reports its column default.
    if (it == nullptr)
        return c >= 0 && c < static_cast<int>(m_colDefaults.size()) ? m_colDefaults[c] : CellFormat();
    CellFormat f;
    f.type = static_cast<CellType>(it->data(RoleType).toInt());
    f.decimals = it->data(RoleDecimals).toInt();
    f.minValue = it->data(RoleMin).toDouble();
    f.maxValue = it->data(RoleMax).toDouble();
    f.maxBytes = it->data(RoleMaxBytes).toInt();
    f.lock = it->data(RoleLock).toBool();
    f.back = it->data(RoleBack).value<QColor>();
    f.fore = it->data(RoleFore).value<QColor>();
    return f;
}

void CSpreadGrid::SetFormat(int r, int c, const CellFormat& f) {
    QTableWidgetItem* it = Item(r, c);
    if (it == nullptr) return;
    ApplyFormat(it, f);
}

std::vector<std::pair<int, int>> CSpreadGrid::Targets() const {
    std::vector<std::pair<int, int>> out;
    // Header rows and the row header are not cells, so they give no targets.
    if (Row == HEADER || Row == HEADER2 || Col == HEADER) return out;
    // The lambda turns 1-based a..b into a clamped 0-based lo..hi. With a of ALL, or b of ALL in
    // block mode, it spans everything. Outside block mode it uses a alone. Example: Col 3, Col2 1,
    // block mode, 5 columns gives 0..2. Col 7 with 5 columns gives lo 6 and hi 4, so no targets.
    auto range = [](int a, int b, bool block, int count, int& lo, int& hi) {
        if (a == ALL || (block && b == ALL)) {
            lo = 0;
            hi = count - 1;
            return;
        }
        if (!block) b = a;
        lo = std::min(a, b) - 1;
        hi = std::max(a, b) - 1;
        lo = std::max(lo, 0);
        hi = std::min(hi, count - 1);
    };
    int c0, c1, r0, r1;
    range(Col, Col2, BlockMode, columnCount(), c0, c1);
    range(Row, Row2, BlockMode, rowCount(), r0, r1);
    // Targets come column by column, each column from top to bottom.
    for (int c = c0; c <= c1; ++c)
        for (int r = r0; r <= r1; ++r)
            out.emplace_back(r, c);
    return out;
}

template <typename F>
void CSpreadGrid::Apply(F change) {
    for (auto [r, c] : Targets()) {
        // Read-change-write per cell, so each setter alters only its own field and keeps the
        // others.
        CellFormat f = Format(r, c);
        change(f);
        SetFormat(r, c, f);
    }
    // A whole column keeps the format for rows added later.
    const bool wholeColumns = Row == ALL && (!BlockMode || Row2 == ALL);
    if (wholeColumns && Col != HEADER) {
        // Example: block mode with Col 4 and Col2 2 gives c0 3 and c1 1, which the swap turns into
        // 1..3.
        int c0 = Col == ALL ? 0 : Col - 1;
        int c1 = Col == ALL ? columnCount() - 1 : (BlockMode && Col2 != ALL ? Col2 - 1 : c0);
        if (BlockMode && Col2 == ALL) c1 = columnCount() - 1;
        if (c0 > c1) std::swap(c0, c1);
        for (int c = std::max(c0, 0); c <= c1 && c < static_cast<int>(m_colDefaults.size()); ++c)
            change(m_colDefaults[c]);
    }
    // One repaint after all the writes.
    viewport()->update();
}

// ---- size ----

void CSpreadGrid::SetMaxCols(int n) {
    n = std::max(n, 0);
    const int old = columnCount();
    // Shrinking drops the items and header texts past the new count. New columns start with a
    // default format.
    setColumnCount(n);
    m_colDefaults.resize(n);
    m_header[0].resize(n);
    m_header[1].resize(n);
    for (int c = old; c < n; ++c) {
        m_header[0][c] = std::to_wstring(c + 1);
        for (int r = 0; r < rowCount(); ++r)
            MakeItem(r, c);
    }
    UpdateHeaders();
}

void CSpreadGrid::SetMaxRows(int n) {
    n = std::max(n, 0);
    const int old = rowCount();
    setRowCount(n);
    m_rowHeader.resize(n);
    // New rows are numbered and get an item in every column, each made from its column's default.
    for (int r = old; r < n; ++r) {
        m_rowHeader[r] = std::to_wstring(r + 1);
        for (int c = 0; c < columnCount(); ++c)
            MakeItem(r, c);
    }
    UpdateHeaders();
}

int CSpreadGrid::GetDataRowCnt() const {
    // The scan goes upward and stops at the first row holding any text. An unchecked check cell
    // ("0") does not count. Example: in 10 rows with text last in row 5, the result is 5. A grid
    // with no text gives 0.
    for (int r = rowCount() - 1; r >= 0; --r)
        for (int c = 0; c < columnCount(); ++c) {
            const std::wstring t = CellText(r, c);
            if (!t.empty() && !(t == L"0" && Format(r, c).type == TypeCheck)) return r + 1;
        }
    return 0;
}

// ---- texts ----

std::wstring CSpreadGrid::CellText(int r, int c) const {
    const QTableWidgetItem* it = item(r, c);
    // A cell without an item reads as empty, and none is created.
    return it == nullptr ? std::wstring() : it->text().toStdWString();
}

void CSpreadGrid::SetCellText(int r, int c, const std::wstring& text) {
    QTableWidgetItem* it = Item(r, c);
    if (it == nullptr) return;
    const CellFormat f = Format(r, c);
    std::wstring shown = text;
    double v = 0.0;
    // A real cell's numeric text is rewritten by FormatFixed with the cell's decimals. An exponent
    // cell's text is rewritten by FormatDoubleExp when it parses. Any other text is stored as
    // given.
    if (f.type == TypeFloat && !text.empty() && NumberChars(text, true) && HasDigit(text))
        shown = FormatFixed(LeadingDouble(text), f.decimals);
    else if (f.type == TypeExp && ReadNumberText(text, v))
        shown = FormatDoubleExp(f.decimals, v);
    const QString q = QString::fromStdWString(shown);
    // Writing only changed text avoids a change notice when the shown text stays the same.
    if (it->text() != q) it->setText(q);
}

void CSpreadGrid::SetHeaderLine(int c, int line, const std::wstring& text) {
    if (c < 0 || c >= columnCount()) return;
    // This does not refresh the header; callers follow with UpdateHeaders.
    m_header[line][c] = text;
}

void CSpreadGrid::UpdateHeaders() {
    QStringList labels;
    for (int c = 0; c < columnCount(); ++c) {
        QString s = QString::fromStdWString(m_header[0][c]);
        // The second line joins below the first only when it has text.
        if (!m_header[1][c].empty()) s += QLatin1Char('\n') + QString::fromStdWString(m_header[1][c]);
        labels << s;
    }
    setHorizontalHeaderLabels(labels);
    QStringList rows;
    for (const std::wstring& s : m_rowHeader)
        rows << QString::fromStdWString(s);
    setVerticalHeaderLabels(rows);
}

std::wstring CSpreadGrid::GetText() const {
    if (Row == HEADER || Row == HEADER2) {
        const int c = Col - 1;
        if (c < 0 || c >= columnCount()) return std::wstring();
        return m_header[Row == HEADER ? 0 : 1][c];
    }
    if (Col == HEADER) {
        const int r = Row - 1;
        return r >= 0 && r < static_cast<int>(m_rowHeader.size()) ? m_rowHeader[r] : std::wstring();
    }
    return CellText(Row - 1, Col - 1);
}

void CSpreadGrid::SetText(const std::wstring& text) {
    if (Row == HEADER || Row == HEADER2) {
        const int line = Row == HEADER ? 0 : 1;
        if (Col == ALL) {
            for (int c = 0; c < columnCount(); ++c)
                SetHeaderLine(c, line, text);
        } else {
            SetHeaderLine(Col - 1, line, text);
        }
        UpdateHeaders();
        return;
    }
    if (Col == HEADER) {
        // The row header takes the text for every row when Row is ALL, else for the one row named.
        for (int r = 0; r < static_cast<int>(m_rowHeader.size()); ++r)
            if (Row == ALL || r == Row - 1) m_rowHeader[r] = text;
        UpdateHeaders();
        return;
    }
    // Cell text is written to every target, normalised by SetCellText. It is not checked against
    // the cell's rules and emits no Change.
    for (auto [r, c] : Targets())
        SetCellText(r, c, text);
}

std::wstring CSpreadGrid::GetValue() const {
    return GetText();
}

void CSpreadGrid::SetValue(const std::wstring& value) {
    SetText(value);
}

bool CSpreadGrid::CommitUserText(int r, int c, const std::wstring& text, std::wstring* refusal) {
    const CellFormat f = Format(r, c);
    // Locked and static cells refuse with no message, so the delegate only beeps.
    if (f.lock || f.type == TypeStatic) return false;
    const std::wstring message = FormatRefusal(f, text);
    // The range and number message is tested first, then the form of the finished text. Either
    // failure leaves the cell as it was.
    if (!message.empty() || !TypeAccepts(f.type, text, f.maxBytes, true)) {
        if (refusal != nullptr) *refusal = message;
        return false;
    }
    const std::wstring before = CellText(r, c);
    SetCellText(r, c, text);
    // The compare uses the normalised text, so entering a value that shows the same as before
    // emits nothing. Change gets the column first, 1-based.
    if (m_events && CellText(r, c) != before) emit Change(c + 1, r + 1);
    return true;
}

std::wstring CSpreadGrid::FormatRefusal(const CellFormat& f, const std::wstring& text) {
    // Empty text is never refused here; it clears the cell.
    if (text.empty()) return std::wstring();
    double v = 0.0;
    switch (f.type) {
        case TypeInteger:
        case TypeFloat:
            // A badly formed number falls through to the not-a-number message; maxBytes 0 means no
            // byte limit.
            if (!TypeAccepts(f.type, text, 0, true)) break;
            v = f.type == TypeInteger ? static_cast<double>(LeadingInt(text)) : LeadingDouble(text);
            // An UNDEF_VALUE bound leaves that side open. Example: min 0, max 100, text "150"
            // gives the out-of-range message.
            if ((f.minValue != UNDEF_VALUE && v < f.minValue) ||
                (f.maxValue != UNDEF_VALUE && v > f.maxValue))
                return ExpEditMessage(ExpEditCheck::OutOfRange, f.minValue, f.maxValue,
                                      f.type == TypeInteger ? 0 : f.decimals);
            return std::wstring();
        case TypeExp:
            if (ReadNumberText(text, v)) return std::wstring();
            break;
        default:
            // Text, check and static cells get no message from this function.
            return std::wstring();
    }
    return ExpEditMessage(ExpEditCheck::NotNumber, UNDEF_VALUE, UNDEF_VALUE, 0);
}

std::wstring CSpreadGrid::RefusalMessage(int col, int row, const std::wstring& text) const {
    return FormatRefusal(Format(row - 1, col - 1), text);
}

void CSpreadGrid::RefuseEntry(int col, int row, const std::wstring& message) {
    // m_refusing is read by the delegate's event filter while the message box holds the focus.
    m_refusing = true;
    GetUiService().MessageBox(this, QString::fromStdWString(message), QStringLiteral("入力確認"),
                              IUiService::Icon::Warning);
    m_refusing = false;
    // Once the edit has closed and the cursor has moved on, back to the refused cell.
    QTimer::singleShot(0, this, [this, col, row] {
        SetActiveCell(col, row);
        setFocus(Qt::OtherFocusReason);
    });
}

bool CSpreadGrid::TypeAccepts(CellType type, const std::wstring& text, int maxBytes, bool finished,
                              int decimals) {
    switch (type) {
        case TypeEdit:
            // GetMbcsLength gives the byte length that is compared with the limit; a limit of 0 or
            // less means none.
            return maxBytes <= 0 || GetMbcsLength(text) <= maxBytes;
        case TypeInteger:
            if (!NumberChars(text, false)) return false;
            // While typing, "" and "-" pass. A finished entry needs a digit unless it is empty.
            return !finished || text.empty() || HasDigit(text);
        case TypeFloat: {
            if (!NumberChars(text, true)) return false;
            const size_t point = text.find(L'.');
            // Only while typing are digits after the point limited. Example: with decimals 2,
            // "1.23" passes and "1.234" is refused. Negative decimals set no limit.
            if (!finished && decimals >= 0 && point != std::wstring::npos &&
                text.size() - point - 1 > static_cast<size_t>(decimals))
                return false;
            return !finished || text.empty() || HasDigit(text);
        }
        case TypeExp: {
            if (!finished) return ExpChars(text);
            double v = 0.0;
            return text.empty() || ReadNumberText(text, v);
        }
        case TypeCheck:
            return text.empty() || text == L"0" || text == L"1";
        case TypeStatic:
            // Static cells accept nothing.
            return false;
    }
    return false;
}

// ---- formats of the current cell ----

bool CSpreadGrid::GetLock() const {
    // The getters read the cell at the cursor, converted to 0-based.
    return Format(Row - 1, Col - 1).lock;
}

void CSpreadGrid::SetLock(bool lock) {
    // Every format setter goes through Apply: it writes every target, and also the column defaults
    // when whole columns are named.
    Apply([lock](CellFormat& f) { f.lock = lock; });
}

QColor CSpreadGrid::GetBackColor() const {
    const QColor c = Format(Row - 1, Col - 1).back;
    // A cell with no colour of its own reports white.
    return c.isValid() ? c : QColor(Qt::white);
}

void CSpreadGrid::SetBackColor(const QColor& colour) {
    Apply([colour](CellFormat& f) { f.back = colour; });
}

QColor CSpreadGrid::GetForeColor() const {
    const QColor c = Format(Row - 1, Col - 1).fore;
    return c.isValid() ? c : QColor(Qt::black);
}

void CSpreadGrid::SetForeColor(const QColor& colour) {
    Apply([colour](CellFormat& f) { f.fore = colour; });
}

CSpreadGrid::CellType CSpreadGrid::GetCellType() const {
    return Format(Row - 1, Col - 1).type;
}

void CSpreadGrid::SetTypeEdit(int maxBytes) {
    Apply([maxBytes](CellFormat& f) {
        f.type = TypeEdit;
        f.maxBytes = maxBytes;
    });
}

void CSpreadGrid::SetTypeInteger(int minValue, int maxValue) {
    Apply([minValue, maxValue](CellFormat& f) {
        f.type = TypeInteger;
        // UNDEF_INT becomes UNDEF_VALUE, so the range check sees that side as open.
        f.minValue = minValue == UNDEF_INT ? UNDEF_VALUE : minValue;
        f.maxValue = maxValue == UNDEF_INT ? UNDEF_VALUE : maxValue;
    });
}

void CSpreadGrid::SetTypeFloat(int decimals, double minValue, double maxValue) {
    Apply([=](CellFormat& f) {
        f.type = TypeFloat;
        f.decimals = decimals;
        f.minValue = minValue;
        f.maxValue = maxValue;
    });
}

void CSpreadGrid::SetTypeExp(int decimals) {
    Apply([decimals](CellFormat& f) {
        f.type = TypeExp;
        f.decimals = decimals;
        // Exponent cells drop any range; FormatRefusal does not test one for them.
        f.minValue = UNDEF_VALUE;
        f.maxValue = UNDEF_VALUE;
    });
}

void CSpreadGrid::SetTypeCheck() {
    // ApplyFormat takes the editable flag off check and static cells.
    Apply([](CellFormat& f) { f.type = TypeCheck; });
}

void CSpreadGrid::SetTypeStatic() {
    Apply([](CellFormat& f) { f.type = TypeStatic; });
}

int CSpreadGrid::GetTypeFloatDecimals() const {
    return Format(Row - 1, Col - 1).decimals;
}

void CSpreadGrid::SetTypeFloatDecimals(int decimals) {
    Apply([decimals](CellFormat& f) { f.decimals = decimals; });
}

bool CSpreadGrid::GetColHidden() const {
    return isColumnHidden(Col - 1);
}

void CSpreadGrid::SetColHidden(bool hidden) {
    // ALL hides or shows every column. A column number out of range matches none.
    for (int c = 0; c < columnCount(); ++c)
        if (Col == ALL || c == Col - 1) setColumnHidden(c, hidden);
}

bool CSpreadGrid::GetRowHidden() const {
    return isRowHidden(Row - 1);
}

void CSpreadGrid::SetRowHidden(bool hidden) {
    for (int r = 0; r < rowCount(); ++r)
        if (Row == ALL || r == Row - 1) setRowHidden(r, hidden);
}

std::wstring CSpreadGrid::WidestNumberText(int col) const {
    // Only the column default is used, not the formats of single cells.
    if (col < 1 || col > static_cast<int>(m_colDefaults.size())) return std::wstring();
    const CellFormat& f = m_colDefaults[col - 1];
    // Both bounds are needed; otherwise the column gets no width of its own.
    if ((f.type != TypeFloat && f.type != TypeInteger) || f.minValue == UNDEF_VALUE ||
        f.maxValue == UNDEF_VALUE)
        return std::wstring();
    auto text = [&f](double v) {
        return f.type == TypeFloat ? FormatFixed(v, f.decimals) : std::to_wstring(static_cast<long long>(v));
    };
    const std::wstring low = text(f.minValue);
    const std::wstring high = text(f.maxValue);
    // The longer text wins, and a tie keeps the minimum. Example: an integer column from -1000 to
    // 50 gives "-1000".
    return low.size() >= high.size() ? low : high;
}

int CSpreadGrid::sizeHintForColumn(int column) const {
    const int hint = QTableWidget::sizeHintForColumn(column);
    QString widest = QString::fromStdWString(WidestNumberText(column + 1));
    if (widest.isEmpty()) return hint;
    // Every digit as wide as the font's widest, then the cell's margins and its grid line.
    const QFontMetrics metrics = fontMetrics();
    QChar digit = QLatin1Char('0');
    // The digit from 1 to 9 with the widest advance is kept; a tie keeps the earlier digit,
    // starting from 0.
    for (char d = '1'; d <= '9'; ++d)
        if (metrics.horizontalAdvance(QLatin1Char(d)) > metrics.horizontalAdvance(digit))
            digit = QLatin1Char(d);
    for (QChar& c : widest)
        if (c.isDigit()) c = digit;
    // The result is never narrower than the base hint.
    return std::max(hint, metrics.horizontalAdvance(widest) + 2 * kCellTextMargin + 2);
}

// ---- whole grid ----

void CSpreadGrid::SetLockBackColor(const QColor& colour) {
    // The locked colour is used for locked cells that have no background of their own.
    m_lockBack = colour;
    viewport()->update();
}

void CSpreadGrid::SetShadowColor(const QColor& colour) {
    m_shadow = colour;
    UpdateStyle();
}

void CSpreadGrid::SetShadowTextColor(const QColor& colour) {
    m_shadowText = colour;
    UpdateStyle();
}

void CSpreadGrid::UpdateStyle() {
    ApplyGridHeaderStyle(this, m_shadow, m_shadowText);
}

int CSpreadGrid::PxPerWidthUnit() const {
    // At least 1, so the width conversions never divide by zero.
    return std::max(1, fontMetrics().averageCharWidth());
}

double CSpreadGrid::GetColWidth(int col) const {
    // A col from HEADER to HEADER + 10 means the row header. UnitType 2 counts 15 units per pixel;
    // otherwise widths are in the font's average character width. Example: 40 px with an average
    // width of 8 gives 5.0.
    const int px = col <= HEADER + 10 && col >= HEADER ? verticalHeader()->width() : columnWidth(col - 1);
    return UnitType == 2 ? px * 15.0 : static_cast<double>(px) / PxPerWidthUnit();
}

void CSpreadGrid::SetColWidth(int col, double width) {
    // The inverse of GetColWidth, rounded to the nearest pixel. Example: width 5 with an average
    // of 8 gives 40 px; with UnitType 2, 600 gives 40 px.
    const int px = static_cast<int>(UnitType == 2 ? width / 15.0 + 0.5 : width * PxPerWidthUnit() + 0.5);
    if (col <= HEADER + 10 && col >= HEADER) {
        verticalHeader()->setFixedWidth(px);
        return;
    }
    for (int c = 0; c < columnCount(); ++c)
        if (col == ALL || c == col - 1) setColumnWidth(c, px);
}

double CSpreadGrid::GetRowHeight(int row) const {
    const int px = rowHeight(row - 1);
    // Example: 20 px gives 300 with UnitType 2 and 15.0 otherwise.
    return UnitType == 2 ? px * 15.0 : px * 72.0 / 96.0;
}

void CSpreadGrid::SetRowHeight(int row, double height) {
    const int px = static_cast<int>(UnitType == 2 ? height / 15.0 + 0.5 : height * 96.0 / 72.0 + 0.5);
    if (row == ALL) {
        // ALL also sets the default height, so rows added later match.
        verticalHeader()->setDefaultSectionSize(px);
        for (int r = 0; r < rowCount(); ++r)
            setRowHeight(r, px);
        return;
    }
    setRowHeight(row - 1, px);
}

void CSpreadGrid::GetClientArea(int& width, int& height) const {
    // Row header and cells together, without the frame and the scroll bars.
    int w = this->width() - 2 * frameWidth();
    int h = this->height() - 2 * frameWidth();
    if (verticalScrollBar()->isVisible()) w -= verticalScrollBar()->width();
    if (horizontalScrollBar()->isVisible()) h -= horizontalScrollBar()->height();
    // The results count 15 per pixel. Example: 400 px wide, a frame of 1 and a visible 17 px
    // scroll bar give (400 - 2 - 17) × 15 = 5715.
    width = std::max(w, 0) * 15;
    height = std::max(h, 0) * 15;
}

void CSpreadGrid::SetRedraw(bool on) {
    setUpdatesEnabled(on);
    // Turning drawing back on repaints the cells at once.
    if (on) viewport()->update();
}

void CSpreadGrid::Refresh() {
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

// ---- selection and clipboard ----

bool CSpreadGrid::GetSelection(int index, int& col, int& row, int& col2, int& row2) const {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty()) {
        // With nothing selected, index 0 reports the active cell as a one-cell block.
        if (index != 0) return false;
        col = col2 = GetActiveCol();
        row = row2 = GetActiveRow();
        return true;
    }
    if (index < 0 || index >= ranges.size()) return false;
    const QTableWidgetSelectionRange& s = ranges[index];
    // A range over every column reports -1 for both ends, but only when there is more than one
    // column; rows are treated the same way.
    const bool allCols = s.leftColumn() == 0 && s.rightColumn() == columnCount() - 1 && columnCount() > 1;
    const bool allRows = s.topRow() == 0 && s.bottomRow() == rowCount() - 1 && rowCount() > 1;
    col = allCols ? -1 : s.leftColumn() + 1;
    col2 = allCols ? -1 : s.rightColumn() + 1;
    row = allRows ? -1 : s.topRow() + 1;
    row2 = allRows ? -1 : s.bottomRow() + 1;
    return true;
}

void CSpreadGrid::SetActiveCell(int col, int row) {
    if (col < 1 || row < 1 || col > columnCount() || row > rowCount()) return;
    // m_inLeave stops currentChanged from emitting LeaveCell. The old value is restored, so nested
    // calls still work.
    const bool was = m_inLeave;
    m_inLeave = true;
    setCurrentCell(row - 1, col - 1);
    m_inLeave = was;
}

void CSpreadGrid::SetSelection(int col, int row, int col2, int row2) {
    clearSelection();
    if (columnCount() == 0 || rowCount() == 0) return;
    auto clampCol = [this](int c) { return c == ALL ? -1 : std::clamp(c, 1, columnCount()) - 1; };
    auto clampRow = [this](int r) { return r == ALL ? -1 : std::clamp(r, 1, rowCount()) - 1; };
    // ALL becomes -1; every other value is clamped into the grid, so column 0 becomes column 1.
    int c0 = clampCol(col), c1 = clampCol(col2), r0 = clampRow(row), r1 = clampRow(row2);
    // If either end is ALL, the whole span of that side is selected.
    if (c0 < 0 || c1 < 0) {
        c0 = 0;
        c1 = columnCount() - 1;
    }
    if (r0 < 0 || r1 < 0) {
        r0 = 0;
        r1 = rowCount() - 1;
    }
    // The min and max let the corners come in any order.
    setRangeSelected(
        QTableWidgetSelectionRange(std::min(r0, r1), std::min(c0, c1), std::max(r0, r1), std::max(c0, c1)),
        true);
}

bool CSpreadGrid::GetSelectedCells(int& col, int& row, int& col2, int& row2) const {
    if (!GetSelection(0, col, row, col2, row2)) return false;
    if (col == ALL) {
        col = 1;
        col2 = columnCount();
    }
    if (row == ALL) {
        row = 1;
        row2 = rowCount();
    }
    return true;
}

std::wstring CSpreadGrid::SelectionText() const {
    int c0, r0, c1, r1;
    // Only the first range is copied, as ALL is turned into the full 1..count span.
    if (!GetSelectedCells(c0, r0, c1, r1)) return std::wstring();
    std::wstring out;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            if (c > c0) out += L'\t';
            out += CellText(r - 1, c - 1);
        }
        // Cells are joined by tabs, and every row ends with CRLF, the last one included.
        out += L"\r\n";
    }
    return out;
}

void CSpreadGrid::ClipboardCopy() {
    QApplication::clipboard()->setText(QString::fromStdWString(SelectionText()));
}

void CSpreadGrid::ClipboardCut() {
    ClipboardCopy();
    int c0, r0, c1, r1;
    if (!GetSelectedCells(c0, r0, c1, r1)) return;
    for (int c = c0; c <= c1; ++c)
        for (int r = r0; r <= r1; ++r)
            if (!Format(r - 1, c - 1).lock && !CellText(r - 1, c - 1).empty())
                CommitUserText(r - 1, c - 1, std::wstring());
}

void CSpreadGrid::ClipboardPaste() {
    PasteText(QApplication::clipboard()->text().toStdWString());
}

void CSpreadGrid::PasteText(const std::wstring& text) {
    // The paste starts at the top-left of the first selected range, else at the active cell.
    int c0 = GetActiveCol(), r0 = GetActiveRow();
    if (!selectedRanges().isEmpty()) {
        const QTableWidgetSelectionRange s = selectedRanges().first();
        c0 = s.leftColumn() + 1;
        r0 = s.topRow() + 1;
    }
    if (c0 < 1 || r0 < 1) return;
    const std::vector<std::vector<std::wstring>> lines = SplitTabText(text);
    // One message for the first value refused, so that a long paste does not ask for each.
    std::wstring refusal;
    int refusedCol = 0, refusedRow = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int r = r0 - 1 + static_cast<int>(i);
        // Rows and columns past the grid are dropped; the grid does not grow.
        if (r >= rowCount()) break;
        for (size_t j = 0; j < lines[i].size(); ++j) {
            const int c = c0 - 1 + static_cast<int>(j);
            if (c >= columnCount()) break;
            std::wstring message;
            // Every value is still committed. Only the first refusal with a message is kept, and
            // refusals without one are skipped silently.
            if (!CommitUserText(r, c, lines[i][j], &message) && !message.empty() && refusal.empty()) {
                refusal = message;
                refusedCol = c + 1;
                refusedRow = r + 1;
            }
        }
    }
    if (!refusal.empty()) RefuseEntry(refusedCol, refusedRow, refusal);
}

void CSpreadGrid::InsertRows(int row, int count) {
    if (row < 1 || row > rowCount() || count <= 0) return;
    const int oldRows = rowCount();
    // Rows that would be pushed out at the end: keep the grid's size unless they hold data.
    const int dataRows = GetDataRowCnt();
    for (int i = 0; i < count; ++i) {
        insertRow(row - 1);
        m_rowHeader.insert(m_rowHeader.begin() + (row - 1), std::wstring());
        for (int c = 0; c < columnCount(); ++c)
            MakeItem(row - 1, c);
    }
    // Example: 10 rows with data in 9, inserting 3 gives 13 rows; keep is max(10, 12) = 12, so one
    // empty row goes from the end.
    const int keep = std::max(oldRows, dataRows + count);
    while (rowCount() > keep) {
        removeRow(rowCount() - 1);
        m_rowHeader.pop_back();
    }
    // All row headers are renumbered, so any custom row header text is lost.
    for (int r = 0; r < static_cast<int>(m_rowHeader.size()); ++r)
        m_rowHeader[r] = std::to_wstring(r + 1);
    UpdateHeaders();
}

void CSpreadGrid::DeleteRows(int row, int count) {
    if (row < 1 || row > rowCount() || count <= 0) return;
    // The count is clamped to the rows from row to the end.
    count = std::min(count, rowCount() - row + 1);
    const int oldRows = rowCount();
    for (int i = 0; i < count; ++i)
        removeRow(row - 1);
    m_rowHeader.resize(rowCount());
    // The grid is refilled to its old size with new empty rows at the end.
    SetMaxRows(oldRows);
    for (int r = 0; r < static_cast<int>(m_rowHeader.size()); ++r)
        m_rowHeader[r] = std::to_wstring(r + 1);
    UpdateHeaders();
}

// ---- events ----

void CSpreadGrid::ToggleCheck(int r, int c) {
    const CellFormat f = Format(r, c);
    if (f.type != TypeCheck || f.lock) return;
    // Any text other than "1", empty included, becomes "1". The text is set directly: there is no
    // commit and no Change, only ButtonClicked with the new state.
    const bool on = CellText(r, c) != L"1";
    Item(r, c)->setText(on ? QStringLiteral("1") : QStringLiteral("0"));
    if (m_events) emit ButtonClicked(c + 1, r + 1, on ? 1 : 0);
}

void CSpreadGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    QTableWidget::mousePressEvent(event);
    // The index is taken before the base class handles the press. Click and the toggle follow only
    // for the left button on a cell.
    if (!index.isValid() || event->button() != Qt::LeftButton) return;
    if (m_events) emit Click(index.column() + 1, index.row() + 1);
    ToggleCheck(index.row(), index.column());
}

void CSpreadGrid::keyPressEvent(QKeyEvent* event) {
    // The bits are 1 for Shift, 2 for Ctrl and 4 for Alt.
    const int shift = ((event->modifiers() & Qt::ShiftModifier) ? 1 : 0) |
                      ((event->modifiers() & Qt::ControlModifier) ? 2 : 0) |
                      ((event->modifiers() & Qt::AltModifier) ? 4 : 0);
    if (m_events) {
        int key = event->key();
        emit KeyDown(&key, shift);
        // A KeyDown handler that sets the key to 0 swallows the key.
        if (key == 0) {
            event->accept();
            return;
        }
    }
    if (event->matches(QKeySequence::Copy)) {
        ClipboardCopy();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        ClipboardCut();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        ClipboardPaste();
        return;
    }
    const int r = currentRow();
    const int c = currentColumn();
    // Delete clears each selected cell that is unlocked, not static and not empty, through
    // CommitUserText.
    if (event->key() == Qt::Key_Delete && r >= 0 && c >= 0) {
        int c0, r0, c1, r1;
        GetSelectedCells(c0, r0, c1, r1);
        for (int cc = c0; cc <= c1; ++cc)
            for (int rr = r0; rr <= r1; ++rr)
                if (!Format(rr - 1, cc - 1).lock && Format(rr - 1, cc - 1).type != TypeStatic &&
                    !CellText(rr - 1, cc - 1).empty())
                    CommitUserText(rr - 1, cc - 1, std::wstring());
        return;
    }
    if (event->key() == Qt::Key_Space && r >= 0 && c >= 0 && Format(r, c).type == TypeCheck) {
        ToggleCheck(r, c);
        return;
    }
    // Outside an edit, Enter moves one row down in the same column and stays put on the last row;
    // the max covers a missing current column.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        if (r + 1 < rowCount()) setCurrentCell(r + 1, std::max(c, 0));
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void CSpreadGrid::keyReleaseEvent(QKeyEvent* event) {
    if (m_events) {
        int key = event->key();
        const int shift = ((event->modifiers() & Qt::ShiftModifier) ? 1 : 0) |
                          ((event->modifiers() & Qt::ControlModifier) ? 2 : 0) |
                          ((event->modifiers() & Qt::AltModifier) ? 4 : 0);
        emit KeyUp(&key, shift);
        // A KeyUp handler that sets the key to 0 keeps the key from the base class.
        if (key == 0) return;
    }
    QTableWidget::keyReleaseEvent(event);
}

void CSpreadGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableWidget::currentChanged(current, previous);
    // LeaveCell is emitted only when not suppressed, with events on and a cell left; the new cell
    // is -1, -1 when there is none.
    if (m_inLeave || !m_events || !previous.isValid()) return;
    bool cancel = false;
    const int newCol = current.isValid() ? current.column() + 1 : -1;
    const int newRow = current.isValid() ? current.row() + 1 : -1;
    emit LeaveCell(previous.column() + 1, previous.row() + 1, newCol, newRow, &cancel);
    if (cancel) {
        // The cursor goes back under m_inLeave, so the return does not emit a second LeaveCell.
        m_inLeave = true;
        setCurrentIndex(previous);
        m_inLeave = false;
    }
}
