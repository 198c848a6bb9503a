// Seepage lines that need no seepage theory of their own: the surface-wall body, whose line is
// the reservoir surface up to the wall, and the rapid drawdown, composed from the lowered
// surface, the body and the full-water line that stays in the body.
#include "core/base/DesignStandard.h"
#include "core/embankment/CPrmDam.h"
#include "core/geometry/Crossings.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmReference.h"
#include "core/seepage/CPrmCalc.h"

namespace {
// The crossings of a polyline with the horizontal at y over the ground's x range, by x.
void LevelCrossings(const CDPoly& poly, double y, const CDPoly& ground, CDPoly& out) {
    // out is cleared first, so an invalid level leaves no crossings, and the horizontal spans the
    // ground's x range, so crossings of poly outside that range are not found.
    out.Init();
    const CDLine across(CDPoint(ground.Left().x, y), CDPoint(ground.Right().x, y));
    if (!across.IsValid()) return;
    CrossPointAry(&poly, &across, &out, 0);
    out.SortArrayX(true);
}

// Appends the piece of a polyline between two of its points, in the polyline's own order.
void AddPiece(CDPoly& result, const CDPoly& poly, const CDPoint& from, const CDPoint& to) {
    CDPoly piece;
    poly.CutPoly(from, to, &piece);
    result.AddPoly(&piece, false);
}
}  // namespace

// The line, print points and failure mark are reset before any check, so every false return leaves
// an empty line.
bool CPrmCalc::CreateSoakFaceBlock(CALCPATTERN* pattern, const CPrmDam* dam, const CDanmenTikei* terrain,
                                   CCompoundLine& line) {
    line.Init();
    if (pattern == nullptr) return false;
    pattern->m_Print.InitPoint();
    MarkSoakFailed(pattern, false);
    if (dam == nullptr || terrain == nullptr || terrain->m_blocks.GetSize() == 0) return false;
    const CDPoly ground = GetGroundLeftToRight(terrain);
    const CDPoint lg = ground.Left();
    const CDPoint rg = ground.Right();
    const double H = pattern->m_dWaterLevel;
    // With downstream water option 1 the downstream point is moved to the ground's right end, and
    // a downstream level above H fails.
    if (m_nDownWaterOption == 1) {
        m_DownWaterPoint.x = rg.x;
        if (!IsValidValue(m_DownWaterPoint.x) || !IsValidValue(m_DownWaterPoint.y)) return false;
        if (m_DownWaterPoint.y - H > 1e-13) return false;
    }
    // An automatic line with the focus option needs a valid focus point, even though this body
    // uses none.
    if (pattern->m_nAutoLine != 0 && m_nFocusOption != 0 && !m_FocusPoint.IsValid()) return false;
    if (!IsValidValue(H) || lg.y - H > 1e-13) return false;
    CDPoly hits;
    const CDLine surface(CDPoint(lg.x, H), CDPoint(rg.x, H));
    CrossPointAry(&ground, &surface, &hits, 0);
    if (hits.GetSize() == 0) return false;
    hits.SortArrayX(true);
    // The wall is the leftmost ground crossing of the surface, so the line is level from the left
    // ground end to there.
    const CDPoint wall(hits.GetPoint(0).x, hits.GetPoint(0).y, 0);
    line.AddData(CDPoint(lg.x, H), 0);
    line.AddData(wall, 0);
    pattern->m_Print.m_Point[PRINTPATTERN::PT_B] = wall;
    return true;
}

// The drawdown line is built from the full-water line already stored for the same standard, so the
// full-water pattern must be computed first.
bool CPrmCalc::CreateSoakPatternQuorDive(const CPrmReference* reference, const CPrmDam* dam,
                                         const CDanmenTikei* terrain) {
    if (reference == nullptr || dam == nullptr || terrain == nullptr) return false;
    const int standard = reference->m_nStandard;
    CALCPATTERN* drawdown = GetPattern(standard, DesignStandard::DrawdownPattern(standard));
    const CALCPATTERN* full = GetPattern(standard, DesignStandard::FullWaterPattern(standard));
    if (drawdown == nullptr || full == nullptr || drawdown->m_nAutoLine == 0) return false;
    const int drawdownIndex = DesignStandard::DrawdownPattern(standard);
    const int fullIndex = DesignStandard::FullWaterPattern(standard);
    CDPolyString& result = *GetSoakLine(standard, drawdownIndex);

    drawdown->m_Print.InitPoint();
    result.Init();
    SetSoakLineFailed(standard, drawdownIndex, false);
    // F is a copy taken after the drawdown result is cleared, so it is unaffected by the writes to
    // result below.
    const CDPolyString F = *GetSoakLine(standard, fullIndex);
    const CDPoly ground = GetGroundLeftToRight(terrain);
    drawdown->m_Line1.Init();
    drawdown->m_Line2.Init();

    const double level = drawdown->m_dWaterLevel;
    // A drawdown level above full water fails; an invalid level or one that misses the ground
    // returns true with an empty result.
    if (F.GetSize() == 0 || level - full->m_dWaterLevel > 1e-13) return false;
    if (!IsValidValue(level)) return true;
    CDPoly hits;
    LevelCrossings(ground, level, ground, hits);
    if (hits.GetSize() == 0) return true;

    CDPoly surface;
    GetWaterSurfaceLine(drawdown, terrain, dam, surface);
    if (surface.GetSize() == 0) return true;
    const CDPoint se = surface.GetEndPoint();
    const CDPoly& zone = dam->m_Line[CPrmDam::LINE_ZONE];
    const CDPoly& upFace = dam->m_Line[CPrmDam::LINE_UPSLOPE];
    CDPoint kz;
    LevelCrossings(zone, level, ground, hits);
    // kz is the leftmost zone crossing at the lowered level, and stays default when there is none.
    if (hits.GetSize() > 0) kz = hits.GetPoint(0);

    CDPoly composed;
    composed.AddPoly(&surface, false);
    const bool zoned =
        m_nDiveOption != 0 && (dam->m_nType == CPrmDam::TYPE_SLOPE || dam->m_nType == CPrmDam::TYPE_CENTER);
    // With zoning, option 1 runs down the zone face from kz to where F first crosses the zone,
    // then along F to its end; without a crossing composed is cleared, dropping the surface as
    // well.
    if (zoned) {
        CrossPointAry(&zone, &F, &hits, 0);
        hits.LeftToRight();
        const CDPoint xz = hits.GetSize() > 0 ? hits.GetPoint(0) : CDPoint();
        if (!xz.IsValid()) {
            composed.Init();
        } else {
            if (m_nDiveOption == 1) AddPiece(composed, zone, kz, xz);
            AddPiece(composed, F, xz, F.GetEndPoint());
        }
    } else {
        // Otherwise the upstream face joins the surface's end to its first crossing with F, and F
        // is followed from there.
        CrossPointAry(&upFace, &F, &hits, 0);
        const CDPoint xu = hits.GetSize() > 0 ? hits.GetPoint(0) : CDPoint();
        if (!xu.IsValid()) {
            composed.Init();
        } else {
            AddPiece(composed, upFace, se, xu);
            AddPiece(composed, F, xu, F.GetEndPoint());
        }
    }

    // Removing repeated points closes the joins where one piece ends on the point the next begins
    // with.
    composed.DeleteSamePoint(0.0);
    result.CopySimplePoly(&composed, true);
    result.RegistString(&F);
    drawdown->m_Print.SetZeroFlag();
    // Composed from a full-water line that failed, the drawdown line fails with it.
    if (full->m_nAutoLine != 0 && IsSoakLineFailed(standard, fullIndex))
        SetSoakLineFailed(standard, drawdownIndex, true);
    // This path returns false like the level check above; true comes only from the early exits
    // that leave the result empty.
    return false;
}
