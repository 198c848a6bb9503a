#pragma once
// A stand-in for the circle generation and slice method of the search run: three centres of four
// circles per set with Fs by a plain formula, and a host that records what the run asks of the
// window system.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/HostInterface.h"
#include "core/results/CPrmResult.h"
#include "core/results/CProgressInfo.h"
#include "core/results/SlipSearch.h"

namespace fake_run {
inline const double U = UNDEF_VALUE;

// The Fs that the fake calculation gives a circle: by centre x, radius, pattern and state.
inline double FakeFs(const CDPoint& centre, double radius, int p, int s) {
    return 1.0 + 0.01 * centre.x + 0.001 * radius + 0.1 * p + 0.05 * s;
}

struct FakeSearch;

struct FakeDriver : ISlipLineDriver {
    FakeSearch* search;
    int side;
    CDPoint centre;
    CCompoundLine* line;
    FakeDriver(FakeSearch* f, int sd, const CDPoint& c, CCompoundLine* l)
        : search(f), side(sd), centre(c), line(l) {}
    SlipStateResult CalcState(int p, int state) override;
    bool CalcGeotext(int p, int state, CPrmGeotext& sheets, double& addR, double& addT) override;
};

// Three centres of four circles on each slope, the upstream ones at x 0, 12.34 and 30.
struct FakeSearch : ISlipSearch {
    std::vector<CDPoint> centres = {CDPoint(0.0, 50.0), CDPoint(12.34, 56.78), CDPoint(30.0, 50.0)};
    std::vector<double> radii = {21.0, 22.0, 23.0, 20.26};
    CProgressInfo* progress = nullptr;
    int stopAfter = -1;  // sets stop once this many states are calculated
    int calculated = 0;
    std::vector<std::wstring> details;
    std::vector<int> sides;
    bool geotextActs = false;
    bool noListQuake = false;

    void MakeRadiusData(CPrmResult& result, int side, int /*kind*/) override {
        CRepMesh& mesh = result.m_Mesh[side];
        mesh.grid.SetSize(int(centres.size()), 1);
        for (size_t c = 0; c < centres.size(); ++c) {
            const CDPoint at(centres[c].x + side * 100.0, centres[c].y);
            mesh.centrePoints.AddNew(at.x, at.y, 0);
            mesh.grid.SetID(int(c), 0, int(c));
            CRepPointArray* centre = mesh.AddCenter(at);
            for (double r : radii) {
                CRepPoint source;
                for (int p = 0; p < CRepPoint::PATTERN_COUNT; ++p) {
                    source.radius[p] = r;
                    source.depth[p] = 2.0;
                    source.slipLines[p].AddData(CDPoint(at.x - 5.0, at.y - 10.0), 0);
                    source.slipLines[p].AddData(CDPoint(at.x + 5.0, at.y - 12.0), 0);
                }
                centre->SetRepPointData(&source);
            }
        }
    }
    std::unique_ptr<ISlipLineDriver> CreateDriver(CPrmResult&, int side, const CDPoint& centre,
                                                  CCompoundLine* line) override {
        return std::make_unique<FakeDriver>(this, side, centre, line);
    }
};

inline SlipStateResult FakeDriver::CalcState(int p, int state) {
    SlipStateResult r;
    if (state == 1 && search->noListQuake) return r;
    search->sides.push_back(side);
    if (search->progress != nullptr) search->details.push_back(search->progress->detail);
    r.listMade = true;
    r.calculated = true;
    r.w = 500.0;
    r.n = 400.0;
    r.t = 100.0;
    r.tQuake = state == 1 ? 20.0 : U;
    // Every circle of a centre ties: the first is the least.
    const double fs = FakeFs(centre, 20.26, p, state);
    r.fs = fs;
    r.r = fs * (state == 1 ? 120.0 : 100.0);
    if (++search->calculated == search->stopAfter && search->progress != nullptr) search->progress->stop = 1;
    return r;
}

inline bool FakeDriver::CalcGeotext(int, int, CPrmGeotext&, double& addR, double& addT) {
    addR = 30.0;
    addT = 5.0;
    return search->geotextActs;
}

// Records what the run asks of the window system.
struct RunHost : IQuorHost {
    std::vector<int> patterns;
    std::vector<std::wstring> status;
    int redraws = 0;
    int pumps = 0;
    std::function<void()> onPump;
    void RedrawNow() override { ++redraws; }
    void PumpWaitingMessages() override {
        ++pumps;
        if (onPump) onPump();
    }
    void SelectDrawPattern(int p) override { patterns.push_back(p); }
    void SetStatusText(const std::wstring& text) override { status.push_back(text); }
};

// Every pattern of the standard on both slopes in both states.
inline void AllPatterns(CPrmResult& r, int standard) {
    r.m_Reference.m_nStandard = standard;
    for (int i = 0; i < CPrmCalc::GetPatternCount(standard); ++i) {
        CALCPATTERN* p = r.m_Calc.GetPattern(standard, i);
        p->m_nUpper = 1;
        p->m_nLower = 1;
        p->m_nNormal = 1;
        p->m_nQuake = 1;
        p->m_dFsNormal = 1.0;
        p->m_dFsQuake = 1.0;
    }
}

// A result record with every pattern of standard 0 on, run through the fake search.
class FakeRun : public ::testing::Test {
protected:
    void SetUp() override {
        SetSlipSearch(&search);
        SetQuorHost(&host);
        result = std::make_unique<CPrmResult>();
        result->Init();
        result->m_Rounding.m_nEnableRound = 0;
        result->m_ShowKey.paint = 0;
        result->m_ShowKey.contourStep = 0.05;
        AllPatterns(*result, 0);
        result->SetProgressInfo(&progress);
        search.progress = &progress;
    }
    void TearDown() override {
        SetSlipSearch(nullptr);
        SetQuorHost(nullptr);
    }
    FakeSearch search;
    RunHost host;
    CProgressInfo progress;
    std::unique_ptr<CPrmResult> result;
};

}  // namespace fake_run
