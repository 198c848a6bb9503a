// The report's table of the cover soil over a bentonite sheet: rows of its circular and straight
// slips without the liquefaction pattern, the verdict with the uplift and embedment sentences, and
// the internal circles with their page budget, on paper and in Word.
#include <memory>
#include <string>
#include <vector>

#include "core/reports/ReportFigures.h"
#include "tests/core/reports/ReportChapterFixture.h"

namespace ccasereportinternaltabletest {

// Fixture whose helpers all work on the case's m_PrmResult; each test gives patterns their
// internal circles with Internal and then prints through Paper or the Word call.
struct InternalTable : ReportChapterFixture {
    CPrmResult& r() { return c.m_PrmResult; }
    // Pattern j of set 0, the set that SetUp selects with m_nStandard = 0.
    CALCPATTERN& P(int j) { return *r().m_Calc.GetPattern(0, j); }
    // Owns every circle handed to the internal mesh, so the raw pointers given to SetSelect stay
    // valid until the fixture ends; unique_ptr keeps each address fixed when the vector grows.
    std::vector<std::unique_ptr<CRepPoint>> circles;
    std::vector<std::wstring> slots;
    std::wstring dump;
    // Block id prefix of the case-table form; the tests append the block number to it.
    const std::wstring K2 = L"報告書共通_検討ケース2.gfm#";

    // Standard 0 with the sheet body, and Fs rounded down to two decimals, so 1.5 prints as 1.50.
    void SetUp() override {
        r().m_Reference.m_nStandard = 0;
        r().m_Dam.m_nType = CPrmDam::TYPE_SHEET;
        r().m_Rounding.m_nEnableRound = 1;
        r().m_Rounding.m_nRoundTypeFs = CRounding::ROUND_DOWN;
        r().m_Rounding.m_nDigitFs = 2;
        // Patterns 0 to 4 start from Init's defaults; the tests then switch single state flags on
        // or off.
        for (int j = 0; j < 5; ++j)
            P(j).Init();
    }
    // Gives pattern p, state s one internal circle with safety factor fs, and sets the straight
    // slip's Fs for the same pair; a second call for a pair replaces the selection, and the old
    // circle stays alive in circles.
    void Internal(int p, int s, double fs, double straight) {
        circles.push_back(std::make_unique<CRepPoint>());
        CRepPoint* circle = circles.back().get();
        // The centre depends on p and s: p = 0, s = 0 gives (1, 2), which the dump later shows as
        // 1.000 and 2.000.
        circle->centre = CDPoint(1.0 + p, 2.0 + s, 0);
        // Only radius[p] is set, and it is 3.5 for every pattern, so each record shows 3.500.
        circle->radius[p] = 3.5;
        circle->values[CRepPoint::VALUE_FS][p][s] = fs;
        circle->values[CRepPoint::VALUE_R][p][s] = 40.0;
        circle->values[CRepPoint::VALUE_T][p][s] = 20.0;
        // Makes the circle the selected internal circle of pattern p, state s; the report reads it
        // from there.
        r().GetRepMesh(CPrmResult::SET_INTERNAL)->SetSelect(p, s, circle);
        r().m_StraightResult.values[CRepPoint::VALUE_FS][p][s] = straight;
    }
    // Copies m_PrintStr and the layout dump before EndPaper, so the assertions see this run's
    // slots and text; it then checks the layout and returns the placed block names.
    std::vector<std::wstring> Paper() {
        StartPaper();
        c.CalcListInternalReportPrint();
        slots = c.m_PrintStr;
        dump = engine.Dump();
        EndPaper();
        ExpectCleanLayout();
        return Blocks();
    }
};

// The liquefaction pattern is never shown; a pattern failing only in the straight slip is named
// and OUT; the check sentences follow the verdict; the circles three to a page.
TEST_F(InternalTable, PaperTableVerdictAndCircles) {
    // Patterns 0 to 3 pass on the circle (1.5) in both states; only pattern 2's second state gets
    // a straight Fs of 1.1, the one failing value.
    for (int j = 0; j < 4; ++j)
        for (int s = 0; s < 2; ++s)
            Internal(j, s, 1.5, j == 2 && s == 1 ? 1.1 : 1.6);
    Internal(4, 1, 1.0, 1.0);  // the liquefaction pattern fails but is no part of this check
    const std::vector<std::wstring> blocks = Paper();
    // There are four K2 8 entries, one for each of patterns 0 to 3; the four K2 11 entries are
    // split by the "|" markers into one on the table's page and three after it.
    EXPECT_EQ(blocks, (std::vector<std::wstring>{L"報告書-3.gfm#10",
                                                 L"報告書-3.gfm#12",
                                                 K2 + L"5",
                                                 K2 + L"8",
                                                 K2 + L"8",
                                                 K2 + L"8",
                                                 K2 + L"8",
                                                 K2 + L"9",
                                                 L"Gyokan.gfm#3",
                                                 L"報告書-3.gfm#13",
                                                 L"Gyokan.gfm#1",
                                                 K2 + L"11",
                                                 L"|",
                                                 L"Gyokan.gfm#0",
                                                 L"Gyokan.gfm#1",
                                                 K2 + L"11",
                                                 L"Gyokan.gfm#1",
                                                 K2 + L"11",
                                                 L"Gyokan.gfm#1",
                                                 K2 + L"11",
                                                 L"|",
                                                 L"Gyokan.gfm#0",
                                                 K2 + L"14",
                                                 L"|",
                                                 L"Gyokan.gfm#0"}));
    // The verdict slot says the design-flood pattern falls below the plan factor, and only its
    // straight slip causes that.
    EXPECT_EQ(slots[0], L"設計洪水位において計画安全率を下回る。");
    EXPECT_EQ(slots[2], r().m_Calc.GetCheckStrCoverSoil(0));
    EXPECT_EQ(slots[3], r().m_Calc.GetCheckStrNeire(0));
    EXPECT_EQ(dump.find(L"液状化"), std::wstring::npos);
    EXPECT_NE(dump.find(L"    20: 設計洪水位\n"), std::wstring::npos);
    // Pattern 2's row: circle 1.50, straight 1.60 and then 1.10, so the row is OUT although every
    // circle passes.
    EXPECT_NE(dump.find(L"    30: 1.50\n    26: 1.60\n    31: 1.10\n    27: OUT\n"), std::wstring::npos);
    // The first circle's record, p = 0 and s = 0: centre and radius at three decimals (1.000,
    // 2.000, 3.500), and Fs, R and T at two.
    EXPECT_NE(dump.find(L"    40: ①解析ケース：完成直後\n    41: 常時\n    figure: "
                        L"計算書・内的円弧常時_P上常0\n    42: 1.000\n    43: 2.000\n    44: 3.500\n"
                        L"    45: 1.50\n    46: 40.00\n    47: 20.00\n"),
              std::wstring::npos);
    EXPECT_NE(dump.find(L"    figure: 計算書・内的円弧常時_P上常0\n"), std::wstring::npos);
    EXPECT_NE(dump.find(L"    figure: 計算書・内的円弧地震時_P上地3\n"), std::wstring::npos);
    EXPECT_NE(dump.find(L"    40: ④解析ケース：水位急降下時\n"), std::wstring::npos);
}

// Six flagged states leave two figure rows on the table's page, seven one; a pattern that prints
// nothing still meets the page break that its turn asks for.
TEST_F(InternalTable, FirstPageBudgetAndBreakBeforeAnEmptyPattern) {
    // Six flagged states are patterns 0 to 2 in both states; seven adds pattern 3's normal state.
    for (int flagged : {6, 7}) {
        SCOPED_TRACE(flagged);
        for (int j = 0; j < 4; ++j) {
            P(j).m_nNormal = j < 3 || flagged == 7 ? 1 : 0;
            P(j).m_nQuake = j < 3 ? 1 : 0;
        }
        // The circles pile up in circles over both passes; the second pass's SetSelect calls
        // replace the first pass's selections.
        for (int j = 0; j < 3; ++j)
            for (int s = 0; s < 2; ++s)
                Internal(j, s, 1.5, 1.5);
        Paper();
        const std::vector<int> rows = CountPerPage(K2 + L"11");
        EXPECT_EQ(rows[0], flagged == 6 ? 2 : 1);
    }
    // Seven states: the first pattern fills the budget; the second has no circle and still breaks.
    r().GetRepMesh(CPrmResult::SET_INTERNAL)->InitSelect();
    // Only pattern 0's first state has a circle, so pattern 1 reaches its turn with nothing to
    // print.
    Internal(0, 0, 1.5, 1.5);
    const std::vector<std::wstring> blocks = Paper();
    const auto detail = std::find(blocks.begin(), blocks.end(), L"報告書-3.gfm#13");
    EXPECT_EQ(
        std::vector<std::wstring>(detail, blocks.end()),
        (std::vector<std::wstring>{L"報告書-3.gfm#13", L"Gyokan.gfm#1", K2 + L"12", L"|", L"Gyokan.gfm#0",
                                   L"Gyokan.gfm#1", K2 + L"14", L"|", L"Gyokan.gfm#0"}));
}

// Without the cover soil's results the rows are OUT and the verdict says they cannot be judged.
TEST_F(InternalTable, NoInternalResultIsNotOK) {
    // No Internal call here: no circle is selected and no straight Fs is set.
    Paper();
    EXPECT_EQ(slots[0], L"最小安全率の求まっていないケースがあるため、判定できない。");
    EXPECT_EQ(dump.find(L"27: OK"), std::wstring::npos);
    EXPECT_NE(dump.find(L"    4: 計算結果がないため、安全率の求まった円弧がありません。\n"),
              std::wstring::npos);
}

TEST_F(InternalTable, WordTableCirclesAndStraightFigure) {
    // Pattern 3 leaves both states, so the Word table covers patterns 0 to 2.
    P(3).m_nNormal = 0;
    P(3).m_nQuake = 0;
    for (int j = 0; j < 3; ++j)
        for (int s = 0; s < 2; ++s)
            Internal(j, s, 1.5, 1.6);
    // Deselects pattern 1's second state; this gives the "―  " QFs and the sentence about a
    // missing circle in the verdict.
    r().GetRepMesh(CPrmResult::SET_INTERNAL)->SetSelect(1, 1, nullptr);
    // Three pictures for the straight figure, counted later at the slide-line block.
    c.m_Figures[FIGURE_SLOT_STRAIGHT] = {9, 9, 9};
    // One picture in each case figure slot for patterns 0 to 6 in both states, so each circle
    // block gets exactly one.
    for (int j = 0; j < 7; ++j)
        for (int s = 0; s < 2; ++s)
            c.m_Figures[static_cast<size_t>(GetCaseFigureSlot(j, 2, s))] = {1};
    StartWord();
    c.CalcListInternalReportWord();
    // Three circle blocks with a page break after the second, and the straight figure last.
    EXPECT_EQ(WordNames(),
              (std::vector<std::wstring>{
                  T_Word::kPageBreak, L"Ｒｅｐｏｒｔ＿５＿ＭＡＩＮ", L"Ｒｅｐｏｒｔ＿５＿ＨＥＡＤ１",
                  L"Ｒｅｐｏｒｔ＿５＿３", L"Ｒｅｐｏｒｔ＿５＿３", L"Ｒｅｐｏｒｔ＿５＿３",
                  L"Ｇｙｏｋａｎ＿３", L"Ｒｅｐｏｒｔ＿６Ｉｎ", L"Ｒｅｐｏｒｔ＿６＿２",
                  L"Ｒｅｐｏｒｔ＿７＿０＿２Ｉｎ", L"Ｒｅｐｏｒｔ＿６＿２", L"Ｒｅｐｏｒｔ＿７＿１＿２Ｉｎ",
                  T_Word::kPageBreak, L"Ｒｅｐｏｒｔ＿６＿２", L"Ｒｅｐｏｒｔ＿７＿２＿２Ｉｎ",
                  L"Ｒｅｐｏｒｔ＿７＿ＳｌｉｄｅＬｉｎｅ", T_Word::kPageBreak}));
    ExpectWordBlocksIn("Report");
    // One missing circle makes the verdict "cannot judge"; the two check sentences follow, then
    // the note for the deselected state.
    EXPECT_EQ(word->blocks[0].fields.at(L"安全率を上回るかどうか"),
              std::wstring(L"最小安全率の求まっていないケースがあるため、判定できない。") +
                  r().m_Calc.GetCheckStrCoverSoil(0) + r().m_Calc.GetCheckStrNeire(0) +
                  L"被覆土 常時満水位 地震時：安全率の求まった円弧がありません。");
    const CWordBlockRecord* second = LastWordBlock(L"Ｒｅｐｏｒｔ＿７＿１＿２Ｉｎ");
    EXPECT_EQ(second->fields.at(L"ＮＦｓ"), L"1.50");
    EXPECT_EQ(second->fields.at(L"ＱＦｓ"), L"―  ");
    EXPECT_EQ(second->fields.at(L"ケース名"), L"②解析ケース：常時満水位");
    EXPECT_EQ(second->pictures.count(L"case1内常"), 1u);
    EXPECT_EQ(LastWordBlock(L"Ｒｅｐｏｒｔ＿７＿ＳｌｉｄｅＬｉｎｅ")->pictures.at(L"堤体形状内的直線図"), 3u);
    // The 下流 field of the last Report_5_3 block holds 1.60, the straight Fs that Internal set.
    EXPECT_EQ(LastWordBlock(L"Ｒｅｐｏｒｔ＿５＿３")->fields.at(L"下流"), L"1.60");
}

}  // namespace ccasereportinternaltabletest
