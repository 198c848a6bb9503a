#include "core/stability/SpanIndex.h"

#include <algorithm>

namespace {

// The values of the spans that are numbers, sorted, with the places of their spans; and the
// masks of the spans at the first j places (or from place j on, with fromEnd) for every j.
void Order(const std::vector<SegmentSpan>& spans, double SegmentSpan::*side, bool fromEnd, size_t words,
           std::vector<double>& values, std::vector<uint64_t>& masks, std::vector<uint64_t>& notNumber) {
    std::vector<size_t> places;
    for (size_t k = 0; k < spans.size(); ++k) {
        const double v = spans[k].*side;
        if (v == v)
            places.push_back(k);
        else
            notNumber[k / 64] |= uint64_t{1} << (k % 64);
    }
    std::stable_sort(places.begin(), places.end(),
                     [&](size_t a, size_t b) { return spans[a].*side < spans[b].*side; });
    const size_t n = places.size();
    values.resize(n);
    masks.assign((n + 1) * words, 0);
    for (size_t j = 0; j < n; ++j)
        values[j] = spans[places[j]].*side;
    for (size_t j = 0; j < n; ++j) {
        // UpTo: mask j + 1 is mask j with place j; From: mask n - 1 - j is mask n - j with place n - 1 - j.
        const size_t from = fromEnd ? n - j : j, to = fromEnd ? n - 1 - j : j + 1;
        const size_t k = places[fromEnd ? n - 1 - j : j];
        std::copy_n(&masks[from * words], words, &masks[to * words]);
        masks[to * words + k / 64] |= uint64_t{1} << (k % 64);
    }
}

}  // namespace

void SpanIndex::Build(const std::vector<SegmentSpan>& spans) {
    m_size = spans.size();
    m_words = (m_size + 63) / 64;
    std::vector<std::vector<uint64_t>> always(kSides, std::vector<uint64_t>(m_words, 0));
    Order(spans, &SegmentSpan::left, false, m_words, m_lefts, m_leftUpTo, always[0]);
    Order(spans, &SegmentSpan::right, true, m_words, m_rights, m_rightFrom, always[1]);
    Order(spans, &SegmentSpan::top, true, m_words, m_tops, m_topFrom, always[2]);
    Order(spans, &SegmentSpan::bottom, false, m_words, m_bottoms, m_bottomUpTo, always[3]);
    for (size_t k = 0; k < m_size; ++k) {
        if (!spans[k].finite) always[4][k / 64] |= uint64_t{1} << (k % 64);
    }
    m_always.assign(m_words * kSides, 0);
    for (size_t i = 0; i < m_words; ++i) {
        for (size_t s = 0; s < kSides; ++s)
            m_always[i * kSides + s] = always[s][i];
    }
}
