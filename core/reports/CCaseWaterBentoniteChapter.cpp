// The seepage-line sheet of a bentonite-sheet body: in the chapter heading the study of the sheet
// (its dimensions, the coordinates of the sheet line and the chosen methods); for each pattern
// the construction through the virtual inclined zone with the factor of the bentonite curve, the
// homogeneous construction when the sheet is not ten times less permeable than the body, or the
// drawdown line.
#include <cmath>

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/reports/SeepageSheets.h"
#include "core/seepage/CALCPATTERN.h"
#include "core/seepage/CPrmCalc.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

using namespace seepage_form;

namespace {

// Paper slots of the rows of the sheet line's coordinate table: apart from the dimensions of
// the study, which share its page.
constexpr int kSheetRowSlot = 180;

const CDPoly& SheetLine(const CCase& c) {
    return c.m_PrmSection.m_SheetLine;
}

// Permeabilities of the body (kr) and of the sheet's virtual zone (kv), cm/s.
double BodyK(const CCase& c) {
    return c.m_PrmResult.m_Soil.m_dK2;
}

double SheetK(const CCase& c) {
    return c.m_PrmResult.m_Soil.m_dKgEq;
}

std::wstring Gradient(double n) {
    return L"1:" + Num3(n);
}

// The dimensions of the sheet's arrangement (slots 10-22).
std::vector<SeepageCell> StudyCells(const CCase& c) {
    const double* v = c.m_PrmResult.m_Dam.m_Sheet.dVal;
    const CDPoint a = c.m_PrmSection.m_ZonePoints.GetPoint(0);
    const CDPoint b = c.m_PrmSection.m_ZonePoints.GetPoint(1);
    const double thickness = IsValidValue(v[1]) ? v[1] * 1000.0 : UNDEF_VALUE;
    std::vector<SeepageCell> cells = PointCells(10, L"ａＸ", L"ａＹ", a);
    const auto bc = PointCells(12, L"ｂＸ", L"ｂＹ", b);
    cells.insert(cells.end(), bc.begin(), bc.end());
    const std::vector<SeepageCell> rest = {
        {14, L"根深", Num3(v[3])},       {15, L"根長", Num3(v[2])},
        {16, L"根勾配", Gradient(v[4])}, {17, L"段幅", Num3(v[5])},
        {18, L"段勾配", Gradient(v[6])}, {19, L"面勾配", Gradient(GetGradientN(a, b))},
        {20, L"シート幅", Num3(v[7])},   {21, L"シート厚", DoubleToStr(thickness, 1)},
        {22, L"堤体幅", Num3(v[0])}};
    cells.insert(cells.end(), rest.begin(), rest.end());
    return cells;
}

// The virtual zone with the sheet's width and depth (slots 130-147, 168).
std::vector<SeepageCell> ZoneCells(const CSeepageSheet& s) {
    const tagSHEETFACTOR& f = s.row->m_Factor;
    const double depth = s.c.m_PrmResult.m_Dam.m_Sheet.dVal[3];
    const bool sameDepth = IsValidValue(f.m_dHc) && IsValidValue(depth) && std::abs(f.m_dHc - depth) < 1e-13;
    std::vector<SeepageCell> cells = ZoneArcCells(s, 2);
    const std::vector<SeepageCell> rest = {
        {145, L"Ｂ３", Num3(f.m_dBd)},
        {146, L"ｈｃ", Num3(f.m_dHc)},
        {147, L"Ｌ", Num3(s.c.m_PrmResult.m_Dam.m_Sheet.dVal[0])},
        {168, L"ｈｃ２", sameDepth ? L"" : L"※Hw/2＜根入れ深さ → hc=Hw/2"}};
    cells.insert(cells.end(), rest.begin(), rest.end());
    return cells;
}

// The flow through the zone, point K and the factor of the bentonite curve (slots 150-166, 191-192).
std::vector<SeepageCell> FlowCells(const CSeepageSheet& s) {
    const tagSHEETFACTOR& f = s.row->m_Factor;
    std::vector<SeepageCell> cells = ZoneFlowCells(s);
    const auto k = PointCells(191, L"Ｋｘ", L"Ｋｙ", s.c.m_PrmResult.m_Calc.m_PointK);
    cells.insert(cells.end(), k.begin(), k.end());
    const std::vector<SeepageCell> rest = {{158, L"Ｆｏｒｍ１", L"(" + f.GetCoefFormulaText() + L")"},
                                           {159, L"Ｆｏｒｍ２", f.GetSubFormulaText()},
                                           {166, L"ｋｓ", DoubleToStr(f.m_dS, 4)},
                                           {160, L"ｙｆ", Num3(f.m_dYf)},
                                           {161, L"Ｇ", Num3(f.m_dR)},
                                           {162, L"ｑｆ", DoubleToExpStr(f.m_dQf)},
                                           {163, L"ｋｆ", Permeability(s.row->m_dKf)},
                                           {164, L"ｋｆ２", Permeability(f.m_dKavg)},
                                           {165, L"ｋｆ１", Permeability(f.m_dKL)}};
    cells.insert(cells.end(), rest.begin(), rest.end());
    return cells;
}

// When the curve stood above the reservoir where the surface meets the sheet, the line kept the
// level up to where the curve falls to it: said after the join of the option (slots 169, 179;
// Word field 水位保持). Two lines of the paper block, one text in Word.
std::wstring HeldLevelLine(const CSeepageSheet& s, int line) {
    if (!s.c.m_PrmResult.m_Calc.IsSheetLevelHeld(s.standard, s.pattern, &s.c.m_PrmResult.m_Dam)) return L"";
    return line == 0 ? L"ただし本ケースでは、シートと水面の交点でベントナイト曲線が水位より高いため、"
                     : L"浸潤線は曲線が水位まで下がる点まで水位の高さを保ち、そこで曲線に接続する。";
}

// The body counts as homogeneous: the sheet is less than ten times less permeable.
bool UniformHeading(const CCase& c) {
    return IsUniformRatio(SheetK(c), BodyK(c));
}

// The study of the sheet in the chapter heading, of a detailed section.
void PrintSheetStudy(CCase& c) {
    CInsAll3* e = c.m_pInsAll;
    SetKeyPointsPaper(c);
    SetSlots(c, StudyCells(c));
    e->SetPage(kSheetStudy, 1, L"0");
    e->SetPage(kGyokan, 1, L"1");
    e->SetPage(kSheetStudy, 1, L"1");
    const CDPoly& sheet = SheetLine(c);
    for (int i = 0; i < sheet.GetSize(); ++i) {
        if (i % 40 == 9) {
            e->SetPage(kSheetStudy, 1, L"3");
            e->SetReturn();
            e->SetPage(kGyokan, 1, L"0");
            e->SetPage(kSheetStudy, 1, L"1");
        }
        const CDPoint p = sheet.GetPoint(i);
        c.SetPrintStr(kSheetRowSlot, IntToStr(i + 1));
        c.SetPrintStr(kSheetRowSlot + 1, Num3(p.x));
        c.SetPrintStr(kSheetRowSlot + 2, Num3(p.y));
        e->SetPage(kSheetStudy, 1, L"2");
    }
    e->SetPage(kSheetStudy, 1, L"3");
    e->SetReturn();
    e->SetPage(kSheetStudy, 1, L"4");
    e->SetPage(kSheetStudy, 1, c.m_PrmCalc.m_nSheetJoin == 0 ? L"5" : L"6");
    e->SetReturn();
    e->SetPage(kGyokan, 1, L"0");
    e->SetPage(kSheetStudy, 1, L"7");
    if (c.m_PrmCalc.m_nEFOption == 1)
        e->SetPage(kSheetStudy, 1, L"9");
    else if (c.m_PrmCalc.m_nEFOption == 0)
        e->SetPage(kSheetStudy, 1, L"8");
    e->SetPage(kSheetStudy, 1, L"10");
}

void WriteSheetStudy(CCase& c, T_Word& word) {
    SetKeyPointsWord(c, word);
    SetFields(word, StudyCells(c));
    word.OutputBlock(L"Ｂｅｎｔｏｎｉｔｅ＿１＿０");
    word.OutputBlock(L"Ｇｙｏｋａｎ＿１");
    word.OutputBlock(L"Ｂｅｎｔｏｎｉｔｅ＿１＿１");
    const CDPoly& sheet = SheetLine(c);
    int counter = 30;
    for (int i = 0; i < sheet.GetSize(); ++i) {
        if (counter + 1 == 40) {
            word.OutputBlock(T_Word::kPageBreak);
            word.OutputBlock(L"Ｂｅｎｔｏｎｉｔｅ＿１＿１");
            counter = 3;
        }
        const CDPoint p = sheet.GetPoint(i);
        word.SetText(L"Ｎｏ", IntToStr(i + 1));
        word.SetText(L"Ｘ", Num3(p.x));
        word.SetText(L"Ｙ", Num3(p.y));
        word.OutputBlock(L"Ｂｅｎｔｏｎｉｔｅ＿１＿２");
        ++counter;
    }
    word.OutputBlock(T_Word::kPageBreak);
    word.OutputBlock(L"Ｂｅｎｔｏｎｉｔｅ＿１＿４");
    word.OutputBlock(c.m_PrmCalc.m_nSheetJoin == 0 ? L"Ｂｅｎｔｏｎｉｔｅ＿１＿５"
                                                   : L"Ｂｅｎｔｏｎｉｔｅ＿１＿６");
    word.OutputBlock(T_Word::kPageBreak);
    word.OutputBlock(L"Ｂｅｎｔｏｎｉｔｅ＿１＿７");
    if (c.m_PrmCalc.m_nEFOption == 1)
        word.OutputBlock(L"Ｂｅｎｔｏｎｉｔｅ＿１＿９");
    else if (c.m_PrmCalc.m_nEFOption == 0)
        word.OutputBlock(L"Ｂｅｎｔｏｎｉｔｅ＿１＿８");
    word.OutputBlock(L"Ｂｅｎｔｏｎｉｔｅ＿１＿１０");
}

}  // namespace

void CCase::WaterBentonitePrint(int pattern) {
    if (m_pInsAll == nullptr) return;
    CSeepageSheet s(*this, pattern);
    if (!s.Prepare(true, true)) return;
    CInsAll3* e = m_pInsAll;
    if (BeginSheetPaper(*this)) {
        if (s.TerrainModel() == CPrmReference::MODEL_DETAIL) PrintSheetStudy(*this);
        e->SetReturn();
        if (UniformHeading(*this)) {
            e->SetPage(kDetailed, 1, L"1");
            e->SetReturn();
            UniformPreamblePaper(*this, s.standard);
            e->SetReturn();
        }
        EndHeading(*this);
    }
    if (s.mode == 0) {
        PrintPointListSheet(s, true);
        return;
    }
    const bool drawdown = s.IsDrawdownRow();
    SetPrintStr(143, s.name + L"の浸潤線");
    SetPrintStr(144, s.name + L"における各値は以下のようになる。");
    if (UniformHeading(*this) && !drawdown) {
        const CPrmCalc rebuilt = RebuildSnapshotLines(*this, SheetK(*this), BodyK(*this));
        PrintUniformPage(s, *rebuilt.GetPattern(s.standard, pattern));
        PrintPointList(*this, s.line, kPointListSlope, 48, 48);
    } else if (drawdown) {
        e->SetPage(kSlope, 1, L"8");
        PrintSeepageFigure(s);
        e->SetPage(kSlope, 1, L"9");
        PrintPointList(*this, s.line, kPointListSlope, 21, 48);
    } else {
        SetSlots(*this, ZoneCells(s));
        e->SetPage(kSheetStudy, 1, L"11");
        SetSlots(*this, FlowCells(s));
        e->SetPage(kSheetStudy, 1, L"12");
        e->SetReturn();
        e->SetPage(kGyokan, 1, L"0");
        e->SetPage(kSheetStudy, 1, L"15");
        e->SetPage(kGyokan, 1, L"1");
        SetPrintStr(169, HeldLevelLine(s, 0));
        SetPrintStr(179, HeldLevelLine(s, 1));
        e->SetPage(kSheetStudy, 1, m_PrmResult.m_Calc.m_nSheetJoin == 0 ? L"13" : L"14");
        PrintSeepageFigure(s);
        e->SetPage(kSlope, 1, L"4");
        PrintPointList(*this, s.line, kPointListSlope, 16, 48);
    }
}

void CCase::WaterBentoniteWord(int pattern) {
    T_Word* word = GetWord();
    if (word == nullptr) return;
    CSeepageSheet s(*this, pattern);
    if (!s.Prepare(true, true)) return;
    if (BeginSheetWord(*this)) {
        if (s.TerrainModel() == CPrmReference::MODEL_DETAIL) WriteSheetStudy(*this, *word);
        word->OutputBlock(T_Word::kPageBreak);
        if (UniformHeading(*this)) {
            word->OutputBlock(L"Ｑｕｏｒ＿４任意形状２");
            word->OutputBlock(T_Word::kPageBreak);
            UniformPreambleWord(*word, s.standard);
            word->OutputBlock(T_Word::kPageBreak);
        }
        EndHeading(*this);
    }
    if (s.mode == 0) {
        WritePointListSheet(s, *word, true);
        return;
    }
    const bool drawdown = s.IsDrawdownRow();
    word->SetText(L"ケース名", s.name);
    if (UniformHeading(*this) && !drawdown) {
        const CPrmCalc rebuilt = RebuildSnapshotLines(*this, SheetK(*this), BodyK(*this));
        WriteUniformPage(s, *word, *rebuilt.GetPattern(s.standard, pattern));
        WritePointList(*word, s.line, 48, 48);
    } else if (drawdown) {
        WriteDrawdownPage(s, *word, L"Ｑｕｏｒ＿４＿５", 48);
    } else {
        SetFields(*word, ZoneCells(s));
        word->OutputBlock(L"Ｂｅｎｔｏｎｉｔｅ＿１＿１１");
        word->OutputBlock(L"Ｇｙｏｋａｎ＿１");
        SetFields(*word, FlowCells(s));
        word->OutputBlock(L"Ｂｅｎｔｏｎｉｔｅ＿１＿１２");
        word->OutputBlock(T_Word::kPageBreak);
        word->OutputBlock(L"Ｂｅｎｔｏｎｉｔｅ＿１＿１２Ａ");
        word->OutputBlock(L"Ｇｙｏｋａｎ＿１");
        word->SetText(L"水位保持", HeldLevelLine(s, 0) + HeldLevelLine(s, 1));
        word->OutputBlock(m_PrmResult.m_Calc.m_nSheetJoin == 0 ? L"Ｂｅｎｔｏｎｉｔｅ＿１＿１３"
                                                               : L"Ｂｅｎｔｏｎｉｔｅ＿１＿１４");
        word->OutputBlock(L"Ｇｙｏｋａｎ＿１");
        WriteSeepageFigure(s, *word);
        word->OutputBlock(L"Ｇｙｏｋａｎ＿２");
        word->OutputBlock(L"Ｑｕｏｒ＿５＿３");
        WritePointList(*word, s.line, 23, 48, 48, 23);
    }
}
