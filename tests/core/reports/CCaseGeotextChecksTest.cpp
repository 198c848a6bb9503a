// The geotextile checks of a results page: the tensile-force check (safety factor with the sheets,
// force and Tr tables) and the vertical-stress checks (σv and surcharge tables of the anchorages).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/results/SlipSearch.h"
#include "core/stability/CCalcDriver.h"
#include "core/stability/CGeotext.h"
#include "core/stability/CSliceList.h"
#include "tests/core/reports/ResultChapterFixture.h"
#include "tests/core/results/SearchReferenceCase.h"

namespace ccasegeotextcheckstest {

using Lines = std::vector<std::wstring>;

// ---- tensile-force check, on hand-made results ----

struct PowerCheck : ResultChapterFixture {
    CRepPoint circle;
    void SetUp() override {
        ResultChapterFixture::SetUp();
        CPrmResult& r = c.m_PrmResult;
        CALCPATTERN& p = *r.m_Calc.GetPattern(0, 1);
        p.m_nNormal = 1;
        p.m_nQuake = 1;
        p.m_dFsNormal = 1.2;
        p.m_dFsQuake = 1.0;
        p.m_nStrength = 0;
        r.m_Geotext.m_nCalc = 1;
        r.m_Geotext.m_Result[0].m_dTr = 12.346;
        circle.values[CRepPoint::VALUE_R_PLAIN][1][0] = 120.004;
        circle.values[CRepPoint::VALUE_T_PLAIN][1][0] = 110.5;
        circle.values[CRepPoint::VALUE_FS][1][0] = 1.1994;
        c.m_pGeotextCircle = &circle;
        c.m_PrmGeotext.m_nStrengthSource = 1;  // the sheets' own c and φ
    }
    CGeotext* AddSheet(bool inUse) {
        CGeotextHaitiAreaArray& areas = c.m_PrmResult.m_Geotext.m_Areas;
        CGeotext* sheet = areas.AddGeotext(0, areas.GetAt(0)->m_Geotexts.GetSize());
        sheet->m_nUse = inUse ? 1 : 0;
        return sheet;
    }
    CGeotext* CrossedSheet() {
        CGeotext* s = AddSheet(true);
        s->m_Element.m_strGrade = L"GT-80";
        s->m_StartPoint = CDPoint(10.0, 6.25);
        s->m_EndPoint = CDPoint(30.0, 6.25);
        s->m_CrossPoint = CDPoint(14.0, 6.25);
        s->m_dLength = 20.0;
        s->m_dC = 5.0;
        s->m_dPhi = 30.0;
        s->m_dTheta = 35.5;
        s->m_dPhiCross = 25.0;
        tagRESULTGEOTEXT& res = s->m_Result[0];
        res.m_dAnchorage = 16.0;
        res.m_dSigmaV = 55.125;
        res.m_dPullOut = 40.5;
        res.m_dTA = 30.0;
        res.m_dTavail = 30.0;
        res.m_dTr = 12.346;
        return s;
    }
    std::wstring Power(int state = 0) {
        return Paper([this, state] { c.SliceGeotextPower(true, 1, state != 0); });
    }
    static const CWordBlockRecord& Block(const CRecordingWord& word, const std::wstring& name, int nth = 0) {
        for (const CWordBlockRecord& b : word.blocks)
            if (b.name == name && nth-- == 0) return b;
        throw std::out_of_range("no block");
    }
};

TEST_F(PowerCheck, VerdictJudgesTheRoundedFsWhileTheUnroundedIsShown) {
    CRounding& rules = c.m_PrmResult.m_Rounding;
    rules.m_nEnableRound = 1;
    rules.m_nRoundTypeFs = CRounding::ROUND_UP;
    rules.m_nDigitFs = 3;
    const std::wstring dump = Power();
    EXPECT_EQ(DumpLines(dump, {L"    2: ", L"    3: ", L"    4: ", L"    5: ", L"    11: ", L"    12: ",
                               L"    13: ", L"    14: ", L"    93: "}),
              (Lines{L"    93: 対策工を考慮した安全率 (常時)", L"    2: 120.00", L"    3: 110.50",
                     L"    4: 12.35", L"    5: 1.199", L"    5: 1.199", L"    11: ≧", L"    12: 1.200",
                     L"    13: OK", L"    14: いる。", L"    93: 計算結果一覧 (常時)"}));
    EXPECT_TRUE(c.m_bSlicePagePrinted);

    // Without the rules 1.1994 falls short of 1.2.
    rules.m_nEnableRound = 0;
    c.m_bSlicePagePrinted = false;
    EXPECT_EQ(DumpLines(Power(), {L"    11: ", L"    13: ", L"    14: "}),
              (Lines{L"    11: ＜", L"    13: OUT", L"    14: いない。"}));
    CRecordingWord& word = Word();
    c.SliceGeotextPowerWord(true, 1, false);
    const CWordBlockRecord& fs = Block(word, L"ＧｅｏｔｅｘｔＯｐ３＿０");
    EXPECT_EQ(fs.fields.at(L"Ｆｓ"), L"1.199");
    EXPECT_EQ(fs.fields.at(L"判定"), L"OUT");
    EXPECT_EQ(word.blocks.front().name, L"ＳｅｔＲｅｔｕｒｎ");  // after the paper's page

    // An undefined Fs: empty, and no verdict at all.
    circle.values[CRepPoint::VALUE_FS][1][0] = UNDEF_VALUE;
    CRecordingWord& again = Word();
    c.SliceGeotextPowerWord(true, 1, false);
    const CWordBlockRecord& none = Block(again, L"ＧｅｏｔｅｘｔＯｐ３＿０");
    EXPECT_EQ(none.fields.at(L"Ｆｓ"), L"");
    EXPECT_EQ(none.fields.count(L"判定"), 0u);
    EXPECT_EQ(none.fields.count(L"不等号"), 0u);
}

TEST_F(PowerCheck, RowsOfSheetsNotInUseCrossedAndNotCrossed) {
    AddSheet(false);
    CrossedSheet();
    CGeotext* apart = AddSheet(true);
    apart->m_Element.m_strGrade = L"GT-60";
    apart->m_StartPoint = CDPoint(10.0, 3.5);
    apart->m_dLength = 12.0;
    apart->m_Element.m_dTA = 25.0;
    apart->m_dC = 4.0;
    apart->m_dPhi = 28.0;
    CGeotext* shortOne = CrossedSheet();  // crossed without anchorage
    shortOne->m_Result[0].m_dAnchorage = 0.0;
    shortOne->m_Result[0].m_dSigmaV = UNDEF_VALUE;

    const std::wstring dump = Power();
    // Force table rows: slots 41-51 of block 8.
    auto rows = [&dump](const wchar_t* block, int first, int last) {
        std::vector<Lines> out;
        const Lines lines = DumpLines(dump, {block, L"    "});
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find(block) == std::wstring::npos) continue;
            Lines row;
            for (size_t j = i + 1; j < lines.size() && lines[j].rfind(L"    ", 0) == 0; ++j) {
                const int slot = std::stoi(lines[j].substr(4));
                if (slot >= first && slot <= last) row.push_back(lines[j].substr(4));
            }
            out.push_back(row);
        }
        return out;
    };
    const std::vector<Lines> force = rows(L"#8 ", 41, 51);
    ASSERT_EQ(force.size(), 4u);
    EXPECT_EQ(force[0], (Lines{L"41: 1"}));
    EXPECT_EQ(force[1],
              (Lines{L"41: 2", L"42: GT-80", L"43: 6.250", L"44: 20.00", L"45: 16.000", L"46: 55.125",
                     L"47: 30.0", L"48: 5.00", L"49: 40.500", L"50: 30.000", L"51: 30.000"}));
    EXPECT_EQ(force[2], (Lines{L"41: 3", L"42: GT-60", L"43: 3.500", L"44: 12.00", L"45: -  ", L"46: -   ",
                               L"47: 28.0", L"48: 4.00", L"49: -   ", L"50: 25.000", L"51: -   "}));
    EXPECT_EQ(force[3][5], L"46: -");
    // Tr table rows: with the angle factor (the switch's first choice) the formula is shown.
    const std::vector<Lines> tr = rows(L"#12 ", 52, 59);
    ASSERT_EQ(tr.size(), 4u);
    EXPECT_EQ(tr[0], (Lines{L"52: 1"}));
    EXPECT_EQ(tr[1], (Lines{L"52: 2", L"53: GT-80", L"54: 30.000", L"55: 35.50", L"56: 25.0", L"57: 0.466308",
                            L"58: 12.35", L"59: ×(cosθ＋sinθ･tanφ)"}));
    EXPECT_EQ(tr[2], (Lines{L"52: 3", L"53: GT-60", L"54: -   ", L"55: -   ", L"56: -   ", L"57: -   ",
                            L"58: -   ", L"59: ×(cosθ＋sinθ･tanφ)"}));
    // Tr = Tavail: no angles on any row of a sheet in use.
    c.m_PrmResult.m_Geotext.m_nTrFormula = 1;
    c.m_bSlicePagePrinted = false;
    CRecordingWord& word = Word();
    c.SliceGeotextPowerWord(true, 1, false);
    const CWordBlockRecord& crossedRow = Block(word, L"ＧｅｏｔｅｘｔＯｐ２＿ＤＡＴＡ＿１２", 1);
    EXPECT_EQ(crossedRow.fields.at(L"θ"), L"-  ");
    EXPECT_EQ(crossedRow.fields.at(L"ＦＴａｎ"), L"-  ");
    EXPECT_EQ(crossedRow.fields.at(L"Ｔｒ"), L"12.35");
    EXPECT_EQ(crossedRow.fields.at(L"Ｔｓｉｋｉ"), L"");
    // Word sets every field of a row for each row: a sheet not in use shows nothing of the row
    // before it.
    const CWordBlockRecord& apartRow = Block(word, L"ＧｅｏｔｅｘｔＯｐ２＿ＤＡＴＡ＿８", 2);
    EXPECT_EQ(apartRow.fields.at(L"Ｌｅ"), L"-   ");
    EXPECT_EQ(apartRow.fields.at(L"ＴＡ"), L"25.000");
    c.m_PrmResult.m_Geotext.m_Areas.GetAt(0)->m_Geotexts.GetAt(2)->m_nUse = 0;
    CRecordingWord& off = Word();
    c.SliceGeotextPowerWord(true, 1, false);
    const CWordBlockRecord& offRow = Block(off, L"ＧｅｏｔｅｘｔＯｐ２＿ＤＡＴＡ＿８", 2);
    EXPECT_EQ(offRow.fields.at(L"Ｎｏ"), L"3");
    EXPECT_EQ(offRow.fields.at(L"Ｓｖｉ"), L"");
    EXPECT_EQ(offRow.fields.at(L"ＴＡ"), L"");
    c.m_PrmResult.m_Geotext.m_nTrFormula = 0;
    CRecordingWord& formula = Word();
    c.SliceGeotextPowerWord(true, 1, false);
    EXPECT_EQ(Block(formula, L"ＧｅｏｔｅｘｔＯｐ２＿ＤＡＴＡ＿１２", 2).fields.at(L"Ｔｓｉｋｉ"), L"");
}

TEST_F(PowerCheck, PagingOfTheForceTable) {
    // 24 sheets fill the paper's first page to line 41; the 25th starts a page. On page 2 the
    // legend's line under the force table, which the counters do not count, is a whole line.
    for (int i = 0; i < 25; ++i)
        AddSheet(false);
    const std::wstring dump = Power();
    const Lines marks = DumpLines(dump, {L"page ", L"#13 ", L"    41: 25", L"    41: 24"});
    EXPECT_EQ(marks,
              (Lines{L"page 1 portrait", L"    41: 24", L"  7_ジオテキスタイルの検討2.gfm#13 y=220.00 h=0.00",
                     L"page 2 portrait", L"    41: 25", L"  7_ジオテキスタイルの検討2.gfm#13 y=242.50 h=0.00",
                     L"page 3 portrait"}));
    EXPECT_NE(dump.find(L"safety breaks 0\n"), std::wstring::npos);

    // Word: 22 sheets bring the counter to exactly 51 after the formulas: a spacer, no break.
    auto wordAfterFormula = [this](int sheets) {
        c.m_PrmResult.m_Geotext.Init();
        for (int i = 0; i < sheets; ++i)
            AddSheet(false);
        c.m_bSlicePagePrinted = false;
        CRecordingWord& word = Word();
        c.SliceGeotextPowerWord(true, 1, false);
        const Lines names = word.Names();
        for (size_t i = 0; i + 1 < names.size(); ++i)
            if (names[i] == L"ＧｅｏｔｅｘｔＯｐ２＿１０") return names[i + 1];
        return std::wstring();
    };
    EXPECT_EQ(wordAfterFormula(22), L"Ｇｙｏｋａｎ＿２");
    EXPECT_EQ(wordAfterFormula(21), L"ＳｅｔＲｅｔｕｒｎ");
    EXPECT_EQ(wordAfterFormula(10), L"Ｇｙｏｋａｎ＿３");
}

// Where each table starts a page again: paper 41 lines a page, Word 50.
TEST_F(PowerCheck, BothTablesContinueOnANewPageWhereThePageIsFull) {
    for (int i = 0; i < 40; ++i)
        AddSheet(false);
    // Paper: the force table's head ends on line 17, so rows 1-24 fill the first page. Rows 25-40
    // end on line 19 of the next, the foot and the formulas bring it to 28 and the Tr table's head
    // to 30: its rows 1-11 fill that page.
    std::vector<std::wstring> breaks;
    int page = 0;
    int lastPage[2] = {0, 0};
    const Lines lines = DumpLines(Power(), {L"page ", L"    41: ", L"    52: "});
    for (const std::wstring& line : lines) {
        if (line.rfind(L"page ", 0) == 0) {
            ++page;
            continue;
        }
        const int table = line.find(L"    52: ") == 0 ? 1 : 0;
        if (lastPage[table] != 0 && lastPage[table] != page)
            breaks.push_back((table == 0 ? L"force " : L"Tr ") + line.substr(8));
        lastPage[table] = page;
    }
    EXPECT_EQ(breaks, (Lines{L"force 25", L"Tr 12"}));

    // Word: the force table's head ends on line 18, rows 1-32 fill the page and rows 33-40 follow
    // the head on the next to line 12; the foot and the formulas bring it to 23, the spacer to 24
    // and the Tr table's head to 27: its rows 1-23 fill that page.
    CRecordingWord& word = Word();
    c.m_bSlicePagePrinted = false;
    c.SliceGeotextPowerWord(true, 1, false);
    Lines wordBreaks;
    bool broke = false;
    for (const CWordBlockRecord& b : word.blocks) {
        if (b.name == T_Word::kPageBreak) broke = true;
        const bool force = b.name == L"ＧｅｏｔｅｘｔＯｐ２＿ＤＡＴＡ＿８";
        if (!force && b.name != L"ＧｅｏｔｅｘｔＯｐ２＿ＤＡＴＡ＿１２") continue;
        if (broke && b.fields.at(L"Ｎｏ") != L"1")
            wordBreaks.push_back((force ? L"force " : L"Tr ") + b.fields.at(L"Ｎｏ"));
        broke = false;
    }
    EXPECT_EQ(wordBreaks, (Lines{L"force 33", L"Tr 24"}));
    const Lines names = word.Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), L"ＧｅｏｔｅｘｔＯｐ２＿ＨＥＡＤ＿７"), 2);
    EXPECT_EQ(std::count(names.begin(), names.end(), L"ＧｅｏｔｅｘｔＯｐ２＿ＨＥＡＤ＿１１"), 2);
}

TEST_F(PowerCheck, NoPageForAStateThatIsNotCalculated) {
    c.m_PrmResult.m_Calc.GetPattern(0, 1)->m_nQuake = 0;
    EXPECT_EQ(Power(1), L"pages 0, safety breaks 0\n");
    EXPECT_FALSE(c.m_bSlicePagePrinted);
    EXPECT_NE(Power(0).find(L"対策工を考慮した安全率 (常時)"), std::wstring::npos);
    CRecordingWord& word = Word();
    c.SliceGeotextPowerWord(true, 1, true);
    EXPECT_TRUE(word.blocks.empty());
    c.m_pGeotextCircle = nullptr;  // no circle handed over
    c.SliceGeotextPowerWord(true, 1, false);
    EXPECT_TRUE(word.blocks.empty());
}

// ---- vertical-stress checks, on the anchorage of a searched circle ----

struct SigmaCheck : ::testing::Test {
    std::unique_ptr<CCase> c;
    CReg reg;
    CInsAll3 engine;
    CCalcDriverArray drivers;
    const CRepPoint* circle = nullptr;
    static constexpr int P = 1;

    void SetUp() override {
        SetSlipSearch(nullptr);
        c = MakeSearchReferenceCase(2, 2);
        ASSERT_TRUE(c->m_PrmResult.StartCalc());
        reg.Default();
        c->SetPrintFlag(&reg, 0, 0);
        circle = c->m_PrmResult.GetRepMesh(0)->GetSelect(P, 0);
        ASSERT_NE(circle, nullptr);
    }
    // Sheet 1 level across the slip line where it rises into the body; sheet 2 in use far above
    // everything; the anchorage of sheet 1 worked by the core and then given three slices.
    void LaySheets(int surcharge) {
        CPrmGeotext& g = c->m_PrmResult.m_Geotext;
        g.m_nCalc = 1;
        g.m_nUseAlpha = 0;
        g.m_nSurcharge = surcharge;
        const CCompoundLine& line = circle->slipLines[P];
        CGeotext* s = g.m_Areas.AddGeotext(0, 0);
        s->m_dLength = 6.0;
        s->m_Element.m_dTA = 30.0;
        s->m_Element.m_dTAq = 40.0;
        CGeotext* high = g.m_Areas.AddGeotext(0, 1);
        // Level through a point of the slip line where the line rises into the body.
        const CDPoint a = line.GetPoint(0), b = line.GetPoint(line.GetSize() - 1);
        for (double at : {0.5, 0.35, 0.65, 0.2, 0.8, 0.1, 0.9}) {
            const double x = a.x + at * (b.x - a.x);
            const CDPoint on(x, line.GetY(x, false));
            if (!on.IsValid()) continue;
            s->m_StartPoint = CDPoint(on.x - 3.0, on.y + 0.013);
            s->m_EndPoint = CDPoint(on.x + 3.0, on.y + 0.013);
            high->m_StartPoint = CDPoint(on.x - 3.0, 500.0);
            high->m_EndPoint = CDPoint(on.x + 3.0, 500.0);
            high->m_dLength = 6.0;
            g.RefreshAllGeotext(&line);
            if (s->m_CrossPoint.IsValid()) break;
        }
        ASSERT_TRUE(s->m_CrossPoint.IsValid());
        drivers.SetCalcSize(2);
        CCalcDriver driver;
        driver.SetData(&c->m_PrmResult, &line, 0, circle->centre, 0);
        ASSERT_TRUE(driver.KeisanFsGeotext(P, 0, &drivers, g));
        CSliceList* list = drivers.GetAt(0)->GetSliceList(P, 0);
        ASSERT_NE(list, nullptr);
        list->ClearSlices();
        for (int i = 0; i < 3; ++i) {
            CSlice& slice = *list->AddNewSlice();
            slice.Init();
            slice.m_dB = 1.5 + i;
            slice.m_dC = 8.0;
            slice.m_dPhi = 26.5;
            slice.m_dS = 10.0 * (i + 1);
            const int layers = i == 2 ? 2 : 1;
            for (int j = 0; j < layers; ++j) {
                CSliceDetail d;
                d.m_strStratumName = j == 0 ? L"盛土" : L"基礎地盤1";
                d.m_dH1 = 1.0 + j;
                d.m_dH2 = 1.25 + j;
                d.m_dA = 2.5;
                d.m_dGammaWDash = 18.0 - 8.0 * j;
                d.m_dWDash = 45.0;
                d.m_nUnderWater = j;
                slice.AddDetail(&d);
            }
            slice.m_dWDash = 45.0 * layers;
            if (i == 2) {
                slice.AddLoadDetail(10.0, 0.0, 35.0, 30.0, 5.0);
                slice.CalcLoadTotal();
            }
        }
        list->m_Total.m_dB = 7.5;
        list->m_Total.m_dS = 75.5;
        c->m_pGeotextDrivers = &drivers;
        c->m_pGeotextCircle = circle;
    }
    std::wstring Paper(const std::function<void()>& chapter) {
        c->SetInsAll(&engine);
        engine.SetStart(&c->m_PrintStr, QUOR_FORMS_DIR L"/");
        chapter();
        engine.SetEnd();
        const std::wstring dump = engine.Dump();
        c->SetInsAll(nullptr);
        return dump;
    }
    // The slots of the row blocks (6) and the totals (7, 4), one line each: "13=3-1 1=盛土 ...".
    static Lines Rows(const std::wstring& dump, std::initializer_list<int> slots) {
        Lines rows;
        const Lines lines = DumpLines(dump, {L"#6 ", L"#7 ", L"#4 ", L"    "});
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind(L"    ", 0) == 0) continue;
            std::wstring row;
            for (size_t j = i + 1; j < lines.size() && lines[j].rfind(L"    ", 0) == 0; ++j) {
                const int slot = std::stoi(lines[j].substr(4));
                for (int s : slots)
                    if (s == slot) row += (row.empty() ? L"" : L" ") + lines[j].substr(4);
            }
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(SigmaCheck, AnchorageRowsWithTheSurcharge) {
    ASSERT_NO_FATAL_FAILURE(LaySheets(1));
    const std::wstring dump = Paper([this] { c->SliceGeotextSigmav(true, P, false); });
    EXPECT_EQ(Rows(dump, {13, 5, 14, 15, 16, 7}),
              (Lines{L"13: 1-1 7: 45.00 5: 1.500 14: 8.00 15: 26.5 16: 10.000",
                     L"13: 2-1 7: 45.00 5: 2.500 14: 8.00 15: 26.5 16: 20.000",
                     L"13: 3-0 7: 35.00 5: 3.500 14: 8.00 15: 26.5 16: 30.000",
                     L"13: 3-1 7: 45.00 5:   14:   15:   16:  ", L"13: 3-2 7: 45.00 14:   15:   16:  ",
                     // W = 4 × 45 + 35, Le, Fp; σv = 215 / 7.5 on the closing block
                     L"7: 215.00 5: 7.500 16: 75.500", L""}));
    EXPECT_NE(dump.find(L"    21: 28.667\n"), std::wstring::npos);
    EXPECT_NE(dump.find(L"    1: (上載荷重)\n"), std::wstring::npos);
    // The second sheet is in use but not crossed: its number and the short block only.
    EXPECT_EQ(DumpLines(dump, {L"#3 ", L"    50: "}).back(), L"    50: 2");
    EXPECT_NE(dump.find(L"7_ジオテキスタイルの検討4.gfm#3 "), std::wstring::npos);
    EXPECT_TRUE(c->m_bSlicePagePrinted);

    // The surcharge table: sheet 1 only, slice 3 with its one load.
    const std::wstring loads = Paper([this] { c->SliceGeotextSigmavLoad(true, P, false); });
    EXPECT_EQ(DumpLines(loads, {L"#9", L"#10", L"#11", L"#12", L"#13", L"#15", L"    0: ", L"    4: ",
                                L"    8: ", L"    50: "}),
              (Lines{L"  7_ジオテキスタイルの検討4.gfm#9 y=32.50 h=5.00", L"    50: 1",
                     L"  7_ジオテキスタイルの検討4.gfm#10 y=37.50 h=10.00",
                     L"  7_ジオテキスタイルの検討4.gfm#13 y=47.50 h=0.00",
                     L"  7_ジオテキスタイルの検討4.gfm#13 y=47.50 h=0.00",
                     L"  7_ジオテキスタイルの検討4.gfm#11 y=47.50 h=5.00", L"    0: 3-0", L"    4: 10.00",
                     L"    8: 35.00", L"  7_ジオテキスタイルの検討4.gfm#15 y=52.50 h=0.00"}));

    CRecordingWord* word = new CRecordingWord();
    c->m_pWord = std::make_unique<CWordDriver>(std::unique_ptr<T_Word>(word));
    c->SliceGeotextSigmavWord(true, P, false);
    c->SliceGeotextSigmavLoadWord(true, P, false);
    Lines names;
    for (const CWordBlockRecord& b : word->blocks)
        if (b.name.find(L"ＤＡＴＡ") != std::wstring::npos)
            names.push_back(b.name + L" " + b.fields.at(L"ＳＩＤ"));
    EXPECT_EQ(
        names,
        (Lines{L"ＧｅｏｔｅｘｔＯｐ４＿ＤＡＴＡ＿８ＡＬＬ 1-1", L"ＧｅｏｔｅｘｔＯｐ４＿ＤＡＴＡ＿８ 2-1",
               L"ＧｅｏｔｅｘｔＯｐ４＿ＤＡＴＡ＿６ 3-0", L"ＧｅｏｔｅｘｔＯｐ４＿ＤＡＴＡ＿６ 3-1",
               L"ＧｅｏｔｅｘｔＯｐ４＿ＤＡＴＡ＿８ 3-2", L"ＧｅｏｔｅｘｔＯｐ４＿ＤＡＴＡ＿７ 3-2",
               L"ＧｅｏｔｅｘｔＯｐ４＿ＤＡＴＡ＿１３ 3-2"}));
    EXPECT_EQ(word->blocks.back().name, L"Ｇｙｏｋａｎ＿１");
}

TEST_F(SigmaCheck, WithoutTheSurchargeSwitchNoSurchargeRowAndNoTable) {
    ASSERT_NO_FATAL_FAILURE(LaySheets(0));
    const std::wstring dump = Paper([this] { c->SliceGeotextSigmav(true, P, false); });
    EXPECT_EQ(
        Rows(dump, {13, 5, 14, 15, 16, 7}),
        (Lines{L"13: 1-1 7: 45.00 5: 1.500 14: 8.00 15: 26.5 16: 10.000",
               L"13: 2-1 7: 45.00 5: 2.500 14: 8.00 15: 26.5 16: 20.000",
               L"13: 3-1 7: 45.00 5: 3.500 14: 8.00 15: 26.5 16: 30.000",
               L"13: 3-2 7: 45.00 14: 8.00 15: 26.5 16: 30.000", L"7: 180.00 5: 7.500 16: 75.500", L""}));
    EXPECT_NE(dump.find(L"    21: 24.000\n"), std::wstring::npos);
    EXPECT_TRUE(c->m_bSlicePagePrinted);
    // The loads do not count: no surcharge table.
    c->m_bSlicePagePrinted = false;
    EXPECT_EQ(Paper([this] { c->SliceGeotextSigmavLoad(true, P, false); }), L"pages 0, safety breaks 0\n");
    EXPECT_FALSE(c->m_bSlicePagePrinted);
}

TEST_F(SigmaCheck, AnAnchorageWithoutLengthHasNoStressAndAStateNotCalculatedNoPage) {
    ASSERT_NO_FATAL_FAILURE(LaySheets(0));
    CSliceList* list = drivers.GetAt(0)->GetSliceList(P, 0);
    list->m_Total.m_dB = 0.0;
    EXPECT_NE(Paper([this] { c->SliceGeotextSigmav(true, P, false); }).find(L"    21: -\n"),
              std::wstring::npos);
    c->m_PrmResult.m_Calc.GetPattern(0, P)->m_nNormal = 0;
    c->m_bSlicePagePrinted = false;
    EXPECT_EQ(Paper([this] { c->SliceGeotextSigmav(true, P, false); }), L"pages 0, safety breaks 0\n");
    EXPECT_FALSE(c->m_bSlicePagePrinted);
}

// The whole results page with the checks: the sheets worked against the minimum circle, the force
// table's σvi is the σv table's W / Le, and the pages need no break of the engine's own.
TEST_F(SigmaCheck, ResultsPageRunsTheChecksOnItsMinimumCircle) {
    ASSERT_NO_FATAL_FAILURE(LaySheets(0));
    c->m_pGeotextDrivers = nullptr;
    c->m_pGeotextCircle = nullptr;
    reg.m_RefPrint.m_nReportKind = 3;
    reg.m_RefPrint.Set(13, 0);
    reg.m_RefPrint.m_nCalcCase[CRefPrint::CalcCaseIndex(0, P, 0, 0)] = 1;
    const std::wstring dump = Paper([this] { c->CalcPrint(0, 0, P); });
    EXPECT_EQ(c->m_pGeotextDrivers, nullptr);
    EXPECT_NE(dump.find(L"対策工を考慮した安全率 (常時)"), std::wstring::npos);
    EXPECT_NE(dump.find(L"定着部における鉛直力 σv 集計表 (常時)"), std::wstring::npos);
    EXPECT_NE(dump.find(L"safety breaks 0\n"), std::wstring::npos);
    const CGeotext* sheet = c->m_PrmResult.m_Geotext.m_Areas.GetAt(0)->m_Geotexts.GetAt(0);
    ASSERT_TRUE(sheet->m_CrossPoint.IsValid());
    const std::wstring sigma = DoubleToStr(sheet->m_Result[0].m_dSigmaV, 3);
    EXPECT_NE(dump.find(L"    46: " + sigma + L"\n"), std::wstring::npos);
    EXPECT_NE(dump.find(L"    21: " + sigma + L"\n"), std::wstring::npos);
}

}  // namespace ccasegeotextcheckstest
