#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/results/CPrmResult.h"
#include "platform/Archive.h"
#include "tests/core/model/RecordArchiveHelpers.h"
#include "tests/core/results/FakeSlipSearch.h"

namespace cprmresultinternaltest {

using namespace fake_run;

using Points = std::vector<std::pair<double, double>>;

CDPoly MakePoly(const Points& points) {
    CDPoly poly;
    for (const auto& [x, y] : points)
        poly.AddNew(x, y, 0);
    return poly;
}

Points PointsOf(const CDPoly& poly) {
    Points points;
    for (int i = 0; i < poly.GetSize(); ++i)
        points.emplace_back(poly.GetPoint(i).x, poly.GetPoint(i).y);
    return points;
}

const CDPolyArray& NotPassLines(const CPrmResult& r) {
    return r.m_Arc.GetAreaSet(CPrmResult::SET_INTERNAL)->m_NotPassLines;
}

// The cover-soil run on the fake search: every pattern of standard 0 on, required Fs 1.0.
class InternalRun : public FakeRun {
protected:
    // The least Fs of set 2: the fake gives every circle of a centre its Fs, and the set's
    // centres lie at x = 200, 212.34 and 230.
    static double Least(int p, int s) { return FakeFs(CDPoint(200.0, 50.0), 20.26, p, s); }
};

TEST_F(InternalRun, CalculatesEveryPatternButLiquefactionOnTheCoverSoil) {
    result->m_Geotext.m_nCalc = 1;  // carried by the slopes only
    search.geotextActs = true;
    EXPECT_TRUE(result->StartCalcInternal());
    // Patterns 0 to 3 of twelve circles; the liquefaction pattern 4 is left out.
    EXPECT_EQ(progress.total, 48);
    EXPECT_EQ(progress.done, 48);
    EXPECT_EQ(progress.detail, L"結果出力準備中...");
    EXPECT_EQ(host.patterns, (std::vector<int>{0, 1, 2, 3, 4}));
    ASSERT_FALSE(host.status.empty());
    EXPECT_EQ(host.status.back(), L"");
    EXPECT_FALSE(result->m_bCalculating);
    EXPECT_FALSE(result->IsRunning());
    EXPECT_FALSE(result->IsStoppedInternal());
    EXPECT_EQ(result->m_nCalcSide, 2);
    EXPECT_EQ(result->m_pShowPoint, nullptr);
    // Every driver is bound to the upstream slope.
    ASSERT_EQ(search.sides.size(), 96u);
    for (int side : search.sides)
        EXPECT_EQ(side, 0);
    // The detail names the circle before done is counted up: circle 8 is the first of the
    // third centre (x 230) in pattern 0.
    EXPECT_EQ(search.details[16], L"8 / 48 : (X,Y,R) = (230.0, 50.0, 21.0) を計算中...");

    const CRepMesh& mesh = result->m_Mesh[CPrmResult::SET_INTERNAL];
    ASSERT_EQ(mesh.centres.GetSize(), 3);
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(mesh.lists[p].GetSize(), 12) << p;
        for (int s = 0; s < 2; ++s) {
            EXPECT_DOUBLE_EQ(mesh.selectedFs[p][s], Least(p, s));
            ASSERT_NE(mesh.selected[p][s], nullptr);
            EXPECT_EQ(mesh.selected[p][s], mesh.centres.GetAt(0)->GetAt(0));
            EXPECT_EQ(mesh.selected[p][s]->selected[p][s], 1);
        }
    }
    EXPECT_EQ(mesh.lists[4].GetSize(), 0);
    EXPECT_EQ(mesh.selected[4][0], nullptr);
    const CRepPoint* circle = mesh.centres.GetAt(1)->GetAt(2);
    EXPECT_TRUE(circle->IsEmpty(4));
    EXPECT_EQ(circle->values[CRepPoint::VALUE_T][3][1], 120.0);  // driving sum and earthquake term
    // No reinforcement step: the plain values stay undefined and the Fs is the slice method's.
    for (int k = CRepPoint::VALUE_R_PLAIN; k <= CRepPoint::VALUE_FS_PLAIN; ++k)
        EXPECT_EQ(circle->values[k][2][1], U) << k;
    EXPECT_DOUBLE_EQ(circle->values[CRepPoint::VALUE_FS][2][1], FakeFs(CDPoint(212.34, 56.78), 20.26, 2, 1));
    // The slopes are left as they were.
    EXPECT_EQ(result->m_Mesh[0].centres.GetSize(), 0);
    EXPECT_EQ(result->m_Mesh[1].centres.GetSize(), 0);
    EXPECT_FALSE(result->IsStopped());
    EXPECT_TRUE(result->GetMissingResultInternal().empty());
    EXPECT_TRUE(result->IsSatisfyInternalFs());
}

TEST_F(InternalRun, PatternsOfEachStandardWithoutItsLiquefactionPattern) {
    struct Case {
        int standard;
        int total;  // twelve circles for each pattern but the liquefaction one
        std::vector<int> drawn;
    };
    const Case cases[] = {
        {0, 48, {0, 1, 2, 3, 4}},
        {1, 36, {0, 1, 2, 3}},
        {2, 72, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standard);
        result->Init();
        result->ClearInternal();
        AllPatterns(*result, c.standard);
        host.patterns.clear();
        EXPECT_TRUE(result->StartCalcInternal());
        EXPECT_EQ(progress.total, c.total);
        EXPECT_EQ(host.patterns, c.drawn);
        const int liquefy = GetLiquefyCaseIndex(c.standard);
        for (int p = 0; p < int(c.drawn.size()); ++p)
            EXPECT_EQ(result->m_Mesh[2].lists[p].GetSize(), p == liquefy ? 0 : 12) << p;
        EXPECT_TRUE(result->IsSatisfyInternalFs());
    }
}

TEST_F(InternalRun, TheSlopeFlagsOfAPatternDoNotChooseItsCircles) {
    // Pattern 1 only downstream, pattern 2 in no state: the upstream slope still has patterns,
    // so the cover soil gets its circles and pattern 1 is calculated there too.
    result->m_Calc.GetPattern(0, 1)->m_nUpper = 0;
    CALCPATTERN* none = result->m_Calc.GetPattern(0, 2);
    none->m_nNormal = 0;
    none->m_nQuake = 0;
    EXPECT_TRUE(result->StartCalcInternal());
    EXPECT_EQ(progress.total, 36);
    EXPECT_EQ(result->m_Mesh[2].lists[1].GetSize(), 12);
    EXPECT_EQ(result->m_Mesh[2].lists[2].GetSize(), 0);
    // Only patterns of the upstream slope are judged.
    EXPECT_TRUE(result->IsSatisfyInternalFs());

    // Without any pattern on the upstream slope the cover soil has no circles.
    for (int p = 0; p < 5; ++p)
        result->m_Calc.GetPattern(0, p)->m_nUpper = 0;
    search.sides.clear();
    EXPECT_TRUE(result->StartCalcInternal());
    EXPECT_EQ(result->m_Mesh[2].centres.GetSize(), 0);
    EXPECT_EQ(progress.total, 0);
    EXPECT_TRUE(search.sides.empty());
    EXPECT_TRUE(result->GetMissingResultInternal().empty());
}

TEST_F(InternalRun, JudgementAgainstTheRequiredFs) {
    EXPECT_TRUE(result->StartCalcInternal());
    struct Case {
        double requiredNormal;
        bool rounding;
        bool satisfied;
    };
    // The least normal Fs of pattern 0 is 1 + 2 + 0.02026 = 3.02026; rounded to two decimals 3.02.
    const Case cases[] = {
        {3.02026, false, true},
        {3.0203, false, false},
        {3.02, true, true},
        {3.021, true, false},
    };
    for (const Case& c : cases) {
        result->m_Calc.GetPattern(0, 0)->m_dFsNormal = c.requiredNormal;
        result->m_Rounding.m_nEnableRound = c.rounding ? 1 : 0;
        EXPECT_EQ(result->IsSatisfyInternalFs(), c.satisfied) << c.requiredNormal << " " << c.rounding;
    }
    // The cover soil takes no part in the judgement of the slopes.
    result->m_Calc.GetPattern(0, 0)->m_dFsNormal = 99.0;
    EXPECT_FALSE(result->IsSatisfyInternalFs());
    EXPECT_EQ(result->GetMissingResult().size(), 20u);  // the slopes were never run
}

TEST_F(InternalRun, NoPassWithoutAResult) {
    // Circles that the slice method gives no list in the earthquake state.
    search.noListQuake = true;
    EXPECT_TRUE(result->StartCalcInternal());
    EXPECT_FALSE(result->IsSatisfyInternalFs());
    const std::vector<CResultMissing> missing = result->GetMissingResultInternal();
    ASSERT_EQ(missing.size(), 4u);
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(missing[p].side, 2);
        EXPECT_EQ(missing[p].pattern, p);
        EXPECT_EQ(missing[p].state, 1);
    }

    // No admissible circle at all.
    search.noListQuake = false;
    search.centres.clear();
    EXPECT_TRUE(result->StartCalcInternal());
    EXPECT_EQ(result->GetMissingResultInternal().size(), 8u);
    EXPECT_FALSE(result->IsSatisfyInternalFs());
}

TEST_F(InternalRun, AStoppedRunIsMarkedAndStored) {
    // The twelve circles of pattern 0 take 24 states; the stop comes with the last of them.
    search.stopAfter = 24;
    EXPECT_TRUE(result->StartCalcInternal());
    EXPECT_EQ(progress.total, 48);
    EXPECT_EQ(progress.done, 13);
    EXPECT_EQ(progress.detail, L"計算を中止しました。結果出力準備中...");
    EXPECT_EQ(progress.title, L"");
    EXPECT_TRUE(result->IsStoppedInternal());
    EXPECT_FALSE(result->IsStopped());
    EXPECT_FALSE(result->m_bCalculating);
    EXPECT_EQ(result->m_pShowPoint, nullptr);
    const CRepMesh& mesh = result->m_Mesh[2];
    EXPECT_EQ(mesh.lists[0].GetSize(), 12);
    EXPECT_DOUBLE_EQ(mesh.selectedFs[0][1], Least(0, 1));
    EXPECT_EQ(mesh.lists[1].GetSize(), 0);
    EXPECT_EQ(mesh.selected[1][0], nullptr);
    // Every calculated minimum meets its required 1.0, yet a stopped run passes nothing.
    EXPECT_FALSE(result->IsSatisfyInternalFs());

    // The mark travels with the document, the copy, and apart from the mark of the slopes.
    auto loaded = std::make_unique<CPrmResult>();
    loaded->Init();
    LoadRecord(*loaded, StoreRecord(*result, 37), 37);
    EXPECT_TRUE(loaded->IsStoppedInternal());
    EXPECT_FALSE(loaded->IsStopped());
    result->m_bStopped = true;
    LoadRecord(*loaded, StoreRecord(*result, 37), 37);
    EXPECT_TRUE(loaded->IsStoppedInternal());
    EXPECT_TRUE(loaded->IsStopped());
    auto copied = std::make_unique<CPrmResult>();
    copied->Copy(loaded.get());
    EXPECT_TRUE(copied->IsStoppedInternal());
    // Clearing the slopes leaves the cover soil's mark; clearing the cover soil drops it.
    copied->InitBeforeCalc();
    EXPECT_FALSE(copied->IsStopped());
    EXPECT_TRUE(copied->IsStoppedInternal());
    copied->ClearInternal();
    EXPECT_FALSE(copied->IsStoppedInternal());
    EXPECT_EQ(copied->m_Mesh[2].centres.GetSize(), 0);

    // A whole run drops it.
    progress.Init();
    search.stopAfter = -1;
    EXPECT_TRUE(result->StartCalcInternal());
    EXPECT_FALSE(result->IsStoppedInternal());
    EXPECT_TRUE(result->IsSatisfyInternalFs());
}

TEST_F(InternalRun, NoSecondRunAndNothingReplacedUnderIt) {
    int refused = 0;
    const std::vector<uint8_t> document = StoreRecord(*result, 37);
    host.onPump = [&] {
        if (!result->StartCalcInternal()) ++refused;
        if (!result->StartCalc()) ++refused;
        CArchive in(document);
        EXPECT_THROW(result->Load(in, 37), CArchiveException);
        result->Init();
        CPrmResult other;
        result->Copy(&other);
        EXPECT_TRUE(result->IsRunning());
        EXPECT_EQ(result->m_Mesh[2].centres.GetSize(), 3);
    };
    EXPECT_TRUE(result->StartCalcInternal());
    EXPECT_GT(refused, 0);
    EXPECT_FALSE(result->IsRunning());
    EXPECT_EQ(result->m_Mesh[2].lists[0].GetSize(), 12);
    EXPECT_EQ(result->m_Mesh[0].centres.GetSize(), 0);  // the refused slope run made nothing
    EXPECT_EQ(result->m_Reference.m_nStandard, 0);

    // Clearing asked for during the run happens once it ends.
    result->m_Dam.m_Sheet.dVal[6] = 7.0;
    host.onPump = [&] {
        result->ClearInternal();
        result->InitBeforeCalc();
        EXPECT_EQ(result->m_Mesh[2].centres.GetSize(), 3);
        EXPECT_EQ(result->m_Reference.m_nStandard, 0);
    };
    EXPECT_TRUE(result->StartCalcInternal());
    EXPECT_EQ(result->m_Mesh[2].centres.GetSize(), 0);
    EXPECT_EQ(result->m_Mesh[2].lists[0].GetSize(), 0);
    EXPECT_EQ(result->m_Mesh[2].selected[0][0], nullptr);
    EXPECT_FALSE(result->IsExistResult());
    EXPECT_EQ(result->m_Dam.m_Sheet.dVal[6], U);  // the snapshot is reset

    // A slope run cleared of the cover soil during it.
    host.onPump = nullptr;
    AllPatterns(*result, 0);
    EXPECT_TRUE(result->StartCalcInternal());
    host.onPump = [&] { result->ClearInternal(); };
    EXPECT_TRUE(result->StartCalc());
    EXPECT_EQ(result->m_Mesh[2].centres.GetSize(), 0);
    EXPECT_EQ(result->m_Mesh[0].lists[0].GetSize(), 12);
}

TEST_F(InternalRun, TheCoverSoilBoundaryKeepsCirclesOffTheSheet) {
    struct Case {
        const char* name;
        Points ground;
        Points sheet;
        double run;  // horizontal run per unit of rise beyond the sheet's end
        Points boundary;
    };
    const Points slope = {{0, 0}, {10, 0}, {30, 10}, {50, 10}};
    const Case cases[] = {
        // From (32, 8) at 1:1 up to the crest at (34, 10).
        {"up to the crest", slope, {{10, -3}, {32, 8}}, 1.0, {{0, -3}, {10, -3}, {32, 8}, {34, 10}}},
        // The ground ends at x 33, before the rise reaches it.
        {"rise meets no ground",
         {{0, 0}, {10, 0}, {30, 10}, {33, 10}},
         {{10, -3}, {32, 8}},
         1.0,
         {{0, -3}, {10, -3}, {32, 8}}},
        // A sheet starting at the left end of the ground and ending on it: no repeated points.
        {"ends on the ground", slope, {{0, -3}, {30, 10}}, 0.0, {{0, -3}, {30, 10}}},
        {"no sheet", slope, {}, 1.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        result->m_Tikei.m_groundLine = MakePoly(c.ground);
        result->m_Dam.m_Line[CPrmDam::LINE_SHEET] = MakePoly(c.sheet);
        result->m_Dam.m_Sheet.dVal[6] = c.run;
        CArcPack* area = result->m_Arc.GetAreaSet(2);
        area->m_NotPassLines.RemoveAll();
        area->m_NotPassLines.AddNew(&result->m_Tikei.m_groundLine);  // a line the user drew
        EXPECT_TRUE(result->StartCalcInternal());
        EXPECT_TRUE(result->StartCalcInternal());  // a second run adds no second boundary
        const CDPolyArray& lines = NotPassLines(*result);
        ASSERT_EQ(lines.GetSize(), c.boundary.empty() ? 1 : 2);
        EXPECT_EQ(PointsOf(*lines.GetAt(0)), c.ground);
        if (!c.boundary.empty()) {
            EXPECT_EQ(PointsOf(*lines.GetAt(1)), c.boundary);
        }
    }

    // An area out of internal mode keeps the lines the user drew.
    result->m_Arc.GetAreaSet(2)->m_nInternal = 1;
    result->m_Arc.GetAreaSet(2)->m_NotPassLines.RemoveAll();
    EXPECT_TRUE(result->StartCalcInternal());
    EXPECT_EQ(NotPassLines(*result).GetSize(), 0);
}

TEST_F(InternalRun, ACaseKeepsItsOwnSearchAreaAndGetsNoSecondRun) {
    auto c = std::make_unique<CCase>();
    c->Init();
    c->m_PrmReference.m_nStandard = 0;
    for (int i = 0; i < 5; ++i) {
        CALCPATTERN* p = c->m_PrmCalc.GetPattern(0, i);
        p->m_nUpper = p->m_nLower = p->m_nNormal = p->m_nQuake = 1;
    }
    CPrmDam& dam = *c->GetCurrentDam();
    dam.m_Line[CPrmDam::LINE_SHEET] = MakePoly({{10, -3}, {32, 8}});
    dam.m_Sheet.dVal[6] = 1.0;
    CPrmResult& r = c->m_PrmResult;
    r.SetProgressInfo(&progress);

    int refused = 0;
    host.onPump = [&] {
        // A second start from the stage: neither the snapshot nor the circles change.
        c->m_PrmReference.m_nStandard = 2;
        c->SendDataInputToResult();
        if (!r.StartCalcInternal()) ++refused;
        EXPECT_EQ(r.m_Reference.m_nStandard, 0);
    };
    c->SendDataInputToResult();
    EXPECT_TRUE(r.StartCalcInternal());
    EXPECT_GT(refused, 0);
    EXPECT_EQ(r.m_Mesh[2].lists[0].GetSize(), 12);
    // The boundary is the snapshot's alone, and the stored snapshot carries it.
    EXPECT_EQ(c->m_PrmArc.GetAreaSet(2)->m_NotPassLines.GetSize(), 0);
    ASSERT_EQ(NotPassLines(r).GetSize(), 1);
    const Points boundary = {{10, -3}, {32, 8}};  // the case's section has no ground line yet
    EXPECT_EQ(PointsOf(*NotPassLines(r).GetAt(0)), boundary);
    auto loaded = std::make_unique<CPrmResult>();
    loaded->Init();
    LoadRecord(*loaded, StoreRecord(r, 37), 37);
    ASSERT_EQ(NotPassLines(*loaded).GetSize(), 1);
    EXPECT_EQ(PointsOf(*NotPassLines(*loaded).GetAt(0)), boundary);
    // The next run starts again from the case's own area.
    c->m_PrmReference.m_nStandard = 0;
    host.onPump = nullptr;
    c->SendDataInputToResult();
    EXPECT_EQ(NotPassLines(r).GetSize(), 0);
    EXPECT_TRUE(r.StartCalcInternal());
    EXPECT_EQ(NotPassLines(r).GetSize(), 1);

    // An input stage confirmed during the run clears the cover soil once the run ends.
    host.onPump = [&] { c->ClearResult(true); };
    EXPECT_TRUE(r.StartCalcInternal());
    EXPECT_EQ(r.m_Mesh[2].centres.GetSize(), 0);
    EXPECT_FALSE(r.IsExistResult());
}

}  // namespace cprmresultinternaltest
