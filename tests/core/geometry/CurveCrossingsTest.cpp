#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "core/geometry/CurveCrossings.h"
#include "tests/core/geometry/GeometryTestHelpers.h"

namespace curvecrossingstest {

using geomtest::Circle;
using geomtest::kPi;

// Input points carry flag 7, so that computed points (flag 0) are told apart.
CDPoly Poly(std::initializer_list<CDPoint> pts) {
    return geomtest::PolyFlagged(pts, 7);
}

// The crossings are exactly these computed points.
void ExpectPoints(const CDPoly& got, std::initializer_list<CDPoint> want, double tol = 1e-9) {
    geomtest::ExpectPoints(got, want, tol);
    EXPECT_EQ(geomtest::Flags(got), std::vector<int>(want.size(), 0));
}

TEST(LineCurveCross, BothRootsAndBranchFilter) {
    const CDLine horizontal(CDPoint(-10, 3), CDPoint(10, 3));
    CDPoint p1, p2;
    const CQuadCurve free = Circle(0, 0, 5, 0);
    GetLineCross(&horizontal, &free, p1, p2);
    // The roots in t order: the line runs left to right.
    EXPECT_NEAR(std::fabs(p1.x), 4, 1e-12);
    EXPECT_NEAR(p1.y, 3, 1e-12);
    EXPECT_NEAR(p1.x + p2.x, 0, 1e-12);

    const CQuadCurve down = Circle(0, 0, 5, 2);
    GetLineCross(&horizontal, &down, p1, p2);  // the line crosses only the upper half
    EXPECT_FALSE(p1.IsValid());
    EXPECT_FALSE(p2.IsValid());

    const CDLine vertical(CDPoint(3, 10), CDPoint(3, -10));
    GetLineCross(&vertical, &down, p1, p2);
    EXPECT_TRUE(p1.IsValid() != p2.IsValid());
    const CDPoint& hit = p1.IsValid() ? p1 : p2;
    EXPECT_NEAR(hit.y, -4, 1e-12);

    const CDLine miss(CDPoint(-10, 6), CDPoint(10, 6));
    GetLineCross(&miss, &free, p1, p2);
    EXPECT_FALSE(p1.IsValid());
    GetLineCross(&horizontal, nullptr, p1, p2);
    EXPECT_FALSE(p1.IsValid());
    const CQuadCurve none;
    GetLineCross(&horizontal, &none, p1, p2);
    EXPECT_FALSE(p1.IsValid());
}

TEST(PolyCurveCross, PolylineAndCircle) {
    const CQuadCurve free = Circle(0, 0, 5, 0);
    const CDPoly zig = Poly({{-10, 3}, {10, 3}, {10, -3}, {-10, -3}});
    CDPoly out;
    CrossPointAry(&zig, &free, &out, 0);
    ASSERT_EQ(out.GetSize(), 4);
    EXPECT_NEAR(out.GetPoint(0).y, 3, 1e-12);
    EXPECT_NEAR(out.GetPoint(3).y, -3, 1e-12);
    // Segment order is kept; within a segment the order of the roots.
    EXPECT_NEAR(std::fabs(out.GetPoint(0).x), 4, 1e-12);

    // A segment ending inside the circle crosses once; a curve of kind 0 or -1 gives none.
    const CDPoly inside = Poly({{-10, 0}, {0, 0}});
    CrossPointAry(&inside, &free, &out, 0);
    ExpectPoints(out, {{-5, 0}});
    CQuadCurve bad = free;
    bad.kind = -1;
    CrossPointAry(&zig, &bad, &out, 0);
    EXPECT_EQ(out.GetSize(), 0);
    CrossPointAry(&zig, static_cast<const CQuadCurve*>(nullptr), &out, 0);
    EXPECT_EQ(out.GetSize(), 0);
}

TEST(PolyCurveCross, TouchingKeyPoints) {
    // Touching at the top: the double root or, failing that, the key point itself.
    const CDPoly top = Poly({{-3, 5}, {3, 5}});
    const CDPoly bottom = Poly({{-3, -5}, {3, -5}});
    const CDPoly side = Poly({{5, -3}, {5, 3}});
    CDPoly out;
    const CQuadCurve free = Circle(0, 0, 5, 0);
    CrossPointAry(&top, &free, &out, 0);
    ExpectPoints(out, {{0, 5}}, 0);
    CrossPointAry(&bottom, &free, &out, 0);
    ExpectPoints(out, {{0, -5}}, 0);
    CrossPointAry(&side, &free, &out, 0);
    ExpectPoints(out, {{5, 0}}, 0);

    // The lower half has no crossing at the circle's top, however the segment meets it.
    const CQuadCurve down = Circle(0, 0, 5, 2);
    CrossPointAry(&top, &down, &out, 0);
    EXPECT_EQ(out.GetSize(), 0);
    const CDPoly throughTop = Poly({{-1, 4}, {0, 5}, {1, 6}});
    CrossPointAry(&throughTop, &down, &out, 0);
    EXPECT_EQ(out.GetSize(), 0);
    CrossPointAry(&bottom, &down, &out, 0);
    ExpectPoints(out, {{0, -5}}, 0);
    CrossPointAry(&side, &down, &out, 0);  // the key points at the centre's height belong to both
    ExpectPoints(out, {{5, 0}}, 0);

    // Off-centre circle with a slanted line near the right key point: snapped onto it.
    const CQuadCurve c = Circle(10, 20, 5, 0);
    const CDPoly near = Poly({{15 + 1e-7, 10}, {15 - 1e-7, 30}});
    CrossPointAry(&near, &c, &out, 0);
    ExpectPoints(out, {{15, 20}}, 0);
}

TEST(PolyCurveCross, LineFormAndParabola) {
    CQuadCurve p;
    p.SetParabolaX(4, 0, 0, true, 1);  // y = 2√x
    const CDLine line(CDPoint(0, 2), CDPoint(10, 2));
    CDPoly out;
    CrossPointAry(&line, &p, &out, 0);
    ExpectPoints(out, {{1, 2}});
    const CDLine below(CDPoint(0, -2), CDPoint(10, -2));
    CrossPointAry(&below, &p, &out, 0);
    EXPECT_EQ(out.GetSize(), 0);  // only the lower branch is there
    std::vector<CDPoint> list{CDPoint(9, 9)};
    const CDPoly two = Poly({{0, 2}, {10, 2}, {10, 4}});
    CrossPointAry(&two, &p, list, 0);
    ASSERT_EQ(list.size(), 1u);  // the vertical piece at x = 10 ends below 2√10
    EXPECT_NEAR(list[0].x, 1, 1e-12);
}

TEST(MergeConsecutive, ComparesWithOriginalPredecessor) {
    std::vector<CDPoint> pts{{0, 0}, {0.6, 0}, {1.2, 0}, {5, 0}, {CDPoint()}, {CDPoint()}, {5, 0}};
    MergeConsecutive(pts, 1.0);
    ASSERT_EQ(pts.size(), 5u);  // the run 0, 0.6, 1.2 keeps its first; undefined never merge
    EXPECT_EQ(pts[1].x, 5);
    EXPECT_FALSE(pts[2].IsValid());
    EXPECT_EQ(pts[4].x, 5);
}

TEST(GetCircle, TangentCircleThroughTwoPoints) {
    // Tangent to the horizontal at (0, 0) through (4, 4): centre (0, 4), radius 4.
    CQuadCurve c = GetCircle(CDPoint(0, 0), 0.0, CDPoint(4, 4), 1);
    EXPECT_EQ(c.kind, 2);
    EXPECT_EQ(c.branch, 1);
    double cx, cy, r;
    c.GetCircleInfo(cx, cy, r);
    EXPECT_NEAR(cx, 0, 1e-12);
    EXPECT_NEAR(cy, 4, 1e-12);
    EXPECT_NEAR(r, 4, 1e-12);
    EXPECT_TRUE(c.IsValid());

    // Tangent along 45° at (1, 1) through (3, 1): the centre lies on the normal below-right.
    c = GetCircle(CDPoint(1, 1), kPi / 4, CDPoint(3, 1), 2);
    c.GetCircleInfo(cx, cy, r);
    EXPECT_NEAR(cx, 2, 1e-12);
    EXPECT_NEAR(cy, 0, 1e-12);
    EXPECT_NEAR(r, std::sqrt(2.0), 1e-12);
}

TEST(GetCircle, NoCircleGivesInvalidCurve) {
    struct Case {
        CDPoint p1;
        double angle;
        CDPoint p2;
    } cases[] = {
        {{0, 0}, 0.0, {5, 0}},          // p2 ahead on the tangent
        {{0, 0}, 0.0, {-5, 0}},         // p2 behind on the tangent
        {{1, 1}, kPi / 4, {3, 3}},      // slanted tangent
        {{0, 0}, 0.0, {0, 0}},          // coincident points
        {{0, 0}, 0.0, CDPoint()},       // undefined second point
        {CDPoint(), 0.0, {1, 1}},       // undefined first point
        {{0, 0}, UNDEF_VALUE, {1, 1}},  // undefined angle
    };
    for (const auto& k : cases) {
        const CQuadCurve c = GetCircle(k.p1, k.angle, k.p2, 2);
        EXPECT_EQ(c.kind, -1) << k.p1.x << "," << k.p1.y << " " << k.angle << " " << k.p2.x << "," << k.p2.y;
        EXPECT_FALSE(c.IsCurve());
        EXPECT_EQ(c.GetY(0, true), UNDEF_VALUE);
        CDPoly out;
        const CDPoly any = Poly({{-10, 0}, {10, 0}});
        CrossPointAry(&any, &c, &out, 0);
        EXPECT_EQ(out.GetSize(), 0);
    }
}

// The crossings of polylines with circles, now that segments clear of the circle's reach are
// passed over: the points of the plain search over every segment, written out here, to the last
// bit and in the same order, for circles of every size and place, halves and whole circles,
// tolerances 0, 1e-9 and 5e-4, segments anywhere about the circle, tangent and nearly tangent
// ones, ones that just reach the box about it or stay just outside, long and very short ones.
TEST(PolyCurveCross, SegmentsClearOfTheCircleGiveWhatThePlainSearchGives) {
    const auto plain = [](const CDPoly& poly, const CQuadCurve& curve, double tolerance) {
        std::vector<CDPoint> out;
        if (tolerance == 0.0) tolerance = 1e-9;
        double cx, cy, r;
        curve.GetCircleInfo(cx, cy, r);
        const CDPoint keys[4] = {CDPoint(cx + r, cy), CDPoint(cx - r, cy), CDPoint(cx, cy + r),
                                 CDPoint(cx, cy - r)};
        for (int i = 0; i + 1 < poly.GetSize(); ++i) {
            const CDLine line(poly.GetPoint(i), poly.GetPoint(i + 1));
            if (!(line.start.IsValid() && line.vector.IsValid() && line.GetLength() > 0.0)) continue;
            CDPoint p[2];
            GetLineCross(&line, &curve, p[0], p[1]);
            for (CDPoint& x : p) {
                if (!x.IsValid() || !line.IsOnline(x, tolerance)) continue;
                for (const CDPoint& k : keys) {
                    if (x.Dist(k) < 1e-5) x = k;
                }
                out.emplace_back(x.x, x.y);
            }
            if (!p[0].IsValid() && !p[1].IsValid()) {
                for (const CDPoint& k : keys) {
                    if (line.IsOnline(k, tolerance) && curve.IsOnline(k)) out.emplace_back(k.x, k.y);
                }
            }
        }
        MergeConsecutive(out, tolerance);
        return out;
    };
    uint64_t state = 0x2545f4914f6cdd1dULL;
    const auto next = [&state]() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    struct Circle {
        double cx, cy, r;
    };
    const Circle circles[] = {{0.0, 0.0, 1.0},         {30.0, 25.0, 20.0},      {-3.75, 100.0, 95.5},
                              {100.1, -50.3, 0.05},    {1000.3, 2000.7, 333.3}, {12.5, 30.25, 7.3},
                              {-20000.0, 5000.0, 3.0}, {0.0, 0.0, 1e-7}};
    long checked = 0, found = 0;
    for (const Circle& k : circles) {
        for (int branch : {0, 1, 2}) {
            CQuadCurve curve;
            curve.SetCircle(k.cx, k.cy, k.r, branch);
            for (double tolerance : {0.0, 1e-9, 5e-4}) {
                for (int n = 0; n < 400; ++n) {
                    CDPoly poly;
                    const int kind = n % 4;
                    double x = k.cx + (4.0 * next() - 2.0) * k.r, y = k.cy + (4.0 * next() - 2.0) * k.r;
                    poly.AddNew(x, y, 0);
                    for (int v = 0; v < 6; ++v) {
                        if (kind == 0) {
                            // Anywhere about the circle, of lengths from 1e-9 to 10 radii.
                            const double len = k.r * std::pow(10.0, 10.0 * next() - 9.0),
                                         a = 6.283185307179586 * next();
                            x += len * std::cos(a);
                            y += len * std::sin(a);
                        } else if (kind == 1) {
                            // Tangent to the circle or nearly, at any angle.
                            const double a = 6.283185307179586 * next();
                            const double d = k.r * (1.0 + (next() - 0.5) * std::pow(10.0, -14.0 * next()));
                            const double px = k.cx + d * std::cos(a), py = k.cy + d * std::sin(a);
                            const double t = k.r * (next() - 0.5) * 3.0;
                            poly.AddNew(px - t * std::sin(a), py + t * std::cos(a), 0);
                            x = px + t * std::sin(a);
                            y = py - t * std::cos(a);
                        } else {
                            // Level or upright, just inside or outside the box about the circle.
                            const double side = (next() < 0.5 ? -1.0 : 1.0) * k.r;
                            const double off = (next() - 0.5) * std::pow(10.0, -3.0 - 10.0 * next()) *
                                               (1.0 + std::fabs(k.cx) + std::fabs(k.cy) + k.r);
                            const double run = k.r * (3.0 * next() - 1.5);
                            if (kind == 2) {
                                x = k.cx + run;
                                y = k.cy + side + off;
                                poly.AddNew(k.cx - run, y, 0);
                            } else {
                                x = k.cx + side + off;
                                y = k.cy + run;
                                poly.AddNew(x, k.cy - run, 0);
                            }
                        }
                        poly.AddNew(x, y, 0);
                    }
                    std::vector<CDPoint> got;
                    CrossPointAry(&poly, &curve, got, tolerance);
                    const std::vector<CDPoint> want = plain(poly, curve, tolerance);
                    ASSERT_EQ(got.size(), want.size()) << k.cx << " " << k.r << " " << branch << " " << n;
                    for (size_t i = 0; i < got.size(); ++i) {
                        EXPECT_EQ(std::bit_cast<uint64_t>(got[i].x), std::bit_cast<uint64_t>(want[i].x));
                        EXPECT_EQ(std::bit_cast<uint64_t>(got[i].y), std::bit_cast<uint64_t>(want[i].y));
                    }
                    found += static_cast<long>(want.size());
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(found, checked);
}

// Which segments the reach of a circle sets aside: far ones, not those that touch it, none for
// other curves.
TEST(PolyCurveCross, TheReachOfACircleSetsAsideOnlyFarSegments) {
    CQuadCurve circle;
    circle.SetCircle(10.0, 5.0, 2.0, 2);
    const CircleReach reach(circle);
    EXPECT_TRUE(reach.Clear(CDLine(CDPoint(20, 0), CDPoint(20, 10)), 0.0));
    EXPECT_TRUE(reach.Clear(CDLine(CDPoint(0, 8), CDPoint(20, 8)), 0.0));
    EXPECT_FALSE(reach.Clear(CDLine(CDPoint(0, 7), CDPoint(20, 7)), 0.0));  // the top of the circle
    EXPECT_FALSE(reach.Clear(CDLine(CDPoint(12.0001, 0), CDPoint(12.0001, 10)), 0.0));
    EXPECT_FALSE(reach.Clear(CDLine(CDPoint(12.5, 0), CDPoint(12.5, 10)), 0.6));  // within the tolerance
    EXPECT_FALSE(reach.Clear(CDLine(CDPoint(10, 5), CDPoint(10, 5)), 0.0));
    CQuadCurve parabola;
    parabola.SetParabolaX(1.0, 0.0, 0.0, true, 1);
    EXPECT_FALSE(CircleReach(parabola).Clear(CDLine(CDPoint(1e6, 1e6), CDPoint(1e6 + 1, 1e6)), 0.0));
}

}  // namespace curvecrossingstest
