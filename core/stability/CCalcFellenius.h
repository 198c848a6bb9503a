#pragma once
// The Fellenius (ordinary) method of slices: Fs = ΣS / (ΣT + ΣTe) for one slice list, with the
// water of the seepage line in submerged unit weights, the construction pore pressure in U and
// the excess pore pressure of liquefaction in ⊿U.
#include "core/stability/CCalcBase.h"

class CSlice;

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

private:
    // Base strength and load details of one slice; false when the slice is left uncomputed.
    bool SetBaseAndLoads(CSlice& slice);
    double Round(double x, int code) const;
};
