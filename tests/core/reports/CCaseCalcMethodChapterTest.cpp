// The calculation-method chapter: the fixed blocks chosen by the design standard and the options,
// the liquefaction blocks, and the tension crack with its table.
#include <gtest/gtest.h>

#include <string>

#include "tests/core/reports/ChapterTestSupport.h"

namespace ccasecalcmethodchaptertest {

using chapter_test::Blocks;

// M names a paper block of the method form, W names a Word block, and kBreak is the Word page
// break. It sits where the paper lists put "|".
std::wstring M(const wchar_t* id) {
    return std::wstring(L"3_安定計算手法.gfm#") + id;
}
std::wstring W(const wchar_t* tail) {
    return std::wstring(L"Ｑｕｏｒ＿ｃａｌｃｍｅｔｈｏｄ＿") + tail;
}
const std::wstring kBreak = L"ＳｅｔＲｅｔｕｒｎ";

struct CalcMethod : chapter_test::ChapterTest {
    // Setting the drawdown weight to 1 keeps block 15 out of the first expectation. Setting β to 1
    // gives the "β considered" case.
    void SetUp() override {
        ChapterTest::SetUp();
        c.m_PrmResult.m_Calc.m_nDownWeight = 1;
        c.m_PrmResult.m_Soil.m_nBeta = 1;
    }
    Blocks Paper() {
        // Both helpers clear m_bChapterPrinted, so each call lays out the chapter from its start.
        c.m_bChapterPrinted = false;
        BeginPaper();
        c.CalcMethodPrint();
        return EndPaper();
    }
    Blocks Word() {
        c.m_bChapterPrinted = false;
        CRecordingWord& w = BeginWord();
        c.CalcMethodWord();
        return WordNames(w);
    }
};

TEST_F(CalcMethod, TheBlocksFollowTheStandardAndTheOptions) {
    // Standard 0, β considered, effective stress: 0 | 2 5 | 6 | 7.
    EXPECT_EQ(Paper(), (Blocks{M(L"0"), L"|", M(L"2"), M(L"5"), L"|", M(L"6"), L"|", M(L"7")}));
    EXPECT_EQ(SlotText(M(L"2"), 0, 0), L"完成直後で貯水が行われていないとき");
    EXPECT_EQ(Word(), (Blocks{W(L"１"), kBreak, W(L"２"), W(L"２＿３"), kBreak, W(L"３"), kBreak, W(L"４")}));

    // Loads, total stress for the completion pattern and no β: 1 after 0, 3 and then 4; W' 0: 15.
    c.m_PrmResult.m_Load.m_Load[0].use = 1;
    c.m_PrmResult.m_Calc.m_Pattern0[0].m_nStrength = 1;
    c.m_PrmResult.m_Soil.m_nBeta = 0;
    c.m_PrmResult.m_Calc.m_nDownWeight = 0;
    EXPECT_EQ(Paper(), (Blocks{M(L"0"), M(L"1"), L"|", M(L"2"), M(L"3"), M(L"4"), L"|", M(L"6"), L"|",
                               M(L"7"), L"|", M(L"15")}));
    EXPECT_EQ(Word(), (Blocks{W(L"１"), W(L"１＿１"), kBreak, W(L"２"), W(L"２＿１"), W(L"２＿２"), kBreak,
                              W(L"３"), kBreak, W(L"４"), kBreak, W(L"８")}));

    // Standard 1: the construction text, no drawdown block; its completion has no total stress.
    c.m_PrmResult.m_Reference.m_nStandard = 1;
    // Standard 1 also prints no block 7 or 15, so restoring the drawdown weight changes no block
    // here. Word shows ２＿ＢＡＳＩＮ where standard 0 had ２.
    c.m_PrmResult.m_Calc.m_nDownWeight = 1;
    EXPECT_EQ(Paper(), (Blocks{M(L"0"), M(L"1"), L"|", M(L"2"), M(L"4"), L"|", M(L"6")}));
    EXPECT_EQ(SlotText(M(L"2"), 0, 0), L"建設直後で貯水が行われていないとき");
    EXPECT_EQ(Word(),
              (Blocks{W(L"１"), W(L"１＿１"), kBreak, W(L"２＿ＢＡＳＩＮ"), W(L"２＿２"), kBreak, W(L"３")}));

    // Standard 2: the completion pattern is pattern 4.
    c.m_PrmResult.m_Reference.m_nStandard = 2;
    // Under standard 2 the strength option is read from m_Pattern2[4]; it brings in block 3 but
    // not block 4.
    c.m_PrmResult.m_Calc.m_Pattern2[4].m_nStrength = 1;
    c.m_PrmResult.m_Soil.m_nBeta = 1;
    EXPECT_EQ(Paper(), (Blocks{M(L"0"), M(L"1"), L"|", M(L"2"), M(L"3"), L"|", M(L"6"), L"|", M(L"7")}));
}

TEST_F(CalcMethod, TheLiquefactionBlocksFollowTheInputMode) {
    Select(4, 1, 1);
    const wchar_t* paper[] = {L"8", L"9", L"10"};
    const wchar_t* word[] = {L"５", L"５ＦＬ", L"５Ｌｕ"};
    // Each liquefaction input mode picks its own paper and Word block. The sinking block (13 or
    // ５Ｓｉｎｋ) and, after a break, block 11 or ７ follow in every mode.
    for (int mode = 0; mode < 3; ++mode) {
        c.m_PrmCalc.m_nLiquidMethod = mode;
        const Blocks b = Paper();
        EXPECT_EQ(Blocks(b.end() - 5, b.end()), (Blocks{L"|", M(paper[mode]), M(L"13"), L"|", M(L"11")}));
        const Blocks w = Word();
        EXPECT_EQ(Blocks(w.end() - 5, w.end()),
                  (Blocks{kBreak, W(word[mode]), W(L"５Ｓｉｎｋ"), kBreak, W(L"７")}));
    }
}

TEST_F(CalcMethod, TheTensionCrackPrintsWhetherOrNotLiquefactionIsSelected) {
    // With crack mode 1 and no liquefaction selected, block 12 prints alone on its page and
    // carries the depth as 1.500.
    c.m_PrmCalc.m_nCrackMode = 1;
    c.m_PrmCalc.m_dCrackDepth = 1.5;
    c.m_PrmResult.m_Calc.m_nCrackMode = 1;
    Blocks b = Paper();
    EXPECT_EQ(Blocks(b.end() - 4, b.end()), (Blocks{L"|", M(L"12"), L"|", M(L"11")}));
    EXPECT_EQ(SlotText(M(L"12"), 0, 1), L"1.500");
    Blocks w = Word();
    EXPECT_EQ(Blocks(w.end() - 4, w.end()), (Blocks{kBreak, W(L"６"), kBreak, W(L"７")}));

    // A crack line: after the RL blocks 8 rows a column pair, 3 × 8 = 24 points start a new page.
    Select(4, 0, 0);
    c.m_PrmCalc.m_nLiquidMethod = 0;
    c.m_PrmCalc.m_nCrackMode = 2;
    c.m_PrmResult.m_Calc.m_nCrackMode = 2;
    CDPoly& line = c.m_PrmResult.m_Calc.m_CrackLine;
    for (int i = 0; i < 23; ++i)
        line.AddNew(1.0 * i, 2.0);
    // With 23 points the crack table (複数表 blocks) still follows blocks 8, 13 and 14 on the same
    // page.
    b = Paper();
    EXPECT_EQ(Blocks(b.end() - 18, b.end() - 12),
              (Blocks{M(L"8"), M(L"13"), M(L"14"), L"Gyokan.gfm#1", L"複数表.gfm#4", L"複数表.gfm#5"}));
    // The 24th point moves the table behind a page break, headed by Gyokan.gfm#0 and table blocks
    // #0 and #1, and closes it with #6 before the last page.
    line.AddNew(23.0, 2.0);
    b = Paper();
    const Blocks tail(b.end() - 32, b.end() - 26);
    EXPECT_EQ(tail, (Blocks{M(L"13"), M(L"14"), L"|", L"Gyokan.gfm#0", L"複数表.gfm#0", L"複数表.gfm#1"}));
    EXPECT_EQ(Blocks(b.end() - 3, b.end()), (Blocks{L"複数表.gfm#6", L"|", M(L"11")}));
    w = Word();
    // In Word the arbitrary-crack block is likewise followed by a page break.
    EXPECT_EQ(w[w.size() - 29], W(L"６任意"));
    EXPECT_EQ(w[w.size() - 28], kBreak);
}

}  // namespace ccasecalcmethodchaptertest
