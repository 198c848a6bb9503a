/*
 * Pins how CPrmCalc behaves as a stored record: its defaults after Init, the bytes it writes at
 * each archive version, what loading an older version leaves behind, and how copying, comparison
 * and the per-pattern failed-line marks work. Filled builds a record with every stored member off
 * its default. HandWritten writes the expected bytes for a version field by field, and
 * ExpectedAfterLoad predicts the record that loading those bytes produces. The layout test checks
 * StoreRecord against HandWritten, then loads the hand-written bytes and compares the result with
 * IsSame, so all three helpers must change together when a version gate is added.
 */
#include "core/seepage/CPrmCalc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "tests/core/model/RecordArchiveHelpers.h"

namespace cprmcalctest {

// Picks the pattern array of a set; any value other than 0 or 1 selects set 2, so callers pass
// only 0, 1 or 2.
CALCPATTERN* Patterns(CPrmCalc& c, int set) {
    return set == 0 ? c.m_Pattern0 : set == 1 ? c.m_Pattern1 : c.m_Pattern2;
}
// Same choice as Patterns but for the soak lines, so one set and index name a pattern and its line
// together.
CDPolyString* Lines(CPrmCalc& c, int set) {
    return set == 0 ? c.m_SoakLine0 : set == 1 ? c.m_SoakLine1 : c.m_SoakLine2;
}

// Every stored member away from its default; every pattern and line told apart.
CPrmCalc Filled() {
    CPrmCalc c;
    c.m_dGammaW = 9.81;
    c.m_dSoakPitch = 0.25;
    c.m_dSliceWidth = 1.0;
    c.m_nMinusNU = 0;
    c.m_dKhg = 0.15;
    c.m_nLiquidMethod = 2;
    c.m_dFLLimit = 1.8;
    c.m_nLiquidUpper = 1;
    for (int s = 0; s < 3; ++s) {
        for (int i = 0; i < CPrmCalc::GetPatternCount(s); ++i) {
            CALCPATTERN& p = Patterns(c, s)[i];
            // Water level carries set and index, e.g. set 1 index 2 gives 112.0, which lets the
            // version 4 test see which stored pattern landed where.
            p.m_dWaterLevel = 100.0 + 10 * s + i;
            // m_dKf differs per index; loads of versions before 28 reset it, as ExpectedAfterLoad
            // records.
            p.m_dKf = 1e-5 * (i + 1);
            p.m_nStrength = (s + i) % 2;
            // Set 2 index 3 gets 23.0 here, the value the copy test reads back from a derived
            // record.
            p.m_Print.m_dValue[0] = s * 10.0 + i;
            CDPolyString& line = Lines(c, s)[i];
            // Three points per line with labels on the first and last. A line loaded on top of
            // this one must show three points, not six, which proves loading replaces rather than
            // appends.
            line.AddNew(0.0, 100.0 + i, L"点B");
            line.AddNew(20.0 + s, 95.0, L"");
            line.AddNew(30.0, 90.0 - i, L"点A");
        }
    }
    c.m_nFocusOption = 1;
    c.m_FocusPoint = CDPoint(25.0, 90.0, 3);
    c.m_dFocusAngle = 120.0;
    c.m_nPointKOption = 1;
    c.m_PointK = CDPoint(-5.0, 88.0, 0);
    c.m_nL1L2Option = 2;
    c.m_nEFOption = 3;
    c.m_nDiveOption = 2;
    c.m_nWaterShow = 1;
    c.m_dPointCLimit = 0.1;
    c.m_dAllowFlow = 45.0;
    c.m_dCrackDepth = 1.5;
    c.m_nCrackMode = 2;
    // Two crack points; the line-replacement test expects two after loading, not four.
    c.m_CrackLine.AddNew(0.0, 99.0, 0);
    c.m_CrackLine.AddNew(40.0, 98.0, 0);
    c.m_nDownWaterOption = 1;
    c.m_DownWaterPoint = CDPoint(60.0, 91.5, 0);
    c.m_nDownWeight = 1;
    c.m_nSheetJoin = 1;
    c.m_dUpliftFs = 1.3;
    c.m_nNeireCheck = 3;
    c.m_nCheckPattern = 1;
    c.m_dImpermDistance = 4.0;
    c.m_dAllowLeak = 2e-6;
    c.m_dFoundationK = 3e-4;
    c.m_nK1Mean = 1;
    c.m_dCoverK = 5e-5;
    c.m_dCoverKv = 6e-5;
    return c;
}

// Point layout as stored: x and y, then the flag written as a 32-bit int.
void WritePoint(CArchive& w, const CDPoint& p) {
    w << p.x << p.y << int32_t(p.flag);
}

// The stored order written out item by item; patterns and lines by their own records.
std::vector<uint8_t> HandWritten(CPrmCalc c, int version) {
    // The five leading members are present at every version. Each later block appears only from
    // the version its gate names, and in this order.
    CArchive w;
    w << c.m_dGammaW << c.m_dSoakPitch << c.m_dSliceWidth << int32_t(c.m_nMinusNU)
      << int32_t(c.m_nDiveOption);
    if (version >= 4) {
        w << int32_t(c.m_nFocusOption);
        WritePoint(w, c.m_FocusPoint);
        w << c.m_dFocusAngle;
    }
    if (version >= 5) w << c.m_dKhg;
    if (version >= 6) w << c.m_dAllowFlow << int32_t(c.m_nCrackMode) << c.m_dCrackDepth;
    if (version >= 8) w << int32_t(c.m_nLiquidMethod);
    if (version >= 10) w << c.m_dFLLimit;
    if (version >= 13) w << int32_t(c.m_nEFOption);
    if (version >= 14) w << int32_t(c.m_nWaterShow);
    if (version >= 15) w << int32_t(c.m_nL1L2Option);
    if (version >= 16) w << int32_t(c.m_nLiquidUpper);
    if (version >= 17) w << c.m_dPointCLimit;
    if (version >= 18) {
        // A zero int stands where m_nReserved sits, written as zero whatever the member holds.
        w << int32_t(0) << int32_t(c.m_nDownWaterOption);
        c.m_CrackLine.Store(w);
        WritePoint(w, c.m_DownWaterPoint);
    }
    if (version >= 25) w << int32_t(c.m_nDownWeight);
    if (version >= 28) {
        w << int32_t(c.m_nSheetJoin) << int32_t(c.m_nNeireCheck) << int32_t(c.m_nCheckPattern)
          << c.m_dImpermDistance << c.m_dAllowLeak << c.m_dUpliftFs;
    }
    if (version >= 31) {
        w << int32_t(c.m_nPointKOption);
        WritePoint(w, c.m_PointK);
    }
    if (version >= 32) w << c.m_dFoundationK;
    if (version >= 36) w << int32_t(c.m_nK1Mean) << c.m_dCoverK << c.m_dCoverKv;
    // Patterns stored per set: up to version 4, four and three in the first two sets; from 5 on,
    // five and four; set 2 has none through version 16 and seven after. For example, version 12
    // gives 5, 4, 0.
    const int counts[3] = {version <= 4 ? 4 : 5, version <= 4 ? 3 : 4, version <= 16 ? 0 : 7};
    // All patterns of every set come before any line, so patterns and lines are written in two
    // separate passes.
    for (int s = 0; s < 3; ++s)
        for (int i = 0; i < counts[s]; ++i)
            Patterns(c, s)[i].Store(w, version);
    for (int s = 0; s < 3; ++s)
        for (int i = 0; i < counts[s]; ++i)
            Lines(c, s)[i].Store(w);
    return w.GetBuffer();
}

// What a default record holds after loading the filled record stored at a version.
CPrmCalc ExpectedAfterLoad(int version) {
    // Starts from the filled record and takes back, one member at a time, whatever the bytes of
    // that version do not carry.
    CPrmCalc e = Filled();
    const CPrmCalc d;
    // keep takes a pointer to member and copies the value a fresh record d holds into e.
    const auto keep = [&](auto member) { e.*member = d.*member; };
    if (version < 4) {
        keep(&CPrmCalc::m_nFocusOption);
        keep(&CPrmCalc::m_FocusPoint);
        keep(&CPrmCalc::m_dFocusAngle);
    }
    if (version < 5) keep(&CPrmCalc::m_dKhg);
    if (version < 6) {
        keep(&CPrmCalc::m_dAllowFlow);
        keep(&CPrmCalc::m_nCrackMode);
        keep(&CPrmCalc::m_dCrackDepth);
    }
    if (version < 8) keep(&CPrmCalc::m_nLiquidMethod);
    if (version < 10) keep(&CPrmCalc::m_dFLLimit);
    // These four members get a fixed value instead of the Init default, because loading an old
    // document sets them itself; for example, m_nEFOption becomes 1 though Init gives 0.
    if (version < 13) e.m_nEFOption = 1;
    if (version < 14) keep(&CPrmCalc::m_nWaterShow);
    if (version < 15) e.m_nL1L2Option = 1;
    if (version < 16) e.m_nLiquidUpper = 0;
    if (version < 17) e.m_dPointCLimit = 0.05;
    if (version < 18) {
        keep(&CPrmCalc::m_nDownWaterOption);
        keep(&CPrmCalc::m_CrackLine);
        keep(&CPrmCalc::m_DownWaterPoint);
    }
    if (version < 25) keep(&CPrmCalc::m_nDownWeight);
    if (version < 28) {
        keep(&CPrmCalc::m_nSheetJoin);
        keep(&CPrmCalc::m_nNeireCheck);
        keep(&CPrmCalc::m_nCheckPattern);
        keep(&CPrmCalc::m_dImpermDistance);
        keep(&CPrmCalc::m_dAllowLeak);
        keep(&CPrmCalc::m_dUpliftFs);
    }
    if (version < 31) {
        keep(&CPrmCalc::m_nPointKOption);
        keep(&CPrmCalc::m_PointK);
    }
    if (version < 32) keep(&CPrmCalc::m_dFoundationK);
    if (version < 36) {
        keep(&CPrmCalc::m_nK1Mean);
        keep(&CPrmCalc::m_dCoverK);
        keep(&CPrmCalc::m_dCoverKv);
    }
    // Must match the counts in HandWritten. Patterns past the stored count stay as a fresh record
    // built them, with an empty line.
    const int counts[3] = {version <= 4 ? 4 : 5, version <= 4 ? 3 : 4, version <= 16 ? 0 : 7};
    CPrmCalc fresh;
    for (int s = 0; s < 3; ++s) {
        for (int i = counts[s]; i < CPrmCalc::GetPatternCount(s); ++i) {
            Patterns(e, s)[i] = Patterns(fresh, s)[i];
            Lines(e, s)[i] = Lines(fresh, s)[i];
        }
        // Members the pattern record of that version lacks.
        for (int i = 0; i < counts[s]; ++i) {
            CALCPATTERN& p = Patterns(e, s)[i];
            // Pattern records before version 28 carry no m_dKf, so after loading it is UNDEF_VALUE
            // rather than the filled value.
            if (version < 28) p.m_dKf = UNDEF_VALUE;
        }
    }
    return e;
}

TEST(CPrmCalc, Defaults) {
    // Starts from a filled, modified, displayed record so that every reset below is visible.
    CPrmCalc c = Filled();
    c.SetModify();
    c.m_nShowPattern = 3;
    c.m_bEditing = true;
    c.Init();
    EXPECT_TRUE(c.IsModify());  // Init leaves the edit flag
    EXPECT_EQ(c.m_dGammaW, 10.0);
    EXPECT_EQ(c.m_dSoakPitch, 0.5);
    EXPECT_EQ(c.m_dSliceWidth, 0.5);
    EXPECT_EQ(c.m_nMinusNU, 1);
    EXPECT_EQ(c.m_dKhg, UNDEF_VALUE);
    EXPECT_EQ(c.m_nLiquidMethod, 1);
    EXPECT_EQ(c.m_dFLLimit, 2.2);
    EXPECT_EQ(c.m_nLiquidUpper, 0);
    EXPECT_EQ(c.m_nFocusOption, 0);
    EXPECT_FALSE(c.m_FocusPoint.IsValid());
    EXPECT_EQ(c.m_dFocusAngle, UNDEF_VALUE);
    EXPECT_EQ(c.m_nPointKOption, 0);
    EXPECT_FALSE(c.m_PointK.IsValid());
    EXPECT_EQ(c.m_nL1L2Option, 0);
    EXPECT_EQ(c.m_nEFOption, 0);
    EXPECT_EQ(c.m_nDiveOption, 0);
    EXPECT_EQ(c.m_nWaterShow, 0);
    EXPECT_EQ(c.m_dPointCLimit, 0.05);
    EXPECT_EQ(c.m_dAllowFlow, 60.0);
    EXPECT_EQ(c.m_dCrackDepth, UNDEF_VALUE);
    EXPECT_EQ(c.m_nCrackMode, 0);
    EXPECT_EQ(c.m_CrackLine.GetSize(), 0);
    EXPECT_EQ(c.m_nDownWaterOption, 0);
    EXPECT_FALSE(c.m_DownWaterPoint.IsValid());
    EXPECT_EQ(c.m_nReserved, 0);
    EXPECT_EQ(c.m_nDownWeight, 0);
    EXPECT_EQ(c.m_nSheetJoin, 0);
    EXPECT_EQ(c.m_dUpliftFs, 1.2);
    EXPECT_EQ(c.m_nNeireCheck, 1);
    EXPECT_EQ(c.m_nCheckPattern, 2);
    EXPECT_EQ(c.m_dImpermDistance, UNDEF_VALUE);
    EXPECT_EQ(c.m_dAllowLeak, UNDEF_VALUE);
    EXPECT_EQ(c.m_dFoundationK, UNDEF_VALUE);
    EXPECT_EQ(c.m_nK1Mean, 0);
    EXPECT_EQ(c.m_dCoverK, UNDEF_VALUE);
    EXPECT_EQ(c.m_dCoverKv, UNDEF_VALUE);
    // Init also resets display state: no shown or edited pattern, no highlight and not editing.
    EXPECT_EQ(c.m_nShowPattern, -1);
    EXPECT_EQ(c.m_nEditPattern, -1);
    EXPECT_FALSE(c.m_HighlightPoint.IsValid());
    EXPECT_FALSE(c.m_bEditing);
    // Init empties every line of all three sets.
    for (int s = 0; s < 3; ++s)
        for (int i = 0; i < CPrmCalc::GetPatternCount(s); ++i)
            EXPECT_EQ(Lines(c, s)[i].GetSize(), 0) << s << " " << i;
}

TEST(CPrmCalc, PatternDefaultsOfEverySet) {
    // share, normal, quake, upper, lower, Fs normal, Fs quake
    const struct {
        int set, index, share, normal, quake, upper, lower;
        double fsNormal, fsQuake;
    } rows[] = {
        {0, 0, 50, 1, 1, 1, 1, 1.2, 1.2},  {0, 1, 100, 1, 1, 1, 1, 1.2, 1.2},
        {0, 2, 0, 1, 0, 1, 1, 1.2, 1.2},   {0, 3, 50, 1, 1, 1, 0, 1.2, 1.2},
        {0, 4, 0, 0, 0, 1, 1, 1.2, 1.2},   {1, 0, 50, 1, 1, 0, 1, 1.2, 1.2},
        {1, 1, 100, 1, 1, 1, 1, 1.2, 1.2}, {1, 2, 50, 1, 1, 0, 1, 1.1, 1.1},
        {1, 3, 0, 0, 0, 1, 1, 1.2, 1.2},   {2, 0, 0, 1, 0, 1, 1, 1.2, 1.2},
        {2, 1, 50, 1, 1, 1, 1, 1.2, 1.2},  {2, 2, 100, 1, 1, 1, 1, 1.2, 1.2},
        {2, 3, 100, 1, 1, 1, 0, 1.2, 1.2}, {2, 4, 50, 1, 1, 1, 1, 1.2, 1.2},
        {2, 5, 50, 1, 1, 1, 0, 1.2, 1.2},  {2, 6, 0, 0, 0, 1, 1, 1.2, 1.2},
    };
    // Init must restore each pattern's own defaults on a record whose patterns were all
    // overwritten by Filled.
    CPrmCalc c = Filled();
    c.Init();
    for (const auto& r : rows) {
        const CALCPATTERN& p = Patterns(c, r.set)[r.index];
        const std::string at = std::to_string(r.set) + "/" + std::to_string(r.index);
        EXPECT_EQ(p.m_nQuakeRate, r.share) << at;
        EXPECT_EQ(p.m_nNormal, r.normal) << at;
        EXPECT_EQ(p.m_nQuake, r.quake) << at;
        EXPECT_EQ(p.m_nUpper, r.upper) << at;
        EXPECT_EQ(p.m_nLower, r.lower) << at;
        EXPECT_EQ(p.m_dFsNormal, r.fsNormal) << at;
        EXPECT_EQ(p.m_dFsQuake, r.fsQuake) << at;
        // Columns not in the table are the same for all sixteen patterns.
        EXPECT_EQ(p.m_dWaterLevel, UNDEF_VALUE) << at;
        EXPECT_EQ(p.m_nAutoLine, 1) << at;
        EXPECT_EQ(p.m_nStrength, 0) << at;
        EXPECT_TRUE(p.IsValid()) << at;
    }
}

TEST(CPrmCalc, StoredLayoutPinsEveryVersionGate) {
    const CPrmCalc filled = Filled();
    // Versions are picked on both sides of each gate, e.g. 16 and 17 for set 2 and m_dPointCLimit,
    // and 4 and 5 for the pattern counts.
    for (int version :
         {1, 3, 4, 5, 6, 7, 8, 10, 12, 13, 14, 15, 16, 17, 18, 24, 25, 28, 30, 31, 32, 35, 36, 37}) {
        const std::vector<uint8_t> expected = HandWritten(filled, version);
        // Writer side: the stored bytes must equal the hand-written layout exactly.
        EXPECT_EQ(StoreRecord(filled, version), expected) << version;

        CPrmCalc back;
        // Reader side: loading the same bytes into a fresh record must give the predicted one.
        LoadRecord(back, expected, version);
        const CPrmCalc want = ExpectedAfterLoad(version);
        EXPECT_TRUE(back.IsSame(&want)) << version;
    }
}

TEST(CPrmCalc, Version4KeepsTheLiquefactionPatternsAndSet2) {
    // Version 4 stores four and three patterns in the first two sets and none of set 2.
    const std::vector<uint8_t> bytes = HandWritten(Filled(), 4);
    CPrmCalc back;
    LoadRecord(back, bytes, 4);
    // Index 3 of set 0 (100 + 3) and index 2 of set 1 (100 + 10 + 2) come from the bytes.
    EXPECT_EQ(back.m_Pattern0[3].m_dWaterLevel, 103.0);
    EXPECT_EQ(back.m_Pattern1[2].m_dWaterLevel, 112.0);
    // Index 4 of set 0 is not stored, so it keeps its own default, with normal, quake and share at
    // zero as in the default table.
    const CALCPATTERN& liquid0 = back.m_Pattern0[4];
    EXPECT_EQ(liquid0.m_nNormal, 0);
    EXPECT_EQ(liquid0.m_nQuake, 0);
    EXPECT_EQ(liquid0.m_nQuakeRate, 0);
    EXPECT_EQ(liquid0.m_dWaterLevel, UNDEF_VALUE);
    EXPECT_EQ(back.m_Pattern1[3].m_dWaterLevel, UNDEF_VALUE);
    EXPECT_EQ(back.m_SoakLine0[4].GetSize(), 0);
    EXPECT_EQ(back.m_SoakLine1[2].GetSize(), 3);
    const CPrmCalc fresh;
    // Set 2 stays fully default: patterns equal fresh ones and lines stay empty.
    for (int i = 0; i < CPrmCalc::COUNT_SET2; ++i) {
        EXPECT_TRUE(back.m_Pattern2[i].IsSame(&fresh.m_Pattern2[i])) << i;
        EXPECT_EQ(back.m_SoakLine2[i].GetSize(), 0) << i;
    }
}

TEST(CPrmCalc, OlderDocumentsGetTheirOwnValues) {
    // Values the record held before loading give way to those of the old format.
    CPrmCalc back = Filled();
    back.m_nEFOption = 0;
    back.m_nL1L2Option = 0;
    back.m_dPointCLimit = 0.3;
    back.m_nLiquidUpper = 1;
    // Version 12 comes before the gates for these four members (13, 15, 16 and 17), so loading
    // overwrites what the record held instead of leaving it.
    LoadRecord(back, HandWritten(Filled(), 12), 12);
    EXPECT_EQ(back.m_nEFOption, 1);
    EXPECT_EQ(back.m_nL1L2Option, 1);
    EXPECT_EQ(back.m_dPointCLimit, 0.05);
    EXPECT_EQ(back.m_nLiquidUpper, 0);
}

TEST(CPrmCalc, LoadedLinesReplaceTheLinesHeld) {
    CPrmCalc back = Filled();
    // The record already holds three points per line and two crack points. The counts staying at 3
    // and 2 show that loading empties a line before filling it.
    LoadRecord(back, HandWritten(Filled(), 37), 37);
    EXPECT_EQ(back.m_SoakLine2[6].GetSize(), 3);
    EXPECT_EQ(back.m_SoakLine2[6].GetAtStr(2), L"点A");
    EXPECT_EQ(back.m_CrackLine.GetSize(), 2);
}

TEST(CPrmCalc, ReservedIntIsStoredAsZero) {
    CPrmCalc c = Filled();
    // Storing resets a nonzero reserved value on the record itself and writes it as zero.
    c.m_nReserved = 7;
    const std::vector<uint8_t> bytes = StoreRecord(c, 37);
    EXPECT_EQ(c.m_nReserved, 0);
    EXPECT_EQ(bytes, HandWritten(Filled(), 37));
}

TEST(CPrmCalc, DamagedRecordChangesNothing) {
    const std::vector<uint8_t> bytes = HandWritten(Filled(), 37);
    // Cuts spread from inside the first field to the last bytes, so the load fails at different
    // stages.
    for (size_t cut : {size_t(3), size_t(40), size_t(300), bytes.size() / 2, bytes.size() - 2}) {
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        CPrmCalc target;
        target.m_nShowPattern = 2;
        CArchive ar(part);
        // A truncated archive throws, and the record must then equal a fresh one, so no member
        // read before the failure may be kept.
        EXPECT_THROW(target.Load(ar, 37), CArchiveException) << cut;
        const CPrmCalc fresh;
        EXPECT_TRUE(target.IsSame(&fresh)) << cut;
        // Display state is not part of the stored record and survives a failed load.
        EXPECT_EQ(target.m_nShowPattern, 2) << cut;
    }
}

TEST(CPrmCalc, CopyTakesEverythingButTheEditFlag) {
    CPrmCalc source = Filled();
    source.m_nShowPattern = 4;
    source.m_nEditPattern = 1;
    source.m_HighlightPoint = CDPoint(1.0, 2.0);
    source.m_bEditing = true;
    // Failed marks travel with the other display members when copying.
    source.SetSoakLineFailed(2, 5, true);
    source.SetModify();
    CPrmCalc copy;
    // Copy takes all stored members and display state but leaves the copy unmodified, whatever the
    // source's flag.
    copy.Copy(&source);
    EXPECT_FALSE(copy.IsModify());
    EXPECT_TRUE(copy.IsSame(&source));
    EXPECT_EQ(copy.m_nShowPattern, 4);
    EXPECT_EQ(copy.m_nEditPattern, 1);
    EXPECT_TRUE(copy.m_HighlightPoint == source.m_HighlightPoint);
    EXPECT_TRUE(copy.m_bEditing);
    EXPECT_TRUE(copy.IsSoakLineFailed(2, 5));
    EXPECT_EQ(copy.m_Pattern2[3].m_Print.m_dValue[0], 23.0);  // derived records too
    EXPECT_EQ(copy.m_SoakLine1[3].GetAtStr(0), L"点B");
}

TEST(CPrmCalc, IsSameComparesConditionsPatternsAndLines) {
    const CPrmCalc base = Filled();
    // The display state and the edit flag take no part.
    {
        CPrmCalc other = base;
        other.m_nShowPattern = 1;
        other.m_nEditPattern = 2;
        other.m_HighlightPoint = CDPoint(3.0, 4.0);
        other.m_bEditing = true;
        other.SetModify();
        other.SetSoakLineFailed(0, 1, true);
        EXPECT_TRUE(other.IsSame(&base));
    }
    // One change per compared member, each small, e.g. a water level moved by 0.001 or a line
    // point moved by 1e-6. Each change must make the records differ in both directions.
    const std::vector<std::function<void(CPrmCalc&)>> changes = {
        [](CPrmCalc& c) { c.m_dGammaW = 9.8; },
        [](CPrmCalc& c) { c.m_dSoakPitch = 0.3; },
        [](CPrmCalc& c) { c.m_dSliceWidth = 0.75; },
        [](CPrmCalc& c) { c.m_nMinusNU = 1; },
        [](CPrmCalc& c) { c.m_dKhg = UNDEF_VALUE; },
        [](CPrmCalc& c) { c.m_nLiquidMethod = 0; },
        [](CPrmCalc& c) { c.m_dFLLimit = 2.2; },
        [](CPrmCalc& c) { c.m_nLiquidUpper = 0; },
        [](CPrmCalc& c) { c.m_Pattern2[6].m_dWaterLevel += 0.001; },
        [](CPrmCalc& c) { c.m_Pattern1[0].m_nUpper = 1; },
        [](CPrmCalc& c) { c.m_SoakLine0[4].SetAtStr(1, L"補間"); },
        [](CPrmCalc& c) { c.m_SoakLine2[0].GetAt(1)->y += 1e-6; },
        [](CPrmCalc& c) { c.m_nFocusOption = 0; },
        [](CPrmCalc& c) { c.m_FocusPoint.x += 2e-5; },
        [](CPrmCalc& c) { c.m_dFocusAngle = 90.0; },
        [](CPrmCalc& c) { c.m_nPointKOption = 0; },
        [](CPrmCalc& c) { c.m_PointK.y -= 1.0; },
        [](CPrmCalc& c) { c.m_nL1L2Option = 0; },
        [](CPrmCalc& c) { c.m_nEFOption = 0; },
        [](CPrmCalc& c) { c.m_nDiveOption = 1; },
        [](CPrmCalc& c) { c.m_nWaterShow = 0; },
        [](CPrmCalc& c) { c.m_dPointCLimit = 0.05; },
        [](CPrmCalc& c) { c.m_dAllowFlow = 60.0; },
        [](CPrmCalc& c) { c.m_dCrackDepth = 1.0; },
        [](CPrmCalc& c) { c.m_nCrackMode = 1; },
        [](CPrmCalc& c) { c.m_CrackLine.AddNew(50.0, 97.0, 0); },
        [](CPrmCalc& c) { c.m_nDownWaterOption = 0; },
        [](CPrmCalc& c) { c.m_DownWaterPoint.y = 92.0; },
        [](CPrmCalc& c) { c.m_nReserved = 1; },
        [](CPrmCalc& c) { c.m_nDownWeight = 0; },
        [](CPrmCalc& c) { c.m_nSheetJoin = 0; },
        [](CPrmCalc& c) { c.m_dUpliftFs = 1.2; },
        [](CPrmCalc& c) { c.m_nNeireCheck = 1; },
        [](CPrmCalc& c) { c.m_nCheckPattern = 2; },
        [](CPrmCalc& c) { c.m_dImpermDistance = 5.0; },
        [](CPrmCalc& c) { c.m_dAllowLeak = 1e-6; },
        [](CPrmCalc& c) { c.m_dFoundationK = 1e-4; },
        [](CPrmCalc& c) { c.m_nK1Mean = 0; },
        [](CPrmCalc& c) { c.m_dCoverK = 1e-5; },
        [](CPrmCalc& c) { c.m_dCoverKv = 1e-5; },
    };
    for (size_t k = 0; k < changes.size(); ++k) {
        CPrmCalc other = base;
        changes[k](other);
        EXPECT_FALSE(other.IsSame(&base)) << "change " << k;
        EXPECT_FALSE(base.IsSame(&other)) << "change " << k;
    }
    // Points are equal within 1e-5.
    CPrmCalc near = base;
    near.m_FocusPoint.x += 5e-6;
    EXPECT_TRUE(near.IsSame(&base));
    // A null pointer compares as different.
    EXPECT_FALSE(base.IsSame(nullptr));
}

TEST(CPrmCalc, FailedLinesAreMarkedPerPattern) {
    CPrmCalc c;
    // Set 0 has five patterns, so index 4 exists there.
    c.SetSoakLineFailed(0, 4, true);
    c.SetSoakLineFailed(1, 4, true);  // no such pattern
    // Set 3 is out of range; like set 1 index 4, the mark is dropped and reads back false.
    c.SetSoakLineFailed(3, 0, true);
    EXPECT_TRUE(c.IsSoakLineFailed(0, 4));
    EXPECT_FALSE(c.IsSoakLineFailed(1, 4));
    EXPECT_FALSE(c.IsSoakLineFailed(2, 4));
    EXPECT_FALSE(c.IsSoakLineFailed(3, 0));
    // A negative index reads as not failed.
    EXPECT_FALSE(c.IsSoakLineFailed(0, -1));
    // Init clears the marks along with everything else.
    c.Init();
    EXPECT_FALSE(c.IsSoakLineFailed(0, 4));
}

}  // namespace cprmcalctest
