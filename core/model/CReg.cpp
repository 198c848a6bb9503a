/*
 * Resets every member to its defaults, slice-information switches included.
 */
#include "core/model/CReg.h"

void CReg::Default() {
    m_RefDraw.Default(true);
    m_RefPrint.Default();
    m_RefLiquid.Default();
    m_CadSetting.Init();
    m_ViewCondition.Default();
}
