/*
 * Tests the CDLine segment, stored as a start point plus a vector so that the end is start +
 * vector, and the CDLineArray list of such segments. The cases cover construction from values and
 * from pointers, measures along the segment and along its unbounded line, angles, normals,
 * point-on-segment tests and binary round trips through CArchive. Each archive test writes with
 * Store, wraps the written bytes in a new archive with Reopen, then calls Load. Flags are checked
 * throughout because some operations keep a point's flag and others reset it to 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/geometry/CDLine.h"
#include "platform/Archive.h"

namespace cdlinetest {

constexpr double kPi = 3.14159265358979323846;

// Builds a second archive over the bytes the given one has written, so Load can read back what
// Store produced.
CArchive Reopen(const CArchive& stored) {
    return CArchive(stored.GetBuffer());
}

// A default line is invalid, yet its length and angle read 0.0 rather than UNDEF_VALUE.
TEST(CDLine, DefaultAndConstruction) {
    CDLine none;
    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(none.GetEndPoint().IsValid());
    EXPECT_EQ(none.GetLength(), 0.0);
    EXPECT_EQ(none.GetAngle(), 0.0);

    CDPoint a(1, 1, 7), b(4, 5, 9);
    CDLine byValue(a, b);
    EXPECT_EQ(byValue.start.flag, 7);  // the start keeps its flag
    EXPECT_EQ(byValue.vector.flag, 0);
    // Built from pointers, the start flag comes back 0, but the geometry still matches the
    // by-value line under IsSame.
    CDLine byPointer(&a, &b);
    EXPECT_EQ(byPointer.start.flag, 0);
    EXPECT_TRUE(byPointer.IsSame(byValue));

    CDPoint undef;
    // An undefined end leaves the start set and only the vector undefined; a null start pointer
    // leaves the start undefined.
    CDLine half(&a, &undef);
    EXPECT_TRUE(half.start.IsValid());
    EXPECT_FALSE(half.vector.IsValid());
    CDLine nothing(nullptr, &b);
    EXPECT_FALSE(nothing.start.IsValid());

    // A zero vector is not a segment.
    EXPECT_FALSE(CDLine(a, a).IsValid());
}

// With an undefined start, SetLinePoint changes nothing, even though the end (5,5) is defined.
// With an undefined end, only the start moves: the vector stays (1,0), so the end becomes (3,0).
TEST(CDLine, SetLinePointKeepsWhatIsUndefined) {
    CDLine l(CDPoint(0, 0), CDPoint(1, 0));
    l.SetLinePoint(CDPoint(), CDPoint(5, 5));
    EXPECT_TRUE(l.IsSame(CDLine(CDPoint(0, 0), CDPoint(1, 0))));
    l.SetLinePoint(CDPoint(2, 2), CDPoint());
    EXPECT_DOUBLE_EQ(l.start.x, 2);
    EXPECT_DOUBLE_EQ(l.vector.x, 1);  // vector left as it was
    EXPECT_DOUBLE_EQ(l.vector.y, 0);
}

// The segment (1,1)→(4,5) has vector (3,4) and length 5. GetDistancePoint walks along the unit
// vector (0.6,0.8): at 2.5 it gives (1+1.5, 1+2) = (2.5,3), the same as the middle point. At -5 it
// goes backwards to (-2,-3). GetParameterPoint scales the raw vector instead: 2 gives (1+6, 1+8) =
// (7,9).
TEST(CDLine, Measures) {
    CDLine l(CDPoint(1, 1), CDPoint(4, 5));
    CDPoint e = l.GetEndPoint();
    EXPECT_DOUBLE_EQ(e.x, 4);
    EXPECT_DOUBLE_EQ(e.y, 5);
    EXPECT_DOUBLE_EQ(l.GetLength(), 5);
    CDPoint d = l.GetDistancePoint(2.5);
    EXPECT_DOUBLE_EQ(d.x, 2.5);
    EXPECT_DOUBLE_EQ(d.y, 3);
    CDPoint m = l.GetMiddlePoint();
    EXPECT_DOUBLE_EQ(m.x, 2.5);
    EXPECT_DOUBLE_EQ(m.y, 3);
    CDPoint back = l.GetDistancePoint(-5);
    EXPECT_DOUBLE_EQ(back.x, -2);
    EXPECT_DOUBLE_EQ(back.y, -3);
    CDPoint t = l.GetParameterPoint(2);
    EXPECT_DOUBLE_EQ(t.x, 7);
    EXPECT_DOUBLE_EQ(t.y, 9);
    EXPECT_FALSE(CDLine().GetDistancePoint(1).IsValid());
    EXPECT_FALSE(CDLine().GetMiddlePoint().IsValid());
}

// The angle of (-1,0) is π, not -π, while pointing down gives -π/2, so the range is (-π, π].
TEST(CDLine, Angles) {
    struct Case {
        CDPoint to;
        double angle;
    } cases[] = {
        {{1, 0}, 0},       {{-1, 0}, kPi},    {{0, -1}, -kPi / 2},
        {{0, 1}, kPi / 2}, {{1, 1}, kPi / 4}, {{-1, -1}, -3 * kPi / 4},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CDLine(CDPoint(0, 0), c.to).GetAngle(), c.angle, 1e-15) << c.to.x << "," << c.to.y;
    }
}

// For the flat segment along +x, the normal starts at the given point and keeps its flag 4. Its
// vector is the unit vector turned a quarter turn counter-clockwise, (0,1); x is only near zero.
TEST(CDLine, NormalLine) {
    CDLine l(CDPoint(0, 0), CDPoint(2, 0));
    CDLine n = l.GetNormalLines(CDPoint(1, 0, 4));
    EXPECT_DOUBLE_EQ(n.start.x, 1);
    EXPECT_EQ(n.start.flag, 4);
    EXPECT_NEAR(n.vector.x, 0, 1e-15);
    EXPECT_DOUBLE_EQ(n.vector.y, 1);
    EXPECT_FALSE(CDLine().GetNormalLines(CDPoint(1, 1)).IsValid());
}

// GetY and GetX evaluate the unbounded line, so x = 10 lies past the segment's end and still gives
// 10. The value with no single answer comes back as UNDEF_VALUE: GetY on a vertical line, GetX on
// a horizontal one, or any undefined input.
TEST(CDLine, ValuesOfTheUnboundedLine) {
    CDLine diag(CDPoint(0, 0), CDPoint(1, 1));
    EXPECT_DOUBLE_EQ(diag.GetY(10), 10);
    EXPECT_DOUBLE_EQ(diag.GetX(-3), -3);
    EXPECT_EQ(diag.GetY(UNDEF_VALUE), UNDEF_VALUE);
    CDLine vertical(CDPoint(1, 0), CDPoint(1, 5));
    EXPECT_EQ(vertical.GetY(1), UNDEF_VALUE);
    EXPECT_TRUE(vertical.IsVertical());
    EXPECT_DOUBLE_EQ(vertical.GetX(3), 1);
    CDLine flat(CDPoint(0, 2), CDPoint(5, 2));
    EXPECT_TRUE(flat.IsHorizon());
    EXPECT_EQ(flat.GetX(2), UNDEF_VALUE);
    EXPECT_EQ(CDLine().GetY(0), UNDEF_VALUE);
}

// With tolerance 0, the offset of 5e-10 in the first row still counts as on the line. Both ends
// are inclusive, and points past either end are off. The undefined line is never on.
TEST(CDLine, IsOnline) {
    struct Case {
        CDLine line;
        CDPoint p;
        double tol;
        bool on;
    } cases[] = {
        {CDLine(CDPoint(0, 0), CDPoint(2, 2)), {1.0000000005, 1}, 0, true},
        {CDLine(CDPoint(0, 0), CDPoint(2, 2)), {2.001, 2.001}, 0, false},
        {CDLine(CDPoint(0, 0), CDPoint(2, 2)), {1, 1.0005}, 0.001, true},
        {CDLine(CDPoint(0, 0), CDPoint(2, 2)), {0, 0}, 0, true},
        {CDLine(CDPoint(0, 0), CDPoint(2, 2)), {2, 2}, 0, true},
        {CDLine(CDPoint(0, 0), CDPoint(2, 2)), {-0.001, -0.001}, 0, false},
        // horizontal and vertical segments measure the tolerance as a distance
        {CDLine(CDPoint(2, 1), CDPoint(0, 1)), {1, 1}, 0, true},
        {CDLine(CDPoint(2, 1), CDPoint(0, 1)), {1, 1.01}, 0.001, false},
        {CDLine(CDPoint(2, 1), CDPoint(0, 1)), {2.0009, 1}, 0.001, true},
        {CDLine(CDPoint(2, 1), CDPoint(0, 1)), {2.0011, 1}, 0.001, false},
        {CDLine(CDPoint(0, 0), CDPoint(0, 3)), {0, 3}, 0, true},
        {CDLine(CDPoint(0, 0), CDPoint(0, 3)), {0, -0.5}, 0, false},
        {CDLine(CDPoint(0, 0), CDPoint(0, 3)), {0.5, 1}, 0, false},
        {CDLine(), {0, 0}, 0, false},
    };
    // Counts the rows so a failure message names the case.
    int i = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(c.line.IsOnline(c.p, c.tol), c.on) << "case " << i;
        ++i;
    }
}

// SetLineVector takes the vector itself, (4,8), not an end point. The record is two points of 20
// bytes each, and the start flag 3 survives the round trip.
TEST(CDLine, StoredRecordIs40Bytes) {
    CDLine l;
    l.SetLineVector(CDPoint(1.5, -2, 3), CDPoint(4, 8, 0));
    CArchive out;
    l.Store(out);
    ASSERT_EQ(out.GetBuffer().size(), 40u);
    CArchive in = Reopen(out);
    CDLine back;
    back.Load(in);
    EXPECT_EQ(back.start.x, 1.5);
    EXPECT_EQ(back.start.flag, 3);
    EXPECT_EQ(back.vector.y, 8);
}

// The four-coordinate, two-point and CDLine overloads of AddLine all drop flags. One undefined
// coordinate makes the whole array invalid, while an empty array is valid. Out-of-range GetLine,
// at 4 or -1, returns an undefined line rather than throwing.
TEST(CDLineArray, AddCopyCompare) {
    CDLineArray a;
    a.AddLine(0, 0, 1, 1);
    a.AddLine(CDPoint(1, 1, 5), CDPoint(2, 0, 6));
    a.AddLine(CDLine(CDPoint(3, 3, 9), CDPoint(4, 4)));
    a.AddLine(UNDEF_VALUE, 0, 1, 1);
    ASSERT_EQ(a.GetSize(), 4);
    EXPECT_EQ(a.GetLine(1).start.flag, 0);  // flags are not kept
    EXPECT_EQ(a.GetLine(2).start.flag, 0);
    EXPECT_FALSE(a.GetLine(3).start.IsValid());
    EXPECT_FALSE(a.GetLine(4).IsValid());
    EXPECT_FALSE(a.GetLine(-1).IsValid());
    EXPECT_FALSE(a.IsValid());
    EXPECT_TRUE(CDLineArray().IsValid());

    CDLineArray b;
    b.AddLine(9, 9, 8, 8);
    // Copy replaces the contents, because b's own (9,9) line is gone once it equals a. Copying b
    // onto itself keeps its 4 lines.
    b.Copy(a);
    EXPECT_TRUE(b.IsSame(a));
    b.Copy(b);
    EXPECT_EQ(b.GetSize(), 4);
    CDLineArray c(a);
    EXPECT_TRUE(c.IsSame(&a));
    c.AddLine(c);  // appending a list to itself doubles it
    EXPECT_EQ(c.GetSize(), 8);
    EXPECT_FALSE(c.IsSame(a));
    // Init empties the list.
    c.Init();
    EXPECT_EQ(c.GetSize(), 0);
}

// The array record is a 4-byte count followed by 40 bytes a line: 4 + 80 = 84.
TEST(CDLineArray, StoreLoadRoundTrip) {
    CDLineArray a;
    a.AddLine(0.1, 0.2, 3.3, -4.4);
    a.AddLine(-1e3, 2, 5, 7);
    CArchive out;
    a.Store(out);
    ASSERT_EQ(out.GetBuffer().size(), 4u + 2 * 40u);
    CArchive in = Reopen(out);
    CDLineArray b;
    b.Load(in);
    ASSERT_EQ(b.GetSize(), 2);
    EXPECT_TRUE(b.IsSame(a));
    EXPECT_EQ(b.GetLine(0).start.flag, 0);
    EXPECT_EQ(b.GetLine(0).vector.flag, 0);
}

TEST(CDLineArray, LoadRebuildsVectorsWithFlagZero) {
    // A record written by hand: one segment whose stored points carry flags.
    CArchive out;
    // The second point is read as the vector, so the end is (1+3, 2+4) = (4,6), and both flags
    // load as 0.
    out << int32_t{1} << 1.0 << 2.0 << int32_t{5} << 3.0 << 4.0 << int32_t{6};
    CArchive in = Reopen(out);
    CDLineArray a;
    a.Load(in);
    ASSERT_EQ(a.GetSize(), 1);
    const CDLine l = a.GetLine(0);
    EXPECT_EQ(l.start.flag, 0);
    EXPECT_EQ(l.vector.flag, 0);
    EXPECT_DOUBLE_EQ(l.GetEndPoint().x, 4);
    EXPECT_DOUBLE_EQ(l.GetEndPoint().y, 6);
}

// The count of 1000 cannot fit the 8 bytes that follow, so Load throws and leaves the array empty.
TEST(CDLineArray, LoadRejectsImplausibleCount) {
    CArchive out;
    out << int32_t{1000} << 1.0;
    CArchive in = Reopen(out);
    CDLineArray a;
    EXPECT_THROW(a.Load(in), CArchiveException);
    EXPECT_EQ(a.GetSize(), 0);
}

TEST(CDLineArray, TruncatedRecordChangesNothing) {
    CDLineArray a;
    a.AddLine(0, 0, 1, 1);
    a.AddLine(2, 2, 3, 3);
    CArchive out;
    a.Store(out);
    std::vector<uint8_t> bytes = out.GetBuffer();
    // Cutting 5 bytes from 84 breaks the second record; b keeps its one earlier line, with nothing
    // replaced or appended.
    bytes.resize(bytes.size() - 5);
    CArchive in(bytes);
    CDLineArray b;
    b.AddLine(9, 9, 8, 8);
    EXPECT_THROW(b.Load(in), CArchiveException);
    EXPECT_EQ(b.GetSize(), 1);
}

}  // namespace cdlinetest
