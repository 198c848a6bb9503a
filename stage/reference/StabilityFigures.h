#pragma once
// The stability figures of the reference dialogs, drawn by us: the downstream slope with water
// below it, the strength right after completion, the anchorage slices of a reinforcement sheet,
// the allowable seepage, the relation of FL and Lu, and the tension crack.
#include <QRectF>

class CFigureSketch;
class QPainter;

// The driving and resisting weights of the downstream slope with impounded water below it.
void DrawDownstreamSlope(QPainter& p, const QRectF& area);
// The strength constants right after completion: total or effective stress.
void DrawTotalStress(QPainter& p, const QRectF& area);
// The slices over the anchorage part of a reinforcement sheet and their numbers, for a slope that
// rises to the right (mirrored false) or to the left.
void DrawAnchorageSlices(QPainter& p, const QRectF& area, bool mirrored);
// The allowable seepage per 100 m of embankment.
void DrawAllowableSeepage(QPainter& p, const QRectF& area);
// The excess pore-pressure ratio Lu over the liquefaction resistance factor FL.
void DrawFlLuChart(QPainter& p, const QRectF& area);
// The chart frame of DrawFlLuChart drawn into area (FL along x, Lu along y).
CFigureSketch FlLuChart(QPainter* p, const QRectF& area);
// Lu for FL as the liquefaction check takes it below the FL limit: 1 below FL 1, FL^-7 above.
double LuOfFl(double fl);
// A slip circle closed by a tension crack at a depth below the surface or at a drawn depth line.
void DrawTensionCrack(QPainter& p, const QRectF& area, bool depthLine);
