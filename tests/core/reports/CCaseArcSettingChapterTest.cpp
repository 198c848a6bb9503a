// The slip-circle settings chapter on paper and in Word: the circle-set slots by kind, the page
// rule of the side head, the line tables broken across pages and the not-pass layers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/core/reports/ChapterTestSupport.h"

namespace ccasearcsettingchaptertest {

using chapter_test::Blocks;

constexpr const wchar_t* kCond = L"2_0_繰返し円弧計算条件.gfm#";
constexpr const wchar_t* kLine = L"2_0_繰返し円弧計算通過線.gfm#";

std::wstring Cond(const wchar_t* id) {
    return std::wstring(kCond) + id;
}
std::wstring Line(const wchar_t* id) {
    return std::wstring(kLine) + id;
}

CDPoly Points(int n, double x0) {
    CDPoly poly;
    for (int i = 0; i < n; ++i)
        poly.AddNew(x0 + i, 10.0 + 0.5 * i);
    return poly;
}

struct ArcChapter : chapter_test::ChapterTest {
    CArcPack& Area(int side) { return *c.m_PrmArc.GetAreaSet(side); }
    void SetSet(CArcSet* s) {
        s->m_dStartX = 1;
        s->m_dEndX = 2;
        s->m_dPitchX = 3;
        s->m_dStartY = 4;
        s->m_dEndY = 5;
        s->m_dPitchY = 6;
        s->m_dStartR = 7;
        s->m_dEndR = 8;
        s->m_dPitchR = 9;
        s->m_Point1 = CDPoint(10, 11);
        s->m_Point2 = CDPoint(12, 13);
    }
};

TEST_F(ArcChapter, EachKindPrintsItsValuesInItsSlotsAndFields) {
    Select(0, 0, 0);
    struct Case {
        int kind;
        const wchar_t* block;
        std::vector<std::pair<int, const wchar_t*>> slots;  // slot, text
        const wchar_t* wordBlock;
        std::vector<std::pair<const wchar_t*, const wchar_t*>> fields;
    };
    const std::vector<Case> cases = {
        {0,
         L"1",
         {{4, L"1.000"}, {6, L"3.000"}, {9, L"6.000"}, {10, L"7.000"}, {12, L"9.000"}},
         L"Ｑｕｏｒ＿２＿０＿１＿１",
         {{L"Ｘ１", L"1.000"}, {L"Ｒ１", L"7.000"}, {L"ピッチＲ", L"9.000"}}},
        {1,
         L"2",
         {{5, L"2.000"}, {8, L"5.000"}, {11, L"8.000"}},
         L"Ｑｕｏｒ＿２＿０＿１＿２",
         {{L"Ｘ２", L"2.000"}, {L"Ｒ２", L"8.000"}}},
        {2,
         L"3",
         {{4, L"1.000"}, {9, L"6.000"}, {10, L"10.000"}, {11, L"11.000"}},
         L"Ｑｕｏｒ＿２＿０＿１＿３",
         {{L"Ｒ１", L"10.000"}, {L"Ｒ２", L"11.000"}, {L"ピッチＹ", L"6.000"}}},
        {3,
         L"4",
         {{4, L"10.000"}, {5, L"11.000"}, {7, L"12.000"}, {8, L"13.000"}, {10, L"7.000"}, {12, L"9.000"}},
         L"Ｑｕｏｒ＿２＿０＿１＿４",
         {{L"Ｘ１", L"10.000"}, {L"Ｙ１", L"11.000"}, {L"Ｘ２", L"12.000"}, {L"Ｙ２", L"13.000"}}},
        {4,
         L"5",
         {{4, L"1.000"}, {14, L"9.000"}, {10, L"10.000"}, {11, L"11.000"}, {12, L"12.000"}, {13, L"13.000"}},
         L"Ｑｕｏｒ＿２＿０＿１＿５",
         {{L"ピッチＲ", L"9.000"},
          {L"範囲１Ｘ", L"10.000"},
          {L"範囲２Ｙ", L"13.000"},
          {L"ピッチＸ", L"3.000"}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        c.m_PrmArc.m_Area[0] = CArcPack();
        Area(0).m_nChoiceKind = k.kind;
        SetSet(Area(0).GetArcSet(k.kind));
        c.m_bChapterPrinted = false;
        c.m_PrintStr.assign(CCase::PRINT_SLOTS, L"");
        BeginPaper();
        c.EnkoSetteiPrint(false);
        EXPECT_EQ(EndPaper(), (Blocks{Cond(L"0"), Cond(L"14"), Cond(k.block)}));
        EXPECT_EQ(SlotText(Cond(L"14"), 0, 1), L"上流側");
        for (const auto& [slot, text] : k.slots)
            EXPECT_EQ(SlotText(Cond(k.block), 0, slot), text) << slot;

        c.m_bChapterPrinted = false;
        CRecordingWord& w = BeginWord();
        c.EnkoSetteiWord(false);
        EXPECT_EQ(WordNames(w),
                  (Blocks{L"Ｑｕｏｒ＿２＿０", L"Ｑｕｏｒ＿２＿０＿１＿Ｔｉｔｌｅ", k.wordBlock}));
        for (const auto& [field, text] : k.fields)
            EXPECT_EQ(w.blocks.back().fields.at(field), text) << WideToUtf8(field);
    }
    // Undefined values print empty; a kind outside 0..4 prints no set and goes on.
    c.m_PrmArc.m_Area[0] = CArcPack();
    c.m_bChapterPrinted = false;
    BeginPaper();
    c.EnkoSetteiPrint(false);
    EndPaper();
    EXPECT_EQ(SlotText(Cond(L"1"), 0, 4), L"");
    Area(0).m_nChoiceKind = 7;
    Area(0).m_nRangeY = 1;
    Area(0).m_dLowerY = -2.26;
    Area(0).m_dUpperY = 30;
    c.m_bChapterPrinted = false;
    BeginPaper();
    c.EnkoSetteiPrint(false);
    EXPECT_EQ(EndPaper(), (Blocks{Cond(L"0"), Cond(L"14"), L"Gyokan.gfm#1", Cond(L"6"), Cond(L"7"),
                                  Cond(L"8"), Cond(L"9")}));
    EXPECT_EQ(SlotText(Cond(L"8"), 0, 20), L"Y(m)");
    EXPECT_EQ(SlotText(Cond(L"8"), 0, 21), L"-2.3");
    EXPECT_EQ(SlotText(Cond(L"8"), 0, 22), L"30.0");
}

TEST_F(ArcChapter, NothingSelectedPrintsNothingAndTheHeadingGoesWithTheFirstSide) {
    BeginPaper();
    c.EnkoSetteiPrint(false);
    EXPECT_TRUE(EndPaper().empty());
    EXPECT_FALSE(c.m_bChapterPrinted);

    Select(2, 1, 1);  // downstream only
    c.m_bChapterPrinted = true;
    BeginPaper();
    c.EnkoSetteiPrint(false);
    EXPECT_EQ(EndPaper(), (Blocks{Cond(L"0"), Cond(L"14"), Cond(L"1")}));
    EXPECT_EQ(SlotText(Cond(L"14"), 0, 1), L"下流側");
    CRecordingWord& w = BeginWord();
    c.EnkoSetteiWord(false);
    EXPECT_EQ(WordNames(w), (Blocks{L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿２＿０",
                                    L"Ｑｕｏｒ＿２＿０＿１＿Ｔｉｔｌｅ", L"Ｑｕｏｒ＿２＿０＿１＿１"}));
}

// Upstream: heading 2 + set 11 = 13 lines, then a pass-line table of 4 + n lines.
TEST_F(ArcChapter, TheDownstreamSideBreaksThePageAtTwentyNineLinesNotAtTwentyEight) {
    Select(0, 0, 0);
    Select(0, 1, 0);
    for (int points : {12, 11}) {
        SCOPED_TRACE(points);
        Area(0).m_PassLines.RemoveAll();
        Area(0).m_PassLines.Add(std::make_unique<CDPoly>(Points(points, 0)));
        c.m_bChapterPrinted = false;
        BeginPaper();
        c.EnkoSetteiPrint(false);
        const Blocks b = EndPaper();
        // The downstream side title and what comes just before it.
        size_t at = 0;
        for (size_t i = 0; i < b.size(); ++i)
            if (b[i] == Cond(L"14")) at = i;
        ASSERT_GE(at, 2u);
        if (points == 12)
            EXPECT_EQ((Blocks{b[at - 2], b[at - 1]}), (Blocks{L"|", L"Gyokan.gfm#0"}));
        else
            EXPECT_EQ((Blocks{b[at - 2], b[at - 1]}), (Blocks{Line(L"4"), L"Gyokan.gfm#0"}));
        EXPECT_EQ(engine.GetPageCount(), points == 12 ? 2 : 1);
    }
}

TEST_F(ArcChapter, ALineTableBrokenAcrossPagesRepeatsItsHeaderAndLabel) {
    Select(0, 0, 0);
    // 13 + 4 = 17 lines, 24 points of a first line take it to 41; the second line's first point
    // prints at 41, its second breaks the page.
    Area(0).m_PassLines.Add(std::make_unique<CDPoly>(Points(24, 0)));
    Area(0).m_PassLines.Add(std::make_unique<CDPoly>(Points(3, 100)));
    Area(0).m_nPassMode = 2;
    BeginPaper();
    c.EnkoSetteiPrint(false);
    const Blocks b = EndPaper();
    EXPECT_EQ(SlotText(Line(L"0"), 0, 0), L"通過線   (条件：1本でも通過したすべりを採用)");
    Blocks tail(b.end() - 9, b.end());
    EXPECT_EQ(tail, (Blocks{Line(L"3"), Line(L"2"), Line(L"4"), L"|", L"Gyokan.gfm#0", Line(L"1"), Line(L"2"),
                            Line(L"2"), Line(L"4")}));
    // Rows: 24 of line 1, then line 2: first row labelled, the row after the break labelled again.
    EXPECT_EQ(SlotText(Line(L"2"), 24, 0), L"No.2");
    EXPECT_EQ(SlotText(Line(L"2"), 25, 0), L"No.2");
    EXPECT_EQ(SlotText(Line(L"2"), 25, 1), L"2");
    EXPECT_EQ(SlotText(Line(L"2"), 26, 0), L"");
    EXPECT_EQ(SlotText(Line(L"2"), 26, 17), L"102.000");
    EXPECT_EQ(SlotText(Line(L"2"), 26, 18), L"11.000");

    // Word: budget 48; rows close a line with their own block.
    c.m_bChapterPrinted = false;
    Area(0).m_PassLines.RemoveAll();
    Area(0).m_PassLines.Add(std::make_unique<CDPoly>(Points(2, 0)));
    Area(0).m_nPassMode = 1;
    CRecordingWord& w = BeginWord();
    c.EnkoSetteiWord(false);
    EXPECT_EQ(WordNames(w),
              (Blocks{L"Ｑｕｏｒ＿２＿０", L"Ｑｕｏｒ＿２＿０＿１＿Ｔｉｔｌｅ", L"Ｑｕｏｒ＿２＿０＿１＿１",
                      L"Ｇｙｏｋａｎ＿２", L"Ｑｕｏｒ＿２＿０＿２", L"Ｑｕｏｒ＿２＿０＿６＿１",
                      L"Ｑｕｏｒ＿２＿０＿６＿２", L"Ｑｕｏｒ＿２＿０＿６＿３"}));
    EXPECT_EQ(w.blocks[4].fields.at(L"タイトル"), L"通過線   (条件：全て通過したすべりのみ採用)");
    EXPECT_EQ(w.blocks[7].fields.at(L"ＬＮｏ"), L"");
    EXPECT_EQ(w.blocks[7].fields.at(L"Ｙ１"), L"10.500");
}

TEST_F(ArcChapter, NotPassLayersNameTheImprovementBlocksOfTheSnapshot) {
    Select(0, 0, 1);
    CPrmSoilImprove& improve = c.m_PrmResult.m_SoilImprove;
    improve.m_nUse = 1;
    for (int i = 0; i < 50; ++i) {
        CSpBlock block;
        block.m_prop.m_id = L"JIBANKAIRYO" + std::to_wstring(i);
        block.m_prop.m_name = L"改良" + std::to_wstring(i);
        improve.m_Regions.AddBlock(&block);
        Area(0).m_NotPassPolygons.push_back(block.m_prop.m_id);
    }
    Area(0).m_NotPassPolygons.insert(Area(0).m_NotPassPolygons.begin(), L"TEITAI_MAIN");  // no such block
    c.m_PrmResult.m_Reference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
    BeginPaper();
    c.EnkoSetteiPrint(false);
    const Blocks b = EndPaper();
    // 13 + 3 lines, then rows up to 42: 26 on the first page, the rest after the header again.
    EXPECT_EQ(SlotText(Line(L"7"), 0, 16), L"改良0");
    EXPECT_EQ(SlotText(Line(L"7"), 26, 16), L"改良26");
    Blocks around(b.begin() + 6 + 25, b.begin() + 6 + 25 + 5);
    EXPECT_EQ(around, (Blocks{Line(L"7"), L"|", L"Gyokan.gfm#0", Line(L"6"), Line(L"7")}));
    EXPECT_EQ(b.back(), Line(L"8"));

    // Word: one table block per page; the rows of a page never come back on the next.
    c.m_bChapterPrinted = false;
    CRecordingWord& w = BeginWord();
    c.EnkoSetteiWord(false);
    const Blocks names = WordNames(w);
    std::vector<const CWordBlockRecord*> tables;
    for (const CWordBlockRecord& r : w.blocks)
        if (r.name == L"Ｑｕｏｒ＿２＿０＿５") tables.push_back(&r);
    ASSERT_EQ(tables.size(), 2u);
    // 13 + 4 = 17 lines: 31 rows reach 48.
    const auto& first = tables[0]->rows.at(L"不通過ゾーン");
    const auto& second = tables[1]->rows.at(L"不通過ゾーン");
    EXPECT_EQ(first.size(), 31u);
    EXPECT_EQ(second.size(), 19u);
    EXPECT_EQ(second.at(0), L"改良31");
    EXPECT_EQ(second.rbegin()->second, L"改良49");

    // The simple model names a layer by its standard display name; an improvement id has none.
    c.m_PrmResult.m_Reference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
    c.m_bChapterPrinted = false;
    BeginPaper();
    c.EnkoSetteiPrint(false);
    EndPaper();
    EXPECT_EQ(SlotText(Line(L"7"), 0, 16), L"");
    // Without ground improvement in the snapshot there is no layer table.
    improve.m_nUse = 0;
    c.m_bChapterPrinted = false;
    BeginPaper();
    c.EnkoSetteiPrint(false);
    EXPECT_EQ(EndPaper(), (Blocks{Cond(L"0"), Cond(L"14"), Cond(L"1")}));
}

TEST_F(ArcChapter, TheInternalModePrintsTheCoverSoilAreaAndTheBentoniteLine) {
    Select(1, 1, 0);  // either slope selects the internal side
    c.m_bChapterPrinted = true;
    BeginPaper();
    c.EnkoSetteiPrint(true);
    // No chapter heading; the spacer follows the page break; the bentonite table without rows.
    EXPECT_EQ(EndPaper(),
              (Blocks{L"Gyokan.gfm#0", Cond(L"15"), Cond(L"1"), L"Gyokan.gfm#1", Line(L"0"), Line(L"1")}));
    EXPECT_EQ(SlotText(Cond(L"15"), 0, 1), L"円弧設定条件");
    EXPECT_EQ(SlotText(Line(L"0"), 0, 0), L"ベントナイトシート不通過線");
    CRecordingWord& w = BeginWord();
    c.EnkoSetteiWord(true);
    EXPECT_EQ(WordNames(w),
              (Blocks{L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿２＿０＿１＿Ｔｉｔｌｅ＿Ｂｅｎｔｏｎｉｔｅ",
                      L"Ｑｕｏｒ＿２＿０＿１＿１", L"Ｇｙｏｋａｎ＿２", L"Ｑｕｏｒ＿２＿０＿２",
                      L"Ｑｕｏｒ＿２＿０＿６＿１"}));
}

}  // namespace ccasearcsettingchaptertest
