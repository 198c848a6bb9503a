#pragma once
// The seepage curve of a body sealed by a bentonite sheet: around the base level y0 of the base
// point, y(x) = y0 + k (c1(x) − y0) + (c2(x) − y0), defined from the start point's x − 0.001.
#include "core/geometry/CDPoint.h"
#include "core/geometry/CDPoly.h"
#include "core/geometry/CQuadCurve.h"

class CArchive;

class CQuadCurveBentonite {
public:
    CDPoint basePoint;   // its y is the base level; set by SetParam
    CDPoint startPoint;  // written by the seepage construction after evaluating the curve
    CQuadCurve curve1;   // weighted by the factor
    CQuadCurve curve2;
    double factor = 0.0;

    CQuadCurveBentonite() = default;

    void Init() { *this = CQuadCurveBentonite(); }
    // Stored from document version 28: c1, c2, base point, start point, factor.
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    void Copy(const CQuadCurveBentonite* other) {
        if (other) *this = *other;
    }
    bool IsSame(const CQuadCurveBentonite* other) const;
    bool IsValid() const;

    void SetParam(const CQuadCurve* c1, const CQuadCurve* c2, double k, const CDPoint& base);
    double GetY(double x, bool root1) const;
    // The first crossing with the polyline, walking its segments in order; undefined for none.
    CDPoint CrossPoint(const CDPoly* poly) const;
};

// One crossing per usable segment of the polyline, merged within the tolerance (1e-9 when 0).
void CrossPointAry(const CDPoly* poly, const CQuadCurveBentonite* curve, CDPoly* out, double tolerance);
