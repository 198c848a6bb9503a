// The soil characteristic table: which zones or strata make rows, the twelve layouts (total
// stress or β, with one liquefaction value or none) and their forms and Word blocks.
#include "core/reports/ReportSoilTable.h"

#include <array>
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/model/CSpBlock.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

// The three liquefaction values. 0 to 2 match the case's input mode and index the value names of
// the Word keys and fields.
enum ReportSoilTableLiquid { LIQ_NONE = -1, LIQ_RL = 0, LIQ_FL = 1, LIQ_LU = 2 };

// One row's values, from a zone or a stratum.
struct ReportSoilTableSoilRow {
    std::wstring first;   // group label or stratum name
    std::wstring second;  // zone name or soil name
    double gammaT, gammaSat, cDash, phiDash, c, phi, k, beta;
    bool liquefies;
    double rl, fl, lu;
    bool last = true;  // simple model: the last row of its group
};

// kM and kMA carry the layouts without a liquefaction value and those with RL. kM2 and kM2A carry
// those with FL, and kML those with Lu in both models.
const wchar_t* const kM = L"報告書共通_特性値.gfm";
const wchar_t* const kM2 = L"報告書共通_特性値2.gfm";
const wchar_t* const kML = L"報告書共通_特性値Lu.gfm";
const wchar_t* const kMA = L"報告書共通_特性値(任意形状用).gfm";
const wchar_t* const kM2A = L"報告書共通_特性値2(任意形状用).gfm";

// The table's layout, filled in by CollectRows. The model, the strength option and the
// liquefaction value choose the paper forms, the block numbers and the Word block names.
struct Layout {
    bool detailed = false;
    bool total = false;  // T
    bool beta = false;   // B
    int liquid = LIQ_NONE;
    int mode = -1;  // the case's liquefaction input mode, whether or not a column shows it

    // 0 none, 1 T, 2 B: the offset of the layout within its form.
    int Kind() const { return total ? 1 : (beta ? 2 : 0); }

    // Paper: the header's form and block, and the rows' form and block.
    const wchar_t* HeaderForm() const {
        if (liquid == LIQ_LU) return kML;
        if (liquid == LIQ_FL) return detailed ? kM2A : kM2;
        return detailed ? kMA : kM;
    }
    const wchar_t* RowForm() const { return HeaderForm(); }
    // Each layout owns two consecutive blocks, its header and then its row. A form's blocks 0–5
    // hold the layouts without a liquefaction value and 6–11 those with one; kML keeps the simple
    // model at 0–5 and the detailed model at 6–11. Example: detailed, β, Lu gives 6 + 2·2 = 10,
    // with rows in 11.
    int HeaderBlock() const {
        const int kind = Kind();
        if (liquid == LIQ_LU) return (detailed ? 6 : 0) + 2 * kind;
        if (liquid == LIQ_NONE) return 2 * kind;
        return 6 + 2 * kind;
    }
    const wchar_t* CloseForm() const { return detailed ? kMA : kM; }

    // Word: the part of the block names that names the layout.
    std::wstring WordKey() const {
        // The names follow the order LIQ_RL, LIQ_FL, LIQ_LU, so liquid indexes them directly.
        static const wchar_t* const liq[] = {L"ＲＬ", L"ＦＬ", L"Ｌｕ"};
        // Example: total stress with FL gives "＿全＋ＦＬ". Total stress alone gives an empty key, so
        // its header is the bare "ＳＲｅｐｏｒｔ＿１".
        if (total && liquid != LIQ_NONE) return std::wstring(L"＿全＋") + liq[liquid];
        if (beta && liquid != LIQ_NONE) return std::wstring(L"＿β＋") + liq[liquid];
        if (total) return L"";
        if (beta) return L"＿β";
        if (liquid != LIQ_NONE) return std::wstring(L"＿") + liq[liquid];
        return L"＿４";
    }
    std::wstring WordHeader() const {
        const std::wstring base = L"ＳＲｅｐｏｒｔ＿１" + WordKey();
        // The layouts with both options and a liquefaction value share one header.
        if ((total || beta) && liquid != LIQ_NONE) return base;
        return detailed ? base + L"任意形状" : base;
    }
    std::wstring WordMiddle() const {
        // The plain layout (no option, no liquefaction value) uses the fixed suffixes ＿５ and ＿６
        // instead of its key. Every other layout appends ＿１ for a middle row and ＿２ for the last
        // row.
        if (!total && !beta && liquid == LIQ_NONE) return L"ＳＲｅｐｏｒｔ＿１＿５";
        return L"ＳＲｅｐｏｒｔ＿１" + WordKey() + L"＿１";
    }
    std::wstring WordLast() const {
        const std::wstring base = (!total && !beta && liquid == LIQ_NONE)
                                      ? L"ＳＲｅｐｏｒｔ＿１＿６"
                                      : L"ＳＲｅｐｏｒｔ＿１" + WordKey() + L"＿２";
        // Only the last-row block has a detailed variant; middle rows share one block in both
        // models.
        return detailed ? base + L"任意形状" : base;
    }
};

bool ReportSoilTableDefined(double x) {
    return IsValidValue(x);
}

// The zones of the simple model that the body lists, with their group labels and names.
struct ZoneInfo {
    const wchar_t* label;
    const wchar_t* name;
    int group;
};
// Indexed by zone number. The groups carry the labels 堤体, 下流法先 and 基礎地盤 on their first zone only.
const std::array<ZoneInfo, CPrmSoil::ZONE_COUNT> kReportSoilTableZones = {{
    {L"堤体", L"ランダム", 0},
    {L"", L"表層(上流側)", 0},
    {L"", L"表層(下流側)", 0},
    {L"", L"遮水性ゾーン", 0},
    {L"下流法先", L"積ブロック", 1},
    {L"", L"裏込め材", 1},
    {L"基礎地盤", L"1(上部)", 2},
    {L"", L"2(中部)", 2},
    {L"", L"3(下部)", 2},
}};

// Zones 0, 4, 5 and 6 are always listed; the others depend on the body type, the surface-layer
// flags and the number of strata. Example: strata 1 lists zone 7 but not zone 8, which needs
// exactly 2.
std::array<bool, CPrmSoil::ZONE_COUNT> ListedZones(const CPrmResult& r) {
    const int type = r.m_Dam.m_nType;
    const int strata = r.m_Ground.m_nStrata;
    std::array<bool, CPrmSoil::ZONE_COUNT> listed{};
    listed[0] = true;
    // The upstream surface layer is never listed for a face-block body, whatever its flag says.
    listed[1] = type != CPrmDam::TYPE_FACEBLOCK && r.m_Dam.m_Layer.bUp != 0;
    listed[2] = r.m_Dam.m_Layer.bDown != 0;
    listed[3] = type == CPrmDam::TYPE_SLOPE || type == CPrmDam::TYPE_CENTER;
    listed[4] = true;
    listed[5] = true;
    listed[6] = true;
    listed[7] = strata >= 1;
    listed[8] = strata == 2;
    return listed;
}

// The rows of the table in order, and the layout they make.
std::vector<ReportSoilTableSoilRow> CollectRows(const CCase& c, Layout& layout) {
    const CPrmResult& r = c.m_PrmResult;
    // Total stress is never chosen under standard 1, and β only when total stress is not, so Kind
    // never sees both.
    layout.detailed = r.m_Reference.m_nTerrainModel == CPrmReference::MODEL_DETAIL;
    layout.total = r.m_Reference.m_nStandard != 1 && r.m_Soil.m_nTotalStress != 0;
    layout.beta = !layout.total && r.m_Soil.m_nBeta != 0;
    layout.mode = c.m_PrmCalc.m_nLiquidMethod;
    std::vector<ReportSoilTableSoilRow> rows;
    bool anyLiquefies = false;
    if (!layout.detailed) {
        const std::array<bool, CPrmSoil::ZONE_COUNT> listed = ListedZones(r);
        for (int z = 0; z < CPrmSoil::ZONE_COUNT; ++z) {
            if (!listed[z]) continue;
            const SOILPARAM& s = r.m_Soil.m_Zone[z];
            // A zone makes a row only when at least one strength, permeability, β or RL value is
            // defined; the unit weights alone do not.
            if (!(ReportSoilTableDefined(s.m_dCDash) || ReportSoilTableDefined(s.m_dPhiDash) ||
                  ReportSoilTableDefined(s.m_dC) || ReportSoilTableDefined(s.m_dPhi) ||
                  ReportSoilTableDefined(s.m_dK) || ReportSoilTableDefined(s.m_dBeta) ||
                  ReportSoilTableDefined(s.m_dRL)))
                continue;
            ReportSoilTableSoilRow row{kReportSoilTableZones[z].label,
                                       kReportSoilTableZones[z].name,
                                       s.m_dGammaT,
                                       s.m_dGammaSat,
                                       s.m_dCDash,
                                       s.m_dPhiDash,
                                       s.m_dC,
                                       s.m_dPhi,
                                       s.m_dK,
                                       s.m_dBeta,
                                       s.m_nLiquid != 0,
                                       s.m_dRL,
                                       s.m_dFL,
                                       s.m_dLu};
            // Followed by a listed zone of its group (the listing alone counts, not the values).
            bool followed = false;
            // Example: with zones 6 and 7 listed and zone 8 not, zone 6 gets last = false and zone
            // 7 gets last = true, so the group's separator comes after zone 7.
            for (int n = z + 1;
                 n < CPrmSoil::ZONE_COUNT && kReportSoilTableZones[n].group == kReportSoilTableZones[z].group;
                 ++n)
                followed = followed || listed[n];
            row.last = !followed;
            anyLiquefies = anyLiquefies || row.liquefies;
            rows.push_back(row);
        }
    } else {
        // A copy of the blocks: the table must not hold on to the section.
        CSpBlockArray blocks;
        c.GetCurrentPolygonList(&blocks);
        for (int i = 0; i < blocks.GetSize(); ++i) {
            const CStratumProp& p = blocks.GetAt(i)->m_prop;
            // The detailed filter looks at c, φ, c′, φ′, β, RL and FL; permeability plays no part
            // in it.
            if (!(ReportSoilTableDefined(p.m_c) || ReportSoilTableDefined(p.m_phi) ||
                  ReportSoilTableDefined(p.m_cDash) || ReportSoilTableDefined(p.m_phiDash) ||
                  ReportSoilTableDefined(p.m_beta) || ReportSoilTableDefined(p.m_rl) ||
                  ReportSoilTableDefined(p.m_fl)))
                continue;
            // k is filled with UNDEF_VALUE. Only the simple model ever formats a row's k.
            ReportSoilTableSoilRow row{p.m_name,         p.m_soilName, p.m_gammaT, p.m_gammaSat, p.m_cDash,
                                       p.m_phiDash,      p.m_c,        p.m_phi,    UNDEF_VALUE,  p.m_beta,
                                       p.m_liquefy != 0, p.m_rl,       p.m_fl,     p.m_lu};
            anyLiquefies = anyLiquefies || row.liquefies;
            rows.push_back(row);
        }
    }
    // A liquefaction value is chosen only when some row liquefies, the standard's liquefaction
    // pattern exists and has a quake, and the input mode is 0 to 2. In every other case liquid
    // stays LIQ_NONE.
    const CALCPATTERN* liquid = r.m_Calc.GetPatternLiquid(r.m_Reference.m_nStandard);
    if (anyLiquefies && liquid != nullptr && liquid->m_nQuake != 0 && layout.mode >= 0 && layout.mode <= 2)
        layout.liquid = layout.mode;
    return rows;
}

// Any mode other than RL or FL falls through to Lu.
double ReportSoilTableLiquidValue(const ReportSoilTableSoilRow& row, int mode) {
    return mode == LIQ_RL ? row.rl : (mode == LIQ_FL ? row.fl : row.lu);
}

}  // namespace

// The header block is printed even when no row qualifies; the closing block 15 follows only when
// there are rows.
int PrintSoilTable(CCase& c, int lines) {
    CInsAll3* engine = c.m_pInsAll;
    // Without a page engine nothing is printed and the count comes back unchanged.
    if (engine == nullptr) return lines;
    Layout layout;
    const std::vector<ReportSoilTableSoilRow> rows = CollectRows(c, layout);
    const CRounding& rounding = c.m_PrmResult.m_Rounding;
    const int dc = rounding.Digit(RoundCode::COHESION);
    const int dphi = rounding.Digit(RoundCode::FRICTION);
    const std::wstring header = std::to_wstring(layout.HeaderBlock());
    const std::wstring row = std::to_wstring(layout.HeaderBlock() + 1);
    engine->SetPage(layout.HeaderForm(), 1, header);
    for (const ReportSoilTableSoilRow& r : rows) {
        // Only the detailed model breaks pages. At 42 counted lines the table is closed, the page
        // returns, a spacer and the header are repeated, and the count restarts at 3.
        if (layout.detailed && lines >= 42) {
            engine->SetPage(kMA, 1, L"15");
            engine->SetReturn();
            engine->SetPage(L"Gyokan.gfm", 1, L"3");
            engine->SetPage(layout.HeaderForm(), 1, header);
            lines = 3;
        }
        c.SetPrintStr(0, r.first);
        c.SetPrintStr(10, r.second);
        c.SetPrintStr(11, DoubleToStr(r.gammaT, 2));
        c.SetPrintStr(12, DoubleToStr(r.gammaSat, 2));
        c.SetPrintStr(13, DoubleToStr(r.cDash, dc));
        c.SetPrintStr(14, DoubleToStr(r.phiDash, dphi));
        c.SetPrintStr(15, DoubleToStr(r.c, dc));
        c.SetPrintStr(16, DoubleToStr(r.phi, dphi));
        // A stratum carries no permeability of its own.
        c.SetPrintStr(17, layout.detailed ? std::wstring(L"-") : DoubleToExpStr(r.k));
        c.SetPrintStr(18, DoubleToStr(r.beta, 1));
        // Slot 19 is set whenever the input mode is 0 to 2, even when layout.liquid stayed
        // LIQ_NONE; a row that does not liquefy shows "-  ".
        if (layout.mode >= 0 && layout.mode <= 2)
            c.SetPrintStr(19,
                          r.liquefies ? DoubleToStr(ReportSoilTableLiquidValue(r, layout.mode), 3) : L"-  ");
        engine->SetPage(layout.RowForm(), 1, row);
        // Each detailed row gets separator block 14 and counts as one line. Simple rows get that
        // block only after the last listed zone of their group.
        if (layout.detailed) {
            engine->SetPage(layout.RowForm(), 1, L"14");
            ++lines;
        } else if (r.last) {
            engine->SetPage(layout.RowForm(), 1, L"14");
        }
    }
    if (!rows.empty()) engine->SetPage(layout.CloseForm(), 1, L"15");
    return lines;
}

// Builds the same table through Word blocks. The detailed model breaks at 50 lines instead of 42
// and repeats the header after each page break.
int WordSoilTable(CCase& c, int lines, bool barUnmarked, int* rowCount) {
    // The row count reads 0 when there is no Word component.
    if (rowCount != nullptr) *rowCount = 0;
    T_Word* word = c.GetWord();
    if (word == nullptr) return lines;
    Layout layout;
    const std::vector<ReportSoilTableSoilRow> rows = CollectRows(c, layout);
    if (rowCount != nullptr) *rowCount = static_cast<int>(rows.size());
    const CRounding& rounding = c.m_PrmResult.m_Rounding;
    const int dc = rounding.Digit(RoundCode::COHESION);
    const int dphi = rounding.Digit(RoundCode::FRICTION);
    static const wchar_t* const liquidField[] = {L"ＲＬ", L"ＦＬ", L"Ｌｕ"};
    // These texts are set before the header block is output.
    word->SetText(L"任意形状", layout.detailed ? L"地層名" : L"特性値");
    // The header's name columns read as on paper.
    word->SetText(L"区分見出し", layout.detailed ? L"地層名" : L"区分");
    word->SetText(L"名称見出し", layout.detailed ? L"土質名" : L"名称");
    const std::wstring header = layout.WordHeader();
    word->OutputBlock(header);
    // Example: the simple model with barUnmarked false gives "-  ", while the detailed model
    // always gives "―  ".
    const std::wstring unmarked = (layout.detailed || barUnmarked) ? L"―  " : L"-  ";
    for (const ReportSoilTableSoilRow& r : rows) {
        if (layout.detailed) {
            if (lines >= 50) {
                word->OutputBlock(T_Word::kPageBreak);
                word->OutputBlock(header);
                lines = 3;
            }
            word->SetText(L"地層名", r.first);
            word->SetText(L"土質名", r.second);
        } else {
            word->SetText(L"堤体", r.first);
            word->SetText(L"堤体形状", r.second);
        }
        word->SetText(L"重量ｔ", DoubleToStr(r.gammaT, 2));
        word->SetText(L"重量ｓａｔ", DoubleToStr(r.gammaSat, 2));
        word->SetText(L"有効応力Ｃ", DoubleToStr(r.cDash, dc));
        word->SetText(L"有効応力φ", DoubleToStr(r.phiDash, dphi));
        word->SetText(L"全応力Ｃ", DoubleToStr(r.c, dc));
        word->SetText(L"全応力φ", DoubleToStr(r.phi, dphi));
        word->SetText(L"β", DoubleToStr(r.beta, 1));
        if (layout.mode >= 0 && layout.mode <= 2)
            word->SetText(
                liquidField[layout.mode],
                r.liquefies ? DoubleToStr(ReportSoilTableLiquidValue(r, layout.mode), 3) : unmarked);
        // A detailed row always takes the last-row block, so each stratum stands closed on its
        // own. A simple row takes it only at the end of its group.
        if (layout.detailed) {
            word->OutputBlock(layout.WordLast());
            ++lines;
        } else {
            word->OutputBlock(r.last ? layout.WordLast() : layout.WordMiddle());
        }
    }
    return lines;
}
