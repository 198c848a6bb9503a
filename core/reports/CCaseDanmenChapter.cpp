// The cross-section pages: one landscape page for each chosen pattern, side and state with a
// minimum circle, showing the section with that circle and the circle's values.
#include <string>

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/model/CReg.h"
#include "core/reports/ReportFigures.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

const wchar_t* const kDanmenForm = L"断面図.gfm";

// The texts of one page; `shown` is false when the page is not output.
struct SectionPage {
    // valid is set once the standard, pattern, side and state pass their checks and the pattern
    // and mesh exist. Only then is title filled. The remaining fields are filled only when shown
    // is also true.
    bool valid = false;
    bool shown = false;
    bool liquefy = false;
    bool emptyReservoir = false;
    std::wstring title;
    // Stays undefined for a pattern without a water level, which emptyReservoir then marks.
    double level = UNDEF_VALUE;
    std::wstring fs, x, y, r, stress, seismic;
};

SectionPage DanmenPreparePage(CCase& c, int side, int state, int pattern) {
    SectionPage page;
    const int standard = c.GetPrintStandard();
    // Standards 0-2 are accepted, and patterns up to the case's print pattern count. Sides and
    // states must each be 0 or 1.
    if (standard < 0 || standard > 2 || pattern < 0 || pattern >= c.GetPrintPatternCount()) return page;
    if (side < 0 || side > 1 || state < 0 || state > 1) return page;
    const CALCPATTERN* record = c.m_PrmResult.m_Calc.GetPattern(standard, pattern);
    CRepMesh* mesh = c.m_PrmResult.GetRepMesh(side);
    if (record == nullptr || mesh == nullptr) return page;
    page.valid = true;
    page.title = GetWaterCaseName(standard, pattern) + (side == 0 ? L" ( 上流側 )" : L" ( 下流側 )");
    page.liquefy = pattern == GetLiquefyCaseIndex(standard);

    const CRounding& rounding = c.m_PrmResult.m_Rounding;
    const CRepPoint* minimum = mesh->GetSelect(pattern, state);
    double minFs = mesh->selectedFs[pattern][state];
    // Fs is rounded to the safety-factor digits first, so the printed text matches the rounded
    // value.
    if (rounding.IsEnableRoundValue() != 0) minFs = rounding.Round2(minFs, RoundCode::SAFETY_FACTOR);
    const int flag = CRefPrint::CalcCaseIndex(standard, pattern, side, state);
    const bool chosen =
        c.m_pPrintReg != nullptr && flag >= 0 && c.m_pPrintReg->m_RefPrint.m_nCalcCase[flag] != 0;
    // Output needs both a chosen flag and a minimum circle in the mesh.
    page.shown = chosen && minimum != nullptr;
    if (!page.shown) return page;

    page.level = record->m_dWaterLevel;
    page.emptyReservoir = !IsValidValue(page.level);
    page.fs = DoubleToStr(minFs, rounding.Digit(RoundCode::SAFETY_FACTOR));
    page.x = DoubleToStr(minimum->centre.x, 3);
    page.y = DoubleToStr(minimum->centre.y, 3);
    page.r = DoubleToStr(minimum->radius[pattern], 3);
    // A nonzero strength flag means total stress; otherwise effective stress.
    page.stress = record->m_nStrength != 0 ? L"全応力" : L"有効応力";
    const double kh = c.m_PrmResult.m_Reference.m_dKh;
    // The rate is in percent of kh: a rate of 50 with kh 0.15 gives 0.075. If either value is
    // undefined the seismic text stays empty.
    if (record->m_nQuakeRate != UNDEF_INT && IsValidValue(kh))
        page.seismic = DoubleToStr(record->m_nQuakeRate / 100.0 * kh, 3);
    return page;
}

// The rapid drawdown pattern is studied on the upstream slope only; Word leaves its
// downstream page out.
bool IsDownstreamDrawdown(int standard, int side, int pattern) {
    // Only pattern 3 under standard 0 and pattern 5 under standard 2 match. Standard 1 never does.
    return side == 1 && ((standard == 0 && pattern == 3) || (standard == 2 && pattern == 5));
}

}  // namespace

void CCase::DanmenPrint(int side, int state, int pattern) {
    if (m_pInsAll == nullptr) return;
    const SectionPage page = DanmenPreparePage(*this, side, state, pattern);
    if (!page.valid) return;
    // The title is set even when the page is not shown.
    SetPrintStr(0, page.title);
    if (!page.shown) return;
    CInsAll3& engine = *m_pInsAll;
    // Both slots are cleared first so a previous page's value cannot remain; exactly one of them
    // is filled below.
    SetPrintStr(1, L"");
    SetPrintStr(8, L"");
    if (page.emptyReservoir)
        SetPrintStr(8, L"空虚");
    else
        SetPrintStr(1, DoubleToStr(page.level, 3) + L" m");
    SetPrintStr(2, page.fs);
    SetPrintStr(3, page.x);
    SetPrintStr(4, page.y);
    SetPrintStr(5, page.r);
    SetPrintStr(6, page.stress);
    SetPrintStr(7, page.seismic);
    // Every page after the first of the run starts a page of its own: the engine never breaks
    // a page by itself.
    if (!m_bSeepageHeadPending || m_bChapterPrinted) engine.SetReturn();
    // Variant 1 of the form is used for the seismic state unless the pattern is the liquefaction
    // one.
    engine.SetPage(kDanmenForm, 1, state == 1 && !page.liquefy ? L"1" : L"0");
    const size_t current = static_cast<size_t>(engine.GetPageCount());
    // Orientation code 2 is recorded at the index of the current page count. A page beyond the
    // array is not recorded.
    if (current < m_arrPageOrientation.size()) m_arrPageOrientation[current] = 2;
    std::wstring caption = L"安全率図 (";
    if (page.liquefy)
        caption += L" 液状化時 )";
    else
        caption += state == 0 ? L" 常時 )" : L" 地震時 )";
    SetPrintStr(10, caption);
    engine.SetPage(kDanmenForm, 1, L"2");
    SetGraphNameExtent(&engine, L"堤体形状図_", GetResultLabel(GetPrintStandard(), side, state, pattern));
    // These flags make the next section page start with a page return.
    m_bSeepageHeadPending = true;
    m_bChapterPrinted = true;
}

void CCase::DanmenWord(int side, int state, int pattern) {
    T_Word* word = GetWord();
    if (word == nullptr) return;
    const SectionPage page = DanmenPreparePage(*this, side, state, pattern);
    if (!page.valid) return;
    word->SetText(L"ケース", page.title);
    if (!page.shown) return;
    word->SetText(L"水位", DoubleToStr(page.level, 3) + L" m");
    word->SetText(L"Ｆｓ", page.fs);
    word->SetText(L"Ｘ", page.x);
    word->SetText(L"Ｙ", page.y);
    word->SetText(L"Ｒ", page.r);
    word->SetText(L"応力", page.stress);
    word->SetText(L"震度", page.seismic);
    // For the downstream drawdown page the texts are set but no block is output and the flags are
    // left unchanged.
    if (IsDownstreamDrawdown(GetPrintStandard(), side, pattern)) return;
    if (!m_bSeepageHeadPending || m_bChapterPrinted) word->OutputBlock(T_Word::kPageBreak);
    // An empty reservoir has its own blocks, chosen by state alone. Otherwise the block is chosen
    // by the same rule as the paper form variant.
    if (!page.emptyReservoir)
        word->OutputBlock(state == 1 && !page.liquefy ? L"Ｄａｎｍｅｎ＿１＿１" : L"Ｄａｎｍｅｎ＿１");
    else
        word->OutputBlock(state == 0 ? L"Ｄａｎｍｅｎ＿Ｋｕｕｋｙｏ＿Ｕ" : L"Ｄａｎｍｅｎ＿Ｋｕｕｋｙｏ＿Ｑ");
    word->SetText(L"時", page.liquefy ? L"液状化時" : (state == 0 ? L"常時" : L"地震時"));
    word->SetPicture(GetCaseLabel(side, state, pattern), TakeFigure(GetCaseFigureSlot(pattern, side, state)));
    // The figure block name carries pattern, side and state in full-width digits, so each case has
    // its own block in the template.
    word->OutputBlock(L"Ｄａｎｍｅｎ＿３＿" + GetFullWidthNumber(pattern) + L"＿" + GetFullWidthNumber(side) +
                      GetFullWidthNumber(state));
    m_bSeepageHeadPending = true;
    m_bChapterPrinted = true;
}
