/*
 * Tests GetMinPointArray and GetMaxPointArray, which build the lower and upper bound of two
 * polylines, along with GetDifferentPoly and GetBuryHang. Each test checks the output points
 * against points worked out by hand. Every input goes through Poly and so carries flag 1; checks
 * that outputs hold flag 0 therefore show that the routines set their own flags. A seeded
 * generator adds random line pairs, whose bounds are checked against the pointwise minimum and
 * maximum. Each test reuses one output polyline, so every call must replace whatever the previous
 * call left in it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/geometry/Envelopes.h"
#include "tests/core/geometry/GeometryTestHelpers.h"

namespace envelopestest {

using geomtest::ExpectPoints;

// Gives every vertex flag 1, so a flag of 0 in an output was written by the routine under test.
CDPoly Poly(std::initializer_list<CDPoint> pts) {
    return geomtest::PolyFlagged(pts, 1);
}

// A small deterministic generator for polylines over one x range.
class Lcg {
public:
    explicit Lcg(uint32_t seed) : m_state(seed) {}
    double Next() {
        // The state wraps modulo 2^32 because it is uint32_t. A fixed seed therefore replays the
        // same sequence on every platform.
        m_state = m_state * 1664525u + 1013904223u;
        // Keeps the top 24 bits and divides by 2^24, so results lie in [0, 1). For example, a
        // shifted state of 2^23 gives 0.5.
        return (m_state >> 8) / double(1u << 24);
    }

private:
    uint32_t m_state;
};

CDPoly RandomLine(Lcg& rng, int inner, double x0, double x1) {
    // Both ends are always included, so every random line spans exactly [x0, x1] and two lines
    // over one range overlap fully.
    std::vector<double> xs{x0, x1};
    for (int i = 0; i < inner; ++i)
        xs.push_back(x0 + (x1 - x0) * rng.Next());
    // Sorting makes the vertices run left to right. The loop below then draws each height in that
    // order.
    std::sort(xs.begin(), xs.end());
    CDPoly p;
    for (double x : xs)
        p.AddNew(x, std::round(rng.Next() * 8.0) / 2.0, 0);  // heights on a 0.5 grid
    return p;
}

TEST(Envelope, RangesThatDoNotOverlapGiveTheFirstLineAsPassed) {
    const CDPoly a = Poly({{1, 1}, {0, 0}});
    const CDPoly b = Poly({{2, 0}, {3, 0}});
    CDPoly out;
    // The x ranges [0, 1] and [2, 3] share nothing, so a comes back untouched, still in its
    // right-to-left order.
    GetMinPointArray(&a, &b, &out);
    ExpectPoints(out, {{1, 1}, {0, 0}});
    GetMaxPointArray(&a, &b, &out);
    ExpectPoints(out, {{1, 1}, {0, 0}});
    const CDPoly touching = Poly({{1, 5}, {2, 5}});  // the ranges meet at one x only
    GetMinPointArray(&a, &touching, &out);
    ExpectPoints(out, {{1, 1}, {0, 0}});
    // A null second line behaves like a non-overlapping one.
    GetMinPointArray(&a, nullptr, &out);
    ExpectPoints(out, {{1, 1}, {0, 0}});
    // A null first line leaves nothing to return.
    GetMinPointArray(nullptr, &b, &out);
    EXPECT_EQ(out.GetSize(), 0);
}

TEST(Envelope, SameRangeWithoutCrossing) {
    const CDPoly a = Poly({{0, 1}, {10, 1}});
    const CDPoly b = Poly({{10, 0}, {0, 0}});
    CDPoly out;
    GetMinPointArray(&a, &b, &out);
    // b was passed right to left, but the result runs left to right.
    ExpectPoints(out, {{0, 0}, {10, 0}});  // the lower one, left to right
    GetMaxPointArray(&a, &b, &out);
    ExpectPoints(out, {{0, 1}, {10, 1}});
    GetMaxPointArray(&b, &a, &out);
    ExpectPoints(out, {{0, 1}, {10, 1}});
}

TEST(Envelope, OneCrossing) {
    const CDPoly a = Poly({{0, 0}, {10, 10}});
    const CDPoly b = Poly({{0, 10}, {10, 0}});
    CDPoly out;
    GetMinPointArray(&a, &b, &out);
    // y = x and y = 10 − x meet where x = 10 − x, at (5, 5). The result switches from one line to
    // the other there.
    ExpectPoints(out, {{0, 0}, {5, 5}, {10, 0}});
    GetMaxPointArray(&a, &b, &out);
    ExpectPoints(out, {{0, 10}, {5, 5}, {10, 10}});
    // One crossing where b starts further right: G's own part on that side.
    const CDPoly shortB = Poly({{2, 8}, {10, 0}});
    GetMaxPointArray(&a, &shortB, &out);
    // Over [0, 2] only a exists, so both bounds start at a's (0, 0). shortB lies on y = 10 − x, so
    // the crossing stays at (5, 5).
    ExpectPoints(out, {{0, 0}, {5, 5}, {10, 10}});
    GetMinPointArray(&a, &shortB, &out);
    ExpectPoints(out, {{0, 0}, {5, 5}, {10, 0}});
}

TEST(Envelope, FillOverTerrain) {
    const CDPoly ground = Poly({{0, 0}, {20, 0}});
    const CDPoly fill = Poly({{5, -1}, {10, 2}, {15, -1}});
    CDPoly out;
    GetMaxPointArray(&ground, &fill, &out);
    // The fill rises at 3/5 = 0.6 per unit, from −1 at x = 5, so it reaches 0 at 5 + 1/0.6 ≈
    // 6.667. Falling from 2 at x = 10, it returns to 0 at 10 + 2/0.6 ≈ 13.333. Its vertices below
    // the ground at x = 5 and x = 15 drop out.
    ExpectPoints(out, {{0, 0}, {5 + 1 / 0.6, 0}, {10, 2}, {10 + 2 / 0.6, 0}, {20, 0}});
}

TEST(Envelope, SeveralCrossings) {
    const CDPoly zig = Poly({{0, 1}, {1, -1}, {2, 1}, {3, -1}, {4, 1}});
    const CDPoly flat = Poly({{0, 0}, {4, 0}});
    CDPoly out;
    GetMinPointArray(&zig, &flat, &out);
    // Zig crosses 0 at 0.5, 1.5, 2.5 and 3.5. The lower bound has no point at x = 2, because zig's
    // peak there is above flat and flat has no vertex at 2.
    ExpectPoints(out, {{0, 0}, {0.5, 0}, {1, -1}, {1.5, 0}, {2.5, 0}, {3, -1}, {3.5, 0}, {4, 0}});
    GetMaxPointArray(&zig, &flat, &out);
    ExpectPoints(out, {{0, 1}, {0.5, 0}, {1.5, 0}, {2, 1}, {2.5, 0}, {3.5, 0}, {4, 1}});
}

// Coincident, collinear and touching lines must not split without end.
TEST(Envelope, DegenerateInputEnds) {
    struct Case {
        CDPoly a, b;
    };
    // The cases in order: identical lines; the same line reversed; collinear lines overlapping on
    // [5, 10]; one line with different vertices; a shared stretch that parts at x = 4; bumps of
    // 1e-12; vertical steps at x = 1 and x = 2; repeated end vertices.
    const std::vector<Case> cases = {
        {Poly({{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}}), Poly({{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}})},
        {Poly({{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}}), Poly({{4, 0}, {3, 1}, {2, 0}, {1, 1}, {0, 0}})},
        {Poly({{0, 0}, {10, 0}}), Poly({{5, 0}, {15, 0}})},
        {Poly({{0, 0}, {5, 0}, {10, 0}}), Poly({{0, 0}, {2, 0}, {7, 0}, {10, 0}})},
        {Poly({{0, 0}, {4, 0}, {6, 2}, {10, 2}}), Poly({{0, 0}, {4, 0}, {6, -2}, {10, -2}})},
        {Poly({{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}}),
         Poly({{0, 0}, {1, 1e-12}, {2, 0}, {3, 1e-12}, {4, 0}})},
        {Poly({{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 0}, {3, 0}}), Poly({{0, 0.5}, {3, 0.5}})},
        {Poly({{0, 0}, {0, 0}, {2, 0}}), Poly({{0, 0}, {2, 0}, {2, 0}})},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        CDPoly lo, hi;
        GetMinPointArray(&cases[i].a, &cases[i].b, &lo);
        GetMaxPointArray(&cases[i].a, &cases[i].b, &hi);
        // Only end and size are checked here: every case must finish and keep at least its two
        // ends.
        EXPECT_GE(lo.GetSize(), 2) << "case " << i;
        EXPECT_GE(hi.GetSize(), 2) << "case " << i;
    }
    // Coincident lines give the line itself.
    CDPoly out;
    GetMinPointArray(&cases[0].a, &cases[0].b, &out);
    ExpectPoints(out, {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}});
    GetMaxPointArray(&cases[1].a, &cases[1].b, &out);
    ExpectPoints(out, {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}});
    // Lines sharing a stretch and parting at its end.
    GetMinPointArray(&cases[4].a, &cases[4].b, &out);
    ExpectPoints(out, {{0, 0}, {4, 0}, {6, -2}, {10, -2}});
    GetMaxPointArray(&cases[4].a, &cases[4].b, &out);
    ExpectPoints(out, {{0, 0}, {4, 0}, {6, 2}, {10, 2}});
}

// Over a common x range the envelopes are the pointwise minimum and maximum.
TEST(Envelope, MatchesPointwiseExtremaOnRandomLines) {
    // The fixed seed makes the 60 pairs the same on every run, so a failure names a round and x
    // that can be replayed.
    Lcg rng(20261214);
    for (int round = 0; round < 60; ++round) {
        // The inner vertex counts cycle through 1–7 for a and 1–5 for b, mixing sparse and dense
        // lines.
        const CDPoly a = RandomLine(rng, 1 + round % 7, 0, 10);
        const CDPoly b = RandomLine(rng, 1 + round % 5, 0, 10);
        CDPoly lo, hi;
        GetMinPointArray(&a, &b, &lo);
        GetMaxPointArray(&a, &b, &hi);
        for (double x = 0.013; x < 10; x += 0.137) {
            const double ya = a.GetY(x), yb = b.GetY(x);
            // ASSERT leaves the test at the first mismatch, so one bad round does not flood the
            // log.
            ASSERT_NEAR(lo.GetY(x), std::min(ya, yb), 1e-7) << "round " << round << " x " << x;
            ASSERT_NEAR(hi.GetY(x), std::max(ya, yb), 1e-7) << "round " << round << " x " << x;
        }
    }
}

TEST(DifferentPoly, SegmentsOffTheOtherLine) {
    const CDPoly a = Poly({{0, 0}, {10, 0}});
    CDPoly out;
    const CDPoly apart = Poly({{0, 5}, {10, 5}});
    GetDifferentPoly(&a, &apart, &out);
    // A line that nowhere lies on a gives no output at all.
    EXPECT_EQ(out.GetSize(), 0);

    const CDPoly bump = Poly({{0, 0}, {3, 0}, {5, 2}, {7, 0}, {10, 0}});
    GetDifferentPoly(&a, &bump, &out);
    // Only a's stretch from 3 to 7, where bump leaves it, is output. a has no vertex at 5, so no
    // point appears there.
    ExpectPoints(out, {{3, 0}, {7, 0}});
    GetDifferentPoly(&bump, &a, &out);
    // The bump's own vertices between the points where it leaves and rejoins a are kept.
    ExpectPoints(out, {{3, 0}, {5, 2}, {7, 0}});
    for (int i = 0; i < out.GetSize(); ++i)
        EXPECT_EQ(out.GetPoint(i).flag, 0);

    // Two separate runs follow one another in one polyline.
    const CDPoly twoBumps = Poly({{0, 0}, {1, 0}, {2, 1}, {3, 0}, {6, 0}, {7, -1}, {8, 0}, {10, 0}});
    GetDifferentPoly(&twoBumps, &a, &out);
    // The two runs, [1, 3] and [6, 8], are joined in one output with no separator between them.
    ExpectPoints(out, {{1, 0}, {2, 1}, {3, 0}, {6, 0}, {7, -1}, {8, 0}});
    // Passed right to left, worked left to right.
    const CDPoly reversed = Poly({{10, 0}, {7, 0}, {5, 2}, {3, 0}, {0, 0}});
    GetDifferentPoly(&reversed, &a, &out);
    ExpectPoints(out, {{3, 0}, {5, 2}, {7, 0}});
    // With no second line nothing is output.
    GetDifferentPoly(&a, nullptr, &out);
    EXPECT_EQ(out.GetSize(), 0);
}

TEST(BuryHang, SingleValuedFromAbove) {
    CDPoly out;
    // A vertical rise reached from below keeps its step.
    const CDPoly rise = Poly({{0, 0}, {5, 0}, {5, 3}, {10, 3}});
    GetBuryHang(&rise, &out);
    ExpectPoints(out, {{0, 0}, {5, 0}, {5, 3}, {10, 3}});
    // A vertical drop loses it: from the top of the drop straight to the next vertex.
    const CDPoly drop = Poly({{0, 3}, {5, 3}, {5, 0}, {10, 0}});
    GetBuryHang(&drop, &out);
    // The point (5, 0) is dropped, so the result goes from (5, 3) straight to (10, 0).
    ExpectPoints(out, {{0, 3}, {5, 3}, {10, 0}});
    // An overhang is covered from above.
    const CDPoly hang = Poly({{0, 0}, {4, 2}, {3, 4}, {6, 4}});
    GetBuryHang(&hang, &out);
    // The slope from (0, 0) to (4, 2) is 0.5, giving y = 1.5 at x = 3. The line then rises to the
    // top at (3, 4) and runs along it, with a point added at the overhang's x of 4.
    ExpectPoints(out, {{0, 0}, {3, 1.5}, {3, 4}, {4, 4}, {6, 4}});
    for (int i = 0; i < out.GetSize(); ++i)
        EXPECT_EQ(out.GetPoint(i).flag, 0);
    // Order of the input does not matter.
    const CDPoly riseBack = Poly({{10, 3}, {5, 3}, {5, 0}, {0, 0}});
    GetBuryHang(&riseBack, &out);
    ExpectPoints(out, {{0, 0}, {5, 0}, {5, 3}, {10, 3}});

    const CDPoly one = Poly({{2, 2}});
    GetBuryHang(&one, &out);  // a lone point has no height
    // A single point, a purely vertical wall and an empty line all have zero width, and each gives
    // an empty result.
    EXPECT_EQ(out.GetSize(), 0);
    const CDPoly wall = Poly({{2, 0}, {2, 5}});
    GetBuryHang(&wall, &out);
    EXPECT_EQ(out.GetSize(), 0);
    const CDPoly none;
    GetBuryHang(&none, &out);
    EXPECT_EQ(out.GetSize(), 0);
}

}  // namespace envelopestest
