/*
 * Looks up the mesh's selected minimum circle for one pattern and state and turns its centre,
 * radius, safety factor and resisting and driving sums into six texts for the safety-factor
 * tables.
 */
#include "core/reports/ReportMinimumCircle.h"

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/model/CRounding.h"
#include "core/results/CPrmResult.h"

CMinimumCircleTexts GetMinimumCircleTexts(const CPrmResult& r, const CRepMesh& mesh, int pattern, int state) {
    CMinimumCircleTexts m;
    m.fs = mesh.selectedFs[pattern][state];
    m.circle = mesh.GetSelect(pattern, state);
    // Rounding applies only to a defined factor and only when the run enables it; the rounded
    // value is also what text[3] prints.
    if (IsValidValue(m.fs) && r.m_Rounding.IsEnableRoundValue() != 0)
        m.fs = r.m_Rounding.Round2(m.fs, RoundCode::SAFETY_FACTOR);
    // With no selected circle the texts stay empty and sums stays false, though fs may already
    // hold a value.
    if (m.circle == nullptr) return m;
    const double resist = m.circle->values[CRepPoint::VALUE_R][pattern][state];
    const double drive = m.circle->values[CRepPoint::VALUE_T][pattern][state];
    m.sums = IsValidValue(resist) || IsValidValue(drive);
    m.text[0] = DoubleToStr(m.circle->centre.x, 3);
    m.text[1] = DoubleToStr(m.circle->centre.y, 3);
    m.text[2] = DoubleToStr(m.circle->radius[pattern], 3);
    m.text[3] = DoubleToStr(m.fs, r.m_Rounding.Digit(RoundCode::SAFETY_FACTOR));
    m.text[4] = DoubleToStr(resist, 2);
    m.text[5] = DoubleToStr(drive, 2);
    return m;
}
