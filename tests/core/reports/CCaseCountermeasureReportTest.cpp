// The report's countermeasure quantities: the sections that open it, the rows and totals of each
// countermeasure, the summary with its units, and where the pages break on paper and in Word.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/core/reports/ReportChapterFixture.h"

namespace ccasecountermeasurereporttest {

struct Countermeasures : ReportChapterFixture {
    const std::wstring F = L"報告書共通_対策工.gfm#";
    void SetUp() override { c.m_PrmResult.m_Dam.m_nType = CPrmDam::TYPE_UNIFORM; }
    std::vector<std::wstring> Paper() {
        StartPaper();
        c.TaisakuReportPrint();
        slots = c.m_PrintStr;
        dump = engine.Dump();
        EndPaper();
        ExpectCleanLayout();
        return Blocks();
    }
    std::vector<std::wstring> slots;
    std::wstring dump;
    void AddSheets(int n, double length) {
        c.m_PrmGeotext.m_nCalc = 1;
        for (int i = 0; i < n; ++i) {
            CGeotext* sheet = c.m_PrmGeotext.m_Areas.AddGeotext(0, i);
            sheet->m_dLength = length;
            sheet->m_Element.m_strProduct = L"ジオグリッド";
            sheet->m_Element.m_strGrade = L"G-30";
        }
    }
    CSpBlock* AddRegion(const std::wstring& name, std::initializer_list<CDPoint> points) {
        CSpBlock block;
        block.m_prop.m_name = name;
        for (const CDPoint& p : points)
            block.m_outline.AddNew(p);
        return c.m_PrmSoilImprove.m_Regions.AddBlock(&block);
    }
    void AdoptFill(int side, const std::wstring& name, double crest, double area, double low, double high) {
        c.m_PrmBank.m_Bank[side].m_nUse = 1;
        CResultBank result;
        result.m_block.m_prop.m_name = name;
        result.m_dCrestHeight = crest;
        result.m_dArea = area;
        result.m_block.m_outline.AddNew(CDPoint(0, low, 0));
        result.m_block.m_outline.AddNew(CDPoint(5, high, 0));
        result.m_block.m_outline.AddNew(CDPoint(10, low, 0));
        c.m_ResultBank[side].Add(&result);
        c.m_ResultBank[side].m_nSelect = c.m_ResultBank[side].GetSize() - 1;
    }
};

// Nothing in use prints nothing; a bentonite sheet alone does not open the section.
TEST_F(Countermeasures, OnlyFillImprovementOrGeotextileOpenTheSection) {
    c.m_PrmResult.m_Dam.m_nType = CPrmDam::TYPE_SHEET;
    EXPECT_TRUE(Paper().empty());
    StartWord();
    c.TaisakuReportWord();
    EXPECT_TRUE(WordNames().empty());
}

// Every countermeasure: the sheet first, fills upstream then downstream, one improvement region
// (no total row), two geotextile sheets of which one has no length, and the summary.
TEST_F(Countermeasures, EveryCountermeasureWithItsSummary) {
    c.m_PrmResult.m_Dam.m_nType = CPrmDam::TYPE_SHEET;
    CDPoly& sheet = c.m_PrmResult.m_Dam.m_Line[CPrmDam::LINE_SHEET];
    sheet.AddNew(CDPoint(0, 0, 0));
    sheet.AddNew(CDPoint(3, 4, 0));  // 5 m
    sheet.AddNew(CDPoint(6, 4, 0));  // 3 m more
    AdoptFill(0, L"上流盛土", 105.5, 12.346, 100.0, 103.25);
    AdoptFill(1, L"下流盛土", 104.0, 20.0, 100.0, 102.0);
    c.m_PrmSoilImprove.m_nUse = 1;
    AddRegion(L"改良体1", {CDPoint(0, 0, 0), CDPoint(4, 0, 0), CDPoint(4, 2.5, 0), CDPoint(0, 2.5, 0)});
    AddSheets(1, UNDEF_VALUE);
    AddSheets(1, 6.5);  // a new sheet goes first
    const std::vector<std::wstring> blocks = Paper();
    EXPECT_EQ(blocks,
              (std::vector<std::wstring>{
                  L"Gyokan.gfm#0", F + L"0",        F + L"8",  L"Gyokan.gfm#1", F + L"1",        F + L"2",
                  F + L"2",        L"Gyokan.gfm#1", F + L"3",  F + L"4",        L"Gyokan.gfm#1", F + L"5",
                  F + L"7",        F + L"6",        F + L"6",  F + L"6",        L"Gyokan.gfm#1", F + L"9",
                  F + L"10",       F + L"10",       F + L"10", F + L"10",       F + L"10"}));
    // The sheet 3.000 + 5.000 m; the fill height from the fill block (2.000 and 3.250 m).
    EXPECT_NE(dump.find(L"    21: 8.000\n"), std::wstring::npos);
    EXPECT_NE(dump.find(L"    10: 上流盛土\n    11: 105.500\n    12: 3.250\n    13: 12.35\n"),
              std::wstring::npos);
    EXPECT_NE(dump.find(L"    15: 改良体1\n    16: 10.00\n"), std::wstring::npos);
    // The sheet without a length prints empty and stays out of the total.
    EXPECT_NE(dump.find(L"    18: 1\n    19: 6.50\n    20: ジオグリッド G-30\n"), std::wstring::npos);
    EXPECT_NE(dump.find(L"    18: 2\n    20: ジオグリッド G-30\n"), std::wstring::npos);
    EXPECT_NE(dump.find(L"    18: 合計\n    19: 6.50\n"), std::wstring::npos);
    // Summary lines in section order; the unit split into its letter and power.
    EXPECT_NE(
        dump.find(L"    22: ベントナイトシート\n    23: m\n    26: 2\n    24: 8.00\n    25: L=8.00(m)\n"),
        std::wstring::npos);
    EXPECT_NE(
        dump.find(L"    22: 押え盛土(上流側)\n    23: m\n    26: 3\n    24: 12.35\n    25: A=12.35(m2)\n"),
        std::wstring::npos);
    EXPECT_NE(dump.find(L"    22: 押え盛土(下流側)\n"), std::wstring::npos);
    EXPECT_NE(dump.find(L"    22: 地盤改良\n    23: m\n    26: 3\n    24: 10.00\n    25: ΣA=10.00(m2)\n"),
              std::wstring::npos);
    EXPECT_NE(
        dump.find(L"    22: ジオテキスタイル\n    23: m\n    26: 2\n    24: 6.50\n    25: ΣL=6.50(m)\n"),
        std::wstring::npos);

    StartWord();
    c.TaisakuReportWord();
    auto T = [](const wchar_t* n) { return std::wstring(L"Ｒｅｐｏｒｔ＿Ｔａｉｓａｋｕ＿") + n; };
    EXPECT_EQ(WordNames(), (std::vector<std::wstring>{T_Word::kPageBreak,
                                                      T(L"０"),
                                                      T(L"８"),
                                                      L"Ｇｙｏｋａｎ＿２",
                                                      T(L"１"),
                                                      T(L"２"),
                                                      T(L"２"),
                                                      L"Ｇｙｏｋａｎ＿２",
                                                      T(L"３"),
                                                      T(L"４"),
                                                      L"Ｇｙｏｋａｎ＿２",
                                                      T(L"５"),
                                                      T(L"７"),
                                                      T(L"６"),
                                                      T(L"６"),
                                                      T(L"６"),
                                                      T_Word::kPageBreak,
                                                      L"Ｇｙｏｋａｎ＿２",
                                                      T(L"９"),
                                                      T(L"１０"),
                                                      T(L"１０"),
                                                      T(L"１０"),
                                                      T(L"１０"),
                                                      T(L"１０")}));
    ExpectWordBlocksIn("Report");
    const CWordBlockRecord& fill = word->blocks[6];
    EXPECT_EQ(fill.fields.at(L"Ｎａｍｅ"), L"下流盛土");
    EXPECT_EQ(fill.fields.at(L"ＭＨ"), L"2.000");
    // 30 lines and the summary of five: the summary starts a page.
    EXPECT_EQ(word->blocks[20].fields.at(L"Ｕｎｉｔ"), L"m");
    EXPECT_EQ(word->blocks[20].fields.at(L"ＵＳ"), L"3");
    EXPECT_EQ(word->blocks[20].fields.at(L"Ｃｔ"), L"12.35");
}

// Two regions with a total; a region without an area shows "-" and stays out of the total; the
// fill heading prints without an adopted result; improvement without regions sums to 0.00.
TEST_F(Countermeasures, ImprovementTotalsLeaveOutUndefinedAreas) {
    c.m_PrmSoilImprove.m_nUse = 1;
    c.m_PrmBank.m_Bank[1].m_nUse = 1;  // no adopted result
    Paper();
    EXPECT_NE(dump.find(L"    22: 地盤改良\n    23: m\n    26: 3\n    24: 0.00\n"), std::wstring::npos);
    EXPECT_EQ(std::count(slots.begin(), slots.end(), L"押え盛土(下流側)"), 0);

    AddRegion(L"A", {CDPoint(0, 0, 0), CDPoint(2, 0, 0), CDPoint(2, 1.5, 0)});  // 1.5 m2
    AddRegion(L"B", {CDPoint(0, 0, 0), CDPoint(1, 0, 0)});                      // no area
    AddRegion(L"C",
              {CDPoint(0, 0, 0), CDPoint(0, 2, 0), CDPoint(2, 2, 0), CDPoint(2, 0, 0)});  // clockwise, 4 m2
    const std::vector<std::wstring> blocks = Paper();
    EXPECT_EQ(std::count(blocks.begin(), blocks.end(), F + L"4"), 4);  // three regions and the total
    EXPECT_NE(dump.find(L"    15: A\n    16: 1.50\n"), std::wstring::npos);
    EXPECT_NE(dump.find(L"    15: B\n    16: -\n"), std::wstring::npos);
    EXPECT_NE(dump.find(L"    15: C\n    16: 4.00\n"), std::wstring::npos);
    EXPECT_NE(dump.find(L"    15: 合計\n    16: 5.50\n"), std::wstring::npos);
    EXPECT_NE(dump.find(L"    25: ΣA=5.50(m2)\n"), std::wstring::npos);
    EXPECT_EQ(std::count(blocks.begin(), blocks.end(), F + L"1"), 1);  // the fill heading alone
    EXPECT_EQ(std::count(blocks.begin(), blocks.end(), F + L"2"), 0);
}

// Paper: the summary moves to a new page once 0.8 of the page body is used (37 sheets, not 36);
// a geotextile row once 0.95 is used (the 47th row), with the table header again.
TEST_F(Countermeasures, PaperPageDecisionsAtTheirThresholds) {
    for (int n : {36, 37, 46, 47}) {
        SCOPED_TRACE(n);
        c.m_PrmGeotext.Init();
        AddSheets(n, 1.0);
        const std::vector<std::wstring> blocks = Paper();
        const std::vector<int> rows = CountPerPage(F + L"6");
        if (n <= 46) {
            EXPECT_EQ(rows.front(), n + 1);
        } else {
            EXPECT_EQ(rows[0], 46);
            EXPECT_EQ(CountPerPage(F + L"7")[1], 1);
            EXPECT_EQ(rows[1], 2);  // the last sheet and the total
        }
        const auto summary = std::find(blocks.begin(), blocks.end(), F + L"9");
        ASSERT_NE(summary, blocks.end());
        if (n == 36 || n == 47) {
            EXPECT_EQ(*(summary - 1), L"Gyokan.gfm#1");
        } else {
            EXPECT_EQ(*(summary - 1), L"Gyokan.gfm#0");
            EXPECT_EQ(*(summary - 2), L"|");
        }
    }
}

// Word counts lines: 3 at the start, 7 for the geotextile heading, a break before the row that
// finds 40 (the 31st), and before the summary when it would reach 40.
TEST_F(Countermeasures, WordPageDecisionsByLineCount) {
    for (int n : {30, 31}) {
        c.m_PrmGeotext.Init();
        AddSheets(n, 1.0);
        StartWord();
        c.TaisakuReportWord();
        const std::vector<std::wstring> names = WordNames();
        const size_t rowsBeforeBreak = static_cast<size_t>(
            std::find(names.begin() + 1, names.end(), std::wstring(T_Word::kPageBreak)) - names.begin());
        // Break, heading, 5, 7, rows: the first break after the rows of the first page.
        if (n == 30) {
            // 10 + 30 rows + total = 41: the summary (41 + 5 + 1) breaks the page.
            EXPECT_EQ(names[rowsBeforeBreak - 1], L"Ｒｅｐｏｒｔ＿Ｔａｉｓａｋｕ＿６");
            EXPECT_EQ(rowsBeforeBreak, 4u + 31u);
        } else {
            EXPECT_EQ(rowsBeforeBreak, 4u + 30u);
            EXPECT_EQ(names[rowsBeforeBreak + 1], L"Ｒｅｐｏｒｔ＿Ｔａｉｓａｋｕ＿７");
        }
    }
}

}  // namespace ccasecountermeasurereporttest
