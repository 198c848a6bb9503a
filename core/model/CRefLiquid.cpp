/*
 * Holds the default FL thresholds and settlement ratios, and turns an FL value into its range and
 * a settlement height.
 */
#include "core/model/CRefLiquid.h"

#include "core/base/NumericValues.h"

void CRefLiquid::Default() {
    m_dFsLevel[0] = 1.0;
    m_dFsLevel[1] = 0.8;
    m_dFsLevel[2] = 0.6;
    m_dSinkRatio[0] = 0.0;
    m_dSinkRatio[1] = 0.25;
    m_dSinkRatio[2] = 0.5;
    m_dSinkRatio[3] = 0.75;
}

int CRefLiquid::GetFsLevel(double fl) const {
    // Because of the tolerances, a value equal to a threshold falls in the next range: fl 1.0 and
    // 0.8 give 1, 0.7 gives 2, and 0.5 gives 3.
    if (fl - m_dFsLevel[0] > 1e-13) return 0;
    if (fl - m_dFsLevel[1] > -1e-13) return 1;
    if (fl - m_dFsLevel[2] > -1e-13) return 2;
    return 3;
}

double CRefLiquid::GetSinkHeight(double thickness, double fl) const {
    if (thickness == UNDEF_VALUE || fl == UNDEF_VALUE) return UNDEF_VALUE;
    return thickness * m_dSinkRatio[GetFsLevel(fl)];
}
