/*
 * Exercises CPrmResult through its archive layout, its copying, comparison and clearing, and the
 * rebuilding of circle selections from stored marks. Circle, FillMesh and FillSnapshot give every
 * stored member a distinct value, and Filled combines them into one result whose three meshes each
 * hold two centres of two circles. HandWritten builds the expected bytes independently, member by
 * member, so StoreRecord and LoadRecord can be checked against it for each version gate.
 * CircleCount reads a set back through GetAllResult.
 */
#include "core/results/CPrmResult.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/base/TextHelpers.h"
#include "core/model/CSpBlock.h"
#include "tests/core/model/ModelTestHelpers.h"
#include "tests/core/model/RecordArchiveHelpers.h"

namespace cprmresulttest {

// A circle of pattern 0 with both states computed.
CRepPoint Circle(double x, double y, double r, double fsNormal, double fsQuake) {
    CRepPoint c;
    c.centre = CDPoint(x, y);
    // Every pattern gets the same radius, depth and two-point slip line, but only pattern 0 gets
    // Fs and T values below.
    for (int p = 0; p < CRepPoint::PATTERN_COUNT; ++p) {
        c.radius[p] = r;
        c.depth[p] = 1.0;
        c.slipLines[p].AddData(CDPoint(x - r, y), 0);
        c.slipLines[p].AddData(CDPoint(x, y - r), 0);
    }
    c.values[CRepPoint::VALUE_FS][0][0] = fsNormal;
    c.values[CRepPoint::VALUE_FS][0][1] = fsQuake;
    c.values[CRepPoint::VALUE_T][0][0] = 100.0;
    c.values[CRepPoint::VALUE_T][0][1] = 120.0;
    return c;
}

// A mesh of two centres with two circles each; circle (0, 1) carries the mark of (0, 0).
// SetRepPointData takes the geometry only, so the values and marks are set on the stored circles.
void FillMesh(CRepMesh& mesh, double x0) {
    for (int k = 0; k < 2; ++k) {
        const CDPoint centre(x0 + k, 20.0);
        mesh.centrePoints.AddNew(centre.x, centre.y, 0);
        CRepPointArray* c = mesh.AddCenter(centre);
        // Worked Fs for normal and earthquake states: centre 0 gives 1.3/1.1 and 1.2/1.0, centre 1
        // gives 2.3/2.1 and 2.2/2.0. The selection tests expect exactly these values.
        const CRepPoint plain = Circle(centre.x, centre.y, 10.0, 1.3 + k, 1.1 + k);
        const CRepPoint deeper = Circle(centre.x, centre.y, 12.0, 1.2 + k, 1.0 + k);
        for (const CRepPoint* source : {&plain, &deeper}) {
            CRepPoint* stored = c->SetRepPointData(source);
            // sizeof over sizeof(double) gives the element count of the whole multi-dimensional
            // values array, so it is copied as one flat run.
            std::copy(&source->values[0][0][0],
                      &source->values[0][0][0] + sizeof(source->values) / sizeof(double),
                      &stored->values[0][0][0]);
        }
        // Circle 1 of centre 0 is the deeper one, with normal Fs 1.2, so a rebuilt selection for
        // pattern 0, state 0 reports 1.2.
        if (k == 0) c->GetAt(1)->selected[0][0] = 1;
    }
}

// Sets one non-default value in each input member, so a member left out of Store, Load or Copy
// changes the stored bytes.
void FillSnapshot(CPrmResult& r) {
    r.m_Jobsite.m_strSite = L"〇〇ため池";
    r.m_Reference.m_nStandard = 2;
    r.m_Calc.m_dGammaW = 9.81;
    r.m_Calc.m_SoakLine2[1].AddNew(0.0, 10.0, L"A");
    r.m_Arc.m_Area[1].m_SetRadius.m_dStartR = 15.0;
    r.m_Arc.m_Area[2].m_NotPassPolygons = {L"CUTWATER"};
    r.m_Bank.m_Bank[0].m_nUse = 1;
    r.m_SoilImprove.m_nUse = 1;
    CSpBlock block;
    block.m_prop.m_id = L"JIBANKAIRYO1";
    r.m_SoilImprove.m_Regions.AddBlock(&block);
    r.m_Geotext.m_nCalc = 1;
    r.m_Tikei.m_groundLine = MakePoly({{-50, 0}, {0, 10}, {50, 0}});
    block.m_prop.m_id = L"TEITAI_MAIN";
    r.m_Tikei.m_blocks.AddBlock(&block);
    r.m_Dam.m_nType = 4;
    r.m_Rounding.m_nDigitFs = 2;
}

// The three meshes start at x 0, 40 and 80 so their centres differ between sets. SelectResultPoint
// then gives each mesh its selection from the marks before anything is stored.
std::unique_ptr<CPrmResult> Filled() {
    auto r = std::make_unique<CPrmResult>();
    r->Init();
    FillMesh(r->m_Mesh[0], 0.0);
    FillMesh(r->m_Mesh[1], 40.0);
    FillMesh(r->m_Mesh[2], 80.0);
    // A radius-0 circle with normal Fs 2.5; ClearingBeforeARun checks that this value survives
    // InitBeforeCalc.
    r->m_StraightResult = Circle(5.0, 5.0, 0.0, 2.5, 2.0);
    r->m_ShowKey.filterFs = 1;
    r->m_ShowKey.fsMax = 1.4;
    r->m_ShowKeyBentonite.contourStep = 0.05;
    r->m_nShowTab = 3;
    r->m_nSort[4][1] = 1;
    FillSnapshot(*r);
    for (int set = 0; set < 3; ++set)
        r->SelectResultPoint(set, &r->m_Mesh[set]);
    return r;
}

// Every member in the stored order, each by its own Store.
std::vector<uint8_t> HandWritten(const CPrmResult& r, int version) {
    CArchive w;
    r.m_ShowKey.Store(w, version);
    if (version >= 34) r.m_ShowKeyBentonite.Store(w, version);
    // Only sets 0 and 1 are written here; set 2 follows much later, from version 28, after the
    // geotextile block.
    for (int set = 0; set < 2; ++set) {
        r.m_Mesh[set].centrePoints.Store(w);
        r.m_Mesh[set].centres.Store(w, version);
        r.m_Mesh[set].grid.Store(w, version);
    }
    if (version >= 5) {
        // The first block holds sort rows 0 to 8, that is the 5 and 4 water cases of the first two
        // standards. Rows 9 to 15, the 7 cases of the third standard, only follow from version 17.
        w << int32_t(r.m_nShowTab);
        for (int i = 0; i < 9; ++i)
            w << int32_t(r.m_nSort[i][0]) << int32_t(r.m_nSort[i][1]);
    }
    if (version >= 17) {
        for (int i = 9; i < 16; ++i)
            w << int32_t(r.m_nSort[i][0]) << int32_t(r.m_nSort[i][1]);
    }
    r.m_Jobsite.Store(w, version);
    r.m_Grid.Store(w, version);
    r.m_Reference.Store(w, version);
    r.m_Ground.Store(w, version);
    r.m_Dam.Store(w, version);
    r.m_Soil.Store(w, version);
    r.m_Load.Store(w, version);
    r.m_Calc.Store(w, version);
    // A 32-bit zero sits between the calculation member and the arc areas in every version, so the
    // record comparison requires it.
    w << int32_t(0);
    r.m_Arc.m_Area[0].Store(w, version);
    r.m_Arc.m_Area[1].Store(w, version);
    if (version >= 28) r.m_Arc.m_Area[2].Store(w, version);
    if (version >= 8) {
        r.m_Section.m_DrawTikei.Store(w, version);
        r.m_Section.m_KeyPoints.Store(w);
        r.m_Section.m_ZonePoints.Store(w);
        r.m_Section.m_Dam.Store(w, version);
        if (version >= 17) r.m_Section.m_FillTikei.Store(w, version);
        if (version >= 28) r.m_Section.m_SheetLine.Store(w);
    }
    if (version >= 17) r.m_Bank.Store(w, version);
    if (version >= 26) {
        w << int32_t(r.m_SoilImprove.m_nUse);
        r.m_SoilImprove.m_Regions.Store(w, version);
    }
    if (version >= 27) r.m_Geotext.Store(w, version);
    if (version >= 28) {
        r.m_Mesh[2].centrePoints.Store(w);
        r.m_Mesh[2].centres.Store(w, version);
        r.m_Mesh[2].grid.Store(w, version);
        r.m_StraightResult.Store(w, version);
    }
    r.m_Tikei.Store(w, version);
    r.m_Rounding.Store(w, version);
    return w.GetBuffer();
}

// Counts the circles of every centre of one set, via GetAllResult.
int CircleCount(const CPrmResult& r, int set) {
    CRepPointSerial all;
    r.GetAllResult(set, &all);
    return all.GetSize();
}

// Before Init the progress link is null and the calculated side is -1.
TEST(CPrmResult, InitialState) {
    auto r = std::make_unique<CPrmResult>();
    EXPECT_EQ(r->m_pProgress, nullptr);
    EXPECT_EQ(r->m_nCalcSide, -1);
    EXPECT_FALSE(r->m_bCalculating);
    r->Init();
    EXPECT_EQ(r->m_nShowTab, 0);
    for (int standard = 0; standard < 3; ++standard) {
        // Each standard's sort rows start at GetSortOffset: the flood water case sorts by key 9,
        // every other case by 12, and all start ascending.
        const int count = standard == 0 ? 5 : standard == 1 ? 4 : 7;
        for (int p = 0; p < count; ++p) {
            const int* pair = r->m_nSort[CPrmResult::GetSortOffset(standard) + p];
            const bool flood = GetWaterCaseName(standard, p) == L"設計洪水位";
            EXPECT_EQ(pair[0], flood ? 9 : 12) << standard << " " << p;
            EXPECT_EQ(pair[1], 0);
        }
    }
    // Row 2 is the flood case of the first standard, and row 9 is the first row of the third
    // standard.
    EXPECT_EQ(r->m_nSort[2][0], 9);
    EXPECT_EQ(r->m_nSort[9][0], 9);
    const CRounding& k = r->m_Rounding;
    EXPECT_EQ((std::vector<int>{k.m_nEnableRound, k.m_nRoundType, k.m_nRoundTypeFs, k.m_nDigitFs, k.m_nDigitC,
                                k.m_nDigitPhi, k.m_nDigitMesh}),
              (std::vector<int>{1, 2, 2, 3, 2, 1, 0}));
    EXPECT_TRUE(r->m_Arc.m_Area[2].IsInternalMode());
    EXPECT_FALSE(r->m_Arc.m_Area[0].IsInternalMode());
    EXPECT_TRUE(r->IsValid());
    // A single undefined field in a display key makes the whole result invalid.
    r->m_ShowKey.contourStep = UNDEF_VALUE;
    EXPECT_FALSE(r->IsValid());
    // Set indices outside 1 and 2, such as 5 or -1, fall back to mesh 0. Set 2 is the only one
    // shown with the bentonite key.
    EXPECT_EQ(r->GetRepMesh(5), &r->m_Mesh[0]);
    EXPECT_EQ(r->GetRepMesh(-1), &r->m_Mesh[0]);
    EXPECT_EQ(r->GetRepMesh(1), &r->m_Mesh[1]);
    EXPECT_EQ(r->GetRepMesh(2), &r->m_Mesh[2]);
    EXPECT_EQ(r->GetShowKey(2), &r->m_ShowKeyBentonite);
    EXPECT_EQ(r->GetShowKey(1), &r->m_ShowKey);
}

// For each version, the stored bytes must equal the hand-built ones. Loading them into a fresh
// result and storing again must give the same bytes, so every stored field is read back.
TEST(CPrmResult, StoredLayoutByVersion) {
    const auto r = Filled();
    for (int version : {4, 5, 8, 16, 17, 25, 26, 27, 28, 31, 33, 34, 37}) {
        const std::vector<uint8_t> bytes = HandWritten(*r, version);
        EXPECT_EQ(StoreRecord(*r, version), bytes) << version;
        auto back = std::make_unique<CPrmResult>();
        back->Init();
        LoadRecord(*back, bytes, version);
        EXPECT_EQ(StoreRecord(*back, version), bytes) << version;
    }
}

TEST(CPrmResult, OlderDocuments) {
    const auto r = Filled();
    // Before 34 the bentonite key is the display key.
    auto v33 = std::make_unique<CPrmResult>();
    v33->Init();
    LoadRecord(*v33, StoreRecord(*r, 33), 33);
    EXPECT_TRUE(v33->m_ShowKeyBentonite.IsSame(&r->m_ShowKey));
    EXPECT_EQ(v33->m_ShowKeyBentonite.fsMax, 1.4);
    auto v34 = std::make_unique<CPrmResult>();
    v34->Init();
    LoadRecord(*v34, StoreRecord(*r, 34), 34);
    // From version 34 the bentonite key is stored on its own, so its own step of 0.05 returns.
    EXPECT_EQ(v34->m_ShowKeyBentonite.contourStep, 0.05);
    // Version 27: no third area, no result set 2, no straight slip.
    auto v27 = std::make_unique<CPrmResult>();
    v27->Init();
    LoadRecord(*v27, StoreRecord(*r, 27), 27);
    // Set 0 holds 2 centres times 2 circles, that is 4, while set 2 is not stored before version
    // 28.
    EXPECT_EQ(CircleCount(*v27, 2), 0);
    EXPECT_EQ(CircleCount(*v27, 0), 4);
    EXPECT_TRUE(v27->m_Arc.m_Area[2].m_NotPassPolygons.empty());
    EXPECT_TRUE(v27->m_Arc.m_Area[2].IsInternalMode());
    // The straight slip is absent before version 28, so its Fs stays at the Init value.
    EXPECT_EQ(v27->m_StraightResult.values[CRepPoint::VALUE_FS][0][0], UNDEF_VALUE);
    EXPECT_TRUE(v27->m_Geotext.IsCalc());
    // Version 31: the internal area in internal mode, the others not.
    auto outer = Filled();
    // Marking area 2 as not internal shows that loading version 31 forces internal mode on it
    // regardless.
    outer->m_Arc.m_Area[2].m_nInternal = 1;
    auto v31 = std::make_unique<CPrmResult>();
    v31->Init();
    LoadRecord(*v31, StoreRecord(*outer, 31), 31);
    EXPECT_TRUE(v31->m_Arc.m_Area[2].IsInternalMode());
    EXPECT_FALSE(v31->m_Arc.m_Area[0].IsInternalMode());
    EXPECT_FALSE(v31->m_Arc.m_Area[1].IsInternalMode());
    EXPECT_EQ(CircleCount(*v31, 2), 4);
}

TEST(CPrmResult, SelectionRebuiltFromTheMarks) {
    const auto r = Filled();
    auto back = std::make_unique<CPrmResult>();
    back->Init();
    LoadRecord(*back, StoreRecord(*r, 37), 37);
    for (int set = 0; set < 3; ++set) {
        const CRepMesh& mesh = back->m_Mesh[set];
        // After loading, the selection is rebuilt from the stored marks and points into the loaded
        // circles, not into the source's.
        CRepPoint* marked = mesh.GetSelect(0, 0);
        ASSERT_NE(marked, nullptr) << set;
        EXPECT_EQ(marked, back->m_Mesh[set].centres.GetAt(0)->GetAt(1));
        EXPECT_EQ(mesh.selectedFs[0][0], 1.2);
        // The earthquake state of pattern 0 carries no mark, so it gets no circle and an undefined
        // Fs.
        EXPECT_EQ(mesh.GetSelect(0, 1), nullptr);
        EXPECT_EQ(mesh.selectedFs[0][1], UNDEF_VALUE);
    }
    // Of two circles with one mark the last wins.
    back->m_Mesh[1].centres.GetAt(1)->GetAt(0)->selected[0][0] = 1;
    CResultSelect select;
    back->SelectResultPoint(1, &select);
    EXPECT_EQ(select.GetSelect(0, 0), back->m_Mesh[1].centres.GetAt(1)->GetAt(0));
    // 2.3 is the normal Fs of centre 1's first circle, 1.3 plus 1.
    EXPECT_EQ(select.selectedFs[0][0], 2.3);
}

TEST(CPrmResult, CopyIsDeepAndComplete) {
    const auto source = Filled();
    auto copy = std::make_unique<CPrmResult>();
    copy->Init();
    copy->Copy(source.get());
    const std::vector<uint8_t> bytes = StoreRecord(*source, 37);
    EXPECT_EQ(StoreRecord(*copy, 37), bytes);
    EXPECT_TRUE(copy->IsSame(source.get()));
    // The copy's selection points into its own circles, not into the source's.
    EXPECT_EQ(copy->m_Mesh[2].GetSelect(0, 0), copy->m_Mesh[2].centres.GetAt(0)->GetAt(1));
    // Changing the source afterwards leaves the copy as it was.
    source->m_Tikei.m_groundLine.GetAt(1)->y = 11.0;
    source->m_Tikei.m_blocks.GetAt(0)->m_prop.m_id = L"CHANGED";
    source->m_SoilImprove.m_Regions.GetAt(0)->m_prop.m_id = L"CHANGED";
    source->m_Calc.m_SoakLine2[1].GetAt(0)->y = 12.0;
    source->m_Arc.m_Area[2].m_NotPassPolygons[0] = L"CHANGED";
    source->m_Jobsite.m_strSite = L"変更";
    source->m_Mesh[0].centres.GetAt(0)->GetAt(0)->values[CRepPoint::VALUE_FS][0][0] = 0.5;
    source->m_StraightResult.values[CRepPoint::VALUE_FS][0][0] = 0.1;
    source->m_Rounding.m_nDigitFs = 4;
    EXPECT_EQ(StoreRecord(*copy, 37), bytes);
    // Results are not compared.
    EXPECT_TRUE(copy->IsSame(source.get()));
}

TEST(CPrmResult, ComparesTheKeysAndTheSortState) {
    const auto a = Filled();
    auto b = std::make_unique<CPrmResult>();
    b->Init();
    b->Copy(a.get());
    b->m_nShowTab = 5;  // not compared
    EXPECT_TRUE(b->IsSame(a.get()));
    // Row 15 is the last sort row, which only the third standard uses.
    b->m_nSort[15][1] = 1;
    EXPECT_FALSE(b->IsSame(a.get()));
    b->Copy(a.get());
    b->m_ShowKeyBentonite.showNumbers = 1;
    EXPECT_FALSE(b->IsSame(a.get()));
    b->Copy(a.get());
    // The allCircles field of the display key is ignored by IsSame, while paint is compared.
    b->m_ShowKey.allCircles = 2;
    EXPECT_TRUE(b->IsSame(a.get()));
    b->m_ShowKey.paint = 0;
    EXPECT_FALSE(b->IsSame(a.get()));
}

TEST(CPrmResult, ClearingBeforeARun) {
    auto r = Filled();
    CRepPoint* internalCircle = r->m_Mesh[2].centres.GetAt(0)->GetAt(0);
    // Shows a circle of set 2, which InitBeforeCalc keeps.
    r->SetPointSlide(internalCircle, &internalCircle->slipLines[0]);
    r->InitBeforeCalc();
    // InitBeforeCalc empties sets 0 and 1 and their selections. It keeps set 2, the straight slip,
    // the keys, tab, sort state and rounding. It clears the site, the ground blocks, the
    // improvement regions and the geotextile flag.
    EXPECT_EQ(CircleCount(*r, 0), 0);
    EXPECT_EQ(CircleCount(*r, 1), 0);
    EXPECT_EQ(r->m_Mesh[0].GetSelect(0, 0), nullptr);
    EXPECT_EQ(CircleCount(*r, 2), 4);
    EXPECT_EQ(r->m_pShowPoint, internalCircle);  // its circle is still there
    EXPECT_EQ(r->m_StraightResult.values[CRepPoint::VALUE_FS][0][0], 2.5);
    EXPECT_EQ(r->m_ShowKey.fsMax, 1.4);
    EXPECT_EQ(r->m_nShowTab, 3);
    EXPECT_EQ(r->m_nSort[4][1], 1);
    EXPECT_EQ(r->m_Rounding.m_nDigitFs, 2);
    EXPECT_TRUE(r->m_Jobsite.m_strSite.empty());
    EXPECT_EQ(r->m_Tikei.m_blocks.GetSize(), 0);
    EXPECT_EQ(r->m_SoilImprove.m_Regions.GetSize(), 0);
    EXPECT_FALSE(r->m_Geotext.IsCalc());
    EXPECT_TRUE(r->m_Arc.m_Area[2].IsInternalMode());
    // A shown circle of a cleared set is forgotten with its circles.
    FillMesh(r->m_Mesh[0], 0.0);
    CRepPoint* upper = r->m_Mesh[0].centres.GetAt(1)->GetAt(0);
    // A shown circle inside set 0 must be dropped, since InitBeforeCalc frees that set's circles.
    r->SetPointSlide(upper, &upper->slipLines[2]);
    r->InitBeforeCalc();
    EXPECT_EQ(r->m_pShowPoint, nullptr);
    EXPECT_EQ(r->m_pShowLine, nullptr);
    // Init also resets the keys, the tab, the sort state and the rounding.
    r->Init();
    EXPECT_EQ(r->m_ShowKey.fsMax, UNDEF_VALUE);
    EXPECT_EQ(r->m_nShowTab, 0);
    EXPECT_EQ(r->m_nSort[4][1], 0);
    EXPECT_EQ(r->m_Rounding.m_nDigitFs, 3);
}

TEST(CPrmResult, LinksAndRounding) {
    auto r = std::make_unique<CPrmResult>();
    r->Init();
    CRounding rules;
    rules.m_nEnableRound = 0;
    rules.m_nDigitC = 4;
    r->SetRounding(&rules);
    // SetRounding takes the rules' values, so they compare equal afterwards.
    EXPECT_TRUE(r->m_Rounding.IsSame(&rules));
    CRepPoint circle;
    r->SetPointSlide(&circle, &circle.slipLines[1]);
    EXPECT_EQ(r->m_pShowLine, &circle.slipLines[1]);
    r->SetPointSlide(nullptr, nullptr);
    EXPECT_EQ(r->m_pShowPoint, nullptr);
    // Copying replaces the circles a shown circle could point into.
    const auto source = Filled();
    // The shown circle lives in mesh 0, which Copy replaces, so the link is cleared.
    CRepPoint* own = r->m_Mesh[0].AddCenter(CDPoint(0, 0))->SetRepPointData(&circle);
    r->SetPointSlide(own, &own->slipLines[0]);
    r->Copy(source.get());
    EXPECT_EQ(r->m_pShowPoint, nullptr);
}

TEST(CPrmResult, DamagedRecordChangesNothing) {
    const auto source = Filled();
    const std::vector<uint8_t> bytes = StoreRecord(*source, 37);
    auto target = Filled();
    target->m_nShowTab = 6;
    const std::vector<uint8_t> before = StoreRecord(*target, 37);
    // Cuts every 401 bytes, starting at an empty archive. Each shortened record must throw
    // CArchiveException and leave the target's stored bytes exactly as before, including its own
    // tab of 6.
    for (size_t cut = 0; cut < bytes.size(); cut += 401) {
        CArchive ar(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
        EXPECT_THROW(target->Load(ar, 37), CArchiveException) << cut;
        ASSERT_EQ(StoreRecord(*target, 37), before) << cut;
    }
    // Even after failed loads, the selection still points into the target's own circles.
    EXPECT_EQ(target->m_Mesh[0].GetSelect(0, 0), target->m_Mesh[0].centres.GetAt(0)->GetAt(1));
}

}  // namespace cprmresulttest
