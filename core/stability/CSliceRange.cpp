/*
 * Resets a slice run: indices to -1, radius and strengths undefined, the rest reinitialised.
 */
#include "core/stability/CSliceRange.h"

void CSliceRange::Init() {
    m_nFirst = m_nLast = -1;
    m_Center.Init();
    m_dRadius = UNDEF_VALUE;
    m_Start.Init();
    m_End.Init();
    m_dC = m_dPhi = UNDEF_VALUE;
    m_Total.Init();
}
