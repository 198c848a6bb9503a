/*
 * Base of the reference dialogs. Subclasses fill a vertical body layout with texts, figures,
 * tables and a source line through the Add helpers, then finish with AddButtons. Grids get a
 * shared colour scheme, an optional corner label kept in place by a helper object, and a size
 * fitted to their contents. The Keys mode chosen at construction decides Enter and Escape. For
 * every mode but Standard, showEvent makes the dialog an event filter on the child widgets that
 * exist at that moment, so HandleKey sees key presses before the focused control; keyPressEvent
 * handles what reaches the dialog itself.
 */
#include "stage/reference/CRefDialog.h"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "stage/controls/CSpreadGrid.h"
#include "stage/reference/CRefFigure.h"

CRefDialog::CRefDialog(QWidget* parent, const char* templateId, const QString& caption, Keys keys)
    : QDialog(parent), m_keys(keys) {
    setObjectName(QString::fromLatin1(templateId));
    setWindowTitle(caption);
    m_body = new QVBoxLayout(this);
}

int CRefDialog::RunModal() {
    // Any result other than 1 (accepted) is reported as 0.
    return exec() == 1 ? 1 : 0;
}

void CRefDialog::SetupGrid(CSpreadGrid* grid, bool lockAll) {
    grid->SetShadowColor(QColor(219, 255, 255));
    grid->SetLockBackColor(QColor(255, 255, 184));
    // lockAll locks every cell and turns off editing, for tables that only show values.
    if (lockAll) {
        grid->Col = CSpreadGrid::ALL;
        grid->Row = CSpreadGrid::ALL;
        grid->SetLock(true);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    grid->setWordWrap(true);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // A single-cell selection makes the view ignore clicks on the row headers; the row's name
    // (a soil class, a ground type) is where an engineer clicks to choose the row.
    QObject::connect(grid->verticalHeader(), &QHeaderView::sectionPressed, grid,
                     [grid](int row) { grid->SetActiveCell(std::max(grid->GetActiveCol(), 1), row + 1); });
}

namespace {

// Keeps the corner label over the corner of the two headers.
class CornerKeeper : public QObject {
public:
    // The label is the parent, so the keeper goes away with the label.
    CornerKeeper(CSpreadGrid* grid, QLabel* label) : QObject(label), m_grid(grid), m_label(label) {
        grid->installEventFilter(this);
        connect(grid->horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { Place(); });
        connect(grid->verticalHeader(), &QHeaderView::geometriesChanged, this, [this] { Place(); });
        connect(grid->verticalHeader(), &QHeaderView::sectionResized, this, [this] { Place(); });
        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { Place(); });
        Place();
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) Place();
        // Returning false lets every event continue to the grid; the filter only repositions.
        return false;
    }
    void Place() {
        const int f = m_grid->frameWidth();
        // The label covers the square where the row header and column header meet, just inside the
        // frame.
        m_label->setGeometry(f, f, m_grid->verticalHeader()->width(), m_grid->horizontalHeader()->height());
        m_label->raise();
    }

private:
    CSpreadGrid* m_grid;
    QLabel* m_label;
};

}  // namespace

QLabel* CRefDialog::SetGridCorner(CSpreadGrid* grid, const QString& text) {
    auto* label = new QLabel(text, grid);
    label->setObjectName(QStringLiteral("corner"));
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, grid->GetShadowColor());
    label->setPalette(p);
    label->setFrameShape(QFrame::StyledPanel);
    new CornerKeeper(grid, label);
    // The corner's text must fit the row header.
    const int width = label->sizeHint().width() + 8;
    if (grid->verticalHeader()->minimumWidth() < width) grid->verticalHeader()->setMinimumWidth(width);
    const int height = label->sizeHint().height() + 4;
    if (grid->horizontalHeader()->minimumHeight() < height)
        grid->horizontalHeader()->setMinimumHeight(height);
    return label;
}

// Breaks a line once it reaches chars characters, except before 。、）), which stay at the end of the
// line. Existing newlines restart the count. With chars 3, "あいう。え" becomes "あいう。\nえ".
std::wstring CRefDialog::WrapText(const std::wstring& text, int chars) {
    std::wstring out;
    int run = 0;
    for (wchar_t c : text) {
        if (c == L'\n') {
            run = 0;
        } else if (run >= chars && c != L'。' && c != L'、' && c != L'）' && c != L')') {
            out += L'\n';
            run = 0;
        }
        out += c;
        if (c != L'\n') ++run;
    }
    return out;
}

void CRefDialog::FitGrid(CSpreadGrid* grid) {
    grid->resizeColumnsToContents();
    // Columns are at least 48 pixels wide even when their contents are narrower.
    for (int c = 0; c < grid->columnCount(); ++c)
        grid->setColumnWidth(c, std::max(grid->columnWidth(c), 48));
    grid->resizeRowsToContents();
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The width is the row header plus the frame on both sides plus every visible column, so the
    // grid needs no horizontal scroll bar.
    int width = std::max(grid->verticalHeader()->sizeHint().width(), grid->verticalHeader()->minimumWidth()) +
                2 * grid->frameWidth();
    for (int c = 0; c < grid->columnCount(); ++c)
        if (!grid->isColumnHidden(c)) width += grid->columnWidth(c);
    int height =
        std::max(grid->horizontalHeader()->sizeHint().height(), grid->horizontalHeader()->minimumHeight()) +
        2 * grid->frameWidth();
    for (int r = 0; r < grid->rowCount(); ++r)
        if (!grid->isRowHidden(r)) height += grid->rowHeight(r);
    grid->setMinimumWidth(width + 2);
    // The height is capped at 520 pixels. Only a grid that fits under the cap loses its vertical
    // scroll bar and is kept from growing past its rows.
    grid->setMinimumHeight(std::min(height + 2, 520));
    if (height + 2 <= 520) {
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setMaximumHeight(height + 2);
    }
}

QLabel* CRefDialog::AddSource(const QString& citation) {
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("出典"), this);
    label->setObjectName(QStringLiteral("sourceLabel"));
    auto* text = new QLabel(citation, this);
    text->setObjectName(QStringLiteral("source"));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(label, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    m_body->addLayout(row);
    return text;
}

CRefFigure* CRefDialog::AddFigure(const QString& id, int bitmap, QBoxLayout* into) {
    auto* figure = new CRefFigure(this, id, bitmap);
    QBoxLayout* layout = into != nullptr ? into : m_body;
    // Figures are centred, with 6 pixels of space after each.
    layout->addWidget(figure, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    return figure;
}

CSpreadGrid* CRefDialog::AddTable(const char* id, const std::vector<std::wstring>& headers,
                                  const std::vector<std::wstring>& rowHeaders,
                                  const std::vector<std::vector<std::wstring>>& cells, const QString& corner,
                                  QBoxLayout* into) {
    auto* grid = new CSpreadGrid(this);
    grid->setObjectName(QString::fromLatin1(id));
    grid->SetMaxCols(static_cast<int>(headers.size()));
    grid->SetMaxRows(static_cast<int>(rowHeaders.size()));
    for (int c = 0; c < static_cast<int>(headers.size()); ++c) {
        const std::wstring& h = headers[static_cast<size_t>(c)];
        // A '|' splits a heading over the two header rows: "A|B" puts "A" on HEADER and "B" on
        // HEADER2.
        const size_t bar = h.find(L'|');
        grid->Col = c + 1;
        grid->Row = CSpreadGrid::HEADER;
        grid->SetText(bar == std::wstring::npos ? h : h.substr(0, bar));
        if (bar != std::wstring::npos) {
            grid->Row = CSpreadGrid::HEADER2;
            grid->SetText(h.substr(bar + 1));
        }
    }
    for (int r = 0; r < static_cast<int>(rowHeaders.size()); ++r) {
        grid->Col = CSpreadGrid::HEADER;
        grid->Row = r + 1;
        grid->SetText(rowHeaders[static_cast<size_t>(r)]);
        // Rows beyond cells, or rows with fewer entries, keep their remaining cells empty.
        if (r < static_cast<int>(cells.size()))
            for (int c = 0; c < static_cast<int>(cells[static_cast<size_t>(r)].size()); ++c) {
                grid->Col = c + 1;
                grid->Row = r + 1;
                grid->SetText(cells[static_cast<size_t>(r)][static_cast<size_t>(c)]);
            }
    }
    // The corner is added before FitGrid, because it raises the header minimums that FitGrid
    // measures.
    SetupGrid(grid);
    if (!corner.isEmpty()) SetGridCorner(grid, corner);
    FitGrid(grid);
    grid->SetActiveCell(1, 1);
    (into != nullptr ? into : m_body)->addWidget(grid);
    return grid;
}

QLabel* CRefDialog::AddText(const QString& text, QBoxLayout* into) {
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    (into != nullptr ? into : m_body)->addWidget(label);
    return label;
}

void CRefDialog::AddButtons(bool offersValue) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    if (offersValue) {
        // 代入 carries object name 1 and is the default button. In Table mode it is not
        // auto-default.
        m_assign = new QPushButton(QStringLiteral("代入"), this);
        m_assign->setObjectName(QStringLiteral("1"));
        m_assign->setDefault(true);
        if (m_keys == Keys::Table) m_assign->setAutoDefault(false);
        connect(m_assign, &QPushButton::clicked, this, [this] { OnAssign(); });
        row->addWidget(m_assign);
    }
    m_close = new QPushButton(offersValue ? QStringLiteral("キャンセル") : QStringLiteral("閉じる"), this);
    m_close->setObjectName(QStringLiteral("2"));
    m_close->setProperty("controlId", 2);
    // The close button is the default only when there is no 代入 button.
    if (!offersValue) m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, [this] { reject(); });
    row->addWidget(m_close);
    m_body->addLayout(row);
}

void CRefDialog::showEvent(QShowEvent* event) {
    // Wrapped texts need more height at the width the dialog got than its size hint allows for.
    if (QLayout* l = layout(); l != nullptr && l->hasHeightForWidth()) {
        const int h = l->totalHeightForWidth(width());
        if (h > height()) resize(width(), h);
    }
    // Only widgets that exist at show time get the filter.
    if (m_keys != Keys::Standard)
        for (QWidget* w : findChildren<QWidget*>())
            w->installEventFilter(this);
    QDialog::showEvent(event);
}

bool CRefDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        // A key that HandleKey takes never reaches the focused widget.
        if (HandleKey(static_cast<QKeyEvent*>(event))) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CRefDialog::keyPressEvent(QKeyEvent* event) {
    if (HandleKey(event)) return;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // In Table mode an Enter that reaches the dialog is swallowed, so it never triggers the
    // default 代入.
    if (enter && m_keys == Keys::Table) {
        event->accept();
        return;
    }
    // Escape is swallowed in EscIgnored, EnterNext and Table. Standard passes it to QDialog, which
    // rejects. EnterNextEscOut has already rejected in HandleKey.
    if (event->key() == Qt::Key_Escape && m_keys != Keys::Standard && m_keys != Keys::EnterNextEscOut) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CRefDialog::HandleKey(QKeyEvent* event) {
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    QWidget* focus = focusWidget();
    const bool onAssign = focus != nullptr && focus == m_assign;
    switch (m_keys) {
        case Keys::Standard:
            return false;
        case Keys::EscIgnored:
            // The key stays with the focused control; the dialog never turns it into Cancel.
            return false;
        case Keys::EnterNext:
        case Keys::EnterNextEscOut:
            // In EnterNextEscOut, Escape closes the dialog as cancelled from any control.
            if (key == Qt::Key_Escape && m_keys == Keys::EnterNextEscOut) {
                reject();
                return true;
            }
            if (!enter) return false;
            if (onAssign) {
                OnAssign();
                return true;
            }
            // Enter acts like Tab, except on 代入, where it assigns.
            focusNextChild();
            return true;
        case Keys::Table: {
            if (!enter) return false;
            // Focus inside the grid counts too, such as a cell editor that is a child of it.
            const bool onTable = focus != nullptr && m_keyTable != nullptr &&
                                 (focus == m_keyTable || m_keyTable->isAncestorOf(focus));
            // On the table, on 代入, or while a cell is being edited, Enter moves the focus on
            // instead of assigning.
            if (onAssign || onTable || (m_keyTable != nullptr && m_keyTable->IsEditMode())) {
                focusNextChild();
                return true;
            }
            // Elsewhere the focused control has the key; it never becomes "代入" (keyPressEvent).
            return false;
        }
    }
    return false;
}
