// The section of the CAD drawing: soil blocks and names, terrain, strata boundaries, water lines,
// loads, countermeasures and the body's dimension lines.
#include <cmath>
#include <string>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/geometry/CDimensionLine.h"
#include "core/model/CReg.h"
#include "stage/print/CadDrawingBuild.h"

namespace {

// Loads stand this many paper millimetres above the ground, with strokes of the same length.
constexpr double kLoadRise = 2.5;
constexpr double kCadModelFiguresHalfPi = 1.57079632679489661923;

}  // namespace

// Draws the filled block outlines first, then names, ground line and boundaries over them. The
// fill is reset right after the blocks so that later polylines are unfilled, and this reset
// happens even when there is no terrain, just before the early return.
void CCadDrawingBuild::DrawSection() {
    const CDanmenTikei* terrain = m_case.GetCurrentCaseDanmen();
    const bool simple = m_case.m_PrmReference.m_nTerrainModel == CPrmReference::MODEL_SIMPLE;
    // With no terrain the block count is zero, so the block loops are skipped without touching the
    // null pointer.
    const int blocks = terrain != nullptr ? terrain->m_blocks.GetSize() : 0;
    if (blocks > 0 && UseRow(cadrow::BLOCK)) {
        for (int i = 0; i < blocks; ++i) {
            const CSpBlock* block = terrain->m_blocks.GetAt(i);
            Polyline(block->m_outline, true, block->m_prop.m_color);
        }
    }
    m_sink.SetFillColor(-1);
    if (terrain == nullptr) return;

    if (blocks > 0 && UseRow(cadrow::SOIL)) {
        const double size = TextSize(m_reg.m_RefDraw.m_nFontSize);
        for (int i = 0; i < blocks; ++i) {
            const CSpBlock* block = terrain->m_blocks.GetAt(i);
            CDPoint at = block->GetInnerPoint();
            // The stored inner point is used when it is valid. Only the simple terrain model falls
            // back to computing one, on a copy of the block so that the terrain is left unchanged.
            // A block that still has no valid point gets no name.
            if (!at.IsValid() && simple) at = CSpBlock(*block).CalcInnerPoint();
            if (!at.IsValid()) continue;
            Text(block->m_prop.m_name, at.x, at.y, size, 0.0, cadalign::CENTRE_MIDDLE);
        }
    }

    // The ground line is drawn even when there are no blocks.
    if (UseRow(cadrow::TERRAIN)) Polyline(terrain->m_groundLine);

    if (UseRow(cadrow::BOUNDARY)) {
        if (simple) {
            // The block outlines with every shared edge drawn once.
            CDPolyArray outlines;
            for (int i = 0; i < blocks; ++i) {
                // Each outline as a ring, so that it has no loose ends to be dropped.
                CDPoly* ring = outlines.AddNew(&terrain->m_blocks.GetAt(i)->m_outline);
                // Example: a square A, B, C, D becomes A, B, C, D, A; outlines of two points or
                // fewer, or already closed, are left as they are.
                if (ring->GetSize() > 2 && !(ring->GetStartPoint() == ring->GetEndPoint()))
                    ring->AddNew(ring->GetStartPoint());
            }
            if (outlines.GetSize() > 0) {
                // These steps run only when at least one outline exists. MakeKukan hands back a
                // new array owned by pieces and released when this block ends, and null entries in
                // it are skipped when drawing.
                outlines.EraseSameSection();
                outlines.InsCrossPoint();
                std::unique_ptr<CDPolyArray> pieces = outlines.MakeKukan();
                pieces->DeleteSamePoly();
                for (int i = 0; i < pieces->GetSize(); ++i)
                    if (const CDPoly* piece = pieces->GetAt(i)) Polyline(*piece);
            }
        } else {
            // Other terrain models draw the stored strata lines as they are, instead of deriving
            // boundaries from the block outlines.
            for (int i = 0; i < terrain->m_strata.GetSize(); ++i)
                Polyline(terrain->m_strata.GetAt(i)->m_line);
        }
        // Wall lines are drawn in every terrain model, each as a straight two-point segment; a
        // wall with either end invalid is left out.
        for (int i = 0; i < terrain->m_wallLines.GetSize(); ++i) {
            const CDLine wall = terrain->m_wallLines.GetLine(i);
            const CDPoint a = wall.GetStartPoint(), b = wall.GetEndPoint();
            if (a.IsValid() && b.IsValid()) Polyline({{a.x, a.y}, {b.x, b.y}});
        }
    }
}

// Water lines, then loads, then countermeasures; each method checks its own rows, so any of them
// may draw nothing.
void CCadDrawingBuild::DrawWaterLoadsMeasures() {
    DrawWaterLines();
    DrawLoads();
    DrawMeasures();
}

void CCadDrawingBuild::DrawWaterLines() {
    if (!UseRow(cadrow::WATER)) return;
    const CPrmDam* body = m_case.GetCurrentDam();
    const CDanmenTikei* terrain = m_case.GetCurrentCaseDanmen();
    const CPrmCalc& calc = m_case.m_PrmCalc;
    const int standard = m_case.m_PrmReference.m_nStandard;
    const int p = ShownPattern();
    // The pattern and the soak line both come from the calculation settings for the current
    // standard and the shown pattern. If either is missing, this row draws nothing at all, not
    // even the surface or drawdown lines.
    const CALCPATTERN* pattern = calc.GetPattern(standard, p);
    const CDPolyString* line = calc.GetSoakLine(standard, p);
    if (pattern == nullptr || line == nullptr) return;
    if (line->GetSize() > 0) Polyline(*line);

    if (calc.m_nWaterShow != 0 && body->m_nType == CPrmDam::TYPE_FACEBLOCK) {
        // The surface is drawn only for face-block bodies with water display on, and only if the
        // pattern's water level differs from the height of the soak line's left end. With an empty
        // soak line that height is UNDEF_VALUE, so the surface is drawn unless the level is
        // UNDEF_VALUE too.
        const double left = line->GetSize() > 0 ? line->Left().y : UNDEF_VALUE;
        if (!(std::fabs(pattern->m_dWaterLevel - left) < 1e-13)) {
            CDPoly surface;
            CPrmCalc::GetWaterSurfaceLine(pattern, terrain, body, surface);
            if (surface.GetSize() > 0) Polyline(surface);
        }
    }

    // The drawdown pattern is index 3 under the reservoir standard and 5 under the fill-dam
    // standard; other standards get -1.
    const int drawdown = standard == CPrmReference::STANDARD_RESERVOIR ? 3
                         : standard == CPrmReference::STANDARD_FILLDAM ? 5
                                                                       : -1;
    if (p == drawdown && IsValidValue(pattern->m_dWaterLevel) && line->GetSize() > 0) {
        CDPoly dive;
        CPrmCalc::GetDiveDotLine(pattern, line, dive);
        if (dive.GetSize() > 0) {
            // Row 5's own colour and width, even when the row shares another row's layer.
            m_sink.SetPen(m_pens.water);
            // Only the leftmost and rightmost points of the dive line are joined, as one straight
            // segment.
            const CDPoint a = dive.Left(), b = dive.Right();
            Polyline({{a.x, a.y}, {b.x, b.y}});
        }
    }
}

// Each load of the shown pattern is drawn raised by d above its own line, with vertical strokes
// from the raised line down to the load line itself. Empty or invalid load lines are skipped.
void CCadDrawingBuild::DrawLoads() {
    if (Row(cadrow::LOAD).m_nOutput == 0) return;
    const CDanmenTikei* terrain = m_case.GetCurrentCaseDanmen();
    if (terrain == nullptr) return;
    const int standard = m_case.m_PrmReference.m_nStandard;
    // The rise and the stroke length are the same value, e.g. m_s = 0.2 gives d = 0.5 drawing
    // units.
    const double d = kLoadRise * m_s;
    for (const CSpLoad& load : terrain->m_loads) {
        if (load.m_line.GetSize() == 0 || !load.m_line.IsValid()) continue;
        if (!load.m_load.IsPatternLoad(standard, ShownPattern())) continue;
        // UseRow runs only after a load passes both filters. Its result is not needed, because the
        // row's output was already checked on entry.
        UseRow(cadrow::LOAD);
        CDPoly raised(load.m_line);
        raised.Move(0.0, d);
        Polyline(raised);
        double xmin = 0.0, xmax = 0.0;
        load.m_line.GetRangeX(xmin, xmax);
        auto stroke = [&](double x) {
            // A stroke is skipped wherever the raised line has no valid height at x.
            const double y = raised.GetY(x);
            if (IsValidValue(y)) Polyline({{x, y}, {x, y - d}});
        };
        // Counted rather than summed, so that the strokes don't drift; a load far longer than any
        // section is not stroked at all rather than endlessly.
        const double count = std::floor((xmax - 1e-9 - xmin) / d);
        // Example: xmin = 0, xmax = 2 and d = 0.5 give count = floor(3.999...) = 3, so strokes
        // fall at 0, 0.5, 1 and 1.5, then at xmax. The 1e-9 keeps an exact multiple from stroking
        // xmax twice. If d is zero the quotient is infinite or NaN, and the checks skip the loop.
        if (count >= 0.0 && count < 1e6) {
            for (int i = 0; i <= static_cast<int>(count); ++i)
                stroke(xmin + i * d);
        }
        // The far end is stroked in every case, so a load shorter than 1e-9 still gets one stroke.
        stroke(xmax);
    }
}

void CCadDrawingBuild::DrawMeasures() {
    const bool shapes = Row(cadrow::MEASURE).m_nOutput != 0;
    const bool texts = Row(cadrow::MEASURE_TEXT).m_nOutput != 0;
    // Returns only when none of the three measure rows outputs; otherwise the measure row is taken
    // up front, before any figure.
    if (!shapes && !texts && Row(cadrow::MEASURE_FLAG).m_nOutput == 0) return;
    UseRow(cadrow::MEASURE);
    const CPrmResult& result = m_case.m_PrmResult;
    const double size = TextSize(m_reg.m_RefDraw.m_nFontSize);

    if (result.m_Dam.m_nType == CPrmDam::TYPE_SHEET && UseRow(cadrow::MEASURE))
        Polyline(result.m_Dam.m_Line[CPrmDam::LINE_SHEET]);

    if (m_case.m_PrmBank.IsCalc()) {
        CSpBlockArray blocks;
        m_case.GetCurrentPolygonList(&blocks);
        for (int i = 0; i < blocks.GetSize(); ++i) {
            const CSpBlock* block = blocks.GetAt(i);
            // Only blocks whose id contains MORIDO are drawn, each filled in its own colour, and
            // the fill is reset after the loop.
            if (block->m_prop.m_id.find(L"MORIDO") == std::wstring::npos) continue;
            if (UseRow(cadrow::MEASURE)) Polyline(block->m_outline, true, block->m_prop.m_color);
        }
        m_sink.SetFillColor(-1);
    }

    if (m_case.m_PrmSoilImprove.IsCalc()) {
        const CSpBlockArray& regions = m_case.m_PrmSoilImprove.m_Regions;
        for (int i = 0; i < regions.GetSize(); ++i) {
            const CSpBlock* region = regions.GetAt(i);
            if (UseRow(cadrow::MEASURE)) Polyline(region->m_outline, true, region->m_prop.m_color);
            if (UseRow(cadrow::MEASURE_TEXT)) {
                CDPoint at = region->GetInnerPoint();
                // Unlike the section names, regions fall back to a computed inner point in every
                // terrain model.
                if (!at.IsValid()) at = CSpBlock(*region).CalcInnerPoint();
                if (at.IsValid()) Text(region->m_prop.m_name, at.x, at.y, size, 0.0, cadalign::CENTRE_MIDDLE);
            }
        }
        m_sink.SetFillColor(-1);
    }

    if (m_case.m_PrmGeotext.IsCalc()) {
        CGeotextArray sheets(false);
        m_case.m_PrmGeotext.m_Areas.GetFullAreaGeotext(&sheets);
        // The label stands an eighth of size * m_s beyond the sheet's end.
        const double away = size * m_s / 8.0;
        for (int i = 0; i < sheets.GetSize(); ++i) {
            const CGeotext* sheet = sheets.GetAt(i);
            // A sheet without length keeps its number but draws nothing.
            if (!IsValidValue(sheet->m_dLength) || sheet->m_dLength == 0.0) continue;
            const CDPoint a = sheet->m_StartPoint, b = sheet->m_EndPoint;
            if (!a.IsValid() || !b.IsValid()) continue;
            if (UseRow(cadrow::MEASURE)) Polyline({{a.x, a.y}, {b.x, b.y}});
            if (UseRow(cadrow::MEASURE_TEXT)) {
                // The number goes past the end b, on the side away from a. It is left-aligned
                // right of b when the sheet runs rightwards, and right-aligned left of b
                // otherwise, vertical sheets included.
                const bool right = b.x > a.x;
                Text(std::to_wstring(i + 1), b.x + (right ? away : -away), b.y, size, 0.0,
                     right ? cadalign::LEFT_MIDDLE : cadalign::RIGHT_MIDDLE);
            }
        }
    }
}

void CCadDrawingBuild::DrawDimensions() {
    // Dimensions are drawn only when the results record the simple terrain model.
    if (m_case.m_PrmResult.m_Reference.m_nTerrainModel != CPrmReference::MODEL_SIMPLE) return;
    if (!UseRow(cadrow::DIMENSION)) return;
    const CPrmDam& body = m_case.m_PrmDam;
    // The Prepare calls receive a copy of the settings rather than m_reg itself.
    CReg reg(m_reg);
    CDimensionArray dims;
    // Fills dims for the body's type; any other type returns false and nothing is drawn.
    auto prepare = [&] {
        switch (body.m_nType) {
            case CPrmDam::TYPE_UNIFORM:
                body.PrepareUniform(&m_case.m_ViewInfo, &reg, &m_case.m_Danmen, &dims);
                return true;
            case CPrmDam::TYPE_SLOPE:
            case CPrmDam::TYPE_CENTER:
                body.PrepareSlopeCenter(&m_case.m_ViewInfo, &reg, &m_case.m_Danmen, &dims);
                return true;
            case CPrmDam::TYPE_FACEBLOCK:
                body.PrepareFaceBlock(&m_case.m_ViewInfo, &reg, &m_case.m_Danmen, &dims);
                return true;
            default:
                return false;
        }
    };
    if (!prepare()) return;
    const double size = TextSize(m_reg.m_RefDraw.m_nFontSize);
    for (int i = 0; i < dims.GetSize(); ++i) {
        const CDimensionLine& item = *dims.GetAt(i);
        // Skips items with an invalid base, with a length that is zero, negative or NaN, or not
        // flagged for a line.
        if (!item.m_ptBase.IsValid() || !(item.m_dLength > 0.0) || !item.m_bDrawLine) continue;
        // g is the unit vector along the measured edge and f is its unit normal. c and d are the
        // edge's ends, half the length either side of the base. a and b are those ends pushed out
        // along +f, and a2 and b2 are pushed along -f.
        const CDPoint g(std::cos(item.m_dAngle), std::sin(item.m_dAngle));
        const CDPoint f(std::cos(item.m_dAngle + kCadModelFiguresHalfPi),
                        std::sin(item.m_dAngle + kCadModelFiguresHalfPi));
        const double half = item.m_dLength / 2;
        const CadPoint d{item.m_ptBase.x + g.x * half, item.m_ptBase.y + g.y * half};
        const CadPoint c{item.m_ptBase.x - g.x * half, item.m_ptBase.y - g.y * half};
        const CadPoint a{c.x + f.x * item.m_dExt1Plus, c.y + f.y * item.m_dExt1Plus};
        const CadPoint a2{c.x - f.x * item.m_dExt1Minus, c.y - f.y * item.m_dExt1Minus};
        const CadPoint b{d.x + f.x * item.m_dExt2Plus, d.y + f.y * item.m_dExt2Plus};
        const CadPoint b2{d.x - f.x * item.m_dExt2Minus, d.y - f.y * item.m_dExt2Minus};
        // The dimension line runs along the extension ends nearer the measured edge.
        const bool swap =
            std::fabs(a.y - d.y) > std::fabs(a2.y - d.y) && std::fabs(a.y - a2.y) > std::fabs(a.x - a2.x);
        // Example: angle 0, base (0,0), length 4, Ext1Plus 1 and Ext1Minus 0.5 give c = (-2,0), a
        // = (-2,1) and a2 = (-2,-0.5). Then |a.y - d.y| = 1 > 0.5 and |a.y - a2.y| = 1.5 > 0, so
        // swap holds and a2, b2 become the first pair of points.
        const CadPoint points[4] = {swap ? a2 : a, swap ? b2 : b, swap ? a : a2, swap ? b : b2};
        m_sink.Dimension(points, 2, 3, 67, 1.0, 2.0, 2.0 * item.m_dArrow, 10.0, size);
        // Each dimension is closed as a figure of its own.
        m_sink.EndFigure();
    }

    if (!prepare()) return;
    for (int i = 0; i < dims.GetSize(); ++i) {
        const CDimensionLine& item = *dims.GetAt(i);
        // Slope-ratio texts sit on the base point along the dimension's angle, the first above it
        // and the second below it.
        if (!item.m_ptBase.IsValid()) continue;
        // Only the slope ratios are written; lengths come with the dimensions.
        if (item.m_strText1.find(L':') != std::wstring::npos)
            Text(item.m_strText1, item.m_ptBase.x, item.m_ptBase.y, size, item.m_dAngle,
                 cadalign::CENTRE_BOTTOM);
        if (item.m_strText2.find(L':') != std::wstring::npos)
            Text(item.m_strText2, item.m_ptBase.x, item.m_ptBase.y, size, item.m_dAngle,
                 cadalign::CENTRE_TOP);
    }
}
