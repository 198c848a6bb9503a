// The rebuild of a case's derived data by stage reason code.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/case/CCase.h"
#include "core/case/StageReason.h"
#include "tests/core/model/CaseSamples.h"

namespace ccaserecalctest {

using namespace StageReason;

// What a rebuild step leaves behind, each made observable by undoing it before the call.
enum Mark { ZONE_KH, BLOCKS_KH, BANK_KH, FOUNDATION, COLOUR, LOADS, DAM_MODEL, SEEPAGE, FILL_RESULTS };

// Written as the design seismic coefficient before each rebuild. A step that copies the
// coefficient into zones, strata or fills leaves this distinctive value behind, and Marks reads it
// back from there.
constexpr double kKh = 0.123;
// Painted over the first block's colour of the case's own terrain, so that a colouring step shows
// by replacing it.
constexpr int32_t kJunkColour = 0x123456;
constexpr int kJunkPattern = 2;  // a pattern of every standard with a constructed seepage line

// Undo and Marks must reach the same slot: the seepage line of pattern kJunkPattern under the
// case's current standard.
CDPolyString* JunkSeepage(CCase& c) {
    return c.m_PrmCalc.GetSoakLine(c.m_PrmReference.m_nStandard, kJunkPattern);
}

// Puts the case in a state where every Mark's condition is false, so that each mark present after
// RecalcParameters was set by the rebuild itself. The pattern is switched to automatic lines so
// that the seepage step may replace the two placeholder points.
void Undo(CCase& c) {
    c.m_PrmReference.m_dKh = kKh;
    for (SOILPARAM& z : c.m_PrmSoil.m_Zone)
        z.m_dKh = UNDEF_VALUE;
    // Both the current terrain and the case's own terrain are cleared, because which of the two is
    // current depends on the terrain model. The current one is the drawn or fill terrain in the
    // detailed model, and m_Danmen in the simple one.
    CDanmenTikei* current = c.GetCurrentCaseDanmen();
    current->m_blocks.SetStratumKh(UNDEF_VALUE);
    c.m_Danmen.m_blocks.SetStratumKh(UNDEF_VALUE);
    for (tagBANK& bank : c.m_PrmBank.m_Bank)
        bank.m_Soil.m_kh = UNDEF_VALUE;
    c.m_Danmen.m_foundationLines.Init();
    // Guarded because a terrain without blocks has no first block; Marks applies the same guard.
    if (c.m_Danmen.m_blocks.GetSize() > 0) c.m_Danmen.m_blocks.GetAt(0)->m_prop.m_color = kJunkColour;
    current->m_loads[0].m_line.Init();
    c.m_PrmSection.m_Dam.SetError(L"前回");
    // 0 differs from the -1 that Marks takes as the sign that the fill results were reset.
    c.m_ResultBank[1].m_nSelect = 0;
    c.m_PrmCalc.GetPattern(c.m_PrmReference.m_nStandard, kJunkPattern)->m_nAutoLine = 1;
    CDPolyString* line = JunkSeepage(c);
    line->Init();
    // Two points far outside the section, both at height 999, make a line that no construction
    // produces. Marks counts SEEPAGE once either the point count or the first height has changed.
    line->AddNew(-999.0, 999.0, L"");
    line->AddNew(999.0, 999.0, L"");
}

// Reads back which rebuild steps ran. Each test compares this set with the exact set that its
// stage code must leave, so both a missing step and an extra step fail.
std::set<Mark> Marks(const CCase& c) {
    std::set<Mark> marks;
    const CDanmenTikei* current = c.GetCurrentCaseDanmen();
    // Only the main zone is looked at, although Undo cleared every zone.
    if (c.m_PrmSoil.m_Zone[CPrmSoil::ZONE_MAIN].m_dKh == kKh) marks.insert(ZONE_KH);
    if (current->m_blocks.GetSize() > 0 && current->m_blocks.GetAt(0)->m_prop.m_kh == kKh)
        marks.insert(BLOCKS_KH);
    // BANK_KH needs both fills, so a copy into only one of them does not count.
    if (c.m_PrmBank.m_Bank[0].m_Soil.m_kh == kKh && c.m_PrmBank.m_Bank[1].m_Soil.m_kh == kKh)
        marks.insert(BANK_KH);
    // FOUNDATION and COLOUR look at the case's own terrain whatever the model. BLOCKS_KH and LOADS
    // look at the current terrain.
    if (c.m_Danmen.m_foundationLines.GetSize() > 0) marks.insert(FOUNDATION);
    if (c.m_Danmen.m_blocks.GetSize() > 0 && c.m_Danmen.m_blocks.GetAt(0)->m_prop.m_color != kJunkColour)
        marks.insert(COLOUR);
    if (current->m_loads[0].m_line.GetSize() > 0) marks.insert(LOADS);
    // The body model counts as rebuilt once the error text written by Undo is gone.
    if (c.m_PrmSection.m_Dam.GetError() != L"前回") marks.insert(DAM_MODEL);
    const CDPolyString* line = c.m_PrmCalc.GetSoakLine(c.m_PrmReference.m_nStandard, kJunkPattern);
    // Either a new point count or a new first height means that the placeholder line was replaced.
    if (line->GetSize() != 2 || line->GetPoint(0).y != 999.0) marks.insert(SEEPAGE);
    // Undo left 0 here, so -1 can only come from the rebuild resetting the fill results.
    if (c.m_ResultBank[1].m_nSelect == -1) marks.insert(FILL_RESULTS);
    return marks;
}

// One expectation: a stage reason code and the exact set of marks it must leave on a simple-model
// sample.
struct Row {
    int code;
    std::set<Mark> simple;  // on a simple-model case
};

// Each row starts from a fresh sample, so the steps of one code cannot leak into the next row's
// result.
TEST(CCaseRecalc, EveryCodeRebuildsItsStepsOnTheSimpleModel) {
    // The terrain, polygon and fill codes share one chain of steps. Only opening the terrain
    // editor and the polygon code add the reset of the fill results.
    const std::set<Mark> section{BANK_KH, BLOCKS_KH, LOADS, DAM_MODEL, SEEPAGE};
    std::set<Mark> sectionAndFills = section;
    sectionAndFills.insert(FILL_RESULTS);
    const Row rows[] = {
        {UM_CMD_COMMON_QUAKE, {ZONE_KH, BLOCKS_KH}},
        {UM_CMD_COMMON_MODEL_SELECT, {ZONE_KH, BLOCKS_KH, LOADS, SEEPAGE}},
        {UM_CMD_SIMPLE_GROUND, {FOUNDATION, COLOUR, ZONE_KH, BLOCKS_KH, LOADS, SEEPAGE}},
        {UM_CMD_SIMPLE_DAM_TYPE, {COLOUR, ZONE_KH, BLOCKS_KH, LOADS, SEEPAGE}},
        {UM_CMD_SIMPLE_DAM_BODY, {COLOUR, ZONE_KH, BLOCKS_KH, LOADS, SEEPAGE}},
        {UM_CMD_SIMPLE_SOAK_COEF, {SEEPAGE}},
        {UM_CMD_GENERAL_CALIBRATE_OPEN, {SEEPAGE}},
        {UM_CMD_GENERAL_EDIT_TOPO_OPEN, sectionAndFills},
        {UM_CMD_GENERAL_POLYGON, sectionAndFills},
        {UM_CMD_GENERAL_EDIT_TOPO_CLOSE, section},
        {UM_CMD_GENERAL_BANK, section},
        {LOAD_CHANGED, {LOADS}},
        {0x8000 + 1000, {}},  // UM_REDRAW is no stage
        {0, {}},
    };
    // The last two rows use codes that are not stages; they must change none of the undone state.
    for (const Row& row : rows) {
        CCase c;
        case_samples::FillSimple(c, 1, 0);
        Undo(c);
        c.RecalcParameters(row.code);
        // The code is printed in hex on failure to identify the row.
        EXPECT_EQ(Marks(c), row.simple) << std::hex << row.code;
    }
}

// Under the detailed model the coefficient reaches the drawn strata and both fills, while the zone
// table keeps what Undo set.
TEST(CCaseRecalc, SeismicCoefficientGoesToTheFillsAndStrataOfTheDetailedModel) {
    CCase c;
    case_samples::FillDetailed(c, 2);
    Undo(c);
    c.RecalcParameters(UM_CMD_COMMON_QUAKE);
    EXPECT_EQ(Marks(c), (std::set<Mark>{BLOCKS_KH, BANK_KH}));
    // Every block of the drawn terrain, not only the first.
    for (int i = 0; i < c.m_PrmSection.m_DrawTikei.m_blocks.GetSize(); ++i)
        EXPECT_EQ(c.m_PrmSection.m_DrawTikei.m_blocks.GetAt(i)->m_prop.m_kh, kKh) << i;

    // The terrain editor rebuilds the equivalent body from the picked points.
    Undo(c);
    // Emptying the upstream slope line lets the last check prove that opening the terrain editor
    // rebuilt it, rather than leaving it as it was.
    c.m_PrmSection.m_Dam.m_Line[CPrmDam::LINE_UPSLOPE].Init();
    c.RecalcParameters(UM_CMD_GENERAL_EDIT_TOPO_OPEN);
    // This is the same set that the simple model gives for this code.
    EXPECT_EQ(Marks(c), (std::set<Mark>{BLOCKS_KH, BANK_KH, LOADS, DAM_MODEL, SEEPAGE, FILL_RESULTS}));
    EXPECT_GT(c.m_PrmSection.m_Dam.m_Line[CPrmDam::LINE_UPSLOPE].GetSize(), 0);
}

// ResetModify comes first, so any flag seen afterwards was raised by the rebuild.
TEST(CCaseRecalc, RebuildChangesNeitherResultsNorEditFlags) {
    CCase c;
    case_samples::FillSimple(c, 1, 0);
    c.ResetModify();
    // The sample must carry results; otherwise the check that they survive would pass without
    // proving anything.
    ASSERT_TRUE(c.m_PrmResult.m_Mesh[0].IsExistResult());
    for (int code : {UM_CMD_COMMON_MODEL_SELECT, UM_CMD_SIMPLE_GROUND, UM_CMD_GENERAL_EDIT_TOPO_OPEN}) {
        c.RecalcParameters(code);
        EXPECT_FALSE(c.IsModify()) << std::hex << code;
        EXPECT_TRUE(c.m_PrmResult.m_Mesh[0].IsExistResult()) << std::hex << code;
    }
}

TEST(CCaseRecalc, UnknownTerrainModelTouchesNoTerrainItCannotName) {
    CCase c;
    case_samples::FillSimple(c, 1, 0);
    // An unnamed model value, under which GetCurrentCaseDanmen has no terrain to return.
    c.m_PrmReference.m_nTerrainModel = 5;
    // No current terrain: the codes that work on it do nothing, and nothing fails.
    for (int code : {UM_CMD_COMMON_QUAKE, UM_CMD_COMMON_MODEL_SELECT, UM_CMD_GENERAL_EDIT_TOPO_OPEN,
                     UM_CMD_GENERAL_BANK, LOAD_CHANGED}) {
        c.RecalcParameters(code);
    }
    // The quake code copies the coefficient into the zone table on the simple model; here the zone
    // must have been left alone.
    EXPECT_NE(c.m_PrmSoil.m_Zone[CPrmSoil::ZONE_MAIN].m_dKh, c.m_PrmReference.m_dKh);
}

TEST(CCaseRecalc, DetailedCodesBuildTheSeepageOnTheSectionInForce) {
    for (int code : {UM_CMD_COMMON_MODEL_SELECT, UM_CMD_SIMPLE_SOAK_COEF, UM_CMD_GENERAL_CALIBRATE_OPEN,
                     UM_CMD_GENERAL_EDIT_TOPO_CLOSE, UM_CMD_GENERAL_BANK}) {
        CCase c;
        case_samples::FillDetailed(c, 2);
        Undo(c);
        // Undo left pattern 2 automatic with the placeholder line. Each listed code must replace
        // that line on the detailed sample.
        c.RecalcParameters(code);
        EXPECT_TRUE(Marks(c).count(SEEPAGE)) << std::hex << code;
    }
}

TEST(CCaseRecalc, SheetBodyBuildsItsSeepageWithTheKgEquivalent) {
    // The construction refuses a permeability not above 0 and marks the pattern's line failed,
    // so which of k1 and kg reached it shows in the failed marks.
    struct Row {
        double k1, kg;
        bool failed;
    };
    // In the first row k1 is negative and kg positive, and the line builds, so k1 did not reach
    // the construction. The second row swaps the signs and the line fails, so kg did reach it.
    const Row rows[] = {{-1e-6, 1e-7, false}, {1e-6, -1e-7, true}};
    for (const Row& row : rows) {
        CCase c;
        case_samples::FillSimple(c, 3, CPrmDam::TYPE_SHEET);
        c.m_PrmSoil.m_dK1 = row.k1;
        c.m_PrmSoil.m_dK2 = 1e-4;
        c.m_PrmSoil.m_dKgEq = row.kg;
        const int set = c.m_PrmReference.m_nStandard;
        // Pattern 1 is switched to automatic, so that the rebuild constructs its line.
        c.m_PrmCalc.GetPattern(set, 1)->m_nAutoLine = 1;
        // The flag is set to the opposite of the expected outcome, so it can only match if the
        // rebuild writes it.
        c.m_PrmCalc.SetSoakLineFailed(set, 1, !row.failed);
        c.RecalcParameters(UM_CMD_SIMPLE_SOAK_COEF);
        EXPECT_EQ(c.m_PrmCalc.IsSoakLineFailed(set, 1), row.failed) << row.k1 << " " << row.kg;
    }
}

}  // namespace ccaserecalctest
