// The section look-ups of the slice cutting: which block holds a point, with few blocks and with
// more blocks than one machine word has bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/model/CDanmenTikei.h"
#include "core/model/CSpBlock.h"
#include "core/stability/CSliceSection.h"

namespace cslicesectiontest {

// Bands one metre high from y = 0 up, band k between k and k + 1, from x = 0 to 10; the last one
// is the ground surface.
void Bands(CDanmenTikei& terrain, int count) {
    for (int k = 0; k < count; ++k) {
        CSpBlock block;
        block.m_outline.AddNew(0.0, k, 0);
        block.m_outline.AddNew(10.0, k, 0);
        block.m_outline.AddNew(10.0, k + 1.0, 0);
        block.m_outline.AddNew(0.0, k + 1.0, 0);
        block.m_prop.m_id = L"BAND" + std::to_wstring(k);
        terrain.m_blocks.AddBlock(&block);
    }
    terrain.m_groundLine.AddNew(0.0, count, 0);
    terrain.m_groundLine.AddNew(10.0, count, 0);
}

// The crossings of a column, each level once for every block edge it stands for: an edge that two
// blocks share may be one level with a bit of each.
std::vector<double> EdgeCrossings(const CSliceSection::Column& c) {
    std::vector<double> out;
    for (int i = 0; i < c.count; ++i)
        out.insert(out.end(), static_cast<size_t>(std::popcount(c.levels[i].bit)), c.levels[i].cross);
    return out;
}

// The x's rising, falling and scattered: a column carried through each meets its slabs in every
// order.
std::vector<std::vector<double>> RisingFallingScattered(const std::vector<double>& xs) {
    std::vector<std::vector<double>> orders = {xs, xs, xs};
    std::sort(orders[0].begin(), orders[0].end());
    std::sort(orders[1].begin(), orders[1].end(), std::greater<double>());
    for (size_t i = 0; i < orders[2].size(); ++i)
        std::swap(orders[2][i], orders[2][(i * 7919) % orders[2].size()]);
    return orders;
}

TEST(CSliceSection, BlockAtFindsTheBandOfEveryPointWithFewAndManyBlocks) {
    for (int count : {3, 64, 65, 70}) {
        CDanmenTikei terrain;
        Bands(terrain, count);
        CSliceSection section;
        section.Prepare(terrain, nullptr, 0);
        CSliceSection::Scratch work;
        for (int k = 0; k < count; ++k) {
            // Inside a band, at slanted x as well as on a vertex column.
            EXPECT_EQ(section.BlockAt(3.3, k + 0.5, work), k) << count << " " << k;
            EXPECT_EQ(section.BlockAt(10.0, k + 0.25, work), k) << count << " " << k;
            // On the boundary between two bands the first in search order holds it.
            if (k > 0) {
                EXPECT_EQ(section.BlockAt(5.0, k, work), k - 1) << count << " " << k;
            }
        }
        // Above the ground, below the bottom, beside the section, undefined.
        EXPECT_EQ(section.BlockAt(5.0, count + 0.5, work), -1) << count;
        EXPECT_EQ(section.BlockAt(5.0, -0.5, work), -1) << count;
        EXPECT_EQ(section.BlockAt(12.0, 0.5, work), -1) << count;
        EXPECT_EQ(section.BlockAt(UNDEF_VALUE, 0.5, work), -1) << count;
    }
}

TEST(CSliceSection, ImprovementAreasAreLookedUpFromTheLastBlock) {
    for (int count : {3, 70}) {
        CDanmenTikei terrain;
        Bands(terrain, count);
        // An improvement area over the lowest two bands: found first, searched from the last.
        CSpBlock area;
        area.m_outline.AddNew(2.0, 0.0, 0);
        area.m_outline.AddNew(4.0, 0.0, 0);
        area.m_outline.AddNew(4.0, 2.0, 0);
        area.m_outline.AddNew(2.0, 2.0, 0);
        area.m_prop.m_id = L"JIBANKAIRYO1";
        area.m_prop.m_improve = 1;
        terrain.m_blocks.AddBlock(&area);
        CSliceSection section;
        section.Prepare(terrain, nullptr, 0);
        CSliceSection::Scratch work;
        EXPECT_EQ(section.BlockAt(3.0, 0.5, work), count) << count;
        EXPECT_EQ(section.BlockAt(3.0, 1.5, work), count) << count;
        EXPECT_EQ(section.BlockAt(6.0, 1.5, work), 1) << count;
        // Bands searched from the last too: a shared boundary goes to the upper band.
        EXPECT_EQ(section.BlockAt(6.0, 2.0, work), 2) << count;
    }
}

// A block of the outline ring, added to the terrain; the block as the terrain holds it.
CSpBlock* AddRing(CDanmenTikei& terrain, std::initializer_list<CDPoint> ring, const wchar_t* key,
                  int improve = 0) {
    CSpBlock block;
    for (const CDPoint& p : ring)
        block.m_outline.AddNew(p.x, p.y, 0);
    block.m_prop.m_id = key;
    block.m_prop.m_improve = improve;
    terrain.m_blocks.AddBlock(&block);
    return terrain.m_blocks.GetAt(terrain.m_blocks.GetSize() - 1);
}

// Slanted, touching and overlapping outlines with a hole and vertical edges.
void MixedOutlines(CDanmenTikei& terrain) {
    AddRing(
        terrain,
        {CDPoint(0, 0), CDPoint(10, 0), CDPoint(30, 10), CDPoint(50, 10), CDPoint(50, -20), CDPoint(0, -20)},
        L"BODY", 0);
    AddRing(terrain, {CDPoint(0, -20), CDPoint(50, -20), CDPoint(50, -30), CDPoint(0, -30)}, L"BASE", 0);
    AddRing(terrain, {CDPoint(12, 1), CDPoint(20, 1.0 / 3.0), CDPoint(20, -5), CDPoint(12, -5)}, L"CORE", 0);
    CSpBlock* body =
        AddRing(terrain, {CDPoint(25, 0), CDPoint(35, 2), CDPoint(35, 2), CDPoint(45, -3), CDPoint(25, -3)},
                L"SLANT", 0);
    CDPoly hole;
    hole.AddNew(30, -1, 0);
    hole.AddNew(33, -1, 0);
    hole.AddNew(31, -2, 0);
    body->m_holes.AddNew(&hole);
    AddRing(terrain, {CDPoint(5, -25), CDPoint(15, -25), CDPoint(15, -10), CDPoint(5, -10)}, L"BODY", 1);
    terrain.m_groundLine.AddNew(0.0, 0.0, 0);
    terrain.m_groundLine.AddNew(50.0, 10.0, 0);
}

// The slab table answers as the edge index and the ray cast do, bit for bit: at the vertices
// x's, beside them and between them, on edges, a rounding off them and inside bands; on slanted,
// touching and overlapping outlines with a hole and vertical edges.
TEST(CSliceSection, TheSlabTableAnswersAsTheRayCast) {
    CDanmenTikei terrain;
    MixedOutlines(terrain);

    std::vector<double> xs;
    for (double v :
         {-1.0, 0.0, 5.0, 10.0, 12.0, 15.0, 20.0, 25.0, 30.0, 31.0, 33.0, 35.0, 45.0, 50.0, 51.0}) {
        for (double d :
             {0.0, 1e-10, -1e-10, 1e-9, -1e-9, 2e-9, 1e-8, -1e-8, 2e-8, -2e-8, 1e-6, -1e-6, 0.37, 1.91})
            xs.push_back(v + d);
    }
    for (bool fromLast : {false, true}) {
        if (fromLast) terrain.m_blocks.GetAt(2)->m_prop.m_improve = 1;
        CSliceSection section;
        section.Prepare(terrain, nullptr, 0);
        CSliceSection::Scratch ray, table;
        int answered = 0;
        for (double x : xs) {
            CSliceSection::Vertical v;
            section.EdgesAt(x, v);
            std::vector<double> ys;
            CSliceSection::BlockCrossings(v, ys);
            std::vector<double> probes = {-31.0, -25.0, -10.0, -3.0, -1.5, 0.0, 1.0, 12.0, 5e-10};
            for (double y : std::vector<double>(ys)) {
                for (double d : {0.0, 5e-10, -5e-10, 1e-9, -1e-9, 2e-9, -2e-9, 1e-3, -1e-3})
                    probes.push_back(y + d);
            }
            const bool fromTable = section.ColumnAt(x, table.column);
            if (fromTable) {
                ++answered;
                std::vector<double> crossings = EdgeCrossings(table.column);
                std::sort(ys.begin(), ys.end(), std::greater<double>());
                std::sort(crossings.begin(), crossings.end(), std::greater<double>());
                EXPECT_EQ(crossings, ys) << x;
            }
            for (double y : probes) {
                const int expected = section.BlockAt(v, y, ray);
                if (fromTable) {
                    EXPECT_EQ(section.BlockAt(table.column, y), expected) << x << " " << y;
                }
                EXPECT_EQ(section.BlockAt(x, y, table), expected) << x << " " << y;
            }
            // The bands of a column are looked up from the top down, each walk going on from
            // where the one above stopped.
            if (fromTable) {
                const CSliceSection::Column column = table.column;
                std::sort(probes.begin(), probes.end(), std::greater<double>());
                int from = 0;
                for (double y : probes)
                    EXPECT_EQ(section.BandBlock(column, y, from), section.BlockAt(v, y, ray))
                        << x << " " << y;
            }
        }
        // The table answers everywhere but just beside a vertex's x.
        EXPECT_GT(answered, static_cast<int>(xs.size()) / 2);
    }
}

// The table's look-ups skip the box test only where it cannot reject: an edge a few roundings from
// the vertical that passes across a vertex's x is no level there, so its block may have an odd
// number of levels above a point far below it, and only the box keeps the point out.
TEST(CSliceSection, ANearlyVerticalEdgeLeavesTheBoxTestToDecide) {
    const double x = 10.0 + 2e-14;
    for (double lean : {5e-14, 0.0}) {
        CDanmenTikei terrain;
        CSpBlock a, b;
        for (const CDPoint& p : {CDPoint(0, 0), CDPoint(10, 0), CDPoint(10 + lean, 10), CDPoint(0, 10)})
            a.m_outline.AddNew(p.x, p.y, 0);
        a.m_prop.m_id = L"A";
        // Only to put a vertex at x.
        for (const CDPoint& p : {CDPoint(x, 20), CDPoint(30, 20), CDPoint(30, 30), CDPoint(x, 30)})
            b.m_outline.AddNew(p.x, p.y, 0);
        b.m_prop.m_id = L"B";
        terrain.m_blocks.AddBlock(&a);
        terrain.m_blocks.AddBlock(&b);
        CSliceSection section;
        section.Prepare(terrain, nullptr, 0);
        CSliceSection::Scratch ray, table;
        CSliceSection::Vertical v;
        section.EdgesAt(x, v);
        ASSERT_TRUE(section.ColumnAt(x, table.column)) << lean;
        struct Probe {
            double y;
            int block;  // by hand: x lies inside A's leaning edge, or within reach of the upright one
        };
        for (const Probe& p : {Probe{-100.0, -1}, Probe{-1.0, -1}, Probe{5.0, 0}, Probe{15.0, -1},
                               Probe{25.0, 1}, Probe{35.0, -1}}) {
            EXPECT_EQ(section.BlockAt(v, p.y, ray), p.block) << lean << " " << p.y;
            EXPECT_EQ(section.BlockAt(table.column, p.y), p.block) << lean << " " << p.y;
            EXPECT_EQ(section.BlockAt(x, p.y, table), p.block) << lean << " " << p.y;
        }
    }
}

// The table's crossings need no test for a negative zero or a NaN unless an edge ends at a
// negative zero height.
TEST(CSliceSection, TableCrossingsAreNeverANegativeZeroUnlessAnEdgeEndsAtOne) {
    for (double zero : {0.0, -0.0}) {
        CDanmenTikei terrain;
        MixedOutlines(terrain);
        // A block down to y = 0 from a slanted top: crossings of 0 on its bottom at every x.
        CSpBlock wedge;
        for (const CDPoint& p : {CDPoint(2, zero), CDPoint(48, zero), CDPoint(48, 3), CDPoint(2, 1)})
            wedge.m_outline.AddNew(p.x, p.y, 0);
        wedge.m_prop.m_id = L"WEDGE";
        terrain.m_blocks.AddBlock(&wedge);
        CSliceSection section;
        section.Prepare(terrain, nullptr, 0);
        EXPECT_EQ(section.PlainTableCrossings(), !std::signbit(zero));
        CSliceSection::Column column;
        int negative = 0, zeros = 0;
        for (double x = -0.5; x < 51.0; x += 0.0625) {
            for (double at : {x, std::nextafter(x, HUGE_VAL), std::nextafter(x, -HUGE_VAL)}) {
                if (!section.ColumnAt(at, column)) continue;
                for (int i = 0; i < column.count; ++i) {
                    const double y = column.levels[i].cross;
                    ASSERT_FALSE(std::isnan(y)) << at;
                    zeros += y == 0.0 ? 1 : 0;
                    negative += y == 0.0 && std::signbit(y) ? 1 : 0;
                }
            }
        }
        EXPECT_GT(zeros, 500);
        if (section.PlainTableCrossings())
            EXPECT_EQ(negative, 0);
        else
            EXPECT_GT(negative, 0);
    }
}

// A level edge's heights and crossings in the table have the bits the edge search works out, at
// heights of zero with either sign at either end, and beside an edge a rounding off the level;
// the blocks of points on, beside and between them too.
TEST(CSliceSection, LevelEdgesGiveTheHeightsOfTheEdgeSearchToTheBit) {
    const auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    for (const auto& [left, right] : {std::pair(0.0, 0.0), std::pair(-0.0, -0.0), std::pair(0.0, -0.0),
                                      std::pair(-0.0, 0.0), std::pair(1.25, 1.25)}) {
        CDanmenTikei terrain;
        AddRing(terrain, {CDPoint(0, left), CDPoint(10, right), CDPoint(10, 2), CDPoint(0, 2)}, L"LOW");
        AddRing(terrain,
                {CDPoint(0, 2), CDPoint(10, 2), CDPoint(10, std::nextafter(3.0, HUGE_VAL)), CDPoint(4, 3),
                 CDPoint(0, 3)},
                L"HIGH");
        AddRing(terrain, {CDPoint(10, -1), CDPoint(-0.5, -1), CDPoint(3, right), CDPoint(7, left)}, L"UNDER");
        CSliceSection section;
        section.Prepare(terrain, nullptr, 0);
        CSliceSection::Column column;
        CSliceSection::Scratch ray, table;
        int answered = 0;
        for (double x = -0.3; x < 10.5; x += 0.0371) {
            if (!section.ColumnAt(x, column)) continue;
            ++answered;
            CSliceSection::Vertical v;
            section.EdgesAt(x, v);
            std::vector<std::pair<uint64_t, uint64_t>> expected, got;
            for (const CSliceSection::EdgeHit& h : v.hits) {
                if (!h.vertical) expected.emplace_back(bits(h.y), bits(h.cross));
            }
            for (int i = 0; i < column.count; ++i) {
                for (int k = std::popcount(column.levels[i].bit); k > 0; --k)
                    got.emplace_back(bits(column.levels[i].y), bits(column.levels[i].cross));
            }
            std::sort(expected.begin(), expected.end());
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, expected) << x << " " << left << " " << right;
            for (double y : {-1.0, -0.5, -1e-9, -5e-10, 0.0, 5e-10, 1e-9, 1.0, 1.25, 2.0, 2.0 + 5e-10, 2.5,
                             3.0, std::nextafter(3.0, HUGE_VAL), 3.0 + 2e-9}) {
                EXPECT_EQ(section.BlockAt(x, y, table), section.BlockAt(v, y, ray)) << x << " " << y;
            }
        }
        EXPECT_GT(answered, 200);
    }
}

// An edge that two blocks share is one level of a slab where both give it the same heights to the
// bit (flat, or drawn from the same end), with the bits of both; drawn slanted the other way, or
// twice by one block (a spike out of it), it stays two levels. At a vertex's x, an end of both,
// the heights are exact and the edge is one level however drawn. The levels counted by hand at
// one x inside a slab and at one vertex's x; the crossings and blocks of every column are the
// ray cast's. Where a level ends at a vertex and another passes across it, they stay two.
TEST(CSliceSection, ASharedEdgeIsOneLevelWhereItsHeightsAreTheSame) {
    struct Case {
        const char* name;
        std::vector<CDPoint> lower, upper;  // in block order; upper empty: one block
        double x;
        int levels;  // at x, by hand
        double shared;
        std::vector<uint64_t> sharedBits;  // of the levels at the shared height, ascending
        double stop;                       // a vertex's x
        int stopLevels;  // there, by hand: a vertex's x is an end of the edges, their heights exact
    };
    const std::vector<CDPoint> flatLower = {CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 5), CDPoint(0, 5)};
    const std::vector<CDPoint> slantLower = {CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 7), CDPoint(0, 3)};
    const Case cases[] = {
        {"flat, drawn both ways",
         flatLower,
         {CDPoint(0, 5), CDPoint(10, 5), CDPoint(10, 10), CDPoint(0, 10)},
         3.0,
         3,
         5.0,
         {0b11},
         0.0,
         3},
        {"flat, drawn one way",
         flatLower,
         {CDPoint(10, 5), CDPoint(0, 5), CDPoint(0, 10), CDPoint(10, 10)},
         3.0,
         3,
         5.0,
         {0b11},
         0.0,
         3},
        {"slanted, drawn one way",
         slantLower,
         {CDPoint(10, 7), CDPoint(0, 3), CDPoint(0, 12), CDPoint(10, 12)},
         3.0,
         3,
         4.2,
         {0b11},
         0.0,
         3},
        {"slanted, drawn both ways",
         slantLower,
         {CDPoint(0, 3), CDPoint(10, 7), CDPoint(10, 12), CDPoint(0, 12)},
         3.0,
         4,
         4.2,
         {0b01, 0b10},
         0.0,
         3},
        {"a spike of one block",
         {CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 5), CDPoint(14, 5), CDPoint(10, 5), CDPoint(10, 10),
          CDPoint(0, 10)},
         {},
         12.0,
         2,
         5.0,
         {0b01, 0b01},
         14.0,
         2},
        // Met at a vertex by a level (10, 5)-(0, 5) that ends there and three that pass across:
        // only two of those become one.
        {"a vertex where a level ends",
         {CDPoint(10, 5), CDPoint(20, 5), CDPoint(20, 10)},
         {CDPoint(0, 0), CDPoint(20, 0), CDPoint(20, 2), CDPoint(10, 5), CDPoint(0, 5)},
         5.0,
         2,
         5.0,
         {0b10},
         10.0,
         4},
    };
    const auto add = [](CDanmenTikei& terrain, const std::vector<CDPoint>& ring, const wchar_t* key) {
        CSpBlock block;
        for (const CDPoint& p : ring)
            block.m_outline.AddNew(p.x, p.y, 0);
        block.m_prop.m_id = key;
        terrain.m_blocks.AddBlock(&block);
    };
    for (const Case& c : cases) {
        CDanmenTikei terrain;
        add(terrain, c.lower, L"LOWER");
        if (!c.upper.empty()) add(terrain, c.upper, L"UPPER");
        CSliceSection section;
        section.Prepare(terrain, nullptr, 0);
        CSliceSection::Scratch ray, table;
        ASSERT_TRUE(section.ColumnAt(c.x, table.column)) << c.name;
        ASSERT_TRUE(table.column.inSlab) << c.name;
        EXPECT_EQ(table.column.count, c.levels) << c.name;
        std::vector<uint64_t> shared;
        for (int i = 0; i < table.column.count; ++i) {
            const CSliceSection::Level& l = table.column.levels[i];
            if (std::fabs(l.y - c.shared) <= 1e-12) shared.push_back(l.bit);
        }
        std::sort(shared.begin(), shared.end());
        EXPECT_EQ(shared, c.sharedBits) << c.name;
        CSliceSection::Column atStop;
        ASSERT_TRUE(section.ColumnAt(c.stop, atStop)) << c.name;
        EXPECT_FALSE(atStop.inSlab) << c.name;
        EXPECT_EQ(atStop.count, c.stopLevels) << c.name;

        int answered = 0;
        std::vector<double> xs = {0.0, 10.0, 14.0};
        for (double x0 = -0.5; x0 < 14.5; x0 += 0.0371) {
            for (double x : {x0, std::nextafter(x0, HUGE_VAL), std::nextafter(x0, -HUGE_VAL)})
                xs.push_back(x);
        }
        for (double x : xs) {
            if (!section.ColumnAt(x, table.column)) continue;
            ++answered;
            CSliceSection::Vertical v;
            section.EdgesAt(x, v);
            std::vector<double> ys, crossings = EdgeCrossings(table.column);
            CSliceSection::BlockCrossings(v, ys);
            std::sort(ys.begin(), ys.end(), std::greater<double>());
            std::sort(crossings.begin(), crossings.end(), std::greater<double>());
            EXPECT_EQ(crossings, ys) << c.name << " " << x;
            std::vector<double> probes = {-1.0, 20.0};
            for (double y : ys) {
                for (double d : {0.0, 5e-10, -5e-10, 2e-9, -2e-9, 1e-3, -1e-3})
                    probes.push_back(y + d);
            }
            std::sort(probes.begin(), probes.end(), std::greater<double>());
            const CSliceSection::Column column = table.column;
            int from = 0;
            for (double y : probes) {
                const int want = section.BlockAt(v, y, ray);
                EXPECT_EQ(section.BlockAt(column, y), want) << c.name << " " << x << " " << y;
                EXPECT_EQ(section.BandBlock(column, y, from), want) << c.name << " " << x << " " << y;
            }
        }
        EXPECT_GT(answered, 300) << c.name;
    }
    // The spike by hand: on it the block, beside it none.
    CDanmenTikei terrain;
    add(terrain, cases[4].lower, L"LOWER");
    CSliceSection section;
    section.Prepare(terrain, nullptr, 0);
    CSliceSection::Column column;
    ASSERT_TRUE(section.ColumnAt(12.0, column));
    EXPECT_EQ(section.BlockAt(column, 5.0), 0);
    EXPECT_EQ(section.BlockAt(column, 4.0), -1);
    EXPECT_EQ(section.BlockAt(column, 6.0), -1);
}

// Inside a slab, with every coordinate within 1e6, a column's crossings are its heights to the bit
// and come highest first, however long and steep the edges and however near the slab's ends;
// with a coordinate beyond 1e6 the column never says so.
TEST(CSliceSection, CrossingsInsideASlabAreTheHeightsHighestFirst) {
    const auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    for (double reach : {1e6, 2e6}) {
        CDanmenTikei terrain;
        MixedOutlines(terrain);
        CSpBlock longBlock;
        for (const CDPoint& p : {CDPoint(-reach, -40), CDPoint(reach, -35.5), CDPoint(reach, -32),
                                 CDPoint(7.3, -31), CDPoint(-reach, -38)})
            longBlock.m_outline.AddNew(p.x, p.y, 0);
        longBlock.m_prop.m_id = L"LONG";
        terrain.m_blocks.AddBlock(&longBlock);
        CSliceSection section;
        section.Prepare(terrain, nullptr, 0);
        std::vector<double> xs;
        for (double x = -3.0; x < 53.0; x += 0.0917)
            xs.push_back(x);
        for (const CSliceSection::Segment& e : section.GetEdges()) {
            for (double d : {1.01e-8, -1.01e-8, 2e-8, -2e-8, 1e-6, -1e-6})
                xs.push_back(e.ax + d);
        }
        CSliceSection::Column column;
        int inSlab = 0;
        for (double x : xs) {
            if (!section.ColumnAt(x, column) || !section.SortedCrossings(column)) continue;
            ++inSlab;
            for (int i = 0; i < column.count; ++i) {
                const CSliceSection::Level& l = column.levels[i];
                ASSERT_EQ(bits(l.cross), bits(l.y)) << x << " " << i;
                if (i > 0) {
                    ASSERT_GE(column.levels[i - 1].cross, l.cross) << x << " " << i;
                }
            }
        }
        if (reach > 1e6) {
            EXPECT_EQ(inSlab, 0);
        } else {
            EXPECT_GT(inSlab, 500);
        }
    }
}

// With a lower bound the table leaves out edges that stay below it across their slab, and
// answers as the ray cast for every height a little over it; the look-ups from the top down
// starting where the one above stopped answer the same.
TEST(CSliceSection, ALowerBoundLeavesOutOnlyEdgesBelowIt) {
    CDanmenTikei terrain;
    MixedOutlines(terrain);
    CSliceSection section;
    section.Prepare(terrain, nullptr, 0);
    std::vector<double> xs;
    for (double x = -0.5; x < 51.0; x += 0.37)
        xs.push_back(x);
    for (double v : {12.0, 20.0, 25.0, 35.0})
        xs.push_back(v);
    std::sort(xs.begin(), xs.end());
    // Left to right and back, so that each look-up starts from the slab of the one before.
    std::vector<double> sweep(xs);
    sweep.insert(sweep.end(), xs.rbegin(), xs.rend());
    CSliceSection::Scratch ray, table;
    CSliceSection::Column full;
    int leftOut = 0;
    for (double bottom : {-40.0, -26.0, -20.0 - 2e-6, -4.0, -1.0, 0.0, 1.5, 9.0, 20.0}) {
        for (double x : sweep) {
            CSliceSection::Vertical v;
            section.EdgesAt(x, v);
            std::vector<double> ys;
            CSliceSection::BlockCrossings(v, ys);
            if (!section.ColumnAt(x, table.column, bottom)) continue;
            ASSERT_TRUE(section.ColumnAt(x, full));
            leftOut += full.count - table.column.count;
            std::vector<double> crossings, expected;
            for (double y : EdgeCrossings(table.column)) {
                if (y >= bottom) crossings.push_back(y);
            }
            for (double y : ys) {
                if (y >= bottom) expected.push_back(y);
            }
            std::sort(crossings.begin(), crossings.end(), std::greater<double>());
            std::sort(expected.begin(), expected.end(), std::greater<double>());
            EXPECT_EQ(crossings, expected) << x << " " << bottom;

            std::vector<double> probes = {bottom + 1e-6, 0.0, 1.0, 12.0, -3.0, -10.0, -25.0};
            for (double y : ys) {
                for (double d : {0.0, 5e-10, -5e-10, 1e-9, -1e-9, 2e-9, -2e-9, 1e-3, -1e-3})
                    probes.push_back(y + d);
            }
            probes.erase(
                std::remove_if(probes.begin(), probes.end(), [&](double y) { return y < bottom + 1e-6; }),
                probes.end());
            std::sort(probes.begin(), probes.end(), std::greater<double>());
            int from = 0;
            for (double y : probes) {
                const int want = section.BlockAt(v, y, ray);
                EXPECT_EQ(section.BlockAt(table.column, y), want) << x << " " << y << " " << bottom;
                EXPECT_EQ(section.BlockAt(table.column, y, from), want) << x << " " << y << " " << bottom;
            }
        }
    }
    // Edges below the bound were left out somewhere.
    EXPECT_GT(leftOut, 0);
}

// A column keeps the levels at or over its lower bound and none below it, whichever slabs and
// bounds the columns before it had: level strata stepping down to the right, so that each slab
// holds a different number of edges, looked up hopping between slabs with bounds rising and
// falling.
TEST(CSliceSection, AColumnKeepsTheLevelsOverItsBoundWhereverTheColumnsBeforeStopped) {
    // Band k lies between y = k and k + 1, from x = 0 to right[k]; the slabs are 2 wide.
    const std::vector<double> right = {12.0, 10.0, 8.0, 6.0, 4.0, 2.0};
    CDanmenTikei terrain;
    for (size_t k = 0; k < right.size(); ++k) {
        const double y = static_cast<double>(k);
        AddRing(terrain, {CDPoint(0, y), CDPoint(right[k], y), CDPoint(right[k], y + 1), CDPoint(0, y + 1)},
                L"STEP");
    }
    terrain.m_groundLine.AddNew(0.0, 6.0, 0);
    terrain.m_groundLine.AddNew(12.0, 6.0, 0);
    CSliceSection section;
    section.Prepare(terrain, nullptr, 0);
    // The heights of the band edges at x at or over bottom, highest first, each once (a band's
    // top, where the band above stands on it, is an edge of both).
    const auto heightsOver = [&](double x, double bottom) {
        std::vector<double> ys;
        for (size_t k = 0; k < right.size(); ++k) {
            if (x >= right[k]) continue;
            for (double y : {static_cast<double>(k), k + 1.0}) {
                if (y >= bottom) ys.push_back(y);
            }
        }
        std::sort(ys.begin(), ys.end(), std::greater<double>());
        ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
        return ys;
    };
    std::vector<double> xs;
    for (double slab = 0.0; slab < 12.0; slab += 2.0) {
        for (double d : {0.3, 1.0, 1.9})
            xs.push_back(slab + d);
    }
    const std::vector<double> bottoms = {-HUGE_VAL, -1.0, 0.0, 0.5, 1.0, 2.5, 3.0, 4.25, 5.0, 5.5, 6.0, 7.0};
    // Every pair of an x and a bound, by number: bounds rising with the x's hopping within each,
    // the same falling, and scattered.
    std::vector<double> pairs;
    for (size_t i = 0; i < xs.size() * bottoms.size(); ++i)
        pairs.push_back(static_cast<double>(i));
    int leftOut = 0;
    for (const std::vector<double>& order : RisingFallingScattered(pairs)) {
        CSliceSection::Column column;
        for (double i : order) {
            const size_t at = static_cast<size_t>(i);
            const double x = xs[(at * 7) % xs.size()], bottom = bottoms[at / xs.size()];
            ASSERT_TRUE(section.ColumnAt(x, column, bottom)) << x;
            ASSERT_TRUE(column.inSlab) << x;
            std::vector<double> ys;
            for (int l = 0; l < column.count; ++l)
                ys.push_back(column.levels[l].y);
            // None below the bound; every height over it.
            EXPECT_TRUE(std::all_of(ys.begin(), ys.end(), [&](double y) { return y >= bottom; }))
                << x << " " << bottom;
            ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
            EXPECT_EQ(ys, heightsOver(x, bottom)) << x << " " << bottom;
            leftOut += static_cast<int>(heightsOver(x, -HUGE_VAL).size() - ys.size());
        }
    }
    EXPECT_GT(leftOut, 1000);
}

// At a vertex's x a lower bound leaves out the levels more than a reach below it, and the blocks
// and crossings from the bound up stay the ray cast's: five bands with a vertex of a block high
// over them at x = 5, so that no upright decides the bands' blocks. Counted by hand: the levels at
// x = 5 are 21 and 20 (the block over them), 5, then one at each of 4, 3, 2 and 1 with the bits of
// the two bands that share it, and 0.
TEST(CSliceSection, ALowerBoundAtAVertexLeavesOutTheLevelsBelowIt) {
    CDanmenTikei terrain;
    Bands(terrain, 5);
    AddRing(terrain, {CDPoint(5, 20), CDPoint(6, 21), CDPoint(5, 21)}, L"OVER");
    CSliceSection section;
    section.Prepare(terrain, nullptr, 0);
    struct Probe {
        double y;
        int block;  // by hand: band k between k and k + 1, the lower band on a line between two
    };
    struct Case {
        double bottom;
        int levels;
        std::vector<Probe> probes;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {-HUGE_VAL, 8, {{0.5, 0}, {3.0, 2}, {6.0, -1}}},
        {nan, 8, {{0.5, 0}, {6.0, -1}}},
        {0.0, 8, {{0.0, 0}, {0.5, 0}}},
        {2.5, 5, {{2.5, 2}, {2.75, 2}, {3.0, 2}, {4.5, 4}, {6.0, -1}, {20.5, 5}}},
        {3.0 + 5e-10, 5, {{3.0 + 5e-10, 2}, {3.5, 3}}},
        {3.0 + 2e-9, 4, {{3.0 + 2e-9, 3}, {3.5, 3}, {4.0, 3}}},
        {25.0, 0, {{25.0, -1}, {30.0, -1}}},
    };
    CSliceSection::Scratch ray;
    CSliceSection::Vertical v;
    section.EdgesAt(5.0, v);
    std::vector<double> ys;
    CSliceSection::BlockCrossings(v, ys);
    for (const Case& c : cases) {
        CSliceSection::Column column;
        ASSERT_TRUE(section.ColumnAt(5.0, column, c.bottom)) << c.bottom;
        ASSERT_FALSE(column.inSlab) << c.bottom;
        EXPECT_EQ(column.count, c.levels) << c.bottom;
        std::vector<double> crossings, expected;
        for (double y : EdgeCrossings(column)) {
            if (!(y < c.bottom)) crossings.push_back(y);
        }
        for (double y : ys) {
            if (!(y < c.bottom)) expected.push_back(y);
        }
        std::sort(crossings.begin(), crossings.end(), std::greater<double>());
        std::sort(expected.begin(), expected.end(), std::greater<double>());
        EXPECT_EQ(crossings, expected) << c.bottom;
        // From the top down, as the bands of a column are looked up.
        std::vector<Probe> probes = c.probes;
        std::sort(probes.begin(), probes.end(), [](const Probe& a, const Probe& b) { return a.y > b.y; });
        int from = 0;
        for (const Probe& p : probes) {
            EXPECT_EQ(section.BlockAt(v, p.y, ray), p.block) << c.bottom << " " << p.y;
            EXPECT_EQ(section.BlockAt(column, p.y), p.block) << c.bottom << " " << p.y;
            EXPECT_EQ(section.BandBlock(column, p.y, from), p.block) << c.bottom << " " << p.y;
        }
    }
}

// Inside a slab the table gives the ground's and the seepage line's heights as the segment
// search does, bit for bit:
// where the ground has a vertex at an outline vertex's x, where it has one inside a slab, where
// it overhangs, and a rounding to 1e-6 beside every vertex.
TEST(CSliceSection, TheGroundAndSeepageInsideASlabAreTheSegmentSearchs) {
    const std::vector<std::vector<CDPoint>> grounds = {
        {CDPoint(0, 0), CDPoint(10, 0), CDPoint(30, 10), CDPoint(50, 10)},
        {CDPoint(0, 0), CDPoint(10, 0), CDPoint(17.3, 3.65), CDPoint(30, 10), CDPoint(50, 10)},
        {CDPoint(0, 0), CDPoint(10, 0), CDPoint(30, 10), CDPoint(26, 12), CDPoint(50, 12)},
        {CDPoint(0, 0), CDPoint(20, 0), CDPoint(20, 5), CDPoint(50, 5)},
    };
    int fromSlab = 0, searched = 0;
    for (const std::vector<CDPoint>& line : grounds) {
        CDanmenTikei terrain;
        for (const CDPoint& p : line)
            terrain.m_groundLine.AddNew(p.x, p.y, 0);
        // Two blocks under the ground, with vertices at every ground vertex's x but one.
        CSpBlock upper, lower;
        for (const CDPoint& p : line)
            upper.m_outline.AddNew(p.x, p.y, 0);
        upper.m_outline.AddNew(50, -5, 0);
        upper.m_outline.AddNew(0, -5, 0);
        upper.m_prop.m_id = L"UPPER";
        for (const CDPoint& p : {CDPoint(0, -5), CDPoint(50, -5), CDPoint(50, -20), CDPoint(0, -20)})
            lower.m_outline.AddNew(p.x, p.y, 0);
        lower.m_prop.m_id = L"LOWER";
        terrain.m_blocks.AddBlock(&upper);
        terrain.m_blocks.AddBlock(&lower);
        if (line.size() == 5 && line[2].x == 17.3) {
            // The vertex at 17.3 is only the ground's: the block runs straight past it.
            CSpBlock* b = terrain.m_blocks.GetAt(0);
            b->m_outline.Init();
            for (const CDPoint& p : {CDPoint(0, 0), CDPoint(10, 0), CDPoint(30, 10), CDPoint(50, 10),
                                     CDPoint(50, -5), CDPoint(0, -5)})
                b->m_outline.AddNew(p.x, p.y, 0);
        }
        // The ground line as seepage line too: its first segment found is taken.
        CSliceSection section;
        section.Prepare(terrain, &terrain.m_groundLine, 0);
        std::vector<double> xs;
        for (double x = -1.0; x < 51.0; x += 0.173)
            xs.push_back(x);
        for (const CDPoint& p : line) {
            for (double d : {0.0, 1e-6, -1e-6, 2e-8, -2e-8, 1.1e-8, -1.1e-8, 1e-9, -1e-9, 1e-13, -1e-13})
                xs.push_back(p.x + d);
        }
        CSliceSection::Column column;
        for (double x : xs) {
            if (!section.ColumnAt(x, column)) continue;
            const double a = section.GroundYmax(x, column), b = section.GroundYmax(x);
            EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a)) << x << " " << a << " " << b;
            const double c = section.SeepageY(x, column), d = section.SeepageY(x);
            EXPECT_EQ(0, std::memcmp(&c, &d, sizeof c)) << x << " " << c << " " << d;
            ++(column.ground >= 0 ? fromSlab : searched);
        }
    }
    EXPECT_GT(fromSlab, 200);
    EXPECT_GT(searched, 50);
}

// A column at a vertex's x of the outlines gives the ground's and the seepage line's heights there
// as the segment searches do, bit for bit: lines with a vertex at that x, running past it, over-
// hanging, and starting at a zero x from a negative zero height, looked up at both zeros (one
// stop of the table), carried through the x's in every order.
TEST(CSliceSection, AColumnAtAVertexXGivesTheHeightsOfTheSegmentSearch) {
    const auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    struct Case {
        std::vector<CDPoint> ground, seepage;
    };
    const std::vector<Case> cases = {
        // Vertices at the outlines' x's 0, 10 and 30, and 17.3 between them.
        {{CDPoint(-5, 0), CDPoint(10, 0), CDPoint(17.3, 3.65), CDPoint(30, 10), CDPoint(55, 10)},
         {CDPoint(-5, -1), CDPoint(10, -1), CDPoint(30, 6), CDPoint(55, 6)}},
        // Overhanging over x = 26 to 30, so that the highest height is taken there.
        {{CDPoint(-5, 0), CDPoint(10, 0), CDPoint(30, 10), CDPoint(26, 12), CDPoint(55, 12)},
         {CDPoint(-5, -2), CDPoint(12.5, -2), CDPoint(40, 5.5), CDPoint(55, 5.5)}},
        // From a negative zero height at x = 0: the height there keeps the sign of x.
        {{CDPoint(0, -0.0), CDPoint(30, 10), CDPoint(55, 10)}, {CDPoint(0, -0.0), CDPoint(50, 8)}},
    };
    int checked = 0;
    for (const Case& c : cases) {
        CDanmenTikei terrain;
        for (const CDPoint& p : c.ground)
            terrain.m_groundLine.AddNew(p.x, p.y, 0);
        AddRing(terrain,
                {CDPoint(0, -3), CDPoint(10, -1), CDPoint(30, 4), CDPoint(50, 4), CDPoint(50, -20),
                 CDPoint(0, -20)},
                L"BODY");
        AddRing(terrain, {CDPoint(0, -20), CDPoint(50, -20), CDPoint(50, -30), CDPoint(0, -30)}, L"BASE");
        AddRing(terrain, {CDPoint(12, -2), CDPoint(20, -2), CDPoint(20, -9), CDPoint(12, -9)}, L"CORE");
        CDPoly seepage;
        for (const CDPoint& p : c.seepage)
            seepage.AddNew(p.x, p.y, 0);
        CSliceSection section;
        section.Prepare(terrain, &seepage, 0);
        std::vector<double> xs = {-0.0};
        for (const CSliceSection::Segment& e : section.GetEdges()) {
            xs.push_back(e.ax);
            xs.push_back(e.bx);
        }
        // Between the vertices too, so that the carried column comes from slabs.
        for (double x = 0.7; x < 50.0; x += 3.1)
            xs.push_back(x);
        for (const std::vector<double>& order : RisingFallingScattered(xs)) {
            CSliceSection::Column carried;
            for (double x : order) {
                CSliceSection::Column fresh;
                for (CSliceSection::Column* column : {&carried, &fresh}) {
                    if (!section.ColumnAt(x, *column)) continue;
                    EXPECT_EQ(bits(section.GroundYmax(x, *column)), bits(section.GroundYmax(x))) << x;
                    EXPECT_EQ(bits(section.SeepageY(x, *column)), bits(section.SeepageY(x))) << x;
                    if (!column->inSlab) ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 100);
}

// The ground line's heights clear of its vertices and just beside them: the first segment in line
// order, or the highest where the line overhangs; nothing beyond its ends.
TEST(CSliceSection, GroundHeightsOfAnOverhangingLine) {
    CDanmenTikei terrain;
    // Up to (10, 10), back over to (6, 12), then level: between x = 6 and 10 three segments.
    for (const CDPoint& p : {CDPoint(0, 0), CDPoint(10, 10), CDPoint(6, 12), CDPoint(20, 12)})
        terrain.m_groundLine.AddNew(p.x, p.y, 0);
    CSliceSection section;
    section.Prepare(terrain, nullptr, 0);
    struct Case {
        double x, first, highest;
    };
    const Case cases[] = {
        {3.0, 3.0, 3.0},
        {8.0, 8.0, 12.0},
        {6.0 + 1e-12, 6.0 + 1e-12, 12.0},
        {6.0 - 1e-12, 6.0 - 1e-12, 6.0 - 1e-12},
        {10.0 - 1e-9, 10.0 - 1e-9, 12.0},
        {9.0, 9.0, 12.0},
        {15.0, 12.0, 12.0},
        {20.0 + 1e-14, 12.0, 12.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(section.GroundY(c.x), c.first) << c.x;
        EXPECT_DOUBLE_EQ(section.GroundYmax(c.x), c.highest) << c.x;
    }
    for (double x : {-1.0, 20.0 + 1e-12, 20.5})
        EXPECT_EQ(section.GroundY(x), UNDEF_VALUE) << x;
}

// The cutting asks the section for the ground's highest height at the ends of the mass and for the
// seepage line's overhang in place of the lines themselves: the same bits as CDPoly::GetYmax and
// GetOverlapRangeX, on plain, overhanging and reversed lines, at vertices, just beside them and
// between them.
TEST(CSliceSection, GroundHeightsAndSeepageOverhangAreThoseOfTheLinesToTheBit) {
    const std::vector<std::vector<CDPoint>> lines = {
        {CDPoint(0, 0), CDPoint(10, 10), CDPoint(6, 12), CDPoint(20, 12)},
        {CDPoint(-30.5, 2.25), CDPoint(-10.125, 2.25), CDPoint(4.3, 17.9), CDPoint(4.3, 19.0),
         CDPoint(12.7, 19.0), CDPoint(31.1, 0.7), CDPoint(60.0, 0.7)},
        {CDPoint(60.0, 0.7), CDPoint(31.1, 0.7), CDPoint(12.7, 19.0), CDPoint(9.0, 21.5), CDPoint(13.5, 23.0),
         CDPoint(-30.5, 23.0)},
        {CDPoint(5.0, 1.0), CDPoint(5.0 + 1e-7, 3.0), CDPoint(8.0, 3.0 - 1e-12), CDPoint(7.999, 4.0),
         CDPoint(100.0, 4.0)},
    };
    int overhanging = 0;
    for (const std::vector<CDPoint>& pts : lines) {
        CDanmenTikei terrain;
        CDPoly seepage;
        for (const CDPoint& p : pts) {
            terrain.m_groundLine.AddNew(p.x, p.y, 0);
            seepage.AddNew(p.x, p.y - 0.5, 0);
        }
        CSliceSection section;
        section.Prepare(terrain, &seepage, 0);
        std::vector<double> xs;
        for (double x = -40.0; x < 110.0; x += 0.371)
            xs.push_back(x);
        for (const CDPoint& p : pts) {
            for (double d : {0.0, 1e-6, -1e-6, 1e-9, -1e-9, 1e-13, -1e-13, 2e-13, -2e-13})
                xs.push_back(p.x + d);
        }
        for (double x : xs) {
            const double a = section.GroundYmax(x), b = terrain.m_groundLine.GetYmax(x);
            EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a)) << x << " " << a << " " << b;
        }
        double lo = 0.0, hi = 0.0;
        seepage.GetOverlapRangeX(lo, hi);
        const double slo = section.SeepageOverlapLo(), shi = section.SeepageOverlapHi();
        EXPECT_EQ(0, std::memcmp(&lo, &slo, sizeof lo)) << lo << " " << slo;
        EXPECT_EQ(0, std::memcmp(&hi, &shi, sizeof hi)) << hi << " " << shi;
        EXPECT_EQ(shi != UNDEF_VALUE, seepage.IsOverHang());
        overhanging += seepage.IsOverHang() ? 1 : 0;
    }
    EXPECT_GE(overhanging, 2);
    // Without a seepage line there is no overhang.
    CDanmenTikei terrain;
    terrain.m_groundLine.AddNew(0.0, 0.0, 0);
    terrain.m_groundLine.AddNew(1.0, 1.0, 0);
    CSliceSection section;
    section.Prepare(terrain, nullptr, 0);
    EXPECT_EQ(section.SeepageOverlapHi(), UNDEF_VALUE);
    EXPECT_EQ(section.SeepageOverlapLo(), UNDEF_VALUE);
}

// The seepage line's height between its own vertices, from the segment that spans that stretch,
// is the segment search's to the bit, whatever order the x's come in: on plain, overhanging and
// reversed lines, with vertical, nearly vertical and zero-length segments, at the vertices, a
// rounding beside them and 5e-9 either side of them; and on a line reaching beyond 1e6.
TEST(CSliceSection, SeepageHeightsBetweenTheLinesVerticesAreTheSegmentSearchs) {
    const std::vector<std::vector<CDPoint>> lines = {
        {CDPoint(0, 0), CDPoint(10, 10), CDPoint(6, 12), CDPoint(20, 12)},
        {CDPoint(-30.5, 2.25), CDPoint(-10.125, 2.25), CDPoint(4.3, 17.9), CDPoint(4.3, 19.0),
         CDPoint(12.7, 19.0), CDPoint(31.1, 0.7), CDPoint(60.0, 0.7)},
        {CDPoint(60.0, 0.7), CDPoint(31.1, 0.7), CDPoint(12.7, 19.0), CDPoint(9.0, 21.5), CDPoint(13.5, 23.0),
         CDPoint(-30.5, 23.0)},
        {CDPoint(5.0, 1.0), CDPoint(5.0 + 1e-7, 3.0), CDPoint(8.0, 3.0 - 1e-12), CDPoint(8.0 + 5e-14, 4.0),
         CDPoint(8.0 + 5e-14, 4.0), CDPoint(100.0, 4.0)},
        {CDPoint(-5.0, 1.0), CDPoint(3.3, 2.7), CDPoint(3.31, 2.6), CDPoint(3.37, 2.9), CDPoint(7.1, 0.3),
         CDPoint(7.1 + 4e-9, 0.4), CDPoint(7.1 + 2e-8, 0.5), CDPoint(40.0, 0.5)},
        {CDPoint(-2e6, 0.0), CDPoint(0.0, 1.0), CDPoint(10.0, 3.0)},
    };
    for (const std::vector<CDPoint>& pts : lines) {
        CDanmenTikei terrain;
        terrain.m_groundLine.AddNew(-50.0, 30.0, 0);
        terrain.m_groundLine.AddNew(120.0, 30.0, 0);
        CDPoly seepage;
        for (const CDPoint& p : pts)
            seepage.AddNew(p.x, p.y, 0);
        CSliceSection section;
        section.Prepare(terrain, &seepage, 0);
        std::vector<double> xs;
        for (double x = -40.0; x < 110.0; x += 0.0731)
            xs.push_back(x);
        for (const CDPoint& p : pts) {
            for (double d : {0.0, 1e-6, -1e-6, 1.1e-8, -1.1e-8, 5e-9, -5e-9, 5.1e-9, -5.1e-9, 1e-9, -1e-9,
                             1e-13, -1e-13})
                xs.push_back(p.x + d);
            xs.push_back(std::nextafter(p.x + 5e-9, HUGE_VAL));
            xs.push_back(std::nextafter(p.x - 5e-9, -HUGE_VAL));
        }
        xs.push_back(UNDEF_VALUE);
        // Rising, falling and scattered, one column carried through each; a NaN halfway.
        std::vector<std::vector<double>> orders = RisingFallingScattered(xs);
        for (std::vector<double>& order : orders)
            order.insert(order.begin() + static_cast<std::ptrdiff_t>(order.size() / 2), std::nan(""));
        for (const std::vector<double>& order : orders) {
            CSliceSection::Column column;
            for (double x : order) {
                const double a = section.SeepageY(x, column), b = section.SeepageY(x);
                EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a)) << x << " " << a << " " << b;
            }
        }
    }
}

// A column carried from one x to the next, keeping the levels of the slabs it passes, answers as a
// column worked out afresh without them, to the bit, and
// the table answers just where the stops' tests say it does: x's swept up, down and scattered
// through slanted, touching and overlapping outlines and through three edges along one line
// (their heights a rounding apart in either order), beside every vertex's x by roundings, with
// lower bounds that change from column to column; the seepage line's heights as its segment
// search gives them.
TEST(CSliceSection, ACarriedColumnIsTheColumnWorkedOutAfresh) {
    const auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    for (int model = 0; model < 3; ++model) {
        CDanmenTikei terrain;
        if (model == 0) {
            MixedOutlines(terrain);
        } else if (model == 2) {
            // Slanted edges as long as levels are kept for (every coordinate within 1e6): a column
            // just over 1e-8 inside a slab lies some 5e-15 of their length from their ends.
            AddRing(terrain, {CDPoint(-1e6, -1e6), CDPoint(1e6, 1e6), CDPoint(1e6, -1e6)}, L"BELOW");
            AddRing(terrain, {CDPoint(-1e6, -1e6), CDPoint(-1e6, 1e6), CDPoint(1e6, 1e6)}, L"ABOVE");
            AddRing(terrain, {CDPoint(-1e6, 3.0), CDPoint(1e6, -7.0), CDPoint(1e6, -9.0), CDPoint(-1e6, 1.0)},
                    L"SHALLOW");
            terrain.m_groundLine.AddNew(-1e6, 1e6, 0);
            terrain.m_groundLine.AddNew(1e6, 1e6, 0);
        } else {
            // Three edges on the line y = x / 20 from different starts.
            AddRing(terrain, {CDPoint(0, 0), CDPoint(20, 1), CDPoint(20, 5), CDPoint(0, 5)}, L"UPPER");
            AddRing(terrain, {CDPoint(-10, -0.5), CDPoint(20, 1), CDPoint(20, -5), CDPoint(-10, -5)},
                    L"LOWER");
            AddRing(terrain, {CDPoint(5, 0.25), CDPoint(20, 1), CDPoint(12, -3)}, L"WEDGE");
            AddRing(terrain,
                    {CDPoint(-10, -5), CDPoint(20, -5), CDPoint(20, -9), CDPoint(3.3, -7), CDPoint(-10, -9)},
                    L"BASE");
            terrain.m_groundLine.AddNew(-10.0, 5.0, 0);
            terrain.m_groundLine.AddNew(20.0, 5.0, 0);
        }
        CDPoly seepage;
        for (const CDPoint& p : {CDPoint(-3, 2), CDPoint(1.7, 1.9), CDPoint(4.1, 0.3), CDPoint(4.2, 0.35),
                                 CDPoint(11.9, -2), CDPoint(33.3, 1), CDPoint(40, 1)})
            seepage.AddNew(p.x, p.y, 0);
        CSliceSection section, plain;
        section.Prepare(terrain, &seepage, 0);
        plain.Prepare(terrain, &seepage, 0);
        plain.WithoutKeptLevels();

        // The stops: the edges' ends; the table answers at a stop and more than 1e-8 inside a slab.
        std::vector<double> stops;
        for (const CSliceSection::Segment& e : section.GetEdges()) {
            stops.push_back(e.ax);
            stops.push_back(e.bx);
        }
        std::sort(stops.begin(), stops.end());
        stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
        enum { kNone, kStop, kSlab };
        const auto place = [&](double x) {
            const size_t k =
                static_cast<size_t>(std::lower_bound(stops.begin(), stops.end(), x) - stops.begin());
            if (k < stops.size() && stops[k] == x) return kStop;
            if (k < stops.size() && !(stops[k] - x > 1e-8)) return kNone;
            if (k > 0 && !(x - stops[k - 1] > 1e-8)) return kNone;
            return kSlab;
        };

        std::vector<double> xs;
        for (double x = -12.0; x < 52.0; x += 0.173)
            xs.push_back(x);
        std::vector<double> near = stops;
        for (int i = 0; i < seepage.GetSize(); ++i)
            near.push_back(seepage.GetAt(i)->x);
        for (double v : near) {
            xs.push_back(v);
            for (double d : {1e-8, -1e-8, 5e-9, -5e-9, 1e-9, -1e-9, 2e-8, -2e-8, 1e-6, -1e-6, 0.01, -0.01}) {
                double x = v + d;
                for (int step = 0; step < 3; ++step)
                    x = std::nextafter(x, -HUGE_VAL);
                for (int step = 0; step < 7; ++step, x = std::nextafter(x, HUGE_VAL))
                    xs.push_back(x);
            }
        }
        std::vector<std::vector<double>> orders = RisingFallingScattered(xs);
        const std::vector<double> bottoms = {-HUGE_VAL, -40.0, -6.0, -1.0, 0.1, 0.5, 3.0};
        int kept = 0, reordered = 0, answered = 0;
        for (const std::vector<double>& order : orders) {
            CSliceSection::Column carried;
            for (size_t i = 0; i < order.size(); ++i) {
                const double x = order[i], bottom = bottoms[i % bottoms.size()];
                CSliceSection::Column fresh;
                const bool a = section.ColumnAt(x, carried, bottom);
                const bool b = plain.ColumnAt(x, fresh, bottom);
                ASSERT_EQ(a, b) << x;
                EXPECT_EQ(a, place(x) != kNone) << x;
                if (!a) continue;
                ++answered;
                EXPECT_EQ(carried.inSlab, place(x) == kSlab) << x;
                if (carried.inSlab && carried.count > 0)
                    ++(carried.levels != carried.own.data() ? kept : reordered);
                ASSERT_EQ(carried.count, fresh.count) << x;
                EXPECT_EQ(carried.oddAll, fresh.oddAll) << x;
                EXPECT_EQ(carried.uprightCount, fresh.uprightCount) << x;
                EXPECT_EQ(carried.ground, fresh.ground) << x;
                EXPECT_EQ(carried.seepage, fresh.seepage) << x;
                for (int l = 0; l < carried.count; ++l) {
                    const CSliceSection::Level &p = carried.levels[l], &q = fresh.levels[l];
                    EXPECT_EQ(bits(p.y), bits(q.y)) << x << " " << l;
                    EXPECT_EQ(bits(p.cross), bits(q.cross)) << x << " " << l;
                    EXPECT_EQ(p.bit, q.bit) << x << " " << l;
                    EXPECT_EQ(p.oddAbove, q.oddAbove) << x << " " << l;
                }
                EXPECT_EQ(bits(section.SeepageY(x, carried)), bits(section.SeepageY(x))) << x;
            }
        }
        EXPECT_GT(answered, 2000) << model;
        EXPECT_GT(kept, 1000) << model;
        // The edges along one line come out of the slab's order at some x's.
        if (model == 1) {
            EXPECT_GT(reordered, 10);
        }
    }
}

// The block vertices that the cutting looks at: every first end of an edge, each point once,
// though bands share their corners.
TEST(CSliceSection, EdgeVerticesAreTheEdgeEndsEachOnce) {
    CDanmenTikei terrain;
    Bands(terrain, 3);
    CSliceSection section;
    section.Prepare(terrain, nullptr, 0);
    const std::vector<CSliceSection::Point>& vertices = section.GetEdgeVertices();
    // Two columns of corners at x = 0 and 10, heights 0 to 3.
    ASSERT_EQ(vertices.size(), 8u);
    const auto same = [](const CSliceSection::Point& a, double x, double y) {
        return std::memcmp(&a.x, &x, sizeof x) == 0 && std::memcmp(&a.y, &y, sizeof y) == 0;
    };
    for (const CSliceSection::Segment& e : section.GetEdges()) {
        EXPECT_EQ(std::count_if(vertices.begin(), vertices.end(),
                                [&](const CSliceSection::Point& v) { return same(v, e.ax, e.ay); }),
                  1)
            << e.ax << " " << e.ay;
    }
}

TEST(CSliceSection, TheEdgeIndexIsLeftOutForVeryManyEdges) {
    // 4 edges a band: 256 bands are the most indexed, 257 are tested one by one. The same section
    // prepared again keeps no index of the edges it held before.
    CSliceSection section;
    for (const auto& [bands, indexed] : {std::pair(3, true), std::pair(256, true), std::pair(257, false),
                                         std::pair(2, true), std::pair(400, false)}) {
        CDanmenTikei terrain;
        Bands(terrain, bands);
        section.Prepare(terrain, nullptr, 0);
        ASSERT_EQ(section.GetEdgeSpans().size(), 4u * static_cast<size_t>(bands));
        const SpanIndex* index = section.GetEdgeSpanIndex();
        EXPECT_EQ(index != nullptr, indexed) << bands;
        if (index != nullptr) {
            EXPECT_EQ(index->Size(), section.GetEdgeSpans().size()) << bands;
        }
    }
}

}  // namespace cslicesectiontest
