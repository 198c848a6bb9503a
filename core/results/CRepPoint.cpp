/*
 * Keeps the slip results of one circle and moves them to and from the archive in a layout that
 * depends on the version. Init sets every value, radius and depth to UNDEF_VALUE and clears the
 * marks and slip lines. Store and Load must walk the same order, and both take their pattern and
 * line counts from the same two version functions; GetMinStoredSize predicts that layout's
 * smallest size for loaders. The accessors turn one pattern's numbers into table columns or a sort
 * key. CPrmCalc::IsAllFsOK is defined here too and reads the Fs values directly.
 */
#include "core/results/CRepPoint.h"

#include <cstring>

#include "core/seepage/CPrmCalc.h"
#include "platform/Archive.h"

namespace {
// Patterns run from 0 to PATTERN_COUNT-1; the accessors answer undefined or empty for anything
// else instead of reading past the arrays.
bool ValidPattern(int p) {
    return p >= 0 && p < CRepPoint::PATTERN_COUNT;
}
}  // namespace

void CRepPoint::Init() {
    for (auto& kind : values)
        for (auto& pattern : kind)
            for (double& v : pattern)
                v = UNDEF_VALUE;
    for (auto& pattern : selected)
        for (int& mark : pattern)
            mark = 0;
    centre = CDPoint();
    for (int p = 0; p < PATTERN_COUNT; ++p) {
        radius[p] = UNDEF_VALUE;
        depth[p] = UNDEF_VALUE;
        slipLines[p].Init();
    }
}

int CRepPoint::GetStoredPatternCount(int version) {
    // Example: version 4 stores 4 patterns, versions 5 to 16 store 5, and version 17 and later
    // store all 7.
    return version < 5 ? 4 : version <= 16 ? 5 : 7;
}

int CRepPoint::GetStoredLineCount(int version) {
    // Version 8 stores one line, versions 9 to 16 store 5, and 17 and later store 7.
    return version < 9 ? 1 : version <= 16 ? 5 : 7;
}

size_t CRepPoint::GetMinStoredSize(int version) {
    // Worked total for version 27: one state is 40 + 4 + 24 = 68 bytes, so 16 + 7*2*68 + 20 +
    // 7*(24 + 16) = 1268; for version 1 it is 16 + 4*2*40 + 20 + 1*40 = 396.
    size_t state = 5 * sizeof(double);
    if (version >= 2) state += sizeof(int32_t);
    if (version >= 27) state += 3 * sizeof(double);
    // An empty slip line: the polyline header with its count, then the curve count.
    const size_t emptyLine = 4 + 8 + 4 + 4 + 4;
    return 2 * sizeof(double) + static_cast<size_t>(GetStoredPatternCount(version)) * STATE_COUNT * state +
           20 + static_cast<size_t>(GetStoredLineCount(version)) * (emptyLine + 2 * sizeof(double));
}

void CRepPoint::Store(CArchive& ar, int version) const {
    ar << 0.0 << 0.0;
    const int patterns = GetStoredPatternCount(version);
    for (int p = 0; p < patterns; ++p) {
        for (int s = 0; s < STATE_COUNT; ++s) {
            // Only kinds 0 to 4 go here, because the plain kinds are written separately from
            // version 27 on; raising this bound to KIND_COUNT would shift every later field.
            for (int k = VALUE_W; k <= VALUE_FS; ++k)
                ar << values[k][p][s];
            if (version >= 2) ar << static_cast<int32_t>(selected[p][s]);
            if (version >= 27)
                ar << values[VALUE_R_PLAIN][p][s] << values[VALUE_T_PLAIN][p][s]
                   << values[VALUE_FS_PLAIN][p][s];
        }
    }
    centre.Store(ar);
    const int lines = GetStoredLineCount(version);
    for (int p = 0; p < lines; ++p) {
        slipLines[p].Store(ar, version);
        ar << radius[p] << depth[p];
    }
}

void CRepPoint::Load(CArchive& ar, int version) {
    // Everything is read aside first so that a damaged record changes nothing; the slip lines are
    // moved in, not copied, since a document holds tens of thousands of circles.
    double readValues[KIND_COUNT][PATTERN_COUNT][STATE_COUNT];
    int readSelected[PATTERN_COUNT][STATE_COUNT];
    double readRadius[PATTERN_COUNT];
    double readDepth[PATTERN_COUNT];
    // Starting from the current arrays means that patterns a version does not store (5 and 6
    // before version 17) keep what this circle held.
    std::memcpy(readValues, values, sizeof(values));
    std::memcpy(readSelected, selected, sizeof(selected));
    std::memcpy(readRadius, radius, sizeof(radius));
    std::memcpy(readDepth, depth, sizeof(depth));
    CCompoundLine readLines[PATTERN_COUNT];

    double spare = 0.0;
    ar >> spare >> spare;
    const int patterns = GetStoredPatternCount(version);
    for (int p = 0; p < patterns; ++p) {
        for (int s = 0; s < STATE_COUNT; ++s) {
            for (int k = VALUE_W; k <= VALUE_FS; ++k)
                ar >> readValues[k][p][s];
            if (version >= 2) {
                int32_t mark = 0;
                ar >> mark;
                readSelected[p][s] = mark;
            }
            if (version >= 27)
                ar >> readValues[VALUE_R_PLAIN][p][s] >> readValues[VALUE_T_PLAIN][p][s] >>
                    readValues[VALUE_FS_PLAIN][p][s];
        }
    }
    CDPoint readCentre;
    readCentre.Load(ar);
    const int lines = GetStoredLineCount(version);
    for (int p = 0; p < lines; ++p) {
        readLines[p].Load(ar, version);
        ar >> readRadius[p] >> readDepth[p];
    }

    // These copies run only after every read above has succeeded, so an archive error leaves this
    // circle as it was.
    std::memcpy(values, readValues, sizeof(values));
    std::memcpy(selected, readSelected, sizeof(selected));
    centre = readCentre;
    // Only the stored lines are moved; lines beyond that count keep their current contents.
    for (int p = 0; p < lines; ++p)
        slipLines[p] = std::move(readLines[p]);
    std::memcpy(radius, readRadius, sizeof(radius));
    std::memcpy(depth, readDepth, sizeof(depth));
    // Old documents kept one line, radius and depth for all patterns, so pattern 0's are copied to
    // the other six.
    if (version <= 8) {
        for (int p = 1; p < PATTERN_COUNT; ++p) {
            slipLines[p].Copy(slipLines[0]);
            radius[p] = radius[0];
            depth[p] = depth[0];
        }
    }
}

void CRepPoint::Copy(const CRepPoint* other) {
    if (other == nullptr || other == this) return;
    *this = *other;
}

bool CRepPoint::IsEmpty(int p) const {
    if (!ValidPattern(p)) return true;
    for (int s = 0; s < STATE_COUNT; ++s) {
        // W and N are not tested, so a circle that holds only slice weights counts as empty.
        for (int k : {VALUE_R, VALUE_T, VALUE_FS}) {
            if (IsValidValue(values[k][p][s])) return false;
        }
    }
    return true;
}

double CRepPoint::GetValue(int p, int type) const {
    if (!ValidPattern(p)) return UNDEF_VALUE;
    switch (type) {
        case 0:
            // The marks are reported as 1 or 0 so that they sort like numbers; types 6 to 8 are
            // the normal Fs, R and T, and 9 to 11 the earthquake ones.
            return selected[p][0] != 0 ? 1.0 : 0.0;
        case 1:
            return selected[p][1] != 0 ? 1.0 : 0.0;
        case 2:
            return centre.x;
        case 3:
            return centre.y;
        case 4:
            return radius[p];
        case 5:
            return depth[p];
        case 6:
            return values[VALUE_FS][p][0];
        case 7:
            return values[VALUE_R][p][0];
        case 8:
            return values[VALUE_T][p][0];
        case 9:
            return values[VALUE_FS][p][1];
        case 10:
            return values[VALUE_R][p][1];
        case 11:
            return values[VALUE_T][p][1];
        default:
            return UNDEF_VALUE;
    }
}

double CRepPoint::GetUniqueKey(int p) const {
    if (!ValidPattern(p)) return UNDEF_VALUE;
    // Example: centre (1, 2), radius 3 and depth 4 give 1e12 + 2e8 + 3e4 + 4 = 1000200030004.
    return centre.x * 1e12 + centre.y * 1e8 + radius[p] * 1e4 + depth[p];
}

// The patterns' required values judge a circle here, with the results, so that the seepage layer
// needs nothing of them.
int CPrmCalc::IsAllFsOK(int set, const CRepPoint* circle) const {
    // Pattern i of the set is read at index i of the values. A check is skipped when it is off or
    // either Fs is undefined, and a circle fails when the required Fs exceeds the computed one by
    // more than 1e-13: required 1.20 against 1.19 fails, while equal values pass.
    if (circle == nullptr) return 0;
    for (int i = 0; i < GetPatternCount(set); ++i) {
        const CALCPATTERN& p = *GetPattern(set, i);
        const double normal = circle->values[CRepPoint::VALUE_FS][i][0];
        const double quake = circle->values[CRepPoint::VALUE_FS][i][1];
        if (p.m_nNormal != 0 && IsValidValue(p.m_dFsNormal) && IsValidValue(normal) &&
            p.m_dFsNormal - normal > 1e-13) {
            return 0;
        }
        if (p.m_nQuake != 0 && IsValidValue(p.m_dFsQuake) && IsValidValue(quake) &&
            p.m_dFsQuake - quake > 1e-13)
            return 0;
    }
    return 1;
}
