#pragma once
// What a safety-factor calculation reads: the fourteen input records of a case as one value, the
// rounding rules of the run and the section look-ups prepared from them for every pattern. The
// result snapshot is one; the calculators read it through a const reference and never see the
// results.
#include <memory>
#include <vector>

#include "core/embankment/CPrmDam.h"
#include "core/embankment/CPrmSection.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmBank.h"
#include "core/model/CPrmGrid.h"
#include "core/model/CPrmGround.h"
#include "core/model/CPrmJobsite.h"
#include "core/model/CPrmLoad.h"
#include "core/model/CPrmReference.h"
#include "core/model/CPrmSoil.h"
#include "core/model/CPrmSoilImprove.h"
#include "core/model/CRounding.h"
#include "core/seepage/CPrmCalc.h"
#include "core/stability/CPrmArc.h"
#include "core/stability/CPrmGeotext.h"
#include "core/stability/CSliceSection.h"

class CCompoundLine;
class CSliceHeight;
class CSliceList;

class CCalcInput {
public:
    CPrmJobsite m_Jobsite;
    CPrmGrid m_Grid;
    CPrmReference m_Reference;
    CPrmGround m_Ground;
    CPrmDam m_Dam;
    CPrmSoil m_Soil;
    CPrmLoad m_Load;
    CPrmSection m_Section;  // stored and copied; no run fills it
    CPrmCalc m_Calc;
    CPrmArc m_Arc;
    CPrmBank m_Bank;
    CPrmSoilImprove m_SoilImprove;
    CPrmGeotext m_Geotext;
    CDanmenTikei m_Tikei;

    CRounding m_Rounding;  // the rounding rules of the run

    CCalcInput() = default;
    CCalcInput(const CCalcInput&) = delete;
    CCalcInput& operator=(const CCalcInput&) = delete;

    // The fourteen records back to their initial state; the rounding rules stay.
    void InitInputs();
    // The fourteen records of another; the rounding rules and prepared look-ups stay.
    void CopyInputs(const CCalcInput& other);

    // Patterns of the design standard: 5, 4 or 7, 0 for any other standard.
    int GetPatternCount() const { return CPrmCalc::GetPatternCount(m_Reference.m_nStandard); }

    // The section look-ups of every pattern of the standard (ground, block outlines, seepage
    // line), built once before the circles of a run are calculated and only read while they are,
    // from any thread; the slice lists of the run share them instead of preparing their own.
    void PrepareSliceSections();
    void ReleaseSliceSections();
    // The prepared look-ups of pattern p; null when none are prepared.
    const CSliceSection* GetPreparedSection(int p) const;

    // The altitude column at x of the list's pattern: block boundaries from the top of the
    // section down to the slip surface, the water levels inside the mass and the slip height.
    // The list's look-ups of the section must be prepared (the slip-line driver does it). With
    // base (a slice's middle column) the blocks under the slice's base too. With slipAt the
    // slip height at x as GetY gives it, found by the caller of a column that is not a base column.
    void CreateAltitude(double x, CSliceList* list, const CCompoundLine* slip, CSliceHeight* column,
                        bool base = false, const double* slipAt = nullptr) const;

private:
    std::vector<std::unique_ptr<CSliceSection>> m_PreparedSections;
};
