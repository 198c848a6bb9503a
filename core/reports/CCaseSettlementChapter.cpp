// The settlement chapter: the settlement of the embankment by liquefaction, estimated from the
// smallest safety factor of the liquefaction pattern.
#include <string>

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/model/CReg.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

// Finds the smallest liquefaction-pattern safety factor over both sides and writes the settlement
// chapter to the paper form or to Word. GetSettlement holds all of the calculation, so both
// outputs print the same numbers. When Fs is at most 1.0 it also picks a settlement ratio and
// multiplies it by the embankment height Hc. Both outputs share m_bChapterPrinted: the first
// chapter written sets it, and each later one puts a page return or page break in front of itself.
constexpr int kSettlementFsCode = 163;

struct Settlement {
    bool print = false;
    double fs = UNDEF_VALUE;
    double ratio = UNDEF_VALUE;  // undefined: Fs above 1.0, no settlement
    double height = UNDEF_VALUE;
    double settlement = UNDEF_VALUE;
    int fsDecimals = 3;
};

// Leaves print false when there is no print registry, the standard has no liquefaction case index,
// neither side of that case is set to print, or no side has a valid Fs. Only then are the other
// fields left undefined.
Settlement GetSettlement(const CCase& c) {
    Settlement st;
    if (c.m_pPrintReg == nullptr) return st;
    const int standard = c.GetPrintStandard();
    const int L = GetLiquefyCaseIndex(standard);
    if (L < 0) return st;
    const CRefPrint& p = c.m_pPrintReg->m_RefPrint;
    if (!p.IsPrintCalcCase(standard, L, 0) && !p.IsPrintCalcCase(standard, L, 1)) return st;
    const CPrmResult& r = c.m_PrmResult;
    double fs = UNDEF_VALUE;
    // Takes the smaller Fs of the two sides. When rounding is on, each value is rounded with code
    // 163 before the comparison, so the minimum is the value that prints.
    for (int side = 0; side < 2; ++side) {
        double v = r.GetRepMesh(side)->selectedFs[L][1];
        if (!IsValidValue(v)) continue;
        if (r.m_Rounding.IsEnableRoundValue() != 0) v = r.m_Rounding.Round2(v, kSettlementFsCode);
        if (!IsValidValue(fs) || v < fs) fs = v;
    }
    if (!IsValidValue(fs)) return st;
    st.print = true;
    st.fs = fs;
    // The digit count of the same rounding code gives the printed decimals of Fs, so the shown
    // value matches the rounded one.
    st.fsDecimals = r.m_Rounding.Digit(kSettlementFsCode);
    // The rounded Fs may lie a few ulps off its printed decimals (1.000 as 1.0000000000000002):
    // the bounds compare as printed.
    constexpr double kEps = 1e-9;
    if (fs > 1.0 + kEps) return st;
    // Worked cases: Fs 0.85 gives 0.25, Fs 0.7 gives 0.5, and Fs 0.6 or lower gives 0.75, because
    // 0.6 is not above 0.6 + eps. Fs exactly 1.0 passes the test above and gives 0.25.
    st.ratio = fs > 0.8 + kEps ? 0.25 : (fs > 0.6 + kEps ? 0.5 : 0.75);
    st.height = r.m_Dam.m_Body.Hc;
    // For example, Hc 4.0 and ratio 0.5 give 2.0. An undefined height leaves the settlement
    // undefined.
    st.settlement = IsValidValue(st.height) ? st.height * st.ratio : UNDEF_VALUE;
    return st;
}

}  // namespace

void CCase::TinkaryouPrint() {
    if (m_pInsAll == nullptr) return;
    const Settlement st = GetSettlement(*this);
    if (!st.print) return;
    // The first chapter only sets the flag, and any later chapter starts on a new page.
    if (m_bChapterPrinted)
        m_pInsAll->SetReturn();
    else
        m_bChapterPrinted = true;
    SetPrintStr(10, DoubleToStr(st.fs, st.fsDecimals));
    // With no ratio, block 15 prints the Fs alone; otherwise slots 11 to 13 are filled and block
    // 14 prints.
    if (!IsValidValue(st.ratio)) {
        m_pInsAll->SetPage(L"5_浸透量の検討.gfm", 1, L"15");
        return;
    }
    SetPrintStr(11, DoubleToStr(st.height, 3));
    SetPrintStr(12, DoubleToStr(st.ratio, 2));
    SetPrintStr(13, DoubleToStr(st.settlement, 3));
    m_pInsAll->SetPage(L"5_浸透量の検討.gfm", 1, L"14");
}

void CCase::TinkaryouWord() {
    T_Word* w = GetWord();
    if (w == nullptr) return;
    const Settlement st = GetSettlement(*this);
    if (!st.print) return;
    if (m_bChapterPrinted)
        w->OutputBlock(T_Word::kPageBreak);
    else
        m_bChapterPrinted = true;
    w->SetText(L"Ｆｓ", DoubleToStr(st.fs, st.fsDecimals));
    // This is the same split as the paper output: block 2 for Fs above 1.0, and block 1 with
    // height, ratio and settlement.
    if (!IsValidValue(st.ratio)) {
        w->OutputBlock(L"Ｑｕｏｒ＿ＴＩＮＫＡ＿２");
        return;
    }
    w->SetText(L"Ｈ", DoubleToStr(st.height, 3));
    w->SetText(L"数", DoubleToStr(st.ratio, 2));
    w->SetText(L"沈下量", DoubleToStr(st.settlement, 3));
    w->OutputBlock(L"Ｑｕｏｒ＿ＴＩＮＫＡ＿１");
}
