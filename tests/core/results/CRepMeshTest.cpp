/*
 * Tests a search mesh that holds centre points, a grid mapping nodes to centre indices, and an
 * owned list of centre arrays that each own their circles. Alongside these it keeps per-pattern
 * lists, selections, selected Fs and contours that point into those circles. Fill builds a
 * two-centre mesh and MarkResults ties one circle to every pointer-holding member. The tests check
 * the stored layout, that Init, Load and Copy leave no pointer into the old circles, and that a
 * damaged record leaves the mesh unchanged.
 */
#include "core/results/CRepMesh.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/IndexError.h"
#include "tests/core/model/RecordArchiveHelpers.h"

namespace crepmeshtest {

// Two centres on a 2 × 1 grid, with two and one circles.
void Fill(CRepMesh& mesh) {
    // The grid below maps node (0, 0) to centre 0 and node (1, 0) to centre 1.
    mesh.centrePoints.AddNew(0.0, 120.0, 0);
    mesh.centrePoints.AddNew(2.0, 120.0, 1);
    mesh.grid.SetSize(2, 1);
    mesh.grid.SetID(0, 0, 0);
    mesh.grid.SetID(1, 0, 1);
    CRepPoint candidate;
    for (int p = 0; p < 7; ++p)
        candidate.radius[p] = 15.0;
    // AddCenter returns the new centre array so circles can be added to it; the first centre gets
    // two copies of the candidate and the second gets one.
    CRepPointArray* first = mesh.AddCenter(CDPoint(0.0, 120.0, 0));
    first->SetRepPointData(&candidate);
    first->SetRepPointData(&candidate);
    mesh.AddCenter(CDPoint(2.0, 120.0, 1))->SetRepPointData(&candidate);
}

// Circle 1 of centre 0 becomes the typical, listed, selected and contoured circle for pattern 1,
// load case 0, and gets an Fs of 1.25.
void MarkResults(CRepMesh& mesh) {
    CRepPoint* circle = mesh.centres.GetAt(0)->GetAt(1);
    circle->values[CRepPoint::VALUE_FS][1][0] = 1.25;
    mesh.centres.GetAt(0)->typical[1][0] = circle;
    mesh.lists[1].Add(circle);
    // SetSelect also copies the circle's Fs for that pattern and case into selectedFs, and
    // selecting null resets it to UNDEF_VALUE.
    mesh.SetSelect(1, 0, circle);
    mesh.contours[1][0] = std::make_unique<CRepContourArray>();
}

TEST(CRepMesh, CentresSelectionAndResults) {
    CRepMesh mesh;
    EXPECT_FALSE(mesh.IsSetUp());
    Fill(mesh);
    EXPECT_TRUE(mesh.IsSetUp());
    ASSERT_EQ(mesh.centres.GetSize(), 2);
    EXPECT_EQ(mesh.centres.GetAt(1)->centre.flag, 1);
    // Circles added through a centre array take its centre, so here x is 2.0.
    EXPECT_EQ(mesh.centres.GetAt(1)->GetAt(0)->centre.x, 2.0);
    EXPECT_FALSE(mesh.IsExistResult());

    MarkResults(mesh);
    EXPECT_TRUE(mesh.IsExistResult());
    EXPECT_EQ(mesh.GetTypicalPoint(0, 1, 0), mesh.centres.GetAt(0)->GetAt(1));
    EXPECT_EQ(mesh.GetTypicalPoint(1, 1, 0), nullptr);
    // The first index is the centre, so 2 is past the two centres, and pattern 7 is past the seven
    // patterns.
    EXPECT_THROW(mesh.GetTypicalPoint(2, 0, 0), CIndexError);
    EXPECT_THROW(mesh.GetTypicalPoint(0, 7, 0), CIndexError);
    EXPECT_EQ(mesh.GetSelect(1, 0), mesh.centres.GetAt(0)->GetAt(1));
    EXPECT_EQ(mesh.selectedFs[1][0], 1.25);
    mesh.SetSelect(1, 0, nullptr);
    EXPECT_EQ(mesh.selectedFs[1][0], UNDEF_VALUE);
    // Only load cases 0 and 1 exist, so case 2 throws.
    EXPECT_THROW(mesh.SetSelect(0, 2, nullptr), CIndexError);

    // Only a resisting sum, driving sum or Fs counts as a result.
    CRepMesh other;
    Fill(other);
    other.centres.GetAt(1)->GetAt(0)->values[CRepPoint::VALUE_W][6][1] = 300.0;
    EXPECT_FALSE(other.IsExistResult());
    other.centres.GetAt(1)->GetAt(0)->values[CRepPoint::VALUE_T][6][1] = 200.0;
    EXPECT_TRUE(other.IsExistResult());
}

TEST(CRepMesh, InitForgetsEverythingThatPointsIntoTheCircles) {
    CRepMesh mesh;
    Fill(mesh);
    MarkResults(mesh);
    mesh.Init();
    EXPECT_EQ(mesh.centrePoints.GetSize(), 0);
    EXPECT_EQ(mesh.centres.GetSize(), 0);
    EXPECT_EQ(mesh.grid.nx, 0);
    EXPECT_EQ(mesh.lists[1].GetSize(), 0);
    EXPECT_EQ(mesh.selected[1][0], nullptr);
    EXPECT_EQ(mesh.selectedFs[1][0], UNDEF_VALUE);
    EXPECT_EQ(mesh.contours[1][0], nullptr);
}

TEST(CRepMesh, StoredLayoutLoadAndCopy) {
    CRepMesh mesh;
    Fill(mesh);
    MarkResults(mesh);
    CArchive w;
    mesh.centrePoints.Store(w);
    w << int32_t(2);
    mesh.centres.GetAt(0)->Store(w, 37);
    mesh.centres.GetAt(1)->Store(w, 37);
    // The grid follows the centres: nx 2, ny 1, an id count of 2, then ids 0 and 1.
    w << int32_t(2) << int32_t(1) << int32_t(2) << int32_t(0) << int32_t(1);
    EXPECT_EQ(StoreRecord(mesh, 37), w.GetBuffer());

    // Loading replaces the grid and forgets lists, selection and contours of the old circles.
    CRepMesh back;
    Fill(back);
    MarkResults(back);
    LoadRecord(back, w.GetBuffer(), 37);
    EXPECT_EQ(back.centrePoints.GetSize(), 2);
    ASSERT_EQ(back.centres.GetSize(), 2);
    EXPECT_EQ(back.centres.GetAt(0)->GetSize(), 2);
    EXPECT_EQ(back.centres.GetAt(0)->GetAt(1)->values[CRepPoint::VALUE_FS][1][0], 1.25);
    EXPECT_EQ(back.centres.GetAt(0)->typical[1][0], nullptr);
    EXPECT_EQ(back.grid.GetID(1, 0), 1);
    EXPECT_EQ(back.lists[1].GetSize(), 0);
    EXPECT_EQ(back.selected[1][0], nullptr);
    EXPECT_EQ(back.contours[1][0], nullptr);

    CRepMesh copy;
    // Copy reproduces the same bytes with new circle objects and starts with no list or selection.
    copy.Copy(&mesh);
    EXPECT_EQ(StoreRecord(copy, 37), w.GetBuffer());
    EXPECT_NE(copy.centres.GetAt(0)->GetAt(0), mesh.centres.GetAt(0)->GetAt(0));
    EXPECT_EQ(copy.lists[1].GetSize(), 0);
    EXPECT_EQ(copy.selected[1][0], nullptr);
}

TEST(CRepMesh, DamagedRecordChangesNothing) {
    CRepMesh source;
    Fill(source);
    const std::vector<uint8_t> bytes = StoreRecord(source, 37);
    // Every cut point must make Load throw and leave the filled and marked target's centres, list
    // and selected Fs exactly as they were.
    for (size_t cut : {size_t(10), size_t(40), bytes.size() / 2, bytes.size() - 4}) {
        CRepMesh target;
        Fill(target);
        MarkResults(target);
        CArchive ar(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
        EXPECT_THROW(target.Load(ar, 37), CArchiveException) << cut;
        EXPECT_EQ(target.centres.GetSize(), 2) << cut;
        EXPECT_EQ(target.lists[1].GetSize(), 1) << cut;
        EXPECT_EQ(target.selectedFs[1][0], 1.25) << cut;
    }
    // A centre count far beyond the bytes left.
    CArchive w;
    source.centrePoints.Store(w);
    // This declares 0x7fffffff centres with no bytes behind the count, so the load must be refused
    // and the target stays empty.
    w << int32_t(0x7fffffff);
    CRepMesh target;
    CArchive ar(w.GetBuffer());
    EXPECT_THROW(target.Load(ar, 37), CArchiveException);
    EXPECT_EQ(target.centres.GetSize(), 0);
}

}  // namespace crepmeshtest
