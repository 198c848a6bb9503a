#pragma once
// Hand-drawn sections of the seepage-line tests, simple enough to work out by hand:
// ground (0,0)-(10,0), upstream face 1:2 up to the crest (30,10)-(34,10), downstream face 1:n
// down to the toe at y 0, then level ground to x = 70.
#include <cmath>

#include "core/embankment/CPrmDam.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmReference.h"
#include "core/model/SystemManage.h"
#include "core/seepage/CPrmCalc.h"

struct SoakSection {
    CPrmReference reference;
    CPrmDam dam;
    CDanmenTikei terrain;
    CPrmCalc calc;

    // Downstream gradient 1:n2 (the toe lies at 34 + 10 n2).
    explicit SoakSection(double n2, int standard = 0) {
        reference.m_nStandard = standard;
        dam.m_nType = CPrmDam::TYPE_UNIFORM;
        dam.m_Block.bOn = 0;
        const double toe = 34.0 + 10.0 * n2;
        CDPoly& up = dam.m_Line[CPrmDam::LINE_UPSLOPE];
        up.AddNew(10.0, 0.0);
        up.AddNew(30.0, 10.0);
        CDPoly& down = dam.m_Line[CPrmDam::LINE_DOWNSLOPE];
        down.AddNew(34.0, 10.0);
        down.AddNew(toe, 0.0);
        CDPoly& g = terrain.m_groundLine;
        g.AddNew(0.0, 0.0);
        g.AddNew(10.0, 0.0);
        g.AddNew(30.0, 10.0);
        g.AddNew(34.0, 10.0);
        g.AddNew(toe, 0.0);
        g.AddNew(70.0, 0.0);
        CSpBlock block;
        block.m_outline.Copy(&g, true);
        terrain.m_blocks.AddBlock(&block);
        for (int s = 0; s < 3; ++s)
            for (int i = 0; i < CPrmCalc::GetPatternCount(s); ++i)
                calc.GetPattern(s, i)->m_dWaterLevel = 8.0;
    }

    CALCPATTERN* Full() { return calc.GetPattern(reference.m_nStandard, reference.m_nStandard == 2 ? 2 : 1); }
    bool Uniform(CCompoundLine& line, double k = 1e-4) {
        return calc.CreateSoakUniform(&reference, Full(), &dam, &terrain, line, k);
    }
};

// Rounding switched for the test's time only, half up.
class SoakRounding {
public:
    explicit SoakRounding(int on) : m_saved(SystemManage::GetRounding()) {
        CRounding r = m_saved;
        r.m_nEnableRound = on;
        r.m_nRoundType = CRounding::ROUND_HALFUP;
        SystemManage::SetRounding(r);
    }
    ~SoakRounding() { SystemManage::SetRounding(m_saved); }
    SoakRounding(const SoakRounding&) = delete;
    SoakRounding& operator=(const SoakRounding&) = delete;

private:
    CRounding m_saved;
};

// Half up to a count of decimals, as the rounding rules do.
inline double RoundTo(double x, int decimals) {
    const double p = std::pow(10.0, decimals);
    return std::floor(x * p + 0.5) / p;
}
