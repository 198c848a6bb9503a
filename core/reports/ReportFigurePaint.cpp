#include "core/reports/ReportFigurePaint.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/embankment/CPrmSection.h"
#include "core/geometry/CViewInfo.h"
#include "core/model/CPrmSoilImprove.h"
#include "core/model/CReg.h"
#include "core/model/CSpBlock.h"
#include "core/results/CRepContour.h"
#include "core/stability/CCalcDriver.h"
#include "core/stability/CSliceList.h"

namespace {

constexpr COLORREF kReportFigurePaintRed = RGB(255, 0, 0);
constexpr COLORREF kDarkRed = RGB(192, 0, 0);

CPen SlipPen(const CReg& reg, bool word) {
    const int thick = reg.m_RefDraw.m_nThickSlide;
    if (word) return CPen(PS_SOLID, std::max(thick, 1), kDarkRed);
    return CPen(PS_SOLID, thick < 2 ? 1 : thick * 23, kReportFigurePaintRed);
}

// The circle set of a result figure: downstream for side 1; for side 0 the cover soil's when the
// figure is internal or the print side is 2, else the upstream one. The Word pictures of the
// circle areas take the side's own set whatever the print side.
int AreaSide(const CCase& c, const CFigureName& f) {
    if (f.side == 1) return CPrmResult::SET_LOWER;
    if (f.areaBySide) return CPrmResult::SET_UPPER;
    if (f.internal || c.m_nPrintSide == 2) return CPrmResult::SET_INTERNAL;
    return CPrmResult::SET_UPPER;
}

// The chosen circle of the slice pages, or the side's selected circle when none was chosen.
const CRepPoint* ChosenCircle(CCase& c, int set, int p, int s) {
    if (c.m_nPrintCircle >= 0) {
        const CRepMesh* mesh = c.m_PrmResult.GetRepMesh(set);
        if (mesh != nullptr && c.m_nPrintCircle < mesh->lists[p].GetSize())
            return mesh->lists[p].GetAt(c.m_nPrintCircle);
        return nullptr;
    }
    return c.m_PrmResult.m_Mesh[set].GetSelect(p, s);
}

// The snapshot's improvement areas drawn over its section while one figure is painted, as the
// section view draws the case's: the snapshot terrain holds them as blocks too, but the strata
// filled after them would cover their edges.
class FigureImprovementOverlay {
public:
    explicit FigureImprovementOverlay(CPrmResult& r)
        : m_section(r.m_Section), m_previous(r.m_Section.m_pBlockList) {
        if (r.m_Reference.m_nTerrainModel == CPrmReference::MODEL_DETAIL && r.m_SoilImprove.IsCalc())
            m_section.m_pBlockList = &r.m_SoilImprove;
    }
    ~FigureImprovementOverlay() { m_section.m_pBlockList = m_previous; }
    FigureImprovementOverlay(const FigureImprovementOverlay&) = delete;
    FigureImprovementOverlay& operator=(const FigureImprovementOverlay&) = delete;
    bool Active() const { return m_section.m_pBlockList != m_previous; }

private:
    CPrmSection& m_section;
    CPrmSoilImprove* m_previous;
};

// While the overlay writes the improvement areas' names over their fills, the snapshot terrain,
// whose last blocks are the same areas, leaves their names out: each name is written once.
class TerrainAreaNamesLeftOut {
public:
    TerrainAreaNamesLeftOut(CPrmResult& r, bool overlaid) : m_blocks(r.m_Tikei.m_blocks) {
        const int areas = overlaid ? r.m_SoilImprove.m_Regions.GetSize() : 0;
        m_first = std::max(0, m_blocks.GetSize() - areas);
        for (int i = m_first; i < m_blocks.GetSize(); ++i)
            m_names.push_back(std::exchange(m_blocks.GetAt(i)->m_prop.m_name, std::wstring()));
    }
    ~TerrainAreaNamesLeftOut() {
        for (size_t k = 0; k < m_names.size(); ++k)
            m_blocks.GetAt(m_first + static_cast<int>(k))->m_prop.m_name = std::move(m_names[k]);
    }
    TerrainAreaNamesLeftOut(const TerrainAreaNamesLeftOut&) = delete;
    TerrainAreaNamesLeftOut& operator=(const TerrainAreaNamesLeftOut&) = delete;

private:
    CSpBlockArray& m_blocks;
    int m_first = 0;
    std::vector<std::wstring> m_names;
};

bool ValidIndices(const CFigureName& f) {
    return f.pattern >= 0 && f.pattern < CRepPoint::PATTERN_COUNT && f.state >= 0 &&
           f.state < CRepPoint::STATE_COUNT;
}

}  // namespace

void DrawReportFigure(CCase& c, const CReg& settings, CViewInfo& view, const CFigureName& f, bool word) {
    CDrawDevice* dc = view.m_pDC;
    if (dc == nullptr || f.kind == FigureKind::None) return;
    CPrmResult& r = c.m_PrmResult;
    // The figure's own copy of the settings: text distance a quarter, view condition of its pattern.
    CReg reg = settings;
    reg.m_RefDraw.m_dTextAway *= 0.25;

    const int oldBk = dc->SetBkMode(TRANSPARENT);
    const CPen oldPen = dc->GetCurrentPen();
    const CBrush oldBrush = dc->GetCurrentBrush();
    if (word) {
        dc->SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
        dc->SelectObject(CBrush(RGB(255, 255, 255)));
    } else {
        // On paper the box is only cleared: the page draws its frame over the figure, where the
        // strata filled up to the box's edge cannot cover it.
        dc->SelectObject(CPen(PS_NULL, 0, RGB(0, 0, 0)));
    }
    const CRect box = view.m_rcLogical;
    dc->Rectangle(box.left, box.top, box.right, box.bottom);

    const bool result = f.kind == FigureKind::Result;
    const bool valid = ValidIndices(f);
    const int set = result ? AreaSide(c, f) : CPrmResult::SET_UPPER;
    const CRepPoint* circle = nullptr;
    if (result && valid) {
        if (f.slice || f.geotextOne)
            circle = ChosenCircle(c, set, f.pattern, f.state);
        else
            circle = r.m_Mesh[f.internal ? CPrmResult::SET_INTERNAL : set].GetSelect(f.pattern, f.state);
    }
    if (result && word && f.frameOnlyIfNoFs &&
        (circle == nullptr || !IsValidValue(circle->values[CRepPoint::VALUE_FS][f.pattern][f.state]))) {
        dc->SelectObject(oldBrush);
        dc->SelectObject(oldPen);
        dc->SetBkMode(oldBk);
        return;
    }

    // World range: the snapshot's grid, widened by the centre area of the circle set.
    double x1 = r.m_Grid.m_dXmin, y1 = r.m_Grid.m_dYmin, x2 = r.m_Grid.m_dXmax, y2 = r.m_Grid.m_dYmax;
    const CArcPack* pack = r.m_Arc.GetAreaSet(set);
    if (result && pack != nullptr) {
        const CArcSet* arcs = pack->GetChoiceArc();
        const int kind = arcs != nullptr ? arcs->WhatKind() : -1;
        if (kind == CArcSet::KIND_RADIUS || kind == CArcSet::KIND_DEPTH || kind == CArcSet::KIND_PASS1 ||
            kind == CArcSet::KIND_LINE) {
            auto widen = [](double a, double b, double& lo, double& hi) {
                for (double v : {a, b}) {
                    if (!IsValidValue(v)) continue;
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
            };
            widen(arcs->m_dStartX, arcs->m_dEndX, x1, x2);
            widen(arcs->m_dStartY, arcs->m_dEndY, y1, y2);
        }
    }
    view.SetRange(x1, y1, x2, y2);
    view.SetStandardRect();
    view.SetGridRect();

    // Slices of the chosen circle, zoomed to them.
    CCalcDriver driver;
    CSliceList* slices = nullptr;
    CViewInfo zoomed;
    CViewInfo* v = &view;
    if (result && f.slice && circle != nullptr) {
        driver.SetData(&r, &circle->slipLines[f.pattern], set == CPrmResult::SET_LOWER ? 1 : 0,
                       circle->centre, 0);
        driver.CreateSliceList(f.pattern, f.state);
        driver.KeisanFs(f.pattern, f.state);
        slices = driver.GetSliceList(f.pattern, f.state);
        if (slices != nullptr) {
            c.GetSliceZoomViewInfo(slices, &zoomed, &view);
            zoomed.m_pDC = view.m_pDC;
            zoomed.m_nMode = view.m_nMode;
            zoomed.m_bPreview = view.m_bPreview;
            v = &zoomed;
        }
    }
    v->m_dTextRate = f.textRate;

    const CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    dc->SelectObject(black);
    r.m_Grid.Draw(v, &reg, f.gridOption);

    const int oldShown = r.m_Calc.m_nShowPattern;
    if (f.pattern >= 0) {
        r.m_Calc.m_nShowPattern = f.pattern;
        reg.ResetCurrentView(r.m_Reference.m_nStandard, f.pattern);
    }
    const bool detailed = r.m_Reference.m_nTerrainModel == CPrmReference::MODEL_DETAIL;
    const FigureImprovementOverlay overlay(r);
    const int names = detailed && reg.m_RefDraw.m_nShowStratumName != 0 ? 1 : 0;
    const int stateArg = f.kind == FigureKind::Result && f.state >= 0 ? f.state : -2;
    {
        const TerrainAreaNamesLeftOut leftOut(r, overlay.Active() && names != 0);
        r.m_Tikei.Draw(v, &reg, names, stateArg);
    }
    const bool body = f.kind == FigureKind::Section || f.kind == FigureKind::Straight ||
                      f.kind == FigureKind::Pure || f.kind == FigureKind::Dimension;
    if (body && !detailed) r.m_Dam.Draw(v, &reg, &r.m_Tikei);
    r.m_Section.Draw2add(v, &reg);
    r.m_Geotext.Draw(v, &reg);
    if (f.kind == FigureKind::Section || f.kind == FigureKind::Straight)
        r.m_Calc.Draw(v, &reg, &r.m_Reference, &r.m_Dam, &r.m_Tikei, true);
    else if ((result || f.kind == FigureKind::Seepage) && f.pattern >= 0)
        r.m_Calc.Draw(v, &reg, &r.m_Reference, &r.m_Dam, &r.m_Tikei, false);

    const CPen slipPen = SlipPen(reg, word);
    if (f.kind == FigureKind::Straight) {
        dc->SelectObject(slipPen);
        for (const CCompoundLine& line : r.m_StraightResult.slipLines) {
            if (line.GetSize() > 1) {
                line.Draw(v, false);
                break;
            }
        }
        // Where the cover soil is checked: up from the zone's fourth corner to the surface.
        const CDPoint corner = c.GetCurrentDam()->m_Line[CPrmDam::LINE_ZONE].GetPoint(3);
        const CDanmenTikei* terrain = c.GetCurrentCaseDanmen();
        if (corner.IsValid() && terrain != nullptr) {
            const double top = terrain->m_groundLine.GetYmax(corner.x);
            if (IsValidValue(top)) {
                dc->SelectObject(word ? CPen(PS_DASH, 1, kDarkRed) : CPen(PS_DOT, 1, kReportFigurePaintRed));
                v->Line(corner.x, corner.y, corner.x, top);
            }
        }
    }

    if (result && valid) {
        if (slices == nullptr && !f.internal && !f.slice) {
            const CResultShowKey& key = r.m_ShowKey;
            const int meshSide = set == CPrmResult::SET_LOWER ? CPrmResult::SET_LOWER : CPrmResult::SET_UPPER;
            if (key.showContours == 1) {
                dc->SelectObject(black);
                if (const CRepContourArray* lines = r.m_Mesh[meshSide].contours[f.pattern][f.state].get())
                    lines->Draw(v);
            }
            if (key.showNumbers == 1) r.DrawContourNum(v, &reg, meshSide, f.pattern, f.state);
        }
        if (slices == nullptr && pack != nullptr) {
            dc->SelectObject(black);
            r.m_Arc.GetAreaSet(f.internal ? CPrmResult::SET_INTERNAL : set)->Draw(v, &reg);
        }
        if (circle != nullptr) {
            dc->SelectObject(slipPen);
            circle->slipLines[f.pattern].Draw(v, false);
        }
        if (slices != nullptr) {
            dc->SelectObject(black);
            slices->DrawSliceLine(v, &reg);
            if (word) {
                dc->SelectObject(CBrush(BS_NULL, 0));  // hollow: the frame over the slices
                dc->Rectangle(box.left, box.top, box.right, box.bottom);
            }
        }
        if (f.soilTable) c.DrawDosituPropTable(v, &reg, &r.m_Tikei, f.pattern);
    }

    r.m_Calc.m_nShowPattern = oldShown;
    view.m_dTextRate = 1.0;
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    dc->SetBkMode(oldBk);
}
