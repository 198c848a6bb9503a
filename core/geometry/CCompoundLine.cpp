/*
 * Answers geometric questions about a compound line held as two parallel lists: m_points holds the
 * vertices, and curve i in m_curves decides whether segment i, from vertex i to vertex i + 1, is
 * an arc or a straight chord. Most queries first find the segment that covers an x or holds a
 * point, then ask that segment's curve or chord for a height, angle, length or area. Adding and
 * inserting change both lists together, and SegmentCount uses the shorter list so that no lookup
 * passes the end of either. Crossing, cutting and midpoint queries walk the segments in line
 * order.
 */
#include "core/geometry/CCompoundLine.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/geometry/Crossings.h"
#include "core/geometry/CurveCrossings.h"
#include "platform/Archive.h"

namespace {

// Angles within 1e-13 of pi or -pi fold to 0, so a horizontal direction given as pi matches a
// tangent angle of 0 in IsContactPoint.
double FoldPi(double a) {
    return std::fabs(std::fabs(a) - std::numbers::pi) <= 1e-13 ? 0.0 : a;
}
}  // namespace

void CCompoundLine::Init() {
    m_points.Init();
    m_curves.Init();
}

void CCompoundLine::Store(CArchive& ar, int /*version*/) const {
    m_points.Store(ar);
    m_curves.Store(ar);
}

void CCompoundLine::Load(CArchive& ar, int /*version*/) {
    // The line is replaced only by a whole record.
    CDPoly points;
    CQuadCurveArray curves;
    points.Load(ar);
    curves.Load(ar);
    m_points = std::move(points);
    m_curves = curves;
}

void CCompoundLine::Copy(const CCompoundLine* other) {
    if (!other || other == this) return;
    m_points.Copy(&other->m_points, true);
    m_curves.Copy(&other->m_curves);
}

bool CCompoundLine::IsSame(const CCompoundLine* other) const {
    return other && m_points.IsSame(&other->m_points, true) && m_curves.IsSame(&other->m_curves);
}

bool CCompoundLine::IsValid() const {
    return m_points.IsValid() && m_curves.IsValid();
}

void CCompoundLine::AddData(const CDPoint& p, const CQuadCurve& curve, int flag) {
    m_points.AddNew(p.x, p.y, flag);
    m_curves.AddCurve(&curve);
}

void CCompoundLine::AddData(const CDPoint& p, int flag) {
    AddData(p, CQuadCurve(), flag);
}

void CCompoundLine::InsertData(int index, const CDPoint& p, const CQuadCurve& curve, int flag) {
    // Both lists take the same slot; a negative index inserts at the front of both.
    if (index < 0) index = 0;
    // An index at or past the end of either list appends instead; e.g. index 5 on a line of 3
    // vertices adds vertex 3 and curve 3.
    if (index >= m_points.GetSize() || index >= m_curves.GetSize()) {
        AddData(p, curve, flag);
        return;
    }
    m_points.InsertAtNew(index, p, flag);
    m_curves.InsertCurve(index, &curve);
}

void CCompoundLine::InsertData(int index, const CDPoint& p, int flag) {
    InsertData(index, p, CQuadCurve(), flag);
}

void CCompoundLine::SetFlag(int index, int value) {
    if (index < 0 || index >= m_points.GetSize()) return;
    m_points.GetAt(index)->flag = value;
}

int CCompoundLine::SegmentCount() const {
    const int n = std::min(m_points.GetSize(), m_curves.GetSize());
    // Fewer than two paired entries give no segment; e.g. 4 vertices and 3 curves give 2 segments.
    return n < 2 ? 0 : n - 1;
}

// GetID's search, inline for the slip-line queries of this file.
inline int CCompoundLine::FindID(double x) const {
    // A line of one piece, as the search's slip lines are: that piece is the first and the last.
    if (IsOnePiece()) {
        const double ax = m_points.GetAt(0)->x, bx = m_points.GetAt(1)->x;
        // With ax below bx both ends widen outward; e.g. vertices at x 0 and 10 accept x from
        // -1e-9 - 1e-13 up to 10 + 1e-9 + 1e-13.
        const double lo = std::min(ax - 1e-9, bx + 1e-9), hi = std::max(ax - 1e-9, bx + 1e-9);
        return lo - x <= 1e-13 && x - hi <= 1e-13 ? 0 : -1;
    }
    const int count = SegmentCount();
    if (count <= 0) return -1;
    // Each vertex fetched once: the end of one segment is the start of the next.
    const CDPoint* b = m_points.GetAt(0);
    for (int i = 0; i < count; ++i) {
        const CDPoint* a = b;
        b = m_points.GetAt(i + 1);
        double lo, hi;
        // Only the first and last segments get the 1e-9 allowance, so an x just past the line's
        // ends still finds them, while inner joins use the exact vertex x; at a shared vertex the
        // lower index wins because the loop returns on the first match.
        if (i == 0 || i == count - 1) {
            lo = std::min(a->x - 1e-9, b->x + 1e-9);
            hi = std::max(a->x - 1e-9, b->x + 1e-9);
        } else {
            lo = std::min(a->x, b->x);
            hi = std::max(a->x, b->x);
        }
        if (lo - x <= 1e-13 && x - hi <= 1e-13) return i;
    }
    return -1;
}

int CCompoundLine::GetID(double x) const {
    return FindID(x);
}

int CCompoundLine::GetID(const CDPoint& p) const {
    const int count = SegmentCount();
    for (int i = 0; i < count; ++i) {
        // Arcs are tested with the curve's own IsOnline and chords with a 1e-9 tolerance; a vertex
        // shared by two segments gives the earlier one.
        if (IsArc(i)) {
            if (m_curves.GetCurve(i)->IsOnline(p)) return i;
        } else if (Chord(i).IsOnline(p, 1e-9)) {
            return i;
        }
    }
    return -1;
}

bool CCompoundLine::IsCurve(double x) const {
    const int i = GetID(x);
    return i >= 0 && IsArc(i);
}

bool CCompoundLine::IsCurve(const CDPoint& p) const {
    const int i = GetID(p);
    return i >= 0 && IsArc(i);
}

bool CCompoundLine::IsOnline(const CDPoint& p) const {
    const int count = SegmentCount();
    for (int i = 0; i < count; ++i) {
        if (IsArc(i)) {
            // Unlike GetID(p), the arc test is also given the segment's two vertices.
            if (m_curves.GetCurve(i)->IsOnline(*m_points.GetAt(i), *m_points.GetAt(i + 1), p)) return true;
        } else if (Chord(i).IsOnline(p, 1e-9)) {
            return true;
        }
    }
    return false;
}

double CCompoundLine::GetY(double x, bool upper) const {
    const int i = FindID(x);
    // No covering segment gives UNDEF_VALUE; on a vertical chord, upper chooses the higher end and
    // otherwise the lower.
    return i < 0 ? UNDEF_VALUE : SegmentY(i, x, upper);
}

double CCompoundLine::GetY(double x, bool upper, bool& arc) const {
    const int i = FindID(x);
    arc = i >= 0 && IsArc(i);
    return i < 0 ? UNDEF_VALUE : SegmentY(i, x, upper);
}

double CCompoundLine::GetYmax(double x, bool upper) const {
    const int found = GetID(x);
    if (found < 0) return UNDEF_VALUE;
    // The best height starts undefined, and take replaces it only with a valid, higher value.
    double best = UNDEF_VALUE;
    const auto take = [&best](double y) {
        if (IsValidValue(y) && (!IsValidValue(best) || y > best)) best = y;
    };
    const int count = SegmentCount();
    bool hasArc = false;
    // Every straight segment whose exact x range holds x contributes, so where the line passes
    // over x more than once the top crossing wins.
    for (int i = 0; i < count; ++i) {
        if (IsArc(i)) {
            hasArc = true;
            continue;
        }
        const CDPoint* a = m_points.GetAt(i);
        const CDPoint* b = m_points.GetAt(i + 1);
        // Invalid vertices and zero-length segments give no height.
        if (!a->IsValid() || !b->IsValid() || a->Dist(*b) == 0.0) continue;
        const double lo = std::min(a->x, b->x), hi = std::max(a->x, b->x);
        if (!(lo - x <= 1e-13 && x - hi <= 1e-13)) continue;
        // A vertical chord at x offers its upper end.
        if (std::fabs(b->x - a->x) < 1e-13) {
            take(std::max(a->y, b->y));
        } else {
            take((x - a->x) / (b->x - a->x) * (b->y - a->y) + a->y);
        }
    }
    // Arcs are not evaluated one by one: the arc of the segment that holds x speaks for all.
    if (hasArc && IsArc(found)) take(m_curves.GetCurve(found)->GetY(x, upper));
    return best;
}

double CCompoundLine::GetAngle(double x, bool upper) const {
    const int i = FindID(x);
    if (i < 0) return UNDEF_VALUE;
    if (IsArc(i)) return m_curves.GetCurve(i)->GetAngle(x, upper);
    return Chord(i).GetAngle();
}

double CCompoundLine::GetLength(double x1, double x2) const {
    // The segment is chosen at the midpoint x, e.g. x1 = 2 and x2 = 4 use the segment covering 3;
    // both end heights are taken on the upper branch when that curve's branch is 1.
    const int i = GetID((x1 + x2) / 2.0);
    if (i < 0) return 0.0;
    const bool u = m_curves.GetCurve(i)->branch == 1;
    const CDPoint p1(x1, GetY(x1, u)), p2(x2, GetY(x2, u));
    if (IsArc(i)) return m_curves.GetCurve(i)->GetLength(p1, p2);
    return GetDistance(p1, p2);
}

double CCompoundLine::GetKoArea(double x1, double x2) const {
    const int i = GetID((x1 + x2) / 2.0);
    // A straight piece has no circular segment, so its area is 0.
    if (i < 0 || !IsArc(i)) return 0.0;
    const bool u = m_curves.GetCurve(i)->branch == 1;
    return m_curves.GetCurve(i)->GetKoArea(CDPoint(x1, GetY(x1, u)), CDPoint(x2, GetY(x2, u)));
}

CDPoint CCompoundLine::GetKoCenterBalance(double x1, double x2) const {
    const int i = GetID((x1 + x2) / 2.0);
    if (i < 0 || !IsArc(i)) return CDPoint();
    const bool u = m_curves.GetCurve(i)->branch == 1;
    return m_curves.GetCurve(i)->GetKoCenterBalance(CDPoint(x1, GetY(x1, u)), CDPoint(x2, GetY(x2, u)));
}

CLinePiece CCompoundLine::GetPiece(double x1, double x2) const {
    return GetPiece(x1, x2, GetY(x1, false), GetY(x2, false));
}

CLinePiece CCompoundLine::GetPiece(double x1, double x2, double y1, double y2) const {
    int id = -1;
    return GetPiece(x1, x2, y1, y2, id);
}

// Unlike GetLength, the caller's lower-branch heights y1 and y2 are used unless the curve's branch
// is 1, which spares two height searches; carry, when given, goes to GetArcPiece so a run of
// adjacent pieces can reuse the arc angle at the shared end.
CLinePiece CCompoundLine::Piece(double x1, double x2, double y1, double y2, int& id, CArcEnd* carry) const {
    CLinePiece piece;
    const int i = FindID((x1 + x2) / 2.0);
    id = i;
    if (i < 0) return piece;
    const CQuadCurve* curve = m_curves.GetCurve(i);
    // The ends on the upper branch where the piece's arc takes it.
    const bool u = curve->branch == 1;
    const CDPoint p1(x1, u ? GetY(x1, true) : y1), p2(x2, u ? GetY(x2, true) : y2);
    // A straight piece keeps koArea 0 and a default koCentre.
    if (curve->IsCurve())
        curve->GetArcPiece(p1, p2, piece.length, piece.koArea, piece.koCentre, carry);
    else
        piece.length = GetDistance(p1, p2);
    return piece;
}

void CCompoundLine::GetCrossPointAry(const CDPoly* poly, CDPoly* out, double tolerance) const {
    if (!out) return;
    out->Init();
    if (!poly) return;
    // A zero tolerance becomes 1e-9, used both for finding crossings and for merging them.
    if (tolerance == 0.0) tolerance = 1e-9;
    // Per-thread lists keep their storage between calls: the slice cutting asks for every slice.
    thread_local std::vector<CDPoint> all;
    thread_local std::vector<CDPoint> part;
    thread_local CDPoly straight;
    all.clear();
    const int count = SegmentCount();
    for (int i = 0; i < count; ++i) {
        const CQuadCurve* curve = m_curves.GetCurve(i);
        const CDLine chord = Chord(i);
        if (curve->kind != CQuadCurve::KIND_NONE) {
            CrossPointAry(poly, curve, part, tolerance);
            // Arc crossings are kept only inside the chord's x range widened by the tolerance;
            // e.g. a chord from x 0 to 10 with tolerance 0.01 keeps points with x from -0.01 to
            // 10.01.
            const double s = chord.GetStartPoint().x - tolerance;
            const double e = chord.GetEndPoint().x + tolerance;
            const double lo = std::min(s, e), hi = std::max(s, e);
            for (const CDPoint& p : part) {
                if (lo - p.x <= 1e-13 && p.x - hi <= 1e-13) all.emplace_back(p.x, p.y);
            }
        } else {
            CrossPointAry(poly, &chord, &straight, tolerance);
            for (int k = 0; k < straight.GetSize(); ++k) {
                const CDPoint* p = straight.GetAt(k);
                all.emplace_back(p->x, p->y);
            }
        }
    }
    // Merging runs once over the whole list after every segment's crossings, so points found by
    // adjacent segments at their shared vertex sit next to each other in it.
    MergeConsecutive(all, tolerance);
    for (const CDPoint& p : all)
        out->AddNew(p.x, p.y, 0);
}

void CCompoundLine::GetCrossPointAry(const CDLine& line, CDPoly* out, double tolerance) const {
    CDPoly two;
    two.AddNew(line.GetStartPoint(), 0);
    two.AddNew(line.GetEndPoint(), 0);
    GetCrossPointAry(&two, out, tolerance);
}

// The halfway point is found by accumulating piece lengths, with p standing in for the first
// segment's start and q for the last segment's end; e.g. pieces of length 4 and 6 give cum 0, 4,
// 10 and half 5, which falls in the second piece 1 unit from its start.
CDPoint CCompoundLine::GetMiddlePoint(const CDPoint& p, const CDPoint& q) const {
    const int i1 = GetID(p);
    const int i2 = GetID(q);
    // p must lie on a segment no later than q's; otherwise a default point is returned.
    if (i1 < 0 || i2 < 0 || i2 < i1) return CDPoint();
    // Cumulative lengths from p to the start of each segment of the piece.
    std::vector<double> cum(static_cast<size_t>(i2 - i1 + 2), 0.0);
    const auto startOf = [&](int k) { return k == i1 ? p : m_points.GetPoint(k); };
    const auto endOf = [&](int k) { return k == i2 ? q : m_points.GetPoint(k + 1); };
    for (int k = i1; k <= i2; ++k) {
        const CDPoint s = startOf(k), e = endOf(k);
        // An arc's length comes from GetLength, which searches again for the segment at the
        // midpoint x.
        const double len = IsArc(k) ? GetLength(s.x, e.x) : GetDistance(s, e);
        cum[static_cast<size_t>(k - i1 + 1)] = cum[static_cast<size_t>(k - i1)] + len;
    }
    const double half = cum.back() / 2.0;
    for (int k = i1; k <= i2; ++k) {
        const double l0 = cum[static_cast<size_t>(k - i1)], l1 = cum[static_cast<size_t>(k - i1 + 1)];
        if (!IsInRange(l0, l1, half)) continue;
        const double s = half - l0;
        const CDPoint a = startOf(k), b = endOf(k);
        if (IsArc(k)) return m_curves.GetCurve(k)->GetLengthPoint(a, std::fabs(s), true);
        // A zero-length piece also avoids dividing by zero: its start point is returned.
        if (l1 - l0 == 0.0) return CDPoint(a.x, a.y);
        return a + (b - a) * (s / (l1 - l0));
    }
    return CDPoint();
}

// Segments i1 through i2 are copied with their curves, with p in place of vertex i1; q closes the
// cut with a default curve unless the last copied vertex lies within 1e-5 of it. E.g. p on segment
// 1 and q on segment 2 give p, vertex 2, q.
void CCompoundLine::GetCutCompound(const CDPoint& p, const CDPoint& q, CCompoundLine* out) const {
    if (!out) return;
    out->Init();
    const int i1 = GetID(p);
    const int i2 = GetID(q);
    if (i1 < 0 || i2 < 0 || i2 < i1) return;
    for (int k = i1; k <= i2; ++k) {
        out->AddData(k == i1 ? p : m_points.GetPoint(k), *m_curves.GetCurve(k), 0);
    }
    if (q.Dist(out->GetEndPoint()) >= 1e-5) out->AddData(q, 0);
}

bool CCompoundLine::IsContactPoint(const CDPoint& p, const CDLine& line, bool upper) const {
    if (!IsOnline(p)) return false;
    // After folding, the given line's angle and this line's angle at p.x must agree within 1e-4,
    // so only a line running along the tangent at p counts.
    const double a = FoldPi(line.GetAngle());
    const double b = FoldPi(GetAngle(p.x, upper));
    return IsNearZero(a - b, 1e-4);
}

bool CCompoundLine::TangentIsVertical(int arc, const CDPoint& at) const {
    const CQuadCurve* c = m_curves.GetCurve(arc);
    // The tangent counts as vertical when it lies within 1e-6 of plus or minus pi/2 on the branch
    // its curve marks.
    const double a = c->GetAngle(at.x, c->branch == 1);
    return IsValidValue(a) && std::fabs(std::fabs(a) - std::numbers::pi / 2.0) <= 1e-6;
}

bool CCompoundLine::IsOverhang() const {
    const int n = m_points.GetSize();
    if (n < 2) return false;
    // Vertices are read from the lower-x end: x 0, 5, 3, 8 steps back and is an overhang, while 8,
    // 5, 0 read from its end as 0, 5, 8 is not.
    const bool reversed = m_points.GetAt(0)->x - m_points.GetAt(n - 1)->x > 1e-13;
    for (int k = 0; k + 1 < n; ++k) {
        const double x0 = m_points.GetAt(reversed ? n - 1 - k : k)->x;
        const double x1 = m_points.GetAt(reversed ? n - 2 - k : k + 1)->x;
        if (x0 - x1 > 1e-13) return true;
    }
    // A vertical straight piece that meets an arc with a vertical tangent also turns back.
    const int count = SegmentCount();
    const auto verticalStraight = [&](int i) {
        if (i < 0 || i >= count || IsArc(i)) return false;
        const CDLine chord = Chord(i);
        return chord.IsValid() && std::fabs(chord.vector.x) < 1e-13 && chord.GetLength() >= 1e-9;
    };
    const auto arc = [&](int i) { return i >= 0 && i < count && IsArc(i); };
    // Each arc and straight pair is checked from both sides, with the shared vertex as the point
    // where the arc's tangent is tested.
    for (int i = 0; i < count; ++i) {
        const CDPoint start = m_points.GetPoint(i), end = m_points.GetPoint(i + 1);
        if (IsArc(i)) {
            if (verticalStraight(i - 1) && TangentIsVertical(i, start)) return true;
            if (verticalStraight(i + 1) && TangentIsVertical(i, end)) return true;
        } else if (verticalStraight(i)) {
            if (arc(i - 1) && TangentIsVertical(i - 1, start)) return true;
            if (arc(i + 1) && TangentIsVertical(i + 1, end)) return true;
        }
    }
    return false;
}

CDPoint CCompoundLine::GetBottomPoint() const {
    // Candidates are both end points, the range's bottom point and the circle's lowest point;
    // invalid candidates are skipped.
    CDPoint bottom = m_points.GetStartPoint();
    const CDPoint last = m_points.GetEndPoint();
    if (last.IsValid() && (!bottom.IsValid() || last.y < bottom.y)) bottom = last;
    CDPoint l, r, t, b;
    m_points.GetRangePoint(l, r, t, b);
    if (b.IsValid() && (!bottom.IsValid() || b.y < bottom.y)) bottom = b;
    CDPoint centre;
    // radius starts undefined because GetCircle leaves both outputs untouched when there is no
    // circular arc.
    double radius = UNDEF_VALUE;
    GetCircle(centre, radius);
    if (centre.IsValid() && IsValidValue(radius)) {
        // E.g. centre (0, 10) with radius 5 offers (0, 5), taken only when it lies on the line.
        const CDPoint low(centre.x, centre.y - radius);
        if (IsOnline(low) && (!bottom.IsValid() || low.y < bottom.y)) bottom = low;
    }
    return bottom;
}

void CCompoundLine::GetCircle(CDPoint& centre, double& radius) const {
    // The loop runs over the whole curve list, so it also reaches the last curve, which shapes no
    // segment.
    for (int i = 0; i < m_curves.GetSize(); ++i) {
        const CQuadCurve* c = m_curves.GetCurve(i);
        if (c->kind != CQuadCurve::KIND_CIRCLE) continue;
        double cx, cy, r;
        c->GetCircleInfo(cx, cy, r);
        centre = CDPoint(cx, cy);
        radius = r;
        return;
    }
}
