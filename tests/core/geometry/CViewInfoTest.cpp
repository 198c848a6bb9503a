/*
 * Tests for CViewInfo: how it maps world metres to logical units and back, how zoom and scroll
 * move that map, how the standard and grid rectangles are fitted to the world's aspect, how
 * millimetres, points and fonts scale with the output mode, and how Copy, assignment and Init
 * differ. The drawing tests use the RecordedView fixture, which points m_pDC at a
 * CRecordingDevice. Each drawing call is then checked against the recorded call names and integer
 * arguments. Undefined points, extreme coordinates and empty input are expected to draw nothing or
 * to saturate.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "core/geometry/CDLine.h"
#include "core/geometry/CDPoly.h"
#include "core/geometry/CQuadCurve.h"
#include "core/geometry/CViewInfo.h"
#include "platform/RecordingDevice.h"

namespace cviewinfotest {

// World (0, 0)-(100, 50) on the grid (1000, 0)-(11000, -5000), y up as on screen.
CViewInfo ScreenView() {
    CViewInfo v;
    v.SetRange(0, 0, 100, 50);
    // The grid is assigned directly rather than by SetGridRect, so the map is fixed. x runs
    // 1000..11000 over 100 m, and y runs from bottom -5000 to top 0 over 50 m, giving 100 units
    // per metre both ways.
    v.m_rcGrid = CRect(1000, 0, 11000, -5000);
    return v;
}

// 1 m = 100 logical units, origin at (0, 0): world (x, y) maps to (100x, 100y).
struct RecordedView : ::testing::Test {
    CRecordingDevice dc;
    CViewInfo view;
    void SetUp() override {
        view.SetRange(0, 0, 100, 100);
        // Here top 10000 is above bottom 0, so logical y grows with world y. World (10, 20)
        // becomes (1000, 2000).
        view.m_rcGrid = CRect(0, 10000, 10000, 0);
        // The fixture owns dc, so the pointer stays valid for the whole test.
        view.m_pDC = &dc;
    }
    CDPoly Poly(std::initializer_list<CDPoint> points, bool closed = false) {
        CDPoly p;
        for (const CDPoint& q : points)
            p.AddNew(q);
        // closed is stored as an int flag, 1 or 0.
        p.closed = closed ? 1 : 0;
        return p;
    }
};

TEST(CViewInfo, WorldToLogicalAndBack) {
    CViewInfo v = ScreenView();
    EXPECT_EQ(v.RPtoLP(0.0, 0.0), CPoint(1000, -5000));
    EXPECT_EQ(v.RPtoLP(100.0, 50.0), CPoint(11000, 0));
    // 1000 + 10000 × 50/100 = 6000, and -5000 + 5000 × 25/50 = -2500.
    EXPECT_EQ(v.RPtoLP(50.0, 25.0), CPoint(6000, -2500));
    // The one-argument overload scales a length without any offset, keeping its sign.
    EXPECT_EQ(v.RPtoLP(10.0), 1000);
    EXPECT_EQ(v.RPtoLP(-2.5), -250);
    for (CDPoint w : {CDPoint(0, 0), CDPoint(100, 50), CDPoint(37.5, 12.5)}) {
        CDPoint back = v.LPtoRP(v.RPtoLP(w));
        EXPECT_NEAR(back.x, w.x, 1e-9);
        EXPECT_NEAR(back.y, w.y, 1e-9);
        // The round trip gives back a fresh point with flag 0.
        EXPECT_EQ(back.flag, 0);
    }
}

TEST(CViewInfo, ZoomAboutScrollCentre) {
    CViewInfo v = ScreenView();
    v.m_dZoom = 2.0;
    v.m_ptScroll = CDPoint(30, 20);
    // The scroll centre lands on the grid centre whatever the zoom.
    EXPECT_EQ(v.RPtoLP(30.0, 20.0), CPoint(6000, -2500));
    // 10 m right of the scroll centre: a tenth of the doubled extent, 2000 units; the product
    // 0.09999999999999998 x 20000 truncates toward zero.
    EXPECT_EQ(v.RPtoLP(40.0, 20.0), CPoint(7999, -2500));
    CDPoint c = v.LPtoRP(CPoint(6000, -2500));
    EXPECT_NEAR(c.x, 30, 1e-9);
    EXPECT_NEAR(c.y, 20, 1e-9);
    // At zoom 2 one metre is 200 units. So 2000 units right of the centre is 10 m, giving x = 40,
    // and 1000 units up is 5 m, giving y = 25.
    CDPoint q = v.LPtoRP(CPoint(8000, -1500));
    EXPECT_NEAR(q.x, 40, 1e-9);
    EXPECT_NEAR(q.y, 25, 1e-9);
    v.ResetPosition();
    // ResetPosition restores zoom 1 and leaves the scroll point invalid, i.e. unset.
    EXPECT_EQ(v.m_dZoom, 1.0);
    EXPECT_FALSE(v.m_ptScroll.IsValid());
}

TEST(CViewInfo, StandardAndGridRectangles) {
    CViewInfo v;
    v.m_rcLogical = CRect(0, 0, 10000, -5000);
    v.SetStandardRect();
    // The margin is taken from each axis: 0.075 × 10000 = 750 in x and 0.075 × 5000 = 375 in y.
    EXPECT_EQ(v.m_rcStandard, CRect(750, -375, 9250, -4625));

    struct Case {
        double x2, y2;
        CRect grid;
    } cases[] = {
        {100, 50, CRect(750, -375, 9250, -4625)},   // same aspect: the whole standard rectangle
        {10, 50, CRect(4575, -375, 5425, -4625)},   // taller world: narrowed about the centre
        {100, 10, CRect(750, -2075, 9250, -2925)},  // wider world: lowered about the centre
        {0, 50, CRect(2875, -375, 7125, -4625)},    // zero width: aspect 1
    };
    // The 10 × 50 world has aspect 0.2. Height 4250 gives width 850, centred on 5000: 4575..5425.
    // Zero width falls back to aspect 1, a 4250 square.
    for (const Case& c : cases) {
        v.SetRange(0, 0, c.x2, c.y2);
        v.SetGridRect();
        EXPECT_EQ(v.m_rcGrid, c.grid) << c.x2 << " x " << c.y2;
    }
    v.SetRange(0, 0, 0, 50);
    EXPECT_EQ(v.GetAspect(), 1.0);

    // Pixels (y down): the grid keeps top above bottom in the device's sense.
    v.m_rcLogical = CRect(0, 0, 960, 560);
    v.SetStandardRect();
    v.SetRange(0, 0, 100, 50);
    v.SetGridRect();
    EXPECT_LT(v.m_rcGrid.top, v.m_rcGrid.bottom);
    // World top y = 50 maps to the grid's top edge even when logical y grows downward.
    EXPECT_EQ(v.RPtoLP(0.0, 50.0).y, v.m_rcGrid.top);
}

TEST(CViewInfo, DeviceToWorld) {
    CViewInfo v;
    v.SetRange(0, 0, 100, 50);
    v.m_rcClient = CRect(0, 0, 800, 400);
    v.m_rcLogical = CRect(0, 0, 10000, -5000);
    v.m_rcGrid = v.m_rcLogical;
    // Pixels scale by 12.5 logical units each, so pixel (0, 400) is logical (0, -5000), the world
    // origin.
    CDPoint bottomLeft = v.DPtoRP(CPoint(0, 400));
    EXPECT_NEAR(bottomLeft.x, 0, 1e-9);
    EXPECT_NEAR(bottomLeft.y, 0, 1e-9);
    CDPoint topRight = v.DPtoRP(CPoint(800, 0));
    EXPECT_NEAR(topRight.x, 100, 1e-9);
    EXPECT_NEAR(topRight.y, 50, 1e-9);

    // A grid of zero width cannot be inverted, and both coordinates come back as UNDEF_VALUE.
    v.m_rcGrid = CRect(500, 0, 500, -5000);
    CDPoint none = v.DPtoRP(CPoint(10, 10));
    EXPECT_EQ(none.x, UNDEF_VALUE);
    EXPECT_EQ(none.y, UNDEF_VALUE);
}

TEST(CViewInfo, DeviceToWorldTruncatesTowardZero) {
    CViewInfo v;
    v.SetRange(0, 0, 100, 50);
    v.m_rcClient = CRect(0, 0, 800, 400);
    v.m_rcLogical = CRect(0, 0, 10000, -5000);
    v.m_rcGrid = v.m_rcLogical;
    // Pixel (1, 1): 12.5 and -12.5 logical units, truncated to 12 and -13 (4987 - 5000).
    CDPoint p = v.DPtoRP(CPoint(1, 1));
    // 12 of 10000 units across 100 m gives 0.12. -13 is 4987 units above the bottom, which is
    // 49.87 m.
    EXPECT_NEAR(p.x, 0.12, 1e-9);
    EXPECT_NEAR(p.y, 49.87, 1e-9);
}

TEST(CViewInfo, OutputScalingByModeAndPreview) {
    // The same rectangles give 1 m per mm on screen; Word mode wins over the preview flag for
    // lengths, while font sizes take the paper factor whenever the preview flag is set.
    struct Case {
        int mode;
        bool preview;
        double mm, pt10;
    } cases[] = {
        {0, false, 1.0, 3.5277777777777777},        {0, true, 0.25, 1.4111111111111111},
        {1, false, 0.25, 1.4111111111111111},       {1, true, 0.25, 1.4111111111111111},
        {2, false, 1.0 / 25.4, 3.5277777777777777}, {2, true, 1.0 / 25.4, 1.4111111111111111},
    };
    // A fresh ScreenView for each case keeps mode and preview from leaking between cases.
    for (const Case& c : cases) {
        CViewInfo v = ScreenView();
        v.m_nMode = c.mode;
        v.m_bPreview = c.preview;
        EXPECT_DOUBLE_EQ(v.Get1mmRP(), c.mm) << c.mode << " " << c.preview;
        EXPECT_NEAR(v.PTtoMM(10), c.pt10, 1e-12) << c.mode << " " << c.preview;
    }
}

TEST(CViewInfo, MillimetresAndPoints) {
    CViewInfo v = ScreenView();
    // 100 m over 10000 units of 0.01 mm: 1 mm of screen is 1 m.
    EXPECT_DOUBLE_EQ(v.Get1mmRP(), 1.0);
    // 10 pt is 10/72 inch, 3.5277… mm. In print mode or preview the value is 0.4 of that.
    EXPECT_NEAR(v.PTtoMM(10), 3.5277777777777777, 1e-12);
    v.m_dZoom = 2.0;
    // Zoom 2 halves the metres per screen millimetre.
    EXPECT_DOUBLE_EQ(v.Get1mmRP(), 0.5);
    v.m_dZoom = 1.0;
    v.ModePrint();
    EXPECT_DOUBLE_EQ(v.Get1mmRP(), 0.25);
    EXPECT_NEAR(v.PTtoMM(10), 1.4111111111111111, 1e-12);
    v.ModeDraw();
    v.m_bPreview = true;
    EXPECT_TRUE(v.IsOutput());
    EXPECT_DOUBLE_EQ(v.Get1mmRP(), 0.25);
    EXPECT_NEAR(v.PTtoMM(10), 1.4111111111111111, 1e-12);
    v.m_bPreview = false;
    v.ModeWord();
    EXPECT_DOUBLE_EQ(v.Get1mmRP(), 1.0 / 25.4);
    // m_dTextRate multiplies point sizes: 2 × 3.5277… = 7.0555….
    v.m_dTextRate = 2.0;
    EXPECT_NEAR(v.PTtoMM(10), 7.0555555555555554, 1e-12);
}

TEST(CViewInfo, StandardFont) {
    CViewInfo v;
    CFont f;
    // 3 mm gives height 300 and half-height width 150. 30° gives escapement 300 in tenths of a
    // degree. The bool picks between the two face names checked below.
    v.StandardFont(f, 3.0, 30.0, true, FW_BOLD);
    EXPECT_EQ(f.height, 300);
    EXPECT_EQ(f.width, 150);
    EXPECT_EQ(f.escapement, 300);
    EXPECT_EQ(f.orientation, 0);
    EXPECT_EQ(f.weight, FW_BOLD);
    EXPECT_EQ(f.charSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(f.outPrecision, OUT_RASTER_PRECIS);
    EXPECT_EQ(f.clipPrecision, CLIP_LH_ANGLES | CLIP_TT_ALWAYS);
    EXPECT_EQ(f.quality, PROOF_QUALITY);
    EXPECT_EQ(f.pitchAndFamily, FF_ROMAN | FIXED_PITCH);
    EXPECT_EQ(f.face, L"ＭＳ ゴシック");

    // A tiny size still yields a non-zero font, width 1 and height 2.
    v.StandardFont(f, 0.01, 0, false, FW_NORMAL);
    EXPECT_EQ(f.width, 1);
    EXPECT_EQ(f.height, 2);
    EXPECT_EQ(f.face, L"ＭＳ 明朝");

    v.ModeWord();
    // In Word mode 25.4 mm gives height 100, and 90° gives escapement 2700, i.e. (360 − 90) × 10.
    v.StandardFont(f, 25.4, 90, true, FW_NORMAL);
    EXPECT_EQ(f.escapement, 2700);
    EXPECT_EQ(f.height, 100);
    EXPECT_EQ(f.width, 50);
}

TEST(CViewInfo, CopyKeepsTextRateAndDevice) {
    CRecordingDevice dc1, dc2;
    CViewInfo src = ScreenView();
    src.m_rcClient = CRect(1, 2, 3, 4);
    src.m_dZoom = 3;
    src.m_ptScroll = CDPoint(1, 2, 7);
    src.ModeWord();
    src.m_bPreview = true;
    src.m_dTextRate = 2;
    src.m_pDC = &dc1;
    CViewInfo dst;
    dst.m_pDC = &dc2;
    dst.m_dTextRate = 5;
    // Copy takes the geometry, zoom, scroll (with its flag), mode and preview. It keeps the
    // destination's own text rate and device.
    dst.Copy(&src);
    EXPECT_EQ(dst.m_rcGrid, src.m_rcGrid);
    EXPECT_EQ(dst.m_rcClient, src.m_rcClient);
    EXPECT_EQ(dst.m_x2, 100);
    EXPECT_EQ(dst.m_dZoom, 3);
    EXPECT_EQ(dst.m_ptScroll.flag, 7);
    EXPECT_TRUE(dst.IsWord());
    EXPECT_TRUE(dst.IsPreview());
    EXPECT_EQ(dst.m_dTextRate, 5);
    EXPECT_EQ(dst.m_pDC, &dc2);
    // Plain assignment copies every member, the text rate and device pointer included.
    dst = src;
    EXPECT_EQ(dst.m_dTextRate, 2);
    EXPECT_EQ(dst.m_pDC, &dc1);
    // Init clears the device and restores the margin 0.075, but keeps the grid.
    dst.Init();
    EXPECT_EQ(dst.m_pDC, nullptr);
    EXPECT_EQ(dst.m_dMargin, 0.075);
    EXPECT_EQ(dst.m_rcGrid, src.m_rcGrid);  // Init leaves the grid and the logical rectangle
}

TEST(CViewInfo, UndefinedAndFarCoordinatesSaturate) {
    CViewInfo v = ScreenView();
    // The offset saturates; the grid centre is then added within the range.
    CPoint p = v.RPtoLP(UNDEF_VALUE, -UNDEF_VALUE);
    EXPECT_EQ(p.x, -LOGICAL_COORD_MAX + 6000);
    EXPECT_EQ(p.y, LOGICAL_COORD_MAX - 2500);
    // A huge length saturates too; the expected value is LOGICAL_COORD_MAX − 1000.
    EXPECT_EQ(v.RPtoLP(1e300), LOGICAL_COORD_MAX - 1000);
    // An empty world range divides by zero: the result is still a defined integer.
    CViewInfo empty;
    CPoint q = empty.RPtoLP(1.0, 1.0);
    EXPECT_GE(q.x, -LOGICAL_COORD_MAX);
    EXPECT_LE(q.x, LOGICAL_COORD_MAX);
    CRecordingDevice dc;
    v.m_pDC = &dc;
    // A far point with a far size still gives exactly one Rectangle whose arguments all stay in
    // range.
    v.Point(CDPoint(1e200, 0), 1e200);
    ASSERT_EQ(dc.Count("Rectangle"), 1);
    for (int a : dc.calls[0].args)
        EXPECT_LE(std::abs(a), LOGICAL_COORD_MAX);
}

TEST_F(RecordedView, MarksAndLinesSkipUndefinedPoints) {
    // 1 m is 10000 units and 1 mm is 0.01 m here, so a 2 mm mark is 200 units either side.
    view.m_rcGrid = CRect(0, 1000000, 1000000, 0);
    CDPoint p(10, 20);
    view.Point(&p, 2.0);
    view.Circle(&p, 2.0);
    // Either coordinate being undefined is enough to skip the point, circle or line.
    const CDPoint undefined[] = {CDPoint(UNDEF_VALUE, 1), CDPoint(1, UNDEF_VALUE)};
    for (const CDPoint& u : undefined) {
        view.Point(&u, 2.0);
        view.Circle(&u, 2.0);
        view.Line(u, p);
        view.Line(p, u);
    }
    ASSERT_EQ(dc.calls.size(), 2u);
    EXPECT_EQ(dc.calls[0].name, "Rectangle");
    EXPECT_EQ(dc.calls[0].args, (std::vector<int>{99800, 199800, 100200, 200200}));
    EXPECT_EQ(dc.calls[1].name, "Ellipse");
    EXPECT_EQ(dc.calls[1].args, dc.calls[0].args);

    dc.Clear();
    CDPoly marks = Poly({CDPoint(1, 1), CDPoint(UNDEF_VALUE, 2), CDPoint(3, 3)});
    // The undefined middle vertex is skipped and the other two are still marked.
    view.Point(&marks, 1.0);
    EXPECT_EQ(dc.Count("Rectangle"), 2);

    dc.Clear();
    CDLine seg(CDPoint(1, 2), CDPoint(3, 5));
    view.Line(&seg);
    // The segment is recorded from its start to its end point in logical units.
    EXPECT_EQ(dc.Segments(), (std::vector<CRect>{CRect(10000, 20000, 30000, 50000)}));
}

TEST_F(RecordedView, OpenPolylineBreaksAtUndefinedVertices) {
    const CDPoint U(UNDEF_VALUE, UNDEF_VALUE);
    // The undefined vertex splits the line into two runs, each drawn as its own Polyline.
    CDPoly line = Poly({CDPoint(1, 1), CDPoint(2, 1), U, CDPoint(3, 3), CDPoint(4, 3), CDPoint(5, 4)});
    view.PolyLine(&line, COLOR_NONE);
    auto runs = dc.Calls("Polyline");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].args, (std::vector<int>{100, 100, 200, 100}));
    EXPECT_EQ(runs[1].args, (std::vector<int>{300, 300, 400, 300, 500, 400}));

    dc.Clear();
    CDPoint halfUndefined(7, UNDEF_VALUE);
    // Runs of a single vertex, (3, 3) and (4, 4), are dropped, so only the first run is drawn.
    CDPoly lonely = Poly({CDPoint(1, 1), CDPoint(2, 2), U, CDPoint(3, 3), halfUndefined, CDPoint(4, 4)});
    view.PolyLine(&lonely, RGB(1, 2, 3));  // not closed: the colour is not used
    runs = dc.Calls("Polyline");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].args, (std::vector<int>{100, 100, 200, 200}));
    EXPECT_EQ(dc.Count("SelectBrush"), 0);

    dc.Clear();
    CDPoly empty;
    view.PolyLine(&empty, RGB(0, 0, 0));
    view.PolyLineSimple(&empty);
    view.PolyLine(nullptr, RGB(0, 0, 0));
    // Empty or null input makes no device call at all.
    EXPECT_TRUE(dc.calls.empty());
}

TEST_F(RecordedView, FilledPolygonClosesOnlyWhenOpen) {
    // A closed polygon without a colour is drawn as an open line.
    CDPoly ring = Poly({CDPoint(0, 0), CDPoint(1, 0), CDPoint(1, 1), CDPoint(0, 0)}, true);
    // The INT_MIN colour counts as no fill, so the closed ring falls back to an open line.
    view.PolyLine(&ring, static_cast<COLORREF>(INT_MIN));
    EXPECT_EQ(dc.Count("Polygon"), 0);
    EXPECT_EQ(dc.Count("Polyline"), 1);

    struct Case {
        double lastX;
        size_t vertices;
    } cases[] = {{0.5e-5, 4}, {2e-5, 5}};
    for (const Case& c : cases) {
        dc.Clear();
        CDPoly poly = Poly({CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10), CDPoint(c.lastX, 0)}, true);
        view.PolyLine(&poly, RGB(10, 20, 30));
        ASSERT_EQ(dc.calls.size(), 3u) << c.lastX;
        EXPECT_EQ(dc.calls[0].name, "SelectBrush");
        EXPECT_EQ(dc.calls[0].args, (std::vector<int>{BS_SOLID, static_cast<int>(RGB(10, 20, 30))}));
        EXPECT_EQ(dc.calls[1].name, "Polygon");
        EXPECT_EQ(dc.calls[1].args.size(), 2 * c.vertices) << c.lastX;
        EXPECT_EQ(dc.calls[2].name, "SelectBrush");
        // The fill brush is selected around the Polygon and the previous brush is restored
        // afterwards.
        EXPECT_EQ(dc.GetCurrentBrush(), CBrush());
    }
}

TEST_F(RecordedView, Rectangles) {
    view.Rectangle(CDPoint(1, 2), CDPoint(3, 4), false);
    auto lines = dc.Calls("Polyline");
    ASSERT_EQ(lines.size(), 1u);
    // The outline starts at (x2, y1), runs through the other corners and back, five points in all.
    EXPECT_EQ(lines[0].args, (std::vector<int>{300, 200, 300, 400, 100, 400, 100, 200, 300, 200}));
    dc.Clear();
    view.Rectangle(CDPoint(1, 2), CDPoint(3, 4), true);
    auto polygons = dc.Calls("Polygon");
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].args.size(), 10u);  // already closed: no sixth vertex
    // A filled rectangle uses a white solid brush.
    EXPECT_EQ(dc.Calls("SelectBrush")[0].args[1], static_cast<int>(RGB(255, 255, 255)));
}

TEST_F(RecordedView, ParabolaSteps) {
    CQuadCurve parabola;
    parabola.SetParabolaX(1.0, -1.0, 0.0, true, 1);  // y = sqrt(x + 1)
    struct Case {
        double to;
        int lines;
        double step;
    } cases[] = {{5, 50, 0.1}, {50, 100, 0.5}};
    for (const Case& c : cases) {
        dc.Clear();
        view.CurveLine(&parabola, CDPoint(c.to, 0), CDPoint(0, 7), false);
        auto segs = dc.Segments();
        ASSERT_EQ(static_cast<int>(segs.size()), c.lines) << c.to;
        // The curve's own y is used, not the end points'.
        const CPoint a = view.RPtoLP(0.0, 1.0), b = view.RPtoLP(c.step, std::sqrt(c.step + 1));
        EXPECT_EQ(segs.front(), CRect(a.x, a.y, b.x, b.y));
        // The step end is rounded: 0.1 × 100 + 0.5 truncates to 10.
        EXPECT_EQ(b.x, static_cast<int>(c.step * 100 + 0.5));
        EXPECT_EQ(segs.back().right, static_cast<int>(c.to * 100));
    }
    // Where the curve has no value, no segment is drawn.
    dc.Clear();
    // Over x = -3..-1.5 the square root has no value.
    view.CurveLine(&parabola, CDPoint(-3, 0), CDPoint(-1.5, 0), false);
    EXPECT_TRUE(dc.Segments().empty());
}

TEST_F(RecordedView, StraightAndCircularSegments) {
    CQuadCurve none;
    // A default CQuadCurve draws the plain straight segment between the two points.
    view.CurveLine(&none, CDPoint(1, 1), CDPoint(2, 2), false);
    EXPECT_EQ(dc.Segments(), (std::vector<CRect>{CRect(100, 100, 200, 200)}));

    dc.Clear();
    dc.SelectObject(CPen(PS_SOLID, 3, RGB(200, 0, 0)));
    // Clearing after selecting the pen keeps that selection out of the counts, while it stays the
    // current pen.
    dc.Clear();
    CQuadCurve circle;
    circle.SetCircle(10, 20, 5, 2);
    view.CurveLine(&circle, CDPoint(5, 20), CDPoint(15, 20), false);
    ASSERT_GE(dc.calls.size(), 2u);
    EXPECT_EQ(dc.calls[0].name, "MoveTo");
    EXPECT_EQ(dc.calls[0].args, (std::vector<int>{500, 2000}));
    EXPECT_EQ(dc.calls[1].name, "ArcTo");
    // ArcTo gets the circle's box (5..15 by 15..25 m) followed by the start and end points.
    EXPECT_EQ(dc.calls[1].args, (std::vector<int>{500, 1500, 1500, 2500, 500, 2000, 1500, 2000}));
    auto pens = dc.Calls("SelectPen");
    ASSERT_EQ(pens.size(), 2u);
    // Without the last flag, a dotted width-1 pen in the current colour draws both radii. The
    // original pen is then selected again.
    EXPECT_EQ(pens[0].args, (std::vector<int>{PS_DOT, 1, static_cast<int>(RGB(200, 0, 0))}));
    EXPECT_EQ(pens[1].args, (std::vector<int>{PS_SOLID, 3, static_cast<int>(RGB(200, 0, 0))}));
    auto segs = dc.Segments();
    ASSERT_EQ(segs.size(), 2u);
    // Each radius runs from the centre (1000, 2000) to one end of the arc.
    EXPECT_EQ(segs[0], CRect(1000, 2000, 500, 2000));
    EXPECT_EQ(segs[1], CRect(1000, 2000, 1500, 2000));

    dc.Clear();
    // With the last flag set, only the arc is drawn, with no radii and no pen change.
    view.CurveLine(&circle, CDPoint(5, 20), CDPoint(15, 20), true);
    EXPECT_EQ(dc.Count("ArcTo"), 1);
    EXPECT_EQ(dc.Count("SelectPen"), 0);
    EXPECT_EQ(dc.Count("LineTo"), 0);

    dc.Clear();
    CQuadCurve ellipse = circle;
    ellipse.kind = CQuadCurve::KIND_ELLIPSE;
    // An ellipse-kind curve produces no drawing calls.
    view.CurveLine(&ellipse, CDPoint(5, 20), CDPoint(15, 20), false);
    EXPECT_TRUE(dc.calls.empty());
}

}  // namespace cviewinfotest
