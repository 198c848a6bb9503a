// A whole search on a small simple-model section through the real circle generation and slice
// method, checked circle by circle against the slip-line driver on its own.
#include <gtest/gtest.h>

#include "core/results/CProgressInfo.h"
#include "core/results/SlipSearch.h"
#include "core/stability/CCalcDriver.h"
#include "core/stability/CGeotext.h"
#include "core/stability/CGeotextHaitiArea.h"

#include <cmath>
#include <string>

#include "tests/core/results/SearchDigest.h"
#include "tests/core/stability/SliceSectionFixture.h"

namespace searchruncasetest {

// Centres over the 1:2 slope and radii 12 to 24 on both sides; a hand-drawn seepage line in
// every pattern; every circle listed.
std::unique_ptr<CPrmResult> SampleCase() {
    // Builds on the fixture's slope and switches both filters off, so that the mesh keeps the
    // circles those filters would drop and every circle can be checked.
    auto r = MakeSlope();
    r->m_ShowKey.filterInvalid = 0;
    r->m_ShowKey.filterOverhang = 0;
    // Every one of the five patterns gets the same seepage line, (0, 6) to (20, 5) to (50, 2),
    // falling to the right.
    for (int p = 0; p < 5; ++p) {
        CDPolyString* line = r->m_Calc.GetSoakLine(0, p);
        line->AddNew(0.0, 6.0, L"");
        line->AddNew(20.0, 5.0, L"");
        line->AddNew(50.0, 2.0, L"");
        r->m_Calc.GetPattern(0, p)->m_dFsNormal = 1.2;
        r->m_Calc.GetPattern(0, p)->m_dFsQuake = 1.0;
    }
    // On both sides x runs 14, 18, 22 and y runs 22, 26, 30, giving the 3 x 3 = 9 centres the
    // tests assert. Radii run 12, 16, 20, 24, so each centre has at most four circles.
    for (int side = 0; side < 2; ++side) {
        r->m_Arc.GetAreaSet(side)->m_nChoiceKind = CArcSet::KIND_RADIUS;
        CArcSet& set = *r->m_Arc.GetCurrentKindRange(side);
        set.m_dStartX = 14.0;
        set.m_dEndX = 22.0;
        set.m_dPitchX = 4.0;
        set.m_dStartY = 22.0;
        set.m_dEndY = 30.0;
        set.m_dPitchY = 4.0;
        set.m_dStartR = 12.0;
        set.m_dEndR = 24.0;
        set.m_dPitchR = 4.0;
    }
    return r;
}

TEST(SearchRunCase, LeastFsOfEveryPatternIsTheLeastOfItsCirclesOneByOne) {
    SetSlipSearch(nullptr);  // the slice-method driver
    auto r = SampleCase();
    CProgressInfo progress;
    r->SetProgressInfo(&progress);
    EXPECT_TRUE(r->StartCalc());
    // Equal counts show that every evaluation the run queued was reported as done.
    EXPECT_EQ(progress.done, progress.total);
    int compared = 0;
    for (int side = 0; side < 2; ++side) {
        const CRepMesh& mesh = r->m_Mesh[side];
        ASSERT_EQ(mesh.centres.GetSize(), 9) << side;
        for (int p = 0; p < 5; ++p) {
            for (int s = 0; s < 2; ++s) {
                // Starts undefined and skips invalid values, so a pattern and state with no valid
                // circle expects selectedFs to be undefined too.
                double least = UNDEF_VALUE;
                for (int c = 0; c < mesh.centres.GetSize(); ++c) {
                    const CRepPointArray& centre = *mesh.centres.GetAt(c);
                    for (int i = 0; i < centre.GetSize(); ++i) {
                        const CRepPoint* circle = centre.GetAt(i);
                        // A fresh driver recomputes the circle from its stored slip line alone, in
                        // the order SetData, CreateSliceList, KeisanFs, then GetFs. The search
                        // must use the same arithmetic, because EXPECT_EQ compares exactly.
                        CCalcDriver driver;
                        driver.SetData(r.get(), &circle->slipLines[p], side, circle->centre, 0);
                        driver.CreateSliceList(p, s);
                        driver.KeisanFs(p, s);
                        const double fs = driver.GetFs(p, s);
                        EXPECT_EQ(fs, circle->values[CRepPoint::VALUE_FS][p][s]);
                        if (IsValidValue(fs) && (!IsValidValue(least) || fs < least)) least = fs;
                    }
                }
                EXPECT_EQ(mesh.selectedFs[p][s], least) << side << " " << p << " " << s;
                if (IsValidValue(least)) ++compared;
            }
        }
    }
    // Keeps the check from passing with nothing compared, which would happen if every pattern and
    // state had come out undefined.
    EXPECT_GT(compared, 0);
    // The same case run again gives the same digits.
    auto again = SampleCase();
    EXPECT_TRUE(again->StartCalc());
    for (int side = 0; side < 2; ++side) {
        for (int p = 0; p < 5; ++p) {
            for (int s = 0; s < 2; ++s)
                EXPECT_EQ(again->m_Mesh[side].selectedFs[p][s], r->m_Mesh[side].selectedFs[p][s]);
        }
    }
}

TEST(SearchRunCase, GeotextileReinforcementAddsTheDriversTermsToEachCircle) {
    SetSlipSearch(nullptr);
    auto r = SampleCase();
    CPrmGeotext& g = r->m_Geotext;
    g.m_nCalc = 1;
    g.m_dAlpha1 = 0.8;
    g.m_dAlpha2 = 0.9;
    // One sheet laid level into the slope at y = 6.
    CGeotext* sheet = g.m_Areas.AddGeotext(0, g.m_Areas.GetAt(0)->m_Geotexts.GetSize());
    sheet->m_StartPoint = CDPoint(22.0, 6.0);
    sheet->m_EndPoint = CDPoint(46.0, 6.0);
    sheet->m_dLength = 24.0;
    sheet->m_Element.m_dTA = 30.0;
    sheet->m_Element.m_dTAq = 40.0;
    ASSERT_TRUE(r->StartCalc());

    int reinforced = 0;
    for (int side = 0; side < 2; ++side) {
        const CRepMesh& mesh = r->m_Mesh[side];
        for (int c = 0; c < mesh.centres.GetSize(); ++c) {
            const CRepPointArray& centre = *mesh.centres.GetAt(c);
            for (int i = 0; i < centre.GetSize(); ++i) {
                const CRepPoint* circle = centre.GetAt(i);
                for (int p = 0; p < 5; ++p) {
                    for (int s = 0; s < 2; ++s) {
                        CCalcDriver driver;
                        driver.SetData(r.get(), &circle->slipLines[p], side, circle->centre, 0);
                        driver.CreateSliceList(p, s);
                        driver.KeisanFs(p, s);
                        // Points into the eight value arrays for this pattern and state, indexed
                        // by the CRepPoint::VALUE_ constants.
                        const double* v[8];
                        for (int k = 0; k < 8; ++k)
                            v[k] = &circle->values[k][p][s];
                        // The unreinforced factor must match the driver's plain result before any
                        // sheet is taken into account.
                        EXPECT_EQ(*v[CRepPoint::VALUE_FS_PLAIN], driver.GetFs(p, s));
                        // The sheets are refreshed against this circle's slip line before
                        // KeisanFsGeotext reads them.
                        g.RefreshAllGeotext(&circle->slipLines[p]);
                        // When the driver gives no reinforced result, the stored FS must be the
                        // plain one.
                        if (!driver.KeisanFsGeotext(p, s, nullptr, g)) {
                            EXPECT_EQ(*v[CRepPoint::VALUE_FS], *v[CRepPoint::VALUE_FS_PLAIN]);
                            continue;
                        }
                        // The sheet terms are read from the result of state s.
                        const double dR = g.m_Result[s].m_dTr;
                        const double dT = g.m_Result[s].m_dDrive;
                        const double rPlain = *v[CRepPoint::VALUE_R_PLAIN];
                        const double tPlain = *v[CRepPoint::VALUE_T_PLAIN];
                        if (!IsValidValue(dR) || !IsValidValue(dT) || !IsValidValue(rPlain) ||
                            !IsValidValue(tPlain))
                            continue;
                        ++reinforced;
                        EXPECT_EQ(*v[CRepPoint::VALUE_R], rPlain + dR);
                        EXPECT_EQ(*v[CRepPoint::VALUE_T], tPlain + dT);
                        // The ratio is compared only where the denominator is at least 1e-5 and
                        // the factor lies within plus or minus 9999.
                        const double fs = (rPlain + dR) / (tPlain + dT);
                        if (std::fabs(tPlain + dT) >= 1e-5 && fs > -9999.0 && fs < 9999.0) {
                            EXPECT_EQ(*v[CRepPoint::VALUE_FS], fs);
                        }
                    }
                }
            }
        }
    }
    // At least one circle must actually have received sheet terms.
    EXPECT_GT(reinforced, 0);
}

// The 1:2 slope with a bentonite sheet 3 m below its face (vertically), from the toe level at
// (10, -3) to (32, 8), rising at 1:1 to the crest; circles of centres (18 to 22, 14 to 16) and
// radii 9.5 to 12.5 searched inside the cover soil.
std::unique_ptr<CPrmResult> CoverCase() {
    auto r = SampleCase();
    r->m_ShowKeyBentonite.filterInvalid = 0;
    r->m_ShowKeyBentonite.filterOverhang = 0;
    // The sheet line (10, -3) to (32, 8) satisfies x - 2y = 16 at both ends.
    CDPoly& sheet = r->m_Dam.m_Line[CPrmDam::LINE_SHEET];
    sheet.AddNew(10.0, -3.0);
    sheet.AddNew(32.0, 8.0);
    r->m_Dam.m_Sheet.dVal[6] = 1.0;
    // Area 2 gets centres x 18, 20, 22 and y 14, 16, giving 6 centres. It gets radii 9.5 to 12.5
    // in steps of 0.5, giving 7 candidates each.
    r->m_Arc.GetAreaSet(2)->m_nChoiceKind = CArcSet::KIND_RADIUS;
    CArcSet& set = *r->m_Arc.GetCurrentKindRange(2);
    set.m_dStartX = 18.0;
    set.m_dEndX = 22.0;
    set.m_dPitchX = 2.0;
    set.m_dStartY = 14.0;
    set.m_dEndY = 16.0;
    set.m_dPitchY = 2.0;
    set.m_dStartR = 9.5;
    set.m_dEndR = 12.5;
    set.m_dPitchR = 0.5;
    return r;
}

// The radii of the grid whose circle cuts the face x - 2y = 10 and, with a sheet, stays off its
// parallel x - 2y = 16: the circle's deepest point lies on the normal through the centre.
std::vector<double> CoverRadii(const CDPoint& centre, bool sheet) {
    // Distances from the centre to each line are |x - 2y - k| / sqrt(5). For example, (18, 14)
    // gives face 20/sqrt(5) ≈ 8.94 and boundary 26/sqrt(5) ≈ 11.63. That admits 9.5 to 11.5, which
    // is 5 radii.
    const double face = std::fabs(centre.x - 2.0 * centre.y - 10.0) / std::sqrt(5.0);
    const double boundary = std::fabs(centre.x - 2.0 * centre.y - 16.0) / std::sqrt(5.0);
    std::vector<double> radii;
    // A step of 0.5 is exact in binary, so the loop reaches 12.5 without drift.
    for (double radius = 9.5; radius <= 12.5; radius += 0.5) {
        if (radius > face && (!sheet || radius < boundary)) radii.push_back(radius);
    }
    return radii;
}

TEST(SearchRunCase, CoverSoilCirclesStayAboveTheSheetAndAreCalculatedAsTheUpstreamSlope) {
    SetSlipSearch(nullptr);
    auto r = CoverCase();
    CProgressInfo progress;
    r->SetProgressInfo(&progress);
    EXPECT_TRUE(r->StartCalcInternal());
    EXPECT_EQ(progress.done, progress.total);
    const CRepMesh& mesh = r->m_Mesh[CPrmResult::SET_INTERNAL];
    ASSERT_EQ(mesh.centres.GetSize(), 6);
    int circles = 0;
    for (int c = 0; c < mesh.centres.GetSize(); ++c) {
        const CRepPointArray& centre = *mesh.centres.GetAt(c);
        std::vector<double> radii;
        for (int i = 0; i < centre.GetSize(); ++i)
            radii.push_back(centre.GetAt(i)->radius[0]);
        EXPECT_EQ(radii, CoverRadii(centre.centre, true)) << centre.centre.x << " " << centre.centre.y;
        circles += centre.GetSize();
    }
    // Per centre the counts are 5, 3, 1 at y 14 and 4, 6, 5 at y 16, for x 18, 20, 22, which sums
    // to 24.
    EXPECT_EQ(circles, 24);
    EXPECT_EQ(progress.total, 4 * circles);  // patterns 0 to 3; the liquefaction pattern is left out

    int compared = 0;
    for (int p = 0; p < 5; ++p) {
        for (int s = 0; s < 2; ++s) {
            double least = UNDEF_VALUE;
            for (int c = 0; c < mesh.centres.GetSize(); ++c) {
                const CRepPointArray& centre = *mesh.centres.GetAt(c);
                for (int i = 0; i < centre.GetSize(); ++i) {
                    const CRepPoint* circle = centre.GetAt(i);
                    // Pattern 4 is not searched here, so every circle's FS must stay undefined.
                    if (p == 4) {
                        EXPECT_EQ(circle->values[CRepPoint::VALUE_FS][p][s], UNDEF_VALUE);
                        continue;
                    }
                    CCalcDriver driver;
                    // Side 0 is passed: the cover soil is calculated as the upstream slope.
                    driver.SetData(r.get(), &circle->slipLines[p], 0, circle->centre, 0);
                    driver.CreateSliceList(p, s);
                    driver.KeisanFs(p, s);
                    const double fs = driver.GetFs(p, s);
                    EXPECT_EQ(fs, circle->values[CRepPoint::VALUE_FS][p][s]);
                    if (IsValidValue(fs) && (!IsValidValue(least) || fs < least)) least = fs;
                }
            }
            EXPECT_EQ(mesh.selectedFs[p][s], least) << p << " " << s;
            if (IsValidValue(least)) ++compared;
        }
    }
    // Patterns 0 to 3 in both states give 4 x 2 = 8 valid minima.
    EXPECT_EQ(compared, 8);

    // Without a sheet the deeper circles are admitted too.
    auto open = CoverCase();
    // Clearing the sheet line removes the upper bound, so only the face condition limits the
    // radii.
    open->m_Dam.m_Line[CPrmDam::LINE_SHEET].Init();
    EXPECT_TRUE(open->StartCalcInternal());
    const CRepMesh& wide = open->m_Mesh[CPrmResult::SET_INTERNAL];
    ASSERT_EQ(wide.centres.GetSize(), 6);
    for (int c = 0; c < wide.centres.GetSize(); ++c) {
        const CRepPointArray& centre = *wide.centres.GetAt(c);
        EXPECT_EQ(centre.GetSize(), int(CoverRadii(centre.centre, false).size()));
    }
}

TEST(SearchRunCase, CoverSoilSearchGivesTheSameDigitsOnEveryThreadCount) {
    SetSlipSearch(nullptr);
    std::string one;
    // The single-thread digest is kept, and the four-thread run must reproduce it exactly.
    for (int threads : {1, 4}) {
        SetSearchThreadCount(threads);
        auto r = CoverCase();
        CProgressInfo progress;
        r->SetProgressInfo(&progress);
        ASSERT_TRUE(r->StartCalcInternal());
        // Detached so that r holds no pointer to progress, which is destroyed before r at the end
        // of the iteration.
        r->SetProgressInfo(nullptr);
        const std::string digest = search_digest::DigestOf(*r, progress);
        if (threads == 1)
            one = digest;
        else
            EXPECT_EQ(digest, one);
    }
    // Set back to 0 so later tests do not run with the count of 4 set here.
    SetSearchThreadCount(0);
}

}  // namespace searchruncasetest
