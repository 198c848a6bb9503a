// The cross-section pages on paper and in Word: the values of the minimum circle, the empty
// reservoir, the liquefaction pattern, the landscape mark and the pages Word leaves out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/reports/ReportFigures.h"
#include "tests/core/reports/ResultChapterFixture.h"

namespace ccasedanmenchaptertest {

using Lines = std::vector<std::wstring>;

struct DanmenChapter : ResultChapterFixture {
    void SetUp() override {
        ResultChapterFixture::SetUp();
        reg.m_RefPrint.m_nReportKind = 0;
        c.m_PrmResult.m_Reference.m_dKh = 0.15;
        c.m_bSeepageHeadPending = true;  // as the run sets it
    }
    CALCPATTERN& Pattern(int p) {
        return *c.m_PrmResult.m_Calc.GetPattern(c.m_PrmResult.m_Reference.m_nStandard, p);
    }
    // A chosen, selected circle of (side, p, s).
    void Circle(int side, int p, int s, double fs = 1.2341) {
        Choose(p, side, s);
        Select(side, p, s, AddCircle(side, p, s, 10.5, 22.25, 15.125, 500.0, 400.0, fs));
    }
};

TEST_F(DanmenChapter, PaperPageOfAnEarthquakeCombination) {
    CALCPATTERN& full = Pattern(1);
    full.m_dWaterLevel = 12.3456;
    full.m_nQuakeRate = 50;
    full.m_nStrength = 1;
    Circle(0, 1, 1);
    const std::wstring dump = Paper([this] { c.DanmenPrint(0, 1, 1); });
    EXPECT_EQ(dump,
              L"page 1 landscape\n"
              L"  断面図.gfm#1 y=15.00 h=30.00\n"
              L"    0: 常時満水位 ( 上流側 )\n"
              L"    1: 12.346 m\n    2: 1.234\n    3: 10.500\n    4: 22.250\n    5: 15.125\n"
              L"    6: 全応力\n    7: 0.075\n"
              L"  断面図.gfm#2 y=45.00 h=145.00\n"
              L"    10: 安全率図 ( 地震時 )\n"
              L"    figure: 堤体形状図_P上地1\n"
              L"pages 1, safety breaks 0\n");
    EXPECT_EQ(c.m_arrPageOrientation[1], 2u);
    EXPECT_EQ(c.m_arrPageOrientation[2], 1u);
    EXPECT_TRUE(c.m_bSeepageHeadPending);

    // The Word page of the same combination.
    c.m_bChapterPrinted = false;
    CRecordingWord& word = Word();
    c.DanmenWord(0, 1, 1);
    EXPECT_EQ(word.Names(), (Lines{L"Ｄａｎｍｅｎ＿１＿１", L"Ｄａｎｍｅｎ＿３＿１＿０１"}));
    const CWordBlockRecord& frame = word.blocks[0];
    EXPECT_EQ(frame.fields.at(L"ケース"), L"常時満水位 ( 上流側 )");
    EXPECT_EQ(frame.fields.at(L"水位"), L"12.346 m");
    EXPECT_EQ(frame.fields.at(L"震度"), L"0.075");
    EXPECT_EQ(frame.fields.at(L"応力"), L"全応力");
    EXPECT_EQ(frame.fields.count(L"時"), 0u);  // set after the frame
    EXPECT_EQ(word.blocks[1].fields.at(L"時"), L"地震時");
    EXPECT_EQ(word.blocks[1].pictures.count(L"case1上地"), 1u);
}

TEST_F(DanmenChapter, EmptyReservoirAndLiquefaction) {
    // Pattern 0 (完成直後) without water, normal state, effective stress, rounded Fs.
    c.m_PrmResult.m_Rounding.m_nEnableRound = 1;
    c.m_PrmResult.m_Rounding.m_nRoundTypeFs = CRounding::ROUND_DOWN;
    Pattern(0).m_dWaterLevel = UNDEF_VALUE;
    Pattern(0).m_nStrength = 0;
    Circle(1, 0, 0, 1.2349);
    // Liquefaction in the earthquake state: the frame of the normal state.
    Pattern(4).m_dWaterLevel = 8.0;
    Circle(0, 4, 1);
    const std::wstring dump = Paper([this] {
        c.DanmenPrint(1, 0, 0);
        c.DanmenPrint(0, 1, 4);
    });
    EXPECT_EQ(
        DumpLines(dump, {L"page", L"#", L"    1: ", L"    2: ", L"    6: ", L"    8: ", L"10: ", L"figure"}),
        (Lines{L"page 1 landscape", L"  断面図.gfm#0 y=15.00 h=30.00", L"    8: 空虚", L"    2: 1.234",
               L"    6: 有効応力", L"  断面図.gfm#2 y=45.00 h=145.00", L"    10: 安全率図 ( 常時 )",
               L"    figure: 堤体形状図_P下常0", L"page 2 landscape", L"  断面図.gfm#0 y=15.00 h=30.00",
               L"    1: 8.000 m", L"    2: 1.234", L"    6: 有効応力", L"  断面図.gfm#2 y=45.00 h=145.00",
               L"    10: 安全率図 ( 液状化時 )", L"    figure: 堤体形状図_P上地4",
               L"pages 2, safety breaks 0"}));
    EXPECT_EQ(c.m_arrPageOrientation[2], 2u);

    c.m_bChapterPrinted = false;
    CRecordingWord& word = Word();
    c.DanmenWord(1, 0, 0);
    c.DanmenWord(0, 1, 4);
    EXPECT_EQ(word.Names(),
              (Lines{L"Ｄａｎｍｅｎ＿Ｋｕｕｋｙｏ＿Ｕ", L"Ｄａｎｍｅｎ＿３＿０＿１０", L"ＳｅｔＲｅｔｕｒｎ",
                     L"Ｄａｎｍｅｎ＿１", L"Ｄａｎｍｅｎ＿３＿４＿０１"}));
    EXPECT_EQ(word.blocks[0].fields.at(L"水位"), L" m");
    EXPECT_EQ(word.blocks[4].fields.at(L"時"), L"液状化時");
    // The empty reservoir in the earthquake state.
    Circle(1, 0, 1);
    c.DanmenWord(1, 1, 0);
    EXPECT_EQ(word.blocks[6].name, L"Ｄａｎｍｅｎ＿Ｋｕｕｋｙｏ＿Ｑ");
}

TEST_F(DanmenChapter, WordNeverPrintsTheDownstreamRapidDrawdown) {
    Circle(1, 3, 0);
    EXPECT_NE(Paper([this] { c.DanmenPrint(1, 0, 3); }).find(L"figure: 堤体形状図_P下常3"),
              std::wstring::npos);
    CRecordingWord& word = Word();
    c.DanmenWord(1, 0, 3);
    EXPECT_TRUE(word.blocks.empty());
    // Standard 2: pattern 5 is the rapid drawdown.
    c.m_PrmResult.m_Reference.m_nStandard = 2;
    Circle(1, 5, 1);
    Circle(0, 5, 1);
    c.DanmenWord(1, 1, 5);
    EXPECT_TRUE(word.blocks.empty());
    c.DanmenWord(0, 1, 5);
    EXPECT_EQ(word.Names().back(), L"Ｄａｎｍｅｎ＿３＿５＿０１");
}

TEST_F(DanmenChapter, NoPageWithoutChoiceOrMinimumCircle) {
    Choose(1, 0, 0);  // chosen, no circle
    Choose(2, 0, 0, 0);
    Select(0, 2, 0, AddCircle(0, 2, 0, 1.0, 2.0, 3.0, 4.0, 5.0, 1.1));  // circle, not chosen
    const std::wstring dump = Paper([this] {
        c.DanmenPrint(0, 0, 1);
        c.DanmenPrint(0, 0, 2);
        c.DanmenPrint(0, 0, 5);  // outside the standard's set
    });
    EXPECT_EQ(dump, L"pages 0, safety breaks 0\n");
    EXPECT_EQ(c.m_PrintStr[0], L"設計洪水位 ( 上流側 )");  // the title is set before the gate
    CRecordingWord& word = Word();
    c.DanmenWord(0, 0, 2);
    EXPECT_TRUE(word.blocks.empty());
}

}  // namespace ccasedanmenchaptertest
