#pragma once
// A small section for the slice tests: a 1:2 slope from a toe at (10, 0) to a crest at (30, 10),
// one homogeneous block below it, standard 0 with rounding off.
#include <memory>

#include "core/geometry/CCompoundLine.h"
#include "core/geometry/CDPoint.h"
#include "core/model/CSpBlock.h"
#include "core/results/CPrmResult.h"

struct SlopeSoil {
    double gammaT = 18.0, gammaSat = 20.0, c = 10.0, phi = 30.0, kh = 0.15;
};

inline CSpBlock MakeBlock(std::initializer_list<CDPoint> ring, const wchar_t* key, const SlopeSoil& soil) {
    CSpBlock block;
    for (const CDPoint& p : ring)
        block.m_outline.AddNew(p.x, p.y, 0);
    block.m_prop.m_id = key;
    block.m_prop.m_soilName = L"砂質土";
    block.m_prop.m_gammaT = soil.gammaT;
    block.m_prop.m_gammaSat = soil.gammaSat;
    block.m_prop.m_cDash = soil.c;
    block.m_prop.m_phiDash = soil.phi;
    block.m_prop.m_c = soil.c * 2.0;
    block.m_prop.m_phi = soil.phi / 2.0;
    block.m_prop.m_kh = soil.kh;
    block.m_prop.m_beta = 20.0;
    return block;
}

inline std::unique_ptr<CPrmResult> MakeSlope(const SlopeSoil& soil = SlopeSoil()) {
    auto data = std::make_unique<CPrmResult>();
    data->m_Reference.m_nStandard = 0;
    data->m_Reference.m_nTerrainModel = 0;
    data->m_Reference.m_dKh = 0.15;
    data->m_Rounding.m_nEnableRound = 0;
    CDPoly& ground = data->m_Tikei.m_groundLine;
    ground.AddNew(0.0, 0.0);
    ground.AddNew(10.0, 0.0);
    ground.AddNew(30.0, 10.0);
    ground.AddNew(50.0, 10.0);
    const CSpBlock block = MakeBlock(
        {CDPoint(0, 0), CDPoint(10, 0), CDPoint(30, 10), CDPoint(50, 10), CDPoint(50, -20), CDPoint(0, -20)},
        L"TEITAI_MAIN", soil);
    data->m_Tikei.m_blocks.AddBlock(&block);
    for (int set = 0; set < 3; ++set) {
        for (int p = 0; p < CPrmCalc::GetPatternCount(set); ++p) {
            CALCPATTERN* pattern = data->m_Calc.GetPattern(set, p);
            pattern->m_nNormal = 1;
            pattern->m_nQuake = 1;
            pattern->m_nQuakeRate = 50;
            pattern->m_nStrength = 0;
            pattern->m_nUpper = 1;
            pattern->m_nLower = 1;
        }
    }
    return data;
}

// The straight line through (14, 2) on the slope face and (40, 10) on the crest, run out beyond
// both: the mass over it is the triangle (14, 2), (30, 10), (40, 10) of area 40.
inline CCompoundLine StraightSlip() {
    CCompoundLine line;
    const auto y = [](double x) { return 2.0 + (x - 14.0) * 8.0 / 26.0; };
    line.AddData(CDPoint(10.0, y(10.0)), 0);
    line.AddData(CDPoint(44.0, y(44.0)), 0);
    return line;
}
