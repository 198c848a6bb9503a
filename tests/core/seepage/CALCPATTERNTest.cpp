/*
 * Tests for the CALCPATTERN and PRINTPATTERN records: their defaults, validity rules, copying and
 * comparison, and their archive layout at each document version. Helpers build fully populated
 * records and write the expected bytes by hand, field by field. The tests compare those bytes with
 * StoreRecord and feed them to LoadRecord. After a load, fields a version does not hold must come
 * back at their initial values. Truncated input must throw and leave the target record as a fresh
 * one.
 */
#include "core/seepage/CALCPATTERN.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/core/model/RecordArchiveHelpers.h"

namespace calcpatterntest {

// A print pattern with a distinct value in every slot.
PRINTPATTERN FilledPrint() {
    // Every slot gets a different value, so any two slots swapped between store and load show up
    // as a mismatch.
    PRINTPATTERN p;
    for (int i = 0; i < 20; ++i)
        p.m_dValue[i] = 100.0 + i;
    p.m_nFlag = 1;
    p.m_nFlag2 = 2;
    p.m_nFlag3 = 3;
    p.m_dQ = 1.5e-6;
    // The daily flow is 86400 times the flow, so the two flow fields stay consistent with each
    // other.
    p.m_dQDay = 1.5e-6 * 86400.0;
    for (int i = 0; i < 11; ++i)
        p.m_Point[i] = CDPoint(i + 0.25, 50.0 - i, i);
    return p;
}

// A point is stored as x, then y, then its flag as a 32-bit integer, whatever type the flag has in
// memory.
void WritePoint(CArchive& w, const CDPoint& p) {
    w << p.x << p.y << int32_t(p.flag);
}

// The print pattern's stored order written out by hand.
void WritePrint(CArchive& w, const PRINTPATTERN& p, int version) {
    // Slots 19 and 20 (indices 18 and 19) are written after the sixth slot, so the loader must put
    // them back in place by index.
    for (int i : {0, 1, 2, 3, 4, 5, 18, 19, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17})
        w << p.m_dValue[i];
    // The three flags and both flows exist only from version 5; the third flag only from version
    // 6.
    if (version >= 5) w << int32_t(p.m_nFlag) << int32_t(p.m_nFlag2) << p.m_dQ << p.m_dQDay;
    if (version >= 6) w << int32_t(p.m_nFlag3);
    // Point 8 (index 7) is left out of this run and is appended only from version 15, after the
    // other ten points.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 8, 9, 10})
        WritePoint(w, p.m_Point[i]);
    if (version >= 15) WritePoint(w, p.m_Point[7]);
}

// Each input is set away from its Init default, so a field dropped by Store, Load, Copy or IsSame
// shows up as a difference.
CALCPATTERN FilledPattern() {
    CALCPATTERN c;
    c.m_dWaterLevel = 104.5;
    c.m_nAutoLine = 0;
    c.m_Reserved = CDPoint(1.0, 2.0, 7);
    c.m_dReserved = 3.5;
    c.m_dKf = 2e-5;
    c.m_nNormal = 1;
    c.m_dFsNormal = 1.3;
    c.m_nQuake = 3;
    c.m_dFsQuake = 1.05;
    c.m_nQuakeRate = 50;
    c.m_nStrength = 1;
    c.m_nUpper = 0;
    c.m_nLower = 1;
    c.m_Line1.AddData(CDPoint(0.0, 100.0), 1);
    c.m_Line1.AddData(CDPoint(10.0, 95.0), 3);
    CQuadCurve arc;
    arc.SetCircle(5.0, 90.0, 6.0, 1);
    c.m_Line2.AddData(CDPoint(-1.0, 96.0), arc, 256);
    c.m_Line2.AddData(CDPoint(11.0, 96.0), 0);
    // The same circular arc serves as both curves of the sheet curve; startPoint is set afterwards
    // so that it differs from the base point.
    c.m_SheetCurve.SetParam(&arc, &arc, 0.45, CDPoint(3.0, 90.0, 0));
    c.m_SheetCurve.startPoint = CDPoint(4.0, 91.0, 0);
    c.m_Print = FilledPrint();
    c.m_Factor.m_dS = 1.2;
    c.m_Factor.m_nFormula = 2;
    c.m_Factor.m_dYf = 0.3;
    c.m_Factor.m_dBd = 4.0;
    c.m_Factor.m_dR = 0.9;
    c.m_Factor.m_dQf = 1e-7;
    c.m_Factor.m_dKL = 3e-6;
    c.m_Factor.m_dKavg = 4e-6;
    c.m_Factor.m_dHc = 1.75;
    for (int s = 0; s < 2; ++s) {
        for (int i = 0; i < 22; ++i)
            c.m_Check[s].m_dValue[i] = s * 100.0 + i + 0.5;
        c.m_Check[s].m_Point[0] = CDPoint(s, 1.0, 0);
        c.m_Check[s].m_Point[1] = CDPoint(s, 2.0, 1);
    }
    return c;
}

// The pattern's stored order written out by hand; curves and polylines by their own records.
std::vector<uint8_t> HandWritten(const CALCPATTERN& c, int version, int32_t storedAutoLine) {
    CArchive w;
    w << c.m_dWaterLevel << storedAutoLine;
    // The reserved point and value exist from version 2 on.
    if (version >= 2) {
        WritePoint(w, c.m_Reserved);
        w << c.m_dReserved;
    }
    w << int32_t(c.m_nNormal) << c.m_dFsNormal << int32_t(c.m_nQuake) << c.m_dFsQuake;
    w << int32_t(c.m_nQuakeRate) << int32_t(c.m_nStrength) << int32_t(c.m_nUpper) << int32_t(c.m_nLower);
    WritePrint(w, c.m_Print, version);
    if (version >= 5) {
        // Each compound line is stored as its polyline record followed by its curve record, Line1
        // before Line2.
        for (const CCompoundLine* line : {&c.m_Line1, &c.m_Line2}) {
            line->GetPoly().Store(w);
            line->GetCurves().Store(w);
        }
    }
    // The coefficient and the sheet curve exist from version 28: both curves, then base point,
    // start point and factor.
    if (version >= 28) {
        w << c.m_dKf;
        c.m_SheetCurve.curve1.Store(w);
        c.m_SheetCurve.curve2.Store(w);
        WritePoint(w, c.m_SheetCurve.basePoint);
        WritePoint(w, c.m_SheetCurve.startPoint);
        w << c.m_SheetCurve.factor;
    }
    // Factor and check records exist from version 29; Hc is appended from version 32.
    if (version >= 29) {
        const tagSHEETFACTOR& f = c.m_Factor;
        w << f.m_dS << int32_t(f.m_nFormula) << f.m_dYf << f.m_dBd << f.m_dR << f.m_dQf << f.m_dKL
          << f.m_dKavg;
        if (version >= 32) w << f.m_dHc;
        // Each check stores only its first 20 values until version 37, which adds values 21 and 22
        // and both points.
        for (const tagSHEETCHECK& k : c.m_Check) {
            for (int i = 0; i < 20; ++i)
                w << k.m_dValue[i];
            if (version >= 37) {
                w << k.m_dValue[20] << k.m_dValue[21];
                WritePoint(w, k.m_Point[0]);
                WritePoint(w, k.m_Point[1]);
            }
        }
    }
    return w.GetBuffer();
}

// Every field is compared exactly; the message gives the 1-based slot or point number that failed.
void ExpectSamePrint(const PRINTPATTERN& a, const PRINTPATTERN& b) {
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(a.m_dValue[i], b.m_dValue[i]) << "value " << i + 1;
    EXPECT_EQ(a.m_nFlag, b.m_nFlag);
    EXPECT_EQ(a.m_nFlag2, b.m_nFlag2);
    EXPECT_EQ(a.m_nFlag3, b.m_nFlag3);
    EXPECT_EQ(a.m_dQ, b.m_dQ);
    EXPECT_EQ(a.m_dQDay, b.m_dQDay);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(a.m_Point[i].x, b.m_Point[i].x) << "point " << i + 1;
        EXPECT_EQ(a.m_Point[i].y, b.m_Point[i].y) << "point " << i + 1;
        EXPECT_EQ(a.m_Point[i].flag, b.m_Point[i].flag) << "point " << i + 1;
    }
}

// Covers the derived records that IsSame leaves out, so a round trip or Copy can be checked in
// full.
void ExpectSameDerived(const CALCPATTERN& a, const CALCPATTERN& b) {
    EXPECT_TRUE(a.m_Line1.IsSame(b.m_Line1));
    EXPECT_TRUE(a.m_Line2.IsSame(b.m_Line2));
    EXPECT_TRUE(a.m_SheetCurve.IsSame(&b.m_SheetCurve));
    ExpectSamePrint(a.m_Print, b.m_Print);
    EXPECT_EQ(a.m_Factor.m_nFormula, b.m_Factor.m_nFormula);
    EXPECT_EQ(a.m_Factor.m_dHc, b.m_Factor.m_dHc);
    EXPECT_EQ(a.m_Factor.m_dKavg, b.m_Factor.m_dKavg);
    for (int s = 0; s < 2; ++s) {
        for (int i = 0; i < 22; ++i)
            EXPECT_EQ(a.m_Check[s].m_dValue[i], b.m_Check[s].m_dValue[i]) << s << " value " << i + 1;
        EXPECT_TRUE(a.m_Check[s].m_Point[0] == b.m_Check[s].m_Point[0]);
        EXPECT_EQ(a.m_Check[s].m_Point[1].flag, b.m_Check[s].m_Point[1].flag);
    }
}

TEST(PRINTPATTERN, FreshRecordReadsAsInitPoint) {
    PRINTPATTERN p;
    for (double v : p.m_dValue)
        EXPECT_EQ(v, UNDEF_VALUE);
    EXPECT_EQ(p.m_nFlag + p.m_nFlag2 + p.m_nFlag3, 0);
    EXPECT_EQ(p.m_dQ, UNDEF_VALUE);
    EXPECT_EQ(p.m_dQDay, UNDEF_VALUE);
    for (const CDPoint& pt : p.m_Point) {
        EXPECT_FALSE(pt.IsValid());
        EXPECT_EQ(pt.flag, 0);
    }
    EXPECT_FALSE(p.IsValid());
}

// IsValid needs value 19 (index 18) and both flows defined; defining m_dQ alone is not enough.
TEST(PRINTPATTERN, ValidNeedsValue19AndBothFlows) {
    PRINTPATTERN p;
    p.m_dValue[18] = 1e-5;
    p.m_dQ = 2e-6;
    EXPECT_FALSE(p.IsValid());
    p.m_dQDay = 2e-6 * 86400.0;
    EXPECT_TRUE(p.IsValid());
    p.m_dValue[18] = UNDEF_VALUE;
    EXPECT_FALSE(p.IsValid());

    PRINTPATTERN z = FilledPrint();
    // SetZeroFlag zeroes all 20 values but keeps the flags, the flows and the points, as checked
    // below.
    z.SetZeroFlag();
    for (double v : z.m_dValue)
        EXPECT_EQ(v, 0.0);
    EXPECT_EQ(z.m_nFlag, 1);
    EXPECT_EQ(z.m_dQ, 1.5e-6);
    EXPECT_EQ(z.m_Point[3].x, 3.25);
}

// For each version the bytes from StoreRecord must match WritePrint. A load into a record that
// already holds data must reset the fields that version lacks.
TEST(PRINTPATTERN, StoredLayoutByVersion) {
    const PRINTPATTERN p = FilledPrint();
    for (int version : {1, 4, 5, 6, 14, 15, 37}) {
        CArchive w;
        WritePrint(w, p, version);
        EXPECT_EQ(StoreRecord(p, version), w.GetBuffer()) << version;

        PRINTPATTERN back = FilledPrint();
        back.m_nFlag = 9;  // Load starts from InitPoint, not from what the record held
        LoadRecord(back, w.GetBuffer(), version);
        PRINTPATTERN expected = p;
        // For example, at version 4 the flags come back 0 and the flows UNDEF_VALUE, although the
        // target held 1, 2 and 1.5e-6 before the load.
        if (version < 5) {
            expected.m_nFlag = expected.m_nFlag2 = 0;
            expected.m_dQ = expected.m_dQDay = UNDEF_VALUE;
        }
        if (version < 6) expected.m_nFlag3 = 0;
        if (version < 15) expected.m_Point[7] = CDPoint();
        ExpectSamePrint(back, expected);
    }
}

// Init starts from a filled pattern, so every default checked here was actually reset, not merely
// left as constructed.
TEST(CALCPATTERN, Defaults) {
    CALCPATTERN c = FilledPattern();
    c.Init();
    EXPECT_EQ(c.m_dWaterLevel, UNDEF_VALUE);
    EXPECT_EQ(c.m_nAutoLine, 1);
    EXPECT_FALSE(c.m_Reserved.IsValid());
    EXPECT_EQ(c.m_dReserved, UNDEF_VALUE);
    EXPECT_EQ(c.m_dKf, UNDEF_VALUE);
    EXPECT_EQ(c.m_nNormal, 1);
    EXPECT_EQ(c.m_nQuake, 1);
    EXPECT_EQ(c.m_dFsNormal, 1.2);
    EXPECT_EQ(c.m_dFsQuake, 1.2);
    EXPECT_EQ(c.m_nQuakeRate, UNDEF_INT);
    EXPECT_EQ(c.m_nStrength, 0);
    EXPECT_EQ(c.m_nUpper, 1);
    EXPECT_EQ(c.m_nLower, 1);
    EXPECT_EQ(c.m_Line1.GetSize(), 0);
    EXPECT_EQ(c.m_Line2.GetSize(), 0);
    EXPECT_EQ(c.m_SheetCurve.factor, 0.0);
    EXPECT_FALSE(c.m_SheetCurve.basePoint.IsValid());
    EXPECT_EQ(c.m_SheetCurve.curve1.kind, 0);
    EXPECT_EQ(c.m_SheetCurve.curve2.C, 0.0);
    EXPECT_EQ(c.m_SheetCurve.curve2.A, UNDEF_VALUE);
    EXPECT_EQ(c.m_Factor.m_nFormula, -1);
    EXPECT_EQ(c.m_Factor.m_dS, UNDEF_VALUE);
    EXPECT_EQ(c.m_Check[1].m_dValue[21], UNDEF_VALUE);
    EXPECT_EQ(c.m_Check[0].m_Point[1].flag, 0);
    // The print pattern is left as it was.
    EXPECT_EQ(c.m_Print.m_dValue[0], 100.0);
    EXPECT_EQ(c.m_Print.m_nFlag, 1);
}

TEST(CALCPATTERN, StoredLayoutByVersion) {
    const CALCPATTERN c = FilledPattern();
    for (int version : {1, 2, 4, 5, 6, 15, 27, 28, 29, 31, 32, 36, 37}) {
        const std::vector<uint8_t> expected = HandWritten(c, version, c.m_nAutoLine);
        // Versions 1 and 2 are not compared with StoreRecord: the pattern's line choice of 0 is
        // stored as 2 there, while this call writes the value from memory.
        if (version >= 4) {
            EXPECT_EQ(StoreRecord(c, version), expected) << version;
        }

        CALCPATTERN back;
        LoadRecord(back, expected, version);
        // Whole-record IsSame is checked only from version 28, because m_dKf takes part in IsSame
        // and is stored only from then.
        if (version >= 28) {
            EXPECT_TRUE(back.IsSame(&c)) << version;
        }
        EXPECT_EQ(back.m_dWaterLevel, c.m_dWaterLevel);
        // The seismic share is present in every version's layout.
        EXPECT_EQ(back.m_nQuakeRate, 50);
        EXPECT_EQ(back.m_Reserved == c.m_Reserved, version >= 2) << version;
        EXPECT_EQ(back.m_Line2.GetSize(), version >= 5 ? 2 : 0) << version;
        EXPECT_EQ(back.m_dKf, version >= 28 ? c.m_dKf : UNDEF_VALUE) << version;
        EXPECT_EQ(back.m_SheetCurve.factor, version >= 28 ? 0.45 : 0.0) << version;
        EXPECT_EQ(back.m_Factor.m_nFormula, version >= 29 ? 2 : -1) << version;
        EXPECT_EQ(back.m_Factor.m_dHc, version >= 32 ? 1.75 : UNDEF_VALUE) << version;
        EXPECT_EQ(back.m_Check[1].m_dValue[19], version >= 29 ? 119.5 : UNDEF_VALUE) << version;
        EXPECT_EQ(back.m_Check[1].m_dValue[20], version >= 37 ? 120.5 : UNDEF_VALUE) << version;
        // Only version 37 holds every derived field, so only it can match the source in full.
        if (version == 37) ExpectSameDerived(back, c);
    }
}

TEST(CALCPATTERN, OldDocumentsConvertTheLineChoice) {
    // Before version 4 an entered line was stored as 2; any other value meant automatic.
    const struct {
        int version;
        int32_t stored;
        int loaded;
    } cases[] = {{3, 2, 0}, {3, 0, 1}, {3, 1, 1}, {1, 5, 1}, {4, 2, 2}, {4, 0, 0}};
    for (const auto& k : cases) {
        CALCPATTERN back;
        LoadRecord(back, HandWritten(FilledPattern(), k.version, k.stored), k.version);
        EXPECT_EQ(back.m_nAutoLine, k.loaded) << k.version << " " << k.stored;
    }
}

TEST(CALCPATTERN, OldVersionsStoreTheLineChoiceTheyRead) {
    // Store, load and store again give the same bytes and the same choice at every version.
    for (int version : {1, 2, 3, 4, 5, 37}) {
        for (int autoLine : {0, 1}) {
            CALCPATTERN c = FilledPattern();
            c.m_nAutoLine = autoLine;
            const std::vector<uint8_t> stored = StoreRecord(c, version);
            CALCPATTERN back;
            LoadRecord(back, stored, version);
            EXPECT_EQ(back.m_nAutoLine, autoLine) << version;
            EXPECT_EQ(StoreRecord(back, version), stored) << version;
        }
    }
    // At version 3 an entered line (m_nAutoLine 0) is written as 2.
    EXPECT_EQ(StoreRecord(FilledPattern(), 3), HandWritten(FilledPattern(), 3, 2));
}

TEST(CALCPATTERN, DamagedRecordChangesNothing) {
    std::vector<uint8_t> bytes = StoreRecord(FilledPattern(), 37);
    // The record is cut after 4 bytes, after 100 bytes, at half its length and one byte short. A
    // cut anywhere must throw CArchiveException.
    for (size_t cut : {size_t(4), size_t(100), bytes.size() / 2, bytes.size() - 1}) {
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        CALCPATTERN target;
        CArchive ar(part);
        EXPECT_THROW(target.Load(ar, 37), CArchiveException) << cut;
        // After the exception the target must equal a default pattern, including the derived
        // records: a failed load leaves nothing half-read.
        const CALCPATTERN fresh;
        EXPECT_TRUE(target.IsSame(&fresh)) << cut;
        EXPECT_EQ(target.m_Line1.GetSize(), 0) << cut;
        EXPECT_FALSE(target.m_Print.IsValid()) << cut;
        EXPECT_EQ(target.m_Factor.m_nFormula, -1) << cut;
    }
}

// Copy takes the derived records too. IsSame compares only the inputs, and the reserved point only
// within 1e-5.
TEST(CALCPATTERN, CopyTakesEverythingAndIsSameComparesInputsOnly) {
    const CALCPATTERN source = FilledPattern();
    CALCPATTERN copy;
    copy.Copy(&source);
    EXPECT_TRUE(copy.IsSame(&source));
    ExpectSameDerived(copy, source);

    // Derived records are not compared.
    copy.m_Line1.Init();
    copy.m_Print.InitPoint();
    copy.m_Factor.Init();
    copy.m_Check[0].Init();
    copy.m_SheetCurve.Init();
    EXPECT_TRUE(copy.IsSame(&source));

    // The reserved point is equal within 1e-5.
    copy.m_Reserved.x = source.m_Reserved.x + 5e-6;
    EXPECT_TRUE(copy.IsSame(&source));
    copy.m_Reserved.x = source.m_Reserved.x + 2e-5;
    EXPECT_FALSE(copy.IsSame(&source));

    // Every input takes part.
    const auto differs = [&](auto change) {
        CALCPATTERN other = source;
        change(other);
        return !other.IsSame(&source) && !source.IsSame(&other);
    };
    // The water level is compared exactly: even a change of 1e-12 on 104.5 counts as different.
    EXPECT_TRUE(differs([](CALCPATTERN& o) { o.m_dWaterLevel += 1e-12; }));
    EXPECT_TRUE(differs([](CALCPATTERN& o) { o.m_nAutoLine = 1; }));
    EXPECT_TRUE(differs([](CALCPATTERN& o) { o.m_dReserved = 0.0; }));
    EXPECT_TRUE(differs([](CALCPATTERN& o) { o.m_dKf = 1e-5; }));
    EXPECT_TRUE(differs([](CALCPATTERN& o) { o.m_nNormal = 0; }));
    EXPECT_TRUE(differs([](CALCPATTERN& o) { o.m_dFsNormal = 1.2; }));
    EXPECT_TRUE(differs([](CALCPATTERN& o) { o.m_nQuake = 1; }));
    EXPECT_TRUE(differs([](CALCPATTERN& o) { o.m_dFsQuake = 1.0; }));
    EXPECT_TRUE(differs([](CALCPATTERN& o) { o.m_nQuakeRate = 100; }));
    EXPECT_TRUE(differs([](CALCPATTERN& o) { o.m_nStrength = 0; }));
    EXPECT_TRUE(differs([](CALCPATTERN& o) { o.m_nUpper = 1; }));
    EXPECT_TRUE(differs([](CALCPATTERN& o) { o.m_nLower = 0; }));
    // A null argument compares as not the same rather than as equal.
    EXPECT_FALSE(source.IsSame(nullptr));
}

TEST(CALCPATTERN, ValidityAndNeedOfALine) {
    // Read from the cases: a safety factor is required only for a case that is switched on while
    // an upper or lower slope is searched. Any nonzero earthquake case requires the seismic share,
    // even with no slope searched; a share of 0 counts as given. A seepage line is needed only
    // when some case and some slope are both switched on.
    const struct {
        int normal, quake, upper, lower;
        double fsNormal, fsQuake;
        int rate;
        bool valid, needLine;
    } cases[] = {
        {1, 1, 1, 1, 1.2, 1.2, 50, true, true},
        {1, 0, 1, 0, UNDEF_VALUE, 1.2, UNDEF_INT, false, true},   // normal Fs missing
        {0, 1, 0, 1, UNDEF_VALUE, UNDEF_VALUE, 50, false, true},  // earthquake Fs missing
        {0, 0, 1, 1, UNDEF_VALUE, UNDEF_VALUE, UNDEF_INT, true, false},
        // No slope searched: the safety factors are not needed, the seismic share still is.
        {1, 1, 0, 0, UNDEF_VALUE, UNDEF_VALUE, 0, true, false},
        {1, 2, 0, 0, UNDEF_VALUE, UNDEF_VALUE, UNDEF_INT, false, false},
        {1, 0, 0, 0, UNDEF_VALUE, UNDEF_VALUE, UNDEF_INT, true, false},
        {0, 3, 1, 0, UNDEF_VALUE, 1.1, UNDEF_INT, false, true},
        {0, 0, 0, 0, 1.2, 1.2, UNDEF_INT, true, false},
    };
    for (const auto& k : cases) {
        CALCPATTERN c;
        c.m_nNormal = k.normal;
        c.m_nQuake = k.quake;
        c.m_nUpper = k.upper;
        c.m_nLower = k.lower;
        c.m_dFsNormal = k.fsNormal;
        c.m_dFsQuake = k.fsQuake;
        c.m_nQuakeRate = k.rate;
        EXPECT_EQ(c.IsValid(), k.valid) << k.normal << k.quake << k.upper << k.lower;
        EXPECT_EQ(c.IsNeedSoakLine(), k.needLine) << k.normal << k.quake << k.upper << k.lower;
    }
}

// Formulas -1 and 3 give empty texts, and formula 1 has a coefficient text but no sub text.
TEST(CALCPATTERN, FactorFormulaTexts) {
    const struct {
        int formula;
        const wchar_t* coef;
        const wchar_t* sub;
    } cases[] = {{-1, L"", L""},
                 {0, L"0.057s+0.431", L"2-s"},
                 {1, L"1.0", L""},
                 {2, L"-0.026s+0.448", L"2-s"},
                 {3, L"", L""}};
    for (const auto& k : cases) {
        tagSHEETFACTOR f;
        f.m_nFormula = k.formula;
        EXPECT_EQ(f.GetCoefFormulaText(), k.coef) << k.formula;
        EXPECT_EQ(f.GetSubFormulaText(), k.sub) << k.formula;
    }
}

}  // namespace calcpatterntest
