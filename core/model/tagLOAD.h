#pragma once
// One distributed surcharge load on the terrain surface: a range of x with an intensity,
// switched on or off per state and per calculation pattern of each design standard.
#include <cstdint>

#include "core/base/NumericValues.h"

class CArchive;

struct tagLOAD {
    static constexpr int PATTERN_COUNT0 = 5;
    static constexpr int PATTERN_COUNT1 = 4;
    static constexpr int PATTERN_COUNT2 = 7;

    int32_t use = 0;          // the load exists
    double x1 = UNDEF_VALUE;  // one end of the loaded range, m
    double x2 = UNDEF_VALUE;  // the other end, m
    double q = UNDEF_VALUE;   // intensity, kN/m2
    int32_t normal = 1;       // acts in the normal state
    int32_t seismic = 1;      // acts in the earthquake state
    int32_t pattern0[PATTERN_COUNT0] = {1, 1, 1, 1, 1};
    int32_t pattern1[PATTERN_COUNT1] = {1, 1, 1, 1};
    int32_t pattern2[PATTERN_COUNT2] = {1, 1, 1, 1, 1, 1, 1};

    void Init();
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    bool IsSame(const tagLOAD& other) const;
    bool IsValid() const;
    // False for an unknown standard or a pattern outside the standard's set.
    bool IsPatternLoad(int standard, int pattern) const;
};
