// The simple report: heading, soil table and the case table with the rounded safety factors of
// both slopes and OK or OUT per pattern, on paper and in Word.
#include <string>
#include <vector>

#include "core/reports/ReportFigures.h"
#include "tests/core/reports/ReportChapterFixture.h"

namespace ccasesimplereporttest {

struct SimpleReport : ReportChapterFixture {
    CPrmResult& r() { return c.m_PrmResult; }
    CALCPATTERN& P(int j) { return *r().m_Calc.GetPattern(r().m_Reference.m_nStandard, j); }
    void SetUp() override {
        c.m_PrmJobsite.m_strSite = L"新池地区";
        c.m_PrmJobsite.m_strLine = L"No.3";
        c.m_PrmJobsite.m_strCase = L"本堤";
        r().m_Reference.m_nStandard = 0;
        c.m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
        r().m_Reference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
        // Every pattern calculated in both states on both slopes, as the tests change them.
        for (int set = 0; set < 3; ++set)
            for (int j = 0; j < CPrmCalc::GetPatternCount(set); ++j)
                r().m_Calc.GetPattern(set, j)->Init();
        r().m_Dam.m_nType = CPrmDam::TYPE_UNIFORM;
        r().m_Dam.m_Layer.bUp = 0;
        r().m_Dam.m_Layer.bDown = 0;
        r().m_Rounding.m_nEnableRound = 1;
        r().m_Rounding.m_nRoundTypeFs = CRounding::ROUND_DOWN;
        r().m_Rounding.m_nDigitFs = 2;
        r().m_Rounding.m_nDigitC = 1;
        r().m_Rounding.m_nDigitPhi = 1;
        r().m_Soil.m_nTotalStress = 1;
        SOILPARAM& z = r().m_Soil.m_Zone[0];
        z.m_dGammaT = 18.0;
        z.m_dGammaSat = 20.0;
        z.m_dCDash = 10.0;
        z.m_dPhiDash = 30.0;
        z.m_dC = 15.0;
        z.m_dPhi = 25.0;
        // Pattern 0 both states, 1 normal only, 2 earthquake only, 3 none, 4 (liquefaction)
        // earthquake only.
        P(0).m_dWaterLevel = UNDEF_VALUE;
        P(1).m_dWaterLevel = 101.5;
        P(1).m_nQuake = 0;
        P(2).m_dWaterLevel = 102.25;
        P(2).m_nNormal = 0;
        P(3).m_nNormal = 0;
        P(3).m_nQuake = 0;
        P(4).m_nNormal = 0;
        for (int j = 0; j < 5; ++j)
            P(j).m_nQuakeRate = j == 0 ? 50 : 100;
        P(4).m_dFsQuake = 1.0;
        P(0).m_nStrength = 1;
        // Rounded down to 2 decimals: 1.2049 is 1.20, equal to the required 1.20 and passing.
        Fs(0, 0, 1.2049, 1.35);
        Fs(0, 1, 1.5, 1.6);
        Fs(1, 0, 1.30, 1.4);
        Fs(2, 1, 1.1999, 1.25);  // 1.19 upstream fails
        Fs(4, 1, 1.05, 0.98);    // downstream fails
    }
    void Fs(int p, int s, double up, double down) {
        r().m_Mesh[0].selectedFs[p][s] = up;
        r().m_Mesh[1].selectedFs[p][s] = down;
    }
};

TEST_F(SimpleReport, PaperGoldenDump) {
    StartPaper();
    c.SimpleReportPrint();
    EndPaper();
    ExpectCleanLayout();
    EXPECT_EQ(engine.Dump(),
              L"page 1 portrait\n"
              L"  簡易報告書.gfm#0 y=15.00 h=110.00\n"
              L"    1: 新池地区\n    2: No.3\n    3: 本堤\n"
              L"    figure: 堤体形状図\n"
              L"  報告書共通_特性値.gfm#2 y=125.00 h=10.00\n"
              L"  報告書共通_特性値.gfm#3 y=135.00 h=5.00\n"
              L"    0: 堤体\n    10: ランダム\n    11: 18.00\n    12: 20.00\n    13: 10.0\n    14: 30.0\n"
              L"    15: 15.0\n    16: 25.0\n"
              L"  報告書共通_特性値.gfm#14 y=140.00 h=0.00\n"
              L"  報告書共通_特性値.gfm#15 y=140.00 h=2.50\n"
              L"  報告書共通_検討ケース.gfm#10 y=142.50 h=17.50\n"
              L"  報告書共通_検討ケース.gfm#13 y=160.00 h=10.00\n"
              L"    20: 完成直後\n    21: 空虚\n    24: 50\n    32: 全応力\n"
              L"    22: 常時\n    28: 地震時\n    23: 1.20\n    29: 1.20\n"
              L"    25: 1.20\n    30: 1.50\n    26: 1.35\n    31: 1.60\n    27: OK\n"
              L"  報告書共通_検討ケース.gfm#11 y=170.00 h=5.00\n"
              L"    20: 常時満水位\n    21: 101.500\n    24: 100\n    32: 有効応力\n"
              L"    22: 常時\n    23: 1.20\n    25: 1.30\n    26: 1.40\n    27: OK\n"
              L"  報告書共通_検討ケース.gfm#12 y=175.00 h=5.00\n"
              L"    20: 設計洪水位\n    21: 102.250\n    24: 100\n    32: 有効応力\n"
              L"    28: 地震時\n    29: 1.20\n    30: 1.19\n    31: 1.25\n    27: OUT\n"
              L"  報告書共通_検討ケース.gfm#12 y=180.00 h=5.00\n"
              L"    20: 液状化時\n    21: 空虚\n    24: 100\n    32: 有効応力\n"
              L"    28: 液状化\n    29: 1.00\n    30: 1.05\n    31: 0.98\n    27: OUT\n"
              L"  報告書共通_検討ケース.gfm#14 y=185.00 h=2.50\n"
              L"pages 1, safety breaks 0\n");
}

// Without the total-stress layout the plain blocks; a missing minimum or a stopped run is OUT
// even when every shown value passes; a case without a flagged state has no case table.
TEST_F(SimpleReport, PlainLayoutMissingResultsAndNoFlaggedState) {
    r().m_Soil.m_nTotalStress = 0;
    r().m_Mesh[1].selectedFs[1][0] = UNDEF_VALUE;  // pattern 1 downstream normal: no minimum
    StartPaper();
    c.SimpleReportPrint();
    const std::wstring dump = engine.Dump();
    EndPaper();
    ExpectCleanLayout();
    const std::wstring K = L"報告書共通_検討ケース.gfm#";
    const std::vector<std::wstring> blocks = Blocks();
    EXPECT_EQ(std::vector<std::wstring>(blocks.end() - 6, blocks.end()),
              (std::vector<std::wstring>{K + L"0", K + L"3", K + L"1", K + L"2", K + L"2", K + L"14"}));
    EXPECT_NE(dump.find(L"    22: 常時\n    23: 1.20\n    25: 1.30\n    26: -   \n    27: OUT\n"),
              std::wstring::npos);

    // A stopped run: every row is OUT.
    r().m_Mesh[1].selectedFs[1][0] = 1.4;
    r().m_bStopped = true;
    StartPaper();
    c.SimpleReportPrint();
    EXPECT_EQ(engine.Dump().find(L"27: OK"), std::wstring::npos);
    EndPaper();
    r().m_bStopped = false;

    for (int j = 0; j < 5; ++j) {
        P(j).m_nNormal = 0;
        P(j).m_nQuake = 0;
    }
    StartPaper();
    c.SimpleReportPrint();
    EndPaper();
    EXPECT_EQ(Blocks(), (std::vector<std::wstring>{L"簡易報告書.gfm#0", L"報告書共通_特性値.gfm#0",
                                                   L"報告書共通_特性値.gfm#1", L"報告書共通_特性値.gfm#14",
                                                   L"報告書共通_特性値.gfm#15"}));
}

// A detailed section whose soil table ends at line 33 moves the case table to a new page; at 32
// it stays (the table starts at 24: 8 or 9 strata).
TEST_F(SimpleReport, CaseTableMovesToANewPageAfterLine32) {
    c.m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
    r().m_Reference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
    for (int strata : {8, 9}) {
        SCOPED_TRACE(strata);
        c.m_PrmSection.m_DrawTikei.m_blocks.Init();
        for (int i = 0; i < strata; ++i) {
            CSpBlock block;
            block.m_prop.m_name = L"S" + std::to_wstring(i);
            block.m_prop.m_c = 1.0;
            c.m_PrmSection.m_DrawTikei.m_blocks.AddBlock(&block);
        }
        StartPaper();
        c.SimpleReportPrint();
        EndPaper();
        ExpectCleanLayout();
        EXPECT_EQ(engine.GetPageCount(), strata == 8 ? 1 : 2);
        const std::vector<int> spacer = CountPerPage(L"Gyokan.gfm#3");
        EXPECT_EQ(spacer.back(), strata == 8 ? 0 : 1);
        EXPECT_EQ(CountPerPage(L"報告書共通_検討ケース.gfm#10").back(), 1);
    }
    // Word: the case table moves after line 39, else a spacer (30 + 9 = 39 stays, 10 strata break).
    for (int strata : {9, 10}) {
        c.m_PrmSection.m_DrawTikei.m_blocks.Init();
        for (int i = 0; i < strata; ++i) {
            CSpBlock block;
            block.m_prop.m_c = 1.0;
            c.m_PrmSection.m_DrawTikei.m_blocks.AddBlock(&block);
        }
        StartWord();
        c.SimpleReportWord();
        const std::vector<std::wstring> names = WordNames();
        EXPECT_EQ(names[static_cast<size_t>(2 + strata)],
                  strata == 9 ? L"Ｇｙｏｋａｎ＿３" : T_Word::kPageBreak);
    }
}

TEST_F(SimpleReport, WordBlocksAndFields) {
    c.m_Figures[FIGURE_SLOT_SECTION] = {1, 2, 3, 4};
    StartWord();
    c.SimpleReportWord();
    EXPECT_EQ(WordNames(), (std::vector<std::wstring>{
                               L"ＳＲｅｐｏｒｔ＿０", L"ＳＲｅｐｏｒｔ＿１", L"ＳＲｅｐｏｒｔ＿１＿２",
                               L"Ｇｙｏｋａｎ＿３", L"ＳＲｅｐｏｒｔ＿２＿全", L"ＳＲｅｐｏｒｔ＿２＿全＿３",
                               L"ＳＲｅｐｏｒｔ＿２＿全＿１", L"ＳＲｅｐｏｒｔ＿２＿全＿２",
                               L"ＳＲｅｐｏｒｔ＿２＿全＿２"}));
    ExpectWordBlocksIn("SimpleReport");
    EXPECT_EQ(word->blocks[0].pictures.at(L"堤体形状図差し込み画像"), 4u);
    EXPECT_EQ(word->blocks[0].fields.at(L"現場名"), L"新池地区");
    EXPECT_TRUE(c.m_Figures[FIGURE_SLOT_SECTION].empty());
    const CWordBlockRecord& both = word->blocks[5];
    EXPECT_EQ(both.fields.at(L"水位"), L"空虚");
    EXPECT_EQ(both.fields.at(L"上流"), L"1.20");
    EXPECT_EQ(both.fields.at(L"地震時下流"), L"1.60");
    EXPECT_EQ(both.fields.at(L"判定"), L"OK");
    const CWordBlockRecord& liquid = word->blocks[8];
    EXPECT_EQ(liquid.fields.at(L"地震時状態"), L"液状化");
    EXPECT_EQ(liquid.fields.at(L"判定"), L"OUT");
    // An undefined Fs is a bar in Word.
    r().m_Mesh[0].selectedFs[1][0] = UNDEF_VALUE;
    StartWord();
    c.SimpleReportWord();
    EXPECT_EQ(word->blocks[6].fields.at(L"上流"), L"―  ");
}

}  // namespace ccasesimplereporttest
