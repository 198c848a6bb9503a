#pragma once
// A fixed sequence of numbers in [0, 1) for the tests that sweep many cases: the same on every run.
#include <cstdint>

template <uint64_t kSeed>
class FixedSequence {
public:
    double Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return static_cast<double>(m_state >> 11) / 9007199254740992.0;
    }

private:
    uint64_t m_state = kSeed;
};
