// The edits of the stages accept exactly what the check before a run accepts.
#include <gtest/gtest.h>

#include "core/model/CRounding.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/ExpEditRules.h"
#include "stage/controls/InputRangeControls.h"
#include "tests/stage/FakeUiService.h"

namespace inputrangecontrolstest {

// For each field, ApplyInputRange sets the edit's mode, bounds and decimals. Those settings must
// accept a value on the edge and refuse the next one past it, and CheckInputRange must accept both
// stored bounds.
TEST(InputRangeControls, AnEditLetsThroughWhatTheCheckAccepts) {
    CRounding rounding;
    // PhiDash takes its decimals from this setting, 3, and falls back to 1 with no CRounding;
    // GammaT keeps its own 2, as the checks below show.
    rounding.m_nDigitPhi = 3;
    struct Row {
        InputField field;
        const wchar_t* accepted;
        const wchar_t* refused;
    };
    // Each pair straddles a bound, for example 0.01 accepted and 0 refused for GammaT, so moving a
    // bound by one step makes the test fail.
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
        // The edit's own min and max pass the run-time check, so values at the ends of what the
        // edit allows are never refused later.
        EXPECT_EQ(CheckInputRange(row.field, edit.minValue), RangeCheck::Ok) << i;
        EXPECT_EQ(CheckInputRange(row.field, edit.maxValue), RangeCheck::Ok) << i;
    }
    EXPECT_EQ(InputRangeDecimals(InputField::PhiDash, &rounding), 3);
    EXPECT_EQ(InputRangeDecimals(InputField::PhiDash, nullptr), 1);
    EXPECT_EQ(InputRangeDecimals(InputField::GammaT, &rounding), 2);
}

// A grid column takes the field's bounds and either the given decimals or the field's own; a
// whole-number field becomes an integer column.
TEST(InputRangeControls, AGridColumnLetsThroughWhatTheCheckAccepts) {
    CRounding rounding;
    rounding.m_nDigitPhi = 3;
    CSpreadGrid grid;
    grid.SetMaxCols(3);
    grid.SetMaxRows(2);
    // Column 1 fixes its decimals at 2 whatever the rounding, while column 2 goes through the
    // rounding setting and gets 3.
    ApplyInputRangeColumn(grid, 1, InputField::PhiDash, 2);
    // Row ALL applies the settings to every row of the current column.
    grid.Row = CSpreadGrid::ALL;
    grid.Col = 2;
    ApplyInputRange(grid, InputField::PhiDash, &rounding);
    grid.Col = 3;
    ApplyInputRange(grid, InputField::SeismicShare);

    struct Cell {
        int col;
        CSpreadGrid::CellType type;
        int decimals;
        const wchar_t* accepted;
        const wchar_t* refused;
    };
    const Cell cells[] = {
        {1, CSpreadGrid::TypeFloat, 2, L"89.99", L"90"},
        {2, CSpreadGrid::TypeFloat, 3, L"89.999", L"90"},
        {3, CSpreadGrid::TypeInteger, -1, L"100", L"101"},
    };
    // A decimals value of -1 marks the integer column, where no float decimals are checked.
    for (const Cell& cell : cells) {
        for (int row = 1; row <= 2; ++row) {
            grid.Col = cell.col;
            grid.Row = row;
            EXPECT_EQ(grid.GetCellType(), cell.type) << cell.col;
            if (cell.decimals >= 0) {
                EXPECT_EQ(grid.GetTypeFloatDecimals(), cell.decimals) << cell.col;
            }
        }
        grid.SetActiveCell(cell.col, 1);
        // A fresh service for each cell, so its message box count starts at zero.
        FakeUiService ui;
        // Two lines paste into rows 1 and 2 from the active cell. The out-of-range second line is
        // left empty and raises a message box through the fake service.
        grid.PasteText(std::wstring(cell.accepted) + L"\n" + cell.refused);
        // The refused value is said once.
        ASSERT_EQ(ui.boxes.size(), 1) << cell.col;
        EXPECT_TRUE(ui.boxes[0].text.startsWith(QStringLiteral("数値が範囲外です。"))) << cell.col;
        grid.Col = cell.col;
        grid.Row = 1;
        EXPECT_EQ(grid.GetText(), cell.accepted) << cell.col;
        grid.Row = 2;
        EXPECT_EQ(grid.GetText(), L"") << cell.col;
    }
}

}  // namespace inputrangecontrolstest
