#pragma once
// The result of one slip circle (one centre, one candidate radius) for every water-level
// pattern p (0 to 6, the position in the design standard's set) and state s (0 normal, 1
// earthquake). A search holds one per circle, often tens of thousands: the record is flat and
// holds no pointers of its own besides the slip lines.
#include <cstddef>

#include "core/geometry/CCompoundLine.h"
#include "core/geometry/CDPoint.h"

class CArchive;

class CRepPoint {
public:
    enum { KIND_COUNT = 8, PATTERN_COUNT = 7, STATE_COUNT = 2 };
    // Kinds of values: slice sums, the safety factor, and the same before geotextile reinforcement.
    enum {
        VALUE_W = 0,
        VALUE_N = 1,
        VALUE_R = 2,
        VALUE_T = 3,
        VALUE_FS = 4,
        VALUE_R_PLAIN = 5,
        VALUE_T_PLAIN = 6,
        VALUE_FS_PLAIN = 7
    };

    double values[KIND_COUNT][PATTERN_COUNT][STATE_COUNT];
    int selected[PATTERN_COUNT][STATE_COUNT];  // 1: the critical circle shown for (p, s)
    CDPoint centre;
    double radius[PATTERN_COUNT];
    double depth[PATTERN_COUNT];  // depth of the slip surface, tested by the depth filter
    CCompoundLine slipLines[PATTERN_COUNT];

    CRepPoint() { Init(); }

    void Init();
    // Two spare doubles, the values of 4, 5 or 7 patterns (by version), the centre, then 1, 5 or 7
    // slip lines with radius and depth. Documents up to version 8 hold one line, which every
    // pattern takes. A damaged record changes nothing.
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    void Copy(const CRepPoint* other);
    bool IsSame(const CRepPoint*) const { return true; }
    bool IsValid() const { return true; }
    bool IsModify() const { return false; }

    // The resisting sum, driving sum and Fs of pattern p are undefined in both states.
    bool IsEmpty(int p) const;
    // A sortable column of the result tables (types 0 to 11); -9e32 for any other.
    double GetValue(int p, int type) const;
    double GetUniqueKey(int p) const;

    // The least bytes one stored circle takes at a document version; loaders check counts with it.
    static size_t GetMinStoredSize(int version);
    // Patterns whose values a document version stores, and patterns with a stored slip line.
    static int GetStoredPatternCount(int version);
    static int GetStoredLineCount(int version);
};
