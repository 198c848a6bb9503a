/*
 * Holds the seismic-coefficient tables as constant strings and translates between 1-based grid
 * cells and the dialogs' radio states. The cell getters check the bounds and index the arrays. The
 * *ActiveCell functions turn radios into the cell to highlight, and the *Radios functions turn a
 * clicked cell back into radios. BasinNormalise moves a click to the cell the radios themselves
 * would choose. Out-of-range input yields an empty string, false, or the cell unchanged.
 */
#include "stage/reference/RefQuakeTables.h"

#include "stage/controls/NumberText.h"

namespace RefQuakeTables {

namespace {

// Indexed [row][col], so ReservoirCell(col, row) reads kReservoir[row - 1][col - 1].
const wchar_t* const kReservoir[RESERVOIR_ROWS][RESERVOIR_COLS] = {
    {L"0.15", L"0.15", L"0.12"},
    {L"0.15", L"0.12", L"0.10"},
};

// Each row is two groups of three columns. A range fills all three, while a single value sits in
// the middle with empty ends. For example, row 1 is ゾーン型 0.15 alone and 均一型 0.15～0.18.
const wchar_t* const kBasin[BASIN_ROWS][BASIN_COLS] = {
    {L"", L"0.15", L"", L"0.15", L"～", L"0.18"}, {L"", L"0.18", L"", L"", L"0.20", L""},
    {L"0.12", L"～", L"0.15", L"", L"0.15", L""}, {L"0.15", L"～", L"0.18", L"0.18", L"～", L"0.20"},
    {L"0.10", L"～", L"0.12", L"", L"0.12", L""}, {L"", L"0.15", L"", L"", L"0.18", L""},
};

const wchar_t* const kZoneNames[3] = {L"強震帯地域", L"中震帯地域", L"弱震帯地域"};

// A group is a range when its middle column (2 or 5) holds "～". A col below 4 selects the ゾーン型
// group.
bool IsRange(int col, int row) {
    return BasinCell(col < 4 ? 2 : 5, row) == L"～";
}

}  // namespace

std::wstring ReservoirCell(int col, int row) {
    if (col < 1 || col > RESERVOIR_COLS || row < 1 || row > RESERVOIR_ROWS) return std::wstring();
    return kReservoir[row - 1][col - 1];
}

std::wstring BasinCell(int col, int row) {
    if (col < 1 || col > BASIN_COLS || row < 1 || row > BASIN_ROWS) return std::wstring();
    return kBasin[row - 1][col - 1];
}

// Rows come in pairs per zone, odd for rock and even for soil. Row 4 gives kZoneNames[1] with
// 土質基礎.
std::wstring BasinRowHeader(int row) {
    if (row < 1 || row > BASIN_ROWS) return std::wstring();
    return std::wstring(kZoneNames[(row - 1) / 2]) + L"\n" +
           ((row - 1) % 2 == 0 ? L"通常の岩盤基礎" : L"土質基礎");
}

const std::vector<RegionLine>& RegionLines() {
    static const std::vector<RegionLine> lines = {
        {0, L"北海道のうち釧路市，帯広市，根室市，沙流郡，新冠郡，静内郡，三石郡，"},
        {0, L"浦河郡，様似郡，幌泉郡，河東郡，上川郡（十勝支庁），河西郡，広尾郡，"},
        {0, L"中川郡(十勝支庁)，足寄郡，十勝郡，釧路郡，厚岸郡，川上郡，阿寒郡，"},
        {0, L"白糠郡，野付郡，標津郡，目梨郡"},
        {0, L"青森県のうち三沢市，十和田市，八戸市，上北郡，三戸郡"},
        {0, L"岩手県，宮城県"},
        {0, L"福島県のうち福島市，二本松市，相馬市，原町市，いわき市，伊達郡，"},
        {0, L"相馬郡，安達郡，田村郡，双葉郡，石川郡，東白川郡"},
        {0, L"茨城県，栃木県，群馬県，埼玉県，千葉県，東京都，神奈川県"},
        {0, L"長野県，山梨県"},
        {0, L"富山県のうち富山市，高岡市，氷見市，小矢部市，砺波市，新湊市，"},
        {0, L"中新川郡，上新川郡，射水郡，婦負郡，東嘱波郡，西嘱波郡"},
        {0, L"石川県のうち金沢市，小松市，七尾市，羽咋市，松任市，加賀市，鹿島郡，"},
        {0, L"羽咋郡，河北郡，能美郡，石川郡，江沼郡"},
        {0, L"静岡県，愛知県，岐阜県，三重県，福井県，滋賀県，京都府，大阪府，"},
        {0, L"奈良県，和歌山県，兵庫県"},
        {0, L"鳥取県のうち鳥取市，岩美郡，八頭郡，気高郡"},
        {0, L"徳島県のうち徳島市，鳴門市，小松島市，阿南市，板野郡，阿波郡，"},
        {0, L"麻植郡，名西郡，名東郡，那賀郡，勝浦郡，海部郡"},
        {0, L"香川県のうち大川郡，木田郡"},
        {0, L"鹿児島県のうち名瀬市，大島郡"},
        {1, L"(1) 及び (3) 以外の地域"},
        {2, L"北海道のうち旭川市，留萌市，稚内市，紋別市，士別市，名寄市，"},
        {2, L"上川郡(上川支庁)のうち鷹栖町，当麻町，比布町，愛別町，和寒町，"},
        {2, L"剣淵町，朝日町，風連町及び下川町，中川郡(上川支庁)，増毛郡，"},
        {2, L"留萌郡，苫前郡，天塩郡，宗谷郡，枝幸郡，礼文郡，利尻郡，紋別郡"},
        {2, L"山口県，福岡県，佐賀県，長崎県"},
        {2, L"熊本県のうち八代市，荒尾市，水俣市，玉名市，本渡市，山鹿市，"},
        {2, L"牛深市，宇土市，宇土郡，玉名郡，鹿本郡，葦北郡，天草郡"},
        {2, L"大分県のうち中津市，日田市，豊後高田市，杵築市，宇佐市，"},
        {2, L"西国東郡，東国東郡，速見郡，下毛郡，宇佐郡"},
        {2, L"鹿児島県（名瀬市及び大島郡を除く。）"},
        {2, L"沖縄県"},
    };
    return lines;
}

std::wstring RegionGroup(int zone) {
    if (zone < 0 || zone > 2) return std::wstring();
    // Zone 1 gives "(2) 中震帯地域".
    return L"(" + std::to_wstring(zone + 1) + L") " + kZoneNames[zone];
}

Cell ReservoirActiveCell(int zone, int kind) {
    // The zone picks the column. Kind 1 picks row 2, and every other kind picks row 1.
    return {zone + 1, kind == 1 ? 2 : 1};
}

Cell BasinActiveCell(int zone, bool soil, bool zoneType, double kh) {
    Cell cell;
    // Example: zone 1, rock, ゾーン型 gives row 3, whose first group is 0.12 ～ 0.15. That is a range,
    // so kh 0.15 picks column 3 and any other kh picks column 1.
    cell.row = 2 * zone + (soil ? 1 : 0) + 1;
    const int first = zoneType ? 1 : 4;
    cell.col = first + 1;
    if (IsRange(first, cell.row))
        cell.col = LeadingDouble(BasinCell(first + 2, cell.row)) == kh ? first + 2 : first;
    return cell;
}

bool ReservoirRadios(Cell cell, int& zone, int& kind) {
    if (cell.col < 1 || cell.col > RESERVOIR_COLS || cell.row < 1 || cell.row > RESERVOIR_ROWS) return false;
    zone = cell.col - 1;
    // This is the inverse of ReservoirActiveCell: the column gives the zone and row 2 gives kind
    // 1.
    kind = cell.row == 2 ? 1 : 0;
    return true;
}

bool BasinRadios(Cell cell, int& zone, bool& soil, bool& zoneType) {
    if (cell.col < 1 || cell.col > BASIN_COLS || cell.row < 1 || cell.row > BASIN_ROWS) return false;
    // Columns 1–3 mean ゾーン型. Row 4, for example, gives zone 1 with soil set.
    zoneType = cell.col < 4;
    zone = (cell.row - 1) / 2;
    soil = cell.row % 2 == 0;
    return true;
}

Cell BasinNormalise(Cell cell) {
    if (cell.col < 1 || cell.col > BASIN_COLS || cell.row < 1 || cell.row > BASIN_ROWS) return cell;
    const int first = cell.col < 4 ? 1 : 4;
    // In a range group only the "～" column moves, to the lower value, and clicks on either end
    // stay. In a single-value group any of the three columns moves to the middle. For example, row
    // 1 column 5 becomes column 4, and row 1 column 1 becomes column 2.
    if (IsRange(first, cell.row)) {
        if (cell.col == first + 1) cell.col = first;
    } else {
        cell.col = first + 1;
    }
    return cell;
}

}  // namespace RefQuakeTables
