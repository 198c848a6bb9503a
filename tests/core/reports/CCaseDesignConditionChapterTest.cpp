// The design-conditions chapter: standards and references, seismic zone, dimensions by slope
// form, and the reservoir level of every pattern, on paper and in Word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "tests/core/reports/ChapterTestSupport.h"

namespace ccasedesignconditionchaptertest {

using chapter_test::ChapterRun;
using chapter_test::Placed;
using chapter_test::Shown;
using Names = std::vector<std::wstring>;
using Slots = std::map<int, std::wstring>;

// Prefixes of the template names. A placement name is a prefix plus the template number.
const std::wstring kCond = L"1_1_設計条件.gfm#";
const std::wstring kDims = L"1_1-3_設計条件.gfm#";

// Assigns the levels to patterns 0, 1, 2 … of the given standard, in order.
void SetLevels(CCase& c, int standard, std::initializer_list<double> levels) {
    int i = 0;
    for (double v : levels)
        c.m_PrmResult.m_Calc.GetPattern(standard, i++)->m_dWaterLevel = v;
}

// A simple-model uniform body under standard 0: H 12.5, B 4, 1:2.5 and 1:2.0, an upstream berm.
void SimpleBody(CCase& c) {
    CPrmReference& r = c.m_PrmResult.m_Reference;
    r.m_nStandard = 0;
    r.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
    r.m_nKhManual = 0;
    r.m_nQuakeZone = 1;
    r.m_dKh = 0.15;
    CPrmDam& d = c.m_PrmResult.m_Dam;
    d.m_nType = CPrmDam::TYPE_UNIFORM;
    d.m_Body.Hc = 12.5;
    d.m_Body.B = 4;
    d.m_Body.N1 = 2.5;
    d.m_Body.N2 = 2.0;
    d.m_Body.nUpStage = 2;
    d.m_Body.HF1 = 5;
    d.m_Body.HF2 = 7.5;
    d.m_Body.WF = 2;
    d.m_Body.nDownStage = 1;
    d.m_Body.HB = 12.5;
    d.m_Layer.bUp = d.m_Layer.bDown = 0;
    d.m_Block.bOn = 0;
    // Patterns 0 and 2 are left undefined to exercise both ways an undefined level is printed.
    SetLevels(c, 0, {UNDEF_VALUE, 12.3456, UNDEF_VALUE, 8, 9});
}

TEST(DesignConditionChapter, SimpleModelOfStandard0) {
    ChapterRun run;
    SimpleBody(run.c);
    run.c.AnteiPrint();
    EXPECT_TRUE(run.c.m_bChapterPrinted);
    const std::wstring shape = L"1_4_堤体形状図.gfm#";
    // The chapter has two pages. The first holds conditions #1 and #7 and the dimension blocks #1,
    // #2, #5 (slope form) and #7 (the water table of standard 0). The second holds the body shape.
    EXPECT_EQ(Placed(run.engine),
              (Names{kCond + L"1", kCond + L"7", kDims + L"1", kDims + L"2", kDims + L"5", kDims + L"7",
                     L"--", shape + L"0", shape + L"13", shape + L"1", shape + L"11"}));
    const Slots head = Shown(run.engine, 0);
    EXPECT_EQ(head.at(0), L"土地改良事業設計指針　「ため池整備」 (平成27年5月)");
    EXPECT_EQ(head.at(20), L"円形すべり面スライス法");
    EXPECT_EQ(head.at(1), L"( 中震帯地域 )");
    EXPECT_EQ(head.at(2), L"0.15");
    EXPECT_EQ(head.at(3), L"均一型");
    // Standard 0 has no second reference, so slot 16 is never set.
    EXPECT_EQ(head.count(16), 0u);
    // Placement 1 is kCond#7, which holds height and crest width to three decimals. Slopes follow
    // with two decimals.
    EXPECT_EQ(Shown(run.engine, 1), (Slots{{4, L"12.500"}, {5, L"4.000"}}));
    EXPECT_EQ(Shown(run.engine, 2), (Slots{{7, L"2.50"}, {8, L"2.00"}}));
    // The upstream berm block gets HF2, HF1 and WF in slots 7, 8 and 9, in that order.
    EXPECT_EQ(Shown(run.engine, 3), (Slots{{7, L"7.500"}, {8, L"5.000"}, {9, L"2.000"}}));
    EXPECT_EQ(Shown(run.engine, 4), (Slots{{7, L"12.500"}}));
    // Slots 6 to 10 hold patterns 0 to 4. Undefined pattern 0 prints as an empty reservoir, while
    // undefined pattern 2 prints as a dash.
    EXPECT_EQ(
        Shown(run.engine, 5),
        (Slots{{6, L"空虚"}, {7, L"12.346 (m)"}, {8, L"-    "}, {9, L"8.000 (m)"}, {10, L"9.000 (m)"}}));
    EXPECT_EQ(run.engine.GetSafetyBreaks(), 0);
    EXPECT_TRUE(run.engine.GetErrors().empty());

    // The flag is cleared so the Word run starts without the ＳｅｔＲｅｔｕｒｎ page break.
    run.c.m_bChapterPrinted = false;
    run.c.AnteiWord();
    Names expected = {L"Ｑｕｏｒ＿１＿標準",       L"Ｑｕｏｒ＿１",
                      L"Ｑｕｏｒ＿１＿０",         L"Ｑｕｏｒ＿１＿０＿１",
                      L"Ｑｕｏｒ＿１＿０＿２＿１", L"Ｑｕｏｒ＿１＿０＿３"};
    // One level row per pattern, five for standard 0.
    for (int i = 0; i < 5; ++i)
        expected.push_back(L"Ｑｕｏｒ＿１＿０＿３＿２");
    for (const wchar_t* n : {L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿１＿１＿０", L"Ｑｕｏｒ＿１＿１＿２＿２",
                             L"Ｑｕｏｒ＿１＿１＿１＿２", L"Ｑｕｏｒ＿１＿１＿３＿４"})
        expected.push_back(n);
    EXPECT_EQ(run.word->Names(), expected);
    const auto& b = run.word->blocks;
    // The Word text differs from the paper text only in the space before the date.
    EXPECT_EQ(b[0].fields.at(L"基準"), L"土地改良事業設計指針　「ため池整備」　(平成27年5月)");
    EXPECT_EQ(b[0].fields.at(L"基準２"), L"");
    EXPECT_EQ(b[0].fields.at(L"地震帯域"), L"( 中震帯地域 )");
    EXPECT_EQ(b[0].fields.at(L"設計深度"), L"0.15");
    // b[3] is the upstream berm block (Ｑｕｏｒ＿１＿０＿１) and b[4] the one-stage downstream block.
    EXPECT_EQ(b[3].fields.at(L"上高上"), L"7.500");
    EXPECT_EQ(b[3].fields.at(L"上幅"), L"2.000");
    EXPECT_EQ(b[4].fields.at(L"下高上"), L"12.500");
    // The level rows: name, level and unit; an empty reservoir and a dash without the unit.
    const std::vector<std::vector<std::wstring>> rows = {{L"完成直後", L"空虚", L""},
                                                         {L"常時満水位", L"12.346", L"(m)"},
                                                         {L"設計洪水位", L"-  ", L""},
                                                         {L"水位急降下時", L"8.000", L"(m)"},
                                                         {L"液状化時", L"9.000", L"(m)"}};
    for (size_t i = 0; i < rows.size(); ++i) {
        // The level rows follow the six dimension blocks, so row i is block 6 + i.
        const auto& f = b[6 + i].fields;
        EXPECT_EQ((std::vector<std::wstring>{f.at(L"ケース名"), f.at(L"水位"), f.at(L"単位")}), rows[i]) << i;
    }
    chapter_test::ExpectBlocksFilled(run.word->blocks);
}

TEST(DesignConditionChapter, BentoniteSheetWithLiquefactionUnderStandard1) {
    ChapterRun run;
    CPrmReference& r = run.c.m_PrmResult.m_Reference;
    r.m_nStandard = 1;
    r.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
    r.m_nKhManual = 1;  // typed: no zone
    r.m_nQuakeZone = 0;
    r.m_dKh = 0.2;
    // The detail model is set on the case's own reference as well as on the result's.
    run.c.m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
    run.c.m_PrmResult.m_Dam.m_nType = CPrmDam::TYPE_SHEET;
    run.c.m_PrmResult.m_Dam.m_Body.Hc = 10;
    // Marking pattern 3 as earthquake and upstream is what makes it liquefaction, the fourth level
    // row in Word.
    CALCPATTERN* liquid = run.c.m_PrmResult.m_Calc.GetPattern(1, 3);
    liquid->m_nQuake = 1;
    liquid->m_nUpper = 1;
    SetLevels(run.c, 1, {20, 21, 22, 23});
    // Preset texts show which slots the chapter overwrites and which it leaves alone.
    run.c.SetPrintStr(9, L"前のまま");
    run.c.SetPrintStr(1, L"前の帯域");
    run.engine.SetPage(L"Gyokan.gfm", 1, L"1");  // an earlier chapter
    run.c.m_bChapterPrinted = true;
    run.c.AnteiPrint();
    const std::wstring sec = L"1_4_断面座標と断面図.gfm#";
    // Because the chapter counts as started, it breaks the page after the earlier Gyokan page. The
    // detail model then places the section page, whose point table has no vertices and so shows
    // only a header and a closing.
    EXPECT_EQ(Placed(run.engine), (Names{L"Gyokan.gfm#1", L"--", kCond + L"3", kCond + L"8", kDims + L"8",
                                         L"--", sec + L"0", sec + L"15", L"複数表.gfm#0", L"複数表.gfm#6"}));
    const Slots head = Shown(run.engine, 1);
    EXPECT_EQ(head.at(0), L"防災調節池等技術基準(案) 解説と設計実例  (平成19年9月)");
    EXPECT_EQ(head.at(16), L"ため池ベントナイトシート工法 設計・施工マニュアル  (令和7年5月)");
    EXPECT_EQ(head.at(17), L"土地改良施設 耐震設計の手引き　(平成16年3月)");
    // Slot 1 held "前の帯域" before the run. It is missing now, which means it was cleared rather than
    // left alone.
    EXPECT_EQ(head.count(1), 0u);  // typed kh: the zone text is emptied
    EXPECT_EQ(head.at(2), L"0.20");
    EXPECT_EQ(head.at(3), L"ベントナイトシート工法");
    EXPECT_EQ(Shown(run.engine, 2), (Slots{{4, L"10.000"}}));
    // Standard 1 fills 6, 7, 8 and 10; slot 9 keeps what it held.
    EXPECT_EQ(Shown(run.engine, 3),
              (Slots{{6, L"20.000 (m)"}, {7, L"21.000 (m)"}, {8, L"22.000 (m)"}, {10, L"23.000 (m)"}}));
    EXPECT_EQ(run.c.m_PrintStr[9], L"前のまま");

    // The flag stays set after the paper run, so Word begins with ＳｅｔＲｅｔｕｒｎ.
    run.c.AnteiWord();
    const auto& b = run.word->blocks;
    ASSERT_GE(b.size(), 4u);
    EXPECT_EQ(b[0].name, L"ＳｅｔＲｅｔｕｒｎ");
    EXPECT_EQ(b[1].name, L"Ｑｕｏｒ＿１＿基準３");
    EXPECT_EQ(b[1].fields.at(L"基準"), L"防災調節池等技術基準(案) 解説と設計実例　(平成19年9月)");
    EXPECT_EQ(b[1].fields.at(L"基準２"), L"ため池ベントナイトシート工法 設計・施工マニュアル  (令和7年5月)");
    EXPECT_EQ(b[1].fields.at(L"基準３"), L"土地改良施設 耐震設計の手引き　(平成16年3月)");
    EXPECT_EQ(b[1].fields.at(L"地震帯域"), L"");
    EXPECT_EQ(b[2].name, L"Ｑｕｏｒ＿１任意形状");
    EXPECT_EQ(b[3].name, L"Ｑｕｏｒ＿１＿０＿３");
    // Standard 1 names its pattern 0 differently and has four level rows, in b[4] to b[7].
    EXPECT_EQ(b[4].fields.at(L"ケース名"), L"建設後満水時");
    EXPECT_EQ(b[7].fields.at(L"ケース名"), L"液状化時");
    EXPECT_EQ(b[7].fields.at(L"水位"), L"23.000");
    EXPECT_EQ(b[8].name, L"ＳｅｔＲｅｔｕｒｎ");
    EXPECT_EQ(b[9].name, L"Ｑｕｏｒ＿１＿１＿０任意形状");
    chapter_test::ExpectBlocksFilled(run.word->blocks);
}

TEST(DesignConditionChapter, SlopeFormsAndStandardsPickTheirBlocks) {
    struct Case {
        const char* what;
        void (*change)(CCase&);
        Names dims;  // the blocks of 1_1-3 (dimensions and water table)
        Names word;  // the Word blocks from the main dimensions to the water heading
    };
    const std::vector<Case> cases = {
        {"upstream berm without WF: no upstream block",
         [](CCase& c) {
             // Without WF the upstream berm block is dropped. The two-stage downstream slope uses
             // #4 and Ｑｕｏｒ＿１＿０＿２ instead of #5 and Ｑｕｏｒ＿１＿０＿２＿１.
             c.m_PrmResult.m_Dam.m_Body.WF = UNDEF_VALUE;
             c.m_PrmResult.m_Dam.m_Body.nDownStage = 2;
             c.m_PrmResult.m_Dam.m_Body.HB1 = 6;
             c.m_PrmResult.m_Dam.m_Body.HB2 = 6.5;
             c.m_PrmResult.m_Dam.m_Body.WB = 3;
         },
         {kDims + L"1", kDims + L"4", kDims + L"7"},
         {L"Ｑｕｏｒ＿１", L"Ｑｕｏｒ＿１＿０", L"Ｑｕｏｒ＿１＿０＿２", L"Ｑｕｏｒ＿１＿０＿３"}},
        {"one-stage slopes, a gradient missing",
         [](CCase& c) {
             // A one-stage upstream slope with a missing gradient uses slope block #3 and
             // Ｑｕｏｒ＿１＿０＿１＿１.
             c.m_PrmResult.m_Dam.m_Body.nUpStage = 1;
             c.m_PrmResult.m_Dam.m_Body.N2 = UNDEF_VALUE;
         },
         {kDims + L"3", kDims + L"5", kDims + L"7"},
         {L"Ｑｕｏｒ＿１", L"Ｑｕｏｒ＿１＿０＿１＿１", L"Ｑｕｏｒ＿１＿０＿２＿１",
          L"Ｑｕｏｒ＿１＿０＿３"}},
        {"standard 2: seven levels",
         [](CCase& c) { c.m_PrmResult.m_Reference.m_nStandard = 2; },
         {kDims + L"1", kDims + L"2", kDims + L"5", kDims + L"9"},
         {L"Ｑｕｏｒ＿１", L"Ｑｕｏｒ＿１＿０", L"Ｑｕｏｒ＿１＿０＿１", L"Ｑｕｏｒ＿１＿０＿２＿１",
          L"Ｑｕｏｒ＿１＿０＿３"}},
        {"an unknown standard: no water table",
         [](CCase& c) { c.m_PrmResult.m_Reference.m_nStandard = 7; },
         {kDims + L"1", kDims + L"2", kDims + L"5"},
         {L"Ｑｕｏｒ＿１", L"Ｑｕｏｒ＿１＿０", L"Ｑｕｏｒ＿１＿０＿１", L"Ｑｕｏｒ＿１＿０＿２＿１",
          L"Ｑｕｏｒ＿１＿０＿３"}},
    };
    for (const Case& k : cases) {
        ChapterRun run;
        SimpleBody(run.c);
        // Each change is applied on top of the full SimpleBody setup, so only the named difference
        // varies.
        k.change(run.c);
        run.c.AnteiPrint();
        Names dims;
        // rfind at position 0 tests for the prefix, which keeps only the dimension and water
        // blocks.
        for (const std::wstring& p : Placed(run.engine))
            if (p.rfind(kDims, 0) == 0) dims.push_back(p);
        EXPECT_EQ(dims, k.dims) << k.what;
        run.c.AnteiWord();
        const Names all = run.word->Names();
        // After the page break (the paper run marked the chapter printed) and the reference block.
        const Names middle(all.begin() + 2, all.begin() + 2 + static_cast<std::ptrdiff_t>(k.word.size()));
        EXPECT_EQ(middle, k.word) << k.what;
        EXPECT_TRUE(run.engine.GetErrors().empty()) << k.what;
        // An unknown standard leaves "基準" as it was: nothing to check the template against.
        if (run.c.m_PrmResult.m_Reference.m_nStandard <= 2)
            chapter_test::ExpectBlocksFilled(run.word->blocks);
    }
    // Standard 2 writes its seven levels into slots 6 to 12.
    ChapterRun run;
    SimpleBody(run.c);
    run.c.m_PrmResult.m_Reference.m_nStandard = 2;
    // Under standard 2, undefined pattern 4 prints as the empty reservoir (slot 10) and undefined
    // pattern 6 as a dash (slot 12). The empty text follows the pattern, not the index 0.
    SetLevels(run.c, 2, {1, 2, 3, 4, UNDEF_VALUE, 6, UNDEF_VALUE});
    run.c.AnteiPrint();
    EXPECT_EQ(Shown(run.engine, 5), (Slots{{6, L"1.000 (m)"},
                                           {7, L"2.000 (m)"},
                                           {8, L"3.000 (m)"},
                                           {9, L"4.000 (m)"},
                                           {10, L"空虚"},
                                           {11, L"6.000 (m)"},
                                           {12, L"-    "}}));
    EXPECT_EQ(Shown(run.engine, 0).at(0),
              L"土地改良事業計画設計基準 設計「ダム」 技術書「フィルダム編」 (平成15年4月)");
}

}  // namespace ccasedesignconditionchaptertest
