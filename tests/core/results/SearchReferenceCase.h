#pragma once
// The reference case of the whole search, shared by the search tests and the benchmarks: the
// sample body on the sample ground, design standard 0 with its five patterns, seepage lines
// constructed, and on each slope a radius-range set of n x n centres and a count of radii.
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/case/CCase.h"
#include "core/case/StageReason.h"
#include "core/embankment/CPrmDam.h"
#include "core/embankment/CPrmSection.h"
#include "core/embankment/SectionFrame.h"

namespace search_reference {

// The frame of the section under the test names.
using BodyFrame = SectionFrame;
inline BodyFrame FrameOf(const CDPoly& ground) {
    return ReadSectionFrame(ground);
}

// A centre grid of n x n over the middle of the slope, 0.3 to 1.0 slope heights above the crest,
// with radii of 1.1 to 1.5 slope heights: most circles cut the slope and stay inside the model.
inline void PlaceCircles(CArcSet& set, const CDPoint& toe, double crestX, double crestY, int n, int radii) {
    const double height = crestY - toe.y;
    const double x0 = toe.x + 0.3 * (crestX - toe.x);
    const double x1 = toe.x + 0.7 * (crestX - toe.x);
    set.m_dStartX = std::min(x0, x1);
    set.m_dEndX = std::max(x0, x1);
    set.m_dStartY = crestY + 0.3 * height;
    set.m_dEndY = crestY + 1.0 * height;
    set.m_dStartR = 1.1 * height;
    set.m_dEndR = 1.5 * height;
    set.m_dPitchX = n > 1 ? (set.m_dEndX - set.m_dStartX) / (n - 1) : 1.0;
    set.m_dPitchY = n > 1 ? (set.m_dEndY - set.m_dStartY) / (n - 1) : 1.0;
    set.m_dPitchR = radii > 1 ? (set.m_dEndR - set.m_dStartR) / (radii - 1) : 1.0;
    if (n <= 1) {
        set.m_dEndX = set.m_dStartX;
        set.m_dEndY = set.m_dStartY;
    }
    if (radii <= 1) set.m_dEndR = set.m_dStartR;
}

inline void SetZone(SOILPARAM& z, double gammaT, double gammaSat, double c, double phi) {
    z.m_dGammaT = gammaT;
    z.m_dGammaSat = gammaSat;
    z.m_dCDash = c;
    z.m_dC = c;
    z.m_dPhiDash = phi;
    z.m_dPhi = phi;
}

// Where the level y meets the ground line first from the left (fromLeft) or from the right, by
// linear interpolation on the crossing segment; the end's x when the line never reaches y.
inline double GroundCrossingX(const CDPoly& ground, double y, bool fromLeft) {
    const int n = ground.GetSize();
    for (int k = 0; k + 1 < n; ++k) {
        const int i = fromLeft ? k : n - 1 - k;
        const int j = fromLeft ? i + 1 : i - 1;
        const CDPoint a = ground.GetPoint(i), b = ground.GetPoint(j);
        if ((a.y - y) * (b.y - y) <= 0.0 && a.y != b.y) return a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x);
    }
    return ground.GetPoint(fromLeft ? 0 : n - 1).x;
}

}  // namespace search_reference

// The reference case of a body type (the homogeneous body unless told), its snapshot sent to its
// result so that c->m_PrmResult.StartCalc() runs the whole search.
inline std::unique_ptr<CCase> MakeSearchReferenceCase(int centresPerSide, int radii,
                                                      int bodyType = CPrmDam::TYPE_UNIFORM) {
    using namespace search_reference;
    auto c = std::make_unique<CCase>();
    c->m_nUse = 1;
    c->m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
    c->m_PrmReference.m_nStandard = 0;
    c->m_PrmReference.m_nKhManual = 1;
    c->m_PrmReference.m_dKh = 0.15;

    CPrmSoil& soil = c->m_PrmSoil;
    soil.m_dK1 = 1e-6;
    soil.m_dK2 = 1e-4;
    for (SOILPARAM& z : soil.m_Zone)
        SetZone(z, 18.0, 19.0, 10.0, 25.0);
    SetZone(soil.m_Zone[CPrmSoil::ZONE_CUTWATER], 19.0, 20.0, 20.0, 15.0);
    for (int z : {CPrmSoil::ZONE_DODAI1, CPrmSoil::ZONE_DODAI2, CPrmSoil::ZONE_DODAI3})
        SetZone(soil.m_Zone[z], 19.0, 20.0, 15.0, 30.0);
    // The foundation liquefies in the last pattern, by its given FL.
    soil.m_Zone[CPrmSoil::ZONE_DODAI1].m_nLiquid = 1;
    soil.m_Zone[CPrmSoil::ZONE_DODAI1].m_dFL = 0.9;

    c->m_PrmDam.CreateSample(bodyType, 0, 0, &c->m_Danmen);
    CPrmDam::SetSampleGround(&c->m_PrmGround);
    CPrmDam::SetSampleGrid(&c->m_PrmGrid);
    c->m_PrmDam.CreateDanmen(&c->m_PrmGround, &c->m_PrmGrid, &c->m_Danmen);

    // Water from the crest down: empty after construction, full, flood, drawdown, liquefaction.
    const BodyFrame f = FrameOf(c->m_Danmen.m_groundLine);
    const double height = f.crestY - f.upToe.y;
    const double levels[] = {f.upToe.y, f.upToe.y + 0.8 * height, f.upToe.y + 0.9 * height,
                             f.upToe.y + 0.8 * height, f.upToe.y + 0.8 * height};
    c->m_PrmCalc.m_dGammaW = 9.81;
    c->m_PrmCalc.m_nLiquidMethod = 1;
    // Every pattern on both slopes in both states, so that the search does all it can.
    for (int p = 0; p < CPrmCalc::GetPatternCount(0); ++p) {
        CALCPATTERN* pattern = c->m_PrmCalc.GetPattern(0, p);
        pattern->m_dWaterLevel = levels[p];
        pattern->m_nAutoLine = 1;
        pattern->m_nUpper = 1;
        pattern->m_nLower = 1;
        pattern->m_nNormal = 1;
        pattern->m_nQuake = p == 4 ? 3 : 1;
        pattern->m_dFsNormal = 1.2;
        pattern->m_dFsQuake = 1.0;
    }
    // Every derived record of the body: colours, kh, loads, the constructed seepage lines.
    c->RecalcParameters(StageReason::UM_CMD_SIMPLE_DAM_BODY);

    for (int side = 0; side < 2; ++side) {
        c->m_PrmArc.GetAreaSet(side)->m_nChoiceKind = CArcSet::KIND_RADIUS;
        CArcSet& set = *c->m_PrmArc.GetCurrentKindRange(side);
        if (side == 0)
            PlaceCircles(set, f.upToe, f.crestLeft, f.crestY, centresPerSide, radii);
        else
            PlaceCircles(set, f.downToe, f.crestRight, f.crestY, centresPerSide, radii);
    }
    c->m_PrmResult.InitBeforeCalc();
    c->SendDataInputToResult();
    return c;
}

// The reference case on the detailed model: the same ground line, seepage lines, patterns and
// circles, with the section drawn as horizontal stratum boundaries into `blocks` blocks, half of
// them in the body and half in the foundation, each with soil constants of its own. Null when
// the strata are not recognised as that many blocks.
inline std::unique_ptr<CCase> MakeSearchDetailedCase(int centresPerSide, int radii, int blocks = 14) {
    using namespace search_reference;
    std::unique_ptr<CCase> c = MakeSearchReferenceCase(centresPerSide, radii);
    const CDPoly ground = c->m_Danmen.m_groundLine;
    const BodyFrame f = FrameOf(ground);
    const double height = f.crestY - f.upToe.y;
    const double toeY = std::max(f.upToe.y, f.downToe.y);
    const double left = ground.GetPoint(0).x, right = ground.GetPoint(ground.GetSize() - 1).x;
    CPrmSection& s = c->m_PrmSection;
    s.Init();
    s.m_DrawTikei.m_groundLine = ground;
    const int lines = blocks - 1;
    const int inBody = lines / 2 + lines % 2;
    const int inFoundation = lines - inBody;
    for (int k = 0; k < inBody; ++k) {
        const double y = toeY + (f.crestY - toeY) * (k + 1) / (inBody + 1);
        CDPoly line;
        line.AddNew(GroundCrossingX(ground, y, true), y);
        line.AddNew(GroundCrossingX(ground, y, false), y);
        s.m_DrawTikei.m_strata.AddNew(&line, L"境界線");
    }
    const double foundationY = std::min(f.upToe.y, f.downToe.y);
    for (int k = 0; k < inFoundation; ++k) {
        const double y = foundationY - 0.3 * height * (k + 1) / inFoundation;
        CDPoly line;
        line.AddNew(left, y);
        line.AddNew(right, y);
        s.m_DrawTikei.m_strata.AddNew(&line, L"境界線");
    }
    if (!s.CreatePolygon(foundationY - 0.5 * height) || s.m_DrawTikei.m_blocks.GetSize() != blocks)
        return nullptr;
    for (int i = 0; i < s.m_DrawTikei.m_blocks.GetSize(); ++i) {
        CStratumProp& p = s.m_DrawTikei.m_blocks.GetAt(i)->m_prop;
        p.m_gammaT = 18.0 + 0.1 * i;
        p.m_gammaSat = 19.0 + 0.1 * i;
        p.m_c = p.m_cDash = 8.0 + i;
        p.m_phi = p.m_phiDash = 22.0 + 0.5 * i;
        p.m_kh = 0.15;
    }
    c->m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
    c->m_PrmResult.InitBeforeCalc();
    c->SendDataInputToResult();
    return c;
}
