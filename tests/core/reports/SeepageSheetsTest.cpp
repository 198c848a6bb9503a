// The seepage-line sheets of the homogeneous and the surface-wall body, and the parts every
// sheet shares: skip rules, heading and page protocol, the point lists and their paging.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/core/reports/SeepageSheetFixture.h"

namespace seepagesheetstest {

using namespace seepage_test;

TEST(SeepageSheets, GradientAndPermeabilityTexts) {
    EXPECT_EQ(GetGradientN(CDPoint(0, 0), CDPoint(2, 1)), 2.0);
    EXPECT_EQ(GetGradientN(CDPoint(0, 1), CDPoint(5, 1)), UNDEF_VALUE);
    EXPECT_DOUBLE_EQ(GetGradientN(CDPoint(0, 0), CDPoint(1, 1e-10)), 1e10);  // exactly 1e-10 still divides
    EXPECT_EQ(GetGradientN(CDPoint(UNDEF_VALUE, 0), CDPoint(1, 1)), UNDEF_VALUE);
    EXPECT_EQ(Permeability(1e-3), L"1.000E-5");
    EXPECT_EQ(Permeability(UNDEF_VALUE), L"");
}

TEST(SeepageSheets, PaperPointListPagesByItsLimits) {
    // 28 points fit one column of the first page; 29 start in two columns with one right row
    // and end at the page end with a single end block.
    for (int n : {28, 29}) {
        SeepageCase k;
        k.Line(1, n);
        k.StartPaper();
        PrintPointList(k.c, *k.c.m_PrmResult.m_Calc.GetSoakLine(0, 1), kPointListCommon, 29, 47);
        k.CheckPaper();
        if (n == 28)
            EXPECT_EQ(k.Paper(), Join({{B(kRes, 9)}, Repeat(B(kRes, 10), 28), {B(kRes, 13)}}));
        else
            EXPECT_EQ(
                k.Paper(),
                Join({{B(kRes, 11), B(kRes, 12), B(kRes, 14)}, Repeat(B(kRes, 10), 27), {B(kRes, 13)}}));
    }
    // 103 points: the first page two columns of 28; exactly 47 left take the two-column header,
    // which the first row closes at once.
    SeepageCase k;
    k.Line(1, 103);
    k.StartPaper();
    PrintPointList(k.c, *k.c.m_PrmResult.m_Calc.GetSoakLine(0, 1), kPointListCommon, 29, 47);
    k.CheckPaper();
    const Blocks b = k.Paper();
    const Blocks expected = Join({{B(kRes, 11)},
                                  Repeat(B(kRes, 12), 28),
                                  {B(kRes, 14), B(kRes, 13), L"|", L"Gyokan.gfm#0", B(kRes, 11), B(kRes, 14)},
                                  Repeat(B(kRes, 10), 47),
                                  {B(kRes, 13)}});
    EXPECT_EQ(b, expected);
    // Right rows continue the numbering of the page's left column.
    const CPrintPage* first = k.engine.GetPage(1);
    std::vector<std::wstring> rightNumbers;
    for (const CPrintItem& item : first->items)
        if (item.kind == PRINT_ITEM_SLOT && item.style->slot == SLOT_LIST_RIGHT)
            rightNumbers.push_back(item.text);
    ASSERT_EQ(rightNumbers.size(), 28u);
    EXPECT_EQ(rightNumbers.front(), L"29");
    EXPECT_EQ(rightNumbers.back(), L"56");
}

TEST(SeepageSheets, WordPointListRows) {
    // 47 points on a Word construction page: 45 rows on the left, 2 on the right.
    SeepageCase k;
    k.Line(1, 47);
    CRecordingWord word;
    WritePointList(word, *k.c.m_PrmResult.m_Calc.GetSoakLine(0, 1), 46, 47);
    const Blocks names = word.Names();
    EXPECT_EQ(names, Join({{L"Ｑｕｏｒ＿５＿３＿２"},
                           Repeat(L"Ｑｕｏｒ＿５＿３＿２＿２", 2),
                           Repeat(L"Ｑｕｏｒ＿５＿３＿１＿２", 43)}));
    EXPECT_EQ(word.blocks[1].fields.at(L"番号２"), L"46");
    EXPECT_EQ(word.blocks[1].fields.at(L"備考"), L"点A");
    EXPECT_EQ(word.blocks.back().fields.at(L"番号"), L"45");
}

TEST(SeepageSheets, UniformSheetOnPaperWithHeadingAndAngleBranches) {
    struct Case {
        int standard;
        double alpha, h;
        std::wstring angle, correction;
    };
    const Case cases[] = {
        {0, 30.0, 4.0, B(kUni, 4), B(kCom, 0)},
        {0, 29.99, 4.0, B(kUni, 5), B(kCom, 2)},
        {0, 35.0, 0.0, B(kUni, 4), B(kCom, 1)},
        {1, 20.0, 4.0, B(L"4_浸潤線計算書_防災調節池.gfm", 3), B(kCom, 2)},
    };
    for (const Case& t : cases) {
        SeepageCase k(t.standard);
        k.Construct(0, t.alpha, t.h);
        k.Construct(1, t.alpha, t.h);
        const int row = t.standard == 0 ? 1 : 0;
        k.StartPaper();
        k.c.WaterUniformPrint(row);
        k.CheckPaper();
        const Blocks heading = t.standard == 0
                                   ? Blocks{B(kUni, 0), B(kCom, 12), B(kUni, 1), B(kUni, 2)}
                                   : Blocks{B(kUni, 0), B(kUni, 1), B(L"4_浸潤線計算書_防災調節池.gfm", 1)};
        EXPECT_EQ(k.Paper(),
                  Join({heading,
                        {L"|", B(kUni, 3), t.angle, t.correction, B(kSlo, 1), L"|", B(kUni, 9), B(kUni, 10)},
                        Repeat(B(kUni, 11), 10),
                        {B(kUni, 12)}}))
            << t.alpha;
        EXPECT_FALSE(k.c.m_bSeepageHeadPending);
        EXPECT_TRUE(k.c.m_bChapterPrinted);
        const std::wstring dump = k.engine.Dump();
        EXPECT_NE(dump.find(L"figure: 浸潤線_" + std::to_wstring(row)), std::wstring::npos);
        EXPECT_NE(dump.find(L"201: 23.000"), std::wstring::npos);  // d = 0.3 L1 + L2
        EXPECT_NE(dump.find(L"224: 2.500"), std::wstring::npos);   // a + ⊿a
        EXPECT_EQ(dump.find(L"215: 1.500") != std::wstring::npos, t.alpha >= 30) << t.alpha;
        // Point C (4, 8) is not on the line nor on the (empty) ground.
        EXPECT_NE(dump.find(L"228: 基本放物線はC点を通るように"), std::wstring::npos);
    }
}

TEST(SeepageSheets, SkipRulesKeepTheHeadingForTheFirstPatternThatPrints) {
    SeepageCase k;
    k.Row(4)->m_nQuake = 0;  // liquefaction row not calculated in the earthquake state
    k.Row(2)->m_dWaterLevel = UNDEF_VALUE;
    k.StartPaper();
    for (int p : {0, 2, 4})
        k.c.WaterUniformPrint(p);
    EXPECT_EQ(k.engine.GetPageCount(), 0);
    EXPECT_TRUE(k.c.m_bSeepageHeadPending);
    // A constructed mode whose record holds nothing prints the entered-line sheet.
    k.Row(1)->m_Print.InitPoint();
    k.c.WaterUniformPrint(1);
    k.CheckPaper();
    const Blocks b = k.Paper();
    EXPECT_EQ(b[4], L"|");
    EXPECT_EQ(Blocks(b.begin() + 5, b.begin() + 9),
              (Blocks{L"Gyokan.gfm#0", B(kRes, 8), B(kSlo, 1), B(kRes, 9)}));
    EXPECT_NE(k.engine.Dump().find(L"143: (常時満水位)"), std::wstring::npos);
    // The next sheet breaks the page and has no heading.
    k.c.WaterUniformPrint(3);
    EXPECT_EQ(k.Paper()[b.size()], L"|");
    EXPECT_EQ(k.Paper()[b.size() + 1], B(kUni, 13));
}

TEST(SeepageSheets, WordDrawdownSheetHasExactlyOnePageBreak) {
    // With the heading: the heading's page break is left out before the drawdown page.
    SeepageCase k;
    k.c.m_bChapterPrinted = true;
    k.StartWord();
    k.c.WaterUniformWord(3);
    Blocks names = k.word->Names();
    ASSERT_GE(names.size(), 9u);
    EXPECT_EQ(Blocks(names.begin(), names.begin() + 9),
              (Blocks{L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿４", L"Ｑｕｏｒ＿基準＿Ｈ２７",
                      L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿４＿１", L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿４＿５",
                      L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿Ｐ３", L"Ｑｕｏｒ＿５＿４＿１"}));
    // Without heading: one break; a hand-entered drawdown line is the entered-line sheet, after one break.
    k.word->blocks.clear();
    k.c.WaterUniformWord(3);
    EXPECT_EQ(k.word->Names()[0], L"ＳｅｔＲｅｔｕｒｎ");
    EXPECT_EQ(k.word->Names()[1], L"Ｑｕｏｒ＿４＿５");
    k.word->blocks.clear();
    k.Row(3)->m_nAutoLine = 0;
    k.c.WaterUniformWord(3);
    names = k.word->Names();
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(Blocks(names.begin(), names.begin() + 5),
              (Blocks{L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿３＿５", L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿Ｐ３",
                      L"Ｇｙｏｋａｎ＿２", L"Ｑｕｏｒ＿５＿３＿１"}));
    EXPECT_EQ(k.word->blocks[1].fields.at(L"ケース名"), L"(水位急降下時)");
    // A construction page in Word: values, blocks of the angle and the correction, figure, list.
    k.word->blocks.clear();
    k.c.WaterUniformWord(1);
    names = k.word->Names();
    ASSERT_GE(names.size(), 9u);
    EXPECT_EQ(Blocks(names.begin(), names.begin() + 9),
              (Blocks{L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿４＿２", L"Ｑｕｏｒ＿４＿２＿１",
                      L"Ｇｙｏｋａｎ＿２", L"Ｑｕｏｒ＿４＿３", L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿Ｐ１",
                      L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿４＿４", L"Ｑｕｏｒ＿５＿３＿１"}));
    EXPECT_EQ(k.word->blocks[1].fields.at(L"ｄ"), L"23.000");
    EXPECT_EQ(k.word->blocks[1].fields.at(L"ケース名"), L"常時満水位");
}

TEST(SeepageSheets, SurfaceWallPrintsEnteredLinesOnly) {
    SeepageCase k(0, CPrmDam::TYPE_FACEBLOCK);
    k.Row(0)->m_nAutoLine = 0;  // the empty-reservoir row is not skipped on this body
    k.Row(2)->m_nAutoLine = 0;
    k.StartPaper();
    for (int p = 0; p < 5; ++p)
        k.c.WaterCoatFacePrint(p);
    k.CheckPaper();
    const std::wstring wall = L"4_浸潤線計算書_表面遮水壁型.gfm";
    const Blocks sheet = Join({{B(kRes, 8), B(kSlo, 1), B(kRes, 9)}, Repeat(B(kRes, 10), 10), {B(kRes, 13)}});
    EXPECT_EQ(k.Paper(), Join({{B(wall, 0)}, sheet, {L"|", L"Gyokan.gfm#0"}, sheet}));
    // Word: the heading, then nothing before the texts of the next sheet.
    SeepageCase w(0, CPrmDam::TYPE_FACEBLOCK);
    w.Row(1)->m_nAutoLine = 0;
    w.Row(2)->m_nAutoLine = 0;
    w.StartWord();
    w.c.WaterCoatFaceWord(1);
    w.c.WaterCoatFaceWord(2);
    w.c.WaterCoatFaceWord(3);  // constructed: nothing
    const Blocks names = w.word->Names();
    EXPECT_EQ(names[0], L"Ｑｕｏｒ＿７");
    EXPECT_EQ(names[1], L"Ｑｕｏｒ＿３＿５");
    EXPECT_EQ(std::count(names.begin(), names.end(), L"ＳｅｔＲｅｔｕｒｎ"), 1);
    const auto second = std::find(names.begin(), names.end(), L"ＳｅｔＲｅｔｕｒｎ");
    EXPECT_EQ(*(second + 1), L"Ｑｕｏｒ＿３＿５");
    // All constructed: no sheet and no heading.
    SeepageCase none(0, CPrmDam::TYPE_FACEBLOCK);
    none.StartPaper();
    for (int p = 0; p < 5; ++p)
        none.c.WaterCoatFacePrint(p);
    EXPECT_EQ(none.engine.GetPageCount(), 0);
    EXPECT_TRUE(none.c.m_bSeepageHeadPending);
}

}  // namespace seepagesheetstest
