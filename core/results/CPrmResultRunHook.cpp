// Stand-in for the bentonite-sheet cover-soil check until it lands.
#include "core/results/CPrmResult.h"

void CPrmResult::CalcAnteiFixBentonite() {}
