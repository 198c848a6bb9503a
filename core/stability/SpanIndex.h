#pragma once
// The spans of a section's segments ordered by their x and heights, so that a slip line finds the
// segments within its reach without testing every one: a line of a few pieces meets a minority of
// the edges of a section of many blocks.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/stability/SegmentSpan.h"

class SpanIndex {
public:
    // The most spans worth indexing: the masks take (n + 1) n / 2 bytes, 0.5 MB for this many.
    static constexpr size_t kMostSpans = 1024;

    void Build(const std::vector<SegmentSpan>& spans);

    size_t Size() const { return m_size; }

    // Calls f(k), k rising, for each span k that neither of these sets aside, as the slice cutting
    // tests them: right < lo || left > hi; finite && (top < floor || bottom > ceiling). A bound
    // that is not a number sets nothing aside, as in those comparisons.
    template <typename F>
    void Near(double lo, double hi, double floor, double ceiling, F&& f) const {
        if (m_size == 0) return;
        const size_t w = m_words;
        // Each side's masks are sorted by that side's value: the spans it keeps are a prefix or a
        // suffix of the order, with those whose value is not a number.
        const uint64_t* left = &m_leftUpTo[UpperBound(m_lefts, hi) * w];
        const uint64_t* right = &m_rightFrom[LowerBound(m_rights, lo) * w];
        const uint64_t* top = &m_topFrom[LowerBound(m_tops, floor) * w];
        const uint64_t* bottom = &m_bottomUpTo[UpperBound(m_bottoms, ceiling) * w];
        for (size_t i = 0; i < w; ++i) {
            const uint64_t* always = &m_always[i * kSides];
            const uint64_t x = (left[i] | always[0]) & (right[i] | always[1]);
            const uint64_t y = ((top[i] | always[2]) & (bottom[i] | always[3])) | always[4];
            for (uint64_t bits = x & y; bits != 0; bits &= bits - 1)
                f(i * 64 + static_cast<size_t>(std::countr_zero(bits)));
        }
    }

private:
    // Per word: spans whose left, right, top, bottom is not a number, and spans not finite.
    static constexpr size_t kSides = 5;

    // The number of values not greater than v, and of values less than v (all of them, or none, for
    // a v that is not a number, as no comparison with it holds).
    static size_t UpperBound(const std::vector<double>& values, double v) {
        return static_cast<size_t>(std::upper_bound(values.begin(), values.end(), v) - values.begin());
    }
    static size_t LowerBound(const std::vector<double>& values, double v) {
        return static_cast<size_t>(std::lower_bound(values.begin(), values.end(), v) - values.begin());
    }

    size_t m_size = 0, m_words = 0;
    // Each side's values that are numbers, sorted, and the masks (m_words each) of the spans at the
    // first j places of that order (UpTo) or from place j on (From), for j from 0 to the count.
    std::vector<double> m_lefts, m_rights, m_tops, m_bottoms;
    std::vector<uint64_t> m_leftUpTo, m_rightFrom, m_topFrom, m_bottomUpTo;
    std::vector<uint64_t> m_always;  // kSides masks a word
};
