#pragma once
// Paints a CAD drawing on its paper with QPainter, as a CAD program shows it: a black sheet, the
// pens' screen colours and line widths, texts in a Japanese font. The CAD export's preview uses it.
#include <QRectF>

class CadDrawing;
class QPainter;

// The paper rectangle fitted into the target, keeping its proportions.
QRectF CadPaperRect(const CadDrawing& drawing, const QRectF& target);
void PaintCadDrawing(QPainter& painter, const CadDrawing& drawing, const QRectF& target);
