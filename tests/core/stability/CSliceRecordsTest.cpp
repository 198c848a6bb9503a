/*
 * Pins the record types of the slice cutting on their edge cases: a slice's water height and
 * centre, copies that keep rows and load details, the accumulator that skips undefined values, and
 * the height columns with the list's look-up of a column by x. Each test builds its own records
 * and checks them through their public members, so nothing is shared between tests.
 */
#include <gtest/gtest.h>

#include "core/stability/CSlice.h"
#include "core/stability/CSliceHeight.h"
#include "core/stability/CSliceList.h"
#include "platform/IndexError.h"

namespace cslicerecordstest {

TEST(SliceRecordsTest, SliceQueriesOnEdgeCases) {
    CSlice slice;
    EXPECT_EQ(nullptr, slice.GetSliceLiquidInfo());
    EXPECT_EQ(UNDEF_VALUE, slice.GetHw());
    // b = 0: the mean of the two water heights, to 0.001.
    slice.m_Position.m_dHwLeft = 1.2344;
    slice.m_Position.m_dHwRight = 2.0;
    slice.m_dB = 0.0;
    // (1.2344 + 2.0) / 2 = 1.6172, which comes out as 1.617.
    EXPECT_NEAR(1.617, slice.GetHw(), 1e-12);
    // With a width, the circular segment spreads over it.
    CSliceDetail arc;
    arc.m_nArc = 1;
    arc.m_dA = 0.5;
    slice.AddDetail(&arc);
    slice.m_dB = 2.0;
    // The 1.617 of the mean plus the arc's 0.5 over the width 2.0, that is 1.617 + 0.25.
    EXPECT_NEAR(1.867, slice.GetHw(), 1e-12);
    ASSERT_NE(nullptr, slice.GetSliceLiquidInfo());

    // Rows that weigh nothing: the middle x and the mean of the four corner heights.
    CSlice light;
    CSliceDetail row;
    row.m_Center.SetData(5.0, 5.0, 0);
    light.AddDetail(&row);
    light.m_Position.m_dLeftX = 2.0;
    light.m_Position.m_dRightX = 4.0;
    light.m_Position.m_dSlipLeft = 1.0;
    light.m_Position.m_dSlipRight = 3.0;
    light.m_Position.m_dGroundLeft = 5.0;
    light.m_Position.m_dGroundRight = 7.0;
    light.CalcCenterBalance();
    // x is (2 + 4) / 2 = 3 and y is (1 + 3 + 5 + 7) / 4 = 4, whatever the row's own centre at (5,
    // 5).
    EXPECT_DOUBLE_EQ(3.0, light.m_Center.x);
    EXPECT_DOUBLE_EQ(4.0, light.m_Center.y);
    // Only one row was added, so index 3 is out of range.
    EXPECT_THROW(light.GetDetail(3), CIndexError);
}

TEST(SliceRecordsTest, CopiesKeepRowsAndLoadDetails) {
    CSlice slice;
    slice.AddLoadDetail(10.0, 0.0, 20.0, 19.0, 5.0);
    slice.AddLoadDetail(5.0, 0.0, 10.0, 9.5, 2.5);
    CSliceDetail row;
    row.m_strKey = L"TEITAI_MAIN";
    row.m_dW = 12.5;
    slice.AddDetail(&row);
    slice.CalcLoadTotal();
    const CSlice copy(slice);
    CSlice assigned;
    assigned.Copy(&slice);
    // The copy constructor and Copy must both keep every row and load detail.
    for (const CSlice* s : {&copy, static_cast<const CSlice*>(&assigned)}) {
        ASSERT_EQ(2, s->GetLoadSize());
        const CLoadDetail* load = s->GetLoadDetail(1);
        EXPECT_EQ(5.0, load->m_dQ);
        EXPECT_EQ(0.0, load->m_dQh);
        EXPECT_EQ(10.0, load->m_dQv);
        EXPECT_EQ(9.5, load->m_dQN);
        EXPECT_EQ(2.5, load->m_dQT);
        // 20 + 10, the vertical loads of both details summed by CalcLoadTotal.
        EXPECT_EQ(30.0, s->m_dQvTotal);
        EXPECT_EQ(L"TEITAI_MAIN", s->GetDetail(0)->m_strKey);
    }
    CLoadDetail zero;
    zero.Set0();
    zero.m_dQ = 10.0;
    // A nonzero m_dQ alone still counts as zero; a nonzero m_dQT does not.
    EXPECT_TRUE(zero.IsZero());
    zero.m_dQT = 0.1;
    EXPECT_FALSE(zero.IsZero());
    // The accumulator skips what a slice left undefined.
    CSlice sum;
    sum.Set0();
    CSlice part;
    part.m_dW = 3.0;
    sum.AddData(&part);
    sum.AddData(&part);
    // Two adds of 3 give 6; m_dS, never set in part, leaves Set0's 0.
    EXPECT_EQ(6.0, sum.m_dW);
    EXPECT_EQ(0.0, sum.m_dS);
}

TEST(SliceRecordsTest, ColumnsAndTheirLookups) {
    CSliceHeight a, b;
    a.AddNew(10.0, L"TEITAI_MAIN", 0);
    a.AddNew(2.0, CSliceHeight::TEXT_SLIP, CSliceHeight::ENTRY_SLIP);
    b.AddNew(11.0, L"TEITAI_MAIN", 0);
    b.AddNew(3.0, CSliceHeight::TEXT_SLIP, CSliceHeight::ENTRY_SLIP);
    // Same keys and entries pairwise, though the heights differ; one entry more breaks it.
    EXPECT_TRUE(a.IsSameStructure(&b));
    b.AddNew(1.0, CSliceHeight::TEXT_EMPTY, CSliceHeight::ENTRY_EMPTY);
    EXPECT_FALSE(a.IsSameStructure(&b));

    struct WaterCase {
        double water, dry1, dry2, y;
        bool wet;
    };
    const WaterCase cases[] = {
        {5.0, UNDEF_VALUE, UNDEF_VALUE, 5.0, true},
        {5.0, UNDEF_VALUE, UNDEF_VALUE, 5.1, false},
        {UNDEF_VALUE, UNDEF_VALUE, UNDEF_VALUE, 0.0, false},
        // The dry band from 4 down to 2 above its lower bound counts as dry.
        {5.0, 4.0, 2.0, 3.0, false},
        {5.0, 4.0, 2.0, 2.0, true},
        {5.0, 4.0, 2.0, 1.0, true},
    };
    for (const WaterCase& c : cases) {
        CSliceHeight column;
        column.m_dWater = c.water;
        column.m_dDry1 = c.dry1;
        column.m_dDry2 = c.dry2;
        // The member test and the functor must answer alike for every case.
        EXPECT_EQ(c.wet, column.IsWater(c.y)) << c.y;
        EXPECT_EQ(c.wet, CSliceHeight::Water(column)(c.y)) << c.y;
    }

    CSliceList list;
    for (double x : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0}) {
        CSliceHeight column;
        column.m_dX = x;
        list.AddAltitude(&column);
    }
    // Columns at x = 1 to 10; one is found only at its own x, so 7.5 and 7 + 1e-12 find none.
    ASSERT_NE(nullptr, list.GetAltitudeFromPos(7.0));
    EXPECT_EQ(7.0, list.GetAltitudeFromPos(7.0)->m_dX);
    EXPECT_EQ(nullptr, list.GetAltitudeFromPos(7.5));
    EXPECT_EQ(nullptr, list.GetAltitudeFromPos(7.0 + 1e-12));
    EXPECT_NE(nullptr, list.GetAltitudeFromPos(10.0));
    // Indexes run 0 to 9, and the list holds no slices at all.
    EXPECT_THROW(list.GetAltitude(10), CIndexError);
    EXPECT_THROW(list.GetSlice(0), CIndexError);
}

}  // namespace cslicerecordstest
