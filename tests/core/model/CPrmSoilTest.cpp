/*
 * Tests CPrmSoil, its global options and coefficients plus ZONE_COUNT zones of soil constants. The
 * tests cover defaults, the layout across versions and the values older versions fill in,
 * all-or-nothing loading and Copy/IsSame. They also check how SetSoilParamUse switches zones, and
 * the messages from IsValidSoilPara and IsValidLiquid. Sample and Numbered-style values make every
 * field distinct, so a swapped or missing field fails a comparison.
 */
#include "core/model/CPrmSoil.h"

#include <gtest/gtest.h>

#include "tests/core/model/RecordArchiveHelpers.h"

namespace cprmsoiltest {

// Every value distinct, so that a swapped field shows.
CPrmSoil Sample() {
    CPrmSoil s;
    s.m_nTotalStress = 1;
    s.m_nBeta = 1;
    s.m_dK1 = 1e-6;
    s.m_dK2 = 2e-5;
    s.m_dKg = 3e-9;
    s.m_dKgEq = 4e-8;
    for (int i = 0; i < CPrmSoil::ZONE_COUNT; ++i) {
        SOILPARAM& z = s.m_Zone[i];
        const double b = 100.0 * (i + 1);
        // Alternating use flags let the round trip check them as well.
        z.m_nUse = i % 2;
        z.m_strName = L"土質" + std::to_wstring(i);
        z.m_dGammaT = b + 1;
        z.m_dGammaSat = b + 2;
        z.m_dCDash = b + 3;
        z.m_dC = b + 4;
        z.m_dPhiDash = b + 5;
        z.m_dPhi = b + 6;
        z.m_dKh = b + 7;
        z.m_dK = b + 8;
        z.m_dBeta = b + 9;
        z.m_nLiquid = 1;
        z.m_dRL = b + 10;
        z.m_dFL = b + 11;
        z.m_dLu = b + 12;
        z.m_dLiquid4 = b + 13;
    }
    return s;
}

// The layout written field by field, in the stored (pairwise) strength order.
std::vector<uint8_t> HandWritten(const CPrmSoil& s, int version) {
    CArchive w;
    // The options come from version 5 and k1/k2 from 7. The kg pair comes from 28, the FL value
    // per zone from 8, and Lu with the fourth liquefaction value from 11.
    if (version >= 5) w << int32_t(s.m_nTotalStress) << int32_t(s.m_nBeta);
    if (version >= 7) w << s.m_dK1 << s.m_dK2;
    if (version >= 28) w << s.m_dKg << s.m_dKgEq;
    for (const SOILPARAM& z : s.m_Zone) {
        w << int32_t(z.m_nUse) << z.m_strName << int32_t(z.m_nColor);
        // C' is stored before φ', then C before φ, which differs from the member order.
        w << z.m_dGammaT << z.m_dGammaSat << z.m_dCDash << z.m_dPhiDash << z.m_dC << z.m_dPhi;
        w << z.m_dKh << z.m_dK << z.m_dBeta << int32_t(z.m_nLiquid) << z.m_dRL;
        if (version >= 8) w << z.m_dFL;
        if (version >= 11) w << z.m_dLu << z.m_dLiquid4;
    }
    return w.GetBuffer();
}

TEST(CPrmSoil, Defaults) {
    CPrmSoil s;
    // The expected default colour for each zone index; zones 1 and 2 share one.
    const int colors[] = {0x66CCFF, 0x50A7FF, 0x50A7FF, 0x0064D2, 0xE0E0E0,
                          0x808080, 0xA0FFA0, 0x00FF00, 0x00C000};
    for (int i = 0; i < CPrmSoil::ZONE_COUNT; ++i) {
        EXPECT_EQ(s.m_Zone[i].m_nColor, colors[i]) << i;
        EXPECT_EQ(s.m_Zone[i].m_nUse, 1);
        EXPECT_EQ(s.m_Zone[i].m_nLiquid, 0);
        EXPECT_EQ(s.m_Zone[i].m_dGammaT, UNDEF_VALUE);
    }
    EXPECT_EQ(s.m_dK1, UNDEF_VALUE);
    // A fresh set fails IsValid because its constants are undefined.
    EXPECT_FALSE(s.IsValid());
}

TEST(CPrmSoil, StoredLayoutByVersion) {
    const CPrmSoil s = Sample();
    for (int version : {4, 5, 7, 8, 11, 27, 28, 37}) {
        const std::vector<uint8_t> bytes = HandWritten(s, version);
        EXPECT_EQ(StoreRecord(s, version), bytes) << version;
        CPrmSoil back;
        LoadRecord(back, bytes, version);
        // What the version lacks keeps the fresh values.
        CPrmSoil expected = s;
        const CPrmSoil fresh;
        if (version < 5) {
            expected.m_nTotalStress = fresh.m_nTotalStress;
            expected.m_nBeta = fresh.m_nBeta;
        }
        if (version < 7) {
            // Before version 7, k1 is taken from the cutwater zone's k and k2 from the main zone's
            // k.
            expected.m_dK1 = s.m_Zone[CPrmSoil::ZONE_CUTWATER].m_dK;
            expected.m_dK2 = s.m_Zone[CPrmSoil::ZONE_MAIN].m_dK;
        }
        if (version < 28) {
            expected.m_dKg = UNDEF_VALUE;
            expected.m_dKgEq = UNDEF_VALUE;
        }
        for (SOILPARAM& z : expected.m_Zone) {
            if (version < 8) z.m_dFL = UNDEF_VALUE;
            if (version < 11) z.m_dLu = z.m_dLiquid4 = UNDEF_VALUE;
        }
        EXPECT_TRUE(back.IsSame(&expected)) << version;
    }
}

TEST(CPrmSoil, StrengthPairsAreStoredNormalFirst) {
    CPrmSoil s;
    SOILPARAM& z = s.m_Zone[0];
    z.m_dCDash = 11;
    z.m_dC = 22;
    z.m_dPhiDash = 33;
    z.m_dPhi = 44;
    const std::vector<uint8_t> bytes = StoreRecord(s, 37);
    CArchive ar(bytes);
    int32_t i32;
    double d;
    std::wstring text;
    ar >> i32 >> i32 >> d >> d >> d >> d;  // options, k1, k2, kg, kg equivalent
    ar >> i32 >> text >> i32 >> d >> d;    // use, name, colour, γt, γsat
    double strength[4];
    for (double& v : strength)
        ar >> v;
    EXPECT_EQ(strength[0], 11);  // C'
    EXPECT_EQ(strength[1], 33);  // φ'
    EXPECT_EQ(strength[2], 22);  // C
    EXPECT_EQ(strength[3], 44);  // φ
}

TEST(CPrmSoil, TruncatedLoadChangesNothing) {
    std::vector<uint8_t> bytes = StoreRecord(Sample(), 37);
    // Half the bytes end the data inside the zones, and the set must stay fresh.
    bytes.resize(bytes.size() / 2);
    CPrmSoil s;
    CArchive ar(bytes);
    EXPECT_THROW(s.Load(ar, 37), CArchiveException);
    const CPrmSoil fresh;
    EXPECT_TRUE(s.IsSame(&fresh));
}

TEST(CPrmSoil, CopyAndIsSame) {
    const CPrmSoil s = Sample();
    CPrmSoil c;
    c.SetModify();
    c.Copy(&s);
    EXPECT_TRUE(c.IsModify());
    EXPECT_TRUE(c.IsSame(&s));
    double SOILPARAM::*reals[] = {&SOILPARAM::m_dGammaT, &SOILPARAM::m_dGammaSat, &SOILPARAM::m_dCDash,
                                  &SOILPARAM::m_dC,      &SOILPARAM::m_dPhiDash,  &SOILPARAM::m_dPhi,
                                  &SOILPARAM::m_dKh,     &SOILPARAM::m_dK,        &SOILPARAM::m_dBeta,
                                  &SOILPARAM::m_dRL,     &SOILPARAM::m_dFL,       &SOILPARAM::m_dLu,
                                  &SOILPARAM::m_dLiquid4};
    for (auto field : reals) {
        c.Copy(&s);
        // A change of 1e-9 in any real field of the last zone must be seen, so every field takes
        // part in the comparison.
        c.m_Zone[8].*field += 1e-9;
        EXPECT_FALSE(c.IsSame(&s));
    }
    c.Copy(&s);
    // A full-width digit differs from the stored "4".
    c.m_Zone[4].m_strName = L"土質４";
    EXPECT_FALSE(c.IsSame(&s));
    c.Copy(&s);
    c.m_dKgEq = 0;
    EXPECT_FALSE(c.IsSame(&s));
}

// γt, γsat, C' and φ' are enough for a used zone to pass IsValid under the default options.
void Fill(SOILPARAM& z) {
    z.m_dGammaT = 18;
    z.m_dGammaSat = 19;
    z.m_dCDash = 10;
    z.m_dPhiDash = 25;
}

TEST(CPrmSoil, UseFlagsFollowTheBody) {
    CPrmSoil s;
    // The last argument controls zones 6 to 8. A count of 1 switches on zone 6 alone, 2 adds zone
    // 7 and 5 adds zone 8. Zones 0 to 5 follow the first argument and the three flags.
    s.SetSoilParamUse(0, false, false, false, 1);
    for (int i = 0; i < CPrmSoil::ZONE_COUNT; ++i)
        EXPECT_EQ(s.m_Zone[i].m_nUse, (i == 0 || i == 6) ? 1 : 0) << i;
    Fill(s.m_Zone[0]);
    EXPECT_FALSE(s.IsValid());
    Fill(s.m_Zone[6]);
    EXPECT_TRUE(s.IsValid());

    s.SetSoilParamUse(3, true, true, true, 2);
    const int type3[] = {1, 0, 1, 0, 1, 1, 1, 1, 0};
    for (int i = 0; i < CPrmSoil::ZONE_COUNT; ++i)
        EXPECT_EQ(s.m_Zone[i].m_nUse, type3[i]) << i;
    s.SetSoilParamUse(1, true, false, true, 5);
    const int type1[] = {1, 1, 0, 1, 1, 1, 1, 1, 1};
    for (int i = 0; i < CPrmSoil::ZONE_COUNT; ++i)
        EXPECT_EQ(s.m_Zone[i].m_nUse, type1[i]) << i;
    // A count of 0 behaves like 1, so zones 7 and 8 go off.
    s.SetSoilParamUse(2, true, true, true, 0);  // below 1 counts as 1
    EXPECT_EQ(s.m_Zone[7].m_nUse, 0);
    EXPECT_EQ(s.m_Zone[8].m_nUse, 0);
}

TEST(CPrmSoil, ValiditySoilPara) {
    CPrmSoil s;
    s.SetSoilParamUse(0, false, false, false, 1);
    s.m_Zone[0].m_strName = L"ランダム土";
    s.m_Zone[6].m_strName = L"砂礫";
    Fill(s.m_Zone[0]);
    std::wstring text = L"old";
    // The first used zone lacking constants is reported by name, and the old text is overwritten.
    EXPECT_FALSE(s.IsValidSoilPara(0, text));
    EXPECT_EQ(text, L"砂礫");
    Fill(s.m_Zone[6]);
    EXPECT_TRUE(s.IsValidSoilPara(0, text));
    // On success the text is cleared.
    EXPECT_TRUE(text.empty());

    // Standard 1 ignores the total-stress option; the β check names its setting.
    s.m_nTotalStress = 1;
    EXPECT_TRUE(s.IsValidSoilPara(1, text));
    EXPECT_FALSE(s.IsValid());
    s.m_nBeta = 1;
    EXPECT_FALSE(s.IsValidSoilPara(1, text));
    // The text names the β setting rather than a zone.
    EXPECT_EQ(text, L"建設直後の設定");

    // Standard 0 with both options: the completion check, not the β check.
    EXPECT_FALSE(s.IsValidSoilPara(0, text));
    EXPECT_EQ(text, L"完成直後の設定");
    for (int i : {0, 6}) {
        // The second pair of strengths is added to both used zones.
        s.m_Zone[i].m_dC = 5;
        s.m_Zone[i].m_dPhi = 20;
    }
    EXPECT_TRUE(s.IsValidSoilPara(0, text));
    EXPECT_TRUE(s.IsValidSoilPara(2, text));
    EXPECT_FALSE(s.IsValid());  // β missing
    s.m_Zone[0].m_dBeta = 10;
    s.m_Zone[6].m_dBeta = 10;
    EXPECT_TRUE(s.IsValid());
    s.m_nTotalStress = 0;
    s.m_Zone[6].m_dBeta = UNDEF_VALUE;
    // For standard 2, a β missing in a used zone reports the completion setting.
    EXPECT_FALSE(s.IsValidSoilPara(2, text));
    EXPECT_EQ(text, L"完成直後の設定");
}

TEST(CPrmSoil, LiquidValues) {
    CPrmSoil s;
    s.SetSoilParamUse(0, false, false, false, 1);
    // With no used zone marked as liquefiable, every method passes, even out-of-range ones.
    for (int method = -1; method <= 3; ++method)
        EXPECT_TRUE(s.IsValidLiquid(method));
    s.m_Zone[6].m_nLiquid = 1;
    // Unused zones are skipped even when they are marked.
    s.m_Zone[2].m_nLiquid = 1;  // not in use
    EXPECT_FALSE(s.IsValidLiquid(0));
    EXPECT_FALSE(s.IsValidLiquid(1));
    EXPECT_FALSE(s.IsValidLiquid(2));
    EXPECT_TRUE(s.IsValidLiquid(3));
    s.m_Zone[6].m_dFL = 0.9;
    // FL alone satisfies method 1, while method 0 still fails.
    EXPECT_TRUE(s.IsValidLiquid(1));
    EXPECT_FALSE(s.IsValidLiquid(0));
}

}  // namespace cprmsoiltest
