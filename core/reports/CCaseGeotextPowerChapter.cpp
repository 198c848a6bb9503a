// The geotextile tensile-force check of a results page: the safety factor with the sheets against
// the required one, the pull-out and tensile capacity of every sheet and the force Tr each adds.
// The results page has worked the sheets against its minimum circle before.
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/model/CSpBlock.h"
#include "core/stability/CGeotext.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

const wchar_t* const kGeotextPowerSpacerForm = L"Gyokan.gfm";
const wchar_t* const kOthersForm = L"Others.gfm";
const wchar_t* const kTableForm = L"7_ジオテキスタイルの検討2.gfm";
const wchar_t* const kFsForm = L"7_ジオテキスタイルの検討3.gfm";
// Both counters are compared against these limits: 41 counted lines on a paper page and 50 in
// Word.
constexpr int kGeotextPowerPaperLines = 41;
constexpr int kGeotextPowerWordLines = 50;

// Dashes for empty cells in two widths; the Le cell uses the wider one in Word and the narrower
// one on paper.
const wchar_t* const kDash2 = L"-  ";
const wchar_t* const kDash3 = L"-   ";
// Shown in the Tr table's formula column only when the force Tr takes the angles into account.
const wchar_t* const kFormulaText = L"×(cosθ＋sinθ･tanφ)";

// What the check prints, the same on paper and in Word.
struct PowerCheck {
    std::wstring suffix;
    std::wstring sumS, sumT, sumTr, fs, requiredFs;
    // relation, verdict and closing are filled only when judged is true, that is when Fs is a
    // valid value.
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
    // The pattern index is checked before it indexes the circle's value arrays.
    if (circle == nullptr || pattern < 0 || pattern >= CRepPoint::PATTERN_COUNT) return false;
    const CPrmResult& r = c.m_PrmResult;
    const CALCPATTERN* record = r.m_Calc.GetPattern(r.m_Reference.m_nStandard, pattern);
    // State 0 reads the pattern's normal flag and state 1 its earthquake flag; a zero flag means
    // that state was not calculated, and the check prints nothing.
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
    // If the rules round Fs 1.196 to 1.20, a required 1.20 is met and the verdict is OK, while the
    // raw 1.196 would fall short.
    if (IsValidValue(fs)) {
        // The judgement takes Fs as the rules round it, against the required Fs as entered.
        const double judged =
            rounding.IsEnableRoundValue() != 0 ? rounding.Round2(fs, RoundCode::SAFETY_FACTOR) : fs;
        // Only a strictly smaller Fs fails, so an Fs equal to the required one is OK.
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
    // The number is set before the in-use test, so a sheet not in use still carries its 1-based
    // number and nothing else.
    row.no = IntToStr(number);
    row.inUse = sheet.m_nUse != 0;
    if (!row.inUse) return row;
    // Without a valid crossing point the sheet has no anchorage on this circle: its anchorage
    // cells are dashed, and TA comes from the sheet's element for the state.
    row.crossed = sheet.m_CrossPoint.IsValid();
    row.name = sheet.m_Element.m_strGrade;
    // A sheet without a valid start point passes UNDEF_VALUE to the formatter.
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
        // Otherwise the strength is taken from the soil blocks of the current polygons; the
        // pattern's strength flag 1 selects total stress.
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
        // The crossing angle is in degrees and the factor is π/180, so 30 degrees gives 0.577350;
        // an invalid angle leaves the cell empty.
        row.tanPhi = IsValidValue(sheet.m_dPhiCross)
                         ? DoubleToStr(std::tan(sheet.m_dPhiCross * 0.017453292519943295), 6)
                         : std::wstring();
        row.tr = DoubleToStr(result.m_dTr, 2);
    } else {
        row.trTavail = row.theta = row.phiSlip = row.tanPhi = row.tr = kDash3;
    }
    // When Tr does not use the angles, the angle columns are dashed even for a crossed sheet, and
    // the formula cell stays empty.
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
    // Sheets are numbered k + 1 in the order the areas return them, and both tables use that
    // numbering.
    c.m_PrmResult.m_Geotext.m_Areas.GetFullAreaGeotext(&sheets);
    CSpBlockArray blocks;
    // The polygon blocks are needed only when the strength comes from the soil.
    c.GetCurrentPolygonList(&blocks);
    std::vector<SheetRows> rows;
    for (int k = 0; k < sheets.GetSize(); ++k)
        rows.push_back(MakeSheetRows(c, blocks, *sheets.GetAt(k), k + 1, pattern, state, word));
    return rows;
}

// The columns of a table in the order of its print slots and Word fields.
using SheetColumn = std::wstring SheetRows::*;

// One of the two tables of the sheets, as the paper's form and the Word template lay it out.
struct SheetTable {
    // The columns line up one to one with the Word fields and with the paper slots from firstSlot
    // on.
    std::span<const SheetColumn> columns;
    // Paper: the head and row blocks, the row's slots (emptied up to lastSlot) and the lines of
    // the head, first and after a page break.
    const wchar_t* formHead;
    const wchar_t* formRow;
    int firstSlot;
    // Clearing runs from firstSlot to lastSlot: 41 to 51 covers the force table's eleven columns,
    // and 52 to 60 is one slot more than the Tr table's eight columns.
    int lastSlot;
    int paperHeadLines;
    // The force table's head counts 4 lines on its first page and 3 after a break; the Tr table's
    // head counts 2 in both places.
    int paperHeadLinesAfterBreak;
    // Word: the head and row blocks, the row's fields and the lines of the head.
    const wchar_t* wordHead;
    const wchar_t* wordRow;
    std::span<const wchar_t* const> fields;
    int wordHeadLines;
};

const SheetColumn kForceColumns[] = {&SheetRows::no,       &SheetRows::name,   &SheetRows::y,
                                     &SheetRows::length,   &SheetRows::le,     &SheetRows::sigma,
                                     &SheetRows::phiSheet, &SheetRows::cSheet, &SheetRows::tp,
                                     &SheetRows::ta,       &SheetRows::tavail};
const wchar_t* const kForceFields[] = {L"Ｎｏ",    L"Ｎａｍｅ", L"Ｙ",   L"Ｌ",   L"Ｌｅ",        L"Ｓｖｉ",
                                       L"φＧｅｏ", L"ＣＧｅｏ", L"Ｔｐ", L"ＴＡ", L"Ｔａｖａｉｌ"};
const SheetTable kForceTable = {.columns = kForceColumns,
                                .formHead = L"7",
                                .formRow = L"8",
                                .firstSlot = 41,
                                .lastSlot = 51,
                                .paperHeadLines = 4,
                                .paperHeadLinesAfterBreak = 3,
                                .wordHead = L"ＧｅｏｔｅｘｔＯｐ２＿ＨＥＡＤ＿７",
                                .wordRow = L"ＧｅｏｔｅｘｔＯｐ２＿ＤＡＴＡ＿８",
                                .fields = kForceFields,
                                .wordHeadLines = 4};

const SheetColumn kTrColumns[] = {&SheetRows::no,    &SheetRows::name,    &SheetRows::trTavail,
                                  &SheetRows::theta, &SheetRows::phiSlip, &SheetRows::tanPhi,
                                  &SheetRows::tr,    &SheetRows::formula};
const wchar_t* const kTrFields[] = {L"Ｎｏ",   L"Ｎａｍｅ", L"Ｔａｖａｉｌ", L"θ",
                                    L"Ｆａｉ", L"ＦＴａｎ", L"Ｔｒ",         L"Ｔｓｉｋｉ"};
const SheetTable kTrTable = {.columns = kTrColumns,
                             .formHead = L"11",
                             .formRow = L"12",
                             .firstSlot = 52,
                             .lastSlot = 60,
                             .paperHeadLines = 2,
                             .paperHeadLinesAfterBreak = 2,
                             .wordHead = L"ＧｅｏｔｅｘｔＯｐ２＿ＨＥＡＤ＿１１",
                             .wordRow = L"ＧｅｏｔｅｘｔＯｐ２＿ＤＡＴＡ＿１２",
                             .fields = kTrFields,
                             .wordHeadLines = 3};

// Lays the rows out in the table on paper or in Word: the head, a row a sheet, and where the page
// is full a break and the head again.
void PutSheetTable(CCase& c, bool word, const SheetTable& t, const std::vector<SheetRows>& rows, int& lines) {
    CInsAll3* engine = c.m_pInsAll;
    T_Word* document = c.GetWord();
    auto block = [&](const wchar_t* form, const wchar_t* wordBlock) {
        if (word)
            document->OutputBlock(wordBlock);
        else
            engine->SetPage(kTableForm, 1, form);
    };
    auto set = [&](size_t column, const std::wstring& text) {
        if (word)
            document->SetText(t.fields[column], text);
        else
            c.SetPrintStr(t.firstSlot + static_cast<int>(column), text);
    };
    block(t.formHead, t.wordHead);
    // The head's own lines are counted before the first row, so the first row can already trigger
    // a break.
    lines += word ? t.wordHeadLines : t.paperHeadLines;
    for (const SheetRows& row : rows) {
        // A break happens before a row once the count reaches the limit; on paper 41 counted lines
        // breaks, while 40 still takes one more row.
        if (lines >= (word ? kGeotextPowerWordLines : kGeotextPowerPaperLines)) {
            if (word) {
                document->OutputBlock(T_Word::kPageBreak);
            } else {
                // On paper block "13" closes the table before the page return, and the spacer and
                // the head open the next page.
                engine->SetPage(kTableForm, 1, L"13");
                engine->SetReturn();
                engine->SetPage(kGeotextPowerSpacerForm, 1, L"0");
            }
            block(t.formHead, t.wordHead);
            // After a break the count restarts at the head's lines, not at zero.
            lines = word ? t.wordHeadLines : t.paperHeadLinesAfterBreak;
        }
        // Every field of a row is set for each row, so that a sheet not in use never shows the
        // values of the sheet before it.
        if (word) {
            for (const wchar_t* field : t.fields)
                document->SetText(field, L"");
        } else {
            for (int slot = t.firstSlot; slot <= t.lastSlot; ++slot)
                c.SetPrintStr(slot, L"");
        }
        set(0, row.*t.columns[0]);
        if (row.inUse) {
            for (size_t i = 1; i < t.columns.size(); ++i)
                set(i, row.*t.columns[i]);
        }
        block(t.formRow, t.wordRow);
        ++lines;
    }
}

}  // namespace

// Without an engine, or when the check prints nothing, the page flag stays unchanged.
void CCase::SliceGeotextPower(bool, int pattern, bool earthquake) {
    if (m_pInsAll == nullptr) return;
    const int state = earthquake ? 1 : 0;
    PowerCheck check;
    if (!PrepareCheck(*this, pattern, state, check)) return;
    CInsAll3& engine = *m_pInsAll;
    // A results page already printed before this one makes the check start on a new page.
    if (m_bSlicePagePrinted) engine.SetReturn();

    const std::wstring titleA = L"対策工を考慮した安全率";
    // Slot 93 takes the title with the state suffix and slot 95 the title alone.
    SetPrintStr(93, titleA + check.suffix);
    SetPrintStr(95, titleA);
    engine.SetPage(kGeotextPowerSpacerForm, 1, L"0");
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
    // Block "0" and block "1" of the Fs form print the check's totals, Fs and verdict from the
    // slots set above.
    engine.SetPage(kFsForm, 1, L"0");
    engine.SetPage(kFsForm, 1, L"1");

    const std::wstring titleB = L"計算結果一覧";
    SetPrintStr(93, titleB + check.suffix);
    SetPrintStr(95, titleB);
    engine.SetPage(kGeotextPowerSpacerForm, 1, L"1");
    engine.SetPage(kOthersForm, 1, L"3");
    engine.SetPage(kGeotextPowerSpacerForm, 1, L"1");
    // The count starts at 13 for what precedes the force table on this page.
    int lines = 13;

    // The rows are built once, and the force table and the Tr table print the same sheets.
    const std::vector<SheetRows> rows = MakeAllRows(*this, pattern, state, false);
    PutSheetTable(*this, false, kForceTable, rows, lines);
    engine.SetPage(kTableForm, 1, L"9");
    // The block after the force table needs 6 more lines: at a count of 36, 42 reaches 41 and the
    // page breaks; otherwise a spacer line follows.
    if (lines + 6 >= kGeotextPowerPaperLines) {
        engine.SetReturn();
        engine.SetPage(kGeotextPowerSpacerForm, 1, L"0");
        lines = 0;
    } else {
        engine.SetPage(kGeotextPowerSpacerForm, 1, L"1");
    }
    SetPrintStr(26, check.suffix);
    engine.SetPage(kTableForm, 1, L"10");
    // Block "10" is counted as 8 lines; the 4 lines after it decide between a page return and
    // spacer "3".
    lines += 8;
    if (lines + 4 >= kGeotextPowerPaperLines) {
        engine.SetReturn();
        engine.SetPage(kGeotextPowerSpacerForm, 1, L"0");
        lines = 0;
    } else {
        engine.SetPage(kGeotextPowerSpacerForm, 1, L"3");
        ++lines;
    }

    PutSheetTable(*this, false, kTrTable, rows, lines);
    engine.SetPage(kTableForm, 1, L"13");
    // Slot 58 is the Tr column's slot in the Tr table, reused here for the total Tr under the
    // table.
    SetPrintStr(58, DoubleToStr(m_PrmResult.m_Geotext.m_Result[state].m_dTr, 2));
    engine.SetPage(kTableForm, 1, L"14");
    // The closing block needs 7 more lines; spacer "1" is printed on the old page or the new one
    // alike.
    if (lines + 7 >= kGeotextPowerPaperLines) {
        engine.SetReturn();
        engine.SetPage(kGeotextPowerSpacerForm, 1, L"0");
    }
    engine.SetPage(kGeotextPowerSpacerForm, 1, L"1");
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
    // Word keeps its own count, starting at 1 after the title block.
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
    // The two blocks of the second title add 13 lines before the force table.
    lines += 13;

    const std::vector<SheetRows> rows = MakeAllRows(*this, pattern, state, true);
    PutSheetTable(*this, true, kForceTable, rows, lines);
    word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ２＿ＦＯＯＴ＿９");
    word->SetText(L"ＮＱ", check.suffix);
    word->OutputBlock(L"Ｇｙｏｋａｎ＿１");
    word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ２＿１０");
    // The footer and the explanation block after the force table count 11 lines.
    lines += 11;
    // At exactly one line over, with 51 counted, spacer 2 takes the place of the page break;
    // otherwise at 46, where 46 + 4 reaches 50, the page breaks, and below that spacer 3 adds one
    // line.
    if (lines == kGeotextPowerWordLines + 1) {
        word->OutputBlock(L"Ｇｙｏｋａｎ＿２");
        lines = 0;
    } else if (lines + 4 >= kGeotextPowerWordLines) {
        word->OutputBlock(T_Word::kPageBreak);
        lines = 0;
    } else {
        word->OutputBlock(L"Ｇｙｏｋａｎ＿３");
        ++lines;
    }

    PutSheetTable(*this, true, kTrTable, rows, lines);
    word->SetText(L"Ｔｒ", DoubleToStr(m_PrmResult.m_Geotext.m_Result[state].m_dTr, 2));
    word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ２＿１４");
    // The last block needs 8 lines: either a page break or a spacer precedes it.
    word->OutputBlock(lines + 8 >= kGeotextPowerWordLines ? T_Word::kPageBreak : L"Ｇｙｏｋａｎ＿１");
    word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ２＿１５");
    m_bSlicePagePrinted = true;
}
