// The calculation results pages on paper and in Word: title, figure, the minimum circle with its
// rounding, the circle table's paging, the gates, and the slice totals of a searched case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/reports/ReportFigures.h"
#include "core/results/SlipSearch.h"
#include "core/stability/CCalcDriver.h"
#include "core/stability/CSliceList.h"
#include "tests/core/reports/ResultChapterFixture.h"
#include "tests/core/results/SearchReferenceCase.h"

namespace ccasecalcchaptertest {

using Lines = std::vector<std::wstring>;

// Adds two helpers to ResultChapterFixture. The helpers take arguments in different orders:
// Choose(pattern, side, state), AddCircle and Select(side, pattern, state), and CalcPrint and
// CalcWord(side, state, pattern), as the tests below pair them.
struct CalcChapter : ResultChapterFixture {
    // Pattern 1 (常時満水位), downstream, earthquake: one circle, selected.
    CRepPoint* OneCircle() {
        Choose(1, 1, 1);
        // The six values come back in the minimum block as fields 113 to 118. The first three
        // print with three decimals, the next two with two (812.345 appears as 812.35), and the
        // factor of safety with three.
        CRepPoint* circle = AddCircle(1, 1, 1, 12.5, 30.25, 18.125, 812.345, 701.5, 1.158);
        // Without a selected circle no minimum block (#2) prints, as the circle table test shows.
        Select(1, 1, 1, circle);
        return circle;
    }
    // The paper rows of the circle table per page.
    static std::vector<int> RowsPerPage(const std::wstring& dump) {
        std::vector<int> rows;
        // Each "page " line opens a new count at zero, and each "#5 " row adds to the last count,
        // so a page line must come before any row line. The trailing space keeps the closing
        // "pages N" line from opening a page.
        for (const std::wstring& line : DumpLines(dump, {L"page ", L"#5 "})) {
            if (line.rfind(L"page ", 0) == 0)
                rows.push_back(0);
            else
                ++rows.back();
        }
        return rows;
    }
};

TEST_F(CalcChapter, PaperPageHasTitleFigureAndMinimumBlock) {
    OneCircle();
    // While the head is pending, the page opens with block #0 and Gyokan.gfm#3 before the
    // combination title; the call clears the flag, as checked after it.
    c.m_bResultHeadPending = true;
    const std::wstring dump = Paper([this] { c.CalcPrint(1, 1, 1); });
    // Each block's y is the previous y plus its height. For example, #14 at 55 with h=130 puts the
    // minimum block at 185. Page 2 repeats the title (#3, #7) above the table header #4, its rows
    // #5 and the closing #6.
    EXPECT_EQ(dump,
              L"page 1 portrait\n"
              L"  3_計算結果_共通.gfm#0 y=15.00 h=10.00\n"
              L"  Gyokan.gfm#3 y=25.00 h=15.00\n"
              L"  3_計算結果_共通.gfm#1 y=40.00 h=10.00\n"
              L"    0: 常時満水位 ( 下流側 - 地震時 )\n"
              L"  3_計算結果_地震時.gfm#13 y=50.00 h=5.00\n"
              L"  3_計算結果_地震時.gfm#14 y=55.00 h=130.00\n"
              L"    figure: 堤体形状図_P下地1\n"
              L"  3_計算結果_共通.gfm#2 y=185.00 h=22.50\n"
              L"    0: 地震時\n"
              L"    113: 12.500\n    114: 30.250\n    115: 18.125\n"
              L"    116: 812.35\n    117: 701.50\n    118: 1.158\n"
              L"page 2 portrait\n"
              L"  3_計算結果_共通.gfm#3 y=15.00 h=10.00\n"
              L"  3_計算結果_共通.gfm#7 y=25.00 h=5.00\n"
              L"    0: 常時満水位 ( 下流側 - 地震時 )\n"
              L"  3_計算結果_共通.gfm#4 y=30.00 h=10.00\n"
              L"  3_計算結果_共通.gfm#5 y=40.00 h=5.00\n"
              L"    1: 1\n    120: 12.500\n    121: 30.250\n    122: 18.125\n"
              L"    123: 812.35\n    124: 701.50\n    125: 1.158\n"
              L"  3_計算結果_共通.gfm#6 y=45.00 h=0.00\n"
              L"pages 2, safety breaks 0\n");
    EXPECT_FALSE(c.m_bResultHeadPending);
    EXPECT_TRUE(c.m_bChapterPrinted);

    // The next combination breaks the page and has no chapter heading; without the circle table
    // the figure follows the title directly.
    reg.m_RefPrint.Set(13, 0);
    Choose(1, 1, 0);
    Select(1, 1, 0, AddCircle(1, 1, 0, 1.0, 2.0, 3.0, 4.0, 5.0, 0.8));
    const std::wstring next = Paper([this] { c.CalcPrint(1, 0, 1); });
    // Gyokan.gfm#0 with h=2.5 puts the title at 17.5, the figure at 27.5 and the minimum block at
    // 27.5 + 130 = 157.5.
    EXPECT_EQ(
        DumpLines(next, {L"page", L".gfm#", L"    0: "}),
        (Lines{L"page 1 portrait", L"  Gyokan.gfm#0 y=15.00 h=2.50",
               L"  3_計算結果_共通.gfm#1 y=17.50 h=10.00", L"    0: 常時満水位 ( 下流側 - 常時 )",
               L"  3_計算結果_地震時.gfm#14 y=27.50 h=130.00", L"  3_計算結果_共通.gfm#2 y=157.50 h=22.50",
               L"    0: 常時", L"pages 1, safety breaks 0"}));
}

TEST_F(CalcChapter, LiquefactionTitleCarriesTheSideOnly) {
    Choose(4, 0, 1);
    Select(0, 4, 1, AddCircle(0, 4, 1, 1.0, 2.0, 3.0, 4.0, 5.0, 0.8));
    reg.m_RefPrint.Set(13, 0);
    const std::wstring dump = Paper([this] { c.CalcPrint(0, 1, 4); });
    EXPECT_EQ(DumpLines(dump, {L"    0: ", L"figure"}),
              (Lines{L"    0: 液状化時 ( 上流側 )", L"    figure: 堤体形状図_P上地4", L"    0: 液状化時"}));
    // The paper call above left m_bChapterPrinted set, so the Word output begins with a page
    // break.
    CRecordingWord& word = Word();
    c.CalcWord(0, 1, 4);
    // The figure block's name carries the pattern, then the side and state: pattern 4, side 0,
    // state 1 gives Ｒ４＿０１.
    EXPECT_EQ(word.Names(), (Lines{L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿３＿１", L"Ｑｕｏｒ＿３＿Ｒ４＿０１",
                                   L"Ｑｕｏｒ＿３＿２"}));
    EXPECT_EQ(word.blocks.at(1).fields.at(L"組み合わせ"), L"液状化時 ( 上流側 )");
    EXPECT_EQ(word.blocks.back().fields.at(L"時"), L"液状化時");
}

TEST_F(CalcChapter, MinimumIsRoundedByTheRulesWhileTheTableShowsTheCalculatedFs) {
    Choose(1, 1, 1);
    CRounding& rules = c.m_PrmResult.m_Rounding;
    rules.m_nEnableRound = 1;
    rules.m_nRoundTypeFs = CRounding::ROUND_DOWN;
    rules.m_nDigitFs = 3;
    AddCircle(1, 1, 1, 1.0, 2.0, 3.0, 4.0, 5.0, 1.5);
    // ROUND_DOWN to three digits makes the minimum 1.2349 print as 1.234, while the table rows
    // keep the calculated factor at three digits, 1.235, in the order the circles were added.
    CRepPoint* least = AddCircle(1, 1, 1, 1.0, 2.0, 3.0, 4.0, 5.0, 1.2349);
    Select(1, 1, 1, least);
    const std::wstring dump = Paper([this] { c.CalcPrint(1, 1, 1); });
    EXPECT_EQ(DumpLines(dump, {L"118: ", L"125: "}),
              (Lines{L"    118: 1.234", L"    125: 1.500", L"    125: 1.235"}));
    CRecordingWord& word = Word();
    c.CalcWord(1, 1, 1);
    const CWordBlockRecord* minimum = nullptr;
    const CWordBlockRecord* table = nullptr;
    // If a name occurs more than once, the last block with that name is kept.
    for (const CWordBlockRecord& b : word.blocks) {
        if (b.name == L"Ｑｕｏｒ＿３＿２") minimum = &b;
        if (b.name == L"Ｑｕｏｒ＿３＿３＿１") table = &b;
    }
    ASSERT_NE(minimum, nullptr);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(minimum->fields.at(L"安全率"), L"1.234");
    EXPECT_EQ(table->rows.at(L"安全率"), (std::map<int32_t, std::wstring>{{0, L"1.500"}, {1, L"1.235"}}));
}

TEST_F(CalcChapter, CircleTablePagesOnPaperAndInWord) {
    Choose(2, 0, 0);
    for (int i = 0; i < 100; ++i)
        AddCircle(0, 2, 0, i, 10.0, 5.0, 100.0 + i, 90.0, 1.0 + 0.01 * i);
    // No selected circle: title and figure, no minimum block.
    const std::wstring dump = Paper([this] { c.CalcPrint(0, 0, 2); });
    // The first page holds the title and figure but no rows; the 100 circles then fill 45 + 46 + 9
    // rows. There is one #6 closing line per table page.
    EXPECT_EQ(RowsPerPage(dump), (std::vector<int>{0, 45, 46, 9}));
    EXPECT_EQ(DumpLines(dump, {L"#2 "}).size(), 0u);
    EXPECT_NE(dump.find(L"pages 4, safety breaks 0\n"), std::wstring::npos);
    EXPECT_EQ(DumpLines(dump, {L"#6 "}).size(), 3u);
    // Rows are numbered from 1, so the hundredth circle prints as 100.
    EXPECT_EQ(DumpLines(dump, {L"    1: 100"}).size(), 1u);

    CRecordingWord& word = Word();
    // With the flag cleared, the Word output starts with the chapter blocks rather than a page
    // break.
    c.m_bChapterPrinted = false;
    c.CalcWord(0, 0, 2);
    std::vector<size_t> rows;
    for (const CWordBlockRecord& b : word.blocks)
        if (b.name == L"Ｑｕｏｒ＿３＿３＿１") rows.push_back(b.rows.at(L"番号").size());
    // Word pages the same 100 rows as 45, 45 and 10, unlike paper's 45, 46 and 9.
    EXPECT_EQ(rows, (std::vector<size_t>{45, 45, 10}));
    EXPECT_EQ(word.Names(), (Lines{L"Ｑｕｏｒ＿３＿１", L"Ｑｕｏｒ＿３＿３Ａ", L"Ｑｕｏｒ＿３＿Ｒ２＿００",
                                   L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿３＿３Ｂ", L"Ｑｕｏｒ＿３＿３＿０",
                                   L"Ｑｕｏｒ＿３＿３＿１", L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿３＿３＿０",
                                   L"Ｑｕｏｒ＿３＿３＿１", L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿３＿３＿０",
                                   L"Ｑｕｏｒ＿３＿３＿１"}));
    EXPECT_EQ(word.blocks.back().rows.at(L"番号").at(9), L"100");
    EXPECT_EQ(word.blocks.at(4).fields.at(L"ケース"), L"設計洪水位 ( 上流側 - 常時 )");

    // Paper ends the table at the first circle without results; Word lists them all.
    circles[3]->values[CRepPoint::VALUE_R][2][0] = UNDEF_VALUE;
    circles[3]->values[CRepPoint::VALUE_T][2][0] = UNDEF_VALUE;
    circles[3]->values[CRepPoint::VALUE_FS][2][0] = UNDEF_VALUE;
    EXPECT_EQ(RowsPerPage(Paper([this] { c.CalcPrint(0, 0, 2); })), (std::vector<int>{0, 3}));
}

TEST_F(CalcChapter, WordPageNamesItsBlockAndPictureByTheCombination) {
    Choose(2, 1, 1);
    Select(1, 2, 1, AddCircle(1, 2, 1, 1.0, 2.0, 3.0, 4.0, 5.0, 0.8));
    reg.m_RefPrint.Set(13, 0);
    const int slot = GetCaseFigureSlot(2, 1, 1);
    // The figure stored in this combination's slot is moved into the Word picture, which empties
    // the slot.
    c.m_Figures[static_cast<size_t>(slot)] = {1, 2, 3};
    c.m_bResultHeadPending = true;
    CRecordingWord& word = Word();
    c.CalcWord(1, 1, 2);
    EXPECT_EQ(word.Names(), (Lines{L"Ｑｕｏｒ＿３", L"Ｑｕｏｒ＿３＿１", L"Ｑｕｏｒ＿３＿Ｒ２＿１１",
                                   L"Ｑｕｏｒ＿３＿２"}));
    // The picture is keyed by the pattern and the side and state marks of this combination.
    EXPECT_EQ(word.blocks[2].pictures.at(L"case2下地"), 3u);
    EXPECT_TRUE(c.m_Figures[static_cast<size_t>(slot)].empty());  // handed over
    EXPECT_EQ(word.blocks[1].fields.at(L"組み合わせ"), L"設計洪水位 ( 下流側 - 地震時 )");
    // The next page breaks first.
    Choose(2, 1, 0);
    Select(1, 2, 0, AddCircle(1, 2, 0, 1.0, 2.0, 3.0, 4.0, 5.0, 0.8));
    c.CalcWord(1, 0, 2);
    // Blocks 0 to 3 came from the first call, so index 4 is the second call's first block.
    EXPECT_EQ(word.blocks[4].name, L"ＳｅｔＲｅｔｕｒｎ");
    EXPECT_EQ(word.blocks[5].name, L"Ｑｕｏｒ＿３＿１");
}

TEST_F(CalcChapter, NothingPrintsWithoutChoiceOrResults) {
    // Not chosen.
    CRepPoint* circle = AddCircle(1, 1, 1, 1.0, 2.0, 3.0, 4.0, 5.0, 0.8);
    Select(1, 1, 1, circle);
    EXPECT_EQ(Paper([this] { c.CalcPrint(1, 1, 1); }), L"pages 0, safety breaks 0\n");
    // A lone circle without values of that state.
    Choose(1, 1, 0);
    // The circle added above has values only for state 1, so state 0 has nothing to print.
    EXPECT_EQ(Paper([this] { c.CalcPrint(1, 0, 1); }), L"pages 0, safety breaks 0\n");
    // An empty list, a pattern outside the standard's set, an unknown standard.
    Choose(2, 1, 0);
    // Pattern 2 is chosen here, but no circle was added for it.
    EXPECT_EQ(Paper([this] { c.CalcPrint(1, 0, 2); }), L"pages 0, safety breaks 0\n");
    Choose(1, 1, 1);
    EXPECT_EQ(Paper([this] { c.CalcPrint(1, 1, 5); }), L"pages 0, safety breaks 0\n");
    c.m_PrmResult.m_Reference.m_nStandard = 3;
    EXPECT_EQ(Paper([this] { c.CalcPrint(1, 1, 1); }), L"pages 0, safety breaks 0\n");
    CRecordingWord& word = Word();
    // The unknown standard also leaves Word without blocks and the chapter unmarked.
    c.CalcWord(1, 1, 1);
    EXPECT_TRUE(word.blocks.empty());
    EXPECT_FALSE(c.m_bChapterPrinted);
}

// The slice totals of the minimum block are the slices of the search cut again: the same
// resisting and driving sums, digit for digit, and the sums of their lengths and areas.
TEST(CalcChapterSearched, SliceTotalsOfTheMinimumCircleAreThoseOfTheSearch) {
    SetSlipSearch(nullptr);
    std::unique_ptr<CCase> c = MakeSearchReferenceCase(3, 3);
    ASSERT_TRUE(c->m_PrmResult.StartCalc());
    CReg reg;
    reg.Default();
    reg.m_RefPrint.m_nReportKind = 3;
    reg.m_RefPrint.Set(13, 0);
    // With report kind 3 and the print flags set, each CalcPrint below fills c->m_PrintStr through
    // the attached engine.
    c->SetPrintFlag(&reg, 0, 0);
    CInsAll3 engine;
    int checked = 0;
    for (int side = 0; side < 2; ++side) {
        for (int p = 0; p < 5; ++p) {
            for (int s = 0; s < 2; ++s) {
                // Combinations without a selected circle are skipped; the loop needs at least 10
                // of the 20 to have one.
                const CRepPoint* least = c->m_PrmResult.GetRepMesh(side)->GetSelect(p, s);
                if (least == nullptr) continue;
                reg.m_RefPrint.m_nCalcCase[CRefPrint::CalcCaseIndex(0, p, side, s)] = 1;
                c->SetInsAll(&engine);
                engine.SetStart(&c->m_PrintStr, QUOR_FORMS_DIR L"/");
                // Resetting the flag makes each combination print as if it opened the chapter.
                c->m_bChapterPrinted = false;
                c->CalcPrint(side, s, p);
                // The slots are copied before the engine is detached, so the comparisons read what
                // this print wrote.
                const std::vector<std::wstring> slots = c->m_PrintStr;
                c->SetInsAll(nullptr);

                CCalcDriver driver;
                // The slice list is rebuilt from the selected circle's slip line for pattern p and
                // its centre, independently of the printed values.
                driver.SetData(&c->m_PrmResult, &least->slipLines[p], side, least->centre, 0);
                driver.CreateSliceList(p, s);
                ASSERT_TRUE(driver.KeisanFs(p, s));
                const CSliceList& list = *driver.GetSliceList(p, s);
                double length = 0.0, area = 0.0;
                for (int i = 0; i < list.GetSliceSize(); ++i) {
                    length += list.GetSlice(i)->m_dL;
                    area += list.GetSlice(i)->m_dA;
                }
                // Exact equality: the driver's resisting sum must equal the stored R bit for bit,
                // not just to the printed digits.
                EXPECT_EQ(list.m_Total.m_dS, least->values[CRepPoint::VALUE_R][p][s]);
                EXPECT_EQ(slots[116], DoubleToStr(list.m_Total.m_dS, 2));
                EXPECT_EQ(slots[117], DoubleToStr(least->values[CRepPoint::VALUE_T][p][s], 2));
                EXPECT_EQ(slots[119], DoubleToStr(length, 3));
                EXPECT_EQ(slots[120], DoubleToStr(area, 2));
                EXPECT_EQ(engine.GetSafetyBreaks(), 0);
                ++checked;
            }
        }
    }
    EXPECT_GE(checked, 10);
}

}  // namespace ccasecalcchaptertest
