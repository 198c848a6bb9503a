// The checks of the cover soil over a bentonite sheet, on the snapshot: the straight slip of the
// cover along the sheet, its uplift at rapid drawdown and the embedment of the sheet.
#include <vector>

#include "core/base/DesignStandard.h"
#include "core/geometry/CDLine.h"
#include "core/geometry/Crossings.h"
#include "core/results/BentoniteCoverChecks.h"
#include "core/results/CPrmResult.h"
#include "core/stability/CCalcDriver.h"

namespace {

// The slip line under the cover: in along the foot of the sheet from the upstream ground, up the
// sheet and vertically to the surface. A sheet polygon without its corners 0 and 3, or any vertex
// that cannot be placed, leaves the line empty: a line with an undefined vertex cannot be cut.
void BuildStraightSlipLine(const CPrmResult& r, CCompoundLine& line) {
    line.Init();
    const CDPoly& sheet = r.m_Dam.m_Line[CPrmDam::LINE_ZONE];
    if (sheet.GetSize() < 4) return;
    const CDPoint C = sheet.GetPoint(3);
    const CDPoint P0 = sheet.GetPoint(0);
    if (!C.IsValid() || !P0.IsValid()) return;

    const CDPoly& ground = r.m_Tikei.m_groundLine;
    std::vector<CDPoint> vertices;
    CDLine inward;
    LinePolyY(C.y, C.x - 1000.0, C.x, &inward);
    CDPoly crossings;
    CrossPointAry(&ground, &inward, &crossings, 0.0);
    if (crossings.GetSize() > 0) {
        vertices.push_back(crossings.Right());
    } else {
        const CDPoint toe = r.m_Dam.m_Line[CPrmDam::LINE_UPSLOPE].Left();
        vertices.push_back(toe);
        const CDPoint under(toe.x, C.y);
        if (toe.IsValid() && toe.Dist(under) >= 1e-5) vertices.push_back(under);
    }
    vertices.push_back(C);
    vertices.push_back(P0);
    vertices.push_back(CDPoint(P0.x, ground.GetYmax(P0.x)));
    for (const CDPoint& p : vertices) {
        if (!p.IsValid()) return;
    }
    for (const CDPoint& p : vertices)
        line.AddData(p, 0);
}

// Values 1 to 7 start at 0; the later values and both points are undefined until a check forms them.
void ResetCheck(tagSHEETCHECK& check) {
    for (int i = 0; i < tagSHEETCHECK::VALUE_COUNT; ++i)
        check.m_dValue[i] = i < 7 ? 0.0 : UNDEF_VALUE;
    for (CDPoint& p : check.m_Point)
        p = CDPoint();
}

// Every value undefined: a state whose wedges could not be formed.
void ClearCheck(tagSHEETCHECK& check) {
    for (double& v : check.m_dValue)
        v = UNDEF_VALUE;
    for (CDPoint& p : check.m_Point)
        p = CDPoint();
}

// The two wedges of the cover along the sheet in every calculated pattern and state, into the
// straight-slip result and the states' check records.
void CheckStraightSlip(CPrmResult& r) {
    r.SetPointSlide(nullptr, nullptr);
    CRepPoint& straight = r.m_StraightResult;
    // Every value comes from this check: a state no longer calculated must not keep the factor
    // of an earlier run.
    straight.Init();
    CCompoundLine line;
    BuildStraightSlipLine(r, line);
    const CDPoint end = r.m_Dam.m_Line[CPrmDam::LINE_SHEET].GetEndPoint();
    straight.centre = CDPoint(end.x, end.y, 0);
    for (int p = 0; p < CRepPoint::PATTERN_COUNT; ++p) {
        straight.radius[p] = 10.0;
        straight.depth[p] = 5.0;
        straight.slipLines[p].Copy(line);
    }

    const int standard = r.m_Reference.m_nStandard;
    const int n = r.GetPatternCount();
    for (int p = 0; p < n; ++p) {
        CALCPATTERN* pattern = r.m_Calc.GetPattern(standard, p);
        if (pattern == nullptr) continue;
        CCompoundLine& slip = straight.slipLines[p];
        r.SetPointSlide(&straight, &slip);
        CCalcDriver driver;
        driver.SetData(&r, &slip, 0, straight.centre, 0);
        const bool states[CRepPoint::STATE_COUNT] = {pattern->m_nNormal != 0, pattern->m_nQuake != 0};
        for (int s = 0; s < CRepPoint::STATE_COUNT; ++s) {
            if (!states[s]) continue;
            driver.CreateSliceList(p, s);
            const CSliceList* list = driver.GetSliceList(p, s);
            if (list == nullptr) continue;  // the check record stays as it was
            if (r.m_Calc.IsSoakLineUnusable(standard, p)) {
                // Cut without the water the pattern stands for, the wedges would give the dry
                // section's factor: this state has no result.
                ClearCheck(pattern->m_Check[s]);
                continue;
            }
            driver.KeisanFs(p, s);
            const CSlice& total = list->m_Total;
            straight.values[CRepPoint::VALUE_W][p][s] = total.m_dW;
            straight.values[CRepPoint::VALUE_N][p][s] = total.m_dN;
            straight.values[CRepPoint::VALUE_R][p][s] = total.m_dS;
            if (IsValidValue(total.m_dT))
                straight.values[CRepPoint::VALUE_T][p][s] =
                    total.m_dT + (IsValidValue(total.m_dTe) ? total.m_dTe : 0.0);

            tagSHEETCHECK& check = pattern->m_Check[s];
            ResetCheck(check);
            double e = 0.0;
            if (s == 1) {
                const int share = pattern->m_nQuakeRate;
                const double kh = r.m_Reference.m_dKh;
                e = share != UNDEF_INT && IsValidValue(kh) ? share / 100.0 * kh : UNDEF_VALUE;
            }
            std::vector<WedgeSlice> slices;
            slices.reserve(list->GetSliceSize());
            for (int i = 0; i < list->GetSliceSize(); ++i) {
                const CSlice& slice = *list->GetSlice(i);
                const double w = IsValidValue(slice.m_dW) && IsValidValue(slice.m_dQvTotal)
                                     ? slice.m_dW + slice.m_dQvTotal
                                     : UNDEF_VALUE;
                slices.push_back({slice.m_dAlpha, slice.m_dPhi, slice.m_dL, slice.m_dC, w});
            }
            const TwoWedgeResult wedge = CalcTwoWedge(slices, e);
            double* v = check.m_dValue;
            v[tagSHEETCHECK::SUM_WA] = wedge.sumWa;
            v[tagSHEETCHECK::SUM_WP] = wedge.sumWp;
            v[tagSHEETCHECK::SUM_NA] = wedge.sumNa;
            v[tagSHEETCHECK::SUM_CA] = wedge.sumCa;
            v[tagSHEETCHECK::SUM_CP] = wedge.sumCp;
            v[tagSHEETCHECK::THETA] = wedge.theta;
            v[tagSHEETCHECK::PHI] = wedge.phi;
            v[tagSHEETCHECK::EQ_A] = wedge.a;
            v[tagSHEETCHECK::EQ_B] = wedge.b;
            v[tagSHEETCHECK::EQ_C] = wedge.c;
            v[tagSHEETCHECK::SLIP_FS] = wedge.fs;
            straight.values[CRepPoint::VALUE_FS][p][s] = wedge.fs;
        }
    }
    r.SetPointSlide(nullptr, nullptr);
}

// The uplift of the cover at rapid drawdown, into check record 1 of the drawdown pattern.
void CheckUplift(CPrmResult& r) {
    const int standard = r.m_Reference.m_nStandard;
    const int full = DesignStandard::FullWaterPattern(standard);
    const int drawdown = DesignStandard::DrawdownPattern(standard);
    if (drawdown < 0) return;
    const CALCPATTERN* fullPattern = r.m_Calc.GetPattern(standard, full);
    CALCPATTERN* drawdownPattern = r.m_Calc.GetPattern(standard, drawdown);
    if (fullPattern == nullptr || drawdownPattern == nullptr) return;
    double* v = drawdownPattern->m_Check[0].m_dValue;
    const double hf = fullPattern->m_dWaterLevel;
    const double hd = drawdownPattern->m_dWaterLevel;
    const double dh = IsValidValue(hf) && IsValidValue(hd) ? hf - hd : UNDEF_VALUE;
    const double x0 = IsValidValue(hd) ? r.m_StraightResult.slipLines[0].GetPoly().GetXmin(hd) : UNDEF_VALUE;
    const double yg = IsValidValue(x0) ? r.m_Tikei.m_groundLine.GetYmax(x0) : UNDEF_VALUE;
    const double h = IsValidValue(yg) && IsValidValue(hd)
                         ? r.m_Rounding.Round(yg - hd, RoundCode::Decimals(3))
                         : UNDEF_VALUE;
    const double gw = r.m_Calc.m_dGammaW;
    const double pressure = IsValidValue(dh) && IsValidValue(gw) ? dh * gw : UNDEF_VALUE;
    const CSpBlock* block = IsValidValue(x0) && IsValidValue(hd)
                                ? r.m_Tikei.m_blocks.GetBlock(CDPoint(x0 - 0.0005, hd + 0.0005))
                                : nullptr;
    const double gammaT = block != nullptr ? block->m_prop.m_gammaT : UNDEF_VALUE;
    v[tagSHEETCHECK::UPLIFT_DH] = dh;
    v[tagSHEETCHECK::UPLIFT_P] = pressure;
    v[tagSHEETCHECK::GROUND_Y] = yg;
    v[tagSHEETCHECK::COVER_THICKNESS] = h;
    v[tagSHEETCHECK::GAMMA_T] = gammaT;
    v[tagSHEETCHECK::REQUIRED_THICKNESS] = RequiredCoverThickness(r.m_Calc.m_dUpliftFs, pressure, gammaT);
}

// The embedment of the sheet by the artificial-blanket method, into check record 1 of the
// check pattern.
void CheckEmbedment(CPrmResult& r) {
    const CPrmCalc& calc = r.m_Calc;
    if (calc.m_nNeireCheck != 1) return;
    CALCPATTERN* pattern = r.m_Calc.GetPattern(r.m_Reference.m_nStandard, calc.m_nCheckPattern);
    if (pattern == nullptr) return;
    const double k = calc.m_dFoundationK;
    const double d = calc.m_dImpermDistance;
    const double* sheet = r.m_Dam.m_Sheet.dVal;
    double xr = BlanketShortfall(k, pattern->m_Print.m_dValue[PRINTPATTERN::V_ZONE_H1], d, calc.m_dAllowLeak,
                                 sheet[0]);
    if (IsValidValue(xr)) xr = r.m_Rounding.Round(xr, RoundCode::Decimals(3));

    tagSHEETCHECK& check = pattern->m_Check[0];
    double* v = check.m_dValue;
    if (!(IsValidValue(xr) && xr > 0.0)) {
        v[tagSHEETCHECK::LAMBDA] = v[tagSHEETCHECK::BLANKET_X] = v[tagSHEETCHECK::SHEET_DISTANCE] =
            v[tagSHEETCHECK::EMBEDMENT_XN] = UNDEF_VALUE;
        v[tagSHEETCHECK::XR] = xr;
        check.m_Point[0] = check.m_Point[1] = CDPoint();
        return;
    }
    const double lambda = BlanketLambda(calc.m_dCoverKv, k, sheet[3], d);
    const double x = BlanketLength(lambda, xr);
    const CDPoint pointK =
        calc.m_nPointKOption != 0 ? calc.m_PointK : r.m_Dam.m_Line[CPrmDam::LINE_UPSLOPE].Left();
    const CDPoint q = r.m_Dam.m_Line[CPrmDam::LINE_SHEET].GetPoint(1);
    const double distance = pointK.IsValid() && q.IsValid() ? q.x - pointK.x : UNDEF_VALUE;
    v[tagSHEETCHECK::LAMBDA] = lambda;
    v[tagSHEETCHECK::XR] = xr;
    v[tagSHEETCHECK::BLANKET_X] = x;
    v[tagSHEETCHECK::SHEET_DISTANCE] = distance;
    v[tagSHEETCHECK::EMBEDMENT_XN] = IsValidValue(distance) && IsValidValue(x) ? distance + x : UNDEF_VALUE;
    check.m_Point[0] = pointK;
    check.m_Point[1] = q;
}

}  // namespace

void CPrmResult::CalcAnteiFixBentonite() {
    CheckStraightSlip(*this);
    CheckUplift(*this);
    CheckEmbedment(*this);
}
