/*
 * Tests the polyline container, which holds CDPoint objects by pointer. The tests check which
 * calls hand out the stored objects, how inserts, reverses, sorts and copies keep or move those
 * objects, and the exact byte layout of the record. The rest covers geometry read from the points:
 * segments with and without the closing one, extents, interpolated x and y, points at a distance
 * along the line, signed area, nearest points and comparisons within a tolerance. Poly builds a
 * polyline from x, y and optional flag, and Coords reads it back as pairs; default CDPoint entries
 * put undefined points into several lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "core/geometry/CDPoly.h"
#include "platform/Archive.h"
#include "platform/IndexError.h"
#include "tests/core/geometry/GeometryTestHelpers.h"

namespace cdpolytest {

using namespace geomtest;

// The pointers returned by AddNew and InsertAtNew are the stored objects themselves; insert
// indices clamp (-5 to the front, 99 to the end), and InsertAtNew without data gives an undefined
// point.
TEST(CDPoly, OwnershipAndIdentity) {
    CDPoly p;
    CDPoint* a = p.AddNew(1, 1);
    CDPoint* b = p.AddNew(CDPoint(2, 2), 3);
    CDPoint* c = p.InsertAtNew(-5, CDPoint(0, 0), 1);
    CDPoint* d = p.InsertAtNew(99);
    ASSERT_EQ(p.GetSize(), 4);
    EXPECT_EQ(p.GetAt(0), c);
    EXPECT_EQ(p.GetAt(1), a);
    EXPECT_EQ(p.GetAt(2), b);
    EXPECT_EQ(p.GetAt(3), d);
    EXPECT_EQ(b->flag, 3);
    EXPECT_FALSE(d->IsValid());

    // Reverse exchanges contents: the objects stay in their slots.
    p.Reverse();
    // Slot 0 still holds c, but c now carries d's undefined contents, and d carries c's (0, 0)
    // with flag 1.
    EXPECT_EQ(p.GetAt(0), c);
    EXPECT_FALSE(c->IsValid());
    EXPECT_DOUBLE_EQ(d->x, 0);
    EXPECT_EQ(d->flag, 1);

    // Inserting keeps earlier pointers valid and pointing at the same values.
    for (int i = 0; i < 50; ++i)
        p.InsertAtNew(1, CDPoint(i, i), 0);
    EXPECT_DOUBLE_EQ(a->x, 2);  // after the reverse, a holds what b held
    // Fifty inserts at index 1 push d to the end without replacing its object, so the old pointer
    // still matches the last slot.
    EXPECT_EQ(p.GetAt(p.GetSize() - 1), d);

    // Reads, removals and SetAtNew accept 0 to GetSize()-1; -1 and GetSize() each throw
    // CIndexError.
    EXPECT_THROW(p.GetAt(-1), CIndexError);
    EXPECT_THROW(p.GetAt(p.GetSize()), CIndexError);
    EXPECT_THROW(p.RemoveAt(p.GetSize()), CIndexError);
    EXPECT_THROW(p.SetAtNew(p.GetSize()), CIndexError);
}

// SetSize creates slots that hold null pointers until SetAtNew fills them; GetPoint on such a slot
// returns an undefined point instead of reading through null.
TEST(CDPoly, SetSizeThenSetAtNew) {
    CDPoly p;
    p.SetSize(3);
    EXPECT_EQ(p.GetSize(), 3);
    EXPECT_EQ(p.GetAt(1), nullptr);
    EXPECT_FALSE(p.GetPoint(1).IsValid());  // an empty slot reads undefined
    for (int i = 0; i < 3; ++i)
        p.SetAtNew(i)->SetData(i, 2 * i, 0);
    EXPECT_EQ(Coords(p), (XY{{0, 0}, {1, 2}, {2, 4}}));
    // Shrinking to 1 keeps only the first slot, and a negative size throws.
    p.SetSize(1);
    EXPECT_EQ(p.GetSize(), 1);
    EXPECT_THROW(p.SetSize(-1), CIndexError);
}

// RemoveAll(false) empties the list without deleting the points, so the test deletes both itself.
TEST(CDPoly, RemoveAllWithoutDeletingHandsThePointsOver) {
    CDPoly p = Poly({{1, 1}, {2, 2}});
    CDPoint* a = p.GetAt(0);
    CDPoint* b = p.GetAt(1);
    p.RemoveAll(false);
    EXPECT_EQ(p.GetSize(), 0);
    EXPECT_DOUBLE_EQ(b->y, 2);  // still alive: the caller owns them now
    delete a;
    delete b;
}

// Copy with false takes header, area and closed but leaves the points; with true it also replaces
// the points with new objects of equal value.
TEST(CDPoly, CopyCarriesHeaderAndPoints) {
    CDPoly a = Poly({{0, 0, 1}, {1, 0, 0}, {1, 1, 2}});
    a.header = 2;
    a.area = 3.5;
    a.closed = 1;
    CDPoly b = Poly({{9, 9}});
    b.Copy(&a, false);
    EXPECT_EQ(b.header, 2);
    EXPECT_EQ(b.closed, 1);
    EXPECT_EQ(b.GetSize(), 1);  // points untouched
    b.Copy(&a, true);
    EXPECT_TRUE(b.IsSame(&a, true));
    EXPECT_EQ(b.GetPoint(2).flag, 2);
    EXPECT_NE(b.GetAt(0), a.GetAt(0));

    CDPoly r;
    // CopyRev reverses the order and keeps each flag with its point, so (1, 1) with flag 2 comes
    // first.
    r.CopyRev(&a, true);
    EXPECT_EQ(Coords(r), (XY{{1, 1}, {1, 0}, {0, 0}}));
    EXPECT_EQ(r.GetPoint(0).flag, 2);
    EXPECT_EQ(r.header, 2);

    CDPoly c(a);  // value copies are deep
    c.GetAt(0)->x = 5;
    EXPECT_DOUBLE_EQ(a.GetPoint(0).x, 0);
    const CDPoly& same = c;  // assigned to itself, it keeps its points
    c = same;
    EXPECT_EQ(c.GetSize(), 3);
}

TEST(CDPoly, StoredRecordLayout) {
    CDPoly a = Poly({{1, 2, 1}, {3, 4, 0}});
    a.header = 7;
    a.area = -2.5;
    a.closed = 1;
    CArchive out;
    a.Store(out);
    const std::vector<uint8_t>& bytes = out.GetBuffer();
    // The layout is an int32 header, a double area, an int32 closed, an int32 count, then 20 bytes
    // per point (two doubles and an int32 flag); for two points that is 4 + 8 + 4 + 4 + 40 = 60
    // bytes.
    ASSERT_EQ(bytes.size(), 4u + 8u + 4u + 4u + 2u * 20u);
    // The checks on single bytes hold because the archive writes integers low byte first.
    EXPECT_EQ(bytes[0], 7);
    EXPECT_EQ(bytes[12], 1);  // closed flag after the 8-byte area
    EXPECT_EQ(bytes[16], 2);  // count

    // The same layout written by hand loads into a polyline that still holds a point.
    CArchive hand;
    hand << int32_t{7} << -2.5 << int32_t{1} << int32_t{2} << 1.0 << 2.0 << int32_t{1} << 3.0 << 4.0
         << int32_t{0};
    EXPECT_EQ(hand.GetBuffer(), bytes);
    CDPoly b = Poly({{-1, -1}});
    CArchive in(bytes);
    // Load appends the stored points after the (-1, -1) already held, but overwrites header, area
    // and closed.
    b.Load(in);
    EXPECT_EQ(b.header, 7);
    EXPECT_EQ(b.area, -2.5);
    EXPECT_EQ(b.closed, 1);
    EXPECT_EQ(Coords(b), (XY{{-1, -1}, {1, 2}, {3, 4}}));
    EXPECT_EQ(b.GetPoint(1).flag, 1);
}

// A count of one million with a single double behind it must throw before any point is added.
TEST(CDPoly, LoadRejectsImplausibleCount) {
    CArchive hand;
    hand << int32_t{0} << 0.0 << int32_t{0} << int32_t{1000000} << 1.0;
    CArchive in(hand.GetBuffer());
    CDPoly p;
    EXPECT_THROW(p.Load(in), CArchiveException);
    EXPECT_EQ(p.GetSize(), 0);
}

// Segment i runs from point i to point i+1. Index n-1 is valid only when the polyline is closed,
// and then it joins the last point back to the first.
TEST(CDPoly, Segments) {
    CDPoly p = Poly({{0, 0, 4}, {3, 0}, {3, 4}});
    EXPECT_EQ(p.GetLine(0).start.flag, 4);
    EXPECT_FALSE(p.GetLine(2).IsValid());
    EXPECT_FALSE(p.GetLine(-1).IsValid());
    EXPECT_DOUBLE_EQ(p.GetEndLine().start.x, 3);
    EXPECT_DOUBLE_EQ(p.GetEndLine().start.y, 0);
    // The open length is 3 + 4 = 7; closing adds the 5 from (3, 4) back to (0, 0), giving 12.
    EXPECT_DOUBLE_EQ(p.GetLength(), 7);
    p.closed = 1;
    const CDLine closing = p.GetLine(2);
    EXPECT_DOUBLE_EQ(closing.start.y, 4);
    EXPECT_DOUBLE_EQ(closing.GetEndPoint().x, 0);
    EXPECT_DOUBLE_EQ(p.GetEndLine().start.y, 4);
    EXPECT_DOUBLE_EQ(p.GetLength(), 12);
    // (1.5, 2) lies only on the closing segment, so it is on the line just while closed; once
    // open, GetAngle finds no segment and returns UNDEF_VALUE.
    EXPECT_TRUE(p.IsOnline(CDPoint(1.5, 2)));
    p.closed = 0;
    EXPECT_FALSE(p.IsOnline(CDPoint(1.5, 2)));
    EXPECT_EQ(p.GetAngle(CDPoint(1.5, 2)), UNDEF_VALUE);
    // On the vertical segment from (3, 0) to (3, 4) the angle is pi/2.
    EXPECT_DOUBLE_EQ(p.GetAngle(CDPoint(3, 2)), kPi / 2);

    // The first segment that holds the point, else the final one.
    EXPECT_DOUBLE_EQ(p.GetLine(CDPoint(3, 0)).start.x, 0);
    // (9, 9) lies on no segment, so the final one, starting at (3, 0), is returned.
    EXPECT_DOUBLE_EQ(p.GetLine(CDPoint(9, 9)).start.y, 0);
    EXPECT_DOUBLE_EQ(p.GetLine(CDPoint(9, 9)).start.x, 3);
    // A single point has no segment, and an empty polyline has no end line.
    EXPECT_FALSE(Poly({{1, 1}}).GetLine(CDPoint(1, 1)).IsValid());
    EXPECT_FALSE(CDPoly().GetEndLine().IsValid());

    // A vertex matches within a tolerance between 9e-6 and 1e-5: 0.000009 off finds index 1, while
    // 0.00001 off finds none.
    EXPECT_EQ(p.GetID(CDPoint(3, 0.000009)), 1);
    EXPECT_EQ(p.GetID(CDPoint(3, 0.00001)), -1);
    // Index 3 is past three points, and GetPoint returns an undefined point instead of throwing.
    EXPECT_FALSE(p.GetPoint(3).IsValid());
}

TEST(CDPoly, Extent) {
    // The undefined first point is skipped; among equal coordinates the lower index is reported,
    // as the flags show (x 1 gives flag 1 over 2, y 5 gives flag 1 over 3).
    CDPoly p = Poly({{CDPoint()}, {1, 5, 1}, {1, -2, 2}, {4, 5, 3}, {4, -2, 4}});
    CDPoint l, r, t, b;
    p.GetRangePoint(l, r, t, b);
    EXPECT_EQ(l.flag, 1);  // first point found wins ties
    EXPECT_EQ(r.flag, 3);
    EXPECT_EQ(t.flag, 1);
    EXPECT_EQ(b.flag, 2);
    double lo, hi;
    p.GetRangeY(lo, hi);
    EXPECT_EQ(lo, -2);
    EXPECT_EQ(hi, 5);
    // The height is the y range 5 - (-2) = 7.
    EXPECT_DOUBLE_EQ(p.GetHeight(), 7);

    // With no points, GetRangePoint leaves its outputs alone, while Left, GetHeight and GetRangeX
    // report undefined.
    CDPoly empty;
    CDPoint keep(7, 7);
    empty.GetRangePoint(keep, keep, keep, keep);
    EXPECT_DOUBLE_EQ(keep.x, 7);  // outputs untouched
    EXPECT_FALSE(empty.Left().IsValid());
    EXPECT_EQ(empty.GetHeight(), UNDEF_VALUE);
    empty.GetRangeX(lo, hi);
    EXPECT_EQ(lo, UNDEF_VALUE);
    EXPECT_EQ(hi, UNDEF_VALUE);
}

TEST(CDPoly, Order) {
    CDPoly a = Poly({{2, 0}, {0, 0}});
    // (2, 0) to (0, 0) already runs right to left, so RightToLeft leaves it, and LeftToRight
    // reverses it.
    a.RightToLeft();
    EXPECT_EQ(Coords(a), (XY{{2, 0}, {0, 0}}));
    a.LeftToRight();
    EXPECT_EQ(Coords(a), (XY{{0, 0}, {2, 0}}));
    CDPoly ring = Poly({{0, 0}, {1, 0}, {1, 1}, {0, 0}});
    ring.RightToLeft();  // ends share x: always reversed
    EXPECT_EQ(Coords(ring), (XY{{0, 0}, {1, 1}, {1, 0}, {0, 0}}));

    CDPoly s = Poly({{3, 1}, {1, 3}, {2, 2}, {1, 5}});
    CDPoint* first = s.GetAt(0);
    // Sorting ascending by x moves the pointers, so the object that held (3, 1) ends in the last
    // slot.
    s.SortArrayX(true);
    EXPECT_EQ(s.GetAt(3), first);  // pointers move with their points
    EXPECT_DOUBLE_EQ(s.GetPoint(0).x, 1);
    EXPECT_DOUBLE_EQ(s.GetPoint(2).x, 2);
    // Sorting descending by y gives 5, 3, 2, 1 and carries x with each value.
    s.SortArrayY(false);
    EXPECT_EQ(Coords(s), (XY{{1, 5}, {1, 3}, {2, 2}, {3, 1}}));
}

TEST(CDPoly, MoveAndRightUpper) {
    CDPoly p = Poly({{0, 0}, {1, 1}});
    p.Move(1, 2);
    EXPECT_EQ(Coords(p), (XY{{1, 2}, {2, 3}}));
    // An UNDEF_VALUE offset makes Move change nothing.
    p.Move(UNDEF_VALUE, 1);
    EXPECT_EQ(Coords(p), (XY{{1, 2}, {2, 3}}));
    // A list that holds an undefined point is left entirely unmoved, including its defined points.
    CDPoly q = Poly({{0, 0}, {CDPoint()}});
    q.Move(1, 1);
    EXPECT_DOUBLE_EQ(q.GetPoint(0).x, 0);

    // An empty list counts as right-upper; otherwise the right end must be at least as high as the
    // left end, whichever end is stored first.
    EXPECT_TRUE(CDPoly().IsRightUpper());
    EXPECT_TRUE(Poly({{5, 1}, {0, 0}}).IsRightUpper());  // measured from the left end
    EXPECT_FALSE(Poly({{5, 0}, {0, 1}}).IsRightUpper());
    EXPECT_TRUE(Poly({{0, 0}, {5, 0}}).IsRightUpper());
}

// GetY interpolates on the segment that covers x; 1.5 is halfway from (1, 2) to (2, 0), giving 1,
// and x outside 0 to 2, even by 1e-12, is undefined.
TEST(CDPoly, ValuesAtXAndY) {
    CDPoly p = Poly({{0, 0}, {1, 2}, {2, 0}});
    struct Case {
        double x, y;
    } cases[] = {{0.5, 1}, {1, 2}, {0, 0}, {2, 0}, {1.5, 1}, {3, UNDEF_VALUE}, {-1e-12, UNDEF_VALUE}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(p.GetY(c.x), c.y) << c.x;

    // At x = 1 the vertical pair (1, 2)-(1, 5) gives several y values: GetY and GetYmin take 2,
    // and GetYmax takes 5. At 1.5 only the segment (1, 5)-(2, 0) applies, giving 5 - 0.5 * 5 =
    // 2.5.
    CDPoly v = Poly({{0, 0}, {1, 2}, {1, 5}, {2, 0}});
    EXPECT_DOUBLE_EQ(v.GetY(1), 2);
    EXPECT_DOUBLE_EQ(v.GetYmax(1), 5);
    EXPECT_DOUBLE_EQ(v.GetYmin(1), 2);
    EXPECT_DOUBLE_EQ(v.GetYmin(1.5), 2.5);

    // y = 1 crosses (0, 0)-(2, 2) at x 1 and (2, 2)-(4, 0) at x 3; GetX and GetXmin give 1,
    // GetXmax gives 3, and y = 3 is above the peak.
    CDPoly w = Poly({{0, 0}, {2, 2}, {4, 0}});
    EXPECT_DOUBLE_EQ(w.GetX(1), 1);
    EXPECT_DOUBLE_EQ(w.GetXmax(1), 3);
    EXPECT_DOUBLE_EQ(w.GetXmin(1), 1);
    EXPECT_EQ(w.GetX(3), UNDEF_VALUE);
    EXPECT_EQ(Poly({{0, 1}, {4, 1}}).GetX(1), UNDEF_VALUE);  // horizontal pairs are skipped
    EXPECT_EQ(CDPoly().GetY(0), UNDEF_VALUE);
}

// A distance of 1.5 lands halfway up the second segment at (1, 0.5), as a new point with flag 0.
// Within a small distance of a vertex (0.0002 here), the stored vertex comes back with its flag.
TEST(CDPoly, DistancePoint) {
    CDPoly p = Poly({{0, 0, 1}, {1, 0, 2}, {1, 1, 3}});
    CDPoint a = p.GetDistancePoint(1.5);
    EXPECT_DOUBLE_EQ(a.x, 1);
    EXPECT_DOUBLE_EQ(a.y, 0.5);
    EXPECT_EQ(a.flag, 0);
    CDPoint v = p.GetDistancePoint(1.0002);
    EXPECT_EQ(v.x, 1);
    EXPECT_EQ(v.y, 0);
    EXPECT_EQ(v.flag, 2);  // the vertex as stored
    EXPECT_EQ(p.GetDistancePoint(0.0001).flag, 1);
    EXPECT_EQ(p.GetDistancePoint(1.9999).flag, 3);
    // Past the total length of 2 there is no point even with extension. Before the start,
    // extension continues the first segment backwards to (-1, 0).
    EXPECT_FALSE(p.GetDistancePoint(5).IsValid());
    EXPECT_FALSE(p.GetDistancePoint(5, true).IsValid());
    CDPoint b = p.GetDistancePoint(-1, true);
    EXPECT_DOUBLE_EQ(b.x, -1);
    EXPECT_DOUBLE_EQ(b.y, 0);
    EXPECT_FALSE(p.GetDistancePoint(-1).IsValid());
    // With the third argument, 1.23456 comes out as 1.235, rounded to three decimals.
    CDPoint r = Poly({{0, 0}, {3, 0}}).GetDistancePoint(1.23456, false, true);
    EXPECT_DOUBLE_EQ(r.x, 1.235);
    // A single point has no length to walk along.
    EXPECT_FALSE(Poly({{0, 0}}).GetDistancePoint(0).IsValid());
    // a repeated first vertex does not divide by zero when extending backwards
    EXPECT_FALSE(std::isnan(Poly({{0, 0}, {0, 0}, {1, 0}}).GetDistancePoint(-1, true).x));
}

// GetArea sums x_i*y_{i+1} - x_{i+1}*y_i over consecutive points, halves the sum and also stores
// it in area. Counterclockwise gives a positive result. For (1, 0), (2, 1), (0, 1) the terms are 1
// and 2, which halve to 1.5, since nothing joins the last point back to the first.
TEST(CDPoly, Area) {
    struct Case {
        CDPoly p;
        double area;
    } cases[] = {
        {Poly({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}), 1},
        {Poly({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}), -1},
        {Poly({{1, 0}, {2, 1}, {0, 1}, {1, 0}}), 1},
        {Poly({{1, 0}, {2, 1}, {0, 1}}), 1.5},  // no closing term
        {Poly({{1, 0}}), 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.p.GetArea(), c.area);
        EXPECT_DOUBLE_EQ(c.p.area, c.area);
    }
}

// GetNearPoint projects onto each segment. A foot inside a segment is a new point with flag 0,
// while a foot at a vertex returns that vertex with its flag, along with the segment index and the
// distance.
TEST(CDPoly, NearPoint) {
    CDPoly p = Poly({{0, 0, 5}, {1, 0}});
    int index = 9;
    double d = 0;
    CDPoint n = p.GetNearPoint(CDPoint(0.5, 3), index, d);
    EXPECT_DOUBLE_EQ(n.x, 0.5);
    EXPECT_DOUBLE_EQ(n.y, 0);
    EXPECT_EQ(n.flag, 0);
    EXPECT_EQ(index, 0);
    EXPECT_DOUBLE_EQ(d, 3);
    n = p.GetNearPoint(CDPoint(-1, 0), index, d);
    EXPECT_DOUBLE_EQ(n.x, 0);
    EXPECT_EQ(n.flag, 5);
    EXPECT_EQ(index, 0);
    EXPECT_DOUBLE_EQ(d, 1);
    // (2.5, 1) is 0.5 from segment 1, at (2, 1).
    n = Poly({{0, 0}, {2, 0}, {2, 2}}).GetNearPoint(CDPoint(2.5, 1), index, d);
    EXPECT_EQ(index, 1);
    EXPECT_DOUBLE_EQ(n.x, 2);
    EXPECT_DOUBLE_EQ(n.y, 1);
    // An empty list sets the index to -1 and the distance to UNDEF_VALUE.
    n = CDPoly().GetNearPoint(CDPoint(0, 0), index, d);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(d, UNDEF_VALUE);
    EXPECT_FALSE(n.IsValid());

    // Only vertices are compared, the undefined one skipped; (3, 3) and (1, 1) are both sqrt(2)
    // from (2, 2).
    CDPoint s = Poly({{0, 0}, {CDPoint()}, {3, 3}, {1, 1}}).GetNearPointSimple(CDPoint(2, 2));
    EXPECT_DOUBLE_EQ(s.x, 3);  // ties: the first wins
    EXPECT_FALSE(CDPoly().GetNearPointSimple(CDPoint(0, 0)).IsValid());
}

TEST(CDPoly, SameAndSamePolygon) {
    // Rings with the same vertices match under IsSamePolygon when they start elsewhere or run
    // backwards; a changed vertex, or a moved start/end vertex, does not match.
    CDPoly a = Poly({{0, 0}, {1, 0}, {1, 1}, {0, 0}});
    CDPoly b = Poly({{1, 1}, {0, 0}, {1, 0}, {1, 1}});
    EXPECT_TRUE(a.IsSamePolygon(&b));
    CDPoly r;
    r.CopyRev(&a, true);
    EXPECT_TRUE(a.IsSamePolygon(&r));
    // IsSame with true fails on the shifted ring, while with false these two rings match.
    EXPECT_FALSE(a.IsSame(&b, true));
    EXPECT_TRUE(a.IsSame(&b, false));
    EXPECT_FALSE(a.IsSamePolygon(Poly({{0, 0}, {1, 0}, {2, 2}, {0, 0}})));
    EXPECT_FALSE(a.IsSamePolygon(Poly({{5, 5}, {1, 0}, {1, 1}, {5, 5}})));
    EXPECT_TRUE(CDPoly().IsSamePolygon(CDPoly()));

    // Coordinates match within a tolerance between 5e-10 and 1e-9.
    CDPoly c = Poly({{0, 0}, {1, 0}});
    CDPoly d = Poly({{0, 0}, {1, 1e-9}});
    EXPECT_FALSE(c.IsSame(d));
    EXPECT_TRUE(c.IsSame(Poly({{0, 0}, {1, 5e-10}})));
    EXPECT_FALSE(c.IsSame(nullptr));
}

// IsValid turns false once any point is undefined and is true for an empty list.
TEST(CDPoly, ValidityFlagsAndLineToPoly) {
    CDPoly p = Poly({{0, 0, 1}, {1, 1, 2}});
    EXPECT_TRUE(p.IsValid());
    EXPECT_TRUE(CDPoly().IsValid());
    p.SetAllFlag(7);
    EXPECT_EQ(p.GetPoint(1).flag, 7);
    p.AddNew();
    EXPECT_FALSE(p.IsValid());
    p.header = 3;
    // LineToPoly replaces the points with the line's two ends, resets header to 0 and drops the
    // start point's flag 9.
    p.LineToPoly(CDLine(CDPoint(1, 2, 9), CDPoint(3, 4)));
    EXPECT_EQ(p.header, 0);
    EXPECT_EQ(Coords(p), (XY{{1, 2}, {3, 4}}));
    EXPECT_EQ(p.GetPoint(0).flag, 0);
    p.RemoveAt(0);
    EXPECT_EQ(Coords(p), (XY{{3, 4}}));
}

TEST(CDPoly, TruncatedRecordChangesNothing) {
    CDPoly good = Poly({{1, 2}, {3, 4}, {5, 6}});
    good.header = 9;
    CArchive out;
    good.Store(out);
    std::vector<uint8_t> bytes = out.GetBuffer();
    // Cutting 10 bytes leaves the third point half written; Load must throw and keep both the old
    // point and header 0.
    bytes.resize(bytes.size() - 10);  // the last point is cut short
    CArchive in(bytes);
    CDPoly p = Poly({{0, 0}});
    EXPECT_THROW(p.Load(in), CArchiveException);
    EXPECT_EQ(Coords(p), (XY{{0, 0}}));
    EXPECT_EQ(p.header, 0);
}

// Whole-number arguments are stored as the given coordinates, with the third as the flag.
TEST(CDPoly, AddNewWithWholeNumbers) {
    CDPoly p;
    p.AddNew(0, 10);
    p.AddNew(2, 3, 1);
    EXPECT_EQ(Coords(p), (XY{{0, 10}, {2, 3}}));
    EXPECT_EQ(p.GetPoint(1).flag, 1);
}

}  // namespace cdpolytest
