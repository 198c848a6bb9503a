#pragma once
// What the live-edit stages of the simple model change while they are open: the ground and body
// records, the section and what the case derives from it (soil constants on the blocks, loads,
// seepage lines). Taken at the opening and put back whole on Cancel, so that the case is again
// exactly as it was; a rebuild alone would lose what other stages wrote into the section.
#include <memory>

class CCase;
class CDanmenTikei;
class CPrmCalc;
class CPrmDam;
class CPrmGround;
class CPrmLoad;
class CPrmSoil;

class CLiveEditBackup {
public:
    CLiveEditBackup();
    ~CLiveEditBackup();
    CLiveEditBackup(const CLiveEditBackup&) = delete;
    CLiveEditBackup& operator=(const CLiveEditBackup&) = delete;

    void Take(const CCase& source);
    void Restore(CCase& target) const;

    const CPrmGround& Ground() const { return *m_ground; }
    const CPrmDam& Dam() const { return *m_dam; }

private:
    std::unique_ptr<CPrmGround> m_ground;
    std::unique_ptr<CPrmDam> m_dam;
    std::unique_ptr<CDanmenTikei> m_section;
    std::unique_ptr<CPrmCalc> m_calc;
    std::unique_ptr<CPrmSoil> m_soil;
    std::unique_ptr<CPrmLoad> m_load;
};
