/*
 * Tests how circle-search ranges are checked and expanded. IsValidOrder appends one message per
 * faulty range, tagged with the side label, and each set kind checks only the ranges it reads.
 * GetArcRangeValues lists the values from start to end in pitch steps. It returns nothing for
 * refused input and stops at ARC_MAX_STEPS. GetArcGridCount gives the matching count for one grid
 * axis.
 */
#include "core/stability/CArcSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace carcsettest {

TEST(CArcSet, OrderMessagesNameTheSideAndTheField) {
    CArcSetRadius r;
    r.m_dStartX = 10.0;
    r.m_dEndX = 0.0;  // start above end
    r.m_dPitchX = 1.0;
    r.m_dStartY = 0.0;
    r.m_dEndY = 5.0;
    r.m_dPitchY = -1.0;  // negative pitch
    r.m_dStartR = 5.0;
    r.m_dEndR = 5.0;
    r.m_dPitchR = 0.5;
    // The entry already present shows that messages are appended after what the vector holds, not
    // written over it.
    std::vector<std::wstring> messages = {L"earlier"};
    EXPECT_FALSE(r.IsValidOrder(L"上流側", &messages));
    EXPECT_EQ(messages,
              (std::vector<std::wstring>{
                  L"earlier",
                  L"「円弧すべり条件」の円弧中心範囲 X座標で開始が終了より大きくなっています。(上流側)",
                  L"「円弧すべり条件」の円弧中心範囲 Y座標のピッチが負の値です。(上流側)",
              }));
    // An end 1e-14 below the start still passes, so the start-above-end check allows a small
    // tolerance rather than comparing exactly.
    r.m_dEndX = 10.0 - 1e-14;  // within the range tolerance
    r.m_dPitchY = 1.0;
    EXPECT_TRUE(r.IsValidOrder(L"上流側", nullptr));

    CArcSetDepth d;
    d.m_dStartR = 3.0;
    d.m_dEndR = 1.0;
    d.m_dPitchR = -0.5;
    messages.clear();
    EXPECT_FALSE(d.IsValidOrder(L"下流側", &messages));
    // For the depth range the negative pitch is reported before start-above-end, the opposite
    // order to the X then Y messages above.
    EXPECT_EQ(messages, (std::vector<std::wstring>{
                            L"「円弧すべり条件」の円弧深度の範囲のピッチが負の値です。(下流側)",
                            L"「円弧すべり条件」の円弧深度の範囲で開始が終了より大きくなっています。(下流側)",
                        }));

    // The two-point kind has no grid; the pass range only its radius step.
    CArcSetPass2 p2;
    p2.m_dStartX = 5.0;
    p2.m_dEndX = 1.0;
    p2.m_dStartR = 8.0;
    p2.m_dEndR = 4.0;
    p2.m_dPitchR = 1.0;
    messages.clear();
    // The X range runs backwards here but gives no message, because this kind checks only its
    // radius range.
    EXPECT_FALSE(p2.IsValidOrder(L"上流側", &messages));
    EXPECT_EQ(messages,
              (std::vector<std::wstring>{
                  L"「円弧すべり条件」の円弧半径の範囲で開始が終了より大きくなっています。(上流側)"}));
    CArcSetLine ln;
    ln.m_dStartR = 9.0;
    ln.m_dEndR = 1.0;  // not read by this kind
    ln.m_dPitchR = -0.25;
    messages.clear();
    EXPECT_FALSE(ln.IsValidOrder(L"ベントナイトシート", &messages));
    EXPECT_EQ(messages,
              (std::vector<std::wstring>{
                  L"「円弧すべり条件」の円弧通過範囲の半径のピッチが負の値です。(ベントナイトシート)"}));
    CArcSetPass1 p1;  // its range is not read
    p1.m_dPitchR = -1.0;
    EXPECT_TRUE(p1.IsValidOrder(L"上流側", nullptr));
    // Undefined values are the business of IsValid.
    EXPECT_TRUE(CArcSetRadius().IsValidOrder(L"上流側", nullptr));
}

TEST(CArcSet, RangeValuesPullTheLastBackToTheEnd) {
    struct Case {
        double a, b, h;
        std::vector<double> values;
    };
    // With start 10, end 15 and pitch 2, the next step 16 would overshoot, so 15 becomes the last
    // value. With end 14 the step lands on the end exactly and no extra value is added.
    const Case cases[] = {
        {10.0, 15.0, 2.0, {10.0, 12.0, 14.0, 15.0}},
        {10.0, 14.0, 2.0, {10.0, 12.0, 14.0}},
        {10.0, 10.0, 1.0, {10.0}},
        {1.0, 3.0, 1.0, {1.0, 2.0, 3.0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetArcRangeValues(c.a, c.b, c.h), c.values) << c.a << " " << c.b << " " << c.h;
    // Added one to the other, as the search steps.
    std::vector<double> tenths;
    // The expected values are built by repeated addition, clamped at 1.0, so they carry the same
    // rounding as the search and can be compared exactly.
    double v = 0.0;
    while (v < 1.0 + 0.1 - 1e-9) {
        tenths.push_back(std::min(v, 1.0));
        v = std::min(v, 1.0) + 0.1;
    }
    EXPECT_EQ(GetArcRangeValues(0.0, 1.0, 0.1), tenths);
}

TEST(CArcSet, RangeLoopsEndWhateverTheValues) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double a, b, h;
    };
    const Case refused[] = {{0.0, 10.0, 0.0},        {0.0, 10.0, -1.0},       {10.0, 0.0, 1.0},
                            {UNDEF_VALUE, 1.0, 1.0}, {0.0, 1.0, UNDEF_VALUE}, {0.0, inf, 1.0},
                            {0.0, 1.0, nan},         {nan, 1.0, 1.0}};
    for (const Case& c : refused) {
        EXPECT_TRUE(GetArcRangeValues(c.a, c.b, c.h).empty()) << c.a << " " << c.b << " " << c.h;
        // A zero or negative pitch empties the value list but not the grid count. The count is
        // zero only for a reversed, non-finite or undefined input.
        EXPECT_EQ(GetArcGridCount(c.a, c.b, c.h) == 0,
                  c.b < c.a || !std::isfinite(c.a + c.b + c.h) || c.a == UNDEF_VALUE || c.h == UNDEF_VALUE)
            << c.a << " " << c.b << " " << c.h;
    }
    // A pitch too small to move the value, and far too many steps.
    EXPECT_EQ(GetArcRangeValues(1e20, 1e20 + 1e6, 1.0).size(), 1u);
    EXPECT_EQ(GetArcRangeValues(0.0, 1e9, 1e-3).size(), static_cast<size_t>(ARC_MAX_STEPS));
    EXPECT_EQ(GetArcGridCount(0.0, 1e12, 1.0), ARC_MAX_STEPS);
}

TEST(CArcSet, GridCountOfAnAxis) {
    struct Case {
        double s, e, p;
        int n;
    };
    const Case cases[] = {
        {0.0, 10.0, 2.0, 6}, {0.0, 10.0, 3.0, 5}, {0.0, 10.0000000001, 2.0, 6}, {0.0, 10.00001, 2.0, 7},
        {5.0, 5.0, 0.0, 1},  {5.0, 5.0, 1.0, 1},  {-3.0, 3.0, 0.5, 13},
    };
    for (const Case& c : cases) {
        // 1 + ceil(q - 1e-9) written out plainly.
        const double q = c.p > 0.0 ? (c.e - c.s) / c.p : c.e - c.s;
        EXPECT_EQ(1 + static_cast<int>(std::ceil(q - 1e-9)), c.n);
        EXPECT_EQ(GetArcGridCount(c.s, c.e, c.p), c.n) << c.s << " " << c.e << " " << c.p;
    }
}

}  // namespace carcsettest
