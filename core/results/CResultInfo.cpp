/*
 * Resets a result set's least safety factors and their circles.
 */
#include "core/results/CResultInfo.h"

#include "core/base/NumericValues.h"

void CResultInfo::Init() {
    minFsNormal = UNDEF_VALUE;
    minFsQuake = UNDEF_VALUE;
    pointNormal = nullptr;
    pointQuake = nullptr;
}
