#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "core/geometry/CDLine.h"
#include "core/model/CSpBlock.h"
#include "core/model/ModelTestHelpers.h"
#include "platform/IndexError.h"

namespace cspblocktest {

std::unique_ptr<CSpBlock> MakeBlock(CDPoly outline, const std::wstring& id, int improve = 0) {
    auto b = std::make_unique<CSpBlock>();
    b->m_outline = std::move(outline);
    b->m_outline.closed = 1;
    b->m_prop.m_id = id;
    b->m_prop.m_name = id + L"名";
    b->m_prop.m_improve = improve;
    b->m_prop.m_gammaT = 18;
    b->m_prop.m_gammaSat = 19;
    b->m_prop.m_phiDash = 30;
    b->m_prop.m_cDash = 5;
    b->m_prop.m_kh = 0.15;
    return b;
}

CDPoly Square(double x0, double y0, double x1, double y1) {
    return MakeRing({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// Reference: on an edge, or an odd number of edges crossing the horizontal ray to the right
// (half-open in y, so vertices on the ray count once).
bool ReferenceInside(const std::vector<const CDPoly*>& rings, const CDPoint& p) {
    bool inside = false;
    for (const CDPoly* ring : rings) {
        const int n = ring->GetSize();
        for (int i = 0; i < n; ++i) {
            const CDPoint a = ring->GetPoint(i);
            const CDPoint b = ring->GetPoint((i + 1) % n);
            if (CDLine(a, b).IsOnline(p, 0.0)) return true;
            if ((a.y > p.y) != (b.y > p.y)) {
                const double x = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
                if (x > p.x) inside = !inside;
            }
        }
    }
    return inside;
}

TEST(CSpBlock, InitAndCopy) {
    auto b = MakeBlock(Square(0, 0, 10, 10), L"DODAI1");
    b->m_holes.AddNew(&b->m_outline);
    b->m_innerPoint.SetData(1, 2);
    b->m_matched = 3;
    b->m_matchOrder = 4;
    b->m_containOrder = 5;

    CSpBlock c;
    EXPECT_EQ(c.m_outline.closed, 1);
    EXPECT_FALSE(c.GetInnerPoint().IsValid());
    c.Copy(b.get());
    EXPECT_TRUE(c.IsSame(b.get()));
    EXPECT_EQ(c.m_holes.GetSize(), 1);
    EXPECT_EQ(c.m_matched, 0);  // work fields are not copied
    EXPECT_EQ(c.m_matchOrder, 0);
    EXPECT_EQ(c.m_containOrder, 0);

    c.m_innerPoint.x += 5e-6;  // inner points compare within 1e-5
    EXPECT_TRUE(c.IsSame(b.get()));
    c.m_innerPoint.x += 2e-5;
    EXPECT_FALSE(c.IsSame(b.get()));
    c.Copy(b.get());
    c.m_holes.Init();
    EXPECT_FALSE(c.IsSame(b.get()));
    c.Copy(b.get());
    c.m_prop.m_kh = 0.2;
    EXPECT_FALSE(c.IsSame(b.get()));

    c.Init();
    EXPECT_EQ(c.m_outline.GetSize(), 0);
    EXPECT_EQ(c.m_holes.GetSize(), 0);
    EXPECT_TRUE(c.m_prop.m_id.empty());
}

TEST(CSpBlock, InnerPointIsMiddleOfLowestStretch) {
    auto b = MakeBlock(Square(0, 0, 10, 10), L"A");
    const CDPoint ip = b->CalcInnerPoint();
    // The slanted line from (10 * (0.5 + sin 0.8 / 100), 20) to (10 * (0.5 + sin 0.9 / 100), -10).
    const double x1 = 10 * (0.5 + std::sin(0.8) / 100), x2 = 10 * (0.5 + std::sin(0.9) / 100);
    EXPECT_NEAR(ip.x, x1 + (x2 - x1) * 0.5, 1e-12);
    EXPECT_NEAR(ip.y, 5.0, 1e-12);
    EXPECT_EQ(ip.flag, 0);
    EXPECT_EQ(b->GetInnerPoint().x, ip.x);

    // With a hole the lowest stretch ends at the hole.
    auto h = MakeBlock(Square(0, 0, 10, 10), L"H");
    const CDPoly hole = Square(3, 3, 7, 7);
    h->m_holes.AddNew(&hole);
    EXPECT_NEAR(h->CalcInnerPoint().y, 1.5, 1e-12);
}

TEST(CSpBlock, IsInsideBasics) {
    auto b = MakeBlock(Square(0, 0, 10, 10), L"A");
    const CDPoly hole = Square(3, 3, 7, 7);
    b->m_holes.AddNew(&hole);
    struct Case {
        double x, y;
        bool inside;
    } cases[] = {
        {1, 1, true},   {9, 9, true},     {5, 1.5, true},  {5, 5, false},  // in the hole
        {0, 5, true},   {10, 10, true},   {3, 5, true},    {7, 7, true},   // edges and vertices
        {-1, 5, false}, {5, 10.5, false}, {11, 11, false}, {2.999, 5, true}, {3.001, 5, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(b->IsInside(CDPoint(c.x, c.y)), c.inside) << c.x << "," << c.y;
    EXPECT_FALSE(b->IsInside(CDPoint()));
}

TEST(CSpBlock, DegenerateBlockHoldsOnlyItsEdges) {
    // A block of no width: the crossing line runs along it and finds no stretch inside.
    auto sliver = MakeBlock(MakeRing({{0, 0}, {0, 10}}), L"S");
    EXPECT_FALSE(sliver->CalcInnerPoint().IsValid());
    EXPECT_TRUE(sliver->IsInside(CDPoint(0, 5)));
    EXPECT_FALSE(sliver->IsInside(CDPoint(1e-3, 5)));
    EXPECT_FALSE(sliver->GetInnerPoint().IsValid());

    CSpBlock empty;
    EXPECT_FALSE(empty.CalcInnerPoint().IsValid());
    EXPECT_FALSE(empty.IsInside(CDPoint(0, 0)));
}

// A probe that only touches a vertex used to count one crossing and flip the answer.
TEST(CSpBlock, ProbeThroughVertexDoesNotFlip) {
    // A square with a notch from the top whose tip (5, 5) lies on the probe line y = 5.
    auto notch = MakeBlock(MakeRing({{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}}), L"N");
    notch->m_innerPoint.SetData(8, 5);
    EXPECT_TRUE(notch->IsInside(CDPoint(2, 5)));
    EXPECT_TRUE(notch->IsInside(CDPoint(1, 5)));

    // An L shape: from a point in the cut-out the probe leaves through the reflex vertex.
    auto ell = MakeBlock(MakeRing({{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}), L"L");
    ell->m_innerPoint.SetData(2, 2);
    EXPECT_FALSE(ell->IsInside(CDPoint(8, 8)));
    EXPECT_TRUE(ell->IsInside(CDPoint(8, 2)));

    // A probe that runs along an edge of a U shape.
    auto u =
        MakeBlock(MakeRing({{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 5}, {4, 5}, {4, 10}, {0, 10}}), L"U");
    u->m_innerPoint.SetData(8, 5);
    EXPECT_TRUE(u->IsInside(CDPoint(2, 5)));
    EXPECT_FALSE(u->IsInside(CDPoint(5, 7)));
}

TEST(CSpBlock, IsInsideMatchesReferenceOnVertexGrid) {
    // Grid points on the vertex lines make many probes pass vertices and run along edges.
    std::vector<std::unique_ptr<CSpBlock>> blocks;
    blocks.push_back(MakeBlock(MakeRing({{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}}), L"N"));
    blocks.push_back(
        MakeBlock(MakeRing({{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 5}, {4, 5}, {4, 10}, {0, 10}}), L"U"));
    blocks.push_back(MakeBlock(MakeRing({{0, 5}, {5, 0}, {10, 5}, {5, 10}}), L"D"));
    const CDPoly hole = MakeRing({{3, 5}, {5, 3}, {7, 5}, {5, 7}});
    blocks.back()->m_holes.AddNew(&hole);
    const CDPoint inners[] = {CDPoint(), CDPoint(8, 5), CDPoint(2, 5), CDPoint(1, 1), CDPoint(5, 2)};
    for (auto& b : blocks) {
        std::vector<const CDPoly*> rings = {&b->m_outline};
        for (int h = 0; h < b->m_holes.GetSize(); ++h)
            rings.push_back(b->m_holes.GetAt(h));
        for (const CDPoint& inner : inners) {
            b->m_innerPoint = inner;
            if (inner.IsValid() && (!ReferenceInside(rings, inner) || b->m_outline.IsOnline(inner))) continue;
            for (int i = -2; i <= 22; ++i) {
                for (int j = -2; j <= 22; ++j) {
                    const CDPoint p(i * 0.5, j * 0.5);
                    EXPECT_EQ(b->IsInside(p), ReferenceInside(rings, p))
                        << std::string(b->m_prop.m_id.begin(), b->m_prop.m_id.end()) << " p=" << p.x << ","
                        << p.y << " inner=" << b->m_innerPoint.x << "," << b->m_innerPoint.y;
                }
            }
        }
    }
}

TEST(CSpBlock, CrossPointPolygonKeepsEveryHit) {
    auto b = MakeBlock(Square(0, 0, 10, 10), L"A");
    CDPoly out;
    out.AddNew(99, 99, 0);
    b->GetCrossPointPolygon(CDPoint(-5, 5), CDPoint(15, 5), out, 0);
    ASSERT_EQ(out.GetSize(), 2);
    EXPECT_TRUE(out.GetPoint(0) == CDPoint(10, 5));  // edge order: right edge, then left edge
    EXPECT_TRUE(out.GetPoint(1) == CDPoint(0, 5));
    // Through a corner both edges report it; nothing is merged here.
    b->GetCrossPointPolygon(CDPoint(-5, -5), CDPoint(5, 5), out, 0);
    EXPECT_EQ(out.GetSize(), 2);
    EXPECT_TRUE(out.GetPoint(0) == CDPoint(0, 0));
    EXPECT_TRUE(out.GetPoint(1) == CDPoint(0, 0));
    // An open outline wraps from its last vertex to its first.
    auto open = MakeBlock(MakePoly({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), L"O");
    open->GetCrossPointPolygon(CDPoint(-5, 5), CDPoint(15, 5), out, 0);
    EXPECT_EQ(out.GetSize(), 2);
}

TEST(CSpBlock, StoreLoadLayout) {
    auto b = MakeBlock(Square(0, 0, 10, 10), L"USERSTRA000001");
    const CDPoly hole = Square(3, 3, 7, 7);
    b->m_holes.AddNew(&hole);
    b->CalcInnerPoint();
    CArchive hand;
    b->m_outline.Store(hand);
    b->m_innerPoint.Store(hand);
    b->m_holes.Store(hand);
    b->m_prop.Store(hand, 20);
    EXPECT_EQ(StoreBytes(*b, 20), hand.GetBuffer());

    CArchive ar(hand.GetBuffer());
    CSpBlock c;
    c.Load(ar, 20);
    EXPECT_EQ(ar.GetRemaining(), 0u);
    EXPECT_TRUE(c.IsSame(b.get()));
    EXPECT_EQ(c.m_outline.closed, 1);
}

// ---- CSpBlockArray ----

class BlockArrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two strata side by side sharing the edge x = 10, and below them a third.
        a.AddBlock(MakeBlock(Square(0, 0, 10, 10), L"USERSTRA000000").get());
        a.AddBlock(MakeBlock(Square(10, 0, 20, 10), L"USERSTRA000001").get());
        a.AddBlock(MakeBlock(Square(0, -10, 20, 0), L"USERSTRA000002").get());
    }
    CSpBlockArray a;
};

TEST_F(BlockArrayTest, GetBlockByIdAndPoint) {
    EXPECT_EQ(a.GetBlock(std::wstring(L"USERSTRA000001")), a.GetAt(1));
    EXPECT_EQ(a.GetBlock(std::wstring(L"userstra000001")), nullptr);
    EXPECT_EQ(a.GetBlock(CDPoint(5, 5)), a.GetAt(0));
    EXPECT_EQ(a.GetBlock(CDPoint(15, -5)), a.GetAt(2));
    EXPECT_EQ(a.GetBlock(CDPoint(25, 5)), nullptr);
    EXPECT_EQ(a.GetBlock(CDPoint(10, 5)), a.GetAt(0));  // shared edge: the first in search order
    EXPECT_EQ(a.IsInslide(CDPoint(10, 5)), 0);
    EXPECT_EQ(a.IsInslide(CDPoint(10, 0)), 0);
    EXPECT_EQ(a.GetBlock(CDPoint(UNDEF_VALUE, 5)), nullptr);
    EXPECT_EQ(a.GetBlock(CDPoint(5, UNDEF_VALUE)), nullptr);
    EXPECT_EQ(a.IsInslide(CDPoint()), -1);

    // An improvement area appended after the strata takes precedence where it overlaps them.
    a.AddBlock(MakeBlock(Square(8, -2, 12, 2), L"JIBANKAIRYO1", 1).get());
    EXPECT_EQ(a.IsInslide(CDPoint(9, 1)), 3);
    EXPECT_EQ(a.IsInslide(CDPoint(10, 5)), 1);  // from the last: the right stratum
    EXPECT_EQ(a.IsInslide(CDPoint(5, 5)), 0);
}

TEST_F(BlockArrayTest, StoreLoadAndDamagedCounts) {
    a.GetAt(0)->CalcInnerPoint();
    const CDPoly hole = Square(12, 2, 14, 4);
    a.GetAt(1)->m_holes.AddNew(&hole);
    for (int version : {7, 11, 28, 31, 37}) {
        std::vector<uint8_t> bytes = StoreBytes(a, version);
        CArchive hand;
        hand << int32_t(3);
        for (int i = 0; i < 3; ++i)
            a.GetAt(i)->Store(hand, version);
        EXPECT_EQ(hand.GetBuffer(), bytes);
        CArchive ar(bytes);
        CSpBlockArray b;
        b.Load(ar, version);
        EXPECT_EQ(ar.GetRemaining(), 0u);
        EXPECT_TRUE(b.IsSame(&a)) << version;
    }
    for (int32_t bad : {-1, 2, 1 << 30}) {
        CArchive hand;
        hand << bad;
        a.GetAt(0)->Store(hand, 37);
        CArchive ar(hand.GetBuffer());
        CSpBlockArray b;
        EXPECT_THROW(b.Load(ar, 37), CArchiveException) << bad;
        EXPECT_EQ(b.GetSize(), 0);
    }
}

TEST_F(BlockArrayTest, CopyIsSameIsValid) {
    CSpBlockArray b;
    b.Copy(&a);
    EXPECT_TRUE(b.IsSame(&a));
    EXPECT_TRUE(b.IsValid());
    EXPECT_NE(b.GetAt(0), a.GetAt(0));
    b.GetAt(2)->m_outline.GetAt(1)->x = 21;
    EXPECT_FALSE(b.IsSame(&a));
    b.Copy(&a);
    b.DeleteBlock(0);
    EXPECT_FALSE(b.IsSame(&a));

    for (double CStratumProp::*field :
         {&CStratumProp::m_gammaT, &CStratumProp::m_gammaSat, &CStratumProp::m_phiDash,
          &CStratumProp::m_cDash, &CStratumProp::m_kh}) {
        b.Copy(&a);
        b.GetAt(1)->m_prop.*field = UNDEF_VALUE;
        EXPECT_FALSE(b.IsValid());
    }
    b.Copy(&a);
    b.GetAt(1)->m_prop.m_id.clear();
    EXPECT_FALSE(b.IsValid());
    b.Copy(&a);
    b.GetAt(1)->m_prop.m_phi = UNDEF_VALUE;  // checked only where the case asks for it
    b.GetAt(1)->m_prop.m_beta = UNDEF_VALUE;
    EXPECT_TRUE(b.IsValid());
    CSpBlockArray empty;
    EXPECT_TRUE(empty.IsValid());
}

TEST_F(BlockArrayTest, DeleteBlockSelection) {
    a.AddBlock(MakeBlock(Square(0, -20, 20, -10), L"B3").get());
    a.AddBlock(MakeBlock(Square(0, -30, 20, -20), L"B4").get());
    ASSERT_EQ(a.GetSize(), 5);
    EXPECT_EQ(a.DeleteBlock(2), 2);
    EXPECT_EQ(a.GetAt(2)->m_prop.m_id, L"B3");
    a.AddBlock(MakeBlock(Square(0, -40, 20, -30), L"B5").get());
    EXPECT_EQ(a.DeleteBlock(4), 3);
    EXPECT_EQ(a.DeleteBlock(9), 3);  // nothing deleted
    EXPECT_EQ(a.GetSize(), 4);
    EXPECT_EQ(a.DeleteBlock(-1), -1);
    while (a.GetSize() > 1)
        a.DeleteBlock(0);
    EXPECT_EQ(a.DeleteBlock(0), -1);
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_THROW(a.GetAt(0), CIndexError);
}

TEST_F(BlockArrayTest, NamesIdsAndPolygons) {
    EXPECT_TRUE(a.IsExistSameID(L"USERSTRA000002"));
    EXPECT_FALSE(a.IsExistSameID(L"USERSTRA000003"));
    EXPECT_TRUE(a.IsExistStraName(L"USERSTRA000001名"));
    EXPECT_FALSE(a.IsExistStraName(L"USERSTRA000001"));

    // The same ring from another start vertex and in the other direction.
    auto same = MakeBlock(MakeRing({{20, 10}, {20, 0}, {10, 0}, {10, 10}}), L"X");
    EXPECT_EQ(a.IsExistSamePolygon(same.get()), 1);
    auto other = MakeBlock(Square(0, 0, 5, 5), L"Y");
    EXPECT_EQ(a.IsExistSamePolygon(other.get()), -1);

    for (int i = 0; i < 8; ++i)
        a.AddBlock(other.get());
    a.RenameStratumUniqueID(L"USERSTRA");
    EXPECT_EQ(a.GetAt(0)->m_prop.m_id, L"USERSTRA000000");
    EXPECT_EQ(a.GetAt(10)->m_prop.m_id, L"USERSTRA000010");

    a.SetStratumKh(0.25);
    for (int i = 0; i < a.GetSize(); ++i)
        EXPECT_EQ(a.GetAt(i)->m_prop.m_kh, 0.25);
}

TEST_F(BlockArrayTest, RangeCrossingsAndRounding) {
    CDPoint l, r, t, b;
    a.GetRangePoint(l, r, t, b);
    EXPECT_TRUE(l == CDPoint(0, 0));  // first outline wins ties
    EXPECT_TRUE(r == CDPoint(20, 0));
    EXPECT_TRUE(t == CDPoint(10, 10));
    EXPECT_TRUE(b == CDPoint(0, -10));

    CSpBlockArray empty;
    CDPoint keep(1, 2);
    empty.GetRangePoint(keep, r, t, b);
    EXPECT_TRUE(keep == CDPoint(1, 2));

    const CDPoly cut = MakePoly({{-5, 5}, {25, 5}});
    CDPoly out;
    a.GetCrossPointAry(&cut, out);
    ASSERT_EQ(out.GetSize(), 3);  // x = 10 is shared by two outlines and kept once
    EXPECT_TRUE(out.GetPoint(0) == CDPoint(0, 5));
    EXPECT_TRUE(out.GetPoint(1) == CDPoint(10, 5));
    EXPECT_TRUE(out.GetPoint(2) == CDPoint(20, 5));
    // A block's own outline, even from another start vertex, is not crossed with itself.
    CSpBlockArray one;
    one.AddBlock(a.GetAt(0));
    const CDPoly same = MakeRing({{10, 10}, {0, 10}, {0, 0}, {10, 0}});
    one.GetCrossPointAry(&same, out);
    EXPECT_EQ(out.GetSize(), 0);
    const CDPoly shifted = Square(5, 5, 15, 15);
    one.GetCrossPointAry(&shifted, out);
    ASSERT_EQ(out.GetSize(), 2);
    EXPECT_TRUE(out.GetPoint(0) == CDPoint(5, 10));
    EXPECT_TRUE(out.GetPoint(1) == CDPoint(10, 5));

    a.GetAt(0)->m_outline.GetAt(1)->x = 10.00049;
    a.SetVertexRound(0.001);
    EXPECT_DOUBLE_EQ(a.GetAt(0)->m_outline.GetPoint(1).x, 10.0);
}

TEST_F(BlockArrayTest, ValueCopiesAreDeep) {
    a.GetAt(0)->m_matched = 1;
    CSpBlockArray copy(a);
    EXPECT_TRUE(copy.IsSame(&a));
    EXPECT_NE(copy.GetAt(0), a.GetAt(0));
    EXPECT_EQ(copy.GetAt(0)->m_matched, 0);
    copy.GetAt(0)->m_outline.GetAt(0)->x = -1;
    EXPECT_FALSE(copy.IsSame(&a));
    copy = a;
    EXPECT_TRUE(copy.IsSame(&a));
    CSpBlock b(*a.GetAt(1));
    EXPECT_TRUE(b.IsSame(a.GetAt(1)));
}

// ---- The point test against the plain crossing count ----

// The plain form of the point test: a point on an edge is inside; otherwise the crossings of
// the segment to the inner point, repeated consecutive ones merged, must be even.
bool CrossingCountInside(CSpBlock& b, const CDPoint& p) {
    std::vector<const CDPoly*> rings = {&b.m_outline};
    for (int h = 0; h < b.m_holes.GetSize(); ++h)
        rings.push_back(b.m_holes.GetAt(h));
    for (const CDPoly* ring : rings) {
        const int n = ring->GetSize();
        for (int i = 0; i < n; ++i) {
            if (CDLine(ring->GetPoint(i), ring->GetPoint((i + 1) % n)).IsOnline(p, 0.0)) return true;
        }
    }
    if (!b.m_innerPoint.IsValid()) b.CalcInnerPoint();
    if (!b.m_innerPoint.IsValid()) return false;
    CDPoly hits;
    b.GetCrossPointPolygon(p, b.m_innerPoint, hits, 0.0);
    hits.DeleteSamePoint(0.0);
    return hits.GetSize() % 2 == 0;
}

// Whether the segment p-q passes near a vertex of the block (the cases the count gets wrong).
bool PassesNearVertex(const CSpBlock& b, const CDPoint& p, const CDPoint& q) {
    std::vector<const CDPoly*> rings = {&b.m_outline};
    for (int h = 0; h < b.m_holes.GetSize(); ++h)
        rings.push_back(b.m_holes.GetAt(h));
    const double dx = q.x - p.x, dy = q.y - p.y, len2 = dx * dx + dy * dy;
    for (const CDPoly* ring : rings) {
        for (int i = 0; i < ring->GetSize(); ++i) {
            const CDPoint v = ring->GetPoint(i);
            double t = len2 > 0 ? ((v.x - p.x) * dx + (v.y - p.y) * dy) / len2 : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            if (std::hypot(p.x + t * dx - v.x, p.y + t * dy - v.y) < 1e-6) return true;
        }
    }
    return false;
}

// A random star-shaped ring around (cx, cy) with radii in [r0, r1].
CDPoly StarRing(std::mt19937& rng, double cx, double cy, double r0, double r1, int n) {
    std::uniform_real_distribution<double> angle(0.0, 2 * M_PI), radius(r0, r1);
    std::vector<double> angles(static_cast<size_t>(n));
    for (double& a : angles)
        a = angle(rng);
    std::sort(angles.begin(), angles.end());
    CDPoly ring;
    for (double a : angles) {
        const double r = radius(rng);
        ring.AddNew(cx + r * std::cos(a), cy + r * std::sin(a), 0);
    }
    ring.AddNew(ring.GetPoint(0).x, ring.GetPoint(0).y, 0);
    ring.closed = 1;
    return ring;
}

TEST(CSpBlock, IsInsideAgreesWithCrossingCountAwayFromVertices) {
    std::mt19937 rng(20261214);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int compared = 0;
    for (int shape = 0; shape < 60; ++shape) {
        const double cx = 100 * unit(rng) - 50, cy = 40 * unit(rng);
        CSpBlock b;
        b.m_outline = StarRing(rng, cx, cy, 5, 30, 3 + shape % 12);
        if (shape % 3 == 0) {
            const CDPoly hole = StarRing(rng, cx, cy, 1, 4, 3 + shape % 5);
            b.m_holes.AddNew(&hole);
        }
        CSpBlock plain;
        plain.Copy(&b);
        // Random points over the box, and points on and just beside random edges.
        for (int k = 0; k < 400; ++k) {
            CDPoint p(cx - 35 + 70 * unit(rng), cy - 35 + 70 * unit(rng));
            if (k % 2 == 1) {
                const CDPoly& ring =
                    (b.m_holes.GetSize() > 0 && k % 4 == 1) ? *b.m_holes.GetAt(0) : b.m_outline;
                const int i = static_cast<int>(unit(rng) * (ring.GetSize() - 1));
                const CDPoint a = ring.GetPoint(i), c = ring.GetPoint(i + 1);
                const double t = 0.05 + 0.9 * unit(rng);
                const double len = std::hypot(c.x - a.x, c.y - a.y);
                const double offsets[] = {0.0, 1e-12, -1e-12, 1e-7, -1e-7, 1e-3, -1e-3};
                const double off = offsets[k / 2 % 7];
                p = CDPoint(a.x + t * (c.x - a.x) - off * (c.y - a.y) / len,
                            a.y + t * (c.y - a.y) + off * (c.x - a.x) / len);
            }
            const bool expected = CrossingCountInside(plain, p);
            if (PassesNearVertex(plain, p, plain.m_innerPoint)) continue;
            EXPECT_EQ(b.IsInside(p), expected) << "shape " << shape << " p=" << p.x << "," << p.y;
            ++compared;
        }
        EXPECT_EQ(b.GetInnerPoint().x, plain.GetInnerPoint().x);
        EXPECT_EQ(b.GetInnerPoint().y, plain.GetInnerPoint().y);
    }
    EXPECT_GT(compared, 20000);
}

// The inner point is stored with the document and places the label, so the point test must
// compute it exactly when the plain test does: for every point off the edges, near or far.
TEST(CSpBlock, IsInsideComputesTheInnerPointForPointsOffTheEdges) {
    const CDPoint expected = MakeBlock(Square(0, 0, 10, 10), L"A")->CalcInnerPoint();
    struct Case {
        double x, y;
        bool inside, computed;
    } cases[] = {
        {50, 50, false, true},  // far outside the block
        {-1, 5, false, true},   // beside it
        {5, 5, true, true},     // inside
        {0, 5, true, false},    // on an edge: answered before the inner point is needed
        {10, 10, true, false},  // on a vertex
        {UNDEF_VALUE, 5, false, true},
    };
    for (const Case& c : cases) {
        auto b = MakeBlock(Square(0, 0, 10, 10), L"A");
        EXPECT_EQ(b->IsInside(CDPoint(c.x, c.y)), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(b->GetInnerPoint().IsValid(), c.computed) << c.x << "," << c.y;
        if (c.computed) {
            EXPECT_EQ(b->GetInnerPoint().x, expected.x);
            EXPECT_EQ(b->GetInnerPoint().y, expected.y);
        }
    }
    // A lookup in the array leaves every block it asked with its inner point.
    CSpBlockArray a;
    a.AddBlock(MakeBlock(Square(0, 0, 10, 10), L"A").get());
    a.AddBlock(MakeBlock(Square(20, 0, 30, 10), L"B").get());
    EXPECT_EQ(a.IsInslide(CDPoint(25, 5)), 1);
    EXPECT_TRUE(a.GetAt(0)->GetInnerPoint().IsValid());
}

}  // namespace cspblocktest
