#pragma once
// The foundation ground of the simple terrain model: the extent of the section, the base
// point of the embankment and the upper boundary line of up to three foundation strata.
#include "core/geometry/CDPoint.h"

class CArchive;
class CPrmGrid;
class CViewInfo;
class CReg;
class CDanmenTikei;

class CPrmGround {
public:
    static constexpr int ROW_COUNT = 3;

    // One boundary line: elevations at the left and right ends and an optional break point.
    struct GROUNDROW {
        double leftY = UNDEF_VALUE;
        double rightY = UNDEF_VALUE;
        double middleX = UNDEF_VALUE;
        double middleY = UNDEF_VALUE;
    };

    bool m_bModify = false;  // edit flag; not stored, compared or copied by Copy
    double m_dBaseX;
    double m_dBaseY;  // derived by CreateGround from the first foundation line
    double m_dLeftX;
    double m_dRightX;
    int m_nStrata;  // number of foundation strata minus one, 0 to 2
    GROUNDROW m_Row[ROW_COUNT];

    CPrmGround() { Init(); }

    void Init();
    // No version gate: 4 reals, the strata count, then 3 rows of 4 reals.
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    void Copy(const CPrmGround* other);
    bool IsSame(const CPrmGround* other) const;
    // The base point, both ends and both end elevations of every used row must be defined.
    // A strata count outside 0..2 is not valid.
    bool IsValid() const;

    bool IsModify() const { return m_bModify; }
    void SetModify(bool modify = true) { m_bModify = modify; }
    void ResetModify() { m_bModify = false; }

    // The rows in use (strata count + 1), kept within the three rows the record holds.
    int GetUsedRowCount() const;
    CDPoint GetBasePoint() const { return CDPoint(m_dBaseX, m_dBaseY); }
    bool IsBasePointValid() const { return m_dBaseX != UNDEF_VALUE && m_dBaseY != UNDEF_VALUE; }
    // The lowest of the grid's lower edge and every defined elevation of the used rows.
    double GetBottomPosition(const CPrmGrid* grid) const;

    // Rebuilds the terrain's foundation lines from the used rows and derives base y from the
    // first line; false when the extent is incomplete or no line has a point.
    bool CreateGround(CDanmenTikei* terrain);
    // Every foundation line runs left to right in steps of at least 0.0001 m (a line entered
    // right to left is turned first).
    bool IsNotOverHang(const CDanmenTikei* terrain) const;
    // No foundation line crosses itself or another; lines may meet at the earlier line's ends.
    bool IsNotGroundCross(const CDanmenTikei* terrain) const;

    void DrawBasePoint(CViewInfo* view, CDanmenTikei* terrain, CReg* reg);
};
