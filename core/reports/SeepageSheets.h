#pragma once
// The seepage-line sheets of the calculation report: what every body type's sheet shares (the
// pattern it prints, the rules that skip it, the chapter heading and page protocol, the point
// list of a seepage line and the point-list sheet) for paper and Word.
#include <functional>
#include <string>
#include <vector>

#include "core/geometry/CDPolyString.h"

class CALCPATTERN;
class CCase;
class CPrmCalc;
class T_Word;

// Paper forms of the sheets.
namespace seepage_form {
inline const wchar_t* const kCommon = L"4_浸潤線計算書_共通.gfm";
inline const wchar_t* const kUniform = L"4_浸潤線計算書_均一型.gfm";
inline const wchar_t* const kSlope = L"4_浸潤線計算書_傾斜遮水ゾーン型.gfm";
inline const wchar_t* const kBasin = L"4_浸潤線計算書_防災調節池.gfm";
inline const wchar_t* const kDetailed = L"4_浸潤線の算定_任意形状時.gfm";
inline const wchar_t* const kCoatFace = L"4_浸潤線計算書_表面遮水壁型.gfm";
inline const wchar_t* const kFillDam = L"4_浸潤線計算書_フィルダム.gfm";
inline const wchar_t* const kCenter = L"4_浸潤線計算書_中心遮水ゾーン型.gfm";
inline const wchar_t* const kSheetStudy = L"8_ベントナイトシートの検討1.gfm";
inline const wchar_t* const kResult = L"3_計算結果_共通.gfm";
inline const wchar_t* const kGyokan = L"Gyokan.gfm";
}  // namespace seepage_form

// Construction values of a pattern's record, by their place in the record.
enum SeepageValue {
    SV_L1 = 0,
    SV_L2 = 1,
    SV_B1 = 2,
    SV_B2 = 3,
    SV_Y0 = 4,
    SV_Q = 5,
    SV_SB = 6,
    SV_SC = 7,
    SV_H = 8,
    SV_H1 = 9,
    SV_SH2 = 10,
    SV_TH1 = 11,
    SV_TH2 = 12,
    SV_ALPHA = 13,
    SV_C = 14,
    SV_A = 15,
    SV_DA = 16,
    SV_YC = 17,
    SV_K1 = 18,
    SV_K2 = 19,
};
enum SeepagePoint {
    SP_A = 0,
    SP_A0 = 1,
    SP_B = 2,
    SP_B2 = 3,
    SP_C = 4,
    SP_C0 = 5,
    SP_D = 6,
    SP_E = 7,
    SP_P = 8,
    SP_Q = 9,
    SP_R = 10
};

// What a sheet shows of a pattern whose line was constructed or entered.
enum class SeepageBody { PointList, Construction, Drawdown, Nothing };

// One pattern of a sheet: its row in the snapshot standard's set, the row's record and a copy of
// its seepage line.
struct CSeepageSheet {
    CCase& c;
    int standard = 0;
    int pattern = 0;
    const CALCPATTERN* row = nullptr;
    CDPolyString line;
    int mode = 0;  // seepage-line mode after the construction-recorded test
    std::wstring name;

    CSeepageSheet(CCase& owner, int index);
    // The skip rules: false when the sheet prints nothing. emptyRows: the empty-reservoir and
    // liquefaction rules apply (not to the surface-wall sheet).
    bool Prepare(bool emptyRows, bool bentonite);
    bool IsDrawdownRow() const;
    // By the mode and the row: the entered line, the construction, the drawdown line or nothing.
    SeepageBody Body() const;
    double Value(int i) const;
    CDPoint Point(int i) const;
    int TerrainModel() const;
};

// "1:" gradients: the run per unit rise of p1 p2; undefined for a level line.
double GetGradientN(CDPoint p1, CDPoint p2);
std::wstring Num3(double v);
std::wstring Num2(double v);
// cm/s into m/s, in exponent form.
std::wstring Permeability(double v);

// a + b; undefined when either is.
double SumValues(double a, double b);

// One value of a sheet: its paper slot, its Word field and its text.
struct SeepageCell {
    int slot;
    const wchar_t* field;
    std::wstring text;
};
// A point's x and y in slot and slot + 1.
std::vector<SeepageCell> PointCells(int slot, const wchar_t* fx, const wchar_t* fy, const CDPoint& p);
void SetSlots(CCase& c, const std::vector<SeepageCell>& cells);
void SetFields(T_Word& word, const std::vector<SeepageCell>& cells);

// ---- the page and heading protocol ----
// The first output of a sheet: true when the chapter heading is to be printed now (the page is
// broken first when the report already has a page, and the heading flag is cleared by the
// caller through EndHeading); false after the page was broken for a sheet without heading.
bool BeginSheetPaper(CCase& c, bool pageBreak = true);
bool BeginSheetWord(CCase& c, bool pageBreak = true);
// The same for a sheet about to write its body: the drawdown page brings its own page break.
bool BeginSheetWord(CSeepageSheet& s);
void EndHeading(CCase& c);

// Pieces of the headings.
void SetKeyPointsPaper(CCase& c);
void SetKeyPointsWord(CCase& c, T_Word& word);
void DesignStandardPaper(CCase& c, int standard);
void DesignStandardWord(T_Word& word, int standard);
// The homogeneous body's method of the seepage line under its heading "4.1".
void UniformPreamblePaper(CCase& c, int standard);
void UniformPreambleWord(T_Word& word, int standard);
// A zoned sheet whose permeability ratio makes the body homogeneous: the note that says so and
// the homogeneous method, under the zoned sheet's own "4.1" heading.
void UniformContinuationPaper(CCase& c, int standard);
void UniformContinuationWord(T_Word& word, int standard);
// The four corners a, b, c, d of the impermeable zone of the detailed section: slots 10-17, fields
// ａＸ, ａＹ ... ｄＹ.
void SetZonePointsPaper(CCase& c);
void SetZonePointsWord(CCase& c, T_Word& word);
// Both permeabilities are given and the outer one is less than ten times the inner one.
bool IsUniformRatio(double inner, double outer);
// The snapshot's calculation conditions with the lines of every pattern built again from the
// snapshot's body and terrain, on a copy: printing never changes the case.
CPrmCalc RebuildSnapshotLines(const CCase& c, double a, double b);

// ---- point lists ----
struct CPointListForm {
    const wchar_t* twoHeaderForm;
    const wchar_t* twoHeader;
    const wchar_t* oneHeaderForm;
    const wchar_t* oneHeader;
    const wchar_t* twoRowForm;
    const wchar_t* twoRow;
    const wchar_t* oneRowForm;
    const wchar_t* oneRow;
    const wchar_t* closeTwoForm;
    const wchar_t* closeTwo;
    const wchar_t* closeTwoAtEndForm;
    const wchar_t* closeTwoAtEnd;
    const wchar_t* pageEndForm;
    const wchar_t* pageEnd;
};
extern const CPointListForm kPointListCommon;
extern const CPointListForm kPointListUniform;
extern const CPointListForm kPointListSlope;
extern const CPointListForm kPointListCenter;

// Paper slots of a point-list row: left number, x, y, text; the right row four further on. They
// are apart from the construction values so that no row overwrites what a sheet prints.
enum { SLOT_LIST_LEFT = 170, SLOT_LIST_RIGHT = 175 };

void PrintPointList(CCase& c, const CDPolyString& line, const CPointListForm& form, int firstLimit,
                    int threshold, int laterLimit = 48);
// firstThreshold: the threshold at the first page break (-1: the threshold).
void WritePointList(T_Word& word, const CDPolyString& line, int firstLimit, int threshold,
                    int laterLimit = 48, int firstThreshold = -1);

// The sheet of a line the user entered: its figure and its points.
void PrintPointListSheet(CSeepageSheet& s, bool spacer);
void WritePointListSheet(CSeepageSheet& s, T_Word& word, bool spacer);

// What follows a sheet's heading, by the body of its pattern: the sheet of an entered line, or
// what the body type prints of a constructed or a drawdown line; nothing else.
void SheetBody(SeepageBody body, const std::function<void()>& pointList,
               const std::function<void()>& construction, const std::function<void()>& drawdown);

// The drawdown page of a sheet in Word: its title block, the figure and the point list.
void WriteDrawdownPage(CSeepageSheet& s, T_Word& word, const wchar_t* title, int threshold);

// The figure of the pattern.
void PrintSeepageFigure(CSeepageSheet& s);
void WriteSeepageFigure(CSeepageSheet& s, T_Word& word);

// ---- the uniform construction, shared by the uniform, bentonite and zoned sheets ----
// The values and blocks of the basic-parabola construction of a record, up to the figure.
// The page of the basic-parabola construction of a record: its values, the figure, the page
// break and the title of the point list. noCorrection: a central core's construction that ended
// without the correction at point C; the angle is followed by the central sheet's note instead of
// the correction (Word then goes on with the list title, without the figure).
void PrintUniformPage(CSeepageSheet& s, const CALCPATTERN& row, bool noCorrection = false);
void WriteUniformPage(CSeepageSheet& s, T_Word& word, const CALCPATTERN& row, bool noCorrection = false);
// d = 0.3 L1 + L2 of a basic-parabola record; undefined when a length is.
double ParabolaD(const CALCPATTERN& row);
// The water depth, d, the lengths and the points A, A0, B, B2, E of a basic-parabola record
// (slots 200-213).
std::vector<SeepageCell> UniformFirstCells(const CALCPATTERN& row);
// Whether the corrected line really passes point C.
std::wstring PointCNote(const CSeepageSheet& s, const CDPoint& pointC);

// ---- the flow through an inclined zone, shared by the inclined-zone and bentonite sheets ----
// Heights, widths, angles and the points P, R, Q of the arc (slots 130-142).
std::vector<SeepageCell> ZoneArcCells(const CSeepageSheet& s, int angleDecimals);
// The flow through the zone and the parabola behind it (slots 150-157).
std::vector<SeepageCell> ZoneFlowCells(const CSeepageSheet& s);
