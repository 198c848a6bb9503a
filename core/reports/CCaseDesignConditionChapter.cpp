// The design-conditions chapter: the design standard and references, the method, the seismic
// zone and coefficient, the body type, the main dimensions and the reservoir level of every
// pattern; then the body-shape or section-coordinate page.
#include <string>

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/reports/DesignConditionPages.h"
#include "core/reports/ReportTexts.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

// These reference texts are appended after the standard by ExtraReferences.
const wchar_t* const kBentoniteManual = L"ため池ベントナイトシート工法 設計・施工マニュアル  (令和7年5月)";
const wchar_t* const kSeismicGuide = L"土地改良施設 耐震設計の手引き　(平成16年3月)";
const wchar_t* const kMethod = L"円形すべり面スライス法";

// The paper and Word texts of the standards differ in their spaces.
const wchar_t* StandardText(int standard, bool word) {
    // Only standards 0-2 have a text. Any other standard gives null, and the callers then leave
    // the standard slot unchanged.
    switch (standard) {
        case 0:
            return word ? L"土地改良事業設計指針　「ため池整備」　(平成27年5月)"
                        : L"土地改良事業設計指針　「ため池整備」 (平成27年5月)";
        case 1:
            return word ? L"防災調節池等技術基準(案) 解説と設計実例　(平成19年9月)"
                        : L"防災調節池等技術基準(案) 解説と設計実例  (平成19年9月)";
        case 2:
            return L"土地改良事業計画設計基準 設計「ダム」 技術書「フィルダム編」 (平成15年4月)";
        default:
            return nullptr;
    }
}

// Null when the zone leaves the text as it was.
const wchar_t* ZoneText(const CPrmReference& r) {
    // A manual kh gives an empty text, which clears the zone slot instead of naming a zone.
    if (r.m_nKhManual == 1) return L"";
    return QuakeZoneText(r.m_nQuakeZone);
}

const wchar_t* BodyTypeName(int type) {
    const wchar_t* name = BodyTypeText(type);
    return name != nullptr ? name : L"";
}

// The references beyond the standard, in order.
std::vector<std::wstring> ExtraReferences(const CCase& c) {
    // At most two references are added, in the order sheet manual then seismic guide, so paper
    // slots 16-17 and Word fields 2-3 are the most ever filled.
    std::vector<std::wstring> refs;
    const int standard = c.m_PrmResult.m_Reference.m_nStandard;
    if (c.m_PrmResult.m_Dam.m_nType == CPrmDam::TYPE_SHEET) refs.push_back(kBentoniteManual);
    if (c.m_PrmResult.m_Calc.IsCalcLiquid(standard)) refs.push_back(kSeismicGuide);
    return refs;
}

bool DesignConditionDefined(double v) {
    return IsValidValue(v);
}

std::wstring DesignConditionLen(double v) {
    return DoubleToStr(v, 3);
}

std::wstring DesignConditionGrad(double v) {
    return DoubleToStr(v, 2);
}

// An undefined level: an empty reservoir for the pattern without water, otherwise a dash.
std::wstring NoLevelText(int standard, int pattern, bool word) {
    if (CPrmCalc::IsDryPattern(standard, pattern)) return L"空虚";
    // The dash gets different padding on paper and in Word.
    return word ? L"-  " : L"-    ";
}

double LevelOf(const CCase& c, int standard, int pattern) {
    const CALCPATTERN* p = c.m_PrmResult.m_Calc.GetPattern(standard, pattern);
    // A missing pattern counts as an undefined level and is shown through NoLevelText.
    return p != nullptr ? p->m_dWaterLevel : UNDEF_VALUE;
}

}  // namespace

void CCase::AnteiPrint() {
    if (m_pInsAll == nullptr) return;
    CInsAll3& e = *m_pInsAll;
    // The first chapter starts on the current page and marks that a chapter exists. Later chapters
    // first start a new page.
    if (m_bChapterPrinted)
        e.SetReturn();
    else
        m_bChapterPrinted = true;

    const CPrmReference& r = m_PrmResult.m_Reference;
    const DAMBODY& b = m_PrmResult.m_Dam.m_Body;
    const int standard = r.m_nStandard;
    if (const wchar_t* text = StandardText(standard, false)) SetPrintStr(0, text);
    // All three reference slots are cleared before filling, so a previous case's references cannot
    // remain.
    SetPrintStr(16, L"");
    SetPrintStr(17, L"");
    SetPrintStr(18, L"");
    SetPrintStr(20, kMethod);
    const std::vector<std::wstring> refs = ExtraReferences(*this);
    const int n = static_cast<int>(refs.size());
    for (int i = 0; i < n; ++i)
        SetPrintStr(16 + i, refs[static_cast<size_t>(i)]);
    if (const wchar_t* zone = ZoneText(r)) SetPrintStr(1, zone);
    SetPrintStr(2, DoubleToStr(r.m_dKh, 2));
    SetPrintStr(3, BodyTypeName(m_PrmResult.m_Dam.m_nType));

    const std::wstring cond = L"1_1_設計条件.gfm";
    const std::wstring dims = L"1_1-3_設計条件.gfm";
    if (r.m_nTerrainModel == CPrmReference::MODEL_SIMPLE) {
        SetPrintStr(4, DesignConditionLen(b.Hc));
        SetPrintStr(5, DesignConditionLen(b.B));
        // The block id is the reference count plus one: no references gives "1" and two give "3".
        e.SetPage(cond, 1, IntToStr(n + 1));
        e.SetPage(cond, 1, L"7");
        // The slope row is output only when both gradients are defined.
        if (DesignConditionDefined(b.N1) && DesignConditionDefined(b.N2)) {
            SetPrintStr(7, DesignConditionGrad(b.N1));
            SetPrintStr(8, DesignConditionGrad(b.N2));
            e.SetPage(dims, 1, L"1");
        }
        if (DesignConditionDefined(b.HF1)) {
            // A two-stage upstream shows the upper height HF2 in slot 7, HF1 in slot 8 and the
            // width WF in slot 9. The slots are reused by each row because every row's block is
            // placed right after its values are set.
            if (b.nUpStage == 2) {
                if (DesignConditionDefined(b.HF2) && DesignConditionDefined(b.WF)) {
                    SetPrintStr(7, DesignConditionLen(b.HF2));
                    SetPrintStr(8, DesignConditionLen(b.HF1));
                    SetPrintStr(9, DesignConditionLen(b.WF));
                    e.SetPage(dims, 1, L"2");
                }
            } else {
                SetPrintStr(7, DesignConditionLen(b.HF1));
                e.SetPage(dims, 1, L"3");
            }
        }
        // The single downstream height HB is checked only when the downstream is not two-stage.
        if (b.nDownStage == 2) {
            if (DesignConditionDefined(b.HB1) && DesignConditionDefined(b.HB2) &&
                DesignConditionDefined(b.WB)) {
                SetPrintStr(7, DesignConditionLen(b.HB2));
                SetPrintStr(8, DesignConditionLen(b.HB1));
                SetPrintStr(9, DesignConditionLen(b.WB));
                e.SetPage(dims, 1, L"4");
            }
        } else if (DesignConditionDefined(b.HB)) {
            SetPrintStr(7, DesignConditionLen(b.HB));
            e.SetPage(dims, 1, L"5");
        }
    } else if (r.m_nTerrainModel == CPrmReference::MODEL_DETAIL) {
        SetPrintStr(4, DesignConditionLen(b.Hc));
        e.SetPage(cond, 1, IntToStr(n + 1));
        e.SetPage(cond, 1, L"8");
    }

    // Slot 9 stays as it was under standard 1: its form has no column for it.
    static const int kSlots0[] = {6, 7, 8, 9, 10};
    static const int kSlots1[] = {6, 7, 8, 10};
    static const int kSlots2[] = {6, 7, 8, 9, 10, 11, 12};
    const int* slots = nullptr;
    const wchar_t* block = nullptr;
    int count = 0;
    switch (standard) {
        case 0:
            // Each standard has its own level slots, block and number of patterns. Under standard
            // 0, patterns 0-4 fill slots 6-10.
            slots = kSlots0, block = L"7", count = 5;
            break;
        case 1:
            slots = kSlots1, block = L"8", count = 4;
            break;
        case 2:
            slots = kSlots2, block = L"9", count = 7;
            break;
        default:
            break;
    }
    if (slots != nullptr) {
        for (int i = 0; i < count; ++i) {
            const double level = LevelOf(*this, standard, i);
            // Example: a level of 12.3456 prints as "12.346 (m)".
            SetPrintStr(slots[i], DesignConditionDefined(level) ? DoubleToStr(level, 3) + L" (m)"
                                                                : NoLevelText(standard, i, false));
        }
        e.SetPage(dims, 1, block);
    }

    // The body-shape or section-coordinate page always starts on a page of its own.
    e.SetReturn();
    if (r.m_nTerrainModel == CPrmReference::MODEL_SIMPLE)
        PrintBodyShapePage(*this);
    else if (r.m_nTerrainModel == CPrmReference::MODEL_DETAIL)
        PrintSectionCoordinatePage(*this);
}

void CCase::AnteiWord() {
    T_Word* w = GetWord();
    if (w == nullptr) return;
    if (m_bChapterPrinted)
        w->OutputBlock(T_Word::kPageBreak);
    else
        m_bChapterPrinted = true;

    const CPrmReference& r = m_PrmResult.m_Reference;
    const DAMBODY& b = m_PrmResult.m_Dam.m_Body;
    const int standard = r.m_nStandard;
    if (const wchar_t* text = StandardText(standard, true)) w->SetText(L"基準", text);
    w->SetText(L"基準２", L"");
    w->SetText(L"基準３", L"");
    w->SetText(L"基準４", L"");
    w->SetText(L"計算方法", kMethod);
    const std::vector<std::wstring> refs = ExtraReferences(*this);
    const int n = static_cast<int>(refs.size());
    for (int i = 0; i < n; ++i)
        w->SetText(L"基準" + GetFullWidthNumber(i + 2), refs[static_cast<size_t>(i)]);
    if (const wchar_t* zone = ZoneText(r)) w->SetText(L"地震帯域", zone);
    w->SetText(L"設計深度", DoubleToStr(r.m_dKh, 2));
    w->SetText(L"堤体工法", BodyTypeName(m_PrmResult.m_Dam.m_nType));
    // With no extra references the standard block is used. With two, the block for three
    // references ("基準" plus full-width 3) is used.
    w->OutputBlock(n > 0 ? L"Ｑｕｏｒ＿１＿基準" + GetFullWidthNumber(n + 1)
                         : std::wstring(L"Ｑｕｏｒ＿１＿標準"));

    if (r.m_nTerrainModel == CPrmReference::MODEL_SIMPLE) {
        w->SetText(L"堤体高", DesignConditionLen(b.Hc));
        w->SetText(L"幅", DesignConditionLen(b.B));
        w->OutputBlock(L"Ｑｕｏｒ＿１");
        if (DesignConditionDefined(b.N1) && DesignConditionDefined(b.N2)) {
            w->SetText(L"上流側勾配", DesignConditionGrad(b.N1));
            w->SetText(L"下流側勾配", DesignConditionGrad(b.N2));
            w->OutputBlock(L"Ｑｕｏｒ＿１＿０");
        }
        if (DesignConditionDefined(b.HF1)) {
            if (b.nUpStage == 2) {
                if (DesignConditionDefined(b.HF2) && DesignConditionDefined(b.WF)) {
                    w->SetText(L"上高上", DesignConditionLen(b.HF2));
                    w->SetText(L"上高下", DesignConditionLen(b.HF1));
                    w->SetText(L"上幅", DesignConditionLen(b.WF));
                    w->OutputBlock(L"Ｑｕｏｒ＿１＿０＿１");
                }
            } else {
                w->SetText(L"上高上", DesignConditionLen(b.HF1));
                w->OutputBlock(L"Ｑｕｏｒ＿１＿０＿１＿１");
            }
        }
        if (b.nDownStage == 2) {
            if (DesignConditionDefined(b.HB1) && DesignConditionDefined(b.HB2) &&
                DesignConditionDefined(b.WB)) {
                w->SetText(L"下高上", DesignConditionLen(b.HB2));
                w->SetText(L"下高下", DesignConditionLen(b.HB1));
                w->SetText(L"下幅", DesignConditionLen(b.WB));
                w->OutputBlock(L"Ｑｕｏｒ＿１＿０＿２");
            }
        } else if (DesignConditionDefined(b.HB)) {
            w->SetText(L"下高上", DesignConditionLen(b.HB));
            w->OutputBlock(L"Ｑｕｏｒ＿１＿０＿２＿１");
        }
    } else if (r.m_nTerrainModel == CPrmReference::MODEL_DETAIL) {
        w->SetText(L"堤体高", DesignConditionLen(b.Hc));
        w->OutputBlock(L"Ｑｕｏｒ＿１任意形状");
    }

    // Word writes the level table header and then one row per pattern, with the pattern count
    // taken from CPrmCalc rather than from a slot table.
    w->OutputBlock(L"Ｑｕｏｒ＿１＿０＿３");
    const int patterns = CPrmCalc::GetPatternCount(standard);
    for (int i = 0; i < patterns; ++i) {
        w->SetText(L"ケース名", GetWaterCaseName(standard, i));
        const double level = LevelOf(*this, standard, i);
        // Defined levels get the "(m)" unit field. Otherwise the unit is blanked and NoLevelText
        // fills the level.
        if (DesignConditionDefined(level)) {
            w->SetText(L"水位", DoubleToStr(level, 3));
            w->SetText(L"単位", L"(m)");
        } else {
            w->SetText(L"水位", NoLevelText(standard, i, true));
            w->SetText(L"単位", L"");
        }
        w->OutputBlock(L"Ｑｕｏｒ＿１＿０＿３＿２");
    }

    // Unlike paper, Word adds no page break before the body-shape or section-coordinate page here.
    if (r.m_nTerrainModel == CPrmReference::MODEL_SIMPLE)
        WordBodyShapePage(*this);
    else if (r.m_nTerrainModel == CPrmReference::MODEL_DETAIL)
        WordSectionCoordinatePage(*this);
}
