/*
 * Checks the markup used for labels with exponents and indices. SplitMarkupRuns cuts text into
 * runs of kind 0 for plain text, 1 for {^...} and 2 for {_...}. LayoutMarkupRuns places those runs
 * from their measured sizes inside a box, with horizontal alignment and optional vertical
 * centring.
 */
#include <gtest/gtest.h>

#include "stage/controls/MarkupText.h"

namespace markuptexttest {

// Flattens the runs to (kind, text) pairs so whole results can be compared with EXPECT_EQ.
std::vector<std::pair<int, std::wstring>> Runs(const std::wstring& text) {
    std::vector<std::pair<int, std::wstring>> out;
    for (const MarkupRun& r : SplitMarkupRuns(text))
        out.emplace_back(static_cast<int>(r.kind), r.text);
    return out;
}

using R = std::vector<std::pair<int, std::wstring>>;

TEST(MarkupText, SplitsIntoRuns) {
    EXPECT_EQ(Runs(L"5×10{^-11}"), (R{{0, L"5×10"}, {1, L"-11"}}));
    EXPECT_EQ(Runs(L"D{_g}"), (R{{0, L"D"}, {2, L"g"}}));
    EXPECT_EQ(Runs(L"k{_1}=1.0×10{^-5} cm/s"),
              (R{{0, L"k"}, {2, L"1"}, {0, L"=1.0×10"}, {1, L"-5"}, {0, L" cm/s"}}));
    EXPECT_EQ(Runs(L"m{^2"), (R{{0, L"m"}, {1, L"2"}}));  // no closing brace: to the end
    EXPECT_EQ(Runs(L"{^a}{_b}"), (R{{1, L"a"}, {2, L"b"}}));
    EXPECT_EQ(Runs(L"plain"), (R{{0, L"plain"}}));
    EXPECT_EQ(Runs(L""), R{});
    EXPECT_EQ(Runs(L"a{^b{_c}d}"), (R{{0, L"a"}, {1, L"b{_c"}, {0, L"d}"}}));  // no nesting
    EXPECT_EQ(Runs(L"x{^}"), (R{{0, L"x"}, {1, L""}}));
}

TEST(MarkupText, LayoutWidthsAndOffsets) {
    // "5×10{^-11}": normal run 40 wide and 15 high, script extent 20.
    const auto runs = SplitMarkupRuns(L"5×10{^-11}");
    // After the sizes come left, top, width, height, alignment and the centring flag. A script run
    // is 4/5 of its measured extent plus 1 wide, 17 here, and a kind 1 run is raised by a fifth of
    // the normal run's height.
    const auto places = LayoutMarkupRuns(runs, {{40, 15}, {20, 15}}, 0, 0, 100, 30, 0, false);
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].x, 0);
    EXPECT_EQ(places[0].y, 0);
    EXPECT_EQ(places[1].x, 40);
    EXPECT_EQ(places[1].width, 4 * 20 / 5 + 1);
    EXPECT_EQ(places[1].y, -(15 / 5));

    // Centred both ways: total 40 + 17 = 57.
    const auto centred = LayoutMarkupRuns(runs, {{40, 15}, {20, 15}}, 10, 5, 100, 30, 1, true);
    EXPECT_EQ(centred[0].x, 10 + (100 - 57) / 2);
    // Centred vertically, the text sits at top - 1 + (30 - 15) / 2 = 11.
    EXPECT_EQ(centred[0].y, 5 - 1 + (30 - 15) / 2);
    const auto right = LayoutMarkupRuns(runs, {{40, 15}, {20, 15}}, 10, 5, 100, 30, 2, false);
    EXPECT_EQ(right[0].x, 110 - 57);

    const auto sub = LayoutMarkupRuns(SplitMarkupRuns(L"D{_g}"), {{10, 16}, {7, 16}}, 0, 0, 50, 20, 0, false);
    // A kind 2 run drops by a third of its line height, 16 / 3 = 5.
    EXPECT_EQ(sub[1].y, 16 / 3);
    EXPECT_EQ(sub[1].width, 4 * 7 / 5 + 1);

    // No normal run: scripts sit on a line height of 0.
    const auto only = LayoutMarkupRuns(SplitMarkupRuns(L"{^2}"), {{10, 16}}, 0, 0, 50, 20, 0, true);
    EXPECT_EQ(only[0].y, -1 + 20 / 2);
}

}  // namespace markuptexttest
