// The geotextile design chapter: the design conditions, the laying areas, every laid sheet and
// the pull-out safety factors with the correction factors.
#include <cwchar>
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/stability/CGeotext.h"
#include "core/stability/CGeotextHaitiArea.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

// Writes one integer through a fixed 64-character buffer. It is used only for the short area
// labels, for example the 0-based index 0 printed as area 1 padded to width 2.
std::wstring Format(const wchar_t* format, int a) {
    wchar_t text[64];
    std::swprintf(text, 64, format, a);
    return text;
}

// One decimal, or a dash for a factor that is not set (it would print as a 33-digit number).
std::wstring OneDecimal(double v) {
    // IsFiniteValue decides, so an unset factor prints as a dash and never as a long string of
    // digits.
    return IsFiniteValue(v) ? DoubleToStr(v, 1) : std::wstring(L"-");
}

// Only DIRECTION_BOTTOM gets the bottom-end label. Every other value, unknown ones included, falls
// to the top-end label.
std::wstring Direction(int direction) {
    return direction == CGeotextHaitiArea::DIRECTION_BOTTOM ? L"下端点" : L"上端点";
}

// The texts of the area table of area i (0-based), in slot order 1 to 10.
std::vector<std::wstring> AreaRow(const CGeotextHaitiArea& a, int i) {
    // Entry k feeds paper slot 1 + k and Word field kAreaFields[k], so reordering here reorders
    // both outputs. The label uses the raw list index, so skipped invalid areas leave gaps: valid
    // areas 0 and 2 are labelled 1 and 3. Any nonzero line kind prints the continuous-line text.
    return {Format(L"範囲%2d", i + 1),
            DoubleToStr(a.m_TopPoint.x, 3),
            DoubleToStr(a.m_TopPoint.y, 3),
            DoubleToStr(a.m_BottomPoint.x, 3),
            DoubleToStr(a.m_BottomPoint.y, 3),
            DoubleToStr(a.m_SlopeLine.GetHeight(), 3),
            a.m_nLineKind != 0 ? L"連続線" : L"単線",
            Direction(a.m_nDirection),
            IntToStr(a.m_nCount),
            DoubleToStr(a.m_dFirst, 2)};
}

// The sheets of every area, areas from the highest top end down, sheets in their stored order.
std::vector<const CGeotext*> AllSheets(const CPrmGeotext& g) {
    // Sheets are joined area after area, so the sheet tables number them in one run across all
    // areas. Unlike the area table, invalid areas are not filtered here.
    std::vector<CGeotextHaitiArea*> areas;
    g.m_Areas.GetArrayYorder(&areas, true);
    std::vector<const CGeotext*> sheets;
    for (const CGeotextHaitiArea* a : areas)
        for (int k = 0; k < a->m_Geotexts.GetSize(); ++k)
            sheets.push_back(a->m_Geotexts.GetAt(k));
    return sheets;
}

// The texts of the sheet table: number, area, reference, offset, interval, x, y, length.
std::vector<std::wstring> SheetRow(const CGeotext& s, int n) {
    return {IntToStr(n),
            Format(L"範囲 %d", s.m_nArea + 1),
            Direction(s.m_nDirection),
            DoubleToStr(s.m_dDistance, 2),
            IsValidValue(s.m_dSpacing) ? DoubleToStr(s.m_dSpacing, 2) : L"-  ",
            DoubleToStr(s.m_StartPoint.x, 3),
            DoubleToStr(s.m_StartPoint.y, 3),
            DoubleToStr(s.m_dLength, 2)};
}

std::wstring SafetyText(const CPrmGeotext& g, bool word) {
    const std::wstring text =
        L"常時Fs=" + OneDecimal(g.m_dFsNormal) + L"、地震時Fs=" + OneDecimal(g.m_dFsQuake);
    // Both outputs share the same text. The paper slot wraps it in parentheses and the Word field
    // takes it bare.
    return word ? text : L"(" + text + L")";
}

std::wstring AlphaText(double alpha) {
    // A finite alpha such as 1.3 becomes "(= 1.3)". A non-finite alpha becomes a bare dash without
    // parentheses.
    return IsFiniteValue(alpha) ? L"(= " + DoubleToStr(alpha, 1) + L")" : std::wstring(L"-");
}

}  // namespace

void CCase::GeotextilePrint() {
    // The calculation switch comes from m_PrmGeotext, while every printed value comes from
    // m_PrmResult.m_Geotext.
    if (m_pInsAll == nullptr || m_PrmGeotext.m_nCalc == 0) return;
    CInsAll3& e = *m_pInsAll;
    const std::wstring F1 = L"7_ジオテキスタイルの検討1.gfm";
    const std::wstring F2 = L"7_ジオテキスタイルの検討2.gfm";
    const CPrmGeotext& g = m_PrmResult.m_Geotext;
    // Only the first chapter to print skips the page return and just sets the shared flag. Every
    // later chapter first ends the current page.
    if (m_bChapterPrinted)
        e.SetReturn();
    else
        m_bChapterPrinted = true;
    const int standard = m_PrmResult.m_Reference.m_nStandard;
    e.SetPage(F1, 1, standard == 1 || standard == 2 ? L"1" : L"0");
    e.SetPage(F1, 1, L"12");
    e.SetPage(F1, 1, L"13");
    // A formula value of 1 selects block 14. Any other value selects block 15.
    e.SetPage(F1, 1, m_PrmGeotext.m_nTrFormula == 1 ? L"14" : L"15");
    e.SetReturn();
    e.SetPage(L"Gyokan.gfm", 1, L"0");
    e.SetPage(F1, 1, L"3");
    e.SetPage(F1, 1, L"4");
    // n is a running count. It starts at 7, grows by 1 per printed area row and by 3 after each of
    // the two headings, and the sheet loop breaks the page once it reaches 45.
    int n = 7;
    for (int i = 0; i < g.m_Areas.GetSize(); ++i) {
        const CGeotextHaitiArea& a = *g.m_Areas.GetAt(i);
        if (!a.IsValid()) continue;
        const std::vector<std::wstring> row = AreaRow(a, i);
        for (int k = 0; k < 10; ++k)
            SetPrintStr(1 + k, row[static_cast<size_t>(k)]);
        e.SetPage(F1, 1, L"5");
        ++n;
    }
    e.SetPage(F1, 1, L"6");
    e.SetPage(L"Gyokan.gfm", 1, L"2");
    e.SetPage(F1, 1, L"7");
    n += 3;
    e.SetPage(F1, 1, L"8");
    n += 3;
    // These are the paper slots for the eight SheetRow entries in order. Slot 28 is skipped, so
    // the length goes to slot 29.
    static const int kSheetSlots[8] = {21, 22, 23, 24, 25, 26, 27, 29};
    int number = 0;
    for (const CGeotext* s : AllSheets(g)) {
        // The check runs before each sheet. The footer closes the table, a new page starts,
        // heading 8 is repeated and n restarts at 3. Example: with 2 valid areas, n = 7 + 2 + 3 +
        // 3 = 15, so 30 sheets fit before the first break.
        if (n >= 45) {
            e.SetPage(F1, 1, L"10");
            e.SetReturn();
            e.SetPage(L"Gyokan.gfm", 1, L"0");
            e.SetPage(F1, 1, L"8");
            n = 3;
        }
        // The pre-increment numbers sheets from 1, continuously across areas and pages.
        const std::vector<std::wstring> row = SheetRow(*s, ++number);
        for (int k = 0; k < 8; ++k)
            SetPrintStr(kSheetSlots[k], row[static_cast<size_t>(k)]);
        e.SetPage(F1, 1, L"9");
        ++n;
    }
    // The footer is printed even when there are no sheets.
    e.SetPage(F1, 1, L"10");
    e.SetReturn();
    e.SetPage(L"Gyokan.gfm", 1, L"0");
    // Slot 23 also held the last sheet's reference text. It is overwritten here before the F2
    // blocks are placed.
    SetPrintStr(23, SafetyText(g, false));
    SetPrintStr(30, AlphaText(g.m_dAlpha1));
    SetPrintStr(31, AlphaText(g.m_dAlpha2));
    e.SetPage(F2, 1, L"0");
    e.SetPage(F2, 1, L"1");
    e.SetPage(F2, 1, L"2");
}

void CCase::GeotextileWord() {
    T_Word* w = GetWord();
    if (w == nullptr || m_PrmGeotext.m_nCalc == 0) return;
    const CPrmGeotext& g = m_PrmResult.m_Geotext;
    if (m_bChapterPrinted)
        w->OutputBlock(T_Word::kPageBreak);
    else
        m_bChapterPrinted = true;
    const int standard = m_PrmResult.m_Reference.m_nStandard;
    const std::wstring op = L"ＧｅｏｔｅｘｔＯｐ１＿";
    w->OutputBlock(op + (standard == 1 || standard == 2 ? L"１" : L"０"));
    w->OutputBlock(op + L"１２");
    w->OutputBlock(op + L"１３");
    w->OutputBlock(op + (m_PrmGeotext.m_nTrFormula == 1 ? L"１４" : L"１５"));
    w->OutputBlock(T_Word::kPageBreak);
    w->OutputBlock(op + L"３");
    w->OutputBlock(op + L"ＨＥＡＤ＿４");
    int n = 7;
    static const wchar_t* const kAreaFields[10] = {L"Ａｒｅａ", L"Ｘ１",         L"Ｙ１",     L"Ｘ２",
                                                   L"Ｙ２",     L"Ｌｅｎｇｔｈ", L"Ｌｉｎｅ", L"Ｄｉｒｅｃ",
                                                   L"Ｈｏｎ",   L"Ｈａｎａｒｅ"};
    for (int i = 0; i < g.m_Areas.GetSize(); ++i) {
        const CGeotextHaitiArea& a = *g.m_Areas.GetAt(i);
        if (!a.IsValid()) continue;
        const std::vector<std::wstring> row = AreaRow(a, i);
        for (int k = 0; k < 10; ++k)
            w->SetText(kAreaFields[k], row[static_cast<size_t>(k)]);
        w->OutputBlock(op + L"ＤＡＴＡ＿５");
        ++n;
    }
    w->OutputBlock(op + L"ＦＯＯＴ＿６");
    // The sheet headings add 7 to the count. If that reaches 50, the page breaks and n restarts at
    // 0; otherwise a spacer block counts 1. Example: 40 valid areas give n = 47, and 47 + 7 = 54
    // forces the break.
    if (n + 7 >= 50) {
        w->OutputBlock(T_Word::kPageBreak);
        n = 0;
    } else {
        w->OutputBlock(L"Ｇｙｏｋａｎ＿２");
        ++n;
    }
    w->OutputBlock(op + L"７");
    w->OutputBlock(op + L"ＨＥＡＤ＿８");
    n += 5;
    static const wchar_t* const kSheetFields[8] = {L"Ｎｏ",     L"Ａｒｅａ", L"Ｄｉｒｅｃ", L"Ｈａｎａｒｅ",
                                                   L"Ｔａｔｅ", L"Ｘ１",     L"Ｙ１",       L"Ｌｆ"};
    int number = 0;
    for (const CGeotext* s : AllSheets(g)) {
        // The Word limit is 50 rather than 45. The footer is output before the break and the
        // heading again after it, with n reset to 3.
        if (n >= 50) {
            w->OutputBlock(op + L"ＦＯＯＴ＿１０");
            w->OutputBlock(T_Word::kPageBreak);
            w->OutputBlock(op + L"ＨＥＡＤ＿８");
            n = 3;
        }
        const std::vector<std::wstring> row = SheetRow(*s, ++number);
        for (int k = 0; k < 8; ++k)
            w->SetText(kSheetFields[k], row[static_cast<size_t>(k)]);
        w->OutputBlock(op + L"ＤＡＴＡ＿９");
        ++n;
    }
    w->OutputBlock(op + L"ＦＯＯＴ＿１０");
    w->OutputBlock(T_Word::kPageBreak);
    // These fields are filled before the three Op2 blocks that show them are output.
    w->SetText(L"ＨＦｓ", SafetyText(g, true));
    w->SetText(L"α１", AlphaText(g.m_dAlpha1));
    w->SetText(L"α２", AlphaText(g.m_dAlpha2));
    w->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ２＿０");
    w->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ２＿１");
    w->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ２＿２");
}
