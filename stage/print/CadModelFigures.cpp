// The section of the CAD drawing: soil blocks and names, terrain, strata boundaries, water lines,
// loads, countermeasures and the body's dimension lines.
#include "stage/print/CadDrawingBuild.h"

// Still to come: the section is not drawn yet.
void CCadDrawingBuild::DrawSection() {}

void CCadDrawingBuild::DrawWaterLoadsMeasures() {}

void CCadDrawingBuild::DrawDimensions() {}
