/*
 * Tests CDPolyArray, a list that holds its own copies of CDPoly polylines. It covers the list
 * operations first, then the single steps: erasing shared sections, adding a base line, removing
 * dead ends, stretching ends, splitting at crossings into pieces and joining pieces into faces.
 * Last come MakePolygonArrayReal, which turns a ground line and boundary lines into faces, and
 * MakePolygonArrayByEdge, which does the same for a frame and cuts. The helpers judge outputs with
 * their own geometry: ring shape, matching face sets, and a rerun that feeds the faces back as
 * boundaries. Fixed tables and seeded random sections cover degenerate and tangled input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

#include "core/geometry/CDPolyArray.h"
#include "platform/Archive.h"
#include "platform/IndexError.h"

namespace cdpolyarraytest {

using Pts = std::vector<std::pair<double, double>>;

// Adds each pair as a point with flag 0; a closed ring must repeat its first pair.
CDPoly MakeLine(Pts pts) {
    CDPoly p;
    for (const auto& [x, y] : pts)
        p.AddNew(x, y, 0);
    return p;
}

CDPolyArray MakeList(std::initializer_list<Pts> lines) {
    CDPolyArray a;
    for (const Pts& pts : lines) {
        CDPoly line = MakeLine(pts);
        // AddNew stores a copy, so the local line may go out of scope.
        a.AddNew(&line);
    }
    return a;
}

// Gives twice the signed area of triangle abc, which is positive when c lies left of a→b; a (0,0),
// b (1,0), c (0,1) gives 1.
double Orient(const CDPoint& a, const CDPoint& b, const CDPoint& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Returns true when the two segments cross strictly, with each pair of ends on opposite sides, or
// when any end lies on the other segment.
bool ProperOrTouch(const CDPoint& a, const CDPoint& b, const CDPoint& c, const CDPoint& d) {
    const double o1 = Orient(a, b, c), o2 = Orient(a, b, d), o3 = Orient(c, d, a), o4 = Orient(c, d, b);
    if (o1 * o2 < 0 && o3 * o4 < 0) return true;
    auto onSeg = [](const CDPoint& p, const CDPoint& s, const CDPoint& e) {
        const double len = std::hypot(e.x - s.x, e.y - s.y);
        // |Orient| equals length times distance, so this rejects points more than 1e-9 from the
        // line. The projection t then keeps only points between the ends.
        if (std::fabs(Orient(s, e, p)) > 1e-9 * len) return false;
        const double t = ((p.x - s.x) * (e.x - s.x) + (p.y - s.y) * (e.y - s.y)) / (len * len);
        return t >= 0 && t <= 1;
    };
    return onSeg(c, a, b) || onSeg(d, a, b) || onSeg(a, c, d) || onSeg(b, c, d);
}

// Every face: closed, counter-clockwise, at least minArea, no repeated vertex and no two
// edges meeting other than at their shared vertex. Returns the summed area.
double ExpectSoundFaces(const CDPolyArray& faces, double minArea) {
    double total = 0;
    for (int f = 0; f < faces.GetSize(); ++f) {
        const CDPoly* face = faces.GetAt(f);
        SCOPED_TRACE(testing::Message() << "face " << f);
        const int n = face->GetSize();
        // A triangle needs 4 points, because a closed ring repeats its first point at the end.
        EXPECT_GE(n, 4);
        if (n < 4) continue;
        EXPECT_TRUE(face->GetStartPoint() == face->GetEndPoint());
        const double area = face->GetArea();
        EXPECT_GT(area, 0.0);
        EXPECT_GE(area, minArea);
        total += area;
        // Holds the ring's vertices without the repeated closing point.
        std::vector<CDPoint> r;
        for (int k = 0; k + 1 < n; ++k)
            r.push_back(face->GetPoint(k));
        const size_t m = r.size();
        for (size_t i = 0; i < m; ++i) {
            for (size_t j = i + 1; j < m; ++j)
                EXPECT_FALSE(r[i] == r[j]) << "repeated vertex " << i << ", " << j;
            // Starting at i+2 skips the neighbouring edge, which shares a vertex with edge i.
            for (size_t j = i + 2; j < m; ++j) {
                // The first and last edges share vertex 0, so they are neighbours too.
                if (i == 0 && j == m - 1) continue;
                EXPECT_FALSE(ProperOrTouch(r[i], r[(i + 1) % m], r[j], r[(j + 1) % m]))
                    << "edges " << i << " and " << j << " meet";
            }
        }
    }
    return total;
}

int CountSame(const CDPolyArray& faces, const CDPoly& poly) {
    int count = 0;
    for (int i = 0; i < faces.GetSize(); ++i)
        count += faces.GetAt(i)->IsSamePolygon(&poly) ? 1 : 0;
    return count;
}

// The same faces whatever their order, start vertex and direction.
void ExpectSameFaceSet(const CDPolyArray& a, const CDPolyArray& b) {
    // An ASSERT here returns only from this helper; the calling test goes on.
    ASSERT_EQ(a.GetSize(), b.GetSize());
    for (int i = 0; i < a.GetSize(); ++i)
        EXPECT_EQ(CountSame(b, *a.GetAt(i)), 1) << "face " << i;
}

// Runs the ground line and the boundary lines; expects success.
CDPolyArray Faces(Pts ground, std::initializer_list<Pts> lines, double level = 0.0, double minArea = 0.01) {
    CDPolyArray g = MakeList({ground});
    CDPolyArray b = MakeList(lines);
    CDPolyArray out;
    EXPECT_TRUE(g.MakePolygonArrayReal(level, &b, &out, minArea));
    return out;
}

// Feeds the faces back as boundary lines: the result must be the same faces.
void ExpectStable(Pts ground, const CDPolyArray& faces, double level = 0.0) {
    CDPolyArray g = MakeList({ground});
    CDPolyArray again;
    // The result must be a fixed point: the faces, given back as boundaries, divide the section
    // the same way.
    ASSERT_TRUE(g.MakePolygonArrayReal(level, &faces, &again, 0.01));
    ExpectSameFaceSet(faces, again);
}

// Above base level 0, this ground bounds a 10 × 10 square of area 100.
const Pts kFlatGround = {{0, 10}, {10, 10}};

// ---- list operations ----

TEST(CDPolyArray, ListOperationsOwnAndIndex) {
    // InsertAtNew puts -3 at the front and 99 at the back. GetAt throws CIndexError out of range,
    // unlike CDLineArray::GetLine. SetSize grows the list with null entries, which SetAtNew fills.
    CDPolyArray a;
    a.AddNew()->AddNew(1, 1, 0);
    CDPoly line = MakeLine({{0, 0}, {2, 0}});
    line.header = 7;
    CDPoly* copy = a.AddNew(&line);
    EXPECT_NE(copy, &line);
    EXPECT_EQ(copy->header, 7);
    CDPoly* front = a.InsertAtNew(-3);
    EXPECT_EQ(front, a.GetAt(0));
    CDPoly* back = a.InsertAtNew(99);
    EXPECT_EQ(back, a.GetAt(3));
    EXPECT_EQ(a.GetSize(), 4);
    EXPECT_THROW(a.GetAt(4), CIndexError);
    EXPECT_THROW(a.GetAt(-1), CIndexError);

    a.SetSize(6);
    EXPECT_EQ(a.GetAt(5), nullptr);
    EXPECT_NE(a.SetAtNew(5), nullptr);
    // Removing the polyline inserted at the front brings the (1,1) polyline back to index 0, and
    // the size goes from 6 to 5.
    a.RemoveAt(0);
    EXPECT_EQ(a.GetSize(), 5);
    EXPECT_EQ(a.GetAt(0)->GetPoint(0).x, 1.0);

    CDPolyArray b;
    b.Copy(&a);
    EXPECT_TRUE(b.IsSame(&a));
    b.GetAt(1)->GetAt(1)->x = 2.5;
    EXPECT_FALSE(b.IsSame(&a));
    EXPECT_EQ(a.GetAt(1)->GetPoint(1).x, 2.0);  // deep copy
    b.GetAt(1)->GetAt(1)->x = 2.0;
    b.GetAt(1)->header = 3;  // headers are not compared
    EXPECT_TRUE(b.IsSame(&a));
    b.RemoveAll();
    EXPECT_EQ(b.GetSize(), 0);
}

// Load appends after the existing entries, so b keeps (9,9) at index 0 and the stored two follow
// at indexes 1 and 2.
TEST(CDPolyArray, StoreLayoutAndLoadAppends) {
    CDPolyArray a = MakeList({{{1, 2}}, {{3, 4}, {5, 6}}});
    a.GetAt(1)->header = 2;
    a.GetAt(1)->closed = 1;
    CArchive out;
    a.Store(out);
    const std::vector<uint8_t>& bytes = out.GetBuffer();
    // count, then per polyline header 4, area 8, closed 4, count 4 and 20 bytes a point
    ASSERT_EQ(bytes.size(), 4u + (20 + 20) + (20 + 40));
    int32_t count = 0;
    std::memcpy(&count, bytes.data(), 4);
    EXPECT_EQ(count, 2);
    int32_t header = 0;
    // The offset skips the count and the first polyline's 20 + 20 bytes.
    std::memcpy(&header, bytes.data() + 4 + 40, 4);
    EXPECT_EQ(header, 2);

    CArchive in(bytes);
    CDPolyArray b = MakeList({{{9, 9}}});
    b.Load(in);
    ASSERT_EQ(b.GetSize(), 3);
    EXPECT_EQ(b.GetAt(0)->GetPoint(0).x, 9.0);
    EXPECT_EQ(b.GetAt(2)->GetPoint(1).y, 6.0);
    EXPECT_EQ(b.GetAt(2)->header, 2);
    EXPECT_EQ(b.GetAt(2)->closed, 1);

    // A count the remaining bytes cannot hold is refused before anything is allocated.
    CArchive bad;
    // A million polylines would need at least 20 bytes each, and no bytes follow the count.
    bad << int32_t{1000000};
    CArchive badIn(bad.GetBuffer());
    CDPolyArray c;
    EXPECT_THROW(c.Load(badIn), CArchiveException);
}

TEST(CDPolyArray, DeleteSamePolyKeepsTheFirstOfEqualRings) {
    // Rings 0, 1 and 3 are one triangle, started elsewhere or drawn the other way round. Ring 2 is
    // larger. DeleteSamePoly keeps ring 0 and ring 2.
    CDPolyArray a = MakeList({{{0, 0}, {1, 0}, {1, 1}, {0, 0}},
                              {{1, 1}, {0, 0}, {1, 0}, {1, 1}},
                              {{0, 0}, {2, 0}, {2, 2}, {0, 0}},
                              {{0, 0}, {1, 1}, {1, 0}, {0, 0}}});
    CDPoly probe = MakeLine({{1, 0}, {1, 1}, {0, 0}, {1, 0}});
    EXPECT_TRUE(a.IsExistSamePolygon(&probe));
    a.DeleteSamePoly();
    ASSERT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a.GetAt(0)->GetPoint(1).x, 1.0);
    EXPECT_EQ(a.GetAt(1)->GetPoint(1).x, 2.0);
}

// ---- steps ----

TEST(CDPolyArray, EraseSameSectionKeepsOnlyTheRunsOffTheReference) {
    // The first polyline is the reference. The second follows it from (3,10) to (7,10), so only
    // the two runs off the reference are appended, each ending at the shared vertex with flag 0.
    CDPolyArray a = MakeList({{{0, 10}, {3, 10}, {7, 10}, {10, 10}}, {{0, 6}, {3, 10}, {7, 10}, {10, 6}}});
    a.EraseSameSection();
    ASSERT_EQ(a.GetSize(), 3);
    EXPECT_TRUE(a.GetAt(1)->IsSame(MakeLine({{0, 6}, {3, 10}}), true));
    EXPECT_TRUE(a.GetAt(2)->IsSame(MakeLine({{7, 10}, {10, 6}}), true));
    EXPECT_EQ(a.GetAt(1)->GetPoint(1).flag, 0);
}

TEST(CDPolyArray, AddBaseLineNeverRisesAboveTheLowestVertex) {
    CDPolyArray a = MakeList({{{0, 2}, {5, 0}, {10, 3}}});
    // Level -5 lies below every vertex, so it is used as given. Level 3 lies above the lowest
    // vertex y = 1, so the base drops to 1; the start (0,1) is already there, so no down segment
    // is added.
    a.AddBaseLine(-5);
    EXPECT_TRUE(a.GetAt(1)->IsSame(MakeLine({{0, 2}, {0, -5}, {10, -5}, {10, 3}}), true));
    CDPolyArray b = MakeList({{{0, 1}, {10, 5}}});
    b.AddBaseLine(3);
    EXPECT_TRUE(b.GetAt(1)->IsSame(MakeLine({{0, 1}, {10, 1}, {10, 5}}), true));
}

TEST(CDPolyArray, DeleteBlindShapeRemovesWholeDeadEndChains) {
    // A square of four pieces with a tail of two pieces hanging from one corner.
    CDPolyArray a = MakeList({{{2, 0}, {3, -1}},
                              {{0, 0}, {2, 0}},
                              {{2, 0}, {2, 2}},
                              {{2, 2}, {0, 2}},
                              {{0, 2}, {0, 0}},
                              {{3, -1}, {4, -1}}});
    a.DeleteBlindShape();
    EXPECT_EQ(a.GetSize(), 4);
}

TEST(CDPolyArray, StretchStartPointJoinsBothEndsOntoOneSegmentInOrder) {
    // Both ends 0.05 above the same segment of the line below, drawn either way round.
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "as drawn");
        // Each end sits 0.05 above the segment (0,0)-(10,0). StretchStartPoint moves the ends onto
        // it and inserts (2,0) and (6,0) into the lower line in x order. Both sides of each joint
        // get flag 1.
        CDPolyArray a = MakeList({{{0, 0}, {10, 0}}, {{2, 0.05}, {2, 3}, {6, 3}, {6, 0.05}}});
        if (reversed) a.GetAt(1)->Reverse();
        a.StretchStartPoint();
        EXPECT_TRUE(a.GetAt(0)->IsSame(MakeLine({{0, 0}, {2, 0}, {6, 0}, {10, 0}}), true));
        const CDPoly* line = a.GetAt(1);
        EXPECT_EQ(line->GetStartPoint().y, 0.0);
        EXPECT_EQ(line->GetEndPoint().y, 0.0);
        EXPECT_EQ(line->GetStartPoint().flag, 1);
        EXPECT_EQ(a.GetAt(0)->GetPoint(1).flag, 1);
    }
    // 0.1 or more away stays loose.
    CDPolyArray far = MakeList({{{0, 0}, {10, 0}}, {{2, 0.1}, {2, 3}}});
    far.StretchStartPoint();
    EXPECT_EQ(far.GetAt(1)->GetStartPoint().y, 0.1);
    EXPECT_EQ(far.GetAt(0)->GetSize(), 2);
}

TEST(CDPolyArray, PiecesAndFacesOfASquareWithADiagonal) {
    // The diagonal overhangs both corners, and the stub from (2,1) to (3,1) touches nothing.
    CDPolyArray a =
        MakeList({{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}, {{-1, -1}, {5, 5}}, {{2, 1}, {3, 1}}});
    a.InsCrossPoint();
    // The diagonal passes both corners: it is marked there, and the loose stub is no piece.
    std::unique_ptr<CDPolyArray> pieces = a.MakeKukan();
    // The pieces are the square split at (0,0) and (4,4), 8 + 8, plus the diagonal inside it, 4√2.
    // The overhangs and the stub are not pieces.
    double length = 0;
    for (int i = 0; i < pieces->GetSize(); ++i) {
        const CDPoly* p = pieces->GetAt(i);
        EXPECT_EQ(p->GetStartPoint().flag, 1);
        EXPECT_EQ(p->GetEndPoint().flag, 1);
        length += p->GetLength();
    }
    EXPECT_NEAR(length, 16 + 4 * std::sqrt(2.0), 1e-9);
    // Flags are cleared before JointShapes. Two triangles of area 8 each fill the square.
    pieces->InitFlag(0);
    std::unique_ptr<CDPolyArray> faces = pieces->JointShapes(0);
    ASSERT_EQ(faces->GetSize(), 2);
    EXPECT_NEAR(ExpectSoundFaces(*faces, 0), 16.0, 1e-12);
    EXPECT_FALSE(faces->GetAt(0)->IsSamePolygon(faces->GetAt(1)));
    // Every piece borders two faces but the square's outside.
    for (int i = 0; i < pieces->GetSize(); ++i)
        EXPECT_LE(pieces->GetAt(i)->header, 2);
}

// ---- faces between ground, boundaries and base ----

TEST(CDPolyArrayFaces, NoBoundaryGivesGroundOverBase) {
    // The dip (5,8) removes 10 × 2 / 2 = 10 from the 100 square, leaving 90. The face starts at
    // the ground's end, runs back along the ground, then down, across the base and up.
    CDPolyArray out = Faces({{0, 10}, {5, 8}, {10, 10}}, {});
    ASSERT_EQ(out.GetSize(), 1);
    EXPECT_NEAR(ExpectSoundFaces(out, 0.01), 90.0, 1e-9);
    EXPECT_TRUE(out.GetAt(0)->IsSame(MakeLine({{10, 10}, {5, 8}, {0, 10}, {0, 0}, {10, 0}, {10, 10}}), true));

    // A base level above the lowest vertex drops to it.
    CDPolyArray tri = Faces({{0, 1}, {10, 5}}, {}, 3.0);
    ASSERT_EQ(tri.GetSize(), 1);
    EXPECT_NEAR(ExpectSoundFaces(tri, 0.01), 20.0, 1e-9);

    // The ground touching the lowered base line in its middle gives two faces, not a pinched one.
    CDPolyArray two = Faces({{0, 5}, {5, 1}, {10, 5}}, {}, 3.0);
    EXPECT_EQ(two.GetSize(), 2);
    EXPECT_NEAR(ExpectSoundFaces(two, 0.01), 20.0, 1e-9);
}

TEST(CDPolyArrayFaces, OneCrossingBoundaryGivesTwoFaces) {
    // Reaching past the base line's sides, ending on them, and stopping short within reach.
    for (Pts boundary : {Pts{{-1, 5}, {11, 5}}, Pts{{0, 5}, {10, 5}}, Pts{{0.05, 5}, {9.95, 5}},
                         Pts{{10, 5}, {5, 5.5}, {0.06, 5}}}) {
        CDPolyArray out = Faces(kFlatGround, {boundary});
        ASSERT_EQ(out.GetSize(), 2);
        EXPECT_NEAR(ExpectSoundFaces(out, 0.01), 100.0, 1e-6);
        ExpectStable(kFlatGround, out);
    }
    // The ends 0.05 short are moved onto x = 0 and x = 10, so the lower face is the exact
    // rectangle.
    CDPolyArray out = Faces(kFlatGround, {{{0.05, 5}, {9.95, 5}}});
    EXPECT_EQ(CountSame(out, MakeLine({{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}})), 1);
}

TEST(CDPolyArrayFaces, ExpectedStretchIsMeasuredAlongTheEndSegment) {
    // 0.2 short of the side: a dead end, dropped; the region stays one face.
    CDPolyArray loose = Faces(kFlatGround, {{{0.2, 5}, {9.8, 5}}});
    ASSERT_EQ(loose.GetSize(), 1);
    EXPECT_NEAR(ExpectSoundFaces(loose, 0.01), 100.0, 1e-9);
    // Ends near the ground but running parallel to it are not joined to it.
    CDPolyArray parallel = Faces(kFlatGround, {{{0, 5}, {5, 9.95}, {9, 9.95}}});
    ASSERT_EQ(parallel.GetSize(), 1);
}

TEST(CDPolyArrayFaces, DeadEndsAreDroppedWholly) {
    // A hanging line from the ground, and a crossing boundary with a two-piece tail.
    CDPolyArray out = Faces(kFlatGround, {{{5, 10}, {5, 6}}, {{0, 5}, {10, 5}}, {{5, 5}, {5, 2}, {7, 1}}});
    ASSERT_EQ(out.GetSize(), 2);
    EXPECT_NEAR(ExpectSoundFaces(out, 0.01), 100.0, 1e-9);
}

// ExpectSoundFaces forbids a face with a hole. So the face around the 4 × 2 lens is split in two,
// and with the lens itself that gives 3 faces.
TEST(CDPolyArrayFaces, ClosedLensInsideAStratumSplitsTheSurroundingFace) {
    const Pts lens = {{3, 3}, {7, 3}, {7, 5}, {3, 5}, {3, 3}};
    CDPolyArray out = Faces(kFlatGround, {lens});
    EXPECT_EQ(out.GetSize(), 3);
    EXPECT_NEAR(ExpectSoundFaces(out, 0.01), 100.0, 1e-6);
    EXPECT_EQ(CountSame(out, MakeLine(lens)), 1);
    ExpectStable(kFlatGround, out);

    // A lens within a stratum, and one hung from a boundary by a single line.
    CDPolyArray nested = Faces(kFlatGround, {{{0, 7}, {10, 7}}, lens, {{5, 7}, {5, 5}}});
    EXPECT_NEAR(ExpectSoundFaces(nested, 0.01), 100.0, 1e-6);
    int lensFaces = 0;
    for (int i = 0; i < nested.GetSize(); ++i)
        lensFaces += std::fabs(nested.GetAt(i)->GetArea() - 8.0) < 1e-9;
    EXPECT_EQ(lensFaces, 1);
    ExpectStable(kFlatGround, nested);
}

TEST(CDPolyArrayFaces, LensTouchingTheGroundAtOneVertex) {
    // The triangle's apex lies on the ground vertex-free section at (5,10). It must come back
    // once, counter-clockwise.
    CDPolyArray out = Faces(kFlatGround, {{{5, 10}, {7, 7}, {3, 7}, {5, 10}}});
    EXPECT_NEAR(ExpectSoundFaces(out, 0.01), 100.0, 1e-6);
    EXPECT_EQ(CountSame(out, MakeLine({{5, 10}, {3, 7}, {7, 7}, {5, 10}})), 1);
    ExpectStable(kFlatGround, out);
}

TEST(CDPolyArrayFaces, BoundaryAlongTheGroundKeepsOnlyItsOwnParts) {
    // The boundary runs along the ground from (3,10) to (7,10). The offset case runs along it from
    // (3,10) to (8,10), ending between ground vertices.
    const Pts ground = {{0, 10}, {3, 10}, {7, 10}, {10, 10}};
    // Following the ground vertex by vertex, and overlapping it between other vertices.
    CDPolyArray same = Faces(ground, {{{0, 6}, {3, 10}, {7, 10}, {10, 6}}});
    ASSERT_EQ(same.GetSize(), 3);
    EXPECT_NEAR(ExpectSoundFaces(same, 0.01), 100.0, 1e-9);
    EXPECT_EQ(CountSame(same, MakeLine({{0, 6}, {3, 10}, {0, 10}, {0, 6}})), 1);
    ExpectStable(ground, same);

    CDPolyArray offset = Faces(ground, {{{0, 6}, {3, 10}, {8, 10}, {10, 6}}});
    ASSERT_EQ(offset.GetSize(), 3);
    EXPECT_NEAR(ExpectSoundFaces(offset, 0.01), 100.0, 1e-9);
    EXPECT_EQ(CountSame(offset, MakeLine({{8, 10}, {10, 6}, {10, 10}, {8, 10}})), 1);
    ExpectStable(ground, offset);
}

TEST(CDPolyArrayFaces, DegenerateBoundaries) {
    struct Case {
        const char* name;
        std::vector<Pts> lines;
        int faces;
    };
    // Each case uses the dipped ground of area 90. Above the ground, a sliver of 5e-7 below the
    // minimum area, a line that turns back before reaching a side, and undefined points all add no
    // face. Touching the ground vertex (5,8) makes 3 faces: one below the line and one on each
    // side.
    const std::vector<Case> cases = {
        {"self-crossing, its loop hanging from the crossing",
         {{{0, 5}, {6, 5}, {6, 7.5}, {4, 7.5}, {4, 2}, {10, 2}}},
         4},
        {"duplicate points", {{{0, 5}, {5, 5}, {5, 5}, {5, 5.000001}, {10, 5}}}, 2},
        {"drawn twice, once reversed", {{{0, 5}, {10, 5}}, {{10, 5}, {4, 5}, {0, 5}}}, 2},
        {"overlapping in part", {{{0, 5}, {6, 5}}, {{4, 5}, {10, 5}}}, 2},
        {"through a ground vertex", {{{0, 4}, {5, 8}, {10, 12}}}, 2},
        {"touching a ground vertex", {{{0, 2}, {5, 8}, {10, 2}}}, 3},
        {"near-collinear with the base", {{{0, 1e-7}, {10, 0}}}, 1},
        {"undefined points", {{{UNDEF_VALUE, 5}, {0, 5}, {10, 5}}}, 2},
        {"above the ground", {{{2, 12}, {8, 12}, {8, 14}, {2, 14}, {2, 12}}}, 1},
        {"closed, through the ground", {{{3, 7}, {7, 7}, {7, 12}, {3, 12}, {3, 7}}}, 2},
        {"crossing itself twice on one segment", {{{0, 6}, {9, 6}, {9, 8.5}, {2, 2}, {2, 8.8}, {10, 4}}}, 6},
        {"just past the ground", {{{3, 0}, {3, 8.85}}}, 2},
        {"just short of the ground", {{{3, 0}, {3, 8.75}}}, 2},
        {"ending on a ground vertex", {{{3, 0}, {5, 8}}}, 2},
        {"doubled back on itself", {{{0, 5}, {7, 5}, {3, 5}}}, 1},
        {"doubled back across the section", {{{0, 5}, {10, 5}, {3, 5}}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDPolyArray g = MakeList({{{0, 10}, {5, 8}, {10, 10}}});
        CDPolyArray b;
        for (const Pts& pts : c.lines) {
            CDPoly line = MakeLine(pts);
            b.AddNew(&line);
        }
        CDPolyArray out;
        ASSERT_TRUE(g.MakePolygonArrayReal(0.0, &b, &out, 0.01));
        EXPECT_EQ(out.GetSize(), c.faces);
        EXPECT_NEAR(ExpectSoundFaces(out, 0.01), 90.0, 1e-6);
        ExpectStable({{0, 10}, {5, 8}, {10, 10}}, out);
    }
}

TEST(CDPolyArrayFaces, NearlyRepeatedLinesKeepTheGroundVertices) {
    // One boundary along the ground and down, drawn again backwards a fraction of a micron off,
    // and a stratum line across.
    const Pts ground = {{0, 9}, {4, 9}};
    // The second line retraces the first backwards, each coordinate off by under 1e-6. The stratum
    // line runs past both sides. The area is 4 × 9 = 36.
    CDPolyArray out = Faces(ground, {{{2, 6}, {0, 9}, {4, 9}, {4, 7}},
                                     {{4.0000009, 7}, {3.9999992, 9}, {0.0000006, 9}, {2.0000007, 6}},
                                     {{-1, 8}, {3, 8}, {7, 6}}});
    ASSERT_EQ(out.GetSize(), 3);
    EXPECT_NEAR(ExpectSoundFaces(out, 0.01), 36.0, 1e-5);
    for (int i = 0; i < out.GetSize(); ++i) {
        for (int k = 0; k < out.GetAt(i)->GetSize(); ++k) {
            const CDPoint p = out.GetAt(i)->GetPoint(k);
            // Every vertex at the ground's height must be exactly a ground end, with nothing moved
            // by the near copy.
            if (std::fabs(p.y - 9) < 1e-5) {
                EXPECT_TRUE(p.x == 0.0 || p.x == 4.0) << p.x;
            }
        }
    }
    ExpectStable(ground, out);
}

TEST(CDPolyArrayFaces, FaceWithAllPiecesRunningClockwiseRoundIt) {
    // Three lines crossing pairwise; each runs clockwise round the middle triangle.
    CDPolyArray out = Faces(kFlatGround, {{{0.5, 0}, {8, 10}}, {{2, 10}, {9.5, 0}}, {{10, 2}, {0, 2}}});
    EXPECT_EQ(out.GetSize(), 7);
    EXPECT_NEAR(ExpectSoundFaces(out, 0.01), 100.0, 1e-9);
    EXPECT_EQ(CountSame(out, MakeLine({{2, 2}, {8, 2}, {5, 6}, {2, 2}})), 1);
    ExpectStable(kFlatGround, out);
}

TEST(CDPolyArrayFaces, MinimumAreaDropsSliversOnly) {
    // The strip above 9.9995 is 10 × 0.0005 = 0.005, below 0.01: it is dropped, not merged, so one
    // face of 99.995 remains. At 9.998 the strip is 0.02 and is kept.
    CDPolyArray out = Faces(kFlatGround, {{{0, 9.9995}, {10, 9.9995}}});
    ASSERT_EQ(out.GetSize(), 1);
    EXPECT_NEAR(out.GetAt(0)->GetArea(), 99.995, 1e-9);
    CDPolyArray kept = Faces(kFlatGround, {{{0, 9.998}, {10, 9.998}}});
    EXPECT_EQ(kept.GetSize(), 2);
}

TEST(CDPolyArrayFaces, UnusableInputIsReportedAndLeavesTheOutputEmpty) {
    CDPolyArray b = MakeList({{{0, 5}, {10, 5}}});
    CDPolyArray out = MakeList({{{1, 1}, {2, 2}}});
    CDPolyArray empty;
    // An empty ground list fails and clears out, which held one polyline before.
    EXPECT_FALSE(empty.MakePolygonArrayReal(0, &b, &out, 0.01));
    EXPECT_EQ(out.GetSize(), 0);
    for (Pts ground :
         {Pts{{0, 10}}, Pts{{UNDEF_VALUE, 10}, {10, 10}}, Pts{{5, 10}, {5, 0}}, Pts{{0, 0}, {10, 0}}}) {
        CDPolyArray g = MakeList({ground});
        out = MakeList({{{1, 1}, {2, 2}}});
        EXPECT_FALSE(g.MakePolygonArrayReal(0, &b, &out, 0.01));
        EXPECT_EQ(out.GetSize(), 0);
    }
    CDPolyArray g = MakeList({kFlatGround});
    EXPECT_FALSE(g.MakePolygonArrayReal(UNDEF_VALUE, &b, &out, 0.01));
    // The caller's lines are left as they were.
    EXPECT_TRUE(b.IsSame(MakeList({{{0, 5}, {10, 5}}})));
    EXPECT_EQ(b.GetAt(0)->GetPoint(0).flag, 0);
}

TEST(CDPolyArrayFaces, StrataSectionIsStable) {
    // Ten wavy strata lines crossing a ground line.
    CDPoly ground;
    // The 21 ground vertices span x 0 to 100. Each of the 50 line vertices runs from -1 to -1 +
    // 102 = 101, past both ends.
    for (int i = 0; i <= 20; ++i)
        ground.AddNew(i * 5.0, 40 + 3 * std::sin(i * 0.7), 0);
    CDPolyArray g;
    g.AddNew(&ground);
    CDPolyArray lines;
    for (int s = 0; s < 10; ++s) {
        CDPoly* line = lines.AddNew();
        for (int i = 0; i < 50; ++i) {
            const double x = -1 + i * 102.0 / 49;
            line->AddNew(x, 35 - 3.0 * s + 2.5 * std::sin(0.3 * i + s), 0);
        }
    }
    CDPolyArray out;
    ASSERT_TRUE(g.MakePolygonArrayReal(-5, &lines, &out, 0.01));
    EXPECT_GE(out.GetSize(), 11);
    double xmin = 0, xmax = 0;
    ground.GetRangeX(xmin, xmax);
    CDPolyArray single;
    // A null boundary list gives the single face between ground and base, whose area the strata
    // faces must sum to.
    ASSERT_TRUE(g.MakePolygonArrayReal(-5, nullptr, &single, 0.01));
    EXPECT_NEAR(ExpectSoundFaces(out, 0.01), single.GetAt(0)->GetArea(), 1e-6);
    CDPolyArray again;
    ASSERT_TRUE(g.MakePolygonArrayReal(-5, &out, &again, 0.01));
    ExpectSameFaceSet(out, again);
}

// ---- a frame cut by lines ----

TEST(CDPolyArrayFaces, FrameCutByLines) {
    CDPolyArray frame = MakeList({{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}});
    CDPolyArray out;
    // With no cuts, the frame comes back as the one face.
    ASSERT_TRUE(frame.MakePolygonArrayByEdge(nullptr, &out, 0));
    ASSERT_EQ(out.GetSize(), 1);
    EXPECT_TRUE(out.GetAt(0)->IsSame(frame.GetAt(0), true));

    // Two crossing cuts give four faces; a tiny corner face is kept.
    CDPolyArray cuts = MakeList({{{0, 0.5}, {1, 0.5}}, {{0.5, 0}, {0.5, 1}}, {{0.999, 1}, {1, 0.999}}});
    ASSERT_TRUE(frame.MakePolygonArrayByEdge(&cuts, &out, 0));
    // 5, not 6, shows that out is replaced rather than appended to.
    EXPECT_EQ(out.GetSize(), 5);
    EXPECT_NEAR(ExpectSoundFaces(out, 0.0), 1.0, 1e-12);

    // A clockwise frame is divided the same way.
    CDPolyArray cw = MakeList({{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}});
    ASSERT_TRUE(cw.MakePolygonArrayByEdge(&cuts, &out, 0));
    EXPECT_EQ(out.GetSize(), 5);
    // A closed contour inside the cell.
    CDPolyArray ring = MakeList({{{0.4, 0.4}, {0.6, 0.4}, {0.6, 0.6}, {0.4, 0.4}}});
    ASSERT_TRUE(frame.MakePolygonArrayByEdge(&ring, &out, 0));
    EXPECT_NEAR(ExpectSoundFaces(out, 0.0), 1.0, 1e-12);
}

TEST(CDPolyArrayFaces, TangledSectionsFoundByRandomSearch) {
    struct Case {
        const char* name;
        Pts ground;
        std::vector<Pts> lines;
    };
    const std::vector<Case> cases = {
        {"a line crossing itself twice, tied to the ground by a cut",
         {{0, 9.6935022862442768},
          {2.2540457843053412, 9.7910514209725825},
          {3.558642901554653, 11.044497682653516}},
         {{{-0.89830819183757316, 4.8075448049544001},
           {5.5874564059784069, 8.0786189177228049},
           {5.1223934056223621, 7.5264998758809742}},
          {{5.3382219731297811, 2.803566619076757},
           {0.048003953225144391, 2.9555790414831833},
           {2.580545400227289, 9.0060838353144739},
           {1.9216167592603415, 6.7922387165158451},
           {-0.38479499881439716, 12.176053233401126},
           {0.18913720645460907, 11.841744807076923}}}},
        {"a sharp bend crossed twice beside its tip",
         {{0, 10.870756990183693},
          {2.0107524822882459, 8.6365750070590028},
          {5.9474547419260189, 10.122590324777114},
          {8.3160070172429101, 9.971301075920028},
          {10.655540766244624, 11.019559638033812},
          {13.457112203659083, 8.3334944655147467},
          {17.2657931471918, 8.2956296864776728},
          {18.861177603177961, 11.060002371412779}},
         {{{3.9362124830383505, 2.8187750482620517},
           {2.0107524822882459, 8.6365750070590028},
           {5.9474547419260189, 10.122590324777114},
           {9.6519505512268715, 6.9478926568628436}},
          {{19.228247082987693, 4.7526561625474537},
           {17.2657931471918, 8.2956296864776728},
           {18.861177603177961, 11.060002371412779},
           {5.1348712347093315, 3.6760159179520211}},
          {{0.080563119813459538, 5.9707583575355772},
           {10.567081137109689, 5.1846361797214753},
           {21.223688980339361, 5.9707583575355772}},
          {{14.533759904488191, 2.7320732139512978},
           {12.851900486766723, 5.0469541092773014},
           {10.130594784594281, 4.1627482871705563},
           {10.13059478459428, 1.3013981407320401},
           {12.851900486766723, 0.41719231862529371},
           {14.533759904488191, 2.7320732139512973}},
          {{21.016551767804756, 4.7151474093439809},
           {2.7144585258710152, 9.4651582878816125},
           {13.817326842168598, 1.0655667872329984},
           {17.578704924443045, 9.9555806824277369},
           {8.9875273477679141, 7.5162556533760387},
           {16.027868794195907, 9.892290955674941},
           {15.089594010541258, 3.8386096818850319}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDPolyArray g = MakeList({c.ground});
        CDPolyArray single;
        ASSERT_TRUE(g.MakePolygonArrayReal(0, nullptr, &single, 0.01));
        CDPolyArray b;
        for (const Pts& pts : c.lines) {
            CDPoly line = MakeLine(pts);
            b.AddNew(&line);
        }
        CDPolyArray out;
        ASSERT_TRUE(g.MakePolygonArrayReal(0, &b, &out, 0.01));
        // Slivers below the minimum area are left out.
        const double total = ExpectSoundFaces(out, 0.01);
        // Up to 0.05 may be lost to dropped slivers, and nothing may be added.
        EXPECT_LE(total, single.GetAt(0)->GetArea() + 1e-6);
        EXPECT_GE(total, single.GetAt(0)->GetArea() - 0.05);
    }
}

TEST(CDPolyArrayFaces, RandomSectionsEndSoundOrReported) {
    // Random grounds with crossing, closed, doubled, near-duplicate and stray lines, some on a
    // whole-metre grid so that vertices meet exactly. Every run must end with sound faces that
    // fill the section, or with false and nothing.
    std::mt19937 rng(20261214);
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    auto pick = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    int sound = 0;
    for (int run = 0; run < 150; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        const bool grid = pick(0, 1) == 1;
        // On grid runs every coordinate is rounded, so vertices and crossings coincide exactly.
        auto q = [&](double v) { return grid ? std::round(v) : v; };
        CDPolyArray g;
        CDPoly* ground = g.AddNew();
        double x = 0;
        const int gn = pick(2, 8);
        for (int k = 0; k < gn; ++k) {
            ground->AddNew(q(x), q(uni(8, 12)), 0);
            // Each step is at least 1, so the section width w is at least 1 for each ground
            // segment.
            x += std::max(1.0, q(uni(1, 4)));
        }
        const double w = x;
        CDPolyArray lines;
        const int nl = pick(1, 5);
        for (int l = 0; l < nl; ++l) {
            CDPoly* line = lines.AddNew();
            const int kind = pick(0, 4);
            const int n = pick(2, 7);
            if (kind == 0) {
                const double y0 = uni(1, 9);
                for (int k = 0; k < n; ++k)
                    line->AddNew(q(-0.5 + k * (w + 1) / (n - 1)), q(y0 + uni(-2, 2)), 0);
            } else if (kind == 1) {
                const double cx = uni(1, w - 1), cy = uni(2, 8), r = uni(0.5, 3);
                const int m = pick(3, 6);
                // Closed ring of m sides: k = m returns to the starting angle.
                for (int k = 0; k <= m; ++k)
                    line->AddNew(q(cx + r * std::cos(6.283185307179586 * k / m)),
                                 q(cy + r * std::sin(6.283185307179586 * k / m)), 0);
            } else if (kind == 2) {
                for (int k = 0; k < n; ++k)
                    line->AddNew(q(uni(-1, w + 1)), q(uni(-1, 13)), 0);
            } else if (kind == 3 && lines.GetSize() > 1) {
                const CDPoly* other = lines.GetAt(pick(0, lines.GetSize() - 2));
                for (int k = other->GetSize() - 1; k >= 0; --k)
                    line->AddNew(other->GetPoint(k).x + uni(-1e-6, 1e-6), other->GetPoint(k).y, 0);
            } else {
                const double y = uni(2, 8);
                // The ends land within 0.09 of the sides, close enough for stretching to matter.
                line->AddNew(uni(-0.09, 0.09), y, 0);
                line->AddNew(w / 2, y + uni(-1, 1), 0);
                line->AddNew(w + uni(-0.09, 0.09), y, 0);
            }
        }
        CDPolyArray single;
        ASSERT_TRUE(g.MakePolygonArrayReal(0, nullptr, &single, 0.01));
        CDPolyArray out;
        // A failed run is allowed only if it leaves out empty.
        if (!g.MakePolygonArrayReal(0, &lines, &out, 0.01)) {
            EXPECT_EQ(out.GetSize(), 0);
            continue;
        }
        ++sound;
        double region = 0;
        for (int i = 0; i < single.GetSize(); ++i)
            region += single.GetAt(i)->GetArea();
        const double total = ExpectSoundFaces(out, 0.01);
        EXPECT_LE(total, region + 1e-3);
        EXPECT_GE(total, region - 0.1);  // a few slivers below the minimum area may be left out
    }
    // At least 140 of the 150 runs must succeed.
    EXPECT_GE(sound, 140);
}

}  // namespace cdpolyarraytest
