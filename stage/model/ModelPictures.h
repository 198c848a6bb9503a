#pragma once
// The pictures of the model input stages, drawn by us: the body types live from the sample bodies
// of the body model, the two terrain models and the quantities of the foundation ground.
#include <QImage>
#include <QSize>

class CDrawDevice;
class CViewInfo;

// Sets the view to show the world range in an image of the size, as the section view does, with
// the margin (a fraction of the range) around it.
void PrepareSampleView(CViewInfo& view, CDrawDevice& dc, QSize size, double margin, double x1, double y1,
                       double x2, double y2);
// The sample body of the type (0 to 4) on the sample ground, zones in their default colours; the
// sheet type is the homogeneous body with the sheet drawn on its upstream face.
QImage DrawBodyTypePicture(int type, QSize size);
// The simple terrain model (a sample uniform body on flat ground) or the detailed one (a drawn
// old embankment on irregular strata).
QImage DrawTerrainModelPicture(bool detailed, QSize size);
// The quantities of the foundation ground stage: ends, base point, the three boundaries and the
// intermediate point.
QImage DrawGroundPicture(QSize size);
