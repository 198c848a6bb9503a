// Cases read from older documents: each upgrade step at its threshold and one version above it.
// The bodies are written by hand with each record's own stored form of that version.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/case/CCase.h"
#include "tests/core/model/CaseSamples.h"
#include "tests/core/model/RecordArchiveHelpers.h"

namespace ccaseupgradetest {

// Stores the source in the form of an older version and loads it as that version, so each upgrade
// step in Load runs on real stored bytes. The whole buffer must be consumed.
std::unique_ptr<CCase> ReadAs(const CCase& source, int version) {
    const std::vector<uint8_t> bytes = StoreRecord(source, version);
    auto c = std::make_unique<CCase>();
    CArchive ar(bytes);
    c->Load(ar, version, true);
    EXPECT_EQ(ar.GetRemaining(), 0u);
    return c;
}

std::unique_ptr<CCase> Simple(int bodyType = 0) {
    auto c = std::make_unique<CCase>();
    case_samples::FillSimple(*c, 3, bodyType);  // standard 0
    return c;
}

// True when no pattern of any standard builds its seepage line automatically.
bool AllAutoLinesOff(const CCase& c) {
    for (int set = 0; set < CPrmCalc::SET_COUNT; ++set) {
        for (int i = 0; i < CPrmCalc::GetPatternCount(set); ++i) {
            if (c.m_PrmCalc.GetPattern(set, i)->m_nAutoLine != 0) return false;
        }
    }
    return true;
}

// At the current version no upgrade runs: values that older steps reset or renumber come back
// unchanged.
TEST(CCaseUpgrade, CurrentVersionRunsNoStep) {
    auto source = Simple(3);
    source->m_PrmCalc.GetPatternLiquid(0)->m_nNormal = 1;
    source->m_PrmResult.m_nSort[4][0] = 7;
    const auto back = ReadAs(*source, 37);
    EXPECT_EQ(back->m_nLoadNotice, 0);
    EXPECT_EQ(back->m_PrmCalc.GetPatternLiquid(0)->m_nNormal, 1);
    EXPECT_EQ(back->m_PrmResult.m_nSort[4][0], 7);
    // 1 here, the value that LiquefactionOptionResetUpToVersion20 shows being reset to 0 for older
    // bodies.
    EXPECT_EQ(back->m_PrmCalc.m_nLiquidUpper, 1);
    EXPECT_FALSE(AllAutoLinesOff(*back));
}

TEST(CCaseUpgrade, BodyLinesRebuiltUpToVersion4) {
    auto points = [](const CCase& c) {
        int n = 0;
        for (const CDPoly& line : c.m_PrmDam.m_Line)
            n += line.GetSize();
        return n;
    };
    for (int version : {4, 5}) {
        auto c = Simple(0);
        ASSERT_GT(points(*c), 0);
        for (CDPoly& line : c->m_PrmDam.m_Line)
            line.Init();
        // Called directly on a case whose body lines were just emptied. At version 4 it rebuilds
        // them; at version 5 it leaves them empty.
        c->FollowLowVersionsData(version);
        if (version == 4)
            EXPECT_GT(points(*c), 0);
        else
            EXPECT_EQ(points(*c), 0);
    }
    // A document before version 7 holds no terrain model: its cases keep the detailed model of a
    // fresh case, so the simple model's lines are left as read.
    auto source = Simple(0);
    for (CDPoly& line : source->m_PrmDam.m_Line)
        line.Init();
    const auto v4 = ReadAs(*source, 4);
    EXPECT_EQ(v4->m_PrmReference.m_nTerrainModel, CPrmReference::MODEL_DETAIL);
    EXPECT_EQ(points(*v4), 0);
}

TEST(CCaseUpgrade, LoadsLaidUpToVersion11) {
    auto source = Simple(0);
    // Loads are emptied in both the terrain and the result snapshot, so any load line present
    // after reading was laid by the upgrade.
    for (CSpLoad& l : source->m_Danmen.m_loads)
        l.Init();
    for (CSpLoad& l : source->m_PrmResult.m_Tikei.m_loads)
        l.Init();
    const auto v11 = ReadAs(*source, 11);
    EXPECT_GT(v11->m_Danmen.m_loads[0].m_line.GetSize(), 0);
    EXPECT_GT(v11->m_PrmResult.m_Tikei.m_loads[0].m_line.GetSize(), 0);
    EXPECT_EQ(v11->m_Danmen.m_loads[0].m_load.q, 13.0);
    const auto v12 = ReadAs(*source, 12);
    // From version 12 the loads are read as stored, empty here.
    EXPECT_EQ(v12->m_Danmen.m_loads[0].m_line.GetSize(), 0);
    EXPECT_EQ(v12->m_PrmResult.m_Tikei.m_loads[0].m_line.GetSize(), 0);
}

TEST(CCaseUpgrade, SnapshotConditionsUpToVersion14) {
    auto source = Simple(0);
    source->m_PrmResult.m_Calc.m_dGammaW = 10.0;
    // Up to version 14 the snapshot's water unit weight is reset to 9.81, whatever was stored.
    EXPECT_EQ(ReadAs(*source, 14)->m_PrmResult.m_Calc.m_dGammaW, 9.81);
    EXPECT_EQ(ReadAs(*source, 15)->m_PrmResult.m_Calc.m_dGammaW, 10.0);
}

TEST(CCaseUpgrade, SurfaceWallLinesByHandUpToVersion16) {
    // Body type 3 has its automatic lines switched off up to version 16, while body type 0 keeps
    // them at that version.
    EXPECT_TRUE(AllAutoLinesOff(*ReadAs(*Simple(3), 16)));
    EXPECT_FALSE(AllAutoLinesOff(*ReadAs(*Simple(3), 17)));
    EXPECT_FALSE(AllAutoLinesOff(*ReadAs(*Simple(0), 16)));
}

TEST(CCaseUpgrade, FilledTerrainTakesTheConstantsAtVersion18Only) {
    auto source = std::make_unique<CCase>();
    case_samples::FillDetailed(*source, 2);
    CPrmSection& s = source->m_PrmSection;
    ASSERT_GT(s.m_DrawTikei.m_blocks.GetSize(), 0);
    // The drawn and fill strata differ in unit weight, so the test can tell which value the fill
    // terrain holds after loading. Only version 18 copies the drawn constants over.
    s.m_DrawTikei.m_blocks.GetAt(0)->m_prop.m_gammaT = 19.5;
    s.m_FillTikei.Copy(&s.m_DrawTikei);
    s.m_FillTikei.m_blocks.GetAt(0)->m_prop.m_gammaT = 17.0;
    for (int version : {17, 18, 19}) {
        const auto back = ReadAs(*source, version);
        EXPECT_EQ(back->m_PrmSection.m_FillTikei.m_blocks.GetAt(0)->m_prop.m_gammaT,
                  version == 18 ? 19.5 : 17.0)
            << version;
    }
}

TEST(CCaseUpgrade, LiquefactionUpToVersion19) {
    auto source = Simple(0);
    for (int set = 0; set < 3; ++set) {
        source->m_PrmCalc.GetPatternLiquid(set)->m_nNormal = 1;
        source->m_PrmCalc.GetPatternLiquid(set)->m_nQuake = 1;
    }
    // Display choices of the three liquefaction patterns (pairs 4, 8 and 15) and of another one.
    source->m_PrmResult.m_nSort[4][0] = 7;
    source->m_PrmResult.m_nSort[8][0] = 9;
    source->m_PrmResult.m_nSort[15][0] = 3;
    source->m_PrmResult.m_nSort[0][0] = 8;

    // At version 19, patterns with a normal calculation are switched to quake mode 2, the notice
    // is raised and all three meshes are cleared.
    const auto v19 = ReadAs(*source, 19);
    for (int set = 0; set < 3; ++set) {
        EXPECT_EQ(v19->m_PrmCalc.GetPatternLiquid(set)->m_nNormal, 0) << set;
        EXPECT_EQ(v19->m_PrmCalc.GetPatternLiquid(set)->m_nQuake, 2) << set;
    }
    EXPECT_EQ(v19->m_nLoadNotice, CCase::NOTICE_LIQUID_CLEARED);
    for (int set = 0; set < 3; ++set)
        EXPECT_EQ(v19->m_PrmResult.m_Mesh[set].centres.GetSize(), 0) << set;
    // Pairs 4 and 8 gain 3 (7 becomes 10, 9 becomes 12), while pairs 15 and 0 keep their choices.
    EXPECT_EQ(v19->m_PrmResult.m_nSort[4][0], 10);
    EXPECT_EQ(v19->m_PrmResult.m_nSort[8][0], 12);
    EXPECT_EQ(v19->m_PrmResult.m_nSort[15][0], 3);
    EXPECT_EQ(v19->m_PrmResult.m_nSort[0][0], 8);

    // From version 20 nothing in this step changes.
    const auto v20 = ReadAs(*source, 20);
    EXPECT_EQ(v20->m_PrmCalc.GetPatternLiquid(1)->m_nNormal, 1);
    EXPECT_EQ(v20->m_nLoadNotice, 0);
    EXPECT_EQ(v20->m_PrmResult.m_Mesh[0].centres.GetSize(), 2);
    EXPECT_EQ(v20->m_PrmResult.m_nSort[4][0], 7);

    // Without the normal calculation of set 0 the results stay; the choices are renumbered.
    source->m_PrmCalc.GetPatternLiquid(0)->m_nNormal = 0;
    const auto kept = ReadAs(*source, 19);
    EXPECT_EQ(kept->m_nLoadNotice, 0);
    EXPECT_EQ(kept->m_PrmCalc.GetPatternLiquid(1)->m_nNormal, 1);
    EXPECT_EQ(kept->m_PrmResult.m_Mesh[0].centres.GetSize(), 2);
    // The renumbering runs whether or not the results were cleared: 7 still becomes 10.
    EXPECT_EQ(kept->m_PrmResult.m_nSort[4][0], 10);
}

TEST(CCaseUpgrade, LiquefactionOptionResetUpToVersion20) {
    const auto source = Simple(0);
    EXPECT_EQ(ReadAs(*source, 20)->m_PrmCalc.m_nLiquidUpper, 0);
    EXPECT_EQ(ReadAs(*source, 21)->m_PrmCalc.m_nLiquidUpper, 1);
}

}  // namespace ccaseupgradetest
