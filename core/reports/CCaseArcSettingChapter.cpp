// The slip-circle settings chapter: per slope side the circle set of its search area, the
// effective range and the pass-line, not-pass-line and not-pass-layer tables. In internal mode
// (the bentonite-sheet chapter) only the search area inside the cover soil.
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/model/CReg.h"
#include "core/model/CSpBlock.h"
#include "core/reports/ReportPages.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

// Form files for the paper output; the number strings passed with them name blocks within each
// form.
constexpr const wchar_t* kCondForm = L"2_0_繰返し円弧計算条件.gfm";
constexpr const wchar_t* kLineForm = L"2_0_繰返し円弧計算通過線.gfm";
constexpr const wchar_t* kSpacer = L"Gyokan.gfm";
// Line budgets per page for paper and for Word; the counters in both outputs are compared against
// these.
constexpr int kPaperLines = 42;
constexpr int kWordLines = 48;

// Side 2, the internal mode, gets the general title instead of a slope name.
const wchar_t* SideTitle(int side) {
    switch (side) {
        case 0:
            return L"上流側";
        case 1:
            return L"下流側";
        default:
            return L"円弧設定条件";
    }
}

// One value of the circle set: paper slot and Word field.
struct SetValue {
    int slot;
    const wchar_t* field;
    double value;
};

// The values a circle-set kind prints, with the lines its block takes; none for another kind.
std::vector<SetValue> SetValues(const CArcSet& s, int kind) {
    // Kinds reuse slots; e.g. KIND_PASS2 prints point 1 into slots 4 and 5 and point 2 into 7 and
    // 8, leaving slots 6 and 9 unset.
    const SetValue x1{4, L"Ｘ１", s.m_dStartX}, x2{5, L"Ｘ２", s.m_dEndX}, px{6, L"ピッチＸ", s.m_dPitchX};
    const SetValue y1{7, L"Ｙ１", s.m_dStartY}, y2{8, L"Ｙ２", s.m_dEndY}, py{9, L"ピッチＹ", s.m_dPitchY};
    const SetValue r1{10, L"Ｒ１", s.m_dStartR}, r2{11, L"Ｒ２", s.m_dEndR}, pr{12, L"ピッチＲ", s.m_dPitchR};
    switch (kind) {
        case CArcSet::KIND_RADIUS:
        case CArcSet::KIND_DEPTH:
            return {x1, x2, px, y1, y2, py, r1, r2, pr};
        case CArcSet::KIND_PASS1:
            return {x1, x2, px, y1, y2, py, {10, L"Ｒ１", s.m_Point1.x}, {11, L"Ｒ２", s.m_Point1.y}};
        case CArcSet::KIND_PASS2:
            return {r1,
                    r2,
                    pr,
                    {4, L"Ｘ１", s.m_Point1.x},
                    {5, L"Ｙ１", s.m_Point1.y},
                    {7, L"Ｘ２", s.m_Point2.x},
                    {8, L"Ｙ２", s.m_Point2.y}};
        case CArcSet::KIND_LINE:
            return {x1,
                    x2,
                    px,
                    y1,
                    y2,
                    py,
                    {14, L"ピッチＲ", s.m_dPitchR},
                    {10, L"範囲１Ｘ", s.m_Point1.x},
                    {11, L"範囲１Ｙ", s.m_Point1.y},
                    {12, L"範囲２Ｘ", s.m_Point2.x},
                    {13, L"範囲２Ｙ", s.m_Point2.y}};
        default:
            return {};
    }
}

// Lines the circle-set block takes: 12 for KIND_PASS1 and KIND_LINE, 11 for every other kind.
int SetLines(int kind) {
    return kind == CArcSet::KIND_PASS1 || kind == CArcSet::KIND_LINE ? 12 : 11;
}

std::wstring PassLineTitle(const CArcPack& area) {
    // m_nPassMode 1 picks the all-lines-passed title; any other value picks the other one.
    return std::wstring(L"通過線   ") + (area.m_nPassMode == 1 ? L"(条件：全て通過したすべりのみ採用)"
                                                               : L"(条件：1本でも通過したすべりを採用)");
}

// The side's selected when some pattern prints on it (internal: on either slope).
bool IsSideSelected(const CRefPrint& p, int standard, int patterns, int side) {
    // Stops at the first pattern that prints; with no patterns the side is never selected.
    for (int j = 0; j < patterns; ++j) {
        if (side == 2) {
            if (p.IsPrintCalcCase(standard, j, 0) || p.IsPrintCalcCase(standard, j, 1)) return true;
        } else if (p.IsPrintCalcCase(standard, j, side)) {
            return true;
        }
    }
    return false;
}

// One line table: its title and its lines (the bentonite line has the label "-").
struct LineTable {
    std::wstring title;
    std::vector<const CDPoly*> lines;
    bool bentonite = false;
};

std::vector<int> SelectedSides(const CCase& c, bool internal) {
    std::vector<int> sides;
    // Without a print register, no side is selected and both outputs return before starting a
    // page.
    if (c.m_pPrintReg == nullptr) return sides;
    const CRefPrint& p = c.m_pPrintReg->m_RefPrint;
    const int standard = c.GetPrintStandard();
    const int patterns = c.GetPrintPatternCount();
    // Upstream (0) is always tested before downstream (1), so it prints first.
    for (int side : internal ? std::vector<int>{2} : std::vector<int>{0, 1})
        if (IsSideSelected(p, standard, patterns, side)) sides.push_back(side);
    return sides;
}

std::vector<LineTable> LineTables(const CArcPack& area, bool internal, const CDPoly& bentonite) {
    std::vector<LineTable> tables;
    auto collect = [](const CDPolyArray& a) {
        std::vector<const CDPoly*> lines;
        for (int i = 0; i < a.GetSize(); ++i)
            lines.push_back(a.GetAt(i));
        return lines;
    };
    // Tables come in this order: pass lines, then not-pass lines, then the bentonite table. Empty
    // arrays are left out, but the bentonite table is always added in internal mode. The pointers
    // refer into area and bentonite, so the tables must not outlive either.
    if (area.m_PassLines.GetSize() > 0) tables.push_back({PassLineTitle(area), collect(area.m_PassLines)});
    if (area.m_NotPassLines.GetSize() > 0) tables.push_back({L"不通過線", collect(area.m_NotPassLines)});
    if (internal) tables.push_back({L"ベントナイトシート不通過線", {&bentonite}, true});
    return tables;
}

// Display names of the area's not-pass layers that name a ground-improvement block of the
// snapshot.
std::vector<std::wstring> LayerNames(const CCase& c, const CArcPack& area) {
    const CPrmResult& r = c.m_PrmResult;
    CSpBlockArray none;
    // When soil improvement is not calculated, an empty block array is passed, and no id can match
    // a block below.
    const CSpBlockArray& blocks = r.m_SoilImprove.IsCalc() ? r.m_SoilImprove.m_Regions : none;
    std::vector<std::wstring> ids;
    area.MakeRealListNotPassPolygons(blocks, ids);
    // Detailed terrain models use name mode 2, all others mode 1.
    const int mode = r.m_Reference.m_nTerrainModel == CPrmReference::MODEL_DETAIL ? 2 : 1;
    std::vector<std::wstring> names;
    for (const std::wstring& id : ids) {
        const CSpBlock* block = blocks.GetBlock(id);
        // An id that matches no block is printed as the id itself.
        names.push_back(block != nullptr ? block->m_prop.GetUniqueStratumName(mode) : id);
    }
    return names;
}

std::wstring LineLabel(const LineTable& t, int line) {
    return t.bentonite ? std::wstring(L"-") : L"No." + IntToStr(line);
}

// The sides the chapter prints and, for the cover soil's chapter, the bentonite sheet's automatic
// no-pass line it lists (none else).
struct ArcSettingSides {
    std::vector<int> sides;
    CDPoly bentonite;
};

ArcSettingSides ReadSides(const CCase& c, bool internal) {
    ArcSettingSides read;
    read.sides = SelectedSides(c, internal);
    // The bentonite line is built once and shared by every side; otherwise it stays
    // default-constructed.
    if (internal && !read.sides.empty()) c.m_PrmSection.CreateBentoniteAutoLineNot(&read.bentonite);
    return read;
}

// One row of a line table: a point, labelled with its line on the line's first row and on the
// first row of a page.
struct LinePointRow {
    std::wstring label;
    int number;
    CDPoint point;
    bool lastOfLine;
    bool lastOfTable;
};

// The rows of a line table with the page breaks between them: when `lines` reaches the page's
// lines, newPage() breaks the page and gives the lines the next page starts with.
template <typename NewPage, typename Row>
void WalkLinePoints(const LineTable& t, int& lines, int pageLines, NewPage newPage, Row row) {
    // The page check runs before each row, so the break comes before the row that would not fit.
    // Example: with a budget of 42 and lines at 42, paper's newPage sets lines to 2, the row
    // prints, and lines becomes 3.
    const int count = static_cast<int>(t.lines.size());
    for (int i = 0; i < count; ++i) {
        const CDPoly& poly = *t.lines[static_cast<size_t>(i)];
        for (int j = 0; j < poly.GetSize(); ++j) {
            bool pageFirst = false;
            if (lines >= pageLines) {
                lines = newPage();
                pageFirst = true;
            }
            const bool last = j == poly.GetSize() - 1;
            // The label appears on a line's first point and on the first row after a break; number
            // is the point's 1-based index within its line.
            row(LinePointRow{j == 0 || pageFirst ? LineLabel(t, i + 1) : std::wstring(), j + 1,
                             poly.GetPoint(j), last, last && i == count - 1});
            lines += 1;
        }
    }
}

}  // namespace

void CCase::EnkoSetteiPrint(bool internal) {
    // Without the print engine nothing is output.
    if (m_pInsAll == nullptr) return;
    const ArcSettingSides read = ReadSides(*this, internal);
    // Returning here, before StartChapterPage, leaves no empty chapter page.
    if (read.sides.empty()) return;
    CInsAll3* e = m_pInsAll;
    // Every paper block goes through SetPage with 1 as its middle argument.
    auto page = [e](const wchar_t* form, const std::wstring& block) { e->SetPage(form, 1, block); };
    StartChapterPage(*this, false);
    int lines = 0;
    // The chapter heading block "0" goes only before the first side, and never in internal mode.
    bool headingPending = true;
    // A table's title, on the next page when the title and a row or two no longer fit.
    auto tableTitle = [&](const std::wstring& title) {
        // With lines at 38 or more of 42, the title moves to a new page after spacer block 0. The
        // title itself adds no lines; callers count it with their header.
        if (lines + 4 >= kPaperLines) {
            e->SetReturn();
            lines = 0;
            page(kSpacer, L"0");
        }
        page(kSpacer, L"1");
        SetPrintStr(0, title);
    };

    for (int side : read.sides) {
        const CArcPack& area = *m_PrmArc.GetAreaSet(side);
        // Side head.
        if (headingPending && !internal) {
            lines += 2;
            page(kCondForm, L"0");
            headingPending = false;
        } else {
            // A side head needs room for its circle set too: from 29 of 42 lines on, the page
            // breaks, and lines stays 0 though a spacer follows.
            if (lines + 13 >= kPaperLines) {
                e->SetReturn();
                lines = 0;
            } else {
                lines += 2;
            }
            page(kSpacer, L"0");
        }
        SetPrintStr(1, SideTitle(side));
        // Side 2 uses title block 15, the slopes block 14.
        page(kCondForm, side == 2 ? L"15" : L"14");

        // Circle set.
        const int kind = area.m_nChoiceKind;
        const CArcSet* set = area.GetArcSet(kind);
        // The set prints only when the kind is in range, the set exists and its own kind matches
        // the choice; otherwise nothing prints and no lines are counted.
        if (kind >= 0 && kind < CArcSet::KIND_COUNT && set != nullptr && set->WhatKind() == kind) {
            for (const SetValue& v : SetValues(*set, kind))
                SetPrintStr(v.slot, DoubleToStr(v.value, 3));
            lines += SetLines(kind);
            // The block number is kind + 1.
            page(kCondForm, IntToStr(kind + 1));
        }

        // Effective range.
        if (area.m_nRangeX != 0 || area.m_nRangeY != 0) {
            tableTitle(L"有効範囲");
            page(kCondForm, L"6");
            page(kCondForm, L"7");
            lines += 2;
            auto row = [&](const wchar_t* axis, double from, double to) {
                SetPrintStr(20, axis);
                SetPrintStr(21, DoubleToStr(from, 1));
                SetPrintStr(22, DoubleToStr(to, 1));
                page(kCondForm, L"8");
                lines += 1;
            };
            if (area.m_nRangeX != 0) row(L"X(m)", area.m_dLowerX, area.m_dUpperX);
            if (area.m_nRangeY != 0) row(L"Y(m)", area.m_dLowerY, area.m_dUpperY);
            page(kCondForm, L"9");
        }

        // Line tables.
        for (const LineTable& t : LineTables(area, internal, read.bentonite)) {
            // Title, then header blocks 0 and 1, counted together as 4 lines.
            tableTitle(t.title);
            page(kLineForm, L"0");
            page(kLineForm, L"1");
            lines += 4;
            // Closes the table with block 4, breaks the page, then repeats header block 1; the new
            // page counts as 2 lines.
            auto newPage = [&] {
                page(kLineForm, L"4");
                e->SetReturn();
                page(kSpacer, L"0");
                page(kLineForm, L"1");
                return 2;
            };
            WalkLinePoints(t, lines, kPaperLines, newPage, [&](const LinePointRow& row) {
                SetPrintStr(0, row.label);
                SetPrintStr(1, IntToStr(row.number));
                SetPrintStr(17, DoubleToStr(row.point.x, 3));
                SetPrintStr(18, DoubleToStr(row.point.y, 3));
                page(kLineForm, L"2");
                // After a line's last point, block 3 separates it from the next line, or block 4
                // closes the table after the last line.
                if (row.lastOfLine) page(kLineForm, row.lastOfTable ? L"4" : L"3");
            });
        }

        // Not-pass layers.
        const std::vector<std::wstring> layers = LayerNames(*this, area);
        if (!layers.empty()) {
            tableTitle(L"不通過層");
            page(kCondForm, L"6");
            page(kLineForm, L"6");
            lines += 3;
            for (const std::wstring& name : layers) {
                // On overflow the page breaks and header block 6 repeats; the new page counts as 1
                // line.
                if (lines >= kPaperLines) {
                    e->SetReturn();
                    page(kSpacer, L"0");
                    page(kLineForm, L"6");
                    lines = 1;
                }
                SetPrintStr(16, name);
                page(kLineForm, L"7");
                lines += 1;
            }
            page(kLineForm, L"8");
        }
    }
}

void CCase::EnkoSetteiWord(bool internal) {
    // Without a Word document nothing is output.
    T_Word* w = GetWord();
    if (w == nullptr) return;
    const ArcSettingSides read = ReadSides(*this, internal);
    if (read.sides.empty()) return;
    auto out = [w](const std::wstring& name) { w->OutputBlock(name); };
    StartChapterPage(*this, true);
    int lines = 0;
    bool headingPending = true;

    for (int side : read.sides) {
        const CArcPack& area = *m_PrmArc.GetAreaSet(side);
        // Unlike paper, internal mode with room left outputs no spacer and counts no lines.
        if (headingPending && !internal) {
            lines += 2;
            out(L"Ｑｕｏｒ＿２＿０");
            headingPending = false;
        } else if (lines + 13 >= kWordLines) {
            out(T_Word::kPageBreak);
            lines = 0;
        } else if (!internal) {
            lines += 2;
            out(L"Ｇｙｏｋａｎ＿３");
        }
        w->SetText(L"上下流", SideTitle(side));
        out(side == 2 ? L"Ｑｕｏｒ＿２＿０＿１＿Ｔｉｔｌｅ＿Ｂｅｎｔｏｎｉｔｅ"
                      : L"Ｑｕｏｒ＿２＿０＿１＿Ｔｉｔｌｅ");

        const int kind = area.m_nChoiceKind;
        const CArcSet* set = area.GetArcSet(kind);
        if (kind >= 0 && kind < CArcSet::KIND_COUNT && set != nullptr && set->WhatKind() == kind) {
            for (const SetValue& v : SetValues(*set, kind))
                w->SetText(v.field, DoubleToStr(v.value, 3));
            lines += SetLines(kind);
            // Indexed by kind, which the test above keeps within [0, KIND_COUNT).
            static const wchar_t* const kBlocks[] = {L"Ｑｕｏｒ＿２＿０＿１＿１", L"Ｑｕｏｒ＿２＿０＿１＿２",
                                                     L"Ｑｕｏｒ＿２＿０＿１＿３", L"Ｑｕｏｒ＿２＿０＿１＿４",
                                                     L"Ｑｕｏｒ＿２＿０＿１＿５"};
            out(kBlocks[kind]);
        }

        if (area.m_nRangeX != 0 || area.m_nRangeY != 0) {
            // The range table needs 5 lines; otherwise the page breaks. A spacer goes in only when
            // the page does not break, and it counts as 1 line.
            if (lines + 5 >= kWordLines) {
                out(T_Word::kPageBreak);
                lines = 0;
            } else {
                out(L"Ｇｙｏｋａｎ＿２");
                lines += 1;
            }
            w->SetText(L"タイトル", L"有効範囲");
            out(L"Ｑｕｏｒ＿２＿０＿２");
            out(L"Ｑｕｏｒ＿２＿０＿２＿１");
            lines += 3;
            auto row = [&](const wchar_t* axis, double from, double to) {
                w->SetText(L"ＸＹ", axis);
                w->SetText(L"開始", DoubleToStr(from, 1));
                w->SetText(L"終了", DoubleToStr(to, 1));
                out(L"Ｑｕｏｒ＿２＿０＿２＿２");
                lines += 1;
            };
            if (area.m_nRangeX != 0) row(L"X(m)", area.m_dLowerX, area.m_dUpperX);
            if (area.m_nRangeY != 0) row(L"Y(m)", area.m_dLowerY, area.m_dUpperY);
        }

        for (const LineTable& t : LineTables(area, internal, read.bentonite)) {
            // A line table starts a new page when fewer than 5 lines remain; the spacer, title and
            // header then count as 3 lines.
            if (lines + 4 >= kWordLines) {
                out(T_Word::kPageBreak);
                lines = 0;
            }
            out(L"Ｇｙｏｋａｎ＿２");
            lines += 3;
            w->SetText(L"タイトル", t.title);
            out(L"Ｑｕｏｒ＿２＿０＿２");
            out(L"Ｑｕｏｒ＿２＿０＿６＿１");
            auto newPage = [&] {
                out(L"Ｑｕｏｒ＿２＿０＿６＿４");
                out(T_Word::kPageBreak);
                out(L"Ｑｕｏｒ＿２＿０＿６＿１");
                // Closes the table with block 6_4, breaks the page and repeats header 6_1; the
                // Word page counts as 1 line.
                return 1;
            };
            WalkLinePoints(t, lines, kWordLines, newPage, [&](const LinePointRow& row) {
                w->SetText(L"ＬＮｏ", row.label);
                w->SetText(L"Ｎｏ", IntToStr(row.number));
                w->SetText(L"Ｘ１", DoubleToStr(row.point.x, 3));
                w->SetText(L"Ｙ１", DoubleToStr(row.point.y, 3));
                // A line's last point uses block 6_3 and the other points 6_2; no separate block
                // closes the table.
                out(row.lastOfLine ? L"Ｑｕｏｒ＿２＿０＿６＿３" : L"Ｑｕｏｒ＿２＿０＿６＿２");
            });
        }

        const std::vector<std::wstring> layers = LayerNames(*this, area);
        if (!layers.empty()) {
            if (lines + 4 >= kWordLines) {
                out(T_Word::kPageBreak);
                lines = 0;
            }
            out(L"Ｇｙｏｋａｎ＿２");
            lines += 4;
            // Row index within the current page's table, reset after each break.
            int row = 0;
            w->SetText(L"タイトル", L"不通過層");
            out(L"Ｑｕｏｒ＿２＿０＿２");
            for (const std::wstring& name : layers) {
                // A full page flushes the rows collected so far through block 5 and clears them,
                // then restarts at 2 lines and row 0.
                if (lines >= kWordLines) {
                    out(L"Ｑｕｏｒ＿２＿０＿５");
                    // The rows of the last page must not come back on the next one.
                    w->SetTableText(L"all", -1, L"");
                    out(T_Word::kPageBreak);
                    lines = 2;
                    row = 0;
                }
                w->SetTableText(L"不通過ゾーン", row, name);
                ++row;
                lines += 1;
            }
            // A final flush and clear, so these rows do not carry into the next side's table.
            out(L"Ｑｕｏｒ＿２＿０＿５");
            w->SetTableText(L"all", -1, L"");
        }
    }
}
