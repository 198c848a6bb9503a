// The check of a case before a run: every input the run needs, in the order of the stages,
// each finding as the message the input-error list shows.
#include <cmath>
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/model/CStratumProp.h"

namespace {

const wchar_t* const kGrid = L"「グリッドの設定」で未入力なところがあります。";
const wchar_t* const kKh = L"「堤体の選択」で未入力なところがあります。";
const wchar_t* const kGround = L"「基礎地盤」で未入力なところがあります。";
const wchar_t* const kBody = L"「堤体形状」で未入力なところがあります。";
const wchar_t* const kBlocks1 = L"計算するには地層ブロックが必要です。";
const wchar_t* const kBlocks2 = L"   (※) 「地層認識」がされていません。";
const wchar_t* const kSoil = L"「土質の特性値」で未入力なところがあります。";
const wchar_t* const kLoads = L"「荷重」で未入力なところがあります。";
const wchar_t* const kMatching = L"「基本堤体モデルとの対応」で未入力なところがあります。";
const wchar_t* const kPermeability = L"「透水係数」で未入力なところがあります。";
const wchar_t* const kSeepage = L"「水位と浸潤線」で未入力なところがあります。";
const wchar_t* const kConditions = L"「安定計算の条件」で未入力なところがあります。";
const wchar_t* const kLiquid = L"「液状化時の設定」で未入力なところがあります。";
const wchar_t* const kArcUp = L"「円弧すべり条件」で未入力なところがあります。(上流側)";
const wchar_t* const kArcDown = L"「円弧すべり条件」で未入力なところがあります。(下流側)";
const wchar_t* const kPitchUp = L"「円弧すべり条件」のピッチが 0.0 です。(上流側)";
const wchar_t* const kPitchDown = L"「円弧すべり条件」のピッチが 0.0 です。(下流側)";
const wchar_t* const kArcCover = L"「円弧すべり条件」で未入力なところがあります。(ベントナイトシート)";
const wchar_t* const kFillUp = L"「盛土地形設定」で未入力なところがあります。(上流側)";
const wchar_t* const kFillDown = L"「盛土地形設定」で未入力なところがあります。(下流側)";
const wchar_t* const kFillSoil = L"「盛土地形設定」で未入力なところがあります。(土質特性値)";
const wchar_t* const kImproveAbove = L"「地盤改良領域」は地表面を超える設定は出来ません。";
const wchar_t* const kImprovePolygon = L"「地盤改良領域」の多角形ができていません。";
const wchar_t* const kImproveSoil = L"「地盤改良土質設定」で未入力なところがあります。";
const wchar_t* const kGeotextNone = L"ジオテキスタイルが配置されていません。";
const wchar_t* const kGeotextConditions = L"ジオテキスタイル条件設定されていないところがあります。";
const wchar_t* const kGeotextMaterial =
    L"[ジオテキスタイル材料] 設計引っ張り強さで未入力なところがあります。";

// The name in parentheses after a message; nothing for an empty name.
std::wstring WithName(const wchar_t* message, const std::wstring& name) {
    return name.empty() ? std::wstring(message) : message + (L"(" + name + L")");
}

// The messages of values given but not above zero that belong to one stage.
void AddStageValueMessages(const std::vector<std::wstring>& values, const wchar_t* stage,
                           std::vector<std::wstring>& messages) {
    const std::wstring prefix = std::wstring(L"「") + stage + L"」";
    for (const std::wstring& m : values)
        if (m.compare(0, prefix.size(), prefix) == 0) messages.push_back(m);
}

// The stage's own findings, or the general sentence when the stage has none.
void AddStageMessagesOr(const std::vector<std::wstring>& values, const wchar_t* stage,
                        const std::wstring& general, std::vector<std::wstring>& messages) {
    const size_t before = messages.size();
    AddStageValueMessages(values, stage, messages);
    if (messages.size() == before) messages.push_back(general);
}

// Key, unit weights, effective strength and kh: what every stratum needs.
bool HasBaseValues(const CStratumProp& p) {
    return !p.m_id.empty() && IsValidValue(p.m_gammaT) && IsValidValue(p.m_gammaSat) && IsValidValue(p.m_phiDash) &&
           IsValidValue(p.m_cDash) && IsValidValue(p.m_kh);
}

double LiquidValue(const CStratumProp& p, int method) {
    switch (method) {
        case 0:
            return p.m_rl;
        case 1:
            return p.m_fl;
        case 2:
            return p.m_lu;
        default:
            return 0.0;
    }
}

}  // namespace

int CCase::GetCompletePattern() const {
    switch (m_PrmReference.m_nStandard) {
        case CPrmReference::STANDARD_RESERVOIR:
            return 0;
        case CPrmReference::STANDARD_BASIN:
            return 2;
        case CPrmReference::STANDARD_FILLDAM:
            return 4;
        default:
            return -1;
    }
}

bool CCase::IsPatternCalculated(int pattern) const {
    const CALCPATTERN* p = m_PrmCalc.GetPattern(m_PrmReference.m_nStandard, pattern);
    if (p == nullptr) return false;
    return (p->m_nNormal != 0 || p->m_nQuake != 0) && (p->m_nUpper != 0 || p->m_nLower != 0);
}

void CCase::ValidateGridAndKh(std::vector<std::wstring>& messages) {
    if (!m_PrmGrid.IsValid()) messages.push_back(kGrid);
    if (!IsValidValue(m_PrmReference.m_dKh)) messages.push_back(kKh);
    // The construction-end pattern of standards 0 and 2 takes the total-stress strength when
    // the soil stage asks for it.
    const int total = m_PrmSoil.m_nTotalStress == 1 ? 1 : 0;
    if (CALCPATTERN* p = m_PrmCalc.GetPattern(CPrmReference::STANDARD_RESERVOIR, 0)) p->m_nStrength = total;
    if (CALCPATTERN* p = m_PrmCalc.GetPattern(CPrmReference::STANDARD_FILLDAM, 4)) p->m_nStrength = total;
}

void CCase::ValidateImprovement(std::vector<std::wstring>& messages, bool fullCheck) {
    if (!IsDetailed() || !m_PrmSoilImprove.IsCalc()) return;
    CSpBlockArray& regions = m_PrmSoilImprove.m_Regions;
    const CDanmenTikei* terrain = GetCurrentCaseDanmen();
    for (int i = 0; i < regions.GetSize(); ++i) {
        if (!m_PrmSoilImprove.IsImproveAreaUpperGround(i, &terrain->m_groundLine)) {
            messages.push_back(WithName(kImproveAbove, regions.GetAt(i)->m_prop.m_name));
            break;
        }
    }
    const int standard = m_PrmReference.m_nStandard;
    for (int i = 0; i < regions.GetSize(); ++i) {
        const CSpBlock* block = regions.GetAt(i);
        if (std::fabs(block->m_outline.GetArea()) < 0.001)
            messages.push_back(WithName(kImprovePolygon, block->m_prop.m_name));
        bool valid = false;
        if (fullCheck) {
            const CALCPATTERN* liquid = m_PrmCalc.GetPatternLiquid(standard);
            const int basin = standard == CPrmReference::STANDARD_BASIN;
            valid = block->m_prop.IsValid(basin ? 0 : m_PrmSoil.m_nTotalStress, m_PrmSoil.m_nBeta,
                                          basin || liquid == nullptr ? 0 : liquid->m_nNormal,
                                          m_PrmCalc.m_nLiquidMethod);
        } else {
            valid = HasBaseValues(block->m_prop);
        }
        if (!valid) {
            messages.push_back(kImproveSoil);
            break;
        }
    }
}

bool CCase::IsAllValid(std::vector<std::wstring>& messages) {
    const bool detailed = IsDetailed();
    const int standard = m_PrmReference.m_nStandard;
    CPrmDam* body = GetCurrentDam();
    const int type = body->m_nType;
    CDanmenTikei* terrain = GetCurrentCaseDanmen();

    // 1 to 3: drawing area, kh and the derived strength switch.
    ValidateGridAndKh(messages);

    // 4: every seepage line rebuilt from the inputs as they stand.
    double a = UNDEF_VALUE;
    double b = UNDEF_VALUE;
    GetSoakPermeability(a, b);
    if (terrain != nullptr) m_PrmCalc.CreateSoak(&m_PrmReference, body, terrain, a, b);

    // 5: the model.
    if (!detailed) {
        if (!m_PrmGround.IsValid()) messages.push_back(kGround);
        if (m_Danmen.m_blocks.GetSize() == 0) messages.push_back(kBody);
    } else if (m_PrmSection.m_DrawTikei.m_blocks.GetSize() == 0) {
        messages.push_back(kBlocks1);
        messages.push_back(kBlocks2);
    }

    // 6: soil constants.
    const int complete = GetCompletePattern();
    const bool completeCalculated = IsPatternCalculated(complete);
    const bool basin = standard == CPrmReference::STANDARD_BASIN;
    const int total = m_PrmSoil.m_nTotalStress;
    const int beta = m_PrmSoil.m_nBeta;
    const std::wstring completeName = basin ? L"建設直後の設定" : L"完成直後の設定";
    // The construction-end pattern's extra strength values.
    auto completeValuesMissing = [&](double phi, double c, double betaValue) {
        if (!basin && total != 0) return !IsValidValue(phi) || !IsValidValue(c);
        if (beta != 0) return !IsValidValue(betaValue);
        return false;
    };
    if (!detailed) {
        const bool upLayer = body->m_Layer.bUp != 0;
        const bool downLayer = body->m_Layer.bDown != 0;
        const bool blocks = body->m_Block.bOn != 0;
        m_PrmSoil.SetSoilParamUse(type, upLayer, downLayer, blocks, m_Danmen.m_foundationLines.GetSize());
        std::wstring name;
        if (!m_PrmSoil.IsValidSoilPara(standard, name)) {
            messages.push_back(WithName(kSoil, name));
        } else if (completeCalculated) {
            for (const SOILPARAM& z : m_PrmSoil.m_Zone) {
                if (z.m_nUse != 0 && completeValuesMissing(z.m_dPhi, z.m_dC, z.m_dBeta)) {
                    messages.push_back(WithName(kSoil, completeName));
                    break;
                }
            }
        }
    } else {
        std::vector<CStratumProp*> strata;
        GetCurrentStraPropList(&strata);
        std::wstring last;
        bool incomplete = false;
        for (const CStratumProp* p : strata) {
            if (!HasBaseValues(*p)) {
                incomplete = true;
                last = p->m_name;
            }
        }
        if (incomplete) {
            messages.push_back(WithName(kSoil, last));
        } else if (completeCalculated) {
            for (const CStratumProp* p : strata) {
                if (completeValuesMissing(p->m_phi, p->m_c, p->m_beta)) {
                    messages.push_back(WithName(kSoil, completeName));
                    break;
                }
            }
        }
    }

    // 7: surcharge loads that act in a state need their range and intensity.
    for (const tagLOAD& load : m_PrmLoad.m_Load) {
        if (load.use != 0 && (load.normal != 0 || load.seismic != 0) &&
            (!IsValidValue(load.x1) || !IsValidValue(load.x2) || !IsValidValue(load.q))) {
            messages.push_back(kLoads);
            break;
        }
    }

    // 8: the detailed section matched to a body.
    if (detailed && !IsModelMatched()) messages.push_back(kMatching);

    // 9 to 11: permeabilities, seepage lines and calculation conditions; values that are given
    // but not above zero get their own message, since the run would divide by them.
    std::vector<std::wstring> values;
    m_PrmCalc.GetValueMessages(standard, type, a, b, values);
    std::wstring name;
    const bool zoned = type == CPrmDam::TYPE_SLOPE || type == CPrmDam::TYPE_CENTER;
    bool permeability = zoned ? !IsValidValue(m_PrmSoil.m_dK1) || !IsValidValue(m_PrmSoil.m_dK2) || m_PrmSoil.m_dK1 == 0
                              : !IsValidValue(m_PrmSoil.m_dK2);
    if (!permeability && !CPrmCalc::IsValidPermeability(type, a, b, name) && (!IsValidValue(a) || !IsValidValue(b)))
        permeability = true;
    if (permeability)
        messages.push_back(kPermeability);
    else
        AddStageValueMessages(values, L"透水係数", messages);

    if (!m_PrmCalc.IsValidSoakLine(standard, type, true, name)) {
        AddStageMessagesOr(values, L"水位と浸潤線", WithName(kSeepage, name), messages);
    }
    if (!m_PrmCalc.IsValidCalcCondition(standard, name)) {
        AddStageMessagesOr(values, L"安定計算の条件", WithName(kConditions, name), messages);
    }

    // 12: liquefaction.
    const int method = m_PrmCalc.m_nLiquidMethod;
    if (m_PrmCalc.IsCalcLiquid(standard)) {
        if (!m_PrmCalc.IsValidLiquid(standard)) messages.push_back(kLiquid);
        bool missing = false;
        if (!detailed) {
            missing = !m_PrmSoil.IsValidLiquid(method);
        } else {
            std::vector<CStratumProp*> strata;
            GetCurrentStraPropList(&strata);
            for (const CStratumProp* p : strata) {
                if (p->m_id.empty() || !IsValidValue(p->m_kh) ||
                    (p->m_liquefy != 0 && !IsValidValue(LiquidValue(*p, method)))) {
                    missing = true;
                    break;
                }
            }
        }
        if (missing) messages.push_back(kLiquid);
    }

    // 13, 14: the search areas of the slopes that are calculated.
    auto checkSide = [&](int side, const wchar_t* arc, const wchar_t* pitch) {
        if (side == CPrmArc::SIDE_UPPER ? !m_PrmArc.IsValidUpper() : !m_PrmArc.IsValidLower())
            messages.push_back(arc);
        const CArcSet* set = m_PrmArc.GetCurrentKindRange(side);
        if (set != nullptr && set->IsPitchZero()) messages.push_back(pitch);
        // Ranges the search could not step through.
        m_PrmArc.IsValidOrder(side, &messages);
    };
    if (m_PrmCalc.IsCalcUpper(standard)) checkSide(CPrmArc::SIDE_UPPER, kArcUp, kPitchUp);
    if (m_PrmCalc.IsCalcLower(standard)) checkSide(CPrmArc::SIDE_LOWER, kArcDown, kPitchDown);

    // 15: counterweight fill.
    if (detailed && m_PrmBank.IsCalc()) {
        const bool upper = m_PrmCalc.IsCalcUpper(standard);
        const bool lower = m_PrmCalc.IsCalcLower(standard);
        // A value not given reads as the list's usual line; a value the study cannot step
        // through is named, since the stage would not show what is wrong with it.
        auto checkFill = [&](int side, const wchar_t* missing) {
            std::wstring message;
            if (m_PrmBank.IsValid(side, message)) return;
            messages.push_back(
                m_PrmBank.m_Bank[side].IsComplete() && !message.empty() ? message : std::wstring(missing));
        };
        if (upper) checkFill(CPrmBank::SIDE_UPPER, kFillUp);
        if (lower) checkFill(CPrmBank::SIDE_LOWER, kFillDown);
        const CALCPATTERN* liquid = m_PrmCalc.GetPatternLiquid(standard);
        if ((upper || lower) &&
            !m_PrmBank.IsValidStra(basin ? 0 : total, beta,
                                   basin || liquid == nullptr ? 0 : liquid->m_nNormal, method)) {
            messages.push_back(kFillSoil);
        }
    }

    // 16: ground improvement.
    ValidateImprovement(messages, true);

    // 17: geotextile reinforcement.
    if (detailed && m_PrmGeotext.IsCalc()) ValidateGeotext(messages);

    return messages.empty();
}

bool CCase::IsModelMatched() const {
    const CPrmDam& dam = m_PrmSection.m_Dam;
    if (!IsValidValue(dam.m_Body.Hc)) return false;
    const CDPoly& keys = m_PrmSection.m_KeyPoints;
    if (dam.m_nType == CPrmDam::TYPE_FACEBLOCK) {
        // The wall face runs along the first segment: it needs a start, a direction and a length.
        if (keys.GetSize() < 2) return false;
        const CDPoint p0 = keys.GetPoint(0);
        const CDPoint p1 = keys.GetPoint(1);
        return p0.IsValid() && p1.IsValid() && p0.Dist(p1) > 0;
    }
    if (keys.GetSize() < 1 || !keys.IsValid()) return false;
    if (dam.m_nType == CPrmDam::TYPE_SLOPE || dam.m_nType == CPrmDam::TYPE_CENTER) {
        const CDPoly& zone = m_PrmSection.m_ZonePoints;
        if (zone.GetSize() < 1 || !zone.IsValid()) return false;
    }
    return true;
}

void CCase::ValidateGeotext(std::vector<std::wstring>& messages) {
    CGeotextArray sheets(false);
    if (m_PrmGeotext.m_Areas.GetFullAreaGeotext(&sheets) == 0) {
        messages.push_back(kGeotextNone);
    }
    const CPrmGeotext& g = m_PrmGeotext;
    if (!IsValidValue(g.m_dFsNormal) || !IsValidValue(g.m_dFsQuake) ||
        (g.m_nUseAlpha == 1 && (!IsValidValue(g.m_dAlpha1) || !IsValidValue(g.m_dAlpha2)))) {
        messages.push_back(kGeotextConditions);
    }
    CSpBlockArray blocks;
    GetCurrentPolygonList(&blocks);
    for (int i = 0; i < sheets.GetSize(); ++i) {
        const CGeotext* sheet = sheets.GetAt(i);
        if (sheet->m_nUse == 0) continue;
        double c = sheet->m_dC;
        double phi = sheet->m_dPhi;
        if (g.m_nStrengthSource != 1) g.GetGeotextCFaiStra(&blocks, sheet, c, phi, false);
        if (!IsValidValue(sheet->m_Element.m_dTA) || !IsValidValue(sheet->m_Element.m_dTAq) || !IsValidValue(c) ||
            !IsValidValue(phi)) {
            messages.push_back(kGeotextMaterial + (L"(No. " + std::to_wstring(i + 1) + L")"));
            break;
        }
    }
}

bool CCase::IsAllValidInternal(std::vector<std::wstring>& messages) {
    const bool detailed = IsDetailed();
    const int standard = m_PrmReference.m_nStandard;
    const int type = GetCurrentDam()->m_nType;

    ValidateGridAndKh(messages);

    if (detailed) {
        if (m_PrmSection.m_DrawTikei.m_blocks.GetSize() == 0) {
            messages.push_back(kBlocks1);
            messages.push_back(kBlocks2);
        }
        std::vector<CStratumProp*> strata;
        GetCurrentStraPropList(&strata);
        std::wstring last;
        bool incomplete = false;
        for (const CStratumProp* p : strata) {
            if (!HasBaseValues(*p)) {
                incomplete = true;
                last = p->m_name;
            }
        }
        if (incomplete) messages.push_back(WithName(kSoil, last));
    }

    if (!m_PrmLoad.IsValid()) messages.push_back(kLoads);

    if (detailed) {
        const CPrmDam& dam = m_PrmSection.m_Dam;
        if (!IsValidValue(dam.m_Body.Hc) ||
            (dam.m_nType == CPrmDam::TYPE_SHEET &&
             (m_PrmSection.m_ZonePoints.GetSize() == 0 || m_PrmSection.m_SheetLine.GetSize() == 0))) {
            messages.push_back(kMatching);
        }
    }

    std::vector<std::wstring> values;
    double a = UNDEF_VALUE;
    double b = UNDEF_VALUE;
    GetSoakPermeability(a, b);
    m_PrmCalc.GetValueMessages(standard, type, a, b, values);
    std::wstring name;
    if (!m_PrmCalc.IsValidSoakLine(standard, type, false, name)) {
        AddStageMessagesOr(values, L"水位と浸潤線", WithName(kSeepage, name), messages);
    }
    if (!m_PrmCalc.IsValidCalcCondition(standard, name)) {
        AddStageMessagesOr(values, L"安定計算の条件", WithName(kConditions, name), messages);
    }

    if (!m_PrmArc.IsValidInternal()) messages.push_back(kArcCover);
    m_PrmArc.IsValidOrder(CPrmArc::SIDE_INTERNAL, &messages);

    ValidateImprovement(messages, false);

    return messages.empty();
}
