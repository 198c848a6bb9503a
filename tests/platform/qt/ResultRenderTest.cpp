// A case's results rendered offscreen as the section view draws them: painted contour bands,
// the circles coloured by their Fs, the search area with its pass points, and the geotextile.
// A few pixels of known colour must lie where the drawing puts them.
#include <gtest/gtest.h>

#include <memory>

#include <QGuiApplication>
#include <QImage>

#include "core/embankment/CPrmDam.h"
#include "core/geometry/CViewInfo.h"
#include "core/geometry/SlideArc.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmReference.h"
#include "core/model/CReg.h"
#include "core/results/CPrmResult.h"
#include "core/seepage/CPrmCalc.h"
#include "core/stability/CPrmArc.h"
#include "core/stability/CPrmGeotext.h"
#include "core/stability/CSliceList.h"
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
    // Some pixel within one of the world point's has the colour: for lines one pixel wide.
    bool Near(double x, double y, QRgb colour) const {
        const CPoint p = view.RPtoLP(x, y);
        const int px = int(p.x * dpi / 2540.0), py = int(-p.y * dpi / 2540.0);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.pixel(px + dx, py + dy) == colour) return true;
        return false;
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
    // A 3 × 3 grid of centres over (10, 10)-(30, 30) whose least Fs grows from 0.9 on the left to
    // 1.3 on the right; the contours are built as a run builds them, painted.
    mesh.grid.SetSize(3, 3);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const CDPoint at(10 + 10 * c, 10 + 10 * r);
            mesh.grid.SetID(c, r, mesh.centres.GetSize());
            mesh.centrePoints.AddNew(at, 0);
            CRepPointArray* node = mesh.AddCenter(at);
            CRepPoint nodeSource;
            CreateSlideArc(at, 5, &nodeSource.slipLines[p]);
            CRepPoint* nodeCircle = node->SetRepPointData(&nodeSource);
            nodeCircle->values[CRepPoint::VALUE_FS][p][s] = 0.9 + 0.2 * c;
            node->typical[p][s] = nodeCircle;
        }
    }
    mesh.CreateContour(p, 0, &result->m_ShowKey);
    ASSERT_NE(mesh.contours[p][s], nullptr);
    ASSERT_GT(mesh.contours[p][s]->GetSize(), 0);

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

    // The seepage line of the shown pattern, thick, meeting the upstream face at (40, 35).
    reg.m_RefDraw.m_nThickWater = 3;
    CPrmReference reference;
    reference.m_nStandard = 0;
    CPrmDam dam;
    dam.m_Line[CPrmDam::LINE_UPSLOPE].AddNew(5.0, 0.0);
    dam.m_Line[CPrmDam::LINE_UPSLOPE].AddNew(45.0, 40.0);
    CDanmenTikei terrain;
    CPrmCalc calc;
    calc.m_nShowPattern = p;
    calc.GetSoakLine(0, p)->AddNew(35.0, 35.0, L"");
    calc.GetSoakLine(0, p)->AddNew(78.0, 35.0, L"");
    // The slices of the circle, their boundaries black.
    CSliceList slices;
    for (double x : {40.0, 45.0}) {
        CSlicePosition& pos = slices.AddNewSlice()->m_Position;
        pos.m_dLeftX = x;
        pos.m_dRightX = x + 5;
        pos.m_dGroundLeft = pos.m_dGroundRight = pos.m_dGroundMiddle = 30;
        pos.m_dSlipLeft = pos.m_dSlipRight = 21;
    }
    result->SetSliceInfo(&slices);

    result->DrawContour(&screen.view, &reg);
    calc.Draw(&screen.view, &reg, &reference, &dam, &terrain, false);
    result->DrawSliceInfo(&screen.view, &reg);
    result->DrawAllEnko(&screen.view, &reg);
    arc.Draw(&screen.view, &reg);
    geo.Draw(&screen.view, &reg);
    screen.dc.reset();  // ends the painter

    EXPECT_EQ(screen.At(11, 20), qRgb(255, 0, 0));  // Fs below the first level
    // Near the top of the levels: the band's colour leans to the last level's blue.
    const QRgb high = screen.At(29, 20);
    EXPECT_GT(qBlue(high), 200);
    EXPECT_LT(qRed(high), 100);
    EXPECT_EQ(screen.At(20.5, 20), qRgb(255, 255, 0));  // between 1.05 and 1.15
    EXPECT_EQ(screen.At(35, 20), qRgb(255, 255, 255));  // beside the grid
    EXPECT_EQ(screen.At(50, 20), qRgb(0, 0, 255));      // the circle's lowest point
    EXPECT_EQ(screen.At(30, 40), qRgb(0, 0, 255));      // its left leg at the centre's level
    EXPECT_EQ(screen.At(60, 10), qRgb(0, 150, 0));      // a pass-point disc
    EXPECT_EQ(screen.At(75, 10), qRgb(0, 150, 0));      // the other
    EXPECT_EQ(screen.At(15, 45), qRgb(0, 0, 192));      // the geotextile area's thick line
    EXPECT_EQ(screen.At(37, 35), qRgb(0, 64, 255));     // the seepage line before the face
    EXPECT_TRUE(screen.Near(45, 25, qRgb(0, 0, 0)));    // a slice boundary
}
