// A case's results rendered offscreen as the section view draws them: painted contour bands,
// the circles coloured by their Fs, the search area with its pass points, and the geotextile.
// A few pixels of known colour must lie where the drawing puts them.
#include <gtest/gtest.h>

#include <memory>

#include <QGuiApplication>
#include <QImage>

#include "core/geometry/CViewInfo.h"
#include "core/geometry/SlideArc.h"
#include "core/model/CPrmArc.h"
#include "core/model/CPrmGeotext.h"
#include "core/model/CReg.h"
#include "core/results/CPrmResult.h"
#include "platform/qt/QtDrawDevice.h"

namespace {

// The section view's set-up: MM_HIMETRIC on an image, the world (0, 0)-(80, 50).
struct Screen {
    QImage image{800, 500, QImage::Format_RGB32};
    std::unique_ptr<CQtDrawDevice> dc;
    CViewInfo view;
    int dpi = 96;
    Screen() {
        image.fill(Qt::white);
        dc = std::make_unique<CQtDrawDevice>(&image);
        dc->SetMapMode(MM_HIMETRIC);
        CPoint corners[2] = {CPoint(0, 0), CPoint(800, 500)};
        dc->DPtoLP(corners, 2);
        view.m_rcClient = CRect(0, 0, 800, 500);
        view.m_rcLogical = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
        view.SetRange(0, 0, 80, 50);
        view.SetStandardRect();
        view.SetGridRect();
        view.m_pDC = dc.get();
        dpi = dc->GetDpiX();
    }
    // The pixel of a world point, once the painter has ended.
    QRgb At(double x, double y) const {
        const CPoint p = view.RPtoLP(x, y);
        return image.pixel(int(p.x * dpi / 2540.0), int(-p.y * dpi / 2540.0));
    }
};

}  // namespace

TEST(ResultRender, BandsCirclesSearchAreaAndSheets) {
    ASSERT_NE(QGuiApplication::instance(), nullptr);
    Screen screen;
    CReg reg;
    reg.Default();
    reg.m_RefDraw.m_nThickSlide = 2;

    auto result = std::make_unique<CPrmResult>();
    const int p = 1, s = 0;
    result->m_ShowKey.pattern = p;
    result->m_ShowKey.drawMode = s;
    result->m_ShowKey.side = 0;
    result->m_ShowKey.showContours = 1;
    result->m_ShowKey.allCircles = 1;
    CRepMesh& mesh = result->m_Mesh[0];
    mesh.centrePoints.AddNew(50.0, 40.0);
    CRepPointArray* centre = mesh.AddCenter(CDPoint(50, 40));
    CRepPoint source;
    CreateSlideArc(CDPoint(50, 40), 20, &source.slipLines[p]);
    CRepPoint* circle = centre->SetRepPointData(&source);
    circle->values[CRepPoint::VALUE_FS][p][s] = 1.3;  // above the last level: its colour
    mesh.lists[p].Add(circle);
    mesh.contours[p][s] = std::make_unique<CRepContourArray>();
    auto band = std::make_unique<CRepContour>();
    for (auto [x, y] : {std::pair{10.0, 10.0}, {30.0, 10.0}, {30.0, 30.0}, {10.0, 30.0}, {10.0, 10.0}})
        band->AddNew(x, y);
    band->closed = 1;
    band->colour = RGB(255, 0, 0);
    mesh.contours[p][s]->Add(std::move(band));

    CPrmArc arc;
    arc.m_Area[1].m_nChoiceKind = CArcSet::KIND_PASS2;
    arc.m_Area[1].m_SetPass2.m_Point1 = CDPoint(60, 10);
    arc.m_Area[1].m_SetPass2.m_Point2 = CDPoint(75, 10);
    arc.m_Area[1].m_SetPass2.m_dStartR = 8;
    arc.m_Area[1].m_SetPass2.m_dEndR = 12;

    CPrmGeotext geo;
    geo.m_nCalc = 1;
    CGeotextHaitiArea* area = geo.m_Areas.GetAt(0);
    area->m_SlopeLine.AddNew(5.0, 45.0);
    area->m_SlopeLine.AddNew(25.0, 45.0);

    result->DrawContour(&screen.view, &reg);
    result->DrawAllEnko(&screen.view, &reg);
    arc.Draw(&screen.view, &reg);
    geo.Draw(&screen.view, &reg);
    screen.dc.reset();  // ends the painter

    EXPECT_EQ(screen.At(20, 20), qRgb(255, 0, 0));      // inside the band
    EXPECT_EQ(screen.At(40, 20), qRgb(255, 255, 255));  // beside it
    EXPECT_EQ(screen.At(50, 20), qRgb(0, 0, 255));      // the circle's lowest point
    EXPECT_EQ(screen.At(30, 40), qRgb(0, 0, 255));      // its left leg at the centre's level
    EXPECT_EQ(screen.At(60, 10), qRgb(0, 150, 0));      // a pass-point disc
    EXPECT_EQ(screen.At(75, 10), qRgb(0, 150, 0));      // the other
    EXPECT_EQ(screen.At(15, 45), qRgb(0, 0, 192));      // the geotextile area's thick line
}
