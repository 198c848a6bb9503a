#include "core/model/CRefPrint.h"

void CRefPrint::Default() {
    m_nPageNum = 0;
    m_nSliceDetail = 0;
    for (int& v : m_nItemOption)
        v = 1;
    for (int& v : m_nCalcCase)
        v = 0;
    for (int& v : m_nSliceOption)
        v = 0;
}

void CRefPrint::SetResultReportFlag(int value) {
    for (int& v : m_nItemOption)
        v = value;
}

int CRefPrint::CalcCaseIndex(int standard, int pattern, int state, int side) {
    static const int patterns[3] = {5, 4, 7};
    static const int base[3] = {0, 20, 36};
    if (standard < 0 || standard > 2) return -1;
    if (pattern < 0 || pattern >= patterns[standard]) return -1;
    if (state < 0 || state > 1 || side < 0 || side > 1) return -1;
    return base[standard] + pattern * 4 + state * 2 + side;
}

bool CRefPrint::IsPrintCalcCase(int standard, int pattern, int state) const {
    for (int side = 0; side < 2; ++side) {
        const int i = CalcCaseIndex(standard, pattern, state, side);
        if (i >= 0 && m_nCalcCase[i] != 0) return true;
    }
    return false;
}

bool CRefPrint::IsPrintCalcCase(int standard, int pattern) const {
    return IsPrintCalcCase(standard, pattern, 0) || IsPrintCalcCase(standard, pattern, 1);
}
