/*
 * Writes a surcharge load to a CArchive and reads it back, compares two loads field by field,
 * checks that an active load has usable values, and answers its per-pattern switches. Store and
 * Load use one field order: use, x1, x2, q, normal, seismic, then the three pattern arrays only
 * from version 25. Both must be given the document's own version, or the stream falls out of step.
 */
#include "core/model/tagLOAD.h"

#include <algorithm>

#include "core/base/NumericValues.h"
#include "platform/Archive.h"

namespace {
// Pattern flags are stored from this document version on.
constexpr int VERSION_PATTERN_FLAGS = 25;
}  // namespace

// Assigning a fresh tagLOAD restores every member initializer: no load, undefined range and
// intensity, and all switches at 1.
void tagLOAD::Init() {
    *this = tagLOAD();
}

void tagLOAD::Store(CArchive& ar, int version) const {
    ar << use << x1 << x2 << q << normal << seismic;
    if (version >= VERSION_PATTERN_FLAGS) {
        for (int32_t f : pattern0)
            ar << f;
        for (int32_t f : pattern1)
            ar << f;
        for (int32_t f : pattern2)
            ar << f;
    }
}

void tagLOAD::Load(CArchive& ar, int version) {
    // Same order as Store; a change to one must be matched in the other.
    ar >> use >> x1 >> x2 >> q >> normal >> seismic;
    if (version >= VERSION_PATTERN_FLAGS) {
        for (int32_t& f : pattern0)
            ar >> f;
        for (int32_t& f : pattern1)
            ar >> f;
        for (int32_t& f : pattern2)
            ar >> f;
    } else {
        // Older documents knew no pattern switches: the load acted everywhere.
        std::fill(std::begin(pattern0), std::end(pattern0), 1);
        std::fill(std::begin(pattern1), std::end(pattern1), 1);
        std::fill(std::begin(pattern2), std::end(pattern2), 1);
    }
}

bool tagLOAD::IsSame(const tagLOAD& other) const {
    return use == other.use && x1 == other.x1 && x2 == other.x2 && q == other.q && normal == other.normal &&
           seismic == other.seismic && std::equal(std::begin(pattern0), std::end(pattern0), other.pattern0) &&
           std::equal(std::begin(pattern1), std::end(pattern1), other.pattern1) &&
           std::equal(std::begin(pattern2), std::end(pattern2), other.pattern2);
}

bool tagLOAD::IsValid() const {
    // An unused load, or one acting in neither state, passes without its values being checked;
    // otherwise x1, x2 and q must all pass IsValidValue.
    if (use == 0) return true;
    if (normal == 0 && seismic == 0) return true;
    return IsValidValue(x1) && IsValidValue(x2) && IsValidValue(q);
}

bool tagLOAD::IsPatternLoad(int standard, int pattern) const {
    if (pattern < 0) return false;
    switch (standard) {
        case 0:
            // Only a stored 1 counts as on; any other value, 2 included, counts as off.
            return pattern < PATTERN_COUNT0 && pattern0[pattern] == 1;
        case 1:
            return pattern < PATTERN_COUNT1 && pattern1[pattern] == 1;
        case 2:
            return pattern < PATTERN_COUNT2 && pattern2[pattern] == 1;
        default:
            return false;
    }
}
