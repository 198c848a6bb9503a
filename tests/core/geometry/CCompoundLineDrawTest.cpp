/*
 * Draws compound lines into a recording device and checks the order and arguments of the drawing
 * calls. The cases are a slip line with and without its dotted radii, and lines too short to draw.
 */
#include <gtest/gtest.h>

#include "core/geometry/CCompoundLine.h"
#include "core/geometry/CViewInfo.h"
#include "platform/RecordingDevice.h"

namespace ccompoundlinedrawtest {

// 1 m = 100 logical units, origin at (0, 0), y up.
struct CompoundDraw : ::testing::Test {
    CRecordingDevice dc;
    CViewInfo view;
    void SetUp() override {
        view.SetRange(0, 0, 100, 100);
        // Mapping the 0 to 100 m range onto 0 to 10000 units makes one metre 100 units, so (5, 20)
        // lands at (500, 2000).
        view.m_rcGrid = CRect(0, 10000, 10000, 0);
        view.m_pDC = &dc;
    }
    // A slip line: down a leg, the lower half circle of centre (10, 20) and radius 5, up a leg.
    static CCompoundLine SlipLine() {
        CQuadCurve arc;
        arc.SetCircle(10, 20, 5, 2);
        CCompoundLine line;
        line.AddData(CDPoint(5, 40), 0);
        line.AddData(CDPoint(5, 20), arc, 0);
        line.AddData(CDPoint(15, 20), 0);
        line.AddData(CDPoint(15, 40), 0);
        return line;
    }
};

TEST_F(CompoundDraw, StraightLegsAndTheArcInOrder) {
    SlipLine().Draw(&view, false);
    std::vector<std::string> names;
    for (const auto& c : dc.calls)
        names.push_back(c.name);
    // leg, arc (with its two dotted radii), leg
    const std::vector<std::string> expected{"MoveTo", "LineTo", "MoveTo", "ArcTo",     "SelectPen", "MoveTo",
                                            "LineTo", "MoveTo", "LineTo", "SelectPen", "MoveTo",    "LineTo"};
    EXPECT_EQ(names, expected);
    // The arc's box is the centre ±5 m, 500 to 1500 in x and 1500 to 2500 in y, followed by its
    // start (5, 20) and end (15, 20) in units.
    EXPECT_EQ(dc.calls[3].args, (std::vector<int>{500, 1500, 1500, 2500, 500, 2000, 1500, 2000}));
    auto segs = dc.Segments();
    const CPoint top1 = view.RPtoLP(5.0, 40.0), top2 = view.RPtoLP(15.0, 40.0);
    EXPECT_EQ(segs.front(), CRect(top1.x, top1.y, 500, 2000));
    EXPECT_EQ(segs.back(), CRect(1500, 2000, top2.x, top2.y));

    dc.Clear();
    // With true, the dotted radii and their pen changes are left out, so only the two legs and the
    // arc remain.
    SlipLine().Draw(&view, true);
    EXPECT_EQ(dc.Count("ArcTo"), 1);
    EXPECT_EQ(dc.Count("SelectPen"), 0);
    EXPECT_EQ(dc.Segments().size(), 2u);
}

TEST_F(CompoundDraw, ShortLinesDrawNothing) {
    CCompoundLine empty;
    empty.Draw(&view, false);
    CCompoundLine single;
    single.AddData(CDPoint(1, 1), 0);
    single.Draw(&view, false);
    EXPECT_TRUE(dc.calls.empty());
    // With an empty line and no view, the call only has to return.
    empty.Draw(nullptr, false);
}

}  // namespace ccompoundlinedrawtest
