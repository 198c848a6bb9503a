/*
 * Tests CReg, which holds the draw, print, liquid, CAD and view settings together. The constructor
 * gives only the CAD defaults. Default resets every member, and both copy construction and
 * assignment carry every member across.
 */
#include "core/model/CReg.h"

#include <gtest/gtest.h>

#include "tests/core/model/RecordArchiveHelpers.h"

namespace cregtest {

TEST(CReg, ConstructorSetsCadDefaultsOnly) {
    const CReg reg;
    // Storing both objects with version 37 and comparing the bytes checks every stored CAD field
    // at once.
    EXPECT_EQ(StoreRecord(reg.m_CadSetting, 37), StoreRecord(CCadSetting(), 37));
    EXPECT_EQ(reg.m_RefDraw.m_nFontSize, 0);  // waits for Default
}

TEST(CReg, DefaultSetsEveryMember) {
    CReg reg;
    reg.m_CadSetting.m_nScale = 8;
    reg.m_CadSetting.m_Layer[3].m_strLayer = L"X";
    reg.m_RefLiquid.m_dFsLevel[0] = 5.0;
    // Each member is changed first, so the checks below show that Default overwrote it rather than
    // found it already at its default.
    reg.ResetCurrentView(2, 6);
    reg.m_RefDraw.m_nSliceInfo[4] = 1;
    reg.Default();

    CRefDraw draw;
    draw.Default(true);
    EXPECT_TRUE(reg.m_RefDraw.IsSame(&draw));
    EXPECT_EQ(reg.m_RefDraw.m_nSliceInfo[0], 1);
    for (int i = 1; i < CRefDraw::SLICE_INFO_COUNT; ++i)
        EXPECT_EQ(reg.m_RefDraw.m_nSliceInfo[i], 0) << i;
    EXPECT_EQ(reg.m_RefDraw.m_dTextAway, 1.3);
    EXPECT_EQ(reg.m_RefPrint.m_nItemOption[13], 1);
    EXPECT_EQ(reg.m_RefLiquid.m_dFsLevel[0], 1.0);
    EXPECT_EQ(StoreRecord(reg.m_CadSetting, 37), StoreRecord(CCadSetting(), 37));
    EXPECT_EQ(reg.m_ViewCondition.m_nStandard, 0);
    EXPECT_EQ(reg.m_ViewCondition.m_nPattern, 0);
}

TEST(CReg, CopyTakesEveryMember) {
    CReg a;
    a.Default();
    a.m_RefDraw.m_nFontSize = 12;
    a.m_RefPrint.m_nCalcCase[63] = 1;
    a.m_RefLiquid.m_dSinkRatio[3] = 0.9;
    a.m_CadSetting.m_strTitle = L"題";
    a.m_CadSetting.m_Layer[2].m_nLayerID[0] = 5;
    a.ResetCurrentView(1, 3);

    // Pass 0 goes through a constructed copy, and pass 1 through plain assignment into an existing
    // CReg.
    for (int assign = 0; assign < 2; ++assign) {
        CReg b;
        if (assign == 1)
            b = a;
        else
            b = CReg(a);
        EXPECT_TRUE(b.m_RefDraw.IsSame(&a.m_RefDraw));
        EXPECT_EQ(b.m_RefDraw.m_nFontSize, 12);
        // Flag 63 is standard 2, pattern 6, side 1, so this finds the flag copied from a.
        EXPECT_TRUE(b.m_RefPrint.IsPrintCalcCase(2, 6, 1));
        EXPECT_EQ(b.m_RefLiquid.m_dSinkRatio[3], 0.9);
        EXPECT_EQ(b.m_CadSetting.m_strTitle, L"題");
        EXPECT_EQ(b.m_CadSetting.m_Layer[2].m_nLayerID[0], 5);
        EXPECT_EQ(b.m_ViewCondition.m_nStandard, 1);
        EXPECT_EQ(b.m_ViewCondition.m_nPattern, 3);
    }
}

}  // namespace cregtest
