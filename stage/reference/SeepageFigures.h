#pragma once
// The seepage-line figures of the reference dialogs, drawn by us: how the line of each body type
// is constructed, the threshold distance of point C, and the bentonite sheet with its virtual
// inclined impermeable zone and the factor of the combined curve.
#include <QRectF>

class CFigureSketch;
class QPainter;

// The construction of the line for the body type: 0 均一型, 1 傾斜遮水ゾーン型, 2 中心遮水ゾーン型,
// 3 表面遮水壁型, 4 ベントナイトシート工法; fillDam: the inclined zone under the fill-dam standard,
// whose downstream parabola is sized by h2 alone.
void DrawSeepageConstruction(QPainter& p, const QRectF& area, int bodyType, bool fillDam = false);
// The arc of the impermeable zone that misses the zone's downstream face, and the threshold.
void DrawPointCThreshold(QPainter& p, const QRectF& area);
// The parts of the bentonite seepage line: the two parabolas, the combined curve and its factor.
void DrawBentoniteFormula(QPainter& p, const QRectF& area);

// The factor f of the combined bentonite curve for s = log10(kr / kvc).
double BentoniteCurveFactor(double s);
// The chart of f over s inside the figure of DrawBentoniteFormula drawn into area.
CFigureSketch BentoniteFactorChart(QPainter* p, const QRectF& area);
