/*
 * Checks how a custom button and a static text control draw themselves and react to clicks. Each
 * test drives its control with simulated mouse clicks, sets public fields directly, and then reads
 * either those fields or pixels taken with grab(). No state is shared between tests.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QTest>

#include "stage/controls/CExpButton.h"
#include "stage/controls/CExpStatic.h"

namespace cexpbuttontest {

// A 10x10 pixmap of one colour, so the pixel at (5,5) shows which bitmap the button painted.
QPixmap Filled(const QColor& c) {
    QPixmap p(10, 10);
    p.fill(c);
    return p;
}

// With toggle set, one click latches only styles 0 and 7, and a second click always unlatches. A
// button without toggle never latches.
TEST(CExpButton, ToggleLatchesOnlyInStylesZeroAndSeven) {
    for (int style = 0; style < 8; ++style) {
        CExpButton b(QStringLiteral("T"));
        b.resize(40, 20);
        b.style = style;
        b.toggle = true;
        QTest::mouseClick(&b, Qt::LeftButton);
        EXPECT_EQ(b.latched, style == 0 || style == 7) << style;
        QTest::mouseClick(&b, Qt::LeftButton);
        EXPECT_FALSE(b.latched) << style;
    }
    CExpButton plain;
    plain.resize(40, 20);
    QTest::mouseClick(&plain, Qt::LeftButton);
    EXPECT_FALSE(plain.latched);
}

TEST(CExpButton, ReleaseOutsideDoesNotLatch) {
    CExpButton b;
    b.resize(40, 20);
    b.toggle = true;
    QTest::mousePress(&b, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The release at x=80 is outside the 40-wide button, so the click never completes.
    QTest::mouseRelease(&b, Qt::LeftButton, Qt::NoModifier, QPoint(80, 5));
    EXPECT_FALSE(b.latched);
}

TEST(CExpButton, PressingAHotFlatButtonClearsTheMark) {
    CExpButton b;
    b.resize(40, 20);
    b.style = 3;
    b.hot = true;
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_FALSE(b.hot);
}

TEST(CExpButton, BitmapStyleShowsThePictureOfItsState) {
    CExpButton b;
    b.resize(10, 10);
    b.style = 7;
    b.bitmapNormal = Filled(Qt::red);
    b.bitmapDown = Filled(Qt::green);
    b.bitmapDisabled = Filled(Qt::blue);
    EXPECT_EQ(b.grab().toImage().pixelColor(5, 5), QColor(Qt::red));
    b.latched = true;
    EXPECT_EQ(b.grab().toImage().pixelColor(5, 5), QColor(Qt::green));
    b.latched = false;
    b.setEnabled(false);
    // A disabled button keeps the normal bitmap until useDisabledBitmap asks for the disabled one.
    EXPECT_EQ(b.grab().toImage().pixelColor(5, 5), QColor(Qt::red));  // no disabled picture asked for
    b.useDisabledBitmap = true;
    EXPECT_EQ(b.grab().toImage().pixelColor(5, 5), QColor(Qt::blue));
}

TEST(CExpButton, EveryStyleDrawsItsFace) {
    for (int style = 0; style <= 6; ++style) {
        CExpButton b(QStringLiteral("計算"));
        b.resize(80, 24);
        b.style = style;
        b.faceColour = QColor(10, 120, 200);
        b.faceColour2 = QColor(10, 120, 200);
        const QImage img = b.grab().toImage();
        // Both face colours are the same blue, so any gradient still reads as blue. Styles 4 and 5
        // are sampled at y=4, the others at y=6.
        EXPECT_EQ(img.pixelColor(40, 4 + (style == 4 || style == 5 ? 0 : 2)).blue() > 150, true) << style;
    }
}

TEST(CExpStatic, MarkupRaisesTheSuperscript) {
    CExpStatic s(QStringLiteral("5×10{^-11}"));
    s.resize(160, 40);
    s.markup = true;
    s.textColour = Qt::black;
    s.backgroundBrush = QBrush(Qt::white);
    s.SetFontPoint(14);
    const QImage img = s.grab().toImage();
    // Topmost ink of the left half (normal run) and of the script part after it.
    auto topInk = [&img](int x0, int x1) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = x0; x < x1; ++x)
                if (img.pixelColor(x, y).lightness() < 128) return y;
        return img.height();
    };
    const QFontMetrics fm(s.font());
    // split is the width of the normal run in the control's font. Ink to its right must start
    // higher than ink to its left, and painting must clear fontDirty.
    const int split = fm.horizontalAdvance(QStringLiteral("5×10"));
    EXPECT_FALSE(s.fontDirty);
    EXPECT_LT(topInk(split + 1, img.width()), topInk(0, split));
}

TEST(CExpStatic, FrameDrawsARectangle) {
    CExpStatic s(QStringLiteral("abc"));
    s.resize(60, 20);
    s.frame = true;
    s.backgroundBrush = QBrush(Qt::white);
    const QImage img = s.grab().toImage();
    EXPECT_EQ(img.pixelColor(0, 10), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(30, 0), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(59, 19), QColor(Qt::black));
}

}  // namespace cexpbuttontest
