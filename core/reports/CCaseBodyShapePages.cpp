// The body-shape page of the simple terrain model (the figure and every named dimension of the
// body by its type) and the section-coordinate page of the detailed model (the figure, the
// vertices of the ground line and of every stratum line), for paper and for Word.
#include <algorithm>
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/geometry/CDPoly.h"
#include "core/reports/CornerTables.h"
#include "core/reports/DesignConditionPages.h"
#include "core/reports/ReportFigures.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

// Lengths in the dimension table get three decimals and the N values, formatted by Grad, get two;
// each DimValue's text is fixed when its list is built.
std::wstring Len(double v) {
    return DoubleToStr(v, 3);
}
std::wstring Grad(double v) {
    return DoubleToStr(v, 2);
}

// A value of the dimension table: its paper slot, Word field and text.
struct DimValue {
    // Slot index handed to CCase::SetPrintStr. The same list feeds both back ends, so paper and
    // Word show the same text for each dimension.
    int slot;
    // Name of the Word field set by T_Word::SetText. It points at a string literal, so it stays
    // valid for as long as the vector does.
    const wchar_t* field;
    std::wstring text;
};

std::vector<DimValue> CommonDimensions(const CPrmDam& d) {
    const DAMBODY& b = d.m_Body;
    const DAMBLOCK& k = d.m_Block;
    return {{10, L"ＨＦ", Len(b.HF)},    {11, L"Ｎ１", Grad(b.N1)},   {12, L"ＨＦ２", Len(b.HF2)},
            {13, L"ＨＦ１", Len(b.HF1)}, {14, L"ＷＦ", Len(b.WF)},    {15, L"Ｂ", Len(b.B)},
            {16, L"Ｂｂ", Len(b.Bb)},    {17, L"ＴＭ１", Len(b.TM1)}, {18, L"ＴＭ２", Len(b.TM2)},
            {20, L"ＨＢ", Len(b.HB)},    {21, L"Ｎ２", Grad(b.N2)},   {22, L"ＨＢ２", Len(b.HB2)},
            {23, L"ＨＢ１", Len(b.HB1)}, {24, L"ＷＢ", Len(b.WB)},    {38, L"Ｎ５", Grad(k.N5)},
            {39, L"Ｎ６", Grad(k.N6)},   {40, L"Ｂｋ１", Len(k.Bk1)}, {41, L"Ｂｋ２", Len(k.Bk2)},
            {42, L"Ｈｋ", Len(k.Hk)}};
}

// The callers add these only when m_Layer.bUp is non-zero (slots 31–33).
std::vector<DimValue> UpLayerDimensions(const CPrmDam& d) {
    const DAMLAYER& l = d.m_Layer;
    return {{31, L"Ｎ３", Grad(l.N3)}, {32, L"ＴＦ１", Len(l.TF1)}, {33, L"ＴＦ２", Len(l.TF2)}};
}

// The callers add these only when m_Layer.bDown is non-zero (slots 35–37).
std::vector<DimValue> DownLayerDimensions(const CPrmDam& d) {
    const DAMLAYER& l = d.m_Layer;
    return {{35, L"Ｎ４", Grad(l.N4)}, {36, L"ＴＢ１", Len(l.TB1)}, {37, L"ＴＢ２", Len(l.TB2)}};
}

// The callers add these for TYPE_SLOPE and TYPE_CENTER but not for TYPE_UNIFORM (slots 43–54).
std::vector<DimValue> ZoneDimensions(const CPrmDam& d) {
    const DAMZONE& z = d.m_Zone;
    return {{43, L"ＨＤ", Len(z.HD)},    {44, L"ＢＤ", Len(z.BD)},    {45, L"Ｎ７", Grad(z.N7)},
            {46, L"Ｎ８", Grad(z.N8)},   {47, L"Ｂｄ１", Len(z.Bd1)}, {48, L"Ｂｄ２", Len(z.Bd2)},
            {49, L"Ｈｄ１", Len(z.Hd1)}, {50, L"Ｎ９", Grad(z.N9)},   {51, L"Ｎ１０", Grad(z.N10)},
            {52, L"Ｂｄ３", Len(z.Bd3)}, {53, L"Ｂｄ４", Len(z.Bd4)}, {54, L"Ｈｄ２", Len(z.Hd2)}};
}

// Every caller fills the slots before placing the SetPage blocks that follow.
void SetDimensionSlots(CCase& c, const std::vector<DimValue>& values) {
    for (const DimValue& v : values)
        c.SetPrintStr(v.slot, v.text);
}

// The Word counterpart of SetDimensionSlots: the callers set the fields before the OutputBlock
// calls that follow.
void SetDimensionFields(T_Word& w, const std::vector<DimValue>& values) {
    for (const DimValue& v : values)
        w.SetText(v.field, v.text);
}

// The terrain whose lines the section-coordinate page lists: the case's own for the simple
// model, the detailed section's second terrain when it has blocks, else its first.
const CDanmenTikei* ReportTerrain(const CCase& c) {
    // Any terrain model other than the two listed gives null. Both section-coordinate pages then
    // stop once their heading block is out.
    switch (c.m_PrmReference.m_nTerrainModel) {
        case CPrmReference::MODEL_SIMPLE:
            return &c.m_Danmen;
        case CPrmReference::MODEL_DETAIL:
            return c.m_PrmSection.GetCurrentDanmen();
        default:
            return nullptr;
    }
}

// Stratum lines with at least one vertex, in their stored order.
std::vector<CornerColumn> ListedStrata(const CDanmenTikei& t) {
    // Null strata and strata without vertices are skipped. If every stratum is skipped, the list
    // is empty and both pages end before the stratum heading. Each column borrows the stratum's
    // line pointer, so the list must not outlive the terrain.
    std::vector<CornerColumn> list;
    for (int i = 0; i < t.m_strata.GetSize(); ++i) {
        const CSpStratum* s = t.m_strata.GetAt(i);
        if (s != nullptr && s->m_line.GetSize() > 0) list.push_back({&s->m_line, s->m_name});
    }
    return list;
}

}  // namespace

void PrintBodyShapePage(CCase& c) {
    // Without a paper engine, nothing is printed and the call returns quietly.
    if (c.m_pInsAll == nullptr) return;
    CInsAll3& e = *c.m_pInsAll;
    const std::wstring form = L"1_4_堤体形状図.gfm";
    const CPrmDam& d = c.m_PrmResult.m_Dam;
    // Block 0 is placed for every type. Types the switch does not handle still get it along with
    // the common dimension slots.
    e.SetPage(form, 1, L"0");
    SetDimensionSlots(c, CommonDimensions(d));
    const bool up = d.m_Layer.bUp != 0;
    const bool down = d.m_Layer.bDown != 0;
    const bool facing = d.m_Block.bOn != 0;
    // A stage count of exactly 1 selects blocks 10 and 11 for the two slopes; any other count
    // selects blocks 1 and 4.
    const wchar_t* upSlope = d.m_Body.nUpStage == 1 ? L"10" : L"1";
    const wchar_t* downSlope = d.m_Body.nDownStage == 1 ? L"11" : L"4";
    switch (d.m_nType) {
        case CPrmDam::TYPE_FACEBLOCK:
            // Slot 55 is filled from m_dT for this type only.
            c.SetPrintStr(55, Len(d.m_dT));
            e.SetPage(form, 1, L"13");
            e.SetPage(form, 1, L"8");
            e.SetPage(form, 1, upSlope);
            e.SetPage(form, 1, downSlope);
            if (facing) e.SetPage(form, 1, L"6");
            break;
        case CPrmDam::TYPE_UNIFORM:
        case CPrmDam::TYPE_SLOPE:
        case CPrmDam::TYPE_CENTER: {
            const bool zone = d.m_nType != CPrmDam::TYPE_UNIFORM;
            if (up) SetDimensionSlots(c, UpLayerDimensions(d));
            if (down) SetDimensionSlots(c, DownLayerDimensions(d));
            if (zone) SetDimensionSlots(c, ZoneDimensions(d));
            // The heading block depends only on the flags. A layer on either side gives block 3;
            // no layer but the block on gives 12; neither gives 13.
            e.SetPage(form, 1, up || down ? L"3" : (facing ? L"12" : L"13"));
            if (zone) e.SetPage(form, 1, L"7");
            // The surface-layer blocks are drawn over the block before them.
            if (up) e.SetPage(form, 0, L"2");
            e.SetPage(form, 1, upSlope);
            // Block 5 is placed with the same 0 flag as block 2, just before the slope block that
            // follows it.
            if (down) e.SetPage(form, 0, L"5");
            e.SetPage(form, 1, downSlope);
            if (facing) e.SetPage(form, 1, L"6");
            break;
        }
        default:
            break;
    }
}

// The figure from FIGURE_SLOT_PURE1 and the page break go out before any type check, so every type
// takes the figure.
void WordBodyShapePage(CCase& c) {
    T_Word* w = c.GetWord();
    if (w == nullptr) return;
    const CPrmDam& d = c.m_PrmResult.m_Dam;
    w->SetPicture(L"堤体形状図差し込み画像", c.TakeFigure(FIGURE_SLOT_PURE1));
    w->OutputBlock(T_Word::kPageBreak);
    w->OutputBlock(L"Ｑｕｏｒ＿１＿１＿０");
    SetDimensionFields(*w, CommonDimensions(d));
    const bool up = d.m_Layer.bUp != 0;
    const bool down = d.m_Layer.bDown != 0;
    const bool facing = d.m_Block.bOn != 0;
    const bool upForm1 = d.m_Body.nUpStage == 1;
    const bool downForm1 = d.m_Body.nDownStage == 1;
    // The Word heading follows the same flags as paper blocks 3, 12 and 13. For example, no layers
    // with the block on gives the ＿２＿１ variant.
    const wchar_t* first = up || down ? L"Ｑｕｏｒ＿１＿１＿２"
                                      : (facing ? L"Ｑｕｏｒ＿１＿１＿２＿１" : L"Ｑｕｏｒ＿１＿１＿２＿２");
    switch (d.m_nType) {
        case CPrmDam::TYPE_FACEBLOCK:
            w->SetText(L"Ｔ", Len(d.m_dT));
            w->OutputBlock(first);
            w->OutputBlock(L"Ｑｕｏｒ＿１＿１＿６");
            // The face-block type never reads the layer flags, so it always takes the two blocks
            // that the layered types use when a layer is off.
            w->OutputBlock(upForm1 ? L"Ｑｕｏｒ＿１＿１＿１＿４" : L"Ｑｕｏｒ＿１＿１＿１＿２");
            w->OutputBlock(downForm1 ? L"Ｑｕｏｒ＿１＿１＿３＿４" : L"Ｑｕｏｒ＿１＿１＿３＿２");
            if (facing) w->OutputBlock(L"Ｑｕｏｒ＿１＿１＿４");
            break;
        case CPrmDam::TYPE_UNIFORM:
        case CPrmDam::TYPE_SLOPE:
        case CPrmDam::TYPE_CENTER: {
            const bool zone = d.m_nType != CPrmDam::TYPE_UNIFORM;
            if (up) SetDimensionFields(*w, UpLayerDimensions(d));
            if (down) SetDimensionFields(*w, DownLayerDimensions(d));
            if (zone) SetDimensionFields(*w, ZoneDimensions(d));
            w->OutputBlock(first);
            if (zone) w->OutputBlock(L"Ｑｕｏｒ＿１＿１＿５");
            // Each side picks one of four blocks: the layer flag chooses between the 1_3/1_1 pair
            // and the 1_4/1_2 pair, and stage count 1 chooses within the pair.
            if (up)
                w->OutputBlock(upForm1 ? L"Ｑｕｏｒ＿１＿１＿１＿３" : L"Ｑｕｏｒ＿１＿１＿１＿１");
            else
                w->OutputBlock(upForm1 ? L"Ｑｕｏｒ＿１＿１＿１＿４" : L"Ｑｕｏｒ＿１＿１＿１＿２");
            if (down)
                w->OutputBlock(downForm1 ? L"Ｑｕｏｒ＿１＿１＿３＿３" : L"Ｑｕｏｒ＿１＿１＿３＿１");
            else
                w->OutputBlock(downForm1 ? L"Ｑｕｏｒ＿１＿１＿３＿４" : L"Ｑｕｏｒ＿１＿１＿３＿２");
            if (facing) {
                // With both zone and block shown, Word puts a page break before the block section;
                // the paper path has no matching return.
                if (zone) w->OutputBlock(T_Word::kPageBreak);
                w->OutputBlock(L"Ｑｕｏｒ＿１＿１＿４");
            }
            break;
        }
        default:
            break;
    }
}

void PrintSectionCoordinatePage(CCase& c) {
    if (c.m_pInsAll == nullptr) return;
    CInsAll3& e = *c.m_pInsAll;
    const std::wstring form = L"1_4_断面座標と断面図.gfm";
    // Rows a paper page holds. lines counts the rows already used on the current page and is
    // passed on to PrintCornerTables.
    constexpr int kBudget = 46;
    e.SetPage(form, 1, L"0");
    const CDanmenTikei* terrain = ReportTerrain(c);
    if (terrain == nullptr) return;

    // Ground-line vertices with 77 or fewer are printed under the heading with 26 as
    // PolyOutputPrint's row count. With 78 or more, a new page and spacer block 0 come first, and
    // the count is 48.
    const int n = terrain->m_groundLine.GetSize();
    if (n < 78) {
        e.SetPage(form, 1, L"15");
        c.PolyOutputPrint(&terrain->m_groundLine, 26);
    } else {
        e.SetReturn();
        e.SetPage(L"Gyokan.gfm", 1, L"0");
        e.SetPage(form, 1, L"15");
        c.PolyOutputPrint(&terrain->m_groundLine, 48);
    }
    int lines = 0;
    // The strata can share this page only after a ground table of 25 vertices or fewer. For
    // example, n = 20 uses 20 + 22 = 42 rows, and 42 + 4 ≥ 46 still forces a new page. For n = 19,
    // 41 + 4 = 45 fits.
    if (n <= 25) {
        lines = n + 22;
    } else {
        e.SetReturn();
        lines = 0;
    }

    const std::vector<CornerColumn> strata = ListedStrata(*terrain);
    if (strata.empty()) return;
    // Four free rows are needed for the stratum heading. When they are missing, spacer block 1
    // closes the page and counting restarts at 0.
    if (lines + 4 >= kBudget) {
        e.SetPage(L"Gyokan.gfm", 1, L"1");
        e.SetReturn();
        lines = 0;
    }
    e.SetPage(form, 1, L"4");
    // The stratum heading uses two rows. PrintCornerTables receives the running count along with
    // the budget.
    lines += 2;

    PrintCornerTables(c, strata, kBudget, lines);
}

void WordSectionCoordinatePage(CCase& c) {
    T_Word* w = c.GetWord();
    if (w == nullptr) return;
    // Rows a Word page holds. The ground-line thresholds below are 72 and 24, where paper uses 78
    // and 25.
    constexpr int kBudget = 49;
    w->SetPicture(L"堤体形状図差し込み画像", c.TakeFigure(FIGURE_SLOT_PURE1));
    w->OutputBlock(T_Word::kPageBreak);
    w->OutputBlock(L"Ｑｕｏｒ＿１＿１＿０任意形状");
    const CDanmenTikei* terrain = ReportTerrain(c);
    if (terrain == nullptr) return;

    const int n = terrain->m_groundLine.GetSize();
    if (n < 72) {
        w->OutputBlock(L"Ｑｕｏｒ＿１＿１＿１任意形状");
        c.PolyOutputWord(&terrain->m_groundLine, 24);
    } else {
        w->OutputBlock(T_Word::kPageBreak);
        w->OutputBlock(L"Ｑｕｏｒ＿１＿１＿１任意形状");
        c.PolyOutputWord(&terrain->m_groundLine, 48);
    }
    int lines = 0;
    // Only n of 17 or less keeps the strata on this page. For example, n = 17 gives 42 + 6 = 48 <
    // 49, while n = 18 gives 43 + 6 = 49 and forces a break.
    if (n < 24) {
        lines = n + 25;
    } else {
        w->OutputBlock(T_Word::kPageBreak);
        lines = 0;
    }

    const std::vector<CornerColumn> strata = ListedStrata(*terrain);
    if (strata.empty()) return;
    if (lines + 6 >= kBudget) {
        w->OutputBlock(T_Word::kPageBreak);
        lines = 0;
    }
    w->OutputBlock(L"Ｑｕｏｒ＿１＿１＿２任意形状");
    lines += 2;

    // Each group from CornerGroups becomes one table and costs 3 heading rows. When that reaches
    // the budget, a page break and the "all" table reset come first, and the new page starts
    // counted at those 3 rows.
    for (const std::vector<CornerColumn>& group : CornerGroups(strata)) {
        const size_t q = group.size();
        lines += 3;
        if (lines >= kBudget) {
            w->OutputBlock(T_Word::kPageBreak);
            w->SetTableText(L"all", -1, L"");
            lines = 3;
        }
        for (size_t k = 0; k < q; ++k)
            w->SetText(L"地層線" + GetFullWidthNumber(static_cast<int>(k) + 1), group[k].name);
        WriteCornerRows(*w, group, kBudget, lines);
        // The table block is chosen by the group size q.
        w->OutputBlock(CornerTableBlock(q));
        ++lines;
        // The spacer block follows a table only while the page still has room.
        if (lines < kBudget) w->OutputBlock(L"Ｇｙｏｋａｎ＿２");
        w->SetTableText(L"all", -1, L"");
    }
}
