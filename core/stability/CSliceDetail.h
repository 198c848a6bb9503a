#pragma once
// One stratum row of a slice: the part of the slice that lies in one soil block, with its
// heights at both edges, unit weights, area, weights and liquefaction values.
#include <cmath>
#include <string>

#include "core/geometry/CDPoint.h"
#include "core/stability/CSliceLiquid.h"

// The numbers of a stratum row (a CSliceDetail, or a search's plain row) back to those of a new row.
template <class R>
void ResetRowNumbers(R& row) {
    row.m_Center.Init();
    row.m_dTopLeft = row.m_dTopRight = row.m_dBottomLeft = row.m_dBottomRight = 0.0;
    row.m_dH1 = row.m_dH2 = 0.0;
    row.m_dGammaW = row.m_dGammaWDash = row.m_dGammaWe = 0.0;
    row.m_dA = row.m_dW = row.m_dWDash = row.m_dWe = row.m_dU = 0.0;
    row.m_nUnderWater = row.m_nUnderDive = row.m_nArc = 0;
    row.m_dSigmaV = row.m_dSigmaVDash = row.m_dThickness = 0.0;
}

class CSliceDetail {
public:
    std::wstring m_strKey;          // identifier of the soil block
    std::wstring m_strStratumName;  // 地層名; "(円弧)" on the circular-segment row
    std::wstring m_strSoilName;     // 土質名
    CDPoint m_Center;               // centre of gravity of the row
    double m_dTopLeft = 0.0;
    double m_dTopRight = 0.0;
    double m_dBottomLeft = 0.0;
    double m_dBottomRight = 0.0;
    double m_dH1 = 0.0;          // height at the left edge
    double m_dH2 = 0.0;          // height at the right edge
    double m_dGammaW = 0.0;      // unit weight for W
    double m_dGammaWDash = 0.0;  // unit weight for W'
    double m_dGammaWe = 0.0;     // unit weight for We
    double m_dA = 0.0;
    double m_dW = 0.0;
    double m_dWDash = 0.0;
    double m_dWe = 0.0;
    double m_dU = 0.0;           // construction pore-water force
    int m_nUnderWater = 0;       // the top at the middle of the slice lies under water
    int m_nUnderDive = 0;        // the top at the middle lies below the lowered water level
    int m_nArc = 0;              // the row between the base chord and the slip arc
    double m_dSigmaV = 0.0;      // share of the total overburden at the slice centroid's x
    double m_dSigmaVDash = 0.0;  // share of the effective overburden
    double m_dThickness = 0.0;   // thickness at the slice centroid's x
    CSliceLiquid m_Liquid;
    int m_nBlock = -1;  // index of the block in the section's list; a work field of the calculation

    CSliceDetail() { Init(); }
    CSliceDetail(const CSliceDetail&) = default;
    CSliceDetail& operator=(const CSliceDetail&) = default;

    // The texts are emptied in place so that a reused row keeps their buffers.
    void Init();
    void Copy(const CSliceDetail& other) { *this = other; }
    void Copy(const CSliceDetail* other) {
        if (other != nullptr) *this = *other;
    }
    // Height of the top line (top true) or the bottom line at x, interpolated between the edges.
    double GetAltitude(double xLeft, double xRight, double x, bool top) const {
        return EdgeAltitude(top ? m_dTopLeft : m_dBottomLeft, top ? m_dTopRight : m_dBottomRight, xLeft,
                            xRight, x);
    }
    // The height at x of the line from (xLeft, left) to (xRight, right).
    static double EdgeAltitude(double left, double right, double xLeft, double xRight, double x) {
        if (!IsValidValue(xLeft) || !IsValidValue(xRight) || !IsValidValue(x) || !IsValidValue(left) ||
            !IsValidValue(right))
            return UNDEF_VALUE;
        if (std::fabs(xRight - xLeft) < 1e-13) return UNDEF_VALUE;
        return left + (right - left) * (x - xLeft) / (xRight - xLeft);
    }
};
