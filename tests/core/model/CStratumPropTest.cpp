/*
 * Tests CStratumProp, a property record, starting with its defaults after Init and its round trip
 * through the archive. It compares the byte layout each archive version writes against
 * hand-written streams, and checks that reserved fields are discarded and that a truncated record
 * raises an error. It also checks field-by-field comparison, validity under the four switches of
 * IsValid, and the mapping from fixed identifiers to display names.
 */
#include <gtest/gtest.h>

#include "core/model/CStratumProp.h"
#include "platform/Archive.h"

namespace cstratumproptest {

// The version-gated fields m_fl, m_lu, m_liquid4 and m_improve get values unlike their defaults,
// so a field skipped for some version shows up after loading.
CStratumProp SampleProp() {
    CStratumProp p;
    p.m_name = L"地層1";
    p.m_soilName = L"砂質土";
    p.m_color = 0x00336699;
    p.m_id = L"USERSTRA000001";
    p.m_gammaT = 18.0;
    p.m_gammaSat = 19.5;
    p.m_phi = 30.0;
    p.m_c = 5.0;
    p.m_phiDash = 32.0;
    p.m_cDash = 4.0;
    p.m_kh = 0.15;
    p.m_beta = 20.0;
    p.m_liquefy = 1;
    p.m_rl = 0.25;
    p.m_fl = 0.9;
    p.m_lu = 0.4;
    p.m_liquid4 = 0.7;
    p.m_improve = 1;
    p.m_remark = L"備考";
    return p;
}

// The fields common to every version, written by hand.
void WriteHead(CArchive& ar, const CStratumProp& p) {
    ar << p.m_name << p.m_soilName << p.m_color << p.m_id;
    ar << p.m_gammaT << p.m_gammaSat << p.m_phi << p.m_c << p.m_phiDash << p.m_cDash << p.m_kh << p.m_beta;
    ar << p.m_liquefy << p.m_rl;
}

CStratumProp LoadBytes(const std::vector<uint8_t>& bytes, int version) {
    CArchive ar(bytes);
    CStratumProp p;
    p.Load(ar, version);
    // Each record must use up the stream exactly, so a field added or dropped for a version fails
    // here.
    EXPECT_EQ(ar.GetRemaining(), 0u) << "version " << version;
    return p;
}

TEST(CStratumProp, Defaults) {
    CStratumProp p = SampleProp();
    // Init empties the strings checked here, sets the colour to white, the checked reals to
    // UNDEF_VALUE and both switches to 0; a freshly constructed object compares equal, so
    // construction and Init agree.
    p.Init();
    EXPECT_TRUE(p.m_name.empty());
    EXPECT_TRUE(p.m_id.empty());
    EXPECT_EQ(p.m_color, 0x00FFFFFF);
    EXPECT_EQ(p.m_gammaT, UNDEF_VALUE);
    EXPECT_EQ(p.m_liquid4, UNDEF_VALUE);
    EXPECT_EQ(p.m_liquefy, 0);
    EXPECT_EQ(p.m_improve, 0);
    const CStratumProp fresh;
    EXPECT_TRUE(p.IsSame(&fresh));
}

TEST(CStratumProp, RoundTripCurrentVersion) {
    const CStratumProp p = SampleProp();
    CArchive out;
    p.Store(out, 37);
    CStratumProp back = LoadBytes(out.GetBuffer(), 37);
    EXPECT_TRUE(back.IsSame(&p));
}

TEST(CStratumProp, VersionGatesMatchHandWrittenLayouts) {
    const CStratumProp p = SampleProp();
    struct Gate {
        int version;
        bool fl, lu, oldImprove, reservedReals, improve;
    } gates[] = {
        {7, false, false, false, false, false}, {8, true, false, false, false, false},
        {10, true, false, false, false, false}, {11, true, true, false, false, false},
        {25, true, true, false, false, false},  {26, true, true, true, false, false},
        {27, true, true, true, true, false},    {28, true, true, true, true, false},
        {30, true, true, true, true, false},    {31, true, true, false, false, true},
    };
    // After the common head, versions 8 and later add m_fl, and 11 and later add m_lu and
    // m_liquid4. Versions 26 to 30 add m_improve and an int32 zero, and 27 to 30 also add four
    // zero reals. From 31 only m_improve remains before the remark.
    for (const Gate& g : gates) {
        CArchive hand;
        WriteHead(hand, p);
        if (g.fl) hand << p.m_fl;
        if (g.lu) hand << p.m_lu << p.m_liquid4;
        if (g.oldImprove) hand << p.m_improve << int32_t(0);
        if (g.reservedReals) hand << 0.0 << 0.0 << 0.0 << 0.0;
        if (g.improve) hand << p.m_improve;
        hand << p.m_remark;

        CArchive stored;
        p.Store(stored, g.version);
        EXPECT_EQ(stored.GetBuffer(), hand.GetBuffer()) << "version " << g.version;

        CStratumProp back = LoadBytes(hand.GetBuffer(), g.version);
        EXPECT_EQ(back.m_remark, p.m_remark) << "version " << g.version;
        EXPECT_EQ(back.m_rl, p.m_rl);
        // Fields absent from a version's layout keep their defaults: UNDEF_VALUE for the reals and
        // 0 for m_improve.
        EXPECT_EQ(back.m_fl, g.fl ? p.m_fl : UNDEF_VALUE) << "version " << g.version;
        EXPECT_EQ(back.m_lu, g.lu ? p.m_lu : UNDEF_VALUE) << "version " << g.version;
        EXPECT_EQ(back.m_liquid4, g.lu ? p.m_liquid4 : UNDEF_VALUE) << "version " << g.version;
        EXPECT_EQ(back.m_improve, (g.oldImprove || g.improve) ? 1 : 0) << "version " << g.version;
    }
}

TEST(CStratumProp, ReservedFieldsAreDiscarded) {
    // A version-28 record whose reserved fields hold junk still loads the flag and the remark.
    const CStratumProp p = SampleProp();
    CArchive hand;
    WriteHead(hand, p);
    // In the version-28 layout the int32 1 lands in m_improve, while 77 and the reals 1.0 to 4.0
    // fill slots that Load reads past.
    hand << p.m_fl << p.m_lu << p.m_liquid4 << int32_t(1) << int32_t(77) << 1.0 << 2.0 << 3.0 << 4.0
         << std::wstring(L"メモ");
    CStratumProp back = LoadBytes(hand.GetBuffer(), 28);
    EXPECT_EQ(back.m_improve, 1);
    EXPECT_EQ(back.m_remark, L"メモ");
}

TEST(CStratumProp, TruncatedRecordRaises) {
    CArchive out;
    SampleProp().Store(out, 31);
    std::vector<uint8_t> bytes = out.GetBuffer();
    // Cutting three bytes leaves the last field incomplete, so Load throws instead of returning a
    // partial record.
    bytes.resize(bytes.size() - 3);
    CArchive ar(bytes);
    CStratumProp p;
    EXPECT_THROW(p.Load(ar, 31), CArchiveException);
}

TEST(CStratumProp, CopyAndIsSame) {
    const CStratumProp p = SampleProp();
    CStratumProp q;
    q.Copy(&p);
    EXPECT_TRUE(q.IsSame(&p));
    CStratumProp r(p);
    EXPECT_TRUE(r.IsSame(&p));
    EXPECT_FALSE(q.IsSame(nullptr));

    // Each change touches one field; m_gammaT moves by only 0.000001 and m_id changes only letter
    // case, so IsSame compares these without that much tolerance and without case folding.
    std::vector<void (*)(CStratumProp&)> changes = {
        [](CStratumProp& x) { x.m_name = L"地層2"; },
        [](CStratumProp& x) { x.m_soilName = L"a"; },
        [](CStratumProp& x) { x.m_color = 0; },
        [](CStratumProp& x) { x.m_id = L"usersTRA000001"; },
        [](CStratumProp& x) { x.m_gammaT = 18.000001; },
        [](CStratumProp& x) { x.m_gammaSat = 1; },
        [](CStratumProp& x) { x.m_phi = 1; },
        [](CStratumProp& x) { x.m_c = 1; },
        [](CStratumProp& x) { x.m_phiDash = 1; },
        [](CStratumProp& x) { x.m_cDash = 1; },
        [](CStratumProp& x) { x.m_kh = 0.2; },
        [](CStratumProp& x) { x.m_beta = 1; },
        [](CStratumProp& x) { x.m_liquefy = 0; },
        [](CStratumProp& x) { x.m_rl = 1; },
        [](CStratumProp& x) { x.m_fl = 1; },
        [](CStratumProp& x) { x.m_lu = 1; },
        [](CStratumProp& x) { x.m_liquid4 = 1; },
        [](CStratumProp& x) { x.m_improve = 0; },
        [](CStratumProp& x) { x.m_remark.clear(); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        CStratumProp c = p;
        changes[i](c);
        EXPECT_FALSE(c.IsSame(&p)) << "change " << i;
    }
}

TEST(CStratumProp, IsValidSwitches) {
    // The baseline holds just the values needed with every switch off; each case below clears one
    // of them or turns one switch on.
    CStratumProp base;
    base.m_id = L"TEITAI_MAIN";
    base.m_gammaT = 18;
    base.m_gammaSat = 20;
    base.m_phiDash = 30;
    base.m_cDash = 0;
    base.m_kh = 0.15;
    // With every switch off only identifier, weights, effective strength and kh count.
    EXPECT_TRUE(base.IsValid(0, 0, 0, 0));
    {
        CStratumProp p = base;
        p.m_id.clear();
        EXPECT_FALSE(p.IsValid(0, 0, 0, 0));
    }
    for (double CStratumProp::*field :
         {&CStratumProp::m_gammaT, &CStratumProp::m_gammaSat, &CStratumProp::m_phiDash,
          &CStratumProp::m_cDash, &CStratumProp::m_kh}) {
        CStratumProp p = base;
        p.*field = UNDEF_VALUE;
        EXPECT_FALSE(p.IsValid(0, 0, 0, 0));
    }
    EXPECT_FALSE(base.IsValid(1, 0, 0, 0));  // total stress needs phi and C
    {
        CStratumProp p = base;
        p.m_phi = 25;
        EXPECT_FALSE(p.IsValid(1, 0, 0, 0));
        p.m_c = 3;
        EXPECT_TRUE(p.IsValid(1, 0, 0, 0));
    }
    EXPECT_FALSE(base.IsValid(0, 1, 0, 0));  // beta switch
    // Liquefaction: only a target stratum needs the value of the chosen method.
    EXPECT_TRUE(base.IsValid(0, 0, 1, 0));
    CStratumProp t = base;
    t.m_liquefy = 1;
    // For a stratum marked for liquefaction, methods 0, 1 and 2 each need a value that is still
    // undefined here; -1 and 3 need none, and with the third switch off the mark is ignored.
    EXPECT_FALSE(t.IsValid(0, 0, 1, 0));
    EXPECT_FALSE(t.IsValid(0, 0, 1, 1));
    EXPECT_FALSE(t.IsValid(0, 0, 1, 2));
    EXPECT_TRUE(t.IsValid(0, 0, 1, -1));
    EXPECT_TRUE(t.IsValid(0, 0, 1, 3));
    EXPECT_TRUE(t.IsValid(0, 0, 0, 0));
    t.m_fl = 1.1;
    // Setting m_fl satisfies method 1 only; method 0 still fails, so it depends on a different
    // value.
    EXPECT_TRUE(t.IsValid(0, 0, 1, 1));
    EXPECT_FALSE(t.IsValid(0, 0, 1, 0));
}

TEST(CStratumProp, UniqueStratumName) {
    struct Case {
        const wchar_t* id;
        const wchar_t* mode0;
        const wchar_t* mode1;
    } cases[] = {
        {L"TEITAI_MAIN", L"ランダム", L"ランダム"},
        {L"TEITAI_MAINR", L"ランダム", L"ランダム下流"},
        {L"TEITAI_LEFT", L"表層(上流側)", L"表層(上流側)"},
        {L"TEITAI_RIGHT", L"表層(下流側)", L"表層(下流側)"},
        {L"BLOCK0", L"積ブロック", L"積ブロック"},
        {L"BLOCK1", L"裏込め材", L"裏込め材"},
        {L"CUTWATER", L"遮水性ゾーン", L"遮水性ゾーン"},
        {L"DODAI1", L"基礎地盤1", L"基礎地盤1"},
        {L"DODAI1R", L"基礎地盤1", L"基礎地盤1下流"},
        {L"DODAI2", L"基礎地盤2", L"基礎地盤2"},
        {L"DODAI2R", L"基礎地盤2", L"基礎地盤2下流"},
        {L"DODAI3", L"基礎地盤3", L"基礎地盤3"},
        {L"USERSTRA000003", L"", L""},
        {L"teitai_main", L"", L""},
    };
    // Fixed identifiers give fixed names, and mode 1 adds 下流 only for identifiers ending in R.
    // Mode -5 behaves as mode 1, and mode 2 returns m_name. Other identifiers, including known
    // ones in another letter case, give an empty string in modes 0 and 1.
    for (const Case& c : cases) {
        CStratumProp p;
        p.m_id = c.id;
        p.m_name = L"自由名";
        EXPECT_EQ(p.GetUniqueStratumName(0), c.mode0);
        EXPECT_EQ(p.GetUniqueStratumName(1), c.mode1);
        EXPECT_EQ(p.GetUniqueStratumName(-5), c.mode1);
        EXPECT_EQ(p.GetUniqueStratumName(2), L"自由名");
    }
}

}  // namespace cstratumproptest
