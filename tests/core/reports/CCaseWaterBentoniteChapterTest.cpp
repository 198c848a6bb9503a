// The seepage-line sheet of the bentonite-sheet body: the study of the sheet in the chapter
// heading with its coordinate table, the virtual-zone construction, the homogeneous treatment by
// the permeability ratio, the drawdown page, on paper and in Word.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/core/reports/SeepageSheetFixture.h"
#include "tests/core/seepage/SoakSections.h"

namespace ccasewaterbentonitechaptertest {

using namespace seepage_test;

const std::wstring kStudy = L"8_ベントナイトシートの検討1.gfm";
const std::wstring kDet = L"4_浸潤線の算定_任意形状時.gfm";
const std::wstring kGyo = L"Gyokan.gfm";

// A detailed section of the sheet type, kr = 2e-4 and kv = 1e-5 cm/s (ratio 20: the virtual
// zone), the sheet's dimensions and factor records worked out below.
struct BentoniteCase : SeepageCase {
    explicit BentoniteCase(int sheetPoints = 10) : SeepageCase(0, CPrmDam::TYPE_SHEET) {
        CPrmResult& r = c.m_PrmResult;
        r.m_Reference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
        r.m_Soil.m_dK2 = 2e-4;
        r.m_Soil.m_dKgEq = 1e-5;
        double* v = r.m_Dam.m_Sheet.dVal;
        v[0] = 30.0;    // body width L
        v[1] = 0.0064;  // Dg, 6.4 mm
        v[2] = 5.0;     // embedment length
        v[3] = 1.5;     // embedment depth
        v[4] = 2.0;
        v[5] = 1.0;
        v[6] = 1.8;
        v[7] = 2.5;
        CPrmSection& section = c.m_PrmSection;
        section.m_ZonePoints.AddNew(10.0, 2.0);  // a
        section.m_ZonePoints.AddNew(16.0, 6.0);  // b: 1:1.5
        for (int k = 0; k < 4; ++k)
            section.m_KeyPoints.AddNew(k, 1.0);
        Sheet(sheetPoints);
        for (int p = 0; p < 5; ++p) {
            CALCPATTERN* row = Row(p);
            row->m_dKf = 1e-3;
            PRINTPATTERN& print = row->m_Print;
            print.m_dValue[SV_Q] = 2.5e-4;
            print.m_dValue[SV_K1] = 1e-5;
            print.m_dValue[SV_K2] = 2e-4;
            print.m_dValue[SV_TH1] = 26.567;
            tagSHEETFACTOR& f = row->m_Factor;
            f.m_dS = 1.30103;
            f.m_nFormula = 0;
            f.m_dYf = 0.25;
            f.m_dBd = 3.0;
            f.m_dR = 1.2;
            f.m_dQf = 1.23e-7;
            f.m_dKL = 2e-3;
            f.m_dKavg = 4e-3;
            f.m_dHc = 1.5;
        }
    }
    void Sheet(int n) {
        c.m_PrmSection.m_SheetLine.Init();
        for (int i = 0; i < n; ++i)
            c.m_PrmSection.m_SheetLine.AddNew(10.0 + i, 2.0 + 0.5 * i);
    }
};

// Rows of the coordinate table on each page (paper: between page breaks; Word: between breaks).
std::vector<int> RowsPerPage(const Blocks& blocks, const std::wstring& row, const std::wstring& pageBreak,
                             const std::wstring& end) {
    std::vector<int> counts{0};
    for (const std::wstring& b : blocks) {
        if (b == end) break;
        if (b == pageBreak)
            counts.push_back(0);
        else if (b == row)
            ++counts.back();
    }
    counts.erase(std::remove(counts.begin(), counts.end(), 0), counts.end());
    return counts;
}

TEST(WaterBentoniteSheet, StudyHeadingAndVirtualZoneOnPaper) {
    BentoniteCase k;
    k.StartPaper();
    k.c.WaterBentonitePrint(1);
    k.CheckPaper();
    const Blocks study =
        Join({{B(kStudy, 0), B(kGyo, 1), B(kStudy, 1)},
              Repeat(B(kStudy, 2), 9),
              {B(kStudy, 3), L"|", B(kGyo, 0), B(kStudy, 1), B(kStudy, 2), B(kStudy, 3), L"|", B(kStudy, 4),
               B(kStudy, 5), L"|", B(kGyo, 0), B(kStudy, 7), B(kStudy, 8), B(kStudy, 10), L"|"}});
    EXPECT_EQ(k.Paper(), Join({study,
                               {B(kStudy, 11), B(kStudy, 12), L"|", B(kGyo, 0), B(kStudy, 15), B(kGyo, 1),
                                B(kStudy, 13), B(kSlo, 1), B(kSlo, 4), B(kSlo, 5)},
                               Repeat(B(kSlo, 6), 10),
                               {B(kSlo, 7)}}));
    EXPECT_FALSE(k.c.m_bSeepageHeadPending);
    // The arrangement: a (10, 2) to b (16, 6) is 1:6/4; 0.0064 m is 6.4 mm.
    const auto head = k.Shown(kStudy, 0);
    EXPECT_EQ(head.at(10), L"10.000");
    EXPECT_EQ(head.at(13), L"6.000");
    EXPECT_EQ(head.at(14), L"1.500");
    EXPECT_EQ(head.at(15), L"5.000");
    EXPECT_EQ(head.at(16), L"1:2.000");
    EXPECT_EQ(head.at(18), L"1:1.800");
    EXPECT_EQ(head.at(19), L"1:1.500");
    EXPECT_EQ(head.at(21), L"6.4");
    EXPECT_EQ(head.at(22), L"30.000");
    // The 10th point (19, 6.5) opens the second page.
    const auto tenth = k.Shown(kStudy, 2, 9);
    EXPECT_EQ(tenth.at(180), L"10");
    EXPECT_EQ(tenth.at(181), L"19.000");
    EXPECT_EQ(tenth.at(182), L"6.500");
    // The zone: the fixture's points P (8, 16), R (10, 20), Q (9, 18); hc equal to the depth.
    const auto zone = k.Shown(kStudy, 11);
    EXPECT_EQ(zone.at(143), L"常時満水位の浸潤線");
    EXPECT_EQ(zone.at(134), L"26.57");
    EXPECT_EQ(zone.at(136), L"8.000");
    EXPECT_EQ(zone.at(139), L"20.000");
    EXPECT_EQ(zone.at(141), L"18.000");
    EXPECT_EQ(zone.at(147), L"30.000");
    EXPECT_EQ(zone.at(168), L"");
    // cm/s into m/s: q 2.5e-4 → 2.500E-6, k1 1e-5 → 1.000E-7; qf stays as it is.
    const auto flow = k.Shown(kStudy, 12);
    EXPECT_EQ(flow.at(151), L"2.500E-6");
    EXPECT_EQ(flow.at(152), L"2.000E-6");
    EXPECT_EQ(flow.at(154), L"1.000E-7");
    EXPECT_EQ(flow.at(155), L"6.000");  // D = (6, 12)
    EXPECT_EQ(flow.at(157), L"0.500");
    const auto factor = k.Shown(kStudy, 15);
    EXPECT_EQ(factor.at(158), L"(0.057s+0.431)");
    EXPECT_EQ(factor.at(159), L"2-s");
    EXPECT_EQ(factor.at(166), L"1.3010");
    EXPECT_EQ(factor.at(162), L"1.230E-7");
    EXPECT_EQ(factor.at(163), L"1.000E-5");
    EXPECT_EQ(factor.at(164), L"4.000E-5");
    EXPECT_EQ(factor.at(165), L"2.000E-5");
    EXPECT_NE(k.engine.Dump().find(L"figure: 浸潤線_1"), std::wstring::npos);
}

TEST(WaterBentoniteSheet, EffectiveDepthNoteAndOptions) {
    // hc below the embedment depth gets the note; join option 1 and length-EF method 1 choose
    // the other blocks, the case's own options in the heading and the snapshot's in the body.
    BentoniteCase k(3);
    k.Row(1)->m_Factor.m_dHc = 1.2;
    k.c.m_PrmCalc.m_nSheetJoin = 1;
    k.c.m_PrmCalc.m_nEFOption = 1;
    k.c.m_PrmResult.m_Calc.m_nSheetJoin = 0;
    k.StartPaper();
    k.c.WaterBentonitePrint(1);
    const Blocks b = k.Paper();
    EXPECT_NE(std::find(b.begin(), b.end(), B(kStudy, 6)), b.end());
    EXPECT_NE(std::find(b.begin(), b.end(), B(kStudy, 9)), b.end());
    EXPECT_NE(std::find(b.begin(), b.end(), B(kStudy, 13)), b.end());
    EXPECT_EQ(std::find(b.begin(), b.end(), B(kStudy, 5)), b.end());
    EXPECT_EQ(std::find(b.begin(), b.end(), B(kStudy, 8)), b.end());
    EXPECT_EQ(k.Shown(kStudy, 11).at(168), L"※Hw/2＜根入れ深さ → hc=Hw/2");
    // Length-EF method 2 prints neither note.
    BentoniteCase other(3);
    other.c.m_PrmCalc.m_nEFOption = 2;
    other.StartPaper();
    other.c.WaterBentonitePrint(1);
    const Blocks o = other.Paper();
    EXPECT_EQ(std::find(o.begin(), o.end(), B(kStudy, 8)), o.end());
    EXPECT_EQ(std::find(o.begin(), o.end(), B(kStudy, 9)), o.end());
}

// Where the bentonite curve stood above the reservoir on the sheet, the line kept the level up to
// where the curve falls to it: the join of either option is followed by a sentence that says so,
// on the two free lines of the paper block and after the option's sentence in Word. A join on
// the sheet (Z shape) or below the surface at the sheet (vertical drop) adds nothing.
TEST(WaterBentoniteSheet, TheJoinSaysWhenTheLevelWasKept) {
    const std::wstring first =
        L"ただし本ケースでは、シートと水面の交点でベントナイト曲線が水位より高いため、";
    const std::wstring second = L"浸潤線は曲線が水位まで下がる点まで水位の高さを保ち、そこで曲線に接続する。";
    const struct {
        const char* what;
        int option;
        CDPoint join;  // the sheet runs from (0, 0) to (20, 20); the level is 10 m, met at x = 10
        bool held;
    } cases[] = {
        {"kept level, along the sheet", 0, CDPoint(14.0, 10.0), true},
        {"kept level, vertical drop", 1, CDPoint(12.5, 10.0), true},
        {"joined on the sheet", 0, CDPoint(8.0, 8.0), false},
        {"dropped at the sheet", 1, CDPoint(10.0, 8.5), false},
        {"no join", 0, CDPoint(), false},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        BentoniteCase k(3);
        CPrmResult& r = k.c.m_PrmResult;
        r.m_Dam.m_Line[CPrmDam::LINE_SHEET].AddNew(0.0, 0.0);
        r.m_Dam.m_Line[CPrmDam::LINE_SHEET].AddNew(20.0, 20.0);
        r.m_Calc.m_nSheetJoin = t.option;
        k.Row(1)->m_SheetCurve.startPoint = t.join;
        k.StartPaper();
        k.c.WaterBentonitePrint(1);
        const auto join = k.Shown(kStudy, t.option == 0 ? 13 : 14);
        EXPECT_EQ(join.at(169), t.held ? first : L"");
        EXPECT_EQ(join.at(179), t.held ? second : L"");
        k.StartWord();
        k.c.WaterBentoniteWord(1);
        const auto fields =
            k.Fields(t.option == 0 ? L"Ｂｅｎｔｏｎｉｔｅ＿１＿１３" : L"Ｂｅｎｔｏｎｉｔｅ＿１＿１４");
        EXPECT_EQ(fields.at(L"水位保持"), t.held ? first + second : L"");
    }
}

TEST(WaterBentoniteSheet, CoordinateTablePagesByNineAndFortyOnPaper) {
    const std::vector<std::pair<int, std::vector<int>>> cases = {
        {9, {9}}, {10, {9, 1}}, {49, {9, 40}}, {50, {9, 40, 1}}};
    for (const auto& [n, pages] : cases) {
        BentoniteCase k(n);
        k.StartPaper();
        k.c.WaterBentonitePrint(1);
        k.CheckPaper();
        EXPECT_EQ(RowsPerPage(k.Paper(), B(kStudy, 2), L"|", B(kStudy, 4)), pages) << n;
    }
}

TEST(WaterBentoniteSheet, CoordinateTablePagesByNineAndThirtySixInWord) {
    const std::vector<std::pair<int, std::vector<int>>> cases = {
        {9, {9}}, {10, {9, 1}}, {45, {9, 36}}, {46, {9, 36, 1}}};
    for (const auto& [n, pages] : cases) {
        BentoniteCase k(n);
        k.StartWord();
        k.c.WaterBentoniteWord(1);
        const Blocks names = k.word->Names();
        EXPECT_EQ(RowsPerPage(names, L"Ｂｅｎｔｏｎｉｔｅ＿１＿２", L"ＳｅｔＲｅｔｕｒｎ",
                              L"Ｂｅｎｔｏｎｉｔｅ＿１＿４"),
                  pages)
            << n;
        // The header follows every break of the table.
        const int headers =
            static_cast<int>(std::count(names.begin(), names.end(), L"Ｂｅｎｔｏｎｉｔｅ＿１＿１"));
        EXPECT_EQ(headers, static_cast<int>(pages.size())) << n;
    }
}

TEST(WaterBentoniteSheet, VirtualZoneInWordWithItsListThreshold) {
    // 80 points: the first page holds 22 pairs; 36 remain, at least the first page's limit 23,
    // so the second page takes the two-column header (with 48 it would not).
    BentoniteCase k(2);
    k.Line(1, 80);
    k.c.m_bChapterPrinted = true;
    k.StartWord();
    k.c.WaterBentoniteWord(1);
    const Blocks names = k.word->Names();
    const Blocks heading = {
        L"ＳｅｔＲｅｔｕｒｎ",           L"Ｂｅｎｔｏｎｉｔｅ＿１＿０", L"Ｇｙｏｋａｎ＿１",
        L"Ｂｅｎｔｏｎｉｔｅ＿１＿１",   L"Ｂｅｎｔｏｎｉｔｅ＿１＿２", L"Ｂｅｎｔｏｎｉｔｅ＿１＿２",
        L"ＳｅｔＲｅｔｕｒｎ",           L"Ｂｅｎｔｏｎｉｔｅ＿１＿４", L"Ｂｅｎｔｏｎｉｔｅ＿１＿５",
        L"ＳｅｔＲｅｔｕｒｎ",           L"Ｂｅｎｔｏｎｉｔｅ＿１＿７", L"Ｂｅｎｔｏｎｉｔｅ＿１＿８",
        L"Ｂｅｎｔｏｎｉｔｅ＿１＿１０", L"ＳｅｔＲｅｔｕｒｎ"};
    const Blocks body = {L"Ｂｅｎｔｏｎｉｔｅ＿１＿１１",
                         L"Ｇｙｏｋａｎ＿１",
                         L"Ｂｅｎｔｏｎｉｔｅ＿１＿１２",
                         L"ＳｅｔＲｅｔｕｒｎ",
                         L"Ｂｅｎｔｏｎｉｔｅ＿１＿１２Ａ",
                         L"Ｇｙｏｋａｎ＿１",
                         L"Ｂｅｎｔｏｎｉｔｅ＿１＿１３",
                         L"Ｇｙｏｋａｎ＿１",
                         L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿Ｐ１",
                         L"Ｇｙｏｋａｎ＿２",
                         L"Ｑｕｏｒ＿５＿３"};
    EXPECT_EQ(names, Join({heading,
                           body,
                           {L"Ｑｕｏｒ＿５＿３＿２"},
                           Repeat(L"Ｑｕｏｒ＿５＿３＿２＿２", 22),
                           {L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿５＿３＿２"},
                           Repeat(L"Ｑｕｏｒ＿５＿３＿１＿２", 36)}));
    const auto zone = k.Fields(L"Ｂｅｎｔｏｎｉｔｅ＿１＿１２Ａ");
    EXPECT_EQ(zone.at(L"ケース名"), L"常時満水位");
    EXPECT_EQ(zone.at(L"ｋｓ"), L"1.3010");
    EXPECT_EQ(zone.at(L"ｋｆ"), L"1.000E-5");
    EXPECT_EQ(zone.at(L"面勾配"), L"1:1.500");
    EXPECT_EQ(zone.at(L"ｑ"), L"2.500E-6");
    // The sheet line's rows and the list's rows share no field with the construction values.
    EXPECT_EQ(k.Fields(L"Ｂｅｎｔｏｎｉｔｅ＿１＿２", 1).at(L"Ｎｏ"), L"2");
    EXPECT_EQ(k.Fields(L"Ｑｕｏｒ＿５＿３＿２＿２").at(L"番号２"), L"23");
}

TEST(WaterBentoniteSheet, PermeabilityRatioDecidesTheUniformTreatment) {
    struct Case {
        double kv;
        bool uniform;
    };
    // kr = 2e-4: kv 4e-5 is ratio 5, kv 1e-5 ratio 20, kv undefined never uniform.
    for (const Case& t : {Case{4e-5, true}, Case{1e-5, false}, Case{UNDEF_VALUE, false}}) {
        BentoniteCase k(3);
        k.c.m_PrmResult.m_Soil.m_dKgEq = t.kv;
        k.StartPaper();
        k.c.WaterBentonitePrint(1);
        k.c.WaterBentonitePrint(3);  // the drawdown row keeps its page at any ratio
        k.CheckPaper();
        const Blocks b = k.Paper();
        const Blocks tail = {B(kDet, 1), L"|", B(kUni, 1), B(kUni, 2), L"|"};
        EXPECT_EQ(std::search(b.begin(), b.end(), tail.begin(), tail.end()) != b.end(), t.uniform) << t.kv;
        EXPECT_EQ(std::find(b.begin(), b.end(), B(kUni, 3)) != b.end(), t.uniform) << t.kv;
        EXPECT_EQ(std::find(b.begin(), b.end(), B(kStudy, 11)) != b.end(), !t.uniform) << t.kv;
        const Blocks drawdown = {L"|", B(kSlo, 8), B(kSlo, 1), B(kSlo, 9), B(kSlo, 5)};
        EXPECT_NE(std::search(b.begin(), b.end(), drawdown.begin(), drawdown.end()), b.end()) << t.kv;
        // Word: the tail and the uniform page.
        BentoniteCase w(3);
        w.c.m_PrmResult.m_Soil.m_dKgEq = t.kv;
        w.StartWord();
        w.c.WaterBentoniteWord(1);
        const Blocks names = w.word->Names();
        const Blocks wordTail = {L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿４任意形状２", L"ＳｅｔＲｅｔｕｒｎ",
                                 L"Ｑｕｏｒ＿４＿１",   L"ＳｅｔＲｅｔｕｒｎ",     L"Ｑｕｏｒ＿４＿２"};
        EXPECT_EQ(std::search(names.begin(), names.end(), wordTail.begin(), wordTail.end()) != names.end(),
                  t.uniform)
            << t.kv;
    }
}

TEST(WaterBentoniteSheet, SimpleModelHasNoStudyAndEnteredLinesPrintTheirPoints) {
    BentoniteCase k(3);
    k.c.m_PrmResult.m_Reference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
    k.Row(2)->m_nAutoLine = 0;
    k.StartPaper();
    k.c.WaterBentonitePrint(0);  // empty reservoir: nothing
    k.c.WaterBentonitePrint(2);
    k.CheckPaper();
    const Blocks b = k.Paper();
    // The report's first page: the heading's page break has nothing to break.
    EXPECT_EQ(Blocks(b.begin(), b.begin() + 4), (Blocks{B(kGyo, 0), B(kRes, 8), B(kSlo, 1), B(kRes, 9)}));
    EXPECT_EQ(k.Shown(kRes, 8).at(143), L"(設計洪水位)");
    // A record of the sheet construction is tested by its own values and point A.
    BentoniteCase none(3);
    none.Row(1)->m_Print.InitPoint();
    none.StartWord();
    none.c.WaterBentoniteWord(1);
    const Blocks names = none.word->Names();
    EXPECT_NE(std::find(names.begin(), names.end(), L"Ｑｕｏｒ＿３＿５"), names.end());
}

TEST(WaterBentoniteSheet, EveryWordBlockIsInTheTemplate) {
    std::set<std::wstring> names;
    for (double kv : {4e-5, 1e-5}) {
        for (int join : {0, 1}) {
            for (int ef : {0, 1}) {
                BentoniteCase k(12);
                k.c.m_PrmResult.m_Soil.m_dKgEq = kv;
                k.c.m_PrmCalc.m_nSheetJoin = join;
                k.c.m_PrmResult.m_Calc.m_nSheetJoin = join;
                k.c.m_PrmCalc.m_nEFOption = ef;
                k.Row(2)->m_nAutoLine = 0;
                k.StartWord();
                for (int p = 0; p < 5; ++p)
                    k.c.WaterBentoniteWord(p);
                const Blocks run = k.word->Names();
                names.insert(run.begin(), run.end());
            }
        }
    }
    EXPECT_EQ(MissingQuorBlocks(names), std::vector<std::wstring>{});
    EXPECT_EQ(names.count(L"Ｂｅｎｔｏｎｉｔｅ＿１＿１４"), 1u);
    EXPECT_EQ(names.count(L"Ｑｕｏｒ＿４＿５"), 1u);
}

// The section of the seepage tests (face 1:0.5, toe (39, 0)) with the sheet's virtual zone and
// the sheet itself, kr = 1e-4 and kv = 2e-5 cm/s (ratio 5), every pattern at 8 m.
void SetSheet(SoakSection& s) {
    s.dam.m_nType = CPrmDam::TYPE_SHEET;
    CDPoly& z = s.dam.m_Line[CPrmDam::LINE_ZONE];
    for (const auto& p :
         {CDPoint(30, 9), CDPoint(31.5, 9), CDPoint(18, 0), CDPoint(16, -1), CDPoint(12, 0), CDPoint(30, 9)})
        z.AddNew(p.x, p.y);
    s.dam.m_Zone.Bd2 = 6.0;
    CDPoly& sheet = s.dam.m_Line[CPrmDam::LINE_SHEET];
    sheet.AddNew(12.0, 0.0);
    sheet.AddNew(25.0, 6.5);
    sheet.AddNew(30.0, 9.0);
    s.dam.m_Sheet.dVal[0] = 20.0;
    s.dam.m_Sheet.dVal[3] = 2.0;
    for (int i = 0; i < 5; ++i)
        s.calc.GetPattern(0, i)->m_dKf = 1e-6;
}

TEST(WaterBentoniteSheet, UniformTreatmentRebuildsACopyAndLeavesTheCaseAsItWas) {
    const SoakRounding off(0);
    SoakSection section(0.5);
    SetSheet(section);
    BuiltCase k(section, 2e-5, 1e-4);
    k.c.m_PrmResult.m_Reference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
    k.c.m_PrmSection.m_SheetLine.Copy(&section.dam.m_Line[CPrmDam::LINE_SHEET], true);
    const std::vector<uint8_t> before = k.Stored();
    k.PrintAll(&CCase::WaterBentonitePrint, &CCase::WaterBentoniteWord);
    EXPECT_TRUE(k.Stored() == before) << "printing changed the case";
    EXPECT_EQ(k.c.m_PrmCalc.GetSoakLine(0, 2)->GetSize(), 0);
    // The homogeneous construction of the section at 8 m (face 1:0.5, toe (39, 0)): l1 = 16,
    // l2 = 13, d = 0.3 l1 + l2 = 17.8, h = 8, y0 = √(d² + h²) − d = 1.715, α = atan 2 = 63.43°.
    const auto first = k.Shown(kUni, 3);
    EXPECT_EQ(first.at(200), L"8.000");
    EXPECT_EQ(first.at(201), L"17.800");
    EXPECT_EQ(first.at(202), L"16.000");
    EXPECT_EQ(first.at(203), L"13.000");
    const auto angle = k.Shown(kUni, 4);
    EXPECT_EQ(angle.at(214), L"63.43");
    EXPECT_EQ(angle.at(215), L"1.715");
    EXPECT_EQ(k.Fields(L"Ｑｕｏｒ＿４＿２＿１").at(L"ｙ０"), L"1.715");
}

}  // namespace ccasewaterbentonitechaptertest
