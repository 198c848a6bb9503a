// The seepage-quantity chapter: the seepage through the body at full reservoir, by Casagrande's
// construction of the full-water pattern, against the allowable seepage.
#include <string>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/model/CReg.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

constexpr const wchar_t* kSeepageQuantityForm = L"5_浸透量の検討.gfm";

// The full-water pattern whose seepage the chapter checks.
int FullWaterIndex(int standard) {
    // Standard 0 checks pattern 1, standard 1 pattern 0, and standard 2 pattern 2. Any other
    // standard gives -1, and the chapter prints nothing.
    return standard == 0 ? 1 : standard == 1 ? 0 : standard == 2 ? 2 : -1;
}

enum Variant { VARIANT_A = 0, VARIANT_B = 1, VARIANT_C = 2 };

// What the chapter prints; empty when it prints nothing.
struct SeepageCheck {
    // print stays false on every early return, and the other fields then keep their invalid
    // defaults.
    bool print = false;
    int standard = 0;
    Variant variant = VARIANT_A;
    double Qa = UNDEF_VALUE;
    double qa = UNDEF_VALUE;
    double k = UNDEF_VALUE, y0 = UNDEF_VALUE, a = UNDEF_VALUE, alpha = UNDEF_VALUE;
    double q = UNDEF_VALUE, Q = UNDEF_VALUE;
    bool ok = false;
};

SeepageCheck GetSeepageCheck(const CCase& c) {
    SeepageCheck chk;
    const CPrmResult& r = c.m_PrmResult;
    const int standard = c.GetPrintStandard();
    const int w = FullWaterIndex(standard);
    const CALCPATTERN* pattern = w >= 0 ? r.m_Calc.GetPattern(standard, w) : nullptr;
    const int body = r.m_Dam.m_nType;
    // Nothing is printed without a pattern, for a face-block body, or when the pattern's
    // m_nAutoLine is 0.
    if (pattern == nullptr || body == CPrmDam::TYPE_FACEBLOCK || pattern->m_nAutoLine == 0) return chk;
    const PRINTPATTERN& pp = pattern->m_Print;
    chk.k = pp.m_dValue[PRINTPATTERN::V_K1];
    chk.q = pp.m_dQ;
    chk.Q = pp.m_dQDay;
    // The permeability, the seepage q and the daily quantity Q must all be valid.
    if (!IsValidValue(chk.k) || !IsValidValue(chk.q) || !IsValidValue(chk.Q)) return chk;
    if (c.m_pPrintReg == nullptr) return chk;
    const CRefPrint& p = c.m_pPrintReg->m_RefPrint;
    // At least one state of the full-water pattern must be selected for print.
    if (!p.IsPrintCalcCase(standard, w, 0) && !p.IsPrintCalcCase(standard, w, 1)) return chk;

    chk.print = true;
    chk.standard = standard;
    chk.y0 = pp.m_dValue[PRINTPATTERN::V_Y0];
    chk.a = pp.m_dValue[PRINTPATTERN::V_A];
    chk.alpha = pp.m_dValue[PRINTPATTERN::V_ALPHA];
    chk.Qa = r.m_Calc.m_dAllowFlow;
    chk.qa = r.m_Calc.GetFlowDay();
    // ok is the calculation's verdict on the daily quantity Q. It chooses the sign and OK or OUT
    // in the printed items.
    chk.ok = r.m_Calc.IsSafe(chk.Q);

    bool zoned = false;
    if (body == CPrmDam::TYPE_SLOPE || body == CPrmDam::TYPE_SHEET) {
        const double k2 = r.m_Soil.m_dK2;
        // A sheet body uses the equivalent permeability in place of k1. The k1 value of 0 is
        // excluded before dividing.
        const double k1 = body == CPrmDam::TYPE_SLOPE ? r.m_Soil.m_dK1 : r.m_Soil.m_dKgEq;
        // For example, k1 = 1e-5 and k2 = 1e-4 give a ratio of 10, which selects variant C.
        zoned = IsValidValue(k1) && IsValidValue(k2) && k1 != 0.0 && k2 / k1 >= 10.0;
    }
    if (zoned)
        chk.variant = VARIANT_C;
    else
        chk.variant = IsValidValue(chk.alpha) && chk.alpha < 30.0 ? VARIANT_B : VARIANT_A;
    return chk;
}

// Paper slot and Word field of each printed value of a variant.
struct SeepageQuantityItem {
    int slot;
    const wchar_t* field;
    std::wstring text;
};

std::vector<SeepageQuantityItem> VariantItems(const SeepageCheck& chk) {
    // Permeability and seepage are printed in exponent form; Q and the allowable daily quantity
    // with three decimals.
    const std::wstring k = DoubleToExpStr(chk.k), q = DoubleToExpStr(chk.q), Q = DoubleToStr(chk.Q, 3);
    const std::wstring sign = chk.ok ? L"≦" : L"＞", qa = DoubleToStr(chk.qa, 3);
    const std::wstring verdict = chk.ok ? L"OK" : L"OUT";
    switch (chk.variant) {
        case VARIANT_A:
            return {{2, L"ｋ", k},        {3, L"ｙ０", DoubleToStr(chk.y0, 3)},
                    {4, L"ｋｙ０", q},    {5, L"Ｑ", Q},
                    {6, L"不等号", sign}, {7, L"Ｑａ", qa},
                    {8, L"判定", verdict}};
        case VARIANT_B:
            return {{2, L"ｋ", k},
                    {3, L"ａ", DoubleToStr(chk.a, 3)},
                    {4, L"α", DoubleToStr(chk.alpha, 2)},
                    {5, L"ｋａｓｉｎｔａｎ", q},
                    {6, L"Ｑ", Q},
                    {7, L"不等号", sign},
                    {8, L"Ｑａ", qa},
                    {9, L"判定", verdict}};
        default:
            // Variant C prints no permeability, and its slots start at 4.
            return {
                {4, L"ｑ", q}, {5, L"Ｑ", Q}, {6, L"不等号", sign}, {7, L"Ｑａ", qa}, {8, L"判定", verdict}};
    }
}

const wchar_t* PaperBlock(const SeepageCheck& chk) {
    static const wchar_t* const kBlocks[3][3] = {
        {L"1", L"2", L"3"}, {L"8", L"9", L"10"}, {L"8", L"4", L"10"}};
    // The row is the standard, clamped to 0 outside 0 to 2, and the column is the variant. For
    // example, standard 1 with variant B gives block 9.
    const int s = chk.standard >= 0 && chk.standard <= 2 ? chk.standard : 0;
    return kBlocks[s][chk.variant];
}

const wchar_t* SeepageQuantityWordBlock(const SeepageCheck& chk) {
    // Variant B has its own block per standard. Variants A and C share one general block for
    // standards 1 and 2.
    switch (chk.variant) {
        case VARIANT_A:
            return chk.standard == 0 ? L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿２＿１"
                                     : L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿Ｇｅｎｅｒａｌ＿２";
        case VARIANT_B:
            return chk.standard == 0   ? L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿２＿２"
                   : chk.standard == 1 ? L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿ＢＡＳＩＮ＿２＿２"
                                       : L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿ＤＡＭ＿２＿２";
        default:
            return chk.standard == 0 ? L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿２＿３"
                                     : L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿Ｇｅｎｅｒａｌ＿３";
    }
}

}  // namespace

void CCase::ShintouryouPrint() {
    if (m_pInsAll == nullptr) return;
    const SeepageCheck chk = GetSeepageCheck(*this);
    if (!chk.print) return;
    // A page break is made only when another chapter has already printed in this run.
    if (m_bChapterPrinted)
        m_pInsAll->SetReturn();
    else
        m_bChapterPrinted = true;
    // The allowable seepage is printed with one decimal and the allowable daily quantity with
    // three, before the head block that shows them.
    SetPrintStr(0, DoubleToStr(chk.Qa, 1));
    SetPrintStr(1, DoubleToStr(chk.qa, 3));
    m_pInsAll->SetPage(kSeepageQuantityForm, 1, chk.standard == 0 ? L"0" : L"7");
    // The variant's slots are filled before the variant block that prints them.
    for (const SeepageQuantityItem& item : VariantItems(chk))
        SetPrintStr(item.slot, item.text);
    m_pInsAll->SetPage(kSeepageQuantityForm, 1, PaperBlock(chk));
}

void CCase::ShintouryouWord() {
    T_Word* w = GetWord();
    if (w == nullptr) return;
    const SeepageCheck chk = GetSeepageCheck(*this);
    if (!chk.print) return;
    // Same rule as the paper version: the page breaks only after an earlier chapter.
    if (m_bChapterPrinted)
        w->OutputBlock(T_Word::kPageBreak);
    else
        m_bChapterPrinted = true;
    w->SetText(L"Ｑａ秒", DoubleToStr(chk.Qa, 1));
    w->SetText(L"Ｑａ", DoubleToStr(chk.qa, 3));
    w->OutputBlock(chk.standard == 0 ? L"Ｑｕｏｒ＿ＳＨＩＮＴＯ" : L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿Ｇｅｎｅｒａｌ");
    w->OutputBlock(L"Ｇｙｏｋａｎ＿２");
    w->OutputBlock(L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿２");
    // The fields are set after the shared blocks and before the variant's block that uses them.
    for (const SeepageQuantityItem& item : VariantItems(chk))
        w->SetText(item.field, item.text);
    w->OutputBlock(SeepageQuantityWordBlock(chk));
}
