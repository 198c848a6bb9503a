#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/HostInterface.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/results/CPrmResult.h"
#include "core/results/CProgressInfo.h"
#include "core/results/SlipSearch.h"
#include "platform/Archive.h"
#include "tests/core/model/RecordArchiveHelpers.h"
#include "tests/core/results/FakeSlipSearch.h"

namespace cprmresultcalctest {

using namespace fake_run;
class SearchRun : public FakeRun {};

TEST_F(SearchRun, CalculatesListsSelectsAndContoursEveryPattern) {
    EXPECT_TRUE(result->StartCalc());
    EXPECT_EQ(progress.total, 120);
    EXPECT_EQ(progress.done, 120);
    EXPECT_EQ(progress.detail, L"結果出力準備中...");
    EXPECT_EQ(host.patterns, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(host.status.back(), L"");
    EXPECT_FALSE(result->m_bCalculating);
    EXPECT_FALSE(result->IsRunning());
    EXPECT_FALSE(result->IsStopped());
    EXPECT_EQ(result->m_pShowPoint, nullptr);
    EXPECT_EQ(result->m_nCalcSide, 1);

    for (int side = 0; side < 2; ++side) {
        const CRepMesh& mesh = result->m_Mesh[side];
        ASSERT_EQ(mesh.centres.GetSize(), 3);
        for (int p = 0; p < 5; ++p) {
            EXPECT_EQ(mesh.lists[p].GetSize(), 12);
            for (int s = 0; s < 2; ++s) {
                // The least Fs is at the centre of least x.
                const double least = FakeFs(CDPoint(side * 100.0, 50.0), 20.26, p, s);
                EXPECT_DOUBLE_EQ(mesh.selectedFs[p][s], least);
                ASSERT_NE(mesh.selected[p][s], nullptr);
                EXPECT_EQ(mesh.selected[p][s], mesh.centres.GetAt(0)->GetAt(0));  // ties keep the first
                EXPECT_EQ(mesh.selected[p][s]->selected[p][s], 1);
            }
            ASSERT_NE(mesh.contours[p][0], nullptr);
        }
        const CRepPoint* circle = mesh.centres.GetAt(1)->GetAt(2);
        EXPECT_EQ(circle->values[CRepPoint::VALUE_W][3][1], 500.0);
        EXPECT_EQ(circle->values[CRepPoint::VALUE_N][3][1], 400.0);
        EXPECT_EQ(circle->values[CRepPoint::VALUE_T][3][1], 120.0);  // driving sum and earthquake term
        EXPECT_EQ(circle->values[CRepPoint::VALUE_T][3][0], 100.0);
        EXPECT_EQ(circle->values[CRepPoint::VALUE_FS_PLAIN][3][0], U);  // no geotextile
        EXPECT_EQ(circle->values[CRepPoint::VALUE_FS][5][0], U);
    }
    EXPECT_TRUE(result->IsSatisfyAllFs());
    EXPECT_EQ(progress.title, L"等値線 " + GetWaterCaseName(0, 4));
    // The detail names the circle before done is counted up.
    ASSERT_GE(search.details.size(), 16u);
    EXPECT_EQ(search.details[14], L"7 / 120 : (X,Y,R) = (12.3, 56.8, 20.3) を計算中...");
}

TEST_F(SearchRun, StopOnTheFirstCircleOfTheSecondPattern) {
    // The 24 circles of the first pattern take 48 states; the stop comes with the last of them.
    search.stopAfter = 48;
    EXPECT_TRUE(result->StartCalc());
    EXPECT_EQ(progress.total, 120);
    EXPECT_EQ(progress.done, 25);
    EXPECT_EQ(progress.stop, 1);
    EXPECT_EQ(progress.detail, L"計算を中止しました。結果出力準備中...");
    EXPECT_TRUE(result->IsStopped());
    EXPECT_EQ(result->m_pShowPoint, nullptr);
    // The first pattern is listed and selected; the others have nothing.
    EXPECT_EQ(result->m_Mesh[1].lists[0].GetSize(), 12);
    EXPECT_NE(result->m_Mesh[1].selected[0][1], nullptr);
    EXPECT_EQ(result->m_Mesh[0].lists[1].GetSize(), 0);
    EXPECT_EQ(result->m_Mesh[0].selected[1][0], nullptr);
    EXPECT_EQ(result->m_Mesh[0].centres.GetAt(0)->GetAt(0)->values[CRepPoint::VALUE_FS][1][0], U);
    EXPECT_FALSE(result->IsSatisfyAllFs());
    EXPECT_EQ(result->GetMissingResult().size(), 16u);  // four patterns, two slopes, two states

    // The mark goes with the results into the document, in the int that readers without it skip,
    // and a new run or a clearing drops it.
    const std::vector<uint8_t> marked = StoreRecord(*result, 37);
    result->m_bStopped = false;
    const std::vector<uint8_t> plain = StoreRecord(*result, 37);
    result->m_bStopped = true;
    ASSERT_EQ(marked.size(), plain.size());
    int differ = 0;
    for (size_t i = 0; i < marked.size(); ++i) {
        if (marked[i] == plain[i]) continue;
        ++differ;
        EXPECT_EQ(plain[i], 0);
        EXPECT_EQ(marked[i], 1);
    }
    EXPECT_EQ(differ, 1);
    auto loaded = std::make_unique<CPrmResult>();
    loaded->Init();
    LoadRecord(*loaded, StoreRecord(*result, 37), 37);
    EXPECT_TRUE(loaded->IsStopped());
    EXPECT_FALSE(loaded->IsSatisfyAllFs());
    auto copied = std::make_unique<CPrmResult>();
    copied->Copy(loaded.get());
    EXPECT_TRUE(copied->IsStopped());
    loaded->InitBeforeCalc();
    EXPECT_FALSE(loaded->IsStopped());
    progress.Init();
    search.stopAfter = -1;
    result->InitBeforeCalc();
    AllPatterns(*result, 0);
    EXPECT_TRUE(result->StartCalc());
    EXPECT_FALSE(result->IsStopped());
    EXPECT_TRUE(result->IsSatisfyAllFs());
}

TEST_F(SearchRun, PatternsAndSlopesTheConditionsAsk) {
    AllPatterns(*result, 1);  // four patterns
    CALCPATTERN* upperOnly = result->m_Calc.GetPattern(1, 1);
    upperOnly->m_nLower = 0;
    CALCPATTERN* none = result->m_Calc.GetPattern(1, 2);
    none->m_nNormal = 0;
    none->m_nQuake = 0;
    EXPECT_TRUE(result->StartCalc());
    // Patterns 0 and 3 on both slopes, pattern 1 upstream only: 12 × 5.
    EXPECT_EQ(progress.total, 60);
    EXPECT_EQ(host.patterns, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(result->m_Mesh[0].lists[1].GetSize(), 12);
    EXPECT_EQ(result->m_Mesh[1].lists[1].GetSize(), 0);
    EXPECT_EQ(result->m_Mesh[0].lists[2].GetSize(), 0);
    EXPECT_EQ(result->m_Mesh[0].lists[4].GetSize(), 0);
    EXPECT_EQ(result->m_Mesh[0].selected[4][0], nullptr);
    const CRepPoint* circle = result->m_Mesh[0].centres.GetAt(0)->GetAt(0);
    for (int p = 4; p < 7; ++p)
        EXPECT_TRUE(circle->IsEmpty(p));
    EXPECT_TRUE(result->IsSatisfyAllFs());

    // No pattern on the downstream slope: it stays without centres.
    result->InitBeforeCalc();
    search.sides.clear();
    AllPatterns(*result, 0);
    for (int i = 0; i < 5; ++i)
        result->m_Calc.GetPattern(0, i)->m_nLower = 0;
    EXPECT_TRUE(result->StartCalc());
    EXPECT_EQ(result->m_Mesh[1].centres.GetSize(), 0);
    CResultInfo info;
    result->GetMinFs(1, 0, info);
    EXPECT_EQ(info.pointNormal, nullptr);
    for (int side : search.sides)
        EXPECT_EQ(side, 0);
}

TEST_F(SearchRun, StatesWithoutASliceList) {
    search.noListQuake = true;
    EXPECT_TRUE(result->StartCalc());
    const CRepPoint* circle = result->m_Mesh[0].centres.GetAt(0)->GetAt(0);
    EXPECT_NE(circle->values[CRepPoint::VALUE_FS][0][0], U);
    EXPECT_EQ(circle->values[CRepPoint::VALUE_FS][0][1], U);
    EXPECT_EQ(result->m_Mesh[0].selected[0][1], nullptr);
    // The earthquake state was asked for and has no result.
    EXPECT_FALSE(result->IsSatisfyAllFs());
    EXPECT_EQ(result->GetMissingResult().size(), 10u);
}

// The slopes count as searched from their run until their results are cleared, also when no
// circle found an Fs; the circles of the cover-soil check alone do not count.
TEST_F(SearchRun, SlopesCountAsSearchedFromTheirRunUntilCleared) {
    EXPECT_FALSE(result->HasSlopeRun());
    EXPECT_TRUE(result->StartCalcInternal());
    ASSERT_TRUE(result->IsExistResult());
    EXPECT_FALSE(result->HasSlopeRun());

    // No centre on either slope: nothing found, but searched.
    const std::vector<CDPoint> centres = search.centres;
    search.centres.clear();
    EXPECT_TRUE(result->StartCalc());
    EXPECT_EQ(result->m_Mesh[0].centres.GetSize() + result->m_Mesh[1].centres.GetSize(), 0);
    EXPECT_TRUE(result->HasSlopeRun());
    EXPECT_EQ(result->GetMissingResult().size(), 20u);  // five patterns, two slopes, two states
    result->InitBeforeCalc();
    EXPECT_FALSE(result->HasSlopeRun());

    // A document keeps no mark of the run: its centres tell, and a copy keeps them too.
    search.centres = centres;
    EXPECT_TRUE(result->StartCalc());
    auto loaded = std::make_unique<CPrmResult>();
    loaded->Init();
    LoadRecord(*loaded, StoreRecord(*result, 37), 37);
    EXPECT_TRUE(loaded->HasSlopeRun());
    auto copied = std::make_unique<CPrmResult>();
    copied->Init();
    copied->Copy(loaded.get());
    EXPECT_TRUE(copied->HasSlopeRun());
    loaded->InitBeforeCalc();
    EXPECT_FALSE(loaded->HasSlopeRun());
    // A stopped run counts as well: its stop is kept until the results are cleared.
    loaded->m_bStopped = true;
    EXPECT_TRUE(loaded->HasSlopeRun());
}

TEST_F(SearchRun, GeotextileReinforcement) {
    result->m_Geotext.m_nCalc = 1;
    EXPECT_TRUE(result->StartCalc());
    const CRepPoint* circle = result->m_Mesh[0].centres.GetAt(1)->GetAt(0);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(circle->values[CRepPoint::VALUE_R_PLAIN + k][2][1],
                  circle->values[CRepPoint::VALUE_R + k][2][1]);
        EXPECT_NE(circle->values[CRepPoint::VALUE_R_PLAIN + k][2][1], U);
    }
    search.geotextActs = true;
    result->InitBeforeCalc();
    AllPatterns(*result, 0);
    result->m_Geotext.m_nCalc = 1;
    EXPECT_TRUE(result->StartCalc());
    circle = result->m_Mesh[0].centres.GetAt(1)->GetAt(0);
    const double fs = FakeFs(CDPoint(12.34, 56.78), 20.26, 2, 1);
    const double r = fs * 120.0;
    EXPECT_EQ(circle->values[CRepPoint::VALUE_R_PLAIN][2][1], r);
    EXPECT_EQ(circle->values[CRepPoint::VALUE_T_PLAIN][2][1], 120.0);
    EXPECT_EQ(circle->values[CRepPoint::VALUE_FS_PLAIN][2][1], fs);
    EXPECT_EQ(circle->values[CRepPoint::VALUE_R][2][1], r + 30.0);
    EXPECT_EQ(circle->values[CRepPoint::VALUE_T][2][1], 125.0);
    EXPECT_EQ(circle->values[CRepPoint::VALUE_FS][2][1], (r + 30.0) / 125.0);
}

TEST_F(SearchRun, ASecondRunThroughTheEventPumpDoesNothing) {
    int refused = 0;
    const std::vector<uint8_t> document = StoreRecord(*result, 37);
    host.onPump = [&] {
        CArchive in(document);
        EXPECT_THROW(result->Load(in, 37), CArchiveException);
        if (!result->StartCalc()) ++refused;
        // Nothing the run points into can be replaced under it.
        result->Init();
        CPrmResult other;
        result->Copy(&other);
        EXPECT_TRUE(result->IsRunning());
    };
    EXPECT_TRUE(result->StartCalc());
    EXPECT_GT(refused, 0);
    EXPECT_FALSE(result->IsRunning());
    EXPECT_EQ(result->m_Mesh[0].lists[0].GetSize(), 12);
    EXPECT_EQ(result->m_Reference.m_nStandard, 0);
    EXPECT_EQ(result->m_ShowKey.contourStep, 0.05);
    host.onPump = nullptr;

    // Inputs changed during the run clear its results once it ends.
    int clears = 0;
    host.onPump = [&] {
        if (clears++ == 0) result->InitBeforeCalc();
        EXPECT_EQ(result->m_Mesh[0].centres.GetSize(), 3);
    };
    EXPECT_TRUE(result->StartCalc());
    EXPECT_GT(clears, 0);
    EXPECT_EQ(result->m_Mesh[0].centres.GetSize(), 0);
    EXPECT_EQ(result->m_Mesh[0].lists[0].GetSize(), 0);
    EXPECT_FALSE(result->IsExistResult());
    // A run after that keeps its results.
    host.onPump = nullptr;
    AllPatterns(*result, 0);
    EXPECT_TRUE(result->StartCalc());
    EXPECT_EQ(result->m_Mesh[0].lists[0].GetSize(), 12);
}

// The detail text is made when the window is given it: on one thread, a search whose drivers may
// run on other threads (and so read no text) shows the same texts as one whose drivers may read it.
TEST_F(SearchRun, ShownTextsNameTheCircleBeingCalculated) {
    struct ConcurrentSearch : FakeSearch {
        bool IsConcurrent() const override { return true; }
    };
    const int interval = GetSearchDisplayInterval();
    const int threads = GetSearchThreadCount();
    SetSearchDisplayInterval(0);
    SetSearchThreadCount(1);
    std::vector<std::vector<std::wstring>> shown;
    for (bool concurrent : {false, true}) {
        ConcurrentSearch other;
        other.progress = &progress;
        if (concurrent) SetSlipSearch(&other);
        std::vector<std::wstring> texts;
        host.onPump = [&] {
            if (progress.detail.find(L"を計算中") == std::wstring::npos) return;
            texts.push_back(progress.detail);
            // The circle counted last is the one being calculated.
            EXPECT_EQ(progress.detail.rfind(std::to_wstring(progress.done - 1) + L" / 120 : (X,Y,R) = (", 0),
                      0u)
                << progress.done;
        };
        progress.Init();
        AllPatterns(*result, 0);
        EXPECT_TRUE(result->StartCalc());
        host.onPump = nullptr;
        EXPECT_EQ(progress.done, 120);
        EXPECT_NE(
            std::find(texts.begin(), texts.end(), L"7 / 120 : (X,Y,R) = (12.3, 56.8, 20.3) を計算中..."),
            texts.end());
        shown.push_back(texts);
    }
    SetSlipSearch(&search);
    SetSearchThreadCount(threads);
    SetSearchDisplayInterval(interval);
    EXPECT_GE(shown[0].size(), 120u);
    EXPECT_EQ(shown[1], shown[0]);
}

TEST_F(SearchRun, DisplayIsRefreshedAtARateItCanFollow) {
    // 2 × 150 centres of 4 circles, 5 patterns, 2 states: 12 000 states.
    for (int i = 3; i < 150; ++i)
        search.centres.push_back(CDPoint(40.0 + i, 50.0));
    EXPECT_TRUE(result->StartCalc());
    EXPECT_EQ(progress.done, 6000);
    EXPECT_LT(host.redraws, 1000);
    EXPECT_LT(host.pumps, 1000);
}

TEST_F(SearchRun, ACaseStartsNoSecondRunAndClearsAfterIt) {
    auto c = std::make_unique<CCase>();
    c->Init();
    c->m_PrmReference.m_nStandard = 0;
    for (int i = 0; i < 5; ++i) {
        CALCPATTERN* p = c->m_PrmCalc.GetPattern(0, i);
        p->m_nUpper = p->m_nLower = p->m_nNormal = p->m_nQuake = 1;
    }
    c->m_PrmResult.SetProgressInfo(&progress);
    int refused = 0;
    host.onPump = [&] {
        if (!c->StartCalc()) ++refused;
    };
    EXPECT_TRUE(c->StartCalc());
    EXPECT_GT(refused, 0);
    EXPECT_EQ(c->m_PrmResult.m_Mesh[0].lists[0].GetSize(), 12);
    // An input stage confirmed during the run: its results go once it ends.
    host.onPump = [&] { c->ClearResult(false); };
    EXPECT_TRUE(c->StartCalc());
    EXPECT_FALSE(c->m_PrmResult.IsExistResult());
}

}  // namespace cprmresultcalctest
