// The ground-improvement chapter: corner coordinates in groups of four with their paging, and the
// area table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/reports/ChapterTestSupport.h"

namespace ccaseimprovechaptertest {

using chapter_test::ChapterRun;
using chapter_test::Placed;
using chapter_test::Shown;
using Names = std::vector<std::wstring>;
using Slots = std::map<int, std::wstring>;

// Form-block names are a prefix plus a block number: F for the chapter's own blocks, K for the
// coordinate-table blocks.
const std::wstring F = L"6_地盤改良の検討.gfm#";
const std::wstring K = L"1_4_断面座標と断面図.gfm#";

// Area i: a rectangle 2 m wide and i + 1 m high, clockwise, with `extra` more points on its top.
void AddArea(CCase& c, int i, int extra = 0) {
    CSpBlock b;
    b.m_prop.m_name = L"改良" + std::to_wstring(i + 1);
    b.m_outline.AddNew(0, 0);
    for (int k = 0; k <= extra; ++k)
        b.m_outline.AddNew(0.5 * k * 2.0 / (extra + 1), i + 1.0);
    b.m_outline.AddNew(2, i + 1.0);
    b.m_outline.AddNew(2, 0);
    c.m_PrmSoilImprove.m_Regions.AddBlock(&b);
}

TEST(ImproveChapter, FiveAreasInAGroupOfFourAndOne) {
    ChapterRun run;
    run.c.m_PrmSoilImprove.m_nUse = 1;
    for (int i = 0; i < 5; ++i)
        AddArea(run.c, i, i == 2 ? 2 : 0);
    run.c.ImprovePrint();
    // Group of four: rows up to the six points of area 3; group of one: four rows.
    Names expected = {F + L"0", F + L"2", L"Gyokan.gfm#1", K + L"12"};
    for (int r = 0; r < 6; ++r)
        expected.push_back(K + L"13");
    for (const std::wstring& n : {K + L"14", std::wstring(L"Gyokan.gfm#1"), K + L"5"})
        expected.push_back(n);
    for (int r = 0; r < 4; ++r)
        expected.push_back(K + L"2");
    for (const std::wstring& n :
         {K + L"3", F + L"3", F + L"4", F + L"5", F + L"5", F + L"5", F + L"5", F + L"5", F + L"6"})
        expected.push_back(n);
    EXPECT_EQ(Placed(run.engine), expected);
    EXPECT_EQ(Shown(run.engine, 3), (Slots{{20, L"改良1"}, {21, L"改良2"}, {22, L"改良3"}, {23, L"改良4"}}));
    // Row 5: only area 3 has a fifth point; the others leave their cells empty.
    EXPECT_EQ(Shown(run.engine, 8), (Slots{{0, L"5"}, {14, L"2.000"}, {15, L"3.000"}}));
    // Placed entry 12 is the second group's header, naming area 5 alone in slot 20.
    EXPECT_EQ(Shown(run.engine, 12).at(20), L"改良5");
    // Clockwise rectangles: positive areas 2 × (i + 1).
    EXPECT_EQ(Shown(run.engine, 20), (Slots{{133, L"改良1"}, {134, L"2.00"}}));
    EXPECT_EQ(Shown(run.engine, 24), (Slots{{133, L"改良5"}, {134, L"10.00"}}));
    // 7 + 2 + 6 + 2 + 4 + 2 + 1 + 5.
    EXPECT_EQ(run.c.m_nPageLineUsed, 29);
    EXPECT_EQ(run.c.m_nPageLineMax, 46);
    EXPECT_TRUE(run.engine.GetErrors().empty());

    // Clearing the printed flag lets the Word pass emit the chapter again after the paper pass.
    run.c.m_bChapterPrinted = false;
    run.c.ImproveWord();
    const Names names = run.word->Names();
    EXPECT_EQ(names, (Names{L"Ｉｍｐｒｏｖｅ＿０", L"Ｉｍｐｒｏｖｅ＿２", L"Ｑｕｏｒ＿１＿１＿６任意形状",
                            L"Ｇｙｏｋａｎ＿２", L"Ｑｕｏｒ＿１＿１＿３任意形状", L"Ｇｙｏｋａｎ＿２",
                            L"Ｉｍｐｒｏｖｅ＿３", L"Ｉｍｐｒｏｖｅ＿４", L"Ｉｍｐｒｏｖｅ＿５",
                            L"Ｉｍｐｒｏｖｅ＿５", L"Ｉｍｐｒｏｖｅ＿５", L"Ｉｍｐｒｏｖｅ＿５",
                            L"Ｉｍｐｒｏｖｅ＿５"}));
    // Block 2 is the six-row table of the first group; area 1 has only four points, so its X cell
    // at index 4 (the fifth point) is empty.
    const CWordBlockRecord& first = run.word->blocks[2];
    EXPECT_EQ(first.fields.at(L"地層線４"), L"改良4");
    EXPECT_EQ(first.rows.at(L"番号").size(), 6u);
    EXPECT_EQ(first.rows.at(L"Ｘ１").at(4), L"");
    EXPECT_EQ(run.word->blocks[4].rows.at(L"番号").size(), 4u);
    EXPECT_EQ(run.word->blocks.back().fields.at(L"面積"), L"10.00");
    // 6 + 3 + 6 + 1 + 3 + 4 + 1 + 5.
    EXPECT_EQ(run.c.m_nPageLineUsed, 29);
    // The Word page holds 47 lines against the paper's 46, which also moves the break in the
    // long-group test.
    EXPECT_EQ(run.c.m_nPageLineMax, 47);
    chapter_test::ExpectBlocksFilled(run.word->blocks);
}

TEST(ImproveChapter, NotInUseOrWithoutAreas) {
    // Use flags 0 and 2 both skip the chapter: nothing is placed, the page line count stays at 5
    // and the chapter is not marked printed.
    for (int use : {0, 2}) {
        ChapterRun run;
        run.c.m_PrmSoilImprove.m_nUse = use;
        AddArea(run.c, 0);
        run.c.m_nPageLineUsed = 5;
        run.c.ImprovePrint();
        run.c.ImproveWord();
        EXPECT_TRUE(Placed(run.engine).empty());
        EXPECT_TRUE(run.word->Names().empty());
        EXPECT_FALSE(run.c.m_bChapterPrinted);
        EXPECT_EQ(run.c.m_nPageLineUsed, 5);
    }
    // With use 1 but no areas, the chapter prints F1 in place of F0 and no coordinate or area
    // rows; Word opens with a return block and the 0A variant.
    ChapterRun run;
    run.c.m_PrmSoilImprove.m_nUse = 1;
    run.c.m_PrmResult.m_Reference.m_nStandard = 1;
    run.c.ImprovePrint();
    EXPECT_EQ(Placed(run.engine), (Names{F + L"1", F + L"2", F + L"3", F + L"4", F + L"6"}));
    run.c.ImproveWord();
    EXPECT_EQ(run.word->Names(), (Names{L"ＳｅｔＲｅｔｕｒｎ", L"Ｉｍｐｒｏｖｅ＿０Ａ", L"Ｉｍｐｒｏｖｅ＿２",
                                        L"Ｉｍｐｒｏｖｅ＿３", L"Ｉｍｐｒｏｖｅ＿４"}));
}

TEST(ImproveChapter, AGroupPastThePageLimitRepeatsItsHeader) {
    ChapterRun run;
    run.c.m_PrmSoilImprove.m_nUse = 1;
    AddArea(run.c, 0, 44);  // 48 points
    run.c.ImprovePrint();
    // 7 + 2 = 9; 37 rows reach 46, then a page with the header again for the other 11.
    Names expected = {F + L"0", F + L"2", L"Gyokan.gfm#1", K + L"5"};
    for (int r = 0; r < 37; ++r)
        expected.push_back(K + L"2");
    // The "--" entry marks the page break; the new page opens with Gyokan block 0 and repeats the
    // K5 header before the other 11 rows.
    for (const std::wstring& n : {K + L"3", std::wstring(L"--"), std::wstring(L"Gyokan.gfm#0"), K + L"5"})
        expected.push_back(n);
    for (int r = 0; r < 11; ++r)
        expected.push_back(K + L"2");
    for (const std::wstring& n : {K + L"3", F + L"3", F + L"4", F + L"5", F + L"6"})
        expected.push_back(n);
    EXPECT_EQ(Placed(run.engine), expected);
    // The group's own paging made the break, so the engine needed no safety break.
    EXPECT_EQ(run.engine.GetSafetyBreaks(), 0);
    // The first row after the break is numbered 38, following the 37 rows on the first page.
    EXPECT_EQ(Shown(run.engine, 44).at(0), L"38");

    run.c.m_bChapterPrinted = false;
    run.c.ImproveWord();
    // 6 + 3 = 9; 38 rows reach 47, the rest (10) after the break.
    const Names names = run.word->Names();
    EXPECT_EQ(Names(names.begin() + 2, names.begin() + 6),
              (Names{L"Ｑｕｏｒ＿１＿１＿３任意形状", L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿１＿１＿３任意形状",
                     L"Ｇｙｏｋａｎ＿２"}));
    // The first Word table takes 38 rows and the one after the break continues the numbering at
    // 39, so 38 + 10 = 48 points.
    EXPECT_EQ(run.word->blocks[2].rows.at(L"番号").size(), 38u);
    EXPECT_EQ(run.word->blocks[4].rows.at(L"番号").at(0), L"39");
}

}  // namespace ccaseimprovechaptertest
