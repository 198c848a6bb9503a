/*
 * Gathers once what the case tables' judgement needs from the result snapshot: whether the run
 * stopped, whether any result or selected minimum exists, and the missing minima of the listed
 * patterns with their texts. Rows, IsRowOut and Verdict all read values through ColumnFs, which
 * picks a mesh's selected Fs (or the straight-slip value) and rounds it, and through Fails, which
 * compares that value with the pattern's required one. SetRowSlots and SetRowFields write the same
 * texts into paper slots or Word fields. The judge holds a reference to the result, so the result
 * must outlive it.
 */
#include "core/reports/ReportCaseJudge.h"

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/results/CPrmResult.h"
#include "platform/WordComponent.h"

CReportCaseJudge::CReportCaseJudge(const CPrmResult& result, bool internal)
    : m_result(result),
      m_internal(internal),
      m_standard(result.m_Reference.m_nStandard),
      m_count(result.GetPatternCount()),
      m_liquid(GetLiquefyCaseIndex(result.m_Reference.m_nStandard)) {
    m_stopped = internal ? result.IsStoppedInternal() : result.IsStopped();
    m_hasResult =
        internal ? result.GetRepMesh(CPrmResult::SET_INTERNAL)->IsExistResult() : result.IsExistSlopeResult();
    // A selected minimum counts as a result too.
    for (int set : {CPrmResult::SET_UPPER, CPrmResult::SET_LOWER, CPrmResult::SET_INTERNAL}) {
        // Outside the internal check only the upstream and downstream sets are scanned; inside it
        // only the internal set is.
        if ((set == CPrmResult::SET_INTERNAL) != internal) continue;
        for (int p = 0; p < CRepPoint::PATTERN_COUNT; ++p)
            for (int s = 0; s < CRepPoint::STATE_COUNT; ++s)
                m_hasResult = m_hasResult || IsValidValue(result.GetRepMesh(set)->selectedFs[p][s]);
    }
    // Filtering by IsListed drops missing minima of patterns outside 0..count-1 and, in the
    // internal check, those of the liquefaction pattern. The texts are taken here so Notes needs
    // no further call on the result.
    const std::vector<CResultMissing> missing =
        internal ? result.GetMissingResultInternal() : result.GetMissingResult();
    for (const CResultMissing& m : missing) {
        if (!IsListed(m.pattern)) continue;
        m_missing.push_back({m.pattern, m.state, result.GetMissingResultText(m)});
    }
}

std::vector<CReportCaseJudge::Row> CReportCaseJudge::Rows() const {
    std::vector<Row> rows;
    for (int p = 0; p < m_count; ++p) {
        if (!IsListed(p)) continue;
        // A pattern with neither state calculated gets no row.
        const Row row{p, IsNormal(p), IsQuake(p)};
        if (row.normal || row.quake) rows.push_back(row);
    }
    return rows;
}

bool CReportCaseJudge::IsListed(int p) const {
    // The bounds test keeps Pattern and the missing list away from stray pattern numbers.
    return p >= 0 && p < m_count && !(m_internal && p == m_liquid);
}

const CALCPATTERN* CReportCaseJudge::Pattern(int p) const {
    return m_result.m_Calc.GetPattern(m_standard, p);
}

bool CReportCaseJudge::IsNormal(int p) const {
    const CALCPATTERN* pattern = Pattern(p);
    return pattern != nullptr && pattern->m_nNormal != 0;
}

bool CReportCaseJudge::IsQuake(int p) const {
    const CALCPATTERN* pattern = Pattern(p);
    return pattern != nullptr && pattern->m_nQuake != 0;
}

double CReportCaseJudge::Required(int p, int s) const {
    const CALCPATTERN* pattern = Pattern(p);
    // State 0 is normal; any other state reads the earthquake requirement.
    if (pattern == nullptr) return UNDEF_VALUE;
    return s == 0 ? pattern->m_dFsNormal : pattern->m_dFsQuake;
}

double CReportCaseJudge::ColumnFs(int column, int p, int s) const {
    // Indices outside the selectedFs arrays give undefined rather than an out-of-range read.
    if (p < 0 || p >= CRepPoint::PATTERN_COUNT || s < 0 || s >= CRepPoint::STATE_COUNT) return UNDEF_VALUE;
    double fs = UNDEF_VALUE;
    // Column 0 is the upstream mesh, or the internal circle in the internal check; any other
    // column is the downstream mesh, or the straight slip's Fs.
    if (!m_internal)
        fs = m_result.GetRepMesh(column == 0 ? CPrmResult::SET_UPPER : CPrmResult::SET_LOWER)
                 ->selectedFs[p][s];
    else if (column == 0)
        fs = m_result.GetRepMesh(CPrmResult::SET_INTERNAL)->selectedFs[p][s];
    else
        fs = m_result.m_StraightResult.values[CRepPoint::VALUE_FS][p][s];
    // The undefined marker is returned before rounding, so rounding only ever sees real values.
    if (!IsValidValue(fs)) return UNDEF_VALUE;
    return m_result.m_Rounding.Round(fs, RoundCode::SAFETY_FACTOR);
}

bool CReportCaseJudge::Fails(double fs, int p, int s) const {
    const double required = Required(p, s);
    // Both values must be defined, and the requirement must be strictly greater: with 1.20
    // required, an Fs that rounds to 1.20 passes and 1.19 fails.
    return IsValidValue(fs) && IsValidValue(required) && required > fs;
}

bool CReportCaseJudge::IsMissing(int p, int s) const {
    for (const Missing& m : m_missing) {
        if (m.p == p && m.s == s) return true;
    }
    return false;
}

bool CReportCaseJudge::IsRowOut(int p) const {
    // A stopped run makes every row OUT, whatever its values.
    if (m_stopped) return true;
    for (int s = 0; s < 2; ++s) {
        // States the pattern does not calculate are skipped, so their missing values never mark
        // the row.
        if (!(s == 0 ? IsNormal(p) : IsQuake(p))) continue;
        if (IsMissing(p, s)) return true;
        for (int column = 0; column < 2; ++column) {
            if (Fails(ColumnFs(column, p, s), p, s)) return true;
        }
    }
    return false;
}

std::wstring CReportCaseJudge::Verdict(std::wstring* namesOut) const {
    std::wstring names;
    for (int p = 0; p < m_count; ++p) {
        if (!IsListed(p)) continue;
        const std::wstring name = Name(p);
        // Upstream normal, upstream earthquake, downstream normal, downstream earthquake (the cover
        // soil: circle, then straight slip).
        for (int column = 0; column < 2; ++column) {
            for (int s = 0; s < 2; ++s) {
                if (!Fails(ColumnFs(column, p, s), p, s)) continue;
                // A pattern failing in several columns or states is named only once.
                if (names.find(name) != std::wstring::npos) continue;
                if (!names.empty()) names += L"、";
                names += name;
            }
        }
    }
    if (namesOut != nullptr) *namesOut = names;
    // A failing value outranks everything else; without one, a missing minimum comes before a
    // stopped run, and only then do all cases pass.
    if (names.empty()) {
        // Without every minimum the results do not show that all cases pass.
        if (!m_missing.empty()) return kUnjudged;
        if (m_stopped) return kStoppedVerdict;
        return kAllPass;
    }
    return names + kFailEnd;
}

std::vector<std::wstring> CReportCaseJudge::Notes() const {
    std::vector<std::wstring> notes;
    if (m_stopped)
        notes.push_back(
            L"計算は中止されました。結果は中止までに計算した円弧のみのもので、判定には使えません。");
    // With no result at all, one sentence replaces the per-minimum texts; the stopped note, if
    // any, stays ahead of it.
    if (!m_hasResult && !m_missing.empty()) {
        notes.push_back(L"計算結果がないため、安全率の求まった円弧がありません。");
        return notes;
    }
    for (const Missing& m : m_missing)
        notes.push_back(m.text);
    return notes;
}

std::wstring CReportCaseJudge::FsText(double fs, const std::wstring& placeholder) const {
    return IsValidValue(fs) ? DoubleToStr(fs, FsDecimals()) : placeholder;
}

std::wstring CReportCaseJudge::RequiredText(int p, int s) const {
    return DoubleToStr(Required(p, s), FsDecimals());
}

std::wstring CReportCaseJudge::WaterText(int p) const {
    const CALCPATTERN* pattern = Pattern(p);
    // A pattern without a defined water level shows 空虚; a defined level is given to three
    // decimals.
    if (pattern == nullptr || !IsValidValue(pattern->m_dWaterLevel)) return L"空虚";
    return DoubleToStr(pattern->m_dWaterLevel, 3);
}

std::wstring CReportCaseJudge::QuakeRateText(int p) const {
    const CALCPATTERN* pattern = Pattern(p);
    return pattern == nullptr ? std::wstring() : IntToStr(pattern->m_nQuakeRate);
}

std::wstring CReportCaseJudge::StressText(int p) const {
    const CALCPATTERN* pattern = Pattern(p);
    return pattern != nullptr && pattern->m_nStrength != 0 ? L"全応力" : L"有効応力";
}

std::wstring CReportCaseJudge::QuakeStateText(int p) const {
    return p == m_liquid ? L"液状化" : L"地震時";
}

std::wstring CReportCaseJudge::Name(int p) const {
    return GetWaterCaseName(m_standard, p);
}

int CReportCaseJudge::FsDecimals() const {
    return m_result.m_Rounding.Digit(RoundCode::SAFETY_FACTOR);
}

// Slots 20, 21, 24, 32 and 27 are always set; 22, 23, 25, 26 only for the normal state and 28 to
// 31 only for the earthquake state, so the slots of a state that is not calculated keep whatever
// the caller left there.
void CReportCaseJudge::SetRowSlots(CCase& c, int p, const std::wstring& none) const {
    c.SetPrintStr(20, Name(p));
    c.SetPrintStr(21, WaterText(p));
    c.SetPrintStr(24, QuakeRateText(p));
    c.SetPrintStr(32, StressText(p));
    if (IsNormal(p)) {
        c.SetPrintStr(22, L"常時");
        c.SetPrintStr(23, RequiredText(p, 0));
        c.SetPrintStr(25, FsText(ColumnFs(0, p, 0), none));
        c.SetPrintStr(26, FsText(ColumnFs(1, p, 0), none));
    }
    if (IsQuake(p)) {
        c.SetPrintStr(28, QuakeStateText(p));
        c.SetPrintStr(29, RequiredText(p, 1));
        c.SetPrintStr(30, FsText(ColumnFs(0, p, 1), none));
        c.SetPrintStr(31, FsText(ColumnFs(1, p, 1), none));
    }
    c.SetPrintStr(27, IsRowOut(p) ? L"OUT" : L"OK");
}

// The Word fields follow the same rule as the paper slots above, with one field per slot.
void CReportCaseJudge::SetRowFields(T_Word& word, int p, const std::wstring& none) const {
    word.SetText(L"ケース名", Name(p));
    word.SetText(L"水位", WaterText(p));
    word.SetText(L"震度", QuakeRateText(p));
    word.SetText(L"応力表示", StressText(p));
    if (IsNormal(p)) {
        word.SetText(L"状態", L"常時");
        word.SetText(L"安全率", RequiredText(p, 0));
        word.SetText(L"上流", FsText(ColumnFs(0, p, 0), none));
        word.SetText(L"下流", FsText(ColumnFs(1, p, 0), none));
    }
    if (IsQuake(p)) {
        word.SetText(L"地震時状態", QuakeStateText(p));
        word.SetText(L"地震時安全率", RequiredText(p, 1));
        word.SetText(L"地震時上流", FsText(ColumnFs(0, p, 1), none));
        word.SetText(L"地震時下流", FsText(ColumnFs(1, p, 1), none));
    }
    word.SetText(L"判定", IsRowOut(p) ? L"OUT" : L"OK");
}
