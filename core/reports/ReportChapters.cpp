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
void CCase::ShintouryouPrint() {}
void CCase::ShintouryouWord() {}
void CCase::BentonitePrint() {}
void CCase::BentoniteWord() {}
void CCase::CalcMethodPrint() {}
void CCase::CalcMethodWord() {}
void CCase::EnkoSetteiPrint(bool) {}
void CCase::EnkoSetteiWord(bool) {}
void CCase::FsPrint() {}
void CCase::FsWord() {}
void CCase::TinkaryouPrint() {}
void CCase::TinkaryouWord() {}
void CCase::CalcPrint(int, int, int) {}
void CCase::CalcWord(int, int, int) {}
void CCase::DanmenPrint(int, int, int) {}
void CCase::DanmenWord(int, int, int) {}
void CCase::AnteiKeisanReportPrint() {}
void CCase::AnteiKeisanReportWord() {}
void CCase::TaisakuReportPrint() {}
void CCase::TaisakuReportWord() {}
void CCase::CalcListInternalReportPrint() {}
void CCase::CalcListInternalReportWord() {}
void CCase::CalcListReportPrint() {}
void CCase::CalcListReportWord() {}
void CCase::SimpleReportPrint() {}
void CCase::SimpleReportWord() {}
void CCase::OnlySliceTotalPrint() {}
void CCase::OnlySliceTotalWord(bool) {}
void CCase::SliceGridPrint() {}
void CCase::SliceGridWord() {}
void CCase::SliceInfoPrint() {}
void CCase::SliceInfoWord() {}
void CCase::SliceLoadPrint() {}
void CCase::SliceLoadWord() {}
void CCase::SliceLiquidPrint() {}
void CCase::SliceLiquidWord() {}
