#include <gtest/gtest.h>

#include "core/case/CCase.h"
#include "platform/CInsAll3.h"
#include "tests/platform/PageEngineFixture.h"

namespace ccasepageenginetest {

// The case reads the engine's position through its run; the slots it fills reach the blocks.
TEST(CCasePageEngine, PositionRateAndFigureNamesThroughTheCase) {
    FormFolder forms;
    forms.Write(L"f.gfm", R"(<form>
  <block id="0" lines="10"><slot n="5" x="0" w="50"/><figure name="浸潤線_" x="0" y="5" w="100" h="40"/></block>
</form>)");
    CCase c;
    EXPECT_EQ(c.GetCurrentPositionRate(), 0.0);  // no run
    CInsAll3 engine;
    c.SetInsAll(&engine);
    engine.SetStart(&c.m_PrintStr, forms.Path());
    EXPECT_DOUBLE_EQ(c.GetCurrentPositionRate(), 15.0 / 297.0);
    c.SetPrintStr(5, L"浸潤線の算定");
    engine.SetPage(L"f.gfm", 1, L"0");
    c.SetGraphNameExtent(&engine, L"浸潤線_", L"3");
    engine.SetPage(L"f.gfm", 1, L"0");
    c.SetGraphNameExtent(&engine, L"浸潤線_", L"4");
    c.SetGraphNameExtent(nullptr, L"浸潤線_", L"5");  // no engine: nothing
    // Two blocks of 50 mm below the 15 mm margin: 115 of 297.
    EXPECT_DOUBLE_EQ(c.GetCurrentPositionRate(), 115.0 / 297.0);
    EXPECT_EQ(engine.Dump(),
              L"page 1 portrait\n"
              L"  f.gfm#0 y=15.00 h=50.00\n"
              L"    5: 浸潤線の算定\n"
              L"    figure: 浸潤線_3\n"
              L"  f.gfm#0 y=65.00 h=50.00\n"
              L"    5: 浸潤線の算定\n"
              L"    figure: 浸潤線_4\n"
              L"pages 1, safety breaks 0\n");
    c.SetInsAll(nullptr);
}

}  // namespace ccasepageenginetest
