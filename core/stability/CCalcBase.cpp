/*
 * Resets a calculator to its defaults: no method or name, the upstream side and no input.
 */
#include "core/stability/CCalcBase.h"

void CCalcBase::Init() {
    m_nMethod = -1;
    m_strName.clear();
    m_nSide = 0;
    // None of these pointers is owned, so setting them to null frees nothing.
    m_pData = nullptr;
    m_pList = nullptr;
    m_pSlipLine = nullptr;
}
