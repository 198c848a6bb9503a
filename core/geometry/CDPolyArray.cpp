#include "core/geometry/CDPolyArray.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <utility>

#include "platform/Archive.h"
#include "platform/IndexError.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kStretchReach = 0.1;  // loose ends closer than this to a line are joined onto it
constexpr double kMergeTol = 1e-4;     // vertices closer than this along a line are one vertex
constexpr double kOnLineTol = 1e-6;    // a vertex this close to another line's segment touches it
constexpr int kMaxCutRounds = 4;

// Points closer than 1e-5 coincide; the box test spares the square root for most pairs.
bool Same(const CDPoint& a, const CDPoint& b) {
    return std::fabs(a.x - b.x) < 1e-5 && std::fabs(a.y - b.y) < 1e-5 && a == b;
}

double Orient(const CDPoint& a, const CDPoint& b, const CDPoint& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Removes a vertex closer than tol to its predecessor. Unlike a plain merge it keeps the joint:
// when only the removed vertex is a joint, the kept one takes its place, so that the line still
// meets the other line at exactly the shared coordinates.
void MergeNearPoints(CDPoly& line, double tol) {
    for (int k = line.GetSize() - 1; k >= 1; --k) {
        CDPoint* cur = line.GetAt(k);
        CDPoint* prev = line.GetAt(k - 1);
        if (cur == nullptr || prev == nullptr || !cur->IsValid() || !prev->IsValid()) continue;
        if (GetDistance(*cur, *prev) >= tol) continue;
        if (cur->flag != 0 && prev->flag == 0) *prev = *cur;
        line.RemoveAt(k);
    }
}

// Every undefined or empty slot is dropped and flags start at 0: the joints are ours to find.
void Sanitize(CDPoly& line) {
    for (int k = line.GetSize() - 1; k >= 0; --k) {
        const CDPoint* p = line.GetAt(k);
        if (p == nullptr || !p->IsValid() || !std::isfinite(p->x) || !std::isfinite(p->y)) line.RemoveAt(k);
    }
    line.SetAllFlag(0);
    line.header = 0;
    MergeNearPoints(line, 1e-5);
}

double SegmentParam(const CDPoint& q, const CDPoint& a, const CDPoint& b, double& dist) {
    const double vx = b.x - a.x;
    const double vy = b.y - a.y;
    const double len2 = vx * vx + vy * vy;
    if (len2 <= 0) {
        dist = std::hypot(q.x - a.x, q.y - a.y);
        return 0;
    }
    const double t = ((q.x - a.x) * vx + (q.y - a.y) * vy) / len2;
    const double tc = std::clamp(t, 0.0, 1.0);
    dist = std::hypot(q.x - (a.x + tc * vx), q.y - (a.y + tc * vy));
    return t;
}

// Inserts into line a every vertex of line b that lies inside one of a's segments. The crossing
// test of two segments cannot see a collinear overlap; with the shared vertices in both lines
// the overlapping stretches become equal pieces, of which one is kept.
void InsertTouchPoints(CDPoly& a, CDPoly& b, bool self) {
    for (int m = 0; m < b.GetSize(); ++m) {
        CDPoint* q = b.GetAt(m);
        if (q == nullptr) continue;
        for (int k = 0; k + 1 < a.GetSize(); ++k) {
            if (self && (m == k || m == k + 1)) continue;
            const CDPoint pa = a.GetPoint(k);
            const CDPoint pb = a.GetPoint(k + 1);
            if (q->x < std::min(pa.x, pb.x) - kOnLineTol || q->x > std::max(pa.x, pb.x) + kOnLineTol ||
                q->y < std::min(pa.y, pb.y) - kOnLineTol || q->y > std::max(pa.y, pb.y) + kOnLineTol)
                continue;
            if (Same(*q, pa) || Same(*q, pb)) continue;
            double dist = 0;
            const double t = SegmentParam(*q, pa, pb, dist);
            if (t <= 0 || t >= 1 || dist >= kOnLineTol) continue;
            const CDPoint qc(q->x, q->y, 1);
            a.InsertAtNew(k + 1, qc, 1);
            if (self && m > k) ++m;  // b is a: the inserted point shifted q
            q = b.GetAt(m);
            q->flag = 1;
            break;
        }
    }
}

// A vertex where a line turns straight back on itself is the tip of a doubled stretch: as a
// joint it splits the stretch into two equal pieces, of which one is kept and then found to
// end loose.
void MarkFolds(CDPoly& line) {
    for (int k = 1; k + 1 < line.GetSize(); ++k) {
        const CDPoint a = line.GetPoint(k - 1);
        const CDPoint b = line.GetPoint(k);
        const CDPoint c = line.GetPoint(k + 1);
        const double la = std::hypot(b.x - a.x, b.y - a.y);
        const double lc = std::hypot(c.x - b.x, c.y - b.y);
        const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        const double dot = (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y);
        if (dot < 0 && std::fabs(cross) <= 1e-9 * la * lc) line.GetAt(k)->flag = 1;
    }
}

// Crossings that the pairwise insertion can leave out (a line that crosses itself more than
// once, or a crossing beside a vertex just inserted) are found here segment by segment and
// inserted into both lines. A crossing at a vertex marks that vertex instead.
void InsertMissedCrossings(CDPoly& a, CDPoly& b, bool self) {
    for (int guard = 0; guard < 10000; ++guard) {
        bool inserted = false;
        for (int k = 0; k + 1 < a.GetSize() && !inserted; ++k) {
            const CDPoint pa = a.GetPoint(k);
            const CDPoint pb = a.GetPoint(k + 1);
            for (int m = self ? k + 2 : 0; m + 1 < b.GetSize(); ++m) {
                const CDPoint qa = b.GetPoint(m);
                const CDPoint qb = b.GetPoint(m + 1);
                if (std::max(qa.x, qb.x) < std::min(pa.x, pb.x) ||
                    std::min(qa.x, qb.x) > std::max(pa.x, pb.x) ||
                    std::max(qa.y, qb.y) < std::min(pa.y, pb.y) ||
                    std::min(qa.y, qb.y) > std::max(pa.y, pb.y))
                    continue;
                const double o1 = Orient(pa, pb, qa);
                const double o2 = Orient(pa, pb, qb);
                const double o3 = Orient(qa, qb, pa);
                const double o4 = Orient(qa, qb, pb);
                if (!(((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) &&
                      ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0))))
                    continue;
                // Every end must lie clear of the other line: an end on it is a touch, and two
                // nearly collinear segments only seem to cross.
                const double lp = std::hypot(pb.x - pa.x, pb.y - pa.y);
                const double lq = std::hypot(qb.x - qa.x, qb.y - qa.y);
                if (std::min(std::fabs(o1), std::fabs(o2)) <= kOnLineTol * lp ||
                    std::min(std::fabs(o3), std::fabs(o4)) <= kOnLineTol * lq)
                    continue;
                const double t = o3 / (o3 - o4);
                CDPoint c(pa.x + t * (pb.x - pa.x), pa.y + t * (pb.y - pa.y), 1);
                // Snap onto an end that the crossing is indistinguishable from.
                int atA = Same(c, pa) ? k : Same(c, pb) ? k + 1 : -1;
                int atB = Same(c, qa) ? m : Same(c, qb) ? m + 1 : -1;
                if (atA >= 0 && atB >= 0) continue;  // a touch of two vertices: already a joint
                if (atA >= 0) c = a.GetPoint(atA);
                if (atB >= 0) c = b.GetPoint(atB);
                c.flag = 1;
                // Insert the later index first when both are in one line.
                if (atB >= 0) {
                    b.GetAt(atB)->flag = 1;
                } else {
                    b.InsertAtNew(m + 1, c, 1);
                }
                if (atA >= 0) {
                    a.GetAt(atA)->flag = 1;
                } else {
                    a.InsertAtNew(k + 1, c, 1);
                }
                inserted = true;
                break;
            }
        }
        if (!inserted) return;
    }
}

// Joints of different lines that lie within the merge distance get exactly one position: that
// of the earliest line, so that the reference line keeps its own vertices.
void SnapJoints(CDPolyArray& lines) {
    struct Joint {
        CDPoint* p;
        int line;
        int index;
    };
    std::vector<Joint> joints;
    for (int i = 0; i < lines.GetSize(); ++i) {
        CDPoly* line = lines.GetAt(i);
        if (line == nullptr) continue;
        for (int k = 0; k < line->GetSize(); ++k) {
            CDPoint* p = line->GetAt(k);
            if (p != nullptr && p->flag != 0 && p->IsValid()) joints.push_back({p, i, k});
        }
    }
    std::stable_sort(joints.begin(), joints.end(),
                     [](const Joint& a, const Joint& b) { return a.p->x < b.p->x; });
    std::vector<char> done(joints.size(), 0);
    std::vector<size_t> cluster;
    for (size_t i = 0; i < joints.size(); ++i) {
        if (done[i]) continue;
        done[i] = 1;
        cluster.assign(1, i);
        const CDPoint first = *joints[i].p;
        for (size_t j = i + 1; j < joints.size() && joints[j].p->x - first.x < kMergeTol; ++j) {
            if (!done[j] && GetDistance(*joints[j].p, first) < kMergeTol) {
                done[j] = 1;
                cluster.push_back(j);
            }
        }
        size_t rep = i;
        for (size_t j : cluster) {
            if (joints[j].line < joints[rep].line ||
                (joints[j].line == joints[rep].line && joints[j].index < joints[rep].index))
                rep = j;
        }
        const CDPoint at = *joints[rep].p;
        for (size_t j : cluster) {
            joints[j].p->x = at.x;
            joints[j].p->y = at.y;
        }
    }
}

bool SamePiece(const CDPoly& a, const CDPoly& b) {
    const int n = a.GetSize();
    if (n != b.GetSize() || n == 0) return false;
    bool forward = true;
    for (int k = 0; k < n && forward; ++k)
        forward = Same(a.GetPoint(k), b.GetPoint(k));
    if (forward) return true;
    for (int k = 0; k < n; ++k) {
        if (!Same(a.GetPoint(k), b.GetPoint(n - 1 - k))) return false;
    }
    return true;
}

// ---- rings ----

std::vector<CDPoint> RingPoints(const CDPoly& poly) {
    std::vector<CDPoint> pts;
    for (int k = 0; k < poly.GetSize(); ++k)
        pts.push_back(poly.GetPoint(k));
    if (pts.size() >= 2 && Same(pts.front(), pts.back())) pts.pop_back();
    return pts;
}

bool PointInRing(const std::vector<CDPoint>& ring, double x, double y) {
    bool inside = false;
    const size_t n = ring.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const CDPoint& a = ring[i];
        const CDPoint& b = ring[j];
        if ((a.y > y) != (b.y > y)) {
            const double xc = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (x < xc) inside = !inside;
        }
    }
    return inside;
}

// A point well inside the ring: the middle of the widest span of a horizontal line through the
// widest gap between the vertex heights.
bool InteriorPoint(const std::vector<CDPoint>& ring, CDPoint& out) {
    if (ring.size() < 3) return false;
    std::vector<double> ys;
    for (const CDPoint& p : ring)
        ys.push_back(p.y);
    std::sort(ys.begin(), ys.end());
    double gap = 0;
    double y0 = 0;
    for (size_t i = 1; i < ys.size(); ++i) {
        if (ys[i] - ys[i - 1] > gap) {
            gap = ys[i] - ys[i - 1];
            y0 = (ys[i] + ys[i - 1]) * 0.5;
        }
    }
    if (gap <= 0) return false;
    std::vector<double> xs;
    const size_t n = ring.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const CDPoint& a = ring[i];
        const CDPoint& b = ring[j];
        if ((a.y > y0) != (b.y > y0)) xs.push_back(a.x + (y0 - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    double best = -1;
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
        if (xs[i + 1] - xs[i] > best) {
            best = xs[i + 1] - xs[i];
            out = CDPoint((xs[i] + xs[i + 1]) * 0.5, y0);
        }
    }
    return best > 0;
}

bool SegmentsMeet(const CDPoint& a, const CDPoint& b, const CDPoint& c, const CDPoint& d) {
    const double o1 = Orient(a, b, c);
    const double o2 = Orient(a, b, d);
    const double o3 = Orient(c, d, a);
    const double o4 = Orient(c, d, b);
    if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0))) return true;
    double dist = 0;
    constexpr double touch = 1e-9;
    SegmentParam(c, a, b, dist);
    if (dist < touch) return true;
    SegmentParam(d, a, b, dist);
    if (dist < touch) return true;
    SegmentParam(a, c, d, dist);
    if (dist < touch) return true;
    SegmentParam(b, c, d, dist);
    return dist < touch;
}

// A closed ring without repeated vertices, spikes or edges that meet other than at their
// shared vertex.
bool IsSimpleRing(const CDPoly& poly) {
    if (poly.GetSize() < 4 || !Same(poly.GetStartPoint(), poly.GetEndPoint())) return false;
    const std::vector<CDPoint> r = RingPoints(poly);
    const size_t n = r.size();
    if (n < 3) return false;
    std::vector<CDPoint> byX = r;
    std::sort(byX.begin(), byX.end(), [](const CDPoint& a, const CDPoint& b) { return a.x < b.x; });
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n && byX[j].x - byX[i].x < 1e-5; ++j) {
            if (Same(byX[i], byX[j])) return false;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        const CDPoint& a = r[i];
        const CDPoint& b = r[(i + 1) % n];
        const CDPoint& c = r[(i + 2) % n];
        // Folding back onto the previous edge.
        const double cross = Orient(a, b, c);
        const double dot = (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y);
        if (std::fabs(cross) <=
                1e-12 * (std::hypot(b.x - a.x, b.y - a.y) * std::hypot(c.x - b.x, c.y - b.y)) &&
            dot < 0)
            return false;
        const double xlo = std::min(a.x, b.x) - 1e-9;
        const double xhi = std::max(a.x, b.x) + 1e-9;
        const double ylo = std::min(a.y, b.y) - 1e-9;
        const double yhi = std::max(a.y, b.y) + 1e-9;
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;
            const CDPoint& c2 = r[j];
            const CDPoint& d2 = r[(j + 1) % n];
            if (std::max(c2.x, d2.x) < xlo || std::min(c2.x, d2.x) > xhi || std::max(c2.y, d2.y) < ylo ||
                std::min(c2.y, d2.y) > yhi)
                continue;
            if (SegmentsMeet(a, b, c2, d2)) return false;
        }
    }
    return true;
}

double RingPerimeter(const std::vector<CDPoint>& ring) {
    double len = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const CDPoint& a = ring[i];
        const CDPoint& b = ring[(i + 1) % ring.size()];
        len += std::hypot(b.x - a.x, b.y - a.y);
    }
    return len;
}

double RingArea(const std::vector<CDPoint>& ring) {
    double s = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const CDPoint& a = ring[i];
        const CDPoint& b = ring[(i + 1) % ring.size()];
        s += (a.x - b.x) * (a.y + b.y);
    }
    return 0.5 * s;
}

// ---- connected pieces ----

int FindRoot(std::vector<int>& parent, int i) {
    while (parent[static_cast<size_t>(i)] != i) {
        parent[static_cast<size_t>(i)] = parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
        i = parent[static_cast<size_t>(i)];
    }
    return i;
}

std::vector<int> PieceComponents(CDPolyArray& pieces) {
    const int n = pieces.GetSize();
    std::vector<int> parent(static_cast<size_t>(n));
    std::iota(parent.begin(), parent.end(), 0);
    for (int i = 0; i < n; ++i) {
        const CDPoly* a = pieces.GetAt(i);
        const CDPoint ends[2] = {a->GetStartPoint(), a->GetEndPoint()};
        for (int j = i + 1; j < n; ++j) {
            const CDPoly* b = pieces.GetAt(j);
            const CDPoint bs = b->GetStartPoint();
            const CDPoint be = b->GetEndPoint();
            bool meet = false;
            for (const CDPoint& e : ends)
                meet = meet || Same(e, bs) || Same(e, be);
            if (meet) parent[static_cast<size_t>(FindRoot(parent, j))] = FindRoot(parent, i);
        }
    }
    std::vector<int> comp(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        comp[static_cast<size_t>(i)] = FindRoot(parent, i);
    return comp;
}

// The nearest point straight above (dir 1) or below (dir -1) p on the pieces outside the
// component; undefined when there is none.
CDPoint VerticalHit(CDPolyArray& pieces, const std::vector<int>& comp, int own, const CDPoint& p, int dir) {
    double best = 9e32;
    for (int i = 0; i < pieces.GetSize(); ++i) {
        if (comp[static_cast<size_t>(i)] == own) continue;
        const CDPoly* piece = pieces.GetAt(i);
        for (int k = 0; k + 1 < piece->GetSize(); ++k) {
            const CDPoint a = piece->GetPoint(k);
            const CDPoint b = piece->GetPoint(k + 1);
            if (p.x < std::min(a.x, b.x) || p.x > std::max(a.x, b.x)) continue;
            double y;
            if (std::fabs(b.x - a.x) < 1e-13) {
                y = dir > 0 ? std::min(a.y, b.y) : std::max(a.y, b.y);
            } else {
                y = a.y + (p.x - a.x) * (b.y - a.y) / (b.x - a.x);
            }
            const double d = (y - p.y) * dir;
            if (d > 1e-9 && d < best) best = d;
        }
    }
    if (best >= 9e32) return CDPoint();
    return CDPoint(p.x, p.y + best * dir);
}

// Pieces that do not touch the reference line's network: a closed boundary inside a face (a
// lens) would leave that face with a hole, which one outline cannot carry. Such a group is
// tied to the network by vertical cuts from its top and bottom vertices, which split the
// surrounding face into simple faces. A group outside the region is dropped.
// Returns false when a group cannot be tied.
bool TieLooseGroups(CDPolyArray& pieces, const std::vector<CDPoint>& region, CDPolyArray& cuts) {
    if (pieces.GetSize() == 0) return true;
    const std::vector<int> comp = PieceComponents(pieces);
    const int main = comp[0];
    std::vector<int> roots;
    for (int c : comp) {
        if (c != main && std::find(roots.begin(), roots.end(), c) == roots.end()) roots.push_back(c);
    }
    std::vector<int> drop;
    for (int root : roots) {
        CDPoint top;
        CDPoint bottom;
        for (int i = 0; i < pieces.GetSize(); ++i) {
            if (comp[static_cast<size_t>(i)] != root) continue;
            const CDPoly* piece = pieces.GetAt(i);
            for (int k = 0; k < piece->GetSize(); ++k) {
                const CDPoint p = piece->GetPoint(k);
                if (!top.IsValid() || p.y > top.y) top = p;
                if (!bottom.IsValid() || p.y < bottom.y) bottom = p;
            }
        }
        if (!PointInRing(region, top.x, top.y) && !PointInRing(region, bottom.x, bottom.y)) {
            drop.push_back(root);
            continue;
        }
        const CDPoint up = VerticalHit(pieces, comp, root, top, 1);
        const CDPoint down = VerticalHit(pieces, comp, root, bottom, -1);
        if (!up.IsValid() || !down.IsValid()) return false;
        CDPoly* a = cuts.AddNew();
        a->AddNew(top.x, top.y, 0);
        a->AddNew(up.x, up.y, 0);
        CDPoly* b = cuts.AddNew();
        b->AddNew(bottom.x, bottom.y, 0);
        b->AddNew(down.x, down.y, 0);
    }
    for (int i = pieces.GetSize() - 1; i >= 0; --i) {
        if (std::find(drop.begin(), drop.end(), comp[static_cast<size_t>(i)]) != drop.end())
            pieces.RemoveAt(i);
    }
    return true;
}

// A face that runs through one vertex twice wraps a hole that touches its outline at that
// vertex (a lens touching another line, or a lens hung from a single line). One vertical cut
// from the hole's far side ties it to the outline elsewhere and splits the face in two.
// Returns false for a face that repeats no vertex; an undefined cut when none can be found.
bool PinchCut(CDPolyArray& pieces, const CDPoly& face, CDPoly& cut) {
    const std::vector<CDPoint> r = RingPoints(face);
    for (size_t i = 0; i < r.size(); ++i) {
        for (size_t j = i + 1; j < r.size(); ++j) {
            if (!Same(r[i], r[j])) continue;
            std::vector<CDPoint> loop(r.begin() + static_cast<std::ptrdiff_t>(i),
                                      r.begin() + static_cast<std::ptrdiff_t>(j));
            if (RingArea(loop) > 0) {
                // The hole is the other part of the ring.
                loop.assign(r.begin() + static_cast<std::ptrdiff_t>(j), r.end());
                loop.insert(loop.end(), r.begin(), r.begin() + static_cast<std::ptrdiff_t>(i));
            }
            cut.Init();
            if (RingArea(loop) >= 0) return true;  // no hole: a face folded onto itself
            const CDPoint& pinch = r[i];
            CDPoint top = loop.front();
            CDPoint bottom = loop.front();
            for (const CDPoint& p : loop) {
                if (p.y > top.y) top = p;
                if (p.y < bottom.y) bottom = p;
            }
            const bool up = !Same(top, pinch);
            const CDPoint from = up ? top : bottom;
            const std::vector<int> none(static_cast<size_t>(pieces.GetSize()), 0);
            const CDPoint hit = VerticalHit(pieces, none, -1, from, up ? 1 : -1);
            if (hit.IsValid()) {
                cut.AddNew(from.x, from.y, 0);
                cut.AddNew(hit.x, hit.y, 0);
            }
            return true;
        }
    }
    return false;
}

// A face that lies inside another is a hole of it: the outer one was traced past a closed line
// that touches it at one vertex or not at all. Cuts from the hole's far side split the outer
// face: one cut when the hole is attached, from its bottom down (or its top up when attached
// there), two cuts when it floats.
bool NestedCut(CDPolyArray& pieces, const std::vector<CDPoint>& hole, const std::vector<CDPoint>& outer,
               CDPolyArray& cuts) {
    auto onOuter = [&](const CDPoint& p) {
        return std::any_of(outer.begin(), outer.end(), [&](const CDPoint& q) { return Same(p, q); });
    };
    const CDPoint* top = nullptr;
    const CDPoint* bottom = nullptr;
    bool attached = false;
    for (const CDPoint& p : hole) {
        if (onOuter(p)) {
            attached = true;
            continue;
        }
        if (top == nullptr || p.y > top->y) top = &p;
        if (bottom == nullptr || p.y < bottom->y) bottom = &p;
    }
    if (top == nullptr) return false;
    const CDPoint* holeBottom = &*std::min_element(
        hole.begin(), hole.end(), [](const CDPoint& a, const CDPoint& b) { return a.y < b.y; });
    const bool down = !attached || !onOuter(*holeBottom);
    const bool up = !attached || !down;
    const std::vector<int> none(static_cast<size_t>(pieces.GetSize()), 0);
    for (int dir : {1, -1}) {
        if ((dir > 0 && !up) || (dir < 0 && !down)) continue;
        const CDPoint& from = dir > 0 ? *top : *bottom;
        const CDPoint hit = VerticalHit(pieces, none, -1, from, dir);
        if (!hit.IsValid()) return false;
        CDPoly* cut = cuts.AddNew();
        cut->AddNew(from.x, from.y, 0);
        cut->AddNew(hit.x, hit.y, 0);
    }
    return true;
}

// Pieces outside the region (a boundary drawn above the ground or past the base line's sides)
// bound no face of the section; left in, they would build faces outside it that use up the
// pieces of the region's outline. A piece lies wholly in or out, since every crossing with
// the outline is a joint; the middle of its longest segment tells which.
void DropOutsidePieces(CDPolyArray& pieces, const std::vector<CDPoint>& region) {
    bool dropped = false;
    for (int i = pieces.GetSize() - 1; i >= 0; --i) {
        const CDPoly* piece = pieces.GetAt(i);
        double longest = -1;
        CDPoint mid;
        for (int k = 0; k + 1 < piece->GetSize(); ++k) {
            const CDPoint a = piece->GetPoint(k);
            const CDPoint b = piece->GetPoint(k + 1);
            const double len = std::hypot(b.x - a.x, b.y - a.y);
            if (len > longest) {
                longest = len;
                mid = CDPoint((a.x + b.x) * 0.5, (a.y + b.y) * 0.5);
            }
        }
        if (longest < 0) continue;
        bool onOutline = false;
        for (size_t k = 0; k < region.size() && !onOutline; ++k) {
            double dist = 0;
            SegmentParam(mid, region[k], region[(k + 1) % region.size()], dist);
            onOutline = dist < kMergeTol;
        }
        if (onOutline || PointInRing(region, mid.x, mid.y)) continue;
        pieces.RemoveAt(i);
        dropped = true;
    }
    if (dropped) pieces.DeleteBlindShape();
}

}  // namespace

// ---- list operations ----

void CDPolyArray::Init() {
    m_polys.clear();
}

void CDPolyArray::Store(CArchive& ar) const {
    ar << static_cast<int32_t>(m_polys.size());
    const CDPoly empty;
    for (const auto& p : m_polys)
        (p ? *p : empty).Store(ar);
}

void CDPolyArray::Load(CArchive& ar) {
    int32_t count = 0;
    ar >> count;
    ar.CheckCount(count, 20);  // header, area, closed flag and count of a polyline record
    for (int32_t i = 0; i < count; ++i) {
        auto poly = std::make_unique<CDPoly>();
        poly->Load(ar);
        m_polys.push_back(std::move(poly));
    }
}

void CDPolyArray::Copy(const CDPolyArray* source) {
    if (source == this) return;
    m_polys.clear();
    if (source == nullptr) return;
    for (const auto& p : source->m_polys)
        m_polys.push_back(p ? std::make_unique<CDPoly>(*p) : nullptr);
}

bool CDPolyArray::IsSame(const CDPolyArray* other) const {
    if (other == nullptr || other->GetSize() != GetSize()) return false;
    for (size_t i = 0; i < m_polys.size(); ++i) {
        const CDPoly* a = m_polys[i].get();
        const CDPoly* b = other->m_polys[i].get();
        if (a == nullptr || b == nullptr) {
            if (a != b) return false;
            continue;
        }
        if (!a->IsSame(b, true)) return false;
    }
    return true;
}

CDPoly* CDPolyArray::GetAt(int i) {
    return CheckedAt(m_polys, i).get();
}

const CDPoly* CDPolyArray::GetAt(int i) const {
    return CheckedAt(m_polys, i).get();
}

void CDPolyArray::Add(CDPoly* poly) {
    m_polys.emplace_back(poly);
}

void CDPolyArray::Add(std::unique_ptr<CDPoly> poly) {
    m_polys.push_back(std::move(poly));
}

CDPoly* CDPolyArray::AddNew() {
    m_polys.push_back(std::make_unique<CDPoly>());
    return m_polys.back().get();
}

CDPoly* CDPolyArray::AddNew(const CDPoly* source) {
    m_polys.push_back(source ? std::make_unique<CDPoly>(*source) : std::make_unique<CDPoly>());
    return m_polys.back().get();
}

CDPoly* CDPolyArray::InsertAtNew(int i) {
    const size_t at = i < 0 ? 0 : std::min(static_cast<size_t>(i), m_polys.size());
    return m_polys.insert(m_polys.begin() + static_cast<std::ptrdiff_t>(at), std::make_unique<CDPoly>())
        ->get();
}

CDPoly* CDPolyArray::SetAtNew(int i) {
    auto& slot = CheckedAt(m_polys, i);
    slot = std::make_unique<CDPoly>();
    return slot.get();
}

void CDPolyArray::RemoveAt(int i) {
    CheckedAt(m_polys, i);
    m_polys.erase(m_polys.begin() + i);
}

void CDPolyArray::RemoveAll(bool deletePolys) {
    if (!deletePolys) {
        for (auto& p : m_polys)
            static_cast<void>(p.release());
    }
    m_polys.clear();
}

void CDPolyArray::SetSize(int n) {
    if (n < 0) throw CIndexError("negative size");
    m_polys.resize(static_cast<size_t>(n));
}

// ---- faces ----

bool CDPolyArray::MakePolygonArrayReal(double level, const CDPolyArray* lines, CDPolyArray* out,
                                       double minArea) {
    return MakeFaces(true, level, lines, out, minArea);
}

bool CDPolyArray::MakePolygonArrayByEdge(const CDPolyArray* lines, CDPolyArray* out, double /*unused*/) {
    return MakeFaces(false, 0.0, lines, out, 0.0);
}

bool CDPolyArray::MakeFaces(bool withBase, double level, const CDPolyArray* lines, CDPolyArray* out,
                            double minArea) {
    if (out == nullptr) return false;
    CDPolyArray result;
    out->Init();
    if (m_polys.empty() || m_polys[0] == nullptr || m_polys[0]->GetSize() < 2) return false;
    if (withBase && !IsValidValue(level)) return false;

    // Working copies, cleaned: the caller's lines stay as they are.
    CDPolyArray src;
    for (const auto& p : m_polys) {
        if (p) src.AddNew(p.get());
    }
    if (lines != nullptr) {
        for (const auto& p : lines->m_polys) {
            if (p) src.AddNew(p.get());
        }
    }
    const bool hasLines = src.GetSize() > 1;
    for (int i = src.GetSize() - 1; i >= 0; --i) {
        Sanitize(*src.GetAt(i));
        if (i > 0 && src.GetAt(i)->GetSize() < 2) src.RemoveAt(i);
    }
    CDPoly* ground = src.GetAt(0);
    if (ground->GetSize() < 2) return false;

    // The region the faces must fill: ground over base line, or the frame.
    CDPoly region;
    if (withBase) {
        double xmin = 0;
        double xmax = 0;
        ground->GetRangeX(xmin, xmax);
        if (xmax - xmin < 1e-9) return false;
        region.Copy(ground, true);
        region.RightToLeft();
        CDPolyArray base;
        base.AddNew(ground);
        base.AddBaseLine(level);
        region.AddPoly(base.GetAt(1), false);
        region.DeleteSamePoint(0.0);
    } else {
        region.Copy(ground, true);
        if (!Same(region.GetStartPoint(), region.GetEndPoint())) region.AddNew(region.GetStartPoint(), 0);
    }
    const std::vector<CDPoint> regionRing = RingPoints(region);
    const double regionArea = std::fabs(RingArea(regionRing));
    if (regionRing.size() < 3 || regionArea <= 0) return false;

    if (!hasLines && !withBase) {
        out->AddNew(m_polys[0].get());
        return true;
    }
    // Without boundary lines the face is the region itself, unless the ground touches the base
    // line: then the general path splits it at the touch.
    if (!hasLines && IsSimpleRing(region)) {
        region.header = m_polys[0]->header;
        if (region.GetArea() <= 0 || region.GetArea() < minArea) return false;
        out->AddNew(&region);
        return true;
    }

    CDPolyArray cuts;
    for (int round = 0; round < kMaxCutRounds; ++round) {
        CDPolyArray work;
        work.Copy(&src);
        for (const auto& c : cuts.m_polys)
            work.AddNew(c.get());
        work.EraseSameSection();
        if (withBase) {
            work.AddBaseLine(level);
            work.StretchStartPoint();
        }
        work.InsCrossPoint();
        std::unique_ptr<CDPolyArray> pieces = work.MakeKukan();
        if (pieces->GetSize() == 0) return false;

        DropOutsidePieces(*pieces, regionRing);
        if (pieces->GetSize() == 0) return false;
        CDPolyArray newCuts;
        if (!TieLooseGroups(*pieces, regionRing, newCuts)) return false;
        if (newCuts.GetSize() > 0) {
            if (round + 1 == kMaxCutRounds) return false;
            for (const auto& c : newCuts.m_polys)
                cuts.AddNew(c.get());
            continue;
        }

        pieces->InitFlag(withBase ? 1 : 0);
        CDPolyArray slivers;
        std::unique_ptr<CDPolyArray> faces = pieces->JointShapesImpl(withBase ? minArea : 0.0, &slivers);

        // Faces outside the region (a boundary drawn above the ground) belong to no stratum.
        std::vector<const CDPoly*> inside;
        for (const auto& f : faces->m_polys) {
            const std::vector<CDPoint> ring = RingPoints(*f);
            CDPoint inner;
            if (!InteriorPoint(ring, inner)) return false;
            if (PointInRing(regionRing, inner.x, inner.y)) inside.push_back(f.get());
        }
        for (const CDPoly* f : inside) {
            CDPoly cut;
            if (IsSimpleRing(*f) || !PinchCut(*pieces, *f, cut)) continue;
            if (cut.GetSize() < 2) continue;  // no hole to tie: a face nested in it is handled below
            newCuts.AddNew(&cut);
        }
        for (const CDPoly* a : inside) {
            const std::vector<CDPoint> ring = RingPoints(*a);
            CDPoint inner;
            InteriorPoint(ring, inner);
            for (const CDPoly* b : inside) {
                // Faces never cross each other's edges, so a smaller face with a point
                // inside a larger one lies wholly inside it.
                if (b == a || !(a->GetArea() < b->GetArea())) continue;
                const std::vector<CDPoint> outer = RingPoints(*b);
                if (!PointInRing(outer, inner.x, inner.y)) continue;
                if (!NestedCut(*pieces, ring, outer, newCuts)) return false;
                break;
            }
        }
        if (newCuts.GetSize() > 0) {
            if (round + 1 == kMaxCutRounds) return false;
            for (const auto& c : newCuts.m_polys)
                cuts.AddNew(c.get());
            continue;
        }
        double covered = 0;
        for (const CDPoly* f : inside) {
            if (!IsSimpleRing(*f) || f->GetArea() <= 0 || f->GetArea() < minArea) return false;
            covered += f->GetArea();
            result.AddNew(f);
        }
        for (const auto& s : slivers.m_polys) {
            const std::vector<CDPoint> ring = RingPoints(*s);
            CDPoint inner;
            if (InteriorPoint(ring, inner) && PointInRing(regionRing, inner.x, inner.y))
                covered += s->GetArea();
        }
        // The faces must fill the region exactly: more means overlapping faces, less a region
        // that no face took up.
        const double tol = 1e-7 * regionArea + 1e-5 * RingPerimeter(regionRing) + 1e-9;
        if (result.GetSize() == 0 || std::fabs(covered - regionArea) > tol) return false;
        out->Copy(&result);
        return true;
    }
    return false;
}

void CDPolyArray::EraseSameSection() {
    if (m_polys.empty() || m_polys[0] == nullptr) return;
    CDPoly* ref = m_polys[0].get();
    std::vector<std::unique_ptr<CDPoly>> rebuilt;
    rebuilt.push_back(std::move(m_polys[0]));
    for (size_t i = 1; i < m_polys.size(); ++i) {
        CDPoly* line = m_polys[i].get();
        if (line == nullptr) continue;
        const int n = line->GetSize();
        for (int k = 0; k < n; ++k) {
            CDPoint* p = line->GetAt(k);
            if (p != nullptr) p->flag = ref->GetID(*p);
        }
        if (n < 2) continue;
        auto shared = [&](int k) {
            const int f0 = line->GetPoint(k).flag;
            const int f1 = line->GetPoint(k + 1).flag;
            return f0 != -1 && f1 != -1 && std::abs(f0 - f1) <= 1;
        };
        int k = 0;
        while (k < n - 1) {
            if (shared(k)) {
                ++k;
                continue;
            }
            const int start = k;
            while (k < n - 1 && !shared(k))
                ++k;
            auto run = std::make_unique<CDPoly>();
            for (int m = start; m <= k; ++m)
                run->AddNew(line->GetPoint(m), 0);
            rebuilt.push_back(std::move(run));
        }
    }
    m_polys = std::move(rebuilt);
    for (auto& p : m_polys)
        p->header = 0;
}

void CDPolyArray::AddBaseLine(double level) {
    if (m_polys.empty() || m_polys[0] == nullptr) return;
    CDPoint left;
    CDPoint right;
    CDPoint top;
    CDPoint bottom;
    m_polys[0]->GetRangePoint(left, right, top, bottom);
    if (!left.IsValid() || !right.IsValid() || !bottom.IsValid()) return;
    const double z = std::min(level, bottom.y);
    const CDPoint foot(bottom.x, z);
    auto base = std::make_unique<CDPoly>();
    if (GetDistance(left, foot) >= 1e-5 || !left.IsValid()) base->AddNew(left.x, left.y, 0);
    base->AddNew(left.x, z, 0);
    base->AddNew(right.x, z, 0);
    if (GetDistance(right, foot) >= 1e-5) base->AddNew(right.x, right.y, 0);
    m_polys.push_back(std::move(base));
}

void CDPolyArray::StretchStartPoint() {
    for (size_t li = 0; li < m_polys.size(); ++li) {
        CDPoly* line = m_polys[li].get();
        if (line == nullptr || line->GetSize() < 2) continue;
        const int n = line->GetSize();
        if (line->GetAt(0)->flag != 0 && line->GetAt(n - 1)->flag != 0) continue;

        auto nearest = [&](const CDPoint& from, const CDPoint& end, CDPoly*& hit, int& seg, CDPoint& cross) {
            double best = kStretchReach;
            hit = nullptr;
            for (size_t mi = 0; mi < m_polys.size(); ++mi) {
                CDPoly* other = m_polys[mi].get();
                if (mi == li || other == nullptr) continue;
                CDPoint c;
                double d = 9e32;
                const int s = other->TrimPoint(from, end, c, d);
                if (s < 0 || !(d < best)) continue;
                // Meeting a vertex: join at the vertex itself, not at a point beside it.
                for (int v = s; v <= s + 1 && v < other->GetSize(); ++v) {
                    const CDPoint vertex = other->GetPoint(v);
                    if (Same(c, vertex)) {
                        c.x = vertex.x;
                        c.y = vertex.y;
                        break;
                    }
                }
                best = d;
                hit = other;
                seg = s;
                cross = c;
            }
        };
        CDPoly* startHit = nullptr;
        int s = -1;
        CDPoint startCross;
        if (line->GetAt(0)->flag == 0) nearest(line->GetPoint(1), line->GetPoint(0), startHit, s, startCross);
        CDPoly* endHit = nullptr;
        int e = -1;
        CDPoint endCross;
        if (line->GetAt(n - 1)->flag == 0)
            nearest(line->GetPoint(n - 2), line->GetPoint(n - 1), endHit, e, endCross);

        if (startHit != nullptr) {
            line->GetAt(0)->SetData(startCross.x, startCross.y, 1);
            startHit->InsertAtNew(s + 1, startCross, 1);
        }
        if (endHit != nullptr) {
            if (startHit == endHit) {
                if (s < e) {
                    ++e;
                } else if (s == e) {
                    const CDPoint vs = endHit->GetPoint(s);
                    const double ds = GetDistance(vs, startCross);
                    const double de = GetDistance(vs, endCross);
                    if (de - ds >= 1e-11) ++e;
                }
            }
            CDPoint* last = line->GetAt(line->GetSize() - 1);
            last->SetData(endCross.x, endCross.y, 1);
            endHit->InsertAtNew(e + 1, endCross, 1);
        }
    }
}

void CDPolyArray::InsCrossPoint() {
    const int n = GetSize();
    // Lines whose extents lie apart can neither cross nor touch.
    auto apart = [](const CDPoly* a, const CDPoly* b) {
        double ax0 = 0, ax1 = 0, ay0 = 0, ay1 = 0, bx0 = 0, bx1 = 0, by0 = 0, by1 = 0;
        a->GetRangeX(ax0, ax1);
        a->GetRangeY(ay0, ay1);
        b->GetRangeX(bx0, bx1);
        b->GetRangeY(by0, by1);
        constexpr double margin = 1e-4;
        return ax1 + margin < bx0 || bx1 + margin < ax0 || ay1 + margin < by0 || by1 + margin < ay0;
    };
    for (int i = 0; i < n; ++i) {
        CDPoly* a = m_polys[static_cast<size_t>(i)].get();
        if (a == nullptr) continue;
        for (int j = i; j < n; ++j) {
            CDPoly* b = m_polys[static_cast<size_t>(j)].get();
            if (b == nullptr || (j != i && apart(a, b))) continue;
            a->InsertCrossPoint(j == i ? nullptr : b, true);
        }
    }
    for (int i = 0; i < n; ++i) {
        CDPoly* a = m_polys[static_cast<size_t>(i)].get();
        if (a == nullptr) continue;
        for (int j = i; j < n; ++j) {
            CDPoly* b = m_polys[static_cast<size_t>(j)].get();
            if (b != nullptr && (j == i || !apart(a, b))) InsertMissedCrossings(*a, *b, i == j);
        }
    }
    for (int i = 0; i < n; ++i) {
        CDPoly* a = m_polys[static_cast<size_t>(i)].get();
        if (a == nullptr) continue;
        for (int j = 0; j < n; ++j) {
            CDPoly* b = m_polys[static_cast<size_t>(j)].get();
            if (b != nullptr && (i == j || !apart(a, b))) InsertTouchPoints(*a, *b, i == j);
        }
    }
    for (auto& p : m_polys) {
        if (p != nullptr) MarkFolds(*p);
    }
    SnapJoints(*this);
    for (auto& p : m_polys) {
        if (p == nullptr) continue;
        MergeNearPoints(*p, kMergeTol);
        p->TrimStartPoint();
    }
}

std::unique_ptr<CDPolyArray> CDPolyArray::MakeKukan() {
    auto pieces = std::make_unique<CDPolyArray>();
    for (auto& line : m_polys) {
        if (line == nullptr) continue;
        MergeNearPoints(*line, kMergeTol);
        const int n = line->GetSize();
        if (n < 2) continue;
        std::unique_ptr<CDPoly> piece;
        for (int k = 0; k + 1 < n; ++k) {
            const CDPoint p = line->GetPoint(k);
            if (k == 0 || p.flag != 0 || !piece) {
                piece = std::make_unique<CDPoly>();
                piece->header = line->header;
            }
            piece->AddNew(p, p.flag);
            const CDPoint q = line->GetPoint(k + 1);
            if (q.flag != 0 || k + 1 == n - 1) {
                piece->AddNew(q, q.flag);
                pieces->Add(std::move(piece));
            }
        }
    }
    // A piece of no length bounds nothing; a piece drawn twice is one edge. The last piece
    // stays where it is, since the face builder gives it a use count.
    auto& list = pieces->m_polys;
    for (size_t i = list.size(); i-- > 0;) {
        const CDPoly& piece = *list[i];
        const bool closed = Same(piece.GetStartPoint(), piece.GetEndPoint());
        // A closed piece that encloses nothing is the tip of a spike whose two joints merged.
        if (piece.GetLength() < 1e-9 ||
            (closed && (piece.GetSize() < 4 || std::fabs(piece.GetArea()) < 1e-12)))
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (size_t i = 1; i < list.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (!SamePiece(*list[i], *list[j])) continue;
            if (i + 1 == list.size()) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(j));
            } else {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            }
            --i;
            break;
        }
    }
    pieces->DeleteBlindShape();
    return pieces;
}

void CDPolyArray::DeleteBlindShape() {
    auto joined = [&](size_t self, const CDPoint& p) {
        for (size_t j = 0; j < m_polys.size(); ++j) {
            if (j == self || m_polys[j] == nullptr) continue;
            if (Same(p, m_polys[j]->GetStartPoint()) || Same(p, m_polys[j]->GetEndPoint())) return true;
        }
        return false;
    };
    // Repeated until nothing changes: removing one dead end can leave the piece before it
    // dangling.
    bool changed = true;
    while (changed) {
        changed = false;
        size_t i = 0;
        while (i < m_polys.size()) {
            const CDPoly* piece = m_polys[i].get();
            bool keep = false;
            if (piece != nullptr && piece->GetSize() > 0) {
                const CDPoint s = piece->GetStartPoint();
                const CDPoint e = piece->GetEndPoint();
                keep = Same(s, e) || (joined(i, s) && joined(i, e));
            }
            if (keep) {
                ++i;
            } else {
                m_polys.erase(m_polys.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            }
        }
    }
}

void CDPolyArray::InitFlag(int flag) {
    if (m_polys.empty()) return;
    for (auto& p : m_polys) {
        if (p) p->header = 0;
    }
    if (flag != 0) {
        if (m_polys.front()) m_polys.front()->header = 1;
        if (m_polys.back()) m_polys.back()->header = 1;
    }
}

std::unique_ptr<CDPolyArray> CDPolyArray::JointShapes(double minArea) {
    return JointShapesImpl(minArea, nullptr);
}

std::unique_ptr<CDPolyArray> CDPolyArray::JointShapesImpl(double minArea, CDPolyArray* slivers) {
    auto faces = std::make_unique<CDPolyArray>();
    m_endIndex.clear();
    for (size_t i = 0; i < m_polys.size(); ++i) {
        if (m_polys[i] == nullptr || m_polys[i]->GetSize() < 2) continue;
        m_endIndex.emplace_back(m_polys[i]->GetStartPoint().x, static_cast<int>(i));
        m_endIndex.emplace_back(m_polys[i]->GetEndPoint().x, static_cast<int>(i));
    }
    std::sort(m_endIndex.begin(), m_endIndex.end());
    for (size_t i = 0; i < m_polys.size(); ++i) {
        CDPoly* piece = m_polys[i].get();
        if (piece == nullptr) continue;
        for (int dir = 0; dir < 2; ++dir) {
            std::optional<JoinChain> chain = ListupJoinShapes(piece, dir);
            if (!chain) continue;
            std::unique_ptr<CDPoly> candidate = MakeJoinFromList(*chain, dir);
            const double area = candidate->GetArea();
            if (!(area > 0) || area < minArea) {
                if (slivers != nullptr && area > 0 && !slivers->IsExistSamePolygon(candidate.get()))
                    slivers->Add(std::move(candidate));
                continue;
            }
            if (faces->IsExistSamePolygon(candidate.get())) continue;
            faces->Add(std::move(candidate));
            for (auto& used : *chain)
                ++used.first->header;
            // The other side is tried as well: a face whose pieces all run clockwise round it
            // is reached from none of them as stored.
        }
    }
    m_endIndex.clear();
    return faces;
}

std::optional<CDPolyArray::JoinChain> CDPolyArray::ListupJoinShapes(CDPoly* start, int reversed) {
    JoinChain chain;
    if (start == nullptr || start->header > 1 || start->GetSize() < 2) return chain;
    chain.emplace_back(start, reversed);
    CDPoly oriented;
    oriented.Copy(start, true);
    if (reversed) oriented.Reverse();
    const CDPoint s = oriented.GetStartPoint();
    CDPoly* current = start;
    for (;;) {
        if (Same(oriented.GetEndPoint(), s)) return chain;
        int rev = 0;
        CDPoly* next = SearchNextShape(current, &oriented, rev);
        if (next == nullptr) return std::nullopt;
        chain.emplace_back(next, rev);
        oriented.Copy(next, true);
        if (rev) oriented.Reverse();
        current = next;
        if (chain.size() > m_polys.size()) return std::nullopt;
    }
}

CDPoly* CDPolyArray::SearchNextShape(const CDPoly* current, const CDPoly* oriented, int& reversed) {
    const int n = oriented->GetSize();
    if (n < 2) return nullptr;
    const CDPoint e = oriented->GetPoint(n - 1);
    const CDPoint q = oriented->GetPoint(n - 2);
    const double back = std::atan2(q.y - e.y, q.x - e.x);
    double best = kTwoPi;
    CDPoly* winner = nullptr;
    int winnerRev = 0;
    // The pieces that may end at e, in list order: all of them, or those the index holds
    // near e while faces are traced.
    std::vector<CDPoly*> near;
    if (m_endIndex.empty()) {
        for (auto& m : m_polys)
            near.push_back(m.get());
    } else {
        std::vector<int> found;
        auto it = std::lower_bound(m_endIndex.begin(), m_endIndex.end(), std::make_pair(e.x - 1e-5, -1));
        for (; it != m_endIndex.end() && it->first <= e.x + 1e-5; ++it)
            found.push_back(it->second);
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        for (int i : found)
            near.push_back(m_polys[static_cast<size_t>(i)].get());
    }
    for (CDPoly* piece : near) {
        if (piece == nullptr || piece == current || piece->GetSize() < 2) continue;
        // A closed piece meets the end with both its ends: both directions are candidates.
        for (int rev = 0; rev < 2; ++rev) {
            if (!Same(rev == 0 ? piece->GetStartPoint() : piece->GetEndPoint(), e)) continue;
            const CDPoint t = piece->GetPoint(rev == 0 ? 1 : piece->GetSize() - 2);
            double turn = back - std::atan2(t.y - e.y, t.x - e.x);
            if (turn < 0) turn += kTwoPi;
            if (turn < best) {
                best = turn;
                winner = piece;
                winnerRev = rev;
            }
        }
    }
    if (winner == nullptr || winner->header >= 2) return nullptr;
    reversed = winnerRev;
    return winner;
}

std::unique_ptr<CDPoly> CDPolyArray::MakeJoinFromList(const JoinChain& chain, int reversed) {
    auto ring = std::make_unique<CDPoly>();
    if (chain.empty()) return ring;
    ring->AddPoly(chain[0].first, reversed != 0);
    for (size_t i = 1; i < chain.size(); ++i) {
        const CDPoly* piece = chain[i].first;
        const int n = piece->GetSize();
        // A closed piece fits either way round: it follows the direction it was walked in.
        const bool loop = Same(piece->GetStartPoint(), piece->GetEndPoint());
        const bool forward = loop ? chain[i].second == 0 : Same(piece->GetStartPoint(), ring->GetEndPoint());
        for (int k = 1; k < n; ++k) {
            const CDPoint p = piece->GetPoint(forward ? k : n - 1 - k);
            ring->AddNew(p, p.flag);
        }
    }
    ring->DeleteSamePoint(kMergeTol);
    ring->header = 0;
    return ring;
}

bool CDPolyArray::IsExistSamePolygon(const CDPoly* poly) const {
    if (poly == nullptr) return false;
    for (const auto& p : m_polys) {
        if (p && p->IsSamePolygon(poly)) return true;
    }
    return false;
}

void CDPolyArray::DeleteSamePoly() {
    for (int i = GetSize() - 1; i >= 1; --i) {
        const CDPoly* p = m_polys[static_cast<size_t>(i)].get();
        if (p == nullptr) continue;
        for (int j = 0; j < i; ++j) {
            const CDPoly* q = m_polys[static_cast<size_t>(j)].get();
            if (q != nullptr && q->IsSamePolygon(p)) {
                m_polys.erase(m_polys.begin() + i);
                break;
            }
        }
    }
}
