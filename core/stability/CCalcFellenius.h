#pragma once
// The Fellenius (ordinary) method of slices: Fs = ΣS / (ΣT + ΣTe) for one slice list, with the
// water of the seepage line in submerged unit weights, the construction pore pressure in U and
// the excess pore pressure of liquefaction in ⊿U.
#include "core/model/CPrmLoad.h"
#include "core/model/RoundingRule.h"
#include "core/stability/CCalcBase.h"

#include <span>
#include <vector>

class CSlice;
class CSpBlock;
class SliceRecordsView;
class SliceValuesView;
class SliceValuesHalfUpView;

class CCalcFellenius : public CCalcBase {
public:
    CCalcFellenius() { Init(); }
    CCalcFellenius(const CCalcFellenius&) = default;
    CCalcFellenius& operator=(const CCalcFellenius&) = default;

    void Init() override;
    // Cuts the slices from the list's columns, computes them, the totals, Fs and the ranges.
    void CalcFs() override;

    void CreateSliceObject();
    void SetSliceParam();
    void CalcFsNormal();
    void CalcFsQuake();
    void SetSliceRange();

    // The rule by which a state gives the rows their kinds, as a code equal for two rules exactly
    // where they give every row the same kind: dry without water; under water saturated where
    // always so, or above the lowered level of a drawdown; else submerged.
    static int RowKinds(bool saturatedAlways, bool drawdown) {
        return (saturatedAlways || drawdown ? 1 : 0) | (saturatedAlways ? 2 : 0);
    }

private:
    // The steps above on the list's records (SliceRecordsView) or, for a search, on its plain
    // values (SliceValuesView): one body for both, so that both give the same bits.
    template <class View>
    void CalcSlices(View& view);
    template <class View>
    void MakeSlices(View& view);
    template <class View>
    void WeighSlices(View& view);
    template <class View>
    void ForcesNormal(View& view);
    template <class View>
    void ForcesQuake(View& view);
    // Base strength and load details of a slice; false when the slice is left uncomputed. made:
    // its piece as the slices were made (CSliceList::PieceOf), or null. The sine and cosine of
    // the slice's angle are given back for the forces.
    template <bool kHalfUp, class Slice, class Row, class Piece>
    [[gnu::always_inline]] inline bool SetBaseAndLoads(Slice& slice, std::span<const Row> rows, Piece* made,
                                                       double& sinA, double& cosA);
    // What the base strength and load details of the list's slices depend on, found once per
    // list: the kind of strength and the loads that act in the list's pattern and state, in order.
    void PrepareBase();
    bool m_bTotalStress = false;
    int m_nActing = 0;
    const tagLOAD* m_Acting[CPrmLoad::LOAD_COUNT] = {};

    // The codes a slice list is rounded by, each worked out once per calculation rather than
    // for every value; others go through the snapshot's rules.
    static constexpr int RuleSlot(int code) {
        switch (code) {
            case RoundCode::SLICE_AREA:
                return 0;
            case RoundCode::SLICE_WIDTH:
                return 1;
            case RoundCode::SLICE_HEIGHT:
                return 2;
            case RoundCode::BASE_LENGTH:
                return 3;
            case RoundCode::NORMAL_FORCE:
                return 4;
            case RoundCode::LOAD_FORCE:
                return 5;
            case RoundCode::RESISTANCE:
                return 6;
            case RoundCode::VERTICAL_STRESS:
                return 7;
            case RoundCode::DRIVING_FORCE:
                return 8;
            case RoundCode::PORE_PRESSURE:
                return 9;
            case RoundCode::WEIGHT:
                return 10;
            case RoundCode::Decimals(3):
                return 11;
            default:
                return -1;
        }
    }
    static constexpr int RULE_COUNT = 12;

    // The unit weights of a block's rows in one list, by kind of row (ROW_DRY, ROW_SUBMERGED: under
    // water, ROW_SATURATED: under water and weighing saturated for W), with the tests of what
    // they are formed from: worked out at the first row of the list that needs them.
    enum { ROW_DRY, ROW_SUBMERGED, ROW_SATURATED, ROW_KINDS };
    struct RowGammas {
        unsigned list = 0;  // m_nGammaList when worked out
        double gW = 0.0, gWd = 0.0, gWe = 0.0;
        bool inputsFailed = false;  // a unit weight (or the water's) is not a finite number
        bool weighs = false;        // gW and gWd are finite numbers
        bool weFailed = false;      // earthquake state: the share or kh is not a finite number
        bool weWeighs = false;      // earthquake state: the share, kh and gWe are finite numbers
        bool wdIsW = false;         // gWd is gW, bit for bit: W' is W
    };
    std::vector<RowGammas> m_Gammas;         // ROW_KINDS a block, by the block's index
    RowGammas m_GammasByKey;                 // of a row whose block was found by its key
    std::vector<const CSpBlock*> m_BlockOf;  // the snapshot's blocks by index, for a list's rows
    unsigned m_nGammaList = 0;
    // The rules of the snapshot now; inside CalcFs once, for its steps. They are worked out
    // again only when the rounding settings differ from those they were worked out for.
    void PrepareRules();
    bool m_bRulesHeld = false;
    bool m_bRulesOfSettings = false;  // m_Rules are those of m_RulesSettings
    CRounding m_RulesSettings;
    RoundingRule m_Rules[RULE_COUNT];
    bool m_bRulesHalfUp = false;  // every one of m_Rules rounds half up
    double RoundOther(double x, int code) const;
    // Inlined at every call, so that the code's slot is known there: a unity translation unit
    // would otherwise call it with the code and switch on it for every value. kHalfUp: the
    // caller knows m_bRulesHalfUp (RoundingRule::ApplyAs).
    template <bool kHalfUp = false>
    [[gnu::always_inline]] double Round(double x, int code) const {
        const int slot = RuleSlot(code);
        return slot >= 0 ? m_Rules[slot].ApplyAs<kHalfUp>(x) : RoundOther(x, code);
    }
    // The same, with plain where RoundingRule::Apply sets it (a finite number, never undefined).
    template <bool kHalfUp = false>
    [[gnu::always_inline]] double Round(double x, int code, bool& plain) const {
        const int slot = RuleSlot(code);
        if (slot >= 0) return m_Rules[slot].ApplyAs<kHalfUp>(x, plain);
        plain = false;
        return RoundOther(x, code);
    }
};
