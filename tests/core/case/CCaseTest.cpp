/*
 * Exercises CCase as one record: cases are filled from the shared samples, written by StoreRecord
 * and compared byte for byte with a body assembled from each member record's own Store, then read
 * back, copied, compared and cleared. HandWritten fixes the member order and the version
 * thresholds at which records appear or move, and Loaded adds the rule that a load must consume
 * the buffer exactly. Further tests pin down which terrain and body count as current for each
 * terrain model, how inputs are handed over to the result snapshot, and what Init, ClearResult and
 * SetInsAll release or keep.
 */
#include "core/case/CCase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/model/CStratumProp.h"
#include "platform/IndexError.h"
#include "tests/core/model/CaseSamples.h"
#include "tests/core/model/RecordArchiveHelpers.h"

namespace ccasetest {

// The case is heap-allocated so that tests can hold several cases and hand them to IsSame by
// pointer. The number and body type go straight to the sample filler.
std::unique_ptr<CCase> SimpleCase(int number = 1, int bodyType = 0) {
    auto c = std::make_unique<CCase>();
    case_samples::FillSimple(*c, number, bodyType);
    return c;
}

// The detailed sample, which carries the section, improvement region and geotextile records that
// the tests below read.
std::unique_ptr<CCase> DetailedCase(int number = 2) {
    auto c = std::make_unique<CCase>();
    case_samples::FillDetailed(*c, number);
    return c;
}

// The case body in the stored order, each record by its own Store.
std::vector<uint8_t> HandWritten(const CCase& c, int version) {
    CArchive w;
    // The used flag leads the body. EmptyCaseIsOneInt shows that a case whose flag is 0 stores
    // this int alone, so this writer only describes used cases.
    w << int32_t(c.m_nUse);
    c.m_PrmJobsite.Store(w, version);
    c.m_PrmGrid.Store(w, version);
    c.m_PrmReference.Store(w, version);
    c.m_PrmGround.Store(w, version);
    c.m_PrmDam.Store(w, version);
    c.m_PrmSoil.Store(w, version);
    c.m_PrmLoad.Store(w, version);
    c.m_PrmCalc.Store(w, version);
    c.m_PrmArc.Store(w, version);
    // Up to version 25 the results sit right after the search areas; from 26 they move to the end.
    // The two conditions never both hold.
    if (version <= 25) c.m_PrmResult.Store(w, version);
    if (version >= 7) c.m_PrmSection.Store(w, version);
    // The fills and both fill results appear together from version 17.
    if (version >= 17) {
        c.m_PrmBank.Store(w, version);
        c.m_ResultBank[0].Store(w, version);
        c.m_ResultBank[1].Store(w, version);
    }
    // The improvement is written as its flag and its region array, not through one record's Store.
    if (version >= 26) {
        w << int32_t(c.m_PrmSoilImprove.m_nUse);
        c.m_PrmSoilImprove.m_Regions.Store(w, version);
    }
    if (version >= 27) c.m_PrmGeotext.Store(w, version);
    // The case's own terrain is written at every version, after all optional records.
    c.m_Danmen.Store(w, version);
    if (version >= 26) c.m_PrmResult.Store(w, version);
    return w.GetBuffer();
}

// Reads a body back into a fresh case. The test fails if any byte is left over, which catches a
// Load that reads less than the version stored.
std::unique_ptr<CCase> Loaded(const std::vector<uint8_t>& bytes, int version) {
    auto c = std::make_unique<CCase>();
    CArchive ar(bytes);
    c->Load(ar, version, true);
    EXPECT_EQ(ar.GetRemaining(), 0u) << "version " << version;
    return c;
}

TEST(CCase, EmptyCaseIsOneInt) {
    const CCase fresh;
    // A fresh case stores its zero used flag and nothing more.
    EXPECT_EQ(StoreRecord(fresh, 37), (std::vector<uint8_t>{0, 0, 0, 0}));
    // Loading an empty case over a filled one leaves exactly the state of Init.
    auto c = SimpleCase();
    // Loading over a filled case must reset every member. That includes the case's own terrain,
    // which IsSame leaves out, hence the separate ground-line check.
    CArchive ar(std::vector<uint8_t>{0, 0, 0, 0});
    c->Load(ar, 37, true);
    EXPECT_EQ(c->m_nUse, 0);
    EXPECT_TRUE(c->IsSame(&fresh));
    EXPECT_EQ(StoreRecord(*c, 37), StoreRecord(fresh, 37));
    EXPECT_EQ(c->m_Danmen.m_groundLine.GetSize(), 0);
}

TEST(CCase, StoredLayoutByVersion) {
    const auto simple = SimpleCase();
    const auto detailed = DetailedCase();
    // Results move from after the search areas to the end at 26; the section comes at 7; fills
    // at 17; improvement at 26; geotextile at 27.
    for (int version : {6, 7, 16, 17, 25, 26, 27, 30, 37}) {
        // The version list holds each threshold and the version just below it, so a record written
        // one version early or late changes the bytes.
        EXPECT_EQ(StoreRecord(*simple, version), HandWritten(*simple, version)) << version;
        EXPECT_EQ(StoreRecord(*detailed, version), HandWritten(*detailed, version)) << version;
    }
}

TEST(CCase, LoadStoreRoundTrip) {
    for (const auto& source : {SimpleCase(1, 0), SimpleCase(3, 2), SimpleCase(4, 4), DetailedCase()}) {
        for (int version : {26, 27, 30, 37}) {
            // Store, load and store again must give the same bytes; a value that Load loses or
            // changes shows as a difference.
            const std::vector<uint8_t> once = StoreRecord(*source, version);
            const auto back = Loaded(once, version);
            EXPECT_EQ(StoreRecord(*back, version), once) << version;
            // Only at the latest version is the loaded case compared with its source as a whole,
            // and a load must leave no edit flag set.
            if (version == 37) {
                EXPECT_TRUE(back->IsSame(source.get()));
                EXPECT_EQ(back->m_PrmJobsite.m_strSite, L"〇〇ため池");
                EXPECT_FALSE(back->IsModify());
            }
        }
    }
}

TEST(CCase, OlderBodiesLeaveLaterMembersAtTheirStart) {
    const auto source = DetailedCase();
    // A version-16 body carries no fills, improvement or geotextile. Those members must keep a
    // fresh case's values rather than leftovers, including m_nSide of the second fill result,
    // which stays 1.
    const auto back = Loaded(StoreRecord(*source, 16), 16);
    const CCase fresh;
    EXPECT_TRUE(back->m_PrmBank.IsSame(&fresh.m_PrmBank));
    EXPECT_EQ(back->m_ResultBank[1].GetSize(), 0);
    EXPECT_EQ(back->m_ResultBank[1].m_nSide, 1);
    EXPECT_EQ(back->m_PrmSoilImprove.m_nUse, 0);
    EXPECT_EQ(back->m_PrmSoilImprove.m_Regions.GetSize(), 0);
    EXPECT_TRUE(back->m_PrmGeotext.IsSame(&fresh.m_PrmGeotext));
    // The results came at their old place and were read.
    EXPECT_EQ(back->m_PrmResult.m_Mesh[0].centres.GetSize(), 2);
}

TEST(CCase, DamagedBodyChangesNothing) {
    const auto source = DetailedCase();
    const std::vector<uint8_t> bytes = StoreRecord(*source, 37);
    // The target is filled and flagged as edited first, so that a partial load which overwrote or
    // reset anything would show.
    auto target = SimpleCase(5, 1);
    target->m_PrmJobsite.SetModify();
    const std::vector<uint8_t> before = StoreRecord(*target, 37);
    // Cut in the first record, in the middle and just before the end.
    for (size_t cut : {size_t{6}, bytes.size() / 2, bytes.size() - 1}) {
        // Each cut gives a truncated copy of the stored bytes, and loading it must throw
        // CArchiveException.
        CArchive ar(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
        EXPECT_THROW(target->Load(ar, 37, true), CArchiveException) << cut;
        // Load is all or nothing: both the target's stored bytes and its edit flag stay as they
        // were before the failed load.
        EXPECT_EQ(StoreRecord(*target, 37), before) << cut;
        EXPECT_TRUE(target->m_PrmJobsite.IsModify());
    }
}

TEST(CCase, CopyIsDeepAndMarksTheTarget) {
    const auto source = DetailedCase();
    source->m_nLoadNotice = CCase::NOTICE_LIQUID_CLEARED;
    source->m_ViewInfo.m_dZoom = 2.5;
    CCase target;
    // A copy made with true leaves the target, and its jobsite record, flagged as edited.
    target.Copy(source.get(), true);
    EXPECT_TRUE(target.IsModify());
    EXPECT_TRUE(target.m_PrmJobsite.IsModify());
    EXPECT_TRUE(target.IsSame(source.get()));
    EXPECT_EQ(StoreRecord(target, 37), StoreRecord(*source, 37));
    // The load notice and the view zoom travel with the copy as well.
    EXPECT_EQ(target.m_nLoadNotice, CCase::NOTICE_LIQUID_CLEARED);
    EXPECT_EQ(target.m_ViewInfo.m_dZoom, 2.5);
    // Deep: changing the source afterwards leaves the copy.
    source->m_PrmSection.m_DrawTikei.m_groundLine.Init();
    source->m_PrmResult.m_Mesh[0].Init();
    EXPECT_GT(target.m_PrmSection.m_DrawTikei.m_groundLine.GetSize(), 0);
    EXPECT_EQ(target.m_PrmResult.m_Mesh[0].centres.GetSize(), 2);
}

TEST(CCase, ComparisonLeavesOutTheSectionTerrainAndUsedFlag) {
    const auto a = SimpleCase();
    auto b = SimpleCase();
    EXPECT_TRUE(a->IsSame(b.get()));
    // The case's own terrain, the used flag and the view zoom all change here, yet the cases still
    // compare equal.
    b->m_Danmen.Init();
    b->m_nUse = 0;
    b->m_ViewInfo.m_dZoom = 4.0;
    EXPECT_TRUE(a->IsSame(b.get()));
    // Each change touches one member record, and every one must make IsSame fail, so a record left
    // out of the comparison is caught.
    const std::vector<std::function<void(CCase&)>> changes = {
        [](CCase& c) { c.m_PrmJobsite.m_strCase = L"別"; },
        [](CCase& c) { c.m_PrmGrid.m_dXmax += 1.0; },
        [](CCase& c) { c.m_PrmReference.m_dKh = 0.2; },
        [](CCase& c) { c.m_PrmDam.m_dT = 0.7; },
        [](CCase& c) { c.m_PrmSoil.m_dK2 = 2e-4; },
        [](CCase& c) { c.m_PrmLoad.m_Load[1].use = 1; },
        [](CCase& c) { c.m_PrmSection.m_KeyPoints.AddNew(1.0, 1.0, 0); },
        [](CCase& c) { c.m_PrmCalc.m_dGammaW = 10.0; },
        [](CCase& c) { c.m_PrmArc.m_Area[0].m_SetRadius.m_dStartR = 1.0; },
        [](CCase& c) { c.m_PrmBank.m_Bank[0].m_nUse = 1; },
        [](CCase& c) { c.m_ResultBank[1].m_nSelect = -1; },
        [](CCase& c) { c.m_PrmSoilImprove.m_nUse = 1; },
        [](CCase& c) { c.m_PrmGeotext.m_dFsNormal = 3.0; },
        [](CCase& c) { c.m_PrmResult.m_ShowKey.fsMax = 2.0; },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        // Each change runs on a fresh case, so only one record differs at a time.
        auto c = SimpleCase();
        changes[i](*c);
        EXPECT_FALSE(a->IsSame(c.get())) << i;
    }
}

TEST(CCase, SixteenEditFlags) {
    // One edit per flag. The result record's two display keys carry flags of their own, apart from
    // the result record's flag.
    const std::vector<std::function<void(CCase&)>> edits = {
        [](CCase& c) { c.m_PrmJobsite.SetModify(); },
        [](CCase& c) { c.m_PrmGrid.SetModify(); },
        [](CCase& c) { c.m_PrmReference.SetModify(); },
        [](CCase& c) { c.m_PrmGround.SetModify(); },
        [](CCase& c) { c.m_PrmDam.SetModify(); },
        [](CCase& c) { c.m_PrmSoil.SetModify(); },
        [](CCase& c) { c.m_PrmLoad.SetModify(); },
        [](CCase& c) { c.m_PrmSection.SetModify(); },
        [](CCase& c) { c.m_PrmCalc.SetModify(); },
        [](CCase& c) { c.m_PrmArc.SetModify(); },
        [](CCase& c) { c.m_PrmBank.SetModify(); },
        [](CCase& c) { c.m_PrmSoilImprove.SetModify(); },
        [](CCase& c) { c.m_PrmGeotext.SetModify(); },
        [](CCase& c) { c.m_PrmResult.SetModify(); },
        [](CCase& c) { c.m_PrmResult.m_ShowKey.SetModify(); },
        [](CCase& c) { c.m_PrmResult.m_ShowKeyBentonite.SetModify(); },
    };
    // Guards the count: adding a flag means adding an edit here.
    ASSERT_EQ(edits.size(), 16u);
    CCase all;
    EXPECT_FALSE(all.IsModify());
    // Each flag is raised alone, must be seen by IsModify and must be cleared by ResetModify.
    // Meanwhile all collects every flag for the Init check below.
    for (size_t i = 0; i < edits.size(); ++i) {
        CCase c;
        edits[i](c);
        EXPECT_TRUE(c.IsModify()) << i;
        c.ResetModify();
        EXPECT_FALSE(c.IsModify()) << i;
        edits[i](all);
    }
    // Init keeps the flags; ResetModify clears every one.
    all.Init();
    EXPECT_TRUE(all.IsModify());
    all.ResetModify();
    EXPECT_FALSE(all.IsModify());
}

TEST(CCase, CurrentTerrainAndBodyByTerrainModel) {
    auto c = DetailedCase();
    // A detailed case with no fill blocks uses the drawn terrain and the section's body.
    EXPECT_EQ(c->GetCurrentCaseDanmen(), &c->m_PrmSection.m_DrawTikei);
    EXPECT_EQ(c->GetCurrentDam(), &c->m_PrmSection.m_Dam);
    CSpBlock fill;
    fill.m_prop.m_id = L"USERSTRA000000";
    // One block in the fill terrain is enough to make the fill terrain current.
    c->m_PrmSection.m_FillTikei.m_blocks.AddBlock(&fill);
    EXPECT_EQ(c->GetCurrentCaseDanmen(), &c->m_PrmSection.m_FillTikei);
    // The simple model uses the case's own terrain and the case's body record.
    c->m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
    EXPECT_EQ(c->GetCurrentCaseDanmen(), &c->m_Danmen);
    EXPECT_EQ(c->GetCurrentDam(), &c->m_PrmDam);
    // Model value 2 yields no current terrain at all.
    c->m_PrmReference.m_nTerrainModel = 2;
    EXPECT_EQ(c->GetCurrentCaseDanmen(), nullptr);
}

TEST(CCase, CurrentBlocksTakeTheImprovementOnlyInTheDetailedModel) {
    auto c = DetailedCase();
    const int strata = c->m_PrmSection.m_DrawTikei.m_blocks.GetSize();
    ASSERT_GT(strata, 0);
    CSpBlockArray blocks;
    blocks.AddBlock(c->m_PrmSoilImprove.m_Regions.GetAt(0));  // emptied first
    // The list is refilled, not appended to: the drawn strata come first, then the improvement
    // region as the last block.
    c->GetCurrentPolygonList(&blocks);
    ASSERT_EQ(blocks.GetSize(), strata + 1);
    EXPECT_EQ(blocks.GetAt(strata)->m_prop.m_id, L"JIBANKAIRYO1");
    std::vector<CStratumProp*> props;
    c->GetCurrentStraPropList(&props);
    ASSERT_EQ(props.size(), static_cast<size_t>(strata + 1));
    // The property list points into the case's own blocks and region, so edits made through it
    // change the case itself.
    EXPECT_EQ(props[0], &c->m_PrmSection.m_DrawTikei.m_blocks.GetAt(0)->m_prop);
    EXPECT_EQ(props[static_cast<size_t>(strata)], &c->m_PrmSoilImprove.m_Regions.GetAt(0)->m_prop);

    c->m_PrmSoilImprove.m_nUse = 2;  // only 1 switches it on
    c->GetCurrentPolygonList(&blocks);
    EXPECT_EQ(blocks.GetSize(), strata);
    // The simple model leaves the region out even with the improvement switched on and a region
    // present.
    auto s = SimpleCase();
    s->m_PrmSoilImprove.m_nUse = 1;
    s->m_PrmSoilImprove.m_Regions.AddBlock(c->m_PrmSoilImprove.m_Regions.GetAt(0));
    s->GetCurrentStraPropList(&props);
    EXPECT_EQ(props.size(), static_cast<size_t>(s->m_Danmen.m_blocks.GetSize()));
}

TEST(CCase, HandOverToTheResults) {
    auto c = DetailedCase();
    // The middle vertex at (36, 0.0005) is the one that the snapshot's region outline is expected
    // to pick up.
    c->m_PrmSection.m_DrawTikei.m_groundLine = MakePoly({{-40, 0}, {36, 0.0005}, {60, 0}});
    // Set on the section body, and checked below to reach the snapshot.
    c->m_PrmSection.m_Dam.m_nType = 2;
    c->SendDataInputToResult();
    const CPrmResult& r = c->m_PrmResult;
    EXPECT_TRUE(r.m_Jobsite.IsSame(&c->m_PrmJobsite));
    EXPECT_TRUE(r.m_Calc.IsSame(&c->m_PrmCalc));
    EXPECT_TRUE(r.m_Arc.IsSame(&c->m_PrmArc));
    EXPECT_EQ(r.m_Dam.m_nType, 2);  // the equivalent body
    // A detailed case hands over with its geotextile calculation switched on.
    EXPECT_EQ(r.m_Geotext.m_nCalc, 1);
    // The improvement region joins the blocks with the ground vertex near its top edge.
    const int strata = c->m_PrmSection.m_DrawTikei.m_blocks.GetSize();
    // The snapshot's terrain holds the strata plus the improvement region as its last block.
    ASSERT_EQ(r.m_Tikei.m_blocks.GetSize(), strata + 1);
    const CDPoly& outline = r.m_Tikei.m_blocks.GetAt(strata)->m_outline;
    bool found = false;
    for (int i = 0; i < outline.GetSize(); ++i)
        found = found || (outline.GetPoint(i).x == 36.0 && outline.GetPoint(i).y == 0.0005);
    EXPECT_TRUE(found);
    EXPECT_EQ(c->m_PrmSoilImprove.m_Regions.GetAt(0)->m_outline.GetSize(), 5);  // the case's stays

    // With the simple model the geotextile takes no part.
    auto s = SimpleCase();
    s->SendDataInputToResult();
    EXPECT_EQ(s->m_PrmResult.m_Geotext.m_nCalc, 0);
    // The case's own setting stays on; only the snapshot's copy is switched off.
    EXPECT_EQ(s->m_PrmGeotext.m_nCalc, 1);
    // The snapshot's terrain is the case's own simple terrain.
    EXPECT_TRUE(s->m_PrmResult.m_Tikei.IsSame(&s->m_Danmen));
}

TEST(CCase, ClearingResults) {
    auto c = SimpleCase();
    // The shown point is set, so that the full clear can be seen resetting it.
    c->m_PrmResult.SetPointSlide(&c->m_PrmResult.m_StraightResult, nullptr);
    // false clears meshes 0 and 1 only; true also clears mesh 2, the shown point, the straight
    // result and mesh 2's lists.
    c->ClearResult(false);
    EXPECT_EQ(c->m_PrmResult.m_Mesh[0].centres.GetSize(), 0);
    EXPECT_EQ(c->m_PrmResult.m_Mesh[1].centres.GetSize(), 0);
    EXPECT_EQ(c->m_PrmResult.m_Mesh[2].centres.GetSize(), 2);  // the cover-soil check stays
    c->ClearResult(true);
    EXPECT_EQ(c->m_PrmResult.m_Mesh[2].centres.GetSize(), 0);
    EXPECT_EQ(c->m_PrmResult.m_pShowPoint, nullptr);
    const CRepPoint fresh;
    EXPECT_EQ(c->m_PrmResult.m_StraightResult.centre.x, fresh.centre.x);
    for (const CRepPointSerial& list : c->m_PrmResult.m_Mesh[2].lists)
        EXPECT_EQ(list.GetSize(), 0);
    // Inputs are untouched.
    EXPECT_EQ(c->m_PrmJobsite.m_strSite, L"〇〇ため池");
}

// A detailed section whose equivalent body is of the sheet type is checked again, on the fresh
// snapshot, whenever its results are cleared without the full option.
TEST(CCase, ClearingResultsRechecksABentoniteSheetBody) {
    for (int type : {int(CPrmDam::TYPE_UNIFORM), int(CPrmDam::TYPE_SHEET)}) {
        auto c = DetailedCase();
        CPrmDam& dam = c->m_PrmSection.m_Dam;
        dam.m_nType = type;
        // The sheet's face from (2, 1) to (9, 6.6) under the 1:1.25 upstream slope from (0, 0).
        dam.m_Line[CPrmDam::LINE_UPSLOPE] = MakePoly({{0, 0}, {10, 8}});
        dam.m_Line[CPrmDam::LINE_ZONE] = MakePoly({{9, 6.6}, {10, 6.6}, {3, 1}, {2, 1}});
        dam.m_Line[CPrmDam::LINE_SHEET] = MakePoly({{-5, -1}, {1, -1}, {2, 1}, {9, 6.6}, {11, 6.6}});
        // A clear without the full option is what triggers the recheck.
        c->ClearResult(false);
        const CRepPoint& straight = c->m_PrmResult.m_StraightResult;
        if (type != CPrmDam::TYPE_SHEET) {
            EXPECT_EQ(straight.radius[0], 0.0);  // the stored result stays
            continue;
        }
        // The centre is the sheet line's last point, (11, 6.6).
        EXPECT_TRUE(straight.centre == CDPoint(11, 6.6));
        EXPECT_EQ(straight.radius[0], 10.0);
        const CCompoundLine& line = straight.slipLines[0];
        ASSERT_EQ(line.GetSize(), 4);
        EXPECT_TRUE(line.GetPoint(0) == CDPoint(1.25, 1));  // the slope at the height of the foot
        // The last point lies on the upstream slope straight above the sheet's top end (9, 6.6):
        // at x 9 the slope of 1:1.25 stands at 9 × 0.8 = 7.2.
        EXPECT_TRUE(line.GetPoint(3) == CDPoint(9, 7.2));
        const double theta = c->m_PrmResult.m_Calc.GetPattern(0, 0)->m_Check[0].m_dValue[5];
        // The angle of the sheet's face from (2, 1) to (9, 6.6) is a rise of 5.6 over a run of 7,
        // converted to degrees. It is stored in check value 5 of the snapshot's first pattern.
        EXPECT_NEAR(theta, std::atan2(5.6, 7.0) * 57.29577951308232, 1e-9);
    }
}

TEST(CCase, ReportTextSlots) {
    CCase c;
    EXPECT_FALSE(c.IsSetPrintStr(0));
    // Any non-null pointer creates the slots: 1000 text slots and 1000 page orientations, each
    // orientation 1.
    c.SetInsAll(reinterpret_cast<CInsAll3*>(&c));
    EXPECT_EQ(c.m_PrintStr.size(), 1000u);
    EXPECT_EQ(c.m_arrPageOrientation.size(), 1000u);
    EXPECT_EQ(c.m_arrPageOrientation[999], 1u);
    // Setting slot 1200 grows the list to 1201 entries rather than failing. An index past the end
    // reads as not set, while negative indices throw CIndexError.
    c.SetPrintStr(1200, L"安全率");
    EXPECT_EQ(c.m_PrintStr.size(), 1201u);
    EXPECT_TRUE(c.IsSetPrintStr(1200));
    EXPECT_FALSE(c.IsSetPrintStr(5));
    EXPECT_FALSE(c.IsSetPrintStr(5000));
    EXPECT_THROW(c.SetPrintStr(-1, L"x"), CIndexError);
    EXPECT_THROW(c.IsSetPrintStr(-1), CIndexError);
    // Null releases both arrays and the pointer.
    c.SetInsAll(nullptr);
    EXPECT_TRUE(c.m_PrintStr.empty());
    EXPECT_TRUE(c.m_arrPageOrientation.empty());
    EXPECT_EQ(c.m_pInsAll, nullptr);
}

TEST(CCase, InitReleasesTheWordDriver) {
    // Counts calls to Release, to prove that the driver is released and not merely dropped.
    struct Driver : CWordDriver {
        int* released;
        explicit Driver(int* r) : released(r) {}
        void Release() override { ++*released; }
    };
    int released = 0;
    {
        CCase c;
        c.m_pWord = std::make_unique<Driver>(&released);
        c.Init();
        EXPECT_EQ(released, 1);
        EXPECT_EQ(c.m_pWord, nullptr);
        // A second driver left in place must be released when the case is destroyed, which brings
        // the count to 2.
        c.m_pWord = std::make_unique<Driver>(&released);
    }
    EXPECT_EQ(released, 2);
}

}  // namespace ccasetest
