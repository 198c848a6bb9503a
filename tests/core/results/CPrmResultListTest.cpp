#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/base/TextHelpers.h"
#include "core/results/CPrmResult.h"

namespace cprmresultlisttest {

constexpr int P = 2;  // the pattern listed
const double U = UNDEF_VALUE;

// Only pattern P calculated, on the given slopes and states.
void OnlyPattern(CPrmResult& r, int upper, int lower, int normal, int quake) {
    r.m_Reference.m_nStandard = 0;
    for (int i = 0; i < 5; ++i) {
        CALCPATTERN* pattern = r.m_Calc.GetPattern(0, i);
        const bool on = i == P;
        pattern->m_nUpper = on ? upper : 0;
        pattern->m_nLower = on ? lower : 0;
        pattern->m_nNormal = on ? normal : 0;
        pattern->m_nQuake = on ? quake : 0;
        pattern->m_dFsNormal = 1.2;
        pattern->m_dFsQuake = 1.0;
    }
}

// A calculated circle of pattern P: Fs and driving sums of both states, resisting sum 100.
CRepPoint* AddCircle(CRepPointArray* centre, double fN, double fQ, double tN = 100.0, double tQ = 100.0,
                     double radius = 10.0) {
    CRepPoint source;
    source.radius[P] = radius;
    source.depth[P] = 3.0;
    source.slipLines[P].AddData(CDPoint(centre->centre.x - radius, centre->centre.y - 1.0), 0);
    source.slipLines[P].AddData(CDPoint(centre->centre.x, centre->centre.y - radius), 0);
    source.slipLines[P].AddData(CDPoint(centre->centre.x + radius, centre->centre.y - 2.0), 0);
    CRepPoint* circle = centre->SetRepPointData(&source);
    const double fs[2] = {fN, fQ};
    const double t[2] = {tN, tQ};
    for (int s = 0; s < 2; ++s) {
        circle->values[CRepPoint::VALUE_R][P][s] = IsValidValue(fs[s]) ? 100.0 : U;
        circle->values[CRepPoint::VALUE_T][P][s] = IsValidValue(fs[s]) ? t[s] : U;
        circle->values[CRepPoint::VALUE_FS][P][s] = fs[s];
    }
    return circle;
}

std::vector<CRepPoint*> List(const CPrmResult& r, int set = 0) {
    return r.GetRepMesh(set)->lists[P].GetData();
}

// The exchange sort of the result tables, written out on the circles.
std::vector<CRepPoint*> ReferenceSort(std::vector<CRepPoint*> v, int kind, int direction) {
    for (size_t i = 0; i < v.size(); ++i) {
        for (size_t j = i + 1; j < v.size(); ++j) {
            const double d = v[i]->GetValue(P, kind) - v[j]->GetValue(P, kind);
            if (d > 1e-13 || (std::fabs(d) < 1e-13 && v[i]->GetUniqueKey(P) > v[j]->GetUniqueKey(P)))
                std::swap(v[i], v[j]);
        }
    }
    if (direction == 1) std::reverse(v.begin(), v.end());
    return v;
}

class ResultList : public ::testing::Test {
protected:
    void SetUp() override {
        r.Init();
        OnlyPattern(r, 1, 1, 1, 1);
        r.m_Rounding.m_nEnableRound = 0;
        r.m_Mesh[0].centrePoints.AddNew(0.0, 20.0, 0);
        a = r.m_Mesh[0].AddCenter(CDPoint(0.0, 20.0));
        b = r.m_Mesh[0].AddCenter(CDPoint(5.0, 20.0));
    }
    CPrmResult r;
    CRepPointArray* a = nullptr;
    CRepPointArray* b = nullptr;
};

TEST_F(ResultList, TypicalCirclesAndMinOnly) {
    CRepPoint* a0 = AddCircle(a, 1.3, 1.1);
    CRepPoint* a1 = AddCircle(a, 1.3, 0.9);  // ties the normal Fs: the first stays
    a->SetRepPointData(a0);                  // never calculated
    CRepPoint* b0 = AddCircle(b, 1.25, 1.05);
    r.ResultShowSub(0, P);
    EXPECT_EQ(List(r), (std::vector<CRepPoint*>{a0, a1, b0}));
    EXPECT_EQ(a->typical[P][0], a0);
    EXPECT_EQ(a->typical[P][1], a1);
    EXPECT_EQ(b->typical[P][0], b0);
    EXPECT_EQ(b->typical[P][1], b0);
    EXPECT_EQ(a->typical[0][0], nullptr);

    // Only the least circles; a centre whose least circle is the same for both states once.
    r.m_ShowKey.minOnly = 1;
    r.ResultShowSub(0, P);
    EXPECT_EQ(List(r), (std::vector<CRepPoint*>{a0, a1, b0}));
    a1->values[CRepPoint::VALUE_FS][P][1] = 1.2;
    r.ResultShowSub(0, P);
    EXPECT_EQ(List(r), (std::vector<CRepPoint*>{a0, b0}));
    // The cover-soil set is filtered with its own key.
    r.m_Mesh[2].AddCenter(CDPoint(0.0, 0.0));
    AddCircle(r.m_Mesh[2].centres.GetAt(0), 1.5, 1.5);
    AddCircle(r.m_Mesh[2].centres.GetAt(0), 1.4, 1.6);
    r.ResultShow(P);
    EXPECT_EQ(List(r, 2).size(), 2u);
}

TEST_F(ResultList, Filters) {
    struct Case {
        const char* name;
        double fN, fQ, tN, tQ;
        bool listed;
    };
    const Case cases[] = {
        {"plain", 1.3, 1.1, 100.0, 100.0, true},
        {"earthquake driving sum too large", 1.3, 1.1, 100.0, 2e10, false},
        {"zero Fs with a driving sum", 0.0, 1.1, 100.0, 100.0, false},
        {"zero Fs without a driving sum", 0.0, 1.1, U, 100.0, true},
        {"negative driving sum", 1.3, 1.1, -5.0, 100.0, false},
        {"Fs outside the filter's bounds", 1.6, 1.7, 100.0, 100.0, false},
        {"driving sum below the filter's bound", 1.3, 1.1, 5.0, 8.0, false},
    };
    r.m_ShowKey.filterFs = 1;
    r.m_ShowKey.fsMax = 1.5;
    r.m_ShowKey.filterT = 1;
    r.m_ShowKey.tMin = 10.0;
    for (const Case& c : cases) {
        a->Init();
        AddCircle(a, c.fN, c.fQ, c.tN, c.tQ);
        r.ResultShowSub(0, P);
        EXPECT_EQ(List(r).size(), c.listed ? 1u : 0u) << c.name;
    }
    // The Fs filter compares rounded values when rounding is on: 1.5004 counts as 1.500.
    a->Init();
    AddCircle(a, 1.5004, 1.5004);
    r.m_ShowKey.fsOpen = 0;
    r.ResultShowSub(0, P);
    EXPECT_EQ(List(r).size(), 0u);
    r.m_Rounding.m_nEnableRound = 1;
    r.ResultShowSub(0, P);
    EXPECT_EQ(List(r).size(), 1u);
    // The depth filter: 3.0 is not beyond a strict lower bound of 3.0.
    r.m_ShowKey.filterDepth = 1;
    r.m_ShowKey.depthMin = 3.0;
    r.m_ShowKey.depthOpen = 1;
    r.ResultShowSub(0, P);
    EXPECT_EQ(List(r).size(), 0u);
}

TEST_F(ResultList, SeepageAndOverhangFilters) {
    // Circle ends at y 19 and 18, bottom at 10.
    CRepPoint* circle = AddCircle(a, 1.3, 1.1);
    CDPolyString* line = r.m_Calc.GetSoakLine(0, P);
    line->AddNew(-20.0, 15.0, L"");
    line->AddNew(20.0, 15.0, L"");
    r.m_ShowKey.filterSeepage = 1;
    r.ResultShowSub(0, P);
    EXPECT_EQ(List(r).size(), 1u);  // crosses the seepage line
    line->GetAt(0)->y = 5.0;
    line->GetAt(1)->y = 5.0;
    r.ResultShowSub(0, P);
    EXPECT_EQ(List(r).size(), 0u);  // wholly above it
    // A line that does not reach the circle's ends tells nothing about them.
    line->GetAt(0)->x = -2.0;
    line->GetAt(1)->x = 2.0;
    r.ResultShowSub(0, P);
    EXPECT_EQ(List(r).size(), 1u);
    // An overhanging slip line.
    r.m_ShowKey.filterSeepage = 0;
    circle->slipLines[P].AddData(CDPoint(-20.0, 30.0), 0);
    r.ResultShowSub(0, P);
    EXPECT_EQ(List(r).size(), 0u);
    r.m_ShowKey.filterOverhang = 0;
    r.ResultShowSub(0, P);
    EXPECT_EQ(List(r).size(), 1u);
}

TEST_F(ResultList, HeaderSort) {
    CRepPointArray* c5 = r.m_Mesh[0].AddCenter(CDPoint(0.0, 5.0));
    CRepPointArray* c4 = r.m_Mesh[0].AddCenter(CDPoint(0.0, 4.0));
    CRepPoint* high = AddCircle(a, 1.3, 1.0);
    CRepPoint* at5 = AddCircle(c5, 1.2, 1.0);
    CRepPoint* at4 = AddCircle(c4, 1.2, 1.0);
    r.ResultShowSub(0, P);
    r.HeaderSort(9, 0, P, 0);
    EXPECT_EQ(List(r), (std::vector<CRepPoint*>{at4, at5, high}));
    r.HeaderSort(9, 0, P, 1);
    EXPECT_EQ(List(r), (std::vector<CRepPoint*>{high, at5, at4}));
    for (int direction : {0, 1}) {
        r.HeaderSort(13, 0, P, direction);
        EXPECT_EQ(List(r), (std::vector<CRepPoint*>{high, at5, at4}));
        r.HeaderSort(0, 0, P, direction);
        EXPECT_EQ(List(r), (std::vector<CRepPoint*>{high, at5, at4}));
    }
}

TEST_F(ResultList, HeaderSortGivesTheExchangeSortsOrder) {
    // Lists with ties in value, values within the tolerance, undefined values and circles that
    // are alike in every column.
    std::mt19937 random(7);
    const double values[] = {1.2, 1.2, 1.2 + 5e-14, 1.3, U, 0.9};
    for (int round = 0; round < 40; ++round) {
        a->Init();
        const int n = 2 + round % 12;
        for (int i = 0; i < n; ++i) {
            const double fN = values[random() % 6];
            const double fQ = values[random() % 6];
            AddCircle(a, fN, fQ, 100.0, 100.0, double(10 + random() % 3));
        }
        r.ResultShowSub(0, P);
        for (int code = 1; code <= 12; ++code) {
            const int kinds[12] = {0, 1, 2, 3, 4, 5, 7, 8, 6, 10, 11, 9};
            const std::vector<CRepPoint*> before = List(r);
            const int direction = code % 2;
            r.HeaderSort(code, 0, P, direction);
            EXPECT_EQ(List(r), ReferenceSort(before, kinds[code - 1], direction)) << round << " " << code;
        }
    }
}

// Header clicks on a list as a fine search leaves it: centres a pitch apart whose coordinates,
// summed up pitch by pitch, differ from their neighbours' in the last place; Fs a few units in the
// last place apart and in chains of such steps; undefined earthquake values; marked circles; and
// circles alike in every column. Every column, both directions, each click from the last order.
TEST_F(ResultList, HeaderClicksGiveTheExchangeSortsOrderOnASearchLikeList) {
    std::mt19937 random(3);
    auto ulps = [](double x, int n) {
        for (int i = 0; i < n; ++i)
            x = std::nextafter(x, 2.0);
        return x;
    };
    double x = 0.0;
    for (int c = 0; c < 8; ++c, x += 0.2) {
        double y = 20.0;
        for (int row = 0; row < 6; ++row, y += 0.1) {
            CRepPointArray* centre = r.m_Mesh[0].AddCenter(CDPoint(x, y));
            for (int i = 0; i < 7; ++i) {
                const double fN =
                    ulps(1.0 + 0.01 * double(random() % 6), int(random() % 4) * int(random() % 300));
                const double fQ = random() % 5 == 0 ? U : ulps(0.9, int(random() % 6) * 200);
                // Radius 10 twice: two circle sets may give the same circle.
                CRepPoint* circle = AddCircle(centre, fN, fQ, 100.0 / fN, 80.0, 10.0 + 0.1 * double(i / 2));
                circle->depth[P] = 3.0 + 0.1 * double(i / 2);
                circle->values[CRepPoint::VALUE_R][P][0] = 100.0;
                circle->selected[P][0] = random() % 9 == 0 ? 1 : 0;
                circle->selected[P][1] = random() % 9 == 0 ? 1 : 0;
            }
        }
    }
    r.ResultShowSub(0, P);
    ASSERT_EQ(List(r).size(), 8u * 6u * 7u);
    const int kinds[12] = {0, 1, 2, 3, 4, 5, 7, 8, 6, 10, 11, 9};
    for (int direction : {0, 1}) {
        for (int code = 1; code <= 12; ++code) {
            for (int click = 0; click < 2; ++click) {
                const std::vector<CRepPoint*> before = List(r);
                const int d = (direction + click) % 2;
                r.HeaderSort(code, 0, P, d);
                ASSERT_EQ(List(r), ReferenceSort(before, kinds[code - 1], d))
                    << "code " << code << " direction " << d;
            }
        }
    }
}

TEST_F(ResultList, MinimaAndTheirSelection) {
    CRepPoint* a0 = AddCircle(a, 1.3, 1.1);
    CRepPoint* a1 = AddCircle(a, 1.25, 1.1);
    CRepPoint* b0 = AddCircle(b, 1.25, U);
    r.ResultShowSub(0, P);
    CResultInfo info;
    r.GetMinFs(5, P, info);  // any other set is the upstream one
    EXPECT_EQ(info.minFsNormal, 1.25);
    EXPECT_EQ(info.pointNormal, a1);  // ties keep the first
    EXPECT_EQ(info.minFsQuake, 1.1);
    EXPECT_EQ(info.pointQuake, a0);
    r.GetMinFs(1, P, info);
    EXPECT_EQ(info.pointNormal, nullptr);
    EXPECT_EQ(info.minFsNormal, U);

    r.GetMinFsReset();
    EXPECT_EQ(r.m_Mesh[0].GetSelect(P, 0), a1);
    EXPECT_EQ(r.m_Mesh[0].selectedFs[P][0], 1.25);
    EXPECT_EQ(a1->selected[P][0], 1);
    EXPECT_EQ(a0->selected[P][1], 1);

    // The user picks another circle; a reset moves the mark back.
    a1->selected[P][0] = 0;
    b0->selected[P][0] = 1;
    r.m_Mesh[0].SetSelect(P, 0, b0);
    r.GetMinFsReset();
    EXPECT_EQ(b0->selected[P][0], 0);
    EXPECT_EQ(a1->selected[P][0], 1);
    EXPECT_EQ(r.m_Mesh[0].GetSelect(P, 0), a1);

    // The earthquake minimum turns abnormal and leaves the list: the selection is dropped.
    a0->values[CRepPoint::VALUE_T][P][1] = 2e10;
    a1->values[CRepPoint::VALUE_FS][P][1] = U;
    a1->values[CRepPoint::VALUE_T][P][1] = U;
    r.ResultShowSub(0, P);
    EXPECT_EQ(List(r), (std::vector<CRepPoint*>{a1, b0}));
    r.CheckExistSelectResult(P);
    EXPECT_EQ(r.m_Mesh[0].GetSelect(P, 1), nullptr);
    EXPECT_EQ(r.m_Mesh[0].selectedFs[P][1], U);
    EXPECT_EQ(a0->selected[P][1], 0);
    EXPECT_EQ(r.m_Mesh[0].GetSelect(P, 0), a1);
    // A reset finds no earthquake minimum now and leaves no selection behind.
    r.m_Mesh[0].SetSelect(P, 1, a0);
    r.GetMinFsReset();
    EXPECT_EQ(r.m_Mesh[0].GetSelect(P, 1), nullptr);
    EXPECT_EQ(r.m_Mesh[0].selectedFs[P][1], U);
}

TEST_F(ResultList, Judgement) {
    OnlyPattern(r, 1, 0, 1, 0);
    EXPECT_FALSE(r.IsExistResult());
    // Nothing calculated: the pattern lacks its result.
    EXPECT_FALSE(r.IsSatisfyAllFs());
    ASSERT_EQ(r.GetMissingResult().size(), 1u);
    EXPECT_EQ(r.GetMissingResult()[0].side, 0);
    EXPECT_EQ(r.GetMissingResult()[0].pattern, P);
    EXPECT_EQ(r.GetMissingResult()[0].state, 0);

    CRepPoint* circle = AddCircle(a, 1.2 - 1e-12, U);
    EXPECT_TRUE(r.IsExistResult());
    r.ResultShowSub(0, P);
    r.GetMinFsReset();
    EXPECT_TRUE(r.GetMissingResult().empty());
    EXPECT_FALSE(r.IsSatisfyAllFs());  // short of 1.2 by more than 1e-13
    r.m_Rounding.m_nEnableRound = 1;   // three decimals
    EXPECT_TRUE(r.IsSatisfyAllFs());
    // 1.19999999999999 is short by 1e-14 only, within the tolerance.
    r.m_Rounding.m_nEnableRound = 0;
    circle->values[CRepPoint::VALUE_FS][P][0] = 1.19999999999999;
    r.GetMinFsReset();
    EXPECT_TRUE(r.IsSatisfyAllFs());
    r.m_Rounding.m_nEnableRound = 1;
    r.m_Calc.GetPattern(0, P)->m_dFsNormal = 1.2004;
    EXPECT_FALSE(r.IsSatisfyAllFs());
    r.m_Calc.GetPattern(0, P)->m_dFsNormal = 1.2;

    // A display filter that leaves out every circle keeps the judgement from passing, and the
    // sentence names the filter rather than the calculation.
    EXPECT_EQ(r.GetMissingResultText({0, P, 0, false}),
              L"上流側 " + GetWaterCaseName(0, P) + L" 常時：安全率の求まった円弧がありません。");
    r.m_ShowKey.filterFs = 1;
    r.m_ShowKey.fsMin = 1.5;
    r.m_ShowKey.fsMax = 2.0;
    r.ResultShowSub(0, P);
    r.GetMinFsReset();
    EXPECT_FALSE(r.IsSatisfyAllFs());
    ASSERT_EQ(r.GetMissingResult().size(), 1u);
    EXPECT_TRUE(r.GetMissingResult()[0].filtered);
    EXPECT_EQ(r.GetMissingResultText(r.GetMissingResult()[0]),
              L"上流側 " + GetWaterCaseName(0, P) +
                  L" 常時：表示条件により全ての円弧が除外されたため、最小安全率がありません。"
                  L"「計算結果の表示条件」を見直してください。");
    r.m_ShowKey.filterFs = 0;
    r.ResultShowSub(0, P);
    r.GetMinFsReset();
    EXPECT_TRUE(r.GetMissingResult().empty());

    // The downstream slope is asked for too but has nothing.
    OnlyPattern(r, 1, 1, 1, 0);
    EXPECT_FALSE(r.IsSatisfyAllFs());
    EXPECT_EQ(r.GetMissingResult()[0].side, 1);
    EXPECT_FALSE(r.GetMissingResult()[0].filtered);
    OnlyPattern(r, 1, 0, 1, 0);
    // A stopped run never passes.
    r.m_bStopped = true;
    EXPECT_FALSE(r.IsSatisfyAllFs());
    r.InitBeforeCalc();
    EXPECT_FALSE(r.IsStopped());
    // A standard without patterns asks for nothing.
    r.m_Reference.m_nStandard = 5;
    EXPECT_TRUE(r.IsSatisfyAllFs());
}

}  // namespace cprmresultlisttest
