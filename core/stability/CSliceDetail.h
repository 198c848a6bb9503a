#pragma once
// One stratum row of a slice: the part of the slice that lies in one soil block, with its
// heights at both edges, unit weights, area, weights and liquefaction values.
#include <string>

#include "core/geometry/CDPoint.h"
#include "core/stability/CSliceLiquid.h"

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
    double GetAltitude(double xLeft, double xRight, double x, bool top) const;
};
