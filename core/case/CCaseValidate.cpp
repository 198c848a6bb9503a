// The check of a case before a run: every input the run needs, in the order of the stages,
// each finding as the message the input-error list shows.
#include <cmath>
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/model/CPrmSoil.h"
#include "core/model/CSpBlock.h"
#include "core/model/CStratumProp.h"
#include "core/model/InputRanges.h"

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

// The seepage stage: its own findings of values not above zero, or the sentence of missing input
// for every pattern whose level or line is missing, with why a constructed line could not be
// built after it.
void AddSeepageFindings(const CPrmCalc& calc, const CPrmDam* dam, int standard, int type, double a, double b,
                        bool liquefaction, const std::vector<std::wstring>& values,
                        std::vector<std::wstring>& messages) {
    std::wstring name;
    if (calc.IsValidSoakLine(standard, type, liquefaction, name)) return;
    const size_t before = messages.size();
    AddStageValueMessages(values, L"水位と浸潤線", messages);
    if (messages.size() != before) return;
    if (name.empty() || name == L"浸潤線の計算ピッチ") {
        messages.push_back(WithName(kSeepage, name));
        return;
    }
    for (int i : calc.GetInvalidSoakLines(standard, type, liquefaction)) {
        const std::wstring why = calc.GetSoakLineProblem(standard, i, dam, a, b);
        messages.push_back(WithName(kSeepage, GetWaterCaseName(standard, i)) +
                           (why.empty() ? L"" : L" " + why));
    }
}

// The fill stage's sentence once for each fill whose soil is missing, naming the fill and where
// its soil is set.
void AddFillSoilFindings(const bool (&missing)[2], std::vector<std::wstring>& messages) {
    const wchar_t* const names[2] = {L"上流側盛土", L"下流側盛土"};
    const wchar_t* const sides[2] = {L"上流側", L"下流側"};
    for (int side = 0; side < 2; ++side) {
        if (!missing[side]) continue;
        messages.push_back(std::wstring(kFillSoil) + L" " + names[side] + L": 「盛土地形設定」→「" +
                           sides[side] + L"」→「土質設定(盛土部)」");
    }
}

// The first load that acts in a state without its range or intensity, with its row and column.
void AddLoadFinding(const CPrmLoad& loads, std::vector<std::wstring>& messages) {
    for (int k = 0; k < CPrmLoad::LOAD_COUNT; ++k) {
        const tagLOAD& load = loads.m_Load[k];
        if (load.IsValid()) continue;
        const wchar_t* column = !IsValidValue(load.x1)   ? L"X座標 始点"
                                : !IsValidValue(load.x2) ? L"X座標 終点"
                                                         : L"荷重強度 q";
        messages.push_back(WithName(kLoads, L"No." + std::to_wstring(k + 1) + L" " + column));
        return;
    }
}

// The name of the first base value of a soil left empty, as the range messages name it; null
// when all are given.
const wchar_t* MissingColumn(double gammaT, double gammaSat, double cDash, double phiDash, double kh) {
    const std::pair<double, InputField> values[] = {{gammaT, InputField::GammaT},
                                                    {gammaSat, InputField::GammaSat},
                                                    {cDash, InputField::CDash},
                                                    {phiDash, InputField::PhiDash},
                                                    {kh, InputField::SoilKh}};
    for (const auto& [value, field] : values)
        if (!IsValidValue(value)) return GetInputRange(field).field;
    return nullptr;
}

// A name as typed, without the blanks around it.
std::wstring Trimmed(const std::wstring& text) {
    const wchar_t* const blanks = L" \t\u3000";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::wstring::npos) return std::wstring();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A zone of the simple model by its soil's name, or by its row of the soil grid ("堤体 ランダム")
// when the soil has none.
std::wstring ZoneRowName(const CPrmSoil& soil, int zone) {
    const std::wstring name = Trimmed(soil.m_Zone[zone].m_strName);
    return name.empty() ? CPrmSoil::GetZoneRowName(zone) : name;
}

// A stratum, region or fill by its name (地層名), else its soil's name (土質名), else its row of
// the grid that edits it ("No.3"), or the given name of a grid of one row.
std::wstring SoilRowName(const CStratumProp& p, const std::wstring& row) {
    for (const std::wstring* name : {&p.m_name, &p.m_soilName}) {
        const std::wstring trimmed = Trimmed(*name);
        if (!trimmed.empty()) return trimmed;
    }
    return row;
}

std::wstring GridRowNumber(int index) {
    return L"No." + std::to_wstring(index + 1);
}

// The row of a stratum in the strata grid, which lists the blocks of the drawn section; a block
// of the section with a fill is found by its key.
std::wstring SoilRowName(const CStratumProp& p, const CSpBlockArray& rows, int listIndex) {
    int row = listIndex;
    for (int i = 0; i < rows.GetSize(); ++i) {
        if (&rows.GetAt(i)->m_prop == &p || (!p.m_id.empty() && rows.GetAt(i)->m_prop.m_id == p.m_id)) {
            row = i;
            break;
        }
    }
    return SoilRowName(p, GridRowNumber(row));
}

// A name and the first of its values left empty, as the list shows them.
std::wstring WithColumn(const std::wstring& name, const wchar_t* column) {
    return column == nullptr ? name : name + L", " + column;
}

// Key, unit weights, effective strength and kh: what every stratum needs.
bool HasBaseValues(const CStratumProp& p) {
    return !p.m_id.empty() && IsValidValue(p.m_gammaT) && IsValidValue(p.m_gammaSat) &&
           IsValidValue(p.m_phiDash) && IsValidValue(p.m_cDash) && IsValidValue(p.m_kh);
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

// The values of a zone or stratum that the range checks read.
struct SoilValues {
    double gammaT, gammaSat, cDash, phiDash, kh, c, phi, beta, rl, fl, lu;
    int liquefy;
};

SoilValues ValuesOf(const SOILPARAM& z) {
    return {z.m_dGammaT, z.m_dGammaSat, z.m_dCDash, z.m_dPhiDash, z.m_dKh, z.m_dC,
            z.m_dPhi,    z.m_dBeta,     z.m_dRL,    z.m_dFL,      z.m_dLu, z.m_nLiquid};
}

SoilValues ValuesOf(const CStratumProp& p) {
    return {p.m_gammaT, p.m_gammaSat, p.m_cDash, p.m_phiDash, p.m_kh, p.m_c,
            p.m_phi,    p.m_beta,     p.m_rl,    p.m_fl,      p.m_lu, p.m_liquefy};
}

// Out-of-range findings of one stage, each field named once (at its first zone or stratum).
class RangeFindings {
public:
    explicit RangeFindings(std::vector<std::wstring>& messages) : m_messages(messages) {}

    void Add(InputField field, double value, const std::wstring& name, const wchar_t* stage = nullptr) {
        const size_t index = static_cast<size_t>(field);
        if (m_done[index]) return;
        if (!AddInputRangeMessage(field, value, m_messages, name, stage)) m_done[index] = true;
    }

    // The saturated weight can never be lighter than the water itself, nor than the same soil
    // above the water.
    void AddGammaSat(double gammaSat, double gammaW, double gammaT, const std::wstring& name,
                     const wchar_t* stage) {
        const size_t index = static_cast<size_t>(InputField::GammaSat);
        if (m_done[index]) return;
        Add(InputField::GammaSat, gammaSat, name, stage);
        if (m_done[index] || CheckInputRange(InputField::GammaSat, gammaSat) != RangeCheck::Ok) return;
        auto below = [&](InputField bound, double value) {
            m_messages.push_back(InputBelowFieldMessage(InputField::GammaSat, bound, value, name, stage));
            m_done[index] = true;
        };
        if (CheckInputRange(InputField::GammaW, gammaW) == RangeCheck::Ok && gammaSat < gammaW - 1e-9)
            below(InputField::GammaW, gammaW);
        else if (CheckInputRange(InputField::GammaT, gammaT) == RangeCheck::Ok && gammaSat < gammaT - 1e-9)
            below(InputField::GammaT, gammaT);
    }

private:
    std::vector<std::wstring>& m_messages;
    bool m_done[static_cast<size_t>(InputField::Count)] = {};
};

// What every zone or stratum needs: unit weights, effective strength and kh.
void AddBaseRanges(RangeFindings& findings, const SoilValues& v, double gammaW, const std::wstring& name,
                   const wchar_t* stage) {
    findings.Add(InputField::GammaT, v.gammaT, name, stage);
    findings.AddGammaSat(v.gammaSat, gammaW, v.gammaT, name, stage);
    findings.Add(InputField::CDash, v.cDash, name, stage);
    findings.Add(InputField::PhiDash, v.phiDash, name, stage);
    findings.Add(InputField::SoilKh, v.kh, name, stage);
}

// The strength of the construction-end pattern: the total-stress pair or β.
void AddCompleteRanges(RangeFindings& findings, const SoilValues& v, bool totalStress, bool beta,
                       const wchar_t* stage, const std::wstring& name) {
    if (totalStress) {
        findings.Add(InputField::CTotal, v.c, name, stage);
        findings.Add(InputField::PhiTotal, v.phi, name, stage);
    } else if (beta) {
        findings.Add(InputField::Beta, v.beta, name, stage);
    }
}

void AddLiquidRanges(RangeFindings& findings, const SoilValues& v, int method, const std::wstring& name) {
    if (v.liquefy == 0) return;
    if (method == 0) findings.Add(InputField::RL, v.rl, name);
    if (method == 1) findings.Add(InputField::FL, v.fl, name);
    if (method == 2) findings.Add(InputField::Lu, v.lu, name);
}

bool IsImprovement(const CStratumProp& p) {
    return p.m_id.rfind(L"JIBANKAIRYO", 0) == 0;
}

// A stratum of the case's list: an improvement region by its row of the improvement soil grid,
// any other by its row of the strata grid.
std::wstring ListName(const CStratumProp& p, const CSpBlockArray& rows, const CSpBlockArray& regions,
                      int listIndex) {
    if (IsImprovement(p)) {
        for (int i = 0; i < regions.GetSize(); ++i)
            if (&regions.GetAt(i)->m_prop == &p) return SoilRowName(p, GridRowNumber(i));
    }
    return SoilRowName(p, rows, listIndex);
}

// A fill's soil by its name, or by its side as the fill stage calls it.
std::wstring FillName(const CStratumProp& soil, int side) {
    return SoilRowName(soil, side == 0 ? L"上流側盛土" : L"下流側盛土");
}

// The stage that edits a stratum's constants: improvement regions have their own.
const wchar_t* StratumStage(const CStratumProp& p) {
    return IsImprovement(p) ? L"地盤改良土質設定" : nullptr;
}

// The water and the pitches of the seepage stage; values not above zero have their own message.
void AddSeepageRanges(const CPrmCalc& calc, std::vector<std::wstring>& messages) {
    AddInputRangeMessage(InputField::GammaW, calc.m_dGammaW, messages);
    if (!(calc.m_dSoakPitch <= 0.0)) AddInputRangeMessage(InputField::SoakPitch, calc.m_dSoakPitch, messages);
}

// The slice width and what each calculated pattern of the set requires.
void AddConditionRanges(const CPrmCalc& calc, int set, std::vector<std::wstring>& messages) {
    if (!(calc.m_dSliceWidth <= 0.0))
        AddInputRangeMessage(InputField::SliceWidth, calc.m_dSliceWidth, messages);
    const int liquid = GetLiquefyCaseIndex(set);
    for (int i = 0; i < CPrmCalc::GetPatternCount(set); ++i) {
        const CALCPATTERN& p = *calc.GetPattern(set, i);
        if (!p.IsNeedSoakLine()) continue;
        const std::wstring name = GetWaterCaseName(set, i);
        const wchar_t* stage = i == liquid ? L"液状化時の設定" : nullptr;
        if (p.m_nNormal != 0)
            AddInputRangeMessage(InputField::RequiredFs, p.m_dFsNormal, messages, name + L" 常時", stage);
        if (p.m_nQuake != 0) {
            AddInputRangeMessage(InputField::RequiredFs, p.m_dFsQuake, messages, name + L" 地震時", stage);
            if (p.m_nQuakeRate != UNDEF_INT)
                AddInputRangeMessage(InputField::SeismicShare, p.m_nQuakeRate, messages, name, stage);
        }
    }
    if (set == CPrmReference::STANDARD_RESERVOIR)
        AddInputRangeMessage(InputField::AllowFlow, calc.m_dAllowFlow, messages);
}

// A set holding a number that is none, and the circles it adds to the search.
void AddArcSetFindings(const CArcSet* set, const std::wstring& sideName, long long& circles,
                       std::vector<std::wstring>& messages) {
    if (set == nullptr) return;
    if (!set->IsFinite()) {
        messages.push_back(L"「円弧すべり条件」に正しい数値でない値があります。(" + sideName + L")");
        return;
    }
    circles += set->GetCircleCountBound();
}

// A search of more circles than fit in memory is refused before it starts.
void AddCircleCountFinding(long long circles, std::vector<std::wstring>& messages) {
    if (circles <= ARC_MAX_CIRCLES) return;
    messages.push_back(L"「円弧すべり条件」の円弧の数 (" + std::to_wstring(circles) + L" 本) が上限 (" +
                       std::to_wstring(ARC_MAX_CIRCLES) +
                       L" 本) を超えています。ピッチを大きくするか範囲を狭めてください。");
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
    AddInputRangeMessage(InputField::DesignKh, m_PrmReference.m_dKh, messages);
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
    // A region by its name, or by its row of the improvement soil grid.
    auto regionName = [&regions](int i) { return SoilRowName(regions.GetAt(i)->m_prop, GridRowNumber(i)); };
    for (int i = 0; i < regions.GetSize(); ++i) {
        if (!m_PrmSoilImprove.IsImproveAreaUpperGround(i, &terrain->m_groundLine)) {
            messages.push_back(WithName(kImproveAbove, regionName(i)));
            break;
        }
    }
    const int standard = m_PrmReference.m_nStandard;
    const bool basin = standard == CPrmReference::STANDARD_BASIN;
    const int total = basin ? 0 : m_PrmSoil.m_nTotalStress;
    const int beta = m_PrmSoil.m_nBeta;
    for (int i = 0; i < regions.GetSize(); ++i) {
        const CSpBlock* block = regions.GetAt(i);
        const CStratumProp& p = block->m_prop;
        if (std::fabs(block->m_outline.GetArea()) < 0.001)
            messages.push_back(WithName(kImprovePolygon, regionName(i)));
        bool valid = false;
        if (fullCheck) {
            const CALCPATTERN* liquid = m_PrmCalc.GetPatternLiquid(standard);
            valid = p.IsValid(total, beta, basin || liquid == nullptr ? 0 : liquid->m_nNormal,
                              m_PrmCalc.m_nLiquidMethod);
        } else {
            valid = HasBaseValues(p);
        }
        if (!valid) {
            // The first value the region's grid row lacks, when it is one of that grid's columns.
            const wchar_t* column = MissingColumn(p.m_gammaT, p.m_gammaSat, p.m_cDash, p.m_phiDash, 0.0);
            if (column == nullptr && fullCheck) {
                if (total != 0 && !IsValidValue(p.m_c))
                    column = GetInputRange(InputField::CTotal).field;
                else if (total != 0 && !IsValidValue(p.m_phi))
                    column = GetInputRange(InputField::PhiTotal).field;
                else if (beta != 0 && !IsValidValue(p.m_beta))
                    column = GetInputRange(InputField::Beta).field;
            }
            messages.push_back(WithName(kImproveSoil, WithColumn(regionName(i), column)));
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

    // Whether the seepage lines stand as they were last built from the inputs as they are (by the
    // water stage, say): asked before the strength switch below, which the lines do not use.
    double a = UNDEF_VALUE;
    double b = UNDEF_VALUE;
    GetSoakPermeability(a, b);
    const bool linesStand = terrain != nullptr && m_PrmCalc.IsSoakBuilt(&m_PrmReference, body, terrain, a, b);

    // 1 to 3: drawing area, kh and the derived strength switch.
    ValidateGridAndKh(messages);

    // 4: every seepage line rebuilt from the inputs as they stand, unless they stand already.
    if (linesStand)
        m_PrmCalc.SetSoakBuilt(&m_PrmReference, body, terrain, a, b);
    else if (terrain != nullptr)
        m_PrmCalc.CreateSoak(&m_PrmReference, body, terrain, a, b);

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
    const wchar_t* const completeStage = basin ? L"建設直後の設定" : L"完成直後の設定";
    const double gammaW = m_PrmCalc.m_dGammaW;
    // The construction-end pattern's extra strength values.
    auto completeValuesMissing = [&](double phi, double c, double betaValue) {
        if (!basin && total != 0) return !IsValidValue(phi) || !IsValidValue(c);
        if (beta != 0) return !IsValidValue(betaValue);
        return false;
    };
    // Fill soils whose values are missing, said once each by the fill stage.
    bool fillSoilMissing[2] = {false, false};
    // The side of the fill whose soil a stratum of the fill terrain is; -1 for the other strata.
    auto FillSideOf = [this](const CStratumProp& p) {
        for (int side = 0; side < 2; ++side) {
            for (const CStratumProp* soil :
                 {&m_PrmBank.m_Bank[side].m_Soil, &m_ResultBank[side].m_Bank.m_Soil})
                if (p.m_id == soil->m_id && p.m_name == soil->m_name) return side;
        }
        return -1;
    };
    if (!detailed) {
        const bool upLayer = body->m_Layer.bUp != 0;
        const bool downLayer = body->m_Layer.bDown != 0;
        const bool blocks = body->m_Block.bOn != 0;
        m_PrmSoil.SetSoilParamUse(type, upLayer, downLayer, blocks, m_Danmen.m_foundationLines.GetSize());
        std::wstring name;
        if (!m_PrmSoil.IsValidSoilPara(standard, name)) {
            // The zone it stopped at, in the same order: the first whose values are not all
            // given, named with the first of them left empty; or the settings just after
            // completion (construction) when those are what the zone lacks.
            const bool completeCheck = !basin && total != 0;
            const bool betaCheck = !completeCheck && beta != 0;
            for (int i = 0; i < CPrmSoil::ZONE_COUNT; ++i) {
                const SOILPARAM& z = m_PrmSoil.m_Zone[i];
                if (z.m_nUse == 0) continue;
                if (const wchar_t* column =
                        MissingColumn(z.m_dGammaT, z.m_dGammaSat, z.m_dCDash, z.m_dPhiDash, 0.0)) {
                    messages.push_back(WithName(kSoil, WithColumn(ZoneRowName(m_PrmSoil, i), column)));
                    break;
                }
                if ((completeCheck && (!IsValidValue(z.m_dC) || !IsValidValue(z.m_dPhi))) ||
                    (betaCheck && !IsValidValue(z.m_dBeta))) {
                    messages.push_back(WithName(kSoil, completeName));
                    break;
                }
            }
        } else if (completeCalculated) {
            for (const SOILPARAM& z : m_PrmSoil.m_Zone) {
                if (z.m_nUse != 0 && completeValuesMissing(z.m_dPhi, z.m_dC, z.m_dBeta)) {
                    messages.push_back(WithName(kSoil, completeName));
                    break;
                }
            }
        }
        RangeFindings findings(messages);
        for (int i = 0; i < CPrmSoil::ZONE_COUNT; ++i) {
            const SOILPARAM& z = m_PrmSoil.m_Zone[i];
            if (z.m_nUse == 0) continue;
            AddBaseRanges(findings, ValuesOf(z), gammaW, ZoneRowName(m_PrmSoil, i), nullptr);
            if (completeCalculated)
                AddCompleteRanges(findings, ValuesOf(z), !basin && total != 0, beta != 0, completeStage,
                                  ZoneRowName(m_PrmSoil, i));
        }
    } else {
        std::vector<CStratumProp*> strata;
        GetCurrentStraPropList(&strata);
        const CSpBlockArray& rows = m_PrmSection.m_DrawTikei.m_blocks;
        std::wstring last;
        bool incomplete = false;
        for (size_t i = 0; i < strata.size(); ++i) {
            const CStratumProp* p = strata[i];
            // An improvement region's soil is set and checked in its own stage (step 16).
            if (HasBaseValues(*p) || IsImprovement(*p)) continue;
            // An adopted fill's soil is set in the fill stage, not among the strata.
            const int side = FillSideOf(*p);
            if (side >= 0) {
                fillSoilMissing[side] = true;
                continue;
            }
            incomplete = true;
            last = WithColumn(SoilRowName(*p, rows, static_cast<int>(i)),
                              p->m_id.empty() ? L"土質名"
                                              : MissingColumn(p->m_gammaT, p->m_gammaSat, p->m_cDash,
                                                              p->m_phiDash, p->m_kh));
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
        RangeFindings findings(messages);
        for (size_t i = 0; i < strata.size(); ++i) {
            const CStratumProp* p = strata[i];
            const std::wstring name = ListName(*p, rows, m_PrmSoilImprove.m_Regions, static_cast<int>(i));
            AddBaseRanges(findings, ValuesOf(*p), gammaW, name, StratumStage(*p));
            if (completeCalculated)
                AddCompleteRanges(findings, ValuesOf(*p), !basin && total != 0, beta != 0, completeStage,
                                  name);
        }
    }

    // 7: surcharge loads that act in a state need their range and intensity.
    AddLoadFinding(m_PrmLoad, messages);

    // 8: the detailed section matched to a body.
    if (detailed && !IsModelMatched()) messages.push_back(kMatching);

    // 9 to 11: permeabilities, seepage lines and calculation conditions; values that are given
    // but not above zero get their own message, since the run would divide by them.
    std::vector<std::wstring> values;
    m_PrmCalc.GetValueMessages(standard, type, a, b, values);
    std::wstring name;
    const bool zoned = type == CPrmDam::TYPE_SLOPE || type == CPrmDam::TYPE_CENTER;
    bool permeability =
        zoned ? !IsValidValue(m_PrmSoil.m_dK1) || !IsValidValue(m_PrmSoil.m_dK2) || m_PrmSoil.m_dK1 == 0
              : !IsValidValue(m_PrmSoil.m_dK2);
    // The sheet body's equivalent permeability missing is missing input too; values given but
    // not above zero get their own message below.
    if (!permeability && type == CPrmDam::TYPE_SHEET && !IsValidValue(a)) permeability = true;
    if (permeability)
        messages.push_back(kPermeability);
    else
        AddStageValueMessages(values, L"透水係数", messages);

    AddSeepageFindings(m_PrmCalc, body, standard, type, a, b, true, values, messages);
    AddSeepageRanges(m_PrmCalc, messages);
    if (!m_PrmCalc.IsValidCalcCondition(standard, name)) {
        AddStageMessagesOr(values, L"安定計算の条件", WithName(kConditions, name), messages);
    }
    AddConditionRanges(m_PrmCalc, standard, messages);

    // 12: liquefaction.
    const int method = m_PrmCalc.m_nLiquidMethod;
    if (m_PrmCalc.IsCalcLiquid(standard)) {
        if (!m_PrmCalc.IsValidLiquid(standard)) messages.push_back(kLiquid);
        // The first soil that lacks what the liquefaction needs, with the method's value when
        // that is what it lacks.
        bool missing = false;
        std::wstring where;
        const wchar_t* const liquidColumn = method >= 0 && method <= 2
                                                ? GetInputRange(method == 0   ? InputField::RL
                                                                : method == 1 ? InputField::FL
                                                                              : InputField::Lu)
                                                      .field
                                                : nullptr;
        if (!detailed) {
            missing = !m_PrmSoil.IsValidLiquid(method);
            for (int i = 0; missing && i < CPrmSoil::ZONE_COUNT; ++i) {
                const SOILPARAM& z = m_PrmSoil.m_Zone[i];
                const SoilValues v = ValuesOf(z);
                const double value = method == 0 ? v.rl : method == 1 ? v.fl : v.lu;
                if (z.m_nUse != 0 && z.m_nLiquid != 0 && !IsValidValue(value)) {
                    where = WithColumn(ZoneRowName(m_PrmSoil, i), liquidColumn);
                    break;
                }
            }
        } else {
            std::vector<CStratumProp*> strata;
            GetCurrentStraPropList(&strata);
            for (size_t i = 0; i < strata.size(); ++i) {
                const CStratumProp* p = strata[i];
                const bool valueMissing = p->m_liquefy != 0 && !IsValidValue(LiquidValue(*p, method));
                if (p->m_id.empty() || !IsValidValue(p->m_kh) || valueMissing) {
                    missing = true;
                    where = WithColumn(ListName(*p, m_PrmSection.m_DrawTikei.m_blocks,
                                                m_PrmSoilImprove.m_Regions, static_cast<int>(i)),
                                       valueMissing ? liquidColumn : nullptr);
                    break;
                }
            }
        }
        if (missing) messages.push_back(WithName(kLiquid, where));
        if (method == 0) AddInputRangeMessage(InputField::Khg, m_PrmCalc.m_dKhg, messages);
        if (method == 1) AddInputRangeMessage(InputField::FLLimit, m_PrmCalc.m_dFLLimit, messages);
        if (m_PrmCalc.m_nCrackMode == 1)
            AddInputRangeMessage(InputField::CrackDepth, m_PrmCalc.m_dCrackDepth, messages);
        RangeFindings findings(messages);
        if (!detailed) {
            for (int i = 0; i < CPrmSoil::ZONE_COUNT; ++i)
                if (m_PrmSoil.m_Zone[i].m_nUse != 0)
                    AddLiquidRanges(findings, ValuesOf(m_PrmSoil.m_Zone[i]), method,
                                    ZoneRowName(m_PrmSoil, i));
        } else {
            std::vector<CStratumProp*> strata;
            GetCurrentStraPropList(&strata);
            for (size_t i = 0; i < strata.size(); ++i)
                AddLiquidRanges(findings, ValuesOf(*strata[i]), method,
                                ListName(*strata[i], m_PrmSection.m_DrawTikei.m_blocks,
                                         m_PrmSoilImprove.m_Regions, static_cast<int>(i)));
        }
    }

    // 13, 14: the search areas of the slopes that are calculated.
    long long circles = 0;
    auto checkSide = [&](int side, const wchar_t* arc, const wchar_t* pitch) {
        if (side == CPrmArc::SIDE_UPPER ? !m_PrmArc.IsValidUpper() : !m_PrmArc.IsValidLower())
            messages.push_back(arc);
        const CArcSet* set = m_PrmArc.GetCurrentKindRange(side);
        if (set != nullptr && set->IsPitchZero()) messages.push_back(pitch);
        // Ranges the search could not step through.
        m_PrmArc.IsValidOrder(side, &messages);
        AddArcSetFindings(set, CPrmArc::GetSideName(side), circles, messages);
    };
    if (m_PrmCalc.IsCalcUpper(standard)) checkSide(CPrmArc::SIDE_UPPER, kArcUp, kPitchUp);
    if (m_PrmCalc.IsCalcLower(standard)) checkSide(CPrmArc::SIDE_LOWER, kArcDown, kPitchDown);
    AddCircleCountFinding(circles, messages);

    // 15: counterweight fill.
    if (!(detailed && m_PrmBank.IsCalc())) AddFillSoilFindings(fillSoilMissing, messages);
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
        for (int side : {CPrmBank::SIDE_UPPER, CPrmBank::SIDE_LOWER}) {
            const tagBANK& bank = m_PrmBank.m_Bank[side];
            if ((upper || lower) && bank.m_nUse != 0 &&
                !bank.m_Soil.IsValid(basin ? 0 : total, beta,
                                     basin || liquid == nullptr ? 0 : liquid->m_nNormal, method))
                fillSoilMissing[side] = true;
        }
        AddFillSoilFindings(fillSoilMissing, messages);
        RangeFindings findings(messages);
        for (int side : {CPrmBank::SIDE_UPPER, CPrmBank::SIDE_LOWER}) {
            if (side == CPrmBank::SIDE_UPPER ? !upper : !lower) continue;
            const CStratumProp& soil = m_PrmBank.m_Bank[side].m_Soil;
            AddBaseRanges(findings, ValuesOf(soil), m_PrmCalc.m_dGammaW, FillName(soil, side),
                          L"盛土地形設定");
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
        if (!IsValidValue(sheet->m_Element.m_dTA) || !IsValidValue(sheet->m_Element.m_dTAq) ||
            !IsValidValue(c) || !IsValidValue(phi)) {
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
        const CSpBlockArray& rows = m_PrmSection.m_DrawTikei.m_blocks;
        std::wstring last;
        bool incomplete = false;
        for (size_t i = 0; i < strata.size(); ++i) {
            const CStratumProp* p = strata[i];
            // An improvement region's soil is checked in its own stage (step 7).
            if (HasBaseValues(*p) || IsImprovement(*p)) continue;
            incomplete = true;
            last = WithColumn(SoilRowName(*p, rows, static_cast<int>(i)),
                              p->m_id.empty() ? L"土質名"
                                              : MissingColumn(p->m_gammaT, p->m_gammaSat, p->m_cDash,
                                                              p->m_phiDash, p->m_kh));
        }
        if (incomplete) messages.push_back(WithName(kSoil, last));
        RangeFindings findings(messages);
        for (size_t i = 0; i < strata.size(); ++i)
            AddBaseRanges(findings, ValuesOf(*strata[i]), m_PrmCalc.m_dGammaW,
                          ListName(*strata[i], rows, m_PrmSoilImprove.m_Regions, static_cast<int>(i)),
                          StratumStage(*strata[i]));
    }

    AddLoadFinding(m_PrmLoad, messages);

    if (detailed) {
        // Each missing input of the sheet body by the name the stage gives it.
        const CPrmDam& dam = m_PrmSection.m_Dam;
        if (!IsValidValue(dam.m_Body.Hc)) messages.push_back(WithName(kMatching, L"堤高 H"));
        if (dam.m_nType == CPrmDam::TYPE_SHEET) {
            const CDPoly& zone = m_PrmSection.m_ZonePoints;
            if (zone.GetSize() < 2 || !zone.GetPoint(0).IsValid() || !zone.GetPoint(1).IsValid())
                messages.push_back(WithName(kMatching, L"仮想傾斜遮水性ゾーン"));
            if (m_PrmSection.m_SheetLine.GetSize() == 0)
                messages.push_back(WithName(kMatching, L"ベントナイトシート座標"));
        }
    }

    std::vector<std::wstring> values;
    double a = UNDEF_VALUE;
    double b = UNDEF_VALUE;
    GetSoakPermeability(a, b);
    m_PrmCalc.GetValueMessages(standard, type, a, b, values);
    std::wstring name;
    AddSeepageFindings(m_PrmCalc, GetCurrentDam(), standard, type, a, b, false, values, messages);
    AddSeepageRanges(m_PrmCalc, messages);
    if (!m_PrmCalc.IsValidCalcCondition(standard, name)) {
        AddStageMessagesOr(values, L"安定計算の条件", WithName(kConditions, name), messages);
    }
    AddConditionRanges(m_PrmCalc, standard, messages);

    if (!m_PrmArc.IsValidInternal()) messages.push_back(kArcCover);
    m_PrmArc.IsValidOrder(CPrmArc::SIDE_INTERNAL, &messages);
    long long circles = 0;
    AddArcSetFindings(m_PrmArc.GetCurrentKindRange(CPrmArc::SIDE_INTERNAL), L"ベントナイトシート", circles,
                      messages);
    AddCircleCountFinding(circles, messages);

    ValidateImprovement(messages, false);

    return messages.empty();
}
