// The results in the CAD drawing: slip circles, centre areas, contours and safety factors, slices
// and slice information of the shown pattern and state.
#include "stage/print/CadDrawingBuild.h"

// Still to come: the results are not drawn yet.
void CCadDrawingBuild::DrawSlipCircles() {}

void CCadDrawingBuild::DrawAreasAndContours() {}

void CCadDrawingBuild::DrawSliceFigures() {}

void CCadDrawingBuild::DrawSliceInfo() {}
