#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "core/geometry/CQuadCurve.h"
#include "platform/Archive.h"
#include "platform/IndexError.h"

namespace cquadcurvetest {

constexpr double kPi = std::numbers::pi;

CQuadCurve Circle(double cx, double cy, double r, int branch) {
    CQuadCurve c;
    c.SetCircle(cx, cy, r, branch);
    return c;
}

template <typename T>
T RoundTrip(const T& in) {
    CArchive out;
    in.Store(out);
    CArchive back(out.GetBuffer());
    T r;
    r.Load(back);
    EXPECT_EQ(back.GetRemaining(), 0u);
    return r;
}

TEST(CQuadCurve, ResetState) {
    CQuadCurve c;
    EXPECT_EQ(c.A, UNDEF_VALUE);
    EXPECT_EQ(c.F, UNDEF_VALUE);
    EXPECT_EQ(c.C, 0.0);
    EXPECT_EQ(c.kind, 0);
    EXPECT_EQ(c.branch, 0);
    EXPECT_TRUE(c.IsValid());  // kind 0 needs no coefficients
    EXPECT_FALSE(c.IsCurve());
    EXPECT_FALSE(c.IsModify());
    c.SetCircle(1, 2, 3, 1);
    c.Init();
    EXPECT_TRUE(c.IsSame(CQuadCurve()));
}

TEST(CQuadCurve, CircleGetYByBranch) {
    const CQuadCurve up = Circle(0, 0, 5, 1);
    EXPECT_DOUBLE_EQ(up.GetY(3, false), 4.0);  // the branch overrides the bool
    EXPECT_DOUBLE_EQ(up.GetY(-5, true), 0.0);
    // Just beyond the right end the quadratic has no root; the key point answers.
    EXPECT_EQ(up.GetY(5 + 5e-10, true), 0.0);
    EXPECT_EQ(up.GetY(5 + 2e-9, true), UNDEF_VALUE);
    EXPECT_EQ(up.GetY(-5 - 5e-10, true), 0.0);

    const CQuadCurve down = Circle(0, 0, 5, 2);
    EXPECT_DOUBLE_EQ(down.GetY(3, true), -4.0);

    const CQuadCurve free = Circle(0, 0, 5, 0);
    EXPECT_DOUBLE_EQ(free.GetY(3, true), 4.0);
    EXPECT_DOUBLE_EQ(free.GetY(3, false), -4.0);
    EXPECT_DOUBLE_EQ(free.GetX(4, true), 3.0);
    EXPECT_DOUBLE_EQ(free.GetX(4, false), -3.0);
    EXPECT_EQ(free.GetX(6, true), UNDEF_VALUE);
}

TEST(CQuadCurve, NoCurveAnswersUndefined) {
    CQuadCurve none;
    EXPECT_EQ(none.GetY(0, true), UNDEF_VALUE);
    EXPECT_EQ(none.GetX(0, true), UNDEF_VALUE);
    EXPECT_EQ(none.GetAngle(0, true), UNDEF_VALUE);
    CQuadCurve bad = Circle(0, 0, 1, 1);
    bad.kind = -1;
    EXPECT_EQ(bad.GetY(0, true), UNDEF_VALUE);
    double cx, cy, r;
    bad.GetCircleInfo(cx, cy, r);
    EXPECT_EQ(cx, UNDEF_VALUE);
    EXPECT_EQ(r, UNDEF_VALUE);
    CDPoint l, rt;
    bad.GetKeyPoint(l, rt);
    EXPECT_FALSE(l.IsValid());
    EXPECT_FALSE(rt.IsValid());
}

TEST(CQuadCurve, ParabolaX) {
    // (y − 3)² = 4 (x − 1): opens to +x.
    CQuadCurve p;
    p.SetParabolaX(4, 1, 3, true, 1);
    EXPECT_EQ(p.kind, 1);
    EXPECT_DOUBLE_EQ(p.GetY(2, true), 5.0);
    EXPECT_DOUBLE_EQ(p.GetX(5, true), 2.0);
    EXPECT_EQ(p.GetY(0, true), UNDEF_VALUE);  // left of the vertex
    p.branch = 2;
    EXPECT_DOUBLE_EQ(p.GetY(2, true), 1.0);
    // (y − 3)² = 4 (1 − x): opens to −x.
    CQuadCurve q;
    q.SetParabolaX(4, 1, 3, false, 1);
    EXPECT_DOUBLE_EQ(q.GetY(0, true), 5.0);
    EXPECT_EQ(q.GetY(2, true), UNDEF_VALUE);
    EXPECT_TRUE(q.IsOnline(CDPoint(0, 5)));
    EXPECT_FALSE(q.IsOnline(CDPoint(0, 1)));  // other branch
}

TEST(CQuadCurve, ParabolaOfParameterZeroIsHorizontalLine) {
    CQuadCurve p;
    p.SetParabolaX(0, 7, 3, true, 2);
    EXPECT_EQ(p.kind, 1);
    EXPECT_EQ(p.A, 0.0);
    EXPECT_EQ(p.B, 0.0);
    EXPECT_EQ(p.D, 0.0);
    EXPECT_EQ(p.E, 1.0);
    EXPECT_EQ(p.F, -3.0);
    EXPECT_DOUBLE_EQ(p.GetY(-100, true), 3.0);
    EXPECT_DOUBLE_EQ(p.GetAngle(2, true), 0.0);
    EXPECT_TRUE(p.IsOnline(CDPoint(50, 3)));  // a line has no branches to test
    EXPECT_FALSE(p.IsOnline(CDPoint(50, 3.1)));
}

TEST(CQuadCurve, AngleOfTangent) {
    const CQuadCurve up = Circle(0, 0, 5, 1);
    EXPECT_NEAR(up.GetAngle(0, true), 0.0, 1e-15);
    EXPECT_NEAR(up.GetAngle(3, true), std::atan2(-3.0, 4.0), 1e-12);  // descending right of the top
    EXPECT_NEAR(std::fabs(up.GetAngle(5, true)), kPi / 2, 1e-12);     // vertical at the key point
    const CQuadCurve down = Circle(0, 0, 5, 2);
    EXPECT_NEAR(down.GetAngle(3, true), std::atan2(3.0, 4.0), 1e-12);  // rising right of the bottom
    for (double x = -4.9; x < 5; x += 0.7) {
        const double a = down.GetAngle(x, true);
        EXPECT_GE(a, -kPi / 2);
        EXPECT_LE(a, kPi / 2);
    }
    CQuadCurve p;
    p.SetParabolaX(4, 0, 0, true, 1);  // y² = 4x, upper branch y = 2√x, slope 1/√x
    EXPECT_NEAR(p.GetAngle(1, true), kPi / 4, 1e-12);
}

TEST(CQuadCurve, SetValidClassification) {
    struct Case {
        double A, B, D, E, F;
        int kind;
    } cases[] = {
        {1, 1, 0, 0, -1, 0},     // x² + y² = 1
        {1, 1, 0, 0, 1, -1},     // x² + y² = −1: no real point
        {-1, -1, 0, 0, -1, -1},  // the same, negated
        {1, -1, 0, 0, 1, 0},     // hyperbola
        {0, 1, -4, 0, 0, 0},     // y² = 4x
        {0, 0, 0, 1, 0, -1},     // no x² and no x term
        {0, 1, 0, 1, 0, -1},     // A = 0 and D = 0
        {1, 0, 0, 0, 0, -1},     // B = 0 and E = 0
        {-1, 0, 0, 1, 0, 0},     // y = x²: vertical axis, real points
        {1, 2, 0, 0, -1, 0},     // ellipse
    };
    for (const auto& c : cases) {
        CQuadCurve q;
        q.A = c.A;
        q.B = c.B;
        q.D = c.D;
        q.E = c.E;
        q.F = c.F;
        q.kind = 2;
        q.SetValid();
        EXPECT_EQ(q.kind, c.kind) << c.A << " " << c.B << " " << c.D << " " << c.E << " " << c.F;
    }
}

TEST(CQuadCurve, IsOnlineOfCircle) {
    const CQuadCurve up = Circle(0, 0, 5, 1);
    const CQuadCurve down = Circle(0, 0, 5, 2);
    const CQuadCurve free = Circle(0, 0, 5, 0);
    EXPECT_TRUE(up.IsOnline(CDPoint(3, 4)));
    EXPECT_FALSE(up.IsOnline(CDPoint(3, -4)));
    EXPECT_TRUE(down.IsOnline(CDPoint(3, -4)));
    EXPECT_FALSE(down.IsOnline(CDPoint(3, 4)));
    EXPECT_TRUE(free.IsOnline(CDPoint(3, -4)));
    EXPECT_FALSE(up.IsOnline(CDPoint(3, 4.01)));
    // At the centre's height the point counts on both halves.
    for (const CDPoint p : {CDPoint(5, 0), CDPoint(-5, 0)}) {
        EXPECT_TRUE(up.IsOnline(p));
        EXPECT_TRUE(down.IsOnline(p));
    }
    EXPECT_FALSE(up.IsOnline(CDPoint()));
}

TEST(CQuadCurve, IsOnlineBetweenEnds) {
    const CQuadCurve down = Circle(0, 0, 5, 2);
    const CDPoint left(-4, -3), right(4, -3);
    EXPECT_TRUE(down.IsOnline(left, right, CDPoint(0, -5)));
    EXPECT_TRUE(down.IsOnline(left, right, CDPoint(3, -4)));
    EXPECT_FALSE(down.IsOnline(left, right, CDPoint(-5 * 0.96, -5 * 0.28)));  // beyond the left end
    // The left end at angle π is taken as −π on the lower half.
    EXPECT_TRUE(down.IsOnline(CDPoint(-5, 0), CDPoint(3, -4), CDPoint(-3, -4)));
    EXPECT_FALSE(down.IsOnline(CDPoint(-5, 0), CDPoint(3, -4), CDPoint(4, -3)));
    // Also when the other end lies at the centre's height: the whole lower half holds its points.
    for (const CDPoint p : {CDPoint(0, -5), CDPoint(-4, -3), CDPoint(4, -3), CDPoint(-5, 0), CDPoint(5, 0)}) {
        EXPECT_TRUE(down.IsOnline(CDPoint(-5, 0), CDPoint(5, 0), p)) << p.x << "," << p.y;
        EXPECT_TRUE(down.IsOnline(CDPoint(5, 0), CDPoint(-5, 0), p)) << p.x << "," << p.y;
    }
    const CQuadCurve up = Circle(0, 0, 5, 1);
    EXPECT_TRUE(up.IsOnline(CDPoint(-5, 0), CDPoint(5, 0), CDPoint(0, 5)));
    EXPECT_TRUE(up.IsOnline(CDPoint(-5, 0), CDPoint(4, 3), CDPoint(-4, 3)));
    EXPECT_FALSE(up.IsOnline(CDPoint(-5, 0), CDPoint(-4, 3), CDPoint(4, 3)));
    // Without a branch the range is not tested.
    const CQuadCurve free = Circle(0, 0, 5, 0);
    EXPECT_TRUE(free.IsOnline(left, right, CDPoint(3, 4)));
    CQuadCurve p;
    p.SetParabolaX(4, 0, 0, true, 1);
    EXPECT_TRUE(p.IsOnline(CDPoint(1, 2), CDPoint(4, 4), CDPoint(2.25, 3)));
    EXPECT_FALSE(p.IsOnline(CDPoint(1, 2), CDPoint(4, 4), CDPoint(6.25, 5)));
}

TEST(CQuadCurve, ArcMeasures) {
    const CQuadCurve up = Circle(0, 0, 5, 1);
    EXPECT_DOUBLE_EQ(up.GetLength(CDPoint(5, 0), CDPoint(-5, 0)), 5 * kPi);
    EXPECT_DOUBLE_EQ(up.GetKoArea(CDPoint(5, 0), CDPoint(-5, 0)), 12.5 * kPi);
    // Quarter arc: segment area r²(π/2 − 1)/2.
    EXPECT_NEAR(up.GetKoArea(CDPoint(5, 0), CDPoint(0, 5)), 25 * (kPi / 2 - 1) / 2, 1e-12);
    EXPECT_NEAR(up.GetLength(CDPoint(5, 0), CDPoint(0, 5)), 5 * kPi / 2, 1e-12);
    // A point off the branch or a curve that is no circle gives no measure.
    EXPECT_EQ(up.GetLength(CDPoint(3, -4), CDPoint(5, 0)), UNDEF_VALUE);
    CQuadCurve p;
    p.SetParabolaX(4, 0, 0, true, 1);
    EXPECT_EQ(p.GetKoArea(CDPoint(1, 2), CDPoint(4, 4)), UNDEF_VALUE);
    EXPECT_FALSE(p.GetKoCenterBalance(CDPoint(1, 2), CDPoint(4, 4)).IsValid());
}

TEST(CQuadCurve, CentroidOfSegmentLiesOnTheArcSide) {
    const double r = 5, half = 4 * r / (3 * kPi);  // centroid of a half disc
    const CQuadCurve up = Circle(10, 20, r, 1);
    CDPoint g = up.GetKoCenterBalance(CDPoint(15, 20), CDPoint(5, 20));
    EXPECT_NEAR(g.x, 10, 1e-12);
    EXPECT_NEAR(g.y, 20 + half, 1e-12);
    EXPECT_EQ(g.flag, 0);
    // The lower half measured between its two ends at the centre's height.
    const CQuadCurve down = Circle(10, 20, r, 2);
    g = down.GetKoCenterBalance(CDPoint(5, 20), CDPoint(15, 20));
    EXPECT_NEAR(g.x, 10, 1e-12);
    EXPECT_NEAR(g.y, 20 - half, 1e-12);
    // A small arc at the bottom: centroid just above the lowest point, below the chord.
    const double y8 = 20 - std::sqrt(25 - 1);
    g = down.GetKoCenterBalance(CDPoint(9, y8), CDPoint(11, y8));
    EXPECT_NEAR(g.x, 10, 1e-12);
    EXPECT_LT(g.y, y8);
    EXPECT_GT(g.y, 15);
    EXPECT_FALSE(down.GetKoCenterBalance(CDPoint(9, y8), CDPoint(9, y8)).IsValid());  // zero area
}

TEST(CQuadCurve, LengthPoint) {
    const CQuadCurve down = Circle(0, 0, 5, 2);
    CDPoint p = down.GetLengthPoint(CDPoint(-5, 0), 5 * kPi / 2, true);  // a quarter round
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, -5, 1e-12);  // from angle π counterclockwise runs down to the bottom
    p = down.GetLengthPoint(CDPoint(0, -5), 5 * kPi / 2, true);
    EXPECT_NEAR(p.x, 5, 1e-12);
    EXPECT_NEAR(p.y, 0, 1e-12);
    p = down.GetLengthPoint(CDPoint(0, -5), 5 * kPi / 2, false);
    EXPECT_NEAR(p.x, -5, 1e-12);
    EXPECT_FALSE(down.GetLengthPoint(CDPoint(0, 5), 1, true).IsValid());  // off the branch
}

TEST(CQuadCurve, EllipseInfo) {
    CQuadCurve e;  // (x − 1)²/4 + (y + 2)²/9 = 1 → 9x² + 4y² − 18x + 16y − 11 = 0
    e.A = 9;
    e.B = 4;
    e.C = 0;
    e.D = -18;
    e.E = 16;
    e.F = -11;
    e.kind = 3;
    CDPoint c;
    double ax, ay;
    e.GetEllipseInfo(c, ax, ay);
    EXPECT_NEAR(c.x, 1, 1e-12);
    EXPECT_NEAR(c.y, -2, 1e-12);
    EXPECT_NEAR(ax, 2, 1e-12);
    EXPECT_NEAR(ay, 3, 1e-12);
    e.kind = 2;
    e.GetEllipseInfo(c, ax, ay);
    EXPECT_FALSE(c.IsValid());
    EXPECT_EQ(ax, UNDEF_VALUE);
}

TEST(CQuadCurve, ArchiveRecord) {
    const CQuadCurve c = Circle(1.5, -2.25, 3, 2);
    CArchive out;
    c.Store(out);
    EXPECT_EQ(out.GetBuffer().size(), 8u + 48u);
    EXPECT_TRUE(RoundTrip(c).IsSame(c));

    // A straight segment stores kind and branch only and loads without coefficients.
    CQuadCurve straight;
    straight.branch = 1;
    CArchive out0;
    straight.Store(out0);
    EXPECT_EQ(out0.GetBuffer().size(), 8u);
    CQuadCurve loaded = Circle(1, 1, 1, 1);
    CArchive in0(out0.GetBuffer());
    loaded.Load(in0);
    EXPECT_EQ(loaded.kind, 0);
    EXPECT_EQ(loaded.branch, 1);
    EXPECT_EQ(loaded.A, 1.0);  // what it held stays
    EXPECT_EQ(RoundTrip(straight).A, UNDEF_VALUE);

    // Hand-written record: kind 1, branch 2, coefficients.
    CArchive hand;
    hand << int32_t(1) << int32_t(2) << 0.0 << 1.0 << 0.0 << -4.0 << 0.0 << 0.0;
    CArchive in(hand.GetBuffer());
    CQuadCurve p;
    p.Load(in);
    EXPECT_EQ(p.kind, 1);
    EXPECT_EQ(p.branch, 2);
    EXPECT_DOUBLE_EQ(p.GetY(1, true), -2.0);

    CArchive shortRec;
    shortRec << int32_t(2) << int32_t(1) << 1.0;
    CArchive inShort(shortRec.GetBuffer());
    CQuadCurve broken;
    EXPECT_THROW(broken.Load(inShort), CArchiveException);
}

TEST(CQuadCurve, IsSameWithinTolerance) {
    CQuadCurve a = Circle(0, 0, 1, 1), b = a;
    b.D += 5e-14;
    EXPECT_TRUE(a.IsSame(b));
    b.D += 1e-12;
    EXPECT_FALSE(a.IsSame(b));
    b = a;
    b.branch = 2;
    EXPECT_FALSE(a.IsSame(b));
    b = a;
    b.F = UNDEF_VALUE;
    EXPECT_FALSE(a.IsSame(b));
    EXPECT_FALSE(b.IsValid());
}

TEST(CQuadCurveArray, OwnsCopiesAndStores) {
    CQuadCurveArray list;
    EXPECT_FALSE(list.IsValid());  // empty is not valid
    CQuadCurve arc = Circle(0, 0, 5, 2);
    CQuadCurve straight;
    list.AddCurve(&straight);
    list.AddCurve(&arc);
    arc.SetCircle(9, 9, 9, 1);  // the list holds its own copy
    EXPECT_EQ(list.GetSize(), 2);
    EXPECT_TRUE(list.IsValid());
    EXPECT_DOUBLE_EQ(list.GetY(1, 3, true), -4.0);
    EXPECT_EQ(list.GetY(2, 3, true), UNDEF_VALUE);
    EXPECT_EQ(list.GetX(-1, 3, true), UNDEF_VALUE);
    EXPECT_THROW(list.GetCurve(2), CIndexError);
    EXPECT_THROW(list.GetCurve(-1), CIndexError);

    list.InsertCurve(0, &arc);
    EXPECT_EQ(list.GetCurve(0)->D, -18.0);
    list.InsertCurve(10, &straight);  // past the end appends
    EXPECT_EQ(list.GetSize(), 4);

    const CQuadCurveArray copy(&list);
    EXPECT_TRUE(copy.IsSame(&list));
    list.GetCurve(0)->branch = 2;
    EXPECT_FALSE(copy.IsSame(&list));

    CArchive out;
    copy.Store(out);
    EXPECT_EQ(out.GetBuffer().size(), 4u + 2 * 56u + 2 * 8u);
    CArchive in(out.GetBuffer());
    CQuadCurveArray back;
    back.AddCurve(&straight);  // Load appends
    back.Load(in);
    EXPECT_EQ(back.GetSize(), 5);
    back.Init();
    CArchive in2(out.GetBuffer());
    back.Load(in2);
    EXPECT_TRUE(back.IsSame(&copy));

    CQuadCurve broken = Circle(0, 0, 1, 1);
    broken.E = UNDEF_VALUE;
    back.AddCurve(&broken);
    EXPECT_FALSE(back.IsValid());

    back.AddCurve(&back);  // appending itself doubles it
    EXPECT_EQ(back.GetSize(), 10);
}

TEST(CQuadCurveArray, LoadRejectsImpossibleCount) {
    CArchive hand;
    hand << int32_t(1000000) << int32_t(0) << int32_t(0);
    CArchive in(hand.GetBuffer());
    CQuadCurveArray list;
    EXPECT_THROW(list.Load(in), CArchiveException);
}

// A record cut short at any byte raises and leaves what was loaded into unchanged.
TEST(CQuadCurveArray, DamagedRecordChangesNothing) {
    CQuadCurveArray list;
    const CQuadCurve arc = Circle(1, 2, 3, 2);
    const CQuadCurve straight;
    list.AddCurve(&arc);
    list.AddCurve(&straight);
    list.AddCurve(&arc);
    CArchive out;
    list.Store(out);
    const std::vector<uint8_t>& bytes = out.GetBuffer();
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        CArchive in(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
        CQuadCurveArray target;
        target.AddCurve(&straight);
        EXPECT_THROW(target.Load(in), CArchiveException) << cut;
        ASSERT_EQ(target.GetSize(), 1) << cut;
        EXPECT_TRUE(target.GetCurve(0)->IsSame(straight));
    }
    CArchive shortCurve(std::vector<uint8_t>(bytes.begin() + 4, bytes.begin() + 30));
    CQuadCurve c = arc;
    EXPECT_THROW(c.Load(shortCurve), CArchiveException);
    EXPECT_TRUE(c.IsSame(arc));
}

// The branch test of a circle without the angle where the point lies on the branch's side of the
// centre's height: the answers of the plain test (the angle of every point off that height),
// written out here, for points on, near and off circles of both halves and no half, at the
// centre's height and just beside it, at the centre and at the ends of the horizontal diameter.
TEST(CQuadCurve, CircleBranchTestIsThePlainAngleTest) {
    const auto dirAngle = [](const CDPoint& from, const CDPoint& to) {
        const double vx = to.x - from.x;
        const double vy = to.y - from.y;
        const double len = std::sqrt(vx * vx + vy * vy);
        if (len < 1e-9) return 0.0;
        double q = vx / len;
        if (q > 1.0) q = 1.0;
        if (q < -1.0) q = -1.0;
        const double a = std::acos(q);
        return vy < 0.0 ? -a : a;
    };
    const auto plain = [&](const CQuadCurve& c, const CDPoint& p) {
        if (!p.IsValid()) return false;
        const double v = c.Value(p.x, p.y);
        if (!(v * v < 1e-13)) return false;
        if (c.branch == 0) return true;
        const CDPoint centre(-c.D / 2.0, -c.E / 2.0);
        if (std::fabs(p.y - centre.y) >= 1e-13) {
            const double a = dirAngle(centre, p);
            if (c.branch == 1 && a < -1e-9) return false;
            if (c.branch == 2 && a > 1e-9) return false;
        }
        return true;
    };
    struct Circle {
        double cx, cy, r;
    };
    const Circle circles[] = {{0.0, 0.0, 1.0},
                              {30.0, 25.0, 20.0},
                              {-3.75, 100.0, 95.5},
                              {1e-4, -2e-4, 3e-4},
                              {1000.3, 2000.7, 333.3}};
    int accepted = 0, rejected = 0;
    for (const Circle& k : circles) {
        for (int branch : {0, 1, 2}) {
            CQuadCurve c;
            c.SetCircle(k.cx, k.cy, k.r, branch);
            std::vector<CDPoint> points = {CDPoint(k.cx, k.cy), CDPoint(k.cx + k.r, k.cy),
                                           CDPoint(k.cx - k.r, k.cy)};
            for (int i = 0; i <= 720; ++i) {
                const double a = std::numbers::pi * (i - 360) / 360.0;
                for (double f : {1.0, 1.0 + 1e-12, 1.0 - 1e-9, 0.5})
                    points.emplace_back(k.cx + f * k.r * std::cos(a), k.cy + f * k.r * std::sin(a));
            }
            for (double d : {0.0, 1e-15, -1e-15, 1e-13, -1e-13, 2e-13, -2e-13, 1e-10, -1e-10, 1e-9, -1e-9,
                             1e-6, -1e-6}) {
                const double dy = d * (1.0 + std::fabs(k.cy));
                for (double sx : {-1.0, 1.0}) {
                    const double x = k.cx + sx * std::sqrt(std::max(0.0, k.r * k.r - dy * dy));
                    points.emplace_back(x, k.cy + dy);
                    points.emplace_back(x, k.cy + d);
                }
            }
            for (const CDPoint& p : points) {
                const bool want = plain(c, p);
                EXPECT_EQ(c.IsOnline(p), want)
                    << k.cx << " " << k.r << " " << branch << ": " << p.x << " " << p.y;
                ++(want ? accepted : rejected);
            }
        }
    }
    EXPECT_GT(accepted, 5000);
    EXPECT_GT(rejected, 5000);
}

// Heights of circles (B = 1) as the general root formula gives them with B passed in, to the bit:
// across the whole x range, at and just past its ends where the key point answers, for every
// branch, with a negative zero C and a circle through the origin (E = 0, the b = 0 path).
TEST(CQuadCurve, CircleHeightsAreThoseOfTheGeneralRoots) {
    const auto plain = [](const CQuadCurve& c, double x, bool root1) {
        double r1, r2;
        SolveQuadratic(c.B, c.C * x + c.E, c.A * x * x + c.D * x + c.F, r1, r2);
        if (!IsValidValue(r1)) {
            CDPoint left, right;
            c.GetKeyPoint(left, right);
            if (std::fabs(x - left.x) <= 1e-9) return left.y;
            if (std::fabs(x - right.x) <= 1e-9) return right.y;
            return UNDEF_VALUE;
        }
        if (c.branch == 1) return r1;
        if (c.branch == 2) return r2;
        return root1 ? r1 : r2;
    };
    const auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    long checked = 0;
    for (const auto& [cx, cy, r] : std::vector<std::array<double, 3>>{{30.0, 25.0, 20.0},
                                                                      {-3.75, 100.0, 95.5},
                                                                      {0.0, 0.0, 1.0},
                                                                      {1000.3, 2000.7, 333.3},
                                                                      {5.0, 0.0, 1e-7}}) {
        for (const int branch : {0, 1, 2}) {
            for (const bool negativeC : {false, true}) {
                CQuadCurve c;
                c.SetCircle(cx, cy, r, branch);
                if (negativeC) c.C = -0.0;
                for (int i = -20; i <= 220; ++i) {
                    const double x = cx - r + 2.0 * r * i / 200.0;
                    for (const double dx : {0.0, 1e-12, -1e-12, 2e-9}) {
                        for (const bool root1 : {false, true}) {
                            ASSERT_EQ(bits(c.GetY(x + dx, root1)), bits(plain(c, x + dx, root1)))
                                << cx << " " << r << " " << branch << " " << x + dx;
                            ++checked;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 50000);
}

}  // namespace cquadcurvetest
