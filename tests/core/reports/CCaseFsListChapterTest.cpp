// The safety-factor list: rows by side, eight rows a page, the break in the middle of a pattern
// and the liquefaction pattern on a full page.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/core/reports/ChapterTestSupport.h"

namespace ccasefslistchaptertest {

using chapter_test::Blocks;

const std::wstring kForm = L"2_最小安全率一覧表.gfm#";

std::wstring F(const wchar_t* id) {
    return kForm + id;
}

struct FsList : chapter_test::ChapterTest {
    std::vector<std::unique_ptr<CRepPoint>> circles;

    // The minimum of (side, pattern, state): a circle with its sums, or only an Fs.
    void SetMin(int side, int p, int s, double fs, bool sums = true) {
        auto circle = std::make_unique<CRepPoint>();
        circle->centre = CDPoint(12.5, 40.25);
        circle->radius[p] = 18.0;
        if (sums) {
            circle->values[CRepPoint::VALUE_R][p][s] = 1234.567;
            circle->values[CRepPoint::VALUE_T][p][s] = 987.654;
        }
        circle->values[CRepPoint::VALUE_FS][p][s] = fs;
        c.m_PrmResult.m_Mesh[side].SetSelect(p, s, circle.get());
        circles.push_back(std::move(circle));
    }
    Blocks Paper() {
        BeginPaper();
        c.FsPrint();
        return EndPaper();
    }
};

TEST_F(FsList, RowsTakeTheBlockOfTheSidesTheyHold) {
    c.m_bChapterPrinted = false;
    EXPECT_TRUE(Paper().empty());  // no results: nothing, yet the chapter counts as printed
    EXPECT_TRUE(c.m_bChapterPrinted);

    SetMin(0, 0, 0, 1.23456);
    SetMin(1, 0, 0, 1.5);
    SetMin(1, 1, 1, 0.9);
    SetMin(0, 2, 0, 1.1, false);  // a minimum without sums: headings but no row
    c.m_bChapterPrinted = false;
    const Blocks b = Paper();
    EXPECT_EQ(b, (Blocks{F(L"0"), F(L"1"), F(L"2"), F(L"3"), F(L"1"), F(L"7"), F(L"3"), F(L"1")}));
    EXPECT_EQ(SlotText(F(L"1"), 0, 100), L"完成直後");
    EXPECT_EQ(SlotText(F(L"2"), 0, 101), L"常時");
    EXPECT_EQ(SlotText(F(L"2"), 0, 103), L"12.500");
    EXPECT_EQ(SlotText(F(L"2"), 0, 106), L"1.235");  // rounded with code 163
    EXPECT_EQ(SlotText(F(L"2"), 0, 107), L"1234.57");
    EXPECT_EQ(SlotText(F(L"2"), 0, 113), L"1.500");
    EXPECT_EQ(SlotText(F(L"7"), 0, 101), L"地震時");
    EXPECT_EQ(SlotText(F(L"7"), 0, 112), L"18.000");

    // Rounding off: the raw minimum with the Fs decimals.
    c.m_PrmResult.m_Rounding.m_nEnableRound = 0;
    Paper();
    EXPECT_EQ(SlotText(F(L"2"), 0, 106), L"1.235");
    c.m_PrmResult.m_Mesh[0].selectedFs[0][0] = 1.2344;
    c.m_PrmResult.m_Rounding.m_nEnableRound = 1;
    c.m_PrmResult.m_Rounding.m_nDigitFs = 2;
    Paper();
    EXPECT_EQ(SlotText(F(L"2"), 0, 106), L"1.23");

    CRecordingWord& w = BeginWord();
    c.m_bChapterPrinted = true;
    c.FsWord();
    EXPECT_EQ(WordNames(w),
              (Blocks{L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿２", L"Ｑｕｏｒ＿２＿１", L"Ｑｕｏｒ＿２＿２",
                      L"Ｇｙｏｋａｎ＿２", L"Ｑｕｏｒ＿２＿１", L"Ｑｕｏｒ＿２＿４", L"Ｇｙｏｋａｎ＿２",
                      L"Ｑｕｏｒ＿２＿１", L"Ｇｙｏｋａｎ＿２"}));
    EXPECT_EQ(w.blocks[2].fields.at(L"ケース名"), L"完成直後");
    EXPECT_EQ(w.blocks[3].fields.at(L"Ｆｓ２"), L"1.50");
    EXPECT_EQ(w.blocks[6].fields.at(L"計算"), L"地震時");
    EXPECT_EQ(w.blocks[6].fields.at(L"Ｘ"), L"");
}

// Standard 2: seven patterns; four rows in each of patterns 0 and 1 fill the page.
TEST_F(FsList, APageBreaksInTheMiddleOfAPatternBeforeADownstreamRow) {
    c.m_PrmResult.m_Reference.m_nStandard = 2;
    for (int p = 0; p < 2; ++p)
        for (int s = 0; s < 2; ++s) {
            SetMin(0, p, s, 1.4);
            SetMin(1, p, s, 1.4);
        }
    c.m_bChapterPrinted = false;
    Blocks b = Paper();
    EXPECT_EQ(engine.GetPageCount(), 1);  // four rows only
    for (int p = 2; p < 4; ++p)
        for (int s = 0; s < 2; ++s) {
            SetMin(0, p, s, 1.4);
            SetMin(1, p, s, 1.4);
        }
    SetMin(0, 4, 0, 1.3);
    SetMin(1, 4, 0, 1.3);
    b = Paper();
    // Eight rows of patterns 0-3; pattern 4 starts on a new page.
    EXPECT_EQ(engine.GetPageCount(), 2);
    Blocks second(std::find(b.begin(), b.end(), L"|"), b.end());
    EXPECT_EQ(second, (Blocks{L"|", L"Gyokan.gfm#0", F(L"1"), F(L"2"), F(L"3")}));

    // Patterns 0-2 give six rows; pattern 3 has two; the seventh and eighth rows fill the page
    // and pattern 4's second row breaks between its upstream and downstream parts.
    for (int p = 0; p < 7; ++p)
        for (int s = 0; s < 2; ++s)
            for (int side = 0; side < 2; ++side)
                c.m_PrmResult.m_Mesh[side].SetSelect(p, s, nullptr);
    for (int p = 0; p < 3; ++p)
        for (int s = 0; s < 2; ++s)
            if (!(p == 2 && s == 1)) SetMin(0, p, s, 1.4);
    // Rows so far: 0:2, 1:2, 2:1 = 5; pattern 3 both states = 7; pattern 4: row 8, then a break.
    SetMin(0, 3, 0, 1.4);
    SetMin(0, 3, 1, 1.4);
    SetMin(0, 4, 0, 1.3);
    SetMin(0, 4, 1, 1.2);
    SetMin(1, 4, 1, 1.25);
    b = Paper();
    Blocks tail(std::find(b.begin(), b.end(), L"|") - 2, b.end());
    EXPECT_EQ(tail, (Blocks{F(L"1"), F(L"6"), L"|", L"Gyokan.gfm#0", F(L"1"), F(L"2"), F(L"3")}));
    // The row taken to the new page keeps its upstream values.
    EXPECT_EQ(SlotText(F(L"2"), 0, 106), L"1.200");
    EXPECT_EQ(SlotText(F(L"2"), 0, 113), L"1.250");
    // A downstream side without a minimum never breaks the page in the middle of a pattern.
    c.m_PrmResult.m_Mesh[1].SetSelect(4, 1, nullptr);
    b = Paper();
    EXPECT_EQ(engine.GetPageCount(), 1);
    tail.assign(b.end() - 4, b.end());
    EXPECT_EQ(tail, (Blocks{F(L"1"), F(L"6"), F(L"6"), F(L"3")}));
}

// Standard 0: four patterns of two rows fill the page before the liquefaction pattern.
TEST_F(FsList, TheLiquefactionPatternNeverBecomesANinthRow) {
    for (int p = 0; p < 4; ++p)
        for (int s = 0; s < 2; ++s)
            SetMin(0, p, s, 1.4);
    SetMin(0, 4, 1, 0.95);
    c.m_PrmResult.m_Calc.m_Pattern0[4].m_nNormal = 0;
    const Blocks b = Paper();
    EXPECT_EQ(engine.GetPageCount(), 2);
    Blocks second(std::find(b.begin(), b.end(), L"|"), b.end());
    EXPECT_EQ(second, (Blocks{L"|", L"Gyokan.gfm#0", F(L"1"), F(L"6"), F(L"3")}));
    EXPECT_EQ(SlotText(F(L"1"), 4, 100), L"液状化時");
    EXPECT_EQ(SlotText(F(L"6"), 8, 101), L"液状化時");

    // With room on the page the rule keeps the pattern on it: six rows, then liquefaction.
    for (int s = 0; s < 2; ++s)
        c.m_PrmResult.m_Mesh[0].SetSelect(3, s, nullptr);
    Paper();
    EXPECT_EQ(engine.GetPageCount(), 1);
}

}  // namespace ccasefslistchaptertest
