// The report's body: the heading with the section figures, the soil characteristic table, the
// table of the calculated water-level patterns and the design basis.
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/reports/ReportCaseJudge.h"
#include "core/reports/ReportFigures.h"
#include "core/reports/ReportSoilTable.h"
#include "core/reports/ReportTexts.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

const wchar_t* const kForm1 = L"報告書-1.gfm";
const wchar_t* const kForm2 = L"報告書-2.gfm";
const wchar_t* const kForm3 = L"報告書-3.gfm";

const wchar_t* const kCalcMethod = L"円形すべり面スライス法";
const wchar_t* const kSheetManual = L"ため池ベントナイトシート工法 設計・施工マニュアル  (令和7年5月)";
const wchar_t* const kReportBodySeismicGuide = L"土地改良施設 耐震設計の手引き　(平成16年3月)";
const wchar_t* const kStandard0Note = L"(平成14年11月現在)";

// An unknown standard yields nullptr, and the callers then leave the standard slot or field
// untouched.
const wchar_t* ReportBodyStandardText(int standard) {
    switch (standard) {
        case 0:
            return L"土地改良事業設計指針　「ため池整備」　(平成27年5月)";
        case 1:
            return L"防災調節池等技術基準(案) 解説と設計実例　(平成19年9月)";
        case 2:
            return L"土地改良事業計画設計基準 設計「ダム」基準書/技術書「フィルダム編」(平成15年4月)";
        default:
            return nullptr;
    }
}

std::wstring SideText(const CALCPATTERN& p) {
    if (p.m_nUpper != 0 && p.m_nLower != 0) return L"上流/下流側";
    if (p.m_nUpper != 0) return L"上流側";
    if (p.m_nLower != 0) return L"下流側";
    return L"-";
}

bool HasSide(const CALCPATTERN& p) {
    return p.m_nUpper != 0 || p.m_nLower != 0;
}

bool IsCalculated(const CALCPATTERN& p) {
    return p.m_nNormal != 0 || p.m_nQuake != 0;
}

// The liquefaction pattern is calculated on some slope: the seismic design guide is cited.
bool CitesSeismicGuide(const CPrmResult& r) {
    const CALCPATTERN* liquid = r.m_Calc.GetPatternLiquid(r.m_Reference.m_nStandard);
    // GetPatternLiquid may return null, which counts as not cited. The pattern must both be
    // calculated and name a slope.
    return liquid != nullptr && IsCalculated(*liquid) && HasSide(*liquid);
}

// The seepage-line method of the first calculated pattern with water whose line is constructed;
// empty when there is none.
std::wstring SeepageMethod(const CPrmResult& r) {
    const int standard = r.m_Reference.m_nStandard;
    // The first qualifying pattern wins. Null, uncalculated, sideless or dry patterns are skipped,
    // as are patterns whose line is not constructed (m_nAutoLine other than 1). The dam type alone
    // then picks the method.
    for (int j = 0; j < r.GetPatternCount(); ++j) {
        const CALCPATTERN* p = r.m_Calc.GetPattern(standard, j);
        if (p == nullptr || !IsCalculated(*p) || !HasSide(*p) || !IsValidValue(p->m_dWaterLevel) ||
            p->m_nAutoLine != 1)
            continue;
        switch (r.m_Dam.m_nType) {
            case CPrmDam::TYPE_SLOPE:
                return L"福田の方法";
            case CPrmDam::TYPE_SHEET:
                return L"福田の方法(修正)";
            default:
                return L"A. Casagrandeの方法";
        }
    }
    return {};
}

// One value of a pattern's row: its paper slot, its Word field and its text.
struct PatternCell {
    // Each value carries both its paper slot and its Word field, so both outputs share one list.
    int slot;
    const wchar_t* field;
    std::wstring text;
};

// A calculated pattern's row of the body's table: name, water, quake share, strength, slopes and
// the required safety factor of each state it lists.
std::vector<PatternCell> PatternRowCells(const CReportCaseJudge& judge, const CReportCaseJudge::Row& row) {
    const int j = row.p;
    const CALCPATTERN& p = *judge.Pattern(j);
    // These five cells are always present. The normal state adds slots 22 and 23 and the quake
    // state adds 27 and 28, so unlisted states leave their slots as they were.
    std::vector<PatternCell> cells = {
        {20, L"ケース名", judge.Name(j)},
        {21, L"水位", judge.WaterText(j)},
        {24, L"震度", IntToStr(p.m_nQuakeRate)},
        {25, L"応力表示", p.m_nStrength != 0 ? L"全応力" : L"有効応力"},
        {26, L"計算斜面", SideText(p)},
    };
    if (row.normal) {
        cells.push_back({22, L"状態", L"常時"});
        cells.push_back({23, L"安全率", judge.RequiredText(j, 0)});
    }
    if (row.quake) {
        cells.push_back({27, L"地震時状態", judge.QuakeStateText(j)});
        cells.push_back({28, L"地震時安全率", judge.RequiredText(j, 1)});
    }
    return cells;
}

}  // namespace

void CCase::AnteiKeisanReportPrint() {
    CInsAll3* engine = m_pInsAll;
    if (engine == nullptr) return;
    // Heading and the section figures (the forms' own figure boxes).
    SetPrintStr(1, m_PrmJobsite.m_strSite);
    SetPrintStr(2, m_PrmJobsite.m_strLine);
    SetPrintStr(3, m_PrmJobsite.m_strCase);
    engine->SetPage(kForm1, 1, L"0");
    engine->SetReturn();
    engine->SetPage(kForm1, 1, L"1");
    PrintSoilTable(*this, 28);
    engine->SetReturn();

    // The calculated patterns with their required safety factors.
    const CPrmResult& r = m_PrmResult;
    const CReportCaseJudge judge(r, false);
    // The table header (block 7) is printed only before the first row, and the footer (block 11)
    // only if at least one row was printed.
    bool started = false;
    for (const CReportCaseJudge::Row& row : judge.Rows()) {
        if (!started) engine->SetPage(kForm1, 1, L"7");
        started = true;
        for (const PatternCell& cell : PatternRowCells(judge, row))
            SetPrintStr(cell.slot, cell.text);
        engine->SetPage(kForm1, 1, row.Pick(L"8", L"9", L"10"));
    }
    if (started) engine->SetPage(kForm1, 1, L"11");
    engine->SetReturn();

    // Design basis.
    const int standard = r.m_Reference.m_nStandard;
    const int type = r.m_Dam.m_nType;
    if (const wchar_t* text = ReportBodyStandardText(standard)) SetPrintStr(30, text);
    // With a manual kh the zone slot is cleared. An unknown zone leaves the slot as it was.
    if (r.m_Reference.m_nKhManual != 0) {
        SetPrintStr(31, L"");
    } else if (const wchar_t* zone = QuakeZoneText(r.m_Reference.m_nQuakeZone)) {
        SetPrintStr(31, zone);
    }
    SetPrintStr(32, DoubleToStr(r.m_Reference.m_dKh, 2));
    if (const wchar_t* name = BodyTypeText(type)) SetPrintStr(33, name);
    // Slots 34 to 37 are cleared first. Citations then fill from 35 and n counts them, which picks
    // block n + 1. Example: a sheet dam citing the seismic guide gives slots 35 and 36, n = 2 and
    // block 3.
    for (int slot = 34; slot <= 37; ++slot)
        SetPrintStr(slot, L"");
    SetPrintStr(39, kCalcMethod);
    int n = 0;
    if (type == CPrmDam::TYPE_SHEET) {
        SetPrintStr(35, kSheetManual);
        n = 1;
    }
    if (CitesSeismicGuide(r)) {
        SetPrintStr(35 + n, kReportBodySeismicGuide);
        ++n;
    }
    engine->SetPage(kForm3, 1, std::to_wstring(n + 1));
    // The method slot and block 6 appear only when some pattern qualifies.
    const std::wstring method = SeepageMethod(r);
    if (!method.empty()) {
        SetPrintStr(34, method);
        engine->SetPage(kForm3, 1, L"6");
    }
    // Each standard has its own closing blocks. Other values print none.
    switch (standard) {
        case 0:
            SetPrintStr(36, kStandard0Note);
            engine->SetPage(kForm2, 1, L"12");
            engine->SetPage(kForm2, 1, L"15");
            break;
        case 1:
            engine->SetPage(kForm1, 1, L"12");
            break;
        case 2:
            SetPrintStr(36, L"");
            engine->SetPage(kForm2, 1, L"14");
            engine->SetPage(kForm2, 1, L"15");
            break;
        default:
            break;
    }
}

void CCase::AnteiKeisanReportWord() {
    T_Word* word = GetWord();
    if (word == nullptr) return;
    // Heading and the section figures.
    word->SetPicture(L"堤体形状図差し込み画像", TakeFigure(FIGURE_SLOT_SECTION));
    word->SetText(L"現場名", m_PrmJobsite.m_strSite);
    word->SetText(L"測線名", m_PrmJobsite.m_strLine);
    word->SetText(L"ケース名", m_PrmJobsite.m_strCase);
    word->OutputBlock(L"Ｒｅｐｏｒｔ＿０");
    word->OutputBlock(T_Word::kPageBreak);
    word->SetPicture(L"寸法・断面図", TakeFigure(FIGURE_SLOT_DIMENSION));
    word->OutputBlock(L"Ｒｅｐｏｒｔ＿１");
    int rows = 0;
    WordSoilTable(*this, 30, true, &rows);
    // The soil table reports its row count, and this block follows only when it wrote rows.
    if (rows > 0) word->OutputBlock(L"Ｒｅｐｏｒｔ＿２＿３");

    const CPrmResult& r = m_PrmResult;
    const CReportCaseJudge judge(r, false);
    bool started = false;
    for (const CReportCaseJudge::Row& row : judge.Rows()) {
        if (!started) {
            word->OutputBlock(T_Word::kPageBreak);
            word->OutputBlock(L"Ｒｅｐｏｒｔ＿３");
        }
        started = true;
        for (const PatternCell& cell : PatternRowCells(judge, row))
            word->SetText(cell.field, cell.text);
        word->OutputBlock(
            row.Pick(L"Ｒｅｐｏｒｔ＿３＿２", L"Ｒｅｐｏｒｔ＿３＿３", L"Ｒｅｐｏｒｔ＿３＿１"));
    }
    // This page break happens even when no pattern row was written.
    word->OutputBlock(T_Word::kPageBreak);

    // Design basis.
    const int standard = r.m_Reference.m_nStandard;
    const int type = r.m_Dam.m_nType;
    if (const wchar_t* text = ReportBodyStandardText(standard)) word->SetText(L"基準", text);
    if (r.m_Reference.m_nKhManual != 0) {
        word->SetText(L"地震帯域", L"");
    } else if (const wchar_t* zone = QuakeZoneText(r.m_Reference.m_nQuakeZone)) {
        word->SetText(L"地震帯域", zone);
    }
    word->SetText(L"設計深度", DoubleToStr(r.m_Reference.m_dKh, 2));
    if (const wchar_t* name = BodyTypeText(type)) word->SetText(L"堤体工法", name);
    word->SetText(L"計算方法", kCalcMethod);
    int n = 0;
    if (type == CPrmDam::TYPE_SHEET) {
        word->SetText(L"基準２", kSheetManual);
        word->SetText(L"計算方法", kCalcMethod);
        n = 1;
    }
    if (CitesSeismicGuide(r)) {
        // The seismic guide goes to the second standard field without the sheet manual, and to the
        // third with it.
        word->SetText(L"基準" + GetFullWidthNumber(n + 2), kReportBodySeismicGuide);
        ++n;
    }
    // The block name encodes the number of standards cited, n + 1. With no extra citation the
    // plain block is used.
    word->OutputBlock(n > 0 ? L"Ｒｅｐｏｒｔ＿４基準" + GetFullWidthNumber(n + 1)
                            : std::wstring(L"Ｒｅｐｏｒｔ＿４"));
    const std::wstring method = SeepageMethod(r);
    if (!method.empty()) {
        word->SetText(L"浸潤線", method);
        word->OutputBlock(L"Ｒｅｐｏｒｔ＿４＿１");
    }
    switch (standard) {
        case 0:
            word->SetText(L"特記事項", kStandard0Note);
            word->OutputBlock(L"Ｒｅｐｏｒｔ＿４＿３");
            word->OutputBlock(L"Ｒｅｐｏｒｔ＿４＿５");
            break;
        case 1:
            word->OutputBlock(L"Ｒｅｐｏｒｔ＿４＿２＿２");
            break;
        case 2:
            word->SetText(L"特記事項", L"");
            word->OutputBlock(L"Ｒｅｐｏｒｔ＿４＿４");
            word->OutputBlock(L"Ｒｅｐｏｒｔ＿４＿５");
            break;
        default:
            break;
    }
}
