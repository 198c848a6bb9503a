/*
 * Implements the directed segment and its owning list. A segment is stored as a start point plus
 * the vector to its end, and every derived point, normal, axis value and angle is computed from
 * those two. CDLineArray keeps segments by value. Each AddLine overload funnels into the
 * coordinate form, which rebuilds start and vector from plain numbers, so added segments carry
 * flag 0. Load reads the whole record into a temporary list and only then appends it.
 */
#include "core/geometry/CDLine.h"

#include <algorithm>
#include <cmath>

#include "platform/Archive.h"

// A null or undefined p1 leaves both start and vector undefined. The start is rebuilt from its
// coordinates, so it does not keep p1's flag.
CDLine::CDLine(const CDPoint* p1, const CDPoint* p2) {
    if (p1 == nullptr || !p1->IsValid()) return;
    start = CDPoint(p1->x, p1->y);
    if (p2 != nullptr && p2->IsValid()) vector = *p2 - *p1;
}

void CDLine::Store(CArchive& ar) const {
    start.Store(ar);
    vector.Store(ar);
}

void CDLine::Load(CArchive& ar) {
    start.Load(ar);
    vector.Load(ar);
}

bool CDLine::IsSame(const CDLine& line) const {
    // Direction counts: segments with the same two ends but opposite vectors are not the same.
    // Start and vector may each differ by up to 1e-5.
    return start.Dist(line.start) < 1e-5 && vector.Dist(line.vector) < 1e-5;
}

CDPoint CDLine::GetEndPoint() const {
    // Only definedness is checked, not length, so a zero vector yields the start point itself.
    if (!start.IsValid() || !vector.IsValid()) return CDPoint();
    return start + vector;
}

CDPoint CDLine::GetMiddlePoint() const {
    if (!IsValid()) return CDPoint();
    return (start + GetEndPoint()) * 0.5;
}

CDPoint CDLine::GetDistancePoint(double d) const {
    if (!IsValid()) return CDPoint();
    // The distance is measured along the unit direction and is not clamped to the segment, and a
    // negative d goes backwards. Example: start (0,0), vector (3,4), d = 10 gives (6,8).
    const CDPoint u = vector.GetVecUnit();
    return CDPoint(start.x + u.x * d, start.y + u.y * d);
}

CDPoint CDLine::GetParameterPoint(double t) const {
    if (!IsValid()) return CDPoint();
    // t = 0 gives the start, 1 the end and 0.5 the middle; values outside 0..1 extend the line.
    return CDPoint(start.x + vector.x * t, start.y + vector.y * t);
}

CDLine CDLine::GetNormalLines(const CDPoint& p) const {
    CDLine n;
    if (!IsValid()) return n;
    const CDPoint u = vector.GetVecUnit();
    // (-u.y, u.x) turns the direction by 90° counter-clockwise. For vector (2,0) the normal is
    // (0,1), placed at p whether or not p lies on this line.
    n.SetLineVector(p, CDPoint(-u.y, u.x));
    return n;
}

double CDLine::GetY(double x) const {
    if (!start.IsValid() || !vector.IsValid()) return UNDEF_VALUE;
    // No single y exists on a near-vertical line. Example: start (1,1), vector (2,4), x = 2 gives
    // 1/2*4+1 = 3.
    if (std::fabs(vector.x) < kAxisEps || x == UNDEF_VALUE) return UNDEF_VALUE;
    return (x - start.x) / vector.x * vector.y + start.y;
}

double CDLine::GetX(double y) const {
    if (!start.IsValid() || !vector.IsValid()) return UNDEF_VALUE;
    if (std::fabs(vector.y) < kAxisEps || y == UNDEF_VALUE) return UNDEF_VALUE;
    return (y - start.y) / vector.y * vector.x + start.x;
}

double CDLine::GetAngle() const {
    if (!IsValid()) return 0.0;
    const double len = std::sqrt(vector.x * vector.x + vector.y * vector.y);
    if (len < 1e-9) return 0.0;
    // The clamp keeps acos defined when rounding pushes the cosine just past ±1. The sign of
    // vector.y picks the half-turn, so (0,-1) gives -π/2 and (-1,0) gives π.
    const double c = std::clamp(vector.x / len, -1.0, 1.0);
    const double a = std::acos(c);
    return vector.y < 0.0 ? -a : a;
}

bool CDLine::IsHorizon() const {
    return std::fabs(vector.y) < kAxisEps;
}
bool CDLine::IsVertical() const {
    return std::fabs(vector.x) < kAxisEps;
}

// ---- CDLineArray ----

void CDLineArray::AddLine(double x1, double y1, double x2, double y2) {
    CDLine line;
    // An undefined start leaves the whole segment undefined even if the end is known, but the
    // segment is still appended, so the count always grows by one.
    if (x1 != UNDEF_VALUE && y1 != UNDEF_VALUE) {
        line.start = CDPoint(x1, y1);
        if (x2 != UNDEF_VALUE && y2 != UNDEF_VALUE) line.vector = CDPoint(x2 - x1, y2 - y1);
    }
    m_lines.push_back(line);
}

void CDLineArray::AddLine(const CDLine& line) {
    // GetEndPoint is undefined when the start or vector is, and then only the start is carried
    // over.
    const CDPoint s = line.GetStartPoint();
    const CDPoint e = line.GetEndPoint();
    AddLine(s.x, s.y, e.x, e.y);
}

void CDLineArray::AddLine(const CDLineArray& other) {
    // Appending to itself works from a copy, because pushing into m_lines while iterating it could
    // reallocate under the loop.
    if (&other == this) {
        const CDLineArray copy(other);
        AddLine(copy);
        return;
    }
    for (const CDLine& l : other.m_lines)
        AddLine(l);
}

CDLine CDLineArray::GetLine(int i) const {
    if (i < 0 || i >= GetSize()) return CDLine();
    return m_lines[static_cast<size_t>(i)];
}

void CDLineArray::Copy(const CDLineArray& other) {
    if (&other == this) return;
    m_lines.clear();
    AddLine(other);
}

bool CDLineArray::IsSame(const CDLineArray& other) const {
    // Segments are compared pairwise in order, so the same segments in another order do not match.
    if (m_lines.size() != other.m_lines.size()) return false;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (!m_lines[i].IsSame(other.m_lines[i])) return false;
    }
    return true;
}

bool CDLineArray::IsValid() const {
    // An empty list counts as valid.
    return std::all_of(m_lines.begin(), m_lines.end(), [](const CDLine& l) { return l.IsValid(); });
}

void CDLineArray::Store(CArchive& ar) const {
    // A 32-bit count, then one 40-byte record per segment.
    ar << static_cast<int32_t>(m_lines.size());
    for (const CDLine& l : m_lines)
        l.Store(ar);
}

void CDLineArray::Load(CArchive& ar) {
    int32_t count = 0;
    ar >> count;
    // The count is checked against the 40-byte record size before any memory is reserved for it.
    ar.CheckCount(count, 40);
    // Read everything first so that a damaged record leaves the list as it was.
    CDLineArray loaded;
    loaded.m_lines.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        CDLine l;
        l.Load(ar);
        // Rebuilt from the end point, so loaded segments carry flag 0.
        loaded.AddLine(l.start, l.start + l.vector);
    }
    // Loaded segments are appended after the existing ones; a caller wanting replacement must Init
    // first.
    m_lines.insert(m_lines.end(), loaded.m_lines.begin(), loaded.m_lines.end());
}
