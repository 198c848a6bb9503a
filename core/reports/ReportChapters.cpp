// The report chapters that are not written yet. Each is one call of the report runs
// (CCaseReportRun.cpp, CCaseWordRun.cpp) and prints nothing until its chapter is written: to add
// a chapter, delete its empty pair here and write the pair in a file of its own in core/reports
// (for example CCaseCoverChapter.cpp with CCase::CoverPrint and CCase::CoverWord).
#include "core/case/CCase.h"

void CCase::WaterUniformPrint(int) {}
void CCase::WaterUniformWord(int) {}
void CCase::WaterZoneSlopePrint(int) {}
void CCase::WaterZoneSlopeWord(int) {}
void CCase::WaterZoneCenterPrint(int) {}
void CCase::WaterZoneCenterWord(int) {}
void CCase::WaterCoatFacePrint(int) {}
void CCase::WaterCoatFaceWord(int) {}
void CCase::WaterBentonitePrint(int) {}
void CCase::WaterBentoniteWord(int) {}
void CCase::SliceGeotextPower(bool, int, bool) {}
void CCase::SliceGeotextPowerWord(bool, int, bool) {}
void CCase::SliceGeotextSigmav(bool, int, bool) {}
void CCase::SliceGeotextSigmavWord(bool, int, bool) {}
void CCase::SliceGeotextSigmavLoad(bool, int, bool) {}
void CCase::SliceGeotextSigmavLoadWord(bool, int, bool) {}
