// The soil characteristic table of the report and the simple report: which zones and strata make
// rows, the twelve layouts with their forms and Word blocks, the grouping rules and the paging
// of a long strata list.
#include <string>
#include <vector>

#include "core/reports/ReportSoilTable.h"
#include "tests/core/reports/ReportChapterFixture.h"

namespace reportsoiltabletest {

struct SoilTable : ReportChapterFixture {
    CPrmResult& r() { return c.m_PrmResult; }
    void SetUp() override {
        r().m_Reference.m_nStandard = 0;
        r().m_Dam.m_nType = CPrmDam::TYPE_UNIFORM;
        r().m_Rounding.m_nDigitC = 1;
        r().m_Rounding.m_nDigitPhi = 2;
        c.m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
        r().m_Reference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
        r().m_Dam.m_Layer.bUp = 0;
        r().m_Dam.m_Layer.bDown = 0;
    }
    void Detailed() {
        c.m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
        r().m_Reference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
    }
    SOILPARAM& Zone(int z) { return r().m_Soil.m_Zone[z]; }
    void Values(SOILPARAM& s, double c0) {
        s.m_dGammaT = 18.0;
        s.m_dGammaSat = 19.5;
        s.m_dCDash = c0;
        s.m_dPhiDash = 30.0;
    }
    CStratumProp& AddStratum(const std::wstring& name) {
        CSpBlock block;
        block.m_prop.m_name = name;
        block.m_prop.m_soilName = name + L"土";
        block.m_prop.m_gammaT = 17.0;
        block.m_prop.m_cDash = 5.0;
        return c.m_PrmSection.m_DrawTikei.m_blocks.AddBlock(&block)->m_prop;
    }
    // The layout flags: total stress, β, liquefaction by mode (-1 none).
    void Flags(bool total, bool beta, int mode) {
        r().m_Soil.m_nTotalStress = total ? 1 : 0;
        r().m_Soil.m_nBeta = beta ? 1 : 0;
        c.m_PrmCalc.m_nLiquidMethod = mode < 0 ? 0 : mode;
        r().m_Calc.GetPatternLiquid(0)->m_nQuake = 1;
        Zone(0).m_nLiquid = mode < 0 ? 0 : 1;
        if (c.m_PrmSection.m_DrawTikei.m_blocks.GetSize() > 0)
            c.m_PrmSection.m_DrawTikei.m_blocks.GetAt(0)->m_prop.m_liquefy = mode < 0 ? 0 : 1;
    }
};

// The layouts, as the forms and Word blocks name them, for both terrain models.
TEST_F(SoilTable, TwelveLayoutsChooseTheirFormsAndWordBlocks) {
    struct Case {
        bool total, beta;
        int mode;
        const wchar_t* simpleHeader;
        const wchar_t* detailedHeader;
        const wchar_t* simpleRow;
        const wchar_t* detailedRow;
        const wchar_t* wordSimpleHeader;
        const wchar_t* wordDetailedHeader;
        const wchar_t* wordLast;
    };
    const std::wstring M = L"報告書共通_特性値.gfm#", MA = L"報告書共通_特性値(任意形状用).gfm#",
                       M2 = L"報告書共通_特性値2.gfm#", M2A = L"報告書共通_特性値2(任意形状用).gfm#",
                       ML = L"報告書共通_特性値Lu.gfm#";
    const Case cases[] = {
        {true, false, 0, L"M:8", L"MA:8", L"M:9", L"MA:9", L"ＳＲｅｐｏｒｔ＿１＿全＋ＲＬ",
         L"ＳＲｅｐｏｒｔ＿１＿全＋ＲＬ", L"ＳＲｅｐｏｒｔ＿１＿全＋ＲＬ＿２"},
        {true, false, 1, L"M2:8", L"M2A:8", L"M2:9", L"M2A:9", L"ＳＲｅｐｏｒｔ＿１＿全＋ＦＬ",
         L"ＳＲｅｐｏｒｔ＿１＿全＋ＦＬ", L"ＳＲｅｐｏｒｔ＿１＿全＋ＦＬ＿２"},
        {true, false, 2, L"ML:2", L"ML:8", L"ML:3", L"ML:9", L"ＳＲｅｐｏｒｔ＿１＿全＋Ｌｕ",
         L"ＳＲｅｐｏｒｔ＿１＿全＋Ｌｕ", L"ＳＲｅｐｏｒｔ＿１＿全＋Ｌｕ＿２"},
        {true, false, -1, L"M:2", L"MA:2", L"M:3", L"MA:3", L"ＳＲｅｐｏｒｔ＿１",
         L"ＳＲｅｐｏｒｔ＿１任意形状", L"ＳＲｅｐｏｒｔ＿１＿２"},
        {false, true, 0, L"M:10", L"MA:10", L"M:11", L"MA:11", L"ＳＲｅｐｏｒｔ＿１＿β＋ＲＬ",
         L"ＳＲｅｐｏｒｔ＿１＿β＋ＲＬ", L"ＳＲｅｐｏｒｔ＿１＿β＋ＲＬ＿２"},
        {false, true, 1, L"M2:10", L"M2A:10", L"M2:11", L"M2A:11", L"ＳＲｅｐｏｒｔ＿１＿β＋ＦＬ",
         L"ＳＲｅｐｏｒｔ＿１＿β＋ＦＬ", L"ＳＲｅｐｏｒｔ＿１＿β＋ＦＬ＿２"},
        {false, true, 2, L"ML:4", L"ML:10", L"ML:5", L"ML:11", L"ＳＲｅｐｏｒｔ＿１＿β＋Ｌｕ",
         L"ＳＲｅｐｏｒｔ＿１＿β＋Ｌｕ", L"ＳＲｅｐｏｒｔ＿１＿β＋Ｌｕ＿２"},
        {false, true, -1, L"M:4", L"MA:4", L"M:5", L"MA:5", L"ＳＲｅｐｏｒｔ＿１＿β",
         L"ＳＲｅｐｏｒｔ＿１＿β任意形状", L"ＳＲｅｐｏｒｔ＿１＿β＿２"},
        {false, false, 0, L"M:6", L"MA:6", L"M:7", L"MA:7", L"ＳＲｅｐｏｒｔ＿１＿ＲＬ",
         L"ＳＲｅｐｏｒｔ＿１＿ＲＬ任意形状", L"ＳＲｅｐｏｒｔ＿１＿ＲＬ＿２"},
        {false, false, 1, L"M2:6", L"M2A:6", L"M2:7", L"M2A:7", L"ＳＲｅｐｏｒｔ＿１＿ＦＬ",
         L"ＳＲｅｐｏｒｔ＿１＿ＦＬ任意形状", L"ＳＲｅｐｏｒｔ＿１＿ＦＬ＿２"},
        {false, false, 2, L"ML:0", L"ML:6", L"ML:1", L"ML:7", L"ＳＲｅｐｏｒｔ＿１＿Ｌｕ",
         L"ＳＲｅｐｏｒｔ＿１＿Ｌｕ任意形状", L"ＳＲｅｐｏｒｔ＿１＿Ｌｕ＿２"},
        {false, false, -1, L"M:0", L"MA:0", L"M:1", L"MA:1", L"ＳＲｅｐｏｒｔ＿１＿４",
         L"ＳＲｅｐｏｒｔ＿１＿４任意形状", L"ＳＲｅｐｏｒｔ＿１＿６"},
    };
    // "M2:8" → the form M2 and block 8.
    auto name = [&](const std::wstring& s) {
        const size_t colon = s.find(L':');
        const std::wstring key = s.substr(0, colon);
        const std::wstring form = key == L"M2A"  ? M2A
                                  : key == L"MA" ? MA
                                  : key == L"M2" ? M2
                                  : key == L"ML" ? ML
                                                 : M;
        return form + s.substr(colon + 1);
    };
    for (bool detailed : {false, true}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << "detailed " << detailed << " total " << k.total << " beta "
                                            << k.beta << " mode " << k.mode);
            CCase& cc = c;
            cc.m_PrmSection.m_DrawTikei.m_blocks.Init();
            r().m_Reference.m_nTerrainModel = detailed ? 1 : 0;
            cc.m_PrmReference.m_nTerrainModel = detailed ? 1 : 0;
            Values(Zone(0), 3.0);
            Zone(0).m_dRL = 0.25;
            if (detailed) AddStratum(L"As1").m_rl = 0.3;
            Flags(k.total, k.beta, k.mode);
            StartPaper();
            PrintSoilTable(c, 28);
            EndPaper();
            ExpectCleanLayout();
            const std::vector<std::wstring> blocks = Blocks();
            ASSERT_GE(blocks.size(), 3u);
            EXPECT_EQ(blocks[0], name(detailed ? k.detailedHeader : k.simpleHeader));
            EXPECT_EQ(blocks[1], name(detailed ? k.detailedRow : k.simpleRow));
            const std::wstring closing = detailed ? MA + L"15" : M + L"15";
            EXPECT_EQ(blocks.back(), closing);

            StartWord();
            WordSoilTable(c, 30, false);
            const std::vector<std::wstring> names = WordNames();
            ASSERT_EQ(names.size(), 2u);
            EXPECT_EQ(names[0], detailed ? k.wordDetailedHeader : k.wordSimpleHeader);
            EXPECT_EQ(names[1], std::wstring(k.wordLast) + (detailed ? L"任意形状" : L""));
            EXPECT_EQ(word->blocks[0].fields[L"任意形状"], detailed ? L"地層名" : L"特性値");
            for (const char* t : {"Report", "SimpleReport"})
                ExpectWordBlocksIn(t);
        }
    }
}

// Standard 1 has no total-stress layout; without a calculated liquefaction pattern there is no
// liquefaction column; a flag on a zone the body does not list makes none either.
TEST_F(SoilTable, OptionsThatDoNotApplyFallBackToTheSimplerLayouts) {
    Values(Zone(0), 3.0);
    auto header = [&] {
        StartPaper();
        PrintSoilTable(c, 24);
        EndPaper();
        return Blocks().front();
    };
    r().m_Reference.m_nStandard = 1;
    Flags(true, true, -1);
    EXPECT_EQ(header(), L"報告書共通_特性値.gfm#4");  // β alone
    r().m_Reference.m_nStandard = 0;
    Flags(false, false, 0);
    r().m_Calc.GetPatternLiquid(0)->m_nQuake = 0;
    EXPECT_EQ(header(), L"報告書共通_特性値.gfm#0");
    Flags(false, false, 0);
    Zone(0).m_nLiquid = 0;
    Zone(3).m_nLiquid = 1;  // 遮水性ゾーン: not listed in a uniform body
    Values(Zone(3), 1.0);
    EXPECT_EQ(header(), L"報告書共通_特性値.gfm#0");
    r().m_Dam.m_nType = CPrmDam::TYPE_CENTER;
    EXPECT_EQ(header(), L"報告書共通_特性値.gfm#6");
}

// The zones a body lists, the values that make a row, the group closing rules and the slot texts.
TEST_F(SoilTable, ZonesMakeRowsInGroupsAndTheirSlotsFollowTheRoundingDigits) {
    r().m_Dam.m_nType = CPrmDam::TYPE_SLOPE;
    r().m_Dam.m_Layer.bUp = 1;
    r().m_Dam.m_Layer.bDown = 1;
    r().m_Ground.m_nStrata = 1;
    Values(Zone(0), 3.14159);
    Zone(0).m_dK = 1.5e-5;
    Zone(0).m_dBeta = 12.34;
    Zone(1).m_dPhi = 25.0;  // total-stress values alone still make a row
    // Zone 2 (listed) has no value: zone 1 counts as followed all the same.
    Values(Zone(3), 1.0);
    Values(Zone(4), 2.0);
    Values(Zone(5), 2.0);
    Values(Zone(6), 10.0);
    Zone(6).m_nLiquid = 1;
    Zone(6).m_dRL = 0.3456;
    Zone(8).m_dRL = 1.0;  // not listed with one lower stratum
    r().m_Calc.GetPatternLiquid(0)->m_nQuake = 1;
    c.m_PrmCalc.m_nLiquidMethod = 0;
    StartPaper();
    EXPECT_EQ(PrintSoilTable(c, 24), 24);  // the simple model counts no lines
    const std::wstring M = L"報告書共通_特性値.gfm#";
    // Zone 7 is listed without values: zone 6 ends its group without a closing rule.
    EXPECT_EQ(Blocks(), (std::vector<std::wstring>{M + L"6", M + L"7", M + L"7", M + L"7", M + L"14",
                                                   M + L"7", M + L"7", M + L"14", M + L"7", M + L"15"}));
    const CPrintPage* page = engine.GetPage(1);
    auto slot = [&](size_t placement, int n) {
        const CPrintPlacement& p = page->placements[placement];
        for (size_t i = p.firstItem; i < p.firstItem + p.itemCount; ++i)
            if (page->items[i].kind == PRINT_ITEM_SLOT && page->items[i].style->slot == n)
                return page->items[i].text;
        return std::wstring(L"?");
    };
    EXPECT_EQ(slot(1, 0), L"堤体");
    EXPECT_EQ(slot(1, 10), L"ランダム");
    EXPECT_EQ(slot(1, 11), L"18.00");
    EXPECT_EQ(slot(1, 13), L"3.1");
    EXPECT_EQ(slot(1, 14), L"30.00");
    EXPECT_EQ(slot(1, 17), L"1.500E-5");
    EXPECT_EQ(slot(1, 19), L"-  ");
    EXPECT_EQ(slot(2, 0), L"");
    EXPECT_EQ(slot(2, 10), L"表層(上流側)");
    EXPECT_EQ(slot(2, 11), L"");  // undefined: empty
    EXPECT_EQ(slot(3, 10), L"遮水性ゾーン");
    EXPECT_EQ(slot(8, 0), L"基礎地盤");
    EXPECT_EQ(slot(8, 19), L"0.346");
    EndPaper();
    ExpectCleanLayout();

    // Word: the same rows, middle names where a listed zone follows, no closing.
    StartWord();
    WordSoilTable(c, 30, false);
    EXPECT_EQ(WordNames(),
              (std::vector<std::wstring>{L"ＳＲｅｐｏｒｔ＿１＿ＲＬ", L"ＳＲｅｐｏｒｔ＿１＿ＲＬ＿１",
                                         L"ＳＲｅｐｏｒｔ＿１＿ＲＬ＿１", L"ＳＲｅｐｏｒｔ＿１＿ＲＬ＿２",
                                         L"ＳＲｅｐｏｒｔ＿１＿ＲＬ＿１", L"ＳＲｅｐｏｒｔ＿１＿ＲＬ＿２",
                                         L"ＳＲｅｐｏｒｔ＿１＿ＲＬ＿１"}));
    EXPECT_EQ(word->blocks[1].fields[L"堤体形状"], L"ランダム");
    EXPECT_EQ(word->blocks[1].fields[L"有効応力Ｃ"], L"3.1");
    EXPECT_EQ(word->blocks[1].fields[L"ＲＬ"], L"-  ");
    EXPECT_EQ(word->blocks[6].fields[L"ＲＬ"], L"0.346");
    // The report body marks a row that does not liquefy with a bar.
    StartWord();
    WordSoilTable(c, 30, true);
    EXPECT_EQ(word->blocks[1].fields[L"ＲＬ"], L"―  ");
}

// A simple model whose listed zones have no values: no rows, no closing.
TEST_F(SoilTable, NoQualifyingZoneGivesTheHeaderAlone) {
    Zone(0).m_dGammaT = 18.0;  // unit weights alone make no row
    StartPaper();
    PrintSoilTable(c, 24);
    EndPaper();
    EXPECT_EQ(Blocks(), (std::vector<std::wstring>{L"報告書共通_特性値.gfm#0"}));
    StartWord();
    int rows = -1;
    WordSoilTable(c, 30, false, &rows);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(WordNames(), (std::vector<std::wstring>{L"ＳＲｅｐｏｒｔ＿１＿４"}));
}

// 60 strata from the report body's counts: paper 14, 39 and 7 rows, Word 20 and 40.
TEST_F(SoilTable, SixtyStrataPageAtTheirLineCounts) {
    Detailed();
    for (int i = 0; i < 60; ++i)
        AddStratum(L"S" + std::to_wstring(i + 1));
    StartPaper();
    c.SetPrintStr(1, L"");
    engine.SetPage(L"報告書-1.gfm", 1, L"1");
    const int lines = PrintSoilTable(c, 28);
    EndPaper();
    ExpectCleanLayout();
    const std::wstring MA = L"報告書共通_特性値(任意形状用).gfm#";
    EXPECT_EQ(CountPerPage(MA + L"1"), (std::vector<int>{14, 39, 7}));
    // A stratum has no permeability of its own: its column says so instead of staying blank.
    int kSlots = 0, dashes = 0;
    for (const CPrintItem& item : engine.GetPage(1)->items) {
        if (item.kind != PRINT_ITEM_SLOT || item.style->slot != 17) continue;
        ++kSlots;
        dashes += item.text == L"-" ? 1 : 0;
    }
    EXPECT_EQ(kSlots, 14);
    EXPECT_EQ(dashes, 14);
    EXPECT_EQ(CountPerPage(MA + L"14"), (std::vector<int>{14, 39, 7}));
    EXPECT_EQ(CountPerPage(MA + L"0"), (std::vector<int>{1, 1, 1}));  // the header again
    EXPECT_EQ(CountPerPage(MA + L"15"), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(CountPerPage(L"Gyokan.gfm#3"), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(lines, 3 + 7);

    StartWord();
    EXPECT_EQ(WordSoilTable(c, 30, true), 3 + 40);
    std::vector<int> perPage{0};
    for (const std::wstring& n : WordNames()) {
        if (n == T_Word::kPageBreak) perPage.push_back(0);
        if (n == L"ＳＲｅｐｏｒｔ＿１＿６任意形状") ++perPage.back();
    }
    EXPECT_EQ(perPage, (std::vector<int>{20, 40}));
    EXPECT_EQ(WordNames()[21], std::wstring(T_Word::kPageBreak));
    EXPECT_EQ(WordNames()[22], L"ＳＲｅｐｏｒｔ＿１＿４任意形状");  // the header again
    // Stratum and soil names, and the bar of a stratum that does not liquefy.
    EXPECT_EQ(word->blocks[1].fields[L"地層名"], L"S1");
    EXPECT_EQ(word->blocks[1].fields[L"土質名"], L"S1土");
}

}  // namespace reportsoiltabletest
