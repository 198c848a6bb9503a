/*
 * Resets a stratum row: texts emptied, numbers zeroed, no block.
 */
#include "core/stability/CSliceDetail.h"

void CSliceDetail::Init() {
    m_strKey.clear();
    m_strStratumName.clear();
    m_strSoilName.clear();
    ResetRowNumbers(*this);
    m_Liquid.Init();
    m_nBlock = -1;
}
