// Which pieces of a circle the search calculates, the rules of a search area, and the cut at
// the tension crack.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/core/results/SearchFixtures.h"

namespace slidelinetest {

using namespace search_fixtures;

TEST(SlideLine, PiecesBetweenCrossingsThatRunThroughSoil) {
    CPrmResult r;
    FlatGround(r);
    CCompoundLine circle;
    CreateSlideArc(CDPoint(50.0, 20.0), 15.0, &circle);
    CDPoly cross;
    circle.GetCrossPointAry(&r.m_Tikei.m_groundLine, &cross, 0.0);
    cross.SortArrayX(true);
    ASSERT_EQ(cross.GetSize(), 2);
    CCompoundLine piece;
    ASSERT_TRUE(r.GetPartSlideLine(&circle, &cross, 0, &piece));
    const double half = std::sqrt(15.0 * 15.0 - 10.0 * 10.0);
    EXPECT_NEAR(piece.GetStartPoint().x, 50.0 - half, 1e-9);
    EXPECT_NEAR(piece.GetEndPoint().x, 50.0 + half, 1e-9);
    EXPECT_NEAR(piece.GetY(50.0, false), 5.0, 1e-9);
    EXPECT_TRUE(piece.IsCurve(CDPoint(50.0, 5.0)));
    // No crossing i + 1: no piece, and the out line is emptied all the same.
    EXPECT_FALSE(r.GetPartSlideLine(&circle, &cross, 1, &piece));
    EXPECT_EQ(piece.GetSize(), 0);

    // Crossings 0.0009 apart give nothing, 0.001 apart a piece.
    const auto onArc = [](double x) { return CDPoint(x, 20.0 - std::sqrt(225.0 - (x - 50.0) * (x - 50.0))); };
    CDPoly close;
    close.AddNew(onArc(50.0));
    close.AddNew(onArc(50.0009));
    EXPECT_FALSE(r.GetPartSlideLine(&circle, &close, 0, &piece));
    close.GetAt(1)->SetData(50.001, onArc(50.001).y);
    EXPECT_TRUE(r.GetPartSlideLine(&circle, &close, 0, &piece));
    EXPECT_EQ(piece.GetSize(), 2);

    // Over a trench the middle piece runs through the air.
    CPrmResult t;
    TrenchGround(t);
    circle.GetCrossPointAry(&t.m_Tikei.m_groundLine, &cross, 0.0);
    cross.SortArrayX(true);
    ASSERT_EQ(cross.GetSize(), 4);
    EXPECT_TRUE(t.GetPartSlideLine(&circle, &cross, 0, &piece));
    EXPECT_FALSE(t.GetPartSlideLine(&circle, &cross, 1, &piece));
    EXPECT_TRUE(t.GetPartSlideLine(&circle, &cross, 2, &piece));
}

// A slip line that falls from (10, 10) to (30, 8) through a low point at (20, 5).
CCompoundLine Falling() {
    return Straight({{10.0, 10.0}, {20.0, 5.0}, {30.0, 8.0}});
}

CArcPack& Area(CPrmResult& r, int side) {
    return *r.m_Arc.GetAreaSet(side);
}

TEST(SlideLine, PassAndNotPassLines) {
    CPrmResult r;
    FlatGround(r);
    const CCompoundLine line = Falling();
    CArcPack& area = Area(r, 1);
    EXPECT_TRUE(r.IsSatisfySlideLine(&line, 1));

    struct Case {
        int mode;
        std::vector<CDPoly> lines;
        bool admitted;
        const char* what;
    };
    const CDPoly crossed = Poly({{15.0, 0.0}, {15.0, 20.0}});
    const CDPoly missed = Poly({{50.0, 0.0}, {50.0, 20.0}});
    const CDPoly nearStart = Poly({{9.9996, 9.0}, {9.9996, 11.0}});  // 0.0004 from the start point
    const CDPoly offStart = Poly({{9.9994, 9.0}, {9.9994, 11.0}});   // 0.0006 from it
    const CDPoly empty;
    const Case pass[] = {
        {0, {missed, crossed}, true, "one met suffices"},
        {0, {missed}, false, "none met"},
        {0, {nearStart}, true, "an end within 5e-4"},
        {0, {offStart}, false, "an end 6e-4 away"},
        {0, {empty, empty}, true, "no pass line has points"},
        {1, {crossed, nearStart}, true, "every one met"},
        {1, {crossed, missed}, false, "one missed"},
        {1, {empty, crossed}, true, "an empty line takes no part"},
    };
    for (const Case& c : pass) {
        area.m_PassLines.Init();
        for (const CDPoly& p : c.lines)
            area.m_PassLines.AddNew(&p);
        area.m_nPassMode = c.mode;
        EXPECT_EQ(r.IsSatisfySlideLine(&line, 1), c.admitted) << "pass: " << c.what;
    }
    area.m_PassLines.Init();

    const Case notPass[] = {
        {0, {missed}, true, "none met"},
        {0, {missed, crossed}, false, "one met"},
        {0, {nearStart}, false, "an end within 5e-4"},
        {1, {crossed, missed}, true, "not all met"},
        {1, {crossed, nearStart}, false, "all met"},
        {1, {empty}, true, "no not-pass line has points"},
    };
    for (const Case& c : notPass) {
        area.m_NotPassLines.Init();
        for (const CDPoly& p : c.lines)
            area.m_NotPassLines.AddNew(&p);
        area.m_nNotPassMode = c.mode;
        EXPECT_EQ(r.IsSatisfySlideLine(&line, 1), c.admitted) << "not pass: " << c.what;
    }
}

TEST(SlideLine, BlocksThatMayNotBeCut) {
    CPrmResult r;
    FlatGround(r);
    AddBlock(r, L"CORE", {{18.0, 4.0}, {22.0, 4.0}, {22.0, 9.0}, {18.0, 9.0}});   // the line runs through it
    AddBlock(r, L"TOUCH", {{20.0, 5.0}, {21.0, 0.5}, {19.0, 0.5}});               // one crossing at its top
    AddBlock(r, L"APART", {{60.0, 2.0}, {70.0, 2.0}, {70.0, 6.0}, {60.0, 6.0}});  // out of the way
    const CCompoundLine line = Falling();
    CArcPack& area = Area(r, 1);
    const std::vector<std::pair<std::vector<std::wstring>, bool>> cases = {
        {{L"APART"}, true},
        {{L"TOUCH"}, true},
        {{L"APART", L"CORE"}, false},
        {{L"GONE"}, true},  // a block no longer in the section tests nothing
    };
    for (const auto& [ids, admitted] : cases) {
        area.m_NotPassPolygons = ids;
        EXPECT_EQ(r.IsSatisfySlideLine(&line, 1), admitted) << ids.size();
    }
}

TEST(SlideLine, EffectiveRange) {
    CPrmResult r;
    FlatGround(r);
    CArcPack& area = Area(r, 1);
    const CCompoundLine line = Falling();
    struct Case {
        int switchX, switchY;
        double lowerX, upperX, lowerY, upperY;
        bool admitted;
    };
    const Case cases[] = {
        {1, 0, 10.0, 30.0, UNDEF_VALUE, UNDEF_VALUE, true},  // the ends on the bounds
        {1, 0, 10.01, 30.0, UNDEF_VALUE, UNDEF_VALUE, false},
        {1, 0, UNDEF_VALUE, 29.99, UNDEF_VALUE, UNDEF_VALUE, false},
        {1, 0, UNDEF_VALUE, UNDEF_VALUE, UNDEF_VALUE, UNDEF_VALUE, true},  // open bounds
        {0, 0, 50.0, 60.0, 50.0, 60.0, true},                              // switched off
        {0, 1, UNDEF_VALUE, UNDEF_VALUE, 5.0, 10.0, true},
        {0, 1, UNDEF_VALUE, UNDEF_VALUE, 5.01, 10.0, false},
        {0, 1, UNDEF_VALUE, UNDEF_VALUE, UNDEF_VALUE, 9.99, false},
    };
    for (const Case& c : cases) {
        area.m_nRangeX = c.switchX;
        area.m_nRangeY = c.switchY;
        area.m_dLowerX = c.lowerX;
        area.m_dUpperX = c.upperX;
        area.m_dLowerY = c.lowerY;
        area.m_dUpperY = c.upperY;
        EXPECT_EQ(r.IsSatisfySlideLine(&line, 1), c.admitted)
            << c.switchX << c.switchY << " " << c.lowerX << " " << c.upperX << " " << c.lowerY << " "
            << c.upperY;
    }

    // An arc whose ends lie inside the y range but whose bottom dips 0.01 below the lower y.
    const CCompoundLine arc = ArcBelow(r, CDPoint(50.0, 20.0), 15.0);
    ASSERT_EQ(arc.GetSize(), 2);
    CArcPack& internal = Area(r, 2);
    EXPECT_TRUE(r.IsSatisfySlideLine(&arc, 2));
    internal.m_nRangeY = 1;
    internal.m_dLowerY = 5.01;
    EXPECT_FALSE(r.IsSatisfySlideLine(&arc, 2));
    internal.m_dLowerY = 4.99;
    EXPECT_TRUE(r.IsSatisfySlideLine(&arc, 2));
}

TEST(SlideLine, ModelExtentAndOrientation) {
    CPrmResult r;
    FlatGround(r);
    struct Case {
        CCompoundLine line;
        int side;
        bool admitted;
        const char* what;
    };
    const Case cases[] = {
        {Falling(), 0, false, "upstream slip must rise to the right"},
        {Falling(), 1, true, "downstream slip falls"},
        {Falling(), 2, true, "no orientation inside the cover soil"},
        {Straight({{10.0, 8.0}, {20.0, 5.0}, {30.0, 10.0}}), 0, true, "rising upstream"},
        {Straight({{10.0, 8.0}, {20.0, 5.0}, {30.0, 10.0}}), 1, false, "rising downstream"},
        {Straight({{10.0, 10.0}, {20.0, 5.0}, {30.0, 10.0}}), 0, true, "level ends count as rising"},
        {Straight({{10.0, 10.0}, {20.0, -1.0}, {30.0, 8.0}}), 1, false, "out of the bottom"},
        {Straight({{-5.0, 10.0}, {20.0, 5.0}, {30.0, 8.0}}), 1, false, "past the left edge"},
        {Straight({{0.00005, 10.0}, {20.0, 5.0}, {30.0, 8.0}}), 1, false, "within 1e-4 of the left edge"},
        {Straight({{0.0002, 10.0}, {20.0, 5.0}, {30.0, 8.0}}), 1, true, "2e-4 inside the left edge"},
        {Straight({{80.0, 10.0}, {90.0, 5.0}, {99.99995, 8.0}}), 1, false, "within 1e-4 of the right edge"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.IsSatisfySlideLine(&c.line, c.side), c.admitted) << c.what;

    // A circle whose bottom only touches the test segment 1e-4 below the foot of the model
    // stays in; one that dips 0.01 below the foot does not.
    const CCompoundLine arc = ArcBelow(r, CDPoint(50.0, 20.0), 15.0);
    ASSERT_EQ(arc.GetSize(), 2);
    CPrmResult touching;
    FlatGround(touching, 10.0, 5.0 + 1e-4);
    EXPECT_TRUE(touching.IsSatisfySlideLine(&arc, 2));
    CPrmResult above;
    FlatGround(above, 10.0, 5.01);
    EXPECT_FALSE(above.IsSatisfySlideLine(&arc, 2));
}

TEST(SlideLine, TensionCrackCut) {
    CPrmResult r;
    FlatGround(r);
    const CCompoundLine arc = ArcBelow(r, CDPoint(50.0, 20.0), 15.0);
    ASSERT_EQ(arc.GetSize(), 2);
    CCompoundLine out;
    out.AddData(CDPoint(1.0, 1.0), 0);

    // No crack mode: nothing is crossed.
    r.GetCrackSlideLine(&arc, 0, &out);
    EXPECT_EQ(out.GetSize(), 0);

    // Depth 2 below level ground: the crack line at y = 8 meets the arc at x = 50 ± 9.
    r.m_Calc.m_nCrackMode = 1;
    r.m_Calc.m_dCrackDepth = 2.0;
    r.GetCrackSlideLine(&arc, 0, &out);
    ASSERT_GE(out.GetSize(), 3);
    EXPECT_EQ(out.GetStartPoint().x, arc.GetStartPoint().x);
    EXPECT_NEAR(out.GetPoint(out.GetSize() - 2).x, 59.0, 1e-9);
    EXPECT_NEAR(out.GetPoint(out.GetSize() - 2).y, 8.0, 1e-9);
    EXPECT_NEAR(out.GetEndPoint().x, 59.0, 1e-9);
    EXPECT_EQ(out.GetEndPoint().y, 10.0);
    EXPECT_FALSE(out.IsCurve(CDPoint(59.0, 9.0)));  // the crack face is straight
    EXPECT_NEAR(out.GetY(50.0, false), 5.0, 1e-9);  // the arc is kept up to the crack

    r.GetCrackSlideLine(&arc, 1, &out);
    ASSERT_GE(out.GetSize(), 3);
    EXPECT_NEAR(out.GetStartPoint().x, 41.0, 1e-9);
    EXPECT_EQ(out.GetStartPoint().y, 10.0);
    EXPECT_NEAR(out.GetPoint(1).x, 41.0, 1e-9);
    EXPECT_NEAR(out.GetPoint(1).y, 8.0, 1e-9);
    EXPECT_EQ(out.GetEndPoint().x, arc.GetEndPoint().x);
    EXPECT_NEAR(out.GetY(50.0, false), 5.0, 1e-9);

    // A slip surface less than 2 m deep meets no crack line.
    const CCompoundLine shallow = ArcBelow(r, CDPoint(50.0, 20.0), 11.0);
    ASSERT_EQ(shallow.GetSize(), 2);
    r.GetCrackSlideLine(&shallow, 0, &out);
    EXPECT_EQ(out.GetSize(), 0);

    // A depth line of its own; met on a straight run the slip line stays whole.
    r.m_Calc.m_nCrackMode = 2;
    r.m_Calc.m_CrackLine = Poly({{0.0, 7.0}, {100.0, 7.0}});
    const CCompoundLine straight = Falling();
    r.GetCrackSlideLine(&straight, 1, &out);
    EXPECT_TRUE(out.IsSame(straight));
    r.GetCrackSlideLine(&arc, 1, &out);
    EXPECT_NEAR(out.GetPoint(1).y, 7.0, 1e-9);

    // Mode 1 without a depth has no crack line rather than one at the surface.
    r.m_Calc.m_nCrackMode = 1;
    r.m_Calc.m_dCrackDepth = UNDEF_VALUE;
    r.GetCrackSlideLine(&arc, 0, &out);
    EXPECT_EQ(out.GetSize(), 0);
}

// The model's extent tested on many slip lines, now that lines far from a test segment skip the
// crossing search: the answers of the plain test (the crossings of each test segment, one of
// them only where the line touches it), written out here. Arcs of circles all over and beside the
// model, whole slide arcs with their legs, and arcs whose ends or bottom come within 1e-12 to 1e-2
// of the test segments 1e-4 inside the edges and under the foot.
TEST(SlideLine, ModelExtentOfManyLinesIsThePlainTest) {
    CPrmResult r;
    FlatGround(r);
    const auto staysOff = [](const CCompoundLine& line, const CDPoint& a, const CDPoint& b) {
        CDPoly segment, cross;
        segment.AddNew(a.x, a.y, 0);
        segment.AddNew(b.x, b.y, 0);
        line.GetCrossPointAry(&segment, &cross, 0.0);
        if (cross.GetSize() == 0) return true;
        if (cross.GetSize() > 1) return false;
        return line.IsContactPoint(cross.GetPoint(0), CDLine(a, b), false);
    };
    const auto plain = [&](const CCompoundLine& line, int side) {
        CDPoint left, right, top, bottom;
        r.m_Tikei.m_blocks.GetRangePoint(left, right, top, bottom);
        if (!staysOff(line, CDPoint(-9999.9, bottom.y - 1e-4), CDPoint(9999.9, bottom.y - 1e-4)))
            return false;
        if (!staysOff(line, CDPoint(left.x + 1e-4, 9999.9), CDPoint(left.x + 1e-4, -9999.9))) return false;
        if (!staysOff(line, CDPoint(right.x - 1e-4, 9999.9), CDPoint(right.x - 1e-4, -9999.9))) return false;
        return side == 0 ? line.IsRightUpper() : !line.IsRightUpper();
    };
    std::vector<CCompoundLine> lines;
    const auto arc = [&](double cx, double cy, double radius, double x1, double x2) {
        CCompoundLine whole;
        CreateSlideArc(CDPoint(cx, cy), radius, &whole);
        CQuadCurve lower;
        lower.SetCircle(cx, cy, radius, 2);
        CCompoundLine cut;
        whole.GetCutCompound(CDPoint(x1, lower.GetY(x1, false)), CDPoint(x2, lower.GetY(x2, false)), &cut);
        if (cut.GetSize() >= 2) lines.push_back(cut);
    };
    for (double cx = -30.0; cx <= 130.0; cx += 7.3) {
        for (double cy : {10.5, 18.0, 35.0}) {
            for (double radius : {3.0, 12.0, 30.0}) {
                CCompoundLine whole;
                CreateSlideArc(CDPoint(cx, cy), radius, &whole);
                lines.push_back(whole);
                for (double f : {0.2, 0.8, 1.0})
                    arc(cx, cy, radius, cx - f * radius, cx + 0.6 * radius);
            }
        }
    }
    // Arcs that reach the test segments: the bottom at the foot, the ends at the edges.
    for (double d : {-1e-2, -1e-6, -1e-9, -1e-12, 0.0, 1e-12, 1e-9, 1e-6, 1e-2}) {
        arc(50.0, 20.0, 20.0 + 1e-4 + d, 40.0, 60.0);
        arc(20.0, 25.0, 22.0, 1e-4 + d, 30.0);
        arc(80.0, 25.0, 22.0, 70.0, 100.0 - 1e-4 + d);
    }
    int admitted = 0;
    for (const CCompoundLine& line : lines) {
        for (int side : {0, 1}) {
            const bool want = plain(line, side);
            EXPECT_EQ(r.IsSatisfySlideLine(&line, side), want) << line.GetStartPoint().x << " " << side;
            admitted += want ? 1 : 0;
        }
    }
    EXPECT_GT(admitted, 20);
    EXPECT_LT(admitted, static_cast<int>(lines.size()));
}

}  // namespace slidelinetest
