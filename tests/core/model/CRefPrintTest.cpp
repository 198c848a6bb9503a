/*
 * Tests CRefPrint. Default resets every field except the report kind. The calculation case flags
 * are addressed through an index built from standard, pattern, side and state. Get and Set read
 * and write the whole record as one row of INT_COUNT ints, and ignore slots outside that row.
 */
#include "core/model/CRefPrint.h"

#include <gtest/gtest.h>

namespace crefprinttest {

TEST(CRefPrint, DefaultKeepsTheReportKind) {
    CRefPrint p;
    p.m_nReportKind = 3;
    p.m_nPageNum = 1;
    p.m_nSliceDetail = 1;
    p.m_nCalcCase[7] = 1;
    p.m_nSliceOption[2] = 1;
    p.Default();
    EXPECT_EQ(p.m_nReportKind, 3);
    EXPECT_EQ(p.m_nPageNum, 0);
    EXPECT_EQ(p.m_nSliceDetail, 0);
    for (int v : p.m_nItemOption)
        EXPECT_EQ(v, 1);
    for (int v : p.m_nCalcCase)
        EXPECT_EQ(v, 0);
    for (int v : p.m_nSliceOption)
        EXPECT_EQ(v, 0);
    // SetResultReportFlag(0) clears every item option that Default had set to 1.
    p.SetResultReportFlag(0);
    for (int v : p.m_nItemOption)
        EXPECT_EQ(v, 0);
}

TEST(CRefPrint, CalculationCaseFlags) {
    // Standard 0 has 5 patterns, 1 has 4, 2 has 7: the 64 flags are used up exactly.
    EXPECT_EQ(CRefPrint::CalcCaseIndex(0, 0, 0, 0), 0);
    // Each pattern takes four flags, indexed by side * 2 + state: standard 0, pattern 4, side 1,
    // state 1 gives 4 * 4 + 2 + 1 = 19.
    EXPECT_EQ(CRefPrint::CalcCaseIndex(0, 4, 1, 1), 19);
    // Standard 1 starts after standard 0's 5 * 4 = 20 flags, and standard 2 starts after 20 + 4 *
    // 4 = 36.
    EXPECT_EQ(CRefPrint::CalcCaseIndex(1, 0, 0, 0), 20);
    EXPECT_EQ(CRefPrint::CalcCaseIndex(2, 0, 0, 0), 36);
    EXPECT_EQ(CRefPrint::CalcCaseIndex(2, 6, 1, 1), 63);
    // A pattern, standard or side past its range gives -1 instead of spilling into the next block.
    EXPECT_EQ(CRefPrint::CalcCaseIndex(0, 5, 0, 0), -1);
    EXPECT_EQ(CRefPrint::CalcCaseIndex(1, 4, 0, 0), -1);
    EXPECT_EQ(CRefPrint::CalcCaseIndex(3, 0, 0, 0), -1);
    EXPECT_EQ(CRefPrint::CalcCaseIndex(0, 0, 2, 0), -1);

    CRefPrint p;
    p.Default();
    p.m_nCalcCase[63] = 1;  // standard 2, pattern 6, downstream, earthquake
    EXPECT_TRUE(p.IsPrintCalcCase(2, 6, 1));
    EXPECT_FALSE(p.IsPrintCalcCase(2, 6, 0));
    // Asked without a side, the query for pattern 6 is true from the side 1 flag alone.
    EXPECT_TRUE(p.IsPrintCalcCase(2, 6));
    EXPECT_FALSE(p.IsPrintCalcCase(2, 5));
    p.m_nCalcCase[63] = 0;
    p.m_nCalcCase[62] = 1;  // the normal state counts too
    EXPECT_TRUE(p.IsPrintCalcCase(2, 6, 1));
    p.m_nCalcCase[20 + 3 * 4] = 1;  // standard 1, pattern 3, upstream, normal
    EXPECT_TRUE(p.IsPrintCalcCase(1, 3, 0));
    EXPECT_FALSE(p.IsPrintCalcCase(1, 4, 0));
    // A standard out of range, high or negative, answers false rather than failing.
    EXPECT_FALSE(p.IsPrintCalcCase(5, 0));
    EXPECT_FALSE(p.IsPrintCalcCase(-1, 0, 0));
}

TEST(CRefPrint, TheReportsReadOneRowOfNinetyInts) {
    CRefPrint p;
    p.Default();
    p.m_nReportKind = 3;
    // Ints 0 and 2 are 0, 3 to 16 are 1, 17 to 89 are 0; 1 is the report kind.
    for (int i = 0; i < CRefPrint::INT_COUNT; ++i)
        EXPECT_EQ(p.Get(i), i == 1 ? 3 : (i >= 3 && i <= 16 ? 1 : 0)) << i;
    // A case flag: base 17/37/53 + 4 pattern + 2 side + state.
    struct {
        int standard, pattern, side, state, slot;
    } const cases[] = {{0, 0, 0, 0, 17}, {0, 2, 1, 0, 27}, {0, 4, 1, 1, 36}, {1, 0, 0, 0, 37},
                       {1, 3, 0, 1, 50}, {2, 0, 0, 0, 53}, {2, 6, 1, 1, 80}};
    for (const auto& c : cases) {
        CRefPrint q;
        q.Set(c.slot, 1);
        // FIRST_CASE is the row slot of flag 0, so every flag sits 17 slots later: flag 63 lands
        // in slot 80.
        EXPECT_EQ(CRefPrint::CalcCaseIndex(c.standard, c.pattern, c.side, c.state) + CRefPrint::FIRST_CASE,
                  c.slot);
        EXPECT_TRUE(q.IsPrintCalcCase(c.standard, c.pattern, c.side)) << c.slot;
        EXPECT_FALSE(q.IsPrintCalcCase(c.standard, c.pattern, 1 - c.side)) << c.slot;
    }
    // Slots 81 to 89 hold slice options 0 to 8, slot 13 holds item option 10 (item i is slot i +
    // 3), and slot 2 holds the slice detail flag.
    p.Set(81, 1);
    p.Set(89, 1);
    EXPECT_EQ(p.m_nSliceOption[0], 1);
    EXPECT_EQ(p.m_nSliceOption[8], 1);
    p.Set(13, 0);
    EXPECT_EQ(p.m_nItemOption[10], 0);
    p.Set(2, 1);
    EXPECT_EQ(p.m_nSliceDetail, 1);
    p.Set(90, 5);  // outside: nothing
    p.Set(-1, 5);
    // Get outside 0 to 89 returns 0, so the two out-of-range writes left no trace.
    EXPECT_EQ(p.Get(90), 0);
    EXPECT_EQ(p.Get(-1), 0);
}

}  // namespace crefprinttest
