// The candidate circles that each kind of circle set gives its centres.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/core/results/SearchFixtures.h"

namespace radiusdatatest {

using namespace search_fixtures;

// Centres of the side's result set as a run sets them up, from the chosen set of the side.
void SetUpCentres(CPrmResult& r, int side) {
    CRepMesh* mesh = r.GetRepMesh(side);
    r.m_Arc.GetCurrentKindRange(side)->CreateCenterPoint(&mesh->centrePoints, &mesh->grid);
    for (int i = 0; i < mesh->centrePoints.GetSize(); ++i)
        mesh->AddCenter(mesh->centrePoints.GetPoint(i));
}

// One centre given by hand.
CRepPointArray* OneCentre(CPrmResult& r, int side, const CDPoint& c) {
    CRepMesh* mesh = r.GetRepMesh(side);
    mesh->centrePoints.AddNew(c);
    return mesh->AddCenter(c);
}

CArcSet& Chosen(CPrmResult& r, int side, int kind) {
    r.m_Arc.GetAreaSet(side)->m_nChoiceKind = kind;
    return *r.m_Arc.GetCurrentKindRange(side);
}

void SetRange(CArcSet& set, double a, double b, double h) {
    set.m_dStartR = a;
    set.m_dEndR = b;
    set.m_dPitchR = h;
}

std::vector<double> Radii(const CRepPointArray* centre, int p = 0) {
    std::vector<double> radii;
    for (int i = 0; i < centre->GetSize(); ++i)
        radii.push_back(centre->GetAt(i)->radius[p]);
    return radii;
}

std::vector<double> Depths(const CRepPointArray* centre, int p = 0) {
    std::vector<double> depths;
    for (int i = 0; i < centre->GetSize(); ++i)
        depths.push_back(centre->GetAt(i)->depth[p]);
    return depths;
}

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-9) << i;
}

// Every slot holds the same slip line, radius and depth.
void ExpectSlotsAlike(const CRepPoint* circle) {
    for (int p = 1; p < CRepPoint::PATTERN_COUNT; ++p) {
        EXPECT_TRUE(circle->slipLines[p].IsSame(circle->slipLines[0])) << p;
        EXPECT_EQ(circle->radius[p], circle->radius[0]) << p;
        EXPECT_EQ(circle->depth[p], circle->depth[0]) << p;
    }
}

TEST(RadiusData, RadiusRangeTriesEveryRadiusUpToTheEnd) {
    struct Case {
        double a, b, h;
        std::vector<double> radii;
    };
    const Case cases[] = {
        {10.0, 15.0, 2.0, {10.0, 12.0, 14.0, 15.0}},
        {10.0, 14.0, 2.0, {10.0, 12.0, 14.0}},
        {10.0, 10.0, 1.0, {10.0}},
        {10.0, 15.0, -2.0, {}},  // a range the search cannot step through
        {15.0, 10.0, 2.0, {}},
        {10.0, 15.0, 0.0, {}},
        {UNDEF_VALUE, 15.0, 2.0, {}},
    };
    for (const Case& c : cases) {
        CPrmResult r;
        FlatGround(r);
        SetRange(Chosen(r, 0, CArcSet::KIND_RADIUS), c.a, c.b, c.h);
        CRepPointArray* centre = OneCentre(r, 0, CDPoint(50.0, 18.0));
        r.MakeRadiusData1(0);
        ExpectNear(Radii(centre), c.radii);
        // The centre lies 8 m above level ground: the slip surface lies r - 8 below it.
        std::vector<double> depths;
        for (double radius : c.radii)
            depths.push_back(radius - 8.0);
        ExpectNear(Depths(centre), depths);
        for (int i = 0; i < centre->GetSize(); ++i) {
            const CRepPoint* circle = centre->GetAt(i);
            ExpectSlotsAlike(circle);
            const double half = std::sqrt(circle->radius[0] * circle->radius[0] - 64.0);
            EXPECT_NEAR(circle->slipLines[0].GetStartPoint().x, 50.0 - half, 1e-9);
            EXPECT_NEAR(circle->slipLines[0].GetEndPoint().x, 50.0 + half, 1e-9);
            EXPECT_EQ(circle->centre.x, 50.0);
            EXPECT_FALSE(IsValidValue(circle->values[CRepPoint::VALUE_FS][0][0]));
        }
    }
}

TEST(RadiusData, CentresAndCirclesTheSearchLeavesOut) {
    CPrmResult r;
    FlatGround(r);
    CArcSet& set = Chosen(r, 1, CArcSet::KIND_RADIUS);
    SetRange(set, 10.0, 15.0, 5.0);
    CRepPointArray* atFoot = OneCentre(r, 1, CDPoint(50.0, 0.0));  // level with the lowest soil
    CRepPointArray* level = OneCentre(r, 1, CDPoint(50.0, 18.0));  // level ends do not fall
    CRepPointArray* tooLow = OneCentre(r, 1, CDPoint(50.0, 5.0));  // r 10 and 15 leave the model
    r.MakeRadiusData1(1);
    EXPECT_EQ(atFoot->GetSize(), 0);
    EXPECT_EQ(level->GetSize(), 0);
    EXPECT_EQ(tooLow->GetSize(), 0);

    // Calls only append.
    CPrmResult again;
    FlatGround(again);
    SetRange(Chosen(again, 0, CArcSet::KIND_RADIUS), 10.0, 10.0, 1.0);
    CRepPointArray* centre = OneCentre(again, 0, CDPoint(50.0, 18.0));
    again.MakeRadiusData1(0);
    again.MakeRadiusData1(0);
    EXPECT_EQ(centre->GetSize(), 2);
}

// The circles of many centres and radii over ground that runs past the blocks, whose lowest
// block is not the first: each centre keeps the pieces of its circles that the search area's and
// the model's rules admit as IsSatisfySlideLine finds them line by line, in circle order, on
// both slopes.
TEST(RadiusData, CirclesAreThePiecesTheRulesAdmit) {
    CPrmResult r;
    r.m_Tikei.m_groundLine = Poly({{-50.0, 10.0}, {150.0, 10.0}});
    AddBlock(r, L"BODY", {{0.0, 0.0}, {100.0, 0.0}, {100.0, 10.0}, {0.0, 10.0}});
    AddBlock(r, L"DEEP", {{20.0, -5.0}, {60.0, -5.0}, {60.0, 0.0}, {20.0, 0.0}});
    long kept = 0, left = 0;
    for (const int side : {0, 1}) {
        SetRange(Chosen(r, side, CArcSet::KIND_RADIUS), 3.0, 30.0, 0.5);
        std::vector<CRepPointArray*> centres;
        for (const double x : {-2.0, 5.0, 30.0, 50.0, 80.0, 97.0, 104.0}) {
            for (const double y : {11.0, 18.0, 26.0})
                centres.push_back(OneCentre(r, side, CDPoint(x, y)));
        }
        // Circles of radius 30 whose ends lie 5e-5 either side of the blocks' left and right edges,
        // within the 1e-4 the edges' tests keep off.
        const double reach = std::sqrt(30.0 * 30.0 - 25.0 * 25.0);
        for (const double d : {-5e-5, 5e-5}) {
            centres.push_back(OneCentre(r, side, CDPoint(reach + d, 35.0)));
            centres.push_back(OneCentre(r, side, CDPoint(100.0 - reach + d, 35.0)));
        }
        r.MakeRadiusData1(side);
        for (CRepPointArray* at : centres) {
            // The pieces the rules admit, found line by line.
            std::vector<CCompoundLine> want;
            for (double radius = 3.0; radius <= 30.0; radius += 0.5) {
                CCompoundLine circle;
                CreateSlideArc(at->centre, radius, &circle);
                CDPoly cross;
                circle.GetCrossPointAry(&r.m_Tikei.m_groundLine, &cross, 0.0);
                cross.SortArrayX(true);
                for (int u = 0; u + 1 < cross.GetSize(); ++u) {
                    CCompoundLine piece;
                    if (!r.GetPartSlideLine(&circle, &cross, u, &piece)) continue;
                    if (r.IsSatisfySlideLine(&piece, side)) {
                        want.push_back(piece);
                    } else {
                        ++left;
                    }
                }
            }
            ASSERT_EQ(at->GetSize(), static_cast<int>(want.size()))
                << side << " " << at->centre.x << " " << at->centre.y;
            for (int i = 0; i < at->GetSize(); ++i) {
                const CCompoundLine& got = at->GetAt(i)->slipLines[0];
                const CCompoundLine& w = want[static_cast<size_t>(i)];
                ASSERT_EQ(got.GetSize(), w.GetSize()) << i;
                for (int k = 0; k < w.GetSize(); ++k) {
                    EXPECT_EQ(got.GetPoint(k).x, w.GetPoint(k).x) << i << " " << k;
                    EXPECT_EQ(got.GetPoint(k).y, w.GetPoint(k).y) << i << " " << k;
                }
            }
            kept += at->GetSize();
        }
    }
    // Both admitted and refused pieces.
    EXPECT_GT(kept, 50);
    EXPECT_GT(left, 50);
}

TEST(RadiusData, DepthRangeKeepsCirclesOfTheirDepth) {
    CPrmResult r;
    FlatGround(r);
    CArcSet& set = Chosen(r, 0, CArcSet::KIND_DEPTH);
    SetRange(set, 1.0, 3.0, 1.0);
    CRepPointArray* above = OneCentre(r, 0, CDPoint(50.0, 15.0));  // 5 m above the ground
    r.MakeRadiusData2(0);
    ExpectNear(Radii(above), {6.0, 7.0, 8.0});
    for (int p = 0; p < CRepPoint::PATTERN_COUNT; ++p)
        EXPECT_EQ(Depths(above, p), (std::vector<double>{1.0, 2.0, 3.0}));

    // Beside a cliff the nearest ground is its face, 5 m away: depth 4 gives radius 9. The piece
    // through the cliff lies 4 m behind the face and is kept; the piece under the level ground
    // lies only 1 m below it and is dropped.
    CPrmResult c;
    c.m_Tikei.m_groundLine = Poly({{0.0, 30.0}, {45.0, 30.0}, {45.0, 10.0}, {100.0, 10.0}});
    AddBlock(c, L"CLIFF", {{0.0, 0.0}, {100.0, 0.0}, {100.0, 10.0}, {45.0, 10.0}, {45.0, 30.0}, {0.0, 30.0}});
    SetRange(Chosen(c, 2, CArcSet::KIND_DEPTH), 4.0, 4.0, 1.0);
    CRepPointArray* beside = OneCentre(c, 2, CDPoint(50.0, 18.0));
    c.MakeRadiusData2(2);
    ASSERT_EQ(beside->GetSize(), 1);
    EXPECT_EQ(beside->GetAt(0)->radius[0], 9.0);
    EXPECT_EQ(beside->GetAt(0)->depth[0], 4.0);
    EXPECT_EQ(beside->GetAt(0)->slipLines[0].GetStartPoint().x, 41.0);
}

TEST(RadiusData, EveryPieceInTheSoilIsACircleOfItsOwn) {
    CPrmResult r;
    TrenchGround(r);
    SetRange(Chosen(r, 2, CArcSet::KIND_RADIUS), 15.0, 15.0, 1.0);
    CRepPointArray* centre = OneCentre(r, 2, CDPoint(50.0, 20.0));
    r.MakeRadiusData1(2);
    ASSERT_EQ(centre->GetSize(), 2);
    EXPECT_EQ(Radii(centre), (std::vector<double>{15.0, 15.0}));
    EXPECT_NEAR(centre->GetAt(0)->slipLines[0].GetStartPoint().y, 10.0, 1e-9);
    EXPECT_LT(centre->GetAt(0)->slipLines[0].GetEndPoint().x, 45.0);
    EXPECT_GT(centre->GetAt(1)->slipLines[0].GetStartPoint().x, 55.0);
    // Upstream only the rising piece is admitted, downstream only the falling one.
    for (int side : {0, 1}) {
        CPrmResult s;
        TrenchGround(s);
        SetRange(Chosen(s, side, CArcSet::KIND_RADIUS), 15.0, 15.0, 1.0);
        CRepPointArray* one = OneCentre(s, side, CDPoint(50.0, 20.0));
        s.MakeRadiusData1(side);
        ASSERT_EQ(one->GetSize(), 1);
        EXPECT_EQ(one->GetAt(0)->slipLines[0].GetStartPoint().x > 50.0, side == 0);
    }
}

TEST(RadiusData, OnePassPoint) {
    CPrmResult r;
    FlatGround(r);
    CArcSet& set = Chosen(r, 0, CArcSet::KIND_PASS1);
    set.m_Point1 = CDPoint(53.0, 14.0);
    CRepPointArray* centre = OneCentre(r, 0, CDPoint(50.0, 18.0));
    CRepPointArray* atPoint = OneCentre(r, 0, CDPoint(53.0, 14.0));
    r.MakeRadiusData3(0);
    EXPECT_EQ(atPoint->GetSize(), 0);  // radius 0
    // The circle through a pass point 4 m above the ground does not reach the ground.
    EXPECT_EQ(centre->GetSize(), 0);

    // Through the bottom of the circle of radius 10.
    set.m_Point1 = CDPoint(50.0, 8.0);
    r.MakeRadiusData3(0);
    ASSERT_EQ(centre->GetSize(), 1);
    EXPECT_EQ(centre->GetAt(0)->radius[0], 10.0);
    EXPECT_EQ(centre->GetAt(0)->depth[0], 2.0);
    EXPECT_TRUE(centre->GetAt(0)->slipLines[0].IsOnline(CDPoint(50.0, 8.0)));
    // The centre beside it now has its circle through the pass point as well.
    EXPECT_EQ(atPoint->GetSize(), 1);
    EXPECT_TRUE(atPoint->GetAt(0)->slipLines[0].IsOnline(CDPoint(50.0, 8.0)));
}

TEST(RadiusData, TwoPassPointsPairEachRadiusWithItsCentre) {
    CPrmResult r;
    r.m_Tikei.m_groundLine = Poly({{-50.0, 10.0}, {50.0, 10.0}});
    AddBlock(r, L"GROUND", {{-50.0, -20.0}, {50.0, -20.0}, {50.0, 10.0}, {-50.0, 10.0}});
    CArcSet& set = Chosen(r, 2, CArcSet::KIND_PASS2);
    set.m_Point1 = CDPoint(0.0, 0.0);
    set.m_Point2 = CDPoint(10.0, 0.0);
    SetRange(set, 4.0, 8.0, 1.0);
    SetUpCentres(r, 2);
    const CRepCenterArray& centres = r.GetRepMesh(2)->centres;
    ASSERT_EQ(centres.GetSize(), 4);
    r.MakeRadiusData4(2);
    for (int k = 0; k < 4; ++k) {
        const CRepPointArray* centre = centres.GetAt(k);
        ASSERT_EQ(centre->GetSize(), 1) << k;
        const CRepPoint* circle = centre->GetAt(0);
        EXPECT_EQ(circle->radius[0], 5.0 + k);
        EXPECT_TRUE(circle->slipLines[0].IsOnline(CDPoint(0.0, 0.0)));
        EXPECT_TRUE(circle->slipLines[0].IsOnline(CDPoint(10.0, 0.0)));
        // The centre lies inside the soil, 10 - y below the ground: the depth reaches the bottom.
        EXPECT_NEAR(circle->depth[0], circle->radius[0] + 10.0 - centre->centre.y, 1e-9);
    }
}

TEST(RadiusData, PassRangeStepsFromTheNearestToTheFarthestReach) {
    CPrmResult r;
    FlatGround(r, 15.0, -20.0);
    CArcSet& set = Chosen(r, 0, CArcSet::KIND_LINE);
    // 7.3 below the centre (50, 20), 12.5 from it to the left and 9 to the right.
    set.m_Point1 = CDPoint(50.0 - std::sqrt(12.5 * 12.5 - 7.3 * 7.3), 12.7);
    set.m_Point2 = CDPoint(50.0 + std::sqrt(9.0 * 9.0 - 7.3 * 7.3), 12.7);
    set.m_dPitchR = 1.0;
    CRepPointArray* centre = OneCentre(r, 0, CDPoint(50.0, 20.0));
    r.MakeRadiusData5(0);
    // Radii 7 to 12 are tried; 7 does not reach the segment.
    ExpectNear(Radii(centre), {8.0, 9.0, 10.0, 11.0, 12.0});
    ExpectNear(Depths(centre), {3.0, 4.0, 5.0, 6.0, 7.0});

    // No step, or a step that goes backwards: nothing.
    for (double w : {UNDEF_VALUE, 0.0, -1.0}) {
        CPrmResult s;
        FlatGround(s, 15.0, -20.0);
        CArcSet& line = Chosen(s, 0, CArcSet::KIND_LINE);
        line.m_Point1 = set.m_Point1;
        line.m_Point2 = set.m_Point2;
        line.m_dPitchR = w;
        CRepPointArray* none = OneCentre(s, 0, CDPoint(50.0, 20.0));
        s.MakeRadiusData5(0);
        EXPECT_EQ(none->GetSize(), 0) << w;
    }
}

TEST(RadiusData, TensionCrackOnTheLiquefactionSlot) {
    CPrmResult r;
    FlatGround(r);
    SetRange(Chosen(r, 0, CArcSet::KIND_RADIUS), 9.0, 12.0, 3.0);
    r.m_Reference.m_nStandard = 0;
    CALCPATTERN* liquid = r.m_Calc.GetPatternLiquid(0);
    liquid->m_nNormal = 1;
    liquid->m_nUpper = 1;
    r.m_Calc.m_nCrackMode = 1;
    r.m_Calc.m_dCrackDepth = 2.0;
    ASSERT_TRUE(r.m_Calc.IsCalcLiquid(0));
    CRepPointArray* centre = OneCentre(r, 0, CDPoint(50.0, 18.0));
    r.MakeRadiusData1(0);
    ASSERT_EQ(centre->GetSize(), 2);
    const int d = 4;
    // Radius 9 reaches 1 m below the ground: no crack; the slot is empty with depth 0.
    const CRepPoint* shallow = centre->GetAt(0);
    EXPECT_EQ(shallow->slipLines[d].GetSize(), 0);
    EXPECT_EQ(shallow->depth[d], 0.0);
    EXPECT_EQ(shallow->radius[d], 9.0);
    EXPECT_EQ(shallow->slipLines[0].GetSize(), 2);
    // Radius 12 meets the crack line at y = 8, x = 50 ± √44; upstream the crack is on the right.
    const CRepPoint* deep = centre->GetAt(1);
    ASSERT_GE(deep->slipLines[d].GetSize(), 3);
    EXPECT_NEAR(deep->slipLines[d].GetEndPoint().x, 50.0 + std::sqrt(44.0), 1e-9);
    EXPECT_EQ(deep->slipLines[d].GetEndPoint().y, 10.0);
    EXPECT_NEAR(deep->depth[d], 4.0, 1e-9);
    EXPECT_EQ(deep->radius[d], 12.0);
    for (int p = 0; p < d; ++p)
        EXPECT_TRUE(deep->slipLines[p].IsSame(deep->slipLines[0]));

    // With the crack mode off the liquefaction slot equals the others.
    r.m_Calc.m_nCrackMode = 0;
    CRepPointArray* plain = OneCentre(r, 0, CDPoint(50.0, 18.0));
    r.MakeRadiusData1(0);
    ASSERT_EQ(plain->GetSize(), 2);
    ExpectSlotsAlike(plain->GetAt(1));
}

}  // namespace radiusdatatest
