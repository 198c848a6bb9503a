/*
 * Tests CProgressInfo with fakes that record every call made on the title and detail texts, the
 * bar and the host. Init clears the counts, the title and the bar link. UpdateProgress rewrites
 * and repaints only the texts that changed, sets the bar from done over total within the bar's
 * range, and pumps host messages on each call. BarPosition is checked at the range ends, with an
 * offset range, and with counts whose product overflows an int.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/base/HostInterface.h"
#include "core/results/CProgressInfo.h"

namespace cprogressinfotest {

// Counts SetText calls and parent repaints, so the tests can tell whether a text was rewritten.
struct FakeText : IProgressText {
    std::wstring text;
    int sets = 0;
    int repaints = 0;
    std::wstring GetText() const override { return text; }
    void SetText(const std::wstring& t) override {
        text = t;
        ++sets;
    }
    void InvalidateParent() override { ++repaints; }
};

struct FakeBar : IProgressBar {
    int low = 0;
    int high = 100;
    std::vector<int> positions;
    void GetRange(int& l, int& h) const override {
        l = low;
        h = high;
    }
    void SetPos(int pos) override { positions.push_back(pos); }
};

struct CountingHost : IQuorHost {
    int pumps = 0;
    void PumpWaitingMessages() override { ++pumps; }
};

TEST(CProgressInfo, FreshRecordIsEmptyAndUnbound) {
    CProgressInfo p;
    p.total = 5;
    p.stop = 1;
    p.title = L"x";
    // Init clears values already set and unbinds the bar.
    p.Init();
    EXPECT_EQ(p.total, 0);
    EXPECT_EQ(p.done, 0);
    EXPECT_EQ(p.stop, 0);
    EXPECT_TRUE(p.title.empty());
    EXPECT_EQ(p.bar, nullptr);
}

TEST(CProgressInfo, UpdateCopiesChangedTextsSetsBarAndPumps) {
    FakeText title, detail;
    FakeBar bar;
    CountingHost host;
    SetQuorHost(&host);
    CProgressInfo p;
    p.titleControl = &title;
    p.detailControl = &detail;
    p.bar = &bar;
    p.total = 3;
    p.done = 1;
    p.title = L"常時満水位 - 上流側";
    p.detail = L"円弧 1";
    p.UpdateProgress();
    EXPECT_EQ(title.text, L"常時満水位 - 上流側");
    EXPECT_EQ(detail.text, L"円弧 1");
    EXPECT_EQ(detail.repaints, 1);
    ASSERT_EQ(bar.positions.size(), 1u);
    EXPECT_EQ(bar.positions[0], 33);  // 100 * 1 / 3 truncated
    EXPECT_EQ(host.pumps, 1);

    // Same texts: no rewrite and no repaint, but the bar and the pump still run.
    p.done = 2;
    p.UpdateProgress();
    EXPECT_EQ(title.sets, 1);
    EXPECT_EQ(detail.repaints, 1);
    EXPECT_EQ(bar.positions.back(), 66);
    EXPECT_EQ(host.pumps, 2);
    // Unregisters the host before this local goes out of scope.
    SetQuorHost(nullptr);
}

TEST(CProgressInfo, NoTotalLeavesBarAlone) {
    FakeBar bar;
    CProgressInfo p;
    p.bar = &bar;
    p.UpdateProgress();
    EXPECT_TRUE(bar.positions.empty());
}

TEST(CProgressInfo, BarPositionOverRangeWithoutOverflow) {
    EXPECT_EQ(CProgressInfo::BarPosition(0, 100, 0, 10), 0);
    EXPECT_EQ(CProgressInfo::BarPosition(0, 100, 10, 10), 100);
    // 20 + (120 - 20) × 1 / 2 = 70.
    EXPECT_EQ(CProgressInfo::BarPosition(20, 120, 1, 2), 70);
    // 100 * 30,000,000 would overflow an int.
    EXPECT_EQ(CProgressInfo::BarPosition(0, 100, 30000000, 60000000), 50);
}

}  // namespace cprogressinfotest
