/*
 * Checks that constructing a FakeUiService makes GetUiService return it, and that message boxes
 * and external opens then reach the fake, which answers and records them. The scope ending
 * destroys the fake, and GetUiService must then return the standard service again.
 */
#include <gtest/gtest.h>

#include "tests/stage/FakeUiService.h"

namespace uiservicetest {

TEST(UiService, InstalledServiceAnswersAndRemovalRestoresTheDialogs) {
    IUiService* standard = &GetUiService();
    {
        FakeUiService fake;
        EXPECT_EQ(&GetUiService(), &fake);
        fake.answer = IUiService::AnswerNo;
        EXPECT_EQ(
            GetUiService().MessageBox(nullptr, QStringLiteral("保存しますか？"), QStringLiteral("クオル"),
                                      IUiService::Icon::Question, IUiService::YesNo),
            IUiService::AnswerNo);
        EXPECT_TRUE(GetUiService().OpenExternal(QStringLiteral("/opt/quor/SystemData/manual.pdf")));
        EXPECT_EQ(fake.opened, QStringList{QStringLiteral("/opt/quor/SystemData/manual.pdf")});
        ASSERT_EQ(fake.boxes.size(), 1);
        EXPECT_EQ(fake.boxes[0].caption, QStringLiteral("クオル"));
    }
    // The fake was destroyed at the end of the block above.
    EXPECT_EQ(&GetUiService(), standard);
}

}  // namespace uiservicetest
