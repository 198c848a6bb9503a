#pragma once
// The edge coordinates of one slice: x, ground, slip line, seepage line and water heights at
// its edges, and the summed row heights.
#include "core/base/NumericValues.h"
#include "core/geometry/CDPoint.h"

class CSlicePosition {
public:
    double m_dLeftX = UNDEF_VALUE;
    double m_dRightX = UNDEF_VALUE;
    double m_dGroundLeft = UNDEF_VALUE;
    double m_dGroundRight = UNDEF_VALUE;
    double m_dGroundMiddle = UNDEF_VALUE;
    double m_dSlipLeft = UNDEF_VALUE;
    double m_dSlipRight = UNDEF_VALUE;
    double m_dSeepLeft = UNDEF_VALUE;  // seepage-line height
    double m_dSeepRight = UNDEF_VALUE;
    double m_dDive = UNDEF_VALUE;  // lowered water level of the middle column
    double m_dDry1Left = UNDEF_VALUE;
    double m_dDry1Right = UNDEF_VALUE;
    double m_dDry2Left = UNDEF_VALUE;
    double m_dDry2Right = UNDEF_VALUE;
    double m_dH1 = UNDEF_VALUE;  // height of the sliding mass at the left edge (sum of the rows)
    double m_dH2 = UNDEF_VALUE;
    double m_dHwLeft = UNDEF_VALUE;  // water height above the slip line
    double m_dHwRight = UNDEF_VALUE;

    CSlicePosition() = default;

    void Init() { *this = CSlicePosition(); }
    // The middle of the base chord.
    CDPoint GetSlideMiddle() const;
};
