/*
 * Sets the factory print selection, exposes its fields as one flat row of ints through an index
 * mapper, and looks up the calculation-case flags by standard, pattern, side and state.
 */
#include "core/model/CRefPrint.h"

// Every item switch is set to 1, and every case and slice-table flag is cleared.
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

namespace {

// Maps a row index to the field that holds it, split at FIRST_ITEM, FIRST_CASE and FIRST_SLICE.
// For example, 20 gives m_nCalcCase[3] and 85 gives m_nSliceOption[4]; a negative index, or one of
// 90 or more, gives null.
int* Slot(CRefPrint& p, int i) {
    if (i == 0) return &p.m_nPageNum;
    if (i == 1) return &p.m_nReportKind;
    if (i == 2) return &p.m_nSliceDetail;
    if (i >= CRefPrint::FIRST_ITEM && i < CRefPrint::FIRST_CASE)
        return &p.m_nItemOption[i - CRefPrint::FIRST_ITEM];
    if (i >= CRefPrint::FIRST_CASE && i < CRefPrint::FIRST_SLICE)
        return &p.m_nCalcCase[i - CRefPrint::FIRST_CASE];
    if (i >= CRefPrint::FIRST_SLICE && i < CRefPrint::INT_COUNT)
        return &p.m_nSliceOption[i - CRefPrint::FIRST_SLICE];
    return nullptr;
}

}  // namespace

int CRefPrint::Get(int i) const {
    const int* v = Slot(const_cast<CRefPrint&>(*this), i);
    return v != nullptr ? *v : 0;
}

void CRefPrint::Set(int i, int value) {
    if (int* v = Slot(*this, i)) *v = value;
}

// The standards' blocks start at 0, 20 and 36, because 5 × 4 = 20 and 20 + 4 × 4 = 36, and
// standard 2 ends at 36 + 7 × 4 = 64, the array size. For example, standard 1, pattern 2, side 1,
// state 0 gives 20 + 8 + 2 + 0 = 30.
int CRefPrint::CalcCaseIndex(int standard, int pattern, int side, int state) {
    static const int patterns[3] = {5, 4, 7};
    static const int base[3] = {0, 20, 36};
    if (standard < 0 || standard > 2) return -1;
    if (pattern < 0 || pattern >= patterns[standard]) return -1;
    if (state < 0 || state > 1 || side < 0 || side > 1) return -1;
    return base[standard] + pattern * 4 + side * 2 + state;
}

// Checks the normal state and then the earthquake state. An index of -1 is skipped, so an invalid
// input ends in false.
bool CRefPrint::IsPrintCalcCase(int standard, int pattern, int side) const {
    for (int state = 0; state < 2; ++state) {
        const int i = CalcCaseIndex(standard, pattern, side, state);
        if (i >= 0 && m_nCalcCase[i] != 0) return true;
    }
    return false;
}

bool CRefPrint::IsPrintCalcCase(int standard, int pattern) const {
    return IsPrintCalcCase(standard, pattern, 0) || IsPrintCalcCase(standard, pattern, 1);
}
