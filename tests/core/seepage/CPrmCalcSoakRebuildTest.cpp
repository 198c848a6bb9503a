#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/core/seepage/SoakSections.h"

namespace cprmcalcsoakrebuildtest {

bool Rebuild(SoakSection& s, int index, double a = 1e-4, double b = 1e-4) {
    return s.calc.CreateSoak(&s.reference, index, &s.dam, &s.terrain, a, b);
}

int FindX(const CDPolyString& line, double x) {
    for (int i = 0; i < line.GetSize(); ++i)
        if (std::fabs(line.GetPoint(i).x - x) < 1e-9) return i;
    return -1;
}

TEST(CPrmCalcSoakRebuild, MarkTexts) {
    const struct {
        int mark;
        const wchar_t* text;
    } cases[] = {{0, L""},       {1, L"点A"},    {8, L"点H"},    {26, L"点Z"},    {27, L""},  {-1, L""},
                 {256, L"補間"}, {512, L"流入"}, {768, L"浸出"}, {1024, L"接続"}, {255, L""}, {1025, L""}};
    for (const auto& k : cases)
        EXPECT_EQ(CPrmCalc::GetSoakMarkText(k.mark), k.text) << k.mark;
}

// Face 1:3 (α = 18.43° < 30°): reservoir surface, B, the entrance arc, E, the parabola to C, the
// face to the focus at the toe (64, 0), the ground to (70, 0). Curved segments get points at
// their start x + 0.5, + 1.0, … below their end; the straight ones none. Every point has flag 0.
TEST(CPrmCalcSoakRebuild, HomogeneousLineResampledWithItsMarks) {
    const SoakRounding off(0);
    SoakSection s(3.0);
    CCompoundLine W;
    SoakSection ref(3.0);
    ASSERT_TRUE(ref.Uniform(W, 1e-4));
    s.Full()->m_Line2.AddData(CDPoint(1, 1), 0);  // a stale record is emptied
    Rebuild(s, 1);
    EXPECT_FALSE(s.calc.IsSoakLineFailed(0, 1));
    EXPECT_EQ(s.Full()->m_Line2.GetSize(), 0);
    EXPECT_EQ(s.Full()->m_Line1.GetSize(), 2);  // the basic parabola of the construction

    const CDPolyString& L = *s.calc.GetSoakLine(0, 1);
    ASSERT_GE(L.GetSize(), W.GetSize());
    EXPECT_EQ(L.GetStartPoint(), CDPoint(0.0, 8.0));
    EXPECT_EQ(L.GetEndPoint(), CDPoint(70.0, 0.0));
    for (int i = 0; i < L.GetSize(); ++i)
        EXPECT_EQ(L.GetPoint(i).flag, 0);
    // Each vertex of the construction is on the stored line with its mark as text.
    for (int k = 0; k < W.GetSize(); ++k) {
        const CDPoint v = W.GetPoint(k);
        const int at = FindX(L, v.x);
        ASSERT_GE(at, 0) << k;
        EXPECT_NEAR(L.GetPoint(at).y, v.y, 1e-9) << k;
        EXPECT_EQ(L.GetAtStr(at), CPrmCalc::GetSoakMarkText(v.flag)) << k;
    }
    EXPECT_EQ(L.GetAtStr(FindX(L, 26.0)), L"点B");
    EXPECT_EQ(L.GetAtStr(FindX(L, 64.0)), L"点A");
    // Between two vertices: pitch steps on curves, nothing on straight segments.
    for (int k = 0; k + 1 < W.GetSize(); ++k) {
        const CDPoint v = W.GetPoint(k), e = W.GetPoint(k + 1);
        const int from = FindX(L, v.x), to = FindX(L, e.x);
        const bool curved = W.GetCurve(k)->IsCurve();
        int expected = 0;
        if (curved)
            while (v.x + 0.5 * (expected + 1) < e.x - 1e-9)
                ++expected;
        EXPECT_EQ(to - from - 1, expected) << k;
        for (int i = from + 1; i < to; ++i) {
            EXPECT_NEAR(L.GetPoint(i).x, v.x + 0.5 * (i - from), 1e-12) << k;
            EXPECT_NEAR(L.GetPoint(i).y, W.GetY(L.GetPoint(i).x, true), 1e-12) << k;
            EXPECT_EQ(L.GetAtStr(i), L"") << k;
        }
    }
    // The straight legs: the reservoir surface and the discharge face down to the focus.
    EXPECT_EQ(FindX(L, 26.0), 1);
    EXPECT_EQ(FindX(L, 64.0) + 2, L.GetSize());
}

TEST(CPrmCalcSoakRebuild, EnteredLineAndPitch) {
    {
        // An entered line stays; its construction records are emptied all the same.
        SoakSection s(2.0);
        s.Full()->m_nAutoLine = 0;
        CDPolyString& L = *s.calc.GetSoakLine(0, 1);
        L.AddNew(0.0, 5.0, L"x");
        L.AddNew(70.0, 1.0, L"");
        s.Full()->m_Line1.AddData(CDPoint(1, 1), 0);
        s.Full()->m_Line2.AddData(CDPoint(1, 1), 0);
        s.Full()->m_SheetCurve.factor = 2.0;
        s.Full()->m_SheetCurve.basePoint = CDPoint(3, 3);
        EXPECT_TRUE(Rebuild(s, 1));
        ASSERT_EQ(L.GetSize(), 2);
        EXPECT_EQ(L.GetAtStr(0), L"x");
        EXPECT_EQ(s.Full()->m_Line1.GetSize(), 0);
        EXPECT_EQ(s.Full()->m_Line2.GetSize(), 0);
        EXPECT_EQ(s.Full()->m_SheetCurve.factor, 0.0);
        EXPECT_FALSE(s.Full()->m_SheetCurve.basePoint.IsValid());
        EXPECT_EQ(s.Full()->m_SheetCurve.curve1.kind, 0);
    }
    for (double pitch : {0.0, -0.5, UNDEF_VALUE}) {
        // Without a pitch only the drawdown pattern is built; the others keep their lines.
        SoakSection s(2.0);
        s.calc.m_dSoakPitch = pitch;
        for (int i = 0; i < 5; ++i) {
            s.calc.GetSoakLine(0, i)->AddNew(1.0, 1.0, L"");
            s.calc.GetSoakLine(0, i)->AddNew(2.0, 1.0, L"");
            s.calc.GetPattern(0, i)->m_Line1.AddData(CDPoint(1, 1), 0);
        }
        s.calc.GetPattern(0, 3)->m_dWaterLevel = 3.0;
        EXPECT_FALSE(s.calc.CreateSoak(&s.reference, &s.dam, &s.terrain, 1e-4, 1e-4));
        for (int i : {0, 1, 2, 4}) {
            EXPECT_EQ(s.calc.GetSoakLine(0, i)->GetSize(), 2) << pitch << " " << i;
            EXPECT_EQ(s.calc.GetSoakLine(0, i)->GetPoint(0), CDPoint(1.0, 1.0));
            EXPECT_EQ(s.calc.GetPattern(0, i)->m_Line1.GetSize(), 0) << pitch << " " << i;
        }
        // Composed from the old full-water line (1,1)-(2,1): it does not meet the face.
        EXPECT_EQ(s.calc.GetSoakLine(0, 3)->GetSize(), 0) << pitch;
    }
}

// Rebuilding the full-water pattern rebuilds the drawdown pattern; not the other way round, and
// standard 1 has neither.
TEST(CPrmCalcSoakRebuild, FullWaterRebuildsTheDrawdown) {
    for (int standard : {0, 2}) {
        const int full = standard == 0 ? 1 : 2;
        const int down = standard == 0 ? 3 : 5;
        SoakSection s(2.0, standard);
        s.calc.GetPattern(standard, down)->m_dWaterLevel = 3.0;
        Rebuild(s, full);
        const CDPolyString& D = *s.calc.GetSoakLine(standard, down);
        ASSERT_GE(D.GetSize(), 3) << standard;
        EXPECT_EQ(D.GetStartPoint(), CDPoint(0.0, 3.0));
        EXPECT_EQ(D.GetEndPoint(), CDPoint(70.0, 0.0));

        SoakSection t(2.0, standard);
        CDPolyString& F = *t.calc.GetSoakLine(standard, full);
        F.AddNew(0.0, 8.0, L"");
        F.AddNew(26.0, 8.0, L"");
        F.AddNew(70.0, 0.0, L"");
        t.calc.GetPattern(standard, down)->m_dWaterLevel = 3.0;
        Rebuild(t, down);
        EXPECT_EQ(F.GetSize(), 3);
        EXPECT_GE(t.calc.GetSoakLine(standard, down)->GetSize(), 3);
    }
    SoakSection s(2.0, 1);
    for (int i = 0; i < 4; ++i)
        s.calc.GetSoakLine(1, i)->AddNew(1.0, 1.0, L"");
    Rebuild(s, 1);
    EXPECT_GE(s.calc.GetSoakLine(1, 1)->GetSize(), 3);
    for (int i : {0, 2, 3})
        EXPECT_EQ(s.calc.GetSoakLine(1, i)->GetSize(), 1) << i;
}

// Tail water 0.00005 m above the ground's right end changes nothing; 0.001 m cuts the line where
// it last reaches the level, on the downstream face, and ends it at the tail-water point.
TEST(CPrmCalcSoakRebuild, TailWaterCut) {
    SoakSection plain(2.0);
    Rebuild(plain, 1);
    const CDPolyString& P = *plain.calc.GetSoakLine(0, 1);

    SoakSection low(2.0);
    low.calc.m_nDownWaterOption = 1;
    low.calc.m_DownWaterPoint = CDPoint(0.0, 0.00005);
    Rebuild(low, 1);
    EXPECT_TRUE(low.calc.GetSoakLine(0, 1)->IsSame(&P));

    SoakSection high(2.0);
    high.calc.m_nDownWaterOption = 1;
    high.calc.m_DownWaterPoint = CDPoint(0.0, 0.001);
    Rebuild(high, 1);
    const CDPolyString& L = *high.calc.GetSoakLine(0, 1);
    ASSERT_GE(L.GetSize(), 3);
    EXPECT_EQ(L.GetEndPoint(), CDPoint(70.0, 0.001));
    // The face 1:2 from (34, 10) reaches 0.001 at x = 54 − 0.002.
    const CDPoint cut = L.GetPoint(L.GetSize() - 2);
    EXPECT_NEAR(cut.x, 53.998, 1e-9);
    EXPECT_NEAR(cut.y, 0.001, 1e-12);
    EXPECT_EQ(L.GetAtStr(L.GetSize() - 1), L"");
    EXPECT_EQ(L.GetAtStr(FindX(L, 26.0)), L"点B");
}

// The part of the line left of the upstream face stays; inside the body the line never rises
// above the ground, here a notch cut into the downstream face down to 1 m.
TEST(CPrmCalcSoakRebuild, LineKeptUnderTheGround) {
    SoakSection s(2.0);
    CDPoly& g = s.terrain.m_groundLine;
    g.Init();
    for (const auto& p : {CDPoint(0, 0), CDPoint(10, 0), CDPoint(30, 10), CDPoint(34, 10), CDPoint(36, 1),
                          CDPoint(38, 1), CDPoint(54, 0), CDPoint(70, 0)})
        g.AddNew(p.x, p.y);
    // Given right to left: the rebuild orients it.
    g.Reverse();
    Rebuild(s, 1);
    const CDPolyString& L = *s.calc.GetSoakLine(0, 1);
    ASSERT_GE(L.GetSize(), 4);
    EXPECT_EQ(L.GetPoint(0), CDPoint(0.0, 8.0));
    EXPECT_EQ(L.GetPoint(1), CDPoint(26.0, 8.0));
    bool onNotch = false;
    for (int i = 2; i < L.GetSize(); ++i) {
        const CDPoint p = L.GetPoint(i);
        EXPECT_LE(p.y, g.GetYmin(p.x) + 1e-9) << i;
        if (p == CDPoint(36.0, 1.0)) onNotch = true;
    }
    EXPECT_TRUE(onNotch);
}

// The all-patterns form says whether every line a calculation needs was built.
TEST(CPrmCalcSoakRebuild, AllPatternsAnswer) {
    {
        SoakSection s(2.0);
        s.calc.GetPattern(0, 3)->m_dWaterLevel = 3.0;
        EXPECT_TRUE(s.calc.CreateSoak(&s.reference, &s.dam, &s.terrain, 1e-4, 1e-4));
        for (int i = 0; i < 5; ++i)
            EXPECT_GE(s.calc.GetSoakLine(0, i)->GetSize(), 2) << i;
        std::wstring name;
        EXPECT_TRUE(s.calc.IsValidSoakLine(0, 0, true, name));
    }
    {
        // A pattern without water level fails; a dry pattern never counts.
        SoakSection s(2.0);
        s.calc.GetPattern(0, 0)->m_dWaterLevel = UNDEF_VALUE;
        s.calc.GetPattern(0, 3)->m_dWaterLevel = 3.0;
        EXPECT_TRUE(s.calc.CreateSoak(&s.reference, &s.dam, &s.terrain, 1e-4, 1e-4));
        s.calc.GetPattern(0, 2)->m_dWaterLevel = UNDEF_VALUE;
        EXPECT_FALSE(s.calc.CreateSoak(&s.reference, &s.dam, &s.terrain, 1e-4, 1e-4));
    }
    {
        // A fallback line (the water level meets the face, the focus lies above it) is failed.
        SoakSection s(2.0);
        s.calc.GetPattern(0, 3)->m_dWaterLevel = 3.0;
        s.calc.m_nFocusOption = 1;
        s.calc.m_FocusPoint = CDPoint(53.0, 8.5);
        s.calc.m_dFocusAngle = 30.0;
        EXPECT_FALSE(s.calc.CreateSoak(&s.reference, &s.dam, &s.terrain, 1e-4, 1e-4));
    }
    {
        SoakSection s(2.0);
        s.reference.m_nStandard = 7;
        EXPECT_FALSE(s.calc.CreateSoak(&s.reference, &s.dam, &s.terrain, 1e-4, 1e-4));
    }
}

// Points closer than 0.0005 m to the point before them are dropped: a surface-wall line from
// (0, 2d) to where the reservoir meets a ground step at (d, 2d).
TEST(CPrmCalcSoakRebuild, NearPointsDropped) {
    const struct {
        double d;
        int points;
    } cases[] = {{0.0003, 1}, {0.00049, 1}, {0.00051, 2}, {0.001, 2}};
    for (const auto& k : cases) {
        SoakSection s(2.0);
        s.dam.m_nType = CPrmDam::TYPE_FACEBLOCK;
        CDPoly& g = s.terrain.m_groundLine;
        g.Init();
        g.AddNew(0.0, 0.0);
        g.AddNew(k.d, 2.0 * k.d);
        g.AddNew(70.0, 2.0 * k.d);
        s.Full()->m_dWaterLevel = 2.0 * k.d;
        Rebuild(s, 1);
        const CDPolyString& L = *s.calc.GetSoakLine(0, 1);
        EXPECT_EQ(L.GetSize(), k.points) << k.d;
        EXPECT_EQ(L.GetStartPoint(), CDPoint(0.0, 2.0 * k.d)) << k.d;
    }
}

}  // namespace cprmcalcsoakrebuildtest
