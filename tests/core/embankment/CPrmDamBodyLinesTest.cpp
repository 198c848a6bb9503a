// Body lines by type, the geometry messages of the body checks and degenerate dimensions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/geometry/Crossings.h"
#include "tests/core/embankment/DamSamples.h"

namespace cprmdambodylinestest {

// The sample ground line: y = 5 - 0.0125 x.
double SampleGroundY(double x) {
    // At the upstream foot x = 2.5 this gives 5 - 0.03125 = 4.96875, which rounds to the 4.969 the
    // body points are built on.
    return 5.0 - 0.0125 * x;
}

// Where the ray from (x, y) down to the right at 1:n meets the sample ground.
CDPoint SampleRayFoot(double x, double y, double n) {
    // s is the vertical drop along the ray. A point on the ray is (x + n s, y - s), and setting y
    // - s = 5 - 0.0125 (x + n s) gives s (1 - 0.0125 n) = y - ground(x). The ray must fall faster
    // than the ground rises towards it, so n must stay below 80. Example: from the crest end (21,
    // 12.46875) at 1:1.5 the drop is 7.73125 / 0.98125 ≈ 7.879, putting the toe near x = 32.82.
    const double s = (y - SampleGroundY(x)) / (1.0 - 0.0125 * n);
    return CDPoint(x + n * s, y - s);
}

// Compares both coordinates within tol. The built lines are rounded to a 0.001 pitch, so the tests
// round their own expected points with RoundPitchEps before passing them.
void ExpectPoint(const CDPoint& p, double x, double y, double tol = 1e-9) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

// Sample with no layers, no facing and one stage on each side. The upstream slope climbs 7.5 at
// 1:1.8 from x = 2.5 to 2.5 + 13.5 = 16. The crest runs 5 wide to x = 21, and the downstream slope
// falls at 1:1.5 from there to the ground.
TEST(CPrmDamBodyLines, UniformOneStageBodyWithoutFacing) {
    auto s = MakeDamSample(CPrmDam::TYPE_UNIFORM, 0, 0, 0, 1, 1);
    ASSERT_EQ(s->result, CPrmDam::DANMEN_COMPLETE)
        << std::string(s->dam.GetError().begin(), s->dam.GetError().end());
    // The base level is the ground height at the upstream foot and is kept unrounded.
    const double y0 = SampleGroundY(2.5);
    EXPECT_EQ(s->ground.m_dBaseY, y0);
    const CDPoly& up = s->Line(CPrmDam::LINE_UPSLOPE);
    ASSERT_EQ(up.GetSize(), 2);
    ExpectPoint(up.GetPoint(0), 2.5, RoundPitchEps(y0, 0.001));
    ExpectPoint(up.GetPoint(1), 16.0, RoundPitchEps(y0 + 7.5, 0.001));
    // The toe is where the 1:1.5 ray from the crest end meets the ground, about (32.82, 4.59).
    const CDPoint toe = SampleRayFoot(21.0, y0 + 7.5, 1.5);
    const CDPoly& down = s->Line(CPrmDam::LINE_DOWNSLOPE);
    ASSERT_EQ(down.GetSize(), 2);
    ExpectPoint(down.GetPoint(0), 21.0, RoundPitchEps(y0 + 7.5, 0.001));
    ExpectPoint(down.GetPoint(1), RoundPitchEps(toe.x, 0.001), RoundPitchEps(toe.y, 0.001));

    const DAMBODY& b = s->dam.m_Body;
    EXPECT_DOUBLE_EQ(b.HF, 7.5);
    // HB is the full downstream height from the crest to the toe. With one stage HB1 equals it.
    EXPECT_NEAR(b.HB, y0 + 7.5 - toe.y, 1e-9);
    EXPECT_EQ(b.HB1, b.HB);
    EXPECT_EQ(b.Bb, RoundPitchEps(toe.x - 2.5, 0.001));
    EXPECT_EQ(b.TM1, 5.0);
    // Without layers TM1 is the whole crest width 5 and TM2 the whole base width Bb.
    EXPECT_EQ(b.TM2, b.Bb);
    EXPECT_NEAR(b.Hc, y0 + 7.5 - SampleGroundY(16.0), 1e-9);
    // TB2 stays undefined when there is no downstream layer.
    EXPECT_EQ(s->dam.m_Layer.TB2, UNDEF_VALUE);
    EXPECT_TRUE(s->dam.GetError().empty());

    // The outline is the upstream slope followed by the downstream slope.
    ASSERT_GE(s->terrain.m_bodyLines.GetSize(), 1);
    // Two upstream points followed by two downstream points.
    EXPECT_EQ(s->terrain.m_bodyLines.GetAt(0)->GetSize(), 4);
}

TEST(CPrmDamBodyLines, TwoStagesWithLayersAndFacing) {
    // Both layers, the facing, and two stages on each side.
    auto s = MakeDamSample(CPrmDam::TYPE_UNIFORM, 1, 1, 1, 2, 2);
    ASSERT_EQ(s->result, CPrmDam::DANMEN_COMPLETE);
    const double y0 = SampleGroundY(2.5);
    const double crestY = y0 + 7.5;
    const CDPoly& up = s->Line(CPrmDam::LINE_UPSLOPE);
    ASSERT_EQ(up.GetSize(), 4);
    // The lower stage rises 3.5 at 1:1.8 to x = 8.8. The 1.5 wide berm follows to x = 10.3, and
    // the upper stage rises 4 more to the crest at x = 17.5.
    ExpectPoint(up.GetPoint(1), 2.5 + 3.5 * 1.8, RoundPitchEps(y0 + 3.5, 0.001));
    ExpectPoint(up.GetPoint(2), 2.5 + 3.5 * 1.8 + 1.5, RoundPitchEps(y0 + 3.5, 0.001));
    const double cx = 2.5 + 7.5 * 1.8 + 1.5;
    ExpectPoint(up.GetPoint(3), cx, RoundPitchEps(crestY, 0.001));

    // Downstream: crest end, upper stage, berm; the facing takes over from there.
    const CDPoly& down = s->Line(CPrmDam::LINE_DOWNSLOPE);
    ASSERT_EQ(down.GetSize(), 3);
    // P is the berm's outer end: the crest end 22.5, plus 4 × 1.5 for the upper stage, plus the
    // 1.5 berm, gives x = 30, 4 below the crest.
    const CDPoint P(cx + 5 + 4 * 1.5 + 1.5, crestY - 4);
    ExpectPoint(down.GetPoint(2), P.x, RoundPitchEps(P.y, 0.001));
    // The block toe X lies 0.7 × 1.5 + 1.3 + 1.1 = 3.45 right of and 1.5 below the point T where
    // the slope meets the block top, and T lies on the 1:1.5 slope from P. So X is on a parallel
    // 1:1.5 ray from P shifted by (3.45, -1.5), which is the ray handed to SampleRayFoot.
    const CDPoint X = SampleRayFoot(P.x + 0.7 * 1.5 + 1.3 + 1.1, P.y - 1.5, 1.5);
    // The slope's drop from P to T is the drop to the toe less the 1.5 block height.
    const double drop = P.y - (X.y + 1.5);
    const CDPoint T(P.x + drop * 1.5, P.y - drop);
    const CDPoly& block = s->Line(CPrmDam::LINE_BLOCK);
    ASSERT_EQ(block.GetSize(), 4);
    ExpectPoint(block.GetPoint(0), RoundPitchEps(T.x, 0.001), RoundPitchEps(T.y, 0.001));
    // Along the block top the points sit 1.3 and 1.3 + 1.1 = 2.4 right of T, all at T's height.
    ExpectPoint(block.GetPoint(1), RoundPitchEps(T.x + 1.3, 0.001), RoundPitchEps(T.y, 0.001));
    ExpectPoint(block.GetPoint(2), RoundPitchEps(T.x + 2.4, 0.001), RoundPitchEps(T.y, 0.001));
    ExpectPoint(block.GetPoint(3), RoundPitchEps(X.x, 0.001), RoundPitchEps(X.y, 0.001));
    // The outer face runs at 1:N5 from the top's end to the toe.
    EXPECT_NEAR(X.x - (T.x + 2.4), 0.7 * 1.5, 1e-9);
    // The block rear line runs from T to the ground at 1:0.5, and the back-fill line runs from 1.3
    // along the top at 1:0.7.
    ExpectPoint(s->Line(CPrmDam::LINE_BLOCKREAR).GetEndPoint(),
                RoundPitchEps(SampleRayFoot(T.x, T.y, 0.5).x, 0.001),
                RoundPitchEps(SampleRayFoot(T.x, T.y, 0.5).y, 0.001));
    ExpectPoint(s->Line(CPrmDam::LINE_BACKFILL).GetEndPoint(),
                RoundPitchEps(SampleRayFoot(T.x + 1.3, T.y, 0.7).x, 0.001),
                RoundPitchEps(SampleRayFoot(T.x + 1.3, T.y, 0.7).y, 0.001));

    const DAMBODY& b = s->dam.m_Body;
    // HB1 is the lower stage's height from the berm to the block toe, and HB adds the 4 of the
    // upper stage.
    EXPECT_NEAR(b.HB1, P.y - X.y, 1e-9);
    EXPECT_NEAR(b.HB, 4 + b.HB1, 1e-9);
    EXPECT_EQ(b.Bb, RoundPitchEps(X.x - 2.5, 0.001));
    // TM1 is the crest width 5 less both layer top widths of 1.
    EXPECT_EQ(b.TM1, 3.0);

    // Layers: inner boundaries from the crest down to the ground.
    const CDPoint upFoot = [&] {
        // down to the left at 1:1.5 from (cx + 1, crestY)
        const double sx = (crestY - SampleGroundY(cx + 1)) / (1.0 + 0.0125 * 1.5);
        return CDPoint(cx + 1 - 1.5 * sx, crestY - sx);
    }();
    // The downstream layer starts 1 short of the crest end (22.5 - 1 = 21.5) and falls at 1:1.2.
    const CDPoint downFoot = SampleRayFoot(cx + 4, crestY, 1.2);
    ExpectPoint(s->Line(CPrmDam::LINE_UPLAYER).GetEndPoint(), RoundPitchEps(upFoot.x, 0.001),
                RoundPitchEps(upFoot.y, 0.001));
    ExpectPoint(s->Line(CPrmDam::LINE_DOWNLAYER).GetEndPoint(), RoundPitchEps(downFoot.x, 0.001),
                RoundPitchEps(downFoot.y, 0.001));
    // TF2 and TB2 are the layers' widths at the ground, measured from the upstream foot and back
    // from the block toe. TM2 is the rounded base width less both.
    EXPECT_NEAR(s->dam.m_Layer.TF2, upFoot.x - 2.5, 1e-9);
    EXPECT_NEAR(s->dam.m_Layer.TB2, X.x - downFoot.x, 1e-9);
    EXPECT_NEAR(b.TM2, RoundPitchEps(X.x - 2.5, 0.001) - (upFoot.x - 2.5) - (X.x - downFoot.x), 1e-9);

    // The outline: upstream slope, both layer tops, downstream slope, block line.
    const CDPoly& outline = *s->terrain.m_bodyLines.GetAt(0);
    // 13 points in all: 4 upstream, the two layer tops, 3 downstream and 4 along the block.
    EXPECT_EQ(outline.GetSize(), 4 + 2 + 3 + 4);
    // Then the two layer lines, the block rear line and the back-fill line.
    EXPECT_EQ(s->terrain.m_bodyLines.GetSize(), 5);
}

TEST(CPrmDamBodyLines, WithoutBermTheUpperStageContinuesTheLowerOne) {
    auto s = MakeDamSample(CPrmDam::TYPE_UNIFORM, 0, 0, 0);
    // With the berm width undefined the upper upstream stage starts where the lower one ends. The
    // slope keeps three points, and its end is at 2.5 + 7.5 × 1.8 = 16, as on a one-stage slope.
    s->dam.m_Body.WF = UNDEF_VALUE;
    ASSERT_EQ(s->Rebuild(), CPrmDam::DANMEN_COMPLETE);
    const CDPoly& up = s->Line(CPrmDam::LINE_UPSLOPE);
    ASSERT_EQ(up.GetSize(), 3);
    EXPECT_NEAR(up.GetPoint(2).x, 2.5 + 7.5 * 1.8, 1e-9);
}

TEST(CPrmDamBodyLines, MissingUpperDownstreamStageStopsAtTheCrest) {
    auto s = MakeDamSample(CPrmDam::TYPE_UNIFORM, 0, 0, 0);
    // With the upper downstream stage undefined, the section stops after the crest and is only
    // partial. Bb and HB1 stay undefined, and no message is set. No blocks and no ground line are
    // made from it.
    s->dam.m_Body.HB2 = UNDEF_VALUE;
    EXPECT_EQ(s->Rebuild(), CPrmDam::DANMEN_PARTIAL);
    EXPECT_EQ(s->dam.m_Body.Bb, UNDEF_VALUE);
    EXPECT_EQ(s->dam.m_Body.HB1, UNDEF_VALUE);
    EXPECT_EQ(s->Line(CPrmDam::LINE_DOWNSLOPE).GetSize(), 1);
    EXPECT_TRUE(s->dam.GetError().empty());
    EXPECT_EQ(s->terrain.m_blocks.GetSize(), 0);
    EXPECT_EQ(s->terrain.m_groundLine.GetSize(), 0);
}

TEST(CPrmDamBodyLines, LayersWiderThanTheCrestLayNoDownstreamSlope) {
    auto s = MakeDamSample(CPrmDam::TYPE_UNIFORM, 1, 1, 0);
    // Layer tops of 3 and 2.5 exceed the crest width 5, so TM1 = 5 - 5.5 = -0.5. The downstream
    // slope is not laid and the result is partial, yet no message is set.
    s->dam.m_Layer.TF1 = 3.0;
    s->dam.m_Layer.TB1 = 2.5;
    EXPECT_EQ(s->Rebuild(), CPrmDam::DANMEN_PARTIAL);
    EXPECT_EQ(s->dam.m_Body.TM1, -0.5);
    EXPECT_EQ(s->Line(CPrmDam::LINE_DOWNSLOPE).GetSize(), 1);
    EXPECT_EQ(s->dam.m_Body.HB1, UNDEF_VALUE);
    EXPECT_TRUE(s->dam.GetError().empty());
}

TEST(CPrmDamBodyLines, ZoneTypesTakeCrestHeightFromFootOrTrenchBottom) {
    // Hc is measured from zone point 2 when Bd4 is below 10 and from point 3 at 10. The pair 9.99
    // and 10.0 checks both sides of that bound. The 2e-3 tolerance covers the rounding of the line
    // points.
    for (double bd4 : {9.99, 10.0}) {
        auto s = MakeDamSample(CPrmDam::TYPE_SLOPE, 0, 0, 0, 1, 1);
        s->dam.m_Zone.Bd4 = bd4;
        s->Rebuild();
        const CDPoly& zone = s->Line(CPrmDam::LINE_ZONE);
        ASSERT_GE(zone.GetSize(), 8) << bd4;
        const double crestY = s->Line(CPrmDam::LINE_UPSLOPE).GetEndPoint().y;
        const double ref = zone.GetPoint(bd4 < 10.0 ? 2 : 3).y;
        EXPECT_NEAR(s->dam.m_Body.Hc, crestY - ref, 2e-3) << bd4;
    }
}

TEST(CPrmDamBodyLines, InclinedZoneOutline) {
    auto s = MakeDamSample(CPrmDam::TYPE_SLOPE, 0, 0, 0, 1, 1);
    ASSERT_EQ(s->result, CPrmDam::DANMEN_COMPLETE);
    EXPECT_EQ(s->dam.m_nZoneClosed, 1);
    const double y0 = SampleGroundY(2.5);
    const double crestY = y0 + 7.5;
    // The zone's top lies HD below the crest, BD right of the upstream slope.
    const CDPoint A(2.5 + 6.0 * 1.8, crestY - 1.5);
    const CDPoint P1 = A + CDPoint(3.5, 0);
    const CDPoint P2 = P1 + CDPoint(1.5, 0);
    // Downstream face down to the left at 1:1.0.
    const double s1 = (P2.y - SampleGroundY(P2.x)) / (1.0 + 0.0125 * 1.0);
    const CDPoint X1(P2.x - s1, P2.y - s1);
    // The trench side drops 1.2 at 1:0.5 (0.6 to the left), and its bottom runs 3.5 further left.
    const CDPoint P3 = X1 + CDPoint(-1.2 * 0.5, -1.2);
    const CDPoint P4 = P3 + CDPoint(-3.5, 0);
    const CDPoly& zone = s->Line(CPrmDam::LINE_ZONE);
    ASSERT_EQ(zone.GetSize(), 8);
    ExpectPoint(zone.GetPoint(0), RoundPitchEps(P1.x, 0.001), RoundPitchEps(P1.y, 0.001));
    ExpectPoint(zone.GetPoint(1), RoundPitchEps(P2.x, 0.001), RoundPitchEps(P2.y, 0.001));
    ExpectPoint(zone.GetPoint(2), RoundPitchEps(X1.x, 0.001), RoundPitchEps(X1.y, 0.001));
    ExpectPoint(zone.GetPoint(4), RoundPitchEps(P4.x, 0.001), RoundPitchEps(P4.y, 0.001));
    EXPECT_NEAR(s->dam.m_Zone.Hd1, s1, 1e-9);
    EXPECT_LT(s->dam.m_Zone.Bd2, s->dam.m_Zone.Bd3);
    // The zone polygon is closed: its last point returns to the first within 1e-5.
    EXPECT_TRUE(zone.GetEndPoint().Dist(zone.GetStartPoint()) < 1e-5);
    // The zone line is the last body line (the section keeps it unrounded).
    const CDPoly& last = *s->terrain.m_bodyLines.GetAt(s->terrain.m_bodyLines.GetSize() - 1);
    ASSERT_EQ(last.GetSize(), zone.GetSize());
    for (int i = 0; i < zone.GetSize(); ++i)
        EXPECT_LT(last.GetPoint(i).Dist(zone.GetPoint(i)), 1e-3);
}

TEST(CPrmDamBodyLines, CentralSampleUsesItsOwnZoneDimensions) {
    // The central sample's zone has BD 4 and Bd4 4.5, against 3.5 for both on the inclined sample.
    auto s2 = MakeDamSample(CPrmDam::TYPE_CENTER);
    EXPECT_EQ(s2->dam.m_Zone.BD, 4.0);
    EXPECT_EQ(s2->dam.m_Zone.Bd4, 4.5);
    EXPECT_EQ(s2->dam.m_Zone.N7, 0.25);
    auto s1 = MakeDamSample(CPrmDam::TYPE_SLOPE);
    EXPECT_EQ(s1->dam.m_Zone.BD, 3.5);
    EXPECT_EQ(s1->dam.m_Zone.Bd4, 3.5);
    // The central zone's downstream face runs down to the right.
    const CDPoly& zone = s2->Line(CPrmDam::LINE_ZONE);
    // The central zone's downstream face goes right from point 1 to point 2, while the inclined
    // zone's goes left.
    EXPECT_GT(zone.GetPoint(2).x, zone.GetPoint(1).x);
    const CDPoly& zone1 = s1->Line(CPrmDam::LINE_ZONE);
    EXPECT_LT(zone1.GetPoint(2).x, zone1.GetPoint(1).x);
}

TEST(CPrmDamBodyLines, SurfaceWallFaceLiesOnTheReservoirSide) {
    // Facing-block type with two stages on each side.
    auto s = MakeDamSample(CPrmDam::TYPE_FACEBLOCK, 0, 0, 0, 2, 2);
    ASSERT_EQ(s->result, CPrmDam::DANMEN_COMPLETE);
    const CDLineArray& wall = s->terrain.m_wallLines;
    ASSERT_GE(wall.GetSize(), 3);
    const CDPoly& up = s->Line(CPrmDam::LINE_UPSLOPE);
    const CDPoint C = up.GetEndPoint();
    // Every face point lies T from the slope on the reservoir side, or on the ground, or at C.
    const CDPoint last = wall.GetLine(wall.GetSize() - 1).GetEndPoint();
    // The wall's face ends at the crest corner C, within the 0.001 rounding pitch.
    ExpectPoint(last, C.x, C.y, 2e-3);
    const CDPoint first = wall.GetLine(0).GetStartPoint();
    // The face starts on the ground, upstream of the body's foot at x = 2.5.
    EXPECT_NEAR(first.y, SampleGroundY(first.x), 1e-9);
    EXPECT_LT(first.x, 2.5);
    // The second point is the top of the lower stage moved 0.2 along the normal.
    const CDPoint e0 = wall.GetLine(0).GetEndPoint();
    const CDPoint top0 = up.GetPoint(1);
    // The second face point is the top of the lower stage, moved 0.2 outwards along the slope's
    // normal, that is up and to the left.
    EXPECT_NEAR(e0.Dist(top0), 0.2, 2e-3);
    EXPECT_LT(e0.x, top0.x);
    EXPECT_GT(e0.y, top0.y);
    // No block is made for the wall.
    EXPECT_EQ(s->BlockKeys(), (std::vector<std::wstring>{L"TEITAI_MAIN", L"DODAI1"}));
}

TEST(CPrmDamBodyLines, TypeFourBuildsNothing) {
    // The sheet type gives DANMEN_FAILED, CreateTeitai refuses it, every line of the section is
    // empty, and Bb stays undefined.
    auto s = MakeDamSample(CPrmDam::TYPE_SHEET);
    EXPECT_EQ(s->result, CPrmDam::DANMEN_FAILED);
    EXPECT_FALSE(s->dam.CreateTeitai(&s->ground, &s->terrain));
    for (int i = 0; i < CPrmDam::LINE_COUNT; ++i)
        EXPECT_EQ(s->Line(i).GetSize(), 0);
    EXPECT_EQ(s->dam.m_Body.Bb, UNDEF_VALUE);
    EXPECT_EQ(s->terrain.m_blocks.GetSize(), 0);
}

// ---- the ten checks and the construction messages ----

struct MessageCase {
    // Each case names itself for SCOPED_TRACE and gives the body type and the flags for the
    // upstream layer, downstream layer and blocks. The edit is applied to a built sample before it
    // is rebuilt, and the case expects a message and result.
    const char* what;
    int type;
    int upLayer, downLayer, blocks;
    void (*edit)(DamSample&);
    const wchar_t* message;
    int result;
};

// Keeps ASCII characters and writes '?' for every other one, so a message can be streamed into a
// gtest failure text.
std::string Narrow(const std::wstring& w) {
    std::string s;
    for (wchar_t c : w)
        s += c < 128 ? char(c) : '?';
    return s;
}

// Each case first builds complete with one stage on each side. One edit then makes exactly one
// check fail on rebuild. That check's message must be set, no blocks may be made, and the strata
// lines must remain. In the toe case, the one-stage toe lies near x = 32.8, so a ground ending at
// x = 30 is never reached.
TEST(CPrmDamBodyLines, ChecksFireWithTheirMessages) {
    const MessageCase cases[] = {
        {"ground turns back", 0, 0, 0, 0,
         [](DamSample& s) {
             s.ground.m_Row[0].middleX = -1;
             s.ground.m_Row[0].middleY = 6;
         },
         L"基礎地盤線は折り返しできません。", CPrmDam::DANMEN_PARTIAL},
        {"strata cross", 0, 0, 0, 0,
         [](DamSample& s) {
             s.ground.m_nStrata = 1;
             s.ground.m_Row[1].leftY = 3;
             s.ground.m_Row[1].rightY = 6;
         },
         L"基礎地盤線どうしで交差できません。", CPrmDam::DANMEN_PARTIAL},
        {"block rear line crosses back-fill line", 0, 0, 0, 1,
         [](DamSample& s) {
             s.dam.m_Block.N6 = 3.0;
             s.dam.m_Block.N5 = 0.2;
         },
         L"積ブロック同士で交差できません。", CPrmDam::DANMEN_PARTIAL},
        {"upstream layer crosses the slope", 0, 1, 0, 0, [](DamSample& s) { s.dam.m_Layer.N3 = 2.0; },
         L"上流法面と表層で交差できません。", CPrmDam::DANMEN_PARTIAL},
        {"downstream layer crosses the slope", 0, 0, 1, 0, [](DamSample& s) { s.dam.m_Layer.N4 = 2.0; },
         L"下流法面と表層で交差できません。", CPrmDam::DANMEN_PARTIAL},
        {"downstream layer crosses the block line", 0, 0, 1, 1, [](DamSample& s) { s.dam.m_Layer.N4 = 2.2; },
         L"下流法面と表層で交差できません。", CPrmDam::DANMEN_PARTIAL},
        {"downstream layer crosses the slope above the facing", 0, 0, 1, 1,
         [](DamSample& s) { s.dam.m_Layer.N4 = 1.7; }, L"下流法面と表層で交差できません。",
         CPrmDam::DANMEN_PARTIAL},
        {"zone leaves the body", 2, 0, 0, 0, [](DamSample& s) { s.dam.m_Zone.N8 = 3.0; },
         L"遮水性ゾーンは堤体を超えられません。", CPrmDam::DANMEN_PARTIAL},
        {"zone crosses the upstream layer", 1, 1, 0, 0, [](DamSample& s) { s.dam.m_Layer.N3 = 0.5; },
         L"遮水性ゾーンは上流の表層を超えられません。", CPrmDam::DANMEN_PARTIAL},
        {"zone crosses the downstream layer", 2, 0, 1, 0,
         [](DamSample& s) {
             s.dam.m_Layer.N4 = 0.2;
             s.dam.m_Zone.N8 = 1.0;
         },
         L"遮水性ゾーンは下流の表層を超えられません。", CPrmDam::DANMEN_PARTIAL},
        {"zone faces cross", 1, 0, 0, 0,
         [](DamSample& s) {
             s.dam.m_Zone.N7 = 0.5;
             s.dam.m_Zone.N8 = 2.0;
             s.dam.m_Zone.Bd4 = 1.0;
         },
         L"遮水性ゾーン内部で交差しています。", CPrmDam::DANMEN_PARTIAL},
        {"trench narrower than the zone base", 2, 0, 0, 0, [](DamSample& s) { s.dam.m_Zone.Bd4 = 1.0; },
         L"遮水性ゾーンは Bd2 < Bd3 とする必要があります。", CPrmDam::DANMEN_PARTIAL},
        {"toe beyond the ground", 0, 0, 0, 0, [](DamSample& s) { s.ground.m_dRightX = 30; },
         L"堤体の先端が深すぎるか、基礎地盤との交点がありません。", CPrmDam::DANMEN_PARTIAL},
        {"facing beyond the ground", 0, 0, 0, 1, [](DamSample& s) { s.ground.m_dRightX = 33; },
         L"積ブロックと堤体の交点がありません。", CPrmDam::DANMEN_PARTIAL},
        {"zone face never meets the ground", 1, 0, 0, 0, [](DamSample& s) { s.dam.m_Zone.N8 = 1000; },
         L"遮水性ゾーンと堤体の交点がありません。", CPrmDam::DANMEN_PARTIAL},
    };
    // The trace names the case, so a failed expectation shows which edit caused it.
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = MakeDamSample(c.type, c.upLayer, c.downLayer, c.blocks, 1, 1);
        ASSERT_EQ(s->result, CPrmDam::DANMEN_COMPLETE) << Narrow(s->dam.GetError());
        c.edit(*s);
        EXPECT_EQ(s->Rebuild(), c.result);
        EXPECT_EQ(s->dam.GetError(), c.message) << Narrow(s->dam.GetError());
        EXPECT_EQ(s->terrain.m_blocks.GetSize(), 0);
        // A refused body still leaves the ground's strata lines in the section.
        EXPECT_GT(s->terrain.m_strata.GetSize(), 0) << "the strata lines are kept";
    }
}

// Bodies that the ten checks as such let through but whose zone polygons would fold over
// themselves: each is refused with the message of the check it belongs to.
TEST(CPrmDamBodyLines, FoldedBodiesAreRefused) {
    // These edits pass each single check but would leave a zone polygon folded over itself. Each
    // one must still give DANMEN_PARTIAL, the matching message, and no blocks.
    const MessageCase cases[] = {
        {"downstream layer reaching under the facing", 0, 0, 1, 1,
         [](DamSample& s) {
             s.dam.m_Layer.TB1 = 0.3;
             s.dam.m_Layer.N4 = 1.4;
         },
         L"下流法面と表層で交差できません。", CPrmDam::DANMEN_PARTIAL},
        {"ground rising above the upstream slope", 0, 0, 0, 0,
         [](DamSample& s) {
             s.ground.m_Row[0].middleX = 3.0;
             s.ground.m_Row[0].middleY = 7.0;
         },
         L"堤体と基礎地盤線が交差しています。", CPrmDam::DANMEN_PARTIAL},
        {"zone wholly inside the upstream layer", 1, 1, 0, 0,
         [](DamSample& s) {
             s.dam.m_Layer.TF1 = 4.0;
             s.dam.m_Layer.N3 = 0.5;
         },
         L"遮水性ゾーンは上流の表層を超えられません。", CPrmDam::DANMEN_PARTIAL},
        {"zone reaching into the facing", 2, 0, 0, 1,
         [](DamSample& s) {
             s.dam.m_Zone.Bd1 = 4.8;
             s.dam.m_Zone.N8 = 1.48;
             // A trench wide enough for the zone's base, so that only the facing is in the way.
             s.dam.m_Zone.Bd4 = 15.0;
         },
         L"遮水性ゾーンは堤体を超えられません。", CPrmDam::DANMEN_PARTIAL},
        {"zone top poking out of the downstream slope", 2, 0, 0, 0,
         [](DamSample& s) {
             s.dam.m_Zone.HD = 0.1;
             s.dam.m_Zone.Bd1 = 2.0;
             s.dam.m_Zone.N8 = 2.0;
             s.dam.m_Zone.Bd4 = 25.0;
         },
         L"遮水性ゾーンは堤体を超えられません。", CPrmDam::DANMEN_PARTIAL},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = MakeDamSample(c.type, c.upLayer, c.downLayer, c.blocks, 1, 1);
        ASSERT_EQ(s->result, CPrmDam::DANMEN_COMPLETE) << Narrow(s->dam.GetError());
        c.edit(*s);
        EXPECT_EQ(s->Rebuild(), c.result);
        EXPECT_EQ(s->dam.GetError(), c.message) << Narrow(s->dam.GetError());
        EXPECT_EQ(s->terrain.m_blocks.GetSize(), 0);
    }
}

// A body with more than one fault is told the first of the ten checks that fails; the refusals of
// folded bodies come only after them.
TEST(CPrmDamBodyLines, FoldRefusalsComeAfterTheTenChecks) {
    // Two failures at once: the message is that of the earlier check. In the first case a
    // downstream layer crossing wins over the zone top leaving the slope. In the second, the
    // trench-width check wins over the layer under the facing.
    const MessageCase cases[] = {
        {"zone top out of the slope and across the downstream layer", 2, 0, 1, 0,
         [](DamSample& s) {
             s.dam.m_Zone.HD = 0.1;
             s.dam.m_Zone.Bd1 = 2.0;
             s.dam.m_Zone.N8 = 2.0;
             s.dam.m_Zone.Bd4 = 25.0;
         },
         L"遮水性ゾーンは下流の表層を超えられません。", CPrmDam::DANMEN_PARTIAL},
        {"layer under the facing and a trench narrower than the zone base", 2, 0, 1, 1,
         [](DamSample& s) {
             s.dam.m_Layer.TB1 = 0.3;
             s.dam.m_Layer.N4 = 1.4;
             s.dam.m_Zone.Bd4 = 1.0;
         },
         L"遮水性ゾーンは Bd2 < Bd3 とする必要があります。", CPrmDam::DANMEN_PARTIAL},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = MakeDamSample(c.type, c.upLayer, c.downLayer, c.blocks, 1, 1);
        // Unlike the other tables, there is no check that the sample built complete before the
        // edit.
        c.edit(*s);
        EXPECT_EQ(s->Rebuild(), c.result);
        EXPECT_EQ(s->dam.GetError(), c.message) << Narrow(s->dam.GetError());
    }
}

TEST(CPrmDamBodyLines, LayerTouchingTheSlopeAtItsStartPasses) {
    // With TF1 = 0 the layer starts on the crest corner, where the slope ends.
    auto s = MakeDamSample(CPrmDam::TYPE_UNIFORM, 1, 0, 0, 1, 1);
    // The layer's start only touches the slope's end point. Touching there does not count as a
    // crossing, so the body builds complete.
    s->dam.m_Layer.TF1 = 0;
    EXPECT_EQ(s->Rebuild(), CPrmDam::DANMEN_COMPLETE);
    EXPECT_TRUE(s->dam.GetError().empty());
}

TEST(CPrmDamBodyLines, TrenchAsWideAsTheZoneBasePasses) {
    // On level ground the central sample's zone base is Bd2 = Bd1 + 2 x 0.25 x 6 = 4.5 and the
    // trench top Bd3 = Bd4 + 2 x 0.5 x 1.2.
    for (double bd4 : {3.3, 3.29, 3.5}) {
        auto s = MakeDamSample(CPrmDam::TYPE_CENTER, 0, 0, 0, 1, 1);
        // Level ground at 5 makes both zone feet equal in height, so the widths follow the
        // formulas above exactly.
        s->ground.m_Row[0].leftY = s->ground.m_Row[0].rightY = 5.0;
        s->dam.m_Zone.Bd4 = bd4;
        const int result = s->Rebuild();
        EXPECT_NEAR(s->dam.m_Zone.Bd2, 4.5, 1e-12);
        EXPECT_NEAR(s->dam.m_Zone.Bd3, bd4 + 1.2, 1e-12);
        // With Bd4 = 3.3 the trench top Bd3 = 4.5 equals Bd2, which still passes. With 3.29 it is
        // 4.49, narrower than the base, and is refused.
        if (bd4 < 3.3) {
            EXPECT_EQ(result, CPrmDam::DANMEN_PARTIAL);
            EXPECT_EQ(s->dam.GetError(), L"遮水性ゾーンは Bd2 < Bd3 とする必要があります。");
        } else {
            EXPECT_EQ(result, CPrmDam::DANMEN_COMPLETE) << bd4;
            EXPECT_TRUE(s->dam.GetError().empty());
        }
    }
}

TEST(CPrmDamBodyLines, DegenerateDimensionsFailWithAMessage) {
    struct Case {
        const char* what;
        int type;
        void (*edit)(CPrmDam&);
        const wchar_t* message;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The table's lambdas become plain function pointers and cannot capture. A static local is
    // reachable from them without capture, while the local nan is not.
    static double s_nan;
    s_nan = nan;
    // A type-0 edit that needs a zone, such as Bd4 or HD, is made on the zone types 2 and 1
    // instead. The wall thickness T is edited on type 3.
    const Case cases[] = {
        {"zero crest width", 0, [](CPrmDam& d) { d.m_Body.B = 0; },
         L"「B」は 0 より大きい値を入力してください。"},
        {"negative height", 0, [](CPrmDam& d) { d.m_Body.HF1 = -1; },
         L"「HF1」は 0 より大きい値を入力してください。"},
        {"negative gradient", 0, [](CPrmDam& d) { d.m_Body.N1 = -0.5; },
         L"「1:N1」は 0 以上の値を入力してください。"},
        {"negative downstream gradient", 0, [](CPrmDam& d) { d.m_Body.N2 = -1; },
         L"「1:N2」は 0 以上の値を入力してください。"},
        {"zero upper stage", 0, [](CPrmDam& d) { d.m_Body.HB2 = 0; },
         L"「HB2」は 0 より大きい値を入力してください。"},
        {"negative berm", 0, [](CPrmDam& d) { d.m_Body.WF = -1; },
         L"「WF」は 0 以上の値を入力してください。"},
        {"zero facing height", 0, [](CPrmDam& d) { d.m_Block.Hk = 0; },
         L"「Hk」は 0 より大きい値を入力してください。"},
        {"negative layer thickness", 0,
         [](CPrmDam& d) {
             d.m_Layer.bUp = 1;
             d.m_Layer.TF1 = -0.1;
         },
         L"「TF1」は 0 以上の値を入力してください。"},
        {"zero wall thickness", 3, [](CPrmDam& d) { d.m_dT = 0; },
         L"「T」は 0 より大きい値を入力してください。"},
        {"zero trench width", 2, [](CPrmDam& d) { d.m_Zone.Bd4 = 0; },
         L"「Bd4」は 0 より大きい値を入力してください。"},
        {"negative zone depth", 1, [](CPrmDam& d) { d.m_Zone.HD = -0.1; },
         L"「HD」は 0 以上の値を入力してください。"},
        {"not a number", 0, [](CPrmDam& d) { d.m_Body.B = s_nan; },
         L"「B」は 0 より大きい値を入力してください。"},
        {"infinite gradient", 0, [](CPrmDam& d) { d.m_Body.N2 = std::numeric_limits<double>::infinity(); },
         L"「1:N2」は 0 以上の値を入力してください。"},
    };
    // Every degenerate edit must fail outright with DANMEN_FAILED and the message naming the
    // dimension. The parameters must then report invalid, and no blocks may be made. NaN gets the
    // same message as zero and infinity the same as a negative value, since neither passes the
    // range checks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = MakeDamSample(c.type);
        ASSERT_EQ(s->result, CPrmDam::DANMEN_COMPLETE);
        c.edit(s->dam);
        EXPECT_EQ(s->Rebuild(), CPrmDam::DANMEN_FAILED);
        EXPECT_EQ(s->dam.GetError(), c.message);
        EXPECT_FALSE(s->dam.IsCalcParameterValid());
        EXPECT_EQ(s->terrain.m_blocks.GetSize(), 0);
    }
}

TEST(CPrmDamBodyLines, ZeroZoneDepthAndBermAreNotDegenerate) {
    // Unlike the heights and widths above, HD and WB may be zero and still build complete.
    auto s = MakeDamSample(CPrmDam::TYPE_SLOPE);
    s->dam.m_Zone.HD = 0;
    s->dam.m_Body.WB = 0;
    EXPECT_EQ(s->Rebuild(), CPrmDam::DANMEN_COMPLETE);
}

}  // namespace cprmdambodylinestest
