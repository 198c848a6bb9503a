/*
 * Tests CRefLiquid. GetFsLevel maps a value to a level from 0 to 3 at the bounds 1.0, 0.8 and 0.6,
 * with a small tolerance. GetSinkHeight passes UNDEF_VALUE through.
 */
#include "core/model/CRefLiquid.h"

#include <gtest/gtest.h>

#include "core/base/NumericValues.h"

namespace crefliquidtest {

TEST(CRefLiquid, LevelsWithinTolerance) {
    const CRefLiquid r;
    struct Case {
        double fl;
        int level;
    } cases[] = {{1.01, 0},   {1.0 + 2e-13, 0}, {1.0, 1},  {0.8, 1}, {0.79999999999995, 1},
                 {0.7999, 2}, {0.6, 2},         {0.59, 3}, {0.0, 3}, {-1.0, 3}};
    // A value 5e-14 under a bound still counts as reaching it (0.79999999999995 stays level 1),
    // while 2e-13 above 1.0 already drops to level 0.
    for (const Case& c : cases)
        EXPECT_EQ(r.GetFsLevel(c.fl), c.level) << c.fl;
}

TEST(CRefLiquid, SinkHeight) {
    const CRefLiquid r;
    EXPECT_DOUBLE_EQ(r.GetSinkHeight(2.0, 0.7), 1.0);
    EXPECT_DOUBLE_EQ(r.GetSinkHeight(2.0, 1.5), 0.0);
    EXPECT_DOUBLE_EQ(r.GetSinkHeight(2.0, 0.9), 0.5);
    EXPECT_DOUBLE_EQ(r.GetSinkHeight(2.0, 0.3), 1.5);
    // An undefined height or an undefined ratio yields UNDEF_VALUE rather than a number.
    EXPECT_EQ(r.GetSinkHeight(UNDEF_VALUE, 0.7), UNDEF_VALUE);
    EXPECT_EQ(r.GetSinkHeight(2.0, UNDEF_VALUE), UNDEF_VALUE);
}

}  // namespace crefliquidtest
