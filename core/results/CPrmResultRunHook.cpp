// Stand-in for the stability run and the result display until they land: the case already calls
// them; the results stay as they are.
#include "core/results/CPrmResult.h"

void CPrmResult::StartCalc() {}

void CPrmResult::CalcAnteiFixBentonite() {}

void CPrmResult::ResultShowSub(int /*set*/, int /*pattern*/) {}

void CPrmResult::CreateAllContour() {}
