// The centre, centre-list, grid-map and circle-list records of a search side.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/model/CRounding.h"
#include "core/results/CRepPointArray.h"
#include "core/results/CRepPointSerial.h"
#include "core/stability/CRepGridInfo.h"
#include "platform/IndexError.h"
#include "tests/core/model/RecordArchiveHelpers.h"

namespace crepgridtest {

CRepPoint Candidate(double r) {
    CRepPoint c;
    for (int p = 0; p < 7; ++p) {
        c.radius[p] = r + p;
        c.depth[p] = r / 10.0 + p;
        c.slipLines[p].AddData(CDPoint(-r, 100.0), 0);
        c.slipLines[p].AddData(CDPoint(r, 100.0 + p), 0);
    }
    c.values[CRepPoint::VALUE_FS][0][0] = 1.5;  // not taken over
    c.selected[0][0] = 1;
    return c;
}

CRepPoint WithFs(double normal, double quake, int p = 2) {
    CRepPoint c;
    c.values[CRepPoint::VALUE_FS][p][0] = normal;
    c.values[CRepPoint::VALUE_FS][p][1] = quake;
    return c;
}

// SetRepPointData appends a new circle that takes its position and flag from the array's centre
// and its radius, depth and slip lines from the candidate, while every result starts empty, with
// Fs undefined and selection 0.
TEST(CRepPointArray, NewCirclesTakeTheCentreAndTheCandidateLines) {
    CRepPointArray centre;
    EXPECT_FALSE(centre.centre.IsValid());
    EXPECT_EQ(centre.typical[6][1], nullptr);
    centre.centre = CDPoint(5.0, 130.0, 2);
    const CRepPoint source = Candidate(20.0);
    // The returned pointer is the element now held by the array, so GetAt(0) yields the same
    // address.
    CRepPoint* added = centre.SetRepPointData(&source);
    ASSERT_EQ(centre.GetSize(), 1);
    EXPECT_EQ(centre.GetAt(0), added);
    EXPECT_EQ(added->centre.x, 5.0);
    EXPECT_EQ(added->centre.y, 130.0);
    EXPECT_EQ(added->centre.flag, 2);
    for (int p = 0; p < 7; ++p) {
        EXPECT_EQ(added->radius[p], 20.0 + p);
        // The candidate built with r = 20 gives a depth of 20 / 10 + p, which is 2 + p.
        EXPECT_EQ(added->depth[p], 2.0 + p);
        EXPECT_TRUE(added->slipLines[p].IsSame(source.slipLines[p]));
        EXPECT_TRUE(added->IsEmpty(p));
    }
    EXPECT_EQ(added->values[CRepPoint::VALUE_FS][0][0], UNDEF_VALUE);
    EXPECT_EQ(added->selected[0][0], 0);
    // GetAt accepts only 0 to GetSize() − 1, so both one past the end and −1 throw CIndexError.
    EXPECT_THROW(centre.GetAt(1), CIndexError);
    EXPECT_THROW(centre.GetAt(-1), CIndexError);
}

// The typical table holds two pointers per pattern into the array's own circles without owning
// them; ClearMinMaxData(p) nulls both slots of one pattern and, with no argument, those of all
// seven.
TEST(CRepPointArray, TypicalCirclesAreForgottenByPatternOrWhole) {
    CRepPointArray centre;
    const CRepPoint source = Candidate(10.0);
    CRepPoint* a = centre.SetRepPointData(&source);
    for (int p = 0; p < 7; ++p)
        centre.typical[p][0] = centre.typical[p][1] = a;
    centre.ClearMinMaxData(3);
    EXPECT_EQ(centre.typical[3][0], nullptr);
    EXPECT_EQ(centre.typical[3][1], nullptr);
    EXPECT_EQ(centre.typical[2][1], a);
    // Only the null checks on typical[p][0] follow, so this call is expected to return quietly
    // rather than throw.
    centre.ClearMinMaxData(9);  // nothing outside the patterns
    centre.ClearMinMaxData();
    for (int p = 0; p < 7; ++p)
        EXPECT_EQ(centre.typical[p][0], nullptr);
    // Init deletes the circles and forgets every pointer to them.
    centre.typical[0][0] = centre.GetAt(0);
    centre.Init();
    EXPECT_EQ(centre.GetSize(), 0);
    EXPECT_EQ(centre.typical[0][0], nullptr);
    EXPECT_FALSE(centre.centre.IsValid());
}

// The record is the centre's x and y as doubles, its flag and the circle count as int32, then each
// circle's own record for the same version; versions 8, 17 and 37 all share this header.
TEST(CRepPointArray, StoredLayoutAndDeepCopy) {
    CRepPointArray centre;
    centre.centre = CDPoint(1.0, 2.0, 3);
    const CRepPoint a = Candidate(10.0), b = Candidate(12.0);
    centre.SetRepPointData(&a);
    centre.SetRepPointData(&b);
    for (int version : {8, 17, 37}) {
        CArchive w;
        // This is the header for centre (1.0, 2.0) with flag 3 and two circles.
        w << 1.0 << 2.0 << int32_t(3) << int32_t(2);
        centre.GetAt(0)->Store(w, version);
        centre.GetAt(1)->Store(w, version);
        EXPECT_EQ(StoreRecord(centre, version), w.GetBuffer()) << version;

        CRepPointArray back;
        LoadRecord(back, w.GetBuffer(), version);
        ASSERT_EQ(back.GetSize(), 2);
        EXPECT_EQ(back.centre.flag, 3);
        EXPECT_EQ(back.GetAt(1)->radius[0], 12.0);
    }
    centre.typical[1][1] = centre.GetAt(1);
    CRepPointArray copy;
    // Copy builds new circle objects, so the addresses differ from the source while the values
    // match, and radius[6] is 12 + 6 = 18.
    copy.Copy(&centre);
    ASSERT_EQ(copy.GetSize(), 2);
    EXPECT_NE(copy.GetAt(0), centre.GetAt(0));
    EXPECT_EQ(copy.GetAt(1)->radius[6], 18.0);
    EXPECT_EQ(copy.typical[1][1], nullptr);  // not copied
}

// A count of one million with only one circle's bytes behind it must fail with BadCount, and the
// array must keep its empty list and its old centre x of 7.0.
TEST(CRepPointArray, ACountBeyondTheBytesLeftIsRefused) {
    CArchive w;
    w << 1.0 << 2.0 << int32_t(0) << int32_t(1000000);
    Candidate(10.0).Store(w, 37);
    CRepPointArray target;
    target.centre = CDPoint(7.0, 8.0);
    CArchive ar(w.GetBuffer());
    try {
        target.Load(ar, 37);
        FAIL() << "no archive error";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.GetCause(), CArchiveException::BadCount);
    }
    EXPECT_EQ(target.GetSize(), 0);
    EXPECT_EQ(target.centre.x, 7.0);
}

// The list's record is an int32 count followed by each centre array's record. Load appends to the
// entries already present, so 1 + 1 gives 2, while Copy replaces them, so copying twice still
// leaves 2.
TEST(CRepCenterArray, LoadAppendsAndCopyReplaces) {
    CRepCenterArray centres;
    auto c = std::make_unique<CRepPointArray>();
    c->centre = CDPoint(3.0, 4.0);
    const CRepPoint a = Candidate(10.0);
    c->SetRepPointData(&a);
    centres.Add(std::move(c));
    const std::vector<uint8_t> bytes = StoreRecord(centres, 37);
    {
        CArchive w;
        w << int32_t(1);
        centres.GetAt(0)->Store(w, 37);
        EXPECT_EQ(bytes, w.GetBuffer());
    }
    LoadRecord(centres, bytes, 37);
    ASSERT_EQ(centres.GetSize(), 2);
    EXPECT_EQ(centres.GetAt(1)->centre.x, 3.0);
    EXPECT_EQ(centres.GetAt(1)->GetSize(), 1);

    CRepCenterArray copy;
    copy.Copy(&centres);
    copy.Copy(&centres);
    EXPECT_EQ(copy.GetSize(), 2);
    EXPECT_THROW(copy.GetAt(2), CIndexError);

    // A damaged second centre leaves the list as it was.
    std::vector<uint8_t> damaged = StoreRecord(centres, 37);
    // Dropping the last three bytes cuts into the final circle, so the first centre reads fully
    // before the failure, yet the size stays 2 with nothing appended.
    damaged.resize(damaged.size() - 3);
    CArchive ar(damaged);
    EXPECT_THROW(copy.Load(ar, 37), CArchiveException);
    EXPECT_EQ(copy.GetSize(), 2);
}

// SetSize(3, 2) makes six nodes that read −1 until SetID is called; a column must be below nx and
// a row below ny, so row 2 is out of range.
TEST(CRepGridInfo, NodesAndTheirPositions) {
    CRepGridInfo g;
    g.SetSize(3, 2);
    ASSERT_EQ(g.ids.size(), 6u);
    EXPECT_EQ(g.GetID(2, 1), -1);
    g.SetID(2, 1, 7);
    g.SetID(1, 0, 4);
    EXPECT_EQ(g.ids[5], 7);  // c + r × nx
    EXPECT_EQ(g.ids[1], 4);
    EXPECT_THROW(g.GetID(0, 2), CIndexError);
    EXPECT_THROW(g.SetID(-1, 0, 1), CIndexError);

    // A zero or negative width leaves no nodes while ny keeps the value given, and Init returns
    // both sizes to 0.
    g.SetSize(0, 5);
    EXPECT_TRUE(g.ids.empty());
    EXPECT_EQ(g.ny, 5);
    EXPECT_THROW(g.GetID(0, 0), CIndexError);
    g.SetSize(-2, 3);
    EXPECT_TRUE(g.ids.empty());
    g.Init();
    EXPECT_EQ(g.nx + g.ny, 0);
}

// The grid is stored as nx, ny and the id count, then the ids in index order; for this 2 × 2 grid
// that is 2 2 4 0 −1 −1 1.
TEST(CRepGridInfo, StoredLayoutAndDamagedCounts) {
    CRepGridInfo g;
    g.SetSize(2, 2);
    g.SetID(0, 0, 0);
    g.SetID(1, 1, 1);
    CArchive w;
    w << int32_t(2) << int32_t(2) << int32_t(4) << int32_t(0) << int32_t(-1) << int32_t(-1) << int32_t(1);
    EXPECT_EQ(StoreRecord(g, 37), w.GetBuffer());
    CRepGridInfo back;
    LoadRecord(back, w.GetBuffer(), 37);
    EXPECT_EQ(back.ids, g.ids);
    EXPECT_EQ(back.nx, 2);

    // Each damaged record below must make Load throw CArchiveException and leave the ids and nx
    // that the target copied from g.
    const struct {
        int32_t nx, ny, m;
        int ids;
    } damaged[] = {
        {2, 2, 5, 5},                  // count not nx × ny
        {2, 2, 4, 3},                  // fewer ids than the count
        {-1, 4, -4, 0},                // negative sizes
        {65536, 65536, 0, 0},          // a product beyond an int
        {100000, 1000, 100000000, 2},  // more than the bytes left
    };
    for (const auto& d : damaged) {
        CArchive bad;
        bad << d.nx << d.ny << d.m;
        for (int i = 0; i < d.ids; ++i)
            bad << int32_t(0);
        CRepGridInfo target;
        // Filling the target first lets the checks show that a failed load changed nothing.
        target.Copy(&g);
        CArchive ar(bad.GetBuffer());
        EXPECT_THROW(target.Load(ar, 37), CArchiveException) << d.nx << " " << d.ny << " " << d.m;
        EXPECT_EQ(target.ids, g.ids);
        EXPECT_EQ(target.nx, 2);
    }
}

// The list only stores addresses of circles it does not own. InsertAt(1, &b) gives a, b, c,
// RemoveAt(0) leaves b, c, and SetAt(1, &a) leaves b, a, so index 2 and an insert at 4 are out of
// range.
TEST(CRepPointSerial, ListOfPointersOnly) {
    CRepPoint a, b, c;
    CRepPointSerial list;
    list.Add(&a);
    list.Add(&c);
    list.InsertAt(1, &b);
    EXPECT_EQ(list.GetSize(), 3);
    EXPECT_EQ(list.GetAt(1), &b);
    list.RemoveAt(0);
    EXPECT_EQ(list.GetAt(0), &b);
    list.SetAt(1, &a);
    EXPECT_EQ(list.GetAt(1), &a);
    EXPECT_THROW(list.GetAt(2), CIndexError);
    EXPECT_THROW(list.InsertAt(4, &a), CIndexError);
    list.RemoveAll();
    EXPECT_EQ(list.GetSize(), 0);
}

// GetMinFs takes, for one pattern, the smallest defined Fs of each load case over the list,
// passing over UNDEF_VALUE entries and the null entry.
TEST(CRepPointSerial, LeastFsOfAPattern) {
    CRepPoint a = WithFs(1.2344, UNDEF_VALUE), b = WithFs(1.2341, 0.98), c = WithFs(UNDEF_VALUE, 0.9804);
    CRepPointSerial list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    list.Add(nullptr);

    double normal = 0.0, quake = 0.0;
    // Without a rounding object both results come out undefined, even though circles carry values.
    list.GetMinFs(2, nullptr, normal, quake);
    EXPECT_EQ(normal, UNDEF_VALUE);
    EXPECT_EQ(quake, UNDEF_VALUE);

    CRounding rounding;
    rounding.m_nEnableRound = 0;
    // With rounding off the raw minima are used: normal is min(1.2344, 1.2341) with c undefined,
    // and quake is min(0.98, 0.9804).
    list.GetMinFs(2, &rounding, normal, quake);
    EXPECT_EQ(normal, 1.2341);
    EXPECT_EQ(quake, 0.98);

    // Three decimals, half up: both normal values read 1.234.
    rounding.m_nEnableRound = 1;
    rounding.m_nDigitFs = 3;
    rounding.m_nRoundTypeFs = CRounding::ROUND_HALFUP;
    list.GetMinFs(2, &rounding, normal, quake);
    EXPECT_DOUBLE_EQ(normal, 1.234);
    // The quake values 0.98 and 0.9804 both round to 0.980, so the minimum is unchanged.
    EXPECT_DOUBLE_EQ(quake, 0.98);
    // The minimum matches Round2 applied to the larger normal value, which confirms that both
    // normal values land on the same rounded figure.
    EXPECT_EQ(normal, rounding.Round2(1.2344, 163));

    list.GetMinFs(1, &rounding, normal, quake);  // no circle has pattern 1
    EXPECT_EQ(normal, UNDEF_VALUE);
    EXPECT_EQ(quake, UNDEF_VALUE);
}

}  // namespace crepgridtest
