#pragma once
// A curve segment as the conic A x² + B y² + C xy + D x + E y + F = 0. The curve describes the
// whole conic; the line that holds it keeps the end points, and the branch says which root of
// the quadratic is meant (1 the +√ root: upper half in y, right half in x; 2 the −√ root).
#include <memory>
#include <vector>

#include "core/geometry/CDPoint.h"

class CArchive;
class CQuadCurve;

// The arc angle found at the last end of a piece: the next piece of the same arc that starts at
// that very point takes it again. Valid while the arc stays unchanged (one pass along a line).
struct CArcEnd {
    const CQuadCurve* curve = nullptr;
    double x = 0.0;
    double y = 0.0;
    double angle = 0.0;
    bool on = false;
};

class CQuadCurve {
public:
    enum Kind { KIND_INVALID = -1, KIND_NONE = 0, KIND_PARABOLA = 1, KIND_CIRCLE = 2, KIND_ELLIPSE = 3 };

    double A = UNDEF_VALUE;
    double B = UNDEF_VALUE;
    double C = 0.0;
    double D = UNDEF_VALUE;
    double E = UNDEF_VALUE;
    double F = UNDEF_VALUE;
    int kind = KIND_NONE;
    int branch = 0;

    CQuadCurve() = default;

    void Init() { *this = CQuadCurve(); }
    // kind, branch, then the six coefficients only when the kind is not 0.
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);
    void Copy(const CQuadCurve& other) { *this = other; }
    bool IsSame(const CQuadCurve& other) const;
    bool IsValid() const;
    bool IsCurve() const { return kind != KIND_INVALID && kind != KIND_NONE; }
    bool IsModify() const { return false; }
    int GetKind() const { return kind; }
    int GetBranch() const { return branch; }

    void SetValid();
    void SetCircle(double cx, double cy, double r, int br);
    void SetParabolaX(double p, double x0, double y0, bool toPlusX, int br);

    double GetX(double y, bool root1) const;
    // Inline: slip-line heights are asked for several times a slice.
    double GetY(double x, bool root1) const {
        if (!IsCurve()) return UNDEF_VALUE;
        double r1, r2;
        // A circle's B is 1: the same roots with its tests and products by it worked out here.
        if (B == 1.0)
            SolveQuadratic(1.0, C * x + E, A * x * x + D * x + F, r1, r2);
        else
            SolveQuadratic(B, C * x + E, A * x * x + D * x + F, r1, r2);
        if (!IsValidValue(r1)) return EndY(x);
        if (branch == 1) return r1;
        if (branch == 2) return r2;
        return root1 ? r1 : r2;
    }
    double GetAngle(double x, bool root1) const;

    void GetCircleInfo(double& cx, double& cy, double& r) const;
    void GetEllipseInfo(CDPoint& centre, double& ax, double& ay) const;
    void GetKeyPoint(CDPoint& left, CDPoint& right) const;

    // The tolerance arguments are kept for callers; the tests use fixed tolerances.
    bool IsOnline(const CDPoint& p, double tolerance = 0.0) const;
    bool IsOnline(const CDPoint& end1, const CDPoint& end2, const CDPoint& p, double tolerance = 0.0) const;

    double GetLength(const CDPoint& p1, const CDPoint& p2) const;
    double GetKoArea(const CDPoint& p1, const CDPoint& p2) const;
    CDPoint GetKoCenterBalance(const CDPoint& p1, const CDPoint& p2) const;
    // The three above at once, from one pair of arc angles: the same values, found once.
    void GetArcPiece(const CDPoint& p1, const CDPoint& p2, double& length, double& koArea,
                     CDPoint& koCentre) const {
        GetArcPiece(p1, p2, length, koArea, koCentre, nullptr);
    }
    // The same, p1's angle taken from carry where it holds p1, p2's left there for the next.
    void GetArcPiece(const CDPoint& p1, const CDPoint& p2, double& length, double& koArea, CDPoint& koCentre,
                     CArcEnd* carry) const;
    CDPoint GetLengthPoint(const CDPoint& start, double length, bool counterclockwise) const;

    // The conic's value at a point (0 on the curve).
    double Value(double x, double y) const { return A * x * x + B * y * y + C * x * y + D * x + E * y + F; }

private:
    // GetY where the quadratic has no root: at the ends of a circle's x range, the key point's.
    double EndY(double x) const;
    bool OnArc(const CDPoint& centre, const CDPoint& p, double& a) const;
    bool ArcAngles(const CDPoint& p1, const CDPoint& p2, double& a1, double& a2,
                   CArcEnd* carry = nullptr) const;
    void FoldArcAngles(double& a1, double& a2) const;
};

// The owning list of curves of a compound line, one entry per segment.
class CQuadCurveArray {
public:
    CQuadCurveArray() = default;
    explicit CQuadCurveArray(const CQuadCurveArray* other);
    CQuadCurveArray(const CQuadCurveArray& other) { Copy(&other); }
    CQuadCurveArray& operator=(const CQuadCurveArray& other) {
        if (this != &other) Copy(&other);
        return *this;
    }
    virtual ~CQuadCurveArray() = default;

    void Init() { m_curves.clear(); }
    // A 32-bit count, then the curve records; Load appends.
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);
    void Copy(const CQuadCurveArray* other);
    bool IsSame(const CQuadCurveArray* other) const;
    bool IsValid() const;

    void AddCurve(const CQuadCurve* curve);
    void AddCurve(const CQuadCurveArray* other);
    void InsertCurve(int index, const CQuadCurve* curve);
    void RemoveAt(int index);
    // Raise CIndexError outside the list; inline, as the slice cutting asks millions of times.
    CQuadCurve* GetCurve(int index) {
        if (static_cast<size_t>(index) >= m_curves.size()) OutOfRange();
        return m_curves[static_cast<size_t>(index)].get();
    }
    const CQuadCurve* GetCurve(int index) const {
        if (static_cast<size_t>(index) >= m_curves.size()) OutOfRange();
        return m_curves[static_cast<size_t>(index)].get();
    }
    int GetSize() const { return static_cast<int>(m_curves.size()); }

    double GetX(int index, double y, bool root1) const;
    double GetY(int index, double x, bool root1) const;

private:
    [[noreturn]] static void OutOfRange();
    std::vector<std::unique_ptr<CQuadCurve>> m_curves;
};
