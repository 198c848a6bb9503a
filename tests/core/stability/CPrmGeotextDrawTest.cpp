// The drawing of geotextile laying areas and sheets, pinned through the recording device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/geometry/CViewInfo.h"
#include "core/model/CReg.h"
#include "core/stability/CPrmGeotext.h"
#include "core/stability/CSliceList.h"
#include "platform/RecordingDevice.h"

namespace cprmgeotextdrawtest {

// 1 m = 100 logical units from the origin, y up; 1 mm of output is 1 m of world.
struct GeotextDraw : ::testing::Test {
    CRecordingDevice dc;
    CViewInfo view;
    CReg reg;
    CPrmGeotext geo;
    CGeotext* first = nullptr;
    CGeotext* second = nullptr;
    void SetUp() override {
        view.SetRange(0, 0, 100, 100);
        view.m_rcGrid = CRect(0, 10000, 10000, 0);
        view.m_pDC = &dc;
        reg.Default();
        geo.m_nCalc = 1;
        CGeotextHaitiArea* area = geo.m_Areas.GetAt(0);
        area->m_TopPoint = CDPoint(0, 10);
        area->m_BottomPoint = CDPoint(10, 0);
        area->m_SlopeLine.AddNew(0.0, 10.0);
        area->m_SlopeLine.AddNew(10.0, 0.0);
        first = Sheet(area, CDPoint(5, 5), CDPoint(15, 5));
        second = Sheet(area, CDPoint(8, 2), CDPoint(18, 2));
    }
    static CGeotext* Sheet(CGeotextHaitiArea* area, CDPoint start, CDPoint end) {
        auto* sheet = new CGeotext;
        sheet->m_StartPoint = start;
        sheet->m_EndPoint = end;
        sheet->m_dLength = end.IsValid() ? end.x - start.x : UNDEF_VALUE;
        sheet->m_nArea = 0;
        area->m_Geotexts.Add(sheet);
        return sheet;
    }
    // The pen in force at each LineTo, as (style, width, colour).
    std::vector<std::vector<int>> PensAtLines() const {
        std::vector<std::vector<int>> out;
        std::vector<int> pen;
        for (const auto& c : dc.calls) {
            if (c.name == "SelectPen") pen = c.args;
            if (c.name == "LineTo") out.push_back(pen);
        }
        return out;
    }
};

TEST_F(GeotextDraw, NothingUnlessStudied) {
    geo.m_nCalc = 0;
    geo.Draw(&view, &reg);
    EXPECT_TRUE(dc.calls.empty());
}

TEST_F(GeotextDraw, AreaLineWidthPerOutput) {
    struct Case {
        int mode;
        bool preview;
        int width;
    };
    for (const Case c : {Case{0, false, 70}, Case{0, true, 46}, Case{1, false, 20}, Case{2, false, 2}}) {
        dc.Clear();
        view.m_nMode = c.mode;
        view.m_bPreview = c.preview;
        geo.Draw(&view, &reg);
        std::vector<int> pen;
        for (const auto& call : dc.calls) {
            if (call.name == "SelectPen") pen = call.args;
            if (call.name == "Polyline") break;
        }
        EXPECT_EQ(pen, (std::vector<int>{PS_SOLID, c.width, int(RGB(0, 0, 192))})) << c.mode << c.preview;
        EXPECT_EQ(dc.Count("Polyline"), 1);  // the empty areas draw no line
    }
    dc.Clear();
    view.ModeDraw();
    geo.m_nSelectArea = 0;
    geo.Draw(&view, &reg);
    EXPECT_EQ(dc.Calls("SelectPen")[1].args, (std::vector<int>{PS_SOLID, 70, int(RGB(0, 160, 224))}));
    EXPECT_EQ(dc.GetCurrentPen(), CPen());
    EXPECT_EQ(dc.GetCurrentFont(), CFont());
}

TEST_F(GeotextDraw, SheetsWithTheirNumbersBeyondTheInnerEnd) {
    geo.Draw(&view, &reg);
    // 9 pt × 0.8: 2.54 mm.
    const auto font = dc.Calls("SelectFont")[0];
    EXPECT_EQ(font.args[0], int(9 * 25.4 / 72 * 0.8 * 100));
    EXPECT_EQ(font.args[1], int(9 * 25.4 / 72 * 0.8 * 50));
    const int h = font.args[0], w = font.args[1];
    const auto texts = dc.Calls("TextOut");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, L"1");
    EXPECT_EQ(texts[0].args[0], 1500 + 2 * w);
    EXPECT_EQ(texts[0].args[1], 500 + h / 2);
    EXPECT_EQ(texts[1].text, L"2");
    EXPECT_EQ(texts[1].args[0], 1800 + 2 * w);

    // On paper the number moves down; a sheet running to the left has it on its left.
    dc.Clear();
    view.ModePrint();
    second->m_StartPoint = CDPoint(18, 2);
    second->m_EndPoint = CDPoint(8, 2);
    geo.Draw(&view, &reg);
    const auto paperFont = dc.Calls("SelectFont")[0];
    const auto paper = dc.Calls("TextOut");
    EXPECT_EQ(paper[0].args[1], 500 - paperFont.args[0] / 2);
    EXPECT_EQ(paper[1].args[0], 800 - 2 * paperFont.args[1]);
}

TEST_F(GeotextDraw, SheetPensByState) {
    first->m_nStatus = CGeotext::STATUS_NO_CROSSING;
    second->m_nUse = 0;
    geo.Draw(&view, &reg);
    // The area line, then the two sheets.
    auto pens = PensAtLines();
    ASSERT_EQ(pens.size(), 2u);
    EXPECT_EQ(pens[0], (std::vector<int>{PS_SOLID, 1, int(RGB(255, 128, 128))}));
    EXPECT_EQ(pens[1], (std::vector<int>{PS_SOLID, 1, int(RGB(208, 208, 208))}));

    // Selected: black and thick, or grey and thick when not in use. Paper draws the failed sheet black.
    dc.Clear();
    geo.m_pSelectGeotext = second;
    view.ModePrint();
    geo.Draw(&view, &reg);
    pens = PensAtLines();
    EXPECT_EQ(pens[0], (std::vector<int>{PS_SOLID, 1, int(RGB(0, 0, 0))}));
    EXPECT_EQ(pens[1], (std::vector<int>{PS_SOLID, 20, int(RGB(208, 208, 208))}));
    dc.Clear();
    second->m_nUse = 1;
    geo.Draw(&view, &reg);
    EXPECT_EQ(PensAtLines()[1], (std::vector<int>{PS_SOLID, 20, int(RGB(0, 0, 0))}));

    // A sheet without an inner end is a 1 mm circle at its start, without a number.
    dc.Clear();
    view.ModeDraw();
    first->m_EndPoint = CDPoint();
    geo.Draw(&view, &reg);
    ASSERT_EQ(dc.Count("Ellipse"), 1);
    EXPECT_EQ(dc.Calls("Ellipse")[0].args, (std::vector<int>{400, 400, 600, 600}));
    ASSERT_EQ(dc.Count("TextOut"), 1);
    EXPECT_EQ(dc.Calls("TextOut")[0].text, L"2");
}

TEST_F(GeotextDraw, AreaDetailsMarkAndLabel) {
    geo.m_bShowAreaDetail = true;
    geo.Draw(&view, &reg);
    // The reference point is the bottom end: a 1 mm circle there.
    ASSERT_GE(dc.Count("Ellipse"), 1);
    EXPECT_EQ(dc.Calls("Ellipse")[0].args, (std::vector<int>{900, -100, 1100, 100}));
    const auto label = dc.Calls("TextOut")[0];
    EXPECT_EQ(label.text, L"  範囲 1  ");
    EXPECT_EQ(label.args[0], 500);
    EXPECT_EQ(label.args[1], 500);
    EXPECT_EQ(label.args[2], int(TA_BOTTOM | TA_LEFT));
    EXPECT_EQ(dc.Calls("SetTextColor")[0].args[0], int(RGB(0, 0, 192)));

    // A range rising to the right puts the label on the left of the line; the top end is the reference.
    dc.Clear();
    CGeotextHaitiArea* area = geo.m_Areas.GetAt(0);
    area->m_SlopeLine.Init();
    area->m_SlopeLine.AddNew(20.0, 0.0);
    area->m_SlopeLine.AddNew(30.0, 10.0);
    area->m_nDirection = CGeotextHaitiArea::DIRECTION_TOP;
    geo.Draw(&view, &reg);
    EXPECT_EQ(dc.Calls("Ellipse")[0].args, (std::vector<int>{-100, 900, 100, 1100}));
    EXPECT_EQ(dc.Calls("TextOut")[0].args[2], int(TA_BOTTOM | TA_RIGHT));
    EXPECT_EQ(dc.Calls("TextOut")[0].args[0], 2500);
}

TEST_F(GeotextDraw, SliceViewNumbersTheRowsOfEachSlice) {
    // Two slices of the anchorage above the first sheet; the first has two stratum rows.
    CSliceList slices;
    for (int e = 0; e < 2; ++e) {
        CSlice* slice = slices.AddNewSlice();
        CSlicePosition& p = slice->m_Position;
        p.m_dLeftX = 5 + 5 * e;
        p.m_dRightX = 10 + 5 * e;
        p.m_dGroundLeft = p.m_dGroundRight = 9;
        p.m_dSlipLeft = p.m_dSlipRight = 5;
        CSliceHeight middle;
        middle.m_dX = 7.5 + 5 * e;
        middle.m_dGround = 9;
        middle.m_dSlip = 5;
        slices.AddAltitudeMiddle(&middle);
    }
    CSliceDetail row;
    row.m_Center = CDPoint(7, 8);
    slices.GetSlice(0)->AddDetail(&row);
    row.m_Center = CDPoint(8, 6);
    slices.GetSlice(0)->AddDetail(&row);
    row.m_Center = CDPoint(12, 7);
    slices.GetSlice(1)->AddDetail(&row);
    first->m_dTheta = 20;
    first->m_CrossPoint = CDPoint(10, 5);
    CGeotextArray shown(false);
    shown.Add(first);
    geo.m_pSvGeotexts = &shown;
    geo.m_pSvSlices = &slices;
    geo.m_nSvGeotext = 0;
    geo.m_bSvSlice = true;
    geo.m_nSvSelectSlice = 0;
    geo.m_nSvSelectEntry = 1;
    geo.DrawSvSlice(&view, &reg);

    // Per slice: its number at the middle of its middle column, then its rows at their centroids.
    struct Text {
        std::wstring text;
        int x, y;
    };
    const std::vector<Text> want{
        {L"1", 750, 700}, {L"1", 700, 800}, {L"2", 800, 600}, {L"2", 1250, 700}, {L"1", 1200, 700}};
    const auto texts = dc.Calls("TextOut");
    ASSERT_EQ(texts.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(texts[i].text, want[i].text) << i;
        EXPECT_EQ(texts[i].args[0], want[i].x) << i;
        EXPECT_EQ(texts[i].args[1], want[i].y) << i;
    }
    // Bold and dark red: the selected slice's number and its selected row; the rest light blue.
    const int light = int(9 * 25.4 / 72 * 100), bold = int(9 * 25.4 / 72 * 1.3 * 100);
    const std::vector<int> heights{bold, light, bold, light, light};
    std::vector<int> colours;
    COLORREF colour = 0;
    size_t t = 0;
    for (const auto& call : dc.calls) {
        if (call.name == "SetTextColor") colour = static_cast<COLORREF>(call.args[0]);
        if (call.name != "TextOut") continue;
        EXPECT_EQ(call.args[4], heights[t]) << t;
        colours.push_back(int(colour));
        ++t;
    }
    const int red = int(RGB(128, 0, 0)), blue = int(RGB(0, 0, 192));
    EXPECT_EQ(colours, (std::vector<int>{red, blue, red, blue, blue}));
    // Both slices' left boundaries and the last one's right boundary.
    EXPECT_EQ(dc.Segments(), (std::vector<CRect>{CRect(500, 900, 500, 500), CRect(1000, 900, 1000, 500),
                                                 CRect(1500, 900, 1500, 500)}));
}

}  // namespace cprmgeotextdrawtest
