// The body record: defaults, stored layout by document version, copy, comparison, validation.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/embankment/CPrmDam.h"
#include "platform/Archive.h"

namespace cprmdamrecordtest {

// Version 37 is above every threshold HandLayout checks (3, 5 and 28), so a record stored at this
// version carries every optional field.
constexpr int kVersion = 37;

// The third argument to AddNew ends up as the point's flag: the round-trip test reads flag 1 back
// from the second point.
CDPoly TwoPointLine(double x1, double y1, double x2, double y2) {
    CDPoly line;
    line.AddNew(x1, y1, 0);
    line.AddNew(x2, y2, 1);
    return line;
}

// A body with every stored field set to a distinct value.
CPrmDam FilledDam() {
    // bOn 0, nAuto 0 and m_nZoneClosed 1 are the opposite of what Init sets, so loading into a
    // fresh object proves the stored value won over the default.
    CPrmDam dam;
    dam.m_nType = 2;
    dam.m_nOption = 7;
    DAMBODY& b = dam.m_Body;
    b.B = 5.0, b.Bb = 30.1, b.TM1 = 3.0, b.TM2 = 20.5, b.Hc = 7.25;
    b.nUpStage = 1;
    b.HF = 7.5, b.N1 = 1.8, b.HF1 = 3.5, b.HF2 = 4.0, b.WF = 1.5;
    b.nDownStage = 1;
    b.HB = 7.4, b.N2 = 1.5, b.HB1 = 3.4, b.HB2 = 4.0, b.WB = 1.25;
    DAMLAYER& l = dam.m_Layer;
    l.bUp = 1, l.N3 = 1.5, l.TF1 = 1.0, l.TF2 = 2.5, l.TF3 = 0.75;
    l.bDown = 1, l.N4 = 1.2, l.TB1 = 1.1, l.TB2 = 2.2;
    DAMZONE& z = dam.m_Zone;
    z.HD = 1.5, z.BD = 4.0, z.N7 = 0.25, z.N8 = 0.3, z.Bd1 = 1.5, z.Bd2 = 3.1, z.Hd1 = 5.5;
    z.N9 = 0.5, z.N10 = 0.6, z.Bd3 = 4.2, z.Bd4 = 4.5, z.Hd2 = 1.2;
    dam.m_dT = 0.2;
    dam.m_Block.bOn = 0;
    dam.m_Block.N5 = 0.7, dam.m_Block.N6 = 0.5, dam.m_Block.Bk1 = 1.1, dam.m_Block.Bk2 = 1.3;
    dam.m_Block.Hk = 1.5;
    // The sheet values run 10, 11, 12 and so on, one per slot.
    for (int i = 0; i < DAMSHEET::VALUE_COUNT; ++i)
        dam.m_Sheet.dVal[i] = 10.0 + i;
    dam.m_Sheet.nAuto = 0;
    dam.m_nZoneClosed = 1;
    for (int i = 0; i < CPrmDam::LINE_COUNT; ++i)
        dam.m_Line[i] = TwoPointLine(i, 0, i + 1, 2 * i);
    return dam;
}

std::vector<uint8_t> StoreDam(const CPrmDam& dam, int version) {
    CArchive ar;
    dam.Store(ar, version);
    return ar.GetBuffer();
}

// Load fills the object it is given, so any field the version does not store keeps whatever the
// object held before; the hand-layout test depends on this.
void LoadDam(CPrmDam& dam, const std::vector<uint8_t>& bytes, int version) {
    CArchive ar(bytes);
    dam.Load(ar, version);
}

// Writes an empty line record: header, area, closed flag, count.
void WriteEmptyLine(CArchive& ar) {
    // These are the same four fields the first hand line writes before its point. With 4-byte ints
    // and 8-byte reals they take 20 bytes.
    ar << int32_t(0) << 0.0 << int32_t(0) << int32_t(0);
}

// Writes a record field by field as a document of the given version holds it. Reals take the
// values 1, 2, 3 ... in stored order and ints 101, 102 ...
std::vector<uint8_t> HandLayout(int v) {
    CArchive ar;
    double r = 1;
    int32_t n = 101;
    // Post-increment means each call writes the current number and leaves the next one for the
    // following field.
    auto real = [&] { ar << r++; };
    auto integer = [&] { ar << n++; };
    integer();  // type
    integer();  // option
    for (int i = 0; i < 4; ++i)
        real();             // B, Bb, TM1, TM2
    // Hc and TF3 exist only from version 5; stage counts and the block switch exist only from
    // version 3.
    if (v >= 5) real();     // crest height
    if (v >= 3) integer();  // upstream stages
    for (int i = 0; i < 5; ++i)
        real();             // HF, N1, HF1, HF2, WF
    if (v >= 3) integer();  // downstream stages
    for (int i = 0; i < 5; ++i)
        real();  // HB, N2, HB1, HB2, WB
    integer();   // upstream layer on
    for (int i = 0; i < 3; ++i)
        real();          // N3, TF1, TF2
    if (v >= 5) real();  // TF3
    integer();           // downstream layer on
    for (int i = 0; i < 3; ++i)
        real();  // N4, TB1, TB2
    for (int i = 0; i < 12; ++i)
        real();             // zone
    real();                 // T
    if (v >= 3) integer();  // blocks on
    for (int i = 0; i < 5; ++i)
        real();  // N5, N6, Bk1, Bk2, Hk
    integer();   // zone closed
    // Eight body lines; the first holds one point so that the line order is pinned too.
    ar << int32_t(3) << 0.0 << int32_t(0) << int32_t(1) << 7.0 << 8.0 << int32_t(1);
    for (int i = 0; i < 7; ++i)
        WriteEmptyLine(ar);
    // From version 5 a ninth line follows; the load test shows it is LINE_CREST, which stays empty
    // rather than keeping its preset two points.
    if (v >= 5) WriteEmptyLine(ar);
    // From version 28 the eight sheet reals, the sheet's auto int and the sheet line follow. This
    // is 8 + 1 + 1, matching DAMSHEET::VALUE_COUNT and the tenth line.
    if (v >= 28) {
        for (int i = 0; i < 8; ++i)
            real();
        integer();
        WriteEmptyLine(ar);
    }
    return ar.GetBuffer();
}

TEST(CPrmDamRecord, InitGivesTheDefaults) {
    // The non-default type, sheet line, error and modify flag are set first, so each check shows
    // that Init overwrote them, or, for the modify flag, that it did not.
    CPrmDam dam;
    dam.m_nType = 3;
    dam.m_Line[CPrmDam::LINE_SHEET] = TwoPointLine(0, 0, 1, 1);
    dam.SetError(L"x");
    dam.SetModify(true);
    dam.Init();
    EXPECT_EQ(dam.m_nType, 0);
    EXPECT_EQ(dam.m_nOption, 1);
    EXPECT_EQ(dam.m_Body.nUpStage, 2);
    EXPECT_EQ(dam.m_Body.nDownStage, 2);
    EXPECT_EQ(dam.m_Layer.bUp, 0);
    EXPECT_EQ(dam.m_Layer.bDown, 0);
    EXPECT_EQ(dam.m_Block.bOn, 1);
    EXPECT_EQ(dam.m_Sheet.nAuto, 1);
    EXPECT_EQ(dam.m_nZoneClosed, 0);
    EXPECT_EQ(dam.m_nLabelMode, 1);
    EXPECT_EQ(dam.m_Body.B, UNDEF_VALUE);
    EXPECT_EQ(dam.m_Zone.Hd2, UNDEF_VALUE);
    EXPECT_EQ(dam.m_dT, UNDEF_VALUE);
    EXPECT_EQ(dam.m_Sheet.dVal[7], UNDEF_VALUE);
    for (const CDPoly& line : dam.m_Line)
        EXPECT_EQ(line.GetSize(), 0);
    EXPECT_TRUE(dam.GetError().empty());
    EXPECT_TRUE(dam.IsModify()) << "the edit flag is not reset by Init";
}

TEST(CPrmDamRecord, RoundTripKeepsEveryStoredFieldAndLine) {
    const CPrmDam dam = FilledDam();
    const std::vector<uint8_t> bytes = StoreDam(dam, kVersion);
    // 620 bytes for a body with empty lines, and 20 bytes a point.
    EXPECT_EQ(bytes.size(), 620u + 10 * 2 * 20);
    CPrmDam back;
    LoadDam(back, bytes, kVersion);
    // TF3 is written but reads back as UNDEF_VALUE. IsSame compares TF3, so it is copied over
    // before the comparison.
    EXPECT_EQ(back.m_Layer.TF3, UNDEF_VALUE) << "a stored crest cover is never trusted";
    back.m_Layer.TF3 = dam.m_Layer.TF3;
    EXPECT_TRUE(back.IsSame(&dam));
    EXPECT_EQ(back.m_nZoneClosed, 1);
    for (int i = 0; i < CPrmDam::LINE_COUNT; ++i) {
        EXPECT_TRUE(back.m_Line[i].IsSame(&dam.m_Line[i], true)) << "line " << i;
        EXPECT_EQ(back.m_Line[i].GetPoint(1).flag, 1);
    }
    // Storing the reloaded object must give a record of the same size, so nothing is lost or added
    // on the second pass.
    EXPECT_EQ(StoreDam(back, kVersion).size(), bytes.size());
}

TEST(CPrmDamRecord, HandWrittenLayoutsLoadFieldByField) {
    // Version 2 is below every threshold, 4 lies between 3 and 5, 5 is the first with Hc and TF3,
    // 27 and 28 straddle the sheet block, and 37 is the current version.
    for (int v : {2, 4, 5, 27, 28, 37}) {
        SCOPED_TRACE(v);
        const std::vector<uint8_t> bytes = HandLayout(v);
        CPrmDam dam;
        // Each preset differs from anything the layout writes (1 against 101 and up, -1 against 1
        // and up, nAuto 5). This way every check can tell a loaded value from one left untouched.
        dam.m_Body.nUpStage = 1;
        dam.m_Body.nDownStage = 1;
        dam.m_Block.bOn = 0;
        dam.m_Body.Hc = -1;
        dam.m_Line[CPrmDam::LINE_CREST] = TwoPointLine(0, 0, 1, 1);
        dam.m_Line[CPrmDam::LINE_SHEET] = TwoPointLine(0, 0, 2, 2);
        dam.m_Sheet.nAuto = 5;
        LoadDam(dam, bytes, v);

        // These replay HandLayout's counters in the same field order.
        double r = 1;
        int n = 101;
        EXPECT_EQ(dam.m_nType, n++);
        EXPECT_EQ(dam.m_nOption, n++);
        for (double f : {dam.m_Body.B, dam.m_Body.Bb, dam.m_Body.TM1, dam.m_Body.TM2})
            EXPECT_EQ(f, r++);
        EXPECT_EQ(dam.m_Body.Hc, v >= 5 ? r++ : -1.0);
        EXPECT_EQ(dam.m_Body.nUpStage, v >= 3 ? n++ : 1);
        for (double f : {dam.m_Body.HF, dam.m_Body.N1, dam.m_Body.HF1, dam.m_Body.HF2, dam.m_Body.WF})
            EXPECT_EQ(f, r++);
        EXPECT_EQ(dam.m_Body.nDownStage, v >= 3 ? n++ : 1);
        for (double f : {dam.m_Body.HB, dam.m_Body.N2, dam.m_Body.HB1, dam.m_Body.HB2, dam.m_Body.WB})
            EXPECT_EQ(f, r++);
        EXPECT_EQ(dam.m_Layer.bUp, n++);
        for (double f : {dam.m_Layer.N3, dam.m_Layer.TF1, dam.m_Layer.TF2})
            EXPECT_EQ(f, r++);
        // The stored TF3 real is consumed to keep the count aligned, but the loaded TF3 is always
        // UNDEF_VALUE.
        if (v >= 5) r++;
        EXPECT_EQ(dam.m_Layer.TF3, UNDEF_VALUE);
        EXPECT_EQ(dam.m_Layer.bDown, n++);
        for (double f : {dam.m_Layer.N4, dam.m_Layer.TB1, dam.m_Layer.TB2})
            EXPECT_EQ(f, r++);
        const DAMZONE& z = dam.m_Zone;
        for (double f : {z.HD, z.BD, z.N7, z.N8, z.Bd1, z.Bd2, z.Hd1, z.N9, z.N10, z.Bd3, z.Bd4, z.Hd2})
            EXPECT_EQ(f, r++);
        EXPECT_EQ(dam.m_dT, r++);
        EXPECT_EQ(dam.m_Block.bOn, v >= 3 ? n++ : 0);
        const DAMBLOCK& k = dam.m_Block;
        for (double f : {k.N5, k.N6, k.Bk1, k.Bk2, k.Hk})
            EXPECT_EQ(f, r++);
        EXPECT_EQ(dam.m_nZoneClosed, n++);
        ASSERT_EQ(dam.m_Line[CPrmDam::LINE_UPSLOPE].GetSize(), 1);
        EXPECT_EQ(dam.m_Line[CPrmDam::LINE_UPSLOPE].GetPoint(0).x, 7.0);
        EXPECT_EQ(dam.m_Line[CPrmDam::LINE_UPSLOPE].header, 3);
        EXPECT_EQ(dam.m_Line[CPrmDam::LINE_CREST].GetSize(), v >= 5 ? 0 : 2);
        if (v >= 28) {
            for (double f : dam.m_Sheet.dVal)
                EXPECT_EQ(f, r++);
            EXPECT_EQ(dam.m_Sheet.nAuto, n++);
            EXPECT_EQ(dam.m_Line[CPrmDam::LINE_SHEET].GetSize(), 0);
        } else {
            EXPECT_EQ(dam.m_Sheet.nAuto, 5);
            EXPECT_EQ(dam.m_Line[CPrmDam::LINE_SHEET].GetSize(), 2);
        }
        // Writing the same version gives the same bytes back, TF3 aside.
        if (v < 5) {
            EXPECT_EQ(StoreDam(dam, v), bytes);
        }
    }
}

TEST(CPrmDamRecord, OldVersionKeepsStageCountsAndBlockSwitchOfInit) {
    // Version 2 stores neither stage counts, block switch nor Hc. A fresh object therefore keeps
    // the defaults 2, 2, 1 and UNDEF_VALUE, while HB2, stored in every version, comes from the
    // filled body.
    const CPrmDam filled = FilledDam();
    CPrmDam dam;
    LoadDam(dam, StoreDam(filled, 2), 2);
    EXPECT_EQ(dam.m_Body.nUpStage, 2);
    EXPECT_EQ(dam.m_Body.nDownStage, 2);
    EXPECT_EQ(dam.m_Block.bOn, 1);
    EXPECT_EQ(dam.m_Body.Hc, UNDEF_VALUE);
    EXPECT_EQ(dam.m_Body.HB2, filled.m_Body.HB2);
}

TEST(CPrmDamRecord, TruncatedRecordRaisesArchiveException) {
    std::vector<uint8_t> bytes = StoreDam(FilledDam(), kVersion);
    // Cut at 3 bytes (inside the first int), at 100 and one byte short of the end. Each cut must
    // throw rather than leave a partly filled body.
    for (size_t cut : {size_t(3), size_t(100), bytes.size() - 1}) {
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + cut);
        CPrmDam dam;
        EXPECT_THROW(LoadDam(dam, part, kVersion), CArchiveException) << cut;
    }
}

// Copy takes what Load does not: TF3 and the error text. The label mode stays at the target's 1
// and the modify flag is cleared.
TEST(CPrmDamRecord, CopyTakesEverythingButFlagAndLabelMode) {
    CPrmDam src = FilledDam();
    src.SetError(L"積ブロックと堤体の交点がありません。");
    src.m_nLabelMode = 0;
    src.SetModify(true);
    CPrmDam dst;
    dst.Copy(&src);
    EXPECT_TRUE(dst.IsSame(&src));
    EXPECT_EQ(dst.m_Layer.TF3, src.m_Layer.TF3);
    EXPECT_EQ(dst.m_nZoneClosed, 1);
    EXPECT_EQ(dst.GetError(), src.GetError());
    EXPECT_EQ(dst.m_nLabelMode, 1);
    EXPECT_FALSE(dst.IsModify());
    for (int i = 0; i < CPrmDam::LINE_COUNT; ++i)
        EXPECT_TRUE(dst.m_Line[i].IsSame(&src.m_Line[i], true));
    // A deep copy: changing the source afterwards leaves the copy alone.
    src.m_Line[0].GetAt(0)->x = 99;
    EXPECT_EQ(dst.m_Line[0].GetPoint(0).x, 0.0);
}

// Lines, the error text, the zone-closed flag and the label mode are ignored by IsSame. A 1e-12
// change to a length is caught, so reals are compared without tolerance.
TEST(CPrmDamRecord, IsSameComparesDimensionsExactlyButNotLinesOrMessage) {
    const CPrmDam a = FilledDam();
    CPrmDam b = FilledDam();
    b.m_Line[4] = TwoPointLine(5, 5, 6, 6);
    b.SetError(L"message");
    b.m_nZoneClosed = 0;
    b.m_nLabelMode = 0;
    EXPECT_TRUE(a.IsSame(&b));
    b.m_Body.HB1 += 1e-12;
    EXPECT_FALSE(a.IsSame(&b)) << "a derived length differs";
    b = FilledDam();
    b.m_Sheet.nAuto = 1;
    EXPECT_FALSE(a.IsSame(&b));
    b = FilledDam();
    b.m_Layer.TF3 = 0.5;
    EXPECT_FALSE(a.IsSame(&b));
    b = FilledDam();
    b.m_nOption = 1;
    EXPECT_FALSE(a.IsSame(&b));
}

// A uniform body with every input of the body stage and a build that reached the toe.
CPrmDam CompleteUniform() {
    // Type and option stay at the constructor's values (0 and 1, as Init sets them), and the
    // blocks stay on.
    CPrmDam dam;
    dam.m_Body.B = 5, dam.m_Body.N1 = 1.8, dam.m_Body.HF1 = 3.5, dam.m_Body.HF2 = 4;
    dam.m_Body.WF = 1.5, dam.m_Body.N2 = 1.5, dam.m_Body.HB2 = 4, dam.m_Body.WB = 1.5;
    dam.m_Body.HB1 = 3.0;
    dam.m_Block.N5 = 0.7, dam.m_Block.N6 = 0.5, dam.m_Block.Bk1 = 1.1, dam.m_Block.Bk2 = 1.3;
    dam.m_Block.Hk = 1.5;
    return dam;
}

TEST(CPrmDamRecord, IsValid) {
    EXPECT_FALSE(CPrmDam().IsValid()) << "B undefined";
    CPrmDam dam = CompleteUniform();
    EXPECT_TRUE(dam.IsValid());
    dam.m_Body.HB1 = UNDEF_VALUE;
    EXPECT_FALSE(dam.IsValid()) << "no build reached the toe";

    // Each case edits a fresh CompleteUniform, so the cases do not affect one another.
    struct Case {
        const char* what;
        void (*edit)(CPrmDam&);
        bool valid;
    };
    const Case cases[] = {
        {"HF2 missing with a berm", [](CPrmDam& d) { d.m_Body.HF2 = UNDEF_VALUE; }, false},
        {"no berm, no upper stage", [](CPrmDam& d) { d.m_Body.HF2 = d.m_Body.WF = UNDEF_VALUE; }, true},
        {"one stage, no upper stage", [](CPrmDam& d) { d.m_Body.nUpStage = 1, d.m_Body.HF2 = UNDEF_VALUE; },
         true},
        {"HB2 missing with a berm", [](CPrmDam& d) { d.m_Body.HB2 = UNDEF_VALUE; }, false},
        {"no downstream berm", [](CPrmDam& d) { d.m_Body.HB2 = d.m_Body.WB = UNDEF_VALUE; }, true},
        {"upstream layer without TF1", [](CPrmDam& d) { d.m_Layer.bUp = 1, d.m_Layer.N3 = 1.5; }, false},
        {"upstream layer complete",
         [](CPrmDam& d) { d.m_Layer.bUp = 1, d.m_Layer.N3 = 1.5, d.m_Layer.TF1 = 1; }, true},
        {"downstream layer without 1:N4", [](CPrmDam& d) { d.m_Layer.bDown = 1, d.m_Layer.TB1 = 1; }, false},
        {"Hk missing, option 1", [](CPrmDam& d) { d.m_Block.Hk = UNDEF_VALUE; }, false},
        {"Hk missing, option 0", [](CPrmDam& d) { d.m_Block.Hk = UNDEF_VALUE, d.m_nOption = 0; }, true},
        {"Hk missing, blocks off", [](CPrmDam& d) { d.m_Block.Hk = UNDEF_VALUE, d.m_Block.bOn = 0; }, true},
        {"type 3 without T", [](CPrmDam& d) { d.m_nType = 3; }, false},
        {"type 3 with T", [](CPrmDam& d) { d.m_nType = 3, d.m_dT = 0.2; }, true},
        {"type 3 with T but no Hk",
         [](CPrmDam& d) { d.m_nType = 3, d.m_dT = 0.2, d.m_Block.Hk = UNDEF_VALUE; }, false},
        {"type 3 ignores the layers", [](CPrmDam& d) { d.m_nType = 3, d.m_dT = 0.2, d.m_Layer.bUp = 1; },
         true},
        {"type 1 without zone", [](CPrmDam& d) { d.m_nType = 1; }, false},
        {"type 1 with zone",
         [](CPrmDam& d) {
             d.m_nType = 1;
             DAMZONE& z = d.m_Zone;
             z.HD = 1.5, z.BD = 3.5, z.N7 = 1.3, z.N8 = 1, z.Bd1 = 1.5, z.N9 = 0.5, z.N10 = 0.5;
             z.Bd4 = 3.5, z.Hd2 = 1.2;
         },
         true},
        {"type 2 zone without Hd2",
         [](CPrmDam& d) {
             d.m_nType = 2;
             DAMZONE& z = d.m_Zone;
             z.HD = 1.5, z.BD = 3.5, z.N7 = 1.3, z.N8 = 1, z.Bd1 = 1.5, z.N9 = 0.5, z.N10 = 0.5;
             z.Bd4 = 3.5;
         },
         false},
        {"type 4 without sheet", [](CPrmDam& d) { d.m_nType = 4; }, false},
        {"type 4 with sheet",
         [](CPrmDam& d) {
             d.m_nType = 4;
             for (double& v : d.m_Sheet.dVal)
                 v = 1;
         },
         true},
    };
    for (const Case& c : cases) {
        CPrmDam d = CompleteUniform();
        c.edit(d);
        // The cases show that Hk is needed only with option 1 and blocks on, that type 3 needs T
        // and ignores layers, that types 1 and 2 need the zone including Hd2, and that type 4
        // needs the sheet values.
        EXPECT_EQ(d.IsValid(), c.valid) << c.what;
    }
}

TEST(CPrmDamRecord, ResetsAndCalcParameters) {
    CPrmDam dam = FilledDam();
    dam.SetError(L"x");
    EXPECT_TRUE(dam.IsCalcParameterValid());
    // The lines before LINE_SHEET are emptied, the sheet line keeps its two points, and the error
    // text is cleared.
    dam.ResetDummyLine();
    for (int i = 0; i < CPrmDam::LINE_SHEET; ++i)
        EXPECT_EQ(dam.m_Line[i].GetSize(), 0);
    EXPECT_EQ(dam.m_Line[CPrmDam::LINE_SHEET].GetSize(), 2);
    EXPECT_TRUE(dam.GetError().empty());
    // The derived lengths below become UNDEF_VALUE, which makes IsCalcParameterValid false, while
    // inputs such as B and Bd4 keep their values.
    dam.ResetCalcLength();
    EXPECT_FALSE(dam.IsCalcParameterValid());
    for (double f :
         {dam.m_Body.Bb, dam.m_Body.TM1, dam.m_Body.TM2, dam.m_Body.Hc, dam.m_Body.HF, dam.m_Body.HB,
          dam.m_Body.HB1, dam.m_Layer.TF2, dam.m_Layer.TB2, dam.m_Zone.Bd2, dam.m_Zone.Hd1, dam.m_Zone.Bd3})
        EXPECT_EQ(f, UNDEF_VALUE);
    EXPECT_EQ(dam.m_Body.B, 5.0) << "inputs stay";
    EXPECT_EQ(dam.m_Zone.Bd4, 4.5);
}

TEST(CPrmDamRecord, TrimTrailingZeros) {
    // Zeros after the decimal point are dropped down to one remaining digit, so 2.000 gives 2.0.
    // Integers and values already at one decimal are returned unchanged.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"1.500", L"1.5"},  {L"2.000", L"2.0"},   {L"12", L"12"},     {L"0.000", L"0.0"},
        {L"1.250", L"1.25"}, {L"-3.100", L"-3.1"}, {L"10.0", L"10.0"}, {L"100", L"100"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(CPrmDam::TrimTrailingZeros(in), out) << in;
}

}  // namespace cprmdamrecordtest
