/*
 * Tests the exchange model's plain data classes: shapes, features, the job site, the analysis
 * condition, and the structure that owns the features and a shared vertex list. Two helpers build
 * single-point shapes and stratum-line features for the tests. The tests check defaults,
 * coordinate rounding, exact keyword matching in the type predicates, out-of-range indices, deep
 * copies, and how MakeVertex gives one number to points that lie close together. Each test builds
 * its own objects, so no state is shared between tests.
 */
#include <gtest/gtest.h>

#include "core/exchange/CTCmnStructure.h"

namespace ctcmnmodeltest {

// U is the undefined marker: unset coordinates and defaults compare equal to it.
constexpr double U = UNDEF_VALUE;

// Only coordinates are set, so the shape's vertex number stays -1 until the owning structure runs
// MakeVertex.
CTCmnShape PointAt(double x, double y) {
    CTCmnShape s;
    s.SetVertexXY(x, y);
    return s;
}

// The shapes are added in the order given, which later fixes the order that MakeVertex numbers
// them in.
CTCmnFeature LineOf(const std::wstring& name, std::initializer_list<std::pair<double, double>> pts) {
    CTCmnFeature f;
    f.SetStratumLine(name, 0);
    for (const auto& [x, y] : pts)
        f.AddNewShape(PointAt(x, y));
    return f;
}

// Each class is checked from default construction only, with no setter called first.
TEST(CTCmnModel, DefaultsOfEveryClass) {
    CTCmnShape s;
    EXPECT_EQ(s.GetVertexNum(), -1);
    EXPECT_EQ(s.GetVertexX(), U);
    EXPECT_EQ(s.arcType, -1);
    EXPECT_EQ(s.strengthType, -1);
    EXPECT_EQ(s.arcAngle2, U);
    EXPECT_TRUE(s.GetText().empty());

    CTCmnFeature f;
    EXPECT_EQ(f.lineColor, 0u);
    EXPECT_EQ(f.paintColor, 0xffffffu);
    EXPECT_EQ(f.loadKind, -1);
    EXPECT_EQ(f.angleType, 3);
    EXPECT_EQ(f.cartoonKind, -1);
    EXPECT_FALSE(f.taupOnly);
    // All five load switches default to true, so the combined check fails if any one of them reads
    // false.
    bool m1 = false, m2 = false, m3 = false, a1 = false, a2 = false;
    f.GetLoadModel(m1, m2, m3);
    f.GetLoadCalcAdd(a1, a2);
    EXPECT_TRUE(m1 && m2 && m3 && a1 && a2);

    CTCmnJobSite site;
    // autoOn starts at 7, so reading 0 back proves that GetSiteAutoGrid writes the output instead
    // of leaving it alone.
    int autoOn = 7;
    double dy = 0;
    site.GetSiteAutoGrid(autoOn, dy);
    EXPECT_EQ(autoOn, 0);
    EXPECT_EQ(dy, U);
    EXPECT_EQ(site.areaY2, U);
    EXPECT_EQ(site.labelY, U);

    CTCmnCondition c;
    EXPECT_EQ(c.GetQuake(), 0);
    EXPECT_EQ(c.GetFsp(), U);
    EXPECT_EQ(c.GetKh(), U);

    CTCmnStructure st;
    EXPECT_EQ(st.GetReadVersion(), 142);
    EXPECT_TRUE(st.GetXmlFile().empty());
    EXPECT_EQ(st.GetSizeVertex(), 0);
    EXPECT_EQ(st.GetSizeFeature(), 0);
}

// SetVertexXY rounds to three decimals, so 1.23449 becomes 1.234 and 12.34567 becomes 12.346. It
// leaves an undefined Y as U and resets the vertex number from 4 to -1.
TEST(CTCmnModel, SetVertexXYRoundsThroughThreeDecimals) {
    CTCmnShape s;
    s.SetVertex(4, 1.0, 2.0);
    s.SetVertexXY(1.23449, U);
    EXPECT_EQ(s.GetVertexX(), 1.234);
    EXPECT_EQ(s.GetVertexY(), U);
    EXPECT_EQ(s.GetVertexNum(), -1);
    s.SetVertexXY(12.34567, -0.0005);
    EXPECT_EQ(s.GetVertexX(), 12.346);
    EXPECT_EQ(s.GetVertexY(), -0.001);  // the text of -0.0005 is "-0.001" (binary just below)
}

// Each case lists the letters of the predicates that must be true. The lowercase keyword and the
// one with a trailing space match nothing, so the comparison is exact. FT_LOAD and FT_CARTOON
// answer nothing while their kind is -1, and kind 0 or 1 picks the dist/line or concent/circle
// predicate. The polygon case shows that kinds are ignored for other types.
TEST(CTCmnModel, TypeTestsCompareTheKeywordExactly) {
    struct Case {
        const wchar_t* type;
        int loadKind;
        int cartoonKind;
        const char* trueTests;
    };
    // G ground, g ground-hara, L stratum line, P polygon, p polygon-hara, S slide, W water,
    // D load dist, C load concent, T teityaku, c cartoon line, o cartoon circle.
    const Case cases[] = {
        {L"FT_GROUND", -1, -1, "G"},
        {L"ft_ground", -1, -1, ""},
        {L"FT_GROUND_HARA", -1, -1, "g"},
        {L"FT_STRATUM_LINE", -1, -1, "L"},
        {L"FT_STRATUM_POLYGON", 0, 0, "P"},
        {L"FT_STRATUM_POLYGON_HARA", -1, -1, "p"},
        {L"FT_SLIDE", -1, -1, "S"},
        {L"FT_WATERLINE", -1, -1, "W"},
        {L"FT_LOAD", -1, -1, ""},
        {L"FT_LOAD", 0, -1, "D"},
        {L"FT_LOAD", 1, 1, "C"},
        {L"FT_TEITYAKU", -1, -1, "T"},
        {L"FT_CARTOON", -1, -1, ""},
        {L"FT_CARTOON", 0, 0, "c"},
        {L"FT_CARTOON", 1, 1, "o"},
        {L"FT_GROUND ", -1, -1, ""},
    };
    for (const Case& k : cases) {
        CTCmnFeature f;
        f.featureType = k.type;
        f.loadKind = k.loadKind;
        f.cartoonKind = k.cartoonKind;
        std::string got;
        if (f.IsGround()) got += "G";
        if (f.IsGroundHara()) got += "g";
        if (f.IsStratumLine()) got += "L";
        if (f.IsStratumPolygon()) got += "P";
        if (f.IsStratumPolygonHara()) got += "p";
        if (f.IsSlide()) got += "S";
        if (f.IsWater()) got += "W";
        if (f.IsLoadDist()) got += "D";
        if (f.IsLoadConcent()) got += "C";
        if (f.IsTeikyaku()) got += "T";
        if (f.IsCartoonLine()) got += "c";
        if (f.IsCartoonCircle()) got += "o";
        // The failure message narrows each wide character to char, which is enough for these ASCII
        // keywords.
        EXPECT_EQ(got, k.trueTests) << std::string(f.featureType.begin(), f.featureType.end());
    }
}

// Type setters replace featureType, while value setters only set their values and the load or
// cartoon kind.
TEST(CTCmnModel, SettersSetTheirKeywordAndValues) {
    CTCmnFeature f;
    f.SetTeikyaku(L"a", 5);
    EXPECT_EQ(f.featureType, L"FT_TEITYAKU");
    f.SetStratumPolygonHara(L"盛土", L"砂", 1, 2);
    std::wstring n, geo;
    COLORREF line = 0, paint = 0;
    f.GetStratumPolygon(n, geo, line, paint);
    EXPECT_EQ(f.featureType, L"FT_STRATUM_POLYGON_HARA");
    EXPECT_EQ(n, L"盛土");
    EXPECT_EQ(geo, L"砂");
    EXPECT_EQ(line, 1u);
    EXPECT_EQ(paint, 2u);

    f.SetLoadConcent(3.0, 12.5, 1, 45.0);
    EXPECT_EQ(f.featureType, L"FT_STRATUM_POLYGON_HARA");  // value setters keep the type
    double x = 0, q = 0, angle = 0;
    int angleType = 0;
    f.GetLoadConcent(x, q, angleType, angle);
    EXPECT_EQ(f.loadKind, 1);
    EXPECT_EQ(x, 3.0);
    EXPECT_EQ(q, 12.5);
    EXPECT_EQ(angleType, 1);
    EXPECT_EQ(angle, 45.0);
    // SetLoadDist switches loadKind from 1 to 0; the cartoon setters switch cartoonKind between 1
    // for a circle and 0 for a line.
    f.SetLoadDist(1, 2, 3, 4);
    EXPECT_EQ(f.loadKind, 0);
    f.SetCartoonCircle(1, 2, 3);
    EXPECT_EQ(f.cartoonKind, 1);
    f.SetCartoonLine();
    EXPECT_EQ(f.cartoonKind, 0);
}

TEST(CTCmnModel, ListsAnswerNullOutsideAndCopyDeeply) {
    CTCmnFeature line = LineOf(L"a", {{1, 2}, {3, 4}});
    // Both -1 and the size, 2, count as outside the list and give nullptr.
    EXPECT_EQ(line.GetAtShape(-1), nullptr);
    EXPECT_EQ(line.GetAtShape(2), nullptr);
    ASSERT_NE(line.GetAtShape(1), nullptr);

    CTCmnStructure st;
    // AddNewFeature returns the index of the stored feature, which is 0 for the first one.
    EXPECT_EQ(st.AddNewFeature(line), 0);
    // Changes to the source feature after adding it do not reach the stored feature: its name,
    // shape count and first X stay as they were.
    line.GetAtShape(0)->SetVertexXY(9, 9);
    line.AddNewShape(PointAt(5, 5));
    line.name = L"changed";
    const CTCmnFeature* stored = st.GetAtFeature(0);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->name, L"a");
    EXPECT_EQ(stored->GetSizeShape(), 2);
    EXPECT_EQ(stored->GetAtShape(0)->GetVertexX(), 1.0);
    EXPECT_EQ(st.GetAtFeature(1), nullptr);
    // No vertices exist until MakeVertex runs.
    EXPECT_EQ(st.GetAtVertex(0), nullptr);

    // Copies of the structure are independent too.
    CTCmnStructure copy = st;
    st.GetAtFeature(0)->GetAtShape(1)->SetVertexXY(7, 7);
    EXPECT_EQ(copy.GetAtFeature(0)->GetAtShape(1)->GetVertexX(), 3.0);

    // A pointer into the list stays valid while the list grows.
    const CTCmnFeature* first = st.GetAtFeature(0);
    for (int i = 0; i < 100; ++i)
        st.AddNewFeature(line);
    EXPECT_EQ(st.GetAtFeature(0), first);
}

// Only the ten slots 0 to 9 are stored; writes to -1 or 10 are dropped, reads from them give an
// empty string, and slots 1 to 8 stay empty.
TEST(CTCmnModel, CommentsOutsideTheTenAreIgnored) {
    CTCmnJobSite site;
    site.SetComment(0, L"first");
    site.SetComment(9, L"last");
    site.SetComment(-1, L"x");
    site.SetComment(10, L"x");
    EXPECT_EQ(site.GetComment(0), L"first");
    EXPECT_EQ(site.GetComment(9), L"last");
    EXPECT_TRUE(site.GetComment(10).empty());
    EXPECT_TRUE(site.GetComment(-1).empty());
    for (int i = 1; i < 9; ++i)
        EXPECT_TRUE(site.GetComment(i).empty());
}

// A stored quake value of 2 or an RRMethod of -1 reads back as 0, while SetSiteAutoGrid(5) reads
// back as 1.
TEST(CTCmnModel, SwitchGettersAnswerOneOnlyForOne) {
    CTCmnCondition c;
    c.SetQuake(2);
    c.SetRRMethod(-1);
    EXPECT_EQ(c.GetQuake(), 0);
    EXPECT_EQ(c.GetRRMethod(), 0);
    c.SetQuake(1);
    c.SetRRMethod(1);
    EXPECT_EQ(c.GetQuake(), 1);
    EXPECT_EQ(c.GetRRMethod(), 1);

    CTCmnJobSite site;
    site.SetSiteAutoGrid(5, 2.5);
    int autoOn = 0;
    double dy = 0;
    site.GetSiteAutoGrid(autoOn, dy);
    EXPECT_EQ(autoOn, 1);
    EXPECT_EQ(dy, 2.5);
}

// Init clears the application names, the features and the vertices, but keeps the condition set
// through SetCond.
TEST(CTCmnModel, InitKeepsTheCondition) {
    CTCmnStructure st;
    CTCmnCondition c;
    c.SetKh(0.15);
    c.SetQuake(1);
    st.SetCond(c);
    st.SetApp(L"a", L"b", L"c");
    st.AddNewFeature(LineOf(L"a", {{0, 0}}));
    st.MakeVertex();
    st.Init();
    CTCmnCondition out;
    st.GetCond(out);
    EXPECT_EQ(out.GetKh(), 0.15);
    EXPECT_EQ(out.GetQuake(), 1);
    EXPECT_TRUE(st.appName.empty());
    EXPECT_EQ(st.GetSizeFeature(), 0);
    EXPECT_EQ(st.GetSizeVertex(), 0);
}

TEST(CTCmnModel, MakeVertexSharesPointsWithinTheTolerance) {
    CTCmnStructure st;
    CTCmnFeature a;
    a.SetGround(L"地表面", 0);
    CTCmnShape p;
    p.SetVertex(-1, 10.0, 5.0);
    a.AddNewShape(p);
    p.SetVertex(-1, 20.0, 5.0);
    a.AddNewShape(p);
    CTCmnFeature b;
    b.SetStratumLine(L"層", 0);
    p.SetVertex(-1, 10.00005, 4.99995);  // within 1e-4 of the first point
    b.AddNewShape(p);
    p.SetVertex(-1, 10.0002, 5.0);  // 2e-4 apart: its own vertex
    b.AddNewShape(p);
    p.SetVertex(-1, 20.0, 5.0);
    b.AddNewShape(p);
    // The same undefined point is added twice, and both copies get the same vertex number.
    p.SetVertex(-1, U, U);
    b.AddNewShape(p);
    b.AddNewShape(p);
    st.AddNewFeature(a);
    st.AddNewFeature(b);

    st.MakeVertex();
    ASSERT_EQ(st.GetSizeVertex(), 4);
    // Traced: a gives (10,5) number 0 and (20,5) number 1. In b, (10.00005,4.99995) matches 0,
    // (10.0002,5) becomes new vertex 2, (20,5) matches 1, and both undefined points become vertex
    // 3.
    const int expected[] = {0, 1, 0, 2, 1, 3, 3};
    int k = 0;
    for (int f = 0; f < 2; ++f) {
        for (int i = 0; i < st.GetAtFeature(f)->GetSizeShape(); ++i)
            EXPECT_EQ(st.GetAtFeature(f)->GetAtShape(i)->GetVertexNum(), expected[k++]);
    }
    // Each vertex's number equals its index in the vertex list.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(st.GetAtVertex(i)->GetNum(), i);
    EXPECT_EQ(st.GetAtVertex(0)->GetX(), 10.0);  // the first point fixes the place
    EXPECT_EQ(st.GetAtVertex(0)->GetY(), 5.0);
    EXPECT_EQ(st.GetAtVertex(2)->GetX(), 10.0002);
    EXPECT_EQ(st.GetAtVertex(3)->GetX(), U);

    // Both axes are off by 0.99e-4 and the point still matches, even though its straight-line
    // distance is about 1.4e-4. A 1.01e-4 offset on X alone does not match.
    EXPECT_EQ(st.FindSameXY(20.0 + 0.99e-4, 5.0 - 0.99e-4), 1);
    EXPECT_EQ(st.FindSameXY(20.0 + 1.01e-4, 5.0), -1);
    // No vertex has both X 10 and an undefined Y, so the search gives -1.
    EXPECT_EQ(st.FindSameXY(10.0, U), -1);

    // A second numbering gives the same numbers.
    st.MakeVertex();
    EXPECT_EQ(st.GetSizeVertex(), 4);
    EXPECT_EQ(st.GetAtFeature(1)->GetAtShape(1)->GetVertexNum(), 2);

    // With no features, MakeVertex leaves the vertex list empty.
    CTCmnStructure empty;
    empty.MakeVertex();
    EXPECT_EQ(empty.GetSizeVertex(), 0);
}

}  // namespace ctcmnmodeltest
