#include <gtest/gtest.h>

#include <QApplication>

#include "tests/stage/FakeUiService.h"

namespace {

// Stands in while no test installed its own: a message box nobody asked for fails the test that
// raised it instead of waiting for a click that never comes.
class UnexpectedUiService : public FakeUiService {
public:
    int MessageBox(QWidget* owner, const QString& text, const QString& caption, Icon icon,
                   Buttons buttons) override {
        ADD_FAILURE() << "unexpected message box \"" << caption.toStdString() << "\": " << text.toStdString();
        return FakeUiService::MessageBox(owner, text, caption, icon, buttons);
    }
};

// Installs the stand-in before every test, since a test's own service restores none when it ends.
class UnexpectedUiListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { SetUiService(&m_service); }

private:
    UnexpectedUiService m_service;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Widgets need one application object; it lives until the tests are done.
    QApplication app(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new UnexpectedUiListener);
    return RUN_ALL_TESTS();
}
