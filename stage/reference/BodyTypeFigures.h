#pragma once
// The sketches of the embankment types of the guideline's table, drawn by us: one small section
// per type, the part that seals the body marked.
#include <QImage>
#include <QRectF>
#include <QSize>

class QPainter;

// The rows of the table: 均一型, 傾斜遮水ゾーン型, 中心遮水ゾーン型, 遮水シート, アスファルト舗装,
// 堤体グラウト型.
enum class BodyTypeSketch { Uniform, InclinedZone, CentralZone, Sheet, Asphalt, Grout };

void DrawBodyTypeSketch(QPainter& p, const QRectF& area, BodyTypeSketch type);
// The sketch on white.
QImage RenderBodyTypeSketch(BodyTypeSketch type, QSize size);
