// The seepage-line sheet of a homogeneous body: the construction of the line by the basic
// parabola (lengths, water depth, points, parameter, discharge-face angle and correction), its
// figure and its points; for a rapid drawdown the figure and points of the lowered line.
#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/reports/SeepageSheets.h"
#include "core/seepage/CALCPATTERN.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

using namespace seepage_form;

// d = 0.3·L1 + L2 when both are valid, otherwise UNDEF_VALUE. For example, L1 10 and L2 4 give
// 7.0.
double ParabolaD(const CALCPATTERN& row) {
    const double* v = row.m_Print.m_dValue;
    return IsValidValue(v[SV_L1]) && IsValidValue(v[SV_L2]) ? 0.3 * v[SV_L1] + v[SV_L2] : UNDEF_VALUE;
}

// Fills slots 200-213: h, d, L1 and L2, then points A, A0, B, B2 and E, each as an x/y pair
// starting two slots apart at 204. The paper and Word pages share these cells.
std::vector<SeepageCell> UniformFirstCells(const CALCPATTERN& row) {
    const double* v = row.m_Print.m_dValue;
    const CDPoint* p = row.m_Print.m_Point;
    std::vector<SeepageCell> cells = {{200, L"ｈ", Num3(v[SV_H])},
                                      {201, L"ｄ", Num3(ParabolaD(row))},
                                      {202, L"Ｌ１", Num3(v[SV_L1])},
                                      {203, L"Ｌ２", Num3(v[SV_L2])}};
    for (const auto& pc :
         {PointCells(204, L"Ａｘ", L"Ａｙ", p[SP_A]), PointCells(206, L"Ａ０ｘ", L"Ａ０ｙ", p[SP_A0]),
          PointCells(208, L"Ｂｘ", L"Ｂｙ", p[SP_B]), PointCells(210, L"Ｂ２ｘ", L"Ｂ２ｙ", p[SP_B2]),
          PointCells(212, L"Ｅｘ", L"Ｅｙ", p[SP_E])})
        cells.insert(cells.end(), pc.begin(), pc.end());
    return cells;
}

namespace {

// The angle of the discharge face with the parameter (α ≥ 30) or the small-angle values.
std::vector<SeepageCell> AngleCells(const CSeepageSheet& s, const CALCPATTERN& row) {
    const double* v = row.m_Print.m_dValue;
    std::vector<SeepageCell> cells = {{214, L"α", Num2(v[SV_ALPHA])},
                                      {216, L"ピッチ", Num3(s.c.m_PrmResult.m_Calc.m_dSoakPitch)}};
    // The same threshold of 30 picks the blocks in both page functions. For example, α 29.5 fills
    // A and yc (217, 218) instead of y0 (215).
    if (v[SV_ALPHA] >= 30) {
        cells.push_back({215, L"ｙ０", Num3(v[SV_Y0])});
    } else {
        cells.push_back({217, L"Ａ", Num3(v[SV_A])});
        cells.push_back({218, L"ｙｃ", Num3(v[SV_YC])});
    }
    return cells;
}

// The correction of the line at point C.
std::vector<SeepageCell> CorrectionCells(const CSeepageSheet& s, const CALCPATTERN& row) {
    const double* v = row.m_Print.m_dValue;
    const CDPoint* p = row.m_Print.m_Point;
    const CDPoint pc = p[SP_C];
    std::vector<SeepageCell> cells = PointCells(220, L"ｃ０ｘ", L"ｃ０ｙ", p[SP_C0]);
    cells.push_back({222, L"α", Num2(v[SV_ALPHA])});
    cells.push_back({223, L"Ｃ", Num3(v[SV_C])});
    cells.push_back({224, L"ａ＋⊿ａ", Num3(SumValues(v[SV_A], v[SV_DA]))});
    cells.push_back({225, L"⊿ａ", Num3(v[SV_DA])});
    const auto c = PointCells(226, L"ｃｘ", L"ｃｙ", pc);
    cells.insert(cells.end(), c.begin(), c.end());
    cells.push_back({228, L"Ｃ有無", PointCNote(s, pc)});
    return cells;
}

}  // namespace

// The first note is chosen when point C is found on the line (GetID not negative) or lies on the
// ground line. Otherwise the note says the line may not actually pass C.
std::wstring PointCNote(const CSeepageSheet& s, const CDPoint& pointC) {
    const bool passes = s.line.GetID(pointC) >= 0 || s.c.m_PrmResult.m_Tikei.m_groundLine.IsOnline(pointC);
    return passes
               ? L"基本放物線がC点を通るように補間により浸潤線を修正する。"
               : L"基本放物線はC点を通るように浸潤線を補間するが、地形の関係で実際に通過しない場合がある。";
}

// With noCorrection only α and the pitch are shown. Otherwise the angle block follows α: 30 or
// more takes kUniform 4, and below that standard 1 takes kBasin 3 and others kUniform 5. The
// correction block is kCommon 2 for α<30, 1 when h is exactly 0, and 0 otherwise.
void PrintUniformPage(CSeepageSheet& s, const CALCPATTERN& row, bool noCorrection) {
    CCase& c = s.c;
    CInsAll3* e = c.m_pInsAll;
    const double alpha = row.m_Print.m_dValue[SV_ALPHA];
    c.SetPrintStr(143, s.name + L"の浸潤線");
    SetSlots(c, UniformFirstCells(row));
    c.SetPrintStr(144, s.name + L"における各値は以下のようになる。");
    e->SetPage(kUniform, 1, L"3");
    if (noCorrection) {
        c.SetPrintStr(214, Num2(alpha));
        c.SetPrintStr(216, Num3(c.m_PrmResult.m_Calc.m_dSoakPitch));
        e->SetPage(kCenter, 1, L"3");
    } else {
        SetSlots(c, AngleCells(s, row));
        if (alpha >= 30)
            e->SetPage(kUniform, 1, L"4");
        else if (s.standard == 1)
            e->SetPage(kBasin, 1, L"3");
        else
            e->SetPage(kUniform, 1, L"5");
        SetSlots(c, CorrectionCells(s, row));
        if (alpha < 30)
            e->SetPage(kCommon, 1, L"2");
        else if (row.m_Print.m_dValue[SV_H] == 0.0)
            e->SetPage(kCommon, 1, L"1");
        else
            e->SetPage(kCommon, 1, L"0");
    }
    PrintSeepageFigure(s);
    e->SetReturn();
    e->SetPage(kUniform, 1, L"9");
}

// Makes the same block choices as PrintUniformPage. Here the figure and page break are written
// only on the correction path, whereas paper always prints the figure.
void WriteUniformPage(CSeepageSheet& s, T_Word& word, const CALCPATTERN& row, bool noCorrection) {
    const double alpha = row.m_Print.m_dValue[SV_ALPHA];
    word.SetText(L"ケース名", s.name);
    SetFields(word, UniformFirstCells(row));
    word.OutputBlock(L"Ｑｕｏｒ＿４＿２");
    if (noCorrection) {
        word.SetText(L"α", Num2(alpha));
        word.SetText(L"ピッチ", Num3(s.c.m_PrmResult.m_Calc.m_dSoakPitch));
        word.OutputBlock(L"Ｑｕｏｒ＿６＿２＿１＿１");
    } else {
        SetFields(word, AngleCells(s, row));
        if (alpha >= 30)
            word.OutputBlock(L"Ｑｕｏｒ＿４＿２＿１");
        else
            word.OutputBlock(s.standard == 1 ? L"Ｑｕｏｒ＿４＿２＿２＿ＢＡＳＩＮ" : L"Ｑｕｏｒ＿４＿２＿２");
        word.OutputBlock(L"Ｇｙｏｋａｎ＿２");
        SetFields(word, CorrectionCells(s, row));
        if (alpha < 30)
            word.OutputBlock(L"Ｑｕｏｒ＿４＿３＿１");
        else if (row.m_Print.m_dValue[SV_H] == 0.0)
            word.OutputBlock(L"Ｑｕｏｒ＿４＿３＿２");
        else
            word.OutputBlock(L"Ｑｕｏｒ＿４＿３");
        WriteSeepageFigure(s, word);
        word.OutputBlock(T_Word::kPageBreak);
    }
    word.OutputBlock(L"Ｑｕｏｒ＿４＿４");
}

// The heading is written only when BeginSheetPaper returns true. SheetBody then runs one of the
// three lambdas by s.Body(): the point-list sheet, the constructed line with its page, or the
// drawdown figure and points.
void CCase::WaterUniformPrint(int pattern) {
    if (m_pInsAll == nullptr) return;
    CSeepageSheet s(*this, pattern);
    if (!s.Prepare(true, false)) return;
    CInsAll3* e = m_pInsAll;
    if (BeginSheetPaper(*this)) {
        if (s.TerrainModel() == CPrmReference::MODEL_DETAIL) {
            SetKeyPointsPaper(*this);
            e->SetPage(kDetailed, 1, L"0");
            e->SetReturn();
            e->SetPage(kDetailed, 1, L"1");
            DesignStandardPaper(*this, s.standard);
            e->SetReturn();
        } else {
            e->SetPage(kUniform, 1, L"0");
            DesignStandardPaper(*this, s.standard);
        }
        UniformPreamblePaper(*this, s.standard);
        e->SetReturn();
        EndHeading(*this);
    }
    SheetBody(
        s.Body(), [&] { PrintPointListSheet(s, true); },
        [&] {
            PrintUniformPage(s, *s.row);
            PrintPointList(*this, s.line, kPointListUniform, 48, 48);
        },
        [&] {
            e->SetPage(kUniform, 1, L"13");
            e->SetPage(kSlope, 1, L"1");
            e->SetPage(kUniform, 1, L"14");
            // The graph name is suffixed with the pattern number, so each pattern's drawdown
            // figure has its own name.
            SetGraphNameExtent(e, L"浸潤線_", IntToStr(pattern));
            PrintPointList(*this, s.line, kPointListUniform, 21, 48);
        });
}

void CCase::WaterUniformWord(int pattern) {
    CSeepageSheet s(*this, pattern);
    T_Word* word = GetWord();
    if (word == nullptr || !s.Prepare(true, false)) return;
    // Body is read before the heading because a drawdown sheet skips the heading's last page
    // break. Its own lambda then outputs that break first.
    const SeepageBody body = s.Body();
    if (BeginSheetWord(s)) {
        if (s.TerrainModel() == CPrmReference::MODEL_DETAIL) {
            SetKeyPointsWord(*this, *word);
            word->OutputBlock(L"Ｑｕｏｒ＿４任意形状");
            word->OutputBlock(T_Word::kPageBreak);
            word->OutputBlock(L"Ｑｕｏｒ＿４任意形状２");
        } else {
            word->OutputBlock(L"Ｑｕｏｒ＿４");
        }
        DesignStandardWord(*word, s.standard);
        word->OutputBlock(T_Word::kPageBreak);
        UniformPreambleWord(*word, s.standard);
        if (body != SeepageBody::Drawdown) word->OutputBlock(T_Word::kPageBreak);
        EndHeading(*this);
    }
    SheetBody(
        body, [&] { WritePointListSheet(s, *word, true); },
        [&] {
            WriteUniformPage(s, *word, *s.row);
            // The point list takes counts 46 and 47 here, against 48 and 48 on paper.
            WritePointList(*word, s.line, 46, 47);
        },
        [&] {
            word->OutputBlock(T_Word::kPageBreak);
            WriteDrawdownPage(s, *word, L"Ｑｕｏｒ＿４＿５", 47);
        });
}
