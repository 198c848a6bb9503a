/*
 * Shows the collected messages in a locked one-column grid, one message per row, with each row as
 * high as its wrapped text. The rows are filled only on the first show, where InitDialog also sets
 * up the resize manager. Until then m_initialising keeps both resize paths from fitting rows.
 * Afterwards a dialog resize refits at once, and a viewport resize refits through a queued call,
 * after the header has stretched the column.
 */
#include "stage/commands/CErrorListDlg.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMetaObject>
#include <QPushButton>

#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/TableLook.h"

CErrorListDlg::CErrorListDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("入力エラー"));
    setWindowIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    resize(480, 300);
    m_grid = new CSpreadGrid(this);
    m_grid->setGeometry(8, 8, 464, 244);
    m_grid->SetMaxCols(1);
    // No rows until the first show, when InitDialog sizes the grid to the messages.
    m_grid->SetMaxRows(0);
    GridSetText(m_grid, 1, CSpreadGrid::HEADER, L"エラー内容");
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setProperty(kWrapGridCells, true);
    m_close = new QPushButton(QStringLiteral("閉じる"), this);
    m_close->setGeometry(384, 262, 88, 28);
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    // The stretched column gets its final width only once the row numbers and any scroll bar
    // take their room: the rows follow the grid's inside, so a wrapped message is never cut.
    m_grid->viewport()->installEventFilter(this);
}

bool CErrorListDlg::eventFilter(QObject* watched, QEvent* event) {
    // After the header has stretched the column to the new inside.
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize && !m_initialising)
        QMetaObject::invokeMethod(
            this, [this] { FitRowHeights(); }, Qt::QueuedConnection);
    return QDialog::eventFilter(watched, event);
}

void CErrorListDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // InitDialog clears m_initialising, so later shows keep the rows as they are.
    if (m_initialising) InitDialog();
}

void CErrorListDlg::InitDialog() {
    m_resize.RemoveAll();
    m_resize.originalRect = geometry();
    m_resize.minTrackWidth = width();
    m_resize.minTrackHeight = 250;
    m_resize.maxTrackWidth = width() + 9999;
    m_resize.maxTrackHeight = 9999;
    m_resize.ApplyTrackLimits(this);
    m_resize.AddCtrl(this, m_grid, false, false, true, true, true);
    m_resize.AddCtrl(this, m_close, true, true, false, false, false);

    m_grid->SetShadowColor(QColor(219, 255, 255));
    m_grid->SetLockBackColor(QColor(255, 255, 184));
    m_grid->SetMaxRows(static_cast<int>(messages.size()));
    m_grid->Col = CSpreadGrid::ALL;
    m_grid->Row = CSpreadGrid::ALL;
    m_grid->SetLock(true);
    // Columns and rows count from 1 here: message k goes to row k + 1 of column 1, led by one
    // space.
    for (size_t k = 0; k < messages.size(); ++k)
        GridSetText(m_grid, 1, static_cast<int>(k) + 1, L" " + messages[k]);
    // Cleared before the first fit so that every later resize refits too.
    m_initialising = false;
    FitRowHeights();
}

void CErrorListDlg::FitRowHeights() {
    // The column as wide as the grid's inside beside the row numbers, also before the header
    // has stretched it there.
    const QHeaderView* numbers = m_grid->verticalHeader();
    // For example, a grid 464 wide with a frame of 1 and row numbers 30 wide leaves 464 - 2 - 30 =
    // 432.
    const int inside = m_grid->width() - 2 * m_grid->frameWidth() -
                       (numbers->isHidden() ? 0 : std::max(numbers->width(), numbers->sizeHint().width()));
    // A column still 500 wide beside that inside of 432 wraps at 432 less both text margins; the
    // result never drops below 40.
    const int width = std::max(std::min(m_grid->columnWidth(0), inside) - 2 * kCellTextMargin, 40);
    const QFontMetrics metrics(m_grid->font());
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const QTableWidgetItem* item = m_grid->item(r, 0);
        const QString text = item != nullptr ? item->text() : QString();
        // The 100000-high box keeps tall text from being clipped, so the height covers every
        // wrapped line in pixels; a missing item counts as empty text.
        const int lines =
            metrics.boundingRect(QRect(0, 0, width, 100000), WrappedGridCellFlags(), text).height();
        // 6 pixels of padding, and no row lower than 20.
        m_grid->setRowHeight(r, std::max(20, lines + 6));
    }
}

void CErrorListDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Before InitDialog has recorded the original geometry and the controls, only Qt places the
    // widgets.
    if (m_initialising) return;
    m_resize.Resize(geometry());
    FitRowHeights();
}
