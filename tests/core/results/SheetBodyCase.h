#pragma once
// A sheet body on a 1:2 upstream slope from the toe (10, 0) to the crest (30, 10). The sheet's
// upstream face runs from its foot C = (14, 1) up to P0 = (28, 8), parallel to the slope and 1 m
// under it; the cover soil between is its own block. The straight slip line is then
// (12, 1) - C - P0 - (28, 9): a flat wedge of area 1 and a sloped wedge of area 14.
#include <cmath>
#include <initializer_list>

#include "core/results/CPrmResult.h"

namespace sheet_body {

constexpr double kDeg = 0.017453292519943295;
const double kTheta = std::atan(0.5) / kDeg;  // the sheet's inclination, degrees
const double kSloped = std::sqrt(14.0 * 14.0 + 7.0 * 7.0);

struct Soil {
    double gammaT, c, phi;
};
constexpr Soil kCover{18.0, 10.0, 30.0};
constexpr Soil kBody{19.0, 20.0, 35.0};

inline CDPoly Poly(std::initializer_list<CDPoint> pts) {
    CDPoly poly;
    for (const CDPoint& p : pts)
        poly.AddNew(p.x, p.y, 0);
    return poly;
}

inline void AddBlock(CPrmResult& r, const wchar_t* id, const Soil& soil,
                     std::initializer_list<CDPoint> ring) {
    CSpBlock block;
    block.m_outline = Poly(ring);
    block.m_outline.AddNew(ring.begin()->x, ring.begin()->y, 0);
    block.m_outline.closed = 1;
    block.m_prop.m_id = id;
    block.m_prop.m_gammaT = soil.gammaT;
    block.m_prop.m_gammaSat = soil.gammaT + 2.0;
    block.m_prop.m_cDash = soil.c;
    block.m_prop.m_phiDash = soil.phi;
    block.m_prop.m_c = soil.c;
    block.m_prop.m_phi = soil.phi;
    block.m_prop.m_kh = 0.15;
    r.m_Tikei.m_blocks.AddBlock(&block);
}

// The body into the result record's snapshot: every pattern of the standard calculated upstream in
// both states with a seismic share of 50 %, rounding off, slices wide enough to be cut only at
// the line's vertices.
inline void FillSheetBody(CPrmResult& r, int standard = 0) {
    r.m_Reference.m_nStandard = standard;
    r.m_Reference.m_nTerrainModel = 1;
    r.m_Reference.m_dKh = 0.15;
    r.m_Rounding.m_nEnableRound = 0;
    r.m_Calc.m_dSliceWidth = 50.0;
    r.m_Tikei.m_groundLine = Poly({{0, 0}, {10, 0}, {30, 10}, {50, 10}});
    AddBlock(r, L"COVER", kCover, {{12, 1}, {14, 1}, {28, 8}, {28, 9}});
    AddBlock(r, L"BODY", kBody,
             {{0, 0}, {10, 0}, {12, 1}, {14, 1}, {28, 8}, {28, 9}, {30, 10}, {50, 10}, {50, -20}, {0, -20}});
    CPrmDam& dam = r.m_Dam;
    dam.m_nType = CPrmDam::TYPE_SHEET;
    dam.m_Line[CPrmDam::LINE_UPSLOPE] = Poly({{10, 0}, {30, 10}});
    // The virtual zone as the detailed section rings it: Z2, Z2 + w, Z1 + w, Z1.
    dam.m_Line[CPrmDam::LINE_ZONE] = Poly({{28, 8}, {30, 8}, {16, 1}, {14, 1}});
    dam.m_Line[CPrmDam::LINE_SHEET] = Poly({{4, -2}, {12.5, -2}, {14, 1}, {28, 8}, {31, 8}});
    dam.m_Sheet.dVal[0] = 2.0;  // L
    dam.m_Sheet.dVal[3] = 2.0;  // embedment depth
    for (int p = 0; p < CPrmCalc::GetPatternCount(standard); ++p) {
        CALCPATTERN* pattern = r.m_Calc.GetPattern(standard, p);
        pattern->m_nNormal = 1;
        pattern->m_nQuake = 1;
        pattern->m_nQuakeRate = 50;
        pattern->m_nUpper = 1;
    }
    r.m_Calc.m_nNeireCheck = 0;
}

}  // namespace sheet_body
