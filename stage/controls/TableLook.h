#pragma once
// The look that the tables of the stages share, whatever holds their cells: how a cell is painted,
// the header colours and the column widths fitted to the table.
class QAbstractItemView;
class QColor;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;
class QTableView;

// The space between a cell's text and its left and right edges, in pixels.
inline constexpr int kCellTextMargin = 3;
// A view with this property set wraps the text of its cells within their width, anywhere in a
// line of Japanese; its rows must be made as high as their lines.
inline constexpr char kWrapGridCells[] = "wrapGridCells";
// The text flags of a wrapped cell, for measuring its height.
int WrappedGridCellFlags();

// Its background, the selection tinted over it, a centred check box ("1" checked) or the text in
// its colour (invalid: black), right-aligned for numbers; the current cell framed.
void PaintGridCell(QAbstractItemView* view, QPainter* p, const QStyleOptionViewItem& option,
                   const QModelIndex& index, const QColor& back, const QColor& fore, bool check, bool number);
// Header sections, the corner and the area without cells in the shadow colour.
void ApplyGridHeaderStyle(QTableView* view, const QColor& shadow, const QColor& shadowText);
// Columns and row header widened or narrowed together to fill 98 % of the table, unless they
// already fill 98-100 %.
void TableFitColumnWidth(QTableView* table);
