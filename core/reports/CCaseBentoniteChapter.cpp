// The bentonite-sheet chapter: the cover soil on the upstream sheet checked for circular slips
// inside it, for the straight slip along the sheet and for uplift at rapid drawdown, and the
// length of the artificial blanket at the sheet's end.
#include <string>
#include <vector>

#include "core/base/DesignStandard.h"
#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

// Emits the bentonite-sheet chapter, only for sheet-type dams, through the form printer
// (BentonitePrint) or Word (BentoniteWord), in the same order in both. The order is: opening text,
// circle settings, the internal circular-slip tables, the straight slip along the sheet, the
// uplift check, and, only when m_nNeireCheck is 1, the blanket length check. UpliftItems and
// GetBlanket return slot/field/text triples, so the printer writes slots and Word writes fields
// from one set of values. m_bChapterPrinted is shared with other chapters: when it is already set,
// the chapter starts on a new page; otherwise this chapter sets it.
constexpr const wchar_t* kForm = L"8_ベントナイトシートの検討2.gfm";

// Treatments 0, 2 and 3 have a sentence. Treatment 1 and any other value give empty text, and
// treatment 1 is the one that later prints the blanket check.
std::wstring OpeningText(int treatment) {
    if (treatment == 0) return L"なお本堤体では、根入れ照査を省略する。";
    if (treatment == 2 || treatment == 3)
        return L"なお本堤体では不透水性地盤にシートを挿入するため、根入れ照査は行わない。";
    return L"";
}

// A permeability in cm/s as m/s; the undefined value stays undefined.
double PerSecondMetres(double k) {
    // Dividing by 100 converts cm/s to m/s; for example 1.0e-5 cm/s becomes 1.0e-7 m/s.
    return IsValidValue(k) ? k / 100.0 : UNDEF_VALUE;
}

struct Item {
    int slot;  // -1: Word only
    const wchar_t* field;
    std::wstring text;
};

// Values come from check 0 of the drawdown pattern for the current standard. When that pattern is
// missing, every pattern value is undefined. The uplift Fs uses the digit count of rounding code
// 163 and prints "-" when undefined.
std::vector<Item> UpliftItems(const CPrmResult& r) {
    const CALCPATTERN* pattern = r.m_Calc.GetPattern(
        r.m_Reference.m_nStandard, DesignStandard::DrawdownPattern(r.m_Reference.m_nStandard));
    const double* v = pattern != nullptr ? pattern->m_Check[0].m_dValue : nullptr;
    auto value = [v](int i) { return v != nullptr ? v[i] : UNDEF_VALUE; };
    const double fs = r.m_Calc.m_dUpliftFs;
    const double d = value(tagSHEETCHECK::COVER_THICKNESS);
    const double fud = value(tagSHEETCHECK::REQUIRED_THICKNESS);
    // The thickness as stored against the required one; equal satisfies the check.
    const bool defined = IsValidValue(fud);
    // Example: d = 0.60 and fud = 0.55 give "≧" and the satisfied sentence, while d = 0.50 gives
    // "＜" and the unsatisfied one. An undefined d with a defined fud also counts as not satisfied.
    // An undefined fud leaves the sign empty and the result "-".
    const bool ok = defined && IsValidValue(d) && d >= fud;
    // Slot 178 comes before 177 in the list; each item is written independently, so the order has
    // no effect.
    return {{170, L"ＦｕＦｓ", IsValidValue(fs) ? DoubleToStr(fs, r.m_Rounding.Digit(163)) : L"-"},
            {171, L"ｄ", DoubleToStr(d, 3)},
            {172, L"Ｐ", DoubleToStr(value(tagSHEETCHECK::UPLIFT_P), 3)},
            {173, L"ΔＨ", DoubleToStr(value(tagSHEETCHECK::UPLIFT_DH), 3)},
            {174, L"γｗ", DoubleToStr(r.m_Calc.m_dGammaW, 3)},
            {175, L"γｔ", DoubleToStr(value(tagSHEETCHECK::GAMMA_T), 2)},
            {176, L"Ｆｕｄ", DoubleToStr(fud, 3)},
            {178, L"≧", defined ? (ok ? L"≧" : L"＜") : L""},
            {177, L"ＯＫ", defined ? (ok ? L"となり、式を満たす。" : L"となり、式を満たさない。") : L"-"}};
}

// The blanket check of the target pattern.
struct Blanket {
    std::vector<Item> items;
    double xr = UNDEF_VALUE;
    // xDefined records whether the required length x was solved; it selects the explanation
    // sentence and whether block 13 prints.
    bool xDefined = false;
    // meanK1 is true when m_nK1Mean is 1; it selects block 11 instead of block 10.
    bool meanK1 = false;
};

// word changes only the spacing of the explanation sentence; every value is the same for both
// outputs. Pattern values come from check 0 of the pattern named by m_nCheckPattern, and a missing
// pattern makes them undefined and both points default-constructed.
Blanket GetBlanket(const CPrmResult& r, bool word) {
    Blanket b;
    const CPrmCalc& calc = r.m_Calc;
    const CALCPATTERN* pattern = calc.GetPattern(r.m_Reference.m_nStandard, calc.m_nCheckPattern);
    const tagSHEETCHECK* check = pattern != nullptr ? &pattern->m_Check[0] : nullptr;
    auto value = [check](int i) { return check != nullptr ? check->m_dValue[i] : UNDEF_VALUE; };
    const double hw = pattern != nullptr ? pattern->m_Print.m_dValue[PRINTPATTERN::V_ZONE_H1] : UNDEF_VALUE;
    const double* sheet = r.m_Dam.m_Sheet.dVal;
    // The sheet values are read by index: [0] feeds L, [1] feeds Dg, [2] feeds X1 and [3] feeds t
    // and tt.
    const double dg = sheet[1];
    const double x = value(tagSHEETCHECK::BLANKET_X);
    const CDPoint pointK = check != nullptr ? check->m_Point[0] : CDPoint();
    const CDPoint pointN = check != nullptr ? check->m_Point[1] : CDPoint();
    b.xr = value(tagSHEETCHECK::XR);
    b.xDefined = IsValidValue(x);
    b.meanK1 = calc.m_nK1Mean == 1;
    std::wstring explain;
    if (!b.xDefined)
        explain = L"人工ブランケットの必要長さ x は以下の式で求めるが、解なしのため長さ照査できない。";
    else
        explain = word ? L"よって、人工ブランケットの必要長さxは以下で求められる。"
                       : L"よって、人工ブランケットの必要長さ x は以下で求められる。";
    // The "ｔｔ" item has slot -1, so only Word fills it; the printer loop skips negative slots. The
    // Dg item in millimetres multiplies by 1000, so 0.0065 prints as "6.5".
    b.items = {{180, L"Ｈｗ", DoubleToStr(hw, 3)},
               {181, L"Ｘ１", DoubleToStr(sheet[2], 3)},
               {182, L"ｔ", DoubleToStr(sheet[3], 3)},
               {183, L"ｄ", DoubleToStr(calc.m_dImpermDistance, 3)},
               {184, L"ｋｆ", DoubleToExpStr(PerSecondMetres(calc.m_dFoundationK))},
               {185, L"ｋｇ", DoubleToExpStr(PerSecondMetres(r.m_Soil.m_dKg))},
               {186, L"Ｌ", DoubleToStr(sheet[0], 3)},
               {187, L"Ｘｒ", DoubleToStr(b.xr, 3)},
               {188, L"Ａ", DoubleToExpStr(value(tagSHEETCHECK::LAMBDA))},
               {190, L"ｑｆ", DoubleToExpStr(calc.m_dAllowLeak)},
               {193, L"ｋｃ１", DoubleToExpStr(PerSecondMetres(calc.m_dCoverK))},
               {194, L"ｋ１", DoubleToExpStr(PerSecondMetres(calc.m_dCoverKv))},
               {195, L"Ｄｇ", DoubleToStr(dg, 4)},
               {196, L"ＤｇＭＭ", DoubleToStr(IsValidValue(dg) ? dg * 1000.0 : UNDEF_VALUE, 1)},
               {-1, L"ｔｔ", DoubleToStr(sheet[3], 3)},
               {197, L"ＸＫ", DoubleToStr(value(tagSHEETCHECK::SHEET_DISTANCE), 3)},
               {198, L"ＸＮ", DoubleToStr(value(tagSHEETCHECK::EMBEDMENT_XN), 3)},
               {199, L"ｐＮｘ", DoubleToStr(pointN.x, 3)},
               {200, L"ｐＮｙ", DoubleToStr(pointN.y, 3)},
               {201, L"ｐＫｘ", DoubleToStr(pointK.x, 3)},
               {202, L"ｐＫｙ", DoubleToStr(pointK.y, 3)},
               {189, L"ＸＮｅｉ", b.xDefined ? DoubleToStr(x, 3) : L"-"},
               {203, L"ＸＮｅｉ説明", explain}};
    return b;
}

bool IsAnyLoad(const CPrmResult& r) {
    // True as soon as one load entry has a non-zero use flag; an empty load list gives false.
    for (const tagLOAD& load : r.m_Load.m_Load)
        if (load.use != 0) return true;
    return false;
}

// No blanket is needed when the sheet is long enough (xr not above 0): the check then ends.
bool IsBlanketUnneeded(const Blanket& b) {
    // An xr of -0.5 or 0 ends the check. An undefined xr does not, so the length blocks still
    // print.
    return IsValidValue(b.xr) && b.xr <= 0.0;
}

}  // namespace

void CCase::BentonitePrint() {
    if (m_pInsAll == nullptr || m_PrmSection.m_Dam.m_nType != CPrmDam::TYPE_SHEET) return;
    CInsAll3* e = m_pInsAll;
    auto page = [e](const wchar_t* form, const wchar_t* block) { e->SetPage(form, 1, block); };
    // The first chapter printed starts without a page return; each later one starts on a fresh
    // page.
    if (m_bChapterPrinted)
        e->SetReturn();
    else
        m_bChapterPrinted = true;
    const int treatment = m_PrmCalc.m_nNeireCheck;
    SetPrintStr(167, OpeningText(treatment));
    page(kForm, L"0");
    page(L"Gyokan.gfm", L"1");
    SetPrintStr(92, L"上流側覆土の円形すべり面スライス法による安定計算");
    page(L"Others.gfm", L"2");
    page(kForm, L"1");
    // With any load active, the calculation-method page is inserted before the circle settings.
    if (IsAnyLoad(m_PrmResult)) {
        e->SetReturn();
        page(L"Gyokan.gfm", L"0");
        page(L"3_安定計算手法.gfm", L"1");
    }
    // Both calls run with true: the circle settings and then the internal circular-slip tables.
    EnkoSetteiPrint(true);
    FsPrintBentoniteInternal(true);

    e->SetReturn();
    page(L"Gyokan.gfm", L"0");
    SetPrintStr(92, L"上流側覆土の遮水シート面に沿った安定計算");
    page(L"Others.gfm", L"2");
    page(kForm, L"2");
    page(kForm, L"3");
    e->SetReturn();
    page(L"Gyokan.gfm", L"0");
    page(kForm, L"12");
    page(kForm, L"4");
    // The straight-slip table follows blocks 12 and 4, which introduce it.
    FsPrintBentoniteInternal(false);

    e->SetReturn();
    // The uplift slots must be set before blocks 5 and 6, which print them.
    for (const Item& item : UpliftItems(m_PrmResult))
        SetPrintStr(item.slot, item.text);
    page(kForm, L"5");
    page(kForm, L"6");

    // The blanket check prints only for treatment 1, the one treatment without an opening
    // sentence.
    if (treatment != 1) return;
    e->SetReturn();
    const Blanket b = GetBlanket(m_PrmResult, false);
    for (const Item& item : b.items)
        if (item.slot >= 0) SetPrintStr(item.slot, item.text);
    page(kForm, L"7");
    // When no blanket is needed, block 8 closes the check and the length blocks are skipped.
    if (IsBlanketUnneeded(b)) {
        page(kForm, L"8");
        return;
    }
    page(kForm, L"9");
    // Block 11 is used when k1 is a mean value, block 10 otherwise. Block 13, with the required
    // length, prints only when x was solved.
    page(kForm, b.meanK1 ? L"11" : L"10");
    if (b.xDefined) page(kForm, L"13");
    page(kForm, L"14");
}

// Mirrors BentonitePrint block for block. Here page breaks replace page returns, and the "Gyokan"
// continuation headers of the printer have no counterpart.
void CCase::BentoniteWord() {
    T_Word* w = GetWord();
    if (w == nullptr || m_PrmSection.m_Dam.m_nType != CPrmDam::TYPE_SHEET) return;
    auto out = [w](const std::wstring& name) { w->OutputBlock(name); };
    if (m_bChapterPrinted)
        out(T_Word::kPageBreak);
    else
        m_bChapterPrinted = true;
    const int treatment = m_PrmCalc.m_nNeireCheck;
    w->SetText(L"根入れ照査", OpeningText(treatment));
    out(L"Ｂｅｎｔｏｎｉｔｅ＿２＿０");
    out(L"Ｇｙｏｋａｎ＿２");
    out(L"Ｂｅｎｔｏｎｉｔｅ＿２＿１");
    if (IsAnyLoad(m_PrmResult)) {
        out(T_Word::kPageBreak);
        out(L"Ｑｕｏｒ＿ｃａｌｃｍｅｔｈｏｄ＿１＿１");
    }
    EnkoSetteiWord(true);
    FsWordBentoniteInternal(true);
    out(T_Word::kPageBreak);
    out(L"Ｂｅｎｔｏｎｉｔｅ＿２＿２");
    out(L"Ｂｅｎｔｏｎｉｔｅ＿２＿３");
    out(T_Word::kPageBreak);
    out(L"Ｂｅｎｔｏｎｉｔｅ＿２＿１２");
    out(L"Ｂｅｎｔｏｎｉｔｅ＿２＿４");
    FsWordBentoniteInternal(false);

    out(T_Word::kPageBreak);
    for (const Item& item : UpliftItems(m_PrmResult))
        w->SetText(item.field, item.text);
    out(L"Ｂｅｎｔｏｎｉｔｅ＿２＿５");
    out(L"Ｂｅｎｔｏｎｉｔｅ＿２＿６");

    if (treatment != 1) return;
    out(T_Word::kPageBreak);
    const Blanket b = GetBlanket(m_PrmResult, true);
    // Unlike the printer loop, no item is skipped here, so "ｔｔ" is filled too.
    for (const Item& item : b.items)
        w->SetText(item.field, item.text);
    out(L"Ｂｅｎｔｏｎｉｔｅ＿２＿７");
    if (IsBlanketUnneeded(b)) {
        out(L"Ｂｅｎｔｏｎｉｔｅ＿２＿８");
        return;
    }
    out(L"Ｂｅｎｔｏｎｉｔｅ＿２＿９");
    out(b.meanK1 ? L"Ｂｅｎｔｏｎｉｔｅ＿２＿１１" : L"Ｂｅｎｔｏｎｉｔｅ＿２＿１０");
    if (b.xDefined) out(L"Ｂｅｎｔｏｎｉｔｅ＿２＿１３");
    out(L"Ｂｅｎｔｏｎｉｔｅ＿２＿１４");
}
