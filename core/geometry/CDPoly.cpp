/*
 * Holds a polyline as owned, heap-allocated point slots, together with a header, a cached area and
 * a closed flag. A slot may be null. Pt reads a null slot as the shared undefined point, while
 * Slot and the New methods create a point in it, so reads never allocate and writes never see
 * null. Segments, extents, value lookups, lengths and nearest points are all derived from the
 * slots in index order. Closed polylines add a segment from the last point back to the first
 * wherever GetLineCount is used.
 */
#include "core/geometry/CDPoly.h"

#include <cmath>
#include <utility>

#include "core/geometry/Crossings.h"
#include "platform/Archive.h"
#include "platform/IndexError.h"

namespace {
constexpr double kDPolyAxisEps = 1e-13;

// One static undefined point lets Pt return a reference for a null slot without allocating.
const CDPoint& UndefinedPoint() {
    static const CDPoint undefined;
    return undefined;
}

// How ValueAt settles several matching segments: the first in order, the largest or the smallest.
enum ValueMode { kFirst = 0, kMax = 1, kMin = 2 };
}  // namespace

// ---- slots ----

const CDPoint& CDPoly::Pt(int i) const {
    // No range check: callers must pass 0..size-1.
    const CDPoint* p = m_points[static_cast<size_t>(i)].get();
    return p != nullptr ? *p : UndefinedPoint();
}

CDPoint& CDPoly::Slot(int i) {
    auto& slot = CheckedAt(m_points, i);
    // An empty slot is filled with a new undefined point, so a write through Slot always has a
    // target.
    if (!slot) slot = std::make_unique<CDPoint>();
    return *slot;
}

// ---- construction, ownership and storage ----

void CDPoly::Init() {
    header = 0;
    area = 0.0;
    closed = 0;
    m_points.clear();
}

void CDPoly::RemoveAll(bool deletePoints) {
    // With deletePoints false, ownership is released and the points are not freed here; whoever
    // else holds them keeps them alive.
    if (!deletePoints) {
        for (auto& p : m_points)
            static_cast<void>(p.release());
    }
    m_points.clear();
}

void CDPoly::RemoveAt(int i) {
    CheckedAt(m_points, i);
    m_points.erase(m_points.begin() + i);
}

void CDPoly::SetSize(int n) {
    if (n < 0) throw CIndexError("negative size");
    // Growing adds null slots, which read as undefined points.
    m_points.resize(static_cast<size_t>(n));
}

CDPoint* CDPoly::SetAtNew(int i) {
    auto& slot = CheckedAt(m_points, i);
    slot = std::make_unique<CDPoint>();
    return slot.get();
}

void CDPoly::SetAt(int i, std::unique_ptr<CDPoint> point) {
    CheckedAt(m_points, i) = std::move(point);
}

void CDPoly::Add(std::unique_ptr<CDPoint> point) {
    m_points.push_back(std::move(point));
}

CDPoint* CDPoly::AddNew() {
    m_points.push_back(std::make_unique<CDPoint>());
    return m_points.back().get();
}

CDPoint* CDPoly::AddNew(double x, double y, int flag) {
    m_points.push_back(std::make_unique<CDPoint>(x, y, flag));
    return m_points.back().get();
}

CDPoint* CDPoly::InsertAtNew(int i) {
    // Out-of-range indices are clamped: -3 inserts at the front, and anything past the end
    // appends.
    if (i < 0) i = 0;
    if (i > GetSize()) i = GetSize();
    return m_points.insert(m_points.begin() + i, std::make_unique<CDPoint>())->get();
}

CDPoint* CDPoly::InsertAtNew(int i, const CDPoint& p, int flag) {
    const CDPoint value(p.x, p.y, flag);  // p may be a point of this polyline
    CDPoint* q = InsertAtNew(i);
    *q = value;
    return q;
}

void CDPoly::OutOfRange() {
    throw CIndexError("array index out of range");
}

void CDPoly::SetAllFlag(int flag) {
    // Going through Slot means a null slot receives a new undefined point carrying the flag.
    for (int i = 0; i < GetSize(); ++i)
        Slot(i).flag = flag;
}

void CDPoly::LineToPoly(const CDLine& line) {
    // Init also resets header, area and closed; an undefined line yields undefined points.
    Init();
    const CDPoint s = line.GetStartPoint();
    const CDPoint e = line.GetEndPoint();
    AddNew(s.x, s.y, 0);
    AddNew(e.x, e.y, 0);
}

void CDPoly::Copy(const CDPoly* other, bool withPoints) {
    // Without points, only header, area and closed are copied and this polyline keeps its own
    // points. With points, the copy is deep and null slots become undefined points.
    if (other == nullptr || other == this) return;
    header = other->header;
    area = other->area;
    closed = other->closed;
    if (!withPoints) return;
    m_points.clear();
    m_points.reserve(other->m_points.size());
    for (int i = 0; i < other->GetSize(); ++i) {
        const CDPoint& p = other->Pt(i);
        m_points.push_back(std::make_unique<CDPoint>(p.x, p.y, p.flag));
    }
}

void CDPoly::CopyRev(const CDPoly* other, bool withPoints) {
    if (other == nullptr) return;
    // Copy would do nothing when other is this, so the in-place reverse covers that case.
    if (other == this) {
        if (withPoints) Reverse();
        return;
    }
    Copy(other, withPoints);
    if (withPoints) Reverse();
}

void CDPoly::Store(CArchive& ar) const {
    // Header, area, closed and count come first, then one 20-byte record per point; a null slot is
    // written as the undefined point.
    ar << static_cast<int32_t>(header) << area << static_cast<int32_t>(closed)
       << static_cast<int32_t>(m_points.size());
    for (int i = 0; i < GetSize(); ++i)
        Pt(i).Store(ar);
}

void CDPoly::Load(CArchive& ar) {
    int32_t h = 0, c = 0, n = 0;
    double a = 0.0;
    ar >> h >> a >> c >> n;
    ar.CheckCount(n, 20);
    // Read everything first so that a damaged record leaves this polyline as it was.
    std::vector<std::unique_ptr<CDPoint>> loaded;
    loaded.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        auto p = std::make_unique<CDPoint>();
        p->Load(ar);
        loaded.push_back(std::move(p));
    }
    // Fields change only after every point has been read. Points are appended after any existing
    // ones rather than replacing them.
    header = h;
    area = a;
    closed = c;
    for (auto& p : loaded)
        m_points.push_back(std::move(p));
}

bool CDPoly::IsValid() const {
    for (int i = 0; i < GetSize(); ++i) {
        if (!Pt(i).IsValid()) return false;
    }
    return true;
}

bool CDPoly::IsSame(const CDPoly* other, bool comparePoints) const {
    // With comparePoints false the answer is true without looking at other, even when it is null.
    // Only positions are compared, within 1e-13; flags and header are ignored.
    if (!comparePoints) return true;
    if (other == nullptr || other->GetSize() != GetSize()) return false;
    for (int i = 0; i < GetSize(); ++i) {
        if (!(Pt(i).Dist(other->Pt(i)) < 1e-13)) return false;
    }
    return true;
}

bool CDPoly::IsSamePolygon(const CDPoly* other) const {
    if (other == nullptr || other->GetSize() != GetSize()) return false;
    const int n = GetSize();
    // Two empty polylines match.
    if (n == 0) return true;
    int start = -1;
    for (int i = 0; i < n; ++i) {
        if (other->Pt(i) == Pt(0)) {
            start = i;
            break;
        }
    }
    // No point of other lies within 1e-5 of our first point, so the rings cannot match.
    if (start < 0) return false;
    CDPoly ring;
    for (int i = start; i < n; ++i)
        ring.AddNew(other->Pt(i), other->Pt(i).flag);
    for (int i = 1; i <= start; ++i)
        ring.AddNew(other->Pt(i), other->Pt(i).flag);
    if (IsSame(&ring, true)) return true;
    ring.Reverse();
    return IsSame(&ring, true);
}

// ---- points and segments ----

CDPoint CDPoly::GetPoint(int i) const {
    // Returns a copy; an index outside the list gives the undefined point.
    if (i < 0 || i >= GetSize()) return CDPoint();
    return Pt(i);
}

int CDPoly::GetLineCount() const {
    const int n = GetSize();
    if (n < 2) return 0;
    // Four points give 4 segments when closed and 3 when open; fewer than two points give none.
    return closed != 0 ? n : n - 1;
}

CDLine CDPoly::GetLine(int i) const {
    CDLine line;
    if (i < 0 || i >= GetLineCount()) return line;
    // The modulo wraps the closing segment back to point 0. An undefined end leaves the vector
    // undefined.
    line.SetLinePoint(Pt(i), Pt((i + 1) % GetSize()));
    return line;
}

CDLine CDPoly::GetEndLine() const {
    // With no segments this asks for index -1 and gets the undefined line.
    return GetLine(GetLineCount() - 1);
}

CDLine CDPoly::GetLine(const CDPoint& p) const {
    const int count = GetLineCount();
    CDLine line;
    for (int i = 0; i < count; ++i) {
        line = GetLine(i);
        // If no segment contains p, the last segment examined is returned; it is undefined only
        // when there are no segments.
        if (line.IsOnline(p, 0.0)) return line;
    }
    return line;
}

int CDPoly::GetID(const CDPoint& p) const {
    for (int i = 0; i < GetSize(); ++i) {
        // The first point within 1e-5 wins; -1 means none.
        if (Pt(i).Dist(p) < 1e-5) return i;
    }
    return -1;
}

// ---- extent ----

void CDPoly::GetRangePoint(CDPoint& left, CDPoint& right, CDPoint& top, CDPoint& bottom) const {
    bool found = false;
    CDPoint l, r, t, b;
    for (int i = 0; i < GetSize(); ++i) {
        const CDPoint& p = Pt(i);
        // Undefined points are skipped. On ties the first extreme point is kept.
        if (!p.IsValid()) continue;
        if (!found) {
            l = r = t = b = p;
            found = true;
            continue;
        }
        if (p.x < l.x) l = p;
        if (p.x > r.x) r = p;
        if (p.y > t.y) t = p;
        if (p.y < b.y) b = p;
    }
    // Without any defined point the four outputs are left as the caller passed them.
    if (!found) return;
    left = l;
    right = r;
    top = t;
    bottom = b;
}

CDPoint CDPoly::Left() const {
    // Each extent accessor runs the full scan and yields the undefined point when no point is
    // defined.
    CDPoint l, r, t, b;
    GetRangePoint(l, r, t, b);
    return l;
}

CDPoint CDPoly::Right() const {
    CDPoint l, r, t, b;
    GetRangePoint(l, r, t, b);
    return r;
}

CDPoint CDPoly::Top() const {
    CDPoint l, r, t, b;
    GetRangePoint(l, r, t, b);
    return t;
}

CDPoint CDPoly::Bottom() const {
    CDPoint l, r, t, b;
    GetRangePoint(l, r, t, b);
    return b;
}

void CDPoly::GetRangeX(double& min, double& max) const {
    CDPoint l, r, t, b;
    GetRangePoint(l, r, t, b);
    min = l.x;
    max = r.x;
}

void CDPoly::GetRangeY(double& min, double& max) const {
    CDPoint l, r, t, b;
    GetRangePoint(l, r, t, b);
    min = b.y;
    max = t.y;
}

double CDPoly::GetHeight() const {
    CDPoint l, r, t, b;
    GetRangePoint(l, r, t, b);
    // There is no height without a defined point.
    if (!t.IsValid()) return UNDEF_VALUE;
    return t.y - b.y;
}

// ---- order and position ----

void CDPoly::Reverse() {
    // Contents are exchanged, not objects, so held pointers keep their slot.
    int i = 0, j = GetSize() - 1;
    // Going through Slot fills null slots with undefined points before the exchange.
    for (; i < j; ++i, --j)
        std::swap(Slot(i), Slot(j));
}

bool CDPoly::LeftToRightOrder() const {
    if (GetSize() < 2) return false;
    // True when the first point lies right of the last by more than 1e-13. LeftToRight reverses in
    // exactly that case, so afterwards the first point is not right of the last.
    return Pt(0).x - Pt(GetSize() - 1).x > kDPolyAxisEps;
}

void CDPoly::LeftToRight() {
    if (LeftToRightOrder()) Reverse();
}

void CDPoly::RightToLeft() {
    // When the ends share an x, LeftToRight changes nothing and the final Reverse still runs.
    LeftToRight();
    Reverse();
}

void CDPoly::SortArrayX(bool ascending) {
    const int n = GetSize();
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            // Exchanges owning pointers, unlike Reverse, so a held pointer follows its point to
            // its new slot. X values within 1e-13 keep their relative order.
            if (Pt(i).x - Pt(j).x > kDPolyAxisEps)
                std::swap(m_points[static_cast<size_t>(i)], m_points[static_cast<size_t>(j)]);
        }
    }
    // Descending order is the ascending order reversed, so points with equal x also reverse.
    if (!ascending) Reverse();
}

void CDPoly::SortArrayY(bool ascending) {
    const int n = GetSize();
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (Pt(i).y - Pt(j).y > kDPolyAxisEps)
                std::swap(m_points[static_cast<size_t>(i)], m_points[static_cast<size_t>(j)]);
        }
    }
    if (!ascending) Reverse();
}

void CDPoly::Move(double dx, double dy) {
    // Nothing moves when an offset is undefined or any point is undefined, so the shape is never
    // partly shifted.
    if (dx == UNDEF_VALUE || dy == UNDEF_VALUE || !IsValid()) return;
    for (int i = 0; i < GetSize(); ++i) {
        CDPoint& p = Slot(i);
        p.x += dx;
        p.y += dy;
    }
}

bool CDPoly::IsRightUpper() const {
    if (GetSize() == 0) return true;
    const CDPoint& s = Pt(0);
    const CDPoint& e = Pt(GetSize() - 1);
    // The chord always runs from the left end to the right end. Example: ends (0,0) and (-2,1)
    // give a chord from (-2,1) to (0,0) with a negative angle, so the result is false. A single
    // point gives a zero chord, angle 0, and true.
    const CDLine chord = s.x <= e.x ? CDLine(s, e) : CDLine(e, s);
    return chord.GetAngle() >= 0.0;
}

// ---- values and measures ----

double CDPoly::ValueAt(bool alongX, int mode, double v) const {
    // alongX: v is an x and the answer a y; otherwise the roles are exchanged.
    // A pair only answers when v lies within its span, so a v outside the extent of the defined
    // points finds none: no separate extent pass is needed.
    if (v == UNDEF_VALUE) return UNDEF_VALUE;
    double result = UNDEF_VALUE;
    const int n = GetSize();
    for (int i = 0; i + 1 < n; ++i) {
        const CDPoint& p = Pt(i);
        const CDPoint& q = Pt(i + 1);
        if (!p.IsValid() || !q.IsValid()) continue;
        const double a0 = alongX ? p.x : p.y, a1 = alongX ? q.x : q.y;
        const double b0 = alongX ? p.y : p.x, b1 = alongX ? q.y : q.x;
        if (v < std::fmin(a0, a1) - kDPolyAxisEps || v > std::fmax(a0, a1) + kDPolyAxisEps) continue;
        // A segment with constant a is skipped, so a vertical segment answers no y.
        if (std::fabs(a1 - a0) < kDPolyAxisEps) continue;
        // Linear interpolation. Example: p (0,0), q (10,5), v = 4 gives 4/10*5 = 2.
        const double w = (v - a0) / (a1 - a0) * (b1 - b0) + b0;
        if (mode == kFirst) return w;
        // Max and min replace the kept value only when the new one is better by more than 1e-13.
        if (result == UNDEF_VALUE)
            result = w;
        else if (mode == kMax && w - result > kDPolyAxisEps)
            result = w;
        else if (mode == kMin && result - w > kDPolyAxisEps)
            result = w;
    }
    return result;
}

double CDPoly::GetY(double x) const {
    return ValueAt(true, kFirst, x);
}
double CDPoly::GetYmax(double x) const {
    return ValueAt(true, kMax, x);
}
double CDPoly::GetYmin(double x) const {
    return ValueAt(true, kMin, x);
}
double CDPoly::GetX(double y) const {
    return ValueAt(false, kFirst, y);
}
double CDPoly::GetXmax(double y) const {
    return ValueAt(false, kMax, y);
}
double CDPoly::GetXmin(double y) const {
    return ValueAt(false, kMin, y);
}

double CDPoly::GetLength() const {
    const int n = GetSize();
    const int count = GetLineCount();
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
        const CDPoint& p = Pt(i);
        // A closed polyline includes its closing segment; segments with an undefined end add
        // nothing.
        const CDPoint& q = Pt((i + 1) % n);
        if (!p.IsValid() || !q.IsValid()) continue;
        sum += p.Dist(q);
    }
    return sum;
}

CDPoint CDPoly::GetDistancePoint(double d, bool noRangeCheck, bool round) const {
    const int n = GetSize();
    if (d == UNDEF_VALUE || n < 2) return CDPoint();
    const double length = GetLength();
    if (!noRangeCheck && (d < -kDPolyAxisEps || d > length + kDPolyAxisEps)) return CDPoint();
    // Within 5e-4 of either end, the end point itself is returned.
    if (std::fabs(d) < 5e-4) return Pt(0);
    if (std::fabs(d - length) < 5e-4) return Pt(n - 1);
    double c = 0.0;
    for (int k = 1; k < n; ++k) {
        const CDPoint& p = Pt(k - 1);
        const CDPoint& q = Pt(k);
        const double l = p.Dist(q);
        // A distance within 5e-4 of a vertex snaps to that vertex.
        if (std::fabs(c + l - d) < 5e-4) return q;
        if (c + l > d && l > 0.0) {
            // Example: points (0,0), (3,0), (3,4) and d = 5. The first segment brings c to 3; on
            // the second, l = 4 and t = (5-3)/4 = 0.5, giving (3,2). With noRangeCheck a negative
            // d extrapolates back along the first segment.
            const double t = (d - c) / l;
            CDPoint r(p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t);
            if (round) {
                r.x = RoundPitch(r.x, 0.001);
                r.y = RoundPitch(r.y, 0.001);
            }
            return r;
        }
        c += l;
    }
    // A distance past the last vertex finds no segment and gives the undefined point.
    return CDPoint();
}

double CDPoly::GetArea() const {
    double sum = 0.0;
    const int n = GetSize();
    for (int i = 0; i + 1 < n; ++i) {
        const CDPoint& p = Pt(i);
        const CDPoint& q = Pt(i + 1);
        // A trapezoid sum against y = 0 over consecutive pairs, with no closing pair. Example:
        // (0,1), (2,1) gives (0-2)*(1+1)*0.5 = -2, so a left-to-right run above the axis comes out
        // negative.
        sum += (p.x - q.x) * (p.y + q.y);
    }
    // The result is also cached in area.
    area = n < 2 ? 0.0 : 0.5 * sum;
    return area;
}

CDPoint CDPoly::GetNearPoint(const CDPoint& p, int& index, double& distance) const {
    index = -1;
    distance = UNDEF_VALUE;
    CDPoint result;
    const int n = GetSize();
    for (int i = 0; i < n; ++i) {
        const CDPoint& v = Pt(i);
        if (!v.IsValid()) continue;
        const double d = GetDistance(p, v);
        // Vertices win ties against later candidates; a perpendicular foot must be strictly
        // closer. Index is the vertex, or the start vertex of the segment holding the foot.
        if (index == -1 || d < distance) {
            result = v;
            distance = d;
            index = i;
        }
        // The last point has no following segment, and no closing segment is tried.
        if (i == n - 1) continue;
        CDLine seg;
        seg.SetLinePoint(v, Pt(i + 1));
        const CDLine normal = seg.GetNormalLines(p);
        CDPoint foot = GetLineCross(&seg, &normal);
        // The foot is where the segment crosses its normal through p; it only counts when it lies
        // on the segment.
        if (!foot.IsValid() || !seg.IsOnline(foot, 1e-9)) continue;
        const double df = GetDistance(foot, p);
        if (df < distance) {
            foot.flag = 0;
            result = foot;
            distance = df;
            index = i;
        }
    }
    return result;
}

CDPoint CDPoly::GetNearPointSimple(const CDPoint& p) const {
    CDPoint result;
    double best = 0.0;
    bool found = false;
    // Vertices only; with no defined point the result stays undefined.
    for (int i = 0; i < GetSize(); ++i) {
        const CDPoint& v = Pt(i);
        if (!v.IsValid()) continue;
        const double d = GetDistance(p, v);
        if (!found || d < best) {
            result = v;
            best = d;
            found = true;
        }
    }
    return result;
}

double CDPoly::GetAngle(const CDPoint& p) const {
    const int count = GetLineCount();
    for (int i = 0; i < count; ++i) {
        const CDLine line = GetLine(i);
        // The angle of the first segment holding p within 1e-9; UNDEF_VALUE when no segment holds
        // it.
        if (line.IsOnline(p, 1e-9)) return line.GetAngle();
    }
    return UNDEF_VALUE;
}

bool CDPoly::IsOnline(const CDPoint& p) const {
    const int count = GetLineCount();
    for (int i = 0; i < count; ++i) {
        if (GetLine(i).IsOnline(p, 1e-9)) return true;
    }
    return false;
}
