#pragma once
// The print selection: which report, which items, which calculation cases and which slice
// tables. The application keeps its copy in the settings file. The reports read it as one row
// of 90 ints (Get/Set): 0 page numbers, 1 report kind, 2 slice mode, 3-16 the items, 17-80 the
// calculation cases, 81-89 the slice tables.

class CRefPrint {
public:
    static constexpr int ITEM_COUNT = 14;
    static constexpr int CALC_CASE_COUNT = 64;
    static constexpr int SLICE_OPTION_COUNT = 9;
    static constexpr int INT_COUNT = 90;
    static constexpr int FIRST_ITEM = 3;
    static constexpr int FIRST_CASE = 17;
    static constexpr int FIRST_SLICE = 81;

    int m_nPageNum = 0;      // page numbers printed
    int m_nReportKind = 0;   // 0 sections, 1 report, 2 simple report, 3 calculation report by items
    int m_nSliceDetail = 0;  // the run prints the slice details of the shown slip circle
    int m_nItemOption[ITEM_COUNT] = {};
    // Per standard (0: 5 patterns, 1: 4, 2: 7), pattern, side (upstream, downstream) and state
    // (normal, earthquake), in that nesting.
    int m_nCalcCase[CALC_CASE_COUNT] = {};
    // Pairs: totals (2), loads (2), liquefaction (1), grid (2), information (2).
    int m_nSliceOption[SLICE_OPTION_COUNT] = {};

    // All zero until Default or the settings file fills it.
    CRefPrint() = default;

    // The factory selection; the report kind is left as it is.
    void Default();
    void SetResultReportFlag(int value);
    // Int i of the row; 0 outside 0..89 (Set then changes nothing).
    int Get(int i) const;
    void Set(int i, int value);
    // Either state of the pattern on that side is chosen; false for an unknown standard, pattern
    // or side.
    bool IsPrintCalcCase(int standard, int pattern, int side) const;
    // Either side is.
    bool IsPrintCalcCase(int standard, int pattern) const;
    // Index of the flag in m_nCalcCase, -1 when there is none.
    static int CalcCaseIndex(int standard, int pattern, int side, int state);
};
