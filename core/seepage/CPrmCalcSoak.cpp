// Pieces that the seepage-line constructions of every body type share: where the line ends, the
// ground downstream of the focus, the flow, and the failure mark of a pattern's line.
#include "core/embankment/CPrmDam.h"
#include "core/geometry/Crossings.h"
#include "core/model/CDanmenTikei.h"
#include "core/seepage/CPrmCalc.h"

// Matches by address across every set. On a miss, set and index are left untouched.
bool CPrmCalc::FindPattern(const CALCPATTERN* pattern, int& set, int& index) const {
    for (int s = 0; s < SET_COUNT; ++s) {
        for (int i = 0; i < GetPatternCount(s); ++i) {
            if (GetPattern(s, i) == pattern) {
                set = s;
                index = i;
                return true;
            }
        }
    }
    return false;
}

// A pattern found in no set changes no failure mark.
void CPrmCalc::MarkSoakFailed(const CALCPATTERN* pattern, bool failed) {
    int set = 0;
    int index = 0;
    if (FindPattern(pattern, set, index)) SetSoakLineFailed(set, index, failed);
}

// Empty without terrain. The copy is reversed when its start lies more than 1e-13 right of its
// end, so callers can rely on rising x.
CDPoly CPrmCalc::GetGroundLeftToRight(const CDanmenTikei* terrain) {
    CDPoly ground;
    if (terrain == nullptr) return ground;
    ground.Copy(&terrain->m_groundLine, true);
    if (ground.GetSize() >= 2 && ground.GetStartPoint().x - ground.GetEndPoint().x > 1e-13) ground.Reverse();
    return ground;
}

// With the block on, the block's rear line is the downstream end; otherwise it is the downstream
// slope.
const CDPoly& CPrmCalc::GetDownstreamLine(const CPrmDam* dam) {
    return dam->m_Block.bOn != 0 ? dam->m_Line[CPrmDam::LINE_BLOCKREAR]
                                 : dam->m_Line[CPrmDam::LINE_DOWNSLOPE];
}

// right is the ground's right end, or with option 1 the downstream water there, which fails if
// above the level. The focus is the downstream line's end, the given focus, or the water's
// crossing when the water is more than 1e-4 above that end. A focus above the level fails.
bool CPrmCalc::GetSoakEnds(double level, const CDPoly& ground, const CDPoly& downLine, CDPoint& right,
                           CDPoint& focus, bool& focusAtWater) {
    const CDPoint rg = ground.Right();
    focusAtWater = false;
    right = rg;
    if (m_nDownWaterOption == 1) {
        m_DownWaterPoint.x = rg.x;
        if (!IsValidValue(m_DownWaterPoint.x) || !IsValidValue(m_DownWaterPoint.y)) return false;
        if (m_DownWaterPoint.y - level > 1e-13) return false;
        right = CDPoint(rg.x, m_DownWaterPoint.y);
    }
    focus = downLine.GetEndPoint();
    if (m_nFocusOption == 1) {
        if (!m_FocusPoint.IsValid() || !IsValidValue(m_dFocusAngle)) return false;
        focus = CDPoint(m_FocusPoint.x, m_FocusPoint.y);
    } else if (m_nFocusOption == 0 && m_nDownWaterOption == 1) {
        const double water = m_DownWaterPoint.y;
        if (!IsValidValue(water)) return false;
        if (water - focus.y > 1e-4) {
            const double x = downLine.GetXmax(water);
            if (!IsValidValue(x)) return false;
            focus = CDPoint(x, water, 0);
            focusAtWater = true;
        }
    }
    return !(focus.y - level > 1e-13);
}

// From the first ground crossing of a horizontal at from, the line follows the ground to right.
// Without a ground piece of two points it ends level at the ground's right x.
void CPrmCalc::AddDownstreamGround(CCompoundLine& line, const CDPoly& ground, const CDPoint& from,
                                   const CDPoint& right) {
    const CDPoint rg = ground.Right();
    CDLine across(from, CDPoint(rg.x, from.y));
    CDPoly hits;
    CrossPointAry(&ground, &across, &hits, 0);
    CDPoint start = from;
    if (hits.GetSize() > 0) {
        hits.SortArrayX(true);
        start = hits.GetPoint(0);
        if (start.x - from.x > 1e-9) line.AddData(start, 0);
    }
    CDPoly piece;
    ground.CutPoly(start, right, &piece);
    piece.LeftToRight();
    if (piece.GetSize() < 2) {
        line.AddData(CDPoint(rg.x, start.y), 0);
        return;
    }
    for (int i = 1; i < piece.GetSize(); ++i)
        line.AddData(piece.GetPoint(i), 0);
}

void CPrmCalc::SetSoakFlow(PRINTPATTERN& print, double q) {
    if (!IsValidValue(q)) return;
    print.m_dQ = q;
    // The daily flow is worked from q as the reports print it, with three decimals.
    const double shown = StrToDoubleExp(DoubleToExpStr(q), 3);
    print.m_dQDay = IsValidValue(shown) ? shown * 86400.0 : UNDEF_VALUE;
}
