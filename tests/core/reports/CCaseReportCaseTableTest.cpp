// The report's case table and verdict: the verdict sentence and its split on paper, the rows with
// OK or OUT, what a missing or stopped result does to them, and the selected circles of every
// pattern with their figures and page budget, on paper and in Word.
#include <memory>
#include <string>
#include <vector>

#include "core/reports/ReportCaseJudge.h"
#include "core/reports/ReportFigures.h"
#include "tests/core/reports/ReportChapterFixture.h"

namespace ccasereportcasetabletest {

struct CaseTable : ReportChapterFixture {
    CPrmResult& r() { return c.m_PrmResult; }
    CALCPATTERN& P(int j) { return *r().m_Calc.GetPattern(r().m_Reference.m_nStandard, j); }
    std::vector<std::unique_ptr<CRepPoint>> circles;
    std::vector<std::wstring> slots;
    std::wstring dump;

    void SetUp() override { Standard(0); }
    // Every pattern of the standard in both states on both slopes, required Fs 1.20.
    void Standard(int standard) {
        r().m_Reference.m_nStandard = standard;
        r().m_Dam.m_nType = CPrmDam::TYPE_UNIFORM;
        r().m_Rounding.m_nEnableRound = 1;
        r().m_Rounding.m_nRoundTypeFs = CRounding::ROUND_DOWN;
        r().m_Rounding.m_nDigitFs = 2;
        for (int j = 0; j < r().GetPatternCount(); ++j)
            P(j).Init();
    }
    // A selected circle; its Fs passes unless given.
    CRepPoint* Circle(int side, int p, int s, double fs = 1.5, double resist = 100.0, double drive = 50.0) {
        circles.push_back(std::make_unique<CRepPoint>());
        CRepPoint* circle = circles.back().get();
        circle->centre = CDPoint(10.0 + p, 20.0 + s, 0);
        circle->radius[p] = 15.25;
        circle->values[CRepPoint::VALUE_FS][p][s] = fs;
        circle->values[CRepPoint::VALUE_R][p][s] = resist;
        circle->values[CRepPoint::VALUE_T][p][s] = drive;
        r().GetRepMesh(side)->SetSelect(p, s, circle);
        return circle;
    }
    // Every flagged state of every pattern on both slopes.
    void AllCircles(double fs = 1.5) {
        for (int j = 0; j < r().GetPatternCount(); ++j)
            for (int s = 0; s < 2; ++s)
                if (s == 0 ? P(j).m_nNormal : P(j).m_nQuake)
                    for (int side = 0; side < 2; ++side)
                        Circle(side, j, s, fs);
    }
    std::vector<std::wstring> Paper() {
        StartPaper();
        c.CalcListReportPrint();
        slots = c.m_PrintStr;
        dump = engine.Dump();
        EndPaper();
        ExpectCleanLayout();
        return Blocks();
    }
    std::wstring Slot(int n) const { return slots[static_cast<size_t>(n)]; }
};

// The verdict names each failing pattern once, in pattern order, whatever slope or state fails.
TEST_F(CaseTable, VerdictNamesFailingPatternsOnce) {
    AllCircles();
    EXPECT_EQ(CReportCaseJudge(r(), false).Verdict(), L"全てのケースで計画安全率を上回る。");
    Circle(0, 1, 0, 1.1);
    Circle(1, 1, 1, 1.0);
    EXPECT_EQ(CReportCaseJudge(r(), false).Verdict(), L"常時満水位において計画安全率を下回る。");
    Circle(1, 4, 1, 1.19999);  // rounded down to 1.19
    Circle(0, 0, 0, 1.2049);   // rounded down to 1.20: equal passes
    EXPECT_EQ(CReportCaseJudge(r(), false).Verdict(), L"常時満水位、液状化時において計画安全率を下回る。");
    // A state that is not calculated never fails.
    P(1).m_nNormal = 0;
    P(1).m_nQuake = 0;
    r().GetRepMesh(0)->SetSelect(1, 0, nullptr);
    r().GetRepMesh(1)->SetSelect(1, 1, nullptr);
    EXPECT_EQ(CReportCaseJudge(r(), false).Verdict(), L"液状化時において計画安全率を下回る。");
}

// Names of exactly 35 characters stay on the first line with the ending; 36 move the ending to
// the second; Word takes the whole sentence in one field.
TEST_F(CaseTable, VerdictSplitsBeyond35Characters) {
    Standard(2);
    AllCircles();
    // 設計洪水位、サーチャージ水位、常時満水位、中間水位、完成直後、液状化時: 35 characters.
    for (int j : {0, 1, 2, 3, 4, 6})
        Circle(0, j, 0, 1.0);
    Paper();
    const std::wstring names35 = L"設計洪水位、サーチャージ水位、常時満水位、中間水位、完成直後、液状化時";
    ASSERT_EQ(names35.size(), 35u);
    EXPECT_EQ(Slot(0), names35 + L"において計画安全率を下回る。");
    EXPECT_EQ(Slot(1), L"");
    // サーチャージ水位、常時満水位、中間水位、完成直後、水位急降下時、液状化時: 36 characters.
    Circle(0, 0, 0, 1.5);
    Circle(0, 5, 0, 1.0);
    Paper();
    const std::wstring names36 = L"サーチャージ水位、常時満水位、中間水位、完成直後、水位急降下時、液状化時";
    ASSERT_EQ(names36.size(), 36u);
    EXPECT_EQ(Slot(0), names36);
    EXPECT_EQ(Slot(1), L"において計画安全率を下回る。");
    StartWord();
    c.CalcListReportWord();
    EXPECT_EQ(word->blocks[0].fields.at(L"安全率を上回るかどうか"),
              names36 + L"において計画安全率を下回る。");
}

// Rows by their flagged states, the liquefaction label, OK at equality and OUT below; the table
// page starts with the chapter heading and ends with the closing block.
TEST_F(CaseTable, RowsAndTheirJudgement) {
    P(1).m_nQuake = 0;
    P(2).m_nNormal = 0;
    P(3).m_nNormal = 0;
    P(3).m_nQuake = 0;
    P(4).m_nNormal = 0;
    P(2).m_dWaterLevel = 101.25;
    P(2).m_nQuakeRate = 50;
    P(0).m_nStrength = 1;
    Circle(0, 0, 0, 1.2049);
    Circle(1, 0, 0, 1.3);
    Circle(0, 0, 1, 1.4);
    Circle(1, 0, 1, 1.35);
    Circle(0, 1, 0, 1.5);
    Circle(1, 1, 0, 1.19);  // fails
    Circle(0, 2, 1, 1.6);
    Circle(1, 2, 1, 1.7);
    Circle(0, 4, 1, 1.3);
    Circle(1, 4, 1, 1.25);
    const std::vector<std::wstring> blocks = Paper();
    const std::wstring K = L"報告書共通_検討ケース.gfm#";
    ASSERT_GE(blocks.size(), 9u);
    EXPECT_EQ(std::vector<std::wstring>(blocks.begin(), blocks.begin() + 9),
              (std::vector<std::wstring>{L"報告書-3.gfm#10", L"報告書-3.gfm#11", K + L"5", K + L"8", K + L"6",
                                         K + L"7", K + L"7", K + L"15", L"Gyokan.gfm#2"}));
    EXPECT_NE(
        dump.find(
            L"    20: 完成直後\n    21: 空虚\n    32: 全応力\n    22: 常時\n    28: 地震時\n    23: 1.20\n"
            L"    29: 1.20\n    25: 1.20\n    30: 1.40\n    26: 1.30\n    31: 1.35\n    27: OK\n"),
        std::wstring::npos);
    EXPECT_NE(dump.find(L"    20: 常時満水位\n"), std::wstring::npos);
    EXPECT_NE(dump.find(L"    26: 1.19\n    27: OUT\n"), std::wstring::npos);
    EXPECT_NE(dump.find(L"    20: 設計洪水位\n    21: 101.250\n    24: 50\n"), std::wstring::npos);
    EXPECT_NE(dump.find(L"    28: 液状化\n    29: 1.20\n    30: 1.30\n    31: 1.25\n    27: OK\n"),
              std::wstring::npos);
    EXPECT_EQ(Slot(0), L"常時満水位において計画安全率を下回る。");
    EXPECT_EQ(Slot(5), L"");
}

// A missing minimum makes its row OUT and the verdict says why, with the core's sentence on a
// line of its own; a stopped run is OUT everywhere; no result at all is one line.
TEST_F(CaseTable, MissingOrStoppedResultsAreNeverOK) {
    AllCircles();
    r().GetRepMesh(1)->SetSelect(2, 1, nullptr);  // 設計洪水位, downstream, earthquake
    std::vector<std::wstring> blocks = Paper();
    EXPECT_EQ(Slot(0), L"最小安全率の求まっていないケースがあるため、判定できない。");
    EXPECT_NE(dump.find(L"    4: 下流側 設計洪水位 地震時：安全率の求まった円弧がありません。\n"),
              std::wstring::npos);
    EXPECT_EQ(std::count(blocks.begin(), blocks.end(), L"報告書-3.gfm#16"), 1);
    EXPECT_NE(dump.find(L"    20: 設計洪水位\n"), std::wstring::npos);
    const size_t row = dump.find(L"    20: 設計洪水位\n");
    EXPECT_NE(dump.find(L"    31: -   \n    27: OUT\n", row), std::wstring::npos);
    EXPECT_EQ(dump.find(L"27: OUT", dump.find(L"27: OUT", row) + 1), std::wstring::npos);  // only that row

    Circle(1, 2, 1);
    r().m_bStopped = true;
    blocks = Paper();
    EXPECT_EQ(Slot(0), L"計算が中止されたため、判定できない。");
    EXPECT_EQ(dump.find(L"27: OK"), std::wstring::npos);
    StartWord();
    c.CalcListReportWord();
    EXPECT_EQ(word->blocks[0].fields.at(L"安全率を上回るかどうか"),
              L"計算が中止されたため、判定できない。"
              L"計算は中止されました。結果は中止までに計算した円弧のみのもので、判定には使えません。");
    r().m_bStopped = false;

    // No result at all: every row OUT, one note, and the detail prints nothing.
    for (int side = 0; side < 2; ++side)
        r().GetRepMesh(side)->InitSelect();
    blocks = Paper();
    EXPECT_EQ(std::count(blocks.begin(), blocks.end(), L"報告書-3.gfm#16"), 1);
    EXPECT_EQ(Slot(4), L"計算結果がないため、安全率の求まった円弧がありません。");
    EXPECT_EQ(blocks.back(), L"報告書共通_検討ケース.gfm#15");
}

// The detail: headings, a row per state with the filled slopes, the figure names, the case
// numbers, a page break when the budget is spent, and no row where neither force is known.
TEST_F(CaseTable, DetailRowsFiguresAndBudget) {
    for (int j = 1; j < 5; ++j)
        P(j).m_nQuake = 0;
    Circle(0, 0, 0, 1.5, 123.456, 78.9);
    Circle(1, 0, 0);
    Circle(0, 0, 1);
    Circle(1, 0, 1);
    Circle(0, 1, 0);
    Circle(1, 2, 1, 1.5, UNDEF_VALUE, UNDEF_VALUE);  // a circle without forces
    const std::vector<std::wstring> blocks = Paper();
    const std::wstring R2 = L"報告書-2.gfm#";
    const auto start = std::find(blocks.begin(), blocks.end(), L"Gyokan.gfm#2");
    ASSERT_NE(start, blocks.end());
    EXPECT_EQ(std::vector<std::wstring>(start, blocks.end()),
              (std::vector<std::wstring>{L"Gyokan.gfm#2", R2 + L"6", R2 + L"7", R2 + L"8", R2 + L"8", L"|",
                                         L"Gyokan.gfm#0", R2 + L"7", R2 + L"9", R2 + L"7"}));
    EXPECT_NE(dump.find(L"    40: ①解析ケース：完成直後\n"), std::wstring::npos);
    EXPECT_NE(dump.find(L"    41: 常時\n"), std::wstring::npos);
    EXPECT_NE(dump.find(L"    figure: 報告書・上流側円弧範囲_P上常0\n"), std::wstring::npos);
    EXPECT_NE(dump.find(L"    figure: 報告書・下流側円弧範囲_P下地0\n"), std::wstring::npos);
    EXPECT_NE(dump.find(L"    figure: 報告書・上流側円弧範囲_P上常1\n"), std::wstring::npos);
    EXPECT_NE(
        dump.find(
            L"    42: 10.000\n    43: 20.000\n    44: 15.250\n    45: 1.50\n    46: 123.46\n    47: 78.90\n"),
        std::wstring::npos);
    EXPECT_NE(dump.find(L"    40: ②解析ケース：常時満水位\n"), std::wstring::npos);
    EXPECT_NE(dump.find(L"    40: ③解析ケース：設計洪水位\n"), std::wstring::npos);
    // Later pages carry three rows.
    EXPECT_EQ(CountPerPage(R2 + L"9").back() + CountPerPage(R2 + L"8").back(), 1);
}

// A fill dam's table that reaches below a third of its page leaves room for one row of figures
// there; a reservoir's shorter table for two.
TEST_F(CaseTable, FirstDetailPageByTableLength) {
    for (int standard : {0, 2}) {
        SCOPED_TRACE(standard);
        circles.clear();
        for (int side = 0; side < 2; ++side)
            r().GetRepMesh(side)->InitSelect();
        Standard(standard);
        for (int j = 0; j < r().GetPatternCount(); ++j) {
            P(j).m_nLower = 0;  // the upstream slope alone: no minimum is missing
            for (int s = 0; s < 2; ++s)
                Circle(0, j, s);
        }
        Paper();
        const std::vector<int> rows = CountPerPage(L"報告書-2.gfm#9");
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[0], standard == 2 ? 1 : 2);
        EXPECT_EQ(rows[1], 3);
    }
}

// A sheet body continues on the page of the cover soil's table with a spacer and the body check
// noted in the heading.
TEST_F(CaseTable, SheetBodyContinuesOnThePage) {
    r().m_Dam.m_nType = CPrmDam::TYPE_SHEET;
    AllCircles();
    const std::vector<std::wstring> blocks = Paper();
    EXPECT_EQ(blocks[0], L"Gyokan.gfm#1");
    EXPECT_EQ(blocks[1], L"報告書-3.gfm#11");
    EXPECT_EQ(Slot(5), L"(堤体照査)");
    StartWord();
    c.CalcListReportWord();
    EXPECT_EQ(WordNames()[0], L"Ｇｙｏｋａｎ＿１");
    EXPECT_EQ(word->blocks[0].fields.at(L"付帯"), L"(堤体照査)");
}

// Word: the table, the detail with its headings, pictures of every pattern and slope handed over,
// the bars of a slope without a circle, and a break when three rows fill the page.
TEST_F(CaseTable, WordDetail) {
    P(1).m_nQuake = 0;
    P(2).m_nNormal = 0;
    P(3).m_nNormal = 0;
    P(3).m_nQuake = 0;
    P(4).m_nNormal = 0;
    Circle(0, 0, 0);
    Circle(1, 0, 0, 1.2049);
    Circle(0, 0, 1);
    Circle(0, 1, 0);
    Circle(1, 2, 1, 1.5, UNDEF_VALUE, UNDEF_VALUE);
    for (int slot = FIGURE_SLOT_CASE; slot < FIGURE_SLOT_SEEPAGE; ++slot)
        c.m_Figures[static_cast<size_t>(slot)] = {1, 2};
    StartWord();
    c.CalcListReportWord();
    EXPECT_EQ(WordNames(),
              (std::vector<std::wstring>{
                  T_Word::kPageBreak, L"Ｒｅｐｏｒｔ＿５＿ＭＡＩＮ", L"Ｒｅｐｏｒｔ＿５＿ＨＥＡＤ０",
                  L"Ｒｅｐｏｒｔ＿５＿３", L"Ｒｅｐｏｒｔ＿５＿１", L"Ｒｅｐｏｒｔ＿５＿２",
                  L"Ｒｅｐｏｒｔ＿５＿２", L"Ｇｙｏｋａｎ＿２", L"Ｒｅｐｏｒｔ＿６", L"Ｒｅｐｏｒｔ＿６＿１",
                  L"Ｒｅｐｏｒｔ＿７＿０＿０", L"Ｒｅｐｏｒｔ＿７＿０＿１", T_Word::kPageBreak,
                  L"Ｒｅｐｏｒｔ＿６＿１", L"Ｒｅｐｏｒｔ＿７＿１＿０", L"Ｒｅｐｏｒｔ＿６＿１",
                  L"Ｒｅｐｏｒｔ＿７＿２＿１"}));
    ExpectWordBlocksIn("Report");
    const CWordBlockRecord* first = LastWordBlock(L"Ｒｅｐｏｒｔ＿７＿０＿０");
    EXPECT_EQ(first->fields.at(L"ケース名"), L"①解析ケース：完成直後");
    EXPECT_EQ(first->fields.at(L"下Ｆｓ"), L"1.20");
    EXPECT_EQ(first->fields.at(L"上Ｒ"), L"15.250");
    EXPECT_EQ(first->pictures.at(L"case0上常"), 2u);
    const CWordBlockRecord* quake = LastWordBlock(L"Ｒｅｐｏｒｔ＿７＿０＿１");
    EXPECT_EQ(quake->fields.at(L"下Ｆｓ"), L"―  ");
    EXPECT_EQ(quake->fields.at(L"計算時２"), L"地震時");
    const CWordBlockRecord* third = LastWordBlock(L"Ｒｅｐｏｒｔ＿７＿２＿１");
    EXPECT_EQ(third->fields.at(L"ケース名"), L"③解析ケース：設計洪水位");
    EXPECT_EQ(third->fields.at(L"下抵抗力"), L"");
    // Every case picture went over, printed or not.
    for (int slot = FIGURE_SLOT_CASE; slot < FIGURE_SLOT_CASE + 5 * 6; ++slot) {
        const int pattern = (slot - FIGURE_SLOT_CASE) / 6;
        const int side = (slot - FIGURE_SLOT_CASE) / 2 % 3;
        if (side < 2) {
            EXPECT_TRUE(c.m_Figures[static_cast<size_t>(slot)].empty()) << pattern << " " << side;
        }
    }
    // The table row without a downstream value uses the ideographic placeholder.
    EXPECT_EQ(LastWordBlock(L"Ｒｅｐｏｒｔ＿５＿１")->fields.at(L"下流"), L"-　　");
}

// Ten flagged states leave room for one figure row less on the table's page in Word.
TEST_F(CaseTable, WordBudgetFromTheFlaggedStates) {
    for (int flaggedOff : {0, 1}) {
        Standard(0);
        if (flaggedOff) P(4).m_nNormal = 0;  // 9 flagged states
        circles.clear();
        for (int side = 0; side < 2; ++side)
            r().GetRepMesh(side)->InitSelect();
        Circle(0, 0, 0);
        Circle(0, 0, 1);
        StartWord();
        c.CalcListReportWord();
        const std::vector<std::wstring> names = WordNames();
        const auto breaks = std::count(names.begin(), names.end(), std::wstring(T_Word::kPageBreak));
        // The table's own break, and with 10 states one after the second figure row (a third row
        // would follow on the next page).
        EXPECT_EQ(breaks, flaggedOff ? 1 : 2);
    }
}

}  // namespace ccasereportcasetabletest
