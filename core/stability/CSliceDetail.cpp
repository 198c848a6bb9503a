#include "core/stability/CSliceDetail.h"

#include <cmath>

void CSliceDetail::Init() {
    m_strKey.clear();
    m_strStratumName.clear();
    m_strSoilName.clear();
    m_Center.Init();
    m_dTopLeft = m_dTopRight = m_dBottomLeft = m_dBottomRight = 0.0;
    m_dH1 = m_dH2 = 0.0;
    m_dGammaW = m_dGammaWDash = m_dGammaWe = 0.0;
    m_dA = m_dW = m_dWDash = m_dWe = m_dU = 0.0;
    m_nUnderWater = m_nUnderDive = m_nArc = 0;
    m_dSigmaV = m_dSigmaVDash = m_dThickness = 0.0;
    m_Liquid.Init();
    m_nBlock = -1;
}

double CSliceDetail::GetAltitude(double xLeft, double xRight, double x, bool top) const {
    const double left = top ? m_dTopLeft : m_dBottomLeft;
    const double right = top ? m_dTopRight : m_dBottomRight;
    if (!IsValidValue(xLeft) || !IsValidValue(xRight) || !IsValidValue(x) || !IsValidValue(left) ||
        !IsValidValue(right))
        return UNDEF_VALUE;
    if (std::fabs(xRight - xLeft) < 1e-13) return UNDEF_VALUE;
    return left + (right - left) * (x - xLeft) / (xRight - xLeft);
}
