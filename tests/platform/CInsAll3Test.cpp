/*
 * Tests CInsAll3, which lays out print pages from blocks of the forms in a folder. SetStart binds
 * the slot array and the folder, and clears the pages and errors of any earlier run. Each
 * SetPage(form, mode, ids) copies the current slot texts into the named blocks and places them.
 * Mode 1 moves the position down past them; mode 0 overlays them on the previous block. SetReturn
 * ends a page, SetEnd closes the run, and Dump lists pages, placements and non-empty slot texts.
 * In a.gfm a line is 5 mm and the first page body starts at 15 mm.
 */
#include "platform/CInsAll3.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/TextEncoding.h"
#include "tests/platform/PageEngineFixture.h"

namespace cinsall3test {

// Block heights: 0 two lines, 1 one, 5 three, 9 two (a figure box), 10 forty, 11 26.7.
const char* const kFormA = R"(<?xml version="1.0" encoding="UTF-8"?>
<form>
  <block id="0" lines="2"><label x="0" w="50">見出し</label><slot n="1" x="50" w="60"/></block>
  <block id="1" lines="1"><slot n="2" x="0" w="40"/></block>
  <block id="5" lines="3"><slot n="3" x="100" w="40"/><box x="100" w="40" h="15"/></block>
  <block id="9" lines="2"><figure name="堤体形状図_" x="0" w="100" h="10"/><slot n="4" x="110" w="40"/></block>
  <block id="10" lines="40"/>
  <block id="11" lines="26.7"/>
</form>
)";
// One block of four lines (20 mm) on a form that asks for a landscape page.
const char* const kFormLand = R"(<form orientation="landscape">
  <block id="0" lines="4"><slot n="1" x="0" w="200"/></block>
</form>
)";

// Before each test, writes both forms into a temporary folder and starts the engine on 1000 empty
// slots, so tests only set the slot texts they need.
class PageEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write(L"a.gfm", kFormA);
        folder.Write(L"横.gfm", kFormLand);
        slots.assign(1000, std::wstring());
        engine.SetStart(&slots, folder.Path());
    }
    FormFolder folder;
    std::vector<std::wstring> slots;
    CInsAll3 engine;
};

// Block 0 takes 15 to 25. Block 1 in mode 0 overlays it at 15 without moving. Blocks 1 and 5 side
// by side both start at 25 and move down by the taller, 15 mm, to 40, where the last block 1 goes.
TEST_F(PageEngineTest, OverlayAndSideBySideBlocksGoldenDump) {
    slots[1] = L"表題";
    ASSERT_TRUE(engine.SetPage(L"a.gfm", 1, L"0"));
    slots[2] = L"上書き";
    ASSERT_TRUE(engine.SetPage(L"a.gfm", 0, L"1"));  // over block 0, no move down
    slots[2] = L"行";
    slots[3] = L"右";
    ASSERT_TRUE(engine.SetPage(L"a.gfm", 1, L"1,5"));  // side by side, down by the taller (15 mm)
    slots[2] = L"次";
    ASSERT_TRUE(engine.SetPage(L"a.gfm", 1, L"1"));
    engine.SetEnd();
    EXPECT_EQ(engine.Dump(),
              L"page 1 portrait\n"
              L"  a.gfm#0 y=15.00 h=10.00\n"
              L"    1: 表題\n"
              L"  a.gfm#1 y=15.00 h=5.00 overlay\n"
              L"    2: 上書き\n"
              L"  a.gfm#1 y=25.00 h=5.00\n"
              L"    2: 行\n"
              L"  a.gfm#5 y=25.00 h=15.00\n"
              L"    3: 右\n"
              L"  a.gfm#1 y=40.00 h=5.00\n"
              L"    2: 次\n"
              L"pages 1, safety breaks 0\n");
    EXPECT_TRUE(engine.IsEnded());
    // The slot of the side-by-side block lies where its form puts it.
    const CPrintPage* page = engine.GetPage(1);
    // The fourth placement is block 5, and firstItem indexes its first slot among the page's
    // items.
    const CPrintPlacement& right = page->placements[3];
    const CPrintItem& slot3 = page->items[right.firstItem];
    // The slot's x of 100 from the form is offset by the left margin, while its y is the
    // placement's top.
    EXPECT_EQ(slot3.x, PRINT_MARGIN_LEFT + 100);
    EXPECT_EQ(slot3.y, 25.0);
}

// Each placement copies the slot text at the moment SetPage runs. Later changes reach only later
// blocks, and nothing clears the slot array in between.
TEST_F(PageEngineTest, SlotsAreCopiedWhenTheBlockIsPlacedAndStayForLaterBlocks) {
    slots[2] = L"一";
    engine.SetPage(L"a.gfm", 1, L"1");
    slots[2] = L"二";  // too late for the first block
    engine.SetPage(L"a.gfm", 1, L"1");
    engine.SetPage(L"a.gfm", 1, L"1");  // the slot keeps its text
    const CPrintPage* page = engine.GetPage(1);
    ASSERT_EQ(page->items.size(), 3u);
    EXPECT_EQ(page->items[0].text, L"一");
    EXPECT_EQ(page->items[1].text, L"二");
    EXPECT_EQ(page->items[2].text, L"二");
}

TEST_F(PageEngineTest, ABlockThatDoesNotFitStartsANewPageAndIsCounted) {
    // Block 10 is forty lines, 200 mm. The second one would end at 415, past the body's bottom at
    // 282, so it moves to a new page and counts as a safety break.
    engine.SetPage(L"a.gfm", 1, L"10");  // 15 .. 215
    engine.SetPage(L"a.gfm", 1, L"10");  // would end at 415 > 282
    EXPECT_EQ(engine.GetPageCount(), 2);
    EXPECT_EQ(engine.GetSafetyBreaks(), 1);
    EXPECT_EQ(engine.GetPage(2)->placements[0].top, PRINT_MARGIN_TOP);

    // Exactly filling the body is no break: 15 + 133.5 + 133.5 = 282.
    engine.SetReturn();
    // Block 11 is 26.7 lines, 133.5 mm. Ending exactly at the bottom still fits, since only
    // running past it forces a break.
    engine.SetPage(L"a.gfm", 1, L"11");
    engine.SetPage(L"a.gfm", 1, L"11");
    EXPECT_EQ(engine.GetPageCount(), 3);
    EXPECT_EQ(engine.GetSafetyBreaks(), 1);
    // An overlay that runs past the bottom moves too, and counts.
    engine.SetPage(L"a.gfm", 0, L"10");
    EXPECT_EQ(engine.GetPageCount(), 4);
    EXPECT_EQ(engine.GetSafetyBreaks(), 2);
}

TEST_F(PageEngineTest, PageBreaksMakeNoEmptyPages) {
    // A return before any block, and a second return in a row, open no page, so only pages with
    // blocks are counted.
    engine.SetReturn();  // before any block: nothing to end
    engine.SetPage(L"a.gfm", 1, L"1");
    engine.SetReturn();
    engine.SetReturn();
    EXPECT_EQ(engine.GetPageCount(), 1);
    EXPECT_EQ(engine.GetCurrentPosition(), PRINT_MARGIN_TOP);  // the next block starts a page
    // With no block before it on the page, mode 0 has nothing to overlay, and the placement's
    // overlay flag stays false.
    engine.SetPage(L"a.gfm", 0, L"1");                         // an overlay on a fresh page is a plain block
    engine.SetReturn();
    engine.SetEnd();
    EXPECT_EQ(engine.GetPageCount(), 2);
    EXPECT_FALSE(engine.GetPage(2)->placements[0].overlay);
    EXPECT_EQ(engine.GetSafetyBreaks(), 0);
}

// The first block of a page sets its orientation. Page 1 is portrait and page 2 is landscape from
// 横.gfm, kept when a portrait block follows.
TEST_F(PageEngineTest, OrientationAndPaperFollowTheFormThatStartsThePage) {
    engine.SetPage(L"a.gfm", 1, L"0");
    engine.SetReturn();
    slots[1] = L"横の頁";
    engine.SetPage(L"横.gfm", 1, L"0");
    engine.SetPage(L"a.gfm", 1, L"1");  // a portrait block on a landscape page keeps the page
    EXPECT_EQ(engine.GetOrientation(1), PRINT_PORTRAIT);
    EXPECT_EQ(engine.GetOrientation(2), PRINT_LANDSCAPE);
    int w = 0, h = 0;
    engine.GetPaperSize(1, w, h);
    EXPECT_EQ(w, 11906);  // 210 mm in twips
    EXPECT_EQ(h, 16838);  // 297 mm
    engine.GetPaperSize(2, w, h);
    EXPECT_EQ(w, 16838);
    EXPECT_EQ(h, 11906);
    // A page number past the last page reports a width of 0.
    engine.GetPaperSize(3, w, h);
    EXPECT_EQ(w, 0);
    // The position rate of the landscape page: 15 + 20 + 5 mm of 210.
    EXPECT_DOUBLE_EQ(engine.GetCurrentPosition() / engine.GetPageHeight(), 40.0 / 210.0);
    // SetOrientation overrides an already laid-out page.
    engine.SetOrientation(1, PRINT_LANDSCAPE);
    EXPECT_EQ(engine.GetOrientation(1), PRINT_LANDSCAPE);
}

// SetGraphNameExtent appends the extent to the newest figure of that base name that has not yet
// been renamed. The first call takes the first box; the second skips the text block placed after
// and takes the second box. With both renamed, a third call finds none and returns false, as does
// an unknown base name.
TEST_F(PageEngineTest, GraphNameExtentRenamesTheNewestMatchingBox) {
    engine.SetPage(L"a.gfm", 1, L"9");
    EXPECT_TRUE(engine.SetGraphNameExtent(L"堤体形状図_", L"P上常0"));
    engine.SetPage(L"a.gfm", 1, L"9");
    engine.SetPage(L"a.gfm", 1, L"1");  // items after the box do not hide it
    EXPECT_TRUE(engine.SetGraphNameExtent(L"堤体形状図_", L"P下地2"));
    EXPECT_FALSE(engine.SetGraphNameExtent(L"堤体形状図_", L"P下地3"));  // none of that base name left
    EXPECT_FALSE(engine.SetGraphNameExtent(L"スライス図_", L"P上常0"));
    const std::wstring dump = engine.Dump();
    EXPECT_NE(dump.find(L"  a.gfm#9 y=15.00 h=10.00\n    figure: 堤体形状図_P上常0\n"), std::wstring::npos)
        << WideToUtf8(dump);
    EXPECT_NE(dump.find(L"  a.gfm#9 y=25.00 h=10.00\n    figure: 堤体形状図_P下地2\n"), std::wstring::npos)
        << WideToUtf8(dump);
}

TEST_F(PageEngineTest, MissingFormsBlocksAndBadIdsAreReportedAndAppendNothing) {
    struct Case {
        std::wstring form;
        std::wstring id;
        std::wstring message;
    };
    // An unknown form, an unknown block, an id list with an unknown member, empty or
    // trailing-comma lists, a non-number, a negative id, a name that climbs out of the folder and
    // an empty name are each expected to give one error and no page.
    const Case cases[] = {
        {L"無い.gfm", L"0", L"が見つかりません"},
        {L"a.gfm", L"7", L"ブロック 7 がありません"},
        {L"a.gfm", L"1,7", L"ブロック 7 がありません"},
        {L"a.gfm", L"", L"ブロック番号「」"},
        {L"a.gfm", L"1,", L"ブロック番号「1,」"},
        {L"a.gfm", L"x", L"ブロック番号「x」"},
        {L"a.gfm", L"-1", L"ブロック番号「-1」"},
        {L"../a.gfm", L"0", L"帳票ファイル名「../a.gfm」"},
        {L"", L"0", L"帳票ファイル名「」"},
    };
    for (const Case& c : cases) {
        // Restarting before each case clears the previous case's error and pages, so each count
        // checks that case alone.
        engine.SetStart(&slots, folder.Path());
        EXPECT_FALSE(engine.SetPage(c.form, 1, c.id)) << WideToUtf8(c.form + L" " + c.id);
        EXPECT_EQ(engine.GetPageCount(), 0);
        ASSERT_EQ(engine.GetErrors().size(), 1u);
        EXPECT_NE(engine.GetErrors()[0].find(c.message), std::wstring::npos)
            << WideToUtf8(engine.GetErrors()[0]);
    }
    // A damaged form is reported once, however often it is asked for.
    folder.Write(L"壊れ.gfm", "<form><block id=\"0\" lines=\"x\"/></form>");
    engine.SetStart(&slots, folder.Path());
    EXPECT_FALSE(engine.SetPage(L"壊れ.gfm", 1, L"0"));
    EXPECT_FALSE(engine.SetPage(L"壊れ.gfm", 1, L"0"));
    ASSERT_EQ(engine.GetErrors().size(), 1u);
    EXPECT_NE(engine.Dump().find(L"error: 帳票ファイル "), std::wstring::npos);
}

TEST_F(PageEngineTest, RunWithoutSlotArrayLeavesSlotsEmpty) {
    // With no slot array the blocks are still placed and their slots print empty.
    engine.SetStart(nullptr, folder.Path());
    EXPECT_TRUE(engine.SetPage(L"a.gfm", 1, L"1"));
    EXPECT_EQ(engine.GetPage(1)->items[0].text, L"");
    // A slot beyond a short array reads empty too.
    std::vector<std::wstring> few(2, L"x");
    engine.SetStart(&few, folder.Path());
    // Block 5 uses slot 3, past the two-entry array, so its text is empty rather than out of
    // range.
    engine.SetPage(L"a.gfm", 1, L"5");
    EXPECT_EQ(engine.GetPage(1)->items[0].text, L"");
}

// The shipped forms: each one reads, and the point table lays out as its chapter counts it.
TEST(PageEngineForms, ShippedFormsReadAndThePointTableLaysOut) {
    const std::filesystem::path dir(QUOR_FORMS_DIR);
    int count = 0;
    // Every .gfm in the shipped folder must load through CPrintForm::Load, which returns null and
    // fills the message on failure.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".gfm") continue;
        std::wstring message;
        EXPECT_NE(CPrintForm::Load(Utf8ToWide(entry.path().string()), &message), nullptr)
            << entry.path() << ": " << WideToUtf8(message);
        ++count;
    }
    EXPECT_GE(count, 3);

    // In the listing, slots print in their form's order, not by number. The second row's empty
    // slots 12 and 13 are left out, and block 7 takes no height.
    std::vector<std::wstring> slots(1000);
    CInsAll3 engine;
    engine.SetStart(&slots, Utf8ToWide(dir.string()));
    engine.SetPage(L"Gyokan.gfm", 1, L"0");
    engine.SetPage(L"複数表.gfm", 1, L"2");
    for (int k = 0; k < 2; ++k) {
        slots[0] = std::to_wstring(k + 1);
        slots[10] = L"1.000";
        slots[11] = L"2.000";
        slots[1] = std::to_wstring(k + 3);
        slots[12] = k == 0 ? L"3.000" : L"";
        slots[13] = k == 0 ? L"4.000" : L"";
        engine.SetPage(L"複数表.gfm", 1, L"3");
    }
    engine.SetPage(L"複数表.gfm", 1, L"7");
    engine.SetPage(L"複数表.gfm", 1, L"6");
    engine.SetEnd();
    EXPECT_EQ(engine.Dump(),
              L"page 1 portrait\n"
              L"  Gyokan.gfm#0 y=15.00 h=2.50\n"
              L"  複数表.gfm#2 y=17.50 h=5.00\n"
              L"  複数表.gfm#3 y=22.50 h=5.00\n"
              L"    0: 1\n    10: 1.000\n    11: 2.000\n    1: 3\n    12: 3.000\n    13: 4.000\n"
              L"  複数表.gfm#3 y=27.50 h=5.00\n"
              L"    0: 2\n    10: 1.000\n    11: 2.000\n    1: 4\n"
              L"  複数表.gfm#7 y=32.50 h=0.00\n"
              L"  複数表.gfm#6 y=32.50 h=2.50\n"
              L"pages 1, safety breaks 0\n");
}

TEST(PageEngineForms, FormFolderIsFoundBesideTheProgramOrNotAtAll) {
    // The test program has no forms beside it; the engine then cannot begin.
    const std::wstring found = FindPrintFormFolder();
    CInsAll3 engine;
    // BeginPrinting succeeds exactly when a form folder is found. A found path ends with a slash,
    // so file names join onto it directly.
    EXPECT_EQ(engine.BeginPrinting(), !found.empty());
    if (!found.empty()) {
        EXPECT_EQ(found.back(), L'/');
        EXPECT_TRUE(std::filesystem::exists(WideToUtf8(found + L"Gyokan.gfm")));
    }
}

}  // namespace cinsall3test
