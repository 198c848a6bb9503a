// The report body: heading, soil table, the table of calculated patterns and the design basis,
// on paper and in Word.
#include <string>
#include <vector>

#include "core/reports/ReportFigures.h"
#include "tests/core/reports/ReportChapterFixture.h"

namespace ccasereportbodytest {

struct ReportBody : ReportChapterFixture {
    CPrmResult& r() { return c.m_PrmResult; }
    CALCPATTERN& P(int j) { return *r().m_Calc.GetPattern(r().m_Reference.m_nStandard, j); }
    void SetUp() override {
        c.m_PrmJobsite.m_strSite = L"新池地区";
        c.m_PrmJobsite.m_strLine = L"No.3";
        c.m_PrmJobsite.m_strCase = L"<改修案>";
        r().m_Reference.m_nStandard = 0;
        c.m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
        r().m_Reference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
        // Every pattern calculated in both states on both slopes, as the tests change them.
        for (int set = 0; set < 3; ++set)
            for (int j = 0; j < CPrmCalc::GetPatternCount(set); ++j)
                r().m_Calc.GetPattern(set, j)->Init();
        r().m_Reference.m_dKh = 0.15;
        r().m_Reference.m_nQuakeZone = 1;
        r().m_Dam.m_nType = CPrmDam::TYPE_UNIFORM;
        r().m_Rounding.m_nDigitFs = 2;
        r().m_Dam.m_Layer.bUp = 0;
        r().m_Dam.m_Layer.bDown = 0;
        r().m_Soil.m_Zone[0].m_dCDash = 5.0;
    }
    std::wstring Slot(int n) const { return c.m_PrintStr[static_cast<size_t>(n)]; }
    std::vector<std::wstring> Paper() {
        StartPaper();
        c.AnteiKeisanReportPrint();
        std::vector<std::wstring> slots = c.m_PrintStr;
        EndPaper();
        c.m_PrintStr = slots;
        ExpectCleanLayout();
        return Blocks();
    }
    // The blocks after the soil table's page.
    std::vector<std::wstring> From(const std::vector<std::wstring>& blocks, const std::wstring& first) {
        for (size_t i = 0; i < blocks.size(); ++i)
            if (blocks[i] == first) return {blocks.begin() + static_cast<long>(i), blocks.end()};
        return {};
    }
};

// Standard 0, uniform body: the heading pages, the soil table, one row block per calculated
// pattern by its states, and the design basis with the seepage method and the closing.
TEST_F(ReportBody, PaperPagesOfTheReservoirStandard) {
    for (int j = 0; j < 5; ++j) {
        P(j).m_dWaterLevel = 100.0 + j;
        P(j).m_nQuakeRate = 50;
    }
    P(0).m_dWaterLevel = UNDEF_VALUE;  // empty reservoir
    P(1).m_nQuake = 0;                 // normal only
    P(2).m_nNormal = 0;                // earthquake only
    P(3).m_nNormal = 0;
    P(3).m_nQuake = 0;  // not calculated
    P(2).m_nLower = 0;
    P(4).m_nUpper = 0;
    P(4).m_nLower = 0;
    P(4).m_nStrength = 1;
    P(4).m_nQuake = 0;
    P(4).m_dFsNormal = 1.0;
    const std::vector<std::wstring> blocks = Paper();
    EXPECT_EQ(blocks, (std::vector<std::wstring>{
                          L"報告書-1.gfm#0", L"|", L"報告書-1.gfm#1", L"報告書共通_特性値.gfm#0",
                          L"報告書共通_特性値.gfm#1", L"報告書共通_特性値.gfm#14",
                          L"報告書共通_特性値.gfm#15", L"|", L"報告書-1.gfm#7", L"報告書-1.gfm#10",
                          L"報告書-1.gfm#8", L"報告書-1.gfm#9", L"報告書-1.gfm#8", L"報告書-1.gfm#11", L"|",
                          L"報告書-3.gfm#1", L"報告書-3.gfm#6", L"報告書-2.gfm#12", L"報告書-2.gfm#15"}));
    EXPECT_NE(engine.Dump().find(L"    3: <改修案>\n"), std::wstring::npos);
    // The last row: pattern 4, normal only, no slope.
    EXPECT_EQ(Slot(20), L"液状化時");
    EXPECT_EQ(Slot(21), L"104.000");
    EXPECT_EQ(Slot(22), L"常時");
    EXPECT_EQ(Slot(23), L"1.00");
    EXPECT_EQ(Slot(24), L"50");
    EXPECT_EQ(Slot(25), L"全応力");
    EXPECT_EQ(Slot(26), L"-");
    EXPECT_EQ(Slot(30), L"土地改良事業設計指針　「ため池整備」　(平成27年5月)");
    EXPECT_EQ(Slot(31), L"( 中震帯地域 )");
    EXPECT_EQ(Slot(32), L"0.15");
    EXPECT_EQ(Slot(33), L"均一型");
    EXPECT_EQ(Slot(34), L"A. Casagrandeの方法");
    EXPECT_EQ(Slot(35), L"");
    EXPECT_EQ(Slot(36), L"(平成14年11月現在)");
    EXPECT_EQ(Slot(39), L"円形すべり面スライス法");
    // The empty reservoir and the earthquake-only row, as the dump shows them.
    const std::wstring dump = engine.Dump();
    EXPECT_NE(dump.find(L"  報告書-1.gfm#10 y=32.50 h=10.00\n    20: 完成直後\n    21: 空虚\n"),
              std::wstring::npos);
    EXPECT_NE(
        dump.find(L"  報告書-1.gfm#9 y=47.50 h=5.00\n    20: 設計洪水位\n    21: 102.000\n    27: 地震時\n"
                  L"    28: 1.20\n    24: 50\n    25: 有効応力\n    26: 上流側\n"),
        std::wstring::npos);
}

// A sheet body with a calculated liquefaction pattern cites three standards; standard 1 closes
// with its own block; a hand-entered kh leaves the zone text empty; no calculated pattern prints
// no table but still breaks the page; without a constructed line there is no seepage method.
TEST_F(ReportBody, DesignBasisByStandardAndBodyType) {
    r().m_Dam.m_nType = CPrmDam::TYPE_SHEET;
    P(1).m_dWaterLevel = 100.0;
    std::vector<std::wstring> blocks = Paper();
    EXPECT_EQ(std::vector<std::wstring>(blocks.end() - 5, blocks.end()),
              (std::vector<std::wstring>{L"|", L"報告書-3.gfm#3", L"報告書-3.gfm#6", L"報告書-2.gfm#12",
                                         L"報告書-2.gfm#15"}));
    EXPECT_EQ(Slot(35), L"ため池ベントナイトシート工法 設計・施工マニュアル  (令和7年5月)");
    // Slot 36 carried the seismic guide into block 3 before the closing set its note.
    const std::wstring dump = engine.Dump();
    EXPECT_NE(dump.find(L"    36: 土地改良施設 耐震設計の手引き　(平成16年3月)\n"), std::wstring::npos);
    EXPECT_EQ(Slot(34), L"福田の方法(修正)");

    // Standard 1 without a calculated pattern: the soil table's page, one break, the basis with one
    // standard, no seepage method, and the basin's closing alone.
    r().m_Reference.m_nStandard = 1;
    r().m_Reference.m_nKhManual = 1;
    r().m_Dam.m_nType = CPrmDam::TYPE_SLOPE;
    for (int j = 0; j < 4; ++j) {
        P(j).m_nNormal = 0;
        P(j).m_nQuake = 0;
    }
    blocks = Paper();
    EXPECT_EQ(std::vector<std::wstring>(blocks.end() - 4, blocks.end()),
              (std::vector<std::wstring>{L"報告書共通_特性値.gfm#15", L"|", L"報告書-3.gfm#1",
                                         L"報告書-1.gfm#12"}));
    EXPECT_EQ(Slot(30), L"防災調節池等技術基準(案) 解説と設計実例　(平成19年9月)");
    EXPECT_EQ(Slot(31), L"");
    EXPECT_EQ(Slot(33), L"傾斜遮水ゾーン型");

    // Standard 2: the fill dam's closing with an empty note.
    r().m_Reference.m_nStandard = 2;
    r().m_Reference.m_nKhManual = 0;
    r().m_Reference.m_nQuakeZone = 2;
    blocks = Paper();
    EXPECT_EQ(std::vector<std::wstring>(blocks.end() - 3, blocks.end()),
              (std::vector<std::wstring>{L"報告書-3.gfm#2", L"報告書-2.gfm#14", L"報告書-2.gfm#15"}));
    EXPECT_EQ(Slot(31), L"( 弱震帯地域 )");
    EXPECT_EQ(Slot(35), L"土地改良施設 耐震設計の手引き　(平成16年3月)");
    EXPECT_EQ(Slot(36), L"");
}

// Word: the heading with both figures, the soil table with its closing, the pattern table and the
// design basis, every block in the Report template.
TEST_F(ReportBody, WordBlocksAndFields) {
    c.m_Figures[FIGURE_SLOT_SECTION] = {1, 2, 3};
    c.m_Figures[FIGURE_SLOT_DIMENSION] = {4, 5};
    r().m_Dam.m_nType = CPrmDam::TYPE_SHEET;
    P(0).m_dWaterLevel = 98.5;
    P(1).m_nQuake = 0;
    P(2).m_nNormal = 0;
    P(3).m_nNormal = 0;
    P(3).m_nQuake = 0;
    StartWord();
    c.AnteiKeisanReportWord();
    EXPECT_EQ(WordNames(),
              (std::vector<std::wstring>{
                  L"Ｒｅｐｏｒｔ＿０", T_Word::kPageBreak, L"Ｒｅｐｏｒｔ＿１", L"ＳＲｅｐｏｒｔ＿１＿４",
                  L"ＳＲｅｐｏｒｔ＿１＿６", L"Ｒｅｐｏｒｔ＿２＿３", T_Word::kPageBreak, L"Ｒｅｐｏｒｔ＿３",
                  L"Ｒｅｐｏｒｔ＿３＿１", L"Ｒｅｐｏｒｔ＿３＿２", L"Ｒｅｐｏｒｔ＿３＿３",
                  L"Ｒｅｐｏｒｔ＿３＿１", T_Word::kPageBreak, L"Ｒｅｐｏｒｔ＿４基準３",
                  L"Ｒｅｐｏｒｔ＿４＿１", L"Ｒｅｐｏｒｔ＿４＿３", L"Ｒｅｐｏｒｔ＿４＿５"}));
    ExpectWordBlocksIn("Report");
    const CWordBlockRecord& head = word->blocks[0];
    EXPECT_EQ(head.pictures.at(L"堤体形状図差し込み画像"), 3u);
    // Texts go to the component as they are: the writer escapes them.
    EXPECT_EQ(head.fields.at(L"ケース名"), L"<改修案>");
    EXPECT_EQ(word->blocks[2].pictures.at(L"寸法・断面図"), 2u);
    EXPECT_TRUE(c.m_Figures[FIGURE_SLOT_SECTION].empty());
    EXPECT_TRUE(c.m_Figures[FIGURE_SLOT_DIMENSION].empty());
    // The report body bars a zone that does not liquefy (none here has a liquefaction column).
    const CWordBlockRecord& first = word->blocks[8];
    EXPECT_EQ(first.fields.at(L"ケース名"), L"完成直後");
    EXPECT_EQ(first.fields.at(L"水位"), L"98.500");
    EXPECT_EQ(first.fields.at(L"安全率"), L"1.20");
    EXPECT_EQ(first.fields.at(L"計算斜面"), L"上流/下流側");
    EXPECT_EQ(word->blocks[10].fields.at(L"ケース名"), L"設計洪水位");
    EXPECT_EQ(word->blocks[11].fields.at(L"地震時状態"), L"液状化");
    const CWordBlockRecord* basis = LastWordBlock(L"Ｒｅｐｏｒｔ＿４基準３");
    ASSERT_NE(basis, nullptr);
    EXPECT_EQ(basis->fields.at(L"基準２"),
              L"ため池ベントナイトシート工法 設計・施工マニュアル  (令和7年5月)");
    EXPECT_EQ(basis->fields.at(L"基準３"), L"土地改良施設 耐震設計の手引き　(平成16年3月)");
    EXPECT_EQ(basis->fields.at(L"地震帯域"), L"( 中震帯地域 )");
    EXPECT_EQ(basis->fields.at(L"設計深度"), L"0.15");
    EXPECT_EQ(LastWordBlock(L"Ｒｅｐｏｒｔ＿４＿１")->fields.at(L"浸潤線"), L"福田の方法(修正)");
    EXPECT_EQ(LastWordBlock(L"Ｒｅｐｏｒｔ＿４＿３")->fields.at(L"特記事項"), L"(平成14年11月現在)");

    // Standard 1 without calculated patterns: no table blocks, still the break; its own closing.
    r().m_Reference.m_nStandard = 1;
    r().m_Dam.m_nType = CPrmDam::TYPE_UNIFORM;
    r().m_Soil.m_Zone[0].m_dCDash = UNDEF_VALUE;
    for (int j = 0; j < 4; ++j) {
        P(j).m_nNormal = 0;
        P(j).m_nQuake = 0;
    }
    StartWord();
    c.AnteiKeisanReportWord();
    EXPECT_EQ(WordNames(),
              (std::vector<std::wstring>{L"Ｒｅｐｏｒｔ＿０", T_Word::kPageBreak, L"Ｒｅｐｏｒｔ＿１",
                                         L"ＳＲｅｐｏｒｔ＿１＿４", T_Word::kPageBreak, L"Ｒｅｐｏｒｔ＿４",
                                         L"Ｒｅｐｏｒｔ＿４＿２＿２"}));
    ExpectWordBlocksIn("Report");
}

}  // namespace ccasereportbodytest
