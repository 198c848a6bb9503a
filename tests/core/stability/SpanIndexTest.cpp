// The spans of a section found by their x and heights, against the comparisons that the slice
// cutting makes of each span in turn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/stability/SegmentSpan.h"
#include "core/stability/SpanIndex.h"
#include "tests/core/stability/FixedSequence.h"

namespace spanindextest {

using Sequence = FixedSequence<0x2545f4914f6cdd1dULL>;

// The spans kept, k rising: neither past the reach (right < lo || left > hi) nor set aside by the
// heights of finite ends (top < floor || bottom > ceiling).
std::vector<size_t> Plain(const std::vector<SegmentSpan>& spans, double lo, double hi, double floor,
                          double ceiling) {
    std::vector<size_t> out;
    for (size_t k = 0; k < spans.size(); ++k) {
        const SegmentSpan& s = spans[k];
        if (s.right < lo || s.left > hi) continue;
        if (s.finite && (s.top < floor || s.bottom > ceiling)) continue;
        out.push_back(k);
    }
    return out;
}

// Spans of segments about a box, with ends shared among them (equal lefts, tops and so on),
// signed zeros, ends not defined and ends not finite; lists across one and many mask words.
// Bounds at random, at the spans' own values, reversed, infinite and not numbers.
TEST(SpanIndex, NearSpansAreThoseThePlainTestsKeep) {
    Sequence seq;
    const double nan = std::nan("");
    const double specials[] = {0.0, -0.0, nan, HUGE_VAL, -HUGE_VAL, UNDEF_VALUE, 1e300, -1e300};
    long kept = 0, left = 0, cases = 0;
    for (const size_t count : {0u, 1u, 2u, 7u, 63u, 64u, 65u, 81u, 150u}) {
        for (int round = 0; round < 12; ++round) {
            std::vector<double> ends;
            std::vector<SegmentSpan> spans;
            for (size_t k = 0; k < count; ++k) {
                double e[4];
                for (double& v : e) {
                    const double r = seq.Next();
                    v = 100.0 * seq.Next() - 50.0;
                    if (r < 0.25 && !ends.empty()) v = ends[static_cast<size_t>(seq.Next() * ends.size())];
                    if (round % 3 == 1 && r > 0.96) v = specials[static_cast<size_t>(seq.Next() * 8.0) % 8];
                    ends.push_back(v);
                }
                spans.push_back(SegmentSpan::Of(e[0], e[1], e[2], e[3]));
            }
            SpanIndex index;
            index.Build(spans);
            ASSERT_EQ(index.Size(), count);
            std::vector<double> values = {nan, HUGE_VAL, -HUGE_VAL, 0.0, -0.0};
            for (const SegmentSpan& s : spans) {
                values.push_back(s.left);
                values.push_back(s.right);
                values.push_back(s.top);
                values.push_back(s.bottom);
            }
            for (int m = 0; m < 200; ++m) {
                double b[4];
                for (double& v : b) {
                    v = 120.0 * seq.Next() - 60.0;
                    if (seq.Next() < 0.4) v = values[static_cast<size_t>(seq.Next() * values.size())];
                }
                std::vector<size_t> got;
                index.Near(b[0], b[1], b[2], b[3], [&](size_t k) { got.push_back(k); });
                const std::vector<size_t> want = Plain(spans, b[0], b[1], b[2], b[3]);
                ASSERT_EQ(got, want) << count << " " << round << " " << m << ": " << b[0] << " " << b[1]
                                     << " " << b[2] << " " << b[3];
                kept += static_cast<long>(want.size());
                left += static_cast<long>(count - want.size());
                ++cases;
            }
        }
    }
    // The bounds both keep and set aside spans.
    EXPECT_GT(kept, cases);
    EXPECT_GT(left, cases);
}

// One span on the bounds: kept where a comparison of equal values holds no more than the plain
// ones do, whatever the sign of a zero.
TEST(SpanIndex, SpanOnTheBoundsIsKept) {
    const std::vector<SegmentSpan> spans = {SegmentSpan::Of(-0.0, 0.0, 2.0, 0.0),
                                            SegmentSpan::Of(1.0, 5.0, 3.0, 6.0)};
    SpanIndex index;
    index.Build(spans);
    struct Row {
        double lo, hi, floor, ceiling;
        std::vector<size_t> want;
    };
    const double top0 = spans[0].top, bottom1 = spans[1].bottom;
    for (const Row& r : {Row{0.0, 0.0, top0, bottom1, {0}}, Row{2.0, 2.0, top0, bottom1, {0, 1}},
                         Row{3.0, 3.0, top0, bottom1, {1}}, Row{1.0, 2.0, top0, bottom1, {0, 1}},
                         Row{-1.0, -0.0, -HUGE_VAL, HUGE_VAL, {0}}, Row{2.5, 0.5, -HUGE_VAL, HUGE_VAL, {}},
                         Row{0.0, 3.0, std::nextafter(top0, 9.0), bottom1, {1}},
                         Row{0.0, 3.0, top0, std::nextafter(bottom1, 0.0), {0}}}) {
        std::vector<size_t> got;
        index.Near(r.lo, r.hi, r.floor, r.ceiling, [&](size_t k) { got.push_back(k); });
        EXPECT_EQ(got, r.want) << r.lo << " " << r.hi << " " << r.floor << " " << r.ceiling;
        EXPECT_EQ(got, Plain(spans, r.lo, r.hi, r.floor, r.ceiling));
    }
}

}  // namespace spanindextest
