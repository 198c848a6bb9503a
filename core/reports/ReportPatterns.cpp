/*
 * Reads the case's print standard once and takes the liquefaction case index from that same
 * standard.
 */
#include "core/reports/ReportPatterns.h"

#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"

CPrintedPatterns GetPrintedPatterns(const CCase& c) {
    const int standard = c.GetPrintStandard();
    return {standard, c.GetPrintPatternCount(), GetLiquefyCaseIndex(standard)};
}
