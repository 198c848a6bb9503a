// Zone polygons of the laid body and its foundation strata, and the section that holds them.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/geometry/Crossings.h"
#include "tests/core/embankment/DamSamples.h"

namespace cprmdamzonestest {

using Keys = std::vector<std::wstring>;

// The area between the section's ground line and its bottom, over the ground's extent.
double SectionArea(const DamSample& s) {
    // The ring follows the ground line left to right, drops to the bottom at the right edge, runs
    // back at the bottom and closes on its start. fabs makes the result independent of winding.
    CDPoly ring;
    ring.AddPoly(&s.terrain.m_groundLine);
    const double bottom = s.ground.GetBottomPosition(&s.grid);
    ring.AddNew(s.ground.m_dRightX, bottom);
    ring.AddNew(s.ground.m_dLeftX, bottom);
    ring.AddNew(ring.GetStartPoint());
    return std::fabs(ring.GetArea());
}

// The blocks tile the section: each is a simple closed ring of positive area, and together
// they cover exactly the area under the ground line.
// A trench side cut by a stratum line gets the crossing as a vertex in the strata but not in
// the zone, so after rounding to the millimetre the two may differ by a sliver.
void ExpectTiling(const DamSample& s, double tolerance = 1e-6) {
    // With every block positive and simple, a gap would make the sum smaller than the section and
    // an overlap would make it larger. Only a gap exactly offset by an overlap could slip through.
    double sum = 0;
    for (int i = 0; i < s.terrain.m_blocks.GetSize(); ++i) {
        const CSpBlock* block = s.terrain.m_blocks.GetAt(i);
        const CDPoly& outline = block->m_outline;
        // The wide id is narrowed character by character, only for the failure messages.
        const std::string key(block->m_prop.m_id.begin(), block->m_prop.m_id.end());
        // At least four points means three corners plus the repeated first point that closes the
        // ring.
        ASSERT_GE(outline.GetSize(), 4) << key;
        EXPECT_LT(outline.GetEndPoint().Dist(outline.GetStartPoint()), 1e-5) << key;
        CDPoly self;
        CrossPointSelf(&outline, &self);
        EXPECT_EQ(self.GetSize(), 0) << key << " crosses itself";
        const double area = std::fabs(outline.GetArea());
        EXPECT_GT(area, 1e-3) << key;
        sum += area;
    }
    EXPECT_NEAR(sum, SectionArea(s), tolerance);
}

// The derived lengths agree with the (millimetre-rounded) body lines they describe.
void ExpectDerivedLengths(const DamSample& s) {
    const CPrmDam& d = s.dam;
    const DAMBODY& b = d.m_Body;
    const int type = d.m_nType;
    // Face-block bodies have no layers, so both layer flags are treated as off there whatever
    // their stored values.
    const bool layers = type != CPrmDam::TYPE_FACEBLOCK;
    const bool up = layers && d.m_Layer.bUp != 0, down = layers && d.m_Layer.bDown != 0;
    // The base is the start of the upstream slope and C is its end. The toe is the end of the
    // block line when blocks are on, otherwise the end of the downstream slope.
    const CDPoint base = s.Line(CPrmDam::LINE_UPSLOPE).GetStartPoint();
    const CDPoint C = s.Line(CPrmDam::LINE_UPSLOPE).GetEndPoint();
    const CDPoint toe = s.Line(d.m_Block.bOn ? CPrmDam::LINE_BLOCK : CPrmDam::LINE_DOWNSLOPE).GetEndPoint();
    // 2e-3 allows for two coordinates each rounded to the millimetre.
    const double tol = 2e-3;
    EXPECT_NEAR(b.HF, 7.5, 1e-9);
    EXPECT_NEAR(b.Bb, toe.x - base.x, tol);
    EXPECT_NEAR(b.HB, b.nDownStage == 2 ? b.HB1 + b.HB2 : b.HB1, 1e-9);
    EXPECT_NEAR(b.HB, C.y - toe.y, tol);
    // For example, with B 5, TF1 1 and TB1 1.1 and both layers on, TM1 is 5 - 1 - 1.1 = 2.9.
    EXPECT_NEAR(b.TM1, b.B - (up ? d.m_Layer.TF1 : 0) - (down ? d.m_Layer.TB1 : 0), 1e-12);
    // TM2 starts from the full base span Bb and loses TF2 and TB2 when each is defined.
    double tm2 = b.Bb;
    if (up) {
        EXPECT_NEAR(d.m_Layer.TF2, s.Line(CPrmDam::LINE_UPLAYER).GetEndPoint().x - base.x, tol);
        tm2 -= d.m_Layer.TF2;
    }
    if (layers && (down || d.m_Block.bOn)) {
        // TB2 is measured from the inner line's end to the toe. The inner line is the downstream
        // layer when there is one, otherwise the block rear line.
        const CDPoly& inner = s.Line(down ? CPrmDam::LINE_DOWNLAYER : CPrmDam::LINE_BLOCKREAR);
        EXPECT_NEAR(d.m_Layer.TB2, toe.x - inner.GetEndPoint().x, tol);
        tm2 -= d.m_Layer.TB2;
    } else {
        EXPECT_EQ(d.m_Layer.TB2, UNDEF_VALUE);
    }
    EXPECT_NEAR(b.TM2, tm2, 1e-9);
    // For zone types, zone point 2 (X1) sets Hd1 against point 1 and Hc against C. X1 less point 5
    // gives Bd3, and X1 less the second-to-last point gives Bd2.
    if (type == CPrmDam::TYPE_SLOPE || type == CPrmDam::TYPE_CENTER) {
        const CDPoly& zone = s.Line(CPrmDam::LINE_ZONE);
        const CDPoint X1 = zone.GetPoint(2), X2 = zone.GetPoint(5), X3 = zone.GetPoint(zone.GetSize() - 2);
        EXPECT_NEAR(d.m_Zone.Hd1, zone.GetPoint(1).y - X1.y, tol);
        EXPECT_NEAR(d.m_Zone.Bd2, X1.x - X3.x, tol);
        EXPECT_NEAR(d.m_Zone.Bd3, X1.x - X2.x, tol);
        EXPECT_NEAR(b.Hc, C.y - X1.y, tol);
    } else {
        // Without a zone, Hc is the drop from C to the first foundation line directly below it.
        EXPECT_NEAR(b.Hc, C.y - s.terrain.m_foundationLines.GetAt(0)->GetY(C.x), tol);
        EXPECT_EQ(d.m_Zone.Bd2, UNDEF_VALUE);
    }
}

// Keys come in build order: upstream layer, downstream layer, main fill, the zone for zone types,
// two block parts, then the single stratum of the sample ground.
Keys ExpectedSampleKeys(int type, int up, int down, int blocks) {
    Keys keys;
    const bool layers = type != CPrmDam::TYPE_FACEBLOCK;
    if (layers && up) keys.push_back(L"TEITAI_LEFT");
    if (layers && down) keys.push_back(L"TEITAI_RIGHT");
    keys.push_back(L"TEITAI_MAIN");
    if (type == CPrmDam::TYPE_SLOPE || type == CPrmDam::TYPE_CENTER) keys.push_back(L"CUTWATER");
    if (blocks) {
        keys.push_back(L"BLOCK0");
        keys.push_back(L"BLOCK1");
    }
    keys.push_back(L"DODAI1");
    return keys;
}

// A point well inside the trench: the middle of the trench bottom, raised a little.
CDPoint TrenchPoint(const DamSample& s) {
    // Zone points 3 and 4 are the trench bottom's corners. Raising by 0.05 moves the point off the
    // bottom edge so that IsInside is unambiguous.
    const CDPoly& zone = s.Line(CPrmDam::LINE_ZONE);
    const CDPoint p3 = zone.GetPoint(3), p4 = zone.GetPoint(4);
    return CDPoint((p3.x + p4.x) / 2, p3.y + 0.05);
}

TEST(CPrmDamZones, EverySampleBuildsWithItsBlocks) {
    // 4 types x 2 x 2 x 2 x 2 stage counts give 64 samples. Each must complete, match the expected
    // keys, tile the section and agree on every derived length.
    for (int type = 0; type <= 3; ++type)
        for (int up = 0; up <= 1; ++up)
            for (int down = 0; down <= 1; ++down)
                for (int blocks = 0; blocks <= 1; ++blocks)
                    for (int stages = 1; stages <= 2; ++stages) {
                        SCOPED_TRACE(testing::Message() << "type " << type << " up " << up << " down " << down
                                                        << " blocks " << blocks << " stages " << stages);
                        auto s = MakeDamSample(type, up, down, blocks, stages, stages);
                        ASSERT_EQ(s->result, CPrmDam::DANMEN_COMPLETE);
                        EXPECT_TRUE(s->dam.GetError().empty());
                        EXPECT_TRUE(s->dam.IsCalcParameterValid());
                        EXPECT_EQ(s->BlockKeys(), ExpectedSampleKeys(type, up, down, blocks));
                        ExpectTiling(*s);
                        ExpectDerivedLengths(*s);
                        // Each block takes stratum name 0, has no inner point and has no unit
                        // weight set.
                        for (int i = 0; i < s->terrain.m_blocks.GetSize(); ++i) {
                            const CSpBlock* b = s->terrain.m_blocks.GetAt(i);
                            EXPECT_EQ(b->m_prop.m_name, b->m_prop.GetUniqueStratumName(0));
                            EXPECT_FALSE(b->GetInnerPoint().IsValid());
                            EXPECT_EQ(b->m_prop.m_gammaT, UNDEF_VALUE);
                        }
                    }
}

// Random bodies on random grounds: every build ends with a result code, and every complete one
// is cut into simple blocks that cover the section exactly (to the millimetre rounding).
TEST(CPrmDamZones, RandomBodiesEitherFailOrTileTheSection) {
    // Seed 1 makes the 400 bodies the same on every run, so a failure can be reproduced from its
    // iteration number.
    std::mt19937 rng(1);
    // rng() / 2^32 lies in [0, 1), so U returns a value in [a, b).
    auto U = [&rng](double a, double b) { return a + (b - a) * (rng() / 4294967296.0); };
    int complete = 0;
    for (int it = 0; it < 400; ++it) {
        SCOPED_TRACE(it);
        const int type = rng() % 4;
        const int up = rng() % 2, down = rng() % 2, blocks = rng() % 2;
        const int upStages = 1 + rng() % 2, downStages = 1 + rng() % 2;
        auto s = MakeDamSample(type, up, down, blocks, upStages, downStages);
        DAMBODY& b = s->dam.m_Body;
        b.B = U(1, 8), b.N1 = U(0.5, 3), b.HF1 = U(1, 6), b.HF2 = U(1, 4), b.WF = U(0, 3);
        b.N2 = U(0.5, 3), b.HB2 = U(1, 4), b.WB = U(0, 3);
        DAMLAYER& l = s->dam.m_Layer;
        l.N3 = U(0.3, 3), l.TF1 = U(0, 2), l.N4 = U(0.3, 3), l.TB1 = U(0, 2);
        DAMBLOCK& k = s->dam.m_Block;
        k.N5 = U(0, 1.5), k.N6 = U(0, 1.5), k.Bk1 = U(0.3, 2), k.Bk2 = U(0.3, 2), k.Hk = U(0.5, 3);
        DAMZONE& z = s->dam.m_Zone;
        // About one body in four gets HD 0, which puts the zone top on the crest and exercises the
        // split fill.
        z.HD = rng() % 4 == 0 ? 0 : U(0, 3), z.BD = U(0, 5), z.N7 = U(0, 2), z.N8 = U(0, 2);
        z.Bd1 = U(0.5, 3), z.N9 = U(0, 1), z.N10 = U(0, 1), z.Bd4 = U(0.5, 12), z.Hd2 = U(0.3, 3);
        CPrmGround& g = s->ground;
        g.m_dRightX = 60;
        g.m_Row[0].leftY = U(3, 7), g.m_Row[0].rightY = U(3, 7);
        if (rng() % 2) g.m_Row[0].middleX = U(1, 59), g.m_Row[0].middleY = U(3, 7);
        // Up to two strata lines. The first lies 0.5 to 3 below y 3 and the second a further 0.3
        // to 2 below it, each with a small tilt.
        g.m_nStrata = rng() % 3;
        const double d2 = U(0.5, 3), d3 = d2 + U(0.3, 2);
        g.m_Row[1].leftY = 3 - d2 + U(-0.2, 0.2), g.m_Row[1].rightY = 3 - d2;
        g.m_Row[2].leftY = 3 - d3, g.m_Row[2].rightY = 3 - d3 + U(-0.2, 0.2);
        // Keep the strata above the grid's bottom so that no stratum touches it.
        s->grid.m_dYmin = -5;

        const int result = s->Rebuild();
        // Any build, failed or not, must return a code between DANMEN_FAILED and DANMEN_COMPLETE.
        // An incomplete build must leave no blocks.
        ASSERT_GE(result, CPrmDam::DANMEN_FAILED);
        ASSERT_LE(result, CPrmDam::DANMEN_COMPLETE);
        if (result != CPrmDam::DANMEN_COMPLETE) {
            EXPECT_EQ(s->terrain.m_blocks.GetSize(), 0);
            continue;
        }
        ++complete;
        // 2e-3 covers the slivers left where trench sides cross strata lines.
        ExpectTiling(*s, 2e-3);
    }
    // Requiring over 100 completions out of 400 stops the test from passing only because most
    // builds fail.
    EXPECT_GT(complete, 100);
}

TEST(CPrmDamZones, CreateSampleBuildsTheSameSectionAsItsGround) {
    // A copy of the sample's body, given the same type and both layer flags, must reproduce the
    // sample's terrain exactly. The seven blocks are both layers, the main fill, the zone, two
    // block parts and one stratum.
    auto s = MakeDamSample(CPrmDam::TYPE_CENTER, 1, 1, 1);
    CPrmDam dam;
    dam.Copy(&s->dam);
    CDanmenTikei terrain;
    dam.CreateSample(CPrmDam::TYPE_CENTER, 1, 1, &terrain);
    EXPECT_TRUE(terrain.IsSame(&s->terrain));
    EXPECT_EQ(terrain.m_blocks.GetSize(), 7);
}

TEST(CPrmDamZones, ZoneTypesSplitTheFillOnlyWhenTheZoneReachesTheCrest) {
    for (int type : {CPrmDam::TYPE_SLOPE, CPrmDam::TYPE_CENTER}) {
        // A zone on the crest must stay between the layers and within the crest.
        auto s = MakeDamSample(type, 1, 0, 1);
        // With HD 0 the zone reaches the crest and cuts the fill in two, giving TEITAI_MAIN and
        // TEITAI_MAINR. The centre type needs BD narrowed to 2.0 to stay within the crest.
        s->dam.m_Zone.HD = 0;
        if (type == CPrmDam::TYPE_CENTER) s->dam.m_Zone.BD = 2.0;
        ASSERT_EQ(s->Rebuild(), CPrmDam::DANMEN_COMPLETE) << type;
        EXPECT_EQ(s->BlockKeys(), (Keys{L"TEITAI_LEFT", L"TEITAI_MAIN", L"TEITAI_MAINR", L"CUTWATER",
                                        L"BLOCK0", L"BLOCK1", L"DODAI1"}));
        ExpectTiling(*s);
        // The upstream fill ends at the zone's upstream face, the downstream fill starts at its
        // downstream face.
        const CDPoly& zone = s->Line(CPrmDam::LINE_ZONE);
        // GetID returns -1 for a point that is not a vertex. Zone point 0 must belong only to the
        // upstream fill and point 1 only to the downstream one.
        EXPECT_GE(s->Block(L"TEITAI_MAIN")->m_outline.GetID(zone.GetPoint(0)), 0);
        EXPECT_EQ(s->Block(L"TEITAI_MAIN")->m_outline.GetID(zone.GetPoint(1)), -1);
        EXPECT_GE(s->Block(L"TEITAI_MAINR")->m_outline.GetID(zone.GetPoint(1)), 0);
        EXPECT_EQ(s->Block(L"TEITAI_MAINR")->m_outline.GetID(zone.GetPoint(0)), -1);
        // HD 0.1 lowers the zone top below the crest, so the fill stays whole and no TEITAI_MAINR
        // exists.
        s->dam.m_Zone.HD = 0.1;
        ASSERT_EQ(s->Rebuild(), CPrmDam::DANMEN_COMPLETE) << type;
        EXPECT_EQ(s->Block(L"TEITAI_MAINR"), nullptr);
        ExpectTiling(*s);
    }
}

TEST(CPrmDamZones, ZoneOnTheCrestOverTheDownstreamLayerIsRefused) {
    // The inclined sample's zone top, put on the crest, runs from 3.5 to 5.0 right of the
    // crest corner, over the downstream layer's top at 4.0.
    auto s = MakeDamSample(CPrmDam::TYPE_SLOPE, 1, 1, 1);
    // The build stops at a partial result with the zone message instead of producing blocks that
    // overlap the layer.
    s->dam.m_Zone.HD = 0;
    EXPECT_EQ(s->Rebuild(), CPrmDam::DANMEN_PARTIAL);
    EXPECT_EQ(s->dam.GetError(), L"遮水性ゾーンは下流の表層を超えられません。");
}

TEST(CPrmDamZones, TrenchStaysInsideTheFirstStratum) {
    // The stratum line at y 2 lies below the trench, so the first stratum is only notched and
    // stays a single DODAI1.
    auto s = MakeDamSample(CPrmDam::TYPE_CENTER, 0, 0, 0);
    s->ground.m_nStrata = 1;
    s->ground.m_Row[1].leftY = 2.0;
    s->ground.m_Row[1].rightY = 2.0;
    ASSERT_EQ(s->Rebuild(), CPrmDam::DANMEN_COMPLETE);
    EXPECT_EQ(s->BlockKeys(), (Keys{L"TEITAI_MAIN", L"CUTWATER", L"DODAI1", L"DODAI2"}));
    ExpectTiling(*s);
    // The trench belongs to the zone, not to the stratum it is dug into.
    CSpBlock* cut = s->terrain.m_blocks.GetBlock(L"CUTWATER");
    CSpBlock* d1 = s->terrain.m_blocks.GetBlock(L"DODAI1");
    ASSERT_NE(cut, nullptr);
    ASSERT_NE(d1, nullptr);
    EXPECT_TRUE(cut->IsInside(TrenchPoint(*s)));
    EXPECT_FALSE(d1->IsInside(TrenchPoint(*s)));
    // The second stratum is a plain strip.
    EXPECT_NEAR(std::fabs(s->Block(L"DODAI2")->m_outline.GetArea()), 40.0 * 2.0, 1e-9);
}

TEST(CPrmDamZones, TrenchThroughTheFirstStratumSplitsIt) {
    auto s = MakeDamSample(CPrmDam::TYPE_CENTER, 0, 0, 0);
    s->ground.m_nStrata = 1;
    // This stratum line, falling from 4.3 to 4.0, lies above the trench bottom, so the trench cuts
    // DODAI1 into an upstream part and a downstream part DODAI1R.
    s->ground.m_Row[1].leftY = 4.3;
    s->ground.m_Row[1].rightY = 4.0;
    ASSERT_EQ(s->Rebuild(), CPrmDam::DANMEN_COMPLETE);
    EXPECT_EQ(s->BlockKeys(), (Keys{L"TEITAI_MAIN", L"CUTWATER", L"DODAI1", L"DODAI1R", L"DODAI2"}));
    ExpectTiling(*s, 1e-3);
    const CDPoint trench = TrenchPoint(*s);
    EXPECT_TRUE(s->terrain.m_blocks.GetBlock(L"CUTWATER")->IsInside(trench));
    for (const wchar_t* key : {L"DODAI1", L"DODAI1R", L"DODAI2"})
        EXPECT_FALSE(s->terrain.m_blocks.GetBlock(key)->IsInside(trench)) << std::string(key, key + 7);
    // The upstream part lies left of the trench, the downstream part right of it.
    const CDPoly& zone = s->Line(CPrmDam::LINE_ZONE);
    // The two parts together span the full ground width, 0 to 40, with the trench between them.
    double lo, hi;
    s->Block(L"DODAI1")->m_outline.GetRangeX(lo, hi);
    EXPECT_EQ(lo, 0.0);
    EXPECT_LT(hi, zone.GetPoint(4).x);
    s->Block(L"DODAI1R")->m_outline.GetRangeX(lo, hi);
    EXPECT_GT(lo, zone.GetPoint(3).x);
    EXPECT_EQ(hi, 40.0);
}

TEST(CPrmDamZones, TrenchThroughTwoStrataSplitsBothAndNotchesTheThird) {
    for (int type : {CPrmDam::TYPE_SLOPE, CPrmDam::TYPE_CENTER}) {
        auto s = MakeDamSample(type, 1, 1, 1);
        // Both strata lines lie above the trench bottom, so the trench splits both of them. The
        // third stratum, below, is only notched. The middle point at x 20 bends the second line.
        s->ground.m_nStrata = 2;
        s->ground.m_Row[1].leftY = 4.6;
        s->ground.m_Row[1].rightY = 4.2;
        s->ground.m_Row[2].leftY = 4.2;
        s->ground.m_Row[2].rightY = 3.8;
        s->ground.m_Row[2].middleX = 20;
        s->ground.m_Row[2].middleY = 4.1;
        ASSERT_EQ(s->Rebuild(), CPrmDam::DANMEN_COMPLETE) << type;
        EXPECT_EQ(s->BlockKeys(),
                  (Keys{L"TEITAI_LEFT", L"TEITAI_RIGHT", L"TEITAI_MAIN", L"CUTWATER", L"BLOCK0", L"BLOCK1",
                        L"DODAI1", L"DODAI1R", L"DODAI2", L"DODAI2R", L"DODAI3"}));
        ExpectTiling(*s, 1e-3);
        const CDPoint trench = TrenchPoint(*s);
        EXPECT_TRUE(s->terrain.m_blocks.GetBlock(L"CUTWATER")->IsInside(trench));
        EXPECT_FALSE(s->terrain.m_blocks.GetBlock(L"DODAI3")->IsInside(trench));
        // A point of stratum 2 on each side of the trench lies in its own part.
        const CDPoly& zone = s->Line(CPrmDam::LINE_ZONE);
        // yMid is halfway between the two strata lines at zone point 5. Points 1 m outside the
        // trench on each side must fall in DODAI2 and DODAI2R respectively.
        const double yMid = (s->terrain.m_foundationLines.GetAt(1)->GetY(zone.GetPoint(5).x) +
                             s->terrain.m_foundationLines.GetAt(2)->GetY(zone.GetPoint(5).x)) /
                            2;
        EXPECT_TRUE(s->terrain.m_blocks.GetBlock(L"DODAI2")->IsInside(CDPoint(zone.GetPoint(5).x - 1, yMid)));
        EXPECT_TRUE(
            s->terrain.m_blocks.GetBlock(L"DODAI2R")->IsInside(CDPoint(zone.GetPoint(2).x + 1, yMid)));
    }
}

TEST(CPrmDamZones, TrenchBelowTheSectionBottomIsRefused) {
    auto s = MakeDamSample(CPrmDam::TYPE_CENTER, 0, 0, 0);
    // Hd2 4.0 puts the trench bottom 0.6 above the section bottom, so 6.0 puts it 1.4 below. That
    // is refused, with no blocks built.
    s->dam.m_Zone.Hd2 = 4.0;
    ASSERT_EQ(s->Rebuild(), CPrmDam::DANMEN_COMPLETE) << "the trench ends 0.6 m above the bottom";
    s->dam.m_Zone.Hd2 = 6.0;
    EXPECT_EQ(s->Rebuild(), CPrmDam::DANMEN_PARTIAL);
    EXPECT_EQ(s->dam.GetError(), L"遮水性ゾーンが地盤の下端より深くなっています。");
    EXPECT_EQ(s->terrain.m_blocks.GetSize(), 0);
    // A grid reaching deeper makes room for it.
    s->grid.m_dYmin = -5;
    EXPECT_EQ(s->Rebuild(), CPrmDam::DANMEN_COMPLETE);
    ExpectTiling(*s);
}

TEST(CPrmDamZones, GroundMiddlePointUnderTheBodyStaysInTheFoundation) {
    auto s = MakeDamSample(CPrmDam::TYPE_UNIFORM, 0, 0, 0);
    // The middle point (12, 4.5) lies under the body, so it is left out of the section's ground
    // line but kept as a shared vertex of the body base and the foundation top.
    s->ground.m_Row[0].middleX = 12;
    s->ground.m_Row[0].middleY = 4.5;
    ASSERT_EQ(s->Rebuild(), CPrmDam::DANMEN_COMPLETE);
    EXPECT_EQ(s->BlockKeys(), (Keys{L"TEITAI_MAIN", L"DODAI1"}));
    ExpectTiling(*s);
    const CDPoint m(12, 4.5);
    // Not on the section's ground line, but a vertex of both the body's base and the foundation's top.
    const CDPoly& groundLine = s->terrain.m_groundLine;
    // The ground line is the body base plus one point at each end, without the middle point.
    EXPECT_EQ(groundLine.GetSize(), s->terrain.m_bodyLines.GetAt(0)->GetSize() + 2);
    EXPECT_EQ(groundLine.GetID(m), -1);
    EXPECT_GE(s->Block(L"DODAI1")->m_outline.GetID(m), 0);
    EXPECT_GE(s->Block(L"TEITAI_MAIN")->m_outline.GetID(m), 0);
}

TEST(CPrmDamZones, GroundMiddlePointBesideTheBodyJoinsTheGroundLine) {
    // At x 1 and x 38 the middle point lies beside the body. It becomes the ground line's second
    // point (left side) or second-to-last point (right side), one more than in the case under the
    // body.
    for (double mx : {1.0, 38.0}) {
        auto s = MakeDamSample(CPrmDam::TYPE_UNIFORM, 0, 0, 1);
        s->ground.m_Row[0].middleX = mx;
        s->ground.m_Row[0].middleY = 5.2;
        ASSERT_EQ(s->Rebuild(), CPrmDam::DANMEN_COMPLETE) << mx;
        const CDPoly& g = s->terrain.m_groundLine;
        EXPECT_EQ(g.GetSize(), s->terrain.m_bodyLines.GetAt(0)->GetSize() + 3);
        EXPECT_EQ(g.GetID(CDPoint(mx, 5.2)), mx < 10 ? 1 : g.GetSize() - 2);
        EXPECT_EQ(s->Block(L"TEITAI_MAIN")->m_outline.GetID(CDPoint(mx, 5.2)), -1);
        ExpectTiling(*s);
    }
}

TEST(CPrmDamZones, UniformWithoutLayersAndBlocksGivesTwoBlocks) {
    auto s = MakeDamSample(CPrmDam::TYPE_UNIFORM, 0, 0, 0);
    EXPECT_EQ(s->BlockKeys(), (Keys{L"TEITAI_MAIN", L"DODAI1"}));
    // The names are the default material name of the fill and of the first foundation stratum; the
    // main outline must be marked closed.
    const CSpBlock* main = s->Block(L"TEITAI_MAIN");
    EXPECT_EQ(main->m_prop.m_name, L"ランダム");
    EXPECT_EQ(s->Block(L"DODAI1")->m_prop.m_name, L"基礎地盤1");
    EXPECT_EQ(main->m_outline.closed, 1);
}

// Sound bodies that the refusals of folded bodies must let through.
TEST(CPrmDamZones, SoundBodiesNearTheFoldRefusalsPass) {
    struct Case {
        const char* what;
        int type;
        int upLayer, downLayer, blocks;
        void (*edit)(DamSample&);
    };
    // Each case puts a line end exactly on another line or a ground point, which the fold refusals
    // must not mistake for a crossing.
    const Case cases[] = {
        // Below the level of the downstream toe the ground bounds the body: a zone top there
        // lies inside it.
        {"zone top below the toe on ground rising downstream", 1, 0, 0, 0,
         [](DamSample& s) {
             s.ground.m_Row[0].leftY = 5;
             s.ground.m_Row[0].middleX = 12;
             s.ground.m_Row[0].middleY = 5;
             s.ground.m_Row[0].rightY = 15;
             s.dam.m_Zone.HD = 6;
         }},
        // On level ground at y 5 the block rear line runs from (30, 6.5) to (30.75, 5); the
        // downstream layer from (20.25, 12.5) at 1:1.4 ends there too.
        {"downstream layer ending at the foot of the block rear line", 0, 0, 1, 1,
         [](DamSample& s) {
             s.ground.m_Row[0].leftY = s.ground.m_Row[0].rightY = 5;
             s.dam.m_Layer.TB1 = 0.75;
             s.dam.m_Layer.N4 = 1.4;
         }},
        // The zone's downstream face from (21.75, 11) at 1:1.5 ends at the same foot.
        {"zone ending at the foot of the block rear line", 2, 0, 0, 1,
         [](DamSample& s) {
             s.ground.m_Row[0].leftY = s.ground.m_Row[0].rightY = 5;
             s.dam.m_Zone.Bd1 = 4.45;
             s.dam.m_Zone.N8 = 1.5;
             s.dam.m_Zone.Bd4 = 14;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = MakeDamSample(c.type, c.upLayer, c.downLayer, c.blocks, 1, 1);
        c.edit(*s);
        ASSERT_EQ(s->Rebuild(), CPrmDam::DANMEN_COMPLETE);
        EXPECT_TRUE(s->dam.GetError().empty());
        ExpectTiling(*s);
    }
    // The shared foot is no licence to cross: the same layer ending beyond that foot is refused.
    auto s = MakeDamSample(CPrmDam::TYPE_UNIFORM, 0, 1, 1, 1, 1);
    s->ground.m_Row[0].leftY = s->ground.m_Row[0].rightY = 5;
    s->dam.m_Layer.TB1 = 0.7;
    s->dam.m_Layer.N4 = 1.4;
    EXPECT_EQ(s->Rebuild(), CPrmDam::DANMEN_PARTIAL);
    EXPECT_EQ(s->dam.GetError(), L"下流法面と表層で交差できません。");
}

// ---- the section as a whole ----

TEST(CPrmDamSection, MissingGroundGivesResultZeroAndAnEmptyTerrain) {
    auto s = MakeDamSample(CPrmDam::TYPE_UNIFORM);
    s->dam.SetError(L"前回");
    // An undefined left edge gives DANMEN_NO_GROUND. All four terrain lists are emptied, but the
    // error text and the body lines from the earlier build are left as they were.
    s->ground.m_dLeftX = UNDEF_VALUE;
    EXPECT_EQ(s->Rebuild(), CPrmDam::DANMEN_NO_GROUND);
    EXPECT_EQ(s->terrain.m_foundationLines.GetSize(), 0);
    EXPECT_EQ(s->terrain.m_bodyLines.GetSize(), 0);
    EXPECT_EQ(s->terrain.m_strata.GetSize(), 0);
    EXPECT_EQ(s->terrain.m_blocks.GetSize(), 0);
    EXPECT_EQ(s->dam.GetError(), L"前回") << "the previous build's message stays";
    EXPECT_GT(s->Line(CPrmDam::LINE_UPSLOPE).GetSize(), 0) << "and so do its lines";
}

TEST(CPrmDamSection, BasePointOutsideTheGroundIsReported) {
    auto s = MakeDamSample(CPrmDam::TYPE_UNIFORM);
    // Base x 0 lies outside the sample ground, so the build does not complete, reports the
    // base-point message and leaves no blocks.
    s->ground.m_dBaseX = 0.0;
    const int result = s->Rebuild();
    EXPECT_NE(result, CPrmDam::DANMEN_COMPLETE);
    EXPECT_EQ(s->dam.GetError(), L"堤体の基準点が定義されていません。");
    EXPECT_EQ(s->terrain.m_blocks.GetSize(), 0);
}

TEST(CPrmDamSection, StrataLinesCopyBodyThenFoundationLines) {
    auto s = MakeDamSample(CPrmDam::TYPE_SLOPE, 1, 1, 1);
    // Strata are the body lines in order, followed by the foundation lines. The first stratum has
    // no name.
    const int body = s->terrain.m_bodyLines.GetSize();
    const int foundation = s->terrain.m_foundationLines.GetSize();
    ASSERT_EQ(s->terrain.m_strata.GetSize(), body + foundation);
    EXPECT_TRUE(s->terrain.m_strata.GetAt(0)->m_line.IsSame(s->terrain.m_bodyLines.GetAt(0), true));
    EXPECT_TRUE(s->terrain.m_strata.GetAt(body)->m_line.IsSame(s->terrain.m_foundationLines.GetAt(0), true));
    EXPECT_TRUE(s->terrain.m_strata.GetAt(0)->m_name.empty());
}

TEST(CPrmDamSection, LinesAndBlocksAreRoundedToTheMillimetre) {
    auto s = MakeDamSample(CPrmDam::TYPE_CENTER, 1, 1, 1);
    // A value is on the grid when v x 1000 is within 1e-6 of a whole number. Outlines are checked
    // in x and y, the body lines in y only, and the ground line in x only.
    auto onGrid = [](double v) { return std::fabs(v * 1000 - std::round(v * 1000)) < 1e-6; };
    for (int i = 0; i < s->terrain.m_blocks.GetSize(); ++i) {
        const CDPoly& o = s->terrain.m_blocks.GetAt(i)->m_outline;
        for (int k = 0; k < o.GetSize(); ++k)
            EXPECT_TRUE(onGrid(o.GetPoint(k).x) && onGrid(o.GetPoint(k).y));
    }
    for (int i = 0; i < CPrmDam::LINE_SHEET; ++i)
        for (int k = 0; k < s->Line(i).GetSize(); ++k)
            EXPECT_TRUE(onGrid(s->Line(i).GetPoint(k).y));
    for (int k = 0; k < s->terrain.m_groundLine.GetSize(); ++k)
        EXPECT_TRUE(onGrid(s->terrain.m_groundLine.GetPoint(k).x));
}

TEST(CPrmDamSection, RebuildingReplacesEverything) {
    auto s = MakeDamSample(CPrmDam::TYPE_CENTER, 1, 1, 1);
    const int blocks = s->terrain.m_blocks.GetSize();
    const int strata = s->terrain.m_strata.GetSize();
    // Rebuilding unchanged must give the same block and strata counts, so the old lists are
    // replaced and not added to.
    ASSERT_EQ(s->Rebuild(), CPrmDam::DANMEN_COMPLETE);
    EXPECT_EQ(s->terrain.m_blocks.GetSize(), blocks);
    EXPECT_EQ(s->terrain.m_strata.GetSize(), strata);
    // A type change rebuilds from nothing.
    s->dam.m_nType = CPrmDam::TYPE_UNIFORM;
    ASSERT_EQ(s->Rebuild(), CPrmDam::DANMEN_COMPLETE);
    EXPECT_EQ(s->Line(CPrmDam::LINE_ZONE).GetSize(), 0);
    EXPECT_EQ(s->dam.m_nZoneClosed, 0);
    EXPECT_EQ(s->Block(L"CUTWATER"), nullptr);
}

}  // namespace cprmdamzonestest
