/*
 * Tests the table lookups of CRefQuake. GetQuor and GetFilldam read one table by zone and kind.
 * GetBasin adds a foundation index and a column index. Any index outside its range gives
 * UNDEF_VALUE, and the Str methods join text parts with " / ".
 */
#include "core/model/CRefQuake.h"

#include <gtest/gtest.h>

#include "core/base/NumericValues.h"

namespace crefquaketest {

TEST(CRefQuake, TablesByIndexRules) {
    const CRefQuake q;
    // Rows are the kind and columns the zone, the reverse of the argument order of GetQuor(zone,
    // kind).
    const double reservoir[2][3] = {{0.15, 0.15, 0.12}, {0.15, 0.12, 0.10}};
    for (int kind = 0; kind < 2; ++kind) {
        for (int zone = 0; zone < 3; ++zone) {
            EXPECT_EQ(q.GetQuor(zone, kind), reservoir[kind][zone]);
            EXPECT_EQ(q.GetFilldam(zone, kind), reservoir[kind][zone]);
        }
    }
    // [kind][column][zone][foundation]
    const double basin[2][2][3][2] = {
        {{{0.15, 0.20}, {0.15, 0.18}, {0.12, 0.18}}, {{0.18, 0.20}, {0.15, 0.20}, {0.12, 0.18}}},
        {{{0.15, 0.18}, {0.12, 0.15}, {0.10, 0.15}}, {{0.15, 0.18}, {0.15, 0.18}, {0.12, 0.15}}}};
    for (int kind = 0; kind < 2; ++kind)
        for (int column = 0; column < 2; ++column)
            for (int zone = 0; zone < 3; ++zone)
                for (int foundation = 0; foundation < 2; ++foundation)
                    EXPECT_EQ(q.GetBasin(zone, kind, foundation, column),
                              basin[kind][column][zone][foundation])
                        << kind << column << zone << foundation;
    // Zone 0, kind 1, foundation 1 and column 1 read basin[1][1][0][1].
    EXPECT_EQ(q.GetBasin(0, 1, 1, 1), 0.18);
}

TEST(CRefQuake, IndexOutsideTableIsUndefined) {
    const CRefQuake q;
    // UNDEF_INT as a zone is rejected just like -1 or 3.
    for (auto [zone, kind] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {UNDEF_INT, 0}}) {
        EXPECT_EQ(q.GetQuor(zone, kind), UNDEF_VALUE);
        EXPECT_EQ(q.GetFilldam(zone, kind), UNDEF_VALUE);
        EXPECT_EQ(q.GetBasin(zone, kind, 0, 0), UNDEF_VALUE);
    }
    EXPECT_EQ(q.GetBasin(0, 0, 2, 0), UNDEF_VALUE);
    EXPECT_EQ(q.GetBasin(0, 0, 0, 2), UNDEF_VALUE);
    EXPECT_EQ(q.GetBasin(0, 0, -1, 0), UNDEF_VALUE);
    EXPECT_EQ(q.GetBasin(0, 0, 0, -1), UNDEF_VALUE);
    // The last reservoir entry and the first basin entry are neighbours: no spill-over.
    EXPECT_EQ(q.GetQuor(3, 1), UNDEF_VALUE);
}

TEST(CRefQuake, Texts) {
    const CRefQuake q;
    EXPECT_EQ(q.GetQuorStr(0, 0), L"強震帯 / おおむね均一");
    EXPECT_EQ(q.GetQuorStr(2, 1), L"弱震帯 / その他のもの");
    EXPECT_EQ(q.GetFilldamStr(1, 1), L"中震帯 / その他のもの");
    // An out-of-range zone leaves the zone part empty, but the separator and the second part still
    // appear.
    EXPECT_EQ(q.GetQuorStr(5, 0), L" / おおむね均一");
    EXPECT_EQ(q.GetBasinStr(0, 1, 1, 1), L"強震帯 / 土質 / ゾーン");
    EXPECT_EQ(q.GetBasinStr(1, 0, 0, 0), L"中震帯 / 岩盤 / 均一");
    // Changing only the last index leaves this label unchanged.
    EXPECT_EQ(q.GetBasinStr(1, 0, 0, 1), q.GetBasinStr(1, 0, 0, 0));
}

}  // namespace crefquaketest
