/*
 * Tests CadDrawing as a recording sink. Each call appends one line to log: a numeric code, its
 * arguments, and "=result" when it returns a value. Figures collect polylines and texts with the
 * layer, pen and fill in force when each ends. Clear resets the log to the single entry "56" and
 * empties layers, pens and figures.
 */
#include "platform/CadDrawing.h"

#include <gtest/gtest.h>

namespace caddrawingtest {

TEST(CadDrawingTest, LayersPensAndTheRecordedSequence) {
    CadDrawing d;
    d.Clear();
    // An unknown name logs LAYER_UNDEFINED as "=999"; the empty name gives -1 instead.
    EXPECT_EQ(d.GetLayer(L"D-BGD"), ICadSink::LAYER_UNDEFINED);
    EXPECT_EQ(d.GetLayer(L""), -1);
    d.DefineLayer(1, L"D-BGD", L"D-BGD");
    EXPECT_EQ(d.DefinePen(L"D-BGD", 0, 1, 0, 0xFFFFFF), 1);
    d.BindLayerPen(1, 1);
    EXPECT_EQ(d.GetLayer(L"D-BGD"), 1);
    EXPECT_EQ(d.DefinePen(L"D-WORK-ARCR", 2, 1, 0xFF00FF, 0xFF00FF), 2);
    d.SetLayer(1);
    d.SetPen(2);
    d.BeginPolyline();
    d.AddVertex(0.5, -1.25);
    d.AddVertex(1e-3, 2.0);
    d.EndFigure();
    // Numbers are logged in plain form: 0xFFFFFF as 16777215, 1e-3 as 0.001, 2.0 as 2.
    const std::vector<std::string> expected = {
        "56",
        "63 \"D-BGD\" =999",
        "63 \"\" =-1",
        "12 1 \"D-BGD\" \"D-BGD\"",
        "29 \"D-BGD\" 0 1 0 16777215 =1",
        "37 1 1",
        "63 \"D-BGD\" =1",
        "29 \"D-WORK-ARCR\" 2 1 16711935 16711935 =2",
        "15 1",
        "14 2",
        "7",
        "3 0.5 -1.25",
        "3 0.001 2",
        "4",
    };
    EXPECT_EQ(d.log, expected);
    ASSERT_EQ(d.figures.size(), 1u);
    EXPECT_EQ(d.figures[0].layer, 1);
    EXPECT_EQ(d.figures[0].pen, 2);
    EXPECT_EQ(d.PenOf(d.figures[0])->name, L"D-WORK-ARCR");
    // Code 3 marks a vertex, so the two AddVertex calls give two entries.
    EXPECT_EQ(d.LogOf(3).size(), 2u);

    // Clear starts a new drawing and a new sequence.
    d.Clear();
    EXPECT_EQ(d.log, std::vector<std::string>{"56"});
    EXPECT_TRUE(d.layers.empty() && d.pens.empty() && d.figures.empty());
    EXPECT_EQ(d.GetLayer(L"D-BGD"), ICadSink::LAYER_UNDEFINED);
}

TEST(CadDrawingTest, FiguresTakeTheStateOfTheirMoment) {
    CadDrawing d;
    d.Clear();
    d.DefineLayer(1, L"L", L"L");
    d.BindLayerPen(1, d.DefinePen(L"L", 0, 3, 0, 0xFFFFFF));
    d.SetLayer(1);
    d.SetPen(-1);
    d.SetFillColor(0x00FF00);
    d.BeginPolyline();
    d.AddVertex(0, 0);
    d.AddVertex(1, 0);
    d.AddVertex(0, 1);
    d.EndFigure();
    d.SetFillColor(-1);
    // A text ends with 4 as well; that ends no polyline.
    d.Text(L"A", 1, 2, 3.5, 3.5, 0, 0.5, 22);
    d.EndFigure();
    d.LeaderLabel(L"旗", 2.5, 2.5, 0);
    d.BeginPolyline();
    d.AddVertex(0, 0);
    d.AddVertex(1, 1);
    d.AddVertex(2, 1);
    d.EndFigure();
    // A polyline of one point draws nothing.
    d.BeginPolyline();
    d.AddVertex(5, 5);
    d.EndFigure();
    // The one-point polyline adds no figure, so only three remain, the last carrying the label's
    // text.
    ASSERT_EQ(d.figures.size(), 3u);
    EXPECT_EQ(d.figures[0].fill, 0x00FF00);
    EXPECT_EQ(d.PenOf(d.figures[0])->widthCode, 3);  // the layer's own pen
    EXPECT_EQ(d.figures[1].kind, CadFigure::Text);
    EXPECT_EQ(d.figures[1].align, 22);
    EXPECT_EQ(d.figures[2].fill, -1);
    EXPECT_EQ(d.figures[2].text, L"旗");

    int refreshed = 0, reset = 0;
    // ResetView reports true and Refresh false, so each counter must reach exactly one.
    d.onRefresh = [&](bool r) { (r ? reset : refreshed)++; };
    d.Refresh();
    d.ResetView();
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(reset, 1);
}

}  // namespace caddrawingtest
