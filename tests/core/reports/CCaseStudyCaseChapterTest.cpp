// The study cases with the liquefaction row, the permeability of every case of a sheet body and
// the surcharge loads, on paper and in Word.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "tests/core/reports/ChapterTestSupport.h"

namespace ccasestudycasechaptertest {

using chapter_test::ChapterRun;
using chapter_test::Placed;
using chapter_test::Shown;
using Names = std::vector<std::wstring>;
using Slots = std::map<int, std::wstring>;

// Each prefix names a template and is completed by a block index after the '#', so S + L"6" is
// block 6 of the study-case template; Placed lists these names in the order they were put on the
// page.
const std::wstring S = L"1_5_検討ケース.gfm#";
const std::wstring P = L"1_6_透水係数.gfm#";
const std::wstring L7 = L"1_7_上載荷重.gfm#";

// Standard 0: pattern 0 (empty, normal only, upstream), 1 (both states, both slopes), 2 left out,
// 3 (earthquake only, downstream), 4 the liquefaction case.
void Patterns(CCase& c, bool liquid) {
    // Only standard 0 is filled, and the body stays uniform; the sheet-body test switches the type
    // afterwards to get the per-case permeability table.
    c.m_PrmResult.m_Reference.m_nStandard = 0;
    c.m_PrmResult.m_Dam.m_nType = CPrmDam::TYPE_UNIFORM;
    struct Row {
        double level;
        int normal, quake, share, strength, up, down;
        double fsN, fsQ, kf;
    };
    // Columns follow Row: level, normal, quake, share, strength, up, down, fsN, fsQ, kf. An
    // undefined level prints as 空虚, strength 0 as 有効応力 and 1 as 全応力. Pattern 2 has neither state,
    // so it gets no case row. Quake 2 on pattern 4 makes it the liquefaction case; with liquid
    // false it has no state either.
    const Row rows[5] = {{UNDEF_VALUE, 1, 0, 0, 0, 1, 0, 1.2, 1.0, 1e-4},
                         {12.3456, 1, 1, 50, 1, 1, 1, 1.3, 1.15, 2e-4},
                         {13, 0, 0, 100, 0, 0, 0, 1.2, 1.0, 3e-4},
                         {11, 0, 1, 100, 0, 0, 1, UNDEF_VALUE, 1.0, 4e-4},
                         {12, 0, liquid ? 2 : 0, 100, 0, 1, 1, 1.2, 1.0, 5e-4}};
    for (int i = 0; i < 5; ++i) {
        // The dereference expects GetPattern to return a pattern for each of indices 0 to 4 of
        // standard 0.
        CALCPATTERN& p = *c.m_PrmResult.m_Calc.GetPattern(0, i);
        p.m_dWaterLevel = rows[i].level;
        p.m_nNormal = rows[i].normal;
        p.m_nQuake = rows[i].quake;
        p.m_nQuakeRate = rows[i].share;
        p.m_nStrength = rows[i].strength;
        p.m_nUpper = rows[i].up;
        p.m_nLower = rows[i].down;
        p.m_dFsNormal = rows[i].fsN;
        p.m_dFsQuake = rows[i].fsQ;
        p.m_dKf = rows[i].kf;
    }
}

TEST(StudyCaseChapter, RowsAndTheLiquefactionTable) {
    ChapterRun run;
    Patterns(run.c, true);
    // The argument is the page line already reached; at 10 the heading, the three case rows and
    // the liquefaction table all fit without a break.
    run.c.Antei2Print(10);
    // Blocks: heading 4, header 5, one row 6 for each of patterns 0, 1 and 3, closing 7, a Gyokan
    // spacer, then 8 for the liquefaction case, which gets no ordinary row.
    EXPECT_EQ(Placed(run.engine),
              (Names{S + L"4", S + L"5", S + L"6", S + L"6", S + L"6", S + L"7", L"Gyokan.gfm#1", S + L"8"}));
    // Shown takes an index into the placed list, so 2 is the first case row (pattern 0). Slot 95
    // shows a dash because that pattern has no earthquake state.
    EXPECT_EQ(Shown(run.engine, 2), (Slots{{90, L"完成直後"},
                                           {91, L"空虚"},
                                           {92, L"1.20"},
                                           {93, L"0"},
                                           {94, L"有効応力"},
                                           {95, L"-  "},
                                           {96, L"上流側"}}));
    // 12.3456 is printed to three decimals as 12.346; up and down both set give 上流/下流側.
    EXPECT_EQ(Shown(run.engine, 3), (Slots{{90, L"常時満水位"},
                                           {91, L"12.346"},
                                           {92, L"1.30"},
                                           {93, L"50"},
                                           {94, L"全応力"},
                                           {95, L"1.15"},
                                           {96, L"上流/下流側"}}));
    // Pattern 3 is earthquake only and its normal safety factor is undefined, so slot 92 carries
    // the dash instead of a number.
    EXPECT_EQ(Shown(run.engine, 4).at(92), L"-  ");  // earthquake only
    EXPECT_EQ(Shown(run.engine, 4).at(96), L"下流側");
    EXPECT_EQ(Shown(run.engine, 7).at(90), L"液状化時");
    EXPECT_TRUE(run.engine.GetErrors().empty());

    // Word mirrors the paper order, but nothing there matches the closing block 7. Blocks are
    // indexed like Names, so blocks[2] is again pattern 0.
    run.c.Antei2Word(10);
    EXPECT_EQ(run.word->Names(), (Names{L"Ｑｕｏｒ＿１＿５", L"Ｑｕｏｒ＿１＿５＿１", L"Ｑｕｏｒ＿１＿５＿２",
                                        L"Ｑｕｏｒ＿１＿５＿２", L"Ｑｕｏｒ＿１＿５＿２", L"Ｇｙｏｋａｎ＿１",
                                        L"Ｑｕｏｒ＿１＿５＿Ｌｉｑｕｉｄ"}));
    EXPECT_EQ(run.word->blocks[2].fields.at(L"水位"), L"空虚");
    EXPECT_EQ(run.word->blocks[3].fields.at(L"計算斜面"), L"上流/下流側");
    chapter_test::ExpectBlocksFilled(run.word->blocks);
}

TEST(StudyCaseChapter, OnlyTheLiquefactionCaseOrNoneAtAll) {
    ChapterRun run;
    Patterns(run.c, true);
    // Only pattern 4 keeps a state, and that state is liquefaction, so the heading is followed
    // straight by the liquefaction table, with no header, rows or spacer.
    for (int i = 0; i < 4; ++i) {
        run.c.m_PrmResult.m_Calc.GetPattern(0, i)->m_nNormal = 0;
        run.c.m_PrmResult.m_Calc.GetPattern(0, i)->m_nQuake = 0;
    }
    run.c.Antei2Print(0);
    EXPECT_EQ(Placed(run.engine), (Names{S + L"4", S + L"8"}));
    run.c.Antei2Word(0);
    EXPECT_EQ(run.word->Names(), (Names{L"Ｑｕｏｒ＿１＿５", L"Ｑｕｏｒ＿１＿５＿Ｌｉｑｕｉｄ"}));

    ChapterRun none;
    // With liquid false, pattern 4 has no state either, so no pattern is selected and the whole
    // section is omitted on paper and in Word.
    Patterns(none.c, false);
    for (int i = 0; i < 4; ++i) {
        none.c.m_PrmResult.m_Calc.GetPattern(0, i)->m_nNormal = 0;
        none.c.m_PrmResult.m_Calc.GetPattern(0, i)->m_nQuake = 0;
    }
    none.c.Antei2Print(0);
    EXPECT_TRUE(Placed(none.engine).empty());
    none.c.Antei2Word(0);
    EXPECT_TRUE(none.word->Names().empty());
}

TEST(StudyCaseChapter, PageBreaksOfTheTable) {
    // 33 + 5 cases exceed 37: the table starts a page.
    ChapterRun run;
    Patterns(run.c, true);
    run.engine.SetPage(L"Gyokan.gfm", 1, L"3");
    run.c.Antei2Print(33);
    // The "--" page break comes before heading 4, so the whole table moves to the new page.
    EXPECT_EQ(Placed(run.engine), (Names{L"Gyokan.gfm#3", L"--", S + L"4", S + L"5", S + L"6", S + L"6",
                                         S + L"6", S + L"7", L"Gyokan.gfm#1", S + L"8"}));
    // 32 + 5 fits; the heading takes 35 and the rows 38, so the liquefaction table closes the
    // old page and starts a new one.
    ChapterRun late;
    Patterns(late.c, true);
    late.engine.SetPage(L"Gyokan.gfm", 1, L"3");
    late.c.Antei2Print(32);
    EXPECT_EQ(Placed(late.engine), (Names{L"Gyokan.gfm#3", S + L"4", S + L"5", S + L"6", S + L"6", S + L"6",
                                          S + L"7", L"--", L"Gyokan.gfm#0", L"Gyokan.gfm#1", S + L"8"}));
    // Both breaks in the list come from the chapter's own line counting; the engine is expected to
    // report no safety break.
    EXPECT_EQ(late.engine.GetSafetyBreaks(), 0);
    // Word breaks above 41: 35 + 3 for the heading, three rows to 41, and the liquefaction row
    // (+3, counted before the test) breaks.
    late.c.Antei2Word(35);
    EXPECT_EQ(late.word->Names(),
              (Names{L"Ｑｕｏｒ＿１＿５", L"Ｑｕｏｒ＿１＿５＿１", L"Ｑｕｏｒ＿１＿５＿２",
                     L"Ｑｕｏｒ＿１＿５＿２", L"Ｑｕｏｒ＿１＿５＿２", L"ＳｅｔＲｅｔｕｒｎ",
                     L"Ｇｙｏｋａｎ＿１", L"Ｑｕｏｒ＿１＿５＿Ｌｉｑｕｉｄ"}));
}

TEST(StudyCaseChapter, PermeabilityOfEveryCaseOfASheetBody) {
    // Each body is run with and without the liquefaction case, because pattern 4's permeability
    // row depends on it.
    for (bool liquid : {true, false}) {
        ChapterRun run;
        Patterns(run.c, liquid);
        run.c.m_PrmResult.m_Dam.m_nType = CPrmDam::TYPE_SHEET;
        run.c.Antei2Print(0);
        const Names placed = Placed(run.engine);
        const auto at = std::find(placed.begin(), placed.end(), P + L"7");
        ASSERT_NE(at, placed.end());
        // Pattern 2 was left out of the cases but has its permeability; pattern 4 only with its row.
        Names rows(static_cast<size_t>(liquid ? 5 : 4), P + L"8");
        rows.insert(rows.begin(), P + L"7");
        rows.push_back(P + L"9");
        // Names(at, ...) slices the placed list from block 7: the header, 4 or 5 rows of block 8,
        // then the closing block 9.
        EXPECT_EQ(Names(at, at + static_cast<std::ptrdiff_t>(rows.size())), rows) << liquid;
        const size_t first = static_cast<size_t>(at - placed.begin()) + 1;
        // first is the index of the first row, so first + 2 is pattern 2. Its level 13 is named
        // 設計洪水位 and its kf of 3e-4 prints as 3.000E-4.
        EXPECT_EQ(Shown(run.engine, first + 2), (Slots{{64, L"設計洪水位"}, {65, L"3.000E-4"}}));
        run.c.Antei2Word(0);
        const Names names = run.word->Names();
        // Word repeats one row block per pattern, so the count matches the paper rows.
        EXPECT_EQ(std::count(names.begin(), names.end(), L"Ｑｕｏｒ＿１＿６＿Ｋ＿５"), liquid ? 5 : 4);
        chapter_test::ExpectBlocksFilled(run.word->blocks);
    }
}

TEST(StudyCaseChapter, SurchargeLoadsKeepTheirNumbers) {
    for (bool liquid : {true, false}) {
        ChapterRun run;
        Patterns(run.c, liquid);
        // Loads 0 and 2 are put in use and load 1 is left unused, to show that the gap keeps each
        // load's own number.
        tagLOAD* loads = run.c.m_PrmResult.m_Load.m_Load;
        for (int k : {0, 2}) {
            loads[k].use = 1;
            loads[k].x1 = 10 + k;
            loads[k].x2 = 20.5;
            loads[k].q = 9.8;
            loads[k].seismic = k == 0 ? 1 : 0;
        }
        // This clears case 1 for load 2 only; the × at slot 101 in its second row and ケース１ in Word
        // come from it.
        loads[2].pattern0[1] = 0;
        run.c.Antei2Print(0);
        const Names placed = Placed(run.engine);
        const auto at = std::find(placed.begin(), placed.end(), L7 + L"0");
        ASSERT_NE(at, placed.end());
        // After blocks 0, 1 and 5, each load in use takes a pair: 2 for its values and 6 for its
        // case marks. The section ends with 3 and 7.
        EXPECT_EQ(Names(at, placed.end()), (Names{L7 + L"0", L7 + L"1", L7 + L"5", L7 + L"2", L7 + L"6",
                                                  L7 + L"2", L7 + L"6", L7 + L"3", L7 + L"7"}));
        // at + 3 skips blocks 0, 1 and 5 and lands on load 0's value row.
        const size_t row1 = static_cast<size_t>(at - placed.begin()) + 3;
        // The liquefaction column shows ○ only when pattern 4 is the liquefaction case and －
        // otherwise.
        const std::wstring liq = liquid ? L"○" : L"－";
        EXPECT_EQ(
            Shown(run.engine, row1),
            (Slots{{80, L"1"}, {81, L"10.000"}, {82, L"20.500"}, {83, L"9.800"}, {84, L"○"}, {85, L"○"}}));
        EXPECT_EQ(Shown(run.engine, row1 + 1),
                  (Slots{{100, L"○"}, {101, L"○"}, {102, L"○"}, {103, L"○"}, {104, liq}}));
        // Load 2 is numbered 3 (index + 1), not 2. Its slot 85 flips to × because only load 0 is
        // seismic.
        EXPECT_EQ(Shown(run.engine, row1 + 2).at(80), L"3");
        EXPECT_EQ(Shown(run.engine, row1 + 2).at(85), L"×");
        EXPECT_EQ(Shown(run.engine, row1 + 3).at(101), L"×");
        EXPECT_EQ(run.engine.GetSafetyBreaks(), 0);

        run.c.Antei2Word(0);
        const CWordBlockRecord& table = run.word->blocks.back();
        EXPECT_EQ(table.name, L"Ｑｕｏｒ＿１＿７＿１");
        // Word's table is keyed by column name and row index, and rows 0 and 1 carry numbers 1 and
        // 3.
        EXPECT_EQ(table.rows.at(L"番号"), (std::map<int32_t, std::wstring>{{0, L"1"}, {1, L"3"}}));
        EXPECT_EQ(table.rows.at(L"ケース４").at(0), liq);
        EXPECT_EQ(table.rows.at(L"ケース１").at(1), L"×");
        const Names names = run.word->Names();
        // Gyokan_3 is expected third from the end, before the load section's last two blocks.
        EXPECT_EQ(names[names.size() - 3], L"Ｇｙｏｋａｎ＿３");
        chapter_test::ExpectBlocksFilled(run.word->blocks);
    }
    // No load in use: no section at all.
    ChapterRun run;
    Patterns(run.c, true);
    run.c.Antei2Print(0);
    const Names placed = Placed(run.engine);
    EXPECT_EQ(std::find(placed.begin(), placed.end(), L7 + L"0"), placed.end());
}

// The section headings of the soil constants, permeabilities, study cases and loads read 1.4 to
// 1.7 in the order they print, on paper and in Word (the permeabilities print before the cases).
TEST(StudyCaseChapter, SectionsAreNumberedInTheOrderTheyPrint) {
    ChapterRun run;
    Patterns(run.c, true);
    // The sheet body and one load in use make all four sections print, so each of 1.4 to 1.7 has a
    // heading.
    run.c.m_PrmResult.m_Dam.m_nType = CPrmDam::TYPE_SHEET;
    run.c.m_PrmResult.m_Load.m_Load[0].use = 1;
    run.c.SoilPrint();
    // The pattern takes one digit after "1." followed by a space, so only lines that begin with a
    // section number are collected.
    const std::wregex section(L"^(1\\.[0-9]) .*");
    Names paper;
    for (const std::wstring& line : chapter_test::PageLines(run.engine)) {
        std::wsmatch m;
        if (std::regex_match(line, m, section)) paper.push_back(m[1]);
    }
    EXPECT_EQ(paper, (Names{L"1.4", L"1.5", L"1.6", L"1.7"}));

    run.c.SoilWord();
    const std::wregex heading(L"^(1\\.[0-9]) .*");
    Names word;
    for (const std::wstring& name : run.word->Names()) {
        // Word output keeps only block names, so the headings are read from each block's template
        // text, line by line.
        const std::wstring text = chapter_test::TemplateBlockText(name);
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find(L'\n', start);
            // A last line with no newline is still taken up to the end of the text.
            if (end == std::wstring::npos) end = text.size();
            const std::wstring line = text.substr(start, end - start);
            std::wsmatch m;
            if (std::regex_match(line, m, heading)) word.push_back(m[1]);
            start = end + 1;
        }
    }
    EXPECT_EQ(word, (Names{L"1.4", L"1.5", L"1.6", L"1.7"}));
}

}  // namespace ccasestudycasechaptertest
