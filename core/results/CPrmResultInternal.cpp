// The search inside the cover soil above a bentonite sheet: result set 2, with circles kept off
// the sheet by a boundary line of the snapshot's cover-soil area.
#include <string>

#include "core/base/HostInterface.h"
#include "core/base/TextHelpers.h"
#include "core/results/CPrmResult.h"
#include "core/results/CProgressInfo.h"
#include "core/results/RunScopes.h"

bool CPrmResult::StartCalcInternal() {
    return GuardedRun(&CPrmResult::RunInternal);
}

void CPrmResult::RunInternal() {
    m_bStoppedInternal = false;
    m_nCalcSide = -1;  // no side is being calculated before the first begins
    m_nLastDisplay = 0;
    IQuorHost& host = GetQuorHost();

    ClearInternalSet();
    AddSheetBoundary();
    if (!MakeCircles({SET_INTERNAL})) {
        m_bStoppedInternal = true;
    } else {
        FlagScope calculating(m_bCalculating);
        host.RedrawNow();
        CalcAnteiInternal();
        CalcAnteiFixBentonite();
    }
    for (int p = 0; p < GetPatternCount(); ++p)
        ResultShowSub(SET_INTERNAL, p);
    SelectMinimum(SET_INTERNAL);
    host.SetStatusText(std::wstring());
}

bool CPrmResult::IsCalcPatternInternal(int p) const {
    const int standard = m_Reference.m_nStandard;
    // The liquefaction pattern is no part of the cover-soil check.
    if (p == GetLiquefyCaseIndex(standard)) return false;
    const CALCPATTERN* pattern = m_Calc.GetPattern(standard, p);
    return pattern != nullptr && (pattern->m_nNormal != 0 || pattern->m_nQuake != 0);
}

void CPrmResult::CalcAnteiInternal() {
    // Built before any circle is calculated; every circle of the run only reads them.
    const SliceSectionScope sections(*this);
    SetPointSlide(nullptr, nullptr);
    IQuorHost& host = GetQuorHost();
    const int standard = m_Reference.m_nStandard;
    const int n = GetPatternCount();

    long long total = 0;
    for (int p = 0; p < n; ++p) {
        if (IsCalcPatternInternal(p)) total += CountCircles(SET_INTERNAL);
    }
    BeginCalcProgress(total);

    for (int p = 0; p < n; ++p) {
        host.SelectDrawPattern(p);
        if (!IsCalcPatternInternal(p)) continue;
        m_nCalcSide = SET_INTERNAL;
        if (m_pProgress != nullptr) m_pProgress->title = GetWaterCaseName(standard, p) + L" - 内的照査";
        // The cover soil is cut and calculated as the upstream slope it lies on.
        if (!CalcPatternCircles(SET_INTERNAL, SET_UPPER, p)) {
            m_bStoppedInternal = true;
            return;
        }
    }
    EndCalcProgress();
}

void CPrmResult::AddSheetBoundary() {
    CArcPack* area = m_Arc.GetAreaSet(SET_INTERNAL);
    // An area out of internal mode keeps the lines the user drew.
    if (!area->IsInternalMode()) return;
    CDPoly boundary;
    CPrmSection::ExtendSheetToGround(m_Dam.m_Line[CPrmDam::LINE_SHEET], m_Dam.m_Sheet.dVal[6],
                                     m_Tikei.m_groundLine, &boundary);
    // Without a sheet there is nothing to keep the circles from.
    if (boundary.GetSize() == 0) return;
    if (!area->m_NotPassLines.IsExistSamePolygon(&boundary)) area->m_NotPassLines.AddNew(&boundary);
}

void CPrmResult::ClearInternalSet() {
    if (HoldsCircle(SET_INTERNAL, m_pShowPoint)) ForgetShownCircle();
    m_Mesh[SET_INTERNAL].Init();
}

void CPrmResult::ClearInternal() {
    // The running search points into the circles: they are cleared once it ends.
    if (m_bRunning) {
        m_bClearInternalAfterRun = true;
        return;
    }
    ClearInternalSet();
    if (m_pShowPoint == &m_StraightResult) ForgetShownCircle();
    m_StraightResult.Init();
    m_bStoppedInternal = false;
}
