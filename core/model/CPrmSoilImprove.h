#pragma once
// The ground-improvement regions of the detailed terrain model, each a soil block with the
// constants of the improved ground, and the switch that puts them into the calculation.
#include "core/geometry/CDPoint.h"
#include "core/model/CSpBlock.h"

class CArchive;
class CDPoly;

class CPrmSoilImprove {
public:
    bool m_bModify = false;  // edit flag; not stored, compared or copied by Copy
    int m_nUse = 0;          // the regions take part in the calculation
    CSpBlockArray m_Regions;

    CPrmSoilImprove() { Init(); }
    CPrmSoilImprove(const CPrmSoilImprove&) = delete;
    CPrmSoilImprove& operator=(const CPrmSoilImprove&) = delete;
    ~CPrmSoilImprove() { m_Regions.Init(); }

    void Init();
    // Nothing up to version 25.
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    void Copy(const CPrmSoilImprove* other);
    bool IsSame(const CPrmSoilImprove* other) const;
    bool IsValid() const;

    bool IsModify() const { return m_bModify; }
    void SetModify(bool modify = true) { m_bModify = modify; }
    void ResetModify() { m_bModify = false; }

    bool IsCalc() const { return m_nUse == 1; }
    void SetSoilParamKh(double kh);

    // The region vertex nearest to p; undefined when the switch is off or there are no regions.
    CDPoint GetNearPointSimple(const CDPoint& p) const;
    // The point on a region outline nearest to p, whatever the switch.
    CDPoint GetNearPoint(const CDPoint& p) const;
    // True when the region does not rise more than 0.001 m above the ground line; true for an
    // index outside the list.
    bool IsImproveAreaUpperGround(int index, const CDPoly* ground) const;
};
