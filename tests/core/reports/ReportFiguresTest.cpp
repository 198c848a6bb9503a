// Figure names: what each name designates, which Word picture slot carries it, and which pictures
// each report needs.
#include "core/reports/ReportFigures.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/model/CRefPrint.h"

namespace reportfigurestest {

// Each row gives a paper figure name and what DecodePaperFigureName must make of it; -1 means the
// name carries no side, state or pattern.
TEST(ReportFigures, PaperNamesDecodeToTheirFigureSideStateAndPattern) {
    struct Row {
        const wchar_t* name;
        FigureKind kind;
        int side, state, pattern;
        bool internal, slice;
        double textRate;
        int grid;
    };
    // A name without a known stem decodes to None, while a trailing "_" alone already makes a
    // Result with nothing else set.
    const Row rows[] = {
        {L"報告書・下流側円弧範囲_P下常2", FigureKind::Result, 1, 0, 2, false, false, 0.6, 1},
        {L"報告書・上流側円弧範囲_P上地4", FigureKind::Result, 0, 1, 4, false, false, 0.6, 1},
        // The base name's "上" wins over a label that says otherwise.
        {L"報告書・上流側円弧範囲_P下常1", FigureKind::Result, 0, 0, 1, false, false, 0.6, 1},
        {L"計算書・内的円弧地震時_P上地0", FigureKind::Result, 0, 1, 0, true, false, 1.0, 0},
        {L"計算書・内的円弧常時_P上常6", FigureKind::Result, 0, 0, 6, true, false, 1.0, 0},
        {L"堤体形状図_D下地5", FigureKind::Result, 1, 1, 5, false, false, 1.0, 0},
        {L"スライス図_P上常3", FigureKind::Result, 0, 0, 3, false, true, 1.0, 0},
        // The digit search tries "0" first, whatever the order in the name.
        {L"堤体形状図_B上常30", FigureKind::Result, 0, 0, 0, false, false, 1.0, 0},
        {L"浸潤線_0", FigureKind::Seepage, -1, -1, 0, false, false, 1.0, 0},
        {L"浸潤線_3", FigureKind::Seepage, -1, -1, 3, false, false, 1.0, 0},
        {L"堤体形状図", FigureKind::Section, -1, -1, -1, false, false, 1.0, 0},
        {L"堤体形状内的直線図", FigureKind::Straight, -1, -1, -1, false, false, 1.0, 0},
        {L"寸法・断面図", FigureKind::Dimension, -1, -1, -1, false, false, 1.0, 0},
        {L"堤体形状図_", FigureKind::Result, -1, -1, -1, false, false, 1.0, 0},
        {L"堤体形状図2", FigureKind::None, -1, -1, -1, false, false, 1.0, 0},
        {L"", FigureKind::None, -1, -1, -1, false, false, 1.0, 0},
    };
    for (const Row& r : rows) {
        // The second argument is 3 for every row; the checks after the loop show that it decides
        // soilTable.
        const CFigureName f = DecodePaperFigureName(r.name, 3);
        // Names are wide strings, so the trace carries only the name's length, which narrows down
        // the failing row.
        SCOPED_TRACE(testing::Message() << static_cast<int>(std::wstring(r.name).size()));
        EXPECT_EQ(f.kind, r.kind);
        EXPECT_EQ(f.side, r.side);
        EXPECT_EQ(f.state, r.state);
        EXPECT_EQ(f.pattern, r.pattern);
        EXPECT_EQ(f.internal, r.internal);
        EXPECT_EQ(f.slice, r.slice);
        // Rates are compared exactly, so the decoder must yield exactly the 0.6 or 1.0 listed.
        EXPECT_EQ(f.textRate, r.textRate);
        EXPECT_EQ(f.gridOption, r.grid);
    }
    // The soil table goes with the cross-section pages only.
    EXPECT_TRUE(DecodePaperFigureName(L"堤体形状図_P上常1", 0).soilTable);
    EXPECT_FALSE(DecodePaperFigureName(L"堤体形状図_P上常1", 3).soilTable);
}

TEST(ReportFigures, WordNamesChooseTheirSlotAndHowTheyAreDrawn) {
    struct Row {
        const wchar_t* name;
        int slot;
    };
    // Slots 0 to 4 are the fixed pictures, and case pictures take 5 + pattern×6 + column×2 +
    // state, where column is 0 upstream, 1 downstream or 2 internal and state is 0 for 常 or 1 for
    // 地. So 下地6 gives 5+36+2+1 = 44. Seepage pictures take 47 + pattern, the geotextile pair takes
    // 54 and 55, and anything else gives -1.
    const Row rows[] = {
        {L"堤体形状図", 0},
        {L"堤体純粋形状図1", 1},
        {L"堤体純粋形状図2", 2},
        {L"寸法・断面図", 3},
        {L"堤体形状内的直線図", 4},
        {L"堤体形状図_上常0", 5},
        {L"堤体形状図_下地6", 5 + 36 + 2 + 1},
        {L"堤体形状内的円弧図_常2", 5 + 12 + 4},
        {L"堤体形状内的円弧図_地6", 5 + 36 + 4 + 1},
        {L"断面図_下常3", 5 + 18 + 2},
        {L"スライス図_上地1", 5 + 6 + 1},
        {L"報告書・上流側円弧範囲_地4", 5 + 24 + 1},
        {L"報告書・下流側円弧範囲_常4", 5 + 24 + 2},
        {L"浸潤線図_0", 47},
        {L"浸潤線図_6", 53},
        {L"断面図_ジオテキ個別_上地2", 55},
        {L"断面図_ジオテキ個別_上常2", 54},
        {L"何か", -1},
        {L"浸潤線図_", -1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(GetWordFigureSlot(r.name), r.slot) << static_cast<int>(std::wstring(r.name).size());
    // This is the slot of the internal 地6 row, 5 + 36 + 4 + 1 = 46; pattern 7 lies past the table
    // and yields -1.
    EXPECT_EQ(GetCaseFigureSlot(6, 2, 1), 46);
    EXPECT_EQ(GetCaseFigureSlot(7, 0, 0), -1);

    const CFigureName internal = DecodeWordFigureName(L"堤体形状内的円弧図_地3");
    EXPECT_EQ(internal.kind, FigureKind::Result);
    EXPECT_TRUE(internal.internal);
    EXPECT_TRUE(internal.frameOnlyIfNoFs);
    EXPECT_EQ(internal.side, 0);
    EXPECT_EQ(internal.state, 1);
    // The Word internal picture is drawn at rate 0.9, unlike the paper internal pages at 1.0.
    EXPECT_EQ(internal.textRate, 0.9);
    const CFigureName report = DecodeWordFigureName(L"報告書・下流側円弧範囲_常2");
    EXPECT_EQ(report.side, 1);
    EXPECT_EQ(report.textRate, 1.0);
    EXPECT_EQ(report.gridOption, 1);
    EXPECT_TRUE(report.frameOnlyIfNoFs);
    EXPECT_TRUE(DecodeWordFigureName(L"断面図_下常3").soilTable);
    EXPECT_FALSE(DecodeWordFigureName(L"堤体形状図_下常3").soilTable);
    EXPECT_TRUE(DecodeWordFigureName(L"スライス図_上常3").slice);
    EXPECT_TRUE(DecodeWordFigureName(L"断面図_ジオテキ個別_上常3").geotextOne);
    EXPECT_FALSE(DecodeWordFigureName(L"断面図_ジオテキ個別_上常3").slice);
    EXPECT_EQ(DecodeWordFigureName(L"堤体純粋形状図2").kind, FigureKind::Pure);
}

TEST(ReportFigures, EachReportKindRendersThePicturesItsChaptersPlace) {
    CRefPrint p;
    p.Default();
    const bool slices[2] = {true, false};
    // The fourth argument stays 0 and the shown pattern stays 2, so only the standard and the
    // pattern count vary between calls.
    auto names = [&](int standard, int patterns) {
        return GetWordFigureNames(p, standard, patterns, 0, 2, slices);
    };
    p.m_nReportKind = 2;
    EXPECT_EQ(names(0, 5), std::vector<std::wstring>{L"堤体形状図"});
    p.m_nReportKind = 1;
    const auto report = names(0, 5);
    // Three fixed pictures come first, then 5 patterns × 2 sides × 2 states of report pictures,
    // then 5 × 2 internal pictures ending at 地4.
    EXPECT_EQ(report.size(), 3u + 20u + 10u);
    EXPECT_EQ(report[3], L"報告書・上流側円弧範囲_常0");
    EXPECT_EQ(report[4], L"報告書・下流側円弧範囲_常0");
    EXPECT_EQ(report.back(), L"堤体形状内的円弧図_地4");
    p.m_nReportKind = 3;
    const auto full = names(1, 4);
    // With standard 1 and 4 patterns there are four fixed pictures, seven seepage pictures _0 to
    // _6 at indices 4 to 10, 16 case pictures and 8 internal ones.
    EXPECT_EQ(full.size(), 4u + 7u + 16u + 8u);
    EXPECT_EQ(full[10], L"浸潤線図_6");
    EXPECT_EQ(full[11], L"堤体形状図_上常0");

    // Sections: the chosen cells only, never the downstream rapid drawdown.
    p.m_nReportKind = 0;
    // Kind 0 lists only the cells chosen in m_nCalcCase, so with none chosen the list is empty.
    EXPECT_TRUE(names(0, 5).empty());
    for (int& v : p.m_nCalcCase)
        v = 1;
    const auto sections = names(0, 5);
    // This is 5 patterns × 2 sides × 2 states, less both states of the downstream pattern 3.
    EXPECT_EQ(sections.size(), 20u - 2u);
    EXPECT_EQ(std::count(sections.begin(), sections.end(), L"断面図_下常3"), 0);
    EXPECT_EQ(std::count(sections.begin(), sections.end(), L"断面図_上地3"), 1);
    EXPECT_EQ(names(1, 4).size(), 16u);  // standard 1 has no rapid drawdown
    // Standard 2 with 7 patterns gives 28 pictures, less the same two.
    EXPECT_EQ(names(2, 7).size(), 28u - 2u);

    // Slice mode: the summary's picture of each state that has slices, on the shown pattern.
    p.m_nSliceDetail = 1;
    // Slice mode lists nothing until settings 81 and 82 are on; slices marks only state 0, so only
    // 常 pictures can follow.
    p.Set(15, 0);
    EXPECT_TRUE(names(0, 5).empty());
    p.Set(81, 1);
    p.Set(82, 1);
    EXPECT_EQ(names(0, 5), std::vector<std::wstring>{L"スライス図_上常2"});
    p.Set(15, 1);
    // Turning setting 15 on adds the single-geotextile picture after the slice picture.
    EXPECT_EQ(names(0, 5), (std::vector<std::wstring>{L"スライス図_上常2", L"断面図_ジオテキ個別_上常2"}));
    // The cover-soil side is written as upstream.
    EXPECT_EQ(GetWordFigureNames(p, 0, 5, 2, 1, slices)[0], L"スライス図_上常1");
    // The fourth argument picks the side, with 0 and 2 read as upstream and 1 as downstream; the
    // fifth picks the pattern shown.
    EXPECT_EQ(GetWordFigureNames(p, 0, 5, 1, 1, slices)[0], L"スライス図_下常1");
}

}  // namespace reportfigurestest
