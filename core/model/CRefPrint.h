#pragma once
// The print selection: which report, which items, which calculation cases and which slice
// tables. The application keeps its copy in the settings file.

class CRefPrint {
public:
    static constexpr int ITEM_COUNT = 14;
    static constexpr int CALC_CASE_COUNT = 64;
    static constexpr int SLICE_OPTION_COUNT = 9;

    int m_nPageNum = 0;      // page numbers printed
    int m_nReportKind = 0;   // 0 sections, 1 report, 2 simple report, 3 calculation report by items
    int m_nSliceDetail = 0;  // the run prints the slice details of the shown slip circle
    int m_nItemOption[ITEM_COUNT] = {};
    // Per standard (0: 5 patterns, 1: 4, 2: 7), pattern, state (normal, earthquake) and side
    // (upstream, downstream), in that nesting.
    int m_nCalcCase[CALC_CASE_COUNT] = {};
    // Pairs: totals (2), loads (2), liquefaction (1), grid (2), information (2).
    int m_nSliceOption[SLICE_OPTION_COUNT] = {};

    // All zero until Default or the settings file fills it.
    CRefPrint() = default;

    // The factory selection; the report kind is left as it is.
    void Default();
    void SetResultReportFlag(int value);
    // The flag of either side is set; false for an unknown standard, pattern or state.
    bool IsPrintCalcCase(int standard, int pattern, int state) const;
    bool IsPrintCalcCase(int standard, int pattern) const;
    // Index of the flag in m_nCalcCase, -1 when there is none.
    static int CalcCaseIndex(int standard, int pattern, int state, int side);
};
