// The body-shape page by body type with its overlay blocks, and the section-coordinate page with
// the line budgets of the ground-line and stratum tables, on paper and in Word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/reports/DesignConditionPages.h"
#include "core/reports/ReportFigures.h"
#include "tests/core/reports/ChapterTestSupport.h"

namespace ccasebodyshapepagestest {

using chapter_test::ChapterRun;
using chapter_test::Placed;
using chapter_test::Shown;
using Names = std::vector<std::wstring>;
using Slots = std::map<int, std::wstring>;

// Prefix of the body-shape page's blocks.
const std::wstring kShape = L"1_4_堤体形状図.gfm#";
// Prefix of the section-coordinate page's blocks.
const std::wstring kSec = L"1_4_断面座標と断面図.gfm#";
// The shared table form that holds the ground-line table.
const std::wstring kTable = L"複数表.gfm#";

// n copies of a name, used for runs of table rows.
Names Repeat(const std::wstring& name, int n) {
    return Names(static_cast<size_t>(n), name);
}
// Concatenates the lists in the order given.
Names Join(std::initializer_list<Names> parts) {
    Names all;
    for (const Names& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Sets the body type, the upstream and downstream layer flags and the facing-block flag as 0 or 1,
// and the forms of the upstream and downstream stages.
void Body(CPrmDam& d, int type, bool up, bool down, bool facing, int upForm, int downForm) {
    d.m_nType = type;
    d.m_Layer.bUp = up ? 1 : 0;
    d.m_Layer.bDown = down ? 1 : 0;
    d.m_Block.bOn = facing ? 1 : 0;
    d.m_Body.nUpStage = upForm;
    d.m_Body.nDownStage = downForm;
}

TEST(BodyShapePage, BlockSequencesByBodyType) {
    // One body configuration, with the block names expected after the opening block on paper and
    // in Word.
    struct Case {
        int type;
        bool up, down, facing;
        int upForm, downForm;
        Names paper;  // after the figure block "0"
        Names word;   // after "Ｑｕｏｒ＿１＿１＿０"
    };
    const std::wstring w = L"Ｑｕｏｒ＿１＿１＿";
    // Across types 0 to 2 on paper, an upstream layer gives "~2" then "10" where the others have
    // "1", and a downstream layer gives "~5" then "4" where the others have "11". A facing block
    // adds a closing "6". In Word the same choices pick "１＿３" or "１＿２", "３＿１" or "３＿４", and "４"
    // for the facing. Type 4 prints nothing after the opening.
    const std::vector<Case> cases = {
        {0,
         true,
         true,
         false,
         1,
         2,
         {kShape + L"3", L"~" + kShape + L"2", kShape + L"10", L"~" + kShape + L"5", kShape + L"4"},
         {w + L"２", w + L"１＿３", w + L"３＿１"}},
        {0,
         true,
         true,
         true,
         1,
         2,
         {kShape + L"3", L"~" + kShape + L"2", kShape + L"10", L"~" + kShape + L"5", kShape + L"4",
          kShape + L"6"},
         {w + L"２", w + L"１＿３", w + L"３＿１", w + L"４"}},
        {0,
         false,
         false,
         false,
         2,
         1,
         {kShape + L"13", kShape + L"1", kShape + L"11"},
         {w + L"２＿２", w + L"１＿２", w + L"３＿４"}},
        {1,
         false,
         false,
         true,
         2,
         1,
         {kShape + L"12", kShape + L"7", kShape + L"1", kShape + L"11", kShape + L"6"},
         {w + L"２＿１", w + L"５", w + L"１＿２", w + L"３＿４", L"ＳｅｔＲｅｔｕｒｎ", w + L"４"}},
        {2,
         true,
         false,
         false,
         1,
         1,
         {kShape + L"3", kShape + L"7", L"~" + kShape + L"2", kShape + L"10", kShape + L"11"},
         {w + L"２", w + L"５", w + L"１＿３", w + L"３＿４"}},
        {2,
         false,
         true,
         false,
         2,
         2,
         {kShape + L"3", kShape + L"7", kShape + L"1", L"~" + kShape + L"5", kShape + L"4"},
         {w + L"２", w + L"５", w + L"１＿２", w + L"３＿１"}},
        // The surface wall: paper always starts with "13", Word picks its first block as the others.
        {3,
         false,
         true,
         true,
         1,
         2,
         {kShape + L"13", kShape + L"8", kShape + L"10", kShape + L"4", kShape + L"6"},
         {w + L"２", w + L"６", w + L"１＿４", w + L"３＿２", w + L"４"}},
        {4, true, true, true, 1, 1, {}, {}},
    };
    for (const Case& k : cases) {
        ChapterRun run;
        Body(run.c.m_PrmResult.m_Dam, k.type, k.up, k.down, k.facing, k.upForm, k.downForm);
        PrintBodyShapePage(run.c);
        EXPECT_EQ(Placed(run.engine), Join({{kShape + L"0"}, k.paper})) << k.type;
        EXPECT_EQ(run.engine.GetSafetyBreaks(), 0) << k.type;
        EXPECT_TRUE(run.engine.GetErrors().empty()) << k.type;
        // Ten figure bytes for the Word pass to take.
        run.c.m_Figures[FIGURE_SLOT_PURE1] = std::vector<uint8_t>(10, 1);
        WordBodyShapePage(run.c);
        // Word opens with a page return and block 0.
        EXPECT_EQ(run.word->Names(), Join({{L"ＳｅｔＲｅｔｕｒｎ", w + L"０"}, k.word})) << k.type;
        // The figure becomes block 1's picture with all 10 bytes, and its slot is left empty.
        EXPECT_EQ(run.word->blocks[1].pictures.at(L"堤体形状図差し込み画像"), 10u);
        EXPECT_TRUE(run.c.m_Figures[FIGURE_SLOT_PURE1].empty());
        chapter_test::ExpectBlocksFilled(run.word->blocks);
    }
}

TEST(BodyShapePage, DimensionsWithTheirDecimals) {
    ChapterRun run;
    CPrmDam& d = run.c.m_PrmResult.m_Dam;
    // A slope body with an upstream layer only.
    Body(d, CPrmDam::TYPE_SLOPE, true, false, false, 1, 1);
    // Heights and widths show three decimals and the N gradients two: 8.12345 reads 8.123 and 2.5
    // reads 2.50.
    d.m_Body.HF = 8.12345;
    d.m_Body.N1 = 2.5;
    d.m_Body.B = 4;
    d.m_Layer.N3 = 3;
    d.m_Layer.TF1 = 0.5;
    d.m_Zone.HD = 7.25;
    d.m_Zone.N7 = 0.5;
    d.m_Zone.Hd2 = 1.25;
    PrintBodyShapePage(run.c);
    // 0, 3, 7, ~2, 10, 11.
    const Slots top = Shown(run.engine, 1);
    // B shows in slot 15 of block 3 (Shown 1), while slot 16 is absent from the shown slots.
    EXPECT_EQ(top.at(15), L"4.000");
    EXPECT_EQ(top.count(16), 0u);  // Bb undefined: empty
    // Shown 2 is block 7, with the zone dimensions.
    const Slots zone = Shown(run.engine, 2);
    EXPECT_EQ(zone.at(43), L"7.250");
    EXPECT_EQ(zone.at(45), L"0.50");
    EXPECT_EQ(zone.at(54), L"1.250");
    // Shown 3 is the layer overlay "~2": N3 with two decimals, TF1 with three.
    const Slots layer = Shown(run.engine, 3);
    EXPECT_EQ(layer, (Slots{{31, L"3.00"}, {32, L"0.500"}}));
    const Slots slope = Shown(run.engine, 4);
    EXPECT_EQ(slope, (Slots{{10, L"8.123"}, {11, L"2.50"}}));

    ChapterRun wall;
    // A face-block body without layers or facing, whose block at Shown 2 carries only the
    // thickness m_dT.
    Body(wall.c.m_PrmResult.m_Dam, CPrmDam::TYPE_FACEBLOCK, false, false, false, 1, 1);
    wall.c.m_PrmResult.m_Dam.m_dT = 0.3;
    PrintBodyShapePage(wall.c);
    EXPECT_EQ(Shown(wall.engine, 2), (Slots{{55, L"0.300"}}));
    WordBodyShapePage(wall.c);
    // Word block 3 carries the same value in field Ｔ.
    EXPECT_EQ(wall.word->blocks[3].fields.at(L"Ｔ"), L"0.300");
}

// A line of n vertices; vertex k at (k, 50 + k / 4).
CDPoly Line(int n, double shift = 0) {
    CDPoly poly;
    for (int k = 0; k < n; ++k)
        poly.AddNew(k + shift, 50.0 + k / 4.0);
    return poly;
}

// Selects the detailed terrain model and sets the ground line to n vertices. Each stratum is added
// as a line shifted 0.5 in X and named "境界" with its 1-based position, so a zero-vertex stratum
// still uses up its number.
void Detailed(CCase& c, int groundVertices, std::initializer_list<int> strata) {
    c.m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
    CDanmenTikei& t = c.m_PrmSection.m_DrawTikei;
    t.m_groundLine = Line(groundVertices);
    int i = 0;
    for (int n : strata) {
        const CDPoly line = Line(n, 0.5);
        t.m_strata.AddNew(&line, L"境界" + std::to_wstring(++i));
    }
}

TEST(SectionCoordinatePage, NineteenGroundVerticesKeepTheStrataOnThePage) {
    for (int n : {19, 20}) {
        ChapterRun run;
        // One single-vertex stratum, whose row shows (0.500, 50.000).
        Detailed(run.c, n, {1});
        PrintSectionCoordinatePage(run.c);
        // 19 vertices: c = 41, 41 + 4 < 46 and the strata follow (their one row ends at 46);
        // 20: c = 42 and the strata begin on a new page.
        const Names strata = {kSec + L"4", L"Gyokan.gfm#1", kSec + L"5", kSec + L"2", kSec + L"3"};
        // With 20 vertices, a page head and a page break come before the strata.
        const Names between = n == 19 ? Names{} : Names{L"Gyokan.gfm#1", L"--"};
        EXPECT_EQ(Placed(run.engine), Join({{kSec + L"0", kSec + L"15", kTable + L"0"},
                                            Repeat(kTable + L"1", n),
                                            {kTable + L"6"},
                                            between,
                                            strata}))
            << n;
        EXPECT_EQ(run.engine.GetSafetyBreaks(), 0);
        EXPECT_EQ(run.engine.GetPageCount(), n == 19 ? 1 : 2);
        // The place of the strata group header among the shown blocks; 20 vertices move it one
        // further, past the extra page head.
        const size_t header = static_cast<size_t>(n) + (n == 19 ? 6 : 7);
        EXPECT_EQ(Shown(run.engine, header), (Slots{{20, L"境界1"}})) << n;
        // Its one row holds number 1 and the first vertex (0.5, 50).
        EXPECT_EQ(Shown(run.engine, header + 1), (Slots{{0, L"1"}, {10, L"0.500"}, {11, L"50.000"}})) << n;
    }
    // Word: c = n + 25 and the strata heading needs c + 6 below 49: 17 stays, 18 breaks.
    for (int n : {17, 18}) {
        ChapterRun run;
        // A two-vertex stratum for the Word pass.
        Detailed(run.c, n, {2});
        WordSectionCoordinatePage(run.c);
        const Names head = {L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿１＿１＿０任意形状",
                            L"Ｑｕｏｒ＿１＿１＿１任意形状", L"表１"};
        // 17: c = 42 + 2 + 3 + 2 rows ends at 49, where no spacer follows.
        const Names tail = n == 17 ? Names{L"Ｑｕｏｒ＿１＿１＿２任意形状", L"Ｑｕｏｒ＿１＿１＿３任意形状"}
                                   : Names{L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿１＿１＿２任意形状",
                                           L"Ｑｕｏｒ＿１＿１＿３任意形状", L"Ｇｙｏｋａｎ＿２"};
        EXPECT_EQ(run.word->Names(), Join({head, Repeat(L"表１＿１", n), tail})) << n;
        // The strata table is the last block for 17 vertices, and for 18 it is the block before
        // the closing "Ｇｙｏｋａｎ＿２".
        const CWordBlockRecord& table = run.word->blocks[run.word->blocks.size() - (n == 17 ? 1 : 2)];
        EXPECT_EQ(table.fields.at(L"地層線１"), L"境界1");
        EXPECT_EQ(table.rows.at(L"番号"), (std::map<int32_t, std::wstring>{{0, L"1"}, {1, L"2"}}));
        // Vertex 2 of the shifted line: 50 + 1 / 4 = 50.250.
        EXPECT_EQ(table.rows.at(L"Ｙ１").at(1), L"50.250");
        chapter_test::ExpectBlocksFilled(run.word->blocks);
    }
}

TEST(SectionCoordinatePage, A78VertexGroundLineTakesPagesOfItsOwn) {
    ChapterRun run;
    // 78 ground vertices and one two-vertex stratum.
    Detailed(run.c, 78, {2});
    PrintSectionCoordinatePage(run.c);
    // 48 rows a pair: 1-48 and 49-78 in two pairs; the strata on a further page.
    EXPECT_EQ(Placed(run.engine), Join({{kSec + L"0", L"--", L"Gyokan.gfm#0", kSec + L"15", kTable + L"2"},
                                        Repeat(kTable + L"3", 48),
                                        {kTable + L"7", kTable + L"6", L"--", kSec + L"4", L"Gyokan.gfm#1",
                                         kSec + L"5", kSec + L"2", kSec + L"2", kSec + L"3"}}));
    EXPECT_EQ(run.engine.GetSafetyBreaks(), 0);
    EXPECT_EQ(Shown(run.engine, 4 + 30).count(1), 0u);  // row 31: the second pair is done

    // Five figure bytes for the Word pass.
    run.c.m_Figures[FIGURE_SLOT_PURE1] = std::vector<uint8_t>(5, 1);
    WordSectionCoordinatePage(run.c);
    // Word breaks before block 1 and lists all 48 rows in one table "表２", then breaks again before
    // the strata.
    EXPECT_EQ(run.word->Names(), Join({{L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿１＿１＿０任意形状",
                                        L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿１＿１＿１任意形状", L"表２"},
                                       Repeat(L"表２＿１", 48),
                                       {L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿１＿１＿２任意形状",
                                        L"Ｑｕｏｒ＿１＿１＿３任意形状", L"Ｇｙｏｋａｎ＿２"}}));
}

TEST(SectionCoordinatePage, StrataInGroupsOfFourSkippingEmptyLines) {
    ChapterRun run;
    // Seven strata with the second one empty leave six to list: 境界1, 3, 4 and 5 in the first
    // group, and 6 and 7 in the second.
    Detailed(run.c, 3, {2, 0, 2, 2, 2, 3, 5});  // the second line has no vertex
    PrintSectionCoordinatePage(run.c);
    const Names placed = Placed(run.engine);
    // The last 12 placed blocks hold both groups: header 12, two rows 13, closer 14, a page head,
    // header 6, five rows 7 and closer 8. Each group has as many rows as its longest line has
    // vertices.
    const size_t first = placed.size() - 12;  // the first group's header
    EXPECT_EQ(placed[first - 2], kSec + L"4");
    EXPECT_EQ(
        Names(placed.begin() + static_cast<std::ptrdiff_t>(first) - 1, placed.end()),
        (Names{L"Gyokan.gfm#1", kSec + L"12", kSec + L"13", kSec + L"13", kSec + L"14", L"Gyokan.gfm#1",
               kSec + L"6", kSec + L"7", kSec + L"7", kSec + L"7", kSec + L"7", kSec + L"7", kSec + L"8"}));
    EXPECT_EQ(Shown(run.engine, first),
              (Slots{{20, L"境界1"}, {21, L"境界3"}, {22, L"境界4"}, {23, L"境界5"}}));
    // The second group: the names of 6 and 7 (the old 22 and 23 stay but are not shown).
    EXPECT_EQ(Shown(run.engine, first + 5), (Slots{{20, L"境界6"}, {21, L"境界7"}}));
    // Row 4: the three-vertex line has ended, the five-vertex one goes on.
    EXPECT_EQ(Shown(run.engine, first + 9), (Slots{{0, L"4"}, {12, L"3.500"}, {13, L"50.750"}}));
    EXPECT_TRUE(run.engine.GetErrors().empty());

    WordSectionCoordinatePage(run.c);
    const Names names = run.word->Names();
    // In Word the two groups use blocks 2 and 6, and the second group's table is block 4, after a
    // page head.
    EXPECT_EQ(Names(names.end() - 5, names.end()),
              (Names{L"Ｑｕｏｒ＿１＿１＿２任意形状", L"Ｑｕｏｒ＿１＿１＿６任意形状", L"Ｇｙｏｋａｎ＿２",
                     L"Ｑｕｏｒ＿１＿１＿４任意形状", L"Ｇｙｏｋａｎ＿２"}));
    const CWordBlockRecord& second = run.word->blocks[names.size() - 2];
    EXPECT_EQ(second.fields.at(L"地層線２"), L"境界7");
    EXPECT_EQ(second.rows.at(L"番号").size(), 5u);
    // Row index 3 is row 4: the three-vertex 境界6 is empty there, while 境界7 gives 3.500.
    EXPECT_EQ(second.rows.at(L"Ｘ１").at(3), L"");
    EXPECT_EQ(second.rows.at(L"Ｘ２").at(3), L"3.500");
    chapter_test::ExpectBlocksFilled(run.word->blocks);
}

TEST(SectionCoordinatePage, ALongStratumBreaksAtTheBudgetWithItsHeaderAgain) {
    ChapterRun run;
    // A 60-vertex stratum after 19 ground vertices.
    Detailed(run.c, 19, {60});
    PrintSectionCoordinatePage(run.c);
    // c = 41 + 2 (heading) + 2 (group): one row at 45, then 46 rows a page.
    const Names placed = Placed(run.engine);
    // One row fits on the first page and 46 on the next, with header block 5 again; the last 13 go
    // on a third page: 1 + 46 + 13 = 60.
    const Names expectedTail = Join({{kSec + L"4", L"Gyokan.gfm#1", kSec + L"5", kSec + L"2", kSec + L"3",
                                      L"--", L"Gyokan.gfm#0", kSec + L"5"},
                                     Repeat(kSec + L"2", 46),
                                     {kSec + L"3", L"--", L"Gyokan.gfm#0", kSec + L"5"},
                                     Repeat(kSec + L"2", 13),
                                     {kSec + L"3"}});
    ASSERT_GE(placed.size(), expectedTail.size());
    EXPECT_EQ(Names(placed.end() - static_cast<std::ptrdiff_t>(expectedTail.size()), placed.end()),
              expectedTail);
    EXPECT_EQ(run.engine.GetPageCount(), 3);
    EXPECT_EQ(run.engine.GetSafetyBreaks(), 0);

    // Word: c = 19 + 25 = 44 and 44 + 6 reaches 49: the strata start a page (c = 2, then 5);
    // 44 rows fill it, the other 16 follow in a new table.
    WordSectionCoordinatePage(run.c);
    const Names names = run.word->Names();
    const Names wordTail = {L"ＳｅｔＲｅｔｕｒｎ",           L"Ｑｕｏｒ＿１＿１＿２任意形状",
                            L"Ｑｕｏｒ＿１＿１＿３任意形状", L"ＳｅｔＲｅｔｕｒｎ",
                            L"Ｑｕｏｒ＿１＿１＿３任意形状", L"Ｇｙｏｋａｎ＿２"};
    EXPECT_EQ(Names(names.end() - 6, names.end()), wordTail);
    const CWordBlockRecord& firstTable = run.word->blocks[names.size() - 4];
    // 44 + 16 = 60 rows, with the second table numbering on from 45.
    EXPECT_EQ(firstTable.rows.at(L"番号").size(), 44u);
    const CWordBlockRecord& secondTable = run.word->blocks[names.size() - 2];
    EXPECT_EQ(secondTable.rows.at(L"番号").at(0), L"45");
    EXPECT_EQ(secondTable.rows.at(L"番号").size(), 16u);
    chapter_test::ExpectBlocksFilled(run.word->blocks);
}

TEST(SectionCoordinatePage, TheFilledSectionIsListedWhenItHasBlocks) {
    ChapterRun run;
    // The drawn section has two ground vertices and no strata.
    Detailed(run.c, 2, {});
    CDanmenTikei& fill = run.c.m_PrmSection.m_FillTikei;
    // A filled section with a four-vertex ground line and one block: the table lists its four
    // vertices instead of the drawn section's two.
    fill.m_groundLine = Line(4);
    CSpBlock block;
    fill.m_blocks.AddBlock(&block);
    PrintSectionCoordinatePage(run.c);
    EXPECT_EQ(Placed(run.engine),
              Join({{kSec + L"0", kSec + L"15", kTable + L"0"}, Repeat(kTable + L"1", 4), {kTable + L"6"}}));
    // An unknown terrain model: the heading and figure only.
    ChapterRun other;
    // 5 is a terrain model the page does not know.
    other.c.m_PrmReference.m_nTerrainModel = 5;
    PrintSectionCoordinatePage(other.c);
    EXPECT_EQ(Placed(other.engine), Names{kSec + L"0"});
}

}  // namespace ccasebodyshapepagestest
