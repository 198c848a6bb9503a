/*
 * Tests a helper that keeps dialog controls in place while the dialog is resized. Each registered
 * control is measured against originalRect. Resize then moves or stretches it by the change in
 * dialog size, as chosen by that control's flags. The tests also check MovedRect's flag arithmetic
 * and the width and height limits applied to a widget.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QWidget>

#include "stage/controls/CResizeManage.h"

namespace cresizemanagetest {

TEST(CResizeManage, MovedRectByFlags) {
    const QRect r(10, 20, 100, 50);
    // The four flags move x, move y, widen, and heighten by the offsets. With (30,40), the third
    // case moves x to 40 and widens 100 to 130. The last case applies -5 and -10 to the size only.
    EXPECT_EQ(CResizeCtrl::MovedRect(r, 30, 40, false, false, false, true), QRect(10, 20, 100, 90));
    EXPECT_EQ(CResizeCtrl::MovedRect(r, 30, 40, true, true, false, false), QRect(40, 60, 100, 50));
    EXPECT_EQ(CResizeCtrl::MovedRect(r, 30, 40, true, false, true, false), QRect(40, 20, 130, 50));
    EXPECT_EQ(CResizeCtrl::MovedRect(r, -5, -10, false, false, true, true), QRect(10, 20, 95, 40));
}

TEST(CResizeManage, ControlsFollowTheDialog) {
    QWidget dialog;
    dialog.setGeometry(0, 0, 400, 300);
    QWidget grid(&dialog);
    grid.setGeometry(10, 10, 380, 240);
    QPushButton close(&dialog);
    close.setGeometry(310, 260, 80, 30);
    QWidget label(&dialog);
    label.setGeometry(10, 260, 100, 20);

    CResizeManage manage;
    manage.originalRect = dialog.geometry();
    manage.AddCtrl(&dialog, &grid, false, false, true, true, true);
    manage.AddCtrl(&dialog, &close, true, true, false, false, false);
    manage.AddCtrl(&dialog, &label, false, true, false, false, false);
    manage.AddCtrl(&dialog, nullptr, true, true, true, true, false);  // no control: nothing happens
    EXPECT_EQ(manage.GetCount(), 4);

    // Going from 400x300 to 450x380 adds 50 and 80. The grid grows to 430x320, the button moves to
    // (360,340), and the label only drops to y=340. The new rectangle's position (50,60) plays no
    // part.
    manage.Resize(QRect(50, 60, 450, 380));
    EXPECT_EQ(grid.geometry(), QRect(10, 10, 430, 320));
    EXPECT_EQ(close.geometry(), QRect(360, 340, 80, 30));  // same distance to the bottom-right corner
    EXPECT_EQ(label.geometry(), QRect(10, 340, 100, 20));

    // Always measured from the registered layout, not from the last one.
    manage.Resize(QRect(0, 0, 400, 300));
    EXPECT_EQ(grid.geometry(), QRect(10, 10, 380, 240));
    EXPECT_EQ(close.geometry(), QRect(310, 260, 80, 30));

    manage.RemoveAll();
    EXPECT_EQ(manage.GetCount(), 0);
    // After RemoveAll, no control follows a resize.
    manage.Resize(QRect(0, 0, 500, 500));
    EXPECT_EQ(grid.geometry(), QRect(10, 10, 380, 240));
}

TEST(CResizeManage, EqualWidthLimitsAllowOnlyVerticalResizing) {
    QWidget dialog;
    dialog.resize(300, 200);
    CResizeManage manage;
    manage.minTrackWidth = manage.maxTrackWidth = 300;
    manage.minTrackHeight = 150;
    manage.maxTrackHeight = 200 + 9999;
    // Equal minimum and maximum widths leave only the height free. 500x400 becomes 300x400, and
    // 100x100 is held at the 150 minimum height.
    manage.ApplyTrackLimits(&dialog);
    dialog.resize(500, 400);
    EXPECT_EQ(dialog.size(), QSize(300, 400));
    dialog.resize(100, 100);
    EXPECT_EQ(dialog.size(), QSize(300, 150));
}

TEST(CResizeManage, ShrinkingLeavesNoStalePixels) {
    QWidget dialog;
    dialog.setGeometry(0, 0, 200, 200);
    QPalette back = dialog.palette();
    back.setColor(QPalette::Window, Qt::white);
    dialog.setPalette(back);
    dialog.setAutoFillBackground(true);
    QWidget block(&dialog);
    QPalette red = block.palette();
    red.setColor(QPalette::Window, Qt::red);
    block.setPalette(red);
    block.setAutoFillBackground(true);
    block.setGeometry(10, 10, 180, 180);
    CResizeManage manage;
    manage.originalRect = dialog.geometry();
    manage.AddCtrl(&dialog, &block, false, false, true, true, true);
    dialog.show();
    dialog.resize(150, 150);
    // The block shrinks by 50 to 130x130, covering x and y 10..140, so (145,100) shows the white
    // background.
    manage.Resize(dialog.geometry());
    const QImage img = dialog.grab().toImage();
    EXPECT_EQ(img.pixelColor(100, 100), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(145, 100), QColor(Qt::white));  // uncovered by the shrunk block
    EXPECT_EQ(img.pixelColor(100, 145), QColor(Qt::white));
}

}  // namespace cresizemanagetest
