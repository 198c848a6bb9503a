// The results in the CAD drawing: slip circles, centre areas, contours and safety factors, slices
// and slice information of the shown pattern and state.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/model/CReg.h"
#include "core/stability/CCalcDriver.h"
#include "core/stability/CSliceList.h"
#include "stage/print/CadDrawingBuild.h"

namespace {

constexpr double kCadResultFiguresHalfPi = std::numbers::pi / 2;
// No grid of a centre area has more lines than this; a tiny pitch draws none rather than hang.
constexpr int kMaxGridLines = 10000;

// Keeps p and s inside the pattern and state counts before they index the value and contour
// tables.
bool IsPatternState(int p, int s) {
    return p >= 0 && p < CRepPoint::PATTERN_COUNT && s >= 0 && s < CRepPoint::STATE_COUNT;
}

// The value with the decimals, right-aligned in a field of the width (printf's "%8.3f").
std::wstring Fixed(double value, int decimals, int width = 0) {
    std::wstring text = DoubleToStr(value, decimals);
    // Text longer than the width is kept whole; e.g. if the value prints as "1.500" with width 8,
    // three spaces go in front.
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), L' ');
    return text;
}

// The polar angle of an end of a circular segment on the lower half of its circle.
double LowerAngle(const CQuadCurve& curve, double cx, double r, double x) {
    // An end at the circle's far left or far right gets π or 2π exactly. Any other end takes the
    // curve's angle, shifted back by π/2 and wrapped into the range 0 to 2π.
    if (std::fabs(std::fabs(x - cx) - r) < 1e-13) return x > cx ? 2 * std::numbers::pi : std::numbers::pi;
    double a = curve.GetAngle(x, false) - kCadResultFiguresHalfPi;
    if (a < 0.0) a += 2 * std::numbers::pi;
    return a;
}

}  // namespace

void CCadDrawingBuild::DrawSlipLine(const CCompoundLine& line, bool radiusLines, int pen) {
    const CLayerSetting& row = Row(cadrow::SLIP);
    // With pen -1, the row's second layer id serves as the slip pen and m_pens.radius as the
    // radius pen; any other pen is used for both.
    const int linePen = pen == -1 ? row.m_nLayerID[1] : pen;
    const int radiusPen = pen == -1 ? m_pens.radius : pen;
    // Walks only as far as both the points and their curves reach, one segment per pair of
    // neighbouring points.
    const int n = std::min(line.GetCurves().GetSize(), line.GetSize());
    for (int i = 0; i + 1 < n; ++i) {
        // Layer and pen are set again for each segment because the previous segment's radius lines
        // switch the pen.
        m_sink.SetLayer(row.m_nLayerID[0]);
        m_sink.SetPen(linePen);
        const CDPoint a = line.GetPoint(i), b = line.GetPoint(i + 1);
        if (!a.IsValid() || !b.IsValid()) continue;
        const CQuadCurve* curve = line.GetCurve(i);
        // A missing or non-circular curve is drawn as a straight chord between the two points.
        if (curve == nullptr || curve->kind != CQuadCurve::KIND_CIRCLE) {
            Polyline({{a.x, a.y}, {b.x, b.y}});
            continue;
        }
        double cx = 0.0, cy = 0.0, r = 0.0;
        curve->GetCircleInfo(cx, cy, r);
        const double angleA = LowerAngle(*curve, cx, r, a.x), angleB = LowerAngle(*curve, cx, r, b.x);
        // The smaller end angle is passed as the start, so the start never exceeds the end.
        m_sink.Arc(cx, cy, r, std::min(angleA, angleB), std::max(angleA, angleB));
        m_sink.EndFigure();
        if (radiusLines) {
            m_sink.SetPen(radiusPen);
            Polyline({{cx, cy}, {a.x, a.y}});
            Polyline({{cx, cy}, {b.x, b.y}});
        }
    }
}

void CCadDrawingBuild::DrawSlipCircles() {
    const CPrmResult& result = m_case.m_PrmResult;
    const CResultShowKey& key = result.m_ShowKey;
    const int p = ShownPattern(), s = ShownState();
    if (!IsPatternState(p, s)) return;
    for (int side = CPrmResult::SET_UPPER; side <= CPrmResult::SET_LOWER; ++side) {
        const CRepMesh& mesh = result.m_Mesh[side];
        if ((key.allCircles == 1 || key.allCircles == 2) && (key.side == -1 || key.side == side)) {
            const CRepPointSerial& circles = mesh.lists[p];
            // Walked from the last circle to the first, so earlier entries end up on top. Each pen
            // follows the colour level of the circle's safety factor; an invalid factor or
            // out-of-range level leaves pen -1 and so the row's pens. allCircles 2 adds radius
            // lines.
            for (int i = circles.GetSize() - 1; i >= 0; --i) {
                const CRepPoint* circle = circles.GetAt(i);
                if (circle == nullptr) continue;
                const double fs = circle->values[CRepPoint::VALUE_FS][p][s];
                const int level = IsValidValue(fs) ? key.GetColorLevel(fs) : -1;
                const int pen =
                    level >= 0 && level < CResultShowKey::LEVEL_COUNT ? m_pens.contour[level] : -1;
                DrawSlipLine(circle->slipLines[p], key.allCircles == 2, pen);
            }
        }
        if (const CRepPoint* selected = mesh.GetSelect(p, s)) DrawSlipLine(selected->slipLines[p], true, -1);
    }
}

void CCadDrawingBuild::DrawAreasAndContours() {
    const CPrmResult& result = m_case.m_PrmResult;
    const CResultShowKey& key = result.m_ShowKey;
    const int p = ShownPattern(), s = ShownState();

    if (Row(cadrow::ARC_AREA).m_nOutput != 0) {
        const double t = TextSize(m_reg.m_RefDraw.m_nFontSize);
        for (int side = CPrmArc::SIDE_UPPER; side <= CPrmArc::SIDE_LOWER; ++side) {
            const CArcSet* set = m_case.m_PrmArc.GetCurrentKindRange(side);
            if (set == nullptr || !IsValidValue(set->m_dEndX)) continue;
            const double x1 = set->m_dStartX, x2 = set->m_dEndX, y1 = set->m_dStartY, y2 = set->m_dEndY;
            if (!IsValidValue(x1) || !IsValidValue(y1) || !IsValidValue(y2)) continue;
            UseRow(cadrow::ARC_AREA);
            // The frame closes by repeating the first corner.
            Polyline({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}});
            const double px = set->m_dPitchX, py = set->m_dPitchY;
            if (IsValidValue(px) && px > 0.0) {
                // Grid lines start at the left or bottom edge and stop before the far edge, which
                // the frame already draws; e.g. x1 = 0, x2 = 10 and px = 2.5 give lines at 0, 2.5,
                // 5 and 7.5.
                for (int k = 0; k < kMaxGridLines && x1 + k * px < x2; ++k)
                    Polyline({{x1 + k * px, y1}, {x1 + k * px, y2}});
            }
            if (IsValidValue(py) && py > 0.0) {
                for (int k = 0; k < kMaxGridLines && y1 + k * py < y2; ++k)
                    Polyline({{x1, y1 + k * py}, {x2, y1 + k * py}});
            }
            m_sink.SetPen(m_pens.areaLabel);
            // The side's label sits (t + 1) * m_s above the top edge y2, in its own pen.
            Text(side == CPrmArc::SIDE_UPPER ? L"上流側" : L"下流側", x1, y2 + (t + 1.0) * m_s, t, 0.0,
                 cadalign::LEFT_BOTTOM);
        }
    }

    const bool contours = Row(cadrow::CONTOUR).m_nOutput != 0;
    if (contours && key.showContours == 1 && IsPatternState(p, s)) {
        UseRow(cadrow::CONTOUR);
        for (int side = CPrmResult::SET_UPPER; side <= CPrmResult::SET_LOWER; ++side) {
            const CRepContourArray* list = result.m_Mesh[side].contours[p][s].get();
            if (list == nullptr) continue;
            for (int i = 0; i < list->GetSize(); ++i) {
                const CRepContour* contour = list->GetAt(i);
                // With paint 1, each band is filled with its stored colour. Any other value draws
                // contour lines in the pen of each contour's level, clamped into the level range.
                if (key.paint == 1) {
                    // Each band its own pen without colour, filled with its level's colour.
                    m_sink.SetPen(m_sink.DefinePen(L"D-WORK-CONTOUR", 0, 1, -1, -1));
                    Polyline(*contour, true, static_cast<int>(contour->colour));
                } else {
                    const int level =
                        std::clamp(key.GetColorLevel(contour->level), 0, CResultShowKey::LEVEL_COUNT - 1);
                    m_sink.SetPen(m_pens.contour[level]);
                    Polyline(*contour);
                }
            }
        }
    }
    // The reset sits outside the contour branch, so later figures are unfilled whatever was drawn
    // here.
    m_sink.SetFillColor(-1);

    if (contours && key.showNumbers == 1 && IsPatternState(p, s)) {
        UseRow(cadrow::CONTOUR);
        const double size = TextSize(m_reg.m_RefDraw.m_nFontSizeFs);
        const int decimals = result.m_Rounding.Digit(163);
        for (int side = CPrmResult::SET_UPPER; side <= CPrmResult::SET_LOWER; ++side) {
            const CRepMesh& mesh = result.m_Mesh[side];
            for (int i = 0; i < mesh.centres.GetSize(); ++i) {
                // Each centre writes the safety factor of its typical circle for the shown pattern
                // and state, left-aligned one m_s above the centre.
                const CRepPoint* circle = mesh.centres.GetAt(i)->typical[p][s];
                if (circle == nullptr) continue;
                const double fs = circle->values[CRepPoint::VALUE_FS][p][s];
                if (!IsValidValue(fs) || !circle->centre.IsValid()) continue;
                Text(DoubleToStr(fs, decimals), circle->centre.x, circle->centre.y + m_s, size, 0.0,
                     cadalign::LEFT_BOTTOM);
            }
        }
    }
}

bool CCadDrawingBuild::CutSlices(int side, CCalcDriver& driver, CSliceList*& list) {
    // list is cleared first, so it is null on every false return.
    list = nullptr;
    const int p = ShownPattern(), s = ShownState();
    if (!IsPatternState(p, s)) return false;
    const CPrmResult& result = m_case.m_PrmResult;
    const CRepPoint* selected = result.m_Mesh[side].GetSelect(p, s);
    if (selected == nullptr) return false;
    // The results keep only the circle: its slices are cut again as the run cut them.
    driver.SetData(&result, &selected->slipLines[p], side, selected->centre, 0);
    // The slices are cut, then fetched, then KeisanFs runs on the same pattern and state. Callers
    // keep driver in the same scope while they read list.
    driver.CreateSliceList(p, s);
    list = driver.GetSliceList(p, s);
    if (list == nullptr) return false;
    driver.KeisanFs(p, s);
    return true;
}

void CCadDrawingBuild::DrawSliceFigures() {
    if (Row(cadrow::SLICE_UP).m_nOutput == 0 && Row(cadrow::SLICE_DOWN).m_nOutput == 0) return;
    const double size = TextSize(m_reg.m_RefDraw.m_nFontSizeFs);
    for (int side = CPrmResult::SET_UPPER; side <= CPrmResult::SET_LOWER; ++side) {
        const int row = side == CPrmResult::SET_UPPER ? cadrow::SLICE_UP : cadrow::SLICE_DOWN;
        if (Row(row).m_nOutput == 0) continue;
        CCalcDriver driver;
        CSliceList* list = nullptr;
        if (!CutSlices(side, driver, list)) continue;
        UseRow(row);
        auto boundary = [this](double x, double top, double base) {
            if (IsValidValue(x) && IsValidValue(top) && IsValidValue(base)) Polyline({{x, top}, {x, base}});
        };
        for (int i = 0; i < list->GetSliceSize(); ++i) {
            const CSlicePosition& pos = list->GetSlice(i)->m_Position;
            // The first slice also gets its left edge; every later left edge is the previous
            // slice's right edge, so n slices give n + 1 lines.
            if (i == 0) boundary(pos.m_dLeftX, pos.m_dGroundLeft, pos.m_dSlipLeft);
            boundary(pos.m_dRightX, pos.m_dGroundRight, pos.m_dSlipRight);
        }
        // Slice numbers are written only when the first slice-info flag is set. They count from 1
        // and are centred above the ground at each slice's middle.
        if (m_reg.m_RefDraw.m_nSliceInfo[0] == 0) continue;
        for (int i = 0; i < list->GetSliceSize(); ++i) {
            const CSlicePosition& pos = list->GetSlice(i)->m_Position;
            const double x = (pos.m_dLeftX + pos.m_dRightX) / 2;
            if (!IsValidValue(pos.m_dLeftX) || !IsValidValue(pos.m_dRightX) ||
                !IsValidValue(pos.m_dGroundMiddle))
                continue;
            Text(std::to_wstring(i + 1), x, pos.m_dGroundMiddle, size, 0.0, cadalign::CENTRE_BOTTOM);
        }
    }
}

void CCadDrawingBuild::DrawSliceInfo() {
    const CPrmResult& result = m_case.m_PrmResult;
    const int* info = m_reg.m_RefDraw.m_nSliceInfo;
    const double size = TextSize(m_reg.m_RefDraw.m_nFontSizeFs);
    // o is the height of one text line in drawing units, and it spaces every stack below.
    const double o = size * m_s;
    const int p = ShownPattern();
    auto text = [&](const std::wstring& s, double x, double y) {
        Text(s, x, y, size, 0.0, cadalign::LEFT_TOP);
    };
    for (int side = CPrmResult::SET_UPPER; side <= CPrmResult::SET_LOWER; ++side) {
        const int row = side == CPrmResult::SET_UPPER ? cadrow::SLICE_INFO_UP : cadrow::SLICE_INFO_DOWN;
        if (Row(row).m_nOutput == 0) continue;
        CCalcDriver driver;
        CSliceList* list = nullptr;
        if (!CutSlices(side, driver, list)) continue;
        // submerged adds the primed unit weights and weights. pore adds U only when flag 10 is set
        // and the pattern passes IsComplete.
        const bool submerged = result.m_Reference.IsWdashNeed(p, side, result.m_Calc.m_nDownWeight);
        const bool pore = info[10] != 0 && result.m_Reference.IsComplete(p);
        const int count = list->GetSliceSize();
        for (int i = 0; i < count; ++i) {
            const CSlice* slice = list->GetSlice(i);
            const CSlicePosition& pos = slice->m_Position;
            UseRow(row);
            // Flag 4 writes X and Y at every height the list holds at each slice's left edge, and
            // at the last slice's right edge. Inner columns pad to 8 characters while the last
            // column uses a single space, and each Y sits one line below its X.
            if (info[4] != 0) {
                auto column = [&](double x, bool last) {
                    const CSliceHeight* c = IsValidValue(x) ? list->GetAltitudeFromPos(x) : nullptr;
                    if (c == nullptr) return;
                    for (int k = 0; k < c->GetSize(); ++k) {
                        const double y = c->GetAt(k)->value;
                        if (!IsValidValue(y)) continue;
                        text(L"X" + (last ? L" " + Fixed(x, 3) : Fixed(x, 3, 8)), x, y);
                        text(L"Y" + (last ? L" " + Fixed(y, 3) : Fixed(y, 3, 8)), x, y - o);
                    }
                };
                column(pos.m_dLeftX, false);
                if (i == count - 1) column(pos.m_dRightX, true);
            }
            // Flag 5 marks detail centres with circles of radius 0.05 and the slice centre with
            // one of radius 0.1.
            if (info[5] != 0) {
                for (int k = 0; k < slice->GetDetailSize(); ++k) {
                    const CDPoint& at = slice->GetDetail(k)->m_Center;
                    if (at.IsValid()) {
                        m_sink.Circle(at.x, at.y, 0.05);
                        m_sink.EndFigure();
                    }
                }
                if (slice->m_Center.IsValid()) {
                    m_sink.Circle(slice->m_Center.x, slice->m_Center.y, 0.1);
                    m_sink.EndFigure();
                }
            }
            // n ends as the line count of the slice's last detail, which sets how far below the
            // slip line the slice values start.
            int n = 0;
            for (int k = 0; k < slice->GetDetailSize(); ++k) {
                const CSliceDetail* detail = slice->GetDetail(k);
                std::vector<std::wstring> lines;
                if (info[1] != 0) lines.push_back(L"A " + Fixed(detail->m_dA, 2));
                if (info[2] != 0) {
                    lines.push_back(L"γ" + Fixed(detail->m_dGammaW, 2));
                    if (submerged) lines.push_back(L"γ'" + Fixed(detail->m_dGammaWDash, 2));
                }
                if (info[3] != 0) {
                    lines.push_back(L"W " + Fixed(detail->m_dW, 2));
                    if (submerged) lines.push_back(L"W'" + Fixed(detail->m_dWDash, 2));
                }
                if (detail->m_Center.IsValid()) {
                    // The lines stack downward from the detail centre, the first a quarter line
                    // below it.
                    for (size_t j = 0; j < lines.size(); ++j)
                        text(lines[j], detail->m_Center.x,
                             detail->m_Center.y - (static_cast<double>(j) + 0.25) * o);
                }
                n = static_cast<int>(lines.size());
            }

            std::vector<std::wstring> values;
            if (info[6] != 0) values.push_back(L"C " + Fixed(slice->m_dC, 3));
            if (info[7] != 0) values.push_back(L"φ" + Fixed(slice->m_dPhi, 4));
            if (info[8] != 0) values.push_back(L"α" + Fixed(slice->m_dAlpha, 3));
            if (info[9] != 0) values.push_back(L"L " + Fixed(slice->m_dL, 3));
            if (pore) values.push_back(L"U " + Fixed(slice->m_dU, 2));
            const double x = slice->m_Center.x;
            const double y = list->m_pSlipLine != nullptr && IsValidValue(x)
                                 ? list->m_pSlipLine->GetY(x, false)
                                 : UNDEF_VALUE;
            // Nothing is written for a slice with no values or with no slip-line height at its
            // centre.
            if (values.empty() || !IsValidValue(x) || !IsValidValue(y)) continue;
            // Upper-side values go 1.5 o right of x and lower-side values 5.5 o left of x, from g
            // * o / 2 * f.
            const double f = side == CPrmResult::SET_UPPER ? 1.0 : -1.0;
            const double g = side == CPrmResult::SET_UPPER ? 3.0 : 11.0;
            const int k = static_cast<int>(values.size());
            for (int j = 0; j < k; ++j)
                text(values[static_cast<size_t>(j)], x + g * (o / 2) * f, y - (n + j + 1) * o);
            // Example: k = 3 and n = 2 put the values at y - 3o, y - 4o and y - 5o, and the
            // leader's foot at y - 6o. The leader leaves the slip point, drops to x ± o and runs
            // out to x ± 5.5 o.
            const double ly = y - (k + n + 1) * o;
            Polyline({{x, y}, {x + o * f, ly}, {x + 5.5 * o * f, ly}});
        }
    }
}
