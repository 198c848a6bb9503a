#pragma once
// The pieces of a slip line as the slice cutting searches their crossings with the ground, block,
// seepage and water-level segments: found once per cut, with each circle's centre and radius and
// the height past which no crossing of its piece is accepted.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/geometry/CCompoundLine.h"
#include "core/geometry/CDLine.h"
#include "core/geometry/CurveCrossings.h"
#include "core/stability/CSliceSection.h"
#include "core/stability/SpanIndex.h"

class SlipPieces {
public:
    static constexpr double kCrossTol = 1e-9;  // a crossing lies this close to a segment
    static constexpr double kTol = 1e-13;
    static constexpr double kCircleClear = 1e-6;  // how far ClearOfCircle wants a segment off the circle

    struct Piece {
        bool valid = false;  // both ends set
        double px = 0.0, py = 0.0, qx = 0.0, qy = 0.0;
        double lo = 0.0, hi = 0.0;  // x range, with the crossing tolerance
        const CQuadCurve* curve = nullptr;
        bool circle = false;  // a circle: centre and radius as GetCircleInfo gives them
        double cx = 0.0, cy = 0.0, r = 0.0;
        // A circle that ClearOfCircle tests (finite centre and radius, the radius over its margin),
        // with the squares of the radius less and plus the margin.
        bool clearable = false;
        double clearInner = 0.0, clearOuter = 0.0;
        // x² + y² + D x + E y + F = 0 with D, E and F finite: its roots on a segment are those of
        // GetLineRoots without the terms of A, B and C (Roots).
        bool plain = false;
        // Half of a circle x² + y² + D x + E y + F = 0 (the curve's branch, else 0): every crossing
        // the curve takes for its own within the x range lies at or below top (branch 2) or at or
        // above it (branch 1).
        int side = 0;
        double top = 0.0;
        // The lower half of a circle whose heights GetY works out within far less than gap of the
        // true ones (0 for any other piece): a point nearer to the centre than inner, or one
        // under the centre farther from it than outer within xin of the centre's x, lies more
        // than gap / 2 over or under the piece.
        double gap = 0.0, inner = 0.0, outer = 0.0, xin = 0.0;
    };

    explicit SlipPieces(const CCompoundLine& slip);

    // Calls f(x, y) for every crossing of the slip line with the segment a-b, in the order of the
    // line's pieces.
    template <typename F>
    void Crossings(double ax, double ay, double bx, double by, F&& f) const {
        if (Apart(ax, ay, bx, by)) return;
        Edge g{ax, ay, bx, by};
        Near(g, f);
    }
    // The same for a segment of the section, with its span.
    template <typename F>
    void Crossings(const CSliceSection::Segment& e, const SegmentSpan& span, F&& f) const {
        if (Apart(span)) return;
        Near(e, span, f);
    }
    // Crossings(segs[k], spans[k], f), k rising, for every segment whose span does not lie wholly
    // left of lo or right of hi (the others, past the pieces' reach, cross nothing): the index of
    // the spans gives those that Apart keeps among them.
    template <typename F>
    void Crossings(const SpanIndex& index, double lo, double hi,
                   const std::vector<CSliceSection::Segment>& segs, const std::vector<SegmentSpan>& spans,
                   F&& f) const {
        index.Near(lo, hi, m_floor, m_ceiling, [&](size_t k) { Near(segs[k], spans[k], f); });
    }

    int Count() const { return m_count; }

private:
    // Crossings of a segment of the section that Apart does not set aside.
    template <typename F>
    void Near(const CSliceSection::Segment& e, const SegmentSpan& span, F& f) const {
        if (m_lone) {
            LoneCrossings(e, span, f);
            return;
        }
        Edge g{e.ax, e.ay, e.bx, e.by, &span};
        Near(g, f);
    }

public:
    // Calls f(p) for every point of pts whose x lies in [xL, xR] as the slice cutting takes it,
    // xL - x <= 1e-13 && x - xR <= 1e-13, in list order. The points come sorted by the bits of
    // x, as CSliceSection keeps the block vertices: the x without a sign rising, then those with
    // one falling. Each part holds the x in range as one run, found by halving.
    template <typename F>
    static void PointsInRange(const std::vector<CSliceSection::Point>& pts, double xL, double xR, F&& f) {
        using Point = CSliceSection::Point;
        const auto in = [&](const Point& p) { return xL - p.x <= kTol && p.x - xR <= kTol; };
        const auto split =
            std::partition_point(pts.begin(), pts.end(), [](const Point& p) { return !std::signbit(p.x); });
        auto at = std::partition_point(pts.begin(), split, [&](const Point& p) { return xL - p.x > kTol; });
        for (; at != split && in(*at); ++at)
            f(*at);
        at = std::partition_point(split, pts.end(), [&](const Point& p) { return p.x - xR > kTol; });
        for (; at != pts.end() && in(*at); ++at)
            f(*at);
    }

    // The boundaries with the stretches of arc pieces between them cut to the width w: each
    // stretch (a, b) whose middle lies on an arc and that is wider than w is cut at a + j w up to
    // b - 1e-9. With inOrder (bounds ascending, no two equal, none not a number) each stretch's
    // cuts follow its left end: they rise and lie in [a, b), so out is the sorted list. Otherwise
    // all the cuts follow all the boundaries, for the caller to sort.
    void Portions(const std::vector<double>& bounds, double w, bool inOrder, std::vector<double>& out) const {
        out.clear();
        if (!inOrder) out.assign(bounds.begin(), bounds.end());
        for (size_t k = 0; k < bounds.size(); ++k) {
            const double a = bounds[k];
            if (inOrder) out.push_back(a);
            if (k + 1 == bounds.size()) break;
            const double b = bounds[k + 1];
            // The width first: most stretches are no wider, and need no piece search.
            if (!(w < b - a)) continue;
            const int id = FindID((a + b) / 2.0);
            if (id < 0 || !m_slip.GetCurve(id)->IsCurve()) continue;
            for (int j = 1;; ++j) {
                const double x = a + j * w;
                if (!(x < b - 1e-9)) break;
                out.push_back(x);
            }
        }
    }

    // CCompoundLine::GetID(x): the first piece whose x range holds x, -1 none. The kept pieces'
    // ranges are found once per line.
    int FindID(double x) const {
        const int kept = std::min(m_count, kKept);
        for (int i = 0; i < kept; ++i) {
            if (m_findLo[static_cast<size_t>(i)] - x <= 1e-13 &&
                x - m_findHi[static_cast<size_t>(i)] <= 1e-13)
                return i;
        }
        for (int i = kept; i < m_count; ++i) {
            double lo, hi;
            FindRange(i, lo, hi);
            if (lo - x <= 1e-13 && x - hi <= 1e-13) return i;
        }
        return -1;
    }

    // Whether the point (x, y) lies over the slip line as CCompoundLine::GetY(x, false) gives its
    // height s there, IsValidValue(s) && y - s > 1e-13: 1 or 0 where the piece that GetY takes is
    // the lower half of a circle and the point lies well inside it or well under it, -1 where
    // GetY has to answer.
    int Over(double x, double y) const {
        const int i = FindID(x);
        if (i < 0) return 0;  // GetY has no height there
        const Piece& s = i < kKept ? m_kept[static_cast<size_t>(i)] : m_spare;
        if (i >= kKept || !(s.gap > 0.0)) return -1;
        const double dx = x - s.cx, dy = y - s.cy;
        const double d2 = dx * dx + dy * dy;
        if (d2 < s.inner) return 1;
        if (dy < 0.0 && d2 > s.outer && std::fabs(dx) < s.xin) return 0;
        return -1;
    }

    // The segment a-b lies wholly below every piece, each a circle that ClearOfCircle then finds
    // it outside of, or wholly past the top of every piece, each the lower half of a circle that
    // Beyond sets it aside from: it crosses no piece. The margin below covers the rounding of the
    // segment's point nearest to the centre (5 units in the last place of its largest height) and
    // of the squared distances. Only segments of finite ends are set aside.
    bool Apart(double ax, double ay, double bx, double by) const {
        // The ends' test last: most segments are not set aside.
        if (!(SegmentSpan::Top(ay, by) < m_floor) && !(SegmentSpan::Bottom(ay, by) > m_ceiling)) return false;
        return SegmentSpan::Finite(ax, ay, bx, by);
    }
    // The same from the segment's span.
    bool Apart(const SegmentSpan& s) const {
        if (!(s.top < m_floor) && !(s.bottom > m_ceiling)) return false;
        return s.finite;
    }
    Piece Get(int i) const { return i < kKept ? m_kept[static_cast<size_t>(i)] : Make(i); }

    // The segment from height ay to height by lies wholly past the piece's top, farther than a
    // point the segment's IsOnline takes for its own may stray from those heights.
    // The lower end less that stray is the segment's Bottom.
    static bool Beyond(const Piece& s, double ay, double by) {
        if (s.side == 2) return SegmentSpan::Bottom(ay, by) > s.top;
        const double reach =
            2e-9 * (1.0 + std::fabs(ay - by)) + 1e-12 * (1.0 + std::fabs(ay) + std::fabs(by));
        return std::max(ay, by) + reach < s.top;
    }
    // The segment a-b lies clear of the circle, wholly outside or wholly inside it, by far more
    // than a crossing found on both may stray from either: it cannot cross the circle.
    // The circle's own numbers are the piece's, found once per cut.
    static bool ClearOfCircle(const Piece& s, double ax, double ay, double bx, double by) {
        if (!s.clearable) return false;
        const double da2 = Dist2(s, ax, ay), db2 = Dist2(s, bx, by);
        if (da2 < s.clearInner && db2 < s.clearInner) return true;
        const double ux = bx - ax, uy = by - ay;
        return Outside(s, ax, ay, ux, uy, ux * ux + uy * uy, da2);
    }
    // The rest of ClearOfCircle for a segment with an end outside its inner bound: the segment
    // from a along u (squared length len2), da2 the square of a's distance from the centre.
    static bool Outside(const Piece& s, double ax, double ay, double ux, double uy, double len2, double da2) {
        const double cx = s.cx, cy = s.cy;
        if (!(len2 > 0.0)) return da2 > s.clearOuter;
        double t = ((cx - ax) * ux + (cy - ay) * uy) / len2;
        t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
        const double px = ax + t * ux - cx, py = ay + t * uy - cy;
        return px * px + py * py > s.clearOuter;
    }
    static double Dist2(const Piece& s, double x, double y) {
        return (x - s.cx) * (x - s.cx) + (y - s.cy) * (y - s.cy);
    }

    // The piece's s.curve->IsOnline(p). On a half of a circle that Make gives a side, a defined
    // point on that side of the centre's height or within 1e-13 of it needs no angle: the curve's
    // value decides.
    static bool OnCurve(const Piece& s, const CDPoint& p) {
        const double dy = p.y - s.cy;
        if (p.IsValid() && ((s.side == 2 && dy < 1e-13) || (s.side == 1 && dy > -1e-13))) {
            const double v = s.curve->Value(p.x, p.y);
            return v * v < 1e-13;
        }
        return s.curve->IsOnline(p);
    }

    // The segment from height ay to height by stays clear of the level y: CSliceSection::SegmentCross
    // of a level segment at y finds no crossing with it, as the parameter along it misses [0, 1] by
    // more than the crossing tolerance of 1e-9 over its length and the rounding of its few operations.
    static bool ClearOfLevel(double ay, double by, double y) {
        const double margin = 1e-8 + 1e-12 * (std::fabs(ay) + std::fabs(by) + std::fabs(y));
        return std::min(ay, by) - y > margin || y - std::max(ay, by) > margin;
    }

private:
    static constexpr int kKept = 8;

    // A segment as CrossPiece reads it: its ends, the section's span of it where there is one,
    // and where the line is one circle piece, the squared distances of its ends from the centre.
    struct Edge {
        double ax, ay, bx, by;
        const SegmentSpan* span = nullptr;
        bool lone = false;  // da2 and db2 found, not both under the inner bound
        double da2 = 0.0, db2 = 0.0;
    };

    // Crossings of a segment that Apart does not set aside.
    template <typename F>
    void Near(Edge& g, F& f) const {
        // A line of one circle piece: a segment within the circle at both ends, as ClearOfCircle
        // finds it first, crosses nothing.
        if (m_lone) {
            const Piece& s = m_kept[0];
            g.da2 = Dist2(s, g.ax, g.ay);
            g.db2 = Dist2(s, g.bx, g.by);
            if (g.da2 < m_loneInner && g.db2 < m_loneInner) return;
            g.lone = true;
        }
        // A line of many pieces keeps the first ones; the others are found when asked for.
        for (int i = 0; i < m_count && i < kKept; ++i)
            CrossPiece(m_kept[static_cast<size_t>(i)], g, f);
        for (int i = kKept; i < m_count; ++i)
            CrossPiece(Make(i), g, f);
    }

    // What ClearOfCircle finds, from what the segment's span and Near found of it.
    static bool Clear(const Piece& s, const Edge& g) {
        if (g.lone) {
            // The lone circle: ClearOfCircle's and Near's inner bound and squared distances are one.
            if (g.span != nullptr) return Outside(s, g.ax, g.ay, g.span->ux, g.span->uy, g.span->len2, g.da2);
            const double ux = g.bx - g.ax, uy = g.by - g.ay;
            return Outside(s, g.ax, g.ay, ux, uy, ux * ux + uy * uy, g.da2);
        }
        if (g.span == nullptr || !s.clearable) return ClearOfCircle(s, g.ax, g.ay, g.bx, g.by);
        const double da2 = Dist2(s, g.ax, g.ay), db2 = Dist2(s, g.bx, g.by);
        if (da2 < s.clearInner && db2 < s.clearInner) return true;
        return Outside(s, g.ax, g.ay, g.span->ux, g.span->uy, g.span->len2, da2);
    }

    // Near and CrossPiece for a segment of the section on a line of one circle piece, valid and
    // clearable: the piece needs no loop and no test of its kind, the span holds the segment's
    // vector and validity, and the squared distance of its start is Outside's.
    template <typename F>
    void LoneCrossings(const CSliceSection::Segment& e, const SegmentSpan& span, F& f) const {
        const Piece& s = m_kept[0];
        const double ax = e.ax, ay = e.ay;
        const double da2 = Dist2(s, ax, ay), db2 = Dist2(s, e.bx, e.by);
        if (da2 < m_loneInner && db2 < m_loneInner) return;
        // The span's left and right are the std::min and std::max of the ends' x.
        if (span.right < s.lo || span.left > s.hi) return;
        if (s.side != 0 && (s.side == 2 ? span.bottom > s.top : Beyond(s, ay, e.by))) return;
        if (Outside(s, ax, ay, span.ux, span.uy, span.len2, da2)) return;
        if (!span.valid) return;
        CDLine edge;
        edge.SetLineVector(CDPoint(ax, ay), CDPoint(span.ux, span.uy));
        TakeRoots(s, edge, span.small, f);
    }

    template <typename F>
    static void CrossPiece(const Piece& s, const Edge& g, F& f) {
        const double ax = g.ax, ay = g.ay, bx = g.bx, by = g.by;
        if (!s.valid) return;
        const double lo = s.lo, hi = s.hi;
        if (std::max(ax, bx) < lo || std::min(ax, bx) > hi) return;
        if (!s.curve->IsCurve()) {
            double x, y;
            if (CSliceSection::SegmentCross(s.px, s.py, s.qx, s.qy, ax, ay, bx, by, x, y)) f(x, y);
            return;
        }
        if (s.side != 0) {
            // A span's bottom is the segment's Bottom, which Beyond compares for a lower half.
            if ((g.span != nullptr && s.side == 2) ? g.span->bottom > s.top : Beyond(s, ay, by)) return;
        }
        if (s.circle && Clear(s, g)) return;
        // GetLength() is 0 exactly where the edge is not valid (its length test is IsValid's). A valid
        // span's segment has the ends defined, so its CDLine starts at a with the span's vector.
        CDLine edge;
        if (g.span != nullptr) {
            if (!g.span->valid) return;
            edge.SetLineVector(CDPoint(ax, ay), CDPoint(g.span->ux, g.span->uy));
        } else {
            edge.SetLinePoint(CDPoint(ax, ay), CDPoint(bx, by));
            if (!edge.IsValid()) return;
        }
        // GetLineCross's points with their branch asked last, once the cheaper tests pass:
        // the same answers, as each test depends on its own point alone.
        TakeRoots(s, edge, g.span != nullptr ? g.span->small : SegmentSpan::Small(edge), f);
    }
    // The roots of the piece's curve with the valid segment edge (small: its span's Small) that lie
    // in the piece's x range, on the segment and on the curve, the second only if it is not the
    // first again.
    template <typename F>
    [[gnu::always_inline]] static void TakeRoots(const Piece& s, const CDLine& edge, bool small, F& f) {
        CDPoint c[2];
        if (s.plain && small)
            Roots(*s.curve, edge, c);
        else
            GetLineRoots(&edge, s.curve, c[0], c[1]);
        const double lo = s.lo, hi = s.hi;
        const auto taken = [&](int k) { return s.curve->branch == 0 || OnCurve(s, c[k]); };
        for (int k = 0; k < 2; ++k) {
            if (!c[k].IsValid() || !(lo - c[k].x <= kTol && c[k].x - hi <= kTol)) continue;
            if (!edge.IsOnlineOfValid(c[k], kCrossTol)) continue;
            if (k == 1 && c[1].Dist(c[0]) < kCrossTol && c[0].IsValid() &&
                edge.IsOnlineOfValid(c[0], kCrossTol) && taken(0))
                continue;
            if (taken(k)) f(c[k].x, c[k].y);
        }
    }
    Piece Make(int i) const;
    // The x range in which GetID takes piece i: widened by 1e-9 at the ends of the line.
    void FindRange(int i, double& lo, double& hi) const {
        const double ax = m_slip.GetPoly().GetAt(i)->x;
        const double bx = m_slip.GetPoly().GetAt(i + 1)->x;
        if (i == 0 || i == m_count - 1) {
            lo = std::min(ax - 1e-9, bx + 1e-9);
            hi = std::max(ax - 1e-9, bx + 1e-9);
        } else {
            lo = std::min(ax, bx);
            hi = std::max(ax, bx);
        }
    }

    // GetLineRoots of a plain circle and a segment of defined ends and small coordinates: with
    // A = B = 1 each of their products is the factor itself, and with C = 0 each of C's terms is a
    // signed zero, which leaves every sum as it is but for the sign of a zero sum; a zero linear
    // coefficient takes the same path of SolveQuadratic whatever its sign, and the others cannot
    // be a negative zero. The same bits.
    static void Roots(const CQuadCurve& c, const CDLine& edge, CDPoint p[2]) {
        const double sx = edge.start.x, sy = edge.start.y;
        const double vx = edge.vector.x, vy = edge.vector.y;
        const double a2 = vx * vx + vy * vy;
        const double a1 = 2.0 * (sx * vx + sy * vy) + c.D * vx + c.E * vy;
        const double a0 = sx * sx + sy * sy + c.D * sx + c.E * sy + c.F;
        double t1, t2;
        SolveQuadratic(a2, a1, a0, t1, t2);
        if (!IsValidValue(t1)) return;
        p[0] = CDPoint(sx + t1 * vx, sy + t1 * vy);
        p[1] = CDPoint(sx + t2 * vx, sy + t2 * vy);
    }

    const CCompoundLine& m_slip;
    int m_count = 0;
    std::array<Piece, kKept> m_kept{};
    std::array<double, kKept> m_findLo{}, m_findHi{};  // FindRange of the kept pieces
    Piece m_spare;                                     // no piece: what Over finds past the kept ones
    // The heights that Apart compares with: the lowest circle floor and the highest top.
    double m_floor = -HUGE_VAL, m_ceiling = HUGE_VAL;
    // The line has one piece, a circle that ClearOfCircle tests, whose inner bound this is.
    bool m_lone = false;
    double m_loneInner = 0.0;
};
