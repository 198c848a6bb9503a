/*
 * Tests the geotextile reinforcement study record: its defaults, its stored layout by version,
 * copying and comparison, validity, total sheet length, cutting sheets back to one stratum,
 * refreshing sheets against a slip line, and finding the soil strength around a sheet. AddSheet,
 * Strata and Filled build small models, and HandWritten gives the expected bytes. Records before
 * version 31 lack the correction factors. Every refused load, including those of the saved damaged
 * files replayed at the end, must leave the record as it was.
 */
#include "core/stability/CPrmGeotext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "core/geometry/CCompoundLine.h"
#include "core/geometry/SlideArc.h"
#include "core/model/CSpBlock.h"
#include "platform/Archive.h"
#include "tests/core/model/ModelTestHelpers.h"
#include "tests/core/model/RecordArchiveHelpers.h"

namespace cprmgeotexttest {

const double U = UNDEF_VALUE;

// A sheet of area 0 from start to end; area 0's slope rises to the right, so sheets run to +x.
CGeotext* AddSheet(CPrmGeotext& r, CDPoint start, CDPoint end, double length) {
    CGeotextHaitiArea& area = *r.m_Areas.GetAt(0);
    // The slope is set only while the area has none. Passing the current sheet count as the index
    // appends the new sheet at the end.
    if (area.m_SlopeLine.GetSize() == 0) area.m_SlopeLine = MakePoly({{0, 10}, {-10, 0}});
    CGeotext* s = r.m_Areas.AddGeotext(0, area.m_Geotexts.GetSize());
    s->m_StartPoint = start;
    s->m_EndPoint = end;
    s->m_dLength = length;
    return s;
}

// Soil blocks side by side, split at the given x values, from y 0 to 20.
CSpBlockArray Strata(std::vector<double> cuts) {
    CSpBlockArray blocks;
    // -10 and 30 bound the blocks and the cuts split them; {4.27} gives blocks from -10 to 4.27
    // and from 4.27 to 30.
    std::vector<double> xs = {-10.0};
    xs.insert(xs.end(), cuts.begin(), cuts.end());
    xs.push_back(30.0);
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        CSpBlock b;
        b.m_outline = MakeRing({{xs[i], 0}, {xs[i + 1], 0}, {xs[i + 1], 20}, {xs[i], 20}});
        blocks.AddBlock(&b);
    }
    return blocks;
}

// Every value differs from the default checked in Defaults, so a field that Store or Load missed
// would show. Area 3's top point keeps the area list from being all default.
CPrmGeotext& Filled(CPrmGeotext& r) {
    r.m_nCalc = 1;
    r.m_dReserve = 0.25;
    r.m_dCutStep = 0.05;
    r.m_dFsNormal = 2.5;
    r.m_dFsQuake = 1.5;
    r.m_nTrFormula = 1;
    r.m_nStrengthSource = 1;
    r.m_nUseAlpha = 0;
    r.m_dAlpha1 = 0.8;
    r.m_dAlpha2 = 0.9;
    r.m_nSurcharge = 1;
    r.m_ExcludeLoads = {2, 7};
    r.m_Areas.GetAt(3)->m_TopPoint = CDPoint(1, 2);
    AddSheet(r, CDPoint(0, 10), CDPoint(4, 10), 4.0);
    return r;
}

std::vector<uint8_t> HandWritten(const CPrmGeotext& r, int version) {
    CArchive w;
    // Layout: study flag, four doubles, the area list, three ints, the correction-factor block
    // from version 31, then the excluded-load count followed by each id.
    w << int32_t(r.m_nCalc) << r.m_dReserve << r.m_dCutStep << r.m_dFsNormal << r.m_dFsQuake;
    r.m_Areas.Store(w, version);
    w << int32_t(r.m_nTrFormula) << int32_t(r.m_nStrengthSource) << int32_t(r.m_nSurcharge);
    if (version >= 31) w << int32_t(r.m_nUseAlpha) << r.m_dAlpha1 << r.m_dAlpha2;
    w << int32_t(r.m_ExcludeLoads.size());
    for (int i : r.m_ExcludeLoads)
        w << int32_t(i);
    return w.GetBuffer();
}

TEST(CPrmGeotext, Defaults) {
    CPrmGeotext r;
    EXPECT_EQ(r.m_Areas.GetSize(), 20);
    EXPECT_TRUE(r.m_Areas.IsOwning());
    EXPECT_EQ(r.m_nCalc, 0);
    EXPECT_EQ(r.m_dReserve, U);
    EXPECT_EQ(r.m_dCutStep, 0.1);
    EXPECT_EQ(r.m_dFsNormal, 2.0);
    EXPECT_EQ(r.m_dFsQuake, 1.2);
    EXPECT_EQ(r.m_nUseAlpha, 1);
    EXPECT_EQ(r.m_dAlpha1, U);
    EXPECT_EQ(r.m_nSelectArea, -1);
    EXPECT_EQ(r.m_nSvGeotext, -1);
    EXPECT_TRUE(r.m_Result[1].IsSame(tagRESULTGEOTEXT()));
    EXPECT_FALSE(r.IsCalc());
    EXPECT_FALSE(r.IsExist());
    // With the study off, IsValid holds even though the reserve is undefined.
    EXPECT_TRUE(r.IsValid());
    r.Delete();
    EXPECT_EQ(r.m_Areas.GetSize(), 0);
    r.Init();
    EXPECT_EQ(r.m_Areas.GetSize(), 20);
}

TEST(CPrmGeotext, StoredLayoutByVersion) {
    CPrmGeotext r;
    Filled(r);
    for (int version : {27, 30, 31, 37}) {
        SCOPED_TRACE(version);
        const std::vector<uint8_t> expected = HandWritten(r, version);
        EXPECT_EQ(StoreRecord(r, version), expected);
        CPrmGeotext back;
        LoadRecord(back, expected, version);
        if (version >= 31) {
            EXPECT_TRUE(back.IsSame(&r));
        } else {
            // Older documents have no correction factors: used, but not yet entered.
            EXPECT_EQ(back.m_nUseAlpha, 1);
            EXPECT_EQ(back.m_dAlpha1, U);
            EXPECT_EQ(back.m_dAlpha2, U);
            EXPECT_FALSE(back.IsValid());
            back.m_dAlpha1 = 0.8;
            back.m_dAlpha2 = 0.9;
            EXPECT_TRUE(back.IsValid());
        }
        EXPECT_EQ(back.m_ExcludeLoads, r.m_ExcludeLoads);
        ASSERT_EQ(back.m_Areas.GetAt(0)->m_Geotexts.GetSize(), 1);
        EXPECT_EQ(back.m_Areas.GetAt(0)->m_Geotexts.GetAt(0)->m_dLength, 4.0);
    }
}

TEST(CPrmGeotext, DamagedRecordChangesNothing) {
    CPrmGeotext source;
    Filled(source);
    const std::vector<uint8_t> bytes = StoreRecord(source, 37);
    for (size_t n = 0; n < bytes.size(); n += 37) {
        CPrmGeotext kept;
        kept.m_dFsNormal = 3.0;
        CArchive ar(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)));
        EXPECT_THROW(kept.Load(ar, 37), CArchiveException) << n;
        EXPECT_EQ(kept.m_dFsNormal, 3.0);
        EXPECT_EQ(kept.m_Areas.GetSize(), 20);
    }
    // Excluded-load and area counts larger than the record holds.
    for (size_t at : {bytes.size() - 12, size_t{36}}) {
        std::vector<uint8_t> damaged = bytes;
        const int32_t huge = 50000000;
        std::memcpy(damaged.data() + at, &huge, 4);
        CPrmGeotext kept;
        CArchive ar(damaged);
        EXPECT_THROW(kept.Load(ar, 37), CArchiveException) << at;
        EXPECT_EQ(kept.m_Areas.GetSize(), 20);
        EXPECT_TRUE(kept.m_ExcludeLoads.empty());
    }
}

TEST(CPrmGeotext, CopyAndCompare) {
    CPrmGeotext r;
    Filled(r);
    r.m_Result[0].Init0();
    r.m_bSvSlice = true;
    r.m_nSvGeotext = 2;
    r.m_nSvSelectSlice = 3;
    r.m_nSvSelectEntry = 4;
    CGeotextArray shown(false);
    r.m_pSvGeotexts = &shown;

    CPrmGeotext c;
    c.SetModify(true);
    c.m_nSelectArea = 5;
    c.m_bShowAreaDetail = true;
    c.Copy(&r);
    // Copy keeps the edit flag, resets the selected area and the area-detail switch, and copies
    // results and slice-view state. It leaves the slice-view pointer null and copies sheets into
    // new objects.
    EXPECT_TRUE(c.IsModify());  // the edit flag is left as it was
    EXPECT_EQ(c.m_nSelectArea, -1);
    EXPECT_FALSE(c.m_bShowAreaDetail);
    EXPECT_TRUE(c.IsSame(&r));
    EXPECT_TRUE(c.m_Result[0].IsSame(r.m_Result[0]));
    EXPECT_TRUE(c.m_bSvSlice);
    EXPECT_EQ(c.m_nSvSelectEntry, 4);
    EXPECT_EQ(c.m_pSvGeotexts, nullptr);
    EXPECT_NE(c.m_Areas.GetAt(0)->m_Geotexts.GetAt(0), r.m_Areas.GetAt(0)->m_Geotexts.GetAt(0));
    // ResetDrawID turns the slice view off and sets the chosen sheet back to -1.
    c.ResetDrawID();
    EXPECT_FALSE(c.m_bSvSlice);
    EXPECT_EQ(c.m_nSvGeotext, -1);

    // Sheets, results and display state take no part in the comparison.
    c.m_Areas.GetAt(0)->m_Geotexts.GetAt(0)->m_dLength = 9.0;
    c.m_Result[1].Init0();
    EXPECT_TRUE(c.IsSame(&r));
    struct Change {
        const char* what;
        void (*apply)(CPrmGeotext&);
    };
    // Each change alters one compared field. The excluded loads are compared in order, so {7, 2}
    // differs from {2, 7}.
    const Change changes[] = {
        {"studied", [](CPrmGeotext& x) { x.m_nCalc = 0; }},
        {"reserved", [](CPrmGeotext& x) { x.m_dReserve = 0.5; }},
        {"cut step", [](CPrmGeotext& x) { x.m_dCutStep = 0.1; }},
        {"Fs normal", [](CPrmGeotext& x) { x.m_dFsNormal = 2.0; }},
        {"Fs quake", [](CPrmGeotext& x) { x.m_dFsQuake = 1.2; }},
        {"area", [](CPrmGeotext& x) { x.m_Areas.GetAt(3)->m_dPitch = 1.0; }},
        {"area count", [](CPrmGeotext& x) { x.m_Areas.ResetSize(19, 0); }},
        {"formula", [](CPrmGeotext& x) { x.m_nTrFormula = 0; }},
        {"source", [](CPrmGeotext& x) { x.m_nStrengthSource = 0; }},
        {"surcharge", [](CPrmGeotext& x) { x.m_nSurcharge = 0; }},
        {"alpha used", [](CPrmGeotext& x) { x.m_nUseAlpha = 1; }},
        {"alpha1", [](CPrmGeotext& x) { x.m_dAlpha1 = 0.7; }},
        {"alpha2", [](CPrmGeotext& x) { x.m_dAlpha2 = 0.7; }},
        {"excluded order",
         [](CPrmGeotext& x) {
             x.m_ExcludeLoads = {7, 2};
         }},
        {"excluded count", [](CPrmGeotext& x) { x.m_ExcludeLoads = {2}; }},
    };
    for (const Change& ch : changes) {
        CPrmGeotext d;
        d.Copy(&r);
        ch.apply(d);
        EXPECT_FALSE(d.IsSame(&r)) << ch.what;
    }
    EXPECT_FALSE(r.IsSame(nullptr));
}

TEST(CPrmGeotext, Validity) {
    struct Case {
        int calc, useAlpha;
        double fsNormal, fsQuake, alpha1, alpha2;
        bool valid;
    };
    // With the study off, any values pass. With factors in use, both factors and both Fs values
    // are needed; without factors, only the two Fs values are needed.
    const Case cases[] = {
        {0, 1, U, U, U, U, true},        {1, 1, 2.0, 1.2, 0.8, 0.9, true}, {1, 1, 2.0, 1.2, U, 0.9, false},
        {1, 1, 2.0, 1.2, 0.8, U, false}, {1, 0, 2.0, 1.2, U, U, true},     {1, 0, U, 1.2, U, U, false},
        {1, 0, 2.0, U, U, U, false},
    };
    for (const Case& c : cases) {
        CPrmGeotext r;
        r.m_nCalc = c.calc;
        r.m_nUseAlpha = c.useAlpha;
        r.m_dFsNormal = c.fsNormal;
        r.m_dFsQuake = c.fsQuake;
        r.m_dAlpha1 = c.alpha1;
        r.m_dAlpha2 = c.alpha2;
        EXPECT_EQ(r.IsValid(), c.valid) << c.calc << c.useAlpha << c.fsNormal << c.alpha1 << c.alpha2;
    }
}

TEST(CPrmGeotext, LengthsAndExistence) {
    CPrmGeotext r;
    EXPECT_EQ(r.GetTotalLengthGeotext(), 0.0);
    AddSheet(r, CDPoint(0, 10), CDPoint(4, 10), 4.0);
    AddSheet(r, CDPoint(0, 9), CDPoint(), U);
    r.m_Areas.AddGeotext(7, 0)->m_dLength = 2.5;
    EXPECT_TRUE(r.IsExist());
    // 4 + 2.5 = 6.5: the total takes in a sheet from area 7, and the sheet with an undefined
    // length adds nothing.
    EXPECT_EQ(r.GetTotalLengthGeotext(), 6.5);
}

TEST(CPrmGeotext, CutToSingleStratum) {
    struct Case {
        const char* what;
        std::vector<double> cuts;
        double step;
        double length;  // after the cut
    };
    // A step of 0.1 rounds 4.27 down to 4.2. 4.299995 lies within 1e-5 of 4.3 and keeps it. A step
    // of 0 acts as 0.01, so 4.278 becomes 4.27. Crossings 0.0005 from either end are ignored, and
    // of 7.5 and 3.33 the one nearer the start gives 3.3.
    const Case cases[] = {
        {"a boundary at 4.27", {4.27}, 0.1, 4.2},
        {"the margin of 1e-5", {4.299995}, 0.1, 4.3},
        {"a step of 0 cuts to 0.01", {4.278}, 0.0, 4.27},
        {"a crossing at the start is ignored", {0.0005, 6.0}, 0.1, 6.0},
        {"a crossing at the end is ignored", {9.9995}, 0.1, 10.0},
        {"no crossing", {}, 0.1, 10.0},
        {"the nearest crossing counts", {7.5, 3.33}, 0.1, 3.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPrmGeotext r;
        r.m_dCutStep = c.step;
        CGeotext* s = AddSheet(r, CDPoint(0, 10), CDPoint(10, 10), 10.0);
        CGeotext* open = AddSheet(r, CDPoint(0, 12), CDPoint(), 10.0);  // no end: left alone
        CSpBlockArray blocks = Strata(c.cuts);
        r.CutLengthToSingleStratum(&blocks);
        EXPECT_NEAR(s->m_dLength, c.length, 1e-12);
        // The sheet is horizontal from x 0, so the end's x follows the cut length.
        EXPECT_NEAR(s->m_EndPoint.x, c.length == 10.0 ? 10.0 : c.length, 1e-12);
        EXPECT_EQ(s->m_EndPoint.y, 10.0);
        EXPECT_EQ(open->m_dLength, 10.0);
        EXPECT_FALSE(open->m_EndPoint.IsValid());
    }
}

TEST(CPrmGeotext, SheetsAgainstASlipCircle) {
    // Circle about (5, 20) of radius 15: at y = 10 it runs at x = 5 ± √125, where the lower
    // arc's inclination is ± atan(√125 / 10).
    const double dx = std::sqrt(125.0);
    const double theta = std::atan(dx / 10.0) * 180.0 / std::numbers::pi;
    CCompoundLine arc;
    CreateSlideArc(CDPoint(5, 20), 15.0, &arc);

    CPrmGeotext r;
    r.m_nCalc = 1;
    CGeotext* both = AddSheet(r, CDPoint(-10, 10), CDPoint(20, 10), 30.0);  // crosses twice
    CGeotext* against = AddSheet(r, CDPoint(-10, 10), CDPoint(0, 10), 10.0);
    CGeotext* inside = AddSheet(r, CDPoint(0, 10), CDPoint(10, 10), 10.0);
    CGeotext* open = AddSheet(r, CDPoint(0, 10), CDPoint(), 10.0);
    CGeotext* zero = AddSheet(r, CDPoint(0, 10), CDPoint(0, 10), 0.0);
    for (CGeotext* s : {both, against, inside, open, zero}) {
        s->m_nEvaluated = 1;
        s->m_dPhiCross = 30.0;
        s->m_dTheta = 1.0;
        s->m_CrossPoint = CDPoint(1, 1);
    }

    // With the study off, or no slip line, nothing is touched.
    CPrmGeotext off;
    off.Copy(&r);
    off.m_nCalc = 0;
    off.RefreshAllGeotext(&arc);
    EXPECT_EQ(off.m_Areas.GetAt(0)->m_Geotexts.GetAt(0)->m_dTheta, 1.0);
    r.RefreshAllGeotext(nullptr);
    EXPECT_EQ(both->m_dTheta, 1.0);

    // Sheets without an end or with zero length are marked not evaluated. Every sheet loses its
    // crossing data before the new result is set.
    r.RefreshAllGeotext(&arc);
    EXPECT_EQ(both->m_nStatus, CGeotext::STATUS_CROSSED);
    EXPECT_NEAR(both->m_CrossPoint.x, 5.0 + dx, 1e-9);  // the crossing farther from the start
    EXPECT_NEAR(both->m_CrossPoint.y, 10.0, 1e-9);
    EXPECT_NEAR(both->m_dTheta, theta, 1e-9);
    EXPECT_EQ(both->m_nEvaluated, 1);
    EXPECT_EQ(against->m_nStatus, CGeotext::STATUS_AGAINST);
    EXPECT_FALSE(against->m_CrossPoint.IsValid());
    EXPECT_EQ(against->m_dTheta, U);
    EXPECT_EQ(against->m_nEvaluated, 1);
    EXPECT_EQ(inside->m_nStatus, CGeotext::STATUS_NO_CROSSING);
    EXPECT_EQ(inside->m_nEvaluated, 1);
    for (CGeotext* s : {open, zero}) {
        EXPECT_EQ(s->m_nStatus, CGeotext::STATUS_NO_CROSSING);
        EXPECT_EQ(s->m_nEvaluated, 0);
        EXPECT_FALSE(s->m_CrossPoint.IsValid());
        EXPECT_EQ(s->m_dTheta, U);
    }
    // Each refresh leaves φ at the crossing undefined on every sheet.
    for (CGeotext* s : {both, against, inside, open, zero})
        EXPECT_EQ(s->m_dPhiCross, U);

    // A straight slip line falling to the right: its angle of −45° is turned round.
    CCompoundLine falling;
    // The line meets y = 10 at x = 10, where "inside" now crosses.
    falling.AddData(CDPoint(0, 20), 0);
    falling.AddData(CDPoint(20, 0), 0);
    r.RefreshAllGeotext(&falling);
    EXPECT_EQ(inside->m_nStatus, CGeotext::STATUS_CROSSED);
    EXPECT_NEAR(inside->m_CrossPoint.x, 10.0, 1e-9);
    EXPECT_NEAR(inside->m_dTheta, 45.0, 1e-9);
}

TEST(CPrmGeotext, SoilAroundASheet) {
    // Two strata meeting at y = 10; the lower one is found first where they touch.
    CSpBlockArray blocks;
    CSpBlock lower, upper;
    lower.m_outline = MakeRing({{0, 0}, {20, 0}, {20, 10}, {0, 10}});
    lower.m_prop.m_c = 10;
    lower.m_prop.m_phi = 20;
    lower.m_prop.m_cDash = 11;
    lower.m_prop.m_phiDash = 21;
    upper.m_outline = MakeRing({{0, 10}, {20, 10}, {20, 20}, {0, 20}});
    upper.m_prop.m_c = 30;
    upper.m_prop.m_phi = 40;
    upper.m_prop.m_cDash = 31;
    upper.m_prop.m_phiDash = 41;
    blocks.AddBlock(&lower);
    blocks.AddBlock(&upper);

    struct Case {
        const char* what;
        CDPoint start, end;
        bool completion;
        double c, phi;
    };
    // The sheets lie on the y = 10 boundary. With an end, the sheet's middle (5, 10) is moved into
    // the upper stratum, which gives the dashed 31 and 41 without completion and 30 and 40 with
    // it. With only a start, (2, 10) hits the lower stratum first. With no start, or outside every
    // block, the values stay undefined.
    const Case cases[] = {
        {"the middle, lifted into the upper stratum", CDPoint(2, 10), CDPoint(8, 10), false, 31, 41},
        {"total stress", CDPoint(2, 10), CDPoint(8, 10), true, 30, 40},
        {"only a start: probed as it stands", CDPoint(2, 10), CDPoint(), false, 11, 21},
        {"no start", CDPoint(), CDPoint(8, 10), false, U, U},
        {"outside every stratum", CDPoint(30, 30), CDPoint(40, 30), true, U, U},
    };
    CPrmGeotext r;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGeotext s;
        s.m_StartPoint = c.start;
        s.m_EndPoint = c.end;
        s.m_dC = 5;
        s.m_dPhi = 6;
        double cv = 0, phi = 0;
        r.m_nStrengthSource = 0;
        r.GetGeotextCFaiStra(&blocks, &s, cv, phi, c.completion);
        EXPECT_EQ(cv, c.c);
        EXPECT_EQ(phi, c.phi);
        r.GetGeotextCFai(&blocks, &s, cv, phi, c.completion);
        EXPECT_EQ(cv, c.c);
        EXPECT_EQ(phi, c.phi);
        // Source 1 returns the sheet's own c 5 and φ 6 in every case.
        r.m_nStrengthSource = 1;  // the values entered on the sheet
        r.GetGeotextCFai(&blocks, &s, cv, phi, c.completion);
        EXPECT_EQ(cv, 5.0);
        EXPECT_EQ(phi, 6.0);
    }
    double cv = 0, phi = 0;
    // Null blocks and a null sheet give undefined values.
    r.GetGeotextCFaiStra(nullptr, nullptr, cv, phi, true);
    EXPECT_EQ(cv, U);
    EXPECT_EQ(phi, U);
}

// Damaged records of the reinforcement record, each file the document version in its first
// byte and the record after it: either read whole, writing back the same, or refused with the
// archive error and the record unchanged.
TEST(CPrmGeotext, DamagedRecordsReplay) {
    const std::filesystem::path dir = std::filesystem::path(QUOR_TEST_DATA_DIR) / "geotext_record";
    struct Expect {
        const char* file;
        bool reads;
        int sheets;
    };
    const Expect expected[] = {
        {"sound_v37.bin", true, 2},
        {"sound_v30.bin", true, 2},
        {"cut_in_a_sheet.bin", false, 0},
        {"cut_at_the_end.bin", false, 0},
        {"huge_area_count.bin", false, 0},
        {"negative_sheet_count.bin", false, 0},
        {"huge_excluded_count.bin", false, 0},
        {"broken_text.bin", false, 0},
        {"v30_read_as_v37.bin", false, 0},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.file);
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile((dir / e.file).string(), bytes));
        ASSERT_FALSE(bytes.empty());
        // The first byte holds the document version, and the record follows it.
        const int version = static_cast<unsigned char>(bytes[0]);
        CPrmGeotext r;
        r.m_dFsQuake = 1.7;
        // The bytes of the untouched record, so a refused load can be shown to change nothing.
        const std::vector<uint8_t> before = StoreRecord(r, version);
        CArchive ar(std::vector<uint8_t>(bytes.begin() + 1, bytes.end()));
        if (!e.reads) {
            EXPECT_THROW(r.Load(ar, version), CArchiveException);
            EXPECT_EQ(StoreRecord(r, version), before);
            continue;
        }
        ASSERT_NO_THROW(r.Load(ar, version));
        // A sound file must be read to its last byte and must store back to exactly the same
        // bytes.
        EXPECT_EQ(ar.GetRemaining(), 0u);
        EXPECT_EQ(StoreRecord(r, version), std::vector<uint8_t>(bytes.begin() + 1, bytes.end()));
        CGeotextArray all(false);
        EXPECT_EQ(r.m_Areas.GetFullAreaGeotext(&all), e.sheets);
        EXPECT_EQ(r.m_ExcludeLoads, (std::vector<int>{3, 7}));
        EXPECT_EQ(all.GetAt(0)->m_Element.m_strProduct, L"テンサー");
        // A sheet's own c exists only from version 31; older files leave it undefined.
        EXPECT_EQ(all.GetAt(0)->m_dC, version >= 31 ? 10.0 : U);
    }
}

}  // namespace cprmgeotexttest
