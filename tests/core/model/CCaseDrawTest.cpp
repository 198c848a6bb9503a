// The section view of a case: its layers in order, the slip pen, the soil table and the framing
// of a slip line.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/model/CCase.h"
#include "core/model/CReg.h"
#include "core/stability/CSliceList.h"
#include "platform/RecordingDevice.h"
#include "tests/core/model/CaseSamples.h"

namespace {

// Each test starts from a default registry with the soil parameter table switched on and a simple
// sample case. The case has an 800 x 400 client area wired to the recording device, so every
// drawing call lands in dc.calls and is checked by position.
struct CaseDraw : ::testing::Test {
    CRecordingDevice dc;
    CReg reg;
    std::unique_ptr<CCase> c = std::make_unique<CCase>();

    void SetUp() override {
        reg.Default();
        reg.m_RefDraw.Default(true);
        reg.m_RefDraw.m_nShowStraParam = 1;
        case_samples::FillSimple(*c, 3, 0);
        c->m_ViewInfo.m_rcClient = CRect(0, 0, 800, 400);
        c->m_ViewInfo.m_pDC = &dc;
    }
    // The position of the first call that matches, or -1.
    int Find(const std::string& name, const std::wstring& text = L"", int from = 0) const {
        // The from argument lets a search continue past an earlier hit, as the highlight test does
        // from the block name's index. An empty text matches any call text.
        for (int i = from; i < static_cast<int>(dc.calls.size()); ++i) {
            const CDrawCall& call = dc.calls[static_cast<size_t>(i)];
            if (call.name == name && (text.empty() || call.text == text)) return i;
        }
        return -1;
    }
    // Scans backwards to find the last call of a name. The layer test uses it to check that the
    // base point label follows every polygon.
    int FindLast(const std::string& name) const {
        for (int i = static_cast<int>(dc.calls.size()) - 1; i >= 0; --i)
            if (dc.calls[static_cast<size_t>(i)].name == name) return i;
        return -1;
    }
    // Collects each pure red pen that is selected, built from arguments 0 to 2 of its call. The
    // slip pen tests read the width of the first one.
    std::vector<CPen> RedPens() const {
        std::vector<CPen> out;
        for (const auto& call : dc.Calls("SelectPen"))
            if (static_cast<COLORREF>(call.args[2]) == RGB(255, 0, 0))
                out.emplace_back(call.args[0], call.args[1], static_cast<COLORREF>(call.args[2]));
        return out;
    }
};

}  // namespace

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

    const int grid = Find("TextOut", L"0");
    const int blocks = Find("Polygon");
    const int base = Find("TextOut", L"基準点");
    // The dimension lines come with the dimension line colour.
    int dimensions = -1;
    // The scan starts at the base point label, so a pen in the dimension colour selected earlier
    // does not count. If the label is missing, base is -1, the loop never runs and the check on
    // dimensions fails.
    for (int i = base; i >= 0 && i < static_cast<int>(dc.calls.size()) && dimensions < 0; ++i) {
        const CDrawCall& call = dc.calls[static_cast<size_t>(i)];
        if (call.name == "SelectPen" && call.args[2] == reg.m_RefDraw.m_nColorLine) dimensions = i;
    }
    const int up = Find("TextOut", L"上流側");
    const int down = Find("TextOut", L"下流側");
    const int table = Find("TextOut", L"地層名");
    EXPECT_GT(grid, 4);
    EXPECT_GT(blocks, grid);
    // base > last polygon - 1 means the label comes no earlier than the last polygon. Since the
    // two are different calls, it in fact comes after it.
    EXPECT_GT(base, FindLast("Polygon") - 1);
    EXPECT_GT(dimensions, base);
    EXPECT_GT(up, dimensions);
    EXPECT_GT(down, up);
    EXPECT_GT(table, down);
    // Everything put back at the end.
    EXPECT_EQ(dc.calls.back().name, "SetMapMode");
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetCurrentPen(), CPen());
}

// Turning off the section, the text and the soil table removes their calls, while the block
// polygons are still drawn.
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

// A zero width and then a zero height must each record nothing, so the map mode is never touched.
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
    // Thickness 1 alone gives width 1. The single line or thickness 2 gives 70, and both together
    // give 105.
    const Case cases[] = {{1, false, 1}, {1, true, 70}, {2, false, 70}, {2, true, 105}};
    for (const Case& k : cases) {
        dc.Clear();
        reg.m_RefDraw.m_nThickSlide = k.thick;
        c->m_PrmResult.m_pShowLine = k.single ? &slip : nullptr;
        // The cover-soil check draws with the slip pen whether or not a line is set.
        c->m_PrmArc.m_bBentoniteMode = true;
        c->m_PrmArc.m_bShowInternalCheck = true;
        c->Draw(&reg);
        const auto pens = RedPens();
        ASSERT_FALSE(pens.empty()) << k.thick << k.single;
        EXPECT_EQ(pens.front().width, k.width) << k.thick << k.single;
    }
    // The case outlives this local line, so the pointer is cleared before the line goes out of
    // scope.
    c->m_PrmResult.m_pShowLine = nullptr;
}

TEST_F(CaseDraw, SingleSlipLineDrawnOnceInRed) {
    CCompoundLine slip;
    slip.AddData(CDPoint(5, 10), 0);
    slip.AddData(CDPoint(20, 4), 0);
    c->m_PrmResult.m_pShowLine = &slip;
    c->Draw(&reg);
    int lines = 0;
    // The line's first point in logical units. Exactly one segment starting there, together with
    // one red pen, shows that the line is drawn once.
    const CPoint a = c->m_ViewInfo.RPtoLP(5.0, 10.0);
    for (const CRect& s : dc.Segments())
        lines += s.left == a.x && s.top == a.y;
    EXPECT_EQ(lines, 1);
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
    // Slot 3 of the block list and slot 7 of the line list are filled, and both are cleared at the
    // end for the same scope reason as the slip line.
    c->m_pShowBlock[3] = &block;
    c->m_pShowLine[7] = &dotted;
    c->Draw(&reg);
    const auto brushes = dc.Calls("SelectBrush");
    const auto it = std::find_if(brushes.begin(), brushes.end(), [](const CDrawCall& b) {
        return b.args[1] == static_cast<int>(RGB(1, 2, 3));
    });
    EXPECT_NE(it, brushes.end());
    const int name = Find("TextOut", L"選択");
    EXPECT_GT(name, Find("TextOut", L"基準点"));
    // The search starts at the block name, so the pen found is the first one selected after it. It
    // must be dotted black of width 1 and be followed at once by Polyline.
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
    // Draw is not called here, so the table gets its logical area directly.
    c->m_ViewInfo.m_rcLogical = CRect(0, 10000, 20000, 0);
    c->DrawDosituPropTable(nullptr, &reg, &terrain, 1);
    std::vector<std::wstring> texts;
    for (const auto& call : dc.Calls("TextOut"))
        texts.push_back(call.text);
    ASSERT_GE(texts.size(), 9u);
    EXPECT_EQ(std::vector<std::wstring>(texts.begin(), texts.begin() + 9),
              (std::vector<std::wstring>{L"地層名", L"γt", L"(kN/m3)", L"γsat", L"(kN/m3)", L"C'", L"(kN/m2)",
                                         L"φ'", L"(°)"}));
    // Per row: swatch, name, then four values.
    EXPECT_EQ(texts.size(), 9u + 6u * static_cast<size_t>(rows));
    // After the nine headings, each row starts with a swatch and the block name. Two rows, for
    // example, would give 9 + 12 = 21 texts.
    EXPECT_EQ(texts[9], L"■");
    EXPECT_EQ(texts[10], terrain.m_blocks.GetAt(0)->m_prop.m_name);
    // The construction-end pattern with "全応力で計算" shows C and φ.
    dc.Clear();
    // Total stress switched on with pattern 0 changes the headings at positions 5 and 7 to their
    // unprimed form.
    c->m_PrmSoil.m_nTotalStress = 1;
    c->DrawDosituPropTable(nullptr, &reg, &terrain, 0);
    EXPECT_EQ(dc.Calls("TextOut")[5].text, L"C");
    EXPECT_EQ(dc.Calls("TextOut")[7].text, L"φ");
    // Pen, font, alignment and text colour come back.
    EXPECT_EQ(dc.GetCurrentPen(), CPen());
    EXPECT_EQ(dc.GetCurrentFont(), CFont());
    EXPECT_EQ(dc.GetTextAlign(), TA_LEFT | TA_TOP);
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));

    // No blocks, or the switch off: nothing.
    dc.Clear();
    CDanmenTikei empty;
    // A terrain without blocks, the switch turned off and a null terrain must each draw nothing.
    c->DrawDosituPropTable(nullptr, &reg, &empty, -1);
    reg.m_RefDraw.m_nShowStraParam = 0;
    c->DrawDosituPropTable(nullptr, &reg, &terrain, -1);
    c->DrawDosituPropTable(nullptr, &reg, nullptr, -1);
    EXPECT_TRUE(dc.calls.empty());
}

TEST(CCaseZoom, SlipLineFramedOnItsBox) {
    CCase c;
    c.m_ViewInfo.SetRange(0, 0, 100, 50);
    c.m_ViewInfo.m_dZoom = 3.0;
    CCompoundLine slip;
    slip.AddData(CDPoint(10, 30), 0);
    slip.AddData(CDPoint(20, 10), 0);
    slip.AddData(CDPoint(40, 30), 0);
    CViewInfo target;
    // The current view has zoom 3 and is used as the source. No paper view is given, so no margin
    // is added.
    c.GetSliceZoomViewInfo(&slip, nullptr, &target, nullptr);
    // Box (10, 10)-(40, 30): centre (25, 20); rate max(30 / 100, 20 / 50) = 0.4 on screen.
    EXPECT_DOUBLE_EQ(target.m_ptScroll.x, 25.0);
    EXPECT_DOUBLE_EQ(target.m_ptScroll.y, 20.0);
    EXPECT_DOUBLE_EQ(target.m_dZoom, 1.0 / 0.4);

    // On paper with a polygon that widens the box to x 90: rate 0.8, zoom 1.15 / 0.8.
    CViewInfo paper;
    paper.SetRange(0, 0, 100, 50);
    paper.ModePrint();
    CDPolyArray polygons;
    *polygons.AddNew() = MakePoly({{50, 15}, {90, 15}, {70, 25}});
    // The polygon widens the box to x 10 to 90, which puts the centre at x 50. The rate becomes
    // max(80 / 100, 20 / 50) = 0.8.
    c.GetSliceZoomViewInfo(&slip, &polygons, &target, &paper);
    EXPECT_DOUBLE_EQ(target.m_ptScroll.x, 50.0);
    EXPECT_DOUBLE_EQ(target.m_dZoom, 1.15 / 0.8);

    // Nothing to frame, or a single point: the plain copy keeps its zoom.
    c.GetSliceZoomViewInfo(nullptr, nullptr, &target, nullptr);
    EXPECT_DOUBLE_EQ(target.m_dZoom, 3.0);
    CCompoundLine dot;
    dot.AddData(CDPoint(5, 5), 0);
    // A single point has an empty box. The view centres on (5, 5) but keeps zoom 3.
    c.GetSliceZoomViewInfo(&dot, nullptr, &target, nullptr);
    EXPECT_DOUBLE_EQ(target.m_dZoom, 3.0);
    EXPECT_DOUBLE_EQ(target.m_ptScroll.x, 5.0);
}

TEST(CCaseZoom, SlicesFramedOnTheirCorners) {
    CCase c;
    c.m_ViewInfo.SetRange(0, 0, 100, 50);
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
    // The boxes use the left and right x values and the ground and slip heights at both edges.
    // Here y runs from the slip low of 12 to the ground high of 32.
    add(20, 25, 30, 32, 28, 22);
    add(25, 40, 32, 32, 22, 12);
    add(UNDEF_VALUE, 90, 45, 45, 1, 1);  // a void slice is left out
    CViewInfo target;
    c.GetSliceZoomViewInfo(&slices, &target, nullptr);
    // Box (20, 12)-(40, 32): centre (30, 22); rate max(20 / 100, 20 / 50) = 0.4; Word adds room.
    EXPECT_DOUBLE_EQ(target.m_ptScroll.x, 30.0);
    EXPECT_DOUBLE_EQ(target.m_ptScroll.y, 22.0);
    EXPECT_DOUBLE_EQ(target.m_dZoom, 1.15 / 0.4);
    // The Word mode of the case view is carried into the target.
    EXPECT_TRUE(target.IsWord());

    CViewInfo plain;
    // The cast selects the slice list overload. A null list gives no valid scroll point and a zoom
    // of 1.
    c.GetSliceZoomViewInfo(static_cast<const CSliceList*>(nullptr), &plain, nullptr);
    EXPECT_FALSE(plain.m_ptScroll.IsValid());
    EXPECT_DOUBLE_EQ(plain.m_dZoom, 1.0);
}
