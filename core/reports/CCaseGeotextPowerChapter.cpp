// The geotextile tensile-force check of a results page: the safety factor with the sheets against
// the required one, the pull-out and tensile capacity of every sheet and the force Tr each adds.
// The results page has worked the sheets against its minimum circle before.
#include <cmath>
#include <string>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/model/CSpBlock.h"
#include "core/stability/CGeotext.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

const wchar_t* const kSpacerForm = L"Gyokan.gfm";
const wchar_t* const kOthersForm = L"Others.gfm";
const wchar_t* const kTableForm = L"7_ジオテキスタイルの検討2.gfm";
const wchar_t* const kFsForm = L"7_ジオテキスタイルの検討3.gfm";
constexpr int kPaperLines = 41;
constexpr int kWordLines = 50;

const wchar_t* const kDash2 = L"-  ";
const wchar_t* const kDash3 = L"-   ";
const wchar_t* const kFormulaText = L"×(cosθ＋sinθ･tanφ)";

// What the check prints, the same on paper and in Word.
struct PowerCheck {
    std::wstring suffix;
    std::wstring sumS, sumT, sumTr, fs, requiredFs;
    bool judged = false;
    std::wstring relation, verdict, closing;
};

// One sheet's rows of both tables.
struct SheetRows {
    bool inUse = false;
    bool crossed = false;
    std::wstring no, name, y, length, le, sigma, tp, ta, tavail, phiSheet, cSheet;
    std::wstring trTavail, theta, phiSlip, tanPhi, tr, formula;
};

// False when the check prints nothing: no circle handed over, or the state is not calculated.
bool PrepareCheck(const CCase& c, int pattern, int state, PowerCheck& check) {
    const CRepPoint* circle = c.m_pGeotextCircle;
    if (circle == nullptr || pattern < 0 || pattern >= CRepPoint::PATTERN_COUNT) return false;
    const CPrmResult& r = c.m_PrmResult;
    const CALCPATTERN* record = r.m_Calc.GetPattern(r.m_Reference.m_nStandard, pattern);
    if (record == nullptr || (state == 0 ? record->m_nNormal : record->m_nQuake) == 0) return false;

    const CRounding& rounding = r.m_Rounding;
    const int fsDigits = rounding.Digit(RoundCode::SAFETY_FACTOR);
    check.suffix = state == 0 ? L" (常時)" : L" (地震時)";
    check.sumS = DoubleToStr(circle->values[CRepPoint::VALUE_R_PLAIN][pattern][state], 2);
    check.sumT = DoubleToStr(circle->values[CRepPoint::VALUE_T_PLAIN][pattern][state], 2);
    check.sumTr = DoubleToStr(r.m_Geotext.m_Result[state].m_dTr, 2);
    const double fs = circle->values[CRepPoint::VALUE_FS][pattern][state];
    const double required = state == 0 ? record->m_dFsNormal : record->m_dFsQuake;
    check.fs = DoubleToStr(fs, fsDigits);
    check.requiredFs = DoubleToStr(required, fsDigits);
    if (IsValidValue(fs)) {
        // The judgement takes Fs as the rules round it, against the required Fs as entered.
        const double judged =
            rounding.IsEnableRoundValue() != 0 ? rounding.Round2(fs, RoundCode::SAFETY_FACTOR) : fs;
        const bool falls = judged < required;
        check.judged = true;
        check.relation = falls ? L"＜" : L"≧";
        check.verdict = falls ? L"OUT" : L"OK";
        check.closing = falls ? L"いない。" : L"いる。";
    }
    return true;
}

SheetRows MakeSheetRows(const CCase& c, CSpBlockArray& blocks, const CGeotext& sheet, int number, int pattern,
                        int state, bool word) {
    const CPrmResult& r = c.m_PrmResult;
    const CRounding& rounding = r.m_Rounding;
    SheetRows row;
    row.no = IntToStr(number);
    row.inUse = sheet.m_nUse != 0;
    if (!row.inUse) return row;
    row.crossed = sheet.m_CrossPoint.IsValid();
    row.name = sheet.m_Element.m_strGrade;
    row.y = DoubleToStr(sheet.m_StartPoint.IsValid() ? sheet.m_StartPoint.y : UNDEF_VALUE, 3);
    row.length = DoubleToStr(sheet.m_dLength, 2);
    const tagRESULTGEOTEXT& result = sheet.m_Result[state];
    if (row.crossed) {
        row.le = DoubleToStr(result.m_dAnchorage, 3);
        // Without anchorage there is no vertical stress to show.
        const bool stress =
            IsValidValue(result.m_dSigmaV) && IsValidValue(result.m_dAnchorage) && result.m_dAnchorage != 0.0;
        row.sigma = stress ? DoubleToStr(result.m_dSigmaV, 3) : L"-";
        row.tp = DoubleToStr(result.m_dPullOut, 3);
        row.ta = DoubleToStr(result.m_dTA, 3);
        row.tavail = DoubleToStr(result.m_dTavail, 3);
    } else {
        row.le = word ? kDash3 : kDash2;
        row.sigma = kDash3;
        row.tp = kDash3;
        const double ta = sheet.m_Element.GetTA(state);
        row.ta = IsValidValue(ta) ? DoubleToStr(ta, 3) : kDash3;
        row.tavail = kDash3;
    }
    double cohesion = UNDEF_VALUE;
    double phi = UNDEF_VALUE;
    // The strength source is the case's own setting, as the geotextile dialogs show it.
    if (c.m_PrmGeotext.m_nStrengthSource == 1) {
        cohesion = sheet.m_dC;
        phi = sheet.m_dPhi;
    } else {
        const CALCPATTERN* record = r.m_Calc.GetPattern(r.m_Reference.m_nStandard, pattern);
        const bool totalStress = record != nullptr && record->m_nStrength == 1;
        c.m_PrmGeotext.GetGeotextCFaiStra(&blocks, &sheet, cohesion, phi, totalStress);
    }
    row.phiSheet = DoubleToStr(phi, rounding.Digit(RoundCode::FRICTION));
    row.cSheet = DoubleToStr(cohesion, rounding.Digit(RoundCode::COHESION));

    if (row.crossed) {
        row.trTavail = DoubleToStr(result.m_dTavail, 3);
        row.theta = DoubleToStr(sheet.m_dTheta, 2);
        row.phiSlip = DoubleToStr(sheet.m_dPhiCross, rounding.Digit(RoundCode::FRICTION));
        row.tanPhi = IsValidValue(sheet.m_dPhiCross)
                         ? DoubleToStr(std::tan(sheet.m_dPhiCross * 0.017453292519943295), 6)
                         : std::wstring();
        row.tr = DoubleToStr(result.m_dTr, 2);
    } else {
        row.trTavail = row.theta = row.phiSlip = row.tanPhi = row.tr = kDash3;
    }
    if (r.m_Geotext.IsTrWithAngles()) {
        row.formula = kFormulaText;
    } else {
        row.theta = row.phiSlip = row.tanPhi = kDash2;
    }
    return row;
}

// The rows of every sheet laid over all areas, in the order the areas give them.
std::vector<SheetRows> MakeAllRows(const CCase& c, int pattern, int state, bool word) {
    CGeotextArray sheets(false);
    c.m_PrmResult.m_Geotext.m_Areas.GetFullAreaGeotext(&sheets);
    CSpBlockArray blocks;
    c.GetCurrentPolygonList(&blocks);
    std::vector<SheetRows> rows;
    for (int k = 0; k < sheets.GetSize(); ++k)
        rows.push_back(MakeSheetRows(c, blocks, *sheets.GetAt(k), k + 1, pattern, state, word));
    return rows;
}

}  // namespace

void CCase::SliceGeotextPower(bool, int pattern, bool earthquake) {
    if (m_pInsAll == nullptr) return;
    const int state = earthquake ? 1 : 0;
    PowerCheck check;
    if (!PrepareCheck(*this, pattern, state, check)) return;
    CInsAll3& engine = *m_pInsAll;
    if (m_bSlicePagePrinted) engine.SetReturn();

    const std::wstring titleA = L"対策工を考慮した安全率";
    SetPrintStr(93, titleA + check.suffix);
    SetPrintStr(95, titleA);
    engine.SetPage(kSpacerForm, 1, L"0");
    engine.SetPage(kOthersForm, 1, L"3");
    SetPrintStr(2, check.sumS);
    SetPrintStr(3, check.sumT);
    SetPrintStr(4, check.sumTr);
    SetPrintStr(5, check.fs);
    SetPrintStr(12, check.requiredFs);
    if (check.judged) {
        SetPrintStr(11, check.relation);
        SetPrintStr(13, check.verdict);
        SetPrintStr(14, check.closing);
    }
    engine.SetPage(kFsForm, 1, L"0");
    engine.SetPage(kFsForm, 1, L"1");

    const std::wstring titleB = L"計算結果一覧";
    SetPrintStr(93, titleB + check.suffix);
    SetPrintStr(95, titleB);
    engine.SetPage(kSpacerForm, 1, L"1");
    engine.SetPage(kOthersForm, 1, L"3");
    engine.SetPage(kSpacerForm, 1, L"1");
    int lines = 13;

    const std::vector<SheetRows> rows = MakeAllRows(*this, pattern, state, false);
    engine.SetPage(kTableForm, 1, L"7");
    lines += 4;
    for (const SheetRows& row : rows) {
        if (lines >= kPaperLines) {
            engine.SetPage(kTableForm, 1, L"13");
            engine.SetReturn();
            engine.SetPage(kSpacerForm, 1, L"0");
            engine.SetPage(kTableForm, 1, L"7");
            lines = 3;
        }
        for (int slot = 41; slot <= 51; ++slot)
            SetPrintStr(slot, L"");
        SetPrintStr(41, row.no);
        if (row.inUse) {
            SetPrintStr(42, row.name);
            SetPrintStr(43, row.y);
            SetPrintStr(44, row.length);
            SetPrintStr(45, row.le);
            SetPrintStr(46, row.sigma);
            SetPrintStr(47, row.phiSheet);
            SetPrintStr(48, row.cSheet);
            SetPrintStr(49, row.tp);
            SetPrintStr(50, row.ta);
            SetPrintStr(51, row.tavail);
        }
        engine.SetPage(kTableForm, 1, L"8");
        ++lines;
    }
    engine.SetPage(kTableForm, 1, L"9");
    if (lines + 6 >= kPaperLines) {
        engine.SetReturn();
        engine.SetPage(kSpacerForm, 1, L"0");
        lines = 0;
    } else {
        engine.SetPage(kSpacerForm, 1, L"1");
    }
    SetPrintStr(26, check.suffix);
    engine.SetPage(kTableForm, 1, L"10");
    lines += 8;
    if (lines + 4 >= kPaperLines) {
        engine.SetReturn();
        engine.SetPage(kSpacerForm, 1, L"0");
        lines = 0;
    } else {
        engine.SetPage(kSpacerForm, 1, L"3");
        ++lines;
    }

    engine.SetPage(kTableForm, 1, L"11");
    lines += 2;
    for (const SheetRows& row : rows) {
        if (lines >= kPaperLines) {
            engine.SetPage(kTableForm, 1, L"13");
            engine.SetReturn();
            engine.SetPage(kSpacerForm, 1, L"0");
            engine.SetPage(kTableForm, 1, L"11");
            lines = 2;
        }
        for (int slot = 52; slot <= 60; ++slot)
            SetPrintStr(slot, L"");
        SetPrintStr(52, row.no);
        if (row.inUse) {
            SetPrintStr(53, row.name);
            SetPrintStr(54, row.trTavail);
            SetPrintStr(55, row.theta);
            SetPrintStr(56, row.phiSlip);
            SetPrintStr(57, row.tanPhi);
            SetPrintStr(58, row.tr);
            SetPrintStr(59, row.formula);
        }
        engine.SetPage(kTableForm, 1, L"12");
        ++lines;
    }
    engine.SetPage(kTableForm, 1, L"13");
    SetPrintStr(58, DoubleToStr(m_PrmResult.m_Geotext.m_Result[state].m_dTr, 2));
    engine.SetPage(kTableForm, 1, L"14");
    if (lines + 7 >= kPaperLines) {
        engine.SetReturn();
        engine.SetPage(kSpacerForm, 1, L"0");
    }
    engine.SetPage(kSpacerForm, 1, L"1");
    engine.SetPage(kTableForm, 1, L"15");
    m_bSlicePagePrinted = true;
}

void CCase::SliceGeotextPowerWord(bool, int pattern, bool earthquake) {
    T_Word* word = GetWord();
    if (word == nullptr) return;
    const int state = earthquake ? 1 : 0;
    PowerCheck check;
    if (!PrepareCheck(*this, pattern, state, check)) return;
    if (m_bSlicePagePrinted) word->OutputBlock(T_Word::kPageBreak);

    const std::wstring titleA = L"対策工を考慮した安全率";
    word->SetText(L"Ｔｉｔｌｅ", titleA + check.suffix);
    word->SetText(L"新小節", titleA);
    word->OutputBlock(L"Ｏｔｈｅｒ＿３");
    int lines = 1;
    word->SetText(L"ＢｅｆｏｒｅＳ", check.sumS);
    word->SetText(L"ＢｅｆｏｒｅＴ", check.sumT);
    word->SetText(L"Ｓ", check.sumTr);
    word->SetText(L"Ｆｓ", check.fs);
    word->SetText(L"ｐＦｓ", check.requiredFs);
    if (check.judged) {
        word->SetText(L"不等号", check.relation);
        word->SetText(L"判定", check.verdict);
        word->SetText(L"判定２", check.closing);
    }
    word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ３＿０");

    const std::wstring titleB = L"計算結果一覧";
    word->SetText(L"Ｔｉｔｌｅ", titleB + check.suffix);
    word->SetText(L"新小節", titleB);
    word->OutputBlock(L"Ｇｙｏｋａｎ＿１");
    word->OutputBlock(L"Ｏｔｈｅｒ＿３");
    lines += 13;

    const std::vector<SheetRows> rows = MakeAllRows(*this, pattern, state, true);
    word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ２＿ＨＥＡＤ＿７");
    lines += 4;
    // Every field of a row is set for each row, so that a sheet not in use never shows the
    // values of the sheet before it.
    const wchar_t* const forceFields[] = {L"Ｎｏ", L"Ｎａｍｅ", L"Ｙ",          L"Ｌ",
                                          L"Ｌｅ", L"Ｓｖｉ",   L"φＧｅｏ",     L"ＣＧｅｏ",
                                          L"Ｔｐ", L"ＴＡ",     L"Ｔａｖａｉｌ"};
    for (const SheetRows& row : rows) {
        if (lines >= kWordLines) {
            word->OutputBlock(T_Word::kPageBreak);
            word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ２＿ＨＥＡＤ＿７");
            lines = 4;
        }
        for (const wchar_t* field : forceFields)
            word->SetText(field, L"");
        word->SetText(L"Ｎｏ", row.no);
        if (row.inUse) {
            word->SetText(L"Ｎａｍｅ", row.name);
            word->SetText(L"Ｙ", row.y);
            word->SetText(L"Ｌ", row.length);
            word->SetText(L"Ｌｅ", row.le);
            word->SetText(L"Ｓｖｉ", row.sigma);
            word->SetText(L"φＧｅｏ", row.phiSheet);
            word->SetText(L"ＣＧｅｏ", row.cSheet);
            word->SetText(L"Ｔｐ", row.tp);
            word->SetText(L"ＴＡ", row.ta);
            word->SetText(L"Ｔａｖａｉｌ", row.tavail);
        }
        word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ２＿ＤＡＴＡ＿８");
        ++lines;
    }
    word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ２＿ＦＯＯＴ＿９");
    word->SetText(L"ＮＱ", check.suffix);
    word->OutputBlock(L"Ｇｙｏｋａｎ＿１");
    word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ２＿１０");
    lines += 11;
    if (lines == kWordLines + 1) {
        word->OutputBlock(L"Ｇｙｏｋａｎ＿２");
        lines = 0;
    } else if (lines + 4 >= kWordLines) {
        word->OutputBlock(T_Word::kPageBreak);
        lines = 0;
    } else {
        word->OutputBlock(L"Ｇｙｏｋａｎ＿３");
        ++lines;
    }

    word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ２＿ＨＥＡＤ＿１１");
    lines += 3;
    const wchar_t* const trFields[] = {L"Ｎｏ",   L"Ｎａｍｅ", L"Ｔａｖａｉｌ", L"θ",
                                       L"Ｆａｉ", L"ＦＴａｎ", L"Ｔｒ",         L"Ｔｓｉｋｉ"};
    for (const SheetRows& row : rows) {
        if (lines >= kWordLines) {
            word->OutputBlock(T_Word::kPageBreak);
            word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ２＿ＨＥＡＤ＿１１");
            lines = 3;
        }
        for (const wchar_t* field : trFields)
            word->SetText(field, L"");
        word->SetText(L"Ｎｏ", row.no);
        if (row.inUse) {
            word->SetText(L"Ｎａｍｅ", row.name);
            word->SetText(L"Ｔａｖａｉｌ", row.trTavail);
            word->SetText(L"θ", row.theta);
            word->SetText(L"Ｆａｉ", row.phiSlip);
            word->SetText(L"ＦＴａｎ", row.tanPhi);
            word->SetText(L"Ｔｒ", row.tr);
            word->SetText(L"Ｔｓｉｋｉ", row.formula);
        }
        word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ２＿ＤＡＴＡ＿１２");
        ++lines;
    }
    word->SetText(L"Ｔｒ", DoubleToStr(m_PrmResult.m_Geotext.m_Result[state].m_dTr, 2));
    word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ２＿１４");
    word->OutputBlock(lines + 8 >= kWordLines ? T_Word::kPageBreak : L"Ｇｙｏｋａｎ＿１");
    word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ２＿１５");
    m_bSlicePagePrinted = true;
}
