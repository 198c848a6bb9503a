// The counterweight-fill chapter: the definition by change kind, the variant table with the
// adopted fill, the placeholders, the paging and the counters left for the adopted section.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "tests/core/reports/ChapterTestSupport.h"

namespace ccasebankchaptertest {

using chapter_test::ChapterRun;
using chapter_test::Placed;
using chapter_test::Shown;
using Names = std::vector<std::wstring>;
using Slots = std::map<int, std::wstring>;

// Every paper block of this chapter is named by this form prefix and its block number, so the
// expected lists below add only the number, as in F + L"3" for a variant row.
const std::wstring F = L"6_盛土量の検討.gfm#";

// Puts side 0 or 1 in use with the given change kind. Each of the three range entries k gets crest
// width 2 + k, crest height 100 + k, gradient 1.5 + k and step height 3 + k. The berm is 1.5 and
// the toe is (20, 95). It then appends `variants` results, where variant i has crest width 2 + i
// and area 12.5 + i, so variant 2 reads 4.000 and 14.50. Last, it stores `adopted` as the selected
// index.
void Side(CCase& c, int side, int kind, int variants, int adopted) {
    tagBANK& b = c.m_PrmBank.m_Bank[side];
    b.m_nUse = 1;
    b.m_nChangeKind = kind;
    for (int k = 0; k < 3; ++k) {
        b.m_dCrestWidth[k] = 2 + k;
        b.m_dCrestHeight[k] = 100 + k;
        b.m_dGradient[k] = 1.5 + k;
        b.m_dSlopeHeight[k] = 3 + k;
    }
    b.m_dBermWidth = 1.5;
    b.m_ToePoint = CDPoint(20, 95);
    CResultBankArray& r = c.m_ResultBank[side];
    for (int i = 0; i < variants; ++i) {
        CResultBank v;
        v.m_dCrestWidth = 2 + i;
        v.m_dCrestHeight = 101.25;
        v.m_dGradient = 2;
        v.m_dSlopeHeight = 3;
        v.m_dArea = 12.5 + i;
        v.m_block.m_outline.AddNew(0, 95);
        v.m_block.m_outline.AddNew(10, 101.25);
        v.m_block.m_outline.AddNew(20, 95.5);
        r.Add(&v);
    }
    // The index of the adopted variant, whose row gets "○". The first test adopts index 1, the
    // second of its three rows.
    r.m_nSelect = adopted;
}

TEST(BankChapter, DefinitionAndVariantsOfOneSide) {
    ChapterRun run;
    // Side 0, whose caption reads "(上流側)", with the crest width varied, three variants and the
    // second adopted.
    Side(run.c, 0, tagBANK::CHANGE_CREST_WIDTH, 3, 1);
    run.c.m_PrmResult.m_Reference.m_nStandard = 0;
    run.c.BankPrint();
    // The paper order is block 0, the side caption 6, the definition 8, block 1, the caption block
    // 2, one block 3 per variant and the closing 4. Shown indexes this list from zero, so the rows
    // are Shown 5 to 7.
    EXPECT_EQ(Placed(run.engine), (Names{F + L"0", F + L"6", F + L"8", F + L"1", F + L"2", F + L"3", F + L"3",
                                         F + L"3", F + L"4"}));
    EXPECT_EQ(Shown(run.engine, 1), (Slots{{130, L"(上流側)"}}));
    // Crest width: its range in full; the gradient range and "1:" always but for kind 2.
    EXPECT_EQ(Shown(run.engine, 2), (Slots{{140, L"天端幅変化"},
                                           {141, L"2.000"},
                                           {142, L"3.000"},
                                           {143, L"4.000"},
                                           {144, L"100.000"},
                                           {147, L"1.50"},
                                           {148, L"1:"},
                                           {149, L"2.50"},
                                           {150, L"3.50"},
                                           {151, L"3.000"}}));
    // The toe is not part of a fill built from its crest: the form shows only the berm.
    EXPECT_EQ(Shown(run.engine, 3), (Slots{{154, L"1.500"}}));
    // The captions follow the change kind: here they begin at slot 142, while for a varying step
    // height (second test) they begin at slot 141 and add a fourth caption.
    EXPECT_EQ(Shown(run.engine, 4), (Slots{{142, L"天端高"}, {143, L"天端幅 (m)"}, {144, L"(標高Y) (m)"}}));
    // Fill height: 101.25 - 95.
    EXPECT_EQ(Shown(run.engine, 5), (Slots{{133, L"1"},
                                           {135, L"2.000"},
                                           {136, L"101.250"},
                                           {137, L"2.00"},
                                           {138, L"6.250"},
                                           {139, L"12.50"}}));
    // With index 1 adopted, the mark lands in the second row, Shown 6, and no other row has slot
    // 134.
    EXPECT_EQ(Shown(run.engine, 6).at(134), L"○");
    EXPECT_EQ(Shown(run.engine, 7).count(134), 0u);
    // 6 + 2 + 10 + 2 + 3 rows.
    EXPECT_EQ(run.c.m_nPageLineUsed, 23);
    // The chapter leaves 43 as the page limit, and the long-list test breaks its rows against it.
    EXPECT_EQ(run.c.m_nPageLineMax, 43);
    EXPECT_TRUE(run.engine.GetErrors().empty());

    // Cleared so the Word pass starts from the same chapter state the paper pass had.
    run.c.m_bChapterPrinted = false;
    run.c.BankWord();
    // Word's block "Ｂａｎｋ＿２Ｂ" takes the place of paper block 3, one per variant, so blocks[7] is
    // the adopted second row.
    EXPECT_EQ(run.word->Names(), (Names{L"Ｂａｎｋ＿０", L"Ｇｙｏｋａｎ＿２", L"Ｂａｎｋ＿３",
                                        L"Ｂａｎｋ＿４＿２", L"Ｂａｎｋ＿１", L"Ｂａｎｋ＿２Ａ",
                                        L"Ｂａｎｋ＿２Ｂ", L"Ｂａｎｋ＿２Ｂ", L"Ｂａｎｋ＿２Ｂ"}));
    EXPECT_EQ(run.word->blocks[7].fields.at(L"採用"), L"○");
    EXPECT_EQ(run.word->blocks[6].fields.at(L"採用"), L"");
    EXPECT_EQ(run.word->blocks[5].fields.at(L"項目１"), L"");
    // The Word pass counts 24 rows, one more than the 23 on paper.
    EXPECT_EQ(run.c.m_nPageLineUsed, 24);
    chapter_test::ExpectBlocksFilled(run.word->blocks);
}

TEST(BankChapter, CaptionsAndPlaceholdersBySlopeKinds) {
    ChapterRun run;
    // Side 1 with the step height varied, two variants and an adopted index of -1.
    Side(run.c, 1, tagBANK::CHANGE_SLOPE_HEIGHT, 2, -1);
    // The second variant lacks its area and crest height. Its row shows placeholders for both and
    // for the fill height, which derives from the crest height, while its step height 3.000 and
    // gradient 2.00 still show.
    CResultBank& v = *run.c.m_ResultBank[1].GetAt(1);
    v.m_dArea = UNDEF_VALUE;
    v.m_dCrestHeight = UNDEF_VALUE;
    run.c.m_PrmResult.m_Reference.m_nStandard = 2;
    run.c.BankPrint();
    // Two variants make two rows of block 3, and the first and third blocks differ from the first
    // test's 0 and 8.
    EXPECT_EQ(Placed(run.engine),
              (Names{F + L"12", F + L"6", F + L"9", F + L"1", F + L"2", F + L"3", F + L"3", F + L"4"}));
    const Slots def = Shown(run.engine, 2);
    EXPECT_EQ(def.at(140), L"法高変化");
    EXPECT_EQ(def.count(148), 0u);  // no "1:" for kind 2
    EXPECT_EQ(def.count(149), 0u);
    EXPECT_EQ(def.at(152), L"4.000");
    EXPECT_EQ(def.count(142), 0u);
    EXPECT_EQ(def.at(155), L"20.000");  // the toe the fill is built from
    EXPECT_EQ(def.at(156), L"95.000");
    // For this kind the captions begin at slot 141 and add a fourth one.
    EXPECT_EQ(Shown(run.engine, 4),
              (Slots{{141, L"天端高"}, {142, L"法高"}, {143, L"(標高Y) (m)"}, {144, L"(1段当り) (m)"}}));
    // With the step height varied, slot 135 holds the crest height that slot 136 held when the
    // crest width varied.
    EXPECT_EQ(Shown(run.engine, 5).at(135), L"101.250");
    EXPECT_EQ(
        Shown(run.engine, 6),
        (Slots{{133, L"2"}, {135, L"-   "}, {136, L"3.000"}, {137, L"2.00"}, {138, L"-  "}, {139, L"-  "}}));
    // The definition takes 11 rows here against 10 for a varying crest width, and there is one row
    // per variant.
    EXPECT_EQ(run.c.m_nPageLineUsed, 6 + 2 + 11 + 2 + 2);
    run.c.BankWord();
    // The Word opening differs here from the first test's "Ｇｙｏｋａｎ＿２".
    EXPECT_EQ(run.word->Names()[1], L"Ｂａｎｋ＿０Ａ");
    // The last block is the second variant's row, carrying the fill-height placeholder.
    EXPECT_EQ(run.word->blocks.back().fields.at(L"盛土高"), L"-  ");
    chapter_test::ExpectBlocksFilled(run.word->blocks);
}

// What the engineer reads: the gradient as 1:N at both ends of its range, the toe only where the
// fill is built from it (as the stage asks for it), and the quantity per metre of embankment.
TEST(BankChapter, TheDefinitionReadsAsTheStageAsksForIt) {
    ChapterRun run;
    // Upstream has the crest width varied and downstream the gradient, one variant each. Both
    // sides show the gradient as a range, so its line appears twice.
    Side(run.c, 0, tagBANK::CHANGE_CREST_WIDTH, 1, 0);
    Side(run.c, 1, tagBANK::CHANGE_GRADIENT, 1, 0);
    run.c.BankPrint();
    const Names lines = chapter_test::PageLines(run.engine);
    // Counts the page lines that contain the given text anywhere.
    auto count = [&lines](const std::wstring& part) {
        return std::count_if(lines.begin(), lines.end(),
                             [&part](const std::wstring& l) { return l.find(part) != std::wstring::npos; });
    };
    EXPECT_EQ(count(L"法勾配 1: 1.50 1: 2.50 3.50"), 2) << WideToUtf8(run.engine.Dump());
    // Only the gradient side prints the toe, so "位置" occurs in exactly its X and Y lines.
    EXPECT_EQ(count(L"法尻の位置 X (m) 20.000"), 1);
    EXPECT_EQ(count(L"法尻の位置 Y (m) 95.000"), 1);
    EXPECT_EQ(count(L"位置"), 2);
    EXPECT_EQ(count(L"小段幅 (m) 1.500"), 2);
    EXPECT_EQ(count(L"(m{^3}/m)"), 2);
    EXPECT_EQ(count(L"m{^2}"), 0);

    // A single gradient (the step height varies): "1:" before it, nothing in the end cell.
    ChapterRun single;
    // With the step height varied the gradient is a single value, so its line ends after that
    // value.
    Side(single.c, 0, tagBANK::CHANGE_SLOPE_HEIGHT, 1, 0);
    single.c.BankPrint();
    const Names one = chapter_test::PageLines(single.engine);
    EXPECT_NE(std::find(one.begin(), one.end(), L"法勾配 1: 1.50"), one.end());

    using chapter_test::TemplateBlockText;
    // TemplateBlockText reads the Word template itself, not a run. The blocks with toe fields are
    // 4_3 and 4_4, while 4_1, 4_2 (used by the crest-width side in the first test) and 1 name no
    // position.
    EXPECT_NE(TemplateBlockText(L"Ｂａｎｋ＿２Ａ").find(L"盛土量(m3/m)"), std::wstring::npos);
    for (const wchar_t* block : {L"Ｂａｎｋ＿４＿３", L"Ｂａｎｋ＿４＿４"}) {
        const std::wstring text = TemplateBlockText(block);
        EXPECT_NE(text.find(L"法尻の位置 X (m) | {位置Ｘ}"), std::wstring::npos) << WideToUtf8(text);
        EXPECT_NE(text.find(L"法尻の位置 Y (m) | {位置Ｙ}"), std::wstring::npos) << WideToUtf8(text);
    }
    for (const wchar_t* block : {L"Ｂａｎｋ＿４＿１", L"Ｂａｎｋ＿４＿２", L"Ｂａｎｋ＿１"})
        EXPECT_EQ(TemplateBlockText(block).find(L"位置"), std::wstring::npos) << WideToUtf8(block);
}

TEST(BankChapter, NothingInUseLeavesEverythingAsItWas) {
    ChapterRun run;
    // Arbitrary values that a chapter with no side in use must leave untouched.
    run.c.m_nPageLineUsed = 7;
    run.c.m_nPageLineMax = 9;
    run.c.BankPrint();
    run.c.BankWord();
    EXPECT_TRUE(Placed(run.engine).empty());
    EXPECT_TRUE(run.word->Names().empty());
    EXPECT_FALSE(run.c.m_bChapterPrinted);
    EXPECT_EQ(run.c.m_nPageLineUsed, 7);
    EXPECT_EQ(run.c.m_nPageLineMax, 9);
    // A side in use without variants: only the heading.
    run.c.m_PrmBank.m_Bank[0].m_nUse = 1;
    run.c.BankPrint();
    EXPECT_EQ(Placed(run.engine), Names{F + L"0"});
    EXPECT_EQ(run.c.m_nPageLineUsed, 6);
}

TEST(BankChapter, LongListsBreakAndTheDownstreamSideMovesOn) {
    ChapterRun run;
    // Thirty upstream variants with the crest height varied overflow the first page; downstream
    // has the gradient varied with two variants.
    Side(run.c, 0, tagBANK::CHANGE_CREST_HEIGHT, 30, 0);
    Side(run.c, 1, tagBANK::CHANGE_GRADIENT, 2, 1);
    run.c.BankPrint();
    // Upstream: 6 + 2 + 10 + 2 = 20, 23 rows to 43, then a page with the header again (4).
    Names expected = {F + L"0", F + L"6", F + L"7", F + L"1", F + L"2"};
    // The 20 rows already used plus 23 variant rows reach the limit of 43.
    for (int i = 0; i < 23; ++i)
        expected.push_back(F + L"3");
    // After the closing block come the page break "--", a page head and the caption block 2 again,
    // before the remaining rows.
    for (const std::wstring& n : {F + L"4", std::wstring(L"--"), std::wstring(L"Gyokan.gfm#0"), F + L"2"})
        expected.push_back(n);
    // The remaining 30 − 23 = 7 variants.
    for (int i = 0; i < 7; ++i)
        expected.push_back(F + L"3");
    expected.push_back(F + L"4");
    // Downstream: 11 + 2 + 14 > 43 is false: it stays on the page.
    for (const std::wstring& n : {F + L"6", F + L"10", F + L"1", F + L"2", F + L"3", F + L"3", F + L"4"})
        expected.push_back(n);
    EXPECT_EQ(Placed(run.engine), expected);
    // Every break above belongs to the chapter's own paging; the engine records no safety break.
    EXPECT_EQ(run.engine.GetSafetyBreaks(), 0);
    EXPECT_EQ(run.c.m_nPageLineUsed, 11 + 2 + 11 + 2 + 2);

    // 24 rows on the second page (4 + 24 + 2 + 14 > 43) push the downstream side to a page of its own.
    ChapterRun more;
    // With 47 variants the second page holds 47 − 23 = 24 rows, and 4 + 24 + 2 + 14 = 44 exceeds
    // 43.
    Side(more.c, 0, tagBANK::CHANGE_CREST_HEIGHT, 47, 0);
    Side(more.c, 1, tagBANK::CHANGE_GRADIENT, 2, 1);
    more.c.BankPrint();
    const Names placed = Placed(more.engine);
    // The downstream definition block 10 is found by name, and the four blocks before it show the
    // break.
    const auto down = std::find(placed.begin(), placed.end(), F + L"10");
    ASSERT_NE(down, placed.end());
    EXPECT_EQ(Names(down - 4, down), (Names{F + L"4", L"--", L"Gyokan.gfm#0", F + L"6"}));
    EXPECT_EQ(more.engine.GetSafetyBreaks(), 0);
    more.c.m_bChapterPrinted = false;
    more.c.BankWord();
    const Names names = more.word->Names();
    // Word marks two breaks with ＳｅｔＲｅｔｕｒｎ, matching the two page breaks on paper.
    EXPECT_EQ(std::count(names.begin(), names.end(), L"ＳｅｔＲｅｔｕｒｎ"), 2);
}

}  // namespace ccasebankchaptertest
