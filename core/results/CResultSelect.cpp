/*
 * Holds, for each pattern and state, the critical circle chosen for display; setting a circle also
 * copies its Fs from that circle's own value table.
 */
#include "core/results/CResultSelect.h"

#include "platform/IndexError.h"

namespace {
// Shared by SetSelect and GetSelect, so an index outside either range throws before any array
// access.
void ResultSelectCheckIndex(int p, int s) {
    if (p < 0 || p >= CRepPoint::PATTERN_COUNT || s < 0 || s >= CRepPoint::STATE_COUNT)
        throw CIndexError("pattern or state out of range");
}
}  // namespace

void CResultSelect::InitSelect() {
    for (int p = 0; p < CRepPoint::PATTERN_COUNT; ++p) {
        for (int s = 0; s < CRepPoint::STATE_COUNT; ++s) {
            selected[p][s] = nullptr;
            selectedFs[p][s] = UNDEF_VALUE;
        }
    }
}

void CResultSelect::SetSelect(int p, int s, CRepPoint* circle) {
    ResultSelectCheckIndex(p, s);
    selected[p][s] = circle;
    // A null circle stores the undefined value, which keeps the two arrays in step.
    selectedFs[p][s] = circle != nullptr ? circle->values[CRepPoint::VALUE_FS][p][s] : UNDEF_VALUE;
}

CRepPoint* CResultSelect::GetSelect(int p, int s) const {
    ResultSelectCheckIndex(p, s);
    return selected[p][s];
}
