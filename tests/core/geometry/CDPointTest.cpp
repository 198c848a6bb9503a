#include <gtest/gtest.h>

#include <cmath>

#include "core/geometry/CDPoint.h"
#include "platform/Archive.h"

TEST(CDPoint, DefaultIsUndefined) {
    CDPoint p;
    EXPECT_FALSE(p.IsValid());
    EXPECT_EQ(p.x, UNDEF_VALUE);
    EXPECT_EQ(p.flag, 0);
    EXPECT_TRUE(CDPoint(1, 2).IsValid());
    EXPECT_FALSE(CDPoint(1, UNDEF_VALUE).IsValid());
}
