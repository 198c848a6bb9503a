// The slices of the shown slip surface with their values, and the slice view of the geotextile
// anchorage check, pinned through the recording device.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/geometry/CViewInfo.h"
#include "core/model/CReg.h"
#include "core/results/CPrmResult.h"
#include "core/stability/CSliceList.h"
#include "platform/RecordingDevice.h"

namespace cprmresultslicedrawtest {

// 1 m = 100 logical units from the origin, y up; 1 mm of output is 1 m of world.
struct SliceInfoDraw : ::testing::Test {
    // Records every drawing call in order; the tests read them back by name with their text and
    // integer arguments.
    CRecordingDevice dc;
    CViewInfo view;
    CReg reg;
    std::unique_ptr<CPrmResult> result = std::make_unique<CPrmResult>();
    CSliceList list;
    CCompoundLine slip;
    void SetUp() override {
        // World x 0..100 maps onto logical 0..10000 with y up, so the centroid (15, 5) lands at
        // (1500, 500) and ground at y 10 at logical 1000.
        view.SetRange(0, 0, 100, 100);
        view.m_rcGrid = CRect(0, 10000, 10000, 0);
        view.m_pDC = &dc;
        reg.Default();
        // A flat slip line along y 0 from x 0 to 40, under both slices.
        slip.AddData(CDPoint(0, 0), 0);
        slip.AddData(CDPoint(40, 0), 0);
        list.m_pSlipLine = &slip;
        list.m_nSide = 0;
        // Slice i spans x 10+10i to 20+10i, so the slices are 10..20 and 20..30, with ground at 10
        // and slip at 0. Each gets a column only at its left edge, which is why no column is drawn
        // at x 30.
        for (int i = 0; i < 2; ++i) {
            CSlice* slice = list.AddNewSlice();
            CSlicePosition& p = slice->m_Position;
            p.m_dLeftX = 10 + 10 * i;
            p.m_dRightX = 20 + 10 * i;
            p.m_dGroundLeft = p.m_dGroundMiddle = p.m_dGroundRight = 10;
            p.m_dSlipLeft = p.m_dSlipRight = 0;
            slice->m_Center = CDPoint(15 + 10 * i, 5);
            slice->m_dAlpha = 12.34567;
            CSliceHeight column;
            column.m_dX = p.m_dLeftX;
            column.AddNew(10, L"DODAI1", 0);
            column.AddNew(0, CSliceHeight::TEXT_SLIP, CSliceHeight::ENTRY_SLIP);
            list.AddAltitude(&column);
        }
        // Hands the result a pointer to the fixture's list, so the list must stay alive while the
        // result draws.
        result->SetSliceInfo(&list);
    }
    // Clears every slice-info flag, then sets only the listed indices, so each call starts from a
    // known state.
    void Flags(std::initializer_list<int> on) {
        for (int& f : reg.m_RefDraw.m_nSliceInfo)
            f = 0;
        for (int i : on)
            reg.m_RefDraw.m_nSliceInfo[i] = 1;
    }
    // The strings of all TextOut calls, in drawing order.
    std::vector<std::wstring> Texts() const {
        std::vector<std::wstring> out;
        for (const auto& c : dc.Calls("TextOut"))
            out.push_back(c.text);
        return out;
    }
};

// The three segments are the slice boundaries at x 10, 20 and 30, with the shared boundary at 20
// counted once.
TEST_F(SliceInfoDraw, NothingWithoutASliceListOnlyBoundariesWithoutSettings) {
    result->SetSliceInfo(nullptr);
    result->DrawSliceInfo(&view, &reg);
    EXPECT_TRUE(dc.calls.empty());
    result->SetSliceInfo(&list);
    result->DrawSliceInfo(&view, nullptr);
    EXPECT_EQ(dc.Segments().size(), 3u);
    EXPECT_EQ(dc.Count("TextOut"), 0);
}

// Modes 1 and 2 write only the slice numbers, with no centroid rings, even with flags 1 to 10 set.
TEST_F(SliceInfoDraw, PaperWritesOnlyTheNumbersWhateverTheFlags) {
    Flags({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    for (int mode : {1, 2}) {
        dc.Clear();
        view.m_nMode = mode;
        result->DrawSliceInfo(&view, &reg);
        EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"1", L"2"})) << mode;
        EXPECT_EQ(dc.Count("Ellipse"), 0);
    }
    // On the screen the number needs its flag.
    dc.Clear();
    // Switches back to the screen, where each item needs its own flag.
    view.ModeDraw();
    Flags({});
    result->DrawSliceInfo(&view, &reg);
    EXPECT_TRUE(Texts().empty());
    Flags({0});
    result->DrawSliceInfo(&view, &reg);
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"1", L"2"}));
    // 3.175 is 9 points in millimetres, so the number sits 1.05 of that above the ground at y 10.
    EXPECT_EQ(dc.Calls("TextOut")[0].args[1], view.RPtoLP(0.0, 10 + 3.175 * 1.05).y);
}

TEST_F(SliceInfoDraw, CoordinatesAndCentroidsOnTheScreen) {
    Flags({4, 5});
    result->DrawSliceInfo(&view, &reg);
    // The left columns of both slices, and the right column of the last one is not there.
    const std::vector<std::wstring> want{L"X  10.000", L"Y  10.000", L"X  10.000", L"Y   0.000",
                                         L"X  20.000", L"Y  10.000", L"X  20.000", L"Y   0.000"};
    EXPECT_EQ(Texts(), want);
    const auto texts = dc.Calls("TextOut");
    const int h = dc.Calls("SelectFont")[0].args[0];
    // Ground y 10 gives logical 1000, and the Y line is drawn one font height below the X line.
    EXPECT_EQ(texts[0].args[1], 1000);
    EXPECT_EQ(texts[1].args[1], 1000 - h);
    // A ring at each slice's centroid: r = cell width × 4 / 10, × 14 / 10 for the slice.
    const int w = dc.Calls("SelectFont")[0].args[1];
    // Integer arithmetic truncates at each step: for example, w 50 gives 20, then 28.
    const int r = w * 4 / 10 * 14 / 10;
    ASSERT_EQ(dc.Count("Ellipse"), 2);
    EXPECT_EQ(dc.Calls("Ellipse")[0].args, (std::vector<int>{1500 - r, 500 - r, 1500 + r, 500 + r}));
}

TEST_F(SliceInfoDraw, SlipValuesBesideTheSliceWithALeader) {
    Flags({8});
    result->DrawSliceInfo(&view, &reg);
    const auto texts = dc.Calls("TextOut");
    ASSERT_EQ(texts.size(), 2u);
    // 12.34567 is written to three decimals, giving 12.346.
    EXPECT_EQ(texts[0].text, L"α12.346");
    const int h = dc.Calls("SelectFont")[0].args[0], w = dc.Calls("SelectFont")[0].args[1];
    // Anchor: the slip line below the centroid, (15, 0). Upstream: the text 3 cells right.
    EXPECT_EQ(texts[0].args[0], 1500 + 3 * w);
    EXPECT_EQ(texts[0].args[1], -h);
    const auto segs = dc.Segments();
    ASSERT_GE(segs.size(), 5u);
    // The leader runs diagonally from the anchor (1500, 0) to two cells right and two heights
    // down. The next segment continues level for nine more cells, and the text starts one cell
    // into it.
    EXPECT_EQ(segs[2], CRect(1500, 0, 1500 + 2 * w, -2 * h));
    EXPECT_EQ(segs[3], CRect(1500 + 2 * w, -2 * h, 1500 + 11 * w, -2 * h));
    bool red = false;
    for (const auto& c : dc.Calls("SelectPen"))
        red = red || c.args == std::vector<int>{PS_SOLID, 1, int(RGB(255, 0, 0))};
    EXPECT_TRUE(red);
    // The red leader pen is selected only while drawing; the device ends up on the default pen.
    EXPECT_EQ(dc.GetCurrentPen(), CPen());

    // Downstream: 11 cells to the left.
    dc.Clear();
    // Downstream the leader mirrors, so the text starts at its far left end.
    list.m_nSide = 1;
    result->DrawSliceInfo(&view, &reg);
    EXPECT_EQ(dc.Calls("TextOut")[0].args[0], 1500 - 11 * w);
}

TEST_F(SliceInfoDraw, GeotextileSliceView) {
    CPrmGeotext geo;
    CGeotextArray sheets(true);
    auto* sheet = new CGeotext;
    sheet->m_dTheta = 10;
    sheet->m_CrossPoint = CDPoint(15, 2);
    sheets.Add(sheet);
    // The copied column is moved to x 15 below, and a second middle column sits at x 25, the two
    // slice midpoints.
    list.AddAltitudeMiddle(list.GetAltitude(0));
    CSliceHeight middle;
    middle.m_dX = 25;
    middle.m_dGround = 10;
    middle.m_dSlip = 0;
    list.m_AltitudeMiddle.GetAt(0)->m_dX = 15;
    list.m_AltitudeMiddle.GetAt(0)->m_dGround = 10;
    list.m_AltitudeMiddle.GetAt(0)->m_dSlip = 0;
    list.AddAltitudeMiddle(&middle);
    geo.m_pSvGeotexts = &sheets;
    geo.m_pSvSlices = &list;
    geo.m_nSvGeotext = 0;
    geo.DrawSvSlice(&view, &reg);
    EXPECT_TRUE(dc.calls.empty());  // the view is off

    // Index 1 selects the second slice, whose number "2" is drawn emphasised.
    geo.m_bSvSlice = true;
    geo.m_nSvSelectSlice = 1;
    geo.DrawSvSlice(&view, &reg);
    const auto texts = dc.Calls("TextOut");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].args,
              (std::vector<int>{1500, 500, int(TA_CENTER), 0, dc.Calls("SelectFont")[0].args[0]}));
    EXPECT_EQ(texts[1].text, L"2");
    // The selected slice's number bold and dark red, 1.3 times the size.
    const auto fonts = dc.Calls("SelectFont");
    EXPECT_EQ(fonts[1].args[4], FW_EXTRALIGHT);
    EXPECT_EQ(fonts[2].args[4], FW_BOLD);
    // 9 points is 3.175 mm. Times 1.3 that is 4.1275 mm, and at 100 units per mm it truncates to
    // 412.
    EXPECT_EQ(texts[1].args[4], int(9 * 25.4 / 72 * 1.3 * 100));
    EXPECT_EQ(dc.Calls("SetTextColor")[2].args[0], int(RGB(128, 0, 0)));
    // Only the three slice boundaries are drawn as segments. The device is left in opaque
    // background mode.
    EXPECT_EQ(dc.Segments().size(), 3u);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);

    // A sheet out of use, or without its crossing, has no slice view.
    dc.Clear();
    // With the sheet out of use, nothing at all reaches the device.
    sheet->m_nUse = 0;
    geo.DrawSvSlice(&view, &reg);
    EXPECT_TRUE(dc.calls.empty());
}

}  // namespace cprmresultslicedrawtest
