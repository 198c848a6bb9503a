#pragma once
// The circle shown as the critical circle of each pattern and state of one result set, with its
// Fs. The circles belong to the result grid; the selection only refers to them.
#include "core/results/CRepPoint.h"

class CResultSelect {
public:
    CRepPoint* selected[CRepPoint::PATTERN_COUNT][CRepPoint::STATE_COUNT];
    double selectedFs[CRepPoint::PATTERN_COUNT][CRepPoint::STATE_COUNT];

    CResultSelect() { InitSelect(); }

    // Every circle null, every Fs undefined.
    void InitSelect();
    // The circle and its Fs of (p, s); -9e32 for a null circle. Indices outside raise CIndexError.
    void SetSelect(int p, int s, CRepPoint* circle);
    CRepPoint* GetSelect(int p, int s) const;
};
