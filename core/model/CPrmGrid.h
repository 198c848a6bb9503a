#pragma once
// The drawing area of the section in metres, with the axes, labels and grid lines drawn in it.
#include <vector>

#include "core/geometry/CDPoint.h"

class CArchive;
class CViewInfo;
class CReg;

class CPrmGrid {
public:
    // Axis display modes.
    enum { AXIS_NONE = 0, AXIS_ONLY = 1, AXIS_GRID = 2 };

    bool m_bModify = false;  // edit flag; not stored, compared or copied by Copy
    double m_dXmin;
    double m_dYmin;
    double m_dXmax;
    double m_dYmax;
    double m_dGridPitchX;
    double m_dGridPitchY;
    double m_dLabelPitchX;
    double m_dLabelPitchY;
    int m_nAutoAdjust;  // switches the margin height on
    double m_dMarginY;  // ⊿Y
    int m_nAxisMode;

    CPrmGrid() { Init(); }

    void Init();
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    void Copy(const CPrmGrid* other);
    bool IsSame(const CPrmGrid* other) const;
    // The area must be defined, the margin height too when it is switched on, and every pitch
    // above zero (the drawing steps by them).
    bool IsValid() const;

    bool IsModify() const { return m_bModify; }
    void SetModify(bool modify = true) { m_bModify = modify; }
    void ResetModify() { m_bModify = false; }

    void Normalize();
    double GetDistX() const;
    double GetDistY() const;
    double GetMaxDistXY() const;
    // 0 for an area of zero width.
    double GetAspectXY() const;
    CDPoint GetCenter() const;

    // The positions of grid lines or labels between lo and hi: from RoundPitch(lo, pitch) in
    // steps of the pitch while below hi + 1e-9, leaving out those below lo. Empty for a pitch
    // of zero or below, an undefined end, or a pitch too small to advance the running value.
    static std::vector<double> GetStepPositions(double lo, double hi, double pitch);

    void Draw(CViewInfo* view, CReg* reg, int textRate);
};
