// The slip-line driver through every pattern and state, the loads of a list without some of
// them, the safety factor with added terms and the geotextile reinforcement of a slip line.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "SliceSectionFixture.h"
#include "core/geometry/SlideArc.h"
#include "core/stability/CCalcDriver.h"
#include "platform/IndexError.h"

namespace ccalcdrivertest {

constexpr double kDeg = 0.017453292519943295;

double HalfUp(double x, double pitch) {
    return std::floor((x + 1e-9) / pitch + 0.5) * pitch;
}

TEST(CCalcDriver, DeltaIncludeFs) {
    struct Case {
        double s, t, ds, dt, fs;
    };
    const Case cases[] = {
        {1.0, 0.5, 0.2, 0.0, 2.4},
        {1.0, 5e-6, 0.0, 0.0, UNDEF_VALUE},
        {200.0, 0.01, 0.0, 0.0, 9999.0},
        {-200.0, 0.01, 0.0, 0.0, -9999.0},
        {0.0, 0.0, 0.0, 0.0, UNDEF_VALUE},
        {1.0, 0.0, 0.0, 0.0, UNDEF_VALUE},
        {1.0, 2.0, -1.0, 0.5, 0.0},
        {UNDEF_VALUE, 2.0, 1.0, 1.0, UNDEF_VALUE},
        {1.0, 2.0, UNDEF_VALUE, 1.0, UNDEF_VALUE},
        {1.0, 2.0, 1.0, UNDEF_VALUE, UNDEF_VALUE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCalcDriver::GetDeltaIncludeFs(c.s, c.t, c.ds, c.dt), c.fs)
            << c.s << " " << c.t << " " << c.ds;
}

// Every pattern of each design standard in both states, each slot as a driver of its own gives it.
TEST(CCalcDriver, CarriesACircleThroughEveryPatternAndState) {
    auto data = MakeSlope();
    CCompoundLine slip;
    const CDPoint centre(18.0, 24.0);
    CreateSlideArc(centre, 26.0, &slip);
    data->m_Calc.GetPattern(2, 3)->m_nQuake = 0;  // normal state only
    data->m_Calc.GetPattern(2, 5)->m_nUpper = 0;  // downstream only
    const int expected[3] = {10, 8, 11};
    for (int standard = 0; standard < 3; ++standard) {
        data->m_Reference.m_nStandard = standard;
        CCalcDriver driver;
        driver.SetData(data.get(), &slip, 0, centre, 0);
        ASSERT_NE(driver.GetCalc(), nullptr);
        EXPECT_EQ(driver.GetCalc()->m_nSide, 0);
        driver.CreateSliceList();
        ASSERT_TRUE(driver.KeisanFs());
        int lists = 0;
        for (int p = 0; p < 7; ++p) {
            for (int s = 0; s < 2; ++s) {
                if (driver.GetSliceList(p, s) == nullptr) {
                    EXPECT_EQ(driver.GetFs(p, s), UNDEF_VALUE);
                    EXPECT_EQ(driver.GetTotalData(p, s), nullptr);
                    continue;
                }
                ++lists;
                CCalcDriver one;
                one.SetData(data.get(), &slip, 0, centre, 0);
                one.CreateSliceList(p, s);
                ASSERT_TRUE(one.KeisanFs(p, s));
                EXPECT_TRUE(IsValidValue(driver.GetFs(p, s))) << standard << " " << p << " " << s;
                EXPECT_EQ(driver.GetFs(p, s), one.GetFs(p, s));
                EXPECT_EQ(driver.GetTotalData(p, s)->m_dS, one.GetTotalData(p, s)->m_dS);
            }
        }
        EXPECT_EQ(lists, expected[standard]) << standard;
    }
    EXPECT_EQ(nullptr, [&] {
        CCalcDriver none;
        return none.GetTotalData(0, 0);
    }());

    // Without data, calculator or slip line there is nothing to calculate.
    CCalcDriver empty;
    EXPECT_FALSE(empty.KeisanFs());
    CCalcDriver noCalc;
    noCalc.SetData(data.get(), &slip, 0, centre, 1);
    EXPECT_EQ(noCalc.GetCalc(), nullptr);
    EXPECT_FALSE(noCalc.KeisanFs());
}

TEST(CCalcDriver, CustomLoadLeavesOutTheListedLoads) {
    auto data = MakeSlope();
    tagLOAD* loads = data->m_Load.m_Load;
    const struct {
        double x1, x2, q;
    } placed[4] = {{15.0, 25.0, 12.0}, {31.0, 35.0, 20.0}, {36.0, 45.0, 8.0}, {26.0, 33.0, 5.0}};
    for (int k = 0; k < 4; ++k) {
        loads[k].use = 1;
        loads[k].x1 = placed[k].x1;
        loads[k].x2 = placed[k].x2;
        loads[k].q = placed[k].q;
    }
    loads[2].pattern0[1] = 0;  // not in pattern 1
    const CCompoundLine slip = StraightSlip();
    CCalcDriver driver;
    driver.SetData(data.get(), &slip, 0, CDPoint(), 0);
    driver.CreateSliceList(1, 0);
    ASSERT_TRUE(driver.KeisanFs(1, 0));
    CSliceList* list = driver.GetSliceList(1, 0);
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->GetSliceSize(), 2);
    std::vector<double> n, s, t;
    for (int i = 0; i < list->GetSliceSize(); ++i) {
        n.push_back(list->GetSlice(i)->m_dN);
        s.push_back(list->GetSlice(i)->m_dS);
        t.push_back(list->GetSlice(i)->m_dT);
    }

    driver.CalcCustomLoad(1, 0, {3, 12, -1});
    double qv = 0.0;
    for (int i = 0; i < list->GetSliceSize(); ++i) {
        const CSlice* slice = list->GetSlice(i);
        const double xb = (slice->m_Position.m_dLeftX + slice->m_Position.m_dRightX) / 2.0;
        const double a = slice->m_dAlpha * kDeg;
        double want = 0.0, wantN = 0.0, wantT = 0.0;
        int count = 0;
        for (int k : {0, 1}) {  // load 2 is off for the pattern, load 3 left out
            if (xb < placed[k].x1 || xb > placed[k].x2) continue;
            const double bq = slice->m_dB * placed[k].q;
            want += bq;
            wantN += bq * std::cos(a);
            wantT += bq * std::sin(a);
            ++count;
        }
        EXPECT_EQ(slice->GetLoadSize(), count) << i;
        EXPECT_NEAR(slice->m_dQvTotal, want, 1e-9) << i;
        EXPECT_NEAR(slice->m_dQNTotal, wantN, 1e-9) << i;
        EXPECT_NEAR(slice->m_dQTTotal, wantT, 1e-9) << i;
        EXPECT_EQ(slice->m_dQhTotal, 0.0);
        // The forces stay as the calculation left them.
        EXPECT_EQ(slice->m_dN, n[static_cast<size_t>(i)]);
        EXPECT_EQ(slice->m_dS, s[static_cast<size_t>(i)]);
        EXPECT_EQ(slice->m_dT, t[static_cast<size_t>(i)]);
        qv += slice->m_dQvTotal;
    }
    EXPECT_GT(qv, 0.0);

    // Nothing left out: the loads the calculation applied.
    CCalcDriver plain;
    plain.SetData(data.get(), &slip, 0, CDPoint(), 0);
    plain.CreateSliceList(1, 0);
    plain.KeisanFs(1, 0);
    std::vector<double> before;
    for (int i = 0; i < plain.GetSliceList(1, 0)->GetSliceSize(); ++i)
        before.push_back(plain.GetSliceList(1, 0)->GetSlice(i)->m_dQvTotal);
    plain.CalcCustomLoad(1, 0, {});
    for (int i = 0; i < plain.GetSliceList(1, 0)->GetSliceSize(); ++i)
        EXPECT_EQ(plain.GetSliceList(1, 0)->GetSlice(i)->m_dQvTotal, before[static_cast<size_t>(i)]);
    plain.CalcCustomLoad(2, 1, {});  // no such list: nothing happens
}

TEST(CCalcDriverArray, SizesAndLoads) {
    CCalcDriverArray drivers;
    drivers.SetCalcSize(3);
    EXPECT_EQ(drivers.GetSize(), 3);
    EXPECT_NE(drivers.GetAt(2), nullptr);
    EXPECT_THROW(drivers.GetAt(3), CIndexError);
    EXPECT_FALSE(drivers.IsLoadExist(0, 0));
    drivers.SetCalcSize(-1);
    EXPECT_EQ(drivers.GetSize(), 0);

    auto data = MakeSlope();
    data->m_Load.m_Load[0].use = 1;
    data->m_Load.m_Load[0].x1 = 32.0;
    data->m_Load.m_Load[0].x2 = 38.0;
    data->m_Load.m_Load[0].q = 10.0;
    data->m_Load.m_Load[0].seismic = 0;
    const CCompoundLine slip = StraightSlip();
    drivers.SetCalcSize(2);
    drivers.GetAt(1)->SetData(data.get(), &slip, 0, CDPoint(), 0);
    drivers.GetAt(1)->CreateSliceList(0, 0);
    drivers.GetAt(1)->CreateSliceList(0, 1);
    drivers.GetAt(1)->KeisanFs();
    EXPECT_TRUE(drivers.IsLoadExist(0, 0));
    EXPECT_FALSE(drivers.IsLoadExist(0, 1));
    drivers.ClearArray();
    EXPECT_EQ(drivers.GetSize(), 0);
}

// Two sheets laid level into the slope: the first at y = 6 from the face at x = 22 to x = 46, the
// second at y = 4 from x = 18 to x = 20 (ending before the slip line).
CGeotext* AddSheet(CPrmGeotext& geotext, const CDPoint& start, const CDPoint& end) {
    CGeotext* sheet = geotext.m_Areas.AddGeotext(0, geotext.m_Areas.GetAt(0)->m_Geotexts.GetSize());
    sheet->m_StartPoint = start;
    sheet->m_EndPoint = end;
    sheet->m_dLength = end.x - start.x;
    sheet->m_Element.m_dTA = 30.0;
    sheet->m_Element.m_dTAq = 40.0;
    return sheet;
}

struct Reinforced {
    std::unique_ptr<CPrmResult> data = MakeSlope();
    CCompoundLine slip = StraightSlip();
    CGeotext* crossing = nullptr;
    CGeotext* shortSheet = nullptr;

    Reinforced() {
        CPrmGeotext& g = data->m_Geotext;
        g.m_nCalc = 1;
        g.m_dAlpha1 = 0.8;
        g.m_dAlpha2 = 0.9;
        crossing = AddSheet(g, CDPoint(22.0, 6.0), CDPoint(46.0, 6.0));
        shortSheet = AddSheet(g, CDPoint(18.0, 4.0), CDPoint(20.0, 4.0));
        g.RefreshAllGeotext(&slip);
    }
};

TEST(CCalcDriver, GeotextilePullOutFromTheAnchorage) {
    Reinforced r;
    ASSERT_NEAR(r.crossing->m_CrossPoint.x, 27.0, 1e-9);
    ASSERT_NEAR(r.crossing->m_CrossPoint.y, 6.0, 1e-9);
    ASSERT_FALSE(r.shortSheet->m_CrossPoint.IsValid());
    const double theta = r.crossing->m_dTheta;
    ASSERT_NEAR(theta, std::atan2(8.0, 26.0) / kDeg, 1e-9);

    CCalcDriverArray anchorages;
    anchorages.SetCalcSize(2);
    CCalcDriver driver;
    driver.SetData(r.data.get(), &r.slip, 0, CDPoint(), 0);
    ASSERT_TRUE(driver.KeisanFsGeotext(0, 0, &anchorages, r.data->m_Geotext));

    // The soil over the anchorage from x = 27 to 46 above y = 6: the slope from 8.5 to 10 up to
    // x = 30, then the crest at 10; 73.75 m2 of γt 18.
    const double b = 19.0;
    const double sigmaV = HalfUp(18.0 * 73.75 / b, 0.001);
    const double f = std::tan(30.0 * kDeg) * 0.9;
    const double y = (sigmaV * f + 0.8 * 10.0) * b;
    const tagRESULTGEOTEXT& res = r.crossing->m_Result[0];
    EXPECT_NEAR(res.m_dAnchorage, b, 1e-9);
    EXPECT_EQ(res.m_dSigmaV, sigmaV);
    EXPECT_NEAR(res.m_dPullOut, HalfUp(2.0 * y / 2.0, 0.001), 1e-9);
    EXPECT_EQ(res.m_dTA, 30.0);
    EXPECT_EQ(res.m_dTavail, 30.0);  // TA is the smaller
    EXPECT_EQ(r.crossing->m_dPhiCross, 30.0);
    const double tr = 30.0 * (std::cos(theta * kDeg) + std::sin(theta * kDeg) * std::tan(30.0 * kDeg));
    EXPECT_NEAR(res.m_dTr, tr, 1e-12);
    EXPECT_EQ(res.m_dTrSum, res.m_dTr);
    EXPECT_EQ(res.m_dDrive, 0.0);
    // The sheet that does not reach the slip line keeps the reset values.
    const tagRESULTGEOTEXT& none = r.shortSheet->m_Result[0];
    EXPECT_EQ(none.m_dTr, 0.0);
    EXPECT_EQ(none.m_dTA, 30.0);
    EXPECT_FALSE(IsValidValue(none.m_dTavail));
    EXPECT_EQ(none.m_dPullOut, 0.0);
    // The totals of the slip line.
    const tagRESULTGEOTEXT& total = r.data->m_Geotext.m_Result[0];
    EXPECT_EQ(total.m_dTr, res.m_dTr);
    EXPECT_EQ(total.m_dTrSum, res.m_dTr);
    EXPECT_EQ(total.m_dDrive, 0.0);
    EXPECT_EQ(total.m_dTerm4, 0.0);

    // Driver 0 keeps the anchorage slices with their slip line and the strength on the sheet.
    CSliceList* list = anchorages.GetAt(0)->GetSliceList(0, 0);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->m_pSlipLine, nullptr);
    EXPECT_EQ(list->m_pSlipLine->GetSize(), 4);
    EXPECT_NEAR(list->m_Total.m_dS, y, 1e-9);
    for (int i = 0; i < list->GetSliceSize(); ++i) {
        EXPECT_EQ(list->GetSlice(i)->m_dC, 8.0);
        EXPECT_NEAR(list->GetSlice(i)->m_dPhi, std::atan(f) / kDeg, 1e-12);
    }
    EXPECT_EQ(anchorages.GetAt(1)->GetSliceList(0, 0), nullptr);

    // The earthquake state takes its own TA and pull-out safety factor: TAq 40 against 2Y / 1.2.
    ASSERT_TRUE(driver.KeisanFsGeotext(0, 1, nullptr, r.data->m_Geotext));
    const tagRESULTGEOTEXT& quake = r.crossing->m_Result[1];
    EXPECT_EQ(quake.m_dTA, 40.0);
    EXPECT_EQ(quake.m_dTavail, 40.0);
    EXPECT_EQ(r.crossing->m_Result[0].m_dTr, res.m_dTr);  // the normal state untouched
}

TEST(CCalcDriver, GeotextileSheetDriversKeepTheAnchorageOfBothStates) {
    Reinforced r;
    CCalcDriverArray anchorages;
    anchorages.SetCalcSize(2);
    CCalcDriver driver;
    driver.SetData(r.data.get(), &r.slip, 0, CDPoint(), 0);
    ASSERT_TRUE(driver.KeisanFsGeotext(0, 0, &anchorages, r.data->m_Geotext));
    CSliceList* normal = anchorages.GetAt(0)->GetSliceList(0, 0);
    ASSERT_NE(normal, nullptr);
    const double y0 = normal->m_Total.m_dS;
    ASSERT_TRUE(driver.KeisanFsGeotext(0, 1, &anchorages, r.data->m_Geotext));
    // The earthquake run keeps the normal state's slices, on the line they were cut from.
    ASSERT_EQ(anchorages.GetAt(0)->GetSliceList(0, 0), normal);
    EXPECT_EQ(normal->m_Total.m_dS, y0);
    EXPECT_EQ(normal->m_pSlipLine, anchorages.GetAt(0)->m_pSlipLine);
    CSliceList* quake = anchorages.GetAt(0)->GetSliceList(0, 1);
    ASSERT_NE(quake, nullptr);
    EXPECT_NEAR(quake->m_Total.m_dB, 19.0, 1e-9);
    EXPECT_EQ(normal->GetSliceDetailSize(), quake->GetSliceDetailSize());

    // Another anchorage (the sheet shortened to x = 40) drops the slices of the old one.
    r.crossing->m_EndPoint = CDPoint(40.0, 6.0);
    ASSERT_TRUE(driver.KeisanFsGeotext(0, 0, &anchorages, r.data->m_Geotext));
    EXPECT_EQ(anchorages.GetAt(0)->GetSliceList(0, 1), nullptr);
    ASSERT_NE(anchorages.GetAt(0)->GetSliceList(0, 0), nullptr);
    EXPECT_NEAR(anchorages.GetAt(0)->GetSliceList(0, 0)->m_Total.m_dB, 13.0, 1e-9);
    EXPECT_NEAR(r.crossing->m_Result[0].m_dAnchorage, 13.0, 1e-9);
}

TEST(CCalcDriver, GeotextileOptionsAndRefusals) {
    {
        // Tr = Tavail, the sheet's own strength, no correction factors, and a TA above the
        // pull-out force.
        Reinforced r;
        CPrmGeotext& g = r.data->m_Geotext;
        g.m_nTrFormula = 1;
        g.m_nStrengthSource = 1;
        g.m_nUseAlpha = 0;
        r.crossing->m_dC = 2.0;
        r.crossing->m_dPhi = 20.0;
        r.crossing->m_Element.m_dTA = 5000.0;
        CCalcDriver driver;
        driver.SetData(r.data.get(), &r.slip, 0, CDPoint(), 0);
        ASSERT_TRUE(driver.KeisanFsGeotext(0, 0, nullptr, r.data->m_Geotext));
        const double b = 19.0;
        const double sigmaV = HalfUp(18.0 * 73.75 / b, 0.001);
        const double y = (sigmaV * std::tan(20.0 * kDeg) + 2.0) * b;
        const tagRESULTGEOTEXT& res = r.crossing->m_Result[0];
        EXPECT_NEAR(res.m_dPullOut, HalfUp(y, 0.001), 1e-9);
        EXPECT_EQ(res.m_dTavail, res.m_dPullOut);
        EXPECT_EQ(res.m_dTr, res.m_dTavail);
    }
    {
        // An anchorage of no width: no overburden, no resistance.
        Reinforced r;
        r.crossing->m_EndPoint = r.crossing->m_CrossPoint;
        CCalcDriver driver;
        driver.SetData(r.data.get(), &r.slip, 0, CDPoint(), 0);
        ASSERT_TRUE(driver.KeisanFsGeotext(0, 0, nullptr, r.data->m_Geotext));
        const tagRESULTGEOTEXT& res = r.crossing->m_Result[0];
        EXPECT_FALSE(IsValidValue(res.m_dSigmaV));
        EXPECT_EQ(res.m_dPullOut, 0.0);
        EXPECT_EQ(res.m_dTavail, 0.0);
        EXPECT_EQ(res.m_dTr, 0.0);
    }
    {
        // Nothing to reinforce: the study off, a pattern or side switched off, no calculator.
        Reinforced r;
        CCalcDriver driver;
        driver.SetData(r.data.get(), &r.slip, 0, CDPoint(), 0);
        r.data->m_Calc.GetPattern(0, 2)->m_nUpper = 0;
        r.crossing->m_Result[0].m_dTr = 7.0;
        EXPECT_FALSE(driver.KeisanFsGeotext(2, 0, nullptr, r.data->m_Geotext));
        EXPECT_EQ(r.crossing->m_Result[0].m_dTr, 0.0);  // reset all the same
        EXPECT_FALSE(IsValidValue(r.crossing->m_Result[0].m_dTavail));
        r.data->m_Calc.GetPattern(0, 1)->m_nQuake = 0;
        EXPECT_FALSE(driver.KeisanFsGeotext(1, 1, nullptr, r.data->m_Geotext));
        r.data->m_Geotext.m_nCalc = 0;
        EXPECT_FALSE(driver.KeisanFsGeotext(0, 0, nullptr, r.data->m_Geotext));
        CCalcDriver noCalc;
        noCalc.SetData(r.data.get(), &r.slip, 0, CDPoint(), 1);
        r.data->m_Geotext.m_nCalc = 1;
        EXPECT_FALSE(noCalc.KeisanFsGeotext(0, 0, nullptr, r.data->m_Geotext));
    }
}

// One slice's forces, strength, angle and centroid, and its rows' areas, centroids, weights and U,
// from records or a search's values.
template <class SA, class RA, class SB, class RB>
void ExpectSameSlice(const SA& x, std::span<const RA> xr, const SB& y, std::span<RB> yr,
                     const std::string& what) {
    EXPECT_EQ(x.m_dW, y.m_dW) << what;
    EXPECT_EQ(x.m_dWe, y.m_dWe) << what;
    EXPECT_EQ(x.m_dN, y.m_dN) << what;
    EXPECT_EQ(x.m_dNe, y.m_dNe) << what;
    EXPECT_EQ(x.m_dU, y.m_dU) << what;
    EXPECT_EQ(x.m_dS, y.m_dS) << what;
    EXPECT_EQ(x.m_dT, y.m_dT) << what;
    EXPECT_EQ(x.m_dTe, y.m_dTe) << what;
    EXPECT_EQ(x.m_dL, y.m_dL) << what;
    EXPECT_EQ(x.m_dB, y.m_dB) << what;
    EXPECT_EQ(x.m_dAlpha, y.m_dAlpha) << what;
    EXPECT_EQ(x.m_dC, y.m_dC) << what;
    EXPECT_EQ(x.m_dPhi, y.m_dPhi) << what;
    EXPECT_EQ(x.m_Center.x, y.m_Center.x) << what;
    EXPECT_EQ(x.m_Center.y, y.m_Center.y) << what;
    ASSERT_EQ(xr.size(), yr.size()) << what;
    for (size_t k = 0; k < xr.size(); ++k) {
        EXPECT_EQ(xr[k].m_dA, yr[k].m_dA) << what << " " << k;
        EXPECT_EQ(xr[k].m_Center.x, yr[k].m_Center.x) << what << " " << k;
        EXPECT_EQ(xr[k].m_Center.y, yr[k].m_Center.y) << what << " " << k;
        EXPECT_EQ(xr[k].m_dW, yr[k].m_dW) << what << " " << k;
        EXPECT_EQ(xr[k].m_dU, yr[k].m_dU) << what << " " << k;
    }
}

// Every column of a list, value by value, and every slice's sums; with keys the rows' block keys.
void ExpectSameCut(CSliceList& a, CSliceList& b, const std::string& what, bool keys = true) {
    ASSERT_EQ(a.m_Altitude.GetSize(), b.m_Altitude.GetSize()) << what;
    ASSERT_EQ(a.m_AltitudeMiddle.GetSize(), b.m_AltitudeMiddle.GetSize()) << what;
    for (CSliceHeightInfo* info : {&a.m_Altitude, &a.m_AltitudeMiddle}) {
        CSliceHeightInfo& other = info == &a.m_Altitude ? b.m_Altitude : b.m_AltitudeMiddle;
        for (int i = 0; i < info->GetSize(); ++i) {
            const CSliceHeight& x = *info->GetAt(i);
            const CSliceHeight& y = *other.GetAt(i);
            EXPECT_EQ(x.m_dX, y.m_dX) << what << " " << i;
            EXPECT_EQ(x.m_dWater, y.m_dWater) << what << " " << i;
            ASSERT_EQ(x.GetSize(), y.GetSize()) << what << " " << i;
            for (int k = 0; k < x.GetSize(); ++k) {
                EXPECT_EQ(x.GetAt(k)->value, y.GetAt(k)->value) << what << " " << i << " " << k;
                EXPECT_EQ(x.GetAt(k)->Text(), y.GetAt(k)->Text()) << what << " " << i << " " << k;
            }
        }
    }
    EXPECT_EQ(a.m_nDirection, b.m_nDirection) << what;
    if (b.m_bValuesOnly) {
        // A list read for its values holds them in place of the records.
        ASSERT_EQ(a.GetSliceSize(), b.m_Values.GetSize()) << what;
        for (int i = 0; i < a.GetSliceSize(); ++i) {
            const CSlice& x = *a.GetSlice(i);
            const CSliceValue& y = b.m_Values.At(i);
            ExpectSameSlice(x, std::span<const CSliceDetail>(x.m_Details.begin(), x.m_Details.end()), y,
                            b.m_Values.Rows(y), what + " " + std::to_string(i));
        }
    } else {
        ASSERT_EQ(a.GetSliceSize(), b.GetSliceSize()) << what;
        for (int i = 0; i < a.GetSliceSize(); ++i) {
            const CSlice& x = *a.GetSlice(i);
            const CSlice& y = *b.GetSlice(i);
            ExpectSameSlice(x, std::span<const CSliceDetail>(x.m_Details.begin(), x.m_Details.end()), y,
                            std::span<const CSliceDetail>(y.m_Details.begin(), y.m_Details.end()),
                            what + " " + std::to_string(i));
            for (int k = 0; k < x.GetDetailSize() && k < y.GetDetailSize(); ++k) {
                EXPECT_EQ(x.GetDetail(k)->m_nBlock, y.GetDetail(k)->m_nBlock) << what << " " << i << " " << k;
                if (keys) {
                    EXPECT_EQ(x.GetDetail(k)->m_strKey, y.GetDetail(k)->m_strKey)
                        << what << " " << i << " " << k;
                }
            }
        }
    }
    EXPECT_EQ(a.GetFs(), b.GetFs()) << what;
}

// The earthquake state is cut after the normal one of the same slip line; whatever the driver
// takes over from the first cut, the list equals one cut on its own, also with loads that act in
// one state only and with a slip line changed in place between the two.
TEST(CCalcDriver, SecondStateOfACutEqualsItsOwnCut) {
    struct Row {
        const char* name;
        int normal, seismic;  // the load acts in the state; -1 no load
        bool changeLine;
    };
    const Row rows[] = {
        {"no load", -1, -1, false},
        {"load in both", 1, 1, false},
        {"load normal only", 1, 0, false},
        {"load earthquake only", 0, 1, false},
        {"line changed in place", -1, -1, true},
    };
    // After the change the normal state is cut again but not calculated: its slices are still
    // those of the old line.
    for (const Row& row : rows) {
        auto data = MakeSlope();
        CDPolyString* soak = data->m_Calc.GetSoakLine(0, 1);
        soak->AddNew(CDPoint(0.0, 6.0), L"");
        soak->AddNew(CDPoint(26.0, 6.0), L"");
        soak->AddNew(CDPoint(50.0, 2.0), L"");
        if (row.normal >= 0) {
            tagLOAD& load = data->m_Load.m_Load[0];
            load.use = 1;
            // Ends that no other cut falls on.
            load.x1 = 23.3;
            load.x2 = 33.7;
            load.q = 10.0;
            load.normal = row.normal;
            load.seismic = row.seismic;
        }
        CCompoundLine slip;
        CreateSlideArc(CDPoint(28.0, 24.0), 22.0, &slip);
        CCalcDriver both;
        both.SetData(data.get(), &slip, 0, CDPoint(28.0, 24.0), 0);
        both.CreateSliceList(1, 0);
        both.KeisanFs(1, 0);
        const CDPoint centre(28.0, 24.0);
        if (row.changeLine) {
            // The same line object and centre, another radius.
            CreateSlideArc(centre, 23.0, &slip);
            both.SetData(data.get(), &slip, 0, centre, 0);
            both.CreateSliceList(1, 0);
        }
        both.CreateSliceList(1, 1);
        both.KeisanFs(1, 1);
        CCalcDriver alone;
        alone.SetData(data.get(), &slip, 0, centre, 0);
        alone.CreateSliceList(1, 1);
        alone.KeisanFs(1, 1);
        ASSERT_NE(both.GetSliceList(1, 1), nullptr) << row.name;
        ASSERT_NE(alone.GetSliceList(1, 1), nullptr) << row.name;
        EXPECT_GT(alone.GetSliceList(1, 1)->GetSliceSize(), 2) << row.name;
        ExpectSameCut(*both.GetSliceList(1, 1), *alone.GetSliceList(1, 1), row.name);
    }
}

// A driver read for values alone hands the normal state's cut and slices to the earthquake
// state: its totals and Fs, and the earthquake list slice by slice, equal those of a driver
// that keeps every list, through the patterns whose weights differ between the states.
TEST(CCalcDriver, ValuesOnlyGivesTheSameSums) {
    struct Row {
        const char* name;
        int pattern;
        int quake;  // the earthquake mode of the pattern
        bool load, beta, liquefy;
    };
    const Row rows[] = {
        {"full water", 1, 1, false, false, false},
        {"full water, load", 1, 1, true, false, false},
        {"completion, pore pressure", 0, 1, false, true, false},
        {"drawdown", 3, 1, false, false, false},
        {"excess pore pressure", 4, 2, false, false, true},
        {"excess pore pressure and force", 4, 3, true, false, true},
    };
    for (const Row& row : rows) {
        SlopeSoil soil;
        auto data = MakeSlope(soil);
        CSpBlock& block = *data->m_Tikei.m_blocks.GetAt(0);
        if (row.liquefy) {
            block.m_prop.m_liquefy = 1;
            block.m_prop.m_lu = 0.3;
            data->m_Calc.m_nLiquidMethod = 2;
        }
        data->m_Soil.m_nBeta = row.beta ? 1 : 0;
        data->m_Soil.m_nTotalStress = 0;
        CALCPATTERN& pattern = *data->m_Calc.GetPattern(0, row.pattern);
        pattern.m_nQuake = row.quake;
        pattern.m_dWaterLevel = 4.0;
        CDPolyString* soak = data->m_Calc.GetSoakLine(0, row.pattern);
        soak->AddNew(CDPoint(0.0, 6.0), L"");
        soak->AddNew(CDPoint(26.0, 6.0), L"");
        soak->AddNew(CDPoint(50.0, 2.0), L"");
        if (row.load) {
            tagLOAD& load = data->m_Load.m_Load[0];
            load.use = 1;
            load.x1 = 23.3;
            load.x2 = 33.7;
            load.q = 10.0;
        }
        const CDPoint centre(28.0, 24.0);
        CCompoundLine slip;
        CreateSlideArc(centre, 22.0, &slip);
        CCalcDriver drivers[2];
        for (int d = 0; d < 2; ++d) {
            drivers[d].SetData(data.get(), &slip, 0, centre, 0);
            drivers[d].SetValuesOnly(d == 1);
            for (int s = 0; s < 2; ++s) {
                drivers[d].CreateSliceList(row.pattern, s);
                drivers[d].KeisanFs(row.pattern, s);
            }
        }
        for (int s = 0; s < 2; ++s) {
            const std::string what = std::string(row.name) + (s == 0 ? " normal" : " earthquake");
            const CSliceList* full = drivers[0].GetSliceList(row.pattern, s);
            const CSliceList* values = drivers[1].GetSliceList(row.pattern, s);
            ASSERT_NE(full, nullptr) << what;
            ASSERT_NE(values, nullptr) << what;
            EXPECT_GT(full->GetSliceSize(), 2) << what;
            EXPECT_TRUE(IsValidValue(full->GetFs())) << what;
            for (auto field : {&CSlice::m_dW, &CSlice::m_dN, &CSlice::m_dS, &CSlice::m_dT, &CSlice::m_dTe})
                EXPECT_EQ(full->m_Total.*field, values->m_Total.*field) << what;
            EXPECT_EQ(full->GetFs(), values->GetFs()) << what;
        }
        ExpectSameCut(*drivers[0].GetSliceList(row.pattern, 1), *drivers[1].GetSliceList(row.pattern, 1),
                      row.name, false);
    }
}

}  // namespace ccalcdrivertest
