// The settlement chapter: the ratio chosen by the smallest liquefaction Fs of both slopes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/core/reports/ChapterTestSupport.h"

namespace ccasesettlementchaptertest {

using chapter_test::Blocks;

struct Settlement : chapter_test::ChapterTest {
    // One circle per slope, 0 upstream and 1 downstream; as members they outlive every SetSelect
    // call that points at them.
    CRepPoint circles[2];
    void SetUp() override {
        ChapterTest::SetUp();
        Select(4, 0, 1);
        // A body height of 12 m, printed as 12.000 and multiplied by the ratio.
        c.m_PrmResult.m_Dam.m_Body.Hc = 12.0;
    }
    // An undefined fs removes that slope's selection, so that side has no minimum.
    void SetFs(int side, double fs) {
        circles[side].values[CRepPoint::VALUE_FS][4][1] = fs;
        c.m_PrmResult.m_Mesh[side].SetSelect(4, 1, IsValidValue(fs) ? &circles[side] : nullptr);
    }
};

TEST_F(Settlement, TheRatioFollowsTheSmallestFsOfBothSlopes) {
    struct Case {
        double up, down;
        const wchar_t* block;
        const wchar_t* fs;
        const wchar_t* ratio;
        const wchar_t* settlement;  // 12 m × ratio
    };
    // The smaller Fs of the two slopes, rounded to three decimals, picks the ratio: 0.92 and 1.0
    // give 0.25, 0.8 gives 0.50, 0.6 gives 0.75, and 1.001 gives block 15 with no ratio.
    const Case cases[] = {
        {0.92, UNDEF_VALUE, L"14", L"0.920", L"0.25", L"3.000"},
        {1.0, 1.2, L"14", L"1.000", L"0.25", L"3.000"},
        {1.2, 1.001, L"15", L"1.001", nullptr, nullptr},
        {0.8, 0.95, L"14", L"0.800", L"0.50", L"6.000"},
        {UNDEF_VALUE, 0.6, L"14", L"0.600", L"0.75", L"9.000"},
        {0.8004, 0.9, L"14", L"0.800", L"0.50", L"6.000"},  // rounded to 0.800 first
        {0.61, 0.6001, L"14", L"0.600", L"0.75", L"9.000"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fs);
        SetFs(0, k.up);
        SetFs(1, k.down);
        c.m_bChapterPrinted = false;
        BeginPaper();
        c.TinkaryouPrint();
        EXPECT_EQ(EndPaper(), Blocks{std::wstring(L"5_浸透量の検討.gfm#") + k.block});
        EXPECT_EQ(c.m_PrintStr[10], k.fs);
        c.m_bChapterPrinted = false;
        CRecordingWord& w = BeginWord();
        c.TinkaryouWord();
        WordNames(w);
        ASSERT_EQ(w.blocks.size(), 1u);
        EXPECT_EQ(w.blocks[0].fields.at(L"Ｆｓ"), k.fs);
        // Without a ratio, only the Fs is filled, in TINKA_2.
        if (k.ratio == nullptr) {
            EXPECT_EQ(w.blocks[0].name, L"Ｑｕｏｒ＿ＴＩＮＫＡ＿２");
            continue;
        }
        EXPECT_EQ(c.m_PrintStr[11], L"12.000");
        EXPECT_EQ(c.m_PrintStr[12], k.ratio);
        EXPECT_EQ(c.m_PrintStr[13], k.settlement);
        EXPECT_EQ(w.blocks[0].name, L"Ｑｕｏｒ＿ＴＩＮＫＡ＿１");
        EXPECT_EQ(w.blocks[0].fields.at(L"沈下量"), k.settlement);
    }
}

TEST_F(Settlement, NothingWithoutAMinimumOrWithoutTheLiquefactionPatternSelected) {
    // Neither slope has a minimum here, so nothing prints.
    c.m_bChapterPrinted = true;
    BeginPaper();
    c.TinkaryouPrint();
    EXPECT_TRUE(EndPaper().empty());
    SetFs(0, 0.7);
    // An Fs of 0.7 exists, but this pattern's calc-case flag is off, so both paper and Word stay
    // empty.
    Print().m_nCalcCase[CRefPrint::CalcCaseIndex(0, 4, 0, 1)] = 0;
    BeginPaper();
    c.TinkaryouPrint();
    EXPECT_TRUE(EndPaper().empty());
    CRecordingWord& w = BeginWord();
    c.TinkaryouWord();
    EXPECT_TRUE(w.blocks.empty());
    // Rounding off: 0.8004 is above 0.8.
    Select(4, 1, 0);
    c.m_PrmResult.m_Rounding.m_nEnableRound = 0;
    SetFs(0, 0.8004);
    c.m_bChapterPrinted = false;
    BeginPaper();
    c.TinkaryouPrint();
    EndPaper();
    // The unrounded 0.8004 lands in the 0.25 band, where the rounded 0.800 got 0.50.
    EXPECT_EQ(c.m_PrintStr[12], L"0.25");
}

}  // namespace ccasesettlementchaptertest
