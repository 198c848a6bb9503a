/*
 * Tests CRecordingDevice, which keeps device-context state like the GDI and records the calls made
 * on it. The cases cover nested SaveDC/RestoreDC levels, point conversion under mapping modes,
 * where ArcTo leaves the current position, and how pens with user dash patterns are recorded and
 * truncated.
 */
#include <gtest/gtest.h>

#include "platform/RecordingDevice.h"

namespace recordingdevicetest {

TEST(RecordingDevice, SaveAndRestoreTheSelectedObjects) {
    CRecordingDevice dc;
    // Saved levels count from 1.
    const int level = dc.SaveDC();
    EXPECT_EQ(level, 1);
    dc.SelectObject(CPen(PS_DOT, 1, RGB(1, 2, 3)));
    dc.SelectObject(CBrush(RGB(4, 5, 6)));
    CFont f;
    f.height = 300;
    f.face = L"ＭＳ 明朝";
    dc.SelectObject(f);
    dc.SetTextAlign(TA_CENTER | TA_BOTTOM);
    dc.SetBkMode(TRANSPARENT);
    dc.SetArcDirection(AD_CLOCKWISE);
    dc.SetMapMode(MM_HIMETRIC);
    dc.MoveTo(5, 6);
    EXPECT_EQ(dc.SaveDC(), 2);
    dc.SelectStockObject(NULL_PEN);
    EXPECT_EQ(dc.GetCurrentPen().style, PS_NULL);
    // -1 restores the most recent save, level 2, which brings back the dotted pen.
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetCurrentPen(), CPen(PS_DOT, 1, RGB(1, 2, 3)));
    // Restoring level 1 returns every setting to the state before the first save and drops that
    // level too.
    EXPECT_TRUE(dc.RestoreDC(level));
    EXPECT_EQ(dc.GetCurrentPen(), CPen());
    EXPECT_EQ(dc.GetCurrentBrush(), CBrush());
    EXPECT_EQ(dc.GetCurrentFont(), CFont());
    EXPECT_EQ(dc.GetTextAlign(), TA_LEFT | TA_TOP);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetArcDirection(), AD_COUNTERCLOCKWISE);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(0, 0));
    EXPECT_FALSE(dc.RestoreDC(1));  // nothing saved any more
    // Restores do not record calls: only the single explicit font selection is in the log.
    EXPECT_EQ(dc.Count("SelectFont"), 1);
    EXPECT_EQ(dc.Calls("SelectFont")[0].text, L"ＭＳ 明朝");
}

TEST(RecordingDevice, MappingModes) {
    // 254 dots per inch is 10 per millimetre.
    CRecordingDevice dc(254);  // 10 pixels a millimetre
    CPoint p[2] = {CPoint(0, 0), CPoint(100, 50)};
    dc.DPtoLP(p, 2);
    EXPECT_EQ(p[1], CPoint(100, 50));  // MM_TEXT: pixels
    dc.SetMapMode(MM_HIMETRIC);
    // In MM_HIMETRIC a unit is 0.01 mm and y grows upwards: 100 px = 10 mm = 1000 units, and 50 px
    // down becomes −500.
    dc.DPtoLP(p, 2);
    EXPECT_EQ(p[0], CPoint(0, 0));
    EXPECT_EQ(p[1], CPoint(1000, -500));
    dc.LPtoDP(p, 2);
    EXPECT_EQ(p[1], CPoint(100, 50));
    EXPECT_EQ(dc.SetMapMode(42), MM_HIMETRIC);  // unknown modes change nothing
    EXPECT_EQ(dc.GetMapMode(), MM_HIMETRIC);
}

TEST(RecordingDevice, ArcToMovesToTheArcsEnd) {
    CRecordingDevice dc;
    dc.MoveTo(0, 50);
    // The end lies where the ray from the centre (50, 50) toward (100, 90) meets the circle of
    // radius 50. Direction (50, 40) has length about 64.03, giving (50 + 39.04, 50 + 31.23), which
    // rounds to (89, 81).
    dc.ArcTo(0, 0, 100, 100, 0, 50, 100, 90);
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(89, 81));
    dc.LineTo(0, 0);
    EXPECT_EQ(dc.Segments().back(), CRect(89, 81, 0, 0));
}

TEST(RecordingDevice, UserStylePenRecordsItsDashes) {
    CRecordingDevice dc;
    // Passing a dash list gives PS_USERSTYLE. The recorded args are style, width and colour,
    // followed by each dash length.
    const CPen dashed(70, RGB(102, 208, 255), {70, 140});
    EXPECT_EQ(dashed.style, PS_USERSTYLE);
    dc.SelectObject(dashed);
    dc.SelectObject(CPen(PS_SOLID, 1, RGB(1, 2, 3)));
    const auto pens = dc.Calls("SelectPen");
    ASSERT_EQ(pens.size(), 2u);
    EXPECT_EQ(pens[0].args, (std::vector<int>{PS_USERSTYLE, 70, int(RGB(102, 208, 255)), 70, 140}));
    EXPECT_EQ(pens[1].args, (std::vector<int>{PS_SOLID, 1, int(RGB(1, 2, 3))}));
    // Patterns longer than the pen holds are cut, never overrun.
    const CPen longer(1, 0, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(longer.dashCount, CPen::MAX_DASHES);
    EXPECT_EQ(longer.dashes[3], 4);
    // Pen equality compares the dash lengths too.
    EXPECT_NE(dashed, CPen(70, RGB(102, 208, 255), {70, 70}));
}

}  // namespace recordingdevicetest
