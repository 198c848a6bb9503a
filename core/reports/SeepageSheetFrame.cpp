// What the seepage-line sheets of every body type share: the pattern and its skip rules, the
// chapter heading and page protocol, the pieces of the headings, the point list of a seepage
// line and the sheet of a line the user entered.
#include <cmath>

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/embankment/CPrmDam.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmReference.h"
#include "core/reports/SeepageSheets.h"
#include "core/seepage/CALCPATTERN.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

using namespace seepage_form;

// Binds the sheet to its case and pattern and reads the standard and the case name once. row, line
// and mode are filled in by Prepare.
CSeepageSheet::CSeepageSheet(CCase& owner, int index) : c(owner), pattern(index) {
    standard = c.m_PrmResult.m_Reference.m_nStandard;
    name = GetWaterCaseName(standard, pattern);
}

int CSeepageSheet::TerrainModel() const {
    return c.m_PrmResult.m_Reference.m_nTerrainModel;
}

// Only pattern 3 of standard 0 and pattern 5 of standard 2 count. Body gives these same patterns
// the Drawdown sheet.
bool CSeepageSheet::IsDrawdownRow() const {
    return (standard == 0 && pattern == 3) || (standard == 2 && pattern == 5);
}

SeepageBody CSeepageSheet::Body() const {
    // Body reads mode, so it only has meaning after Prepare. Mode 0 (a line the user entered)
    // always gives the point list; otherwise the standard and the pattern choose. Example:
    // standard 2 gives Nothing for pattern 4, Drawdown for pattern 5 and Construction for any
    // other pattern.
    if (mode == 0) return SeepageBody::PointList;
    const int p = pattern;
    switch (standard) {
        case 0:
            if (p == 1 || p == 2 || p == 4) return SeepageBody::Construction;
            return p == 3 ? SeepageBody::Drawdown : SeepageBody::Nothing;
        case 1:
            return p == 0 || p == 3 ? SeepageBody::Construction : SeepageBody::Nothing;
        case 2:
            if (p == 5) return SeepageBody::Drawdown;
            return p == 4 ? SeepageBody::Nothing : SeepageBody::Construction;
        default:
            return SeepageBody::Nothing;
    }
}

double CSeepageSheet::Value(int i) const {
    // Reads the print record of the row that Prepare found; Point below does the same.
    return row->m_Print.m_dValue[i];
}

CDPoint CSeepageSheet::Point(int i) const {
    return row->m_Print.m_Point[i];
}

// A false result means no sheet. That happens for a standard outside 0–2, a pattern beyond its
// standard's count, a missing row, a missing or empty seepage line, or an undefined water level.
// With emptyRows it also happens for the patterns that never get a sheet and for the liquefaction
// case without a quake.
bool CSeepageSheet::Prepare(bool emptyRows, bool bentonite) {
    const CPrmCalc& calc = c.m_PrmResult.m_Calc;
    if (standard < 0 || standard > 2 || pattern < 0 || pattern >= CPrmCalc::GetPatternCount(standard))
        return false;
    row = calc.GetPattern(standard, pattern);
    if (row == nullptr) return false;
    if (emptyRows) {
        const bool empty = (standard == 0 && pattern == 0) ||
                           (standard == 1 && (pattern == 1 || pattern == 2)) ||
                           (standard == 2 && pattern == 4);
        if (empty) return false;
        if (pattern == GetLiquefyCaseIndex(standard) && row->m_nQuake == 0) return false;
    }
    const CDPolyString* source = calc.GetSoakLine(standard, pattern);
    if (source == nullptr || source->GetSize() < 1) return false;
    if (row->m_dWaterLevel == UNDEF_VALUE) return false;
    line.Copy(source);
    mode = row->m_nAutoLine;
    // Example: mode 1 with every listed construction value undefined and no point A drops to mode
    // 0, so Body gives PointList. The bentonite test leaves out SV_DA, SV_L1 and SV_L2 and judges
    // A by IsValid instead of by both coordinates.
    if (mode == 1) {
        // A line marked as constructed whose record holds no construction is shown as entered.
        auto none = [this](std::initializer_list<int> values) {
            for (int v : values)
                if (Value(v) != UNDEF_VALUE) return false;
            return true;
        };
        if (bentonite) {
            if (none({SV_H, SV_H1, SV_B1, SV_B2, SV_SC, SV_TH1, SV_TH2}) && !Point(SP_A).IsValid()) mode = 0;
        } else if (none({SV_H, SV_H1, SV_B1, SV_B2, SV_SC, SV_TH1, SV_TH2, SV_DA, SV_L1, SV_L2}) &&
                   Point(SP_A).x == UNDEF_VALUE && Point(SP_A).y == UNDEF_VALUE) {
            mode = 0;
        }
    }
    return true;
}

// Returns the horizontal run per unit rise, dx/dy. Example: (0, 0) to (3, 1) gives 3. An undefined
// coordinate, or a rise below 1e-10, gives UNDEF_VALUE.
double GetGradientN(CDPoint p1, CDPoint p2) {
    if (p1.x == UNDEF_VALUE || p1.y == UNDEF_VALUE || p2.x == UNDEF_VALUE || p2.y == UNDEF_VALUE)
        return UNDEF_VALUE;
    const double dy = p2.y - p1.y;
    if (std::fabs(dy) < 1e-10) return UNDEF_VALUE;
    return (p2.x - p1.x) / dy;
}

std::wstring Num3(double v) {
    return DoubleToStr(v, 3);
}

std::wstring Num2(double v) {
    return DoubleToStr(v, 2);
}

std::wstring Permeability(double v) {
    // The value goes through PercentToRate before it is formatted with an exponent.
    return DoubleToExpStr(PercentToRate(v));
}

double SumValues(double a, double b) {
    // Example: 1.5 and UNDEF_VALUE give UNDEF_VALUE, not 1.5.
    return IsValidValue(a) && IsValidValue(b) ? a + b : UNDEF_VALUE;
}

std::vector<SeepageCell> PointCells(int slot, const wchar_t* fx, const wchar_t* fy, const CDPoint& p) {
    // X goes to slot and field fx, and Y to slot + 1 and field fy, both with three decimals.
    return {{slot, fx, Num3(p.x)}, {slot + 1, fy, Num3(p.y)}};
}

void SetSlots(CCase& c, const std::vector<SeepageCell>& cells) {
    for (const SeepageCell& cell : cells)
        c.SetPrintStr(cell.slot, cell.text);
}

void SetFields(T_Word& word, const std::vector<SeepageCell>& cells) {
    for (const SeepageCell& cell : cells)
        word.SetText(cell.field, cell.text);
}

// ---- page and heading ----

bool BeginSheetPaper(CCase& c, bool pageBreak) {
    // Returns true while the chapter heading is still pending, so that the caller prints it. The
    // page returns before the heading unless this is the run's first chapter, which only sets the
    // flag. The heading stays pending until EndHeading; without a pending heading, the page
    // returns only when pageBreak asks for it.
    CInsAll3* e = c.m_pInsAll;
    if (c.m_bSeepageHeadPending) {
        if (c.m_bChapterPrinted)
            e->SetReturn();
        else
            c.m_bChapterPrinted = true;
        return true;
    }
    if (pageBreak) e->SetReturn();
    return false;
}

bool BeginSheetWord(CCase& c, bool pageBreak) {
    T_Word* word = c.GetWord();
    if (c.m_bSeepageHeadPending) {
        if (c.m_bChapterPrinted)
            word->OutputBlock(T_Word::kPageBreak);
        else
            c.m_bChapterPrinted = true;
        return true;
    }
    if (pageBreak) word->OutputBlock(T_Word::kPageBreak);
    return false;
}

bool BeginSheetWord(CSeepageSheet& s) {
    // When no heading is pending, a drawdown sheet continues the current page and every other body
    // starts a new one.
    return BeginSheetWord(s.c, s.Body() != SeepageBody::Drawdown);
}

void EndHeading(CCase& c) {
    c.m_bSeepageHeadPending = false;
}

void SetKeyPointsPaper(CCase& c) {
    const CDPoly& keys = c.m_PrmSection.m_KeyPoints;
    // Key points 0 to 3 fill slots 1 to 8, with X in 2k + 1 and Y in 2k + 2.
    for (int k = 0; k < 4; ++k) {
        const CDPoint p = keys.GetPoint(k);
        c.SetPrintStr(2 * k + 1, Num3(p.x));
        c.SetPrintStr(2 * k + 2, Num3(p.y));
    }
}

void SetKeyPointsWord(CCase& c, T_Word& word) {
    const CDPoly& keys = c.m_PrmSection.m_KeyPoints;
    // The fields pair point 0 with 上…1, point 1 with 下…1, point 2 with 上…2 and point 3 with 下…2.
    const wchar_t* names[4][2] = {
        {L"上Ｘ１", L"上Ｙ１"}, {L"下Ｘ１", L"下Ｙ１"}, {L"上Ｘ２", L"上Ｙ２"}, {L"下Ｘ２", L"下Ｙ２"}};
    for (int k = 0; k < 4; ++k) {
        const CDPoint p = keys.GetPoint(k);
        word.SetText(names[k][0], Num3(p.x));
        word.SetText(names[k][1], Num3(p.y));
    }
}

void DesignStandardPaper(CCase& c, int standard) {
    // Only standard 0 adds the design-standard block, on paper and in Word.
    if (standard == 0) c.m_pInsAll->SetPage(kCommon, 1, L"12");
}

void DesignStandardWord(T_Word& word, int standard) {
    if (standard == 0) word.OutputBlock(L"Ｑｕｏｒ＿基準＿Ｈ２７");
}

namespace {

void UniformMethodPaper(CCase& c, int standard, bool headed) {
    CInsAll3* e = c.m_pInsAll;
    // headed chooses kUniform block 1 for the opening or block 15 for a continuation. A standard
    // outside 0–2 adds no method block after it.
    e->SetPage(kUniform, 1, headed ? L"1" : L"15");
    if (standard == 0 || standard == 2)
        e->SetPage(kUniform, 1, L"2");
    else if (standard == 1)
        e->SetPage(kBasin, 1, L"1");
}

void UniformMethodWord(T_Word& word, int standard, bool headed) {
    // In Word the heading is part of the method block itself, and a standard outside 0–2 writes
    // nothing at all.
    if (standard == 0 || standard == 2)
        word.OutputBlock(headed ? L"Ｑｕｏｒ＿４＿１" : L"Ｑｕｏｒ＿４＿１＿本文");
    else if (standard == 1)
        word.OutputBlock(headed ? L"Ｑｕｏｒ＿４＿１＿ＢＡＳＩＮ" : L"Ｑｕｏｒ＿４＿１＿ＢＡＳＩＮ＿本文");
}

}  // namespace

void UniformPreamblePaper(CCase& c, int standard) {
    UniformMethodPaper(c, standard, true);
}

void UniformPreambleWord(T_Word& word, int standard) {
    UniformMethodWord(word, standard, true);
}

void UniformContinuationPaper(CCase& c, int standard) {
    // Prints block 1 of kDetailed and returns the page, then repeats the method without its
    // heading; in Word the page break comes first.
    c.m_pInsAll->SetPage(kDetailed, 1, L"1");
    c.m_pInsAll->SetReturn();
    UniformMethodPaper(c, standard, false);
}

void UniformContinuationWord(T_Word& word, int standard) {
    word.OutputBlock(T_Word::kPageBreak);
    word.OutputBlock(L"Ｑｕｏｒ＿４任意形状２");
    UniformMethodWord(word, standard, false);
}

void SetZonePointsPaper(CCase& c) {
    const CDPoly& zone = c.m_PrmSection.m_ZonePoints;
    // Zone points 0 to 3 fill slots 10 to 17, with X in 10 + 2k and Y in 11 + 2k.
    for (int k = 0; k < 4; ++k) {
        const CDPoint p = zone.GetPoint(k);
        c.SetPrintStr(10 + 2 * k, Num3(p.x));
        c.SetPrintStr(11 + 2 * k, Num3(p.y));
    }
}

void SetZonePointsWord(CCase& c, T_Word& word) {
    const CDPoly& zone = c.m_PrmSection.m_ZonePoints;
    const wchar_t* letters[4] = {L"ａ", L"ｂ", L"ｃ", L"ｄ"};
    for (int k = 0; k < 4; ++k) {
        const CDPoint p = zone.GetPoint(k);
        word.SetText(std::wstring(letters[k]) + L"Ｘ", Num3(p.x));
        word.SetText(std::wstring(letters[k]) + L"Ｙ", Num3(p.y));
    }
}

bool IsUniformRatio(double inner, double outer) {
    // Example: inner 2 and outer 15 give 7.5, which is true; inner 2 and outer 25 give 12.5, which
    // is false.
    return IsValidValue(inner) && IsValidValue(outer) && outer / inner < 10.0;
}

// Rebuilds the seepage lines with a and b on copies of the result's calculation, reference, body
// and terrain, and returns the rebuilt calculation. The const result is only read.
CPrmCalc RebuildSnapshotLines(const CCase& c, double a, double b) {
    const CPrmResult& r = c.m_PrmResult;
    CPrmCalc calc;
    calc.Copy(&r.m_Calc);
    CPrmReference reference;
    reference.Copy(&r.m_Reference);
    CPrmDam dam;
    dam.Copy(&r.m_Dam);
    CDanmenTikei terrain;
    terrain.Copy(&r.m_Tikei);
    calc.CreateSoak(&reference, &dam, &terrain, a, b);
    return calc;
}

// ---- point lists ----

const CPointListForm kPointListCommon = {kResult, L"11",   kResult, L"9",    kResult, L"12",   kResult,
                                         L"10",   kResult, L"14",   kResult, L"14",   kResult, L"13"};
// Each table gives a form and block to every step of PrintPointList. Every body mixes its own form
// with kSlope's blocks 11–13 and kResult's block 14, while the common table takes every block from
// kResult.
const CPointListForm kPointListUniform = {kSlope, L"11",  kUniform, L"10",   kSlope, L"12",    kUniform,
                                          L"11",  kSlope, L"13",    kResult, L"14",  kUniform, L"12"};
const CPointListForm kPointListSlope = {kSlope, L"11",  kSlope, L"5",    kSlope, L"12",  kSlope,
                                        L"6",   kSlope, L"13",  kResult, L"14",  kSlope, L"7"};
const CPointListForm kPointListCenter = {kSlope, L"11",  kCenter, L"11",   kSlope, L"12",   kCenter,
                                         L"12",  kSlope, L"13",   kResult, L"14",  kCenter, L"13"};

namespace {

struct SeepageSheetFrameRowTexts {
    std::wstring number, x, y, text;
};

// Numbers start at 1, and the fourth text is the point's own mark taken from the line.
SeepageSheetFrameRowTexts Row(const CDPolyString& line, int i) {
    const CDPoint p = line.GetPoint(i);
    return {IntToStr(i + 1), Num3(p.x), Num3(p.y), line.GetAtStr(i)};
}

}  // namespace

// Lays the points out page by page in one or two columns. A page holds limit − 1 rows. In two
// columns, the row for point i shows point limit + i − 1 on its right, and k counts those
// right-hand points so that i can skip them at the page end. Example: firstLimit 29 with 40 points
// pairs points 0–11 with 28–39, closes the two columns, prints 12–27 alone, and at the page end
// sets i = 28 + 12 = 40, which ends the list.
void PrintPointList(CCase& c, const CDPolyString& line, const CPointListForm& f, int firstLimit,
                    int threshold, int laterLimit) {
    CInsAll3* e = c.m_pInsAll;
    const int count = line.GetSize();
    if (count < 1) return;
    auto setRow = [&c, &line](int slot, int i) {
        const SeepageSheetFrameRowTexts r = Row(line, i);
        c.SetPrintStr(slot, r.number);
        c.SetPrintStr(slot + 1, r.x);
        c.SetPrintStr(slot + 2, r.y);
        c.SetPrintStr(slot + 3, r.text);
    };
    int limit = firstLimit;
    // Two columns start only when the list reaches the limit; on later pages they need threshold
    // points still left.
    bool two = count >= limit;
    auto header = [&] {
        if (two)
            e->SetPage(f.twoHeaderForm, 1, f.twoHeader);
        else
            e->SetPage(f.oneHeaderForm, 1, f.oneHeader);
    };
    header();
    int i = 0, j = 0, k = 0;
    bool closedAtPageEnd = false;
    while (true) {
        if (j + 1 == limit) {
            if (two) e->SetPage(f.closeTwoAtEndForm, 1, f.closeTwoAtEnd);
            e->SetPage(f.pageEndForm, 1, f.pageEnd);
            i += k;
            limit = laterLimit;
            if (i >= count) {
                closedAtPageEnd = true;
                break;
            }
            e->SetReturn();
            e->SetPage(kGyokan, 1, L"0");
            two = count - i >= threshold;
            header();
            j = 0;
            k = 0;
        }
        setRow(SLOT_LIST_LEFT, i);
        const int m = limit + i - 1;
        // Once the right column runs out, the two-column part is closed for the rest of the page.
        if (m < count && two) {
            setRow(SLOT_LIST_RIGHT, m);
            e->SetPage(f.twoRowForm, 1, f.twoRow);
            ++k;
        } else {
            if (two) {
                e->SetPage(f.closeTwoForm, 1, f.closeTwo);
                two = false;
            }
            e->SetPage(f.oneRowForm, 1, f.oneRow);
        }
        ++i;
        ++j;
        if (i >= count) break;
    }
    if (!closedAtPageEnd) e->SetPage(f.pageEndForm, 1, f.pageEnd);
}

// Follows PrintPointList with fixed Word blocks, but prints no close block when two columns end
// and no page-end block. A firstThreshold of 0 or more replaces threshold for the first page break
// only.
void WritePointList(T_Word& word, const CDPolyString& line, int firstLimit, int threshold, int laterLimit,
                    int firstThreshold) {
    const int count = line.GetSize();
    if (count < 1) return;
    auto setRow = [&word, &line](bool right, int i) {
        // The marks of the points are the user's texts.
        const SeepageSheetFrameRowTexts r = Row(line, i);
        word.SetText(right ? L"番号２" : L"番号", r.number);
        word.SetText(right ? L"Ｘ２" : L"Ｘ", r.x);
        word.SetText(right ? L"Ｙ２" : L"Ｙ", r.y);
        word.SetText(right ? L"備考２" : L"備考", r.text);
    };
    int limit = firstLimit;
    bool two = count >= limit;
    auto header = [&] { word.OutputBlock(two ? L"Ｑｕｏｒ＿５＿３＿２" : L"Ｑｕｏｒ＿５＿３＿１"); };
    header();
    int i = 0, j = 0, k = 0;
    bool firstBreak = true;
    while (true) {
        if (j + 1 == limit) {
            i += k;
            limit = laterLimit;
            if (i >= count) break;
            word.OutputBlock(T_Word::kPageBreak);
            const int t = firstBreak && firstThreshold >= 0 ? firstThreshold : threshold;
            firstBreak = false;
            two = count - i >= t;
            header();
            j = 0;
            k = 0;
        }
        setRow(false, i);
        const int m = limit + i - 1;
        if (m < count && two) {
            setRow(true, m);
            word.OutputBlock(L"Ｑｕｏｒ＿５＿３＿２＿２");
            ++k;
        } else {
            two = false;
            word.OutputBlock(L"Ｑｕｏｒ＿５＿３＿１＿２");
        }
        ++i;
        ++j;
        if (i >= count) break;
    }
}

void PrintSeepageFigure(CSeepageSheet& s) {
    // Prints slope block 1 and then the graph named 浸潤線_ with the pattern number.
    CInsAll3* e = s.c.m_pInsAll;
    e->SetPage(kSlope, 1, L"1");
    s.c.SetGraphNameExtent(e, L"浸潤線_", IntToStr(s.pattern));
}

void WriteSeepageFigure(CSeepageSheet& s, T_Word& word) {
    word.OutputBlock(L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿Ｐ" + GetFullWidthNumber(s.pattern));
}

void PrintPointListSheet(CSeepageSheet& s, bool spacer) {
    // The case name, in parentheses, goes to slot 143 before result block 8. A requested spacer
    // comes first on paper.
    CInsAll3* e = s.c.m_pInsAll;
    if (spacer) e->SetPage(kGyokan, 1, L"0");
    s.c.SetPrintStr(143, L"(" + s.name + L")");
    e->SetPage(kResult, 1, L"8");
    PrintSeepageFigure(s);
    PrintPointList(s.c, s.line, kPointListCommon, 29, 47);
}

void WritePointListSheet(CSeepageSheet& s, T_Word& word, bool spacer) {
    // In Word the spacer sits between the figure and the list, and the first page limit is 31
    // instead of 29.
    word.SetText(L"ケース名", L"(" + s.name + L")");
    word.OutputBlock(L"Ｑｕｏｒ＿３＿５");
    WriteSeepageFigure(s, word);
    if (spacer) word.OutputBlock(L"Ｇｙｏｋａｎ＿２");
    WritePointList(word, s.line, 31, 47);
}

void SheetBody(SeepageBody body, const std::function<void()>& pointList,
               const std::function<void()>& construction, const std::function<void()>& drawdown) {
    // Runs only the callback that matches the body; Nothing runs none.
    switch (body) {
        case SeepageBody::PointList:
            pointList();
            break;
        case SeepageBody::Construction:
            construction();
            break;
        case SeepageBody::Drawdown:
            drawdown();
            break;
        case SeepageBody::Nothing:
            break;
    }
}

void WriteDrawdownPage(CSeepageSheet& s, T_Word& word, const wchar_t* title, int threshold) {
    // The list's first page limit is 26, below the 31 used on the plain point-list sheet.
    word.OutputBlock(title);
    WriteSeepageFigure(s, word);
    word.OutputBlock(L"Ｑｕｏｒ＿５＿４＿１");
    WritePointList(word, s.line, 26, threshold);
}

// ---- the flow through an inclined zone ----

std::vector<SeepageCell> ZoneArcCells(const CSeepageSheet& s, int angleDecimals) {
    // Angles take the caller's decimals, while lengths and coordinates take three. c is appended
    // last even though its slot is 133.
    auto angle = [angleDecimals](double v) { return DoubleToStr(v, angleDecimals); };
    std::vector<SeepageCell> cells = {{130, L"Ｈ１", Num3(s.Value(SV_H1))},
                                      {131, L"Ｂ１", Num3(s.Value(SV_B1))},
                                      {132, L"Ｂ２", Num3(s.Value(SV_B2))},
                                      {134, L"ＴＨ１", angle(s.Value(SV_TH1))},
                                      {135, L"ＴＨ２", angle(s.Value(SV_TH2))}};
    for (const auto& pc :
         {PointCells(136, L"Ｐｘ", L"Ｐｙ", s.Point(SP_P)), PointCells(138, L"Ｒｘ", L"Ｒｙ", s.Point(SP_R)),
          PointCells(140, L"Ｑｘ", L"Ｑｙ", s.Point(SP_Q))})
        cells.insert(cells.end(), pc.begin(), pc.end());
    cells.push_back({142, L"ｂ", Num3(s.Value(SV_SB))});
    cells.push_back({133, L"ｃ", Num3(s.Value(SV_SC))});
    return cells;
}

std::vector<SeepageCell> ZoneFlowCells(const CSeepageSheet& s) {
    // q, k2 and k1 go through Permeability. The pitch comes from the result's calculation, not
    // from the row.
    std::vector<SeepageCell> cells = {{150, L"ｈ", Num3(s.Value(SV_H))},
                                      {151, L"ｑ", Permeability(s.Value(SV_Q))},
                                      {152, L"ｋ２", Permeability(s.Value(SV_K2))},
                                      {153, L"ｙ０", Num3(s.Value(SV_Y0))},
                                      {154, L"ｋ１", Permeability(s.Value(SV_K1))}};
    const auto d = PointCells(155, L"Ｄｘ", L"Ｄｙ", s.Point(SP_D));
    cells.insert(cells.end(), d.begin(), d.end());
    cells.push_back({157, L"ピッチ", Num3(s.c.m_PrmResult.m_Calc.m_dSoakPitch)});
    return cells;
}
