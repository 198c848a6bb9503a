#pragma once
// The seismic-coefficient tables as the reference dialogs show them, the list of regions of each
// seismic zone, and the rules that tie the table's cells to the dialogs' radio buttons. Rows and
// columns are the grid's, counted from 1.
#include <string>
#include <vector>

namespace RefQuakeTables {

// Standards 0 and 2: row 1 "堤体がおおむね均一の材料によるもの", row 2 "その他のもの"; columns
// 1 to 3 the zones 強震帯, 中震帯, 弱震帯.
constexpr int RESERVOIR_ROWS = 2;
constexpr int RESERVOIR_COLS = 3;
std::wstring ReservoirCell(int col, int row);

// Standard 1: row 2 × zone + foundation + 1; columns 1 to 3 ゾーン型, 4 to 6 均一型. A range is
// lower value, "～", upper value; a single value stands in the middle column of its group.
constexpr int BASIN_ROWS = 6;
constexpr int BASIN_COLS = 6;
std::wstring BasinCell(int col, int row);
// "強震帯地域\n通常の岩盤基礎" and so on.
std::wstring BasinRowHeader(int row);

// The region list: each line with the zone it belongs to (0 強震帯, 1 中震帯, 2 弱震帯).
struct RegionLine {
    int zone;
    const wchar_t* text;
};
const std::vector<RegionLine>& RegionLines();
// "(1) 強震帯地域", "(2) 中震帯地域", "(3) 弱震帯地域".
std::wstring RegionGroup(int zone);

struct Cell {
    int col = 0;
    int row = 0;
};

// The active cell from the radios. kind: 0 おおむね均一, 1 その他のもの.
Cell ReservoirActiveCell(int zone, int kind);
// zoneType: "ゾーン型" selected; soil: "土質基礎" selected; kh: the case's coefficient, which picks
// the upper end of a range when it equals it.
Cell BasinActiveCell(int zone, bool soil, bool zoneType, double kh);

// The radios from a clicked data cell; false for a cell outside the data.
bool ReservoirRadios(Cell cell, int& zone, int& kind);
bool BasinRadios(Cell cell, int& zone, bool& soil, bool& zoneType);
// The cell that a click on a data cell of the basin table activates: single values move to the
// middle column of their group, the "～" of a range to its lower value.
Cell BasinNormalise(Cell cell);

}  // namespace RefQuakeTables
