// The seepage-line sheet of a body with a central impermeable zone: the basic parabola inside the
// core with its correction at point C, the parabola behind the core sized by the continuity of
// flow, the figure and the points of the line; the homogeneous construction when the core is
// less than ten times less permeable than the body or its discharge face is flatter than 30°;
// for a rapid drawdown the figure and points of the lowered line.
#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/reports/SeepageSheets.h"
#include "core/seepage/CALCPATTERN.h"
#include "core/seepage/CPrmCalc.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

using namespace seepage_form;

namespace {

// The core's permeability is taken from the case's m_dK1 and the body's from m_dK2. Both are read
// from the case, not from the sheet's row, so the ratio test gives the same answer for every
// pattern of one case.
double CoreK(const CCase& c) {
    return c.m_PrmResult.m_Soil.m_dK1;
}

double WaterZoneCenterBodyK(const CCase& c) {
    return c.m_PrmResult.m_Soil.m_dK2;
}

// The heading shows the homogeneous treatment only for the permeability ratio.
bool WaterZoneCenterUniformHeading(const CCase& c) {
    // The arguments go core first, body second, the same order RebuildSnapshotLines receives them
    // in below.
    return IsUniformRatio(CoreK(c), WaterZoneCenterBodyK(c));
}

// The body is built as homogeneous also when the core's discharge face is flatter than 30° (an
// angle not recorded counts as flatter).
bool UniformBody(const CSeepageSheet& s) {
    // The angle test is written as a negated >= so that a NaN, which fails every comparison, also
    // selects the homogeneous body. For example, 29.99 gives true and 30.0 gives false. A case can
    // therefore get the non-uniform heading yet the homogeneous body, when the ratio is large but
    // the face is flat.
    return WaterZoneCenterUniformHeading(s.c) || !(s.Value(SV_ALPHA) >= 30.0);
}

// Any nonzero m_nFlag3 in the row's print data drops the correction at point C. It is asked of the
// stored row on the zoned path and of the rebuilt row on the homogeneous path.
bool NoCorrection(const CALCPATTERN& row) {
    return row.m_Print.m_nFlag3 != 0;
}

// The correction at point C of the core's parabola (slots 240-247, 228).
std::vector<SeepageCell> WaterZoneCenterCorrectionCells(const CSeepageSheet& s) {
    // PointCells fills two consecutive slots from the one it is given: 240-241 for C0 and 246-247
    // for C. That is why the scalar values sit at 242-245 between them.
    std::vector<SeepageCell> cells = PointCells(240, L"Ｃ０ｘ", L"Ｃ０ｙ", s.Point(SP_C0));
    cells.push_back({242, L"α", Num2(s.Value(SV_ALPHA))});
    cells.push_back({243, L"Ｃ", Num3(s.Value(SV_C))});
    cells.push_back({244, L"ａ＋⊿ａ", Num3(SumValues(s.Value(SV_A), s.Value(SV_DA)))});
    cells.push_back({245, L"⊿ａ", Num3(s.Value(SV_DA))});
    const auto c = PointCells(246, L"Ｃｘ", L"Ｃｙ", s.Point(SP_C));
    cells.insert(cells.end(), c.begin(), c.end());
    cells.push_back({228, L"Ｃ有無", PointCNote(s, s.Point(SP_C))});
    return cells;
}

// The parabola behind the core (slots 250-255, 231).
std::vector<SeepageCell> DownstreamCells(const CSeepageSheet& s) {
    // Slot 231 gets the same soak pitch as in CoreCells. Setting these cells after the core cells
    // therefore leaves that slot's text unchanged.
    std::vector<SeepageCell> cells = {{250, L"ｈ１", Num3(s.Value(SV_H1))},
                                      {251, L"ｋ１", Permeability(s.Value(SV_K1))},
                                      {252, L"ｋ２", Permeability(s.Value(SV_K2))},
                                      {253, L"ｈ２", Num3(s.Value(SV_SH2))}};
    const auto d = PointCells(254, L"Ｄｘ", L"Ｄｙ", s.Point(SP_D));
    cells.insert(cells.end(), d.begin(), d.end());
    cells.push_back({231, L"ピッチ", Num3(s.c.m_PrmResult.m_Calc.m_dSoakPitch)});
    return cells;
}

// Starts from the homogeneous sheet's first cells built from the stored row. It then adds y0 and
// the pitch that the zoned core page also shows.
std::vector<SeepageCell> CoreCells(const CSeepageSheet& s) {
    std::vector<SeepageCell> cells = UniformFirstCells(*s.row);
    cells.push_back({230, L"ｙ０", Num3(s.Value(SV_Y0))});
    cells.push_back({231, L"ピッチ", Num3(s.c.m_PrmResult.m_Calc.m_dSoakPitch)});
    return cells;
}

// Lays out the heading pages in a fixed order: the terrain pages, the design standard, the centre
// pages, then any homogeneous continuation. The body decides which return, if any, ends the
// heading, so it must be the same body the caller prints next.
void PrintHeading(CSeepageSheet& s, SeepageBody body) {
    CCase& c = s.c;
    CInsAll3* e = c.m_pInsAll;
    // A detailed terrain model first sets the key and zone points. Its two pages are split by a
    // return, in place of the single centre page.
    if (s.TerrainModel() == CPrmReference::MODEL_DETAIL) {
        SetKeyPointsPaper(c);
        SetZonePointsPaper(c);
        e->SetPage(kDetailed, 1, L"6");
        e->SetReturn();
        e->SetPage(kDetailed, 1, L"7");
    } else {
        e->SetPage(kCenter, 1, L"0");
    }
    DesignStandardPaper(c, s.standard);
    e->SetPage(kCenter, 1, L"14");
    // Standard 1 takes the basin page where the other standards take centre page 1.
    if (s.standard == 1)
        e->SetPage(kBasin, 1, L"0");
    else
        e->SetPage(kCenter, 1, L"1");
    e->SetPage(kCenter, 1, L"2");
    // The construction page goes on under the heading; the drawdown page breaks its own page.
    if (WaterZoneCenterUniformHeading(c)) {
        e->SetReturn();
        UniformContinuationPaper(c, s.standard);
        if (body != SeepageBody::Drawdown) e->SetReturn();
    } else if (body == SeepageBody::PointList) {
        e->SetReturn();
    }
    EndHeading(c);
}

// Mirrors PrintHeading for Word. It always ends with a page break, whatever the body, unlike the
// paper heading whose trailing return depends on the body.
void WriteHeading(CSeepageSheet& s, T_Word& word) {
    CCase& c = s.c;
    const bool detailed = s.TerrainModel() == CPrmReference::MODEL_DETAIL;
    if (detailed) {
        SetKeyPointsWord(c, word);
        SetZonePointsWord(c, word);
    }
    // Standard 1 has its own shape blocks and writes no design-standard or common blocks. Every
    // other standard adds them after its shape block.
    if (s.standard == 1) {
        if (detailed) {
            word.OutputBlock(L"Ｑｕｏｒ＿６＿ＢＡＳＩＮ任意形状");
            word.OutputBlock(T_Word::kPageBreak);
            word.OutputBlock(L"Ｑｕｏｒ＿６＿ＢＡＳＩＮ任意形状２");
        } else {
            word.OutputBlock(L"Ｑｕｏｒ＿６＿ＢＡＳＩＮ");
        }
    } else {
        if (detailed) {
            word.OutputBlock(L"Ｑｕｏｒ＿６任意形状");
            word.OutputBlock(T_Word::kPageBreak);
            word.OutputBlock(L"Ｑｕｏｒ＿６任意形状２");
        } else {
            word.OutputBlock(L"Ｑｕｏｒ＿６");
        }
        DesignStandardWord(word, s.standard);
        word.OutputBlock(L"Ｑｕｏｒ＿６＿Ｃｏｍｍｏｎ＿１");
        word.OutputBlock(T_Word::kPageBreak);
        word.OutputBlock(L"Ｑｕｏｒ＿６＿Ｃｏｍｍｏｎ＿２");
    }
    word.OutputBlock(L"Ｇｙｏｋａｎ＿２");
    word.OutputBlock(L"Ｑｕｏｒ＿６＿１");
    // Uses the same ratio-only test as the paper heading, so the two outputs agree on when the
    // continuation appears.
    if (WaterZoneCenterUniformHeading(c)) UniformContinuationWord(word, s.standard);
    word.OutputBlock(T_Word::kPageBreak);
    EndHeading(c);
}

}  // namespace

// Does nothing without a print engine or when Prepare fails. Otherwise the sheet's body decides
// both the heading's ending and which of the four bodies below is printed.
void CCase::WaterZoneCenterPrint(int pattern) {
    if (m_pInsAll == nullptr) return;
    CSeepageSheet s(*this, pattern);
    if (!s.Prepare(true, false)) return;
    CInsAll3* e = m_pInsAll;
    const SeepageBody body = s.Body();
    // BeginSheetPaper is told whether the body is not a drawdown. The heading is printed only when
    // it returns true.
    if (BeginSheetPaper(*this, body != SeepageBody::Drawdown)) PrintHeading(s, body);
    switch (body) {
        case SeepageBody::PointList:
            PrintPointListSheet(s, true);
            break;
        case SeepageBody::Construction:
            SetPrintStr(143, s.name + L"の浸潤線");
            if (UniformBody(s)) {
                // The rebuilt row points into the local rebuilt object. It may be used only inside
                // this block.
                const CPrmCalc rebuilt =
                    RebuildSnapshotLines(*this, CoreK(*this), WaterZoneCenterBodyK(*this));
                const CALCPATTERN& row = *rebuilt.GetPattern(s.standard, pattern);
                PrintUniformPage(s, row, NoCorrection(row));
            } else {
                // Core cells, then page 4, then either page 3 with a return (no correction) or the
                // correction cells with page 5. Downstream cells, page 6, the figure, a return and
                // page 7 follow. Each group of cells is set just before the page that comes after
                // it.
                SetSlots(*this, CoreCells(s));
                e->SetPage(kCenter, 1, L"4");
                if (NoCorrection(*s.row)) {
                    e->SetPage(kCenter, 1, L"3");
                    e->SetReturn();
                } else {
                    SetSlots(*this, WaterZoneCenterCorrectionCells(s));
                    e->SetPage(kCenter, 1, L"5");
                }
                SetSlots(*this, DownstreamCells(s));
                e->SetPage(kCenter, 1, L"6");
                PrintSeepageFigure(s);
                e->SetReturn();
                e->SetPage(kCenter, 1, L"7");
            }
            // Both construction paths end with the same point list of the sheet's line.
            PrintPointList(*this, s.line, kPointListCenter, 46, 46, 46);
            break;
        case SeepageBody::Drawdown:
            // The drawdown page shows the bare case name, the head H at slot 200 and ParabolaD of
            // the stored row at 201.
            SetPrintStr(143, s.name);
            SetPrintStr(200, Num3(s.Value(SV_H)));
            SetPrintStr(201, Num3(ParabolaD(*s.row)));
            e->SetReturn();
            e->SetPage(kCenter, 1, L"9");
            PrintSeepageFigure(s);
            e->SetPage(kCenter, 1, L"10");
            PrintPointList(*this, s.line, kPointListCenter, 21, 48);
            break;
        // No body is printed, though BeginSheetPaper has been called and the heading may already
        // have gone out.
        case SeepageBody::Nothing:
            break;
    }
}

// Returns without output when there is no Word component or Prepare fails. It writes the
// point-list sheet with false where the paper path passes true.
void CCase::WaterZoneCenterWord(int pattern) {
    T_Word* word = GetWord();
    if (word == nullptr) return;
    CSeepageSheet s(*this, pattern);
    if (!s.Prepare(true, false)) return;
    const SeepageBody body = s.Body();
    if (BeginSheetWord(*this)) WriteHeading(s, *word);
    switch (body) {
        case SeepageBody::PointList:
            WritePointListSheet(s, *word, false);
            break;
        case SeepageBody::Construction:
            word->SetText(L"ケース名", s.name);
            if (UniformBody(s)) {
                const CPrmCalc rebuilt =
                    RebuildSnapshotLines(*this, CoreK(*this), WaterZoneCenterBodyK(*this));
                const CALCPATTERN& row = *rebuilt.GetPattern(s.standard, pattern);
                WriteUniformPage(s, *word, row, NoCorrection(row));
            } else {
                SetFields(*word, CoreCells(s));
                word->OutputBlock(L"Ｑｕｏｒ＿６＿２");
                word->OutputBlock(L"Ｇｙｏｋａｎ＿２");
                if (NoCorrection(*s.row)) {
                    word->OutputBlock(L"Ｑｕｏｒ＿６＿２＿１＿１");
                } else {
                    const std::vector<SeepageCell> correction = WaterZoneCenterCorrectionCells(s);
                    SetFields(*word, correction);
                    // Only an H of exactly 0.0 switches to the homogeneous block. The zone
                    // correction fields are set first either way, so the chosen block finds its
                    // values.
                    if (s.Value(SV_H) == 0.0) {
                        // The homogeneous block names the points of the correction in its own way.
                        SetFields(*word, PointCells(0, L"ｃ０ｘ", L"ｃ０ｙ", s.Point(SP_C0)));
                        SetFields(*word, PointCells(0, L"ｃｘ", L"ｃｙ", s.Point(SP_C)));
                        word->OutputBlock(L"Ｑｕｏｒ＿４＿３＿２");
                    } else {
                        word->OutputBlock(L"Ｑｕｏｒ＿６＿２＿１");
                    }
                }
                // Word breaks the page between the core parabola and the downstream part, where
                // the paper path goes straight on to page 6.
                word->OutputBlock(T_Word::kPageBreak);
                SetFields(*word, DownstreamCells(s));
                word->OutputBlock(L"Ｑｕｏｒ＿６＿２＿２");
                WriteSeepageFigure(s, *word);
                word->OutputBlock(T_Word::kPageBreak);
                word->OutputBlock(L"Ｑｕｏｒ＿６＿２＿３");
            }
            WritePointList(*word, s.line, 46, 47, 48);
            break;
        case SeepageBody::Drawdown:
            // The heading has already ended with a page break, so the drawdown page starts on a
            // fresh page.
            WriteDrawdownPage(s, *word, L"Ｑｕｏｒ＿６＿３", 47);
            break;
        case SeepageBody::Nothing:
            break;
    }
}
