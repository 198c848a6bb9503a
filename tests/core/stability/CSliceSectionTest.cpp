// The section look-ups of the slice cutting: which block holds a point, with few blocks and with
// more blocks than one machine word has bits.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace cslicesectiontest
