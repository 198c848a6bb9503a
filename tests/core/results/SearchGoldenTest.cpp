// Every stored value of every circle of whole searches, pinned as one hash per case: the run must
// give the same digits, bit for bit, however its work is arranged inside.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/case/StageReason.h"
#include "core/results/CProgressInfo.h"
#include "core/results/SlipSearch.h"
#include "core/stability/CGeotext.h"
#include "core/stability/CGeotextHaitiArea.h"
#include "tests/core/results/SearchDigest.h"
#include "tests/core/results/SearchReferenceCase.h"
#include "tests/core/stability/SliceSectionFixture.h"

namespace searchgoldentest {

using search_digest::DigestOf;

// Attaches a local progress record so the digest can include its done and total counts, then
// detaches it before the record goes out of scope. The return value of StartCalc is not checked,
// so a run that stops still yields a digest.
std::string RunCase(CCase& c) {
    CProgressInfo progress;
    c.m_PrmResult.SetProgressInfo(&progress);
    c.m_PrmResult.StartCalc();
    c.m_PrmResult.SetProgressInfo(nullptr);
    return DigestOf(c.m_PrmResult, progress);
}

// The case from MakeSearchReferenceCase lives in a temporary unique_ptr that stays alive until
// RunCase has returned its digest.
std::string ReferenceBody(int bodyType) {
    return RunCase(*MakeSearchReferenceCase(5, 3, bodyType));
}

// Surcharges on the crest and on the downstream berm, the berm one in the normal state only.
std::string ReferenceWithLoads() {
    std::unique_ptr<CCase> c = MakeSearchReferenceCase(5, 3);
    tagLOAD& crest = c->m_PrmLoad.m_Load[0];
    crest.use = 1;
    crest.x1 = 18.0;
    crest.x2 = 22.0;
    crest.q = 10.0;
    tagLOAD& berm = c->m_PrmLoad.m_Load[1];
    berm.use = 1;
    berm.x1 = 28.6;
    berm.x2 = 29.9;
    berm.q = 5.0;
    berm.seismic = 0;
    // The loads are edited on the case after it is built, so its parameters are recalculated, the
    // result is reset and the input is sent to the result again, in that order, before the run.
    c->RecalcParameters(StageReason::LOAD_CHANGED);
    c->m_PrmResult.InitBeforeCalc();
    c->SendDataInputToResult();
    return RunCase(*c);
}

// The hand-drawn 1:2 slope with one geotextile sheet laid into it.
std::string SlopeWithGeotextile() {
    std::unique_ptr<CPrmResult> r = MakeSlope();
    // The same three-point soak line goes into each of the five pattern slots of soak set 0.
    for (int p = 0; p < 5; ++p) {
        CDPolyString* line = r->m_Calc.GetSoakLine(0, p);
        line->AddNew(0.0, 6.0, L"");
        line->AddNew(20.0, 5.0, L"");
        line->AddNew(50.0, 2.0, L"");
    }
    // Both slopes get the same radius grid: x 14 to 22 and y 22 to 30 in steps of 2 give 5 × 5
    // centres, and radii 12, 16, 20 and 24 make at most 100 circles per side.
    for (int side = 0; side < 2; ++side) {
        r->m_Arc.GetAreaSet(side)->m_nChoiceKind = CArcSet::KIND_RADIUS;
        CArcSet& set = *r->m_Arc.GetCurrentKindRange(side);
        set.m_dStartX = 14.0;
        set.m_dEndX = 22.0;
        set.m_dPitchX = 2.0;
        set.m_dStartY = 22.0;
        set.m_dEndY = 30.0;
        set.m_dPitchY = 2.0;
        set.m_dStartR = 12.0;
        set.m_dEndR = 24.0;
        set.m_dPitchR = 4.0;
    }
    CPrmGeotext& g = r->m_Geotext;
    g.m_nCalc = 1;
    g.m_dAlpha1 = 0.8;
    g.m_dAlpha2 = 0.9;
    CGeotext* sheet = g.m_Areas.AddGeotext(0, g.m_Areas.GetAt(0)->m_Geotexts.GetSize());
    // The sheet runs from x 22 to 46 at y 6, so m_dLength matches its 24 m span.
    sheet->m_StartPoint = CDPoint(22.0, 6.0);
    sheet->m_EndPoint = CDPoint(46.0, 6.0);
    sheet->m_dLength = 24.0;
    sheet->m_Element.m_dTA = 30.0;
    sheet->m_Element.m_dTAq = 40.0;
    CProgressInfo progress;
    r->SetProgressInfo(&progress);
    r->StartCalc();
    r->SetProgressInfo(nullptr);
    return DigestOf(*r, progress);
}

// Each run is a callable, so every case is built and searched only when its row is checked.
struct GoldenRow {
    const char* name;
    std::function<std::string()> run;
    const char* digest;
};

TEST(SearchGolden, EveryCircleKeepsItsDigits) {
    // Clears any slip search that another test installed, so every row runs without the fake
    // search.
    SetSlipSearch(nullptr);
    const GoldenRow rows[] = {
        {"homogeneous", [] { return ReferenceBody(CPrmDam::TYPE_UNIFORM); }, "fbe330f20cc88c79"},
        {"inclined zone", [] { return ReferenceBody(CPrmDam::TYPE_SLOPE); }, "d8cf4401253c212f"},
        {"central zone", [] { return ReferenceBody(CPrmDam::TYPE_CENTER); }, "2fb98e1cec73a3ec"},
        {"surface wall", [] { return ReferenceBody(CPrmDam::TYPE_FACEBLOCK); }, "35f7ca4ebbd758aa"},
        {"loads", ReferenceWithLoads, "2c55b21ba7e8227c"},
        {"geotextile", SlopeWithGeotextile, "bef63a2c4a605f21"},
    };
    // EXPECT_EQ lets the loop carry on after a mismatch, so every differing row is reported under
    // its name.
    for (const GoldenRow& row : rows)
        EXPECT_EQ(row.run(), row.digest) << row.name;
}

}  // namespace searchgoldentest
