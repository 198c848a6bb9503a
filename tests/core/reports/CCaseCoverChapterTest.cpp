// The cover, the point table in one to three column pairs with its paging, and the adopted
// cross-section after the countermeasure pages, on paper and in Word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/geometry/CDPoly.h"
#include "core/reports/ReportFigures.h"
#include "tests/core/reports/ChapterTestSupport.h"

namespace ccasecoverchaptertest {

using chapter_test::ChapterRun;
using chapter_test::Placed;
using chapter_test::Shown;
using Names = std::vector<std::wstring>;

// Vertex k at (10 k + 0.5, 100 - k / 8).
CDPoly Vertices(int n) {
    // Each vertex gets a distinct x and y, so every table cell can be traced back to its index:
    // vertex 25 sits at (250.5, 96.875).
    CDPoly poly;
    for (int k = 0; k < n; ++k)
        poly.AddNew(10.0 * k + 0.5, 100.0 - k / 8.0);
    return poly;
}
// Builds the expected cell text with the same three-decimal format, so X(26) is "260.500".
// Widening the bytes one by one is enough here because the text holds only ASCII digits, a sign
// and a point.
std::wstring X(int k) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", 10.0 * k + 0.5);
    return std::wstring(text, text + std::char_traits<char>::length(text));
}
// Y(199) is 100 - 24.875, written as "75.125".
std::wstring Y(int k) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", 100.0 - k / 8.0);
    return std::wstring(text, text + std::char_traits<char>::length(text));
}
// Table numbers are one-based, so N(25) is "26", the 26th vertex.
std::wstring N(int k) {
    return std::to_wstring(k + 1);
}

Names Repeat(const std::wstring& name, int n) {
    return Names(static_cast<size_t>(n), name);
}
// Concatenates the parts in the order given, which matches the order of placements on the page.
Names Join(std::initializer_list<Names> parts) {
    Names all;
    for (const Names& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The site text includes '<' and '&' to show that neither output path alters the characters.
TEST(CoverChapter, PaperAndWordCarryTheSiteTextsAsTyped) {
    ChapterRun run;
    run.c.m_PrmJobsite.m_strSite = L"○○池 <A&B>";
    run.c.m_PrmJobsite.m_strLine = L"No.3";
    run.c.m_PrmJobsite.m_strCase = L"現況";
    run.c.CoverPrint();
    EXPECT_TRUE(run.c.m_bChapterPrinted);
    // Shown takes a placement index. Index 0 is the single cover placement, and its slots 1 to 3
    // hold site, line and case.
    EXPECT_EQ(Placed(run.engine), Names{L"0_表紙.gfm#0"});
    EXPECT_EQ(Shown(run.engine, 0),
              (std::map<int, std::wstring>{{1, L"○○池 <A&B>"}, {2, L"No.3"}, {3, L"現況"}}));

    // Clearing the flag shows that CoverWord sets it by itself, not only CoverPrint.
    run.c.m_bChapterPrinted = false;
    run.c.CoverWord();
    EXPECT_TRUE(run.c.m_bChapterPrinted);
    // ASSERT rather than EXPECT, because blocks[0] is indexed right after.
    ASSERT_EQ(run.word->Names(), Names{L"Ｑｕｏｒ＿０"});
    // The writer escapes what it writes: the chapter hands the texts over as they are.
    EXPECT_EQ(run.word->blocks[0].fields.at(L"現場名"), L"○○池 <A&B>");
    EXPECT_EQ(run.word->blocks[0].fields.at(L"ケース名"), L"現況");
    chapter_test::ExpectBlocksFilled(run.word->blocks);
    EXPECT_EQ(run.engine.GetErrors().size(), 0u);
}

TEST(PointTable, OnePairThreePairsAndAnEmptyLine) {
    const std::wstring t = L"複数表.gfm#";
    {
        // Exactly r vertices fill one pair.
        ChapterRun run;
        // 26 rows can hold 26 vertices, so the one-pair header #0 is used. The 26th row is
        // placement 26 because the header is placement 0.
        const CDPoly poly = Vertices(26);
        run.c.PolyOutputPrint(&poly, 26);
        EXPECT_EQ(Placed(run.engine), Join({{t + L"0"}, Repeat(t + L"1", 26), {t + L"6"}}));
        EXPECT_EQ(Shown(run.engine, 26), (std::map<int, std::wstring>{{0, N(25)}, {10, X(25)}, {11, Y(25)}}));
    }
    {
        // 60 of 26: three pairs on one page; the third pair ends after row 8.
        ChapterRun run;
        // Pairs hold vertices 1-26, 27-52 and 53-60, and the wide header #4 replaces #0. Placement
        // 1 is the first row: number slots 0 to 2 and x/y slots 10 to 15.
        const CDPoly poly = Vertices(60);
        run.c.PolyOutputPrint(&poly, 26);
        EXPECT_EQ(Placed(run.engine),
                  Join({{t + L"4"}, Repeat(t + L"5", 26), {t + L"7", t + L"8", t + L"6"}}));
        EXPECT_EQ(Shown(run.engine, 1), (std::map<int, std::wstring>{{0, N(0)},
                                                                     {1, N(26)},
                                                                     {2, N(52)},
                                                                     {10, X(0)},
                                                                     {11, Y(0)},
                                                                     {12, X(26)},
                                                                     {13, Y(26)},
                                                                     {14, X(52)},
                                                                     {15, Y(52)}}));
        // The third pair's 8th row is vertex 52 + 7 = 59, printed as "60".
        EXPECT_EQ(Shown(run.engine, 8).at(2), N(59));  // row 8
        const auto row9 = Shown(run.engine, 9);
        EXPECT_EQ(row9.count(2), 0u);
        EXPECT_EQ(row9.count(14), 0u);
        // Row 9 still has the second pair, vertex 26 + 8 = 34, but it has no slots 2 or 14.
        EXPECT_EQ(row9.at(1), N(34));
        const auto last = Shown(run.engine, 26);
        EXPECT_EQ(last.at(0), N(25));
        EXPECT_EQ(last.at(1), N(51));
        EXPECT_EQ(run.engine.GetSafetyBreaks(), 0);
    }
    {
        // The empty line: a header and its closing.
        ChapterRun run;
        // With zero vertices, only the header and the closing template are placed, with no rows.
        const CDPoly poly;
        run.c.PolyOutputPrint(&poly, 26);
        EXPECT_EQ(Placed(run.engine), (Names{t + L"0", t + L"6"}));
        run.c.PolyOutputWord(&poly, 24);
        EXPECT_EQ(run.word->Names(), Names{L"表１"});
    }
}

TEST(PointTable, TwoHundredVerticesOf48RowsTakeTwoPages) {
    ChapterRun run;
    const CDPoly poly = Vertices(200);
    run.c.PolyOutputPrint(&poly, 48);
    const std::wstring t = L"複数表.gfm#";
    // Page 1 takes 3 × 48 = 144 vertices. The other 56 fill a two-pair page of 48 + 8, laid out
    // with the two-pair templates #2/#3. "--" marks a page break and is not a placement.
    EXPECT_EQ(Placed(run.engine), Join({{t + L"4"},
                                        Repeat(t + L"5", 48),
                                        {t + L"7", t + L"8", t + L"6", L"--", L"Gyokan.gfm#0", t + L"2"},
                                        Repeat(t + L"3", 48),
                                        {t + L"7", t + L"6"}}));
    // Placement 48 is row 48 of page 1. Its third pair is vertex 96 + 47 = 143.
    EXPECT_EQ(Shown(run.engine, 48).at(2), N(143));  // page 1 ends with 48, 96, 144
    // Page 2: placements from 53 on (header at 53); 145-192 and 193-200.
    EXPECT_EQ(Shown(run.engine, 54).at(0), N(144));
    EXPECT_EQ(Shown(run.engine, 54).at(1), N(192));
    // Placement 61 is row 8 of page 2: vertex 144 + 7 = 151 in the first pair and 192 + 7 = 199 in
    // the second.
    EXPECT_EQ(Shown(run.engine, 61).at(1), N(199));
    EXPECT_EQ(Shown(run.engine, 61).at(13), Y(199));
    EXPECT_EQ(Shown(run.engine, 62).count(1), 0u);  // row 9: the second pair is empty
    EXPECT_EQ(Shown(run.engine, 62).count(12), 0u);
    // Placement 101 is the last row of page 2: vertex 144 + 47 = 191.
    EXPECT_EQ(Shown(run.engine, 101).at(0), N(191));
    EXPECT_EQ(run.engine.GetPageCount(), 2);
    EXPECT_EQ(run.engine.GetSafetyBreaks(), 0);
    EXPECT_TRUE(run.engine.GetErrors().empty());

    run.c.PolyOutputWord(&poly, 48);
    // Word uses the same split, three pairs and then two, with ＳｅｔＲｅｔｕｒｎ between the pages.
    EXPECT_EQ(
        run.word->Names(),
        Join(
            {{L"表３"}, Repeat(L"表３＿１", 48), {L"ＳｅｔＲｅｔｕｒｎ", L"表２"}, Repeat(L"表２＿１", 48)}));
    const auto& first = run.word->blocks[1].fields;
    EXPECT_EQ(first.at(L"番号"), N(0));
    EXPECT_EQ(first.at(L"番号２"), N(48));
    EXPECT_EQ(first.at(L"番号３"), N(96));
    EXPECT_EQ(first.at(L"Ｘ３"), X(96));
    // Block 49 is ＳｅｔＲｅｔｕｒｎ and block 50 is the page-2 header, so rows start at 51 and 51 + 8 is
    // row 9 (vertex 144 + 8 = 152). Unlike paper, Word writes empty strings for the missing pair
    // instead of leaving its fields out.
    const auto& row9 = run.word->blocks[51 + 8].fields;  // page 2, row 9
    EXPECT_EQ(row9.at(L"番号"), N(152));
    EXPECT_EQ(row9.at(L"番号２"), L"");
    EXPECT_EQ(row9.at(L"Ｘ２"), L"");
    chapter_test::ExpectBlocksFilled(run.word->blocks);
}

TEST(PointTable, WordRowsOfSixtyVerticesIn24Rows) {
    ChapterRun run;
    const CDPoly poly = Vertices(60);
    // Three pairs of 24 hold up to 72 vertices, so one header and 24 rows are enough.
    run.c.PolyOutputWord(&poly, 24);
    // 60 > 48: three pairs, 1-24, 25-48, 49-60.
    EXPECT_EQ(run.word->Names(), Join({{L"表３"}, Repeat(L"表３＿１", 24)}));
    // Row 12 of the third pair is vertex 48 + 11 = 59. Row 13 is past the end, so its third pair
    // is blank.
    EXPECT_EQ(run.word->blocks[12].fields.at(L"番号３"), N(59));
    EXPECT_EQ(run.word->blocks[13].fields.at(L"番号３"), L"");
    EXPECT_EQ(run.word->blocks[13].fields.at(L"Ｙ３"), L"");
}

TEST(AdoptedSection, FollowsTheCountersOfTheCountermeasurePages) {
    struct Case {
        int used, max;
        Names paper;
        std::wstring wordFirst;
    };
    const std::wstring g = L"Gyokan.gfm#";
    // Paper needs 17 more lines and Word needs 18. With max 43, used 25 still fits on paper (42)
    // but not in Word (43), and used 24 fits in both.
    const std::vector<Case> cases = {
        // 26 + 17 = 43 is not below 43: a new page (Word: 26 + 18).
        {26, 43, {g + L"2", L"--", g + L"0", L"Others.gfm#0"}, L"ＳｅｔＲｅｔｕｒｎ"},
        {25, 43, {g + L"2", g + L"3", L"Others.gfm#0"}, L"ＳｅｔＲｅｔｕｒｎ"},
        {24, 43, {g + L"2", g + L"3", L"Others.gfm#0"}, L"Ｇｙｏｋａｎ＿３"},
        // Counters never set (no fill or improvement page): a new page.
        {0, 0, {g + L"2", L"--", g + L"0", L"Others.gfm#0"}, L"ＳｅｔＲｅｔｕｒｎ"},
    };
    for (const Case& k : cases) {
        ChapterRun run;
        run.engine.SetPage(L"Gyokan.gfm", 1, L"2");  // what came before
        run.c.m_nPageLineUsed = k.used;
        run.c.m_nPageLineMax = k.max;
        // The chapter counts as already started, as it would be after the countermeasure pages.
        run.c.m_bChapterPrinted = true;
        run.c.SaiyoDanmenPrint();
        EXPECT_EQ(Placed(run.engine), k.paper) << k.used;
        // The figure is searched for on the last page, which is the new page when a break was
        // made.
        const CPrintPage& page = *run.engine.GetPage(run.engine.GetPageCount());
        const CPrintItem* figure = nullptr;
        for (const CPrintItem& item : page.items)
            if (item.kind == PRINT_ITEM_FIGURE) figure = &item;
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->text, L"寸法・断面図");  // drawn without calculation patterns
        // "--" entries are page breaks, not placements, so they are left out of the count. In the
        // first case, 4 entries minus 1 break leaves the last placement at index 2, which carries
        // the description in slot 90.
        const size_t placements =
            k.paper.size() - static_cast<size_t>(std::count(k.paper.begin(), k.paper.end(), L"--"));
        EXPECT_EQ(Shown(run.engine, placements - 1).at(90), L"採用した断面図");

        // A 40-byte image in the slot. The Word block must carry exactly those bytes, and the slot
        // must be empty afterwards.
        run.c.m_Figures[FIGURE_SLOT_PURE2] = std::vector<uint8_t>(40, 1);
        run.c.SaiyoDanmenWord();
        EXPECT_EQ(run.word->Names(), (Names{k.wordFirst, L"ＴａｉｓａｋｕＦｉｇ"}));
        EXPECT_EQ(run.word->blocks[1].pictures.at(L"堤体純粋形状図"), 40u);
        EXPECT_EQ(run.word->blocks[1].fields.at(L"説明"), L"採用した断面図");
        EXPECT_TRUE(run.c.m_Figures[FIGURE_SLOT_PURE2].empty());  // handed over
        chapter_test::ExpectBlocksFilled(run.word->blocks);
    }
}

}  // namespace ccasecoverchaptertest
