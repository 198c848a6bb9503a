/*
 * Holds its own heap copies of six case records. Take copies them out of a case, and Restore
 * copies them back into a case in the same order.
 */
#include "stage/model/CLiveEditBackup.h"

#include "core/case/CCase.h"

// Every copy exists from construction onward, so a Restore made before any Take writes
// default-constructed records into the case.
CLiveEditBackup::CLiveEditBackup()
    : m_ground(std::make_unique<CPrmGround>()),
      m_dam(std::make_unique<CPrmDam>()),
      m_section(std::make_unique<CDanmenTikei>()),
      m_calc(std::make_unique<CPrmCalc>()),
      m_soil(std::make_unique<CPrmSoil>()),
      m_load(std::make_unique<CPrmLoad>()) {}

CLiveEditBackup::~CLiveEditBackup() = default;

void CLiveEditBackup::Take(const CCase& source) {
    m_ground->Copy(&source.m_PrmGround);
    m_dam->Copy(&source.m_PrmDam);
    m_section->Copy(&source.m_Danmen);
    m_calc->Copy(&source.m_PrmCalc);
    m_soil->Copy(&source.m_PrmSoil);
    m_load->Copy(&source.m_PrmLoad);
}

void CLiveEditBackup::Restore(CCase& target) const {
    target.m_PrmGround.Copy(m_ground.get());
    target.m_PrmDam.Copy(m_dam.get());
    target.m_Danmen.Copy(m_section.get());
    target.m_PrmCalc.Copy(m_calc.get());
    target.m_PrmSoil.Copy(m_soil.get());
    target.m_PrmLoad.Copy(m_load.get());
}
