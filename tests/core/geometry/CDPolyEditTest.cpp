#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <random>
#include <vector>

#include "core/geometry/CDPoly.h"
#include "platform/IndexError.h"
#include "tests/core/geometry/GeometryTestHelpers.h"

namespace cdpolyedittest {

using namespace geomtest;

void ExpectNear(const CDPoly& p, const XY& expected, double tol = 1e-12) {
    ASSERT_EQ(p.GetSize(), static_cast<int>(expected.size()));
    for (int i = 0; i < p.GetSize(); ++i) {
        EXPECT_NEAR(p.GetPoint(i).x, expected[static_cast<size_t>(i)].first, tol) << "point " << i;
        EXPECT_NEAR(p.GetPoint(i).y, expected[static_cast<size_t>(i)].second, tol) << "point " << i;
    }
}

TEST(CDPolyEdit, InsertCrossPointIntoBoth) {
    CDPoly a = Poly({{0, 0}, {2, 2}});
    CDPoly b = Poly({{0, 2}, {2, 0}});
    a.InsertCrossPoint(&b, true);
    EXPECT_EQ(Coords(a), (XY{{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_EQ(Coords(b), (XY{{0, 2}, {1, 1}, {2, 0}}));
    EXPECT_EQ(Flags(a), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(Flags(b), (std::vector<int>{0, 1, 0}));

    CDPoly c = Poly({{0, 0}, {2, 2}});
    CDPoly d = Poly({{0, 2}, {2, 0}});
    c.InsertCrossPoint(&d, false);
    EXPECT_EQ(c.GetSize(), 3);
    EXPECT_EQ(d.GetSize(), 2);
}

TEST(CDPolyEdit, InsertCrossPointSharedEndOnlyMarks) {
    CDPoly a = Poly({{0, 0}, {2, 2}});
    CDPoly b = Poly({{4, 0}, {2, 2}});
    a.InsertCrossPoint(&b, true);
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(b.GetSize(), 2);
    EXPECT_EQ(Flags(a), (std::vector<int>{0, 1}));
    EXPECT_EQ(Flags(b), (std::vector<int>{0, 1}));
}

TEST(CDPolyEdit, InsertCrossPointTJunctionMarksTheEnd) {
    // b ends on the inside of a: a gets a new joint, b's end is marked, not duplicated.
    CDPoly a = Poly({{0, 0}, {4, 0}});
    CDPoly b = Poly({{1, 3}, {1, 0}});
    a.InsertCrossPoint(&b, true);
    EXPECT_EQ(Coords(a), (XY{{0, 0}, {1, 0}, {4, 0}}));
    EXPECT_EQ(Flags(a), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(Coords(b), (XY{{1, 3}, {1, 0}}));
    EXPECT_EQ(Flags(b), (std::vector<int>{0, 1}));
    // A vertex of a lying on the inside of b's segment: only b gets the new point.
    CDPoly c = Poly({{0, 0}, {1, 1}, {2, 0}});
    CDPoly d = Poly({{0, 1}, {2, 1}});
    c.InsertCrossPoint(&d, true);
    EXPECT_EQ(Coords(c), (XY{{0, 0}, {1, 1}, {2, 0}}));
    EXPECT_EQ(Flags(c), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(Coords(d), (XY{{0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(Flags(d), (std::vector<int>{0, 1, 0}));
}

TEST(CDPolyEdit, InsertCrossPointSeveralOnOneSegment) {
    // One long segment of a crossed by three teeth of b: all three go in, in order along a.
    CDPoly a = Poly({{0, 0}, {10, 0}});
    CDPoly b = Poly({{1, 1}, {2, -1}, {3, 1}, {4, -1}});
    CDPoint* held = a.GetAt(1);
    a.InsertCrossPoint(&b, true);
    ExpectNear(a, XY{{0, 0}, {1.5, 0}, {2.5, 0}, {3.5, 0}, {10, 0}});
    EXPECT_EQ(a.GetAt(4), held);  // the end point object is kept
    EXPECT_EQ(b.GetSize(), 7);
    EXPECT_EQ(Flags(b), (std::vector<int>{0, 1, 0, 1, 0, 1, 0}));
}

TEST(CDPolyEdit, InsertCrossPointSelf) {
    CDPoly closedLine = Poly({{0, 0}, {5, 0}, {5, 5}, {0.0005, 0}});
    closedLine.InsertCrossPointSelf(0);
    EXPECT_EQ(Coords(closedLine), (XY{{0, 0}, {5, 0}, {5, 5}, {0, 0}}));
    EXPECT_EQ(Flags(closedLine), (std::vector<int>{1, 0, 0, 1}));

    CDPoly bow = Poly({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    bow.InsertCrossPoint(nullptr, true);  // null means the line itself
    EXPECT_EQ(Coords(bow), (XY{{0, 0}, {1, 1}, {2, 2}, {2, 0}, {1, 1}, {0, 2}}));
    EXPECT_EQ(Flags(bow), (std::vector<int>{0, 1, 0, 0, 1, 0}));

    // Later segments that cross the first one from its far end towards its start: the joints
    // still follow the first segment from its start.
    CDPoly zig = Poly({{0, 0}, {10, 0}, {10, 2}, {7, -1}, {5, 2}, {3, -1}});
    zig.InsertCrossPointSelf(0);
    const double a = 7 - 2.0 / 3, b = 5 - 4.0 / 3;
    ExpectNear(zig, XY{{0, 0},
                       {b, 0},
                       {a, 0},
                       {8, 0},
                       {10, 0},
                       {10, 2},
                       {8, 0},
                       {7, -1},
                       {a, 0},
                       {5, 2},
                       {b, 0},
                       {3, -1}});
    EXPECT_EQ(Flags(zig), (std::vector<int>{0, 1, 1, 1, 0, 0, 1, 0, 1, 0, 1, 0}));

    CDPoly three = Poly({{0, 0}, {2, 2}, {2, 0}});
    three.InsertCrossPointSelf(0);
    EXPECT_EQ(three.GetSize(), 3);

    // A single point is its own first and last point: a closed line, marked as a joint.
    CDPoly one = Poly({{3, 4}});
    one.InsertCrossPointSelf(0);
    EXPECT_EQ(Coords(one), (XY{{3, 4}}));
    EXPECT_EQ(Flags(one), (std::vector<int>{1}));
    CDPoly none;
    none.InsertCrossPointSelf(0);
    EXPECT_EQ(none.GetSize(), 0);
}

// The self-crossing walk as first written: each crossing of the visited segment goes in right
// after the last point inserted for that visit. Reports whether the visit had met a vertex or a
// crossing before, the only case in which the ordered insertion may place a point differently.
void PlainSelfCrossings(CDPoly& p, bool& reordered) {
    const int n0 = p.GetSize();
    if (n0 == 0) return;
    CDPoint* first = p.GetAt(0);
    CDPoint* last = p.GetAt(n0 - 1);
    if (GetDistance(*first, *last) < 0.001) {
        last->x = first->x;
        last->y = first->y;
        first->flag = last->flag = 1;
        return;
    }
    if (n0 < 4) return;
    for (int i = 0; i < p.GetSize() - 3; ++i) {
        CDPoint* pa = p.GetAt(i);
        CDPoint* pb = p.GetAt(i + 1);
        int events = 0;
        for (int j = i + 2; j < p.GetSize() - 1;) {
            CDPoint* pj = p.GetAt(j);
            CDPoint* pj1 = p.GetAt(j + 1);
            if (*pa == *pj || *pa == *pj1) {
                pa->flag = 1;
                (*pa == *pj ? pj : pj1)->flag = 1;
                ++i, j += 2, ++events;
            } else if (*pb == *pj || *pb == *pj1) {
                pb->flag = 1;
                (*pb == *pj ? pj : pj1)->flag = 1;
                ++i, j += 2, ++events;
            } else if (CDPoint c; CrossLL(0.0, pa, pb, pj, pj1, c) == 3) {
                if (events > 0) reordered = true;
                p.InsertAtNew(j + 1, c, 1);
                p.InsertAtNew(i + 1, c, 1);
                ++i, j += 3, ++events;
            } else {
                ++j;
            }
        }
    }
}

TEST(CDPolyEdit, InsertCrossPointSelfKeepsThePlainWalkForSingleCrossings) {
    // Random open lines, some on a whole-metre grid so that vertices meet: wherever no visited
    // segment meets more than one thing, the result is exactly that of the plain walk.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> grid(0, 6);
    std::uniform_real_distribution<double> any(0.0, 6.0);
    int compared = 0, withCrossings = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        CDPoly line;
        const int n = 4 + trial % 7;
        for (int k = 0; k < n; ++k) {
            if (trial % 3 == 0)
                line.AddNew(grid(rng), grid(rng));
            else
                line.AddNew(any(rng), any(rng));
        }
        if (line.GetStartPoint() == line.GetEndPoint()) continue;
        CDPoly plain(line);
        bool reordered = false;
        PlainSelfCrossings(plain, reordered);
        if (reordered) continue;
        line.InsertCrossPointSelf(0);
        ++compared;
        if (line.GetSize() > n) ++withCrossings;
        ASSERT_EQ(Coords(line), Coords(plain)) << "trial " << trial;
        ASSERT_EQ(Flags(line), Flags(plain)) << "trial " << trial;
    }
    EXPECT_GT(compared, 1500);
    EXPECT_GT(withCrossings, 300);
}

TEST(CDPolyEdit, InsertOnlinePoint) {
    CDPoly a = Poly({{0, 0}, {10, 0}});
    CDPoly b = Poly({{1, 0}, {3, 0.0005}, {5, 0.5}, {7, 0.002}, {10, 0.0001}});
    a.InsertOnlinePoint(&b);
    // (1, 0) lies on the line (distance 0); (3, 0.0005) lies within 1 mm; the last point is skipped.
    EXPECT_EQ(Coords(a), (XY{{0, 0}, {3, 0.0005}, {10, 0}}));
    EXPECT_EQ(a.GetPoint(1).flag, 1);
    a.InsertOnlinePoint(&a);
    EXPECT_EQ(a.GetSize(), 3);
}

TEST(CDPolyEdit, DeleteSamePoint) {
    CDPoly a = Poly({{0, 0}, {0, 0}, {0, 0}, {1, 0}});
    a.DeleteSamePoint(0);
    EXPECT_EQ(Coords(a), (XY{{0, 0}, {1, 0}}));
    CDPoly b = Poly({{0, 0, 5}, {0.0004, 0, 6}, {0.0008, 0}, {1, 0}});
    CDPoint* first = b.GetAt(0);
    b.DeleteSamePoint(0.001);  // a run shrinks to its first point
    EXPECT_EQ(Coords(b), (XY{{0, 0}, {1, 0}}));
    EXPECT_EQ(b.GetAt(0), first);
    CDPoly c = Poly({{1, 1}, {0, 0}, {1, 1.0000000001}, {2, 2}});
    c.DeleteSamePoint(c.GetPoint(0), 0);
    EXPECT_EQ(Coords(c), (XY{{0, 0}, {2, 2}}));
    c.DeleteSamePoint(*c.GetAt(1), 0);  // a point of the line itself
    EXPECT_EQ(Coords(c), (XY{{0, 0}}));
    c.DeleteSamePoint(CDPoint(), 0);
    EXPECT_EQ(c.GetSize(), 1);
}

TEST(CDPolyEdit, CutPolyByIndexMovesPoints) {
    CDPoly a = Poly({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    a.header = 2;
    CDPoint* moved = a.GetAt(2);
    CDPoly out = Poly({{-1, 0}});
    EXPECT_EQ(a.CutPoly(2, &out), 2);
    EXPECT_EQ(Coords(a), (XY{{0, 0}, {1, 0}}));
    EXPECT_EQ(Coords(out), (XY{{-1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(out.GetAt(1), moved);  // the same object, now owned by out
    EXPECT_EQ(out.header, 2);
    EXPECT_EQ(a.CutPoly(2, &out), 0);
    EXPECT_THROW(a.CutPoly(-1, &out), CIndexError);
}

TEST(CDPolyEdit, CutPolyBetweenPoints) {
    const CDPoly line = Poly({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    struct Case {
        const char* name;
        CDPoint p1, p2;
        XY expected;
    } cases[] = {
        {"reversed order", {2.5, 0}, {0.5, 0}, {{0.5, 0}, {1, 0}, {2, 0}, {2.5, 0}}},
        {"same segment", {0.7, 0}, {0.2, 0}, {{0.2, 0}, {0.7, 0}}},
        {"on vertices", {1, 0}, {3, 0}, {{1, 0}, {2, 0}, {3, 0}}},
        {"whole line", {0, 0}, {3, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"first point off the line", {0.5, 1}, {2.5, 0}, {}},
        {"second point off the line", {0.5, 0}, {2.5, 1}, {}},
    };
    for (const Case& c : cases) {
        CDPoly out = Poly({{9, 9}});
        line.CutPoly(c.p1, c.p2, &out);
        EXPECT_EQ(Coords(out), c.expected) << c.name;
    }
    // A line running right to left: the piece follows the line's direction.
    const CDPoly back = Poly({{3, 0, 1}, {2, 0, 1}, {1, 0, 1}, {0, 0, 1}});
    CDPoly out;
    back.CutPoly(CDPoint(0.5, 0), CDPoint(2.5, 0), &out);
    EXPECT_EQ(Coords(out), (XY{{2.5, 0}, {2, 0}, {1, 0}, {0.5, 0}}));
    EXPECT_EQ(Flags(out), (std::vector<int>{0, 0, 0, 0}));
}

TEST(CDPolyEdit, AddPoly) {
    CDPoly a = Poly({{0, 0}});
    CDPoly b = Poly({{1, 1, 3}, {2, 2}});
    a.AddPoly(&b, true);
    EXPECT_EQ(Coords(a), (XY{{0, 0}, {2, 2}, {1, 1}}));
    EXPECT_EQ(a.GetPoint(2).flag, 3);
    a.AddPoly(&a, false);
    EXPECT_EQ(a.GetSize(), 6);
}

TEST(CDPolyEdit, TrimPoint) {
    const CDPoly wall = Poly({{0, 0}, {0, 10}, {5, 10}});
    CDPoint cross;
    double distance = 0;
    // The ray from a through b reaches the wall beyond b.
    int r = wall.TrimPoint(CDPoint(4, 5), CDPoint(2, 5), cross, distance);
    EXPECT_EQ(r, 0);
    EXPECT_DOUBLE_EQ(cross.x, 0);
    EXPECT_DOUBLE_EQ(cross.y, 5);
    EXPECT_DOUBLE_EQ(distance, 2);
    // Pointing away: the crossing lies behind b, nearer to a.
    r = wall.TrimPoint(CDPoint(2, 5), CDPoint(4, 5), cross, distance);
    EXPECT_EQ(r, -1);
    // b on the last point.
    r = wall.TrimPoint(CDPoint(5, 0), CDPoint(5, 10), cross, distance);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(distance, 0);
    CDPoint untouched(7, 7);
    double d = 3;
    EXPECT_EQ(Poly({{0, 0}}).TrimPoint(CDPoint(0, 0), CDPoint(1, 1), untouched, d), -1);
    EXPECT_EQ(d, 3);
}

TEST(CDPolyEdit, TrimStartPoint) {
    CDPoly a = Poly({{0, 0, 0}, {1, 0, 1}, {2, 0, 0}, {3, 0, 1}, {4, 0, 0}});
    a.TrimStartPoint();
    EXPECT_EQ(Coords(a), (XY{{1, 0}, {2, 0}, {3, 0}}));
    CDPoly b = Poly({{0, 0, 0}, {1, 0, 0}});
    b.TrimStartPoint();
    EXPECT_EQ(b.GetSize(), 2);
}

TEST(CDPolyEdit, CreateBaseLine) {
    const CDPoly ground = Poly({{0, 2}, {5, 0}, {10, 3}});
    CDPoly out;
    ground.CreateBaseLine(-5, &out);
    EXPECT_EQ(Coords(out), (XY{{0, 2}, {0, -5}, {10, -5}, {10, 3}}));
    ground.CreateBaseLine(1, &out);
    EXPECT_EQ(Coords(out), (XY{{0, 2}, {0, 0}, {10, 0}, {10, 3}}));
    // The lowest point at the left end is not repeated.
    Poly({{0, 0}, {10, 3}}).CreateBaseLine(5, &out);
    EXPECT_EQ(Coords(out), (XY{{0, 0}, {10, 0}, {10, 3}}));
    CDPoly().CreateBaseLine(0, &out);
    EXPECT_EQ(out.GetSize(), 0);
}

TEST(CDPolyEdit, SetVertexRoundAndRotate) {
    CDPoly a = Poly({{1.0004, 2.0005, 3}, {CDPoint()}});
    a.SetVertexRound(0.001);
    EXPECT_DOUBLE_EQ(a.GetPoint(0).x, 1.0);
    EXPECT_DOUBLE_EQ(a.GetPoint(0).y, 2.001);
    EXPECT_EQ(a.GetPoint(0).flag, 3);
    EXPECT_FALSE(a.GetPoint(1).IsValid());

    CDPoly b = Poly({{2, 1, 1}});
    b.Rotate(kPi / 2, CDPoint(1, 1));
    EXPECT_NEAR(b.GetPoint(0).x, 1, 1e-15);
    EXPECT_NEAR(b.GetPoint(0).y, 2, 1e-15);
    EXPECT_EQ(b.GetPoint(0).flag, 0);
}

TEST(CDPolyEdit, OverHang) {
    struct Case {
        CDPoly p;
        bool over;
        double lo, hi;
    } cases[] = {
        {Poly({{0, 0}, {2, 1}, {1, 2}, {3, 3}}), true, 1, 2},
        {Poly({{3, 3}, {1, 2}, {2, 1}, {0, 0}}), true, 1, 2},  // taken left to right
        {Poly({{3, 0}, {2, 0}, {0, 0}}), false, UNDEF_VALUE, UNDEF_VALUE},
        {Poly({{0, 0}, {2, 1}, {1, 2}}), true, UNDEF_VALUE, 2},  // never turns forward
        {Poly({{0, 0}, {1, 1}, {1, 2}, {2, 2}}), false, UNDEF_VALUE, UNDEF_VALUE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.p.IsOverHang(), c.over);
        double lo = 0, hi = 0;
        c.p.GetOverlapRangeX(lo, hi);
        EXPECT_EQ(lo, c.lo);
        EXPECT_EQ(hi, c.hi);
    }
}

TEST(CDPolyEdit, DistancePoly) {
    struct Case {
        const char* name;
        CDPoly p;
        double distance;
        bool left;
        XY expected;
    } cases[] = {
        {"straight", Poly({{0, 0}, {10, 0}}), 1, true, {{0, 1}, {10, 1}}},
        {"inner corner", Poly({{0, 0}, {10, 0}, {10, 10}}), 1, true, {{0, 1}, {9, 1}, {9, 10}}},
        {"outer corner", Poly({{0, 0}, {10, 0}, {10, 10}}), 1, false, {{0, -1}, {10, -1}, {11, 0}, {11, 10}}},
        {"negative distance", Poly({{0, 0}, {10, 0}}), -1, true, {{0, -1}, {10, -1}}},
        // A short middle segment swallowed by the offset of its neighbours.
        {"narrow step",
         Poly({{0, 0}, {10, 0}, {10, 0.5}, {20, 0.5}}),
         1,
         true,
         {{0, 1}, {10, 1}, {10, 1.5}, {20, 1.5}}},
        // A short last segment whose offset lies within the distance is dropped.
        {"short end", Poly({{0, 0}, {10, 0}, {10, 0.5}}), 1, true, {{0, 1}, {10, 1}}},
        {"short start", Poly({{10, 0.5}, {10, 0}, {0, 0}}), 1, false, {{10, 1}, {0, 1}}},
    };
    for (const Case& c : cases) {
        CDPoly out = Poly({{7, 7}});
        c.p.DistancePoly(c.distance, c.left, &out);
        SCOPED_TRACE(c.name);
        ExpectNear(out, c.expected);
    }
    CDPoly a = Poly({{0, 0, 3}, {1, 1}});
    a.header = 4;
    CDPoly out;
    a.DistancePoly(0, true, &out);
    EXPECT_TRUE(out.IsSame(a));
    EXPECT_EQ(out.header, 4);
    EXPECT_EQ(out.GetPoint(0).flag, 3);
    a.DistancePoly(UNDEF_VALUE, true, &out);
    EXPECT_EQ(out.GetSize(), 0);
}

}  // namespace cdpolyedittest
