/*
 * A base dialog for slice tables: a spread grid under a grouped two-line header, with a copy
 * button and a close button below it. Derived dialogs call SetUpGrid first, then set headers,
 * groups and the corner text, then call PrepareRows before filling rows and spanning row headers,
 * and FinishOpening last to size the window from the filled grid. showEvent fits the column widths
 * once, on the first show. The copy text comes from GetCopyText, which can use RowsText, and Keys
 * chooses whether Escape is swallowed or Enter moves the focus.
 */
#include "stage/results/CSliceTableDlg.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/base/NumericValues.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/NumberText.h"
#include "stage/results/CCmdResultChildDlg.h"
#include "stage/results/CGroupHeader.h"

// UNDEF_VALUE is compared exactly, so only that stored marker becomes undefinedText; every other
// value is formatted with the given decimals.
std::wstring SliceValueText(double value, int decimals, const std::wstring& undefinedText) {
    return value == UNDEF_VALUE ? undefinedText : FormatFixed(value, decimals);
}

CSliceTableDlg::CSliceTableDlg(const QString& caption, int resourceId, int gridId, Keys keys, int extraHeight,
                               QWidget* parent)
    : QDialog(parent), m_keys(keys), m_extraHeight(extraHeight) {
    setWindowTitle(caption);
    setObjectName(QString::number(resourceId));
    m_root = new QVBoxLayout(this);
    m_grid = new CSpreadGrid(this);
    m_grid->setObjectName(QString::number(gridId));
    m_header = new CGroupHeader(m_grid);
    m_grid->setHorizontalHeader(m_header);
    m_root->addWidget(m_grid, 1);
    m_bottom = new QHBoxLayout;
    m_copy = new CExpButton(QStringLiteral("CP"), this);
    m_copy->setObjectName(QStringLiteral("7106"));
    m_copy->setAutoDefault(false);
    m_copy->setToolTip(QStringLiteral("クリップボードへコピー"));
    m_copy->setFixedWidth(40);
    m_bottom->addWidget(m_copy);
    m_bottom->addStretch(1);
    m_close = new QPushButton(QStringLiteral("閉じる"), this);
    m_close->setObjectName(QStringLiteral("1"));
    m_close->setDefault(true);
    m_bottom->addWidget(m_close);
    m_root->addLayout(m_bottom);
    connect(m_copy, &QPushButton::clicked, this, &CSliceTableDlg::OnCopy);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
}

void CSliceTableDlg::SetUpGrid(int columns) {
    m_grid->SetMaxCols(columns);
    m_grid->SetMaxRows(0);
    m_grid->SetShadowColor(ResultColour(HEADER_COLOUR));
    m_grid->SetLockBackColor(ResultColour(VALUE_COLOUR));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The default row height is read here, before any rows exist, for the height estimate in
    // FinishOpening.
    m_defaultRowHeight = m_grid->verticalHeader()->defaultSectionSize();
}

void CSliceTableDlg::SetHeader(int column, const std::wstring& first, const std::wstring& second) {
    GridSetText(m_grid, column, CSpreadGrid::HEADER, first);
    GridSetText(m_grid, column, CSpreadGrid::HEADER2, second);
}

// Spans recorded for the previous rows are dropped together with them, and every cell of the new
// rows gets the value background.
void CSliceTableDlg::PrepareRows(int rows) {
    m_grid->SetMaxRows(0);
    m_grid->SetMaxRows(rows);
    m_spans.clear();
    if (rows > 0) GridSetBlockBackColor(m_grid, 1, 1, m_grid->GetMaxCols(), rows, ResultColour(VALUE_COLOUR));
}

void CSliceTableDlg::SetGroup(int first, int count, const QString& caption) {
    std::vector<CGroupHeader::Group> groups = m_header->GetGroups();
    // first is 1-based like the grid columns and is stored 0-based. Groups accumulate, so each
    // call adds one more.
    groups.push_back({first - 1, count, caption});
    m_header->SetGroups(std::move(groups));
}

void CSliceTableDlg::SetCornerText(const QString& text) {
    SetCornerCaption(m_grid, text);
    m_grid->verticalHeader()->setMinimumWidth(m_grid->fontMetrics().horizontalAdvance(text) + 12);
}

void CSliceTableDlg::SetRowHeader(int row, const std::wstring& text) {
    GridSetText(m_grid, CSpreadGrid::HEADER, row, text);
}

// The rows under the first get an empty header, and only spans over more than one row are
// recorded. For example, row 4 with count 3 blanks rows 5 and 6 and records a span of 3 at row 4.
void CSliceTableDlg::SpanRowHeader(int row, int count, const std::wstring& text) {
    SetRowHeader(row, text);
    for (int r = row + 1; r < row + count; ++r)
        SetRowHeader(r, L"");
    if (count > 1) m_spans[row] = count;
}

// Rows with nothing recorded, including those inside a span, count as a span of 1.
int CSliceTableDlg::GetRowHeaderSpan(int row) const {
    const auto found = m_spans.find(row);
    return found == m_spans.end() ? 1 : found->second;
}

// One line per grid row: the row header followed by columns 1 to columns, tab-separated. A blanked
// header inside a span gives an empty first field.
std::wstring CSliceTableDlg::RowsText(int columns) const {
    std::wstring text;
    for (int r = 1; r <= m_grid->GetMaxRows(); ++r) {
        text += GridGetText(m_grid, CSpreadGrid::HEADER, r);
        for (int c = 1; c <= columns; ++c)
            text += L"\t" + GridGetText(m_grid, c, r);
        text += L"\n";
    }
    return text;
}

void CSliceTableDlg::FinishOpening() {
    // Every cell shows a value: none takes input, all share the value colour.
    if (m_grid->GetMaxRows() > 0) {
        // With rows, columns fit their contents; with none, only the header texts can set the
        // widths.
        m_grid->resizeColumnsToContents();
    } else {
        m_grid->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    }
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->setColumnWidth(c, std::max(m_grid->columnWidth(c), 56));
    // The width adds up the row header, two frames, a vertical scroll bar, 4 spare pixels, each
    // visible column and the layout margins.
    int width = m_grid->verticalHeader()->sizeHint().width() + 2 * m_grid->frameWidth() +
                m_grid->verticalScrollBar()->sizeHint().width() + 4;
    for (int c = 0; c < m_grid->columnCount(); ++c)
        if (!m_grid->isColumnHidden(c)) width += m_grid->columnWidth(c);
    const QMargins margins = m_root->contentsMargins();
    width += margins.left() + margins.right();
    // The height estimate is the header, one row more than the table holds, and 80, clamped to
    // 360..620. For example, a 40 header with 10 rows of 20 gives 40 + 220 + 80 = 340, which is
    // raised to 360.
    const int height = std::max(360, std::min(620, m_grid->horizontalHeader()->sizeHint().height() +
                                                       m_defaultRowHeight * (m_grid->GetMaxRows() + 1) + 80));
    resize(std::max(width, 320), height);
    // Width is fixed from here on; only the height can grow, and by no more than m_extraHeight.
    setMinimumSize(size());
    setMaximumSize(size().width(), size().height() + m_extraHeight);
}

void CSliceTableDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Column widths are fitted on the first show only, so later shows keep the widths the user has
    // set.
    if (!m_fitted) {
        m_fitted = true;
        GridFitColumnWidth(m_grid, false);
    }
}

void CSliceTableDlg::OnCopy() {
    const std::wstring text = GetCopyText();
    // An empty text copies nothing, leaving the clipboard as it was.
    if (!text.empty()) CopyToClipboard(text);
}

void CSliceTableDlg::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // EscIgnored swallows Escape so that it cannot close the dialog.
    if (m_keys == Keys::EscIgnored && key == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // EnterNext turns Return and Enter into a move to the next control, except on the close
    // button, where they fall through to the default handling.
    if (m_keys == Keys::EnterNext && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
        focusWidget() != m_close) {
        focusNextChild();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
