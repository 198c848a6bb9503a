// Result lists, the least-Fs circles, the selection of the critical circles and the judgement.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/base/TextHelpers.h"
#include "core/results/CPrmResult.h"
#include "core/results/ExchangeOrder.h"
#include "platform/IndexError.h"

namespace {
// Codes and tolerance are shared by the list filters, the sort and the required-Fs check below.
constexpr int FS_CODE = RoundCode::SAFETY_FACTOR;   // rounding of a safety factor
constexpr int DEPTH_CODE = RoundCode::Decimals(3);  // rounding of a slip depth
constexpr double TOLERANCE = 1e-13;

// Throws instead of returning, so every caller stops before it indexes lists[p] or the per-pattern
// arrays.
void CheckPattern(int p) {
    if (p < 0 || p >= CRepPoint::PATTERN_COUNT) throw CIndexError("pattern out of range");
}

// The GetValue kind of a list column; -1 for a code outside 1 to 12.
int ColumnKind(int code) {
    // Maps a 1-based column code to a GetValue kind, and the mapping is not in order. For example,
    // code 7 gives kind 7, code 9 gives kind 6 and code 12 gives kind 9.
    static const int kinds[12] = {0, 1, 2, 3, 4, 5, 7, 8, 6, 10, 11, 9};
    return code >= 1 && code <= 12 ? kinds[code - 1] : -1;
}

// A point lies above the seepage line where the line has a height at its x and the point is
// higher. Beyond the line's ends nothing is above it.
bool IsAbove(const CDPoly& line, const CDPoint& point) {
    const double height = line.GetY(point.x);
    return IsValidValue(height) && point.y > height;
}

}  // namespace

// Rebuilds the list of pattern p and each centre's least circles from scratch. Every calculated
// circle must pass the enabled filters. Survivors update typical, and they join the list unless
// minOnly is set.
void CPrmResult::ResultShowSub(int set, int p) {
    CheckPattern(p);
    CRepMesh& mesh = *GetRepMesh(set);
    const CResultShowKey& key = *GetShowKey(set);
    CRepPointSerial& list = mesh.lists[p];
    list.RemoveAll();
    const CDPolyString* seepage = m_Calc.GetSoakLine(m_Reference.m_nStandard, p);
    const bool rounding = m_Rounding.IsEnableRoundValue() != 0;

    for (int c = 0; c < mesh.centres.GetSize(); ++c) {
        CRepPointArray& centre = *mesh.centres.GetAt(c);
        // The least circles are cleared first, so typical only ever holds circles that passed this
        // call's filters.
        centre.ClearMinMaxData(p);
        for (int i = 0; i < centre.GetSize(); ++i) {
            CRepPoint* circle = centre.GetAt(i);
            if (circle->IsEmpty(p)) continue;  // never calculated
            // State 0 is normal and state 1 is quake. When rounding is on, the filters see the
            // rounded Fs and depth, but T is never rounded.
            double fN = circle->values[CRepPoint::VALUE_FS][p][0];
            double fQ = circle->values[CRepPoint::VALUE_FS][p][1];
            const double tN = circle->values[CRepPoint::VALUE_T][p][0];
            const double tQ = circle->values[CRepPoint::VALUE_T][p][1];
            double depth = circle->depth[p];
            if (rounding) {
                fN = m_Rounding.Round(fN, FS_CODE);
                fQ = m_Rounding.Round(fQ, FS_CODE);
                depth = m_Rounding.Round(depth, DEPTH_CODE);
            }
            if (key.filterFs == 1 && !key.IsFilt_Fs(fN, fQ)) continue;
            if (key.filterT == 1 && !key.IsFilt_T(tN, tQ)) continue;
            if (key.filterDepth == 1 && !key.IsFilt_Depth(depth)) continue;
            const CCompoundLine& line = circle->slipLines[p];
            if (key.filterOverhang == 1 && line.IsOverhang()) continue;
            if (key.filterInvalid == 1) {
                // A circle counts as abnormal only when its T is valid. For example, an Fs of 0 or
                // a T of 2e10 drops it. An invalid T never drops it here.
                auto abnormal = [](double fs, double t) {
                    return IsValidValue(t) && (fs <= 0.0 || t <= 0.0 || t > 1e10);
                };
                if (abnormal(fN, tN) || abnormal(fQ, tQ)) continue;
            }
            // Drops a slip line that never crosses the seepage line and has both ends above it,
            // that is, one lying wholly above the water. A seepage line needs at least two points
            // for this test.
            if (key.filterSeepage == 1 && seepage != nullptr && seepage->GetSize() > 1) {
                CDPoly crossings;
                line.GetCrossPointAry(seepage, &crossings, 0.0);
                if (crossings.GetSize() == 0 && IsAbove(*seepage, line.GetStartPoint()) &&
                    IsAbove(*seepage, line.GetEndPoint())) {
                    continue;
                }
            }
            // The least circle is chosen on the unrounded Fs. For example, 1.2349 then 1.2341 both
            // round to 1.23 for the filters, but the second becomes typical.
            for (int s = 0; s < CRepPoint::STATE_COUNT; ++s) {
                const double fs = circle->values[CRepPoint::VALUE_FS][p][s];
                if (!IsValidValue(fs)) continue;
                const CRepPoint* least = centre.typical[p][s];
                // Ties keep the first circle.
                if (least == nullptr || fs < least->values[CRepPoint::VALUE_FS][p][s])
                    centre.typical[p][s] = circle;
            }
            if (key.minOnly == 0) list.Add(circle);
        }
        // With minOnly, each centre lists only its least normal and least quake circles, and one
        // circle least in both is listed once.
        if (key.minOnly == 1) {
            if (centre.typical[p][0] != nullptr) list.Add(centre.typical[p][0]);
            if (centre.typical[p][1] != nullptr && centre.typical[p][1] != centre.typical[p][0])
                list.Add(centre.typical[p][1]);
        }
    }
}

void CPrmResult::ResultShow(int p) {
    for (int set = 0; set < SET_COUNT; ++set)
        ResultShowSub(set, p);
}

// An unknown column code leaves the list as it is. ExchangeOrder gives the index order from the
// values and the unique keys within TOLERANCE. A direction of 1 reverses the whole order, ties
// included.
void CPrmResult::HeaderSort(int code, int set, int p, int direction) {
    CheckPattern(p);
    const int kind = ColumnKind(code);
    if (kind < 0) return;
    std::vector<CRepPoint*>& circles = GetRepMesh(set)->lists[p].GetData();
    // Values and tie keys once per circle: the comparisons then move indices only.
    std::vector<double> value(circles.size());
    std::vector<double> key(circles.size());
    for (size_t i = 0; i < circles.size(); ++i) {
        value[i] = circles[i]->GetValue(p, kind);
        key[i] = circles[i]->GetUniqueKey(p);
    }
    std::vector<CRepPoint*> sorted;
    sorted.reserve(circles.size());
    for (int i : ExchangeOrder(value, key, TOLERANCE))
        sorted.push_back(circles[i]);
    if (direction == 1) std::reverse(sorted.begin(), sorted.end());
    circles = std::move(sorted);
}

// Any set other than the lower or internal one reads the upper mesh. Only listed circles count, so
// the filters and minOnly shape the result. A strict < keeps the earlier circle among equal Fs,
// which follows the list's current sort. The normal and quake minima may be different circles.
void CPrmResult::GetMinFs(int set, int p, CResultInfo& info) const {
    CheckPattern(p);
    info.Init();
    const CRepMesh& mesh = *GetRepMesh(set == SET_LOWER || set == SET_INTERNAL ? set : SET_UPPER);
    for (CRepPoint* circle : mesh.lists[p].GetData()) {
        const double fN = circle->values[CRepPoint::VALUE_FS][p][0];
        const double fQ = circle->values[CRepPoint::VALUE_FS][p][1];
        if (IsValidValue(fN) && (!IsValidValue(info.minFsNormal) || fN < info.minFsNormal)) {
            info.minFsNormal = fN;
            info.pointNormal = circle;
        }
        if (IsValidValue(fQ) && (!IsValidValue(info.minFsQuake) || fQ < info.minFsQuake)) {
            info.minFsQuake = fQ;
            info.pointQuake = circle;
        }
    }
}

void CPrmResult::SelectMinimum(int set) {
    MarkMinimum(set, false);
}

void CPrmResult::ResetMinimum(int set) {
    MarkMinimum(set, true);
}

// Without replace, only states that have a listed minimum are set, and old flags stay. With
// replace, the old selection's flag is cleared first and the selection is set even to null.
void CPrmResult::MarkMinimum(int set, bool replace) {
    CRepMesh& mesh = *GetRepMesh(set);
    for (int p = 0; p < GetPatternCount(); ++p) {
        CResultInfo info;
        GetMinFs(set, p, info);
        CRepPoint* least[CRepPoint::STATE_COUNT] = {info.pointNormal, info.pointQuake};
        for (int s = 0; s < CRepPoint::STATE_COUNT; ++s) {
            if (replace) {
                if (mesh.selected[p][s] != nullptr) mesh.selected[p][s]->selected[p][s] = 0;
            } else if (least[s] == nullptr) {
                continue;
            }
            // Replacing, without a listed minimum no selection stays: an old one would be judged
            // with an Fs that no listed circle carries.
            mesh.SetSelect(p, s, least[s]);
            // The flag on the circle and mesh.selected are kept in step. CheckExistSelectResult
            // relies on the flag to find a listed selection.
            if (least[s] != nullptr) least[s]->selected[p][s] = 1;
        }
    }
}

void CPrmResult::GetMinFsReset() {
    ResetMinimum(SET_UPPER);
    ResetMinimum(SET_LOWER);
}

void CPrmResult::GetMinFsResetInternal() {
    ResetMinimum(SET_INTERNAL);
}

// Only the two slopes are checked. A selection whose circle left the list after new filters is
// unflagged and cleared, and the judgement then reports it as missing.
void CPrmResult::CheckExistSelectResult(int p) {
    CheckPattern(p);
    for (int set : {SET_UPPER, SET_LOWER}) {
        CRepMesh& mesh = m_Mesh[set];
        for (int s = 0; s < CRepPoint::STATE_COUNT; ++s) {
            if (mesh.selected[p][s] == nullptr) continue;
            const auto& listed = mesh.lists[p].GetData();
            const bool marked = std::any_of(listed.begin(), listed.end(), [p, s](const CRepPoint* circle) {
                return circle->selected[p][s] != 0;
            });
            if (marked) continue;
            mesh.selected[p][s]->selected[p][s] = 0;
            mesh.SetSelect(p, s, nullptr);
        }
    }
}

bool CPrmResult::IsExistResult() const {
    for (const CRepMesh& mesh : m_Mesh) {
        if (mesh.IsExistResult()) return true;
    }
    return false;
}

bool CPrmResult::IsExistSlopeResult() const {
    return m_Mesh[SET_UPPER].IsExistResult() || m_Mesh[SET_LOWER].IsExistResult();
}

bool CPrmResult::HasSlopeRun() const {
    // A document keeps no mark of the run itself: there the centres it laid out tell.
    return m_bSlopesRun || m_bStopped || m_Mesh[SET_UPPER].IsSetUp() || m_Mesh[SET_LOWER].IsSetUp();
}

// Any side other than SET_UPPER reads the lower switch. State 0 reads the normal switch and any
// other state reads the quake switch.
bool CPrmResult::CalculatesOn(int p, int side, int s) const {
    const CALCPATTERN* pattern = m_Calc.GetPattern(m_Reference.m_nStandard, p);
    if (pattern == nullptr) return false;
    const bool onSide = side == SET_UPPER ? pattern->m_nUpper != 0 : pattern->m_nLower != 0;
    const bool inState = s == 0 ? pattern->m_nNormal != 0 : pattern->m_nQuake != 0;
    return onSide && inState;
}

namespace {
// Some circle of the mesh holds a safety factor for pattern p and state s.
bool HasCalculatedFs(const CRepMesh& mesh, int p, int s) {
    // Scans every circle of the mesh, listed or not. A true result for a missing minimum therefore
    // means the filters removed every circle that had an Fs.
    for (int c = 0; c < mesh.centres.GetSize(); ++c) {
        const CRepPointArray* centre = mesh.centres.GetAt(c);
        for (int i = 0; i < centre->GetSize(); ++i) {
            if (IsValidValue(centre->GetAt(i)->values[CRepPoint::VALUE_FS][p][s])) return true;
        }
    }
    return false;
}
}  // namespace

// Lists each pattern, slope and state that the case calculates but that has no valid selected Fs.
// The last field tells whether filtering caused the gap.
std::vector<CResultMissing> CPrmResult::GetMissingResult() const {
    std::vector<CResultMissing> missing;
    for (int p = 0; p < GetPatternCount(); ++p) {
        for (int side : {SET_UPPER, SET_LOWER}) {
            for (int s = 0; s < CRepPoint::STATE_COUNT; ++s) {
                if (CalculatesOn(p, side, s) && !IsValidValue(m_Mesh[side].selectedFs[p][s]))
                    missing.push_back({side, p, s, HasCalculatedFs(m_Mesh[side], p, s)});
            }
        }
    }
    return missing;
}

std::wstring CPrmResult::GetMissingResultText(const CResultMissing& missing) const {
    const wchar_t* side = missing.side == SET_LOWER      ? L"下流側"
                          : missing.side == SET_INTERNAL ? L"被覆土"
                                                         : L"上流側";
    std::wstring text = std::wstring(side) + L" " +
                        GetWaterCaseName(m_Reference.m_nStandard, missing.pattern) +
                        (missing.state == 0 ? L" 常時" : L" 地震時") + L"：";
    // The filtered case asks the user to review the display conditions. Otherwise no circle
    // produced an Fs.
    if (missing.filtered)
        return text +
               L"表示条件により全ての円弧が除外されたため、最小安全率がありません。"
               L"「計算結果の表示条件」を見直してください。";
    return text + L"安全率の求まった円弧がありません。";
}

// The selected Fs is rounded before it is compared, and an invalid Fs is never short, because a
// missing result is reported separately. For example, with two digits, a required 1.20 and a
// selected 1.1996 rounds to 1.20 and passes.
bool CPrmResult::IsShortOfRequired(int set, int p, int s) const {
    const CALCPATTERN* pattern = m_Calc.GetPattern(m_Reference.m_nStandard, p);
    if (pattern == nullptr) return false;
    const double required = s == 0 ? pattern->m_dFsNormal : pattern->m_dFsQuake;
    const double fs = m_Rounding.Round(GetRepMesh(set)->selectedFs[p][s], FS_CODE);
    return IsValidValue(fs) && required - fs > TOLERANCE;
}

// A stopped run or any missing result fails at once. After that, every pattern, slope and state
// must meet its required Fs.
bool CPrmResult::IsSatisfyAllFs() const {
    if (m_bStopped || !GetMissingResult().empty()) return false;
    for (int p = 0; p < GetPatternCount(); ++p) {
        for (int side : {SET_UPPER, SET_LOWER}) {
            for (int s = 0; s < CRepPoint::STATE_COUNT; ++s) {
                if (IsShortOfRequired(side, p, s)) return false;
            }
        }
    }
    return true;
}

std::vector<CResultMissing> CPrmResult::GetMissingResultInternal() const {
    // The cover-soil check answers for the patterns of the upstream slope it lies on.
    std::vector<CResultMissing> missing;
    for (int p = 0; p < GetPatternCount(); ++p) {
        if (!IsCalcPatternInternal(p)) continue;
        for (int s = 0; s < CRepPoint::STATE_COUNT; ++s) {
            if (CalculatesOn(p, SET_UPPER, s) && !IsValidValue(m_Mesh[SET_INTERNAL].selectedFs[p][s]))
                missing.push_back({SET_INTERNAL, p, s, HasCalculatedFs(m_Mesh[SET_INTERNAL], p, s)});
        }
    }
    return missing;
}

// Mirrors IsSatisfyAllFs for the cover soil. Only states calculated on the upstream slope are
// judged, against the internal set's selections.
bool CPrmResult::IsSatisfyInternalFs() const {
    if (m_bStoppedInternal || !GetMissingResultInternal().empty()) return false;
    for (int p = 0; p < GetPatternCount(); ++p) {
        if (!IsCalcPatternInternal(p)) continue;
        for (int s = 0; s < CRepPoint::STATE_COUNT; ++s) {
            if (CalculatesOn(p, SET_UPPER, s) && IsShortOfRequired(SET_INTERNAL, p, s)) return false;
        }
    }
    return true;
}
