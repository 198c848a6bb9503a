#pragma once
// A curve segment as the conic A x² + B y² + C xy + D x + E y + F = 0. The curve describes the
// whole conic; the line that holds it keeps the end points, and the branch says which root of
// the quadratic is meant (1 the +√ root: upper half in y, right half in x; 2 the −√ root).
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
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

    // Inline with GetArcPiece: the slice cutting asks for every slice.
    void GetCircleInfo(double& cx, double& cy, double& r) const {
        if (kind != KIND_CIRCLE) {
            cx = cy = r = UNDEF_VALUE;
            return;
        }
        cx = -D / 2.0;
        cy = -E / 2.0;
        const double rr = cx * cx + cy * cy - F;
        r = rr > 0.0 ? std::sqrt(rr) : 0.0;
    }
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
    // Inline, as a slice's piece is asked for once per slice.
    void GetArcPiece(const CDPoint& p1, const CDPoint& p2, double& length, double& koArea, CDPoint& koCentre,
                     CArcEnd* carry) const {
        double a1, a2;
        if (!ArcAngles(p1, p2, a1, a2, carry)) {
            length = UNDEF_VALUE;
            koArea = UNDEF_VALUE;
            koCentre = CDPoint();
            return;
        }
        double cx, cy, r;
        GetCircleInfo(cx, cy, r);
        length = std::fabs(a1 - a2) * r;
        const double t = std::fabs(a1 - a2);
        koArea = r * r * t / 2.0 - r * r * std::sin(t) / 2.0;
        if (koArea == 0.0) {
            koCentre = CDPoint();
            return;
        }
        const double s = r * std::sin(t / 2.0);
        const double dist = 2.0 * s * s * s / (3.0 * koArea);
        const double dir = (a1 + a2) / 2.0;
        koCentre = CDPoint(cx + dist * std::cos(dir), cy + dist * std::sin(dir));
    }
    CDPoint GetLengthPoint(const CDPoint& start, double length, bool counterclockwise) const;

    // The conic's value at a point (0 on the curve).
    double Value(double x, double y) const { return A * x * x + B * y * y + C * x * y + D * x + E * y + F; }

private:
    // GetY where the quadratic has no root: at the ends of a circle's x range, the key point's.
    double EndY(double x) const;

    // Direction angle of the vector from one point to another, in [−π, π], as segments measure it:
    // acos of the x share, negated when the vector points down; 0 for a vector shorter than 1e-9.
    static double DirAngle(const CDPoint& from, const CDPoint& to) {
        const double vx = to.x - from.x;
        const double vy = to.y - from.y;
        const double len = std::sqrt(vx * vx + vy * vy);
        if (len < 1e-9) return 0.0;
        double q = vx / len;
        if (q > 1.0) q = 1.0;
        if (q < -1.0) q = -1.0;
        const double a = std::acos(q);
        return vy < 0.0 ? -a : a;
    }
    static bool IsPlusMinusPi(double a) { return std::fabs(std::fabs(a) - std::numbers::pi) <= 1e-13; }

    // IsOnline of an end of an arc piece, with the direction angle it tests kept for the answer.
    bool OnArc(const CDPoint& centre, const CDPoint& p, double& a) const {
        if (!p.IsValid()) return false;
        const double v = Value(p.x, p.y);
        if (!(v * v < 1e-13)) return false;
        a = DirAngle(centre, p);
        if (branch == 0 || std::fabs(p.y - centre.y) < 1e-13) return true;
        if (branch == 1 && a < -1e-9) return false;
        if (branch == 2 && a > 1e-9) return false;
        return true;
    }
    bool ArcAngles(const CDPoint& p1, const CDPoint& p2, double& a1, double& a2,
                   CArcEnd* carry = nullptr) const {
        if (kind != KIND_CIRCLE) return false;
        const CDPoint centre(-D / 2.0, -E / 2.0);
        double b1 = 0.0, b2 = 0.0;
        if (carry == nullptr) {
            if (!OnArc(centre, p1, b1) || !OnArc(centre, p2, b2)) return false;
        } else {
            // The same point of the same arc gives the same answer: compared bit for bit.
            if (carry->curve == this && std::bit_cast<uint64_t>(carry->x) == std::bit_cast<uint64_t>(p1.x) &&
                std::bit_cast<uint64_t>(carry->y) == std::bit_cast<uint64_t>(p1.y)) {
                if (!carry->on) return false;
                b1 = carry->angle;
            } else if (!OnArc(centre, p1, b1)) {
                return false;
            }
            const bool on2 = OnArc(centre, p2, b2);
            *carry = CArcEnd{this, p2.x, p2.y, b2, on2};
            if (!on2) return false;
        }
        FoldArcAngles(b1, b2);
        a1 = b1;
        a2 = b2;
        return true;
    }
    // An end at the centre's height on the left measures ±π. Which of the two is meant follows from
    // the half the arc runs on; without a branch, from the other end's side.
    void FoldArcAngles(double& a1, double& a2) const {
        if (branch == 1 || branch == 2) {
            const double pi = branch == 2 ? -std::numbers::pi : std::numbers::pi;
            if (IsPlusMinusPi(a1)) a1 = pi;
            if (IsPlusMinusPi(a2)) a2 = pi;
            return;
        }
        if (IsPlusMinusPi(a1)) a1 = a2 < 0.0 ? -std::numbers::pi : std::numbers::pi;
        if (IsPlusMinusPi(a2)) a2 = a1 < 0.0 ? -std::numbers::pi : std::numbers::pi;
    }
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
