// Which pattern and line apply, which slopes and states are calculated, whether the conditions
// can be calculated with, and the values and sentences derived from them.
#include <algorithm>
#include <cmath>

#include "core/base/Angles.h"
#include "core/base/TextHelpers.h"
#include "core/embankment/CPrmDam.h"
#include "core/geometry/CDPoly.h"
#include "core/geometry/CQuadCurveBentonite.h"
#include "core/model/SystemManage.h"
#include "core/seepage/CPrmCalc.h"

namespace {

// An undefined value never counts as positive.
bool Positive(double v) {
    return IsValidValue(v) && v > 0.0;
}

// A pattern counts as calculated when its normal or its quake flag is set; the upper and lower
// queries look only at such patterns.
bool Calculated(const CALCPATTERN& p) {
    return p.m_nNormal != 0 || p.m_nQuake != 0;
}

// Builds the message that asks for a value above 0, naming both the input stage and the field.
std::wstring NotAboveZero(const std::wstring& stage, const std::wstring& field) {
    return L"「" + stage + L"」の" + field + L"は 0 より大きい値を入力してください。";
}
}  // namespace

// The non-const overload forwards to the const one, so the range check lives in one place.
CALCPATTERN* CPrmCalc::GetPattern(int set, int index) {
    return const_cast<CALCPATTERN*>(static_cast<const CPrmCalc*>(this)->GetPattern(set, index));
}

// An index outside 0 to GetPatternCount(set) - 1 gives null. Otherwise it selects the set's array
// and then the element.
const CALCPATTERN* CPrmCalc::GetPattern(int set, int index) const {
    if (index < 0 || index >= GetPatternCount(set)) return nullptr;
    const CALCPATTERN* patterns[SET_COUNT] = {m_Pattern0, m_Pattern1, m_Pattern2};
    return &patterns[set][index];
}

// Null when the liquefaction case index of the set is out of range.
CALCPATTERN* CPrmCalc::GetPatternLiquid(int set) {
    return GetPattern(set, GetLiquefyCaseIndex(set));
}

const CALCPATTERN* CPrmCalc::GetPatternLiquid(int set) const {
    return GetPattern(set, GetLiquefyCaseIndex(set));
}

CDPolyString* CPrmCalc::GetSoakLine(int set, int index) {
    return const_cast<CDPolyString*>(static_cast<const CPrmCalc*>(this)->GetSoakLine(set, index));
}

const CDPolyString* CPrmCalc::GetSoakLine(int set, int index) const {
    if (index < 0 || index >= GetPatternCount(set)) return nullptr;
    const CDPolyString* lines[SET_COUNT] = {m_SoakLine0, m_SoakLine1, m_SoakLine2};
    return &lines[set][index];
}

// The dry patterns are fixed: set 0 index 0, set 1 indexes 1 and 2, and set 2 index 4. The
// seepage-line checks skip them.
bool CPrmCalc::IsDryPattern(int set, int index) {
    return (set == 0 && index == 0) || (set == 1 && (index == 1 || index == 2)) || (set == 2 && index == 4);
}

bool CPrmCalc::IsCalcUpper(int set) const {
    for (int i = 0; i < GetPatternCount(set); ++i) {
        const CALCPATTERN& p = *GetPattern(set, i);
        if (Calculated(p) && p.m_nUpper != 0) return true;
    }
    return false;
}

bool CPrmCalc::IsCalcLower(int set) const {
    for (int i = 0; i < GetPatternCount(set); ++i) {
        const CALCPATTERN& p = *GetPattern(set, i);
        if (Calculated(p) && p.m_nLower != 0) return true;
    }
    return false;
}

bool CPrmCalc::IsCalcLiquid(int set) const {
    const CALCPATTERN* p = GetPatternLiquid(set);
    return p != nullptr && p->IsNeedSoakLine();
}

bool CPrmCalc::IsExistAutoSoakLine(int set) const {
    for (int i = 0; i < GetPatternCount(set); ++i) {
        const CALCPATTERN& p = *GetPattern(set, i);
        if (!IsDryPattern(set, i) && p.IsNeedSoakLine() && p.m_nAutoLine != 0) return true;
    }
    return false;
}

// Checks the shared settings first and then every pattern of every set; the first failure returns
// false.
bool CPrmCalc::IsValid() const {
    // A pitch or width of 0 would leave old seepage lines in force or cut no slices.
    if (!IsValidValue(m_dGammaW)) return false;
    if (!Positive(m_dSoakPitch) || !Positive(m_dSliceWidth)) return false;
    if (m_nFocusOption != 0 && !m_FocusPoint.IsValid()) return false;
    if (m_nPointKOption != 0 && !m_PointK.IsValid()) return false;
    // Crack mode 1 needs a defined depth of 0 or more, and mode 2 needs at least one crack-line
    // point.
    if (m_nCrackMode == 1 && !(IsValidValue(m_dCrackDepth) && m_dCrackDepth >= 0.0)) return false;
    if (m_nCrackMode == 2 && m_CrackLine.GetSize() < 1) return false;
    if (m_nDownWaterOption != 0 && !IsValidValue(m_DownWaterPoint.y)) return false;
    for (int s = 0; s < SET_COUNT; ++s) {
        for (int i = 0; i < GetPatternCount(s); ++i) {
            if (!GetPattern(s, i)->IsValid()) return false;
        }
    }
    return true;
}

// On failure name holds the field or the water case to correct. An undefined slice width fails
// with name left empty, and success clears it.
bool CPrmCalc::IsValidCalcCondition(int set, std::wstring& name) const {
    name.clear();
    if (!IsValidValue(m_dSliceWidth)) return false;
    if (m_dSliceWidth <= 0.0) {
        name = L"スライス最大幅";
        return false;
    }
    for (int i = 0; i < GetPatternCount(set); ++i) {
        // The name is set before each check, so when the loop returns it names the failing
        // pattern.
        name = GetWaterCaseName(set, i);
        if (!GetPattern(set, i)->IsValid()) return false;
    }
    name.clear();
    return true;
}

bool CPrmCalc::IsValidSoakLine(int set, int bodyType, bool liquefaction, std::wstring& name) const {
    name.clear();
    if (!IsValidValue(m_dGammaW) || !IsValidValue(m_dSoakPitch)) return false;
    if (m_dSoakPitch <= 0.0) {
        name = L"浸潤線の計算ピッチ";
        return false;
    }
    // Only the first invalid pattern is named, even when there are several.
    const std::vector<int> invalid = GetInvalidSoakLines(set, bodyType, liquefaction);
    if (invalid.empty()) return true;
    name = GetWaterCaseName(set, invalid.front());
    return false;
}

// Skips dry patterns and those that need no seepage line. The liquefaction case is skipped unless
// liquefaction is asked for.
std::vector<int> CPrmCalc::GetInvalidSoakLines(int set, int bodyType, bool liquefaction) const {
    std::vector<int> invalid;
    const int liquid = GetLiquefyCaseIndex(set);
    for (int i = 0; i < GetPatternCount(set); ++i) {
        const CALCPATTERN& p = *GetPattern(set, i);
        if (IsDryPattern(set, i) || !p.IsNeedSoakLine()) continue;
        if (!liquefaction && i == liquid) continue;
        if (!IsValidSoakPattern(set, i, bodyType)) invalid.push_back(i);
    }
    return invalid;
}

// Only a wet pattern with a defined level can be unusable. It is unusable with fewer than two
// points, an invalid vertex, or an automatic line marked failed.
bool CPrmCalc::IsSoakLineUnusable(int set, int index) const {
    const CALCPATTERN* p = GetPattern(set, index);
    if (p == nullptr || IsDryPattern(set, index) || !p->IsNeedSoakLine()) return false;
    if (!IsValidValue(p->m_dWaterLevel)) return false;
    const CDPolyString& line = *GetSoakLine(set, index);
    return line.GetSize() < 2 || !line.IsValid() || (p->m_nAutoLine != 0 && IsSoakLineFailed(set, index));
}

// Held means the construction kept the reservoir level past the sheet. The curve's start point
// lies at the level within 1e-9 and more than 1e-6 right of where the sheet reaches it.
bool CPrmCalc::IsSheetLevelHeld(int set, int index, const CPrmDam* dam) const {
    const CALCPATTERN* p = GetPattern(set, index);
    if (p == nullptr || dam == nullptr || dam->m_nType != CPrmDam::TYPE_SHEET) return false;
    // The line joins the curve at the reservoir level, right of where the surface meets the sheet.
    const CDPoint join = p->m_SheetCurve.startPoint;
    const double level = p->m_dWaterLevel;
    if (!join.IsValid() || !IsValidValue(level)) return false;
    const double xs = dam->m_Line[CPrmDam::LINE_SHEET].GetX(level);
    return IsValidValue(xs) && std::fabs(join.y - level) <= 1e-9 && join.x - xs > 1e-6;
}

// The checks run in order: the level, the line, the failure mark, the focus, and then for body
// type 4 the point K and a positive kf. Body type 3 needs no focus angle.
bool CPrmCalc::IsValidSoakPattern(int set, int index, int bodyType) const {
    const CALCPATTERN& p = *GetPattern(set, index);
    const bool automatic = p.m_nAutoLine != 0;
    if (automatic && !IsValidValue(p.m_dWaterLevel)) return false;
    // A line with a vertex left empty, or one whose construction failed, cannot be cut into
    // slices; a line the engineer entered stands whatever an earlier construction left.
    const CDPolyString& line = *GetSoakLine(set, index);
    if (line.GetSize() < 2 || !line.IsValid()) return false;
    if (automatic && IsSoakLineFailed(set, index)) return false;
    if (automatic && m_nFocusOption != 0) {
        if (!m_FocusPoint.IsValid()) return false;
        if (bodyType != 3 && !IsValidValue(m_dFocusAngle)) return false;
    }
    if (bodyType == 4) {
        if (m_nPointKOption != 0 && !m_PointK.IsValid()) return false;
        if (!Positive(p.m_dKf)) return false;
    }
    return true;
}

// Empty when there is nothing to explain, or the line is usable. Otherwise the checks run in
// order: the crest, the zone top, the sheet top, the bentonite curve, and last a general message.
std::wstring CPrmCalc::GetSoakLineProblem(int set, int index, const CPrmDam* dam, double a, double b) const {
    const CALCPATTERN* p = GetPattern(set, index);
    if (p == nullptr || dam == nullptr || p->m_nAutoLine == 0 || IsDryPattern(set, index) ||
        !p->IsNeedSoakLine())
        return std::wstring();
    const double level = p->m_dWaterLevel;
    if (!IsValidValue(level)) return std::wstring();
    const CDPolyString& line = *GetSoakLine(set, index);
    if (line.GetSize() >= 2 && line.IsValid() && !IsSoakLineFailed(set, index)) return std::wstring();
    auto above = [level](const wchar_t* what, double top) {
        return L"水位 (" + DoubleToStr(level, 3) + L" m) が" + what + L" (" + DoubleToStr(top, 3) +
               L" m) より高いため、浸潤線を作図できません。";
    };
    // The upstream face stands in for the crest when the crest line is empty.
    const CDPoly& crest = dam->m_Line[CPrmDam::LINE_CREST].GetSize() > 0 ? dam->m_Line[CPrmDam::LINE_CREST]
                                                                         : dam->m_Line[CPrmDam::LINE_UPSLOPE];
    if (crest.GetSize() > 0) {
        const double top = crest.Top().y;
        if (IsValidValue(top) && level - top > 1e-9) return above(L"堤体天端の高さ", top);
    }
    // The zoned bodies build through the zone only from a ratio of 10: their arc starts where the
    // level meets the zone's upstream face.
    const bool zoned = dam->m_nType == CPrmDam::TYPE_SLOPE || dam->m_nType == CPrmDam::TYPE_CENTER;
    // The zone's faces run from its second point down to the third and up from its last but one
    // to its last: the water must meet both.
    const CDPoly& zone = dam->m_Line[CPrmDam::LINE_ZONE];
    const int nz = zone.GetSize();
    // More than four points keep the two face pairs apart. The top is the lower of the two faces'
    // upper ends; example: face tops 12 and 11 give 11.
    if (zoned && Positive(a) && Positive(b) && b / a >= 10.0 && nz > 4) {
        const double down = std::max(zone.GetPoint(1).y, zone.GetPoint(2).y);
        const double up = std::max(zone.GetPoint(nz - 2).y, zone.GetPoint(nz - 1).y);
        const double top = std::min(down, up);
        if (IsValidValue(top) && level - top > 1e-9) return above(L"遮水性ゾーンの天端", top);
    }
    if (dam->m_nType == CPrmDam::TYPE_SHEET && Positive(a) && Positive(b) && b / a >= 10.0) {
        // The line starts where the reservoir surface meets the sheet.
        const CDPoly& sheet = dam->m_Line[CPrmDam::LINE_SHEET];
        if (sheet.GetSize() > 0) {
            const double top = sheet.Top().y;
            if (IsValidValue(top) && level - top > 1e-9) return above(L"ベントナイトシートの天端", top);
        }
        // Behind the sheet the line joins the bentonite curve where that falls to the reservoir
        // level; a curve still above it at the focus never does.
        const CQuadCurveBentonite& curve = p->m_SheetCurve;
        // The curve test runs only when the sheet reaches the level left of the focus.
        const double xs = sheet.GetSize() > 1 ? sheet.GetX(level) : UNDEF_VALUE;
        const double focusX = curve.basePoint.x;
        if (IsValidValue(xs) && IsValidValue(focusX) && xs < focusX) {
            const double atSheet = curve.GetY(xs, true);
            const double atFocus = curve.GetY(focusX, true);
            // A curve at the focus exactly at the level still counts as not falling to it, since
            // it is not below.
            if (IsValidValue(atSheet) && IsValidValue(atFocus) && atSheet - level > 1e-13 &&
                !(atFocus < level))
                return L"ベントナイト曲線が焦点 G まで水位 (" + DoubleToStr(level, 3) +
                       L" m) より高く、水位まで下がらないため、浸潤線を作図できません。曲線はシートの下の"
                       L"基礎地盤を通る浸透で高くなり、基礎地盤の等価透水係数 kf が堤体の透水係数 kr に比べて"
                       L"大きいほど高くなります。kf、kr と仮想傾斜遮水性ゾーンの透水係数 kvc "
                       L"を確認してください。";
        }
    }
    return L"浸潤線を作図できませんでした。堤体形状、水位、浸潤線の条件を確認してください。";
}

// A set whose liquefaction case needs no seepage line has nothing to check here.
bool CPrmCalc::IsValidLiquid(int set) const {
    if (!IsCalcLiquid(set)) return true;
    if (m_nLiquidMethod == 0 && !IsValidValue(m_dKhg)) return false;
    if (m_nCrackMode == 1 && !(IsValidValue(m_dCrackDepth) && m_dCrackDepth >= 0.0)) return false;
    if (m_nCrackMode == 2 && m_CrackLine.GetSize() < 1) return false;
    return true;
}

// Each body type checks its coefficients in order and names the first one not positive. Types not
// listed, such as 3, pass with name empty.
bool CPrmCalc::IsValidPermeability(int bodyType, double a, double b, std::wstring& name) {
    name.clear();
    // The homogeneous body's k gives its seepage flow; the surface wall uses none.
    if (bodyType == 0) {
        if (!Positive(b)) name = L"堤体部 (ランダム) の透水係数 k";
    } else if (bodyType == 1 || bodyType == 2) {
        if (!Positive(a))
            name = L"遮水性ゾーンの透水係数 k1";
        else if (!Positive(b))
            name = L"堤体部 (ランダム) の透水係数 k2";
    } else if (bodyType == 4) {
        if (!Positive(a))
            name = L"仮想傾斜遮水性ゾーンの透水係数 kvc";
        else if (!Positive(b))
            name = L"堤体部 (ランダム) の透水係数 kr";
    }
    return name.empty();
}

// Appends to messages without clearing them. Only values that are defined but not above 0 are
// reported; undefined ones are left to the other checks.
void CPrmCalc::GetValueMessages(int set, int bodyType, double a, double b,
                                std::vector<std::wstring>& messages) const {
    if (IsValidValue(m_dSliceWidth) && m_dSliceWidth <= 0.0)
        messages.push_back(NotAboveZero(L"安定計算の条件", L"スライス最大幅"));
    if (IsValidValue(m_dSoakPitch) && m_dSoakPitch <= 0.0)
        messages.push_back(NotAboveZero(L"水位と浸潤線", L"浸潤線の計算ピッチ"));
    std::wstring name;
    // Passing 1.0 for the other coefficient makes each call test one coefficient alone. Example:
    // body type 0 never checks a, so the first call always passes.
    if (!IsValidPermeability(bodyType, a, 1.0, name) && IsValidValue(a))
        messages.push_back(NotAboveZero(L"透水係数", name));
    if (!IsValidPermeability(bodyType, 1.0, b, name) && IsValidValue(b))
        messages.push_back(NotAboveZero(L"透水係数", name));
    for (int i = 0; i < GetPatternCount(set); ++i) {
        const CALCPATTERN& p = *GetPattern(set, i);
        if (IsDryPattern(set, i) || !p.IsNeedSoakLine()) continue;
        // A fallback line is drawn, but it is no seepage line to calculate with.
        if (p.m_nAutoLine != 0 && IsSoakLineFailed(set, i)) {
            messages.push_back(
                L"「" + GetWaterCaseName(set, i) +
                L"」の浸潤線を作図できませんでした。堤体形状、水位、浸潤線の条件を確認してください。");
        }
        if (bodyType == 4 && IsValidValue(p.m_dKf) && p.m_dKf <= 0.0) {
            messages.push_back(NotAboveZero(L"水位と浸潤線", L"基礎地盤の等価透水係数") + L"(" +
                               GetWaterCaseName(set, i) + L")");
        }
    }
}

// The angle comes in radians and is read in degrees. Outside 30 to 180 degrees, with 1e-13 slack,
// it is undefined. Inside, c is read from the degree-to-c table by GetY and rounded to 3 decimals.
double CPrmCalc::GetC(double angle) {
    if (!IsValidValue(angle)) return UNDEF_VALUE;
    const double alpha = angle * kRadianToDegree;
    if (alpha < 30.0 - 1e-13 || alpha > 180.0 + 1e-13) return UNDEF_VALUE;
    CDPoly table;
    const double rows[][2] = {{180.0, 0.0}, {160.0, 0.07}, {135.0, 0.14}, {112.5, 0.2},
                              {90.0, 0.25}, {60.0, 0.32},  {30.0, 0.36}};
    for (const auto& row : rows)
        table.AddNew(row[0], row[1], 0);
    const double c = table.GetY(alpha);
    return SystemManage::GetRounding().Round(c, RoundCode::Decimals(3));
}

double CPrmCalc::GetFlowDay() const {
    if (!IsValidValue(m_dAllowFlow)) return UNDEF_VALUE;
    // l/min per 100 m to m3/day per m: / 1000 × 1440 / 100, with one division so that 60 gives 0.864.
    return m_dAllowFlow * 1440.0 / 100000.0;
}

// Undefined flow or allowance reads as not safe. Example: an allowance of 60 gives 0.864, so a
// flow of 0.8 passes.
bool CPrmCalc::IsSafe(double flowDay) const {
    const double allowed = GetFlowDay();
    if (!IsValidValue(flowDay) || !IsValidValue(allowed)) return false;
    return flowDay - allowed <= 1e-13;
}

// Uses the first check of the drawdown pattern. A set without one (set 1) or an undefined required
// thickness gives the sentence for no check.
std::wstring CPrmCalc::GetCheckStrCoverSoil(int set) const {
    const int drawdown = set == 0 ? 3 : set == 2 ? 5 : -1;
    const CALCPATTERN* p = GetPattern(set, drawdown);
    const double required =
        p != nullptr ? p->m_Check[0].m_dValue[tagSHEETCHECK::REQUIRED_THICKNESS] : UNDEF_VALUE;
    if (!IsValidValue(required)) return L"浮き上がり照査は行っていない。";
    if (required <= p->m_Check[0].m_dValue[tagSHEETCHECK::COVER_THICKNESS])
        return L"浮き上がり照査を行った結果、必要な覆土厚を満たしている。";
    return L"浮き上がり照査を行った結果、必要な覆土厚を満たしていない。";
}

std::wstring CPrmCalc::GetCheckStrNeire(int set) const {
    if (m_nNeireCheck == 0) return L"根入れ長さ照査については、本堤体では省略する。";
    if (m_nNeireCheck == 2 || m_nNeireCheck == 3)
        return L"根入れ長さ照査については、本堤体では不透水性地盤にシートを挿入するため行わない。";
    // Mode 0 is omitted, and modes 2 and 3 insert the sheet; the other modes read the chosen
    // pattern's first check.
    const CALCPATTERN* p = GetPattern(set, m_nCheckPattern);
    const tagSHEETCHECK* check = p != nullptr ? &p->m_Check[0] : nullptr;
    // A check that never ran must not read as one that found no blanket needed.
    if (check == nullptr || !IsValidValue(check->m_dValue[tagSHEETCHECK::XR]))
        return L"根入れ長さ照査は行っていない。";
    const double xr = check->m_dValue[tagSHEETCHECK::XR];
    // An xr of 0 or less needs no check. A defined blanket x gives the embedment length to 3
    // decimals; otherwise there is no solution.
    if (xr <= 0.0) return L"根入れ長さ照査については、照査は不要である。";
    if (IsValidValue(check->m_dValue[tagSHEETCHECK::BLANKET_X]))
        return L"根入れ長さ照査の結果、" + DoubleToStr(check->m_dValue[tagSHEETCHECK::EMBEDMENT_XN], 3) +
               L"m 以上の長さを確保する必要がある。";
    return L"根入れ長さ照査については、解なしのため長さ照査できない。";
}
