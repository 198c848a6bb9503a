#include "core/results/CRepContour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/base/HostInterface.h"
#include "core/base/TextHelpers.h"
#include "core/geometry/CDPolyArray.h"
#include "core/results/CPrmResult.h"
#include "core/results/CProgressInfo.h"
#include "core/results/CRepMesh.h"
#include "core/results/CResultShowKey.h"
#include "core/results/SlipSearch.h"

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

// Every pattern, slope and state gets its own contours when a case's contours are cut together:
// each list is the one the mesh cuts for that pattern and state alone.
TEST(CRepContour, AllContoursOfACaseAreEachPatternAndStatesOwn) {
    SetSearchThreadCount(4);
    CPrmResult result;
    result.Init();
    result.m_Reference.m_nStandard = 1;  // four patterns
    result.m_ShowKey.contourStep = 0.05;
    const int patterns = result.GetPatternCount();
    ASSERT_EQ(patterns, 4);
    // A 5 x 4 grid on each slope whose Fs differs by slope, pattern and state.
    CRepPoint source;
    for (int p = 0; p < CRepPoint::PATTERN_COUNT; ++p)
        source.slipLines[p].AddData(CDPoint(0.0, 0.0), 0);
    for (int set : {0, 1}) {
        CRepMesh& mesh = result.m_Mesh[set];
        mesh.Init();
        mesh.grid.SetSize(5, 4);
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 5; ++c) {
                const int id = c + r * 5;
                mesh.centrePoints.AddNew(double(c), double(r), 0);
                mesh.grid.SetID(c, r, id);
                CRepPointArray* centre = mesh.AddCenter(CDPoint(c, r));
                CRepPoint* circle = centre->SetRepPointData(&source);
                for (int p = 0; p < patterns; ++p) {
                    for (int s = 0; s < CRepPoint::STATE_COUNT; ++s) {
                        circle->values[CRepPoint::VALUE_FS][p][s] =
                            1.0 + 0.07 * c + 0.05 * r * r + 0.11 * p + 0.13 * s + 0.3 * set;
                        centre->typical[p][s] = circle;
                    }
                }
            }
        }
    }
    for (int paint : {0, 1}) {
        result.m_ShowKey.paint = paint;
        result.CreateAllContour();
        for (int set : {0, 1}) {
            CRepMesh& mesh = result.m_Mesh[set];
            EXPECT_EQ(mesh.contourSide, set);
            for (int p = 0; p < patterns; ++p) {
                for (int s = 0; s < CRepPoint::STATE_COUNT; ++s) {
                    ASSERT_NE(mesh.contours[p][s], nullptr) << set << " " << p << " " << s;
                    const CRepContourArray& got = *mesh.contours[p][s];
                    CRepContourArray alone;
                    mesh.ContourPrimitive(p, s, paint, 0.05, &alone);
                    ASSERT_GT(alone.GetSize(), 0);
                    ASSERT_EQ(got.GetSize(), alone.GetSize()) << paint << " " << set << " " << p << " " << s;
                    for (int i = 0; i < got.GetSize(); ++i) {
                        const CRepContour& a = *got.GetAt(i);
                        const CRepContour& b = *alone.GetAt(i);
                        EXPECT_TRUE(a.IsSame(b)) << paint << " " << set << " " << p << " " << s << " " << i;
                        EXPECT_EQ(a.level, b.level);
                        EXPECT_EQ(a.colour, b.colour);
                        EXPECT_EQ(a.closed, b.closed);
                    }
                }
            }
        }
    }
    SetSearchThreadCount(0);
}

// ---- painted bands against the general face builder ----

// The bands of one cell as the general face builder makes them: the outline cut by the pieces of
// every level in the colour range, each band coloured by the first known value at each vertex.
void FaceBuilderBands(const CRepMesh& mesh, int p, int s, double step, const CRepPoint* const corners[4],
                      CRepContourArray& out) {
    double v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = corners[i]->values[CRepPoint::VALUE_FS][p][s];
        if (!IsValidValue(v[i]) || std::isnan(v[i])) return;
    }
    const double lo = *std::min_element(v, v + 4);
    double hi = *std::max_element(v, v + 4);
    double first = std::trunc(lo / step) * step;
    if (lo >= 0.0) first += step;
    hi = std::min(hi, lo + std::max(10000.0, 200.0 * step));
    const CResultShowKey defaults;
    const CResultShowKey* key = mesh.contourKey != nullptr ? mesh.contourKey : &defaults;
    const double rangeLo = std::min(key->levels[0], key->levels[CResultShowKey::LEVEL_COUNT - 1]);
    const double rangeHi = std::max(key->levels[0], key->levels[CResultShowKey::LEVEL_COUNT - 1]);

    CDPoly outline;
    struct Known {
        CDPoint at;
        double value;
    };
    std::vector<Known> known;
    for (int i = 0; i < 4; ++i) {
        outline.AddNew(corners[i]->centre.x, corners[i]->centre.y, 0);
        known.push_back({corners[i]->centre, v[i]});
    }
    outline.AddNew(corners[0]->centre.x, corners[0]->centre.y, 0);
    CDPolyArray cuts;
    double k = first < rangeLo ? std::max(0.0, std::floor((rangeLo - first) / step) - 1.0) : 0.0;
    for (;; k += 1.0) {
        const double level = first + k * step;
        if (!(level < hi) || level > rangeHi || k + 1.0 == k) break;
        if (level < rangeLo) continue;
        std::unique_ptr<CRepContour> pieces[2];
        const int n = mesh.ContourGridPrimOne(p, s, level, corners, pieces);
        for (int i = 0; i < n; ++i) {
            CDPoly* cut = cuts.AddNew();
            cut->AddNew(pieces[i]->GetPoint(0), 0);
            cut->AddNew(pieces[i]->GetPoint(1), 0);
            known.push_back({pieces[i]->GetPoint(0), level});
            known.push_back({pieces[i]->GetPoint(1), level});
        }
        if (cuts.GetSize() >= 100) return;
    }
    CDPolyArray frame;
    frame.AddNew(&outline);
    CDPolyArray faces;
    frame.MakePolygonArrayByEdge(&cuts, &faces, 0.0);
    for (int b = 0; b < faces.GetSize(); ++b) {
        auto band = std::make_unique<CRepContour>();
        band->CDPoly::Copy(faces.GetAt(b), true);
        band->closed = 1;
        double least = UNDEF_VALUE;
        for (int i = 0; i < band->GetSize(); ++i) {
            const CDPoint vertex = band->GetPoint(i);
            for (const Known& at : known) {
                if (std::fabs(at.at.x - vertex.x) <= 1e-4 && std::fabs(at.at.y - vertex.y) <= 1e-4) {
                    if (!IsValidValue(least) || at.value < least) least = at.value;
                    break;
                }
            }
        }
        if (IsValidValue(least) && mesh.contourKey != nullptr) {
            band->level = mesh.contourKey->RoundForContour(least);
            band->colour = mesh.contourKey->GetColor(band->level);
        }
        out.Add(std::move(band));
    }
}

// The bands of every complete cell of the mesh's grid, in the grid's order; the count of cells.
int FaceBuilderGrid(const CRepMesh& mesh, double step, CRepContourArray& out) {
    int cells = 0;
    for (int r = 0; r + 1 < mesh.grid.ny; ++r) {
        for (int c = 0; c + 1 < mesh.grid.nx; ++c) {
            const int ids[4] = {mesh.grid.GetID(c, r), mesh.grid.GetID(c + 1, r),
                                mesh.grid.GetID(c + 1, r + 1), mesh.grid.GetID(c, r + 1)};
            const CRepPoint* corners[4];
            bool complete = true;
            for (int i = 0; i < 4; ++i) {
                corners[i] = mesh.centres.GetAt(ids[i])->typical[P][S];
                complete = complete && corners[i] != nullptr;
            }
            if (!complete) continue;
            ++cells;
            FaceBuilderBands(mesh, P, S, step, corners, out);
        }
    }
    return cells;
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Everything a band holds, compared bit for bit.
::testing::AssertionResult SameBands(const CRepContourArray& got, const CRepContourArray& want) {
    if (got.GetSize() != want.GetSize())
        return ::testing::AssertionFailure() << got.GetSize() << " bands, not " << want.GetSize();
    for (int b = 0; b < got.GetSize(); ++b) {
        const CRepContour& g = *got.GetAt(b);
        const CRepContour& w = *want.GetAt(b);
        if (g.GetSize() != w.GetSize())
            return ::testing::AssertionFailure() << "band " << b << ": vertex count";
        for (int i = 0; i < g.GetSize(); ++i) {
            const CDPoint a = g.GetPoint(i);
            const CDPoint c = w.GetPoint(i);
            if (!SameBits(a.x, c.x) || !SameBits(a.y, c.y) || a.flag != c.flag)
                return ::testing::AssertionFailure() << "band " << b << " vertex " << i << ": (" << a.x
                                                     << ", " << a.y << ") not (" << c.x << ", " << c.y << ")";
        }
        if (g.header != w.header || !SameBits(g.area, w.area) || g.closed != w.closed ||
            g.colour != w.colour || !SameBits(g.level, w.level))
            return ::testing::AssertionFailure()
                   << "band " << b << ": header, area, closed flag, colour or level";
    }
    return ::testing::AssertionSuccess();
}

// Grids of every kind of cell: upright, reversed and skewed, fine and coarse, with values tied,
// on a level, undefined, not a number, and corners without a slip line.
TEST(CRepContour, BandsAreThoseOfTheFaceBuilder) {
    std::mt19937 random(74);
    const auto uniform = [&](double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(random);
    };
    const auto chance = [&](double p) { return uniform(0.0, 1.0) < p; };
    const double steps[] = {0.05, 0.01, 0.1, 0.02, 0.025, 0.2, 0.03, 0.04};
    CResultShowKey key;
    int cells = 0;
    int bands = 0;
    for (int run = 0; run < 250; ++run) {
        const int nx = 2 + static_cast<int>(random() % 6);
        const int ny = 2 + static_cast<int>(random() % 6);
        const double step = steps[random() % 8];
        double px = chance(0.1) ? uniform(2e-3, 1e-2) : uniform(0.2, 5.0);
        double py = chance(0.1) ? uniform(2e-3, 1e-2) : uniform(0.2, 5.0);
        if (chance(0.1)) px = -px;
        if (chance(0.1)) py = -py;
        const double x0 = chance(0.2) ? uniform(-2000.0, 2000.0) : uniform(-50.0, 150.0);
        const double y0 = uniform(-50.0, 150.0);
        const bool skewed = chance(0.1);
        const double gx = uniform(-0.4, 0.4) / std::fabs(px) * (chance(0.5) ? 1.0 : 0.0);
        const double gy = uniform(-0.4, 0.4) / std::fabs(py);
        const double wave = chance(0.5) ? uniform(0.0, 0.2) : 0.0;
        const double base = uniform(0.9, 1.3);

        CRepMesh mesh;
        mesh.grid.SetSize(nx, ny);
        CRepPoint source;
        source.slipLines[P].AddData(CDPoint(0.0, 0.0), 0);
        std::vector<double> fs;
        for (int r = 0; r < ny; ++r) {
            for (int c = 0; c < nx; ++c) {
                double x = x0 + c * px;
                double y = y0 + r * py;
                if (skewed) {
                    x += uniform(-0.2, 0.2) * std::fabs(px);
                    y += uniform(-0.2, 0.2) * std::fabs(py);
                }
                double f = base + gx * (x - x0) + gy * (y - y0) + wave * std::sin(3.0 * c + 2.0 * r);
                if (chance(0.15)) f = std::round(f / step) * step;  // on a level
                if (chance(0.1) && !fs.empty()) f = fs.back();      // tied with the node before
                if (chance(0.05)) f = key.levels[random() % CResultShowKey::LEVEL_COUNT];
                if (chance(0.03)) f = std::numeric_limits<double>::quiet_NaN();
                if (chance(0.03)) f = UNDEF_VALUE;
                fs.push_back(f);
                const int id = c + r * nx;
                mesh.centrePoints.AddNew(x, y, 0);
                mesh.grid.SetID(c, r, id);
                CRepPointArray* centre = mesh.AddCenter(CDPoint(x, y));
                CRepPoint* circle = centre->SetRepPointData(&source);
                if (chance(0.02)) circle->slipLines[P].Init();
                circle->values[CRepPoint::VALUE_FS][P][S] = f;
                if (!chance(0.03)) centre->typical[P][S] = circle;
            }
        }
        mesh.contourSide = static_cast<int>(random() % 2);
        mesh.contourKey = chance(0.9) ? &key : nullptr;

        CRepContourArray got;
        mesh.ContourPrimitive(P, S, 1, step, &got);
        CRepContourArray want;
        cells += FaceBuilderGrid(mesh, step, want);
        bands += want.GetSize();
        ASSERT_TRUE(SameBands(got, want)) << "run " << run;
    }
    // Enough cells, and enough of them cut, to have met every kind.
    EXPECT_GT(cells, 2500);
    EXPECT_GT(bands, cells + cells / 4) << bands;
}

// Cells at the edges of what the bands are worked out for directly: crossings and cuts just
// inside and just outside the distances at which the face builder joins points, saddles, corners
// on a level, far from the origin and turned round.
TEST(CRepContour, BandsOfBorderlineCellsAreThoseOfTheFaceBuilder) {
    struct Case {
        const char* name;
        double x0, y0, w, h;  // lower left corner and size; a negative size turns the cell round
        double v[4];          // at (x0, y0), (x0 + w, y0), (x0 + w, y0 + h), (x0, y0 + h)
        double step;
    };
    // Level 1.05 crosses the bottom edge at d from the lower left corner: v1 - v0 = 0.1.
    const auto nearCorner = [](double d) { return 1.05 - 0.1 * d; };
    // The corner at 1.051, the others below it: level 1.05 crosses both edges d from the corner.
    const auto cornerCut = [](double d) { return 1.051 - 0.001 / d; };
    const Case cases[] = {
        {"three levels", 0.0, 0.0, 1.0, 1.0, {1.01, 1.09, 1.13, 1.04}, 0.02},
        {"saddle", 0.0, 0.0, 1.0, 1.0, {1.2, 1.0, 1.2, 1.0}, 0.05},
        {"saddle of several levels", 3.0, 7.0, 0.5, 0.25, {1.18, 1.01, 1.17, 1.02}, 0.02},
        {"crossing 4e-4 from a corner",
         0.0,
         0.0,
         1.0,
         1.0,
         {nearCorner(4e-4), nearCorner(4e-4) + 0.1, 1.1, 1.0},
         0.05},
        {"crossing 6e-4 from a corner",
         0.0,
         0.0,
         1.0,
         1.0,
         {nearCorner(6e-4), nearCorner(6e-4) + 0.1, 1.1, 1.0},
         0.05},
        {"crossing 1e-5 from a corner",
         0.0,
         0.0,
         1.0,
         1.0,
         {nearCorner(1e-5), nearCorner(1e-5) + 0.1, 1.1, 1.0},
         0.05},
        {"corner on a level", 0.0, 0.0, 1.0, 1.0, {1.05, 1.12, 1.1, 1.0}, 0.05},
        {"corner a rounding below a level",
         0.0,
         0.0,
         1.0,
         1.0,
         {0.99999999999999989, 1.03, 1.02, 0.98},
         0.01},
        // Level 1.05 cuts the lower left corner off, 1.4e-3, 2.1e-3 and 2.8e-3 long.
        {"cut 1.4e-3 long",
         0.0,
         0.0,
         1.0,
         1.0,
         {1.051, cornerCut(1e-3), cornerCut(1e-3), cornerCut(1e-3)},
         0.05},
        {"cut 2.1e-3 long",
         0.0,
         0.0,
         1.0,
         1.0,
         {1.051, cornerCut(1.5e-3), cornerCut(1.5e-3), cornerCut(1.5e-3)},
         0.05},
        {"cut 2.8e-3 long",
         0.0,
         0.0,
         1.0,
         1.0,
         {1.051, cornerCut(2e-3), cornerCut(2e-3), cornerCut(2e-3)},
         0.05},
        // Two levels 3e-4 and 7e-4 apart along an edge.
        {"crossings 3e-4 apart", 0.0, 0.0, 1.0, 1.0, {1.0, 1.0 + 0.01 / 3e-4, 1.2, 1.0}, 0.01},
        {"crossings 7e-4 apart", 0.0, 0.0, 1.0, 1.0, {1.0, 1.0 + 0.01 / 7e-4, 1.2, 1.0}, 0.01},
        {"far from the origin", 123456.789, -98765.4321, 2.5, 1.5, {1.01, 1.09, 1.13, 1.04}, 0.02},
        {"turned round", 1.0, 1.0, -1.0, -1.0, {1.01, 1.09, 1.13, 1.04}, 0.02},
        {"mirrored", 1.0, 0.0, -1.0, 1.0, {1.01, 1.09, 1.13, 1.04}, 0.02},
        {"tiny", 0.0, 0.0, 6e-4, 6e-4, {1.01, 1.09, 1.13, 1.04}, 0.02},
        {"flat", 0.0, 0.0, 1.0, 4e-4, {1.01, 1.09, 1.13, 1.04}, 0.02},
        {"without cuts", 0.0, 0.0, 1.0, 1.0, {1.06, 1.07, 1.08, 1.09}, 0.05},
    };
    CResultShowKey key;
    for (int side = 0; side < 2; ++side) {
        for (const Case& c : cases) {
            CRepMesh mesh;
            mesh.grid.SetSize(2, 2);
            CRepPoint source;
            source.slipLines[P].AddData(CDPoint(0.0, 0.0), 0);
            const CDPoint at[4] = {CDPoint(c.x0, c.y0), CDPoint(c.x0 + c.w, c.y0), CDPoint(c.x0, c.y0 + c.h),
                                   CDPoint(c.x0 + c.w, c.y0 + c.h)};
            const double fs[4] = {c.v[0], c.v[1], c.v[3], c.v[2]};
            for (int id = 0; id < 4; ++id) {
                mesh.centrePoints.AddNew(at[id].x, at[id].y, 0);
                mesh.grid.SetID(id % 2, id / 2, id);
                CRepPointArray* centre = mesh.AddCenter(at[id]);
                CRepPoint* circle = centre->SetRepPointData(&source);
                circle->values[CRepPoint::VALUE_FS][P][S] = fs[id];
                centre->typical[P][S] = circle;
            }
            mesh.contourSide = side;
            mesh.contourKey = &key;
            CRepContourArray got;
            mesh.ContourPrimitive(P, S, 1, c.step, &got);
            CRepContourArray want;
            FaceBuilderGrid(mesh, c.step, want);
            EXPECT_GT(want.GetSize(), 0) << c.name;
            EXPECT_TRUE(SameBands(got, want)) << c.name << ", side " << side;
        }
    }
}

}  // namespace crepcontourtest
