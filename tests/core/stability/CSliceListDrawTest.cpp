// The drawing of the slices of one list, pinned through the recording device.
#include <gtest/gtest.h>

#include <vector>

#include "core/geometry/CViewInfo.h"
#include "core/model/CReg.h"
#include "core/stability/CSliceList.h"
#include "platform/RecordingDevice.h"

namespace cslicelistdrawtest {

// 1 m = 100 logical units from the origin, y up; 1 mm of output is 1 m of world.
struct SliceDraw : ::testing::Test {
    CRecordingDevice dc;
    CViewInfo view;
    CReg reg;
    CSliceList list;
    void SetUp() override {
        view.SetRange(0, 0, 100, 100);
        view.m_rcGrid = CRect(0, 10000, 10000, 0);
        view.m_pDC = &dc;
        reg.Default();
        // Two slices over 10..20..30: ground 10, 12 (middle), 13 and on to 13; slip at 2, 1, 3.
        Slice(10, 20, 10, 12, 13, 2, 1);
        Slice(20, 30, 13, 13, 13, 1, 3);
    }
    void Slice(double xl, double xr, double gl, double gm, double gr, double sl, double sr) {
        CSlicePosition& p = list.AddNewSlice()->m_Position;
        p.m_dLeftX = xl;
        p.m_dRightX = xr;
        p.m_dGroundLeft = gl;
        p.m_dGroundMiddle = gm;
        p.m_dGroundRight = gr;
        p.m_dSlipLeft = sl;
        p.m_dSlipRight = sr;
    }
};

TEST_F(SliceDraw, BoundariesFromTheGroundToTheSlipLine) {
    list.DrawSliceLine(&view, nullptr);
    const std::vector<CRect> want{{1000, 1000, 1000, 200}, {2000, 1300, 2000, 100}, {3000, 1300, 3000, 300}};
    EXPECT_EQ(dc.Segments(), want);
    EXPECT_EQ(dc.Calls("SelectPen")[0].args, (std::vector<int>{PS_SOLID, 1, int(RGB(0, 0, 0))}));
    EXPECT_EQ(dc.Count("TextOut"), 0);  // no numbers without settings
    EXPECT_EQ(dc.GetCurrentPen(), CPen());

    // A boundary whose heights meet is left out; an empty list draws nothing.
    dc.Clear();
    list.GetSlice(1)->m_Position.m_dSlipRight = 13 + 0.5e-5;
    list.DrawSliceLine(&view, nullptr);
    EXPECT_EQ(dc.Segments().size(), 2u);
    dc.Clear();
    CSliceList empty;
    empty.DrawSliceLine(&view, &reg);
    EXPECT_TRUE(dc.Segments().empty());
    EXPECT_EQ(dc.Count("TextOut"), 0);
}

TEST_F(SliceDraw, NumbersAboveTheGroundPerOutput) {
    // The first slice's base: 12 + the smaller rise 1; the second's: 13. The lift is the text
    // height in mm × 1 mm of world × 1.05 × 1, 4, 3.3 or 0.9.
    struct Case {
        int mode;
        bool preview;
        double lift;
    };
    for (const Case c :
         {Case{0, false, 3.175 * 1 * 1.05}, Case{1, false, 1.27 * 0.25 * 1.05 * 4},
          Case{0, true, 1.27 * 0.25 * 1.05 * 3.3}, Case{2, false, 3.175 / 25.4 * 1.05 * 0.9}}) {
        dc.Clear();
        view.m_nMode = c.mode;
        view.m_bPreview = c.preview;
        list.DrawSliceLine(&view, &reg);
        const auto texts = dc.Calls("TextOut");
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, L"1");
        EXPECT_EQ(texts[1].text, L"2");
        EXPECT_EQ(texts[0].args[0], 1500);
        EXPECT_NEAR(texts[0].args[1], (13 + c.lift) * 100, 1) << c.mode << c.preview;
        EXPECT_NEAR(texts[1].args[1], (13 + c.lift) * 100, 1);
        EXPECT_EQ(texts[0].args[2], int(TA_CENTER));
        EXPECT_EQ(dc.Calls("SetTextColor")[0].args[0], int(RGB(0, 128, 192)));
    }
    EXPECT_EQ(dc.GetCurrentFont(), CFont());
    EXPECT_EQ(dc.GetTextAlign(), TA_LEFT | TA_TOP);
}

}  // namespace cslicelistdrawtest
