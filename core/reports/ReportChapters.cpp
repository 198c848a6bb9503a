// The report chapters that are not written yet. Each is one call of the report runs
// (CCaseReportRun.cpp, CCaseWordRun.cpp) and prints nothing until its chapter is written: to add
// a chapter, delete its empty pair here and write the pair in a file of its own in core/reports
// (for example CCaseCoverChapter.cpp with CCase::CoverPrint and CCase::CoverWord).
#include "core/case/CCase.h"

void CCase::WaterZoneCenterPrint(int) {}
void CCase::WaterZoneCenterWord(int) {}
