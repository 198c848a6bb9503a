// The drawing of results: contour pieces, contours and Fs numbers of both slopes, and the
// circles of the shown lists coloured by their Fs, pinned through the recording device.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/geometry/CViewInfo.h"
#include "core/geometry/SlideArc.h"
#include "core/model/CReg.h"
#include "core/model/SystemManage.h"
#include "core/results/CPrmResult.h"
#include "platform/RecordingDevice.h"

namespace cprmresultdrawtest {

// 1 m = 100 logical units from the origin, y up; 1 mm of output is 1 m of world.
struct ResultDraw : ::testing::Test {
    CRecordingDevice dc;
    CViewInfo view;
    CReg reg;
    std::unique_ptr<CPrmResult> result = std::make_unique<CPrmResult>();
    void SetUp() override {
        view.SetRange(0, 0, 100, 100);
        view.m_rcGrid = CRect(0, 10000, 10000, 0);
        view.m_pDC = &dc;
        reg.Default();
    }
    // A centre of the side with one circle of radius 5 whose Fs of (p, s) is fs; typical when asked.
    CRepPoint* AddCircle(int side, CDPoint centre, int p, int s, double fs, bool typical = true) {
        CRepMesh& mesh = result->m_Mesh[side];
        mesh.centrePoints.AddNew(centre, 0);
        CRepPointArray* c = mesh.AddCenter(centre);
        CRepPoint source;
        CreateSlideArc(centre, 5, &source.slipLines[p]);
        CRepPoint* circle = c->SetRepPointData(&source);
        circle->values[CRepPoint::VALUE_FS][p][s] = fs;
        if (typical) c->typical[p][s] = circle;
        mesh.lists[p].Add(circle);
        return circle;
    }
    // A band of the given colour on the side's mesh for (p, s).
    void AddBand(int side, int p, int s, COLORREF colour, double x) {
        auto& arr = result->m_Mesh[side].contours[p][s];
        if (!arr) arr = std::make_unique<CRepContourArray>();
        auto band = std::make_unique<CRepContour>();
        for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 0}})
            band->AddNew(x + dx, 1.0 * dy);
        band->closed = 1;
        band->colour = colour;
        arr->Add(std::move(band));
    }
    std::vector<int> PolygonXs() const {
        std::vector<int> xs;
        for (const auto& c : dc.Calls("Polygon"))
            xs.push_back(c.args[0]);
        return xs;
    }
};

TEST_F(ResultDraw, ContourPiecesBandsFilledLinesOpen) {
    CRepContourArray pieces;
    auto band = std::make_unique<CRepContour>();
    band->AddNew(0.0, 0.0);
    band->AddNew(2.0, 0.0);
    band->AddNew(2.0, 2.0);
    band->AddNew(0.0, 0.0);
    band->closed = 1;
    band->colour = RGB(255, 0, 0);
    pieces.Add(std::move(band));
    auto line = std::make_unique<CRepContour>();
    line->AddNew(0.0, 1.0);
    line->AddNew(3.0, 1.0);
    line->colour = RGB(0, 0, 255);
    pieces.Add(std::move(line));
    pieces.Draw(&view);
    std::vector<std::string> names;
    for (const auto& c : dc.calls)
        names.push_back(c.name);
    const std::vector<std::string> want{"SelectPen", "SelectBrush", "Polygon",  "SelectBrush",
                                        "SelectPen", "SelectPen",   "Polyline", "SelectPen"};
    EXPECT_EQ(names, want);
    EXPECT_EQ(dc.calls[0].args, (std::vector<int>{PS_SOLID, 1, int(RGB(255, 0, 0))}));
    EXPECT_EQ(dc.calls[1].args, (std::vector<int>{BS_SOLID, int(RGB(255, 0, 0))}));
    EXPECT_EQ(dc.calls[2].args, (std::vector<int>{0, 0, 200, 0, 200, 200, 0, 0}));
    EXPECT_EQ(dc.calls[5].args, (std::vector<int>{PS_SOLID, 1, int(RGB(0, 0, 255))}));
    EXPECT_EQ(dc.calls[6].args, (std::vector<int>{0, 100, 300, 100}));
    EXPECT_EQ(dc.GetCurrentPen(), CPen());
    EXPECT_EQ(dc.GetCurrentBrush(), CBrush());
}

TEST_F(ResultDraw, ContoursOfTheShownSidesPatternAndState) {
    const int p = 2, s = 1;
    result->m_ShowKey.pattern = p;
    result->m_ShowKey.drawMode = s;
    result->m_ShowKey.showContours = 1;
    result->m_ShowKey.showNumbers = 0;
    // Nothing before a run has set a mesh up.
    AddBand(0, p, s, RGB(255, 0, 0), 0);
    result->DrawContour(&view, &reg);
    EXPECT_TRUE(dc.calls.empty());

    AddCircle(0, CDPoint(10, 10), p, s, 1.1);
    AddCircle(1, CDPoint(50, 10), p, s, 1.1);
    AddBand(1, p, s, RGB(0, 0, 255), 50);
    AddBand(1, p, 0, RGB(0, 255, 0), 70);  // the other state: never drawn here
    result->DrawContour(&view, &reg);
    EXPECT_EQ(PolygonXs(), (std::vector<int>{0, 5000}));
    EXPECT_EQ(dc.Count("TextOut"), 0);

    dc.Clear();
    reg.m_RefDraw.m_nArcMesh[0] = 0;  // upstream search range hidden
    result->DrawContour(&view, &reg);
    EXPECT_EQ(PolygonXs(), (std::vector<int>{5000}));
    dc.Clear();
    result->DrawContour(&view, nullptr);
    EXPECT_EQ(PolygonXs(), (std::vector<int>{0, 5000}));

    dc.Clear();
    result->m_ShowKey.showContours = 0;
    result->m_ShowKey.showNumbers = 1;
    result->DrawContour(&view, nullptr);
    EXPECT_EQ(dc.Count("Polygon"), 0);
    EXPECT_EQ(dc.Count("TextOut"), 2);
}

TEST_F(ResultDraw, FsNumbersBesideTheCentres) {
    const int p = 1, s = 0;
    result->m_Rounding.m_nDigitFs = 3;
    AddCircle(0, CDPoint(10, 10), p, s, 1.23456);
    AddCircle(0, CDPoint(20, 10), p, s, 1.5, false);  // every circle filtered out: no number
    AddCircle(0, CDPoint(30, 10), p, s, 0.98765);
    result->DrawContourNum(&view, &reg, 0, p, s);
    const auto texts = dc.Calls("TextOut");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, L"1.235");
    EXPECT_EQ(texts[1].text, L"0.988");
    // 1.5 mm right of and below the centre (1 mm is 1 m here).
    EXPECT_EQ(texts[0].args[0], 1150);
    EXPECT_EQ(texts[0].args[1], 850);
    // 9 pt: 3.175 mm, black; font and colour restored.
    const auto fonts = dc.Calls("SelectFont");
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts[0].args[0], 317);
    EXPECT_EQ(fonts[0].args[1], 158);
    EXPECT_EQ(fonts[0].text, L"ＭＳ ゴシック");
    EXPECT_EQ(dc.Calls("SetTextColor")[0].args[0], 0);
    EXPECT_EQ(dc.GetCurrentFont(), CFont());

    // Two decimals; on paper the text is 0.4 times as high.
    dc.Clear();
    result->m_Rounding.m_nDigitFs = 2;
    view.ModePrint();
    result->DrawContourNum(&view, &reg, 0, p, s);
    EXPECT_EQ(dc.Calls("TextOut")[0].text, L"1.23");
    EXPECT_EQ(dc.Calls("SelectFont")[0].args[0], int(9 * 25.4 / 72 * 0.4 * 100));

    // The side's search range hidden: nothing.
    dc.Clear();
    reg.m_RefDraw.m_nArcMesh[0] = 0;
    result->DrawContourNum(&view, &reg, 0, p, s);
    EXPECT_TRUE(dc.calls.empty());

    // Without settings the application's text size; below 1 pt it is 3.5 mm.
    const CRefDraw saved = SystemManage::GetRefDraw();
    CRefDraw appDraw;
    appDraw.m_nFontSizeFs = 0;
    SystemManage::SetRefDraw(appDraw);
    dc.Clear();
    result->DrawContourNum(&view, nullptr, 0, p, s);
    SystemManage::SetRefDraw(saved);
    EXPECT_EQ(dc.Calls("SelectFont")[0].args[0], 350);
    EXPECT_EQ(dc.Count("TextOut"), 2);
}

TEST_F(ResultDraw, AllCirclesColouredByFsLastFirst) {
    const int p = 0, s = 1;
    result->m_ShowKey.pattern = p;
    result->m_ShowKey.drawMode = s;
    result->m_ShowKey.side = 0;
    AddCircle(0, CDPoint(10, 30), p, s, 0.9);  // below the first level: its colour
    AddCircle(0, CDPoint(20, 30), p, s, 1.3);  // above the last
    CRepPoint* undefined = AddCircle(0, CDPoint(30, 30), p, s, 1.0);
    undefined->values[CRepPoint::VALUE_FS][p][s] = UNDEF_VALUE;

    result->m_ShowKey.allCircles = 0;
    result->DrawAllEnko(&view, &reg);
    EXPECT_TRUE(dc.calls.empty());

    result->m_ShowKey.allCircles = 2;
    reg.m_RefDraw.m_nThickSlide = 2;
    result->DrawAllEnko(&view, &reg);
    std::vector<std::vector<int>> solid;
    for (const auto& c : dc.Calls("SelectPen"))
        if (c.args[0] == PS_SOLID && c.args[1] == 70) solid.push_back(c.args);
    // Each pen comes back after the dotted radius lines of its arc.
    const std::vector<int> high{PS_SOLID, 70, int(result->m_ShowKey.colours[4])};
    const std::vector<int> low{PS_SOLID, 70, int(result->m_ShowKey.colours[0])};
    const std::vector<std::vector<int>> want{high, high, low, low};
    EXPECT_EQ(solid, want);
    EXPECT_EQ(dc.Count("ArcTo"), 2);
    // With the radius lines: a dotted pen per arc.
    int dotted = 0;
    for (const auto& c : dc.Calls("SelectPen"))
        dotted += c.args[0] == PS_DOT;
    EXPECT_EQ(dotted, 2);

    // Without the radius lines, thickness 1 draws width 1.
    dc.Clear();
    result->m_ShowKey.allCircles = 1;
    reg.m_RefDraw.m_nThickSlide = 1;
    result->DrawAllEnko(&view, &reg);
    EXPECT_EQ(dc.Count("ArcTo"), 2);
    for (const auto& c : dc.Calls("SelectPen"))
        EXPECT_NE(c.args[0], PS_DOT);
    EXPECT_EQ(dc.Calls("SelectPen")[0].args[1], 1);

    // During a run nothing.
    dc.Clear();
    result->m_bCalculating = true;
    result->DrawAllEnko(&view, &reg);
    EXPECT_TRUE(dc.calls.empty());
    result->m_bCalculating = false;

    // Both sides: only with settings, and each by its circle switch.
    result->m_ShowKey.side = -1;
    AddCircle(1, CDPoint(60, 30), p, s, 1.1);
    result->DrawAllEnko(&view, nullptr);
    EXPECT_TRUE(dc.calls.empty());
    result->DrawAllEnko(&view, &reg);
    EXPECT_EQ(dc.Count("ArcTo"), 3);
    dc.Clear();
    reg.m_RefDraw.m_nArcCurve[0] = 0;
    result->DrawAllEnko(&view, &reg);
    EXPECT_EQ(dc.Count("ArcTo"), 1);
}

}  // namespace cprmresultdrawtest
