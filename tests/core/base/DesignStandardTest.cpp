/*
 * Checks the DesignStandard role functions (completion, full water, drawdown, liquefaction)
 * against the names GetWaterCaseName gives for each standard, including patterns outside the valid
 * range. PatternCount is one past the last pattern, which has an empty name. A role that a
 * standard lacks returns -1. The predicates IsDrawdown and IsCompletion must agree with the names
 * at every index from -1 to PatternCount.
 */
#include "core/base/DesignStandard.h"

#include <gtest/gtest.h>

#include <string>

#include "core/base/TextHelpers.h"

namespace designstandardtest {

// Each role answers the pattern whose shown name says it, for every standard.
TEST(DesignStandard, RolesNameTheirPatterns) {
    struct Row {
        int standard;
        const wchar_t* completion;
        const wchar_t* fullWater;  // nullptr: the standard has no such pattern
        const wchar_t* drawdown;
    };
    const Row rows[] = {
        {DesignStandard::RESERVOIR, L"完成直後", L"常時満水位", L"水位急降下時"},
        {DesignStandard::REGULATING_BASIN, L"建設直後(空虚)", nullptr, nullptr},
        {DesignStandard::FILL_DAM, L"完成直後", L"常時満水位", L"水位急降下時"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.standard);
        const int s = row.standard;
        EXPECT_EQ(GetWaterCaseName(s, DesignStandard::CompletionPattern(s)), row.completion);
        EXPECT_EQ(GetWaterCaseName(s, DesignStandard::LiquefactionPattern(s)), L"液状化時");
        EXPECT_EQ(GetWaterCaseName(s, DesignStandard::PatternCount(s)), L"");
        if (row.fullWater != nullptr) {
            EXPECT_EQ(GetWaterCaseName(s, DesignStandard::FullWaterPattern(s)), row.fullWater);
            EXPECT_EQ(GetWaterCaseName(s, DesignStandard::DrawdownPattern(s)), row.drawdown);
        } else {
            EXPECT_EQ(DesignStandard::FullWaterPattern(s), -1);
            EXPECT_EQ(DesignStandard::DrawdownPattern(s), -1);
        }
        // Starting at -1 and stopping at PatternCount also checks that both predicates are false
        // just outside the valid patterns.
        for (int p = -1; p <= DesignStandard::PatternCount(s); ++p) {
            EXPECT_EQ(DesignStandard::IsDrawdown(s, p),
                      row.drawdown != nullptr && GetWaterCaseName(s, p) == row.drawdown);
            EXPECT_EQ(DesignStandard::IsCompletion(s, p), GetWaterCaseName(s, p) == row.completion);
        }
    }
    // Standard 3 is outside the table: it has no patterns, no completion pattern (-1), and no
    // pattern counts as drawdown.
    EXPECT_EQ(DesignStandard::PatternCount(3), 0);
    EXPECT_EQ(DesignStandard::CompletionPattern(3), -1);
    EXPECT_FALSE(DesignStandard::IsDrawdown(3, -1));
}

}  // namespace designstandardtest
