#pragma once
// The bentonite-sheet figures of the reference dialogs, drawn by us: the body with its sheet and
// cover soil, the virtual inclined impermeable zone, the numbering of the sheet's points, and the
// checks of the embedment length and of the cover thickness.
#include <QPolygonF>
#include <QRectF>

class CFigureSketch;
class QPainter;

// The body of the figures in figure units, ground at y 0: upstream toe, crest left, crest right,
// downstream toe.
QPolygonF BentoniteBodyOutline();
// The sheet line: embedment at the toe, under the cover soil along the slope, under the crest.
QPolygonF BentoniteSheetLine();
// Foundation, body, cover soil and sheet; virtualZone adds the zone of thickness dc under the sheet.
void DrawBentoniteSection(const CFigureSketch& s, bool virtualZone, double dc = 2.2);

// The bentonite-sheet body.
void DrawBentoniteBody(QPainter& p, const QRectF& area);
// The sheet replaced by the virtual inclined impermeable zone that passes the same flow.
void DrawVirtualZone(QPainter& p, const QRectF& area);
// The numbering of the sheet's points (noPassLine false) or of the no-pass line that continues it
// to the left edge and up to the surface.
void DrawSheetNumbering(QPainter& p, const QRectF& area, bool noPassLine);
// The embedment length by the artificial-blanket method.
void DrawArtificialBlanket(QPainter& p, const QRectF& area);
// The seepage path length under the body and what a blanket has to add.
void DrawSeepagePath(QPainter& p, const QRectF& area);
// The cover thickness against the uplift of the sheet at rapid drawdown.
void DrawCoverUplift(QPainter& p, const QRectF& area);
