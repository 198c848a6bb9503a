#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Widgets need one application object; it lives until the tests are done.
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
