// The calculation-method chapter: fixed blocks on the slice method chosen by the design standard
// and the options of the calculation, the tension-crack depth or the table of the crack line.
#include <string>

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/model/CReg.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

constexpr const wchar_t* kCalcMethodForm = L"3_安定計算手法.gfm";

// What decides the blocks of the chapter.
struct MethodOptions {
    int standard = 0;
    bool loads = false;
    bool totalStress = false;  // the completion pattern is calculated with total stresses
    bool beta = false;
    bool wdashSaturated = false;  // W' option 0
    bool liquefy = false;         // the liquefaction pattern is printed on some slope
    int liquefyMode = 0;
    int crackMode = 0;
};

MethodOptions GetOptions(const CCase& c, int crackMode) {
    MethodOptions o;
    const CPrmResult& r = c.m_PrmResult;
    o.standard = c.GetPrintStandard();
    for (const tagLOAD& load : r.m_Load.m_Load)
        o.loads = o.loads || load.use != 0;
    const int completion = o.standard == 0 ? 0 : (o.standard == 2 ? 4 : -1);
    const CALCPATTERN* pattern = completion >= 0 ? r.m_Calc.GetPattern(o.standard, completion) : nullptr;
    o.totalStress = pattern != nullptr && pattern->m_nStrength == 1;
    o.beta = r.m_Soil.m_nBeta == 1;
    o.wdashSaturated = r.m_Calc.m_nDownWeight == 0;
    const int L = GetLiquefyCaseIndex(o.standard);
    if (c.m_pPrintReg != nullptr && L >= 0) {
        const CRefPrint& p = c.m_pPrintReg->m_RefPrint;
        o.liquefy = p.IsPrintCalcCase(o.standard, L, 0) || p.IsPrintCalcCase(o.standard, L, 1);
    }
    o.liquefyMode = c.m_PrmCalc.m_nLiquidMethod;
    o.crackMode = crackMode;
    return o;
}

std::wstring EmptyReservoirText(int standard) {
    return standard == 1 ? L"建設直後で貯水が行われていないとき" : L"完成直後で貯水が行われていないとき";
}

// Rows of the crack-line table: after the liquefaction blocks the page has room for 8 (RL) or
// 18 rows on paper, 5 or 15 in Word; without them the crack block heads the page.
int CrackRows(const MethodOptions& o, bool word) {
    if (!o.liquefy) return 45;
    if (o.liquefyMode == 0) return word ? 5 : 8;
    return word ? 15 : 18;
}

}  // namespace

void CCase::CalcMethodPrint() {
    if (m_pInsAll == nullptr) return;
    CInsAll3* e = m_pInsAll;
    auto page = [e](const wchar_t* block) { e->SetPage(kCalcMethodForm, 1, block); };
    const MethodOptions o = GetOptions(*this, m_PrmCalc.m_nCrackMode);
    if (m_bChapterPrinted)
        e->SetReturn();
    else
        m_bChapterPrinted = true;
    page(L"0");
    if (o.loads) page(L"1");
    e->SetReturn();
    SetPrintStr(0, EmptyReservoirText(o.standard));
    page(L"2");
    if (o.totalStress)
        page(L"3");
    else if (o.beta)
        page(L"5");
    if (!o.beta) page(L"4");
    e->SetReturn();
    page(L"6");
    if (o.standard == 0 || o.standard == 2) {
        e->SetReturn();
        page(L"7");
    }
    if (o.wdashSaturated) {
        e->SetReturn();
        page(L"15");
    }
    // The tension crack is part of every slip, not of the liquefaction pattern only: its blocks
    // print whenever a crack is set.
    const bool crack = o.crackMode == 1 || o.crackMode == 2;
    if (!o.liquefy && !crack) return;
    e->SetReturn();
    if (o.liquefy) {
        page(o.liquefyMode == 1 ? L"9" : (o.liquefyMode == 2 ? L"10" : L"8"));
        page(L"13");
    }
    if (o.crackMode == 1) {
        SetPrintStr(1, DoubleToStr(m_PrmCalc.m_dCrackDepth, 3));
        page(L"12");
    } else if (o.crackMode == 2) {
        page(L"14");
        const CDPoly& line = m_PrmResult.m_Calc.m_CrackLine;
        const int r = CrackRows(o, false);
        if (line.GetSize() < 3 * r) {
            e->SetPage(L"Gyokan.gfm", 1, L"1");
            PolyOutputPrint(&line, r);
        } else {
            e->SetReturn();
            e->SetPage(L"Gyokan.gfm", 1, L"0");
            PolyOutputPrint(&line, 48);
        }
    }
    e->SetReturn();
    page(L"11");
}

void CCase::CalcMethodWord() {
    T_Word* w = GetWord();
    if (w == nullptr) return;
    auto out = [w](const std::wstring& name) { w->OutputBlock(name); };
    const MethodOptions o = GetOptions(*this, m_PrmResult.m_Calc.m_nCrackMode);
    if (m_bChapterPrinted)
        out(T_Word::kPageBreak);
    else
        m_bChapterPrinted = true;
    out(L"Ｑｕｏｒ＿ｃａｌｃｍｅｔｈｏｄ＿１");
    if (o.loads) out(L"Ｑｕｏｒ＿ｃａｌｃｍｅｔｈｏｄ＿１＿１");
    out(T_Word::kPageBreak);
    out(o.standard == 1 ? L"Ｑｕｏｒ＿ｃａｌｃｍｅｔｈｏｄ＿２＿ＢＡＳＩＮ"
                        : L"Ｑｕｏｒ＿ｃａｌｃｍｅｔｈｏｄ＿２");
    if (o.totalStress)
        out(L"Ｑｕｏｒ＿ｃａｌｃｍｅｔｈｏｄ＿２＿１");
    else if (o.beta)
        out(L"Ｑｕｏｒ＿ｃａｌｃｍｅｔｈｏｄ＿２＿３");
    if (!o.beta) out(L"Ｑｕｏｒ＿ｃａｌｃｍｅｔｈｏｄ＿２＿２");
    out(T_Word::kPageBreak);
    out(L"Ｑｕｏｒ＿ｃａｌｃｍｅｔｈｏｄ＿３");
    if (o.standard == 0 || o.standard == 2) {
        out(T_Word::kPageBreak);
        out(L"Ｑｕｏｒ＿ｃａｌｃｍｅｔｈｏｄ＿４");
    }
    if (o.wdashSaturated) {
        out(T_Word::kPageBreak);
        out(L"Ｑｕｏｒ＿ｃａｌｃｍｅｔｈｏｄ＿８");
    }
    const bool crack = o.crackMode == 1 || o.crackMode == 2;
    if (!o.liquefy && !crack) return;
    out(T_Word::kPageBreak);
    if (o.liquefy) {
        out(o.liquefyMode == 1   ? L"Ｑｕｏｒ＿ｃａｌｃｍｅｔｈｏｄ＿５ＦＬ"
            : o.liquefyMode == 2 ? L"Ｑｕｏｒ＿ｃａｌｃｍｅｔｈｏｄ＿５Ｌｕ"
                                 : L"Ｑｕｏｒ＿ｃａｌｃｍｅｔｈｏｄ＿５");
        out(L"Ｑｕｏｒ＿ｃａｌｃｍｅｔｈｏｄ＿５Ｓｉｎｋ");
    }
    if (o.crackMode == 1) {
        w->SetText(L"テンションクラック", DoubleToStr(m_PrmCalc.m_dCrackDepth, 3));
        out(L"Ｑｕｏｒ＿ｃａｌｃｍｅｔｈｏｄ＿６");
    } else if (o.crackMode == 2) {
        out(L"Ｑｕｏｒ＿ｃａｌｃｍｅｔｈｏｄ＿６任意");
        const CDPoly& line = m_PrmResult.m_Calc.m_CrackLine;
        const int r = CrackRows(o, true);
        if (line.GetSize() < 3 * r) {
            out(L"Ｇｙｏｋａｎ＿１");
            PolyOutputWord(&line, r);
        } else {
            out(T_Word::kPageBreak);
            PolyOutputWord(&line, 50);
        }
    }
    out(T_Word::kPageBreak);
    out(L"Ｑｕｏｒ＿ｃａｌｃｍｅｔｈｏｄ＿７");
}
