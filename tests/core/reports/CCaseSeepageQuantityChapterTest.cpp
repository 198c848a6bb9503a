// The seepage-quantity chapter: the allowable seepage per day, the variant by body type, angle
// and permeability ratio, and the comparison.
#include <gtest/gtest.h>

#include <string>

#include "tests/core/reports/ChapterTestSupport.h"

namespace ccaseseepagequantitychaptertest {

using chapter_test::Blocks;

// Builds a block id of the seepage form from its number; for example S(L"1") names block 1.
std::wstring S(const wchar_t* id) {
    return std::wstring(L"5_浸透量の検討.gfm#") + id;
}

struct Seepage : chapter_test::ChapterTest {
    // The pattern of the given standard whose print values the chapter shows; index maps standards
    // 0, 1 and 2 to patterns 1, 0 and 2, so standard must be 0 to 2.
    CALCPATTERN& Full(int standard) {
        static const int index[] = {1, 0, 2};
        return *c.m_PrmResult.m_Calc.GetPattern(standard, index[standard]);
    }
    // Gives all three standards the same automatic-line pattern values, so the standard alone
    // chooses the blocks.
    void SetUp() override {
        ChapterTest::SetUp();
        for (int standard = 0; standard < 3; ++standard) {
            PRINTPATTERN& p = Full(standard).m_Print;
            Full(standard).m_nAutoLine = 1;
            p.m_dValue[PRINTPATTERN::V_K1] = 1e-5;
            // Printed at three decimals: 1.2346 shows as 1.235.
            p.m_dValue[PRINTPATTERN::V_Y0] = 1.2346;
            p.m_dValue[PRINTPATTERN::V_A] = 3.5;
            p.m_dValue[PRINTPATTERN::V_ALPHA] = 30.0;
            p.m_dQ = 1.2e-7;
            // 1.2e-7 × 86400 = 0.010368, which shows as 0.010.
            p.m_dQDay = 0.010368;
        }
        // An allowable flow of 60.0, which becomes qa = 0.864 per day.
        c.m_PrmResult.m_Calc.m_dAllowFlow = 60.0;
        Select(1, 0, 0);
    }
    // Clears m_bChapterPrinted first, so each of several Paper calls in one test prints the
    // chapter.
    Blocks Paper() {
        c.m_bChapterPrinted = false;
        BeginPaper();
        c.ShintouryouPrint();
        return EndPaper();
    }
};

TEST_F(Seepage, TheAllowableSeepageAndTheUniformVariantsByAngle) {
    // Alpha 30 picks block 1 and 29.99 below picks block 2, so 30 itself belongs to block 1.
    EXPECT_EQ(Paper(), (Blocks{S(L"0"), S(L"1")}));
    EXPECT_EQ(c.m_PrintStr[0], L"60.0");
    EXPECT_EQ(c.m_PrintStr[1], L"0.864");  // 60 / 1000 × 1440 / 100
    EXPECT_EQ(c.m_PrintStr[2], L"1.000E-5");
    EXPECT_EQ(c.m_PrintStr[3], L"1.235");
    EXPECT_EQ(c.m_PrintStr[4], L"1.200E-7");
    EXPECT_EQ(c.m_PrintStr[5], L"0.010");
    EXPECT_EQ(c.m_PrintStr[6], L"≦");
    EXPECT_EQ(c.m_PrintStr[8], L"OK");

    Full(0).m_Print.m_dValue[PRINTPATTERN::V_ALPHA] = 29.99;
    EXPECT_EQ(Paper(), (Blocks{S(L"0"), S(L"2")}));
    // Block 2 also prints a and alpha, so Q moves from slot 4 to slot 5 and the verdict from slot
    // 8 to slot 9.
    EXPECT_EQ(c.m_PrintStr[3], L"3.500");
    EXPECT_EQ(c.m_PrintStr[4], L"29.99");
    EXPECT_EQ(c.m_PrintStr[5], L"1.200E-7");
    EXPECT_EQ(c.m_PrintStr[9], L"OK");

    // Q equal to qa passes; above it fails.
    Full(0).m_Print.m_dQDay = 0.864;
    Paper();
    EXPECT_EQ(c.m_PrintStr[7], L"≦");
    EXPECT_EQ(c.m_PrintStr[9], L"OK");
    Full(0).m_Print.m_dQDay = 0.8641;
    Paper();
    EXPECT_EQ(c.m_PrintStr[7], L"＞");
    EXPECT_EQ(c.m_PrintStr[9], L"OUT");

    c.m_bChapterPrinted = false;
    CRecordingWord& w = BeginWord();
    c.ShintouryouWord();
    // Word uses the last Q, 0.8641, so its comparison block says OUT.
    EXPECT_EQ(WordNames(w), (Blocks{L"Ｑｕｏｒ＿ＳＨＩＮＴＯ", L"Ｇｙｏｋａｎ＿２",
                                    L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿２", L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿２＿２"}));
    EXPECT_EQ(w.blocks[0].fields.at(L"Ｑａ秒"), L"60.0");
    EXPECT_EQ(w.blocks[0].fields.at(L"Ｑａ"), L"0.864");
    EXPECT_EQ(w.blocks[3].fields.at(L"Ｑａ"), L"0.864");
    EXPECT_EQ(w.blocks[3].fields.at(L"判定"), L"OUT");
    EXPECT_EQ(w.blocks[3].fields.at(L"ｋａｓｉｎｔａｎ"), L"1.200E-7");
}

TEST_F(Seepage, BodyTypeAndPermeabilityRatioChooseTheZonedVariant) {
    CPrmSoil& soil = c.m_PrmResult.m_Soil;
    soil.m_dK2 = 9.99e-4;
    soil.m_dK1 = 1e-4;
    c.m_PrmResult.m_Dam.m_nType = CPrmDam::TYPE_SLOPE;
    EXPECT_EQ(Paper(), (Blocks{S(L"0"), S(L"1")}));
    soil.m_dK2 = 1e-3;
    EXPECT_EQ(Paper(), (Blocks{S(L"0"), S(L"3")}));
    EXPECT_EQ(c.m_PrintStr[4], L"1.200E-7");
    EXPECT_EQ(c.m_PrintStr[8], L"OK");
    // The central zone always takes the uniform variants.
    c.m_PrmResult.m_Dam.m_nType = CPrmDam::TYPE_CENTER;
    EXPECT_EQ(Paper(), (Blocks{S(L"0"), S(L"1")}));
    // The sheet body compares k2 with the sheet's equivalent permeability.
    c.m_PrmResult.m_Dam.m_nType = CPrmDam::TYPE_SHEET;
    // Against the sheet's 1e-4, k2 = 1e-3 is again a ratio of 10, so block 3 is used.
    soil.m_dKgEq = 1e-4;
    EXPECT_EQ(Paper(), (Blocks{S(L"0"), S(L"3")}));
    // The surface wall, a line entered by hand or an undefined flow print nothing.
    c.m_PrmResult.m_Dam.m_nType = CPrmDam::TYPE_FACEBLOCK;
    EXPECT_TRUE(Paper().empty());
    c.m_PrmResult.m_Dam.m_nType = CPrmDam::TYPE_UNIFORM;
    Full(0).m_nAutoLine = 0;
    EXPECT_TRUE(Paper().empty());
    Full(0).m_nAutoLine = 1;
    Full(0).m_Print.m_dQ = UNDEF_VALUE;
    EXPECT_TRUE(Paper().empty());
    Full(0).m_Print.m_dQ = 1.2e-7;
    // Turning off this calc-case flag alone also empties the chapter.
    Print().m_nCalcCase[CRefPrint::CalcCaseIndex(0, 1, 0, 0)] = 0;
    EXPECT_TRUE(Paper().empty());
}

TEST_F(Seepage, TheOtherStandardsUseTheirOwnBlocks) {
    struct Case {
        int standard;
        double alpha;
        double k2;
        const wchar_t* paper;
        const wchar_t* word;
    };
    // k2 > 0 switches the body to the slope type; with k1 = 0.1 set below, k2 = 1.0 is a ratio of
    // 10. Standard 1 takes different blocks for alpha 35 and alpha 20.
    const Case cases[] = {
        {1, 35, 0, L"8", L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿Ｇｅｎｅｒａｌ＿２"},
        {1, 20, 0, L"9", L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿ＢＡＳＩＮ＿２＿２"},
        {2, 20, 0, L"4", L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿ＤＡＭ＿２＿２"},
        {2, 20, 1.0, L"10", L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿Ｇｅｎｅｒａｌ＿３"},
        {1, 20, 1.0, L"10", L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿Ｇｅｎｅｒａｌ＿３"},
    };
    c.m_PrmResult.m_Soil.m_dK1 = 0.1;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.paper);
        c.m_PrmResult.m_Reference.m_nStandard = k.standard;
        // The case that gets selected depends on the standard.
        Select(k.standard == 1 ? 0 : 2, 1, 1);
        c.m_PrmResult.m_Dam.m_nType = k.k2 > 0 ? CPrmDam::TYPE_SLOPE : CPrmDam::TYPE_UNIFORM;
        c.m_PrmResult.m_Soil.m_dK2 = k.k2;
        Full(k.standard).m_Print.m_dValue[PRINTPATTERN::V_ALPHA] = k.alpha;
        // The other standards open with block 7 instead of block 0.
        EXPECT_EQ(Paper(), (Blocks{S(L"7"), S(k.paper)}));
        c.m_bChapterPrinted = false;
        CRecordingWord& w = BeginWord();
        c.ShintouryouWord();
        EXPECT_EQ(WordNames(w), (Blocks{L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿Ｇｅｎｅｒａｌ", L"Ｇｙｏｋａｎ＿２",
                                        L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿２", k.word}));
    }
}

}  // namespace ccaseseepagequantitychaptertest
