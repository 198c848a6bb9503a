// The seepage line of the bentonite-sheet body. The sheet stands as a virtual inclined zone of
// permeability kvc; downstream of it the line follows the bentonite curve, the sheet parabola
// (the flow under the sheet through the foundation) plus the factor f times the rise of the
// zone parabola. Also the rapid-drawdown line of such a body.
#include <algorithm>
#include <cmath>

#include "core/base/Angles.h"
#include "core/embankment/CPrmDam.h"
#include "core/geometry/Crossings.h"
#include "core/geometry/CurveCrossings.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmReference.h"
#include "core/model/SystemManage.h"
#include "core/seepage/CPrmCalc.h"
#include "core/seepage/SoakZoneFlow.h"

namespace {

bool SoakBentonitePositive(double v) {
    return IsValidValue(v) && v > 0.0;
}

bool Finite(double v) {
    return std::isfinite(v) && IsValidValue(v);
}

CQuadCurve BasicParabola(const CDPoint& vertex, double twoP) {
    CQuadCurve curve;
    curve.SetParabolaX(twoP, vertex.x, vertex.y, false, 1);
    return curve;
}

// Where the curve, above the level at x1 and below it at x2, falls through it: halved on the sign
// of the difference, so a curve that bends between the two ends cannot mislead it.
CDPoint SoakBentoniteLevelCrossing(const CQuadCurveBentonite& curve, double x1, double x2, double level) {
    const double y2 = curve.GetY(x2, true);
    if (!IsValidValue(y2) || !(y2 < level) || !(x1 < x2)) return CDPoint();
    double above = x1, below = x2;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (above + below);
        if (mid == above || mid == below) break;
        const double y = curve.GetY(mid, true);
        if (!IsValidValue(y)) return CDPoint();
        (y > level ? above : below) = mid;
    }
    return CDPoint(0.5 * (above + below), level, 0);
}

// Whether the point lies on the polyline.
bool SoakBentoniteOnLine(const CDPoly& line, const CDPoint& p) {
    int at = 0;
    double distance = UNDEF_VALUE;
    line.GetNearPoint(p, at, distance);
    return IsValidValue(distance) && distance < 1e-6;
}
}  // namespace

bool CPrmCalc::CreateSoakBentonite(const CPrmReference* reference, CALCPATTERN* pattern, const CPrmDam* dam,
                                   const CDanmenTikei* terrain, CCompoundLine& line, double kvc, double kr) {
    line.Init();
    if (pattern == nullptr) return false;
    tagSHEETFACTOR& factor = pattern->m_Factor;
    factor.Init();
    if (RefuseZonePermeability(pattern, kvc, kr)) {
        pattern->m_SheetCurve.Init();
        return false;
    }
    if (IsValidValue(kvc) && IsValidValue(kr) && kr / kvc < 10.0) {
        pattern->m_SheetCurve.Init();
        return CreateSoakUniform(reference, pattern, dam, terrain, line, kvc);
    }
    PRINTPATTERN& print = pattern->m_Print;
    print.InitPoint();
    MarkSoakFailed(pattern, false);
    if (reference == nullptr || dam == nullptr || terrain == nullptr) return false;
    const CRounding rounding = SystemManage::GetRounding();
    const int standard = reference->m_nStandard;
    const CDPoly ground = GetGroundLeftToRight(terrain);
    const CDPoint lg = ground.Left();
    const CDPoly& downLine = GetDownstreamLine(dam);
    const CDPoly& upFace = dam->m_Line[CPrmDam::LINE_UPSLOPE];
    const CDPoly& zone = dam->m_Line[CPrmDam::LINE_ZONE];
    const CDPoly& sheet = dam->m_Line[CPrmDam::LINE_SHEET];
    const double kf = pattern->m_dKf;

    // 1 to 3.
    if (terrain->m_blocks.GetSize() == 0 || !IsValidValue(kvc) || !IsValidValue(kr) ||
        !SoakBentonitePositive(kf) || zone.GetSize() <= 4)
        return false;
    const double H = pattern->m_dWaterLevel;
    const double sheetL = dam->m_Sheet.dVal[0];
    if (m_nPointKOption == 1 && !m_PointK.IsValid()) return false;
    if (!IsValidValue(sheetL) || !IsValidValue(H)) return false;
    CDPoint right, focus;
    bool focusAtWater = false;
    if (!GetSoakEnds(H, ground, downLine, right, focus, focusAtWater)) return false;
    SoakZoneFlow z;
    const int built =
        z.Build(upFace, zone, dam->m_Zone.Bd2, H, lg.x, right.x, m_nEFOption, m_dPointCLimit, kvc, rounding);
    if (z.arc.IsCurve()) {
        pattern->m_Line1.AddData(z.arcRight, z.arc, 0);
        pattern->m_Line1.AddData(z.V, 0);
    }
    if (built != SoakZoneFlow::OK) return false;

    // 4 to 6: the factor of the bentonite curve and the flow under the sheet.
    line.AddData(CDPoint(lg.x, H), 0);
    line.AddData(z.inflow, 512);
    const double s = rounding.Round(std::log10(kr / kvc), RoundCode::Decimals(4));
    int kind = 0;
    if (std::fabs(s - 2.0) <= 1e-13)
        kind = 1;
    else if (s - 2.0 > 1e-13)
        kind = 2;
    const double f = kind == 0   ? std::pow(0.057 * s + 0.431, 2.0 - s)
                     : kind == 1 ? 1.0
                                 : std::pow(0.448 - 0.026 * s, 2.0 - s);
    const double kvcM = kvc / 100.0, krM = kr / 100.0, kfM = kf / 100.0;
    const double Bd = z.Bd;
    const double hw = z.h1;
    const double R =
        std::pow(std::fabs(std::log10(kvcM)), 2.82) /
        (std::pow(std::fabs(std::log10(krM)), 2.16) * std::pow(std::fabs(std::log10(kfM)), 2.35));
    const double hc = std::min(dam->m_Sheet.dVal[3], hw / 2.0);
    const double kL = sheetL / ((sheetL - Bd) / kfM + Bd / kvcM);
    const double kavg = ((hw / 2.0 - hc) * kfM + kL * hc) / (hw / 2.0);
    const double qf = kavg * hw * hw / (2.0 * sheetL);
    const double yf = rounding.Round(qf * R / krM, RoundCode::SEEPAGE_HEIGHT);

    bool ok = false;
    [&] {
        // 7, 8: the discharge line and both parabolas.
        if (downLine.GetSize() < 2) return;
        CDPoly discharge;
        if (m_nFocusOption != 0) {
            const double theta = -m_dFocusAngle / kRadianToDegree;
            discharge.LineToPoly(CDLine(focus - CDPoint(std::cos(theta), std::sin(theta)) * 100.0, focus));
        } else if (focusAtWater) {
            discharge.LineToPoly(downLine.GetLine(focus));
        } else {
            const int last = downLine.GetSize() - 1;
            discharge.LineToPoly(CDLine(downLine.GetPoint(last), downLine.GetPoint(last - 1)));
        }
        const double y0 = rounding.Round(standard == 2 ? z.h2 * kvc / kr : z.q / kr, RoundCode::SLICE_WIDTH);
        if (!Finite(y0) || !Finite(yf) || !Finite(f)) return;
        const CDPoint F(focus.x, focus.y, 0);
        const CQuadCurve zoneParabola = BasicParabola(CDPoint(F.x + y0 / 2.0, F.y), 2.0 * y0);
        const CQuadCurve sheetParabola = BasicParabola(CDPoint(F.x + yf / 2.0, F.y), 2.0 * yf);
        CQuadCurveBentonite& curve = pattern->m_SheetCurve;
        curve.SetParam(&zoneParabola, &sheetParabola, f, F);
        // A connection left from an earlier build would cut the curve short while it is searched.
        curve.startPoint = CDPoint();

        // 9: from the water level on the sheet down to the bentonite curve.
        const double xs = sheet.GetX(H);
        if (F.y - z.C.y > 1e-13) {
            if (IsValidValue(xs)) line.AddData(CDPoint(xs, H, 0), 2);
            line.AddData(CDPoint(right.x, H, 0), 0);
            return;
        }
        if (IsValidValue(xs)) line.AddData(CDPoint(xs, H, 0), 2);
        CDPoint join;
        // A leaky sheet over a tight body can put the curve above the reservoir where the surface
        // meets the sheet; no water rises above its source, so the line keeps the level until the
        // curve falls to it, and joins it there.
        const double atSheet = IsValidValue(xs) ? curve.GetY(xs, true) : UNDEF_VALUE;
        if (IsValidValue(atSheet) && atSheet - H > 1e-13) {
            join = SoakBentoniteLevelCrossing(curve, xs, F.x, H);
        } else if (m_nSheetJoin == 1) {
            if (IsValidValue(xs)) join = CDPoint(xs, curve.GetY(xs, true), 0);
        } else {
            join = curve.CrossPoint(&sheet);
            if (join.IsValid()) {
                CDPoly piece;
                if (IsValidValue(xs)) sheet.CutPoly(CDPoint(xs, H), join, &piece);
                if (piece.GetSize() > 0 && piece.GetStartPoint() != CDPoint(xs, H)) piece.Reverse();
                for (int i = 1; i + 1 < piece.GetSize(); ++i)
                    line.AddData(CDPoint(piece.GetPoint(i).x, piece.GetPoint(i).y, 0), 0);
            }
        }
        if (!join.IsValid()) return;
        join.flag = 0;
        line.AddData(join, 1024);
        curve.startPoint = join;

        // 10: out through the discharge face to the focus and along the ground.
        CDPoly meets;
        CrossPointAry(&discharge, &curve, &meets, 0);
        if (m_nFocusOption != 0) {
            // The curve never reaches the given discharge face: the line has no end in the body.
            if (meets.GetSize() == 0) return;
            line.AddData(F, 7);
            AddDownstreamGround(line, ground, F, right);
            ok = true;
            return;
        }
        if (meets.GetSize() > 0) {
            line.AddData(F, 7);
        } else {
            CDPoly hits;
            CrossPointAry(&ground, &curve, &hits, 0);
            hits.SortArrayX(true);
            double after = line.GetEndPoint().x;
            for (int i = 0; i < hits.GetSize(); ++i) {
                if (hits.GetPoint(i).x >= line.GetEndPoint().x) {
                    line.AddData(CDPoint(hits.GetPoint(i).x, hits.GetPoint(i).y, 0), 0);
                    after = hits.GetPoint(i).x;
                    break;
                }
            }
            if (F.x > after) line.AddData(F, 7);
        }
        AddDownstreamGround(line, ground, line.GetEndPoint(), right);
        ok = true;
    }();

    // 11: the zone's quantities, y0, k and the focus for the report sheets.
    z.Store(print);
    print.m_dValue[PRINTPATTERN::V_ZONE_Y0] =
        rounding.Round(standard == 2 ? z.h2 * kvc / kr : z.q / kr, RoundCode::SLICE_WIDTH);
    print.m_dValue[PRINTPATTERN::V_K1] = kvc;
    print.m_dValue[PRINTPATTERN::V_K2] = kr;
    print.m_Point[PRINTPATTERN::PT_ZONE_FOCUS] = CDPoint(focus.x, focus.y, 0);
    factor.m_dS = s;
    factor.m_nFormula = kind;
    factor.m_dYf = yf;
    factor.m_dBd = Bd;
    factor.m_dR = R;
    factor.m_dQf = qf;
    factor.m_dKL = 100.0 * kL;
    factor.m_dKavg = 100.0 * kavg;
    factor.m_dHc = hc;
    if (IsValidValue(z.q)) SetSoakFlow(print, z.q / 100.0);
    if (!ok) MarkSoakFailed(pattern, true);
    return ok;
}

bool CPrmCalc::CreateSoakBentoniteDive(const CPrmReference* reference, const CPrmDam* dam,
                                       const CDanmenTikei* terrain) {
    if (reference == nullptr || dam == nullptr || terrain == nullptr) return false;
    const int set = reference->m_nStandard;
    const int row = set == 0 ? 3 : set == 2 ? 5 : -1;
    const int fullRow = set == 0 ? 1 : set == 2 ? 2 : -1;
    CALCPATTERN* drawdown = GetPattern(set, row);
    const CALCPATTERN* full = GetPattern(set, fullRow);
    if (drawdown == nullptr || full == nullptr || drawdown->m_nAutoLine == 0) return false;
    CDPolyString& result = *GetSoakLine(set, row);

    // 1: clear the drawdown pattern's construction and line.
    drawdown->m_Print.InitPoint();
    drawdown->m_Factor.Init();
    drawdown->ResetConstruction();
    result.Init();
    SetSoakLineFailed(set, row, false);
    const CDPolyString F = *GetSoakLine(set, fullRow);
    const CDPoly ground = GetGroundLeftToRight(terrain);

    // 2, 3.
    const double level = drawdown->m_dWaterLevel;
    if (F.GetSize() == 0 || level - full->m_dWaterLevel > 1e-13) return false;
    if (!IsValidValue(level)) return true;
    CDPoly hits;
    {
        const CDLine across(CDPoint(ground.Left().x, level), CDPoint(ground.Right().x, level));
        if (across.IsValid()) CrossPointAry(&ground, &across, &hits, 0);
        if (hits.GetSize() == 0) return true;
    }
    CDPoly surface;
    GetWaterSurfaceLine(drawdown, terrain, dam, surface);
    if (surface.GetSize() == 0) return true;
    const CDPoint se = surface.GetEndPoint();
    const CDPoly& sheet = dam->m_Line[CPrmDam::LINE_SHEET];
    const CDPoly& upFace = dam->m_Line[CPrmDam::LINE_UPSLOPE];
    CDPoint kz;
    {
        const CDLine across(CDPoint(ground.Left().x, level), CDPoint(ground.Right().x, level));
        CrossPointAry(&sheet, &across, &hits, 0);
        hits.SortArrayX(true);
        if (hits.GetSize() > 0) kz = CDPoint(hits.GetPoint(0).x, hits.GetPoint(0).y, 0);
    }
    const CDPoint jf = full->m_SheetCurve.startPoint;

    // 4, 5.
    CDPoly composed;
    composed.AddPoly(&surface, false);
    // The piece of a line between two of its points, running from the first.
    const auto addPiece = [&composed](const CDPoly& poly, const CDPoint& from, const CDPoint& to) {
        CDPoly piece;
        poly.CutPoly(from, to, &piece);
        if (piece.GetSize() > 1 && piece.GetStartPoint() != from) piece.Reverse();
        composed.AddPoly(&piece, false);
    };
    if (m_nDiveOption != 0) {
        CDPoint xf;
        CrossPointAry(&sheet, &F, &hits, 0);
        for (int i = 0; i < hits.GetSize(); ++i) {
            const CDPoint p = hits.GetPoint(i);
            if (!xf.IsValid() || p.y - xf.y > 1e-13 || (std::fabs(p.y - xf.y) <= 1e-13 && p.x < xf.x))
                xf = CDPoint(p.x, p.y, 0);
        }
        if (m_nDiveOption == 1) {
            // A full-water line that kept the reservoir level past the sheet left it at Xf.
            const CDPoint to =
                m_nSheetJoin == 1 || (jf.IsValid() && !SoakBentoniteOnLine(sheet, jf)) ? xf : jf;
            if (kz.IsValid() && to.IsValid()) addPiece(sheet, kz, to);
            if (jf.IsValid()) addPiece(F, jf, F.GetEndPoint());
        } else if (xf.IsValid()) {
            addPiece(F, xf, F.GetEndPoint());
        }
    } else {
        CrossPointAry(&upFace, &F, &hits, 0);
        const CDPoint xu = hits.GetSize() > 0 ? hits.GetPoint(0) : CDPoint();
        if (!xu.IsValid()) {
            composed.Init();
        } else {
            addPiece(upFace, se, xu);
            addPiece(F, xu, F.GetEndPoint());
        }
    }

    // 6: the composed line becomes the drawdown line; its print values are zeroed but for h1.
    composed.DeleteSamePoint(0.0);
    result.CopySimplePoly(&composed, true);
    result.RegistString(&F);
    drawdown->m_Print.SetZeroFlag();
    const CDPoly& zone = dam->m_Line[CPrmDam::LINE_ZONE];
    if (zone.GetSize() > 2) drawdown->m_Print.m_dValue[PRINTPATTERN::V_ZONE_H1] = level - zone.GetPoint(2).y;
    if (full->m_nAutoLine != 0 && IsSoakLineFailed(set, fullRow)) SetSoakLineFailed(set, row, true);
    return false;
}
