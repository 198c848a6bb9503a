// The geotextile design chapter: areas numbered by their place with gaps for invalid ones, the
// sheet table with its paging, and the safety and correction factors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/stability/CGeotext.h"
#include "core/stability/CGeotextHaitiArea.h"
#include "tests/core/reports/ChapterTestSupport.h"

namespace ccasegeotextilechaptertest {

using chapter_test::ChapterRun;
using chapter_test::Placed;
using chapter_test::Shown;
using Names = std::vector<std::wstring>;
using Slots = std::map<int, std::wstring>;

// Prefix of the first chapter form: the area and sheet tables are its numbered blocks, and F2
// holds the closing factors.
const std::wstring F1 = L"7_ジオテキスタイルの検討1.gfm#";
const std::wstring F2 = L"7_ジオテキスタイルの検討2.gfm#";

// Area i is 10 wide and drops 5.5 from top to bottom, starting the first sheet 0.5 along at a
// pitch of 1. Each sheet k starts at (11 + k, top - 1 - k), so with top 20 the first sheet starts
// at (11, 19). A zero length makes the chapter leave the area out of the area table.
void Area(CPrmGeotext& g, int i, double top, int sheets, double length = 12) {
    CGeotextHaitiArea& a = *g.m_Areas.GetAt(i);
    a.m_TopPoint = CDPoint(10, top);
    a.m_BottomPoint = CDPoint(20, top - 5.5);
    a.m_SlopeLine.Init();
    a.m_SlopeLine.AddNew(10, top);
    a.m_SlopeLine.AddNew(20, top - 5.5);
    // Only area 0 gets line kind 1 and the bottom end, which print as 連続線 and 下端点; the other areas
    // print 単線 and 上端点.
    a.m_nLineKind = i == 0 ? 1 : 0;
    a.m_nDirection = i == 0 ? CGeotextHaitiArea::DIRECTION_BOTTOM : CGeotextHaitiArea::DIRECTION_TOP;
    a.m_dFirst = 0.5;
    a.m_dPitch = 1;
    a.m_dSlopeLength = length;
    a.m_nCount = 0;
    for (int k = 0; k < sheets; ++k) {
        CGeotext* s = g.m_Areas.AddGeotext(i, k);
        s->m_StartPoint = CDPoint(11 + k, top - 1 - k);
        s->m_dLength = 4.25;
    }
    // The first sheet of each area gets an undefined spacing, which the tables print as "-  "; the
    // later sheets print 1.00.
    for (int k = 0; k < sheets; ++k) {
        CGeotext* s = a.m_Geotexts.GetAt(k);
        s->m_dDistance = 0.5 + k;
        s->m_dSpacing = k == 0 ? UNDEF_VALUE : 1.0;
    }
}

TEST(GeotextileChapter, AreasKeepTheirPlaceNumbersAndSheetsFollowTheAreas) {
    ChapterRun run;
    run.c.m_PrmGeotext.m_nCalc = 1;
    run.c.m_PrmGeotext.m_nTrFormula = 1;
    CPrmGeotext& g = run.c.m_PrmResult.m_Geotext;
    Area(g, 0, 20, 2);
    Area(g, 1, 30, 1, 0);  // no length: left out, its number too
    Area(g, 2, 15, 1);
    g.m_dAlpha1 = 0.8;
    // Placed lists every block, with "--" at each page break. Shown(engine, n) counts the
    // placements without those marks, so 7 and 8 are the two area rows, 13 to 16 the four sheet
    // rows, and 19 to 21 the factor blocks.
    run.c.GeotextilePrint();
    EXPECT_EQ(Placed(run.engine),
              (Names{F1 + L"0",  F1 + L"12", F1 + L"13",      F1 + L"14", L"--",     L"Gyokan.gfm#0",
                     F1 + L"3",  F1 + L"4",  F1 + L"5",       F1 + L"5",  F1 + L"6", L"Gyokan.gfm#2",
                     F1 + L"7",  F1 + L"8",  F1 + L"9",       F1 + L"9",  F1 + L"9", F1 + L"9",
                     F1 + L"10", L"--",      L"Gyokan.gfm#0", F2 + L"0",  F2 + L"1", F2 + L"2"}));
    // Slot 5 is the bottom y, 20 - 5.5 = 14.5, and slot 9 is the area's two sheets.
    EXPECT_EQ(Shown(run.engine, 7), (Slots{{1, L"範囲 1"},
                                           {2, L"10.000"},
                                           {3, L"20.000"},
                                           {4, L"20.000"},
                                           {5, L"14.500"},
                                           {6, L"5.500"},
                                           {7, L"連続線"},
                                           {8, L"下端点"},
                                           {9, L"2"},
                                           {10, L"0.50"}}));
    EXPECT_EQ(Shown(run.engine, 8).at(1), L"範囲 3");
    EXPECT_EQ(Shown(run.engine, 8).at(7), L"単線");
    EXPECT_EQ(Shown(run.engine, 8).at(8), L"上端点");
    // Sheets: the areas from the highest top (area 1 has a sheet but lies highest: 30).
    EXPECT_EQ(Shown(run.engine, 13).at(22), L"範囲 2");
    // The second sheet listed is the first sheet of area 0, because area 1's sheet at top 30 comes
    // first. Its start y is 20 - 1 - 0 = 19.
    EXPECT_EQ(Shown(run.engine, 14), (Slots{{21, L"2"},
                                            {22, L"範囲 1"},
                                            {23, L"下端点"},
                                            {24, L"0.50"},
                                            {25, L"-  "},
                                            {26, L"11.000"},
                                            {27, L"19.000"},
                                            {29, L"4.25"}}));
    EXPECT_EQ(Shown(run.engine, 15).at(25), L"1.00");
    EXPECT_EQ(Shown(run.engine, 16).at(22), L"範囲 3");
    // The safety factors are printed in parentheses. The Word field further down carries the same
    // text without them.
    EXPECT_EQ(Shown(run.engine, 19), (Slots{{23, L"(常時Fs=2.0、地震時Fs=1.2)"}}));
    EXPECT_EQ(Shown(run.engine, 20), (Slots{{30, L"(= 0.8)"}}));
    // α2 not set: a dash rather than the undefined value in full.
    EXPECT_EQ(Shown(run.engine, 21), (Slots{{31, L"-"}}));
    EXPECT_TRUE(run.engine.GetErrors().empty());

    // The paper run has marked the chapter printed. Clearing the flag makes the Word list begin
    // with the chapter's own first block rather than with ＳｅｔＲｅｔｕｒｎ.
    run.c.m_bChapterPrinted = false;
    run.c.GeotextileWord();
    const std::wstring op = L"ＧｅｏｔｅｘｔＯｐ１＿";
    // Word mirrors the paper sequence: ＳｅｔＲｅｔｕｒｎ stands for each page break with its Gyokan
    // heading, and the rows come as HEAD, DATA and FOOT blocks.
    EXPECT_EQ(run.word->Names(), (Names{op + L"０",
                                        op + L"１２",
                                        op + L"１３",
                                        op + L"１４",
                                        L"ＳｅｔＲｅｔｕｒｎ",
                                        op + L"３",
                                        op + L"ＨＥＡＤ＿４",
                                        op + L"ＤＡＴＡ＿５",
                                        op + L"ＤＡＴＡ＿５",
                                        op + L"ＦＯＯＴ＿６",
                                        L"Ｇｙｏｋａｎ＿２",
                                        op + L"７",
                                        op + L"ＨＥＡＤ＿８",
                                        op + L"ＤＡＴＡ＿９",
                                        op + L"ＤＡＴＡ＿９",
                                        op + L"ＤＡＴＡ＿９",
                                        op + L"ＤＡＴＡ＿９",
                                        op + L"ＦＯＯＴ＿１０",
                                        L"ＳｅｔＲｅｔｕｒｎ",
                                        L"ＧｅｏｔｅｘｔＯｐ２＿０",
                                        L"ＧｅｏｔｅｘｔＯｐ２＿１",
                                        L"ＧｅｏｔｅｘｔＯｐ２＿２"}));
    EXPECT_EQ(run.word->blocks[8].fields.at(L"Ａｒｅａ"), L"範囲 3");
    // Block 14 is the second sheet row, the first sheet of area 0, so its spacing field is the
    // dash.
    EXPECT_EQ(run.word->blocks[14].fields.at(L"Ｔａｔｅ"), L"-  ");
    EXPECT_EQ(run.word->blocks.back().fields.at(L"ＨＦｓ"), L"常時Fs=2.0、地震時Fs=1.2");
    EXPECT_EQ(run.word->blocks.back().fields.at(L"α２"), L"-");
    chapter_test::ExpectBlocksFilled(run.word->blocks);
}

TEST(GeotextileChapter, OffWithoutSheetsAndLongSheetLists) {
    {
        // Without m_nCalc set, an area with a sheet still yields no block in either output, and
        // the chapter is not marked printed.
        ChapterRun run;
        Area(run.c.m_PrmResult.m_Geotext, 0, 20, 1);
        run.c.GeotextilePrint();
        run.c.GeotextileWord();
        EXPECT_TRUE(Placed(run.engine).empty());
        EXPECT_TRUE(run.word->Names().empty());
        EXPECT_FALSE(run.c.m_bChapterPrinted);
    }
    {
        // No area and no sheet: the tables are their headings and closings; standard 2, Tr formula 0.
        ChapterRun run;
        run.c.m_PrmGeotext.m_nCalc = 1;
        run.c.m_PrmResult.m_Reference.m_nStandard = 2;
        run.c.GeotextilePrint();
        const Names placed = Placed(run.engine);
        // With standard 2 and Tr formula 0, the chapter opens with blocks 1 and 15 where the first
        // test had 0 and 14.
        EXPECT_EQ(Names(placed.begin(), placed.begin() + 4),
                  (Names{F1 + L"1", F1 + L"12", F1 + L"13", F1 + L"15"}));
        EXPECT_EQ(std::count(placed.begin(), placed.end(), F1 + L"9"), 0);
    }
    {
        // 7 + 1 area + 6 = 14; 31 sheets reach 45, the rest after a page with the heading again.
        ChapterRun run;
        run.c.m_PrmGeotext.m_nCalc = 1;
        // Forty sheets in one area overflow the first page, so the sheet table must continue on
        // the next page.
        Area(run.c.m_PrmResult.m_Geotext, 0, 60, 40);
        run.c.GeotextilePrint();
        const Names placed = Placed(run.engine);
        const auto first = std::find(placed.begin(), placed.end(), F1 + L"8");
        ASSERT_NE(first, placed.end());
        Names expected = {F1 + L"8"};
        for (int i = 0; i < 31; ++i)
            expected.push_back(F1 + L"9");
        for (const std::wstring& n :
             {F1 + L"10", std::wstring(L"--"), std::wstring(L"Gyokan.gfm#0"), F1 + L"8"})
            expected.push_back(n);
        // The 9 rows left over from 40 - 31 follow the repeated heading 8, and the table closes
        // with block 10.
        for (int i = 0; i < 9; ++i)
            expected.push_back(F1 + L"9");
        expected.push_back(F1 + L"10");
        EXPECT_EQ(Names(first, first + static_cast<std::ptrdiff_t>(expected.size())), expected);
        // The chapter breaks the page itself, so the engine never has to force a break of its own.
        EXPECT_EQ(run.engine.GetSafetyBreaks(), 0);
        // Word: 7 + 1 + 1 (spacer) + 5 = 14; 36 sheets reach 50.
        run.c.m_bChapterPrinted = false;
        run.c.GeotextileWord();
        const Names names = run.word->Names();
        EXPECT_EQ(std::count(names.begin(), names.end(), L"ＧｅｏｔｅｘｔＯｐ１＿ＨＥＡＤ＿８"), 2);
        const auto head = std::find(names.begin(), names.end(), L"ＧｅｏｔｅｘｔＯｐ１＿ＨＥＡＤ＿８");
        // The first page holds the heading, 36 rows and the foot, so the foot sits 37 blocks after
        // the first heading. The remaining 4 rows follow the second HEAD_8.
        EXPECT_EQ(*(head + 37), L"ＧｅｏｔｅｘｔＯｐ１＿ＦＯＯＴ＿１０");
    }
}

}  // namespace ccasegeotextilechaptertest
