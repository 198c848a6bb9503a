#pragma once
// The judgement the report's case tables share: the rounded selected safety factors of a pattern
// and state, their test against the required values, the row verdicts and the verdict sentence,
// and the texts the rows print. A result set without a minimum where the conditions calculate one,
// or a stopped run, is never judged as passing.
#include <string>
#include <vector>

class CALCPATTERN;
class CCase;
class CPrmResult;
class T_Word;

class CReportCaseJudge {
public:
    // internal: the check of the cover soil over a bentonite sheet (its circles and the straight
    // slip along the sheet), without the liquefaction pattern.
    CReportCaseJudge(const CPrmResult& result, bool internal);

    int Standard() const { return m_standard; }
    int PatternCount() const { return m_count; }
    int LiquidPattern() const { return m_liquid; }
    // Patterns the table lists: all of the standard, the liquefaction one left out when internal.
    bool IsListed(int p) const;
    const CALCPATTERN* Pattern(int p) const;
    bool IsNormal(int p) const;
    bool IsQuake(int p) const;
    double Required(int p, int s) const;

    // The two Fs columns of a row: upstream and downstream slope, or for the cover soil its
    // circle and the straight slip. Rounded as the run's rounding says; undefined when none.
    double ColumnFs(int column, int p, int s) const;
    bool Fails(double fs, int p, int s) const;
    // The conditions ask for a minimum of the pattern and state that the results lack.
    bool IsMissing(int p, int s) const;
    // The row of the pattern is OUT: a shown Fs fails, or a minimum is missing, or the run was
    // stopped.
    bool IsRowOut(int p) const;

    // "全てのケースで計画安全率を上回る。" or the names and "において計画安全率を下回る。"; the
    // names text alone in names. With a minimum missing or a stopped run and no failing value,
    // the sentence that the cases cannot be judged.
    std::wstring Verdict(std::wstring* names = nullptr) const;
    // Why the verdict cannot be trusted: the stopped run and every missing minimum, one sentence
    // each; empty when the results are complete.
    std::vector<std::wstring> Notes() const;

    // Texts of the rows.
    std::wstring FsText(double fs, const std::wstring& placeholder) const;
    std::wstring RequiredText(int p, int s) const;
    std::wstring WaterText(int p) const;
    std::wstring QuakeRateText(int p) const;
    std::wstring StressText(int p) const;
    // "地震時", or "液状化" for the liquefaction pattern.
    std::wstring QuakeStateText(int p) const;
    std::wstring Name(int p) const;
    int FsDecimals() const;

    // A row of the case tables: a listed pattern with at least one of its states calculated.
    struct Row {
        int p;
        bool normal;
        bool quake;
        // What prints the row: the normal state's layout alone, the quake state's alone, or both.
        template <class T>
        T Pick(T normalOnly, T quakeOnly, T both) const {
            return normal && quake ? both : (normal ? normalOnly : quakeOnly);
        }
    };
    std::vector<Row> Rows() const;

    // The row of the pattern in the case tables: its slots on paper (20 to 32) or its fields in
    // Word, the states' texts only for the states calculated; none stands for a missing Fs.
    void SetRowSlots(CCase& c, int p, const std::wstring& none) const;
    void SetRowFields(T_Word& word, int p, const std::wstring& none) const;

    static constexpr const wchar_t* kAllPass = L"全てのケースで計画安全率を上回る。";
    static constexpr const wchar_t* kFailEnd = L"において計画安全率を下回る。";
    static constexpr const wchar_t* kStoppedVerdict = L"計算が中止されたため、判定できない。";
    static constexpr const wchar_t* kUnjudged = L"最小安全率の求まっていないケースがあるため、判定できない。";

private:
    const CPrmResult& m_result;
    bool m_internal;
    int m_standard;
    int m_count;
    int m_liquid;
    struct Missing {
        int p;
        int s;
        std::wstring text;
    };
    std::vector<Missing> m_missing;
    bool m_stopped;
    bool m_hasResult;
};
