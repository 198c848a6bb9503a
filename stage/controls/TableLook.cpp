/*
 * Paints and sizes the cells of item views through free functions that use only their arguments
 * and the view's own properties. PaintGridCell draws in a fixed order: background, selection tint,
 * check box or text, then the current-cell frame, so the frame stays on top. ApplyGridHeaderStyle
 * recolours the headers and the corner through style sheets and the empty area through the
 * viewport palette. TableFitColumnWidth rescales the visible columns and the row header by one
 * shared ratio.
 */
#include "stage/controls/TableLook.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTableView>

int WrappedGridCellFlags() {
    return Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWrapAnywhere;
}

void PaintGridCell(QAbstractItemView* view, QPainter* p, const QStyleOptionViewItem& option,
                   const QModelIndex& index, const QColor& back, const QColor& fore, bool check,
                   bool number) {
    p->fillRect(option.rect, back);
    if (option.state & QStyle::State_Selected) {
        QColor h = option.palette.color(QPalette::Highlight);
        // At alpha 70 the highlight blends over the cell's own background, so a coloured cell
        // keeps its colour when selected.
        h.setAlpha(70);
        p->fillRect(option.rect, h);
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    if (check) {
        QStyleOptionButton box;
        const int s = 13;
        // The 13-pixel box is centred with s / 2 = 6: a cell centred at (50, 20) puts the box's
        // corner at (44, 14).
        box.rect = QRect(option.rect.center().x() - s / 2, option.rect.center().y() - s / 2, s, s);
        box.state =
            QStyle::State_Enabled | (text == QLatin1String("1") ? QStyle::State_On : QStyle::State_Off);
        view->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p, view);
    } else {
        p->setPen(fore.isValid() ? fore : QColor(Qt::black));
        int align = (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        // The view's wrap property replaces the alignment chosen above, so numbers in a wrapping
        // view are left-aligned too.
        if (view->property(kWrapGridCells).toBool()) align = WrappedGridCellFlags();
        p->drawText(option.rect.adjusted(kCellTextMargin, 0, -kCellTextMargin, 0), align, text);
    }
    if (index == view->currentIndex()) {
        p->setPen(QPen(Qt::black, 1));
        p->setBrush(Qt::NoBrush);
        p->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
}

void ApplyGridHeaderStyle(QTableView* view, const QColor& shadow, const QColor& shadowText) {
    const QString sheet =
        QStringLiteral(
            "QHeaderView::section { background-color: %1; color: %2; border: 1px solid #a0a0a0; "
            "padding: 1px; } QTableCornerButton::section { background-color: %1; }")
            .arg(shadow.name(), shadowText.name());
    view->horizontalHeader()->setStyleSheet(sheet);
    view->verticalHeader()->setStyleSheet(sheet);
    view->setStyleSheet(
        QStringLiteral("QTableCornerButton::section { background-color: %1; }").arg(shadow.name()));
    // With auto-fill on, the viewport's Base colour is what shows wherever no cell is painted.
    QPalette pal = view->viewport()->palette();
    pal.setColor(QPalette::Base, shadow);
    view->viewport()->setPalette(pal);
    view->viewport()->setAutoFillBackground(true);
}

void TableFitColumnWidth(QTableView* table) {
    // Widths in twips, as the grid measures them: 15 a pixel.
    int w = table->width() - 2 * table->frameWidth();
    if (table->verticalScrollBar()->isVisible()) w -= table->verticalScrollBar()->width();
    const int clientWidth = std::max(w, 0) * 15;
    auto twips = [](int px) { return px * 15.0; };
    auto pixels = [](double width) { return static_cast<int>(width / 15.0 + 0.5); };
    QHeaderView* rows = table->verticalHeader();
    const int columns = table->model() != nullptr ? table->model()->columnCount() : 0;
    double sum = 0.0;
    for (int c = 0; c < columns; ++c)
        if (!table->isColumnHidden(c)) sum += twips(table->columnWidth(c));
    // The row header is counted with the columns, so it is rescaled by the same ratio.
    sum += twips(rows->width());
    // This returns before the division, so a table with no client width is left as it is.
    if (clientWidth <= 0) return;
    const double ratio = sum / clientWidth;
    // Example: columns and header that sum to 600 px in a 500 px client area give a ratio of 1.2.
    // Each width becomes width / 1.2 × 0.98, so the 600 px shrink to 490 px. A ratio from 0.98 to
    // 1.0 already fits, and a ratio of 0 means there is nothing to scale.
    if ((ratio >= 0.98 && ratio <= 1.0) || ratio <= 0.0) return;
    for (int c = 0; c < columns; ++c)
        if (!table->isColumnHidden(c))
            table->setColumnWidth(c, pixels(twips(table->columnWidth(c)) / ratio * 0.98));
    // The fitted header width is fixed, so afterwards it no longer follows the header's contents.
    rows->setFixedWidth(pixels(twips(rows->width()) / ratio * 0.98));
}
