#include "core/stability/CCalcFellenius.h"

#include <cmath>
#include <optional>
#include <span>
#include <type_traits>

#include "core/base/Angles.h"
#include "core/base/DesignStandard.h"
#include "core/geometry/CCompoundLine.h"
#include "core/stability/CCalcInput.h"
#include "core/stability/CSliceList.h"
#include "core/stability/CSliceValues.h"

namespace {

// The load acts in the list's pattern and state.
bool Acts(const tagLOAD& load, const CSliceList& list) {
    return load.use != 0 && (list.m_nState == 0 ? load.normal : load.seismic) != 0 &&
           load.IsPatternLoad(list.m_nStandard, list.m_nPattern);
}

// The same number, its sign of zero included (the functions give -0 for -0).
bool SameBits(double a, double b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

// tan of a friction angle in degrees; the slices of a list share few angles.
class TanOf {
public:
    double operator()(double phi) {
        if (!SameBits(phi, m_phi)) {
            m_phi = phi;
            m_tan = std::tan(phi * kDegreeToRadian);
        }
        return m_tan;
    }

private:
    double m_phi = std::nan("");
    double m_tan = std::nan("");
};

void CalcFelleniusSanitize(double& x, bool& failed) {
    if (!std::isfinite(x)) {
        x = UNDEF_VALUE;
        failed = true;
    }
}

// The block of a row: by its index in the section, or else by its key.
const CSpBlock* RowBlock(const CSliceDetail& row, const CSpBlockArray& blocks) {
    return row.m_nBlock >= 0 && row.m_nBlock < blocks.GetSize() ? blocks.GetAt(row.m_nBlock)
                                                                : blocks.GetBlock(row.m_strKey);
}
// A row's values carry the block found so when they were cut.
const CSpBlock* RowBlock(const CRowValue& row, const CSpBlockArray&) {
    return row.m_pBlock;
}
// The index of RowBlock in the blocks, where the row has it; -1 else.
int RowBlockIndex(const CSliceDetail& row, const CSpBlockArray& blocks) {
    return row.m_nBlock >= 0 && row.m_nBlock < blocks.GetSize() ? row.m_nBlock : -1;
}
int RowBlockIndex(const CRowValue& row, const CSpBlockArray&) {
    return row.m_nBlock;
}

template <class R>
std::span<const R> AsConst(std::span<R> rows) {
    return {rows.data(), rows.size()};
}

}  // namespace

void CCalcFellenius::Init() {
    CCalcBase::Init();
    m_nMethod = 0;
    m_strName = L"Fellenius法";
}

double CCalcFellenius::RoundOther(double x, int code) const {
    return m_pData != nullptr ? m_pData->m_Rounding.Round(x, code) : x;
}

void CCalcFellenius::PrepareRules() {
    if (m_bRulesHeld) return;
    if (m_pData != nullptr && m_bRulesOfSettings && m_RulesSettings.IsSame(&m_pData->m_Rounding)) return;
    static constexpr int kCodes[RULE_COUNT] = {
        RoundCode::SLICE_AREA,    RoundCode::SLICE_WIDTH,     RoundCode::SLICE_HEIGHT,
        RoundCode::BASE_LENGTH,   RoundCode::NORMAL_FORCE,    RoundCode::LOAD_FORCE,
        RoundCode::RESISTANCE,    RoundCode::VERTICAL_STRESS, RoundCode::DRIVING_FORCE,
        RoundCode::PORE_PRESSURE, RoundCode::WEIGHT,          RoundCode::Decimals(3)};
    for (int code : kCodes) {
        RoundingRule& rule = m_Rules[RuleSlot(code)];
        // Without a snapshot nothing is rounded.
        rule = m_pData != nullptr ? RoundingRule::Of(m_pData->m_Rounding, code) : RoundingRule{};
    }
    m_bRulesOfSettings = m_pData != nullptr;
    if (m_bRulesOfSettings) m_RulesSettings = m_pData->m_Rounding;
    m_bRulesHalfUp = true;
    for (const RoundingRule& rule : m_Rules)
        m_bRulesHalfUp = m_bRulesHalfUp && rule.apply == RoundingRule::APPLY_HALFUP;
}

void CCalcFellenius::CalcFs() {
    if (m_pData == nullptr || m_pList == nullptr) return;
    PrepareRules();
    m_bRulesHeld = true;
    struct Release {
        bool& held;
        ~Release() { held = false; }
    } release{m_bRulesHeld};
    // A search reads the totals alone: plain values in place of the records.
    if (m_pList->m_bValuesOnly) {
        SliceValuesView view = m_pList->Values();
        if (m_bRulesHalfUp) {
            SliceValuesHalfUpView halfUp(view);
            CalcSlices(halfUp);
        } else {
            CalcSlices(view);
        }
        m_pList->m_Ranges.Init();
    } else {
        SliceRecordsView view = m_pList->Records();
        CalcSlices(view);
        SetSliceRange();
    }
}

template <class View>
void CCalcFellenius::CalcSlices(View& view) {
    CSliceList& list = *m_pList;
    // The other state of the same cut made the same slices from the same columns already.
    const bool ownSlip = list.m_pSlipLine == m_pSlipLine;
    if (!ownSlip) list.m_bSlicesHanded = false;
    bool made = list.m_bSlicesHanded;
    if constexpr (View::kRecords) made = made || (ownSlip && list.TakeMadeSlices());
    if (!made) {
        MakeSlices(view);
        if constexpr (View::kRecords) {
            if (ownSlip && list.m_bKeepMade) list.KeepMadeSlices();
        }
    }
    WeighSlices(view);
    list.m_bSlicesHanded = false;
    list.m_bSlicesOfCut = ownSlip;
    if (list.m_nState == 0)
        ForcesNormal(view);
    else if (list.m_nState == 1)
        ForcesQuake(view);
    // Nothing that is not a finite number leaves the calculation. A sum of finite numbers that is
    // not finite itself (an overflow) only costs the look at each.
    // The values' totals are summed in the same pass, slice by slice in order as the records'.
    CSliceList::ForceTotals totals;
    for (int i = 0; i < view.Size(); ++i) {
        auto& s = view.At(i);
        const double sum = s.m_dW + s.m_dWDash + s.m_dWe + s.m_dU + s.m_dN + s.m_dNe + s.m_dS + s.m_dT +
                           s.m_dTe + s.m_dDeltaU + s.m_dAlpha + s.m_dL + s.m_dB + s.m_dA;
        if (!std::isfinite(sum)) {
            for (double* x : {&s.m_dW, &s.m_dWDash, &s.m_dWe, &s.m_dU, &s.m_dN, &s.m_dNe, &s.m_dS, &s.m_dT,
                              &s.m_dTe, &s.m_dDeltaU, &s.m_dAlpha, &s.m_dL, &s.m_dB, &s.m_dA})
                CalcFelleniusSanitize(*x, list.m_bFailed);
        }
        if constexpr (!View::kRecords) totals.Add(s);
    }
    if constexpr (View::kRecords)
        list.CalcTotalSlice();
    else
        list.SetTotalForces(totals);
}

void CCalcFellenius::SetSliceParam() {
    if (m_pData == nullptr || m_pList == nullptr || m_pSlipLine == nullptr) return;
    SliceRecordsView view = m_pList->Records();
    WeighSlices(view);
}

template <class View>
void CCalcFellenius::WeighSlices(View& view) {
    if (m_pData == nullptr || m_pList == nullptr || m_pSlipLine == nullptr) return;
    PrepareRules();
    const CCalcInput& data = *m_pData;
    CSliceList& list = *m_pList;
    const CCompoundLine& slip = *m_pSlipLine;
    const CALCPATTERN* pattern = data.m_Calc.GetPattern(list.m_nStandard, list.m_nPattern);
    if (pattern == nullptr) {
        list.m_bFailed = true;
        return;
    }
    const int state = list.m_nState;
    const int quake = pattern->m_nQuake;
    const bool saturatedDown = m_nSide == 1 && data.m_Calc.m_nDownWeight == 0;
    const bool drawdown = DesignStandard::IsDrawdown(list.m_nStandard, list.m_nPattern) &&
                          ((state == 0 && pattern->m_nNormal == 1) || (state == 1 && quake != 0));
    const bool excess = state == 1 && (quake == 2 || quake == 3);
    const double gw = data.m_Calc.m_dGammaW;
    const double share = pattern->m_nQuakeRate == UNDEF_INT ? UNDEF_VALUE : pattern->m_nQuakeRate / 100.0;
    const CSpBlockArray& blocks = data.m_Tikei.m_blocks;
    bool& failed = list.m_bFailed;
    const auto need = [&failed](double x) {
        if (!IsFiniteValue(x)) failed = true;
        return IsFiniteValue(x);
    };

    const int standard = list.m_nStandard, index = list.m_nPattern;
    const bool poreOption = data.m_Soil.m_nBeta != 0 && DesignStandard::IsCompletion(standard, index) &&
                            (standard == DesignStandard::REGULATING_BASIN || data.m_Soil.m_nTotalStress == 0);

    // The unit weights of the rows, by block and kind, as each row would form them.
    const bool saturatedAlways = excess || saturatedDown;
    const auto gammasOf = [&](const CSpBlock& block, int kind) __attribute__((always_inline)) {
        RowGammas g;
        const CStratumProp& soil = block.m_prop;
        if (kind != ROW_DRY) {
            g.inputsFailed = !IsFiniteValue(soil.m_gammaSat) || !IsFiniteValue(gw);
            g.gW = g.gWd = soil.m_gammaSat - gw;
            g.gWe = soil.m_gammaSat;
            if (kind == ROW_SATURATED) g.gW = soil.m_gammaSat;
        } else {
            g.inputsFailed = !IsFiniteValue(soil.m_gammaT);
            g.gW = g.gWd = g.gWe = soil.m_gammaT;
        }
        g.weighs = IsFiniteValue(g.gW) && IsFiniteValue(g.gWd);
        g.wdIsW = SameBits(g.gW, g.gWd);
        const bool quakeInputs = IsFiniteValue(share) && IsFiniteValue(soil.m_kh);
        g.weFailed = state == 1 && !quakeInputs;
        g.weWeighs = state == 1 && quakeInputs && IsFiniteValue(g.gWe);
        return g;
    };
    const size_t tableSize = static_cast<size_t>(blocks.GetSize()) * ROW_KINDS;
    if (m_Gammas.size() < tableSize) m_Gammas.resize(tableSize);
    if (++m_nGammaList == 0) {
        for (RowGammas& g : m_Gammas)
            g.list = 0;
        m_nGammaList = 1;
    }
    const auto pieces = list.Pieces();
    // How the rows' kinds follow from their water marks in this state (RowKinds). Rows handed
    // over from a weighing with the same rule keep their kinds, and so their keys.
    const int rowKinds = RowKinds(saturatedAlways, drawdown);
    [[maybe_unused]] bool keysKept = false;
    if constexpr (!View::kRecords) keysKept = list.m_bSlicesHanded && list.m_Values.m_nRowKinds == rowKinds;

    // The values tell the other state of the cut what it would otherwise look for in every slice.
    bool widthsFinite = true;
    if constexpr (!View::kRecords) {
        if (poreOption) list.m_Values.m_bRowsHoldU = true;
    }
    for (int i = 0; i < view.Size(); ++i) {
        auto& s = view.At(i);
        const auto rows = view.Rows(s);
        const double xl = s.m_Position.m_dLeftX, xr = s.m_Position.m_dRightX;
        const double leftThird = xl + xl + xr, rightThird = xl + xr + xr;
        // Slices handed over by the other state keep the rows' areas and centroids of the cut,
        // and the slice's centroid where the rows weigh as they did there. Their widths and base
        // lengths were found finite numbers when they were handed over.
        const bool handed = list.m_bSlicesHanded;
        if (!handed) {
            const bool finiteB = need(s.m_dB);
            const bool finiteL = need(s.m_dL);
            widthsFinite = widthsFinite && finiteB && finiteL;
        }
        // The arc piece under the slice, as the slices were made or found once here.
        CSliceList::SlicePiece* made = CSliceList::PieceOf(pieces, i, xl, xr);
        bool sameWeights = handed;
        bool sameGammasAll = handed;
        std::optional<CLinePiece> found;
        const auto piece = [&]() -> const CLinePiece& {
            if (made != nullptr) return made->piece;
            if (!found) found = slip.GetPiece(xl, xr);
            return *found;
        };
        // The rows of a handed-over slice and of one cut here, each by its own loop, and those
        // handed over with their keys kept by a loop of its own too.
        // In the normal state no row forms We or fails for it (RowGammas::weWeighs, weFailed).
        const auto weighRows = [&](auto handedTag, auto quakeTag, auto keysTag)
            __attribute__((always_inline)) {
            constexpr bool kHanded = decltype(handedTag)::value;
            constexpr bool kQuake = decltype(quakeTag)::value;
            constexpr bool kKeys = decltype(keysTag)::value;
            for (auto& row : rows) {
                // The record view has no keys: its branch is dropped by the view alone, before the
                // lambda's own tags are known, since some compilers check it otherwise.
                if constexpr (!View::kRecords) {
                    if constexpr (kHanded && kKeys) {
                        // The key of the same block and kind: what the general path below finds for
                        // a row whose key it matches.
                        const int key = row.m_nGammaKey;
                        if (key >= 0) {
                            const CSpBlock& block = *row.m_pBlock;
                            RowGammas& g = m_Gammas[static_cast<size_t>(key)];
                            if (g.list != m_nGammaList) {
                                g = gammasOf(block, key % ROW_KINDS);
                                g.list = m_nGammaList;
                                // Every row of the list with the key fails alike: the first says so.
                                if (g.inputsFailed) failed = true;
                            }
                            if (kQuake && g.weWeighs)
                                row.m_dWe = Round<View::kHalfUp>(row.m_dA * g.gWe * share * block.m_prop.m_kh,
                                                                 RoundCode::WEIGHT);
                            else if (kQuake && g.weFailed)
                                failed = true;
                            continue;
                        }
                    }
                }
                const CSpBlock* block = RowBlock(row, blocks);
                double gW = 0.0, gWd = 0.0, gWe = 0.0;
                const RowGammas* g = nullptr;
                int key = -1;  // the block's index and the kind of row, where the block has an index
                if (block != nullptr) {
                    const int kind = row.m_nUnderWater == 0                                   ? ROW_DRY
                                     : saturatedAlways || (drawdown && row.m_nUnderDive == 0) ? ROW_SATURATED
                                                                                              : ROW_SUBMERGED;
                    const int at = RowBlockIndex(row, blocks);
                    if (at >= 0) {
                        key = at * ROW_KINDS + kind;
                        RowGammas& kept = m_Gammas[static_cast<size_t>(key)];
                        if (kept.list != m_nGammaList) {
                            kept = gammasOf(*block, kind);
                            kept.list = m_nGammaList;
                            if (kept.inputsFailed) failed = true;
                        }
                        g = &kept;
                    } else {
                        m_GammasByKey = gammasOf(*block, kind);
                        g = &m_GammasByKey;
                        if (g->inputsFailed) failed = true;
                    }
                    gW = g->gW;
                    gWd = g->gWd;
                    gWe = g->gWe;
                }
                // The unit weights of a handed-over row as the other state had them: its weights too.
                bool sameGammas = false;
                if constexpr (View::kRecords) {
                    sameGammas = kHanded && SameBits(gW, row.m_dGammaW) && SameBits(gWd, row.m_dGammaWDash);
                    row.m_dGammaW = gW;
                    row.m_dGammaWDash = gWd;
                    row.m_dGammaWe = gWe;
                } else if (kHanded && key >= 0 && row.m_nGammaKey == key) {
                    // Weighed by the other state with the unit weights of the same block and kind, the
                    // same numbers, and a finite area: W and W' stand, We is this state's.
                    if (kQuake && g->weWeighs)
                        row.m_dWe = Round<View::kHalfUp>(row.m_dA * gWe * share * block->m_prop.m_kh,
                                                         RoundCode::WEIGHT);
                    else if (kQuake && g->weFailed)
                        failed = true;
                    continue;
                }
                if (!sameGammas) sameGammasAll = false;
                const double oldW = row.m_dW;
                // A rounding's plain value is a finite number.
                bool plainA = false;
                if constexpr (!View::kRecords) {
                    // The values' cut formed the area and centroid as the records' first weighing does.
                    plainA = row.m_bAreaPlain;
                } else if (!kHanded) {
                    if (row.m_nArc != 0)
                        row.m_dA = Round<View::kHalfUp>(piece().koArea, RoundCode::SLICE_AREA, plainA);
                    else
                        row.m_dA = Round<View::kHalfUp>(RowArea(s.m_dB, row), RoundCode::SLICE_AREA, plainA);
                }
                if (g == nullptr || !(plainA || IsFiniteValue(row.m_dA)) || !g->weighs) {
                    row.m_dW = row.m_dWDash = row.m_dWe = 0.0;
                    if constexpr (!View::kRecords) row.m_nGammaKey = -1;
                } else {
                    if constexpr (!View::kRecords) row.m_nGammaKey = key;
                    if (!sameGammas) {
                        row.m_dW = Round<View::kHalfUp>(gW * row.m_dA, RoundCode::WEIGHT);
                        // The same product of the same numbers rounds to the same weight.
                        row.m_dWDash =
                            g->wdIsW ? row.m_dW : Round<View::kHalfUp>(gWd * row.m_dA, RoundCode::WEIGHT);
                    }
                    if (kQuake && g->weWeighs)
                        row.m_dWe = Round<View::kHalfUp>(row.m_dA * gWe * share * block->m_prop.m_kh,
                                                         RoundCode::WEIGHT);
                    else if (kQuake && g->weFailed)
                        failed = true;
                }
                if (kHanded) {
                    // The area and centroid of the row are those of the cut.
                    if (!(row.m_dW == oldW)) sameWeights = false;
                } else if constexpr (View::kRecords) {
                    if (row.m_nArc != 0)
                        row.m_Center = piece().koCentre;
                    else
                        SetRowCentre(row, leftThird, rightThird);
                }
            }
        };
        const std::true_type yes;
        const std::false_type no;
        if (handed && state == 1 && keysKept)
            weighRows(yes, yes, yes);
        else if (handed && state == 1)
            weighRows(yes, yes, no);
        else if (handed && keysKept)
            weighRows(yes, no, yes);
        else if (handed)
            weighRows(yes, no, no);
        else if (state == 1)
            weighRows(no, yes, no);
        else
            weighRows(no, no, no);
        // The slice's centroid weighs the rows' centroids by their weights W.
        if (!sameWeights) {
            // The values leave the ground at the edges to be found here, where it is needed.
            BalanceSliceCentre(s, AsConst(rows), [&](const auto& p, double& left, double& right) {
                if constexpr (View::kRecords) {
                    left = p.m_dGroundLeft;
                    right = p.m_dGroundRight;
                } else {
                    left = list.GetSection().GroundAt(p.m_dLeftX);
                    right = list.GetSection().GroundAt(p.m_dRightX);
                }
            });
        }
        if (made != nullptr) made->sameWeights = sameGammasAll;
        // The other state of the cut, with the same weights, found the angle at this x already.
        double angle;
        if (made != nullptr && made->angleX == s.m_Center.x) {
            angle = made->angle;
        } else {
            angle = slip.GetAngle(s.m_Center.x, false);
            if (made != nullptr) {
                made->angleX = s.m_Center.x;
                made->angle = angle;
            }
        }
        if (need(angle)) {
            s.m_dAlpha = angle * kRadianToDegree;
            if (list.m_nDirection == 0) s.m_dAlpha = -s.m_dAlpha;
        } else {
            s.m_dAlpha = UNDEF_VALUE;
        }

        if (poreOption) {
            const double cosA =
                IsFiniteValue(s.m_dAlpha) ? std::cos(s.m_dAlpha * kDegreeToRadian) : UNDEF_VALUE;
            for (auto& row : rows) {
                const CSpBlock* block = RowBlock(row, blocks);
                if (block == nullptr) continue;
                if (need(block->m_prop.m_beta) && IsFiniteValue(cosA) && cosA != 0.0)
                    row.m_dU = Round<View::kHalfUp>(block->m_prop.m_beta / 100.0 * row.m_dW / cosA,
                                                    RoundCode::PORE_PRESSURE);
                else
                    failed = true;
            }
        }
        if constexpr (View::kRecords)
            SumSliceRows(s, AsConst(rows));
        else
            SumRowValues(s, AsConst(rows), poreOption, sameGammasAll);
        s.m_dDeltaU = 0.0;

        if (!excess) continue;
        // The liquefaction record of a row; Lu, which the earthquake state reads, at the base row.
        const int kind = data.m_Calc.m_nLiquidMethod;
        const auto fillLiquid = [&](auto& row, const CSpBlock* block, bool base, double sv, double svd,
                                    double depth) {
            CSliceLiquid& liquid = row.m_Liquid;
            liquid.Init();
            liquid.m_nKind = kind;
            liquid.m_dSigmaV = sv;
            liquid.m_dSigmaVDash = svd;
            liquid.m_dX = depth;
            liquid.m_dCw = 1.0;
            if (base && block != nullptr && (row.m_nUnderWater != 0 || data.m_Calc.m_nLiquidUpper != 0)) {
                const CStratumProp& soil = block->m_prop;
                if (liquid.m_nKind == CSliceLiquid::KIND_RL) {
                    liquid.m_dRL = soil.m_rl;
                } else if (liquid.m_nKind == CSliceLiquid::KIND_FL) {
                    liquid.m_dCw = UNDEF_VALUE;
                    liquid.m_dFL = soil.m_fl;
                } else {
                    liquid.m_dCw = UNDEF_VALUE;
                    liquid.m_dLu = soil.m_lu;
                }
                if (soil.m_liquefy != 0)
                    liquid.CalcLiquid(&data.m_Rounding, data.m_Calc.m_dKhg, data.m_Calc.m_dFLLimit);
            } else {
                liquid.BasicParamReset();
            }
        };
        if constexpr (!View::kRecords) {
            // Lu by a given FL or Lu depends on the base row's stratum alone, not on the overburden.
            if (kind != CSliceLiquid::KIND_RL) {
                if (!rows.empty())
                    fillLiquid(rows.back(), RowBlock(rows.back(), blocks), true, 0.0, 0.0, 0.0);
                continue;
            }
        }
        // Liquefaction at the centroid's x.
        double xc = s.m_Center.x;
        if (!IsFiniteValue(xc) || xl - xc > 1e-13 || xc - xr > 1e-13) xc = (xl + xr) / 2.0;
        xc = Round<View::kHalfUp>(xc, RoundCode::Decimals(3));
        double q = 0.0;
        for (const tagLOAD& load : data.m_Load.m_Load) {
            if (load.use == 0 || !IsValidValue(load.q) || (state == 0 ? load.normal : load.seismic) == 0)
                continue;
            if (!IsValidValue(load.x1) || !IsValidValue(load.x2) || !IsInRange(load.x1, load.x2, xc))
                continue;
            q += load.q;
        }
        if (q != 0.0) s.m_dSurcharge = q;
        double sv = q, svd = q, depth = 0.0;
        const int rowCount = static_cast<int>(rows.size());
        for (int k = 0; k < rowCount; ++k) {
            auto& row = rows[static_cast<size_t>(k)];
            const CSpBlock* block = RowBlock(row, blocks);
            const double top = row.GetAltitude(xl, xr, xc, true);
            const double bottom = row.m_nArc != 0 ? slip.GetY(xc, false) : row.GetAltitude(xl, xr, xc, false);
            row.m_dThickness = IsFiniteValue(top) && IsFiniteValue(bottom)
                                   ? Round<View::kHalfUp>(top - bottom, RoundCode::SLICE_HEIGHT)
                                   : UNDEF_VALUE;
            row.m_dSigmaV = row.m_dSigmaVDash = 0.0;
            if (block != nullptr && IsFiniteValue(row.m_dThickness)) {
                const CStratumProp& soil = block->m_prop;
                if (row.m_nUnderWater != 0) {
                    row.m_dSigmaV =
                        Round<View::kHalfUp>(soil.m_gammaSat * row.m_dThickness, RoundCode::VERTICAL_STRESS);
                    row.m_dSigmaVDash = Round<View::kHalfUp>((soil.m_gammaSat - gw) * row.m_dThickness,
                                                             RoundCode::VERTICAL_STRESS);
                } else {
                    row.m_dSigmaV = row.m_dSigmaVDash =
                        Round<View::kHalfUp>(soil.m_gammaT * row.m_dThickness, RoundCode::VERTICAL_STRESS);
                }
            }
            sv += row.m_dSigmaV;
            svd += row.m_dSigmaVDash;
            if (IsFiniteValue(row.m_dThickness)) depth += row.m_dThickness;
            fillLiquid(row, block, k == rowCount - 1, sv, svd, depth);
        }
        // The values' sums hold no overburden: the others are those summed above.
        if constexpr (View::kRecords) SumSliceRows(s, AsConst(rows));
    }
    if constexpr (!View::kRecords) {
        if (!list.m_bSlicesHanded) list.m_Values.m_bWidthsFinite = widthsFinite;
        // Every row's key is now of this rule: a kept key is one of either rule.
        list.m_Values.m_nRowKinds = rowKinds;
    }
}

template <bool kHalfUp, class Slice, class Row, class Piece>
bool CCalcFellenius::SetBaseAndLoads(Slice& s, std::span<const Row> rows, Piece* made, double& sinA,
                                     double& cosA) {
    const CCalcInput& data = *m_pData;
    CSliceList& list = *m_pList;
    const CCompoundLine& slip = *m_pSlipLine;
    const double xl = s.m_Position.m_dLeftX, xr = s.m_Position.m_dRightX;
    const double xm = (xl + xr) / 2.0;
    // The block under the base depends on the cut alone: the other state of the cut may have
    // found it already.
    int found = made != nullptr ? made->baseBlock : CSliceList::BASE_UNKNOWN;
    if (found == CSliceList::BASE_UNKNOWN) {
        const bool known = made != nullptr && made->midKnown;
        const double ym = known ? made->midY : slip.GetY(xm, false);
        int id = -1;
        if (!known) id = slip.GetID(xm);
        const bool arc = known ? made->midArc : id >= 0 && slip.GetCurve(id)->IsCurve();
        const double probe = arc ? ym : ym + 1e-4;
        // The middle column of this slip line looked the block up at the same point.
        const int atMiddle = known ? made->midBase[arc ? 0 : 1] : CSliceList::BASE_UNKNOWN;
        if (!IsFiniteValue(ym))
            found = -1;
        else if (atMiddle != CSliceList::BASE_UNKNOWN)
            found = atMiddle;
        else
            found = list.GetSection().BlockAt(xm, probe, list.BlockScratch());
        if (made != nullptr) made->baseBlock = found;
    }
    const CSpBlockArray& blocks = data.m_Tikei.m_blocks;
    const CSpBlock* block = found >= 0 ? blocks.GetAt(found) : nullptr;
    if (block == nullptr) {
        if (rows.empty()) {
            // No soil over and under this base: the list has no safety factor.
            list.m_bFailed = true;
            s.m_dW = s.m_dN = s.m_dU = s.m_dS = s.m_dT = UNDEF_VALUE;
            return false;
        }
        block = RowBlock(rows.back(), blocks);
        if (block == nullptr) {
            list.m_bFailed = true;
            return false;
        }
    }
    const bool total = m_bTotalStress;
    s.m_dC = total ? block->m_prop.m_c : block->m_prop.m_cDash;
    s.m_dPhi = total ? block->m_prop.m_phi : block->m_prop.m_phiDash;
    if (!IsFiniteValue(s.m_dC) || !IsFiniteValue(s.m_dPhi)) list.m_bFailed = true;

    // The other state of the cut found the sine and cosine of the same angle already.
    if (made != nullptr && made->trigKnown && SameBits(made->trigAlpha, s.m_dAlpha)) {
        sinA = made->sinA;
        cosA = made->cosA;
    } else {
        const double a = s.m_dAlpha * kDegreeToRadian;
        cosA = std::cos(a);
        sinA = std::sin(a);
        if (made != nullptr) {
            made->trigKnown = true;
            made->trigAlpha = s.m_dAlpha;
            made->sinA = sinA;
            made->cosA = cosA;
        }
    }
    s.ClearLoadArray();
    for (int k = 0; k < m_nActing; ++k) {
        const tagLOAD& load = *m_Acting[k];
        if (!IsInRange(load.x1, load.x2, xm)) continue;
        const double bq = s.m_dB * load.q;
        s.AddLoadDetail(load.q, 0.0, Round<kHalfUp>(bq, RoundCode::LOAD_FORCE),
                        Round<kHalfUp>(bq * cosA, RoundCode::LOAD_FORCE),
                        Round<kHalfUp>(bq * sinA, RoundCode::LOAD_FORCE));
    }
    s.CalcLoadTotal();
    return true;
}

void CCalcFellenius::PrepareBase() {
    const CSliceList& list = *m_pList;
    const CALCPATTERN* pattern = m_pData->m_Calc.GetPattern(list.m_nStandard, list.m_nPattern);
    m_bTotalStress = pattern != nullptr && pattern->m_nStrength == 1;
    m_nActing = 0;
    for (const tagLOAD& load : m_pData->m_Load.m_Load) {
        if (!Acts(load, list) || !IsValidValue(load.q) || !IsValidValue(load.x1) || !IsValidValue(load.x2))
            continue;
        m_Acting[m_nActing++] = &load;
    }
}

void CCalcFellenius::CalcFsNormal() {
    if (m_pData == nullptr || m_pList == nullptr || m_pSlipLine == nullptr) return;
    SliceRecordsView view = m_pList->Records();
    ForcesNormal(view);
}

template <class View>
void CCalcFellenius::ForcesNormal(View& view) {
    if (m_pData == nullptr || m_pList == nullptr || m_pSlipLine == nullptr) return;
    PrepareRules();
    PrepareBase();
    const int minusNU = m_pData->m_Calc.m_nMinusNU;
    const auto pieces = m_pList->Pieces();
    TanOf tan;
    for (int i = 0; i < view.Size(); ++i) {
        auto& s = view.At(i);
        double sinA, cosA;
        CSliceList::SlicePiece* made =
            CSliceList::PieceOf(pieces, i, s.m_Position.m_dLeftX, s.m_Position.m_dRightX);
        if (!SetBaseAndLoads<View::kHalfUp>(s, AsConst(view.Rows(s)), made, sinA, cosA)) continue;
        s.m_dW = Round<View::kHalfUp>(s.m_DetailTotal.m_dW, RoundCode::WEIGHT);
        // Rows that sum to the same W' as W round to the same weight.
        s.m_dWDash = SameBits(s.m_DetailTotal.m_dWDash, s.m_DetailTotal.m_dW)
                         ? s.m_dW
                         : Round<View::kHalfUp>(s.m_DetailTotal.m_dWDash, RoundCode::WEIGHT);
        s.m_dN = Round<View::kHalfUp>(s.m_dWDash * cosA + s.m_dQNTotal, RoundCode::NORMAL_FORCE);
        s.m_dU = s.m_DetailTotal.m_dU;
        if (minusNU == 1 && s.m_dU - s.m_dN > 1e-13) s.m_dU = s.m_dN;
        s.m_dT = Round<View::kHalfUp>(s.m_dW * sinA + s.m_dQTTotal, RoundCode::DRIVING_FORCE);
        s.m_dDeltaU = 0.0;
        s.m_dS =
            Round<View::kHalfUp>((s.m_dN - s.m_dU) * tan(s.m_dPhi) + s.m_dC * s.m_dL, RoundCode::RESISTANCE);
    }
}

void CCalcFellenius::CalcFsQuake() {
    if (m_pData == nullptr || m_pList == nullptr || m_pSlipLine == nullptr) return;
    SliceRecordsView view = m_pList->Records();
    ForcesQuake(view);
}

template <class View>
void CCalcFellenius::ForcesQuake(View& view) {
    if (m_pData == nullptr || m_pList == nullptr || m_pSlipLine == nullptr) return;
    PrepareRules();
    const CCalcInput& data = *m_pData;
    CSliceList& list = *m_pList;
    const CALCPATTERN* pattern = data.m_Calc.GetPattern(list.m_nStandard, list.m_nPattern);
    if (pattern == nullptr) {
        list.m_bFailed = true;
        return;
    }
    PrepareBase();
    const int mode = pattern->m_nQuake;
    const bool force = mode == 1 || mode == 3;
    const bool excess = mode == 2 || mode == 3;
    const double share = pattern->m_nQuakeRate == UNDEF_INT ? UNDEF_VALUE : pattern->m_nQuakeRate / 100.0;
    const double kh = data.m_Reference.m_dKh;
    if (force && (!IsFiniteValue(kh) || !IsFiniteValue(share))) list.m_bFailed = true;
    const int minusNU = data.m_Calc.m_nMinusNU;
    const bool horizontalLoads = IsFiniteValue(kh) && IsFiniteValue(share);
    const auto pieces = list.Pieces();
    TanOf tan;
    for (int i = 0; i < view.Size(); ++i) {
        auto& s = view.At(i);
        const auto rows = AsConst(view.Rows(s));
        double sinA, cosA;
        CSliceList::SlicePiece* made =
            CSliceList::PieceOf(pieces, i, s.m_Position.m_dLeftX, s.m_Position.m_dRightX);
        if (!SetBaseAndLoads<View::kHalfUp>(s, rows, made, sinA, cosA)) continue;
        const double hq = horizontalLoads ? kh * s.m_dQvTotal * share : 0.0;
        // Rows handed over that weigh as in the normal state, at the same angle and under the same
        // loads: W, N and T are the normal state's, which it left defined.
        const bool kept = made != nullptr && made->sameWeights && IsFiniteValue(s.m_dW) &&
                          IsFiniteValue(s.m_dN) && IsFiniteValue(s.m_dT);
        // Kept, W is the normal state's rounded sum of the same row weights, so of the same sum.
        if (!kept) s.m_dW = Round<View::kHalfUp>(s.m_DetailTotal.m_dW, RoundCode::WEIGHT);
        s.m_dWDash = SameBits(s.m_DetailTotal.m_dWDash, s.m_DetailTotal.m_dW)
                         ? s.m_dW
                         : Round<View::kHalfUp>(s.m_DetailTotal.m_dWDash, RoundCode::WEIGHT);
        if (!kept) s.m_dN = Round<View::kHalfUp>(s.m_dWDash * cosA + s.m_dQNTotal, RoundCode::NORMAL_FORCE);
        if (force)
            s.m_dNe = Round<View::kHalfUp>(sinA * (s.m_DetailTotal.m_dWe + hq), RoundCode::NORMAL_FORCE);
        s.m_dU = s.m_DetailTotal.m_dU;
        if (minusNU == 1 && s.m_dU - s.m_dN > 1e-13) s.m_dU = s.m_dN;
        s.m_dDeltaU = 0.0;
        if (excess) {
            const CSliceLiquid* liquid = rows.empty() ? nullptr : &rows.back().m_Liquid;
            if (liquid != nullptr && IsFiniteValue(liquid->m_dLu))
                s.m_dDeltaU =
                    Round<View::kHalfUp>((s.m_dN - s.m_dU) * liquid->m_dLu, RoundCode::PORE_PRESSURE);
        }
        if (!kept) s.m_dT = Round<View::kHalfUp>(s.m_dW * sinA + s.m_dQTTotal, RoundCode::DRIVING_FORCE);
        const double tanPhi = tan(s.m_dPhi);
        // With the seismic force, S less its normal force Ne.
        if (force) {
            s.m_dS = Round<View::kHalfUp>(
                (s.m_dN - s.m_dU - s.m_dDeltaU - s.m_dNe) * tanPhi + s.m_dC * s.m_dL, RoundCode::RESISTANCE);
            s.m_dTe = Round<View::kHalfUp>((s.m_DetailTotal.m_dWe + hq) * cosA, RoundCode::DRIVING_FORCE);
        } else {
            s.m_dS = Round<View::kHalfUp>((s.m_dN - s.m_dU - s.m_dDeltaU) * tanPhi + s.m_dC * s.m_dL,
                                          RoundCode::RESISTANCE);
        }
    }
}

void CCalcFellenius::SetSliceRange() {
    if (m_pList == nullptr) return;
    CSliceList& list = *m_pList;
    list.m_Ranges.Init();
    CDPoint centre;
    double radius = UNDEF_VALUE;
    if (m_pSlipLine != nullptr) {
        const CQuadCurveArray& curves = m_pSlipLine->GetCurves();
        for (int i = 0; i < curves.GetSize(); ++i) {
            const CQuadCurve* c = curves.GetCurve(i);
            if (!c->IsCurve()) continue;
            double cx, cy, r;
            c->GetCircleInfo(cx, cy, r);
            centre.SetData(cx, cy, 0);
            radius = r;
            break;
        }
    }
    CSliceRange* current = nullptr;
    for (int i = 0; i < list.GetSliceSize(); ++i) {
        const CSlice& s = *list.GetSlice(i);
        if (current == nullptr || s.m_dC != current->m_dC || s.m_dPhi != current->m_dPhi) {
            current = list.m_Ranges.AddNew();
            current->m_nFirst = i;
            current->m_Center = centre;
            current->m_dRadius = radius;
            current->m_Start.SetData(s.m_Position.m_dLeftX, s.m_Position.m_dSlipLeft, 0);
            current->m_dC = s.m_dC;
            current->m_dPhi = s.m_dPhi;
        }
        current->m_nLast = i;
        current->m_End.SetData(s.m_Position.m_dRightX, s.m_Position.m_dSlipRight, 0);
    }
    for (int k = 0; k < list.m_Ranges.GetSize(); ++k) {
        CSliceRange* range = list.m_Ranges.GetAt(k);
        range->m_Total.Set0();
        for (int i = range->m_nFirst; i <= range->m_nLast; ++i)
            range->m_Total.AddData(list.GetSlice(i));
    }
}
