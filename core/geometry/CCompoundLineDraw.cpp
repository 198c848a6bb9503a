// The drawing of a compound line, kept beside the drawing transform it draws through.
#include <algorithm>

#include "core/geometry/CCompoundLine.h"
#include "core/geometry/CViewInfo.h"

void CCompoundLine::Draw(CViewInfo* view, bool arcOnly) const {
    if (view == nullptr) return;
    const CDPoly& points = GetPoly();
    const CQuadCurveArray& curves = GetCurves();
    const int n = std::min(points.GetSize(), curves.GetSize());
    for (int i = 0; i + 1 < n; ++i)
        view->CurveLine(curves.GetCurve(i), points.GetPoint(i), points.GetPoint(i + 1), arcOnly);
}
