// The slice tables of the chosen circle on paper and in Word: headings, page budgets, block
// sequences and values, on slice lists made by hand and on a calculated circle.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/reports/SliceTables.h"
#include "platform/CInsAll3.h"
#include "platform/RecordingWord.h"
#include "platform/TextEncoding.h"

namespace reports_slicetablestest {

// The forms folder comes from the QUOR_FORMS_DIR macro as UTF-8 and is widened once here, then
// handed to every PaperRun engine.
const std::wstring kForms = Utf8ToWide(QUOR_FORMS_DIR);

// One section of slices of width 1 m from x0, with simple values: slice i weighs 10 + i.
void AddSection(CSliceList& list, int count, double c = 10.0, double phi = 30.0) {
    // Numbering and positions continue from the slices already in the list. A second section of 4
    // after one of 10 starts at x0 = 10 and weighs 20 to 23.
    const int first = list.GetSliceSize();
    const double x0 = first;
    for (int i = 0; i < count; ++i) {
        CSlice* s = list.AddNewSlice();
        s->Init();
        const double x = x0 + i;
        s->m_Position.m_dLeftX = x;
        s->m_Position.m_dRightX = x + 1;
        s->m_Position.m_dH1 = 1.0;
        s->m_Position.m_dH2 = 2.0;
        s->m_dB = 1.0;
        s->m_dL = 1.25;
        s->m_dAlpha = 12.5;
        // W and W' are the same. For one section of 30 slices they sum to 30 × 10 + (0 + … + 29) =
        // 735, the subtotal checked in the summary test.
        s->m_dW = s->m_dWDash = 10.0 + first + i;
        // N 8 and U 3 give N − U = 5 for every slice, the "5.00" and the 30 × 5 = 150.00 subtotal
        // the tests expect.
        s->m_dN = 8.0;
        s->m_dU = 3.0;
        s->m_dS = 5.0;
        s->m_dT = 4.0;
        s->m_Center = CDPoint(x + 0.5, 5.0);
    }
    // The range spans indices first to first + count − 1. Its total is built only from those
    // slices, so each section keeps its own sums.
    CSliceRange* r = list.m_Ranges.AddNew();
    r->Init();
    r->m_nFirst = first;
    r->m_nLast = first + count - 1;
    r->m_Center = CDPoint(10.0, 20.0);
    r->m_dRadius = 15.0;
    r->m_dC = c;
    // With phi at its default of 30, tan 30° prints as 0.577350 in the section header.
    r->m_dPhi = phi;
    // The total is zeroed before the slices are added, so it does not start from whatever Init
    // left.
    r->m_Total.Set0();
    for (int i = first; i <= r->m_nLast; ++i)
        r->m_Total.AddData(list.GetSlice(i));
}

// A column at every boundary: ground 10, slip 0, one stratum change at 5.
void AddColumns(CSliceList& list) {
    // n slices have n + 1 boundaries, with columns at x = 0 … n. Eighty slices give the 81
    // boundaries counted in the coordinates test.
    const int n = list.GetSliceSize();
    for (int j = 0; j <= n; ++j) {
        CSliceHeight* h = list.m_Altitude.AddNew();
        h->Init();
        h->m_dX = j;
        h->m_dGround = 10.0;
        h->m_dSlip = 0.0;
        // The entries run from the ground down: the fill at 10, the base from 5, then the slip
        // surface at 0 with its own entry kind.
        h->AddNew(10.0, L"盛土", 0);
        h->AddNew(5.0, L"基礎", 1);
        h->AddNew(0.0, CSliceHeight::TEXT_SLIP, CSliceHeight::ENTRY_SLIP);
    }
}

// Owns a case and a paper engine wired together for one print run. Blocks, Count and Slot read the
// pages the engine produced.
struct PaperRun {
    CCase c;
    CInsAll3 engine;
    PaperRun() {
        c.SetInsAll(&engine);
        // The engine starts on the case's print state and reads its forms from kForms.
        engine.SetStart(&c.m_PrintStr, kForms);
    }
    // The case is detached in the destructor body, before the members go. engine is declared after
    // c and is destroyed first, so c must not keep pointing at it.
    ~PaperRun() { c.SetInsAll(nullptr); }
    // Block ids of a form on a page, in order.
    std::vector<int> Blocks(int page, const std::wstring& form) const {
        std::vector<int> ids;
        // Placements are scanned in page order, so the ids keep the order in which the blocks were
        // placed.
        for (const CPrintPlacement& p : engine.GetPage(page)->placements)
            if (p.form == form) ids.push_back(p.block);
        return ids;
    }
    int Count(int page, const std::wstring& form, int block) const {
        const std::vector<int> ids = Blocks(page, form);
        return static_cast<int>(std::count(ids.begin(), ids.end(), block));
    }
    // The texts of a slot in the placements of a block on a page.
    std::vector<std::wstring> Slot(int page, const std::wstring& form, int block, int slot) const {
        std::vector<std::wstring> texts;
        const CPrintPage* p = engine.GetPage(page);
        for (const CPrintPlacement& pl : p->placements) {
            if (pl.form != form || pl.block != block) continue;
            // A placement's items are the contiguous run firstItem … firstItem + itemCount − 1 of
            // the page's item list. Only slot items whose style carries the asked slot number are
            // taken.
            for (size_t i = pl.firstItem; i < pl.firstItem + pl.itemCount; ++i)
                if (p->items[i].kind == PRINT_ITEM_SLOT && p->items[i].style->slot == slot)
                    texts.push_back(p->items[i].text);
        }
        return texts;
    }
    void Check() {
        // The engine's dump is attached to the failure message, so a failing run shows its layout.
        EXPECT_EQ(engine.GetSafetyBreaks(), 0) << WideToUtf8(engine.Dump());
        EXPECT_TRUE(engine.GetErrors().empty()) << WideToUtf8(engine.Dump());
    }
};

// Writes Word output into a recording instead of a document. word is taken before the recording is
// moved into the case's driver, so the test can read the recorded blocks afterwards.
struct WordRun {
    CCase c;
    CRecordingWord* word = nullptr;
    WordRun() {
        auto recording = std::make_unique<CRecordingWord>();
        word = recording.get();
        c.m_pWord = std::make_unique<CWordDriver>(std::move(recording));
    }
    std::vector<std::wstring> Names() const { return word->Names(); }
    // Index of the n-th block of that name (from 0), -1 when there is none.
    int Find(const std::wstring& name, int n = 0) const {
        for (size_t i = 0; i < word->blocks.size(); ++i)
            if (word->blocks[i].name == name && n-- == 0) return static_cast<int>(i);
        return -1;
    }
};

// Value-initialization leaves every entry null except the one at state, so only that state has a
// slice list.
SliceLists One(CSliceList* list, int state) {
    SliceLists lists{};
    lists[static_cast<size_t>(state)] = list;
    return lists;
}

TEST(SliceTables, HeadingsAndPatternClasses) {
    struct Case {
        int standard, pattern, side, state;
        const wchar_t* heading;
        bool liquid, completion;
    };
    // In these cases, patterns 4 under standard 0 and 6 under standard 2 are liquefaction: their
    // heading drops the state. Completion holds for (0, 0) and (2, 4) but not for (1, 2).
    const Case cases[] = {
        {0, 1, 1, 1, L"( 常時満水位 - 下流側 - 地震時 )", false, false},
        {0, 0, 0, 0, L"( 完成直後 - 上流側 - 常時 )", false, true},
        {0, 4, 0, 1, L"( 液状化時 - 上流側 )", true, false},
        {0, 2, 2, 0, L"( 設計洪水位 - 常時 )", false, false},
        {1, 2, 1, 0, L"( 建設直後(空虚) - 下流側 - 常時 )", false, false},  // never completion
        {2, 4, 0, 1, L"( 完成直後 - 上流側 - 地震時 )", false, true},
        {2, 6, 1, 1, L"( 液状化時 - 下流側 )", true, false},
    };
    for (const Case& k : cases) {
        const CSliceTableInfo info = MakeSliceTableInfo(k.standard, k.pattern, k.side, false);
        EXPECT_EQ(info.PaperHeading(k.state), k.heading);
        EXPECT_EQ(info.liquid, k.liquid) << k.standard << k.pattern;
        EXPECT_EQ(info.completion, k.completion) << k.standard << k.pattern;
        // ColumnState(1) gives 0 for the liquefaction cases and 1 for the others.
        EXPECT_EQ(info.ColumnState(1), k.liquid ? 0 : 1);
        // calcSide is 1 only when side is 1; sides 0 and 2 both give 0.
        EXPECT_EQ(info.calcSide, k.side == 1 ? 1 : 0);
    }
    CRecordingWord word;
    MakeSliceTableInfo(0, 1, 1, false).SetWordHeading(word, 1);
    word.OutputBlock(L"x");
    MakeSliceTableInfo(0, 2, 2, false).SetWordHeading(word, 0);
    word.OutputBlock(L"y");
    MakeSliceTableInfo(0, 4, 0, false).SetWordHeading(word, 1);
    word.OutputBlock(L"z");
    using F = std::map<std::wstring, std::wstring>;
    EXPECT_EQ(word.blocks[0].fields,
              (F{{L"ケース名", L"常時満水位"}, {L"堤体", L"下流側"}, {L"時", L" - 地震時"}}));
    EXPECT_EQ(word.blocks[1].fields, (F{{L"ケース名", L"設計洪水位"}, {L"堤体", L""}, {L"時", L"常時"}}));
    EXPECT_EQ(word.blocks[2].fields, (F{{L"ケース名", L"液状化時"}, {L"堤体", L"上流側"}, {L"時", L""}}));

    EXPECT_EQ(MultiByteLength(L"ab"), 2);
    // Half-width katakana counts 1 byte and each full-width character 2, so "ｱ砂質土" is 1 + 3 × 2 =
    // 7. Fourteen full-width characters make the 28-byte long name used in the details test.
    EXPECT_EQ(MultiByteLength(L"ｱ砂質土"), 7);
    EXPECT_EQ(MultiByteLength(std::wstring(14, L'粘')), 28);
}

TEST(SliceTables, SummaryOnPaperFitsSectionsToThePage) {
    const std::wstring form = L"スライス集計表.gfm";
    // One section of 30 slices: 25 rows under the title and section header, 5 and the sum row on
    // the continuation page.
    {
        PaperRun run;
        CSliceList list;
        AddSection(list, 30);
        const CSliceTableInfo info = MakeSliceTableInfo(0, 1, 1, false);
        PrintSliceTotals(run.c, info, One(&list, 1));
        run.Check();
        // Three pages: the figure page, then 25 rows on the first slice page and the rest on a
        // second.
        ASSERT_EQ(run.engine.GetPageCount(), 3);
        // The figure page: no break before the first slice page of the run.
        EXPECT_EQ(run.Blocks(1, L"断面図.gfm"), std::vector<int>{3});
        EXPECT_EQ(run.engine.GetPage(1)->items.back().text, L"スライス図_P下地1");
        EXPECT_EQ(run.Blocks(2, form).front(), 0);
        EXPECT_EQ(run.Count(2, form, 14), 25);
        EXPECT_EQ(run.Count(2, form, 15), 1);  // closing rule before the break
        // The continuation page starts with block 13, holds the last five slice rows, then a rule,
        // the subtotal row and a closing rule.
        EXPECT_EQ(run.Blocks(3, form), (std::vector<int>{13, 14, 14, 14, 14, 14, 15, 14, 15}));
        EXPECT_EQ(run.Slot(3, form, 14, 10).back(), L"小計");
        // The subtotal of the weights is 30 × 10 + 29 × 30 / 2 = 735.00, formatted to two places.
        EXPECT_EQ(run.Slot(3, form, 14, 17).back(), DoubleToStr(30 * 10.0 + 29 * 30 / 2.0, 2));
        EXPECT_EQ(run.Slot(3, form, 14, 25).front(), L"5.00");  // N − U of slice 26
        EXPECT_EQ(run.Slot(2, form, 1, 0), std::vector<std::wstring>{L"区間 1"});
        EXPECT_EQ(run.Slot(2, form, 1, 31), std::vector<std::wstring>{L"0.577350"});
        EXPECT_EQ(run.Slot(2, form, 0, 30), std::vector<std::wstring>{L"( 常時満水位 - 下流側 - 地震時 )"});
        for (int page = 1; page <= 3; ++page)
            EXPECT_EQ(run.c.m_arrPageOrientation[static_cast<size_t>(page)], 2u) << page;
        EXPECT_TRUE(run.c.m_bSlicePagePrinted);
    }
    // A second section moves to a new page when its rows, header and ten lines more pass 30.
    for (int second : {4, 5}) {
        PaperRun run;
        CSliceList list;
        AddSection(list, 10);      // 2 + 4 + 10 + 1 = 17 lines
        AddSection(list, second);  // n + 10 + 17 > 30 for n = 4
        PrintSliceTotals(run.c, MakeSliceTableInfo(0, 0, 0, false), One(&list, 0));
        run.Check();
        // With 4 slices, both sections fit after the figure page. With 5, the second section opens
        // a third page, so page 2 shows block 3 once.
        EXPECT_EQ(run.engine.GetPageCount(), second == 4 ? 2 : 3) << second;
        // Completion, normal: blocks 3, 4, 5 and no N − U.
        EXPECT_EQ(run.Count(2, form, 3), second == 4 ? 2 : 1);
        // The completion pattern leaves the N − U slot empty or absent.
        EXPECT_TRUE(run.Slot(2, form, 4, 25).empty() || run.Slot(2, form, 4, 25).front().empty());
    }
}

TEST(SliceTables, SummaryInWordHasTheFigureTheTableAndTheLandscapeTurn) {
    CSliceList list;
    AddSection(list, 30);
    const CSliceTableInfo info = MakeSliceTableInfo(0, 1, 1, true);
    WordRun run;
    // Three entries are put in m_Figures at this index. Writing must send them to Word as the
    // picture of block 10 and then empty the entry.
    run.c.m_Figures[static_cast<size_t>(5 + 6 * 1 + 2 * 1 + 1)] = {1, 2, 3};
    // The same list serves both states, so the sequence below repeats once per state.
    WriteSliceTotals(run.c, info, SliceLists{&list, &list}, false);
    const std::vector<std::wstring> expected = {
        L"Ｓｌｉｃｅ＿８共通", L"Ｓｌｉｃｅ＿８＿１＿１０", L"ＳｅｔＲｅｔｕｒｎ", L"Ｓｌｉｃｅ＿１",
        L"Ｓｌｉｃｅ＿２", L"Ｓｌｉｃｅ＿３＿２＿Ｗ", L"ＳｅｔＲｅｔｕｒｎ", L"Ｓｌｉｃｅ＿３＿２＿Ｗ",
        // the earthquake state
        L"ＳｅｔＲｅｔｕｒｎ", L"Ｓｌｉｃｅ＿８共通", L"Ｓｌｉｃｅ＿８＿１＿１１", L"ＳｅｔＲｅｔｕｒｎ",
        L"Ｓｌｉｃｅ＿１", L"Ｓｌｉｃｅ＿２", L"Ｓｌｉｃｅ＿４＿２＿Ｗ", L"ＳｅｔＲｅｔｕｒｎ",
        L"Ｓｌｉｃｅ＿４＿２＿Ｗ", L"ＳｅｔＹｏｋｏ"};
    EXPECT_EQ(run.Names(), expected);
    const CWordBlockRecord& first = run.word->blocks[5];
    // The first table block takes 25 rows, as on paper. The continuation takes the last 5 slices
    // plus the subtotal row.
    EXPECT_EQ(first.rows.at(L"番号").size(), 25u);
    EXPECT_EQ(first.rows.at(L"ＷＤ").at(0), L"10.00");
    EXPECT_EQ(first.fields.at(L"区間"), L"1");
    EXPECT_EQ(first.fields.at(L"ｔａｎ"), L"0.577350");
    const CWordBlockRecord& rest = run.word->blocks[7];
    EXPECT_EQ(rest.rows.at(L"番号").size(), 6u);
    EXPECT_EQ(rest.rows.at(L"番号").at(5), L"小計");
    // The subtotal row shows a dash for h1 instead of a sum.
    EXPECT_EQ(rest.rows.at(L"ｈ１").at(5), L"-  ");
    EXPECT_EQ(rest.rows.at(L"ＮＵ").at(5), L"150.00");
    // The Ｗｅ column is written only in the earthquake state's table, block 16.
    EXPECT_EQ(rest.rows.count(L"Ｗｅ"), 0u);
    EXPECT_EQ(run.word->blocks[16].rows.count(L"Ｗｅ"), 1u);
    // The picture of the earthquake figure went to Word and left the case.
    EXPECT_EQ(run.word->blocks[10].pictures.at(L"case1下地"), 3u);
    EXPECT_TRUE(run.c.m_Figures[static_cast<size_t>(5 + 6 * 1 + 2 * 1 + 1)].empty());
    // The landscape turn at the end leaves the fresh-page flag set.
    EXPECT_TRUE(run.c.m_bWordFreshPage);
    EXPECT_EQ(run.word->blocks[0].fields.at(L"時"), L" - 常時");

    // Totals only: no landscape turn and the fresh-page flag stays clear.
    WordRun only;
    // With the totals-only flag, the output ends on the table block with no ＳｅｔＹｏｋｏ.
    WriteSliceTotals(only.c, info, One(&list, 0), true);
    EXPECT_EQ(only.Names().back(), L"Ｓｌｉｃｅ＿３＿２＿Ｗ");
    EXPECT_FALSE(only.c.m_bWordFreshPage);
    EXPECT_TRUE(only.c.m_bSlicePagePrinted);
}

TEST(SliceTables, CoordinatesPageByTheirLineBudgets) {
    const std::wstring form = L"スライス座標一覧表.gfm";
    CSliceList list;
    AddSection(list, 80);
    AddColumns(list);
    const CSliceTableInfo info = MakeSliceTableInfo(0, 1, 0, false);
    {
        PaperRun run;
        PrintSliceGrid(run.c, info, One(&list, 0));
        run.Check();
        ASSERT_EQ(run.engine.GetPageCount(), 3);
        // 81 boundaries: 36 on the first page, 40 on the next, 5 on the last.
        EXPECT_EQ(run.Count(1, form, 2), 36);
        EXPECT_EQ(run.Count(2, form, 2), 40);
        EXPECT_EQ(run.Count(3, form, 2), 5);
        // Block 5 precedes every boundary line on page 1; block 6 appears once.
        EXPECT_EQ(run.Count(1, form, 5), 36);
        EXPECT_EQ(run.Count(1, form, 6), 1);  // before the first line of a boundary
        // Slot 3 of the first boundary holds the stratum change at 5.000. Slot 6 holds the
        // centroid x of slice 1, which is 0.5.
        EXPECT_EQ(run.Slot(1, form, 2, 3).front(), L"5.000");
        EXPECT_EQ(run.Slot(1, form, 2, 6).front(), L"0.500");
        // The last boundary: the right edge of the last slice, no number, no centroid.
        EXPECT_EQ(run.Slot(3, form, 2, 1).back(), L"80.000");
        EXPECT_EQ(run.Slot(3, form, 2, 0).back(), L"");
        EXPECT_EQ(run.Slot(3, form, 2, 6).back(), L"");
        EXPECT_EQ(run.Blocks(3, form).back(), 4);
    }
    {
        WordRun run;
        WriteSliceGrid(run.c, info, One(&list, 0));
        // 45 lines a page.
        EXPECT_EQ(run.Find(L"ＳｅｔＲｅｔｕｒｎ"), 2 + 45 + 1);
        EXPECT_EQ(run.word->blocks.back().name, L"ＳｌｉｃｅＧｒｉｄ＿１＿４");
        // In Word, the last boundary's number and centroid are written as "-".
        EXPECT_EQ(run.word->blocks[run.word->blocks.size() - 2].fields.at(L"番号"), L"-");
        EXPECT_EQ(run.word->blocks[run.word->blocks.size() - 2].fields.at(L"重心Ｘ"), L"-");
    }
}

TEST(SliceTables, CoordinateLinesOfOneBoundary) {
    CSliceList list;
    AddSection(list, 2);
    // Boundary 0: water between ground and slip; two entries of one stratum around a dry band.
    CSliceHeight* h = list.m_Altitude.AddNew();
    h->Init();
    h->m_dX = 0;
    h->m_dGround = 10.0;
    h->m_dSlip = 0.0;
    // The water surface at 6 is also the top of the dry band, which runs down to 4.
    h->m_dWater = 6.0;
    h->m_dDry1 = 6.0;
    h->m_dDry2 = 4.0;
    h->AddNew(10.0, L"盛土", 0);
    h->AddNew(6.0, L"盛土", 0);  // at the water surface: left out
    h->AddNew(4.0, L"盛土", 0);  // dry band limit: listed
    h->AddNew(3.0, L"基礎", 1);  // change of stratum: listed
    h->AddNew(0.0, CSliceHeight::TEXT_SLIP, CSliceHeight::ENTRY_SLIP);
    // Boundary 1 has no column at all; boundary 2 has water above the ground.
    CSliceHeight* h2 = list.m_Altitude.AddNew();
    h2->Init();
    h2->m_dX = 2.0;
    h2->m_dGround = 10.0;
    h2->m_dSlip = 0.0;
    h2->m_dWater = 10.5;
    h2->AddNew(10.0, L"盛土", 0);
    h2->AddNew(0.0, CSliceHeight::TEXT_SLIP, CSliceHeight::ENTRY_SLIP);

    PaperRun run;
    const std::wstring form = L"スライス座標一覧表.gfm";
    PrintSliceGrid(run.c, MakeSliceTableInfo(0, 1, 0, false), One(&list, 0));
    run.Check();
    // Boundary 0 yields blocks 2 and 3 (the 4.000 line, then the stratum change at 3.000).
    // Boundaries 1 and 2 take one block 2 each, and block 4 closes the list.
    EXPECT_EQ(run.Blocks(1, form), (std::vector<int>{0, 1, 5, 2, 3, 5, 2, 5, 2, 4}));
    // Boundary 0 shows its water at 6.000, boundary 1 a dash, and boundary 2 nothing.
    EXPECT_EQ(run.Slot(1, form, 2, 4), (std::vector<std::wstring>{L"6.000", L"-", L""}));
    EXPECT_EQ(run.Slot(1, form, 2, 3), (std::vector<std::wstring>{L"4.000", L"-", L""}));
    EXPECT_EQ(run.Slot(1, form, 3, 3), std::vector<std::wstring>{L"3.000"});
    // Boundary 1 has no column, yet it gets a line: its x of 1.000 comes from the slices and a
    // dash replaces its ground.
    EXPECT_EQ(run.Slot(1, form, 2, 1)[1], L"1.000");
    EXPECT_EQ(run.Slot(1, form, 2, 2)[1], L"-");
}

// Slices with 0, 1 and 3 stratum rows of the given names.
void AddRows(CSliceList& list, int slice, int rows, const std::wstring& name) {
    CSlice* s = list.GetSlice(slice);
    for (int j = 0; j < rows; ++j) {
        CSliceDetail d;
        d.m_strStratumName = name;
        d.m_strSoilName = L"砂質土";
        d.m_dA = 1.0;
        d.m_dW = 18.0;
        s->AddDetail(&d);
    }
    s->CalcDetailTotal();
}

TEST(SliceTables, DetailsRowsOfASliceAndWrappedNamesInWord) {
    const std::wstring form = L"スライス詳細集計表.gfm";
    {
        CSliceList list;
        AddSection(list, 2);
        AddRows(list, 0, 3, L"盛土");
        AddRows(list, 1, 1, L"基礎");
        PaperRun run;
        PrintSliceInfo(run.c, MakeSliceTableInfo(0, 1, 0, false), SliceLists{&list, &list});
        run.Check();
        // A slice's first row is block 2, each further row block 3, and its 集計 row block 4. Slice
        // 1 with three rows gives 2, 3, 3, 4; slice 2 gives 2, 4.
        EXPECT_EQ(run.Blocks(1, form), (std::vector<int>{0, 1, 2, 3, 3, 4, 2, 4, 5}));
        EXPECT_EQ(run.Slot(1, form, 2, 0), (std::vector<std::wstring>{L"1", L"2"}));
        EXPECT_EQ(run.Slot(1, form, 4, 1), (std::vector<std::wstring>{L"集計", L"集計"}));
        EXPECT_EQ(run.Slot(1, form, 4, 8).front(), L"54.00");
        // The second state's list gets its own page, with blocks 7 to 11 in the same roles. Block
        // 13 ends the run on a third page.
        EXPECT_EQ(run.Blocks(2, form), (std::vector<int>{0, 7, 8, 9, 9, 10, 8, 10, 11}));
        EXPECT_EQ(run.Blocks(3, form), std::vector<int>{13});
    }
    // Word: a 28-byte name takes 1 + 2 lines, so 12 slices of one row fit before the break
    // instead of 23.
    for (bool longName : {false, true}) {
        CSliceList list;
        AddSection(list, 30);
        for (int i = 0; i < 30; ++i)
            AddRows(list, i, 1, longName ? std::wstring(14, L'粘') : L"粘性土");
        WordRun run;
        WriteSliceInfo(run.c, MakeSliceTableInfo(0, 1, 0, false), One(&list, 0));
        const int slices = longName ? 12 : 23;
        // Each slice of one row takes two blocks here. The index of the first break is 2 heading
        // blocks plus those, plus one.
        EXPECT_EQ(run.Find(L"ＳｅｔＲｅｔｕｒｎ"), 2 + 2 * slices + 1) << longName;
        EXPECT_EQ(run.Names().back(), L"ＳｌｉｃｅＩｎｆｏ＿４");
        EXPECT_TRUE(run.c.m_bSlicePagePrinted);
    }
}

void AddLoads(CSliceList& list, int slice, int loads) {
    CSlice* s = list.GetSlice(slice);
    for (int j = 0; j < loads; ++j)
        s->AddLoadDetail(10.0, 0.0, 10.0, 9.5, 3.0);
    s->CalcLoadTotal();
}

TEST(SliceTables, LoadsOfLoadedSlicesOnly) {
    const std::wstring form = L"上載荷重集計表.gfm";
    CSliceList loaded, empty;
    AddSection(loaded, 3);
    AddSection(empty, 3);
    // Totals are calculated on every slice, so slices without loads have zeroed totals rather than
    // unset ones.
    for (CSliceList* l : {&loaded, &empty})
        for (int i = 0; i < 3; ++i)
            l->GetSlice(i)->CalcLoadTotal();
    AddLoads(loaded, 1, 1);
    AddLoads(loaded, 2, 3);
    const CSliceTableInfo info = MakeSliceTableInfo(0, 1, 0, false);
    {
        PaperRun run;
        // Only the second state's list carries loads, so the title names that state (地震時) and the
        // first list adds nothing.
        PrintSliceLoads(run.c, info, SliceLists{&empty, &loaded});
        run.Check();
        // A loaded slice gives a block 2 per load and a closing block 4. Its total (block 3)
        // appears only for slice 3 with three loads.
        EXPECT_EQ(run.Blocks(1, form), (std::vector<int>{0, 1, 2, 4, 2, 2, 2, 3, 4, 5}));
        EXPECT_EQ(run.Slot(1, form, 0, 20), std::vector<std::wstring>{L"上載荷重集計表 ( 地震時 )"});
        // The slice number stands on the first load line only; the further lines of slice 3 leave
        // it blank.
        EXPECT_EQ(run.Slot(1, form, 2, 0), (std::vector<std::wstring>{L"2", L"3", L"", L""}));
        // Three loads of 10 give the total of 30.00.
        EXPECT_EQ(run.Slot(1, form, 3, 11), std::vector<std::wstring>{L"30.00"});
        EXPECT_EQ(run.Blocks(2, form), std::vector<int>{7});
    }
    {
        PaperRun run;
        PrintSliceLoads(run.c, info, SliceLists{&empty, &empty});
        // With no load in either state, nothing is printed, not even a title.
        EXPECT_EQ(run.engine.GetPageCount(), 0);
    }
    {
        WordRun run;
        // Only the state 0 list is given, under the liquefaction pattern, so the 時 field reads
        // 液状化時.
        WriteSliceLoads(run.c, MakeSliceTableInfo(0, 4, 0, false), SliceLists{&loaded, nullptr});
        EXPECT_EQ(run.Names(), (std::vector<std::wstring>{
                                   L"Ｓｌｉｃｅ＿５", L"Ｓｌｉｃｅ＿６", L"Ｓｌｉｃｅ＿６＿２",
                                   L"Ｓｌｉｃｅ＿６＿１", L"Ｓｌｉｃｅ＿６＿１", L"Ｓｌｉｃｅ＿６＿１",
                                   L"Ｓｌｉｃｅ＿６＿３", L"ＳｅｔＲｅｔｕｒｎ", L"Ｓｌｉｃｅ＿７"}));
        EXPECT_EQ(run.word->blocks[0].fields.at(L"時"), L"液状化時");
        EXPECT_EQ(run.word->blocks[4].fields.at(L"番号"), L"");
        EXPECT_EQ(run.word->blocks[6].fields.at(L"Ｑｖ"), L"30.00");
    }
}

// Slices of the liquefaction pattern with one base row: FL 0.9 and Lu 0.5, ⊿U = (N − U) Lu.
void MakeLiquid(CSliceList& list, int count) {
    AddSection(list, count);
    for (int i = 0; i < count; ++i) {
        AddRows(list, i, 1, L"砂");
        CSlice* s = list.GetSlice(i);
        CSliceLiquid& l = s->GetDetail(0)->m_Liquid;
        l.m_dSigmaV = 100.0;
        l.m_dFL = 0.9;
        l.m_dLu = 0.5;
        // ⊿U = (N − U) × Lu = (8 − 3) × 0.5 = 2.5.
        s->m_dDeltaU = 2.5;
    }
}

TEST(SliceTables, LiquefactionShareAndItsPlaceholders) {
    const std::wstring form = L"液状化考慮分集計表.gfm";
    const CSliceTableInfo info = MakeSliceTableInfo(0, 4, 1, false);
    CSliceList list;
    MakeLiquid(list, 46);
    // Slice 2: no ⊿U (the pattern takes no excess pore pressure); slice 3: no Lu.
    list.GetSlice(1)->m_dDeltaU = UNDEF_VALUE;
    list.GetSlice(2)->GetDetail(0)->m_Liquid.m_dLu = UNDEF_VALUE;
    {
        PaperRun run;
        PrintSliceLiquid(run.c, info, list, 0);
        run.Check();
        ASSERT_EQ(run.engine.GetPageCount(), 2);
        // Forty-six slices: 44 rows on the first page, 2 on the second between blocks 10 and 12.
        EXPECT_EQ(run.Count(1, form, 11), 44);
        EXPECT_EQ(run.Blocks(2, form), (std::vector<int>{10, 11, 11, 12}));
        EXPECT_EQ(run.Slot(1, form, 0, 20), std::vector<std::wstring>{L"( 下流側 )"});
        const auto adopted = run.Slot(1, form, 11, 14);
        const auto deltaU = run.Slot(1, form, 11, 11);
        EXPECT_EQ(adopted[0], L"2.50");
        EXPECT_EQ(deltaU[0], L"2.50");
        EXPECT_EQ(adopted[1], L"-   ");  // never a number made of the undefined ⊿U
        EXPECT_EQ(deltaU[1], L"-   ");
        EXPECT_EQ(deltaU[2], L"-   ");
        // The third slice has no Lu and no ⊿U, yet its adopted value is still 2.50.
        EXPECT_EQ(adopted[2], L"2.50");
        EXPECT_EQ(run.Slot(1, form, 11, 2)[0], L"100.00");
        EXPECT_EQ(run.Slot(1, form, 11, 4)[0], L"-   ");  // rd not evaluated
        EXPECT_EQ(run.Slot(1, form, 11, 13)[2], L"-   ");
    }
    {
        PaperRun run;
        PrintSliceLiquid(run.c, info, list, 3);  // an unknown input mode: the title only
        EXPECT_EQ(run.Blocks(1, form), std::vector<int>{0});
    }
    {
        WordRun run;
        WriteSliceLiquid(run.c, info, list, 2);
        EXPECT_EQ(run.Names(),
                  (std::vector<std::wstring>{L"Ｓｌｉｃｅ＿Ｌｉｑｕｉｄ＿１", L"Ｓｌｉｃｅ＿Ｌｉｑｕｉｄ＿４",
                                             L"ＳｅｔＲｅｔｕｒｎ", L"Ｓｌｉｃｅ＿Ｌｉｑｕｉｄ＿４"}));
        // Input mode 2 writes no ＦＬ column. The first table stops at 41 rows before the break.
        EXPECT_EQ(run.word->blocks[1].rows.at(L"番号").size(), 41u);  // the counter starts at 8
        EXPECT_EQ(run.word->blocks[1].rows.count(L"ＦＬ"), 0u);
        // Side 1 writes 下流側 into the Word heading, as it does on paper.
        EXPECT_EQ(run.word->blocks[0].fields.at(L"堤体"), L"下流側");
        EXPECT_TRUE(run.c.m_bSlicePagePrinted);
    }
}

}  // namespace reports_slicetablestest
