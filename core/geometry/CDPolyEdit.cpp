// Editing operations of CDPoly: crossings and joints, cleaning, cutting, trimming and offsets.
#include <cmath>
#include <utility>
#include <vector>

#include "core/geometry/CDPoly.h"
#include "core/geometry/Crossings.h"
#include "platform/IndexError.h"

// Walks from the end, so erasing point k leaves the indices still to visit unchanged. Each point
// is compared with its current predecessor, so a run of near points collapses onto its first: with
// tolerance 1e-9 and x = 0, 0.6e-9, 1.2e-9, k = 2 goes, then k = 1, leaving x = 0 although the
// ends were 1.2e-9 apart. A zero tolerance means 1e-9, and a pair with an invalid point is kept.
void CDPoly::DeleteSamePoint(double tolerance) {
    if (tolerance == 0.0) tolerance = 1e-9;
    for (int k = GetSize() - 1; k >= 1; --k) {
        const CDPoint& p = Pt(k);
        const CDPoint& q = Pt(k - 1);
        if (!p.IsValid() || !q.IsValid()) continue;
        if (p.Dist(q) < tolerance) m_points.erase(m_points.begin() + k);
    }
}

// Removes every valid point within tolerance of p, p's own slot included; walking backwards keeps
// the indices still to visit stable.
void CDPoly::DeleteSamePoint(const CDPoint& p, double tolerance) {
    if (!p.IsValid()) return;
    if (tolerance == 0.0) tolerance = 1e-9;
    const CDPoint target = p;  // p may be one of the points removed
    for (int k = GetSize() - 1; k >= 0; --k) {
        const CDPoint& q = Pt(k);
        if (q.IsValid() && q.Dist(target) < tolerance) m_points.erase(m_points.begin() + k);
    }
}

// Marks where this polyline and other meet with flag 1. A vertex shared by segment i and segment j
// is flagged on both lines. Otherwise a CrossLL crossing is flagged, or inserted into this line
// and, when intoOther is set, into other as well. A null other, or other == this, goes to the
// self-crossing search instead.
void CDPoly::InsertCrossPoint(CDPoly* other, bool intoOther) {
    if (other == nullptr || other == this) {
        InsertCrossPointSelf(0);
        return;
    }
    if (GetSize() < 2 || other->GetSize() < 2) return;
    // GetSize() is read on every pass, so the second half of a segment split by an insertion is
    // visited as well.
    for (int i = 0; i < GetSize() - 1; ++i) {
        for (int j = 0; j < other->GetSize() - 1; ++j) {
            // Read afresh: an insertion shortens segment i for the later j.
            CDPoint& pi = Slot(i);
            CDPoint& pi1 = Slot(i + 1);
            CDPoint& qj = other->Slot(j);
            CDPoint& qj1 = other->Slot(j + 1);
            if (pi == qj) {
                pi.flag = qj.flag = 1;
            } else if (pi == qj1) {
                pi.flag = qj1.flag = 1;
            } else if (pi1 == qj) {
                pi1.flag = qj.flag = 1;
            } else if (pi1 == qj1) {
                pi1.flag = qj1.flag = 1;
            } else {
                CDPoint c;
                // Only a CrossLL result of 3, with tolerance 1e-6, counts as a crossing; any other
                // result moves on to the next segment of other.
                if (CrossLL(1e-6, &pi, &pi1, &qj, &qj1, c) != 3) continue;
                const CDPoint cross(c.x, c.y, 1);
                // A crossing equal to an existing vertex only flags that vertex, so no duplicate
                // point is made.
                if (cross == pi)
                    pi.flag = 1;
                else if (cross == pi1)
                    pi1.flag = 1;
                else
                    InsertAtNew(i + 1, cross, 1);
                if (!intoOther) continue;
                if (cross == qj) {
                    qj.flag = 1;
                } else if (cross == qj1) {
                    qj1.flag = 1;
                } else {
                    // Together with the loop's own increment, the ++j below moves j to the segment
                    // starting at the old qj1, so neither half of the split segment is tested
                    // again against segment i.
                    other->InsertAtNew(j + 1, cross, 1);
                    ++j;  // step over the inserted point
                }
            }
        }
    }
}

void CDPoly::InsertCrossPointSelf(int /*flag*/) {
    if (GetSize() == 0) return;
    CDPoint& first = Slot(0);
    CDPoint& last = Slot(GetSize() - 1);
    if (GetDistance(first, last) < 0.001) {
        // A closed line: join its ends and do not look for self-crossings.
        last.x = first.x;
        last.y = first.y;
        first.flag = last.flag = 1;
        return;
    }
    // With fewer than four points there are no two segments that are not neighbours.
    if (GetSize() < 4) return;
    int i = 0;
    while (i < GetSize() - 3) {
        // The segment of this visit stays the one read here, also after insertions.
        const int first = i;
        CDPoint* pa = &Slot(i);
        CDPoint* pb = &Slot(i + 1);
        const CDPoint a = *pa;
        const CDPoint b = *pb;
        // Starts two segments on, past the neighbouring segment that shares b.
        int j = i + 2;
        while (j < GetSize() - 1) {
            CDPoint& pj = Slot(j);
            CDPoint& pj1 = Slot(j + 1);
            // A later segment that touches this segment's start or end at a vertex is a joint, not
            // a crossing, so both vertices are only flagged.
            if (a == pj || a == pj1) {
                pa->flag = 1;
                (a == pj ? pj : pj1).flag = 1;
                ++i;
                j += 2;
                continue;
            }
            if (b == pj || b == pj1) {
                pb->flag = 1;
                (b == pj ? pj : pj1).flag = 1;
                ++i;
                j += 2;
                continue;
            }
            CDPoint c;
            // Tolerance 0 here, against 1e-6 in InsertCrossPoint.
            if (CrossLL(0.0, &a, &b, &pj, &pj1, c) == 3) {
                const CDPoint cross(c.x, c.y, 1);
                // The crossing first goes into the later segment, between pj and pj1.
                InsertAtNew(j + 1, cross, 1);
                // Keep the crossings of this segment in order from its start, whatever order
                // the later segments find them in; otherwise the line would run back and forth.
                int end = first + 1;
                // Crossings already inserted on this segment sit between first and b, so b's slot
                // is searched for rather than taken as first + 1.
                while (GetAt(end) != pb)
                    ++end;
                const double along = a.Dist(cross);
                // Example: on a = (0,0), b = (10,0) a crossing at x = 7 already sits at first + 1.
                // A new crossing at x = 3 stops k there, because 7 is not below 3, so it goes in
                // before 7.
                int k = first + 1;
                while (k < end && a.Dist(Pt(k)) < along)
                    ++k;
                InsertAtNew(k, cross, 1);
                // The insertion at k shifts pj, the crossing and pj1 one place on, so j + 3 is the
                // old pj1. Each crossing moves i one place, so after the ++i below, crossings
                // alone bring the next visit to b.
                ++i;
                j += 3;
                continue;
            }
            ++j;
        }
        ++i;
    }
}

// Adds each vertex of other except its last, if it lies in this line's bounding box widened by
// 0.001 and within 0.001 of the line, but not at distance 0. The point goes in after the index
// GetNearPoint reports and is flagged 1.
void CDPoly::InsertOnlinePoint(const CDPoly* other) {
    if (other == nullptr || other == this) return;
    CDPoint left, right, top, bottom;
    GetRangePoint(left, right, top, bottom);
    for (int k = 0; k + 1 < other->GetSize(); ++k) {
        const CDPoint q = other->Pt(k);
        if (q.x < left.x - 0.001 || q.x > right.x + 0.001) continue;
        if (q.y < bottom.y - 0.001 || q.y > top.y + 0.001) continue;
        int index = -1;
        double distance = 0.0;
        GetNearPoint(q, index, distance);
        if (index >= 0 && distance > 0.0 && distance < 0.001) InsertAtNew(index + 1, q, 1);
    }
    // Removes the near-duplicates that an insertion beside an equal vertex makes.
    DeleteSamePoint(0.0);
}

// Moves the points from index onward to the end of out, which is appended to and not cleared, and
// gives out this line's header; this line keeps points 0 to index − 1. With 5 points and index 2,
// out gains 3, this keeps 2, and 3 is returned. An index at or past the end, or a null out,
// returns 0; out == this returns the count and moves nothing.
int CDPoly::CutPoly(int index, CDPoly* out) {
    if (index < 0) throw CIndexError("negative index");
    const int n = GetSize();
    if (index >= n || out == nullptr) return 0;
    if (out == this) return n - index;
    out->header = header;
    for (int k = index; k < n; ++k)
        out->m_points.push_back(std::move(m_points[static_cast<size_t>(k)]));
    m_points.resize(static_cast<size_t>(index));
    return n - index;
}

// Fills out with the part of this polyline between two points on it. p1 is placed on the first
// segment that holds it and p2 on the last, with the vertices in between joining them. Nothing is
// written when either point lies on no segment within 1e-9.
void CDPoly::CutPoly(const CDPoint& p1In, const CDPoint& p2In, CDPoly* out) const {
    if (out == nullptr) return;
    // out is cleared below, so a cut into this polyline reads from a copy.
    if (out == this) {
        const CDPoly copy(*this);
        copy.CutPoly(p1In, p2In, out);
        return;
    }
    CDPoint p1(p1In.x, p1In.y);
    CDPoint p2(p2In.x, p2In.y);
    out->Init();
    // The points are first ordered by x; if p2's segment then comes before p1's, they are swapped
    // again to follow the line.
    if (p1.x > p2.x) std::swap(p1, p2);
    const int n = GetSize();
    auto segment = [this](int k) {
        CDLine line;
        line.SetLinePoint(Pt(k), Pt(k + 1));
        return line;
    };
    int a = -1;
    for (int k = 0; k + 1 < n; ++k) {
        if (segment(k).IsOnline(p1, 1e-9)) {
            a = k;
            break;
        }
    }
    if (a < 0) return;
    int b = -1;
    for (int k = n - 2; k >= 0; --k) {
        if (segment(k).IsOnline(p2, 1e-9)) {
            b = k;
            break;
        }
    }
    // A second point on no segment gives no piece rather than one running from the first vertex.
    if (b < 0) return;
    if (b == a) {
        out->AddNew(p1.x, p1.y, 0);
        out->AddNew(p2.x, p2.y, 0);
    } else {
        if (b < a) {
            std::swap(p1, p2);
            std::swap(a, b);
        }
        // Example: vertices (0,0), (5,0), (10,0) with p1 = (2,0) and p2 = (8,0) give a = 0, b = 1
        // and the piece (2,0), (5,0), (8,0).
        out->AddNew(p1.x, p1.y, 0);
        for (int k = a + 1; k <= b; ++k)
            out->AddNew(Pt(k).x, Pt(k).y, 0);
        out->AddNew(p2.x, p2.y, 0);
    }
    // Removes a repeated vertex, as when p1 or p2 falls on a vertex.
    out->DeleteSamePoint(0.0);
}

void CDPoly::AddPoly(const CDPoly* other, bool reversed) {
    if (other == nullptr) return;
    const int n = other->GetSize();
    m_points.reserve(m_points.size() + static_cast<size_t>(n));
    // Indices below n stay put when other is this polyline.
    for (int k = 0; k < n; ++k) {
        // Taken by value before AddNew grows the list, which matters when other is this.
        const CDPoint p = other->Pt(reversed ? n - 1 - k : k);
        AddNew(p.x, p.y, p.flag);
    }
}

// Looks, on every segment, for the crossing c of a–b with it, taken when CrossLL gives 2 or more
// or the segment starts at b. A crossing is kept when it is nearer to b than to a and nearer than
// any found before. The result is that segment's index with cross and distance, or −1; 9e32 stands
// for none yet.
int CDPoly::TrimPoint(const CDPoint& a, const CDPoint& b, CDPoint& cross, double& distance) const {
    const int n = GetSize();
    if (n < 2) return -1;
    distance = 9e32;
    int result = -1;
    CDPoint c;
    for (int i = 0; i + 1 < n; ++i) {
        const CDPoint& pi = Pt(i);
        const int r = CrossLL(0.0, &a, &b, &pi, &Pt(i + 1), c);
        if (r < 2 && b != pi) continue;
        const double d = GetDistance(c, b);
        if (d < GetDistance(c, a) && d < distance) {
            distance = d;
            cross = c;
            result = i;
        }
    }
    // A b equal to the last vertex overrides the search: index n − 1 and distance 0.
    if (b == Pt(n - 1)) {
        distance = 0.0;
        cross = b;
        result = n - 1;
    }
    return result;
}

// Drops an unflagged end point whose neighbour is flagged, at the start and then at the end; n is
// read after the first removal.
void CDPoly::TrimStartPoint() {
    if (GetSize() > 1 && Pt(0).flag == 0 && Pt(1).flag != 0) RemoveAt(0);
    const int n = GetSize();
    if (n >= 2 && Pt(n - 1).flag == 0 && Pt(n - 2).flag != 0) RemoveAt(n - 1);
}

// Builds a base under the line: from the left point to the base level, across to the right point's
// x and on to the right point. The base is level when it is defined and below the lowest point,
// else the lowest y; bottom.y = 2 with level 5 gives 2. An end point within 1e-5 of (bottom.x,
// base) is left out, so it is not repeated. An invalid bottom leaves out empty.
void CDPoly::CreateBaseLine(double level, CDPoly* out) const {
    if (out == nullptr) return;
    CDPoint left, right, top, bottom;
    GetRangePoint(left, right, top, bottom);
    out->Init();
    if (!bottom.IsValid()) return;
    // An undefined level means no level: the base is the lowest point.
    const double base = (level != UNDEF_VALUE && level < bottom.y) ? level : bottom.y;
    const CDPoint foot(bottom.x, base);
    if (left.Dist(foot) >= 1e-5) out->AddNew(left.x, left.y, 0);
    out->AddNew(left.x, base, 0);
    out->AddNew(right.x, base, 0);
    if (right.Dist(foot) >= 1e-5) out->AddNew(right.x, right.y, 0);
}

void CDPoly::SetVertexRound(double pitch) {
    for (int i = 0; i < GetSize(); ++i) {
        CDPoint& p = Slot(i);
        p.x = RoundPitchEps(p.x, pitch);
        p.y = RoundPitchEps(p.y, pitch);
    }
}

// GetOverlapRangeX sets hi only where x runs backwards along the line.
bool CDPoly::IsOverHang() const {
    double lo = 0, hi = 0;
    GetOverlapRangeX(lo, hi);
    return hi != UNDEF_VALUE;
}

// Reads the points in the order LeftToRightOrder() chooses. hi is the x where x first falls by
// more than 1e-6, and lo is the x where it starts to rise again after that. For x = 0, 5, 3, 2, 6
// this gives hi = 5 and lo = 2. Both stay UNDEF_VALUE without a fall; lo alone stays so when x
// never rises again.
void CDPoly::GetOverlapRangeX(double& lo, double& hi) const {
    lo = hi = UNDEF_VALUE;
    const int n = GetSize();
    if (n < 2) return;
    const bool rev = LeftToRightOrder();
    auto xAt = [&](int k) { return Pt(rev ? n - 1 - k : k).x; };
    int i = 0;
    for (; i + 1 < n; ++i) {
        if (xAt(i) - xAt(i + 1) > 1e-6) break;
    }
    if (i + 1 >= n) return;
    hi = xAt(i);
    for (int j = i + 1; j + 1 < n; ++j) {
        if (xAt(j + 1) - xAt(j) > 1e-6) {
            lo = xAt(j);
            return;
        }
    }
}

// Turns every point by angle radians about centre, counter-clockwise with x to the right and y up,
// and clears its flag.
void CDPoly::Rotate(double angle, const CDPoint& centre) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double cx = centre.x, cy = centre.y;
    for (int i = 0; i < GetSize(); ++i) {
        CDPoint& p = Slot(i);
        const double x = p.x, y = p.y;
        p.x = cx + c * (x - cx) - s * (y - cy);
        p.y = cy + c * (y - cy) + s * (x - cx);
        p.flag = 0;
    }
}

// Builds the offset line at distance on one side. Each segment is moved along its normal, end
// segments that come back within the distance of this line are dropped, and neighbours are joined.
// out == this reads from a copy. An undefined distance or fewer than 2 points give an empty out; a
// distance of 0 gives a copy.
void CDPoly::DistancePoly(double distance, bool leftSide, CDPoly* out) const {
    if (out == nullptr) return;
    if (out == this) {
        const CDPoly copy(*this);
        copy.DistancePoly(distance, leftSide, out);
        return;
    }
    out->Init();
    const int n = GetSize();
    if (distance == UNDEF_VALUE || n < 2) return;
    if (distance == 0.0) {
        out->Copy(this, true);
        return;
    }

    constexpr double kHalfPi = 1.5707963267948966;
    std::vector<CDLine> s;
    s.reserve(static_cast<size_t>(n - 1));
    for (int k = 0; k + 1 < n; ++k) {
        CDLine seg;
        seg.SetLinePoint(Pt(k), Pt(k + 1));
        // The normal is the segment angle plus 90° for the left side and minus 90° for the right.
        const double phi = seg.GetAngle() + (leftSide ? kHalfPi : -kHalfPi);
        const CDPoint v = GetAngleVec(phi) * distance;
        s.emplace_back(Pt(k) + v, Pt(k + 1) + v);
    }

    const CDPoint first = Pt(0);
    const CDPoint last = Pt(n - 1);
    const double lc = first.Dist(last);
    // A moved end lies exactly distance from its own segment, so the 1e-9 margin keeps rounding
    // from counting it as too close.
    const double limit = distance - 1e-9;
    auto nearDistance = [this](const CDPoint& p, CDPoint* nearest) {
        int index = -1;
        double d = 0.0;
        const CDPoint q = GetNearPoint(p, index, d);
        if (nearest != nullptr) *nearest = q;
        return d;
    };
    // Too close to this polyline, unless one end reaches beyond an end of it.
    auto removable = [&](const CDLine& seg) {
        CDPoint n1, n2;
        const double d1 = nearDistance(seg.GetStartPoint(), &n1);
        const double d2 = nearDistance(seg.GetEndPoint(), &n2);
        if (d1 > limit || d2 > limit) return false;
        // An end segment is still kept when this line is open, its ends being more than distance
        // apart, and an end of the moved segment is nearest to this line's first or last point,
        // that is, it reaches past an end.
        const bool kept = lc > distance + 1e-9 && (n1 == first || n1 == last || n2 == first || n2 == last);
        return !kept;
    };

    // Trimming goes inward from each end until it meets a segment that is far enough away.
    while (!s.empty() && removable(s.front()))
        s.erase(s.begin());
    while (!s.empty() && removable(s.back()))
        s.pop_back();

    if (s.size() >= 3) {
        // Runs backwards so erasing i leaves the segments still to visit in place. An inner
        // segment stays if a neighbour's line crosses it more than the distance away from this
        // line, or if both its ends are that far away.
        for (int i = static_cast<int>(s.size()) - 2; i >= 1; --i) {
            const CDLine& m = s[static_cast<size_t>(i)];
            auto holds = [&](const CDLine& other) {
                const CDPoint c = GetLineCross(&other, &m);
                return c.IsValid() && m.IsOnline(c, 1e-9) && nearDistance(c, nullptr) > limit;
            };
            if (holds(s[static_cast<size_t>(i - 1)]) || holds(s[static_cast<size_t>(i + 1)])) continue;
            if (nearDistance(m.GetStartPoint(), nullptr) > limit &&
                nearDistance(m.GetEndPoint(), nullptr) > limit)
                continue;
            s.erase(s.begin() + i);
        }
    }

    if (s.empty()) return;
    if (s.size() == 1) {
        const CDPoint a = s[0].GetStartPoint();
        const CDPoint b = s[0].GetEndPoint();
        out->AddNew(a.x, a.y, 0);
        out->AddNew(b.x, b.y, 0);
        return;
    }
    // Neighbours meet where their lines cross if that point lies on the first of them; otherwise
    // the end of one and the start of the next are both added, bridging the gap straight.
    for (size_t k = 0; k + 1 < s.size(); ++k) {
        const CDLine& r = s[k];
        const CDLine& t = s[k + 1];
        if (k == 0) out->AddNew(r.GetStartPoint(), 0);
        const CDPoint c = GetLineCross(&r, &t);
        if (c.IsValid() && r.IsOnline(c, 1e-9)) {
            out->AddNew(c, 0);
        } else {
            out->AddNew(r.GetEndPoint(), 0);
            out->AddNew(t.GetStartPoint(), 0);
        }
    }
    out->AddNew(s.back().GetEndPoint(), 0);
}
