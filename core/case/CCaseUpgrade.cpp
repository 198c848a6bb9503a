// Brings a case read from an older document up to the current meaning of its data.
#include "core/case/CCase.h"

namespace {
constexpr int BODY_FACE_WALL = 3;
// Result display choices of the liquefaction pattern that moved up by three.
constexpr int OLD_LIQUID_CHOICE_FIRST = 7;
constexpr int OLD_LIQUID_CHOICE_LAST = 9;
constexpr int LIQUID_CHOICE_SHIFT = 3;
constexpr int QUAKE_EXCESS_PORE_PRESSURE = 2;
}  // namespace

void CCase::FollowLowVersionsData(int version) {
    m_nLoadNotice = 0;
    CDanmenTikei* terrain = GetCurrentCaseDanmen();
    CPrmDam* body = GetCurrentDam();
    double a = 0.0;
    double b = 0.0;
    GetSoakPermeability(a, b);
    const int patternCount = m_PrmReference.GetCalcPatternSize();

    // Surface walls used to be given their seepage line by hand.
    if (version <= 16 && body->m_nType == BODY_FACE_WALL) {
        for (int set = 0; set < CPrmCalc::SET_COUNT; ++set) {
            for (int i = 0; i < CPrmCalc::GetPatternCount(set); ++i)
                m_PrmCalc.GetPattern(set, i)->m_nAutoLine = 0;
        }
    }
    if (version <= 14) {
        if (terrain != nullptr) {
            for (int i = 0; i < patternCount; ++i)
                m_PrmCalc.CreateSoak(&m_PrmReference, i, body, terrain, a, b);
        }
        m_PrmResult.m_Calc.Copy(&m_PrmCalc);
    }
    // Loads were not laid onto the terrains.
    if (version <= 11) {
        if (terrain != nullptr) m_PrmLoad.CreateLoad(terrain);
        m_PrmLoad.CreateLoad(&m_PrmResult.m_Tikei);
    }
    // Body lines were not stored.
    if (version <= 4) {
        if (m_PrmReference.m_nTerrainModel == CPrmReference::MODEL_SIMPLE)
            m_PrmDam.CreateTeitai(&m_PrmGround, &m_Danmen);
        for (int i = 0; i < patternCount; ++i)
            m_PrmCalc.CreateSoak(&m_PrmReference, i, &m_PrmDam, &m_Danmen, a, b);
    }
    if (version <= 19) {
        // Liquefaction was once calculated as a normal state; it is now excess pore pressure in
        // the earthquake state, and results computed the old way are discarded.
        const CALCPATTERN* liquid0 = m_PrmCalc.GetPatternLiquid(0);
        if (liquid0 != nullptr && liquid0->m_nNormal != 0) {
            for (int set = 0; set < CPrmCalc::SET_COUNT; ++set) {
                CALCPATTERN* liquid = m_PrmCalc.GetPatternLiquid(set);
                liquid->m_nNormal = 0;
                liquid->m_nQuake = QUAKE_EXCESS_PORE_PRESSURE;
            }
            ClearResult(true);
            m_nLoadNotice = NOTICE_LIQUID_CLEARED;
        }
        for (int set = 0; set < CPrmCalc::SET_COUNT; ++set) {
            const int pair = CPrmResult::GetSortOffset(set) + CPrmCalc::GetPatternCount(set) - 1;
            int& choice = m_PrmResult.m_nSort[pair][CPrmResult::SORT_COLUMN];
            if (choice >= OLD_LIQUID_CHOICE_FIRST && choice <= OLD_LIQUID_CHOICE_LAST)
                choice += LIQUID_CHOICE_SHIFT;
        }
    }
    if (version <= 20) m_PrmCalc.m_nLiquidUpper = 0;
}
