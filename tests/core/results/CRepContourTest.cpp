#include "core/results/CRepContour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/base/HostInterface.h"
#include "core/base/TextHelpers.h"
#include "core/results/CPrmResult.h"
#include "core/results/CProgressInfo.h"
#include "core/results/CRepMesh.h"
#include "core/results/CResultShowKey.h"

namespace crepcontourtest {

constexpr int P = 1;  // the pattern contoured
constexpr int S = 0;  // normal state

// A grid of nx × ny centres at (c, r), one circle per centre, typical for (P, S), with the
// given Fs by node (row by row). An undefined Fs leaves the centre without a typical circle.
void MakeGrid(CRepMesh& mesh, int nx, int ny, const std::vector<double>& fs) {
    mesh.Init();
    mesh.grid.SetSize(nx, ny);
    CRepPoint source;
    source.slipLines[P].AddData(CDPoint(0.0, 0.0), 0);
    for (int r = 0; r < ny; ++r) {
        for (int c = 0; c < nx; ++c) {
            const int id = c + r * nx;
            mesh.centrePoints.AddNew(double(c), double(r), 0);
            mesh.grid.SetID(c, r, id);
            CRepPointArray* centre = mesh.AddCenter(CDPoint(c, r));
            CRepPoint* circle = centre->SetRepPointData(&source);
            circle->values[CRepPoint::VALUE_FS][P][S] = fs[id];
            if (IsValidValue(fs[id])) centre->typical[P][S] = circle;
        }
    }
}

// One cell with the values at its corners (0, 0), (1, 0), (1, 1), (0, 1).
void MakeCell(CRepMesh& mesh, double v0, double v1, double v2, double v3) {
    MakeGrid(mesh, 2, 2, {v0, v1, v3, v2});
}

std::vector<double> Levels(const CRepContourArray& out) {
    std::vector<double> levels;
    for (int i = 0; i < out.GetSize(); ++i)
        levels.push_back(out.GetAt(i)->level);
    return levels;
}

void ExpectPiece(const CRepContour* piece, double x0, double y0, double x1, double y1) {
    ASSERT_EQ(piece->GetSize(), 2);
    EXPECT_NEAR(piece->GetPoint(0).x, x0, 1e-12);
    EXPECT_NEAR(piece->GetPoint(0).y, y0, 1e-12);
    EXPECT_NEAR(piece->GetPoint(1).x, x1, 1e-12);
    EXPECT_NEAR(piece->GetPoint(1).y, y1, 1e-12);
    EXPECT_EQ(piece->closed, 0);
}

struct StatusHost : IQuorHost {
    std::vector<std::wstring> status;
    int waits = 0;
    void SetProgressText(const std::wstring& text) override { status.push_back(text); }
    void BeginWaitCursor() override { ++waits; }
};

TEST(CRepContour, CopyTakesVerticesFlagColourAndLevel) {
    CRepContour a;
    EXPECT_EQ(a.colour, RGB(255, 255, 255));
    EXPECT_EQ(a.level, UNDEF_VALUE);
    a.AddNew(1.0, 2.0, 0);
    a.AddNew(3.0, 4.0, 0);
    a.closed = 1;
    a.colour = RGB(1, 2, 3);
    a.level = 1.25;
    CRepContour b(a);
    CRepContour c;
    c.Copy(&b);
    EXPECT_TRUE(c.IsSame(&a));
    EXPECT_EQ(c.closed, 1);
    EXPECT_EQ(c.colour, RGB(1, 2, 3));
    EXPECT_EQ(c.level, 1.25);
    CRepContourArray list;
    list.AddCopy(c);
    list.AddCopy(c);
    EXPECT_EQ(list.GetSize(), 2);
    list.Init();
    EXPECT_EQ(list.GetSize(), 0);
}

TEST(CRepContour, LevelsOfOneCell) {
    struct Case {
        double v[4];
        double step;
        std::vector<double> levels;
    };
    const Case cases[] = {
        // A multiple of the step at the least value is not a level, nor the greatest value.
        {{1.00, 1.00, 1.10, 1.10}, 0.05, {1.05}},
        // Truncation towards zero: no step added below zero.
        {{-0.12, 0.3, 0.3, 0.3}, 0.1, {-0.1, 0.0, 0.1, 0.2}},
        {{-0.1, 0.1, 0.1, 0.1}, 0.1, {-0.1, 0.0}},
        // Equal corners give nothing.
        {{1.1, 1.1, 1.1, 1.1}, 0.05, {}},
    };
    for (const Case& c : cases) {
        CRepMesh mesh;
        MakeCell(mesh, c.v[0], c.v[1], c.v[2], c.v[3]);
        CRepContourArray out;
        mesh.ContourPrimitive(P, S, 0, c.step, &out);
        const std::vector<double> got = Levels(out);
        ASSERT_EQ(got.size(), c.levels.size()) << c.v[0];
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.levels[i], 1e-12);
    }
}

TEST(CRepContour, CrossingsOnTheCellEdges) {
    CRepMesh mesh;
    CResultShowKey key;
    key.paint = 0;
    key.contourStep = 0.05;
    MakeCell(mesh, 1.00, 1.00, 1.10, 1.10);
    mesh.CreateContour(P, 1, &key);
    ASSERT_NE(mesh.contours[P][S], nullptr);
    const CRepContourArray& out = *mesh.contours[P][S];
    ASSERT_EQ(out.GetSize(), 1);
    // Halfway up the right edge, then halfway down the left edge.
    ExpectPiece(out.GetAt(0), 1.0, 0.5, 0.0, 0.5);
    EXPECT_EQ(out.GetAt(0)->colour, RGB(255, 255, 0));
    // The earthquake state has no values: an empty list, not a missing one.
    ASSERT_NE(mesh.contours[P][1], nullptr);
    EXPECT_EQ(mesh.contours[P][1]->GetSize(), 0);
    EXPECT_EQ(mesh.contourKey, &key);
    EXPECT_EQ(mesh.contourSide, 1);

    // A corner at the level: both edges at that corner are crossed at the corner itself.
    MakeCell(mesh, -0.1, 0.1, 0.1, 0.1);
    CRepContourArray corner;
    mesh.ContourPrimitive(P, S, 0, 0.1, &corner);
    ASSERT_EQ(corner.GetSize(), 2);
    ExpectPiece(corner.GetAt(0), 0.0, 0.0, 0.0, 0.0);
    ExpectPiece(corner.GetAt(1), 0.5, 0.0, 0.0, 0.5);
}

TEST(CRepContour, SaddleCellPairsBySide) {
    CRepMesh mesh;
    MakeCell(mesh, 1.2, 1.0, 1.2, 1.0);
    CRepPoint* corners[4];
    const int ids[4] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i)
        corners[i] = mesh.centres.GetAt(ids[i])->GetAt(0);
    std::unique_ptr<CRepContour> pieces[2];
    mesh.contourSide = 0;
    ASSERT_EQ(mesh.ContourGridPrimOne(P, S, 1.1, corners, pieces), 2);
    ExpectPiece(pieces[0].get(), 0.5, 0.0, 0.0, 0.5);
    ExpectPiece(pieces[1].get(), 1.0, 0.5, 0.5, 1.0);
    EXPECT_EQ(pieces[0]->colour, RGB(255, 255, 255));
    EXPECT_EQ(pieces[0]->level, 1.1);
    mesh.contourSide = 1;
    ASSERT_EQ(mesh.ContourGridPrimOne(P, S, 1.1, corners, pieces), 2);
    ExpectPiece(pieces[0].get(), 0.5, 0.0, 1.0, 0.5);
    ExpectPiece(pieces[1].get(), 0.5, 1.0, 0.0, 0.5);
    // A corner circle without a slip line of the pattern gives nothing.
    corners[2]->slipLines[P].Init();
    EXPECT_EQ(mesh.ContourGridPrimOne(P, S, 1.1, corners, pieces), 0);
}

TEST(CRepContour, CellsLeftOut) {
    const double U = UNDEF_VALUE;
    CRepMesh mesh;
    // 3 × 2 nodes, two cells; the right cell's corner has no typical circle.
    MakeGrid(mesh, 3, 2, {1.0, 1.0, 1.0, 1.1, 1.1, U});
    CRepContourArray out;
    mesh.ContourPrimitive(P, S, 0, 0.05, &out);
    ASSERT_EQ(out.GetSize(), 1);
    EXPECT_LT(out.GetAt(0)->GetPoint(0).x, 1.0 + 1e-12);
    // A node outside the centre area.
    MakeGrid(mesh, 3, 2, {1.0, 1.0, 1.0, 1.1, 1.1, 1.1});
    mesh.grid.SetID(0, 0, -1);
    mesh.ContourPrimitive(P, S, 0, 0.05, &out);
    ASSERT_EQ(out.GetSize(), 1);
    EXPECT_GT(out.GetAt(0)->GetPoint(0).x, 1.0 - 1e-12);
    // A typical circle whose Fs is undefined.
    MakeGrid(mesh, 2, 2, {1.0, 1.0, 1.1, 1.1});
    mesh.centres.GetAt(0)->GetAt(0)->values[CRepPoint::VALUE_FS][P][S] = U;
    mesh.centres.GetAt(0)->typical[P][S] = mesh.centres.GetAt(0)->GetAt(0);
    mesh.ContourPrimitive(P, S, 0, 0.05, &out);
    EXPECT_EQ(out.GetSize(), 0);
    mesh.ContourPrimitive(P, S, 1, 0.05, &out);
    EXPECT_EQ(out.GetSize(), 0);
}

TEST(CRepContour, IntervalZeroOrNegative) {
    CRepMesh mesh;
    CResultShowKey key;
    MakeCell(mesh, 1.0, 1.0, 1.1, 1.1);
    key.contourStep = 0.05;
    mesh.CreateContour(P, 0, &key);
    ASSERT_NE(mesh.contours[P][S], nullptr);
    key.contourStep = 5e-14;
    mesh.CreateContour(P, 0, &key);
    EXPECT_EQ(mesh.contours[P][S], nullptr);
    EXPECT_EQ(mesh.contours[P][1], nullptr);
    // A negative interval would never climb to the top of a cell.
    for (int paint = 0; paint < 2; ++paint) {
        key.paint = paint;
        key.contourStep = -0.05;
        mesh.CreateContour(P, 0, &key);
        ASSERT_NE(mesh.contours[P][S], nullptr);
        EXPECT_EQ(mesh.contours[P][S]->GetSize(), 0);
    }
    mesh.RemoveContour(P);
    EXPECT_EQ(mesh.contours[P][S], nullptr);
}

TEST(CRepContour, PaintedBandsTakeTheColourOfTheirLeastValue) {
    CRepMesh mesh;
    CResultShowKey key;
    key.paint = 1;
    key.contourStep = 0.1;
    const double levels[5] = {0.95, 1.0, 1.1, 1.2, 1.25};
    const COLORREF colours[5] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(0, 0, 0), RGB(1, 2, 3)};
    std::copy(levels, levels + 5, key.levels);
    std::copy(colours, colours + 5, key.colours);
    // Fs rises from 0.9 at the bottom to 1.3 at the top: levels 1.0, 1.1 and 1.2 cut the cell
    // at y 0.25, 0.5 and 0.75.
    MakeCell(mesh, 0.9, 0.9, 1.3, 1.3);
    mesh.CreateContour(P, 0, &key);
    ASSERT_NE(mesh.contours[P][S], nullptr);
    const CRepContourArray& out = *mesh.contours[P][S];
    ASSERT_EQ(out.GetSize(), 4);
    struct Band {
        double bottom;
        double level;
        COLORREF colour;
    };
    const Band expected[] = {
        {0.0, 0.9, RGB(255, 0, 0)},  // below the first colour level
        {0.25, 1.0, RGB(0, 255, 0)},
        {0.5, 1.1, RGB(0, 0, 255)},
        {0.75, 1.2, RGB(0, 0, 0)},
    };
    double area = 0.0;
    for (const Band& band : expected) {
        const CRepContour* found = nullptr;
        for (int i = 0; i < out.GetSize(); ++i) {
            double lo = 0.0;
            double hi = 0.0;
            out.GetAt(i)->GetRangeY(lo, hi);
            if (std::abs(lo - band.bottom) < 1e-9) found = out.GetAt(i);
        }
        ASSERT_NE(found, nullptr) << band.bottom;
        EXPECT_EQ(found->closed, 1);
        EXPECT_NEAR(found->level, band.level, 1e-9);
        EXPECT_EQ(found->colour, band.colour);
        area += std::abs(found->GetArea());
    }
    EXPECT_NEAR(area, 1.0, 1e-9);
}

TEST(CRepContour, BandsOfACellCutTooOftenAreLeftOut) {
    CRepMesh mesh;
    CResultShowKey key;
    key.paint = 1;
    // Some 200 000 levels lie in the colour range: the cell is left unpainted, at once.
    key.contourStep = 1e-6;
    MakeCell(mesh, 1.0, 1.0, 1.2, 1.2);
    mesh.CreateContour(P, 0, &key);
    ASSERT_NE(mesh.contours[P][S], nullptr);
    EXPECT_EQ(mesh.contours[P][S]->GetSize(), 0);
    // Without cuts the whole cell is one band of its least value.
    key.contourStep = 0.5;
    mesh.CreateContour(P, 0, &key);
    ASSERT_EQ(mesh.contours[P][S]->GetSize(), 1);
    EXPECT_NEAR(mesh.contours[P][S]->GetAt(0)->level, 1.0, 1e-12);
    EXPECT_EQ(mesh.contours[P][S]->GetAt(0)->colour, RGB(255, 0, 0));
}

TEST(CRepContour, AllContoursOfACase) {
    StatusHost host;
    SetQuorHost(&host);
    CPrmResult result;
    result.Init();
    result.m_Reference.m_nStandard = 1;  // four patterns
    result.m_Jobsite.m_strCase = L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
    result.m_ShowKey.paint = 0;
    result.m_ShowKey.contourStep = 0.05;
    MakeCell(result.m_Mesh[0], 1.0, 1.0, 1.1, 1.1);
    MakeCell(result.m_Mesh[2], 1.0, 1.0, 1.1, 1.1);
    CProgressInfo progress;
    result.SetProgressInfo(&progress);
    result.CreateAllContour();
    SetQuorHost(nullptr);

    ASSERT_EQ(host.status.size(), 4u);
    EXPECT_EQ(host.status[1], L"ABCDEFGHIJKLMN..QRSTUVWXYZ0123 | 等値線 " + GetWaterCaseName(1, 1));
    EXPECT_EQ(progress.title, L"等値線 " + GetWaterCaseName(1, 3));
    EXPECT_GT(host.waits, 0);
    ASSERT_NE(result.m_Mesh[0].contours[P][S], nullptr);
    EXPECT_EQ(result.m_Mesh[0].contours[P][S]->GetSize(), 1);
    EXPECT_EQ(result.m_Mesh[0].contourSide, 0);
    // The downstream set was never set up; the cover-soil check gets no contours.
    EXPECT_EQ(result.m_Mesh[1].contours[P][S], nullptr);
    EXPECT_EQ(result.m_Mesh[2].contours[P][S], nullptr);
    // A short name stays whole.
    result.m_Jobsite.m_strCase = std::wstring(28, L'名');
    host.status.clear();
    SetQuorHost(&host);
    result.CreateAllContour();
    SetQuorHost(nullptr);
    EXPECT_EQ(host.status[0], std::wstring(28, L'名') + L" | 等値線 " + GetWaterCaseName(1, 0));
}

}  // namespace crepcontourtest
