/*
 * Tests how CPrmSoil hands its zone constants to a CDanmenTikei's blocks. CreateSoilParameter
 * matches a block's id key to a zone and copies that zone's constants and colour into the block,
 * keeping the key. SetSoilColor copies the colour only. SetSoilParamKh writes one kh into every
 * zone and every block. Numbered gives each field of each zone its own value, so a wrong zone or
 * field shows.
 */
#include <gtest/gtest.h>

#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmSoil.h"

namespace cprmsoilblockstest {

// Adds a block with the given id and a closed three-corner outline; its constants keep their
// defaults.
void AddKeyedBlock(CDanmenTikei& t, const wchar_t* key) {
    CSpBlock block;
    block.m_prop.m_id = key;
    for (CDPoint p : {CDPoint(0, 0), CDPoint(1, 0), CDPoint(1, 1), CDPoint(0, 0)})
        block.m_outline.AddNew(p);
    t.m_blocks.AddBlock(&block);
}

CPrmSoil Numbered() {
    CPrmSoil s;
    for (int i = 0; i < CPrmSoil::ZONE_COUNT; ++i) {
        SOILPARAM& z = s.m_Zone[i];
        // Zone i's fields are 100 × (i + 1) plus an offset per field; zone 2's γt, for example, is
        // 301.
        const double b = 100.0 * (i + 1);
        z.m_strName = L"土" + std::to_wstring(i);
        z.m_dGammaT = b + 1;
        z.m_dGammaSat = b + 2;
        z.m_dCDash = b + 3;
        z.m_dC = b + 4;
        z.m_dPhiDash = b + 5;
        z.m_dPhi = b + 6;
        z.m_dKh = b + 7;
        z.m_dK = b + 8;
        z.m_dBeta = b + 9;
        z.m_nLiquid = i % 2;
        z.m_dRL = b + 10;
        z.m_dFL = b + 11;
        z.m_dLu = b + 12;
        z.m_dLiquid4 = b + 13;
    }
    return s;
}

// Compares the block's constants with the zone's, field by field; colour is checked on its own.
void ExpectZone(const CStratumProp& p, const SOILPARAM& z) {
    EXPECT_EQ(p.m_soilName, z.m_strName);
    EXPECT_EQ(p.m_gammaT, z.m_dGammaT);
    EXPECT_EQ(p.m_gammaSat, z.m_dGammaSat);
    EXPECT_EQ(p.m_cDash, z.m_dCDash);
    EXPECT_EQ(p.m_c, z.m_dC);
    EXPECT_EQ(p.m_phiDash, z.m_dPhiDash);
    EXPECT_EQ(p.m_phi, z.m_dPhi);
    EXPECT_EQ(p.m_kh, z.m_dKh);
    EXPECT_EQ(p.m_beta, z.m_dBeta);
    EXPECT_EQ(p.m_liquefy, z.m_nLiquid);
    EXPECT_EQ(p.m_rl, z.m_dRL);
    EXPECT_EQ(p.m_fl, z.m_dFL);
    EXPECT_EQ(p.m_lu, z.m_dLu);
    EXPECT_EQ(p.m_liquid4, z.m_dLiquid4);
}

TEST(CPrmSoilBlocks, ConstantsGoToTheBlocksByKey) {
    CDanmenTikei t;
    const wchar_t* keys[] = {L"TEITAI_MAIN", L"TEITAI_MAINR", L"TEITAI_LEFT",   L"DODAI1R",
                             L"DODAI2",      L"DODAI3",       L"USERSTRA000001"};
    for (const wchar_t* k : keys)
        AddKeyedBlock(t, k);
    CPrmSoil s = Numbered();
    s.m_Zone[CPrmSoil::ZONE_DODAI3].m_nColor = UNDEF_INT;
    s.CreateSoilParameter(&t);  // no CUTWATER block: skipped

    // TEITAI_MAIN and TEITAI_MAINR both take zone 0. TEITAI_LEFT takes zone 1, and DODAI1R, DODAI2
    // and DODAI3 take zones 6, 7 and 8.
    const int zones[] = {0, 0, 1, 6, 7, 8};
    for (int i = 0; i < 6; ++i) {
        const CSpBlock* b = t.m_blocks.GetAt(i);
        ExpectZone(b->m_prop, s.m_Zone[zones[i]]);
        EXPECT_EQ(b->m_prop.m_id, keys[i]);  // the key stays
    }
    EXPECT_EQ(t.m_blocks.GetAt(0)->m_prop.m_color, s.m_Zone[0].m_nColor);
    // An undefined zone colour reaches the block as white.
    EXPECT_EQ(t.m_blocks.GetAt(5)->m_prop.m_color, CStratumProp::COLOR_WHITE);
    // A block of another key is left alone.
    EXPECT_EQ(t.m_blocks.GetAt(6)->m_prop.m_gammaT, UNDEF_VALUE);
    EXPECT_TRUE(t.m_blocks.GetAt(6)->m_prop.m_soilName.empty());
}

TEST(CPrmSoilBlocks, ColourAlone) {
    CDanmenTikei t;
    AddKeyedBlock(t, L"CUTWATER");
    AddKeyedBlock(t, L"BLOCK1");
    CPrmSoil s = Numbered();
    s.m_Zone[CPrmSoil::ZONE_BLOCK1].m_nColor = UNDEF_INT;
    s.SetSoilColor(&t);
    // Numbered leaves the colours alone, so the cutwater block gets the zone's default colour but
    // no constants.
    EXPECT_EQ(t.m_blocks.GetAt(0)->m_prop.m_color, CPrmSoil::GetDefaultColor(CPrmSoil::ZONE_CUTWATER));
    EXPECT_EQ(t.m_blocks.GetAt(1)->m_prop.m_color, CStratumProp::COLOR_WHITE);
    EXPECT_EQ(t.m_blocks.GetAt(0)->m_prop.m_gammaT, UNDEF_VALUE);

    // A null block or a zone index of 9 or −1 is ignored without failing.
    s.SetSoilColor(3, nullptr);
    s.CreateSoilParameter(3, nullptr);
    CSpBlock b;
    s.CreateSoilParameter(9, &b);  // no such zone
    s.CreateSoilParameter(-1, &b);
    EXPECT_EQ(b.m_prop.m_gammaT, UNDEF_VALUE);
    s.CreateSoilParameter(4, &b);
    ExpectZone(b.m_prop, s.m_Zone[4]);
}

TEST(CPrmSoilBlocks, SeismicCoefficientEverywhere) {
    CDanmenTikei t;
    AddKeyedBlock(t, L"TEITAI_MAIN");
    AddKeyedBlock(t, L"USERSTRA000001");
    CPrmSoil s = Numbered();
    // The user-keyed block also gets kh, although CreateSoilParameter leaves it alone.
    s.SetSoilParamKh(0.18, &t);
    for (const SOILPARAM& z : s.m_Zone)
        EXPECT_EQ(z.m_dKh, 0.18);
    EXPECT_EQ(t.m_blocks.GetAt(0)->m_prop.m_kh, 0.18);
    EXPECT_EQ(t.m_blocks.GetAt(1)->m_prop.m_kh, 0.18);
    // With no terrain, only the zones change.
    s.SetSoilParamKh(0.2, nullptr);
    EXPECT_EQ(s.m_Zone[8].m_dKh, 0.2);
}

}  // namespace cprmsoilblockstest
