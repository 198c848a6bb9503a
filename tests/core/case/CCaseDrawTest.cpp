// The section view of a case: its layers in order, the slip pen, the soil table and the framing
// of a slip line.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/case/CCase.h"
#include "core/geometry/SlideArc.h"
#include "core/model/CReg.h"
#include "core/stability/CSliceList.h"
#include "platform/RecordingDevice.h"
#include "tests/core/model/CaseSamples.h"

namespace ccasedrawtest {

// Each test draws a three-layer simple sample on an 800 x 400 client into a recording device, then
// checks the recorded calls by name, text and position.
struct CaseDraw : ::testing::Test {
    CRecordingDevice dc;
    CReg reg;
    std::unique_ptr<CCase> c = std::make_unique<CCase>();

    void SetUp() override {
        reg.Default();
        reg.m_RefDraw.Default(true);
        // Switches the soil table on so its heading is among the recorded calls.
        reg.m_RefDraw.m_nShowStraParam = 1;
        case_samples::FillSimple(*c, 3, 0);
        c->m_ViewInfo.m_rcClient = CRect(0, 0, 800, 400);
        // Draw output goes to the recording device, which keeps every call and the current device
        // state.
        c->m_ViewInfo.m_pDC = &dc;
    }
    // The position of the first call that matches, or -1.
    int Find(const std::string& name, const std::wstring& text = L"", int from = 0) const {
        // An empty text matches any text, so callers can search by name alone; a start past the
        // end gives -1.
        for (int i = from; i < static_cast<int>(dc.calls.size()); ++i) {
            const CDrawCall& call = dc.calls[static_cast<size_t>(i)];
            if (call.name == name && (text.empty() || call.text == text)) return i;
        }
        return -1;
    }
    // Scans from the back, so the last call with the name is found; -1 when there is none.
    int FindLast(const std::string& name) const {
        for (int i = static_cast<int>(dc.calls.size()) - 1; i >= 0; --i)
            if (dc.calls[static_cast<size_t>(i)].name == name) return i;
        return -1;
    }
    // Collects every pure red pen that is selected, rebuilt from the recorded style, width and
    // colour arguments; in these tests red is the slip pen colour.
    std::vector<CPen> RedPens() const {
        std::vector<CPen> out;
        for (const auto& call : dc.Calls("SelectPen"))
            if (static_cast<COLORREF>(call.args[2]) == RGB(255, 0, 0))
                out.emplace_back(call.args[0], call.args[1], static_cast<COLORREF>(call.args[2]));
        return out;
    }
};

TEST_F(CaseDraw, LayersOfTheSimpleModelInOrder) {
    c->Draw(&reg);
    ASSERT_FALSE(dc.calls.empty());
    // Mapping mode and background first; the drawing area cleared with a white pen.
    EXPECT_EQ(dc.calls[0].name, "SetMapMode");
    EXPECT_EQ(dc.calls[0].args[0], MM_HIMETRIC);
    EXPECT_EQ(dc.calls[1].name, "SetBkMode");
    EXPECT_EQ(dc.calls[1].args[0], TRANSPARENT);
    EXPECT_EQ(dc.calls[2].name, "SelectPen");
    EXPECT_EQ(dc.calls[2].args[2], static_cast<int>(RGB(255, 255, 255)));
    ASSERT_EQ(dc.calls[3].name, "Rectangle");
    // 800 x 400 pixels at 96 dpi in 0.01 mm, y up.
    EXPECT_EQ(dc.calls[3].args, (std::vector<int>{0, 0, 21166, -10583}));
    EXPECT_EQ(dc.calls[4].name, "SelectPen");
    EXPECT_EQ(dc.calls[4].args, (std::vector<int>{PS_SOLID, 1, 0}));

    // The grid's zero label marks where the grid layer starts.
    const int grid = Find("TextOut", L"0");
    const int blocks = Find("Polygon");
    const int base = Find("TextOut", L"基準点");
    // The dimension lines come with the dimension line colour.
    int dimensions = -1;
    // Starts at the base point label; if that label is missing, base is -1, the loop does not run
    // and dimensions stays -1, which fails the checks below.
    for (int i = base; i >= 0 && i < static_cast<int>(dc.calls.size()) && dimensions < 0; ++i) {
        const CDrawCall& call = dc.calls[static_cast<size_t>(i)];
        if (call.name == "SelectPen" && call.args[2] == reg.m_RefDraw.m_nColorLine) dimensions = i;
    }
    const int up = Find("TextOut", L"上流側");
    const int down = Find("TextOut", L"下流側");
    const int table = Find("TextOut", L"地層名");
    EXPECT_GT(grid, 4);
    EXPECT_GT(blocks, grid);
    // base greater than the last polygon's position minus 1 means the base label follows every
    // polygon.
    EXPECT_GT(base, FindLast("Polygon") - 1);
    EXPECT_GT(dimensions, base);
    EXPECT_GT(up, dimensions);
    EXPECT_GT(down, up);
    EXPECT_GT(table, down);
    // Everything put back at the end.
    EXPECT_EQ(dc.calls.back().name, "SetMapMode");
    // The mapping mode, background mode and pen are back at the device defaults.
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetCurrentPen(), CPen());
}

// Turning off the section, the text and the soil table removes their labels and the dimension pen,
// while the soil polygons are still drawn.
TEST_F(CaseDraw, SwitchesLeaveOutTheirLayers) {
    reg.m_RefDraw.m_nDrawDanmen = 0;
    reg.m_RefDraw.m_nShowText = 0;
    reg.m_RefDraw.m_nShowStraParam = 0;
    c->Draw(&reg);
    EXPECT_EQ(Find("TextOut", L"基準点"), -1);
    for (const auto& call : dc.Calls("SelectPen"))
        EXPECT_NE(call.args[2], reg.m_RefDraw.m_nColorLine);
    EXPECT_EQ(Find("TextOut", L"上流側"), -1);
    EXPECT_EQ(Find("TextOut", L"地層名"), -1);
    EXPECT_GT(Find("Polygon"), 0);
}

// A zero width or a zero height stops Draw before it even sets the mapping mode, so neither call
// records anything.
TEST_F(CaseDraw, EmptyClientDrawsNothing) {
    c->m_ViewInfo.m_rcClient = CRect(0, 0, 0, 400);
    c->Draw(&reg);
    c->m_ViewInfo.m_rcClient = CRect(0, 0, 800, 0);
    c->Draw(&reg);
    EXPECT_TRUE(dc.calls.empty());
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
}

TEST_F(CaseDraw, SlipPenFollowsThicknessAndTheSingleLine) {
    CCompoundLine slip;
    slip.AddData(CDPoint(5, 10), 0);
    slip.AddData(CDPoint(20, 4), 0);
    struct Case {
        int thick;
        bool single;
        int width;
    };
    // Width 1 for the thin setting alone; a thick setting or a single shown line each give 70, and
    // both together give 105.
    const Case cases[] = {{1, false, 1}, {1, true, 70}, {2, false, 70}, {2, true, 105}};
    for (const Case& k : cases) {
        dc.Clear();
        reg.m_RefDraw.m_nThickSlide = k.thick;
        // A null pointer means no single line is shown.
        c->m_PrmResult.m_pShowLine = k.single ? &slip : nullptr;
        // The cover-soil check draws with the slip pen whether or not a line is set.
        c->m_PrmArc.m_bBentoniteMode = true;
        c->m_PrmArc.m_bShowInternalCheck = true;
        c->Draw(&reg);
        const auto pens = RedPens();
        ASSERT_FALSE(pens.empty()) << k.thick << k.single;
        EXPECT_EQ(pens.front().width, k.width) << k.thick << k.single;
    }
    // Clears the pointer to the local line so the case no longer refers to it once the line goes
    // out of scope.
    c->m_PrmResult.m_pShowLine = nullptr;
}

TEST_F(CaseDraw, SingleSlipLineDrawnOnceInRed) {
    CCompoundLine slip;
    slip.AddData(CDPoint(5, 10), 0);
    slip.AddData(CDPoint(20, 4), 0);
    c->m_PrmResult.m_pShowLine = &slip;
    c->Draw(&reg);
    int lines = 0;
    // The line's start in logical units; a segment beginning there counts as a drawing of the slip
    // line.
    const CPoint a = c->m_ViewInfo.RPtoLP(5.0, 10.0);
    for (const CRect& s : dc.Segments())
        lines += s.left == a.x && s.top == a.y;
    EXPECT_EQ(lines, 1);
    // Only one red pen is selected during the whole draw.
    EXPECT_EQ(RedPens().size(), 1u);
    c->m_PrmResult.m_pShowLine = nullptr;
}

TEST_F(CaseDraw, HighlightedBlocksAndDottedLinesOverTheModel) {
    CSpBlock block;
    block.m_outline = MakeRing({{10, 1}, {12, 1}, {12, 3}});
    block.m_prop.m_color = static_cast<int32_t>(RGB(1, 2, 3));
    block.m_prop.m_name = L"選択";
    block.CalcInnerPoint();
    CDPoly dotted = MakePoly({{0, 0}, {30, 10}});
    // Overlay slots take raw pointers to these locals; they are reset at the end of the test.
    c->m_pShowBlock[3] = &block;
    c->m_pShowLine[7] = &dotted;
    c->Draw(&reg);
    const auto brushes = dc.Calls("SelectBrush");
    const auto it = std::find_if(brushes.begin(), brushes.end(), [](const CDrawCall& b) {
        // For a recorded brush, args[1] holds the colour.
        return b.args[1] == static_cast<int>(RGB(1, 2, 3));
    });
    EXPECT_NE(it, brushes.end());
    const int name = Find("TextOut", L"選択");
    EXPECT_GT(name, Find("TextOut", L"基準点"));
    // The first pen selected after the block's name belongs to the dotted line: style PS_DOT,
    // width 1, black, followed directly by its polyline.
    const int dot = Find("SelectPen", L"", name);
    ASSERT_GT(dot, 0);
    EXPECT_EQ(dc.calls[static_cast<size_t>(dot)].args, (std::vector<int>{PS_DOT, 1, 0}));
    EXPECT_EQ(dc.calls[static_cast<size_t>(dot) + 1].name, "Polyline");
    c->m_pShowBlock[3] = nullptr;
    c->m_pShowLine[7] = nullptr;
}

TEST_F(CaseDraw, SoilTableRowsHeadingsAndStrengthPair) {
    CDanmenTikei terrain(&c->m_Danmen);
    c->m_PrmSoil.CreateSoilParameter(&terrain);
    const int rows = terrain.m_blocks.GetSize();
    ASSERT_GT(rows, 0);
    // The table is placed in this logical rectangle: 20000 wide, with y running from 10000 at the
    // top down to 0.
    c->m_ViewInfo.m_rcLogical = CRect(0, 10000, 20000, 0);
    c->DrawDosituPropTable(nullptr, &reg, &terrain, 1);
    std::vector<std::wstring> texts;
    for (const auto& call : dc.Calls("TextOut"))
        texts.push_back(call.text);
    // The heading row holds 9 texts: the name column, then four values, each followed by its unit.
    ASSERT_GE(texts.size(), 9u);
    EXPECT_EQ(std::vector<std::wstring>(texts.begin(), texts.begin() + 9),
              (std::vector<std::wstring>{L"地層名", L"γt", L"(kN/m3)", L"γsat", L"(kN/m3)", L"C'", L"(kN/m2)",
                                         L"φ'", L"(°)"}));
    // Per row: swatch, name, then four values.
    EXPECT_EQ(texts.size(), 9u + 6u * static_cast<size_t>(rows));
    EXPECT_EQ(texts[9], L"■");
    EXPECT_EQ(texts[10], terrain.m_blocks.GetAt(0)->m_prop.m_name);
    // The construction-end pattern with "全応力で計算" shows C and φ.
    dc.Clear();
    c->m_PrmSoil.m_nTotalStress = 1;
    // Pattern 0 with total stress switched on gives the unprimed strength headings.
    c->DrawDosituPropTable(nullptr, &reg, &terrain, 0);
    // Positions 5 and 7 are the strength headings, after the name, γt, its unit, γsat and its
    // unit.
    EXPECT_EQ(dc.Calls("TextOut")[5].text, L"C");
    EXPECT_EQ(dc.Calls("TextOut")[7].text, L"φ");
    // Pen, font, alignment and text colour come back.
    EXPECT_EQ(dc.GetCurrentPen(), CPen());
    EXPECT_EQ(dc.GetCurrentFont(), CFont());
    EXPECT_EQ(dc.GetTextAlign(), TA_LEFT | TA_TOP);
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));

    // No blocks, or the switch off: nothing.
    dc.Clear();
    // A default-constructed terrain has no blocks.
    CDanmenTikei empty;
    // The three calls cover no blocks, the table switched off and no terrain; none of them draws
    // anything.
    c->DrawDosituPropTable(nullptr, &reg, &empty, -1);
    reg.m_RefDraw.m_nShowStraParam = 0;
    c->DrawDosituPropTable(nullptr, &reg, &terrain, -1);
    c->DrawDosituPropTable(nullptr, &reg, nullptr, -1);
    EXPECT_TRUE(dc.calls.empty());
}

TEST(CCaseZoom, SlipLineFramedOnItsBox) {
    CCase c;
    // The view's range is 100 by 50, and the box is measured against it.
    c.m_ViewInfo.SetRange(0, 0, 100, 50);
    c.m_ViewInfo.m_dZoom = 3.0;
    CCompoundLine slip;
    slip.AddData(CDPoint(10, 30), 0);
    slip.AddData(CDPoint(20, 10), 0);
    slip.AddData(CDPoint(40, 30), 0);
    CViewInfo target;
    // No polygons and no paper view: the screen case, with no margin factor.
    c.GetSliceZoomViewInfo(&slip, nullptr, &target, nullptr);
    // Box (10, 10)-(40, 30): centre (25, 20); rate max(30 / 100, 20 / 50) = 0.4 on screen.
    EXPECT_DOUBLE_EQ(target.m_ptScroll.x, 25.0);
    EXPECT_DOUBLE_EQ(target.m_ptScroll.y, 20.0);
    // The zoom is the reciprocal of the rate: 1 / 0.4 = 2.5.
    EXPECT_DOUBLE_EQ(target.m_dZoom, 1.0 / 0.4);

    // On paper, printed or previewed, with a polygon that widens the box to x 90: rate 0.8, zoom
    // 1.15 / 0.8.
    CDPolyArray polygons;
    *polygons.AddNew() = MakePoly({{50, 15}, {90, 15}, {70, 25}});
    // With the polygon, the box is (10, 10)-(90, 30), so the centre x is (10 + 90) / 2 = 50 and
    // the rate is max(80 / 100, 20 / 50) = 0.8.
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "preview" : "print");
        CViewInfo paper;
        paper.SetRange(0, 0, 100, 50);
        paper.m_bPreview = preview;
        // The preview stays in draw mode with only the flag set, while print switches the mode;
        // both must frame alike.
        if (!preview) paper.ModePrint();
        c.GetSliceZoomViewInfo(&slip, &polygons, &target, &paper);
        EXPECT_DOUBLE_EQ(target.m_ptScroll.x, 50.0);
        EXPECT_DOUBLE_EQ(target.m_dZoom, 1.15 / 0.8);
    }

    // Nothing to frame, or a single point: the plain copy keeps its zoom.
    c.GetSliceZoomViewInfo(nullptr, nullptr, &target, nullptr);
    EXPECT_DOUBLE_EQ(target.m_dZoom, 3.0);
    CCompoundLine dot;
    dot.AddData(CDPoint(5, 5), 0);
    c.GetSliceZoomViewInfo(&dot, nullptr, &target, nullptr);
    EXPECT_DOUBLE_EQ(target.m_dZoom, 3.0);
    // A single point still becomes the scroll centre, x 5, although the zoom is left at 3.
    EXPECT_DOUBLE_EQ(target.m_ptScroll.x, 5.0);
}

TEST(CCaseZoom, SlicesFramedOnTheirCorners) {
    CCase c;
    c.m_ViewInfo.SetRange(0, 0, 100, 50);
    // Word mode is carried into the target, as IsWord checks below, and it adds the 1.15 room.
    c.m_ViewInfo.ModeWord();
    CSliceList slices;
    auto add = [&](double left, double right, double groundL, double groundR, double slipL, double slipR) {
        CSlicePosition& p = slices.AddNewSlice()->m_Position;
        p.m_dLeftX = left;
        p.m_dRightX = right;
        p.m_dGroundLeft = groundL;
        p.m_dGroundRight = groundR;
        p.m_dSlipLeft = slipL;
        p.m_dSlipRight = slipR;
    };
    add(20, 25, 30, 32, 28, 22);
    add(25, 40, 32, 32, 22, 12);
    add(UNDEF_VALUE, 90, 45, 45, 1, 1);  // a void slice is left out
    CViewInfo target;
    c.GetSliceZoomViewInfo(&slices, &target, nullptr);
    // Box (20, 12)-(40, 32): centre (30, 22); rate max(20 / 100, 20 / 50) = 0.4; Word adds room.
    EXPECT_DOUBLE_EQ(target.m_ptScroll.x, 30.0);
    EXPECT_DOUBLE_EQ(target.m_ptScroll.y, 22.0);
    EXPECT_DOUBLE_EQ(target.m_dZoom, 1.15 / 0.4);
    EXPECT_TRUE(target.IsWord());

    CViewInfo plain;
    // The cast picks the slice list overload over the line overload.
    c.GetSliceZoomViewInfo(static_cast<const CSliceList*>(nullptr), &plain, nullptr);
    // With nothing to frame, the target keeps its defaults: no valid scroll point and zoom 1.
    EXPECT_FALSE(plain.m_ptScroll.IsValid());
    EXPECT_DOUBLE_EQ(plain.m_dZoom, 1.0);
}

TEST_F(CaseDraw, CriticalCirclesOfTheShownPatternBySideSwitch) {
    // The samples select, on each slope, the circle of radius 12 about the first centre for
    // pattern 0 in the normal state: (x - 12, 20) to (x, 8).
    c->m_PrmResult.m_ShowKey.drawMode = 0;
    auto drawn = [&](double x) {
        // x 0 is the upstream slope and x 40 the downstream one; each count is how many drawn
        // segments match the circle's segment exactly.
        const CPoint a = c->m_ViewInfo.RPtoLP(x - 12, 20.0);
        const CPoint b = c->m_ViewInfo.RPtoLP(x, 8.0);
        int n = 0;
        for (const CRect& s : dc.Segments())
            n += s == CRect(a.x, a.y, b.x, b.y);
        return n;
    };
    struct Case {
        int shown;
        int upSwitch;
        bool seepageStage;
        int up;
        int down;
    };
    // Shown pattern -1 or 0 draws both circles and pattern 1 draws neither; switch 0 at index 0
    // removes only the upstream circle; during the editing stage neither is drawn.
    const Case cases[] = {
        {-1, 1, false, 1, 1}, {0, 1, false, 1, 1}, {1, 1, false, 0, 0},
        {0, 0, false, 0, 1},  {0, 1, true, 0, 0},
    };
    for (const Case& k : cases) {
        dc.Clear();
        c->m_PrmCalc.m_nShowPattern = k.shown;
        reg.m_RefDraw.m_nArcCurve[0] = k.upSwitch;
        c->m_PrmCalc.m_bEditing = k.seepageStage;
        c->Draw(&reg);
        EXPECT_EQ(drawn(0.0), k.up) << k.shown << k.upSwitch << k.seepageStage;
        EXPECT_EQ(drawn(40.0), k.down) << k.shown << k.upSwitch << k.seepageStage;
    }
}

TEST_F(CaseDraw, SlicesOfTheCriticalCirclesWithTheSliceSwitch) {
    // A circle through the body in place of each side's critical circle of pattern 0: centred
    // over the crest, reaching 3 m under the foundation.
    const CDPoly& ground = c->m_Danmen.m_groundLine;
    // A single pass over the ground line finds the highest point with its x (the crest) and the
    // lowest y.
    double top = ground.GetPoint(0).y, bottom = top, crestX = ground.GetPoint(0).x;
    for (int i = 0; i < ground.GetSize(); ++i) {
        if (ground.GetPoint(i).y > top) top = ground.GetPoint(i).y, crestX = ground.GetPoint(i).x;
        bottom = std::min(bottom, ground.GetPoint(i).y);
    }
    const CDPoint centre(crestX, top + 5);
    // For example, a top of 10 and a bottom of 0 put the centre at y 15 and give a radius of 15 -
    // (-3) = 18.
    const double radius = top + 5 - (bottom - 3);
    for (int side = 0; side < 2; ++side) {
        // Both sides get the same circle in their selected slot (0, 0), so both sides produce the
        // same slices.
        CRepPoint* critical = c->m_PrmResult.m_Mesh[side].GetSelect(0, 0);
        ASSERT_NE(critical, nullptr);
        critical->centre = centre;
        CreateSlideArc(centre, radius, &critical->slipLines[0]);
    }
    // Where the circle meets the ground: the mass the slices must lie in.
    CDPoly crossings;
    c->m_PrmResult.m_Mesh[0].GetSelect(0, 0)->slipLines[0].GetCrossPointAry(&ground, &crossings, 0);
    // Sorted by x, the first and last crossings bound the sliding mass that the slice numbers must
    // lie in.
    crossings.SortArrayX(true);
    ASSERT_GE(crossings.GetSize(), 2);

    c->m_PrmResult.m_ShowKey.drawMode = 0;
    c->m_PrmCalc.m_nShowPattern = 0;
    for (CALCPATTERN& p : c->m_PrmCalc.m_Pattern0)
        p.m_nNormal = p.m_nUpper = p.m_nLower = 1;
    // The pattern switches only take effect once the input is copied to the result, so this must
    // follow the loop above.
    c->SendDataInputToResult();
    reg.m_RefDraw.m_nArcCurve[0] = reg.m_RefDraw.m_nArcCurve[1] = 1;
    reg.m_RefDraw.m_nSliceInfo[0] = 1;
    // The slice numbers written in the slice colour, with their x.
    auto numbers = [&] {
        std::vector<std::pair<std::wstring, int>> out;
        COLORREF colour = 0;
        for (const auto& call : dc.calls) {
            if (call.name == "SetTextColor") colour = static_cast<COLORREF>(call.args[0]);
            if (call.name == "TextOut" && colour == RGB(0, 128, 192))
                out.emplace_back(call.text, call.args[0]);
        }
        return out;
    };
    CSliceList shown;
    c->m_PrmResult.SetSliceInfo(&shown);  // an empty list shown by a stage stays shown
    reg.m_RefDraw.m_nShowCriticalSlices = 0;
    c->Draw(&reg);
    // With the slice switch off, no slice numbers are written even though a list is shown.
    EXPECT_TRUE(numbers().empty());

    reg.m_RefDraw.m_nShowCriticalSlices = 1;
    dc.Clear();
    c->Draw(&reg);
    const auto both = numbers();
    const int xL = c->m_ViewInfo.RPtoLP(crossings.GetPoint(0)).x;
    const int xR = c->m_ViewInfo.RPtoLP(crossings.GetPoint(crossings.GetSize() - 1)).x;
    // The same circle on both sides: two runs of numbers 1..n from left to right in the mass.
    ASSERT_GE(both.size(), 4u);
    ASSERT_EQ(both.size() % 2, 0u);
    const size_t n = both.size() / 2;
    for (size_t i = 0; i < both.size(); ++i) {
        // i % n + 1 restarts the numbering on the second side: with n = 3, positions 0 to 5 expect
        // 1, 2, 3, 1, 2, 3.
        EXPECT_EQ(both[i].first, std::to_wstring(i % n + 1)) << i;
        EXPECT_GT(both[i].second, xL) << i;
        EXPECT_LT(both[i].second, xR) << i;
        // Within a run, x must increase; the first number of each run is not compared with the end
        // of the run before it.
        if (i % n > 0) {
            EXPECT_GT(both[i].second, both[i - 1].second) << i;
        }
    }
    // Drawing leaves the list that the stage set in place.
    EXPECT_EQ(c->m_PrmResult.m_pSliceInfo, &shown);
    // The slices come after their circle, drawn with the slip pen, and before the search areas.
    const int firstNumber = Find("TextOut", L"1", Find("SetTextColor"));
    int slipPen = -1;
    for (int i = 0; i < firstNumber; ++i) {
        const CDrawCall& call = dc.calls[static_cast<size_t>(i)];
        if (call.name == "SelectPen" && static_cast<COLORREF>(call.args[2]) == RGB(255, 0, 0)) slipPen = i;
    }
    EXPECT_GT(slipPen, 0);

    // Only the sides whose critical circle is shown.
    reg.m_RefDraw.m_nArcCurve[1] = 0;
    dc.Clear();
    c->Draw(&reg);
    EXPECT_EQ(numbers().size(), n);
    // Resets the pointer so the result no longer refers to the local list.
    c->m_PrmResult.SetSliceInfo(nullptr);
}

TEST(CaseDrawGeotext, SnapshotRecordWhileTheResultShowsItsSliceView) {
    CRecordingDevice dc;
    CReg reg;
    reg.Default();
    reg.m_RefDraw.Default(true);
    auto c = std::make_unique<CCase>();
    case_samples::FillDetailed(*c, 3);
    c->m_ViewInfo.m_rcClient = CRect(0, 0, 800, 400);
    c->m_ViewInfo.m_pDC = &dc;
    // The case's sheet moved after the run: the snapshot keeps (-5, 5)-(-1, 5).
    CGeotext* edited = c->m_PrmGeotext.m_Areas.GetAt(0)->m_Geotexts.GetAt(0);
    edited->m_StartPoint = CDPoint(-6, 4);
    edited->m_EndPoint = CDPoint(-2, 4);
    CPrmGeotext& snapshot = c->m_PrmResult.m_Geotext;
    ASSERT_TRUE(c->m_PrmResult.IsExistResult());
    CGeotext* kept = snapshot.m_Areas.GetAt(0)->m_Geotexts.GetAt(0);
    kept->m_dTheta = 10;
    // The crossing point sits at the slice's left edge and slip depth, so the boundary expected
    // below runs from (-3, 8) down to (-3, 5).
    kept->m_CrossPoint = CDPoint(-3, 5);
    CGeotextArray sheets(false);
    sheets.Add(kept);
    CSliceList slices;
    CSlicePosition& pos = slices.AddNewSlice()->m_Position;
    pos.m_dLeftX = -3;
    pos.m_dRightX = -1;
    pos.m_dGroundLeft = pos.m_dGroundRight = 8;
    pos.m_dSlipLeft = pos.m_dSlipRight = 5;
    // The snapshot points at local lists that outlive every Draw in this test.
    snapshot.m_pSvGeotexts = &sheets;
    snapshot.m_pSvSlices = &slices;
    snapshot.m_nSvGeotext = 0;

    auto line = [&](CDPoint a, CDPoint b) {
        const CPoint p = c->m_ViewInfo.RPtoLP(a), q = c->m_ViewInfo.RPtoLP(b);
        int n = 0;
        for (const CRect& s : dc.Segments())
            n += s == CRect(p.x, p.y, q.x, q.y);
        return n;
    };
    struct Case {
        const char* what;
        bool sliceView;
        bool results;
        bool editing;
        int calc;
        int caseSheet, snapshotSheet, boundary;
    };
    // Each row gives the slice view flag, whether results exist, terrain editing and the study
    // switch, then the expected counts for the case's sheet, the snapshot's sheet and the slice
    // boundary.
    const Case cases[] = {
        {"the case's record", false, true, false, 1, 1, 0, 0},
        {"the snapshot's with its slices", true, true, false, 1, 0, 1, 1},
        {"the snapshot's, the case's study off", true, true, false, 0, 0, 1, 1},
        {"nothing while the terrain is edited", true, true, true, 1, 0, 0, 0},
        {"nothing without a study", false, true, false, 0, 0, 0, 0},
        {"no results: the case's", true, false, false, 1, 1, 0, 0},  // last: clears the results
    };
    for (const Case& k : cases) {
        dc.Clear();
        snapshot.m_bSvSlice = k.sliceView;
        c->m_PrmGeotext.m_nCalc = k.calc;
        c->m_PrmSection.m_bEditDisplay = k.editing;
        if (!k.results)
            for (CRepMesh& mesh : c->m_PrmResult.m_Mesh)
                mesh.ClearResult();
        c->Draw(&reg);
        EXPECT_EQ(line({-6, 4}, {-2, 4}), k.caseSheet) << k.what;
        EXPECT_EQ(line({-5, 5}, {-1, 5}), k.snapshotSheet) << k.what;
        EXPECT_EQ(line({-3, 8}, {-3, 5}), k.boundary) << k.what;
    }
}

// Does the same job as the fixture's Find for tests without the fixture; a negative start is
// clamped to 0, so a -1 from an earlier search restarts at the beginning.
int FindCall(const CRecordingDevice& dc, const std::string& name, const std::wstring& text = L"",
             int from = 0) {
    for (int i = std::max(from, 0); i < static_cast<int>(dc.calls.size()); ++i) {
        const CDrawCall& call = dc.calls[static_cast<size_t>(i)];
        if (call.name == name && (text.empty() || call.text == text)) return i;
    }
    return -1;
}

// The first pen of the colour (and style, when given) selected from the position on.
int FindPen(const CRecordingDevice& dc, COLORREF colour, int from = 0, int style = -1) {
    // A style of -1 accepts any style; the start is clamped like FindCall's.
    for (int i = std::max(from, 0); i < static_cast<int>(dc.calls.size()); ++i) {
        const CDrawCall& call = dc.calls[static_cast<size_t>(i)];
        if (call.name == "SelectPen" && static_cast<COLORREF>(call.args[2]) == colour &&
            (style < 0 || call.args[0] == style))
            return i;
    }
    return -1;
}

TEST_F(CaseDraw, SeepageLinesThenOverlaysThenResultsOnTheSimpleModel) {
    CSpBlock block;
    block.m_outline = MakeRing({{10, 1}, {12, 1}, {12, 3}});
    block.m_prop.m_color = static_cast<int32_t>(RGB(1, 2, 3));
    CDPoly dotted = MakePoly({{0, 0}, {30, 10}});
    c->m_pShowBlock[0] = &block;
    c->m_pShowLine[0] = &dotted;
    c->m_PrmResult.m_ShowKey.drawMode = 0;
    reg.m_RefDraw.m_nArcCurve[0] = reg.m_RefDraw.m_nArcCurve[1] = 1;
    c->Draw(&reg);
    int dimensions = -1;
    // Unlike the first test, this stops at the first pen of the dimension colour after the base
    // label.
    for (int i = Find("TextOut", L"基準点"); i >= 0 && i < static_cast<int>(dc.calls.size()); ++i) {
        const CDrawCall& call = dc.calls[static_cast<size_t>(i)];
        if (call.name == "SelectPen" && call.args[2] == reg.m_RefDraw.m_nColorLine) {
            dimensions = i;
            break;
        }
    }
    // Each search starts at the previous find, so the checks below prove the order: dimensions,
    // seepage lines, highlighted block, dotted line, critical circle, side labels, table.
    const int seepage = FindPen(dc, RGB(0, 64, 255), dimensions);
    const int highlighted = FindCall(dc, "SelectBrush", L"", seepage);
    const int dottedLine = FindPen(dc, RGB(0, 0, 0), highlighted, PS_DOT);
    const int critical = FindPen(dc, RGB(255, 0, 0), dottedLine);
    const int labels = FindCall(dc, "TextOut", L"上流側", critical);
    const int table = FindCall(dc, "TextOut", L"地層名", labels);
    EXPECT_GT(dimensions, 0);
    EXPECT_GT(seepage, dimensions);
    EXPECT_GT(highlighted, seepage);
    EXPECT_GT(dottedLine, highlighted);
    EXPECT_GT(critical, dottedLine);
    EXPECT_GT(labels, critical);
    EXPECT_GT(table, labels);
    c->m_pShowBlock[0] = nullptr;
    c->m_pShowLine[0] = nullptr;
}

TEST(CaseDrawLayers, DetailedModelInOrder) {
    CRecordingDevice dc;
    CReg reg;
    reg.Default();
    reg.m_RefDraw.Default(true);
    reg.m_RefDraw.m_nShowStraParam = 1;
    reg.m_RefDraw.m_nArcCurve[0] = reg.m_RefDraw.m_nArcCurve[1] = 1;
    auto c = std::make_unique<CCase>();
    case_samples::FillDetailed(*c, 3);
    c->m_ViewInfo.m_rcClient = CRect(0, 0, 800, 400);
    c->m_ViewInfo.m_pDC = &dc;
    c->m_PrmResult.m_ShowKey.drawMode = 0;
    CDPoly dotted = MakePoly({{0, 0}, {30, 10}});
    // An overlay in slot 9 is drawn in the same overlay layer as the lower slots.
    c->m_pShowLine[9] = &dotted;
    c->Draw(&reg);

    const int grid = FindCall(dc, "TextOut", L"0");
    const int strata = FindCall(dc, "Polygon", L"", grid);
    const int geotextile = FindPen(dc, RGB(0, 0, 192), strata);
    const int seepage = FindPen(dc, RGB(0, 64, 255), geotextile);
    const int dottedLine = FindPen(dc, RGB(0, 0, 0), seepage, PS_DOT);
    const int critical = FindPen(dc, RGB(255, 0, 0), dottedLine);
    const int labels = FindCall(dc, "TextOut", L"上流側", critical);
    const int table = FindCall(dc, "TextOut", L"地層名", labels);
    // The improvement region is a row of the table while the section draws.
    const int region = FindCall(dc, "TextOut", L"改良土", table);
    EXPECT_GT(grid, 4);
    EXPECT_GT(strata, grid);
    EXPECT_GT(geotextile, strata);
    EXPECT_GT(seepage, geotextile);
    EXPECT_GT(dottedLine, seepage);
    EXPECT_GT(critical, dottedLine);
    EXPECT_GT(labels, critical);
    EXPECT_GT(table, labels);
    EXPECT_GT(region, table);
    // The block list pointer is set only while the section draws and is null again after Draw.
    EXPECT_EQ(c->m_PrmSection.m_pBlockList, nullptr);
    EXPECT_EQ(dc.GetCurrentPen(), CPen());
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
}

TEST_F(CaseDraw, SoilTableAtTheChosenEdgeAndTitledOnPaper) {
    CDanmenTikei terrain(&c->m_Danmen);
    c->m_PrmSoil.CreateSoilParameter(&terrain);
    reg.m_RefDraw.m_nShowText = 0;
    CViewInfo& view = c->m_ViewInfo;
    view.m_rcLogical = CRect(0, 10000, 20000, 0);
    auto frame = [&] {
        const auto rects = dc.Calls("Rectangle");
        return rects.empty() ? std::vector<int>{} : rects[0].args;
    };
    c->DrawDosituPropTable(nullptr, &reg, &terrain, -1);
    const std::vector<int> left = frame();
    ASSERT_EQ(left.size(), 4u);
    // The margin and width come from the left frame; the right-edge frame must be their mirror.
    const int margin = left[0], width = left[2] - left[0];
    EXPECT_GT(margin, 0);
    EXPECT_EQ(left[1], 10000 - margin);  // below the top edge on the screen, y up
    // On screen the table has no title.
    EXPECT_EQ(std::count_if(dc.calls.begin(), dc.calls.end(),
                            [](const CDrawCall& call) { return call.text == L"土質の特性値"; }),
              0);

    // The side switch mirrors it to the right edge.
    dc.Clear();
    reg.m_RefDraw.m_nSideStraParam = 1;
    c->DrawDosituPropTable(nullptr, &reg, &terrain, -1);
    // For example, margin 200 and width 5000 put the mirrored frame at x 14800 to 19800.
    EXPECT_EQ(frame(), (std::vector<int>{20000 - margin - width, left[1], 20000 - margin, left[3]}));

    // On paper, printed or in the preview (screen output at the paper's scale), the table starts
    // at the top margin, under its title; y grows downward there.
    reg.m_RefDraw.m_nSideStraParam = 0;
    view.m_rcLogical = CRect(0, 0, 20000, 10000);
    // On paper, the table's top is checked against the m_rcStandard.top set here.
    view.SetStandardRect();
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "preview" : "print");
        dc.Clear();
        // ModeDraw clears the print mode left by the previous pass before the preview flag is set.
        view.ModeDraw();
        view.m_bPreview = preview;
        if (!preview) view.ModePrint();
        c->DrawDosituPropTable(nullptr, &reg, &terrain, -1);
        const int title = Find("TextOut", L"土質の特性値");
        ASSERT_GE(title, 0);
        EXPECT_LT(title, Find("Rectangle"));
        EXPECT_EQ(frame()[1], view.m_rcStandard.top);
        // A title y below the frame's top means the title sits above the frame, since y grows
        // downward on paper.
        EXPECT_LT(dc.calls[static_cast<size_t>(title)].args[1], view.m_rcStandard.top);
        EXPECT_GT(frame()[3], frame()[1]);
    }
}

TEST_F(CaseDraw, StagesDecideContoursAndAllSlipCircles) {
    CPrmResult& r = c->m_PrmResult;
    r.m_ShowKey.drawMode = 0;
    r.m_ShowKey.pattern = 0;
    r.m_ShowKey.showNumbers = 1;
    r.m_ShowKey.allCircles = 1;
    r.m_ShowKey.filterFs = 0;
    // Both slopes show pattern 0 before any draw.
    r.ResultShowSub(CPrmResult::SET_UPPER, 0);
    r.ResultShowSub(CPrmResult::SET_LOWER, 0);
    reg.m_RefDraw.m_nArcCurve[0] = reg.m_RefDraw.m_nArcCurve[1] = 1;
    // The least Fs of each centre in the normal state: 1.2 and 2.2 on each slope.
    auto numbers = [&] {
        int n = 0;
        for (const auto& call : dc.Calls("TextOut"))
            n += call.text.rfind(L"1.2", 0) == 0 || call.text.rfind(L"2.2", 0) == 0;
        return n;
    };
    // The shallower circle of the first upstream centre is drawn only among all slip circles.
    auto shallow = [&] {
        const CPoint a = c->m_ViewInfo.RPtoLP(-10.0, 20.0), b = c->m_ViewInfo.RPtoLP(0.0, 10.0);
        int n = 0;
        for (const CRect& s : dc.Segments())
            n += s == CRect(a.x, a.y, b.x, b.y);
        return n;
    };
    struct Case {
        const char* what;
        bool search, seepage, bentonite, coverCircle, coverCheck;
        int rangeSwitch;
        int numbers, all;
    };
    // numbers is four Fs labels, two per slope, and all is whether the shallow circle appears; the
    // range switch at 0 hides the numbers except in the search stage, the seepage stage keeps the
    // numbers but drops all circles, and the cover-soil check hides both unless its circle is
    // shown too.
    const Case cases[] = {
        {"no stage", false, false, false, false, false, 1, 4, 1},
        {"contour switches off", false, false, false, false, false, 0, 0, 1},
        {"search stage: contours without the settings", true, false, false, false, false, 0, 4, 0},
        {"seepage stage", false, true, false, false, false, 1, 4, 0},
        {"cover-soil check alone", false, false, true, false, true, 1, 0, 0},
        {"cover-soil circle and check", false, false, true, true, true, 1, 0, 1},
    };
    for (const Case& k : cases) {
        dc.Clear();
        c->m_PrmArc.m_bStageOpen = k.search;
        c->m_PrmCalc.m_bEditing = k.seepage;
        c->m_PrmArc.m_bBentoniteMode = k.bentonite;
        c->m_PrmArc.m_bShowInternalArc = k.coverCircle;
        c->m_PrmArc.m_bShowInternalCheck = k.coverCheck;
        // The range switches are set alike on both sides.
        reg.m_RefDraw.m_nArcMesh[0] = reg.m_RefDraw.m_nArcMesh[1] = k.rangeSwitch;
        c->Draw(&reg);
        EXPECT_EQ(numbers(), k.numbers) << k.what;
        EXPECT_EQ(shallow(), k.all) << k.what;
    }
}

}  // namespace ccasedrawtest
