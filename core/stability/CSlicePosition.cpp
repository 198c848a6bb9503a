/*
 * Finds the midpoint of a slice's base from its edge x's and slip-line heights.
 */
#include "core/stability/CSlicePosition.h"

CDPoint CSlicePosition::GetSlideMiddle() const {
    // Any undefined edge value yields a default-constructed point.
    if (!IsValidValue(m_dLeftX) || !IsValidValue(m_dRightX) || !IsValidValue(m_dSlipLeft) ||
        !IsValidValue(m_dSlipRight))
        return CDPoint();
    return CDPoint((m_dLeftX + m_dRightX) / 2.0, (m_dSlipLeft + m_dSlipRight) / 2.0);
}
