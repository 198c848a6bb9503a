#include <gtest/gtest.h>

#include <cmath>

#include "core/geometry/CQuadCurveBentonite.h"
#include "platform/Archive.h"

namespace cquadcurvebentonitetest {

CDPoly Poly(std::initializer_list<CDPoint> pts) {
    CDPoly p;
    for (const CDPoint& q : pts)
        p.AddNew(q.x, q.y, 5);
    return p;
}

// y(x) = 2 + 0.5 (c1(x) − 2) + (c2(x) − 2) with c1: y² = 4x (upper), c2 the line y = 3.
class SheetCurve : public ::testing::Test {
protected:
    void SetUp() override {
        CQuadCurve c1, c2;
        c1.SetParabolaX(4, 0, 0, true, 1);
        c2.SetParabolaX(0, 0, 3, true, 0);
        curve.SetParam(&c1, &c2, 0.5, CDPoint(0, 2));
        curve.startPoint = CDPoint(1, 3.5);
    }
    static double Expected(double x) { return 2 + 0.5 * (2 * std::sqrt(x) - 2) + 1; }
    CQuadCurveBentonite curve;
};

TEST(CQuadCurveBentonite, ResetState) {
    CQuadCurveBentonite b;
    EXPECT_FALSE(b.basePoint.IsValid());
    EXPECT_FALSE(b.startPoint.IsValid());
    EXPECT_EQ(b.factor, 0.0);
    EXPECT_EQ(b.curve1.kind, 0);
    EXPECT_FALSE(b.IsValid());  // the points are undefined
    EXPECT_EQ(b.GetY(1, true), UNDEF_VALUE);
}

TEST_F(SheetCurve, HeightFromTheStartPoint) {
    EXPECT_TRUE(curve.IsValid());
    EXPECT_DOUBLE_EQ(curve.GetY(4, true), Expected(4));
    EXPECT_DOUBLE_EQ(curve.GetY(1 - 0.0005, true), Expected(1 - 0.0005));
    EXPECT_EQ(curve.GetY(1 - 0.002, true), UNDEF_VALUE);

    // With k = 0 the second curve alone, but only where the first one has a value.
    curve.factor = 0.0;
    EXPECT_DOUBLE_EQ(curve.GetY(4, true), 3.0);
    curve.startPoint = CDPoint(-10, 0);
    EXPECT_EQ(curve.GetY(-1, true), UNDEF_VALUE);  // y² = 4x has no point at x = −1
    curve.factor = UNDEF_VALUE;
    EXPECT_EQ(curve.GetY(4, true), UNDEF_VALUE);
}

TEST_F(SheetCurve, Validity) {
    CQuadCurveBentonite b = curve;
    b.curve1.D = UNDEF_VALUE;
    EXPECT_FALSE(b.IsValid());
    b.factor = 0.0;  // an unweighted first curve need not be complete
    EXPECT_TRUE(b.IsValid());
    b.curve2.E = UNDEF_VALUE;
    EXPECT_FALSE(b.IsValid());
    b = curve;
    b.startPoint = CDPoint();
    EXPECT_FALSE(b.IsValid());
}

TEST_F(SheetCurve, CopyAndCompare) {
    CQuadCurveBentonite b;
    b.Copy(&curve);
    EXPECT_TRUE(b.IsSame(&curve));
    b.Copy(nullptr);
    EXPECT_TRUE(b.IsSame(&curve));
    b.startPoint.x += 5e-6;  // points within 1e-5 coincide
    EXPECT_TRUE(b.IsSame(&curve));
    b.factor += 1e-15;  // the factor compares exactly
    EXPECT_FALSE(b.IsSame(&curve));
    b = curve;
    b.curve2.branch = 1;
    EXPECT_FALSE(b.IsSame(&curve));
    EXPECT_FALSE(b.IsSame(nullptr));

    // SetParam leaves the start point alone.
    CQuadCurve c;
    c.SetCircle(0, 0, 1, 1);
    b = curve;
    b.SetParam(&c, &c, 2.0, CDPoint(7, 8));
    EXPECT_EQ(b.startPoint.x, 1.0);
    EXPECT_EQ(b.basePoint.y, 8.0);
    EXPECT_EQ(b.factor, 2.0);
    EXPECT_TRUE(b.curve2.IsSame(c));
}

TEST_F(SheetCurve, RecordFromVersion28) {
    curve.startPoint.flag = 3;
    CArchive old;
    curve.Store(old, 27);
    EXPECT_EQ(old.GetBuffer().size(), 0u);
    CArchive empty(old.GetBuffer());
    CQuadCurveBentonite untouched = curve;
    untouched.Load(empty, 27);
    EXPECT_TRUE(untouched.IsSame(&curve));

    CArchive out;
    curve.Store(out, 28);
    CArchive hand;
    curve.curve1.Store(hand);
    curve.curve2.Store(hand);
    hand << 0.0 << 2.0 << int32_t(0) << 1.0 << 3.5 << int32_t(3) << 0.5;
    EXPECT_EQ(out.GetBuffer(), hand.GetBuffer());
    EXPECT_EQ(out.GetBuffer().size(), 2 * 56u + 2 * 20u + 8u);

    CArchive in(out.GetBuffer());
    CQuadCurveBentonite back;
    back.Load(in, 37);
    EXPECT_TRUE(back.IsSame(&curve));
    EXPECT_EQ(back.startPoint.flag, 3);
    EXPECT_EQ(in.GetRemaining(), 0u);

    // A record of straight curves holds no coefficients.
    CQuadCurveBentonite blank;
    CArchive outBlank;
    blank.Store(outBlank, 30);
    EXPECT_EQ(outBlank.GetBuffer().size(), 2 * 8u + 2 * 20u + 8u);
    CArchive cut(std::vector<uint8_t>(outBlank.GetBuffer().begin(), outBlank.GetBuffer().end() - 4));
    EXPECT_THROW(back.Load(cut, 30), CArchiveException);
}

TEST_F(SheetCurve, CrossingWithAVerticalSegmentIsExact) {
    const CDPoly wall = Poly({{4, 10}, {4, 0}});
    const CDPoint x = curve.CrossPoint(&wall);
    EXPECT_EQ(x.x, 4.0);
    EXPECT_EQ(x.y, curve.GetY(4, true));
    EXPECT_EQ(x.flag, 0);
    const CDPoly shortWall = Poly({{4, 10}, {4, 5}});
    EXPECT_FALSE(curve.CrossPoint(&shortWall).IsValid());
}

TEST_F(SheetCurve, CrossingInsideASlopedSegment) {
    const CDPoly slope = Poly({{0, 10}, {5, 8}, {30, 0}});
    const CDPoint x = curve.CrossPoint(&slope);
    ASSERT_TRUE(x.IsValid());
    // The true crossing: 8 − 0.32 (x − 5) = 2 + √x.
    double lo = 5, hi = 30;
    for (int i = 0; i < 200; ++i) {
        const double m = (lo + hi) / 2;
        (8 - 0.32 * (m - 5) > 2 + std::sqrt(m) ? lo : hi) = m;
    }
    EXPECT_NEAR(x.x, lo, 0.001);
    EXPECT_NEAR(x.y, slope.GetY(x.x), 1e-9);  // on the polyline
    EXPECT_EQ(x.flag, 0);

    EXPECT_FALSE(curve.CrossPoint(nullptr).IsValid());
    const CDPoly above = Poly({{2, 20}, {30, 20}});
    EXPECT_FALSE(curve.CrossPoint(&above).IsValid());
}

TEST_F(SheetCurve, CrossingsOfEverySegment) {
    const CDPoly zig = Poly({{2, 10}, {6, 0}, {10, 10}, {10, 10}, {14, 0}});
    CDPoly out;
    CrossPointAry(&zig, &curve, &out, 0);
    ASSERT_EQ(out.GetSize(), 3);  // the zero-length segment is skipped
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(out.GetPoint(i).y, curve.GetY(out.GetPoint(i).x, true), 0.01);
        EXPECT_EQ(out.GetPoint(i).flag, 0);
    }
    EXPECT_LT(out.GetPoint(0).x, out.GetPoint(1).x);
    CrossPointAry(&zig, static_cast<const CQuadCurveBentonite*>(nullptr), &out, 0);
    EXPECT_EQ(out.GetSize(), 0);
}

// The halving of a crossing piece ends whatever the curve does inside it.
TEST_F(SheetCurve, CrossingSearchEndsOnDegenerateSegments) {
    // A segment lying along the curve: the chord is parallel, no crossing is claimed.
    CQuadCurve flat1, flat2;
    flat1.SetParabolaX(0, 0, 2, true, 0);
    flat2.SetParabolaX(0, 0, 3, true, 0);
    CQuadCurveBentonite level;
    level.SetParam(&flat1, &flat2, 0.5, CDPoint(0, 2));
    level.startPoint = CDPoint(-100, 3);
    const CDPoly along = Poly({{0, 3}, {50, 3}});
    EXPECT_FALSE(level.CrossPoint(&along).IsValid());
    const CDPoly across = Poly({{0, 3}, {50, 3}, {60, 0}});
    const CDPoint x = level.CrossPoint(&across);  // the second segment starts on the curve
    ASSERT_TRUE(x.IsValid());
    EXPECT_NEAR(x.x, 50, 0.001);

    // A segment reaching where the curve has no value: the chord is undefined there.
    const CDPoly left = Poly({{-5, 0}, {0.5, 9}});
    EXPECT_FALSE(curve.CrossPoint(&left).IsValid());
    // A very long segment is halved down to 1 mm in a bounded number of steps.
    const CDPoly longSlope = Poly({{1, 1000}, {2001, -1000}});
    const CDPoint far = curve.CrossPoint(&longSlope);
    ASSERT_TRUE(far.IsValid());
    EXPECT_NEAR(longSlope.GetY(far.x), curve.GetY(far.x, true), 0.01);
}

TEST_F(SheetCurve, DamagedRecordChangesNothing) {
    CArchive out;
    curve.Store(out, 28);
    const std::vector<uint8_t>& bytes = out.GetBuffer();
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        CArchive in(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
        const CQuadCurveBentonite blank;
        CQuadCurveBentonite target;
        EXPECT_THROW(target.Load(in, 28), CArchiveException) << cut;
        EXPECT_TRUE(target.IsSame(&blank)) << cut;
    }
}

}  // namespace cquadcurvebentonitetest
