// The edits of the stages accept exactly what the check before a run accepts.
#include <gtest/gtest.h>

#include "core/model/CRounding.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/ExpEditRules.h"
#include "stage/controls/InputRangeControls.h"

TEST(InputRangeControls, AnEditLetsThroughWhatTheCheckAccepts) {
    CRounding rounding;
    rounding.m_nDigitPhi = 3;
    struct Row {
        InputField field;
        const wchar_t* accepted;
        const wchar_t* refused;
    };
    const Row rows[] = {
        {InputField::PhiDash, L"89.999", L"90"},    {InputField::GammaT, L"0.01", L"0"},
        {InputField::SliceWidth, L"0.01", L"0.00"}, {InputField::RequiredFs, L"99.99", L"100"},
        {InputField::SeismicShare, L"100", L"101"}, {InputField::DesignKh, L"0.99", L"1.00"},
        {InputField::GammaW, L"0.001", L"0"},       {InputField::Lu, L"1", L"1.001"},
    };
    for (const Row& row : rows) {
        CExpEdit edit;
        ApplyInputRange(edit, row.field, &rounding);
        const int i = static_cast<int>(row.field);
        EXPECT_EQ(ExpEditValidate(edit.mode, row.accepted, edit.minValue, edit.maxValue, edit.decimals),
                  ExpEditCheck::Ok)
            << i;
        EXPECT_NE(ExpEditValidate(edit.mode, row.refused, edit.minValue, edit.maxValue, edit.decimals),
                  ExpEditCheck::Ok)
            << i;
        EXPECT_EQ(CheckInputRange(row.field, edit.minValue), RangeCheck::Ok) << i;
        EXPECT_EQ(CheckInputRange(row.field, edit.maxValue), RangeCheck::Ok) << i;
    }
    EXPECT_EQ(InputRangeDecimals(InputField::PhiDash, &rounding), 3);
    EXPECT_EQ(InputRangeDecimals(InputField::PhiDash, nullptr), 1);
    EXPECT_EQ(InputRangeDecimals(InputField::GammaT, &rounding), 2);
}
