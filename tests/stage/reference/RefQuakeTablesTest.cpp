/*
 * Checks the RefQuakeTables helpers behind the seismic-coefficient reference dialogs. They cover
 * the cell text of the reservoir table (3 columns × 2 rows) and the basin table (6 columns × 6
 * rows, in two groups of three). They also cover the map from a clicked cell to the radio
 * settings, and the map from radio settings back to the highlighted cell. Every number shown in a
 * cell is compared with CRefQuake, so the printed tables and the core coefficients cannot drift
 * apart. Cells are addressed 1-based as (column, row).
 */
#include "stage/reference/RefQuakeTables.h"

#include <gtest/gtest.h>

#include "core/model/CRefQuake.h"
#include "stage/controls/NumberText.h"

namespace refquaketablestest {

using namespace RefQuakeTables;

// The expected arrays are indexed [row][column] while the helpers take (column, row), hence
// reservoir[r - 1][c - 1].
TEST(RefQuakeTables, CellsAsTheStandardsPrintThem) {
    // [row][col], read from the printed tables.
    const wchar_t* reservoir[2][3] = {{L"0.15", L"0.15", L"0.12"}, {L"0.15", L"0.12", L"0.10"}};
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(ReservoirCell(c, r), reservoir[r - 1][c - 1]) << c << "," << r;
    // Each basin group's three columns hold lower, middle and upper. A range spreads as lower, "～"
    // and upper. A single value sits in the middle with empty sides. Joining the three gives the
    // printed text, e.g. "0.15" + "～" + "0.18".
    const wchar_t* basin[6][2] = {
        {L"0.15", L"0.15～0.18"},       {L"0.18", L"0.20"},       {L"0.12～0.15", L"0.15"},
        {L"0.15～0.18", L"0.18～0.20"}, {L"0.10～0.12", L"0.12"}, {L"0.15", L"0.18"},
    };
    for (int r = 1; r <= 6; ++r)
        for (int group = 0; group < 2; ++group) {
            const std::wstring joined =
                BasinCell(3 * group + 1, r) + BasinCell(3 * group + 2, r) + BasinCell(3 * group + 3, r);
            EXPECT_EQ(joined, basin[r - 1][group]) << r << "," << group;
        }
    // Columns outside 1–6 give empty text instead of failing.
    EXPECT_EQ(BasinCell(0, 1), L"");
    EXPECT_EQ(BasinCell(7, 1), L"");
    // Row headers put the zone and the foundation on two lines, joined by a newline.
    EXPECT_EQ(BasinRowHeader(4), L"中震帯地域\n土質基礎");
    EXPECT_EQ(BasinRowHeader(5), L"弱震帯地域\n通常の岩盤基礎");
}

// The coefficients handed back are the core's table: every value cell of the dialogs' tables
// is the one the core gives for the radios that cell selects.
TEST(RefQuakeTables, TablesAgreeWithTheCoreCoefficients) {
    const CRefQuake quake;
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c) {
            // Started outside the valid range, so the comparison below only passes if
            // ReservoirRadios sets both.
            int zone = -1;
            int kind = -1;
            ASSERT_TRUE(ReservoirRadios({c, r}, zone, kind));
            // LeadingDouble reads the number at the start of the cell. The quor and the fill-dam
            // coefficient must both match the same reservoir cell.
            EXPECT_EQ(LeadingDouble(ReservoirCell(c, r)), quake.GetQuor(zone, kind));
            EXPECT_EQ(LeadingDouble(ReservoirCell(c, r)), quake.GetFilldam(zone, kind));
        }
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 6; ++c) {
            const std::wstring text = BasinCell(c, r);
            // Empty side cells of single values and the "～" joiners hold no number, so they are
            // skipped.
            if (text.empty() || text == L"～") continue;
            int zone = -1;
            bool soil = false;
            bool zoneType = false;
            ASSERT_TRUE(BasinRadios({c, r}, zone, soil, zoneType));
            const int kind = zoneType ? 1 : 0;
            // Columns 1 and 4 are lower ends and 3 and 6 upper ends. The middle columns 2 and 5
            // are checked against both ends, which for a single value must be equal.
            const bool lower = c == 1 || c == 4;
            const bool upper = c == 3 || c == 6;
            const double v = LeadingDouble(text);
            if (!upper) {
                EXPECT_EQ(quake.GetBasin(zone, kind, soil ? 1 : 0, 0), v) << c << "," << r;
            }
            if (!lower) {
                EXPECT_EQ(quake.GetBasin(zone, kind, soil ? 1 : 0, 1), v) << c << "," << r;
            }
        }
}

TEST(RefQuakeTables, RegionListAsPrinted) {
    const auto& lines = RegionLines();
    // zone indexes count[] directly, so every RegionLine's zone must be 0, 1 or 2.
    int count[3] = {};
    for (const RegionLine& l : lines)
        ++count[l.zone];
    // 21 + 1 + 11 = 33, which matches the size check. The middle zone has one line, the "(1) 及び
    // (3) 以外の地域" entry at index 21.
    EXPECT_EQ(count[0], 21);
    EXPECT_EQ(count[1], 1);
    EXPECT_EQ(count[2], 11);
    // Must hold before lines[32] is read below.
    ASSERT_EQ(lines.size(), 33u);
    EXPECT_STREQ(lines[0].text, L"北海道のうち釧路市，帯広市，根室市，沙流郡，新冠郡，静内郡，三石郡，");
    EXPECT_STREQ(lines[1].text, L"浦河郡，様似郡，幌泉郡，河東郡，上川郡（十勝支庁），河西郡，広尾郡，");
    EXPECT_STREQ(lines[2].text, L"中川郡(十勝支庁)，足寄郡，十勝郡，釧路郡，厚岸郡，川上郡，阿寒郡，");
    EXPECT_STREQ(lines[11].text, L"中新川郡，上新川郡，射水郡，婦負郡，東嘱波郡，西嘱波郡");
    EXPECT_STREQ(lines[20].text, L"鹿児島県のうち名瀬市，大島郡");
    EXPECT_STREQ(lines[21].text, L"(1) 及び (3) 以外の地域");
    EXPECT_STREQ(lines[23].text, L"上川郡(上川支庁)のうち鷹栖町，当麻町，比布町，愛別町，和寒町，");
    EXPECT_STREQ(lines[31].text, L"鹿児島県（名瀬市及び大島郡を除く。）");
    EXPECT_STREQ(lines[32].text, L"沖縄県");
    EXPECT_EQ(RegionGroup(0), L"(1) 強震帯地域");
    EXPECT_EQ(RegionGroup(1), L"(2) 中震帯地域");
    EXPECT_EQ(RegionGroup(2), L"(3) 弱震帯地域");
}

TEST(RefQuakeTables, ActiveCellFromTheRadios) {
    struct Case {
        int zone, kind, col, row;
    };
    // In each case here the column is zone + 1 and the row is kind + 1, e.g. zone 2 with kind 1
    // gives (3, 2).
    for (const Case& c : {Case{0, 0, 1, 1}, Case{1, 1, 2, 2}, Case{2, 0, 3, 1}, Case{2, 1, 3, 2}}) {
        const Cell cell = ReservoirActiveCell(c.zone, c.kind);
        EXPECT_EQ(cell.col, c.col);
        EXPECT_EQ(cell.row, c.row);
    }
    struct Basin {
        int zone;
        bool soil, zoneType;
        double kh;
        int col, row;
    };
    // With a range, a kh equal to the upper bound picks the upper column and any other kh the
    // lower one, so 0.16 in 0.15～0.18 lands on column 1. Single values land on the middle column,
    // 2 or 5, whatever kh is.
    const Basin basin[] = {
        {1, true, true, 0.18, 3, 4},   // 中震帯, 土質, ゾーン型: kh at the upper end
        {1, true, true, 0.15, 1, 4},   // ... at the lower end
        {1, true, true, 0.16, 1, 4},   // ... neither: the lower
        {0, false, true, 0.15, 2, 1},  // single value
        {2, false, true, 0.12, 3, 5},  // 弱震帯 岩盤 ゾーン型 range
        {2, true, true, 0.15, 2, 6},   {0, false, false, 0.18, 6, 1},  // 均一型 range rows 1 and 4
        {0, false, false, 0.15, 4, 1}, {1, true, false, 0.20, 6, 4},
        {1, false, false, 0.15, 5, 3},  // 均一型 single
        {0, true, false, 0.20, 5, 2},
    };
    for (const Basin& b : basin) {
        const Cell cell = BasinActiveCell(b.zone, b.soil, b.zoneType, b.kh);
        EXPECT_EQ(cell.col, b.col) << b.zone << b.soil << b.zoneType << b.kh;
        EXPECT_EQ(cell.row, b.row) << b.zone << b.soil << b.zoneType << b.kh;
    }
}

TEST(RefQuakeTables, ClickedCellsSelectRadiosAndNormalise) {
    int zone = -1;
    int kind = -1;
    EXPECT_TRUE(ReservoirRadios({3, 2}, zone, kind));
    EXPECT_EQ(zone, 2);
    EXPECT_EQ(kind, 1);
    // Column 0 and row 3 both fall outside the 3×2 reservoir table, so both are refused.
    EXPECT_FALSE(ReservoirRadios({0, 1}, zone, kind));
    EXPECT_FALSE(ReservoirRadios({1, 3}, zone, kind));

    bool soil = false;
    // Started true, so the false expected below shows that BasinRadios wrote it.
    bool zoneType = true;
    // The "～" of row 4 in the 均一型 group: 中震帯, 土質基礎, 均一型, lower value.
    EXPECT_TRUE(BasinRadios({5, 4}, zone, soil, zoneType));
    EXPECT_EQ(zone, 1);
    EXPECT_TRUE(soil);
    EXPECT_FALSE(zoneType);
    struct Move {
        int col, row, toCol;
    };
    // Normalising keeps the row and moves only the column. In a range, the middle "～" moves to the
    // lower column (5 → 4) and the ends stay. In a single-value row, any column moves to the
    // middle (4 or 6 → 5, 1 or 3 → 2).
    const Move moves[] = {
        {5, 4, 4}, {6, 4, 6}, {4, 1, 4}, {5, 1, 4},             // 均一型 ranges
        {4, 2, 5}, {6, 3, 5}, {4, 5, 5}, {6, 6, 5}, {5, 6, 5},  // 均一型 single values
        {1, 1, 2}, {3, 2, 2}, {3, 6, 2},                        // ゾーン型 single values
        {2, 3, 1}, {2, 4, 1}, {2, 5, 1}, {3, 3, 3}, {1, 5, 1},  // ゾーン型 ranges
    };
    for (const Move& m : moves) {
        const Cell cell = BasinNormalise({m.col, m.row});
        EXPECT_EQ(cell.col, m.toCol) << m.col << "," << m.row;
        EXPECT_EQ(cell.row, m.row);
    }
    // Row 7 is past the six basin rows.
    EXPECT_FALSE(BasinRadios({1, 7}, zone, soil, zoneType));
}

}  // namespace refquaketablestest
