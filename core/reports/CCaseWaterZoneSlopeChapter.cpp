// The seepage-line sheet of a body with an inclined impermeable zone: the flow through the zone,
// the basic parabola behind it, the figure and the points of the line; the homogeneous
// construction when the zone is less than ten times less permeable than the body; for a rapid
// drawdown the figure and points of the lowered line.
#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/reports/SeepageSheets.h"
#include "core/seepage/CALCPATTERN.h"
#include "core/seepage/CPrmCalc.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

using namespace seepage_form;

namespace {

// The zone's permeability is the case's m_dK1 and the body's is m_dK2. Both are read from the
// case, not from a pattern row.
double ZoneK(const CCase& c) {
    return c.m_PrmResult.m_Soil.m_dK1;
}

double WaterZoneSlopeBodyK(const CCase& c) {
    return c.m_PrmResult.m_Soil.m_dK2;
}

// Only the permeability ratio decides here; there is no angle test. Each output computes it once
// and passes it to both the heading and the body, so they cannot disagree.
bool TreatedAsUniform(const CCase& c) {
    return IsUniformRatio(ZoneK(c), WaterZoneSlopeBodyK(c));
}

// The basin standard gives the zone's angles to a thousandth of a degree.
int AngleDecimals(const CSeepageSheet& s) {
    // Standard 1 gives 3 decimals; any other standard gives 2.
    return s.standard == 1 ? 3 : 2;
}

// A detailed model sets the key and zone points and prints two pages around a return. Standard 2
// takes the fill-dam page in place of detailed page 4, or of slope page 0 when the model is not
// detailed.
void WaterZoneSlopePrintHeading(CSeepageSheet& s, bool uniform) {
    CCase& c = s.c;
    CInsAll3* e = c.m_pInsAll;
    if (s.TerrainModel() == CPrmReference::MODEL_DETAIL) {
        SetKeyPointsPaper(c);
        SetZonePointsPaper(c);
        e->SetPage(kDetailed, 1, L"3");
        e->SetReturn();
        if (s.standard == 2)
            e->SetPage(kFillDam, 1, L"1");
        else
            e->SetPage(kDetailed, 1, L"4");
    } else if (s.standard == 2) {
        e->SetPage(kFillDam, 1, L"0");
    } else {
        e->SetPage(kSlope, 1, L"0");
    }
    // An EF option of 1 adds page 14 and 0 adds page 15. Any other value adds neither.
    if (c.m_PrmCalc.m_nEFOption == 1)
        e->SetPage(kSlope, 1, L"14");
    else if (c.m_PrmCalc.m_nEFOption == 0)
        e->SetPage(kSlope, 1, L"15");
    DesignStandardPaper(c, s.standard);
    e->SetPage(kSlope, 1, L"10");
    e->SetReturn();
    if (uniform) {
        UniformContinuationPaper(c, s.standard);
        e->SetReturn();
    }
    EndHeading(c);
}

// The caller passes pageBreak false for a drawdown. That body then opens with its own break, so
// exactly one break separates heading and body.
void WaterZoneSlopeWriteHeading(CSeepageSheet& s, T_Word& word, bool uniform, bool pageBreak) {
    CCase& c = s.c;
    const bool fill = s.standard == 2;
    if (s.TerrainModel() == CPrmReference::MODEL_DETAIL) {
        SetKeyPointsWord(c, word);
        SetZonePointsWord(c, word);
        word.OutputBlock(L"Ｑｕｏｒ＿５任意形状");
        word.OutputBlock(T_Word::kPageBreak);
        word.OutputBlock(fill ? L"Ｑｕｏｒ＿５＿Ｐａｔ０Ｇ＿Ｆｉｌｌ" : L"Ｑｕｏｒ＿５＿Ｐａｔ０Ｇ");
    } else {
        word.OutputBlock(fill ? L"Ｑｕｏｒ＿５＿Ｐａｔ０Ｓ＿Ｆｉｌｌ" : L"Ｑｕｏｒ＿５＿Ｐａｔ０Ｓ");
    }
    if (c.m_PrmCalc.m_nEFOption == 1)
        word.OutputBlock(L"Ｑｕｏｒ＿５＿Ｐａｔ１");
    else if (c.m_PrmCalc.m_nEFOption == 0)
        word.OutputBlock(L"Ｑｕｏｒ＿５＿Ｐａｔ２");
    DesignStandardWord(word, s.standard);
    word.OutputBlock(L"Ｑｕｏｒ＿５＿Ｐａｔ３");
    if (uniform) UniformContinuationWord(word, s.standard);
    if (pageBreak) word.OutputBlock(T_Word::kPageBreak);
    EndHeading(c);
}

}  // namespace

void CCase::WaterZoneSlopePrint(int pattern) {
    if (m_pInsAll == nullptr) return;
    CSeepageSheet s(*this, pattern);
    if (!s.Prepare(true, false)) return;
    CInsAll3* e = m_pInsAll;
    const bool uniform = TreatedAsUniform(*this);
    if (BeginSheetPaper(*this)) WaterZoneSlopePrintHeading(s, uniform);
    // The three actions passed to SheetBody are, in order, the point-list sheet, the constructed
    // line and the drawdown line.
    SheetBody(
        s.Body(), [&] { PrintPointListSheet(s, true); },
        [&] {
            SetPrintStr(143, s.name + L"の浸潤線");
            SetPrintStr(144, s.name + L"における各値は以下のようになる。");
            if (uniform) {
                const CPrmCalc rebuilt =
                    RebuildSnapshotLines(*this, ZoneK(*this), WaterZoneSlopeBodyK(*this));
                // The rebuilt object lives only inside this block, and the pattern row taken from
                // it is used at once. No correction flag is passed here.
                PrintUniformPage(s, *rebuilt.GetPattern(s.standard, pattern));
            } else {
                // The zoned path shows the zone's arc cells with angle decimals set by the
                // standard, then the flow cells. Standard 2 gets the fill-dam flow page.
                SetSlots(*this, ZoneArcCells(s, AngleDecimals(s)));
                e->SetPage(kSlope, 1, L"2");
                SetSlots(*this, ZoneFlowCells(s));
                if (s.standard == 2)
                    e->SetPage(kFillDam, 1, L"2");
                else
                    e->SetPage(kSlope, 1, L"3");
                PrintSeepageFigure(s);
                e->SetReturn();
                e->SetPage(kSlope, 1, L"4");
            }
            PrintPointList(*this, s.line, kPointListSlope, 48, 48);
        },
        [&] {
            e->SetPage(kSlope, 1, L"8");
            PrintSeepageFigure(s);
            e->SetPage(kSlope, 1, L"9");
            PrintPointList(*this, s.line, kPointListSlope, 21, 48);
        });
}

// The sheet is built before the component check. Because of the short-circuit, Prepare is not
// called when there is no Word component.
void CCase::WaterZoneSlopeWord(int pattern) {
    CSeepageSheet s(*this, pattern);
    T_Word* word = GetWord();
    if (word == nullptr || !s.Prepare(true, false)) return;
    const bool uniform = TreatedAsUniform(*this);
    const SeepageBody body = s.Body();
    if (BeginSheetWord(s)) WaterZoneSlopeWriteHeading(s, *word, uniform, body != SeepageBody::Drawdown);
    SheetBody(
        body, [&] { WritePointListSheet(s, *word, true); },
        [&] {
            word->SetText(L"ケース名", s.name);
            if (uniform) {
                const CPrmCalc rebuilt =
                    RebuildSnapshotLines(*this, ZoneK(*this), WaterZoneSlopeBodyK(*this));
                WriteUniformPage(s, *word, *rebuilt.GetPattern(s.standard, pattern));
            } else {
                SetFields(*word, ZoneArcCells(s, AngleDecimals(s)));
                word->OutputBlock(L"Ｑｕｏｒ＿５＿１");
                word->OutputBlock(L"Ｇｙｏｋａｎ＿２");
                SetFields(*word, ZoneFlowCells(s));
                word->OutputBlock(s.standard == 2 ? L"Ｑｕｏｒ＿５＿２＿Ｆｉｌｌ" : L"Ｑｕｏｒ＿５＿２");
                WriteSeepageFigure(s, *word);
                word->OutputBlock(T_Word::kPageBreak);
                word->OutputBlock(L"Ｑｕｏｒ＿５＿３");
            }
            WritePointList(*word, s.line, 46, 47);
        },
        [&] {
            // This break stands in for the one the heading skipped for a drawdown.
            word->OutputBlock(T_Word::kPageBreak);
            WriteDrawdownPage(s, *word, L"Ｑｕｏｒ＿５＿４", 47);
        });
}
