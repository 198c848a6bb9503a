// The calculation results of one pattern, side and state in the full calculation document: the
// title, the figure with the minimum circle, the minimum circle's values with the totals of its
// slices cut again, the geotextile checks of that circle and the list of the circles shown.
#include <string>

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/model/CReg.h"
#include "core/reports/ReportFigures.h"
#include "core/stability/CCalcDriver.h"
#include "core/stability/CGeotext.h"
#include "core/stability/CSliceList.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

// Forms used in CalcPrint: the common result blocks, the figure blocks and the spacer placed
// between pages.
const wchar_t* const kCommonForm = L"3_計算結果_共通.gfm";
const wchar_t* const kFigureForm = L"3_計算結果_地震時.gfm";
const wchar_t* const kSpacerForm = L"Gyokan.gfm";
// Rows of the circle table: paper pages below a heading and later pages, Word tables.
constexpr int kPaperRowsFirst = 45;
constexpr int kPaperRowsLater = 46;
// Word tables hold a fixed 45 rows per page. Unlike paper, there is no smaller first page.
constexpr int kWordRows = 45;

// Item numbers read through CRefPrint::Get to switch on the circle list and the two geotextile
// checks.
enum { ITEM_CIRCLE_LIST = 13, ITEM_GEOTEXT_FORCE = 15, ITEM_GEOTEXT_SIGMAV = 16 };

// A circle has results when any of its R, T or FS values for this pattern and state is valid.
bool HasValues(const CRepPoint& circle, int p, int s) {
    return IsValidValue(circle.values[CRepPoint::VALUE_R][p][s]) ||
           IsValidValue(circle.values[CRepPoint::VALUE_T][p][s]) ||
           IsValidValue(circle.values[CRepPoint::VALUE_FS][p][s]);
}

// What both back ends print of one combination.
struct ResultPage {
    // Stays -1 unless PreparePage gets far enough to store the standard.
    int standard = -1;
    bool liquefy = false;
    const CRepPointSerial* list = nullptr;
    int count = 0;
    CRepPoint* minimum = nullptr;
    double minFs = UNDEF_VALUE;  // rounded by the rules when they are on
    // Three digits is only a default. PreparePage replaces it with the safety-factor digit count
    // from the rounding rules.
    int fsDigits = 3;
    std::wstring title;
    // Length and area stay UNDEF_VALUE when RebuildSlices gets no slice list back.
    double slipLength = UNDEF_VALUE;
    double area = UNDEF_VALUE;
};

// False when the combination prints nothing: not chosen, or no circle with results.
bool PreparePage(CCase& c, int side, int state, int pattern, ResultPage& page) {
    const int standard = c.GetPrintStandard();
    // Only standards 0–2, patterns below the print count, sides 0–1 and states 0–1 pass; anything
    // else prints nothing.
    if (standard < 0 || standard > 2 || pattern < 0 || pattern >= c.GetPrintPatternCount()) return false;
    if (side < 0 || side > 1 || state < 0 || state > 1 || c.m_pPrintReg == nullptr) return false;
    const int flag = CRefPrint::CalcCaseIndex(standard, pattern, side, state);
    // A negative index or an unchecked calculation case skips the page.
    if (flag < 0 || c.m_pPrintReg->m_RefPrint.m_nCalcCase[flag] == 0) return false;
    CRepMesh* mesh = c.m_PrmResult.GetRepMesh(side);
    if (mesh == nullptr) return false;
    // Points into the side's mesh, so the mesh must outlive the page.
    page.list = &mesh->lists[pattern];
    page.count = page.list->GetSize();
    if (page.count < 1) return false;
    // A single circle without results prints nothing. With two or more circles, the page goes
    // ahead even when the first has no results.
    if (!HasValues(*page.list->GetAt(0), pattern, state) && page.count < 2) return false;

    page.standard = standard;
    // The liquefaction title leaves out the state, e.g. "( 上流側 )" instead of "( 上流側 - 常時 )".
    page.liquefy = pattern == GetLiquefyCaseIndex(standard);
    page.title = GetWaterCaseName(standard, pattern) + L" ";
    const std::wstring sideText = side == 0 ? L"( 上流側" : L"( 下流側";
    if (page.liquefy)
        page.title += sideText + L" )";
    else
        page.title += sideText + (state == 0 ? L" - 常時 )" : L" - 地震時 )");

    const CRounding& rounding = c.m_PrmResult.m_Rounding;
    page.fsDigits = rounding.Digit(RoundCode::SAFETY_FACTOR);
    // GetSelect may return null. Both callers then skip the minimum-circle block and go on to the
    // list.
    page.minimum = mesh->GetSelect(pattern, state);
    page.minFs = mesh->selectedFs[pattern][state];
    if (rounding.IsEnableRoundValue() != 0)
        page.minFs = rounding.Round2(page.minFs, RoundCode::SAFETY_FACTOR);
    return true;
}

// The totals of the minimum circle's slices, cut and calculated again as the search did.
void RebuildSlices(CCase& c, int side, int state, int pattern, ResultPage& page) {
    // Needs a non-null minimum, which both callers check first.
    const CRepPoint& circle = *page.minimum;
    CCalcDriver driver;
    // A fresh driver cuts the slices of the minimum circle's slip line for this pattern. Only the
    // total length and area are kept from it.
    driver.SetData(&c.m_PrmResult, &circle.slipLines[pattern], side, circle.centre, 0);
    driver.CreateSliceList(pattern, state);
    driver.KeisanFs(pattern, state);
    if (const CSliceList* list = driver.GetSliceList(pattern, state)) {
        page.slipLength = list->m_Total.m_dL;
        page.area = list->m_Total.m_dA;
    }
}

const wchar_t* StateText(const ResultPage& page, int state) {
    // Liquefaction takes priority over the state, so both states print 液状化時.
    if (page.liquefy) return L"液状化時";
    return state == 0 ? L"常時" : L"地震時";
}

// The sheets of the snapshot against the minimum circle, then the chosen checks on them.
void GeotextChecks(CCase& c, int side, int state, int pattern, const ResultPage& page, bool word) {
    CPrmGeotext& geotext = c.m_PrmResult.m_Geotext;
    // Runs only when the geotextile calculation is on and at least one sheet is found.
    if (!geotext.IsCalc()) return;
    CGeotextArray sheets(false);
    const int count = geotext.m_Areas.GetFullAreaGeotext(&sheets);
    if (count <= 0) return;
    // Marked as soon as sheets exist, even if neither check item turns out to be chosen.
    c.m_bSlicePagePrinted = true;
    CCalcDriverArray drivers;
    drivers.SetCalcSize(count);
    CRepPoint& circle = *page.minimum;
    const CCompoundLine* line = &circle.slipLines[pattern];
    // The sheets are refreshed against the circle's slip line before the driver's geotextile
    // calculation runs.
    geotext.RefreshAllGeotext(line);
    CCalcDriver driver;
    driver.SetData(&c.m_PrmResult, line, side, circle.centre, 0);
    driver.KeisanFsGeotext(pattern, state, &drivers, geotext);

    // The checks read the drivers through the case only while they live.
    struct Handover {
        CCase& c;
        // Clearing in a destructor means the case drops its pointers to the local drivers and
        // circle on every way out of this function. m_nGeotextSide is left as it is.
        ~Handover() {
            c.m_pGeotextDrivers = nullptr;
            c.m_pGeotextCircle = nullptr;
        }
    } handover{c};
    // Set only after handover exists, so the pointers get cleared even if a check call leaves
    // early.
    c.m_pGeotextDrivers = &drivers;
    c.m_pGeotextCircle = &circle;
    c.m_nGeotextSide = side;
    const CRefPrint& print = c.m_pPrintReg->m_RefPrint;
    // Any non-zero state is passed to the check pages as the quake flag.
    const bool quake = state != 0;
    if (print.Get(ITEM_GEOTEXT_FORCE) != 0) {
        if (word)
            c.SliceGeotextPowerWord(true, pattern, quake);
        else
            c.SliceGeotextPower(true, pattern, quake);
    }
    if (print.Get(ITEM_GEOTEXT_SIGMAV) != 0) {
        if (word) {
            c.SliceGeotextSigmavWord(true, pattern, quake);
            c.SliceGeotextSigmavLoadWord(true, pattern, quake);
        } else {
            c.SliceGeotextSigmav(true, pattern, quake);
            c.SliceGeotextSigmavLoad(true, pattern, quake);
        }
    }
}

// The texts of one row of the circle table: number, X, Y, radius, resisting, driving, Fs.
struct CircleRow {
    std::wstring text[7];
};

CircleRow MakeCircleRow(const CRepPoint& circle, int number, int pattern, int state, int fsDigits) {
    CircleRow row;
    // The number is the circle's 1-based position in the full list, not its row on the page.
    row.text[0] = IntToStr(number);
    row.text[1] = DoubleToStr(circle.centre.x, 3);
    row.text[2] = DoubleToStr(circle.centre.y, 3);
    row.text[3] = DoubleToStr(circle.radius[pattern], 3);
    row.text[4] = DoubleToStr(circle.values[CRepPoint::VALUE_R][pattern][state], 2);
    row.text[5] = DoubleToStr(circle.values[CRepPoint::VALUE_T][pattern][state], 2);
    // The table lists the values as calculated; only the minimum is rounded by the rules.
    row.text[6] = DoubleToStr(circle.values[CRepPoint::VALUE_FS][pattern][state], fsDigits);
    return row;
}

}  // namespace

void CCase::CalcPrint(int side, int state, int pattern) {
    if (m_pInsAll == nullptr) return;
    ResultPage page;
    if (!PreparePage(*this, side, state, pattern, page)) return;
    CInsAll3& engine = *m_pInsAll;
    const CRefPrint& print = m_pPrintReg->m_RefPrint;

    // Only the first chapter of the document starts without a new page. The flag is shared with
    // the other chapter printers.
    if (m_bChapterPrinted)
        engine.SetReturn();
    else
        m_bChapterPrinted = true;
    // Only the first result page gets common block 0, and its spacer uses block 3 instead of 0;
    // the pending flag is cleared right after.
    const bool heading = m_bResultHeadPending;
    if (heading) engine.SetPage(kCommonForm, 1, L"0");
    SetPrintStr(0, page.title);
    engine.SetPage(kSpacerForm, 1, heading ? L"3" : L"0");
    engine.SetPage(kCommonForm, 1, L"1");
    m_bResultHeadPending = false;
    // Item value 1 adds figure block 13. The list later stops only on value 0, so other values
    // print the list without this block.
    if (print.Get(ITEM_CIRCLE_LIST) == 1) engine.SetPage(kFigureForm, 1, L"13");
    engine.SetPage(kFigureForm, 1, L"14");
    SetGraphNameExtent(&engine, L"堤体形状図_", GetResultLabel(page.standard, side, state, pattern));

    if (page.minimum != nullptr) {
        const CRepPoint& m = *page.minimum;
        // Must run before slots 119 and 120 are written, since it supplies their values.
        RebuildSlices(*this, side, state, pattern, page);
        // Slot 0 held the title for block 1. It now holds the state text for block 2, and the
        // title goes back into it before the list.
        SetPrintStr(0, StateText(page, state));
        SetPrintStr(113, DoubleToStr(m.centre.x, 3));
        SetPrintStr(114, DoubleToStr(m.centre.y, 3));
        SetPrintStr(115, DoubleToStr(m.radius[pattern], 3));
        SetPrintStr(116, DoubleToStr(m.values[CRepPoint::VALUE_R][pattern][state], 2));
        SetPrintStr(117, DoubleToStr(m.values[CRepPoint::VALUE_T][pattern][state], 2));
        SetPrintStr(118, DoubleToStr(page.minFs, page.fsDigits));
        SetPrintStr(119, DoubleToStr(page.slipLength, 3));
        SetPrintStr(120, DoubleToStr(page.area, 2));
        engine.SetPage(kCommonForm, 1, L"2");
        GeotextChecks(*this, side, state, pattern, page, false);
    }

    if (print.Get(ITEM_CIRCLE_LIST) == 0) return;
    SetPrintStr(0, page.title);
    engine.SetReturn();
    // The list starts a new page with blocks 3, 7 and 4. Block 7 and block 4 are repeated after
    // every page break.
    for (const wchar_t* block : {L"3", L"7", L"4"})
        engine.SetPage(kCommonForm, 1, block);
    int onPage = 0;
    // The first page holds 45 rows and later pages 46. For example, 100 circles fill 45, then 46,
    // then 9.
    int limit = kPaperRowsFirst;
    bool printed = false;
    for (int i = 0; i < page.count; ++i) {
        const CRepPoint& circle = *page.list->GetAt(i);
        // The list is sorted with the circles without results last: the table ends there.
        if (!HasValues(circle, pattern, state)) break;
        // A full page is closed with block 6. Then come a return, spacer block 0 and the headings
        // again.
        if (onPage == limit) {
            engine.SetPage(kCommonForm, 1, L"6");
            engine.SetReturn();
            engine.SetPage(kSpacerForm, 1, L"0");
            engine.SetPage(kCommonForm, 1, L"7");
            engine.SetPage(kCommonForm, 1, L"4");
            onPage = 0;
            limit = kPaperRowsLater;
        }
        const CircleRow row = MakeCircleRow(circle, i + 1, pattern, state, page.fsDigits);
        // Slot 120 held the area for block 2, which is already placed, so the rows can reuse it.
        const int slots[7] = {1, 120, 121, 122, 123, 124, 125};
        for (int k = 0; k < 7; ++k)
            SetPrintStr(slots[k], row.text[k]);
        engine.SetPage(kCommonForm, 1, L"5");
        ++onPage;
        printed = true;
    }
    // Block 6 closes the table only if at least one row was printed.
    if (printed) engine.SetPage(kCommonForm, 1, L"6");
}

void CCase::CalcWord(int side, int state, int pattern) {
    T_Word* word = GetWord();
    if (word == nullptr) return;
    ResultPage page;
    if (!PreparePage(*this, side, state, pattern, page)) return;
    const CRefPrint& print = m_pPrintReg->m_RefPrint;

    if (m_bChapterPrinted)
        word->OutputBlock(T_Word::kPageBreak);
    else
        m_bChapterPrinted = true;
    // The pending flag is shared with CalcPrint, so only the first result page of either back end
    // gets the heading block.
    if (m_bResultHeadPending) word->OutputBlock(L"Ｑｕｏｒ＿３");
    word->SetText(L"組み合わせ", page.title);
    word->OutputBlock(L"Ｑｕｏｒ＿３＿１");
    m_bResultHeadPending = false;
    if (print.Get(ITEM_CIRCLE_LIST) == 1) word->OutputBlock(L"Ｑｕｏｒ＿３＿３Ａ");
    // The picture's label and figure slot both come from pattern, side and state.
    word->SetPicture(GetCaseLabel(side, state, pattern), TakeFigure(GetCaseFigureSlot(pattern, side, state)));
    // The block name is built from GetFullWidthNumber of the pattern, then of side and state
    // joined with no separator.
    word->OutputBlock(L"Ｑｕｏｒ＿３＿Ｒ" + GetFullWidthNumber(pattern) + L"＿" + GetFullWidthNumber(side) +
                      GetFullWidthNumber(state));

    if (page.minimum != nullptr) {
        const CRepPoint& m = *page.minimum;
        RebuildSlices(*this, side, state, pattern, page);
        word->SetText(L"時", StateText(page, state));
        word->SetText(L"Ｘ", DoubleToStr(m.centre.x, 3));
        word->SetText(L"Ｙ", DoubleToStr(m.centre.y, 3));
        word->SetText(L"Ｒ", DoubleToStr(m.radius[pattern], 3));
        word->SetText(L"抵抗力", DoubleToStr(m.values[CRepPoint::VALUE_R][pattern][state], 2));
        word->SetText(L"滑動力", DoubleToStr(m.values[CRepPoint::VALUE_T][pattern][state], 2));
        word->SetText(L"安全率", DoubleToStr(page.minFs, page.fsDigits));
        word->SetText(L"すべり面長", DoubleToStr(page.slipLength, 3));
        word->SetText(L"面積", DoubleToStr(page.area, 2));
        word->OutputBlock(L"Ｑｕｏｒ＿３＿２");
        GeotextChecks(*this, side, state, pattern, page, true);
    }

    if (print.Get(ITEM_CIRCLE_LIST) == 0) return;
    word->SetText(L"ケース", page.title);
    word->OutputBlock(T_Word::kPageBreak);
    word->OutputBlock(L"Ｑｕｏｒ＿３＿３Ｂ");
    word->OutputBlock(L"Ｑｕｏｒ＿３＿３＿０");
    const wchar_t* const fields[7] = {L"番号", L"Ｘ", L"Ｙ", L"半径", L"抵抗力", L"滑動力", L"安全率"};
    int row = 0;
    // Unlike paper, this loop does not stop at circles without results. Every circle in the list
    // gets a row.
    for (int i = 0; i < page.count; ++i) {
        // A full table is closed, a page break is written, and the table heading block is repeated
        // before the "all" reset.
        if (row == kWordRows) {
            word->OutputBlock(L"Ｑｕｏｒ＿３＿３＿１");
            word->OutputBlock(T_Word::kPageBreak);
            word->OutputBlock(L"Ｑｕｏｒ＿３＿３＿０");
            word->SetTableText(L"all", -1, L"");
            row = 0;
        }
        const CircleRow texts = MakeCircleRow(*page.list->GetAt(i), i + 1, pattern, state, page.fsDigits);
        for (int k = 0; k < 7; ++k)
            word->SetTableText(fields[k], row, texts.text[k]);
        ++row;
    }
    // PreparePage guarantees a count of at least 1, so at least one row comes before this closing
    // block.
    word->OutputBlock(L"Ｑｕｏｒ＿３＿３＿１");
    word->SetTableText(L"all", -1, L"");
}
