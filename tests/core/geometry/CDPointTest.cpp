/*
 * Tests CDPoint, a 2D point with an integer flag in which an UNDEF_VALUE coordinate marks it
 * undefined. It also tests the free functions on points: distances, the equality tolerance,
 * angles, the segment crossing CrossLL and the 20-byte archive record. Several cases pin which
 * operations keep the flag and which reset it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/geometry/CDPoint.h"
#include "platform/Archive.h"

namespace cdpointtest {

// A default point has x = UNDEF_VALUE and flag 0; one undefined coordinate is enough to make a
// point invalid. Init clears the flag as well as the coordinates.
TEST(CDPoint, DefaultIsUndefined) {
    CDPoint p;
    EXPECT_FALSE(p.IsValid());
    EXPECT_EQ(p.x, UNDEF_VALUE);
    EXPECT_EQ(p.flag, 0);
    EXPECT_TRUE(CDPoint(1, 2).IsValid());
    EXPECT_FALSE(CDPoint(1, UNDEF_VALUE).IsValid());
    CDPoint q(3, 4, 7);
    q.Init();
    EXPECT_FALSE(q.IsValid());
    EXPECT_EQ(q.flag, 0);
}

// Scaling by exactly 1 keeps flag 5, while scaling by 2 resets it. A sum resets the flag even when
// both operands carry one.
TEST(CDPoint, ArithmeticFlags) {
    CDPoint p(1, 2, 5);
    CDPoint same = p * 1.0;
    EXPECT_EQ(same.flag, 5);
    CDPoint twice = p * 2.0;
    EXPECT_EQ(twice.x, 2.0);
    EXPECT_EQ(twice.y, 4.0);
    EXPECT_EQ(twice.flag, 0);
    EXPECT_EQ((p + CDPoint(1, 1, 9)).flag, 0);
    EXPECT_EQ((p - CDPoint(1, 1)).y, 1.0);
}

// Dist rounds anything below 1e-9 to 0.0, so 5e-10 gives exactly 0. == uses a looser tolerance:
// 9e-6 apart is equal and 1e-5 is not. Two undefined points compare equal.
TEST(CDPoint, MeasuresAndEquality) {
    EXPECT_EQ(CDPoint(0, 0).Dist(CDPoint(5e-10, 0)), 0.0);
    EXPECT_TRUE(CDPoint(0, 0) == CDPoint(9e-6, 0));
    EXPECT_FALSE(CDPoint(0, 0) == CDPoint(1e-5, 0));
    EXPECT_TRUE(CDPoint(0, 0) != CDPoint(1e-5, 0));
    EXPECT_TRUE(CDPoint() == CDPoint());
    CDPoint u = CDPoint(3, 4).GetVecUnit();
    EXPECT_DOUBLE_EQ(u.x, 0.6);
    EXPECT_DOUBLE_EQ(u.y, 0.8);
    // A vector too short to normalise, or undefined, has no unit vector.
    EXPECT_FALSE(CDPoint(1e-10, 0).GetVecUnit().IsValid());
    EXPECT_FALSE(CDPoint(UNDEF_VALUE, 1).GetVecUnit().IsValid());
    EXPECT_EQ(CDPoint(3, 4).GetVecSize(), 5.0);
    // The distance to an undefined point comes back as 0.0, not as UNDEF_VALUE.
    EXPECT_EQ(GetDistance(CDPoint(0, 0), CDPoint()), 0.0);
    CDPoint a(0, 0), b(3, 4);
    EXPECT_EQ(GetDistance(&a, &b), 5.0);
    EXPECT_EQ(NEAREQUAL(), 1e-9);
}

// GetAngleVec(π/2) must give x exactly 0.0. GetSubAngle gives the angle of the first point minus
// that of the second, wrapped by 2π: π/2 − 0 = π/2, and 0 − π/2 wraps to 3π/2.
TEST(CDPoint, Angles) {
    CDPoint v = GetAngleVec(std::numbers::pi / 2);
    EXPECT_EQ(v.x, 0.0);
    EXPECT_EQ(v.y, 1.0);
    EXPECT_DOUBLE_EQ(GetSubAngle(CDPoint(0, 0), CDPoint(0, 1), CDPoint(1, 0)), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(GetSubAngle(CDPoint(0, 0), CDPoint(1, 0), CDPoint(0, 1)), 3 * std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(MyAtan(CDPoint(0, 0), CDPoint(-1, 0)), std::numbers::pi);
}

// The code is 3 when the crossing lies on both segments and 2 when it lies on b but not within a.
// It is 0 when the crossing lies on neither, though the point is still computed, and -1 when the
// lines are parallel or the same. The tolerance decides ends: with 0, an end of a at the crossing
// gives 2, and with 1e-9 it gives 3.
TEST(CDPoint, CrossLL) {
    struct Case {
        double tol;
        CDPoint a1, a2, b1, b2;
        int code;
        double x, y;
    } cases[] = {
        {0, {0, 0}, {2, 2}, {0, 2}, {2, 0}, 3, 1, 1},
        {0, {0, 0}, {1, 1}, {0, 2}, {2, 0}, 2, 1, 1},  // only an end of segment a
        {1e-9, {0, 0}, {1, 1}, {0, 2}, {2, 0}, 3, 1, 1},
        {0, {0, 0}, {1, 0}, {0, 1}, {1, 1}, -1, 0, 0},     // both flat
        {0, {0, 0}, {0, 1}, {1, 0}, {1, 1}, -1, 0, 0},     // both steep
        {0, {0, 0}, {1, 1}, {1, 1}, {0, 0}, -1, 0, 0},     // the same segment
        {0, {0, 0}, {1, 1}, {0, 1}, {1, 2}, -1, 0, 0},     // parallel
        {0, {0, 0}, {1, 2}, {3, 0}, {3, 10}, 2, 3, 6},     // b steep, crossing beyond a
        {0, {1, -1}, {1, 1}, {0, 0}, {2, 1}, 3, 1, 0.5},   // a steep
        {0, {0, 0}, {4, 0}, {1, -1}, {3, 1}, 3, 2, 0},     // a flat gives y exactly
        {0, {5, 5}, {6, 6}, {0, 2}, {0.5, 1.5}, 0, 1, 1},  // on neither
    };
    for (const auto& c : cases) {
        // Seeded with flag 42, so the test can see that CrossLL leaves the flag alone.
        CDPoint cross(-7, -7, 42);
        const int code = CrossLL(c.tol, &c.a1, &c.a2, &c.b1, &c.b2, cross);
        EXPECT_EQ(code, c.code) << c.a1.x << "," << c.a1.y << " " << c.b1.x << "," << c.b1.y;
        // A -1 result gives no crossing, so the point is not checked then.
        if (code >= 0) {
            EXPECT_NEAR(cross.x, c.x, 1e-12);
            EXPECT_NEAR(cross.y, c.y, 1e-12);
            EXPECT_EQ(cross.flag, 42);  // the computed crossing leaves the flag as it was
        }
    }
    // Shared end point: 0 with tolerance 0, 3 otherwise, the joint copied with a2's flag.
    CDPoint a1(0, 0), a2(1, 0, 8), b1(1, 0), b2(2, 5), cross;
    EXPECT_EQ(CrossLL(0, &a1, &a2, &b1, &b2, cross), 0);
    EXPECT_EQ(CrossLL(0.001, &a1, &a2, &b1, &b2, cross), 3);
    EXPECT_EQ(cross.x, 1.0);
    EXPECT_EQ(cross.y, 0.0);
    EXPECT_EQ(cross.flag, 8);
}

// A point is written as x and y as 8-byte doubles, then a 4-byte flag: 20 bytes in all, whose
// exact layout the expected bytes pin.
TEST(CDPoint, StoresAsTwentyBytes) {
    CArchive out;
    CDPoint(1.5, -2.0, 3).Store(out);
    const auto& bytes = out.GetBuffer();
    ASSERT_EQ(bytes.size(), 20u);
    const std::vector<uint8_t> expected = {0, 0, 0, 0, 0, 0,    0xF8, 0x3F, 0, 0,
                                           0, 0, 0, 0, 0, 0xC0, 3,    0,    0, 0};
    EXPECT_EQ(bytes, expected);
    CArchive in(bytes);
    CDPoint p;
    p.Load(in);
    EXPECT_EQ(p.x, 1.5);
    EXPECT_EQ(p.y, -2.0);
    EXPECT_EQ(p.flag, 3);
    // One byte short of a record makes Load throw.
    CArchive shortIn(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 19));
    EXPECT_THROW(p.Load(shortIn), CArchiveException);
}

}  // namespace cdpointtest
