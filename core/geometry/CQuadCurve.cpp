/*
 * Stores, compares, checks and evaluates conic curve segments, and keeps an owning list of them. A
 * curve's kind and branch pick what each query means: circles answer arc length, segment area and
 * segment centroid, and parabolas and circles test whether a point lies on the chosen half. Points
 * on the curve are found by solving the conic as a quadratic in one coordinate and taking the root
 * the branch names. Arc queries go through ArcAngles and FoldArcAngles, so both ends must lie on
 * the curve and the ±π ambiguity at the circle's left point is settled before angles are
 * subtracted.
 */
#include "core/geometry/CQuadCurve.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/Archive.h"
#include "platform/IndexError.h"

namespace {
// Branch 1 or 2 fixes the root whatever the caller asks; only branch 0 lets root1 choose.
double ChooseRoot(int branch, bool root1, double r1, double r2) {
    if (branch == 1) return r1;
    if (branch == 2) return r2;
    return root1 ? r1 : r2;
}
}  // namespace

void CQuadCurve::Store(CArchive& ar) const {
    // Kind and branch are written as 32-bit integers whatever the size of int, so records keep one
    // layout.
    ar << static_cast<int32_t>(kind) << static_cast<int32_t>(branch);
    if (kind != KIND_NONE) ar << A << B << C << D << E << F;
}

void CQuadCurve::Load(CArchive& ar) {
    // Read whole before anything changes, so that a damaged record leaves the curve as it was.
    int32_t k = 0, b = 0;
    ar >> k >> b;
    double c[6];
    if (k != KIND_NONE) ar >> c[0] >> c[1] >> c[2] >> c[3] >> c[4] >> c[5];
    // Kind and branch are assigned only after every field of the record has been read.
    kind = k;
    branch = b;
    // A straight segment's record holds no coefficients: the present ones stay.
    if (k != KIND_NONE) {
        A = c[0];
        B = c[1];
        C = c[2];
        D = c[3];
        E = c[4];
        F = c[5];
    }
}

bool CQuadCurve::IsSame(const CQuadCurve& o) const {
    // Kind and branch must match exactly; only the coefficients get a tolerance.
    if (kind != o.kind || branch != o.branch) return false;
    const double mine[6] = {A, B, C, D, E, F};
    const double theirs[6] = {o.A, o.B, o.C, o.D, o.E, o.F};
    for (int i = 0; i < 6; ++i) {
        // The test is written negated so that a NaN difference counts as different, not as equal.
        if (!(std::fabs(mine[i] - theirs[i]) < 1e-13)) return false;
    }
    return true;
}

bool CQuadCurve::IsValid() const {
    // A straight segment carries no coefficients worth checking, so it passes whatever they hold.
    if (kind == KIND_NONE) return true;
    return IsValidValue(A) && IsValidValue(B) && IsValidValue(C) && IsValidValue(D) && IsValidValue(E) &&
           IsValidValue(F);
}

void CQuadCurve::SetValid() {
    // On return kind is KIND_NONE, or KIND_INVALID when the coefficients admit no real curve.
    kind = KIND_NONE;
    const bool a0 = std::fabs(A) < 1e-13;
    const bool b0 = std::fabs(B) < 1e-13;
    // With no x² term and either no y² or no x term, the equation cannot make a two-dimensional
    // curve.
    if (a0 && (b0 || std::fabs(D) < 1e-13)) {
        kind = KIND_INVALID;
        return;
    }
    // With no y² term and no y term the equation does not depend on y.
    if (b0 && std::fabs(E) < 1e-13) {
        kind = KIND_INVALID;
        return;
    }
    // A parabola on either axis always has real points; the sign test below needs A and B.
    if (a0 || b0 || (A > 0.0) != (B > 0.0)) return;
    // Completing both squares gives A(x+D/2A)² + B(y+E/2B)² + d = 0; e.g. A = B = 1, D = E = 0, F
    // = 1 gives d = 1.
    const double d = F - (E * E / (4.0 * B) + D * D / (4.0 * A));
    // When d has the sign of A (and so of B), every term has one sign and the sum is never 0: x² +
    // y² + 1 = 0 is flagged.
    if ((d > 0.0 && A > 0.0) || (d < 0.0 && A < 0.0)) kind = KIND_INVALID;
}

void CQuadCurve::SetCircle(double cx, double cy, double r, int br) {
    A = 1.0;
    B = 1.0;
    C = 0.0;
    // Expands (x−cx)² + (y−cy)² = r²; e.g. cx 1, cy 2, r 3 gives D −2, E −4, F 1 + 4 − 9 = −4.
    D = -2.0 * cx;
    E = -2.0 * cy;
    F = cx * cx + cy * cy - r * r;
    kind = KIND_CIRCLE;
    branch = br;
}

void CQuadCurve::SetParabolaX(double p, double x0, double y0, bool toPlusX, int br) {
    branch = br;
    kind = KIND_PARABOLA;
    C = 0.0;
    if (p == 0.0) {
        // A parabola of parameter 0 degenerates to its axis.
        A = B = D = 0.0;
        E = 1.0;
        F = -y0;
        return;
    }
    A = 0.0;
    B = 1.0;
    // With toPlusX this encodes (y−y0)² = p(x−x0), opening toward +x; otherwise (y−y0)² =
    // −p(x−x0).
    D = toPlusX ? -p : p;
    E = -2.0 * y0;
    F = toPlusX ? y0 * y0 + p * x0 : y0 * y0 - p * x0;
}

double CQuadCurve::GetX(double y, bool root1) const {
    if (!IsCurve()) return UNDEF_VALUE;
    double r1, r2;
    // The conic read as a quadratic in x: A x² + (C y + D) x + (B y² + E y + F) = 0.
    SolveQuadratic(A, C * y + D, B * y * y + E * y + F, r1, r2);
    // An undefined first root means no real x for this y; unlike GetY, no end point is looked up.
    if (!IsValidValue(r1)) return UNDEF_VALUE;
    return ChooseRoot(branch, root1, r1, r2);
}

double CQuadCurve::EndY(double x) const {
    // Rounding at the ends of a circle's x range leaves no root; the key point answers.
    if (kind == KIND_CIRCLE) {
        CDPoint left, right;
        GetKeyPoint(left, right);
        // A 1e-9 match in x is enough, as only the two horizontal extremes of a circle are handled
        // here.
        if (std::fabs(x - left.x) <= 1e-9) return left.y;
        if (std::fabs(x - right.x) <= 1e-9) return right.y;
    }
    return UNDEF_VALUE;
}

double CQuadCurve::GetAngle(double x, bool root1) const {
    const double y = GetY(x, root1);
    if (!IsValidValue(y)) return UNDEF_VALUE;
    // (gx, gy) is the gradient of the conic at (x, y); the tangent is perpendicular to it.
    const double gx = 2.0 * A * x + C * y + D;
    const double gy = 2.0 * B * y + C * x + E;
    // A zero y component means a vertical tangent, returned as +π/2 or −π/2 by the sign of −gx.
    if (std::fabs(gy) < 1e-13) return -gx > 0.0 ? std::numbers::pi / 2.0 : -std::numbers::pi / 2.0;
    // For the unit circle at its top (0, 1) the gradient is (0, 2), giving atan2(0, 2) = 0, a flat
    // tangent.
    const double t = std::atan2(-gx, gy);
    // Tangents have no direction, so the angle is folded into [−π/2, π/2].
    if (t > std::numbers::pi / 2.0) return t - std::numbers::pi;
    if (t < -std::numbers::pi / 2.0) return t + std::numbers::pi;
    return t;
}

void CQuadCurve::GetEllipseInfo(CDPoint& centre, double& ax, double& ay) const {
    centre = CDPoint();
    ax = ay = UNDEF_VALUE;
    // Only an axis-aligned ellipse is read: C plays no part, and A and B must be positive.
    if (kind != KIND_ELLIPSE || !(A > 0.0) || !(B > 0.0)) return;
    const double k = D * D / (4.0 * A) + E * E / (4.0 * B) - F;
    if (!(k > 0.0)) return;
    centre = CDPoint(-D / (2.0 * A), -E / (2.0 * B));
    // Semi-axes follow from A(x−x0)² + B(y−y0)² = k; e.g. A 1, B 4, k 4 gives 2 and 1.
    ax = std::sqrt(k / A);
    ay = std::sqrt(k / B);
}

void CQuadCurve::GetKeyPoint(CDPoint& left, CDPoint& right) const {
    left = CDPoint();
    right = CDPoint();
    // Non-circles leave both outputs as undefined default points.
    if (kind != KIND_CIRCLE) return;
    double cx, cy, r;
    GetCircleInfo(cx, cy, r);
    left = CDPoint(cx - r, cy);
    right = CDPoint(cx + r, cy);
}

bool CQuadCurve::IsOnline(const CDPoint& p, double /*tolerance*/) const {
    if (!p.IsValid()) return false;
    const double v = Value(p.x, p.y);
    // Squaring the value accepts |v| below about 3.2e-7, a fixed tolerance independent of the
    // argument.
    if (!(v * v < 1e-13)) return false;
    // Branch 0 means the whole conic, so being on it is enough.
    if (branch == 0) return true;
    if (kind == KIND_CIRCLE) {
        const CDPoint centre(-D / 2.0, -E / 2.0);
        const double dy = p.y - centre.y;
        if (std::fabs(dy) >= 1e-13) {
            // On the branch's own side of the centre's height the angle has the branch's sign (or
            // is 0), which the tests below accept: no angle is needed.
            if ((branch == 2 && dy < 0.0) || (branch == 1 && dy > 0.0)) return true;
            const double a = DirAngle(centre, p);
            // Angles are measured from the centre: branch 1 keeps the upper half (angle ≥ 0),
            // branch 2 the lower half.
            if (branch == 1 && a < -1e-9) return false;
            if (branch == 2 && a > 1e-9) return false;
        }
        return true;
    }
    if (kind == KIND_PARABOLA) {
        // The horizontal line of a parabola of parameter 0 has no branches.
        if (A == 0.0 && B != 0.0) {
            const double ya = -E / (2.0 * B);
            if (branch == 1 && p.y < ya - 1e-9) return false;
            if (branch == 2 && p.y > ya + 1e-9) return false;
        } else if (B == 0.0 && A != 0.0) {
            const double xa = -D / (2.0 * A);
            if (branch == 1 && p.x < xa - 1e-9) return false;
            if (branch == 2 && p.x > xa + 1e-9) return false;
        }
    }
    return true;
}

bool CQuadCurve::IsOnline(const CDPoint& end1, const CDPoint& end2, const CDPoint& p,
                          double tolerance) const {
    if (!IsOnline(p, tolerance)) return false;
    if (branch == 0) return true;
    if (kind == KIND_CIRCLE) {
        const CDPoint centre(-D / 2.0, -E / 2.0);
        double a1 = DirAngle(centre, end1);
        double a2 = DirAngle(centre, end2);
        // Ends both at the left extreme measure ±π, and the point is accepted without a range
        // test.
        if (IsPlusMinusPi(a1) && IsPlusMinusPi(a2)) return true;
        FoldArcAngles(a1, a2);
        double a = DirAngle(centre, p);
        double unused = 0.0;
        // The point's angle is folded alone; its partner of 0 makes a branchless ±π fold to +π.
        FoldArcAngles(a, unused);
        return IsInRange(a1, a2, a);
    }
    // A parabola on an axis is bounded by its ends' x range.
    if (kind == KIND_PARABOLA && (A == 0.0 || B == 0.0)) return IsInRange(end1.x, end2.x, p.x);
    return true;
}

double CQuadCurve::GetLength(const CDPoint& p1, const CDPoint& p2) const {
    double a1, a2;
    // Undefined when the curve is not a circle or either end is off the arc.
    if (!ArcAngles(p1, p2, a1, a2)) return UNDEF_VALUE;
    double cx, cy, r;
    GetCircleInfo(cx, cy, r);
    // Arc length is the swept angle times the radius; e.g. a quarter turn on radius 2 gives π.
    return std::fabs(a1 - a2) * r;
}

double CQuadCurve::GetKoArea(const CDPoint& p1, const CDPoint& p2) const {
    double a1, a2;
    if (!ArcAngles(p1, p2, a1, a2)) return UNDEF_VALUE;
    double cx, cy, r;
    GetCircleInfo(cx, cy, r);
    const double t = std::fabs(a1 - a2);
    // Area of the circular segment between arc and chord, r²(t − sin t)/2; a half circle of radius
    // 1 gives π/2.
    return r * r * t / 2.0 - r * r * std::sin(t) / 2.0;
}

CDPoint CQuadCurve::GetKoCenterBalance(const CDPoint& p1, const CDPoint& p2) const {
    double a1, a2;
    if (!ArcAngles(p1, p2, a1, a2)) return CDPoint();
    double cx, cy, r;
    GetCircleInfo(cx, cy, r);
    const double t = std::fabs(a1 - a2);
    const double area = r * r * t / 2.0 - r * r * std::sin(t) / 2.0;
    // A zero area (coincident ends) would divide by zero below.
    if (area == 0.0) return CDPoint();
    const double s = r * std::sin(t / 2.0);
    // The segment centroid's distance from the centre, 2s³/(3·area), with s the half chord; a unit
    // half circle gives 4/(3π) ≈ 0.424.
    const double dist = 2.0 * s * s * s / (3.0 * area);
    // The centroid lies on the bisector of the two end angles.
    const double dir = (a1 + a2) / 2.0;
    return CDPoint(cx + dist * std::cos(dir), cy + dist * std::sin(dir));
}

CDPoint CQuadCurve::GetLengthPoint(const CDPoint& start, double length, bool counterclockwise) const {
    if (kind != KIND_CIRCLE || !IsOnline(start)) return CDPoint();
    double cx, cy, r;
    GetCircleInfo(cx, cy, r);
    if (r == 0.0) return CDPoint(cx, cy);
    const double a = DirAngle(CDPoint(cx, cy), start);
    // Length over radius is the angle to turn; the sign follows the direction of travel.
    const double phi = counterclockwise ? a + length / r : a - length / r;
    return CDPoint(cx + r * std::cos(phi), cy + r * std::sin(phi));
}

// ---------------------------------------------------------------------------------------------

CQuadCurveArray::CQuadCurveArray(const CQuadCurveArray* other) {
    // A null source leaves the list empty.
    if (other) Copy(other);
}

void CQuadCurveArray::Store(CArchive& ar) const {
    // The count goes first so Load can size and check the read before any curve record.
    ar << static_cast<int32_t>(m_curves.size());
    for (const auto& c : m_curves)
        c->Store(ar);
}

void CQuadCurveArray::Load(CArchive& ar) {
    int32_t n = 0;
    ar >> n;
    ar.CheckCount(n, 8);  // a curve record holds at least its kind and branch
    // Curves are read into a separate list and appended only once all have been read, so a
    // throwing read appends nothing.
    std::vector<std::unique_ptr<CQuadCurve>> read;
    read.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        auto c = std::make_unique<CQuadCurve>();
        c->Load(ar);
        read.push_back(std::move(c));
    }
    for (auto& c : read)
        m_curves.push_back(std::move(c));
}

void CQuadCurveArray::Copy(const CQuadCurveArray* other) {
    // Copying onto itself would clear the list before reading it.
    if (other == this) return;
    Init();
    if (other) AddCurve(other);
}

bool CQuadCurveArray::IsSame(const CQuadCurveArray* other) const {
    // A null other compares as different.
    if (!other || other->m_curves.size() != m_curves.size()) return false;
    for (size_t i = 0; i < m_curves.size(); ++i) {
        if (!m_curves[i]->IsSame(*other->m_curves[i])) return false;
    }
    return true;
}

bool CQuadCurveArray::IsValid() const {
    // An empty list counts as not valid.
    if (m_curves.empty()) return false;
    for (const auto& c : m_curves) {
        if (!c->IsValid()) return false;
    }
    return true;
}

void CQuadCurveArray::AddCurve(const CQuadCurve* curve) {
    // A null curve appends a default curve, so every slot always holds an object.
    m_curves.push_back(curve ? std::make_unique<CQuadCurve>(*curve) : std::make_unique<CQuadCurve>());
}

void CQuadCurveArray::AddCurve(const CQuadCurveArray* other) {
    if (!other) return;
    const size_t n = other->m_curves.size();  // other may be this list
    m_curves.reserve(m_curves.size() + n);
    for (size_t i = 0; i < n; ++i)
        m_curves.push_back(std::make_unique<CQuadCurve>(*other->m_curves[i]));
}

void CQuadCurveArray::InsertCurve(int index, const CQuadCurve* curve) {
    // Negative indexes throw, but an index past the end appends rather than throwing.
    if (index < 0) throw CIndexError("curve index out of range");
    auto c = curve ? std::make_unique<CQuadCurve>(*curve) : std::make_unique<CQuadCurve>();
    // Past the end appends: the list never holds empty slots.
    if (static_cast<size_t>(index) >= m_curves.size()) {
        m_curves.push_back(std::move(c));
    } else {
        m_curves.insert(m_curves.begin() + index, std::move(c));
    }
}

void CQuadCurveArray::RemoveAt(int index) {
    // The range check throws before erase can see a bad iterator.
    CheckedAt(m_curves, index);
    m_curves.erase(m_curves.begin() + index);
}

void CQuadCurveArray::OutOfRange() {
    throw CIndexError("array index out of range");
}

double CQuadCurveArray::GetX(int index, double y, bool root1) const {
    // Unlike GetCurve, a bad index gives an undefined value instead of throwing.
    if (index < 0 || index >= GetSize()) return UNDEF_VALUE;
    return m_curves[static_cast<size_t>(index)]->GetX(y, root1);
}

double CQuadCurveArray::GetY(int index, double x, bool root1) const {
    if (index < 0 || index >= GetSize()) return UNDEF_VALUE;
    return m_curves[static_cast<size_t>(index)]->GetY(x, root1);
}
