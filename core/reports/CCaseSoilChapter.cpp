// The soil-constants chapter: the strengths, unit weights and permeability of every zone (simple
// model) or stratum (detailed model), the total-stress, β and liquefaction table when one of its
// columns applies, and the permeabilities of the seepage line; then the study cases.
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/model/CSpBlock.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

// The order matters: the int value indexes the block tables of Table2Paper and Table2Word (0 none,
// 1 RL, 2 FL, 3 Lu).
enum class Liquid { None, RL, FL, Lu };

// One zone or stratum of the tables.
struct SoilRow {
    std::wstring label;  // group label (simple) or stratum name (detailed)
    std::wstring zone;   // zone name, simple model only
    std::wstring soil;
    // Any of these may be undefined; the row is built all the same.
    double gammaT, gammaSat, cDash, phiDash, c, phi, k, beta;
    bool liquefy;
    double rl, fl, lu;
    bool qualifies;  // some strength, permeability or liquefaction value is set
    bool followed;   // another listed zone of its group follows (simple model)
};

// False for an empty list or when every value is undefined.
bool Any(std::initializer_list<double> values) {
    for (double v : values)
        if (IsValidValue(v)) return true;
    return false;
}

// The nine zones that the body and ground list, in their fixed order.
std::vector<SoilRow> ZoneRows(const CCase& c) {
    // An empty label continues the group of the labelled zone above it, so zones 0 to 3, 4 to 5
    // and 6 to 8 form three groups.
    static const wchar_t* const kLabel[9] = {L"堤体", L"", L"", L"", L"下流法先", L"", L"基礎地盤", L"", L""};
    static const wchar_t* const kZone[9] = {L"ランダム",     L"表層(上流側)", L"表層(下流側)",
                                            L"遮水性ゾーン", L"積ブロック",   L"裏込め材",
                                            L"1(上部)",      L"2(中部)",      L"3(下部)"};
    const CPrmDam& d = c.m_PrmResult.m_Dam;
    const int strata = c.m_PrmResult.m_Ground.m_nStrata;
    // Zones 0, 4, 5 and 6 are always listed. Zone 7 needs at least one stratum and zone 8 at least
    // two. The others depend on the dam type and its layer flags.
    bool listed[9] = {true,
                      d.m_nType != CPrmDam::TYPE_FACEBLOCK && d.m_Layer.bUp != 0,
                      d.m_Layer.bDown != 0,
                      d.m_nType == CPrmDam::TYPE_SLOPE || d.m_nType == CPrmDam::TYPE_CENTER,
                      true,
                      true,
                      true,
                      strata >= 1,
                      strata >= 2};
    std::vector<SoilRow> rows;
    for (int z = 0; z < 9; ++z) {
        if (!listed[z]) continue;
        // Followed: a later zone of the same group is listed (whatever values it has).
        bool followed = false;
        // The scan stops at the next labelled zone. With one stratum, zone 6 is followed (zone 7
        // is listed) and zone 7 is not (zone 8 is not listed).
        for (int next = z + 1; next < 9 && kLabel[next][0] == L'\0'; ++next)
            followed = followed || listed[next];
        const SOILPARAM& s = c.m_PrmResult.m_Soil.m_Zone[z];
        rows.push_back(
            {kLabel[z], kZone[z], s.m_strName, s.m_dGammaT, s.m_dGammaSat, s.m_dCDash, s.m_dPhiDash, s.m_dC,
             s.m_dPhi, s.m_dK, s.m_dBeta, s.m_nLiquid != 0, s.m_dRL, s.m_dFL, s.m_dLu,
             Any({s.m_dCDash, s.m_dPhiDash, s.m_dC, s.m_dPhi, s.m_dK, s.m_dBeta, s.m_dRL}), followed});
    }
    return rows;
}

// The strata blocks of the current section (and improvement areas), in the order returned.
std::vector<SoilRow> StratumRows(const CCase& c) {
    CSpBlockArray blocks;
    // The case fills the array with the blocks of its current section.
    c.GetCurrentPolygonList(&blocks);
    std::vector<SoilRow> rows;
    for (int i = 0; i < blocks.GetSize(); ++i) {
        const CStratumProp& p = blocks.GetAt(i)->m_prop;
        // A stratum carries no permeability of its own.
        rows.push_back({p.m_name, L"", p.m_soilName, p.m_gammaT, p.m_gammaSat, p.m_cDash, p.m_phiDash, p.m_c,
                        p.m_phi, UNDEF_VALUE, p.m_beta, p.m_liquefy != 0, p.m_rl, p.m_fl, p.m_lu,
                        Any({p.m_c, p.m_phi, p.m_cDash, p.m_phiDash, p.m_beta, p.m_rl, p.m_fl}), false});
    }
    return rows;
}

// The value of the liquefaction input mode; false when the mode is none of 0, 1, 2.
bool SoilLiquidValue(const SoilRow& r, int mode, double& value) {
    switch (mode) {
        case 0:
            value = r.rl;
            return true;
        case 1:
            value = r.fl;
            return true;
        case 2:
            value = r.lu;
            return true;
        default:
            return false;
    }
}

// The layout of the second table.
struct Table2 {
    bool total = false;  // T
    bool beta = false;   // B
    Liquid liquid = Liquid::None;
    bool Printed() const { return total || beta || liquid != Liquid::None; }
};

// Total-stress columns need a standard other than 1 and the total-stress option. β applies only
// when total stress is off. The liquefaction kind follows the method when any qualifying row
// liquefies, and it is dropped when there is no liquefaction pattern or its m_nQuake is 0.
Table2 Table2Flags(const CCase& c, const std::vector<SoilRow>& rows) {
    Table2 t;
    const int standard = c.m_PrmResult.m_Reference.m_nStandard;
    const CPrmSoil& soil = c.m_PrmResult.m_Soil;
    t.total = standard != 1 && soil.m_nTotalStress != 0;
    t.beta = !t.total && soil.m_nBeta != 0;
    for (const SoilRow& r : rows) {
        if (!r.qualifies || !r.liquefy) continue;
        // A method outside 0 to 2 leaves the liquefaction column off.
        switch (c.m_PrmCalc.m_nLiquidMethod) {
            case 0:
                t.liquid = Liquid::RL;
                break;
            case 1:
                t.liquid = Liquid::FL;
                break;
            case 2:
                t.liquid = Liquid::Lu;
                break;
            default:
                break;
        }
    }
    const CALCPATTERN* liquid = c.m_PrmResult.m_Calc.GetPatternLiquid(standard);
    if (liquid == nullptr || liquid->m_nQuake == 0) t.liquid = Liquid::None;
    return t;
}

// A block of a form.
struct FormBlock {
    const wchar_t* form;
    const wchar_t* id;
};

const wchar_t* const kMain = L"1_4_堤体盛土材料.gfm";
const wchar_t* const kMainBeta = L"1_4_堤体盛土材料β.gfm";
const wchar_t* const kLu = L"1_4_堤体盛土材料Lu.gfm";
const wchar_t* const kArea = L"1_4_堤体盛土材料(任意形状用).gfm";
const wchar_t* const kAreaBeta = L"1_4_堤体盛土材料β(任意形状用).gfm";

struct SoilPaperBlocks {
    FormBlock header, middle, last, footer;
};

// The detailed model's form of a simple model's form of the table.
const wchar_t* DetailedForm(const wchar_t* form) {
    if (form == kMain) return kArea;
    if (form == kMainBeta) return kAreaBeta;
    return form;
}

// The paper blocks of the second table. The detailed model prints the same rows on its own
// forms, without the middle row (the last stands for it) and with its own Lu header.
SoilPaperBlocks Table2Paper(const Table2& t, bool detailed) {
    const int liquid = static_cast<int>(t.liquid);  // 0 none, 1 RL, 2 FL, 3 Lu
    static const SoilPaperBlocks kTotal[4] = {{{kMain, L"5"}, {kMain, L"7"}, {kMain, L"11"}, {kMain, L"13"}},
                                              {{kMain, L"9"}, {kMain, L"12"}, {kMain, L"6"}, {kMain, L"8"}},
                                              {{kMain, L"10"}, {kMain, L"12"}, {kMain, L"6"}, {kMain, L"8"}},
                                              {{kLu, L"0"}, {kLu, L"2"}, {kMain, L"6"}, {kMain, L"8"}}};
    static const SoilPaperBlocks kBeta[4] = {
        {{kMainBeta, L"5"}, {kMainBeta, L"7"}, {kMainBeta, L"11"}, {kMainBeta, L"13"}},
        {{kMainBeta, L"9"}, {kMainBeta, L"12"}, {kMainBeta, L"6"}, {kMainBeta, L"8"}},
        {{kMainBeta, L"10"}, {kMainBeta, L"12"}, {kMainBeta, L"6"}, {kMainBeta, L"8"}},
        {{kLu, L"8"}, {kLu, L"10"}, {kMainBeta, L"6"}, {kMainBeta, L"8"}}};
    static const SoilPaperBlocks kLiquidOnly[4] = {
        {},
        {{kMainBeta, L"0"}, {kMainBeta, L"3"}, {kMainBeta, L"2"}, {kMainBeta, L"4"}},
        {{kMainBeta, L"1"}, {kMainBeta, L"3"}, {kMainBeta, L"2"}, {kMainBeta, L"4"}},
        {{kLu, L"4"}, {kLu, L"6"}, {kMainBeta, L"2"}, {kMainBeta, L"4"}}};
    SoilPaperBlocks b = t.total ? kTotal[liquid] : (t.beta ? kBeta[liquid] : kLiquidOnly[liquid]);
    if (!detailed) return b;
    // The detailed model has no middle row, so the last row's block stands in for it.
    b.middle = b.last;
    for (FormBlock* block : {&b.header, &b.middle, &b.last, &b.footer})
        block->form = DetailedForm(block->form);
    // The Lu form itself is not swapped; its header id changes instead. For example, β with Lu in
    // the detailed model uses header 15.
    if (b.header.form == kLu) b.header.id = t.total ? L"13" : (t.beta ? L"15" : L"14");
    return b;
}

struct SoilWordBlocks {
    std::wstring header, middle, last;
};

// The Word blocks of the second table; the detailed model appends "任意形状" to the header, whose
// stratum name stands over one column, and to the last row.
SoilWordBlocks Table2Word(const Table2& t, bool detailed) {
    const int liquid = static_cast<int>(t.liquid);
    SoilWordBlocks b;
    const std::wstring q = L"Ｑｕｏｒ＿１＿４＿";
    if (t.total) {
        static const wchar_t* const header[4] = {L"２", L"３", L"３ＦＬ", L"３Ｌｕ"};
        b = {q + header[liquid], q + (liquid == 0 ? L"２＿１" : L"３＿１"),
             q + (liquid == 0 ? L"２＿２" : L"３＿２")};
    } else if (t.beta) {
        static const wchar_t* const header[4] = {L"β", L"β＋ＲＬ", L"β＋ＦＬ", L"β＋Ｌｕ"};
        b = {q + header[liquid], q + (liquid == 0 ? L"β＿１" : L"β＋ＲＬ＿１"),
             q + (liquid == 0 ? L"β＿２" : L"β＋ＲＬ＿２")};
    } else {
        static const wchar_t* const header[4] = {L"", L"ＲＬ", L"ＦＬ", L"Ｌｕ"};
        b = {q + header[liquid], q + L"ＲＬ＿１", q + L"ＲＬ＿２"};
    }
    if (detailed) {
        b.header += L"任意形状";
        b.last += L"任意形状";
    }
    return b;
}

// What both halves of the chapter read off the case: the terrain model, the decimals of c and
// φ and the liquefaction method.
struct SoilChapterLayout {
    // When the model is neither simple nor detailed, both flags are false and only the
    // permeability part prints.
    explicit SoilChapterLayout(const CCase& c)
        : simple(c.m_PrmResult.m_Reference.m_nTerrainModel == CPrmReference::MODEL_SIMPLE),
          detailed(c.m_PrmResult.m_Reference.m_nTerrainModel == CPrmReference::MODEL_DETAIL),
          digitC(c.m_PrmResult.m_Rounding.Digit(131)),
          digitPhi(c.m_PrmResult.m_Rounding.Digit(161)),
          liquidMethod(c.m_PrmCalc.m_nLiquidMethod) {}
    bool simple;
    bool detailed;
    int digitC;
    int digitPhi;
    int liquidMethod;
};

std::wstring LiquidText(const SoilRow& r, int mode, bool word) {
    double value = UNDEF_VALUE;
    // Read before the liquefy test. A mode outside 0 to 2 leaves UNDEF_VALUE.
    SoilLiquidValue(r, mode, value);
    // A row that does not liquefy prints a dash, full-width in Word.
    if (!r.liquefy) return word ? L"―  " : L"-   ";
    return DoubleToStr(value, 3);
}

// k2 / k1 beside k1: an impermeable zone without a usable k1 has no ratio to print.
std::wstring RatioText(double k1, double k2) {
    if (!IsFiniteValue(k1) || !IsFiniteValue(k2) || k1 <= 0) return L"-";
    return DoubleToStr(k2 / k1, 1);
}

}  // namespace

// n counts the lines used on the page. It starts at 4 after the chapter heading and the first
// table header. Only the detailed model breaks pages inside the tables, at 41 lines; the simple
// model has at most nine rows. The count goes on through table 2 and the permeability part to
// Antei2Print.
void CCase::SoilPrint() {
    if (m_pInsAll == nullptr) return;
    CInsAll3& e = *m_pInsAll;
    const SoilChapterLayout layout(*this);
    const bool simple = layout.simple, detailed = layout.detailed;
    const int digitC = layout.digitC, digitPhi = layout.digitPhi, mode = layout.liquidMethod;
    // The chapter starts on a new page and is marked as printed on the case.
    e.SetReturn();
    m_bChapterPrinted = true;
    e.SetPage(kMain, 1, L"0");
    e.SetPage(detailed ? kArea : kMain, 1, L"1");
    int n = 4;

    if (simple || detailed) {
        const std::vector<SoilRow> rows = simple ? ZoneRows(*this) : StratumRows(*this);
        auto labels = [&](const SoilRow& r) {
            SetPrintStr(60, r.label);
            if (simple) SetPrintStr(61, r.zone);
        };
        for (const SoilRow& r : rows) {
            if (!r.qualifies) continue;
            // A new page repeats the spacer and the column header and counts 3 lines.
            if (detailed && n >= 41) {
                e.SetReturn();
                e.SetPage(L"Gyokan.gfm", 1, L"0");
                e.SetPage(kArea, 1, L"1");
                n = 3;
            }
            labels(r);
            SetPrintStr(62, r.soil);
            SetPrintStr(63, DoubleToStr(r.gammaT, 2));
            SetPrintStr(64, DoubleToStr(r.gammaSat, 2));
            SetPrintStr(65, DoubleToStr(r.cDash, digitC));
            SetPrintStr(66, DoubleToStr(r.phiDash, digitPhi));
            // A stratum carries no permeability of its own: the column says so; 1.6 prints those
            // that the seepage line uses.
            SetPrintStr(70, detailed ? std::wstring(L"-") : DoubleToExpStr(r.k));
            // Block 3 for a row with later members of its group, block 2 at the end of a group.
            e.SetPage(detailed ? kArea : kMain, 1, simple && r.followed ? L"3" : L"2");
            ++n;
        }
        // Closes table 1 and adds a spacer.
        e.SetPage(detailed ? kArea : kMain, 1, L"4");
        e.SetPage(L"Gyokan.gfm", 1, L"1");

        const Table2 t = Table2Flags(*this, rows);
        // The closing and the spacer count 3 lines even when table 2 is skipped.
        n += 3;
        if (t.Printed()) {
            const SoilPaperBlocks b = Table2Paper(t, detailed);
            e.SetPage(b.header.form, 1, b.header.id);
            for (const SoilRow& r : rows) {
                if (!r.qualifies) continue;
                if (detailed && n >= 41) {
                    e.SetReturn();
                    e.SetPage(L"Gyokan.gfm", 1, L"0");
                    e.SetPage(b.header.form, 1, b.header.id);
                    n = 3;
                }
                labels(r);
                SetPrintStr(67, DoubleToStr(r.c, digitC));
                SetPrintStr(68, DoubleToStr(r.phi, digitPhi));
                SetPrintStr(71, DoubleToStr(r.beta, 1));
                double value = 0;
                // The value is not used here. The call only checks that the mode is 0 to 2;
                // otherwise slot 72 keeps whatever text it held.
                if (SoilLiquidValue(r, mode, value)) SetPrintStr(72, LiquidText(r, mode, false));
                // Only the simple model uses the middle row.
                const FormBlock& row = simple && r.followed ? b.middle : b.last;
                e.SetPage(row.form, 1, row.id);
                ++n;
            }
            e.SetPage(b.footer.form, 1, b.footer.id);
        }
    }

    // Permeabilities of the seepage line.
    const CPrmSoil& soil = m_PrmSoil;
    const int type = m_PrmResult.m_Dam.m_nType;
    const std::wstring perm = L"1_6_透水係数.gfm";
    // The permeability part needs up to 6 more lines. If that passes 42, it starts a new page at 0
    // lines.
    if (n + 6 > 42) {
        e.SetReturn();
        n = 0;
    }
    // k2 always prints. A sheet dam adds the Kg equivalent and Kg (2 lines); a slope or centre dam
    // adds k1 and k2/k1 (1 line).
    SetPrintStr(61, DoubleToExpStr(soil.m_dK2));
    e.SetPage(perm, 1, L"0");
    e.SetPage(perm, 1, L"1");
    if (type == CPrmDam::TYPE_SHEET) {
        SetPrintStr(62, DoubleToExpStr(soil.m_dKgEq));
        SetPrintStr(63, DoubleToExpStr(soil.m_dKg));
        e.SetPage(perm, 1, L"5");
        n += 2;
    } else if (type == CPrmDam::TYPE_SLOPE || type == CPrmDam::TYPE_CENTER) {
        SetPrintStr(62, DoubleToExpStr(soil.m_dK1));
        SetPrintStr(66, RatioText(soil.m_dK1, soil.m_dK2));
        e.SetPage(perm, 1, L"3");
        n += 1;
    }
    e.SetPage(perm, 1, L"2");
    e.SetPage(perm, 1, L"4");
    n += 5;
    // The running line count goes on to the study cases.
    Antei2Print(n);
}

// The Word pages take up to 46 lines. n starts at 3 in the simple model and at 0 in the detailed
// one.
void CCase::SoilWord() {
    T_Word* w = GetWord();
    if (w == nullptr) return;
    const SoilChapterLayout layout(*this);
    const bool simple = layout.simple, detailed = layout.detailed;
    const int digitC = layout.digitC, digitPhi = layout.digitPhi, mode = layout.liquidMethod;
    w->OutputBlock(T_Word::kPageBreak);
    m_bChapterPrinted = true;
    w->OutputBlock(L"Ｑｕｏｒ＿１＿４");
    int n = 0;
    if (simple) {
        w->SetText(L"任意形状", L"");
        n = 3;
    } else if (detailed) {
        // The header field names the stratum-name column in the detailed model and is empty in the
        // simple one.
        w->SetText(L"任意形状", L"地層名");
    }
    // The strata have no zone column: their header has a block of its own.
    const std::wstring header1 = detailed ? L"Ｑｕｏｒ＿１＿４＿１任意形状" : L"Ｑｕｏｒ＿１＿４＿１";
    w->OutputBlock(header1);

    if (simple || detailed) {
        const std::vector<SoilRow> rows = simple ? ZoneRows(*this) : StratumRows(*this);
        auto labels = [&](const SoilRow& r) {
            if (simple) {
                w->SetText(L"堤体", r.label);
                w->SetText(L"堤体形状", r.zone);
            } else {
                w->SetText(L"地層名", r.label);
            }
        };
        for (const SoilRow& r : rows) {
            if (detailed) labels(r);
            if (!r.qualifies) continue;
            if (detailed && n >= 46) {
                w->OutputBlock(T_Word::kPageBreak);
                w->OutputBlock(header1);
                n = 3;
            }
            labels(r);
            w->SetText(L"土質名", r.soil);
            w->SetText(L"重量ｔ", DoubleToStr(r.gammaT, 2));
            w->SetText(L"重量ｓａｔ", DoubleToStr(r.gammaSat, 2));
            w->SetText(L"有効応力Ｃ", DoubleToStr(r.cDash, digitC));
            w->SetText(L"有効応力φ", DoubleToStr(r.phiDash, digitPhi));
            if (simple)
                w->OutputBlock(r.followed ? L"Ｑｕｏｒ＿１＿４＿１＿１" : L"Ｑｕｏｒ＿１＿４＿１＿２");
            else
                w->OutputBlock(L"Ｑｕｏｒ＿１＿４＿１＿２任意形状");
            ++n;
        }
        w->OutputBlock(L"Ｇｙｏｋａｎ＿１");

        // Table 2's header needs 3 lines. If they do not fit, the detailed table starts on a new
        // page.
        if (detailed && n + 3 >= 46) {
            w->OutputBlock(T_Word::kPageBreak);
            n = 3;
        }
        const Table2 t = Table2Flags(*this, rows);
        if (t.Printed()) {
            const SoilWordBlocks b = Table2Word(t, detailed);
            w->OutputBlock(b.header);
            // Unlike paper, the 3 header lines count only when table 2 prints.
            n += 3;
            for (const SoilRow& r : rows) {
                if (!r.qualifies) continue;
                if (detailed && n >= 46) {
                    w->OutputBlock(T_Word::kPageBreak);
                    w->OutputBlock(b.header);
                    n = 3;
                }
                labels(r);
                w->SetText(L"全応力Ｃ", DoubleToStr(r.c, digitC));
                w->SetText(L"全応力φ", DoubleToStr(r.phi, digitPhi));
                w->SetText(L"β", DoubleToStr(r.beta, 1));
                double value = 0;
                // The same mode check as on paper; the Word field is named ＲＬ for every kind.
                if (SoilLiquidValue(r, mode, value)) w->SetText(L"ＲＬ", LiquidText(r, mode, true));
                w->OutputBlock(simple && r.followed ? b.middle : b.last);
                ++n;
            }
            w->OutputBlock(L"Ｇｙｏｋａｎ＿１");
        }
    }

    const CPrmSoil& soil = m_PrmSoil;
    const int type = m_PrmResult.m_Dam.m_nType;
    // The same 6-line fit test as on paper, against the 46-line Word page.
    if (n + 6 > 46) {
        w->OutputBlock(T_Word::kPageBreak);
        n = 0;
    }
    w->OutputBlock(L"Ｇｙｏｋａｎ＿２");
    w->OutputBlock(L"Ｑｕｏｒ＿１＿６＿Ｋ");
    // A sheet dam puts Kg in field Ｋ１ and its equivalent in Ｋｖｃ.
    if (type == CPrmDam::TYPE_SHEET) {
        w->SetText(L"Ｋ１", DoubleToExpStr(soil.m_dKg));
        w->SetText(L"Ｋｖｃ", DoubleToExpStr(soil.m_dKgEq));
        w->OutputBlock(L"Ｑｕｏｒ＿１＿６＿Ｋ＿３");
        n += 2;
    } else if (type == CPrmDam::TYPE_SLOPE || type == CPrmDam::TYPE_CENTER) {
        w->SetText(L"Ｋ１", DoubleToExpStr(soil.m_dK1));
        w->SetText(L"透水係数比", RatioText(soil.m_dK1, soil.m_dK2));
        w->OutputBlock(L"Ｑｕｏｒ＿１＿６＿Ｋ＿１");
        n += 1;
    }
    w->SetText(L"Ｋ２", DoubleToExpStr(soil.m_dK2));
    w->OutputBlock(L"Ｑｕｏｒ＿１＿６＿Ｋ＿２");
    n += 3;
    w->OutputBlock(L"Ｇｙｏｋａｎ＿３");
    // The running line count goes on to the study cases.
    Antei2Word(n);
}
