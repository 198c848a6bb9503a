#include "core/model/CRefPrint.h"

#include <gtest/gtest.h>

TEST(CRefPrint, DefaultKeepsTheReportKind) {
    CRefPrint p;
    p.m_nReportKind = 3;
    p.m_nPageNum = 1;
    p.m_nSliceDetail = 1;
    p.m_nCalcCase[7] = 1;
    p.m_nSliceOption[2] = 1;
    p.Default();
    EXPECT_EQ(p.m_nReportKind, 3);
    EXPECT_EQ(p.m_nPageNum, 0);
    EXPECT_EQ(p.m_nSliceDetail, 0);
    for (int v : p.m_nItemOption)
        EXPECT_EQ(v, 1);
    for (int v : p.m_nCalcCase)
        EXPECT_EQ(v, 0);
    for (int v : p.m_nSliceOption)
        EXPECT_EQ(v, 0);
    p.SetResultReportFlag(0);
    for (int v : p.m_nItemOption)
        EXPECT_EQ(v, 0);
}

TEST(CRefPrint, CalculationCaseFlags) {
    // Standard 0 has 5 patterns, 1 has 4, 2 has 7: the 64 flags are used up exactly.
    EXPECT_EQ(CRefPrint::CalcCaseIndex(0, 0, 0, 0), 0);
    EXPECT_EQ(CRefPrint::CalcCaseIndex(0, 4, 1, 1), 19);
    EXPECT_EQ(CRefPrint::CalcCaseIndex(1, 0, 0, 0), 20);
    EXPECT_EQ(CRefPrint::CalcCaseIndex(2, 0, 0, 0), 36);
    EXPECT_EQ(CRefPrint::CalcCaseIndex(2, 6, 1, 1), 63);
    EXPECT_EQ(CRefPrint::CalcCaseIndex(0, 5, 0, 0), -1);
    EXPECT_EQ(CRefPrint::CalcCaseIndex(1, 4, 0, 0), -1);
    EXPECT_EQ(CRefPrint::CalcCaseIndex(3, 0, 0, 0), -1);
    EXPECT_EQ(CRefPrint::CalcCaseIndex(0, 0, 2, 0), -1);

    CRefPrint p;
    p.Default();
    p.m_nCalcCase[63] = 1;  // standard 2, pattern 6, earthquake, downstream
    EXPECT_TRUE(p.IsPrintCalcCase(2, 6, 1));
    EXPECT_FALSE(p.IsPrintCalcCase(2, 6, 0));
    EXPECT_TRUE(p.IsPrintCalcCase(2, 6));
    EXPECT_FALSE(p.IsPrintCalcCase(2, 5));
    p.m_nCalcCase[63] = 0;
    p.m_nCalcCase[62] = 1;  // upstream side counts too
    EXPECT_TRUE(p.IsPrintCalcCase(2, 6, 1));
    p.m_nCalcCase[20 + 3 * 4] = 1;  // standard 1, pattern 3, normal, upstream
    EXPECT_TRUE(p.IsPrintCalcCase(1, 3, 0));
    EXPECT_FALSE(p.IsPrintCalcCase(1, 4, 0));
    EXPECT_FALSE(p.IsPrintCalcCase(5, 0));
    EXPECT_FALSE(p.IsPrintCalcCase(-1, 0, 0));
}
