#include <gtest/gtest.h>

#include <cmath>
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

}  // namespace curvecrossingstest
