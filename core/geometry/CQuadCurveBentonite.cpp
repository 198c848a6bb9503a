/*
 * Stores, compares, checks and evaluates a seepage curve built from two conics around a base
 * level, and finds where it crosses polylines. GetY combines the two curves' heights, weighting
 * the first by the factor, and answers only from the start point's x onward. CrossPoint walks a
 * polyline segment by segment and narrows each candidate crossing by halving until it is 1 mm
 * wide. CrossPointAry calls CrossPoint on each segment alone and merges the hits.
 */
#include "core/geometry/CQuadCurveBentonite.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/geometry/CDLine.h"
#include "core/geometry/Crossings.h"
#include "core/geometry/CurveCrossings.h"
#include "platform/Archive.h"

namespace {
constexpr int kFirstVersionWithCurve = 28;

bool CoefficientsDefined(const CQuadCurve& c) {
    return IsValidValue(c.A) && IsValidValue(c.B) && IsValidValue(c.C) && IsValidValue(c.D) &&
           IsValidValue(c.E) && IsValidValue(c.F);
}
}  // namespace

void CQuadCurveBentonite::Store(CArchive& ar, int version) const {
    // Older documents hold no curve record, and the object stays as it was.
    if (version < kFirstVersionWithCurve) return;
    curve1.Store(ar);
    curve2.Store(ar);
    basePoint.Store(ar);
    startPoint.Store(ar);
    ar << factor;
}

void CQuadCurveBentonite::Load(CArchive& ar, int version) {
    if (version < kFirstVersionWithCurve) return;
    CQuadCurveBentonite read = *this;  // a damaged record changes nothing
    read.curve1.Load(ar);
    read.curve2.Load(ar);
    read.basePoint.Load(ar);
    read.startPoint.Load(ar);
    ar >> read.factor;
    *this = read;
}

bool CQuadCurveBentonite::IsSame(const CQuadCurveBentonite* other) const {
    // The factor and points must match exactly, unlike the curves' tolerant comparison.
    return other && curve1.IsSame(other->curve1) && curve2.IsSame(other->curve2) && factor == other->factor &&
           basePoint == other->basePoint && startPoint == other->startPoint;
}

bool CQuadCurveBentonite::IsValid() const {
    // The first curve matters only when the factor gives it weight; straight segments need no
    // coefficients.
    if (factor != 0.0 && curve1.kind != CQuadCurve::KIND_NONE && !CoefficientsDefined(curve1)) return false;
    if (curve2.kind != CQuadCurve::KIND_NONE && !CoefficientsDefined(curve2)) return false;
    return basePoint.IsValid() && startPoint.IsValid();
}

void CQuadCurveBentonite::SetParam(const CQuadCurve* c1, const CQuadCurve* c2, double k,
                                   const CDPoint& base) {
    // A null curve keeps the current one; factor and base point are always replaced.
    if (c1) curve1 = *c1;
    if (c2) curve2 = *c2;
    factor = k;
    basePoint = base;
}

double CQuadCurveBentonite::GetY(double x, bool root1) const {
    // Left of the start point by more than 0.001 the curve is undefined.
    if (!IsValidValue(x) || startPoint.x - x > 0.001) return UNDEF_VALUE;
    if (!IsValidValue(factor) || !IsValidValue(basePoint.y)) return UNDEF_VALUE;
    const double y1 = curve1.GetY(x, root1);
    const double y2 = curve2.GetY(x, root1);
    if (!IsValidValue(y1) || !IsValidValue(y2)) return UNDEF_VALUE;
    const double y0 = basePoint.y;
    // E.g. y0 0, factor 0.5, c1 2, c2 1 gives 0 + 1 + 1 = 2.
    return y0 + factor * (y1 - y0) + (y2 - y0);
}

CDPoint CQuadCurveBentonite::CrossPoint(const CDPoly* poly) const {
    if (!poly) return CDPoint();
    const int n = poly->GetSize();
    for (int i = 0; i + 1 < n; ++i) {
        const CDPoint a = poly->GetPoint(i);
        const CDPoint b = poly->GetPoint(i + 1);
        // A vertical segment holds one x, so the curve's height there is tested directly against
        // its y span.
        if (std::fabs(a.x - b.x) < 1e-13) {
            const double y = GetY(a.x, true);
            if (std::min(a.y, b.y) - y <= 1e-13 && y - std::max(a.y, b.y) <= 1e-13) return CDPoint(a.x, y);
            continue;
        }
        CDLine piece(a, b);
        // The curve is replaced by its chord over the segment's x range; their crossing is the
        // first estimate.
        CDLine chord(CDPoint(a.x, GetY(a.x, true)), CDPoint(b.x, GetY(b.x, true)));
        CDPoint x = GetLineCross(&piece, &chord);
        if (!piece.IsOnline(x, 1e-9)) continue;
        // Halve the piece towards the crossing until it is 1 mm wide in x.
        CDPoint s = a, e = b;
        while (std::fabs(s.x - e.x) > 0.001) {
            const CDPoint mid = piece.GetMiddlePoint();
            // The half farther from the estimate is dropped, the piece's midpoint becoming its new
            // end.
            if (std::fabs(e.x - x.x) > std::fabs(s.x - x.x)) {
                e = mid;
            } else {
                s = mid;
            }
            piece = CDLine(s, e);
            chord = CDLine(CDPoint(s.x, GetY(s.x, true)), CDPoint(e.x, GetY(e.x, true)));
            x = GetLineCross(&piece, &chord);
        }
        const CDPoint m = CDLine(s, e).GetMiddlePoint();
        // The first segment with a crossing ends the walk; later segments are not tried.
        return CDPoint(m.x, m.y);
    }
    return CDPoint();
}

void CrossPointAry(const CDPoly* poly, const CQuadCurveBentonite* curve, CDPoly* out, double tolerance) {
    if (!out) return;
    // The output is emptied even when there is nothing to search.
    out->Init();
    if (!poly || !curve) return;
    std::vector<CDPoint> found;
    CDPoly two;
    for (int i = 0; i + 1 < poly->GetSize(); ++i) {
        const CDPoint a = poly->GetPoint(i), b = poly->GetPoint(i + 1);
        // Undefined and zero-length segments can give no crossing.
        if (!a.IsValid() || !b.IsValid() || a.Dist(b) == 0.0) continue;
        two.Init();
        two.AddNew(a, 0);
        two.AddNew(b, 0);
        // Each segment is searched alone, so one crossing at most comes from each.
        const CDPoint x = curve->CrossPoint(&two);
        if (x.IsValid()) found.emplace_back(x.x, x.y);
    }
    // Crossings at shared vertices can appear twice, once from each neighbouring segment.
    MergeConsecutive(found, tolerance);
    for (const CDPoint& p : found)
        out->AddNew(p.x, p.y, 0);
}
