// Stand-in for the fixed check of a bentonite-sheet body until it lands: the case already calls
// it; the results stay as they are.
#include "core/results/CPrmResult.h"

void CPrmResult::CalcAnteiFixBentonite() {}
