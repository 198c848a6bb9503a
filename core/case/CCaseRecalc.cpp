// Rebuilding what a case derives from its inputs after a stage confirmed one of them.
#include "core/case/CCase.h"
#include "core/case/StageReason.h"

using namespace StageReason;

void CCase::RecalcParameters(int reason) {
    // Taken once, before any step changes the body or the terrain.
    const int model = m_PrmReference.m_nTerrainModel;
    CPrmDam* body = GetCurrentDam();
    CDanmenTikei* terrain = GetCurrentCaseDanmen();
    double a = UNDEF_VALUE;
    double b = UNDEF_VALUE;
    GetSoakPermeability(a, b);
    const double kh = m_PrmReference.m_dKh;

    auto khToModel = [&] {
        if (model == CPrmReference::MODEL_SIMPLE) {
            m_PrmSoil.SetSoilParamKh(kh, &m_Danmen);
        } else if (model == CPrmReference::MODEL_DETAIL) {
            m_PrmBank.SetSoilParamKh(kh);
            terrain->m_blocks.SetStratumKh(kh);
        }
    };
    auto createLoad = [&](CDanmenTikei* t) {
        if (t != nullptr) m_PrmLoad.CreateLoad(t);
    };
    auto createSoak = [&](CPrmDam* dam, CDanmenTikei* t) {
        if (t != nullptr) m_PrmCalc.CreateSoak(&m_PrmReference, dam, t, a, b);
    };
    // The detailed model after its drawing changed.
    auto detailedSection = [&] {
        m_PrmBank.SetSoilParamKh(kh);
        if (terrain != nullptr) terrain->m_blocks.SetStratumKh(kh);
        createLoad(terrain);
        m_PrmSection.CreateDamModel(m_PrmSection.m_Dam.m_Body.Hc, m_PrmSection.m_Dam.m_dT);
        createSoak(body, terrain);
    };

    switch (reason) {
        case UM_CMD_COMMON_QUAKE:
            khToModel();
            break;
        case UM_CMD_COMMON_MODEL_SELECT:
            khToModel();
            createLoad(terrain);
            createSoak(body, terrain);
            break;
        case UM_CMD_SIMPLE_GROUND:
            m_PrmGround.CreateGround(&m_Danmen);
            [[fallthrough]];
        case UM_CMD_SIMPLE_DAM_TYPE:
        case UM_CMD_SIMPLE_DAM_BODY:
            // The ground and body stages rebuild the section themselves before they get here.
            m_PrmSoil.SetSoilColor(&m_Danmen);
            m_PrmSoil.SetSoilParamKh(kh, &m_Danmen);
            createLoad(&m_Danmen);
            createSoak(&m_PrmDam, &m_Danmen);
            break;
        case UM_CMD_SIMPLE_SOAK_COEF:
        case UM_CMD_GENERAL_CALIBRATE_OPEN:
            createSoak(body, terrain);
            break;
        case UM_CMD_GENERAL_EDIT_TOPO_OPEN:
        case UM_CMD_GENERAL_POLYGON:
            detailedSection();
            // The stored fill studies were made on the old drawing.
            m_ResultBank[0].InitArray();
            m_ResultBank[1].InitArray();
            break;
        case UM_CMD_GENERAL_EDIT_TOPO_CLOSE:
        case UM_CMD_GENERAL_BANK:
            detailedSection();
            break;
        case LOAD_CHANGED:
            createLoad(terrain);
            break;
        default:
            break;
    }
}
