// A search never makes more circles than fit in memory, and the making of its circles reports
// progress and stops when asked; a slice width no edit allows fails the circle, not the machine.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/base/HostInterface.h"
#include "core/results/CPrmResult.h"
#include "core/results/CProgressInfo.h"
#include "core/results/SlipSearch.h"
#include "core/stability/CArcSet.h"
#include "tests/core/results/SearchReferenceCase.h"

namespace searchcirclelimitstest {

// A host whose event pump plays the user pressing Cancel at the first chance.
struct CancellingHost : IQuorHost {
    CProgressInfo* progress = nullptr;
    int pumps = 0;
    void PumpWaitingMessages() override {
        ++pumps;
        progress->stop = 1;
    }
};

struct HostGuard {
    ~HostGuard() {
        SetQuorHost(nullptr);
        SetSearchDisplayInterval(100);
    }
};

long long Circles(const CPrmResult& r, int side) {
    long long n = 0;
    for (int i = 0; i < r.m_Mesh[side].centres.GetSize(); ++i)
        n += r.m_Mesh[side].centres.GetAt(i)->GetSize();
    return n;
}

TEST(SearchCircleLimits, CountBoundOfEachKindOfSet) {
    CArcSetRadius radius;
    radius.m_dStartX = 0, radius.m_dEndX = 9, radius.m_dPitchX = 1;      // 10
    radius.m_dStartY = 0, radius.m_dEndY = 4, radius.m_dPitchY = 0.5;    // 9
    radius.m_dStartR = 10, radius.m_dEndR = 20, radius.m_dPitchR = 2.5;  // 5
    EXPECT_EQ(radius.GetCircleCountBound(), 10 * 9 * 5);
    CArcSetPass1 pass1;
    static_cast<CArcSet&>(pass1) = radius;
    EXPECT_EQ(pass1.GetCircleCountBound(), 10 * 9);
    CArcSetPass2 pass2;
    static_cast<CArcSet&>(pass2) = radius;
    EXPECT_EQ(pass2.GetCircleCountBound(), 5);
    // Radii from the pass range out to the farthest corner: corner (0, 0) to (30, 40) is 50 m.
    CArcSetLine line;
    static_cast<CArcSet&>(line) = radius;
    line.m_Point1 = CDPoint(30, 40);
    line.m_Point2 = CDPoint(30, 41);
    line.m_dPitchR = 1.0;
    EXPECT_GE(line.GetCircleCountBound(), 10 * 9 * 51);
    EXPECT_LE(line.GetCircleCountBound(), 10 * 9 * 53);
    // What the search cannot step through makes nothing.
    radius.m_dPitchR = UNDEF_VALUE;
    EXPECT_EQ(radius.GetCircleCountBound(), 0);
    EXPECT_TRUE(radius.IsFinite());
    radius.m_dPitchY = std::nan("");
    EXPECT_FALSE(radius.IsFinite());
}

TEST(SearchCircleLimits, AGridOfTooManyCirclesIsRefusedBeforeAnyIsMade) {
    SetSlipSearch(nullptr);
    std::unique_ptr<CCase> c = MakeSearchReferenceCase(2, 2);
    CPrmResult& r = c->m_PrmResult;
    // 60 × 60 centres with 60 radii upstream: 216,000 circles.
    CArcSet& set = *r.m_Arc.GetCurrentKindRange(0);
    set.m_dPitchX = (set.m_dEndX - set.m_dStartX) / 59;
    set.m_dPitchY = (set.m_dEndY - set.m_dStartY) / 59;
    set.m_dPitchR = (set.m_dEndR - set.m_dStartR) / 59;
    ASSERT_GT(set.GetCircleCountBound(), ARC_MAX_CIRCLES);
    CProgressInfo progress;
    r.SetProgressInfo(&progress);
    ASSERT_TRUE(r.StartCalc());
    EXPECT_TRUE(r.IsStopped());
    EXPECT_EQ(r.m_Mesh[0].centres.GetSize(), 0);
    EXPECT_EQ(r.m_Mesh[1].centres.GetSize(), 0);
    EXPECT_EQ(progress.done, 0);
    r.SetProgressInfo(nullptr);
}

TEST(SearchCircleLimits, TheMakingOfCirclesStopsWhenAsked) {
    SetSlipSearch(nullptr);
    HostGuard guard;
    std::unique_ptr<CCase> c = MakeSearchReferenceCase(8, 8);
    CPrmResult& r = c->m_PrmResult;
    CProgressInfo progress;
    CancellingHost host;
    host.progress = &progress;
    SetQuorHost(&host);
    SetSearchDisplayInterval(0);
    r.SetProgressInfo(&progress);
    ASSERT_TRUE(r.StartCalc());
    r.SetProgressInfo(nullptr);
    EXPECT_TRUE(r.IsStopped());
    EXPECT_GE(host.pumps, 1);
    // Stopped at the first centre: no circle made upstream, none downstream, none calculated.
    EXPECT_EQ(r.m_Mesh[0].centres.GetSize(), 64);
    EXPECT_EQ(Circles(r, 0), 0);
    EXPECT_EQ(Circles(r, 1), 0);
    EXPECT_EQ(progress.done, 0);
    EXPECT_EQ(progress.detail, L"計算を中止しました。結果出力準備中...");
}

TEST(SearchCircleLimits, ASliceWidthNoEditAllowsLeavesTheCircleWithoutFs) {
    SetSlipSearch(nullptr);
    std::unique_ptr<CCase> c = MakeSearchReferenceCase(1, 1);
    CPrmResult& r = c->m_PrmResult;
    r.m_Calc.m_dSliceWidth = 1e-9;
    ASSERT_TRUE(r.StartCalc());
    EXPECT_FALSE(r.IsStopped());
    ASSERT_EQ(Circles(r, 0), 1);
    const CRepPoint* circle = r.m_Mesh[0].centres.GetAt(0)->GetAt(0);
    for (int p = 0; p < 5; ++p)
        EXPECT_FALSE(IsValidValue(circle->values[CRepPoint::VALUE_FS][p][0])) << p;
}

}  // namespace searchcirclelimitstest
