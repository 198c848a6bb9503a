#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "core/geometry/CCompoundLine.h"
#include "core/geometry/SlideArc.h"
#include "platform/Archive.h"
#include "tests/core/geometry/GeometryTestHelpers.h"

namespace ccompoundlinetest {

using geomtest::Circle;
using geomtest::kPi;

CCompoundLine Straight(std::initializer_list<CDPoint> pts) {
    CCompoundLine l;
    for (const CDPoint& p : pts)
        l.AddData(p, 0);
    return l;
}

// The slip line of the circle centred at (10, 20) with radius 5.
class SlipLine : public ::testing::Test {
protected:
    void SetUp() override { CreateSlideArc(CDPoint(10, 20), 5, &line); }
    CCompoundLine line;
};

CDPoly Poly(std::initializer_list<CDPoint> pts) {
    CDPoly p;
    for (const CDPoint& q : pts)
        p.AddNew(q.x, q.y, 3);
    return p;
}

TEST(CCompoundLine, EmptyAndBuilding) {
    CCompoundLine l;
    EXPECT_FALSE(l.IsValid());  // an empty curve list is not valid
    EXPECT_EQ(l.GetID(0.0), -1);
    EXPECT_EQ(l.GetY(0.0, true), UNDEF_VALUE);
    EXPECT_FALSE(l.GetStartPoint().IsValid());
    EXPECT_TRUE(l.IsRightUpper());
    EXPECT_FALSE(l.IsOverhang());
    EXPECT_FALSE(l.IsModify());

    CDPoint flagged(1, 1, 9);
    l.AddData(flagged, 4);  // the mark replaces the point's own flag
    l.AddData(CDPoint(3, 1), Circle(2, 1, 1, 2), 0);
    l.AddData(CDPoint(5, 1), 0);
    EXPECT_EQ(l.GetPoint(0).flag, 4);
    EXPECT_EQ(l.GetCurves().GetSize(), 3);
    EXPECT_TRUE(l.IsValid());
    l.InsertData(1, CDPoint(2, 1), 2);
    EXPECT_EQ(l.GetPoint(1).x, 2);
    EXPECT_EQ(l.GetCurve(1)->kind, 0);
    EXPECT_EQ(l.GetCurve(2)->kind, 2);                       // the arc stays with its vertex
    l.InsertData(99, CDPoint(6, 1), Circle(0, 0, 1, 1), 5);  // past the end appends
    EXPECT_EQ(l.GetSize(), 5);
    EXPECT_EQ(l.GetCurve(4)->kind, 2);
    l.InsertData(-3, CDPoint(0, 1), 0);
    EXPECT_EQ(l.GetPoint(0).x, 0);
    EXPECT_EQ(l.GetCurves().GetSize(), l.GetSize());

    l.SetFlag(1, 8);
    l.SetFlag(6, 8);  // beyond the last vertex: nothing
    l.SetFlag(-1, 8);
    EXPECT_EQ(l.GetPoint(1).flag, 8);
    EXPECT_EQ(l.GetEndPoint().flag, 5);

    CDPoly undefinedPoint;
    l.AddData(CDPoint(), 0);
    EXPECT_FALSE(l.IsValid());
}

TEST(CCompoundLine, SegmentLookupByX) {
    const CCompoundLine l = Straight({{0, 0}, {1, 1}, {2, 0}, {3, 2}});
    EXPECT_EQ(l.GetID(-5e-10), 0);  // the ends of a left-to-right line reach 1e-9 further
    EXPECT_EQ(l.GetID(3 + 5e-10), 2);
    EXPECT_EQ(l.GetID(-2e-9), -1);
    EXPECT_EQ(l.GetID(1.0), 0);  // a shared vertex belongs to the earlier segment
    EXPECT_EQ(l.GetID(2.0), 1);
    EXPECT_EQ(l.GetID(2.5), 2);
    EXPECT_DOUBLE_EQ(l.GetY(0.5, true), 0.5);
    EXPECT_DOUBLE_EQ(l.GetY(2.5, true), 1.0);
    EXPECT_EQ(l.GetY(4, true), UNDEF_VALUE);

    // Inner segments get no extra reach.
    const CCompoundLine m = Straight({{0, 0}, {1, 0}, {2, 0}, {1.5, 5}});
    EXPECT_EQ(m.GetID(2.0 + 5e-10), -1);
}

TEST(CCompoundLine, VerticalSegmentHeights) {
    const CCompoundLine l = Straight({{0, 0}, {1, 0}, {1, 3}, {2, 3}});
    // x = 1 holds the first segment; the vertical one answers its ends when asked directly.
    EXPECT_DOUBLE_EQ(l.GetY(1.0, true), 0.0);
    const CCompoundLine v = Straight({{1, 0}, {1, 3}});
    EXPECT_DOUBLE_EQ(v.GetY(1.0, true), 3.0);
    EXPECT_DOUBLE_EQ(v.GetY(1.0, false), 0.0);
    EXPECT_DOUBLE_EQ(l.GetYmax(1.0, true), 3.0);  // every straight segment at x counts
    EXPECT_DOUBLE_EQ(l.GetYmax(0.5, true), 0.0);
    EXPECT_EQ(l.GetYmax(5.0, true), UNDEF_VALUE);
    EXPECT_NEAR(l.GetAngle(1.5, true), 0.0, 1e-15);
    EXPECT_NEAR(v.GetAngle(1.0, true), kPi / 2, 1e-15);
}

TEST_F(SlipLine, Shape) {
    ASSERT_EQ(line.GetSize(), 4);
    const CDPoint want[] = {{5, 2020}, {5, 20}, {15, 20}, {15, 2020}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(line.GetPoint(i).x, want[i].x);
        EXPECT_EQ(line.GetPoint(i).y, want[i].y);
        EXPECT_EQ(line.GetPoint(i).flag, 0);
        EXPECT_EQ(line.GetCurve(i)->kind, i == 1 ? 2 : 0);
    }
    EXPECT_EQ(line.GetCurve(1)->branch, 2);
    EXPECT_TRUE(line.IsValid());
    CDPoint c;
    double r = -1;
    line.GetCircle(c, r);
    EXPECT_DOUBLE_EQ(c.x, 10);
    EXPECT_DOUBLE_EQ(c.y, 20);
    EXPECT_DOUBLE_EQ(r, 5);
    const CDPoint bottom = line.GetBottomPoint();
    EXPECT_DOUBLE_EQ(bottom.x, 10);
    EXPECT_DOUBLE_EQ(bottom.y, 15);
    EXPECT_TRUE(line.IsRightUpper());
    // The legs meet the arc where its tangent is vertical.
    EXPECT_TRUE(line.IsOverhang());
}

TEST_F(SlipLine, Queries) {
    EXPECT_EQ(line.GetID(12.0), 1);
    EXPECT_DOUBLE_EQ(line.GetY(13, false), 16);
    EXPECT_DOUBLE_EQ(line.GetY(10, true), 15);  // the arc's branch decides, not the flag
    EXPECT_NEAR(line.GetAngle(10, false), 0.0, 1e-15);
    EXPECT_NEAR(line.GetAngle(13, false), std::atan2(3.0, 4.0), 1e-12);
    EXPECT_TRUE(line.IsCurve(12.0));
    EXPECT_FALSE(line.IsCurve(CDPoint(5, 100)));
    EXPECT_TRUE(line.IsCurve(CDPoint(13, 16)));
    EXPECT_EQ(line.GetID(CDPoint(5, 100)), 0);
    EXPECT_EQ(line.GetID(CDPoint(13, 16)), 1);
    EXPECT_EQ(line.GetID(CDPoint(13, 24)), -1);  // upper half: not on the line
    EXPECT_TRUE(line.IsOnline(CDPoint(15, 500)));
    EXPECT_FALSE(line.IsOnline(CDPoint(16, 500)));

    // Measures between two x on the arc.
    EXPECT_NEAR(line.GetLength(5, 15), 5 * kPi, 1e-12);
    EXPECT_NEAR(line.GetKoArea(5, 15), 12.5 * kPi, 1e-12);
    const CDPoint g = line.GetKoCenterBalance(5, 15);
    EXPECT_NEAR(g.x, 10, 1e-12);
    EXPECT_NEAR(g.y, 20 - 20 / (3 * kPi), 1e-12);
    EXPECT_NEAR(line.GetLength(6, 7), Circle(10, 20, 5, 2).GetLength(CDPoint(6, 17), CDPoint(7, 16)), 1e-12);
    // Straight segments: plain distance, no area, no centroid.
    const CCompoundLine s = Straight({{0, 0}, {3, 4}});
    EXPECT_DOUBLE_EQ(s.GetLength(0, 3), 5);
    EXPECT_EQ(s.GetKoArea(0, 3), 0.0);
    EXPECT_FALSE(s.GetKoCenterBalance(0, 3).IsValid());
    EXPECT_EQ(s.GetLength(7, 9), 0.0);
}

TEST_F(SlipLine, CrossingsWithGround) {
    CDPoly out;
    // A ground line below the centre: the two arc crossings, in the order of the roots.
    const CDPoly low = Poly({{0, 18}, {20, 18}});
    line.GetCrossPointAry(&low, &out, 0);
    ASSERT_EQ(out.GetSize(), 2);
    EXPECT_NEAR(out.GetPoint(0).x, 10 + std::sqrt(21.0), 1e-12);
    EXPECT_NEAR(out.GetPoint(1).x, 10 - std::sqrt(21.0), 1e-12);
    EXPECT_TRUE(line.IsOnline(out.GetPoint(0)));
    EXPECT_EQ(out.GetPoint(0).flag, 0);

    // A crest touching the circle's top crosses only the legs.
    const CDPoly crest = Poly({{0, 25}, {20, 25}});
    line.GetCrossPointAry(&crest, &out, 0);
    ASSERT_EQ(out.GetSize(), 2);
    EXPECT_DOUBLE_EQ(out.GetPoint(0).x, 5);
    EXPECT_DOUBLE_EQ(out.GetPoint(1).x, 15);

    // A slope from high left to low right: one leg and the arc.
    const CDPoly slope = Poly({{0, 30}, {20, 10}});
    line.GetCrossPointAry(&slope, &out, 0);
    ASSERT_EQ(out.GetSize(), 2);
    EXPECT_NEAR(out.GetPoint(0).x, 5, 1e-12);
    EXPECT_NEAR(out.GetPoint(0).y, 25, 1e-12);
    EXPECT_GT(out.GetPoint(1).x, 10);
    EXPECT_TRUE(line.IsOnline(out.GetPoint(1)));

    // The segment form and a missing polyline.
    line.GetCrossPointAry(CDLine(CDPoint(0, 18), CDPoint(20, 18)), &out, 0);
    EXPECT_EQ(out.GetSize(), 2);
    line.GetCrossPointAry(nullptr, &out, 0);
    EXPECT_EQ(out.GetSize(), 0);

    // A ground vertex exactly at the arc's end is found once.
    const CDPoly atEnd = Poly({{0, 22}, {5, 20}, {10, 22}});
    line.GetCrossPointAry(&atEnd, &out, 0);
    ASSERT_EQ(out.GetSize(), 1);
    EXPECT_NEAR(out.GetPoint(0).x, 5, 1e-9);
    EXPECT_NEAR(out.GetPoint(0).y, 20, 1e-9);
}

TEST_F(SlipLine, ContactPoint) {
    // The bottom of the circle touches a horizontal line, in either direction.
    EXPECT_TRUE(line.IsContactPoint(CDPoint(10, 15), CDLine(CDPoint(0, 15), CDPoint(20, 15)), false));
    EXPECT_TRUE(line.IsContactPoint(CDPoint(10, 15), CDLine(CDPoint(20, 15), CDPoint(0, 15)), false));
    EXPECT_FALSE(line.IsContactPoint(CDPoint(10, 15), CDLine(CDPoint(0, 14), CDPoint(20, 16)), false));
    EXPECT_FALSE(line.IsContactPoint(CDPoint(10, 14), CDLine(CDPoint(0, 14), CDPoint(20, 14)), false));
}

TEST(CCompoundLine, MiddlePoint) {
    const CCompoundLine s = Straight({{0, 0}, {4, 0}, {8, 0}});
    CDPoint m = s.GetMiddlePoint(CDPoint(1, 0), CDPoint(3, 0));
    EXPECT_DOUBLE_EQ(m.x, 2);
    EXPECT_DOUBLE_EQ(m.y, 0);
    m = s.GetMiddlePoint(CDPoint(0, 0), CDPoint(8, 0));
    EXPECT_DOUBLE_EQ(m.x, 4);
    m = s.GetMiddlePoint(CDPoint(1, 0), CDPoint(7, 0));
    EXPECT_DOUBLE_EQ(m.x, 4);
    EXPECT_FALSE(s.GetMiddlePoint(CDPoint(1, 1), CDPoint(7, 0)).IsValid());
    EXPECT_FALSE(s.GetMiddlePoint(CDPoint(7, 0), CDPoint(1, 0)).IsValid());  // against the line

    // On the arc the point is found counterclockwise from the start.
    CCompoundLine slip;
    CreateSlideArc(CDPoint(0, 0), 5, &slip);
    m = slip.GetMiddlePoint(CDPoint(-4, -3), CDPoint(4, -3));
    EXPECT_NEAR(m.x, 0, 1e-12);
    EXPECT_NEAR(m.y, -5, 1e-12);
}

TEST(CCompoundLine, CutCompound) {
    CCompoundLine slip;
    CreateSlideArc(CDPoint(0, 0), 5, &slip);
    CCompoundLine piece;
    slip.GetCutCompound(CDPoint(-4, -3), CDPoint(3, -4), &piece);
    ASSERT_EQ(piece.GetSize(), 2);
    EXPECT_EQ(piece.GetPoint(0).x, -4);
    EXPECT_EQ(piece.GetPoint(1).x, 3);
    EXPECT_TRUE(piece.GetCurve(0)->IsSame(*slip.GetCurve(1)));
    EXPECT_EQ(piece.GetCurve(1)->kind, 0);

    // From the left leg to the right leg: leg piece, the arc, the right leg piece.
    slip.GetCutCompound(CDPoint(-5, 10), CDPoint(5, 10), &piece);
    ASSERT_EQ(piece.GetSize(), 4);
    EXPECT_EQ(piece.GetPoint(0).y, 10);
    EXPECT_EQ(piece.GetPoint(1).x, -5);
    EXPECT_EQ(piece.GetCurve(1)->kind, 2);
    EXPECT_EQ(piece.GetPoint(3).y, 10);
    for (int i = 0; i < piece.GetSize(); ++i)
        EXPECT_EQ(piece.GetPoint(i).flag, 0);

    // A point off the line, or the points in reverse order: empty.
    slip.GetCutCompound(CDPoint(-4, 3), CDPoint(3, -4), &piece);
    EXPECT_EQ(piece.GetSize(), 0);
    slip.GetCutCompound(CDPoint(5, 10), CDPoint(-5, 10), &piece);
    EXPECT_EQ(piece.GetSize(), 0);
}

TEST(CCompoundLine, Overhang) {
    struct Case {
        std::initializer_list<CDPoint> pts;
        bool overhang;
    } cases[] = {
        {{{0, 0}, {1, -1}, {2, 1}, {3, 0}}, false},  // down and up, never back in x
        {{{3, 0}, {2, 1}, {0, 0}}, false},           // right to left only
        {{{0, 0}, {2, 1}, {1, 2}, {3, 3}}, true},    // turns back
        {{{0, 0}, {1, 0}, {1, 3}, {2, 3}}, false},   // a vertical step alone
    };
    for (const auto& c : cases)
        EXPECT_EQ(Straight(c.pts).IsOverhang(), c.overhang);

    // A vertical straight piece meeting an arc whose tangent is vertical there.
    CCompoundLine l;
    l.AddData(CDPoint(-5, 10), 0);
    l.AddData(CDPoint(-5, 0), Circle(0, 0, 5, 2), 0);
    l.AddData(CDPoint(0, -5), 0);
    l.AddData(CDPoint(3, -5), 0);
    EXPECT_TRUE(l.IsOverhang());
    // The same arc entered from a sloping piece is no overhang.
    CCompoundLine m;
    m.AddData(CDPoint(-8, 3), 0);
    m.AddData(CDPoint(-5, 0), Circle(0, 0, 5, 2), 0);
    m.AddData(CDPoint(0, -5), 0);
    EXPECT_FALSE(m.IsOverhang());
}

TEST(CCompoundLine, BottomPoint) {
    EXPECT_DOUBLE_EQ(Straight({{0, 5}, {1, 2}, {2, 3}}).GetBottomPoint().y, 2);
    EXPECT_DOUBLE_EQ(Straight({{0, 5}, {1, 2}, {2, 1}}).GetBottomPoint().x, 2);
    // The circle's lowest point counts only when it lies on the line.
    CCompoundLine l;
    l.AddData(CDPoint(-5, 0), Circle(0, 0, 5, 2), 0);
    l.AddData(CDPoint(-3, -4), 0);
    l.AddData(CDPoint(8, -4), 0);
    CDPoint b = l.GetBottomPoint();  // the last vertex, which the equally low one does not beat
    EXPECT_DOUBLE_EQ(b.x, 8);
    EXPECT_DOUBLE_EQ(b.y, -4);
    l.Init();
    l.AddData(CDPoint(-5, 0), Circle(0, 0, 5, 2), 0);
    l.AddData(CDPoint(4, -3), 0);
    l.AddData(CDPoint(8, -3), 0);
    b = l.GetBottomPoint();
    EXPECT_DOUBLE_EQ(b.x, 0);
    EXPECT_DOUBLE_EQ(b.y, -5);
    EXPECT_EQ(b.flag, 0);
}

TEST(CCompoundLine, RightUpper) {
    EXPECT_TRUE(Straight({{0, 0}, {5, 1}}).IsRightUpper());
    EXPECT_TRUE(Straight({{5, 1}, {0, 0}}).IsRightUpper());
    EXPECT_FALSE(Straight({{0, 1}, {5, 0}}).IsRightUpper());
    EXPECT_TRUE(Straight({{0, 1}, {5, 1}}).IsRightUpper());
}

TEST(CCompoundLine, CopyCompareAndRecord) {
    CCompoundLine slip;
    CreateSlideArc(CDPoint(1.25, -3.5), 7.75, &slip);
    slip.SetFlag(2, 512);
    CCompoundLine copy;
    copy.Copy(&slip);
    EXPECT_TRUE(copy.IsSame(&slip));
    copy.SetFlag(2, 0);
    EXPECT_TRUE(copy.IsSame(&slip));  // flags are not compared
    CCompoundLine other;
    CreateSlideArc(CDPoint(1.25, -3.5), 7.5, &other);
    EXPECT_FALSE(other.IsSame(&slip));
    EXPECT_FALSE(slip.IsSame(nullptr));

    CArchive out;
    slip.Store(out, 37);
    // The vertex record (20 + 20 bytes a point), then the curves (one arc of 56 bytes).
    EXPECT_EQ(out.GetBuffer().size(), 20u + 4 * 20u + 4u + 3 * 8u + 56u);
    CArchive hand;
    CDPoly pts;
    for (int i = 0; i < 4; ++i)
        pts.AddNew(slip.GetPoint(i), slip.GetPoint(i).flag);
    pts.Store(hand);
    slip.GetCurves().Store(hand);
    EXPECT_EQ(out.GetBuffer(), hand.GetBuffer());

    CCompoundLine back;
    back.AddData(CDPoint(9, 9), 0);  // loading replaces what the line held
    CArchive in(out.GetBuffer());
    back.Load(in, 37);
    EXPECT_TRUE(back.IsSame(&slip));
    EXPECT_EQ(back.GetPoint(2).flag, 512);
    EXPECT_EQ(in.GetRemaining(), 0u);

    std::vector<uint8_t> cut(out.GetBuffer().begin(), out.GetBuffer().end() - 10);
    CArchive shortIn(cut);
    CCompoundLine broken;
    EXPECT_THROW(broken.Load(shortIn, 37), CArchiveException);
}

TEST(CCompoundLine, MismatchedListsStayInBounds) {
    // A record whose curve list is shorter than its vertex list answers only for whole segments.
    CArchive hand;
    CDPoly pts;
    pts.AddNew(0, 0, 0);
    pts.AddNew(1, 1, 0);
    pts.AddNew(2, 0, 0);
    pts.Store(hand);
    hand << int32_t(1) << int32_t(0) << int32_t(0);
    CArchive in(hand.GetBuffer());
    CCompoundLine l;
    l.Load(in, 37);
    EXPECT_EQ(l.GetID(0.5), -1);
    EXPECT_EQ(l.GetY(0.5, true), UNDEF_VALUE);
    CDPoly out;
    const CDPoly cross = Poly({{0, 1}, {2, -1}});
    l.GetCrossPointAry(&cross, &out, 0);
    EXPECT_EQ(out.GetSize(), 0);
    EXPECT_FALSE(l.IsOverhang());
}

TEST(SlideArc, EndPointForms) {
    const CDPoint c(10, 20);
    const double r = 5;
    const CDPoint p(10 - 3, 20 - 4);  // on the lower half
    CCompoundLine l;
    CreateSlideArc2(c, r, p, true, &l);
    ASSERT_EQ(l.GetSize(), 4);
    EXPECT_EQ(l.GetPoint(0).x, 7);
    EXPECT_EQ(l.GetPoint(0).y, 2016);  // directly above p
    EXPECT_EQ(l.GetPoint(1).x, 7);
    EXPECT_EQ(l.GetCurve(1)->kind, 2);
    EXPECT_EQ(l.GetCurve(1)->branch, 2);
    EXPECT_EQ(l.GetPoint(2).x, 15);
    EXPECT_EQ(l.GetPoint(3).y, 2020);
    EXPECT_DOUBLE_EQ(l.GetY(10, false), 15);

    CreateSlideArc2(c, r, CDPoint(13, 16), false, &l);
    ASSERT_EQ(l.GetSize(), 4);
    EXPECT_EQ(l.GetPoint(0).x, 5);
    EXPECT_EQ(l.GetPoint(1).y, 20);
    EXPECT_EQ(l.GetPoint(2).x, 13);
    EXPECT_EQ(l.GetPoint(3).y, 2016);
    EXPECT_EQ(l.GetID(14.0), -1);  // the right leg rises at p
    EXPECT_EQ(l.GetID(12.5), 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(l.GetPoint(i).flag, 0);

    CreateSlideArc(c, r, nullptr);  // nothing to write to
}

TEST(CCompoundLine, DamagedRecordChangesNothing) {
    CCompoundLine slip;
    CreateSlideArc(CDPoint(1, 2), 3, &slip);
    CArchive out;
    slip.Store(out, 37);
    const std::vector<uint8_t>& bytes = out.GetBuffer();
    CCompoundLine before = Straight({{0, 0}, {1, 1}});
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        CArchive in(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
        CCompoundLine target = before;
        EXPECT_THROW(target.Load(in, 37), CArchiveException) << cut;
        EXPECT_TRUE(target.IsSame(&before)) << cut;
    }
}

// Slices that start or end at the arc's ends measure exactly as the plain segment formulas,
// with the left end's angle taken as −π on the lower half.
TEST(SlideArc, EndSlicesMeasureAsTheSegmentFormulas) {
    struct Case {
        double cx, cy, r;
    } cases[] = {{37.25, 61.8, 23.4}, {-120.5, 14.125, 57.75}, {412.3, 88.05, 9.6}};
    for (const auto& k : cases) {
        CCompoundLine slip;
        CreateSlideArc(CDPoint(k.cx, k.cy), k.r, &slip);
        const double left = k.cx - k.r, right = k.cx + k.r;
        const double xs[][2] = {{left, left + 1.7}, {left + 1.7, k.cx + 0.3}, {right - 2.3, right}};
        for (const auto& s : xs) {
            const double y1 = slip.GetY(s[0], false), y2 = slip.GetY(s[1], false);
            double a1 = std::atan2(y1 - k.cy, s[0] - k.cx), a2 = std::atan2(y2 - k.cy, s[1] - k.cx);
            if (std::fabs(std::fabs(a1) - kPi) <= 1e-13) a1 = a2 < 0 ? -kPi : kPi;
            const double t = std::fabs(a1 - a2);
            const double area = k.r * k.r * t / 2 - k.r * k.r * std::sin(t) / 2;
            const double d = 2 * std::pow(k.r * std::sin(t / 2), 3) / (3 * area);
            const double scale = k.r * k.r;
            EXPECT_NEAR(slip.GetLength(s[0], s[1]), t * k.r, 1e-9 * k.r) << k.cx << " " << s[0];
            EXPECT_NEAR(slip.GetKoArea(s[0], s[1]), area, 1e-9 * scale) << k.cx << " " << s[0];
            const CDPoint g = slip.GetKoCenterBalance(s[0], s[1]);
            EXPECT_NEAR(g.x, k.cx + d * std::cos((a1 + a2) / 2), 1e-9 * k.r) << k.cx << " " << s[0];
            EXPECT_NEAR(g.y, k.cy + d * std::sin((a1 + a2) / 2), 1e-9 * k.r) << k.cx << " " << s[0];
            EXPECT_LT(g.y, (y1 + y2) / 2);  // below the chord, on the arc's side
        }
        // The slice's heights and slopes at the ends: the left leg answers its foot.
        EXPECT_EQ(slip.GetY(left, false), k.cy);
        EXPECT_NEAR(slip.GetAngle(left + 1e-6, false), -kPi / 2, 1e-3);
        EXPECT_NEAR(slip.GetAngle(right - 1e-6, false), kPi / 2, 1e-3);
    }
}

}  // namespace ccompoundlinetest

namespace ccompoundlinebits {

using geomtest::kPi;

bool SameBits(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// The plain forms the line's queries are written against, as they were before they were shared:
// the roots of the quadratic, a circle's height with its key points, and a piece's arc angles.
double OldHeight(const CQuadCurve& c, double x, bool root1) {
    if (!c.IsCurve()) return UNDEF_VALUE;
    const double a = c.B, b = c.C * x + c.E, k = c.A * x * x + c.D * x + c.F;
    double r1 = UNDEF_VALUE, r2 = UNDEF_VALUE;
    if (a == 0.0 && b == 0.0) {
    } else if (a == 0.0) {
        r1 = r2 = -k / b;
    } else if (b == 0.0) {
        double t = -k / a;
        if (std::fabs(t) < 1e-13) t = 0.0;
        if (t >= 0.0) {
            r1 = std::sqrt(t);
            r2 = -std::sqrt(t);
        }
    } else {
        double d = b * b - (a * 4.0) * k;
        if (std::fabs(d) < 1e-13) d = 0.0;
        if (d >= 0.0) {
            r1 = (std::sqrt(d) - b) / (2.0 * a);
            r2 = (-b - std::sqrt(d)) / (2.0 * a);
        }
    }
    if (r1 == UNDEF_VALUE) {
        if (c.kind != CQuadCurve::KIND_CIRCLE) return UNDEF_VALUE;
        const double cx = -c.D / 2.0, cy = -c.E / 2.0, rr = cx * cx + cy * cy - c.F;
        const double r = rr > 0.0 ? std::sqrt(rr) : 0.0;
        if (std::fabs(x - (cx - r)) <= 1e-9) return cy;
        if (std::fabs(x - (cx + r)) <= 1e-9) return cy;
        return UNDEF_VALUE;
    }
    if (c.branch == 1) return r1;
    if (c.branch == 2) return r2;
    return root1 ? r1 : r2;
}

double OldDirAngle(double fx, double fy, double tx, double ty) {
    const double vx = tx - fx, vy = ty - fy;
    const double len = std::sqrt(vx * vx + vy * vy);
    if (len < 1e-9) return 0.0;
    double q = vx / len;
    q = q > 1.0 ? 1.0 : (q < -1.0 ? -1.0 : q);
    const double a = std::acos(q);
    return vy < 0.0 ? -a : a;
}

struct OldPiece {
    double length = UNDEF_VALUE, koArea = UNDEF_VALUE;
    CDPoint centre;
};

OldPiece OldArcPiece(const CQuadCurve& c, const CDPoint& p1, const CDPoint& p2) {
    OldPiece out;
    if (c.kind != CQuadCurve::KIND_CIRCLE) return out;
    const double cx = -c.D / 2.0, cy = -c.E / 2.0;
    const auto on = [&](const CDPoint& p, double& a) {
        if (!p.IsValid()) return false;
        const double v = c.Value(p.x, p.y);
        if (!(v * v < 1e-13)) return false;
        a = OldDirAngle(cx, cy, p.x, p.y);
        if (c.branch == 0 || std::fabs(p.y - cy) < 1e-13) return true;
        return !(c.branch == 1 && a < -1e-9) && !(c.branch == 2 && a > 1e-9);
    };
    double a1 = 0.0, a2 = 0.0;
    if (!on(p1, a1) || !on(p2, a2)) return out;
    const auto pm = [](double a) { return std::fabs(std::fabs(a) - kPi) <= 1e-13; };
    if (c.branch == 1 || c.branch == 2) {
        const double pi = c.branch == 2 ? -kPi : kPi;
        if (pm(a1)) a1 = pi;
        if (pm(a2)) a2 = pi;
    } else {
        if (pm(a1)) a1 = a2 < 0.0 ? -kPi : kPi;
        if (pm(a2)) a2 = a1 < 0.0 ? -kPi : kPi;
    }
    const double rr = cx * cx + cy * cy - c.F;
    const double r = rr > 0.0 ? std::sqrt(rr) : 0.0;
    out.length = std::fabs(a1 - a2) * r;
    const double t = std::fabs(a1 - a2);
    out.koArea = r * r * t / 2.0 - r * r * std::sin(t) / 2.0;
    if (out.koArea == 0.0) return out;
    const double s = r * std::sin(t / 2.0);
    const double dist = 2.0 * s * s * s / (3.0 * out.koArea);
    const double dir = (a1 + a2) / 2.0;
    out.centre = CDPoint(cx + dist * std::cos(dir), cy + dist * std::sin(dir));
    return out;
}

// Heights, slopes and runs of slices along slip lines of many circles, with the ends the search
// gives them, past the ends and off the arc: every digit as the plain forms give it, whether a
// slice's left end is found again or taken from the slice before.
TEST(CCompoundLine, SliceQueriesGiveTheDigitsOfThePlainForms) {
    const CDPoint centres[] = {{0, 0},         {12.5, 30.25},     {-3.75, 1000.0},
                               {100.1, -50.3}, {10000.3, 2000.7}, {37.25, 61.8}};
    const double radii[] = {0.01, 1.0, 7.3, 55.55, 333.3, 23.4};
    int pieces = 0, carried = 0, off = 0;
    for (const CDPoint& o : centres) {
        for (const double r : radii) {
            for (const int branch : {0, 1, 2}) {
                CQuadCurve curve;
                curve.SetCircle(o.x, o.y, r, branch);
                CCompoundLine line;
                line.AddData(CDPoint(o.x - r, o.y), curve, 0);
                line.AddData(CDPoint(o.x + r, o.y), 0);
                constexpr int kSteps = 61;
                std::vector<CDPoint> ends;
                for (int k = -2; k <= kSteps + 2; ++k) {
                    double x = o.x - r + 2.0 * r * k / kSteps;
                    if (k == -2) x = o.x - r - 2e-10;
                    if (k == kSteps + 2) x = o.x + r + 5e-10;
                    for (const bool root1 : {true, false}) {
                        const double y = curve.GetY(x, root1);
                        ASSERT_TRUE(SameBits(y, OldHeight(curve, x, root1))) << o.x << " " << r << " " << x;
                        ASSERT_TRUE(SameBits(line.GetY(x, root1), y));
                    }
                    ends.emplace_back(x, line.GetY(x, branch == 1));
                    // Now and then an end off the arc, or the same end twice.
                    if (k % 17 == 5) ends.emplace_back(x, ends.back().y + 1e-3 * (1.0 + r));
                    if (k % 13 == 7) ends.push_back(ends.back());
                }
                CArcEnd carry;
                for (size_t k = 0; k + 1 < ends.size(); ++k) {
                    const CDPoint& p1 = ends[k];
                    const CDPoint& p2 = ends[k + 1];
                    const OldPiece want = OldArcPiece(curve, p1, p2);
                    carried += carry.curve == &curve && SameBits(carry.x, p1.x) && SameBits(carry.y, p1.y);
                    double length, area;
                    CDPoint centre;
                    curve.GetArcPiece(p1, p2, length, area, centre, &carry);
                    const auto same = [&](double l, double a, const CDPoint& g) {
                        return SameBits(l, want.length) && SameBits(a, want.koArea) &&
                               SameBits(g.x, want.centre.x) && SameBits(g.y, want.centre.y);
                    };
                    ASSERT_TRUE(same(length, area, centre)) << o.x << " " << r << " " << branch << " " << k;
                    curve.GetArcPiece(p1, p2, length, area, centre);
                    ASSERT_TRUE(same(length, area, centre)) << o.x << " " << r << " " << branch << " " << k;
                    off += want.length == UNDEF_VALUE;
                    ++pieces;
                }
                // A carry from another arc is not taken.
                CQuadCurve other;
                other.SetCircle(o.x, o.y + 1.0, r, branch);
                const CDPoint a(o.x, other.GetY(o.x, branch == 1));
                const CDPoint b(o.x + r / 2.0, other.GetY(o.x + r / 2.0, branch == 1));
                carry = CArcEnd{&curve, a.x, a.y, 0.0, true};
                double length, area;
                CDPoint centre;
                other.GetArcPiece(a, b, length, area, centre, &carry);
                const OldPiece want = OldArcPiece(other, a, b);
                EXPECT_TRUE(SameBits(length, want.length) && SameBits(area, want.koArea));
            }
        }
    }
    // The table reaches the ends, the carried angles and the ends off the arc.
    EXPECT_GT(carried, pieces / 2);
    EXPECT_GT(off, 50);
}

// The piece search as it ran over every piece: the first whose x range holds x, the first and
// the last piece reaching 1e-9 further.
int OldID(const CCompoundLine& line, double x) {
    const int count = std::min(line.GetPoly().GetSize(), line.GetCurves().GetSize()) - 1;
    for (int i = 0; i < count; ++i) {
        const double ax = line.GetPoint(i).x, bx = line.GetPoint(i + 1).x;
        double lo, hi;
        if (i == 0 || i == count - 1) {
            lo = std::min(ax - 1e-9, bx + 1e-9);
            hi = std::max(ax - 1e-9, bx + 1e-9);
        } else {
            lo = std::min(ax, bx);
            hi = std::max(ax, bx);
        }
        if (lo - x <= 1e-13 && x - hi <= 1e-13) return i;
    }
    return -1;
}

// A line as a record whose lists disagree loads it: the vertices, then the curves.
CCompoundLine Loaded(std::initializer_list<CDPoint> pts, std::initializer_list<CQuadCurve> curves) {
    CArchive hand;
    CDPoly poly;
    for (const CDPoint& p : pts)
        poly.AddNew(p.x, p.y, 0);
    poly.Store(hand);
    hand << static_cast<int32_t>(curves.size());
    for (const CQuadCurve& c : curves)
        c.Store(hand);
    CArchive in(hand.GetBuffer());
    CCompoundLine l;
    l.Load(in, 37);
    return l;
}

// The slope as it was found: that of the piece the plain search finds, its arc's or its chord's.
double OldAngle(const CCompoundLine& line, double x, bool upper) {
    const int i = OldID(line, x);
    if (i < 0) return UNDEF_VALUE;
    if (line.GetCurve(i)->IsCurve()) return line.GetCurve(i)->GetAngle(x, upper);
    return CDLine(line.GetPoint(i), line.GetPoint(i + 1)).GetAngle();
}

// Lines of one piece (arcs of both halves and straight pieces, either way along x, an upright
// one, records with more vertices or more curves than pieces, or too few for one) and of several.
std::vector<CCompoundLine> SampleLines() {
    std::vector<CCompoundLine> lines;
    for (const int branch : {1, 2}) {
        for (const double dir : {1.0, -1.0}) {
            CQuadCurve curve;
            curve.SetCircle(12.5, 30.25, 7.3, branch);
            CCompoundLine arc;
            arc.AddData(CDPoint(12.5 - dir * 7.3, 30.25), curve, 0);
            arc.AddData(CDPoint(12.5 + dir * 7.3, 30.25), 0);
            lines.push_back(arc);
        }
    }
    lines.push_back(ccompoundlinetest::Straight({{3, 1}, {-2, 4}}));
    lines.push_back(ccompoundlinetest::Straight({{1e4, 1}, {1e4 + 0.3, 2}}));
    lines.push_back(ccompoundlinetest::Straight({{5, 1}, {5, 4}}));
    lines.push_back(ccompoundlinetest::Straight({{0, 0}, {1, 1}, {2, 0}, {3, 2}}));
    CCompoundLine slide;
    CreateSlideArc(CDPoint(10, 20), 5, &slide);
    lines.push_back(slide);
    CQuadCurve lower;
    lower.SetCircle(4.0, 3.0, 2.0, 2);
    lines.push_back(Loaded({{6, 3}, {2, 3}, {0, 9}}, {lower, CQuadCurve()}));
    lines.push_back(Loaded({{2, 3}, {6, 3}}, {lower, CQuadCurve(), CQuadCurve()}));
    lines.push_back(Loaded({{2, 3}, {6, 3}}, {lower}));
    lines.push_back(Loaded({{2, 3}}, {lower, CQuadCurve()}));
    return lines;
}

// The x at which the sample lines are asked: their vertices' x, a hair inside and outside the
// reach of the ends, and between.
std::vector<double> SampleXs(const CCompoundLine& line) {
    std::vector<double> xs;
    for (int i = 0; i < line.GetSize(); ++i) {
        const double x0 = line.GetPoint(i).x;
        for (const double d : {0.0, 1e-13, 1e-9, 1e-9 + 1e-13, 1e-9 + 2e-13, 1e-9 - 1e-13, 1e-7, 0.5}) {
            xs.push_back(x0 + d);
            xs.push_back(x0 - d);
        }
        xs.push_back(std::nextafter(x0 + 1e-9, HUGE_VAL));
        xs.push_back(std::nextafter(x0 - 1e-9, -HUGE_VAL));
    }
    xs.push_back(std::nan(""));
    return xs;
}

// Lines of one piece (arcs of both halves and straight pieces, either way along x, an upright
// one, records with more vertices or more curves than pieces, or too few for one) and of several,
// asked at their ends, a hair inside and outside the reach of the ends, and between: the height
// with the piece's kind is the plain height, the kind that of the piece the plain search finds,
// and the slope that piece's.
TEST(CCompoundLine, HeightWithThePieceKindIsThePlainSearch) {
    const std::vector<CCompoundLine> lines = SampleLines();
    int arcs = 0, outside = 0;
    for (const CCompoundLine& line : lines) {
        const std::vector<double> xs = SampleXs(line);
        for (const double x : xs) {
            const int want = OldID(line, x);
            ASSERT_EQ(line.GetID(x), want) << x;
            bool arc = true;
            const double y = line.GetY(x, false, arc);
            ASSERT_TRUE(SameBits(y, line.GetY(x, false))) << x;
            ASSERT_EQ(arc, want >= 0 && line.GetCurve(want)->IsCurve()) << x;
            ASSERT_EQ(arc, line.IsCurve(x)) << x;
            for (const bool upper : {false, true})
                ASSERT_TRUE(SameBits(line.GetAngle(x, upper), OldAngle(line, x, upper))) << x;
            arcs += arc;
            outside += want < 0;
        }
    }
    EXPECT_GT(arcs, 50);
    EXPECT_GT(outside, 50);
}

// The height on a known piece is the searched height wherever the plain search takes that
// piece; and on a line of one piece, every x between two x with heights is such an x, the
// piece's ends and the reach past them included.
TEST(CCompoundLine, HeightOnTheKnownPieceIsTheSearchedHeight) {
    int known = 0, between = 0;
    for (const CCompoundLine& line : SampleLines()) {
        const int pieces = std::min(line.GetPoly().GetSize(), line.GetCurves().GetSize()) - 1;
        ASSERT_EQ(line.IsOnePiece(), pieces == 1);
        std::vector<double> xs = SampleXs(line);
        for (const double x : xs) {
            const int i = OldID(line, x);
            if (i < 0) continue;
            for (const bool upper : {false, true})
                ASSERT_TRUE(SameBits(line.PieceY(i, x, upper), line.GetY(x, upper))) << x;
            ++known;
        }
        if (!line.IsOnePiece()) continue;
        // The ends a and b of the stretch: x with heights, the outermost ones too.
        xs.erase(std::remove_if(xs.begin(), xs.end(), [](double x) { return std::isnan(x); }), xs.end());
        for (const double a : xs) {
            for (const double b : xs) {
                if (!(a <= b) || !IsValidValue(line.GetY(a, false)) || !IsValidValue(line.GetY(b, false)))
                    continue;
                for (const double x : xs) {
                    if (!(a <= x && x <= b)) continue;
                    for (const bool upper : {false, true})
                        ASSERT_TRUE(SameBits(line.PieceY(0, x, upper), line.GetY(x, upper))) << a << " " << x;
                    ++between;
                }
            }
        }
    }
    EXPECT_GT(known, 300);
    EXPECT_GT(between, 1000);
}

}  // namespace ccompoundlinebits
