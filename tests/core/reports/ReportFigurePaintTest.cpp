// The report figures of a detailed case with ground improvement, as the drawing device receives
// them: the improvement areas over the strata, their names, and the soil table beside a figure.
#include "core/reports/ReportFigurePaint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/case/CCase.h"
#include "core/geometry/CViewInfo.h"
#include "core/model/CReg.h"
#include "core/reports/ReportFigures.h"
#include "platform/RecordingDevice.h"
#include "platform/TextEncoding.h"
#include "tests/core/model/CaseSamples.h"

namespace reportfigurepainttest {

// The logical bounding box of a polygon's recorded points.
CRect Bounds(const CDrawCall& polygon) {
    CRect box(polygon.args[0], polygon.args[1], polygon.args[0], polygon.args[1]);
    for (size_t i = 0; i + 1 < polygon.args.size(); i += 2) {
        box.left = std::min(box.left, polygon.args[i]);
        box.right = std::max(box.right, polygon.args[i]);
        box.top = std::min(box.top, polygon.args[i + 1]);
        box.bottom = std::max(box.bottom, polygon.args[i + 1]);
    }
    return box;
}

struct ImprovedFigure : ::testing::Test {
    CRecordingDevice dc;
    CReg reg;
    CViewInfo view;
    std::unique_ptr<CCase> c = std::make_unique<CCase>();

    // The detailed sample: two strata and the area "改良土" of X 32 to 40, 0 to -3 m in the upper one.
    void SetUp() override {
        reg.Default();
        reg.m_RefDraw.m_nShowStratumName = 1;
        reg.m_RefDraw.m_nShowStraParam = 1;
        Fill();
    }
    void Fill() {
        c = std::make_unique<CCase>();
        case_samples::FillDetailed(*c, 3);
        c->m_PrmSoilImprove.m_Regions.GetAt(0)->CalcInnerPoint();  // as the area editor leaves it
    }
    void Prepare() {
        c->SendDataInputToResult();
        CPrmGrid& grid = c->m_PrmResult.m_Grid;
        grid.m_dXmin = -40;
        grid.m_dXmax = 60;
        grid.m_dYmin = -10;
        grid.m_dYmax = 20;
    }
    // A paper box of 200 × 100 mm, y up as the page engine's boxes are mapped.
    void Paint(const std::wstring& name, int reportKind) {
        dc.Clear();
        view = CViewInfo();
        view.ModePrint();
        view.m_bPreview = true;
        view.m_rcClient = CRect(0, 0, 756, 378);
        view.m_rcLogical = CRect(0, 0, 20000, -10000);
        view.m_pDC = &dc;
        DrawReportFigure(*c, reg, view, DecodePaperFigureName(name, reportKind), false);
        view.m_pDC = nullptr;
    }
    // The logical box of a world rectangle in the view of the last figure.
    CRect Box(double x1, double y1, double x2, double y2) const {
        const CPoint a = view.RPtoLP(CDPoint(x1, y1)), b = view.RPtoLP(CDPoint(x2, y2));
        return CRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    }
    // Positions of the polygons drawn over the logical box, in drawing order.
    std::vector<int> PolygonsOver(const CRect& box) const {
        std::vector<int> at;
        for (size_t i = 0; i < dc.calls.size(); ++i)
            if (dc.calls[i].name == "Polygon" && Bounds(dc.calls[i]) == box)
                at.push_back(static_cast<int>(i));
        return at;
    }
    std::vector<int> Texts(const std::wstring& text) const {
        std::vector<int> at;
        for (size_t i = 0; i < dc.calls.size(); ++i)
            if (dc.calls[i].name == "TextOut" && dc.calls[i].text == text) at.push_back(static_cast<int>(i));
        return at;
    }
};

// The area's outline, in its colour, is drawn after every stratum has been filled, and its name over it.
TEST_F(ImprovedFigure, AreaIsDrawnOverTheStrataOfTheSectionAndResultFigures) {
    c->m_PrmSoilImprove.m_Regions.GetAt(0)->m_prop.m_color = RGB(255, 160, 0);
    Prepare();
    const CDanmenTikei& terrain = c->m_PrmResult.m_Tikei;
    ASSERT_EQ(terrain.m_blocks.GetSize(), 3);  // two strata, then the area as the run reads it
    for (const std::wstring name : {L"堤体形状図", L"寸法・断面図", L"堤体形状図_P上常1", L"浸潤線_1"}) {
        SCOPED_TRACE(WideToUtf8(name));
        Paint(name, 1);
        const std::vector<int> area = PolygonsOver(Box(32, 0, 40, -3));
        ASSERT_FALSE(area.empty());
        int strata = -1;
        for (int b = 0; b < 2; ++b) {
            CDPoint lo(1e9, 1e9), hi(-1e9, -1e9);
            const CDPoly& outline = terrain.m_blocks.GetAt(b)->m_outline;
            for (int i = 0; i < outline.GetSize(); ++i) {
                lo = CDPoint(std::min(lo.x, outline.GetPoint(i).x), std::min(lo.y, outline.GetPoint(i).y));
                hi = CDPoint(std::max(hi.x, outline.GetPoint(i).x), std::max(hi.y, outline.GetPoint(i).y));
            }
            const std::vector<int> fill = PolygonsOver(Box(lo.x, lo.y, hi.x, hi.y));
            ASSERT_EQ(fill.size(), 1u) << b;
            strata = std::max(strata, fill[0]);
        }
        EXPECT_GT(area.back(), strata);
        // Filled in its own colour.
        int brush = -1;
        for (int i = area.back(); i >= 0 && brush < 0; --i)
            if (dc.calls[static_cast<size_t>(i)].name == "SelectBrush") brush = i;
        ASSERT_GE(brush, 0);
        EXPECT_EQ(static_cast<COLORREF>(dc.calls[static_cast<size_t>(brush)].args[1]), RGB(255, 160, 0));
        // Its name stands over its fill.
        const std::vector<int> names = Texts(L"改良土");
        ASSERT_FALSE(names.empty());
        EXPECT_GT(names.back(), area.back());
        // The reference is the figure's only.
        EXPECT_EQ(c->m_PrmResult.m_Section.m_pBlockList, nullptr);
        EXPECT_EQ(c->m_PrmSection.m_pBlockList, nullptr);
    }
}

// With the names shown, each stratum's and the area's name is written once in every figure: the
// area's by the overlay over its fill, not a second time by the terrain the run read it into.
TEST_F(ImprovedFigure, EachNameIsWrittenOnce) {
    Prepare();
    const CDanmenTikei& terrain = c->m_PrmResult.m_Tikei;
    ASSERT_EQ(terrain.m_blocks.GetSize(), 3);
    for (const std::wstring name : {L"堤体形状図", L"寸法・断面図", L"堤体形状図_P上常1", L"浸潤線_1"}) {
        SCOPED_TRACE(WideToUtf8(name));
        Paint(name, 1);
        for (int b = 0; b < terrain.m_blocks.GetSize(); ++b) {
            const std::wstring& block = terrain.m_blocks.GetAt(b)->m_prop.m_name;
            ASSERT_FALSE(block.empty());
            EXPECT_EQ(Texts(block).size(), 1u) << WideToUtf8(block);
        }
        EXPECT_EQ(terrain.m_blocks.GetAt(2)->m_prop.m_name, L"改良土");  // the terrain's names stay
    }
}

// Switched off, or under the simple model, the figure is drawn as it would be without any area.
TEST_F(ImprovedFigure, NoOverlayWithoutImprovementInUseOrForTheSimpleModel) {
    struct Row {
        const char* what;
        int use;
        int model;
    };
    const Row rows[] = {
        {"switched off", 0, CPrmReference::MODEL_DETAIL},
        {"simple model", 1, CPrmReference::MODEL_SIMPLE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Fill();
        c->m_PrmSoilImprove.m_nUse = row.use;
        Prepare();
        c->m_PrmResult.m_Reference.m_nTerrainModel = row.model;
        Paint(L"堤体形状図_P上常1", 1);
        const std::vector<CDrawCall> with = dc.calls;
        // The same snapshot with the area's record emptied.
        c->m_PrmResult.m_SoilImprove.m_Regions.Init();
        Paint(L"堤体形状図_P上常1", 1);
        ASSERT_EQ(with.size(), dc.calls.size());
        for (size_t i = 0; i < with.size(); ++i) {
            EXPECT_EQ(with[i].name, dc.calls[i].name) << i;
            EXPECT_EQ(with[i].args, dc.calls[i].args) << i;
            EXPECT_EQ(with[i].text, dc.calls[i].text) << i;
        }
    }
}

// The soil table beside a result figure: the strata, then the improvement soil, once.
TEST_F(ImprovedFigure, SoilTableListsTheImprovementSoilAfterTheStrata) {
    Prepare();
    Paint(L"堤体形状図_P上常1", 0);
    const std::vector<int> heading = Texts(L"地層名");
    ASSERT_EQ(heading.size(), 1u);
    const CDanmenTikei& terrain = c->m_PrmResult.m_Tikei;
    int last = heading[0];
    for (int b = 0; b < 2; ++b) {
        const std::vector<int> rows = Texts(terrain.m_blocks.GetAt(b)->m_prop.m_name);
        ASSERT_FALSE(rows.empty());
        EXPECT_GT(rows.back(), last);
        last = rows.back();
    }
    const std::vector<int> improved = Texts(L"改良土");
    EXPECT_EQ(std::count_if(improved.begin(), improved.end(), [&](int i) { return i > heading[0]; }), 1);
    EXPECT_GT(improved.back(), last);
}

}  // namespace reportfigurepainttest
