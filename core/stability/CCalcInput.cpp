/*
 * Resets or copies the fourteen input records one at a time, each through its own Init or Copy.
 */
#include "core/stability/CCalcInput.h"

void CCalcInput::InitInputs() {
    m_Jobsite.Init();
    m_Grid.Init();
    m_Reference.Init();
    m_Ground.Init();
    m_Dam.Init();
    m_Soil.Init();
    m_Load.Init();
    m_Section.Init();
    m_Calc.Init();
    m_Arc.Init();
    // This runs after m_Arc.Init(), so the internal side's area set holds 0 in m_nInternal
    // whatever Init leaves there; CopyInputs does no such reset and takes the other's value.
    m_Arc.GetAreaSet(CPrmArc::SIDE_INTERNAL)->m_nInternal = 0;
    m_Bank.Init();
    m_SoilImprove.Init();
    m_Geotext.Init();
    m_Tikei.Init();
}

void CCalcInput::CopyInputs(const CCalcInput& other) {
    m_Jobsite.Copy(&other.m_Jobsite);
    m_Grid.Copy(&other.m_Grid);
    m_Reference.Copy(&other.m_Reference);
    m_Ground.Copy(&other.m_Ground);
    m_Dam.Copy(&other.m_Dam);
    m_Soil.Copy(&other.m_Soil);
    m_Load.Copy(&other.m_Load);
    m_Section.Copy(&other.m_Section);
    m_Calc.Copy(&other.m_Calc);
    m_Arc.Copy(&other.m_Arc);
    m_Bank.Copy(&other.m_Bank);
    m_SoilImprove.Copy(&other.m_SoilImprove);
    m_Geotext.Copy(&other.m_Geotext);
    m_Tikei.Copy(&other.m_Tikei);
}
