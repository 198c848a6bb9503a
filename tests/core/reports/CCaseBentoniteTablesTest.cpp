// The cover-soil tables of the bentonite-sheet chapter: the internal circles three patterns a
// page with their renamed figure boxes, and the straight slip one column per pattern.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/reports/ReportFigures.h"
#include "tests/core/reports/ChapterTestSupport.h"

namespace ccasebentonitetablestest {

using chapter_test::Blocks;

std::wstring B3(const wchar_t* id) {
    return std::wstring(L"8_ベントナイトシートの検討3.gfm#") + id;
}

struct CoverTables : chapter_test::ChapterTest {
    CRepPoint circles[4][2];
    // The minimum circle inside the cover soil of (p, s); with forces or without.
    void SetInternal(int p, int s, bool forces = true) {
        CRepPoint& r = circles[p][s];
        r.centre = CDPoint(3.0 + p, 20.0);
        r.radius[p] = 6.5;
        r.values[CRepPoint::VALUE_FS][p][s] = 1.5 + 0.1 * s;
        if (forces) {
            r.values[CRepPoint::VALUE_R][p][s] = 150.0;
            r.values[CRepPoint::VALUE_T][p][s] = 100.0;
        }
        c.m_PrmResult.m_Mesh[CPrmResult::SET_INTERNAL].SetSelect(p, s, &r);
    }
    std::vector<std::wstring> FigureNames() {
        std::vector<std::wstring> names;
        for (int i = 1; i <= engine.GetPageCount(); ++i)
            for (const CPrintItem& item : engine.GetPage(i)->items)
                if (item.kind == PRINT_ITEM_FIGURE) names.push_back(item.text);
        return names;
    }
};

TEST_F(CoverTables, ThreeInternalRowsAPageWithTheirFigures) {
    for (int p = 0; p < 4; ++p)
        for (int s = 0; s < 2; ++s)
            SetInternal(p, s);
    c.m_bChapterPrinted = true;
    BeginPaper();
    c.FsPrintBentoniteInternal(true);
    EXPECT_EQ(EndPaper(),
              (Blocks{B3(L"0"), B3(L"11"), B3(L"11"), B3(L"11"), L"|", L"Gyokan.gfm#0", B3(L"11")}));
    EXPECT_EQ(SlotText(B3(L"11"), 3, 100), L"水位急降下時");
    EXPECT_EQ(SlotText(B3(L"11"), 3, 103), L"6.000");
    EXPECT_EQ(SlotText(B3(L"11"), 3, 113), L"1.600");
    EXPECT_EQ(SlotText(B3(L"11"), 3, 115), L"100.00");
    EXPECT_EQ(FigureNames(),
              (std::vector<std::wstring>{L"計算書・内的円弧常時_P上常0", L"計算書・内的円弧地震時_P上地0",
                                         L"計算書・内的円弧常時_P上常1", L"計算書・内的円弧地震時_P上地1",
                                         L"計算書・内的円弧常時_P上常2", L"計算書・内的円弧地震時_P上地2",
                                         L"計算書・内的円弧常時_P上常3", L"計算書・内的円弧地震時_P上地3"}));

    // Word: a bare page break after three rows, both pictures of every row.
    c.m_Figures[GetCaseFigureSlot(1, 2, 1)] = {1, 2, 3};
    CRecordingWord& w = BeginWord();
    c.m_bChapterPrinted = false;
    c.FsWordBentoniteInternal(true);
    EXPECT_EQ(WordNames(w), (Blocks{L"Ｂｅｎｔｏｎｉｔｅ＿３＿０", L"Ｂｅｎｔｏｎｉｔｅ＿３＿１２",
                                    L"Ｂｅｎｔｏｎｉｔｅ＿３＿１１＿０", L"Ｂｅｎｔｏｎｉｔｅ＿３＿１２",
                                    L"Ｂｅｎｔｏｎｉｔｅ＿３＿１１＿１", L"Ｂｅｎｔｏｎｉｔｅ＿３＿１２",
                                    L"Ｂｅｎｔｏｎｉｔｅ＿３＿１１＿２", L"ＳｅｔＲｅｔｕｒｎ",
                                    L"Ｂｅｎｔｏｎｉｔｅ＿３＿１２", L"Ｂｅｎｔｏｎｉｔｅ＿３＿１１＿３"}));
    EXPECT_EQ(w.blocks[4].pictures.at(L"case1内地"), 3u);  // handed over and taken
    EXPECT_TRUE(c.m_Figures[GetCaseFigureSlot(1, 2, 1)].empty());
    EXPECT_EQ(w.blocks[4].pictures.count(L"case1内常"), 1u);
    EXPECT_EQ(w.blocks[3].fields.at(L"ＮＦｓ"), L"1.500");
    EXPECT_TRUE(c.m_bChapterPrinted);
}

TEST_F(CoverTables, StatesWithoutValuesKeepTheirPlaceholders) {
    SetInternal(1, 1);         // earthquake only
    SetInternal(2, 0, false);  // a circle without forces: paper leaves it out, Word shows it
    BeginPaper();
    c.m_bChapterPrinted = false;
    c.FsPrintBentoniteInternal(true);
    EXPECT_EQ(EndPaper(), (Blocks{B3(L"0"), B3(L"13")}));
    EXPECT_EQ(SlotText(B3(L"13"), 0, 103), L"-  ");
    EXPECT_EQ(SlotText(B3(L"13"), 0, 108), L"-  ");
    EXPECT_EQ(SlotText(B3(L"13"), 0, 109), L"地震時");
    EXPECT_EQ(SlotText(B3(L"13"), 0, 112), L"6.500");
    // The false table prints nothing without straight results; the chapter still counts.
    c.m_bChapterPrinted = false;
    BeginPaper();
    c.FsPrintBentoniteInternal(false);
    EXPECT_TRUE(EndPaper().empty());
    EXPECT_TRUE(c.m_bChapterPrinted);

    CRecordingWord& w = BeginWord();
    c.m_bChapterPrinted = false;
    c.FsWordBentoniteInternal(true);
    EXPECT_EQ(WordNames(w), (Blocks{L"Ｂｅｎｔｏｎｉｔｅ＿３＿０", L"Ｂｅｎｔｏｎｉｔｅ＿３＿１２",
                                    L"Ｂｅｎｔｏｎｉｔｅ＿３＿１１＿１", L"Ｂｅｎｔｏｎｉｔｅ＿３＿１２",
                                    L"Ｂｅｎｔｏｎｉｔｅ＿３＿１１＿２"}));
    EXPECT_EQ(w.blocks[1].fields.at(L"ＮＸ"), L"―  ");
    EXPECT_EQ(w.blocks[1].fields.at(L"Ｑ滑動力"), L"100.00");
    EXPECT_EQ(w.blocks[3].fields.at(L"Ｎ抵抗力"), L"");  // shown, with undefined forces
    EXPECT_EQ(w.blocks[3].fields.at(L"ＱＲ"), L"―  ");
    // Pictures were set for pattern 0 as well, though its row was left out.
    EXPECT_EQ(w.blocks[1].pictures.count(L"case0内常"), 1u);
}

TEST_F(CoverTables, TheStraightSlipFillsOneColumnPerPattern) {
    CPrmResult& r = c.m_PrmResult;
    r.m_Reference.m_dKh = 0.15;
    for (int p = 0; p < 4; ++p) {
        CALCPATTERN& pattern = r.m_Calc.m_Pattern0[p];
        pattern.m_nNormal = 1;
        pattern.m_nQuake = 1;
        pattern.m_nUpper = p != 2;  // pattern 2 does not compute the upstream slope
        pattern.m_nQuakeRate = 50;
        for (int s = 0; s < 2; ++s) {
            r.m_StraightResult.values[CRepPoint::VALUE_FS][p][s] = 1.23456;
            r.m_StraightResult.values[CRepPoint::VALUE_R][p][s] = 10.0;
            double* v = pattern.m_Check[s].m_dValue;
            v[tagSHEETCHECK::EQ_A] = 0.123456;
            v[tagSHEETCHECK::SUM_WA] = 55.556;
            v[tagSHEETCHECK::SUM_CP] = 1.23456;
            v[tagSHEETCHECK::THETA] = 26.5651;
            v[tagSHEETCHECK::PHI] = p == 1 ? UNDEF_VALUE : 30.04;
        }
    }
    // Pattern 3's earthquake state has no forces: not shown.
    r.m_StraightResult.values[CRepPoint::VALUE_R][3][1] = UNDEF_VALUE;
    c.m_bChapterPrinted = true;
    BeginPaper();
    c.FsPrintBentoniteInternal(false);
    EXPECT_EQ(EndPaper(), (Blocks{B3(L"0"), B3(L"9")}));
    auto slot = [&](int n) { return SlotText(B3(L"9"), 0, n); };
    EXPECT_EQ(slot(100), L"完成直後");
    EXPECT_EQ(slot(103), L"水位急降下時");
    EXPECT_EQ(slot(260), L"1.235");
    EXPECT_EQ(slot(264), L"1.235");
    EXPECT_EQ(slot(268), L"0.1235");
    EXPECT_EQ(slot(292), L"0.075");  // 50 % of 0.15
    EXPECT_EQ(slot(296), L"55.56");
    EXPECT_EQ(slot(328), L"1.235");
    EXPECT_EQ(slot(336), L"26.565");
    EXPECT_EQ(slot(344), L"30.0");
    EXPECT_EQ(slot(345), L"  -");  // pattern 1: φd undefined
    EXPECT_EQ(slot(262), L"");     // pattern 2: no upstream slope, an empty column
    EXPECT_EQ(slot(346), L"");
    EXPECT_EQ(slot(263), L"1.235");  // pattern 3 normal
    EXPECT_EQ(slot(267), L"");       // pattern 3 earthquake: no forces
    EXPECT_EQ(slot(351), L"");
    EXPECT_EQ(FigureNames(), std::vector<std::wstring>{L"堤体形状内的直線図"});

    c.m_Figures[FIGURE_SLOT_STRAIGHT] = {9, 9};
    CRecordingWord& w = BeginWord();
    c.m_bChapterPrinted = false;
    c.FsWordBentoniteInternal(false);
    EXPECT_EQ(WordNames(w), (Blocks{L"Ｂｅｎｔｏｎｉｔｅ＿３＿０", L"Ｂｅｎｔｏｎｉｔｅ＿３＿９"}));
    const auto& f = w.blocks[1].fields;
    EXPECT_EQ(f.at(L"ケース０"), L"完成直後");
    EXPECT_EQ(f.at(L"ＦｓＮ０"), L"1.235");
    EXPECT_EQ(f.at(L"ＫｈＱ０"), L"0.075");
    EXPECT_EQ(f.at(L"φｄ＿Ｎ１"), L"－　　");
    EXPECT_EQ(f.at(L"φｄ＿Ｑ０"), L"30.0");
    EXPECT_EQ(f.at(L"ＦｓＮ２"), L"");
    EXPECT_EQ(f.at(L"ＦｓＱ３"), L"");
    EXPECT_EQ(w.blocks[1].pictures.at(L"堤体形状内的直線図"), 2u);
}

// A pattern whose seepage line could not be built is computed without a straight-slip factor: its
// column says "－" where the factor stands, on paper and in Word, and nothing else; a pattern that
// does not compute the state stays empty.
TEST_F(CoverTables, AStateWithoutASafetyFactorShowsADash) {
    CPrmResult& r = c.m_PrmResult;
    for (int p = 0; p < 4; ++p) {
        CALCPATTERN& pattern = r.m_Calc.m_Pattern0[p];
        pattern.m_nNormal = 1;
        pattern.m_nQuake = p != 3;
        pattern.m_nUpper = 1;
        for (int s = 0; s < 2; ++s) {
            if (p == 2) continue;  // no factor in either state
            r.m_StraightResult.values[CRepPoint::VALUE_FS][p][s] = 3.196;
            r.m_StraightResult.values[CRepPoint::VALUE_R][p][s] = 10.0;
        }
    }
    c.m_bChapterPrinted = true;
    BeginPaper();
    c.FsPrintBentoniteInternal(false);
    EXPECT_EQ(EndPaper(), (Blocks{B3(L"0"), B3(L"9")}));
    auto slot = [&](int n) { return SlotText(B3(L"9"), 0, n); };
    EXPECT_EQ(slot(261), L"3.196");
    EXPECT_EQ(slot(262), L"－");
    EXPECT_EQ(slot(266), L"－");
    for (int n : {270, 274, 278, 298, 338})
        EXPECT_EQ(slot(n), L"") << n;
    EXPECT_EQ(slot(267), L"");  // pattern 3 computes no earthquake state

    CRecordingWord& w = BeginWord();
    c.m_bChapterPrinted = false;
    c.FsWordBentoniteInternal(false);
    const auto& f = w.blocks.back().fields;
    EXPECT_EQ(f.at(L"ＦｓＮ１"), L"3.196");
    EXPECT_EQ(f.at(L"ＦｓＮ２"), L"－");
    EXPECT_EQ(f.at(L"ＦｓＱ２"), L"－");
    EXPECT_EQ(f.at(L"ａＮ２"), L"");
    EXPECT_EQ(f.at(L"ＦｓＱ３"), L"");
}

}  // namespace ccasebentonitetablestest
