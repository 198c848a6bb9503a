#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/geometry/CDPolyArray.h"
#include "platform/Archive.h"
#include "platform/IndexError.h"

namespace {

using Pts = std::vector<std::pair<double, double>>;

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
        a.AddNew(&line);
    }
    return a;
}

double Orient(const CDPoint& a, const CDPoint& b, const CDPoint& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool ProperOrTouch(const CDPoint& a, const CDPoint& b, const CDPoint& c, const CDPoint& d) {
    const double o1 = Orient(a, b, c), o2 = Orient(a, b, d), o3 = Orient(c, d, a), o4 = Orient(c, d, b);
    if (o1 * o2 < 0 && o3 * o4 < 0) return true;
    auto onSeg = [](const CDPoint& p, const CDPoint& s, const CDPoint& e) {
        const double len = std::hypot(e.x - s.x, e.y - s.y);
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
        EXPECT_GE(n, 4);
        if (n < 4) continue;
        EXPECT_TRUE(face->GetStartPoint() == face->GetEndPoint());
        const double area = face->GetArea();
        EXPECT_GT(area, 0.0);
        EXPECT_GE(area, minArea);
        total += area;
        std::vector<CDPoint> r;
        for (int k = 0; k + 1 < n; ++k)
            r.push_back(face->GetPoint(k));
        const size_t m = r.size();
        for (size_t i = 0; i < m; ++i) {
            for (size_t j = i + 1; j < m; ++j)
                EXPECT_FALSE(r[i] == r[j]) << "repeated vertex " << i << ", " << j;
            for (size_t j = i + 2; j < m; ++j) {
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
    ASSERT_TRUE(g.MakePolygonArrayReal(level, &faces, &again, 0.01));
    ExpectSameFaceSet(faces, again);
}

const Pts kFlatGround = {{0, 10}, {10, 10}};

}  // namespace

// ---- list operations ----

TEST(CDPolyArray, ListOperationsOwnAndIndex) {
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
    bad << int32_t{1000000};
    CArchive badIn(bad.GetBuffer());
    CDPolyArray c;
    EXPECT_THROW(c.Load(badIn), CArchiveException);
}

TEST(CDPolyArray, DeleteSamePolyKeepsTheFirstOfEqualRings) {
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
    CDPolyArray a = MakeList({{{0, 10}, {3, 10}, {7, 10}, {10, 10}}, {{0, 6}, {3, 10}, {7, 10}, {10, 6}}});
    a.EraseSameSection();
    ASSERT_EQ(a.GetSize(), 3);
    EXPECT_TRUE(a.GetAt(1)->IsSame(MakeLine({{0, 6}, {3, 10}}), true));
    EXPECT_TRUE(a.GetAt(2)->IsSame(MakeLine({{7, 10}, {10, 6}}), true));
    EXPECT_EQ(a.GetAt(1)->GetPoint(1).flag, 0);
}

TEST(CDPolyArray, AddBaseLineNeverRisesAboveTheLowestVertex) {
    CDPolyArray a = MakeList({{{0, 2}, {5, 0}, {10, 3}}});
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

// ---- faces between ground, boundaries and base ----

TEST(CDPolyArrayFaces, NoBoundaryGivesGroundOverBase) {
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
    CDPolyArray out = Faces(kFlatGround, {{{5, 10}, {7, 7}, {3, 7}, {5, 10}}});
    EXPECT_NEAR(ExpectSoundFaces(out, 0.01), 100.0, 1e-6);
    EXPECT_EQ(CountSame(out, MakeLine({{5, 10}, {3, 7}, {7, 7}, {5, 10}})), 1);
    ExpectStable(kFlatGround, out);
}

TEST(CDPolyArrayFaces, BoundaryAlongTheGroundKeepsOnlyItsOwnParts) {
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
    CDPolyArray out = Faces(ground, {{{2, 6}, {0, 9}, {4, 9}, {4, 7}},
                                     {{4.0000009, 7}, {3.9999992, 9}, {0.0000006, 9}, {2.0000007, 6}},
                                     {{-1, 8}, {3, 8}, {7, 6}}});
    ASSERT_EQ(out.GetSize(), 3);
    EXPECT_NEAR(ExpectSoundFaces(out, 0.01), 36.0, 1e-5);
    for (int i = 0; i < out.GetSize(); ++i) {
        for (int k = 0; k < out.GetAt(i)->GetSize(); ++k) {
            const CDPoint p = out.GetAt(i)->GetPoint(k);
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
    ASSERT_TRUE(frame.MakePolygonArrayByEdge(nullptr, &out, 0));
    ASSERT_EQ(out.GetSize(), 1);
    EXPECT_TRUE(out.GetAt(0)->IsSame(frame.GetAt(0), true));

    // Two crossing cuts give four faces; a tiny corner face is kept.
    CDPolyArray cuts = MakeList({{{0, 0.5}, {1, 0.5}}, {{0.5, 0}, {0.5, 1}}, {{0.999, 1}, {1, 0.999}}});
    ASSERT_TRUE(frame.MakePolygonArrayByEdge(&cuts, &out, 0));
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
