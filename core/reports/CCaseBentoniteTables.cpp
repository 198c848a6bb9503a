// The cover-soil stability tables of the bentonite-sheet chapter: the minimum circles inside the
// cover soil, three patterns a page with their figures, and the straight slip along the sheet
// checked by two wedges, one column per pattern.
#include <string>

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/reports/ReportFigures.h"
#include "core/reports/ReportMinimumCircle.h"
#include "core/reports/ReportPatterns.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

// Writes the cover-soil stability tables of the bentonite chapter for the form printer and for
// Word. With internal true, each printed pattern except the liquefaction one gets a row of
// minimum-circle values for the normal and earthquake states, three rows a page, with its figures.
// With internal false, one straight-slip table gets a column per pattern. There the twelve values
// from StraightText are placed through kStraight: the printer adds the pattern index to a base
// slot, and Word appends the full-width pattern number to a field name. The table heading is
// output only once something is shown, after a page break when m_bChapterPrinted is already set.
// Both methods set that flag at the end.
constexpr const wchar_t* kBentoniteTablesForm = L"8_ベントナイトシートの検討3.gfm";
// Internal-circle rows per page; the fourth row starts a new page.
constexpr int kRowsPage = 3;
// Rounding codes whose Round2 and Digit drive the Fs and φd cells.
constexpr int kFsCode = 163;
constexpr int kPhiCode = 161;
// Written in the Fs cell of a state that was computed but has no safety factor.
constexpr const wchar_t* kNoFs = L"－";

// One state of the internal circle table: the minimum circle inside the cover soil.
CMinimumCircleTexts GetInternalState(const CPrmResult& r, int p, int s) {
    // The minimum circle is searched in the representative mesh of the internal set; the texts
    // come from GetMinimumCircleTexts.
    return GetMinimumCircleTexts(r, *r.GetRepMesh(CPrmResult::SET_INTERNAL), p, s);
}

// One value of the straight-slip table: normal and earthquake slot offsets, Word name.
struct StraightValue {
    int normalSlot;  // -1: the normal state has none
    int quakeSlot;
    const wchar_t* normalField;
    const wchar_t* quakeField;
};

// The values of one state of the straight slip in table order: Fs, a, b, c, kh, WA, WP, NA, CA,
// CP, β, φd (kh of the earthquake state only).
std::wstring StraightText(const CPrmResult& r, const CALCPATTERN& pattern, int p, int s, int k) {
    const CRounding& rounding = r.m_Rounding;
    // Values are rounded only when rounding is enabled and the value is defined; undefined values
    // reach DoubleToStr unchanged.
    const bool on = rounding.IsEnableRoundValue() != 0;
    auto value = [&](double v, int code, int decimals) {
        if (on && IsValidValue(v)) v = rounding.Round2(v, code);
        return DoubleToStr(v, decimals);
    };
    // Indexes 1 to 3 and 5 to 11 read check s of the pattern; index 0 reads the straight-slip
    // result instead.
    const double* v = pattern.m_Check[s].m_dValue;
    switch (k) {
        case 0:
            return value(r.m_StraightResult.values[CRepPoint::VALUE_FS][p][s], kFsCode,
                         rounding.Digit(kFsCode));
        case 1:
            return value(v[tagSHEETCHECK::EQ_A], 994, 4);
        case 2:
            return value(v[tagSHEETCHECK::EQ_B], 994, 4);
        case 3:
            return value(v[tagSHEETCHECK::EQ_C], 994, 4);
        case 4: {
            const double kh = r.m_Reference.m_dKh;
            // kh is the quake rate as a percentage of the reference kh: a rate of 50 with kh 0.15
            // gives "0.075". Either value undefined gives empty text.
            return pattern.m_nQuakeRate != UNDEF_INT && IsValidValue(kh)
                       ? DoubleToStr(pattern.m_nQuakeRate / 100.0 * kh, 3)
                       : std::wstring();
        }
        case 5:
            return value(v[tagSHEETCHECK::SUM_WA], 992, 2);
        case 6:
            return value(v[tagSHEETCHECK::SUM_WP], 992, 2);
        case 7:
            return value(v[tagSHEETCHECK::SUM_NA], 992, 2);
        case 8:
            return value(v[tagSHEETCHECK::SUM_CA], 993, 3);
        case 9:
            return value(v[tagSHEETCHECK::SUM_CP], 993, 3);
        case 10:
            return value(v[tagSHEETCHECK::THETA], 993, 3);
        default:
            return value(v[tagSHEETCHECK::PHI], kPhiCode, rounding.Digit(kPhiCode));
    }
}

// Base slots step by 4 between values, and normal and earthquake slots are 4 apart, so adding p
// from 0 to 3 selects the column. Example: the normal Fs of pattern 2 goes to 262 and its
// earthquake Fs to 266. The kh row exists only for the earthquake state.
const StraightValue kStraight[12] = {
    {260, 264, L"ＦｓＮ", L"ＦｓＱ"},     {268, 272, L"ａＮ", L"ａＱ"},
    {276, 280, L"ｂＮ", L"ｂＱ"},         {284, 288, L"ｃＮ", L"ｃＱ"},
    {-1, 292, nullptr, L"ＫｈＱ"},        {296, 300, L"ＷＡ＿Ｎ", L"ＷＡ＿Ｑ"},
    {304, 308, L"ＷＰ＿Ｎ", L"ＷＰ＿Ｑ"}, {312, 316, L"ＮＡ＿Ｎ", L"ＮＡ＿Ｑ"},
    {320, 324, L"ＣＡ＿Ｎ", L"ＣＡ＿Ｑ"}, {328, 332, L"ＣＰ＿Ｎ", L"ＣＰ＿Ｑ"},
    {336, 340, L"β＿Ｎ", L"β＿Ｑ"},       {344, 348, L"φｄ＿Ｎ", L"φｄ＿Ｑ"},
};

// Whether the pattern computes the state on the upstream slope.
bool IsStraightComputed(const CALCPATTERN& pattern, int s) {
    return pattern.m_nUpper != 0 && (s == 0 ? pattern.m_nNormal != 0 : pattern.m_nQuake != 0);
}

// A state computed without a safety factor (its seepage line could not be built): no result,
// which an empty column would not say.
bool IsStraightWithoutFs(const CPrmResult& r, const CALCPATTERN& pattern, int p, int s) {
    return IsStraightComputed(pattern, s) &&
           !IsValidValue(r.m_StraightResult.values[CRepPoint::VALUE_FS][p][s]);
}

// A state of the straight slip is shown when the pattern computes it on the upstream slope, its
// Fs is defined and one of its force totals is.
bool IsStraightShown(const CPrmResult& r, const CALCPATTERN& pattern, int p, int s) {
    if (!IsStraightComputed(pattern, s)) return false;
    double fs = r.m_StraightResult.values[CRepPoint::VALUE_FS][p][s];
    // Fs is tested after the same rounding that printing applies, so the display decision matches
    // the printed value.
    if (r.m_Rounding.IsEnableRoundValue() != 0 && IsValidValue(fs)) fs = r.m_Rounding.Round2(fs, kFsCode);
    return IsValidValue(fs) && (IsValidValue(r.m_StraightResult.values[CRepPoint::VALUE_R][p][s]) ||
                                IsValidValue(r.m_StraightResult.values[CRepPoint::VALUE_T][p][s]));
}

}  // namespace

void CCase::FsPrintBentoniteInternal(bool internal) {
    if (m_pInsAll == nullptr) return;
    CInsAll3* e = m_pInsAll;
    const CPrmResult& r = m_PrmResult;
    // standard names the design standard, n the number of patterns to print, and liquefy the index
    // of the pattern skipped in both tables.
    const auto [standard, n, liquefy] = GetPrintedPatterns(*this);
    bool first = true;
    if (internal) {
        int rows = 0;
        for (int p = 0; p < n; ++p) {
            if (p == liquefy) continue;
            if (rows >= kRowsPage) {
                e->SetReturn();
                e->SetPage(L"Gyokan.gfm", 1, L"0");
                rows = 0;
            }
            SetPrintStr(100, GetWaterCaseName(standard, p));
            bool shown[2] = {false, false};
            for (int s = 0; s < 2; ++s) {
                const int base = s == 0 ? 103 : 110;
                for (int k = 0; k < 6; ++k)
                    SetPrintStr(base + k, L"-  ");
                const CMinimumCircleTexts st = GetInternalState(r, p, s);
                // A state is shown only when it has a circle and its sums flag is set.
                if (st.circle == nullptr || !st.sums) continue;
                // The table heading is output before the first shown state, preceded by a page
                // return when an earlier chapter has printed.
                if (first) {
                    if (m_bChapterPrinted) e->SetReturn();
                    e->SetPage(kBentoniteTablesForm, 1, L"0");
                    first = false;
                }
                SetPrintStr(s == 0 ? 101 : 109, s == 0 ? L"常時" : L"地震時");
                for (int k = 0; k < 6; ++k)
                    SetPrintStr(base + k, st.text[k]);
                shown[s] = true;
            }
            // A pattern with neither state shown outputs no row and no figure, and does not count
            // toward the three rows.
            if (!shown[0] && !shown[1]) continue;
            // Block 11 shows both states, 12 only the normal one, and 13 only the earthquake one.
            e->SetPage(kBentoniteTablesForm, 1, shown[0] ? (shown[1] ? L"11" : L"12") : L"13");
            ++rows;
            // Figure names are set for both states even when only one row state is shown.
            SetGraphNameExtent(e, L"計算書・内的円弧常時_", GetResultLabel(standard, 0, 0, p));
            SetGraphNameExtent(e, L"計算書・内的円弧地震時_", GetResultLabel(standard, 0, 1, p));
        }
    } else {
        // A column that no pattern fills stays empty.
        for (int slot = 260; slot <= 351; ++slot)
            SetPrintStr(slot, L"");
        bool content = false;
        // Only four columns exist (slot offsets 0 to 3), so at most four patterns are placed.
        for (int p = 0; p < n && p < 4; ++p) {
            if (p == liquefy) continue;
            // The column heading is written even when the pattern is missing.
            SetPrintStr(100 + p, GetWaterCaseName(standard, p));
            const CALCPATTERN* pattern = r.m_Calc.GetPattern(standard, p);
            if (pattern == nullptr) continue;
            for (int s = 0; s < 2; ++s) {
                if (!IsStraightShown(r, *pattern, p, s)) {
                    if (IsStraightWithoutFs(r, *pattern, p, s))
                        SetPrintStr((s == 0 ? kStraight[0].normalSlot : kStraight[0].quakeSlot) + p, kNoFs);
                    continue;
                }
                for (int k = 0; k < 12; ++k) {
                    const int slot = s == 0 ? kStraight[k].normalSlot : kStraight[k].quakeSlot;
                    if (slot < 0) continue;
                    std::wstring text = StraightText(r, *pattern, p, s, k);
                    // An empty φd becomes a dash so the last row is not blank.
                    if (k == 11 && text.empty()) text = L"  -";
                    SetPrintStr(slot + p, text);
                }
                content = true;
            }
        }
        // With nothing shown, the slots are filled but no heading or table block is output.
        if (content) {
            if (m_bChapterPrinted) e->SetReturn();
            e->SetPage(kBentoniteTablesForm, 1, L"0");
            e->SetPage(kBentoniteTablesForm, 1, L"9");
        }
    }
    // The flag is set even when no table was output, so the next chapter starts on a fresh page.
    m_bChapterPrinted = true;
}

// Mirrors FsPrintBentoniteInternal with three differences. An internal state is filled whenever
// its circle exists, with no check of its sums flag. Pictures are set for both states of every
// pattern. The straight table has no four-column limit, since fields are named by pattern number.
void CCase::FsWordBentoniteInternal(bool internal) {
    T_Word* w = GetWord();
    if (w == nullptr) return;
    auto out = [w](const std::wstring& name) { w->OutputBlock(name); };
    const CPrmResult& r = m_PrmResult;
    const auto [standard, n, liquefy] = GetPrintedPatterns(*this);
    bool first = true;
    // Runs at most once, guarded by first, so the heading precedes only the first output block.
    auto heading = [&] {
        if (!first) return;
        if (m_bChapterPrinted) out(T_Word::kPageBreak);
        out(L"Ｂｅｎｔｏｎｉｔｅ＿３＿０");
        first = false;
    };
    if (internal) {
        static const wchar_t* const kFields[2][6] = {
            {L"ＮＸ", L"ＮＹ", L"ＮＲ", L"ＮＦｓ", L"Ｎ抵抗力", L"Ｎ滑動力"},
            {L"ＱＸ", L"ＱＹ", L"ＱＲ", L"ＱＦｓ", L"Ｑ抵抗力", L"Ｑ滑動力"}};
        int rows = 0;
        for (int p = 0; p < n; ++p) {
            if (p == liquefy) continue;
            if (rows >= kRowsPage) {
                out(T_Word::kPageBreak);
                rows = 0;
            }
            w->SetText(L"ケース名", GetWaterCaseName(standard, p));
            for (int s = 0; s < 2; ++s)
                for (int k = 0; k < 6; ++k)
                    w->SetText(kFields[s][k], L"―  ");
            bool any = false;
            for (int s = 0; s < 2; ++s) {
                const CMinimumCircleTexts st = GetInternalState(r, p, s);
                if (st.circle != nullptr) {
                    for (int k = 0; k < 6; ++k)
                        w->SetText(kFields[s][k], st.text[k]);
                    any = true;
                }
                // The picture is taken and set even when the pattern then outputs no row.
                w->SetPicture(GetCaseLabelInternal(s, p), TakeFigure(GetCaseFigureSlot(p, 2, s)));
            }
            if (!any) continue;
            heading();
            out(L"Ｂｅｎｔｏｎｉｔｅ＿３＿１２");
            // Each pattern has its own row block, named by its full-width number.
            out(L"Ｂｅｎｔｏｎｉｔｅ＿３＿１１＿" + GetFullWidthNumber(p));
            ++rows;
        }
    } else {
        bool content = false;
        for (int p = 0; p < n; ++p) {
            if (p == liquefy) continue;
            const std::wstring number = GetFullWidthNumber(p);
            // Column headings are written even for patterns that turn out empty or missing.
            w->SetText(L"ケース" + number, GetWaterCaseName(standard, p));
            const CALCPATTERN* pattern = r.m_Calc.GetPattern(standard, p);
            for (int s = 0; s < 2; ++s) {
                // Cleared first, so that a column the pattern does not fill stays empty.
                for (const StraightValue& v : kStraight) {
                    const wchar_t* field = s == 0 ? v.normalField : v.quakeField;
                    if (field != nullptr) w->SetText(field + number, L"");
                }
                if (pattern == nullptr) continue;
                if (!IsStraightShown(r, *pattern, p, s)) {
                    if (IsStraightWithoutFs(r, *pattern, p, s))
                        w->SetText((s == 0 ? kStraight[0].normalField : kStraight[0].quakeField) + number,
                                   kNoFs);
                    continue;
                }
                for (int k = 0; k < 12; ++k) {
                    const wchar_t* field = s == 0 ? kStraight[k].normalField : kStraight[k].quakeField;
                    if (field == nullptr) continue;
                    std::wstring text = StraightText(r, *pattern, p, s, k);
                    // An empty φd gets a dash followed by padding.
                    if (k == 11 && text.empty()) text = L"－　　";
                    w->SetText(field + number, text);
                }
                content = true;
            }
        }
        if (content) {
            heading();
            // The straight-slip figure is attached only when the table is output.
            w->SetPicture(L"堤体形状内的直線図", TakeFigure(FIGURE_SLOT_STRAIGHT));
            out(L"Ｂｅｎｔｏｎｉｔｅ＿３＿９");
        }
    }
    // As in the print path, the flag is set even when nothing was written.
    m_bChapterPrinted = true;
}
