/*
 * Checks the face-block soak line, the reservoir surface line, the dotted drawdown level and the
 * drawdown line built from a stored full-water line. Points and SamePoints compare polylines
 * coordinate by coordinate within 1e-9. SetFullLine writes a fixed full-water line straight into
 * the calculator's row, and Drawdown and DrawdownLine pick the drawdown row. Standard 2 uses rows
 * 2 and 5, any other standard rows 1 and 3. Each case builds a fresh SoakSection, so nothing
 * carries over between cases except where one line object is reused on purpose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/core/seepage/SoakSections.h"

namespace cprmcalcsoakdivetest {

// Vertices become plain (x, y) pairs so they can be compared with a tolerance and printed on
// failure.
std::vector<std::pair<double, double>> Points(const CDPoly& poly) {
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < poly.GetSize(); ++i)
        points.emplace_back(poly.GetPoint(i).x, poly.GetPoint(i).y);
    return points;
}

using Pts = std::vector<std::pair<double, double>>;

// Computed crossings are equal to the hand values within rounding noise.
::testing::AssertionResult SamePoints(const CDPoly& poly, const Pts& expected) {
    const Pts got = Points(poly);
    // A size mismatch fails at once; otherwise the loop stops at the first coordinate that differs
    // by 1e-9 or more.
    bool same = got.size() == expected.size();
    for (size_t i = 0; same && i < got.size(); ++i)
        same = std::fabs(got[i].first - expected[i].first) < 1e-9 &&
               std::fabs(got[i].second - expected[i].second) < 1e-9;
    if (same) return ::testing::AssertionSuccess();
    // The failure message lists the computed points, so a wrong crossing shows its actual
    // position.
    auto failure = ::testing::AssertionFailure();
    for (const auto& [x, y] : got)
        failure << "(" << x << ", " << y << ") ";
    return failure;
}

// A full-water line as the rebuild stores it, with the texts of its construction points.
void SetFullLine(SoakSection& s) {
    // The same row choice as DrawdownLine: standard 2 keeps its full-water line in row 2, the
    // others in row 1.
    CDPolyString& f = *s.calc.GetSoakLine(s.reference.m_nStandard, s.reference.m_nStandard == 2 ? 2 : 1);
    f.Init();
    f.AddNew(0.0, 8.0, L"");
    // The texts at x = 26 and x = 54 are what the drawdown tests expect to see again on the shared
    // points.
    f.AddNew(26.0, 8.0, L"点B");
    f.AddNew(40.0, 4.0, L"");
    f.AddNew(54.0, 0.0, L"点A");
    f.AddNew(70.0, 0.0, L"");
}

// An inclined zone: top (24,10)-(27,10), downstream face to its foot (32,0), base to the upstream
// foot (14,0) and the upstream face x = 14 + y back up.
void SetZone(SoakSection& s, int type) {
    s.dam.m_nType = type;
    CDPoly& z = s.dam.m_Line[CPrmDam::LINE_ZONE];
    // The upstream face runs from (14,0) to (24,10), so x = 14 + y; at level 3 it is at x = 17 and
    // at level 8 at x = 22, the zone points in the drawdown cases.
    z.AddNew(24.0, 10.0);
    z.AddNew(27.0, 10.0);
    z.AddNew(32.0, 0.0);
    z.AddNew(14.0, 0.0);
    z.AddNew(24.0, 10.0);
}

CALCPATTERN* Drawdown(SoakSection& s) {
    // Drawdown is row 5 under standard 2 and row 3 otherwise.
    return s.calc.GetPattern(s.reference.m_nStandard, s.reference.m_nStandard == 2 ? 5 : 3);
}
const CDPolyString& DrawdownLine(SoakSection& s) {
    return *s.calc.GetSoakLine(s.reference.m_nStandard, s.reference.m_nStandard == 2 ? 5 : 3);
}

// The reservoir surface up to where it meets the ground; the body behind the wall stays dry.
TEST(CPrmCalcSoakFaceBlock, ReservoirSurfaceToTheWall) {
    SoakSection s(2.0);
    s.dam.m_nType = CPrmDam::TYPE_FACEBLOCK;
    CCompoundLine line;
    // At level 8 the reservoir meets the ground at x = 26, so the line has just the surface's two
    // ends.
    ASSERT_TRUE(s.calc.CreateSoakFaceBlock(s.Full(), &s.dam, &s.terrain, line));
    EXPECT_TRUE(SamePoints(line.GetPoly(), (Pts{{0.0, 8.0}, {26.0, 8.0}})));
    EXPECT_EQ(line.GetPoint(0).flag, 0);
    EXPECT_EQ(line.GetPoint(1).flag, 0);
    const PRINTPATTERN& pr = s.Full()->m_Print;
    EXPECT_DOUBLE_EQ(pr.m_Point[2].x, 26.0);
    EXPECT_FALSE(pr.m_Point[0].IsValid());
    EXPECT_FALSE(IsValidValue(pr.m_dValue[0]));

    // Each entry spoils one input of a fresh section; every one must make the call fail.
    const struct {
        const char* what;
        void (*change)(SoakSection&);
    } refused[] = {
        {"no blocks", [](SoakSection& t) { t.terrain.m_blocks.Init(); }},
        {"no level", [](SoakSection& t) { t.Full()->m_dWaterLevel = UNDEF_VALUE; }},
        {"left end above the water", [](SoakSection& t) { t.terrain.m_groundLine.GetAt(0)->y = 8.5; }},
        {"water above everything", [](SoakSection& t) { t.Full()->m_dWaterLevel = 11.0; }},
        {"tail water above H",
         [](SoakSection& t) {
             t.calc.m_nDownWaterOption = 1;
             t.calc.m_DownWaterPoint = CDPoint(0.0, 8.5);
         }},
        {"given focus missing", [](SoakSection& t) { t.calc.m_nFocusOption = 1; }},
    };
    for (const auto& k : refused) {
        SoakSection t(2.0);
        t.dam.m_nType = CPrmDam::TYPE_FACEBLOCK;
        k.change(t);
        // line still holds the two points from the first call, so a size of 0 shows a refused call
        // empties its output.
        EXPECT_FALSE(t.calc.CreateSoakFaceBlock(t.Full(), &t.dam, &t.terrain, line)) << k.what;
        EXPECT_EQ(line.GetSize(), 0) << k.what;
    }
    // The tail-water point takes the right end's x; a given focus without angle is enough.
    s.calc.m_nDownWaterOption = 1;
    // An undefined x is filled in by the call with the right end of the ground, 70, and written
    // back to m_DownWaterPoint.
    s.calc.m_DownWaterPoint = CDPoint(UNDEF_VALUE, 1.0);
    s.calc.m_nFocusOption = 1;
    s.calc.m_FocusPoint = CDPoint(50.0, 0.0);
    EXPECT_TRUE(s.calc.CreateSoakFaceBlock(s.Full(), &s.dam, &s.terrain, line));
    EXPECT_DOUBLE_EQ(s.calc.m_DownWaterPoint.x, 70.0);
}

TEST(CPrmCalcWaterLines, WaterSurfaceToTheUpstreamFace) {
    SoakSection s(2.0);
    CDPoly out;
    // The seed point shows the output is replaced rather than appended to.
    out.AddNew(1.0, 1.0);
    CPrmCalc::GetWaterSurfaceLine(s.Full(), &s.terrain, &s.dam, out);
    EXPECT_TRUE(SamePoints(out, (Pts{{0.0, 8.0}, {26.0, 8.0}})));
    // Below the face, with no level, and with no terrain, the output is left empty.
    s.Full()->m_dWaterLevel = -1.0;  // below the whole face
    CPrmCalc::GetWaterSurfaceLine(s.Full(), &s.terrain, &s.dam, out);
    EXPECT_EQ(out.GetSize(), 0);
    s.Full()->m_dWaterLevel = UNDEF_VALUE;
    CPrmCalc::GetWaterSurfaceLine(s.Full(), &s.terrain, &s.dam, out);
    EXPECT_EQ(out.GetSize(), 0);
    s.Full()->m_dWaterLevel = 8.0;
    CPrmCalc::GetWaterSurfaceLine(s.Full(), nullptr, &s.dam, out);
    EXPECT_EQ(out.GetSize(), 0);
}

TEST(CPrmCalcWaterLines, DottedDrawdownLevel) {
    const struct {
        const char* what;
        Pts line;
        Pts expected;
    } cases[] = {
        // Crossings at (16,3) (the end of a level run counts as falling) and (43.5,3): the rightmost.
        {"several falling", {{0, 3}, {16, 3}, {26, 8}, {40, 4}, {54, 0}, {70, 0}}, {{0, 3}, {43.5, 3}}},
        {"rising only", {{0, 0}, {10, 5}, {20, 10}}, {}},
        // (10,3) lies on the rising first segment; (20,3) on the level one.
        {"level part", {{0, 1}, {10, 3}, {20, 3}, {30, 5}}, {{0, 3}, {20, 3}}},
    };
    // Only the level matters here: each case is cut at y = 3.
    CALCPATTERN p;
    p.m_dWaterLevel = 3.0;
    for (const auto& k : cases) {
        CDPolyString line;
        for (const auto& [x, y] : k.line)
            line.AddNew(x, y, L"");
        CDPoly out;
        // The result is the lowered surface from the left end to the chosen crossing, or empty
        // when the line never falls through the level.
        CPrmCalc::GetDiveDotLine(&p, &line, out);
        EXPECT_TRUE(SamePoints(out, k.expected)) << k.what;
    }
    CDPolyString empty;
    CDPoly out;
    CPrmCalc::GetDiveDotLine(&p, &empty, out);
    EXPECT_EQ(out.GetSize(), 0);
}

// Drawdown to 3 m: the lowered surface (0,3)-(16,3), up the body to where the full-water line
// enters it, then the full-water line; shared points keep their texts.
TEST(CPrmCalcSoakDive, CompositionsOfTheDrawdownLine) {
    const struct {
        const char* what;
        int type;
        int composition;
        Pts expected;
    } cases[] = {
        {"surface", 0, 0, {{0, 3}, {16, 3}, {26, 8}, {40, 4}, {54, 0}, {70, 0}}},
        {"homogeneous ignores the zone", 0, 1, {{0, 3}, {16, 3}, {26, 8}, {40, 4}, {54, 0}, {70, 0}}},
        {"surface wall ignores the zone", 3, 2, {{0, 3}, {16, 3}, {26, 8}, {40, 4}, {54, 0}, {70, 0}}},
        {"zoned surface", 1, 0, {{0, 3}, {16, 3}, {26, 8}, {40, 4}, {54, 0}, {70, 0}}},
        {"zone", 1, 1, {{0, 3}, {16, 3}, {17, 3}, {22, 8}, {26, 8}, {40, 4}, {54, 0}, {70, 0}}},
        {"straight to the zone", 2, 2, {{0, 3}, {16, 3}, {22, 8}, {26, 8}, {40, 4}, {54, 0}, {70, 0}}},
    };
    // Every case runs under standards 0 and 2 to check both row choices.
    for (int standard : {0, 2}) {
        for (const auto& k : cases) {
            SoakSection s(2.0, standard);
            SetFullLine(s);
            SetZone(s, k.type);
            s.calc.m_nDiveOption = k.composition;
            Drawdown(s)->m_dWaterLevel = 3.0;
            // The seed point shows the call clears m_Line1, checked below.
            Drawdown(s)->m_Line1.AddData(CDPoint(1, 1), 0);
            // The call reports false even when the line is built; the tests read the stored line
            // instead.
            EXPECT_FALSE(s.calc.CreateSoakPatternQuorDive(&s.reference, &s.dam, &s.terrain)) << k.what;
            const CDPolyString& d = DrawdownLine(s);
            EXPECT_TRUE(SamePoints(d, k.expected)) << k.what << " " << standard;
            // Only points shared with the full-water line keep a text; new points such as (16,3),
            // (17,3) and (22,8) have none.
            for (int i = 0; i < d.GetSize(); ++i) {
                const double x = d.GetPoint(i).x;
                const std::wstring text = std::fabs(x - 26.0) < 1e-9   ? L"点B"
                                          : std::fabs(x - 54.0) < 1e-9 ? L"点A"
                                                                       : L"";
                EXPECT_EQ(d.GetAtStr(i), text) << k.what << " " << i;
            }
            const PRINTPATTERN& pr = Drawdown(s)->m_Print;
            // A composed drawdown leaves every report value at zero and no report point.
            for (double v : pr.m_dValue)
                EXPECT_EQ(v, 0.0) << k.what;
            EXPECT_FALSE(pr.m_Point[0].IsValid());
            EXPECT_EQ(pr.m_nFlag, 0);
            EXPECT_EQ(Drawdown(s)->m_Line1.GetSize(), 0) << k.what;
            EXPECT_FALSE(s.calc.IsSoakLineFailed(standard, standard == 2 ? 5 : 3));
        }
    }
}

TEST(CPrmCalcSoakDive, LevelsThatGiveNoLine) {
    const struct {
        const char* what;
        double level;
        bool result;
        bool zeroed;  // values set to 0.0
    } cases[] = {
        {"equal to the full level", 8.0, false, true},
        {"above the full level", 8.5, false, false},
        {"undefined", UNDEF_VALUE, true, false},
        {"below the ground", -1.0, true, false},
    };
    // Equal to the full level gives false with zeroed values; above it gives false and an empty
    // line; undefined or below the ground give true and an empty line.
    for (const auto& k : cases) {
        SoakSection s(2.0);
        SetFullLine(s);
        CDPolyString& d = *s.calc.GetSoakLine(0, 3);
        // The stale point shows whether the call clears the drawdown row.
        d.AddNew(1.0, 1.0, L"old");
        Drawdown(s)->m_dWaterLevel = k.level;
        EXPECT_EQ(s.calc.CreateSoakPatternQuorDive(&s.reference, &s.dam, &s.terrain), k.result) << k.what;
        EXPECT_EQ(Drawdown(s)->m_Print.m_dValue[0] == 0.0, k.zeroed) << k.what;
        if (!k.zeroed) {
            EXPECT_EQ(d.GetSize(), 0) << k.what;
        }
    }
    {
        // An entered drawdown line is never touched; standard 1 has no drawdown row.
        SoakSection s(2.0);
        SetFullLine(s);
        // An entered line (m_nAutoLine 0) keeps its single point.
        Drawdown(s)->m_nAutoLine = 0;
        s.calc.GetSoakLine(0, 3)->AddNew(5.0, 5.0, L"");
        EXPECT_FALSE(s.calc.CreateSoakPatternQuorDive(&s.reference, &s.dam, &s.terrain));
        EXPECT_EQ(s.calc.GetSoakLine(0, 3)->GetSize(), 1);
        // Standard 1 has no drawdown row, so there is nothing to build.
        SoakSection b(2.0, 1);
        EXPECT_FALSE(b.calc.CreateSoakPatternQuorDive(&b.reference, &b.dam, &b.terrain));
    }
    {
        // No full-water line: nothing to compose.
        SoakSection s(2.0);
        Drawdown(s)->m_dWaterLevel = 3.0;
        EXPECT_FALSE(s.calc.CreateSoakPatternQuorDive(&s.reference, &s.dam, &s.terrain));
        EXPECT_EQ(DrawdownLine(s).GetSize(), 0);
    }
    {
        // A zone the full-water line never meets leaves the drawdown line empty.
        SoakSection s(2.0);
        SetFullLine(s);
        SetZone(s, 1);
        // Moved 20 down, the zone lies wholly under the full-water line, so no entry point exists.
        s.dam.m_Line[CPrmDam::LINE_ZONE].Move(0.0, -20.0);
        s.calc.m_nDiveOption = 1;
        Drawdown(s)->m_dWaterLevel = 3.0;
        EXPECT_FALSE(s.calc.CreateSoakPatternQuorDive(&s.reference, &s.dam, &s.terrain));
        EXPECT_EQ(DrawdownLine(s).GetSize(), 0);
        // The last report value is zero as well when the line stays empty.
        EXPECT_EQ(Drawdown(s)->m_Print.m_dValue[19], 0.0);
    }
}

// A drawdown line composed from a failed full-water line fails with it.
TEST(CPrmCalcSoakDive, FailedFullWaterLineFailsTheDrawdown) {
    // The six points are still composed either way; the failed mark is passed on only when the
    // full-water line is automatic.
    for (int automatic : {1, 0}) {
        SoakSection s(2.0);
        SetFullLine(s);
        s.Full()->m_nAutoLine = automatic;
        s.calc.SetSoakLineFailed(0, 1, true);
        Drawdown(s)->m_dWaterLevel = 3.0;
        s.calc.CreateSoakPatternQuorDive(&s.reference, &s.dam, &s.terrain);
        EXPECT_EQ(DrawdownLine(s).GetSize(), 6);
        EXPECT_EQ(s.calc.IsSoakLineFailed(0, 3), automatic == 1);
    }
}

}  // namespace cprmcalcsoakdivetest
