// A sample case rendered offscreen as the section view draws it: the body's zones in their soil
// colours, the seepage line over them, and the soil table drawn over the top left of the view.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QGuiApplication>
#include <QImage>

#include "core/case/CCase.h"
#include "core/model/CReg.h"
#include "platform/qt/QtDrawDevice.h"
#include "tests/core/model/CaseSamples.h"

TEST(CaseRender, BodySeepageLineAndSoilTable) {
    ASSERT_NE(QGuiApplication::instance(), nullptr);
    QImage image(800, 500, QImage::Format_RGB32);
    image.fill(Qt::black);  // the case clears its own area
    auto dc = std::make_unique<CQtDrawDevice>(&image);

    CReg reg;
    reg.Default();
    reg.m_RefDraw.Default(true);
    reg.m_RefDraw.m_nShowStraParam = 1;
    reg.m_RefDraw.m_nThickWater = 4;  // 1.4 mm: several pixels of the line's own colour
    auto c = std::make_unique<CCase>();
    case_samples::FillSimple(*c, 3, 0);
    c->m_PrmSoil.m_Zone[CPrmSoil::ZONE_MAIN].m_nColor = MakeColorRef(200, 160, 60);
    c->m_PrmSoil.SetSoilColor(&c->m_Danmen);
    const CSpBlock* body = c->m_Danmen.m_blocks.GetBlock(std::wstring(L"TEITAI_MAIN"));
    ASSERT_NE(body, nullptr);
    CSpBlock probe(*body);
    const CDPoint inside = probe.CalcInnerPoint();
    ASSERT_TRUE(inside.IsValid());

    c->m_ViewInfo.m_rcClient = CRect(0, 0, 800, 500);
    c->m_ViewInfo.m_pDC = dc.get();
    c->Draw(&reg);
    const int dpi = dc->GetDpiX();
    auto pixel = [&](const CDPoint& world) {
        const CPoint lp = c->m_ViewInfo.RPtoLP(world);
        return QPoint(int(lp.x * dpi / 2540.0), int(-lp.y * dpi / 2540.0));
    };
    const CPoint p = c->m_ViewInfo.RPtoLP(inside);
    // Points along the sample's seepage line of pattern 1, from (0, 10) to (30, 2).
    std::vector<QPoint> seepage;
    for (int k = 1; k < 10; ++k) {
        const double x = 3.0 * k;
        seepage.push_back(pixel(CDPoint(x, 10.0 - 8.0 * x / 30.0)));
    }
    dc.reset();  // ends the painter

    // The body's zone in its soil colour where the block's label would stand.
    EXPECT_EQ(image.pixel(int(p.x * dpi / 2540.0), int(-p.y * dpi / 2540.0)), qRgb(200, 160, 60));
    // The seepage line in its own colour: solid up to the upstream face, dash-dot beyond, so
    // most of the points along it lie on a dash.
    int onLine = 0;
    for (const QPoint& at : seepage) {
        bool found = false;
        for (int dy = -2; dy <= 2 && !found; ++dy)
            found = image.pixel(at.x(), at.y() + dy) == qRgb(0, 64, 255);
        onLine += found;
    }
    EXPECT_GE(onLine, 5);
    // The cleared area is white far from any drawing.
    EXPECT_EQ(image.pixel(790, 490), qRgb(255, 255, 255));
    // The table's top line: a long black run near the top on the left.
    int longest = 0;
    for (int y = 0; y < 80; ++y) {
        int run = 0;
        for (int x = 0; x < 400; ++x) {
            run = image.pixel(x, y) == qRgb(0, 0, 0) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    EXPECT_GT(longest, 150);
    // The swatch column: a pixel of the body's colour inside the table, left of the names.
    bool swatch = false;
    for (int y = 0; y < 200 && !swatch; ++y)
        for (int x = 0; x < 40 && !swatch; ++x)
            swatch = image.pixel(x, y) == qRgb(200, 160, 60);
    EXPECT_TRUE(swatch);
}
