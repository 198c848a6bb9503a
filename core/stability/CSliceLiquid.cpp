/*
 * Works out a stratum row's liquefaction values. The RL kind gets rd, L, R and FL from depth,
 * overburden, strength ratio and khc. Then any kind with a finite defined FL gets Lu.
 */
#include "core/stability/CSliceLiquid.h"

#include <cmath>

#include "core/model/CRounding.h"

namespace {
// Without a rounding the value passes unchanged.
double Rounded(const CRounding* rounding, double x) {
    return rounding != nullptr ? rounding->Round(x, RoundCode::Decimals(3)) : x;
}
}  // namespace

void CSliceLiquid::BasicParamReset() {
    m_dCw = UNDEF_VALUE;
    m_dRL = UNDEF_VALUE;
    m_dFL = UNDEF_VALUE;
    m_dLu = UNDEF_VALUE;
}

void CSliceLiquid::CalcLiquid(const CRounding* rounding, double khc, double flLimit) {
    if (m_nKind == KIND_RL) {
        if (IsValidValue(m_dX)) {
            double rd = 1.0 - 0.015 * m_dX;
            // rd is 1 − 0.015 × depth, clamped to 0..1. For example, depth 10 gives 0.85.
            rd = rd < 0.0 ? 0.0 : (rd > 1.0 ? 1.0 : rd);
            m_dRd = Rounded(rounding, rd);
        }
        if (m_dSigmaVDash != 0.0 && IsValidValue(m_dSigmaVDash) && IsValidValue(m_dSigmaV) &&
            IsValidValue(m_dRd) && IsValidValue(khc)) {
            m_dL = Rounded(rounding, m_dRd * khc * m_dSigmaV / m_dSigmaVDash);
        }
        if (IsValidValue(m_dRL) && IsValidValue(m_dCw)) m_dR = Rounded(rounding, m_dCw * m_dRL);
        if (m_dL != 0.0 && IsValidValue(m_dL) && IsValidValue(m_dR)) m_dFL = Rounded(rounding, m_dR / m_dL);
    } else if (m_nKind == KIND_FL) {
        m_dCw = UNDEF_VALUE;
    } else {
        // Any other kind has FL undefined, so the return below leaves m_dLu as it was.
        m_dCw = UNDEF_VALUE;
        m_dFL = UNDEF_VALUE;
    }
    if (!IsValidValue(m_dFL) || !std::isfinite(m_dFL)) return;
    double lu;
    // FL at or above flLimit (within 1e-13) gives 0, FL below 1 gives 1, and otherwise Lu is FL to
    // the power −7. For example, FL 1.2 without a limit gives about 0.279.
    if (IsValidValue(flLimit) && m_dFL - flLimit > -1e-13)
        lu = 0.0;
    else if (m_dFL < 1.0)
        lu = 1.0;
    else
        lu = std::pow(m_dFL, -7.0);
    m_dLu = Rounded(rounding, lu);
}
