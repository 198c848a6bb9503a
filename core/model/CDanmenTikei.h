#pragma once
// The cross-section that the calculation works on: ground line, strata lines, soil blocks,
// the ten section loads and the lines that the body model derives. Builders elsewhere fill it;
// this class holds, stores, copies, compares and queries it.
#include "core/geometry/CDLine.h"
#include "core/geometry/CDPoint.h"
#include "core/geometry/CDPoly.h"
#include "core/geometry/CDPolyArray.h"
#include "core/model/CSpBlock.h"
#include "core/model/CSpLoad.h"
#include "core/model/CSpStratum.h"

class CArchive;
class CViewInfo;
class CReg;

class CDanmenTikei {
public:
    static constexpr int LOAD_COUNT = 10;

    CDPoly m_groundLine;            // the terrain surface
    CSpStratumArray m_strata;       // drawn or imported boundary lines with names
    CSpBlockArray m_blocks;         // soil polygons with their constants
    CSpLoad m_loads[LOAD_COUNT];    // fixed set of section loads
    CDLineArray m_wallLines;        // reservoir-side face of a surface wall; only drawn
    CDPolyArray m_bodyLines;        // body lines, the outline first
    CDPolyArray m_foundationLines;  // foundation top lines, the top layer first

    CDanmenTikei() { Init(); }
    explicit CDanmenTikei(const CDanmenTikei* other) { Copy(other); }
    CDanmenTikei(const CDanmenTikei&) = delete;
    CDanmenTikei& operator=(const CDanmenTikei&) = delete;
    ~CDanmenTikei() { Init(); }

    void Init();
    void Store(CArchive& ar, int version) const;
    // Appends to what the members hold: call it on an empty terrain.
    void Load(CArchive& ar, int version);
    void Copy(const CDanmenTikei* other);
    // Compares ground line, strata and blocks only.
    bool IsSame(const CDanmenTikei* other) const;
    bool IsValid() const;

    // The nearest vertex of the ground line and the strata lines; undefined when there is none.
    CDPoint GetNearPointSimple(const CDPoint& p) const;
    // The nearest point on the segments of the ground line and the strata lines.
    CDPoint GetNearPoint(const CDPoint& p) const;
    // Extreme points of the ground line and the strata lines; undefined when there are none.
    void GetRangePoint(CDPoint& left, CDPoint& right, CDPoint& top, CDPoint& bottom) const;
    bool IsPolyDataExist() const;
    // Inserts into every block outline its crossings with the ground line.
    void InsertGroundToPolyList();
    // Rounds every vertex of the ground line, strata lines and block outlines to the pitch and
    // drops the repeated points that this leaves.
    void SetDanmenVertexRound(double pitch);
    // Copies the constants of every block that has a partner of the same identifier in other;
    // changed tells whether any constants differed.
    void CopyStratumPropData(const CDanmenTikei* other, bool& changed);
    void TraceData() const {}

    // Blocks (or, without blocks, the strata lines), wall faces and the loads of the shown state
    // and pattern. labels: write the block names; loadMode: 0 normal, 1 earthquake, other all,
    // -2 the application's draw mode. The ground line itself is drawn by the body drawings.
    void Draw(CViewInfo* view, CReg* reg, int labels, int loadMode);
};
