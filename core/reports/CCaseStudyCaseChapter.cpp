// The study cases (one row per calculated pattern, the liquefaction case in a table of its own),
// the permeability of every case of a bentonite-sheet body, and the surcharge loads.
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/reports/ReportPatterns.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

// The seven texts of one study-case row, filled once by Texts and written by both Antei2Print
// (paper slots 90-96) and Antei2Word (named fields), so paper and Word show the same values.
struct CaseTexts {
    std::wstring name, level, fsNormal, share, strength, fsQuake, slopes;
};

// A safety factor is shown only when its value is valid and its state flag is set; otherwise the
// dash text is used. For example, m_dFsNormal 1.234 with m_nNormal 0 still gives the dash. The
// slope text comes from the two slope flags: both set gives the combined text, and neither gives
// "-".
CaseTexts Texts(int standard, int i, const CALCPATTERN& p) {
    CaseTexts t;
    t.name = GetWaterCaseName(standard, i);
    // An invalid water level gets a fixed text instead of a three-decimal number.
    t.level = IsValidValue(p.m_dWaterLevel) ? DoubleToStr(p.m_dWaterLevel, 3) : L"空虚";
    t.fsNormal = IsValidValue(p.m_dFsNormal) && p.m_nNormal != 0 ? DoubleToStr(p.m_dFsNormal, 2) : L"-  ";
    t.share = IntToStr(p.m_nQuakeRate);
    t.strength = p.m_nStrength != 0 ? L"全応力" : L"有効応力";
    t.fsQuake = IsValidValue(p.m_dFsQuake) && p.m_nQuake != 0 ? DoubleToStr(p.m_dFsQuake, 2) : L"-  ";
    if (p.m_nUpper != 0 && p.m_nLower != 0)
        t.slopes = L"上流/下流側";
    else if (p.m_nLower != 0)
        t.slopes = L"下流側";
    else if (p.m_nUpper != 0)
        t.slopes = L"上流側";
    else
        t.slopes = L"-";
    return t;
}

// A pattern gets a row only when at least one of its two states is calculated. The permeability
// table does not apply this test; it skips only an unprinted liquefaction case.
bool Printed(const CALCPATTERN& p) {
    return p.m_nNormal != 0 || p.m_nQuake != 0;
}

// Standards 0, 1 and 2 each have their own flag array. Any other value yields null, which
// LoadPatternText shows as "×".
const int32_t* PatternFlags(const tagLOAD& load, int standard) {
    switch (standard) {
        case 0:
            return load.pattern0;
        case 1:
            return load.pattern1;
        case 2:
            return load.pattern2;
        default:
            return nullptr;
    }
}

// "○" when the load acts in pattern j; the liquefaction column shows "－" when that case is not
// calculated.
std::wstring LoadPatternText(const tagLOAD& load, int standard, int j, int liquidIndex,
                             bool liquidCalculated) {
    // This is checked before the flags, so the liquefaction column shows the dash even when that
    // pattern's flag is 1.
    if (j == liquidIndex && !liquidCalculated) return L"－";
    const int32_t* flags = PatternFlags(load, standard);
    // Only a flag equal to exactly 1 counts; any other value shows "×".
    return flags != nullptr && flags[j] == 1 ? L"○" : L"×";
}

// What both halves read of the results: the body type and the standard's patterns, the
// liquefaction one among them.
struct StudyCases {
    int standard;
    int type;
    // This references the case's result, so a StudyCases must not outlive the CCase it was read
    // from.
    const CPrmCalc& calc;
    int count;
    // The index of the liquefaction pattern among the count patterns. It is compared with each
    // loop index to route that row to its own block.
    int liquid;
};

StudyCases ReadStudyCases(const CCase& c) {
    const CPrintedPatterns printed = GetPrintedPatterns(c);
    return {printed.standard, c.m_PrmResult.m_Dam.m_nType, c.m_PrmResult.m_Calc, printed.count,
            printed.liquid};
}

// A result of 0 skips the load table. Otherwise it adds to the line count in the page-fit check.
int UsedLoads(const CPrmLoad& loads) {
    int used = 0;
    for (const tagLOAD& load : loads.m_Load)
        used += load.use != 0 ? 1 : 0;
    return used;
}

// One value of a load's row: its paper slot, its Word column and its text.
struct LoadCell {
    // Paper writes text to slot and Word writes it to field, so both outputs walk the same list of
    // cells.
    int slot;
    std::wstring field;
    std::wstring text;
};

// The row of load k: number, start, end, intensity, the states and a column per pattern.
std::vector<LoadCell> LoadRowCells(const tagLOAD& load, int k, const StudyCases& cases,
                                   bool liquidCalculated) {
    // Slots 80-85 hold the six leading columns. The number is one-based, so load k=0 shows as 1.
    std::vector<LoadCell> cells = {
        {80, L"番号", IntToStr(k + 1)},
        {81, L"始点", DoubleToStr(load.x1, 3)},
        {82, L"終点", DoubleToStr(load.x2, 3)},
        {83, L"強度", DoubleToStr(load.q, 3)},
        {84, L"常時", load.normal != 0 ? L"○" : L"×"},
        {85, L"地震時", load.seismic != 0 ? L"○" : L"×"},
    };
    // One column per pattern at slot 100+j. For example, count 3 gives slots 100-102 and three
    // field names suffixed with the full-width j.
    for (int j = 0; j < cases.count; ++j)
        cells.push_back({100 + j, L"ケース" + GetFullWidthNumber(j),
                         LoadPatternText(load, cases.standard, j, cases.liquid, liquidCalculated)});
    return cells;
}

}  // namespace

// lines is the count of lines already used on the page. n tracks it against 37 for the case tables
// and 35 for the loads, and SetReturn starts a new page.
void CCase::Antei2Print(int lines) {
    if (m_pInsAll == nullptr) return;
    CInsAll3& e = *m_pInsAll;
    const std::wstring form = L"1_5_検討ケース.gfm";
    const StudyCases cases = ReadStudyCases(*this);
    const auto& [standard, type, calc, count, liquid] = cases;
    int n = lines;
    bool headingDue = true;
    bool liquidPrinted = false;

    if (n + count + (type == CPrmDam::TYPE_SHEET ? count : 0) > 37) {
        e.SetReturn();
        n = 0;
    }
    for (int i = 0; i < count; ++i) {
        const CALCPATTERN& p = *calc.GetPattern(standard, i);
        if (!Printed(p)) continue;
        // The heading's three lines are counted once, before the first ordinary row.
        if (headingDue && i != liquid) n += 3;
        // On overflow, an open table is closed with block 7 before the break only when the
        // liquefaction row comes next. On the new page a spacer is output, and ordinary rows get
        // their column header again. n restarts at 2.
        if (n > 37) {
            if (!headingDue && i == liquid) e.SetPage(form, 1, L"7");
            e.SetReturn();
            if (!headingDue) {
                e.SetPage(L"Gyokan.gfm", 1, L"0");
                if (i != liquid) e.SetPage(form, 1, L"5");
            }
            n = 2;
        }
        // The first ordinary row outputs heading block 4 and header block 5. A liquefaction row
        // met first leaves headingDue set and prints the heading through its own path.
        if (headingDue && i != liquid) {
            e.SetPage(form, 1, L"4");
            e.SetPage(form, 1, L"5");
            headingDue = false;
        }
        const CaseTexts t = Texts(standard, i, p);
        SetPrintStr(90, t.name);
        SetPrintStr(91, t.level);
        SetPrintStr(92, t.fsNormal);
        SetPrintStr(93, t.share);
        SetPrintStr(94, t.strength);
        SetPrintStr(95, t.fsQuake);
        SetPrintStr(96, t.slopes);
        // An ordinary row costs one line. The liquefaction row closes a running table with block 7
        // only when rows stand on the page (n>2), adds a spacer, and then takes three lines in
        // block 8.
        if (i != liquid) {
            e.SetPage(form, 1, L"6");
            ++n;
        } else {
            if (headingDue) {
                e.SetPage(form, 1, L"4");
            } else {
                if (n > 2) e.SetPage(form, 1, L"7");
                e.SetPage(L"Gyokan.gfm", 1, L"1");
                ++n;
            }
            e.SetPage(form, 1, L"8");
            n += 3;
            liquidPrinted = true;
        }
    }
    // Closes the ordinary table when it was opened and the liquefaction path never closed it.
    if (!headingDue && !liquidPrinted) e.SetPage(form, 1, L"7");

    if (type == CPrmDam::TYPE_SHEET) {
        const std::wstring perm = L"1_6_透水係数.gfm";
        e.SetPage(perm, 1, L"7");
        // The permeability table adds four lines for its head and one per listed case.
        n += 4;
        for (int i = 0; i < count; ++i) {
            if (i == liquid && !liquidPrinted) continue;
            SetPrintStr(64, GetWaterCaseName(standard, i));
            SetPrintStr(65, DoubleToExpStr(calc.GetPattern(standard, i)->m_dKf));
            e.SetPage(perm, 1, L"8");
            ++n;
        }
        e.SetPage(perm, 1, L"9");
    }

    const std::wstring loadForm = L"1_7_上載荷重.gfm";
    const int used = UsedLoads(m_PrmResult.m_Load);
    // Returning here means standard is always 0-2 when the block-name arrays are indexed below.
    if (used == 0 || standard < 0 || standard > 2) return;
    // n is not reset after this break because nothing later reads it.
    if (n + used > 35) e.SetReturn();
    static const wchar_t* const kHeader[3] = {L"1,5", L"1,8", L"1,11"};
    static const wchar_t* const kRow[3] = {L"2,6", L"2,9", L"2,12"};
    static const wchar_t* const kClose[3] = {L"3,7", L"3,10", L"3,13"};
    const CALCPATTERN* liquidPattern = calc.GetPatternLiquid(standard);
    // The liquefaction column shows "－" unless that pattern exists and its quake state is
    // calculated.
    const bool liquidCalculated = liquidPattern != nullptr && liquidPattern->m_nQuake != 0;
    e.SetPage(loadForm, 1, L"0");
    e.SetPage(loadForm, 1, kHeader[standard]);
    // Unused loads leave gaps in the numbering. For example, if only loads 0 and 2 are used, the
    // rows show 1 and 3.
    for (int k = 0; k < CPrmLoad::LOAD_COUNT; ++k) {
        const tagLOAD& load = m_PrmResult.m_Load.m_Load[k];
        if (load.use == 0) continue;
        for (const LoadCell& cell : LoadRowCells(load, k, cases, liquidCalculated))
            SetPrintStr(cell.slot, cell.text);
        e.SetPage(loadForm, 1, kRow[standard]);
    }
    e.SetPage(loadForm, 1, kClose[standard]);
}

// Uses the Word limits 41 for the case table and 36 for loads. There is no up-front fit check as
// in Antei2Print.
void CCase::Antei2Word(int lines) {
    T_Word* w = GetWord();
    if (w == nullptr) return;
    const StudyCases cases = ReadStudyCases(*this);
    const auto& [standard, type, calc, count, liquid] = cases;
    int n = lines;
    bool headingDue = true;
    bool liquidPrinted = false;

    for (int i = 0; i < count; ++i) {
        const CALCPATTERN& p = *calc.GetPattern(standard, i);
        if (!Printed(p)) continue;
        // Unlike on paper, the liquefaction row's three lines are counted before the break check.
        if ((headingDue && i != liquid) || i == liquid) n += 3;
        if (n > 41) {
            w->OutputBlock(T_Word::kPageBreak);
            if (!headingDue && i != liquid) w->OutputBlock(L"Ｑｕｏｒ＿１＿５＿１");
            n = 2;
        }
        // Remembers whether the heading was due before this row. A liquefaction row printed right
        // after the heading then gets no spacer.
        const bool wasDue = headingDue;
        if (headingDue) {
            w->OutputBlock(L"Ｑｕｏｒ＿１＿５");
            if (i != liquid) {
                w->OutputBlock(L"Ｑｕｏｒ＿１＿５＿１");
                headingDue = false;
            }
        }
        const CaseTexts t = Texts(standard, i, p);
        w->SetText(L"ケース名", t.name);
        w->SetText(L"水位", t.level);
        w->SetText(L"安全率", t.fsNormal);
        w->SetText(L"震度", t.share);
        w->SetText(L"応力表示", t.strength);
        w->SetText(L"地震時安全率", t.fsQuake);
        w->SetText(L"計算斜面", t.slopes);
        if (i != liquid) {
            w->OutputBlock(L"Ｑｕｏｒ＿１＿５＿２");
            ++n;
        } else {
            if (!wasDue) w->OutputBlock(L"Ｇｙｏｋａｎ＿１");
            w->OutputBlock(L"Ｑｕｏｒ＿１＿５＿Ｌｉｑｕｉｄ");
            liquidPrinted = true;
        }
    }

    // Unlike on paper, this table has no closing block and adds no page check of its own.
    if (type == CPrmDam::TYPE_SHEET) {
        w->OutputBlock(L"Ｇｙｏｋａｎ＿１");
        w->OutputBlock(L"Ｑｕｏｒ＿１＿６＿Ｋ＿４");
        n += 3;
        for (int i = 0; i < count; ++i) {
            if (i == liquid && !liquidPrinted) continue;
            w->SetText(L"ケース名", GetWaterCaseName(standard, i));
            w->SetText(L"透水係数", DoubleToExpStr(calc.GetPattern(standard, i)->m_dKf));
            w->OutputBlock(L"Ｑｕｏｒ＿１＿６＿Ｋ＿５");
            ++n;
        }
    }

    const int used = UsedLoads(m_PrmResult.m_Load);
    if (used == 0 || standard < 0 || standard > 2) return;
    // The load table moves to a new page when n, its rows and two head lines exceed 36; otherwise
    // it follows a spacer.
    w->OutputBlock(n + used + 2 > 36 ? T_Word::kPageBreak : L"Ｇｙｏｋａｎ＿３");
    w->OutputBlock(L"Ｑｕｏｒ＿１＿７");
    const CALCPATTERN* liquidPattern = calc.GetPatternLiquid(standard);
    const bool liquidCalculated = liquidPattern != nullptr && liquidPattern->m_nQuake != 0;
    // Word rows run 0, 1, 2… over used loads only, while the shown number keeps k+1.
    int row = 0;
    for (int k = 0; k < CPrmLoad::LOAD_COUNT; ++k) {
        const tagLOAD& load = m_PrmResult.m_Load.m_Load[k];
        if (load.use == 0) continue;
        for (const LoadCell& cell : LoadRowCells(load, k, cases, liquidCalculated))
            w->SetTableText(cell.field, row, cell.text);
        ++row;
    }
    static const wchar_t* const kTable[3] = {L"Ｑｕｏｒ＿１＿７＿１", L"Ｑｕｏｒ＿１＿７＿２",
                                             L"Ｑｕｏｒ＿１＿７＿３"};
    w->OutputBlock(kTable[standard]);
    w->SetTableText(L"all", -1, L"");
}
