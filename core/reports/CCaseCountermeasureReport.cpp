// The report's countermeasure quantities per metre of embankment: bentonite sheet, counterweight
// fill, ground improvement and geotextile, each in its section, and the summary of them all.
#include <cmath>
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "platform/CInsAll3.h"
#include "platform/PrintForm.h"
#include "platform/WordComponent.h"

namespace {

// The form holds every block of the countermeasure section. Block ids do not follow output order:
// the sheet is block 8 but is written before the fill blocks 1 and 2.
const wchar_t* const kCountermeasureReportForm = L"報告書共通_対策工.gfm";

// One row of the closing summary table. The unit keeps its power as its last character, for
// example "m2" or "m3", and the output splits it with UnitBase and UnitPower.
struct SummaryLine {
    std::wstring name;
    std::wstring unit;
    std::wstring quantity;
    std::wstring remark;
};

// The area of an improvement region, closed or not; undefined for an outline that encloses nothing.
double RegionArea(const CDPoly& outline) {
    // Fewer than three points enclose nothing, so no area is returned.
    const int n = outline.GetSize();
    if (n < 3) return UNDEF_VALUE;
    double twice = 0.0;
    // Shoelace sum: each edge adds x_a*y_b - x_b*y_a. The modulo wraps the last point back to the
    // first, so a closed outline whose last point repeats the first only adds a zero term. For the
    // square (0,0),(1,0),(1,1),(0,1) the terms are 0, 1, 1, 0, so twice is 2 and the area is 1.
    for (int i = 0; i < n; ++i) {
        const CDPoint* a = outline.GetAt(i);
        const CDPoint* b = outline.GetAt((i + 1) % n);
        // One missing or invalid vertex makes the whole area undefined rather than a partial sum.
        if (a == nullptr || b == nullptr || !a->IsValid() || !b->IsValid()) return UNDEF_VALUE;
        twice += a->x * b->y - b->x * a->y;
    }
    // The absolute value makes clockwise and counter-clockwise outlines give the same area.
    const double area = std::abs(twice) / 2.0;
    return std::isfinite(area) ? area : UNDEF_VALUE;
}

// Joins product and grade with a space and drops whichever is empty. When both are empty the
// result is empty.
std::wstring MaterialName(const CGeotext& sheet) {
    const CGeotextElement& e = sheet.m_Element;
    if (e.m_strGrade.empty()) return e.m_strProduct;
    if (e.m_strProduct.empty()) return e.m_strGrade;
    return e.m_strProduct + L" " + e.m_strGrade;
}

// What the sections print, gathered once for both outputs.
struct FillRow {
    // 0 is the upstream side and 1 the downstream side, matching the summary names chosen in
    // Gather.
    int side;
    // Points at the adopted entry of the case's result array for that side.
    const CResultBank* result;
};

// Each flag says whether its section is output. regions and areas are parallel and indexed
// together. summary gets one line per present section, in the order sheet, fills (upstream then
// downstream), improvement, geotextile.
struct Quantities {
    bool sheet = false;
    // Stays undefined unless the dam type is the sheet type.
    double sheetLength = UNDEF_VALUE;
    bool fill = false;
    std::vector<FillRow> fills;
    bool improve = false;
    std::vector<const CSpBlock*> regions;
    std::vector<double> areas;
    double areaTotal = 0.0;
    bool geotext = false;
    CGeotextArray sheets;
    double lengthTotal = 0.0;
    std::vector<SummaryLine> summary;
};

void Gather(CCase& c, Quantities& q) {
    q.sheet = c.m_PrmResult.m_Dam.m_nType == CPrmDam::TYPE_SHEET;
    if (q.sheet) {
        // Per metre of embankment, the sheet length L in m gives the same figure in m2, so the
        // summary quantity repeats L with the unit m2.
        q.sheetLength = c.m_PrmResult.m_Dam.m_Line[CPrmDam::LINE_SHEET].GetLength();
        q.summary.push_back({L"ベントナイトシート", L"m2", DoubleToStr(q.sheetLength, 2),
                             L"L=" + DoubleToStr(q.sheetLength, 2) + L"(m)"});
    }
    // The fill section is on when either side is in use. It can still end up with no rows if
    // neither side has an adopted result.
    q.fill = c.m_PrmBank.m_Bank[0].m_nUse != 0 || c.m_PrmBank.m_Bank[1].m_nUse != 0;
    if (q.fill) {
        for (int side = 0; side < 2; ++side) {
            const CResultBankArray& results = c.m_ResultBank[side];
            const int adopted = results.m_nSelect;
            // A side whose selection index is outside its result array, for example -1, is
            // skipped. It gets neither a table row nor a summary line.
            if (adopted < 0 || adopted >= results.GetSize()) continue;
            const CResultBank* result = results.GetAt(adopted);
            q.fills.push_back({side, result});
            q.summary.push_back({side == 0 ? L"押え盛土(上流側)" : L"押え盛土(下流側)", L"m3",
                                 DoubleToStr(result->m_dArea, 2),
                                 L"A=" + DoubleToStr(result->m_dArea, 2) + L"(m2)"});
        }
    }
    q.improve = c.m_PrmSoilImprove.IsCalc();
    if (q.improve) {
        for (int i = 0; i < c.m_PrmSoilImprove.m_Regions.GetSize(); ++i) {
            const CSpBlock* region = c.m_PrmSoilImprove.m_Regions.GetAt(i);
            const double area = RegionArea(region->m_outline);
            q.regions.push_back(region);
            q.areas.push_back(area);
            // An undefined area stays out of the total.
            if (IsValidValue(area)) q.areaTotal += area;
        }
        q.summary.push_back({L"地盤改良", L"m3", DoubleToStr(q.areaTotal, 2),
                             L"ΣA=" + DoubleToStr(q.areaTotal, 2) + L"(m2)"});
    }
    // The geotextile section needs both the calculation flag and existing sheets.
    q.geotext = c.m_PrmGeotext.IsCalc() && c.m_PrmGeotext.IsExist();
    if (q.geotext) {
        c.m_PrmGeotext.m_Areas.GetFullAreaGeotext(&q.sheets);
        for (int i = 0; i < q.sheets.GetSize(); ++i) {
            const double length = q.sheets.GetAt(i)->m_dLength;
            // Undefined sheet lengths are left out of the total but still get their own row.
            if (IsValidValue(length)) q.lengthTotal += length;
        }
        q.summary.push_back({L"ジオテキスタイル", L"m2", DoubleToStr(q.lengthTotal, 2),
                             L"ΣL=" + DoubleToStr(q.lengthTotal, 2) + L"(m)"});
    }
}

bool IsOpened(const CCase& c) {
    // The bentonite sheet does not count here. A case whose only countermeasure is the sheet
    // outputs no section at all.
    return c.m_PrmGeotext.IsCalc() || c.m_PrmBank.m_Bank[0].m_nUse != 0 ||
           c.m_PrmBank.m_Bank[1].m_nUse != 0 || c.m_PrmSoilImprove.IsCalc();
}

std::wstring AreaText(double area) {
    return IsValidValue(area) ? DoubleToStr(area, 2) : L"-";
}

// "m2" → "m" and "2".
std::wstring UnitBase(const std::wstring& unit) {
    // Assumes the power is exactly one character: "m3" gives "m" and "3", while "m" alone gives ""
    // and "m". An empty unit stays empty in both parts.
    return unit.empty() ? unit : unit.substr(0, unit.size() - 1);
}
std::wstring UnitPower(const std::wstring& unit) {
    return unit.empty() ? unit : unit.substr(unit.size() - 1);
}

// How much of the page's body is used: the thresholds leave room for the row or the summary that
// follows, so the engine never has to break the page by itself.
double UsedShare(const CInsAll3& engine) {
    const double body = engine.GetPageHeight() - PRINT_MARGIN_TOP - PRINT_MARGIN_BOTTOM;
    // Example: page height 297 with margins 20 and 20 gives a body of 257. At position 250 the
    // share is (250 - 20) / 257, about 0.89. A body of zero or less gives 0, so no break is
    // forced.
    return body > 0 ? (engine.GetCurrentPosition() - PRINT_MARGIN_TOP) / body : 0.0;
}

std::wstring WordBlock(int n) {
    // The Word block name for section id n is the prefix followed by n in full-width digits, as
    // GetFullWidthNumber gives them.
    return L"Ｒｅｐｏｒｔ＿Ｔａｉｓａｋｕ＿" + GetFullWidthNumber(n);
}

}  // namespace

void CCase::TaisakuReportPrint() {
    CInsAll3* engine = m_pInsAll;
    // Both the engine and at least one opened countermeasure are needed before anything is output.
    if (engine == nullptr || !IsOpened(*this)) return;
    Quantities q;
    Gather(*this, q);
    // Print slots are always set before the block that shows them is placed.
    auto block = [&](int id) { engine->SetPage(kCountermeasureReportForm, 1, std::to_wstring(id)); };
    // count only tells whether an earlier section was output: the sheet sets it to 1, each fill
    // row adds 1 and improvement adds 1. A spacer goes before a section only when count > 0.
    auto spacer = [&](int count) {
        if (count > 0) engine->SetPage(L"Gyokan.gfm", 1, L"1");
    };
    // The section starts on a fresh page, with the top spacer "0" of Gyokan.gfm.
    engine->SetReturn();
    engine->SetPage(L"Gyokan.gfm", 1, L"0");
    block(0);
    int count = 0;
    if (q.sheet) {
        SetPrintStr(21, DoubleToStr(q.sheetLength, 3));
        block(8);
        count = 1;
    }
    if (q.fill) {
        spacer(count);
        block(1);
        for (const FillRow& row : q.fills) {
            SetPrintStr(10, row.result->m_block.m_prop.m_name);
            SetPrintStr(11, DoubleToStr(row.result->m_dCrestHeight, 3));
            SetPrintStr(12, DoubleToStr(row.result->m_block.m_outline.GetHeight(), 3));
            SetPrintStr(13, DoubleToStr(row.result->m_dArea, 2));
            block(2);
            ++count;
        }
    }
    if (q.improve) {
        SetPrintStr(14, IntToStr(static_cast<int>(q.regions.size())));
        spacer(count);
        block(3);
        for (size_t i = 0; i < q.regions.size(); ++i) {
            SetPrintStr(15, q.regions[i]->m_prop.m_name);
            SetPrintStr(16, AreaText(q.areas[i]));
            block(4);
        }
        // A total row is added only for two or more regions, since a single region's row already
        // equals the total.
        if (q.regions.size() > 1) {
            SetPrintStr(15, L"合計");
            SetPrintStr(16, DoubleToStr(q.areaTotal, 2));
            block(4);
        }
        ++count;
    }
    if (q.geotext) {
        SetPrintStr(17, IntToStr(q.sheets.GetSize()));
        spacer(count);
        block(5);
        // Block 7 is the table header of the sheet list. It is placed again after every forced
        // page break below so each page starts with it.
        block(7);
        for (int i = 0; i < q.sheets.GetSize(); ++i) {
            // 0.95 leaves room for one more row, since the engine never breaks a page by itself.
            if (UsedShare(*engine) > 0.95) {
                engine->SetReturn();
                engine->SetPage(L"Gyokan.gfm", 1, L"0");
                block(7);
            }
            const CGeotext* sheet = q.sheets.GetAt(i);
            SetPrintStr(18, IntToStr(i + 1));
            SetPrintStr(19, DoubleToStr(sheet->m_dLength, 2));
            SetPrintStr(20, MaterialName(*sheet));
            block(6);
        }
        // The geotextile total row is always printed, even for one sheet. Slot 20 is cleared so
        // the last sheet's material does not repeat on it.
        SetPrintStr(18, L"合計");
        SetPrintStr(19, DoubleToStr(q.lengthTotal, 2));
        SetPrintStr(20, L"");
        block(6);
    }
    // The summary is empty when no section added a line. An example is fill in use with no adopted
    // result on either side and nothing else gathered.
    if (q.summary.empty()) return;
    // Above 0.8 the summary heading and its rows may not fit, so a new page is started. Otherwise
    // spacer "1" separates it from the sections.
    if (UsedShare(*engine) > 0.8) {
        engine->SetReturn();
        engine->SetPage(L"Gyokan.gfm", 1, L"0");
    } else {
        engine->SetPage(L"Gyokan.gfm", 1, L"1");
    }
    block(9);
    for (const SummaryLine& line : q.summary) {
        SetPrintStr(22, line.name);
        SetPrintStr(23, UnitBase(line.unit));
        SetPrintStr(26, UnitPower(line.unit));
        SetPrintStr(24, line.quantity);
        SetPrintStr(25, line.remark);
        block(10);
    }
}

void CCase::TaisakuReportWord() {
    // Word gives no position, so this estimates the used lines against a 40-line page instead of
    // UsedShare.
    T_Word* word = GetWord();
    if (word == nullptr || !IsOpened(*this)) return;
    Quantities q;
    Gather(*this, q);
    auto block = [&](int id) { word->OutputBlock(WordBlock(id)); };
    auto spacer = [&](int count) {
        if (count > 0) word->OutputBlock(L"Ｇｙｏｋａｎ＿２");
    };
    // Word also starts the section on a new page.
    word->OutputBlock(T_Word::kPageBreak);
    block(0);
    int count = 0;
    // 3 lines for the heading block. With the sheet, lines is set to 8, not increased, covering
    // the heading and the sheet block together.
    int lines = 3;
    if (q.sheet) {
        word->SetText(L"Ｌｅｎｇ", DoubleToStr(q.sheetLength, 3));
        block(8);
        count = 1;
        lines = 8;
    }
    if (q.fill) {
        spacer(count);
        block(1);
        // Estimated heights: 3 for the fill heading, 6 for the improvement heading, 7 for the two
        // geotextile heading blocks, and 1 for each row.
        lines += 3;
        for (const FillRow& row : q.fills) {
            word->SetText(L"Ｎａｍｅ", row.result->m_block.m_prop.m_name);
            word->SetText(L"ＴＨ", DoubleToStr(row.result->m_dCrestHeight, 3));
            word->SetText(L"ＭＨ", DoubleToStr(row.result->m_block.m_outline.GetHeight(), 3));
            word->SetText(L"ＭＶ", DoubleToStr(row.result->m_dArea, 2));
            block(2);
            ++count;
            ++lines;
        }
    }
    if (q.improve) {
        word->SetText(L"Ｃｏｕｎｔ", IntToStr(static_cast<int>(q.regions.size())));
        spacer(count);
        block(3);
        lines += 6;
        for (size_t i = 0; i < q.regions.size(); ++i) {
            word->SetText(L"Ｎａｍｅ", q.regions[i]->m_prop.m_name);
            word->SetText(L"Ａｒｅａ", AreaText(q.areas[i]));
            block(4);
            ++lines;
        }
        if (q.regions.size() > 1) {
            word->SetText(L"Ｎａｍｅ", L"合計");
            word->SetText(L"Ａｒｅａ", DoubleToStr(q.areaTotal, 2));
            block(4);
            ++lines;
        }
        ++count;
    }
    if (q.geotext) {
        word->SetText(L"Ｃｏｕｎｔ", IntToStr(q.sheets.GetSize()));
        spacer(count);
        block(5);
        block(7);
        lines += 7;
        for (int i = 0; i < q.sheets.GetSize(); ++i) {
            // At 40 estimated lines, the page breaks, the sheet header repeats, and the count
            // restarts at 1 for that header.
            if (lines >= 40) {
                word->OutputBlock(T_Word::kPageBreak);
                block(7);
                lines = 1;
            }
            const CGeotext* sheet = q.sheets.GetAt(i);
            word->SetText(L"Ｎｏ", IntToStr(i + 1));
            word->SetText(L"Ｌｅｎｇ", DoubleToStr(sheet->m_dLength, 2));
            word->SetText(L"Ｎａｍｅ", MaterialName(*sheet));
            block(6);
            ++lines;
        }
        word->SetText(L"Ｎｏ", L"合計");
        word->SetText(L"Ｌｅｎｇ", DoubleToStr(q.lengthTotal, 2));
        word->SetText(L"Ｎａｍｅ", L"");
        block(6);
        ++lines;
    }
    if (q.summary.empty()) return;
    // 5 lines cover the spacer and the summary heading. Example: 30 lines with 3 summary lines
    // gives 38, so no break. 33 lines gives 41, so the summary moves to a new page.
    if (lines + 5 + static_cast<int>(q.summary.size()) >= 40) word->OutputBlock(T_Word::kPageBreak);
    // The spacer is output even right after a page break.
    word->OutputBlock(L"Ｇｙｏｋａｎ＿２");
    block(9);
    for (const SummaryLine& line : q.summary) {
        word->SetText(L"Ｎａｍｅ", line.name);
        word->SetText(L"Ｕｎｉｔ", UnitBase(line.unit));
        word->SetText(L"ＵＳ", UnitPower(line.unit));
        word->SetText(L"Ｃｔ", line.quantity);
        word->SetText(L"Ｒｅｍａｒｋ", line.remark);
        block(10);
    }
}
