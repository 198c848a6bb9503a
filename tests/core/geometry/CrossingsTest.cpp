#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <random>
#include <vector>

#include "core/geometry/Crossings.h"
#include "tests/core/geometry/GeometryTestHelpers.h"

namespace crossingstest {

using namespace geomtest;

TEST(Crossings, Rectangles) {
    CDPoly r;
    RectanglePoly(CDPoint(3, 4, 1), CDPoint(1, 2, 1), &r);
    EXPECT_EQ(Coords(r), (XY{{1, 2}, {3, 2}, {3, 4}, {1, 4}, {1, 2}}));
    EXPECT_EQ(r.GetPoint(0).flag, 0);
    EXPECT_DOUBLE_EQ(r.GetArea(), 4);
    RectanglePoly(CDPoint(1, 4), CDPoint(3, 2), &r);  // clockwise from these corners
    EXPECT_DOUBLE_EQ(r.GetArea(), -4);
    RectanglePoly(CDPoint(0, 0), 2, 4, &r);
    EXPECT_EQ(Coords(r), (XY{{-1, -2}, {1, -2}, {1, 2}, {-1, 2}, {-1, -2}}));
}

TEST(Crossings, LinePolys) {
    CDPoly p = Poly({{9, 9}});
    LinePolyY(UNDEF_VALUE, 0, 1, &p);
    EXPECT_EQ(Coords(p), (XY{{9, 9}}));  // untouched
    LinePolyY(2, 5, 1, &p);
    EXPECT_EQ(Coords(p), (XY{{1, 2}, {5, 2}}));
    LinePolyX(3, 1, 5, &p);
    EXPECT_EQ(Coords(p), (XY{{3, 5}, {3, 1}}));  // downward
    CDLine l;
    LinePolyX(3, 1, 5, &l);
    EXPECT_DOUBLE_EQ(l.start.y, 5);
    EXPECT_DOUBLE_EQ(l.vector.y, -4);
    LinePolyY(1, UNDEF_VALUE, 2, &l);
    EXPECT_FALSE(l.IsValid());
}

TEST(Crossings, Det) {
    EXPECT_DOUBLE_EQ(Det(CDPoint(1, 2), CDPoint(3, 4)), -2);
    EXPECT_EQ(Det(CDPoint(1, 1), CDPoint(1, 1 + 1e-14)), 0.0);
    EXPECT_EQ(Det(CDPoint(1, UNDEF_VALUE), CDPoint(1, 1)), UNDEF_VALUE);
}

TEST(Crossings, GetLineCross) {
    CDLine a(CDPoint(0, 0), CDPoint(2, 2));
    CDLine b(CDPoint(0, 2), CDPoint(2, 0));
    CDPoint x = GetLineCross(&a, &b);
    EXPECT_DOUBLE_EQ(x.x, 1);
    EXPECT_DOUBLE_EQ(x.y, 1);
    // unbounded: crossing outside both segments
    CDLine c(CDPoint(5, 0), CDPoint(5, 1));
    x = GetLineCross(&a, &c);
    EXPECT_DOUBLE_EQ(x.x, 5);
    EXPECT_DOUBLE_EQ(x.y, 5);
    EXPECT_FALSE(GetLineCross(&a, &a).IsValid());
    CDLine parallel(CDPoint(0, 1), CDPoint(1, 2));
    EXPECT_FALSE(GetLineCross(&a, &parallel).IsValid());
    CDLine half(CDPoint(0, 0), CDPoint());
    half.start = CDPoint(1, 0);
    EXPECT_FALSE(GetLineCross(&a, &half).IsValid());
}

TEST(Crossings, CrossPointAryOfPolylines) {
    struct Case {
        const char* name;
        CDPoly a, b;
        XY expected;
    } cases[] = {
        {"simple", Poly({{0, 0}, {2, 2}}), Poly({{0, 2}, {2, 0}}), {{1, 1}}},
        {"end on segment", Poly({{0, 0}, {2, 0}}), Poly({{1, 1}, {1, 0}}), {{1, 0}}},
        {"collinear overlap", Poly({{0, 0}, {2, 0}}), Poly({{1, 0}, {3, 0}}), {}},
        {"order of b", Poly({{0, 0}, {4, 0}}), Poly({{3, -1}, {3, 1}, {1, 1}, {1, -1}}), {{3, 0}, {1, 0}}},
        {"shared vertex merged", Poly({{0, 0}, {1, 1}, {2, 0}}), Poly({{1, 0}, {1, 2}}), {{1, 1}}},
        {"apart", Poly({{0, 0}, {1, 0}}), Poly({{0, 1}, {1, 1}}), {}},
    };
    for (const Case& c : cases) {
        CDPoly out = Poly({{7, 7}});
        CrossPointAry(&c.a, &c.b, &out, 0);
        EXPECT_EQ(Coords(out), c.expected) << c.name;
    }
    CDPoly out = Poly({{7, 7}});
    CrossPointAry(static_cast<const CDPoly*>(nullptr), &cases[0].b, &out, 0);
    EXPECT_EQ(out.GetSize(), 0);
}

TEST(Crossings, ToleranceSnapsOntoEnds) {
    // b stops 1e-4 short of a; with tolerance 1e-3 the crossing snaps onto b's end.
    CDPoly a = Poly({{0, 0}, {2, 0}});
    CDPoly b = Poly({{1, 1}, {1.5, 1e-4}});
    CDPoly out;
    CrossPointAry(&a, &b, &out, 0);
    EXPECT_EQ(out.GetSize(), 0);
    CrossPointAry(&a, &b, &out, 1e-3);
    ASSERT_EQ(out.GetSize(), 1);
    EXPECT_DOUBLE_EQ(out.GetPoint(0).x, 1.5);
    EXPECT_NEAR(out.GetPoint(0).y, 1e-4, 1e-15);
}

TEST(Crossings, CrossPointAryWithSegment) {
    CDPoly zig = Poly({{0, 0}, {1, 2}, {2, 0}, {3, 2}});
    CDLine l(CDPoint(-1, 1), CDPoint(4, 1));
    CDPoly out;
    CrossPointAry(&zig, &l, &out, 0);
    EXPECT_EQ(Coords(out), (XY{{0.5, 1}, {1.5, 1}, {2.5, 1}}));
    EXPECT_EQ(out.GetPoint(1).flag, 0);
}

TEST(Crossings, CrossPointSelf) {
    CDPoly out;
    const CDPoly three = Poly({{0, 0}, {2, 2}, {2, 0}});
    CrossPointSelf(&three, &out);
    EXPECT_EQ(out.GetSize(), 0);
    const CDPoly bow = Poly({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    CrossPointSelf(&bow, &out);
    EXPECT_EQ(Coords(out), (XY{{1, 1}}));
    // touching at the end of a later segment does not count
    const CDPoly touch = Poly({{0, 0}, {2, 0}, {2, 1}, {1, 0}});
    CrossPointSelf(&touch, &out);
    EXPECT_EQ(out.GetSize(), 0);
}

// The crossing rule written out plainly, segment pair by segment pair, without any shortcut.
bool SnapRef(const CDLine& l, CDPoint& x, double tol) {
    if (l.IsOnline(x, tol)) return true;
    bool on = false;
    if (x.Dist(l.GetStartPoint()) <= tol) {
        x = CDPoint(l.GetStartPoint().x, l.GetStartPoint().y);
        on = true;
    }
    if (x.Dist(l.GetEndPoint()) <= tol) {
        x = CDPoint(l.GetEndPoint().x, l.GetEndPoint().y);
        on = true;
    }
    return on;
}

CDPoly ReferenceCrossings(const CDPoly& a, const CDLine& lb, double tol) {
    CDPoly out;
    for (int i = 0; i + 1 < a.GetSize(); ++i) {
        const CDLine la(a.GetPoint(i), a.GetPoint(i + 1));
        if (la.GetLength() == 0.0) continue;
        CDPoint x = GetLineCross(&lb, &la);
        if (!x.IsValid()) continue;
        if (SnapRef(lb, x, tol) && SnapRef(la, x, tol)) out.AddNew(x, 0);
    }
    out.DeleteSamePoint(tol);
    return out;
}

TEST(Crossings, PolylineAndSegmentMatchThePlainRule) {
    // Short and long segments, near misses and ends close to the other line, at several tolerances.
    unsigned seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) & 0xFFFF) / 65535.0;
    };
    for (double tol : {0.0, 1e-6, 1e-3, 0.05}) {
        for (int trial = 0; trial < 200; ++trial) {
            CDPoly a;
            double x = 0;
            for (int k = 0; k < 12; ++k) {
                x += next() * (trial % 2 ? 0.002 : 1.0);
                a.AddNew(x, next() * 2.0 - 1.0);
            }
            const double x0 = next() * x, x1 = next() * x;
            const CDLine lb(CDPoint(x0, next() * 0.1 - 0.05), CDPoint(x1, next() * 0.1 - 0.05));
            CDPoly got;
            CrossPointAry(&a, &lb, &got, tol);
            const CDPoly want = ReferenceCrossings(a, lb, tol == 0.0 ? 1e-9 : tol);
            ASSERT_TRUE(got.IsSame(want)) << "tolerance " << tol << " trial " << trial;
        }
    }
}

TEST(Crossings, NearMissesAtSegmentEndsMatchThePlainRule) {
    // Segments whose ends lie just inside or just outside the tolerance of the other segment,
    // past its ends or beside it, along and across axes, short and long, far from the origin:
    // the crossings must be exactly those of the plain pair-by-pair rule.
    std::mt19937_64 rng(20261214);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double tolerances[] = {0.0, 1e-12, 1e-6, 1e-3, 0.05};
    const double factors[] = {0.0, 0.5, 0.99, 1.0, 1.01, 1.5, 2.0, 3.0};
    const double lengths[] = {1e-6, 1e-3, 0.7, 13.0, 2000.0};
    const double offsets[] = {0.0, 37.25, -1234.5, 98765.4321};
    int collected = 0, pairs = 0;
    for (double tol : tolerances) {
        const double t = tol == 0.0 ? 1e-9 : tol;
        for (int trial = 0; trial < 600; ++trial) {
            const double ox = offsets[trial % 4], oy = offsets[(trial / 4) % 4];
            // b's direction: exactly along an axis, almost along one, or anywhere.
            double angle = unit(rng) * 2.0 * kPi;
            if (trial % 5 == 0) angle = (trial / 5 % 4) * kPi / 2;
            if (trial % 5 == 1) angle = (trial / 5 % 4) * kPi / 2 + (unit(rng) - 0.5) * 1e-12;
            const double lenB = lengths[trial % 5];
            const CDPoint p(ox, oy);
            const CDPoint q(ox + std::cos(angle) * lenB, oy + std::sin(angle) * lenB);
            // a's near end: at an end of b or inside it, moved along and across b by multiples
            // of the tolerance; its far end on either side, or nearly parallel to b.
            const CDPoint u((q.x - p.x) / lenB, (q.y - p.y) / lenB);
            const double along = (trial % 3 == 0) ? 0.0 : (trial % 3 == 1) ? lenB : unit(rng) * lenB;
            const double fa = factors[rng() % 8] * ((rng() & 1) ? 1 : -1);
            const double fc = factors[rng() % 8] * ((rng() & 1) ? 1 : -1);
            const CDPoint nearEnd(p.x + u.x * (along + fa * t) - u.y * fc * t,
                                  p.y + u.y * (along + fa * t) + u.x * fc * t);
            double aAngle = unit(rng) * 2.0 * kPi;
            if (rng() % 4 == 0) aAngle = angle + (unit(rng) - 0.5) * 1e-3;
            const double lenA = lengths[rng() % 5];
            const CDPoint farEnd(nearEnd.x + std::cos(aAngle) * lenA, nearEnd.y + std::sin(aAngle) * lenA);
            CDPoly a;
            if (rng() & 1) {
                a.AddNew(farEnd);
                a.AddNew(nearEnd);
            } else {
                a.AddNew(nearEnd);
                a.AddNew(farEnd);
            }
            a.AddNew(farEnd.x + 1.0, farEnd.y - 3.0);
            const CDPoly b = Poly({p, q});
            CDPoly got;
            CrossPointAry(&a, &b, &got, tol);
            const CDPoly want = ReferenceCrossings(a, CDLine(p, q), t);
            ++pairs;
            collected += want.GetSize();
            ASSERT_EQ(Coords(got), Coords(want)) << "tolerance " << tol << " trial " << trial;
        }
    }
    // The cases must really sit on both sides of the tolerance.
    EXPECT_GT(collected, pairs / 5);
    EXPECT_LT(collected, pairs);
}

// Segments that SegmentsApart sets aside have no crossing, whichever way they are searched, and
// segments just within reach of each other are not set aside.
TEST(Crossings, SegmentsApartCrossNowhere) {
    std::mt19937_64 rng(20261215);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int apart = 0, near = 0;
    for (double tol : {0.0, 1e-6, 0.05}) {
        for (int trial = 0; trial < 3000; ++trial) {
            const double scale = std::pow(10.0, 6.0 * unit(rng) - 3.0);
            const CDPoint p(unit(rng) * scale, unit(rng) * scale);
            const double a = unit(rng) * 2.0 * kPi;
            const CDPoint q(p.x + std::cos(a) * scale, p.y + std::sin(a) * scale);
            // The other segment starts just beyond p's box, by a gap from 1e-14 to 1 of the scale.
            const double gap = scale * std::pow(10.0, -14.0 * unit(rng));
            const CDPoint r(std::max(p.x, q.x) + gap, (trial % 2 ? p.y : q.y) + (unit(rng) - 0.5) * scale);
            const double b = (trial % 3 == 0) ? a : unit(rng) * 2.0 * kPi;
            const CDPoint t(r.x + std::fabs(std::cos(b)) * scale, r.y + std::sin(b) * scale);
            CDLine la, lb;
            la.SetLinePoint(p, q);
            lb.SetLinePoint(r, t);
            if (!SegmentsApart(la, lb, tol)) {
                ++near;
                continue;
            }
            ++apart;
            CDPoly pa, pb, out;
            pa.AddNew(p.x, p.y, 0);
            pa.AddNew(q.x, q.y, 0);
            pb.AddNew(r.x, r.y, 0);
            pb.AddNew(t.x, t.y, 0);
            CrossPointAry(&pa, &lb, &out, tol);
            EXPECT_EQ(out.GetSize(), 0) << trial;
            CrossPointAry(&pb, &la, &out, tol);
            EXPECT_EQ(out.GetSize(), 0) << trial;
            CrossPointAry(&pa, &pb, &out, tol);
            EXPECT_EQ(out.GetSize(), 0) << trial;
        }
    }
    EXPECT_GT(apart, 1000);
    EXPECT_GT(near, 1000);
    CDLine none;
    EXPECT_FALSE(SegmentsApart(none, CDLine(CDPoint(0, 0), CDPoint(1, 1)), 0.0));
}

}  // namespace crossingstest
