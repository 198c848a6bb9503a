/*
 * Checks the five-stop colour scale. AverageStop fills the inner stops in fifths between two end
 * colours. GradientRowColour maps a row in a vertical range to a colour blended across the four
 * segments between stops. CSmoothColorBox paints those rows and keeps its stop colours in step
 * with the attached CColorButtons. The Scale fixture binds one button per stop, so SetColor,
 * ColorAverages and button clicks can be checked through both the box and the buttons. A
 * FakeUiService supplies the answer to the colour request a button click makes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <QImage>
#include <QPainter>

#include "stage/controls/CSmoothColorBox.h"
#include "stage/controls/ColorScale.h"
#include "tests/stage/FakeUiService.h"

namespace colorscaletest {

TEST(ColorScale, InnerStopsAtFifths) {
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    // Each step adds a fifth of the 255 difference: 0 + 255 * 1 / 5 = 51, then 102 and 153.
    EXPECT_EQ(AverageStop(black, white, 1), QColor(51, 51, 51));
    EXPECT_EQ(AverageStop(black, white, 2), QColor(102, 102, 102));
    EXPECT_EQ(AverageStop(black, white, 3), QColor(153, 153, 153));
    // Falling channels truncate towards the first stop: 200 + trunc(-190 * 1 / 5) = 162.
    EXPECT_EQ(AverageStop(QColor(200, 10, 0), QColor(10, 200, 7), 1), QColor(162, 48, 1));
}

TEST(ColorScale, GradientRowsThroughTheFiveStops) {
    // Each segment ends on a different colour, so every segment boundary can be recognised; the
    // last segment climbs 155 per channel from stops[3] to stops[4].
    const QColor stops[5] = {QColor(0, 0, 0), QColor(100, 0, 0), QColor(100, 100, 0), QColor(100, 100, 100),
                             QColor(255, 255, 255)};
    // Rows 0..100: segments of 25 rows.
    EXPECT_EQ(GradientRowColour(stops, 0, 100, 0), stops[0]);
    // Row 25 ends the first segment exactly, so it yields stops[1] itself rather than a blend.
    EXPECT_EQ(GradientRowColour(stops, 0, 100, 25), stops[1]);
    EXPECT_EQ(GradientRowColour(stops, 0, 100, 50), stops[2]);
    // The last row of the range, 100, gives the last stop.
    EXPECT_EQ(GradientRowColour(stops, 0, 100, 100), stops[4]);
    // Row 10: f = 10 / 25, red 0 + trunc(100 * 0.4) = 40.
    EXPECT_EQ(GradientRowColour(stops, 0, 100, 10), QColor(40, 0, 0));
    // Row 80 in the last segment: f = 5 / 25 = 0.2; 100 + trunc(155 * 0.2) = 131.
    EXPECT_EQ(GradientRowColour(stops, 0, 100, 80), QColor(131, 131, 131));
    // Uneven: rows 0..10, s = y * 4 / 10; row 7: s = 2, S0 = 5, S1 = 7, f = 1.
    EXPECT_EQ(GradientRowColour(stops, 0, 10, 7), stops[3]);
    // Too low a box: no division by zero.
    EXPECT_EQ(GradientRowColour(stops, 0, 0, 0), stops[0]);
    // Both bounds of the zero-width segment fall on row 1, so the stop at index s is returned
    // instead of a division by zero.
    EXPECT_EQ(GradientRowColour(stops, 0, 2, 1), stops[2]);  // s = 2, S0 = S1 = 1
}

// Binds buttons[i] to stop i in the constructor, so every test starts with all five stops
// attached, and the buttons live as long as the box.
struct Scale {
    CSmoothColorBox box;
    CColorButton buttons[5];
    Scale() {
        for (int i = 0; i < 5; ++i)
            box.AttachSelectButton(i, &buttons[i]);
    }
};

// Stops start out white, as IndexesOutsideTheStopsChangeNothing also shows, so a fresh box covers
// every pixel of the black fill with white.
TEST(ColorScale, AllWhitePaintsWhite) {
    Scale s;
    QImage image(20, 60, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    s.box.Paint(QRect(0, 0, 20, 60), p);
    p.end();
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
}

// Paints a 40-row rectangle into a 41-row image and checks both edge columns of every row against
// GradientRowColour over rows 0..40.
TEST(ColorScale, PaintedPixelsFollowTheRows) {
    Scale s;
    s.box.SetColor(0, QColor(0, 0, 0));
    s.box.SetColor(4, QColor(255, 255, 255));
    // Recomputes stops 1..3 from stops 0 and 4; without this call they would stay white.
    s.box.ColorAverages();
    QImage image(10, 41, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter p(&image);
    s.box.Paint(QRect(0, 0, 10, 40), p);
    p.end();
    for (int y = 0; y < 40; ++y) {
        const QColor want =
            GradientRowColour(std::array<QColor, 5>{s.box.GetColor(0), s.box.GetColor(1), s.box.GetColor(2),
                                                    s.box.GetColor(3), s.box.GetColor(4)}
                                  .data(),
                              0, 40, y);
        EXPECT_EQ(image.pixelColor(0, y), want) << y;
        EXPECT_EQ(image.pixelColor(9, y), want) << y;
    }
    // Rows 0..40 in 10-row segments from 0 through 51: row 5 is 0 + trunc(51 * 0.5) = 25.
    EXPECT_EQ(image.pixelColor(3, 5), QColor(25, 25, 25));
    // QRect(0, 0, 10, 40) spans rows 0..39 in Qt, yet this row is white rather than the red fill,
    // so painting reaches row 40, the end of the 0..40 range given to GradientRowColour.
    EXPECT_EQ(image.pixelColor(3, 40), QColor(255, 255, 255));  // the bottom row shows stop 4
}

// ColorAverages writes the inner colours into both the box and the attached buttons, which is why
// buttons[2] and buttons[3] can be read directly.
TEST(ColorScale, AveragesGiveInnerButtonsTheirColours) {
    Scale s;
    s.box.SetColor(0, Qt::black);
    s.box.SetColor(4, Qt::white);
    s.box.ColorAverages();
    EXPECT_EQ(s.box.GetColor(1), QColor(51, 51, 51));
    EXPECT_EQ(s.buttons[2].colour, QColor(102, 102, 102));
    EXPECT_EQ(s.buttons[3].colour, QColor(153, 153, 153));
    EXPECT_EQ(s.box.GetColor(4), QColor(Qt::white));
}

// Indexes -1 and 5 are ignored by SetColor and AttachSelectButton. The stray button gets no owner,
// and every stop keeps its white colour and its original button.
TEST(ColorScale, IndexesOutsideTheStopsChangeNothing) {
    Scale s;
    CColorButton stray;
    s.box.SetColor(5, Qt::red);
    s.box.SetColor(-1, Qt::red);
    s.box.AttachSelectButton(5, &stray);
    s.box.AttachSelectButton(-1, &stray);
    EXPECT_EQ(stray.owner, nullptr);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.box.GetColor(i), QColor(Qt::white));
        EXPECT_EQ(s.box.GetButton(i), &s.buttons[i]);
    }
}

// A click asks the UI service for a colour, starting from that stop's current one. On OK the
// chosen colour goes into both the button and the box; on cancel neither changes.
TEST(ColorScale, ChoosingAColourUpdatesOnlyThatStop) {
    FakeUiService ui;
    Scale s;
    const QColor start[5] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
    for (int i = 0; i < 5; ++i)
        s.box.SetColor(i, start[i]);
    ui.colourOk = true;
    ui.colour = QColor(10, 20, 30);
    s.buttons[2].click();
    EXPECT_EQ(ui.colourAsked, QColor(Qt::blue));
    EXPECT_EQ(s.buttons[2].colour, QColor(10, 20, 30));
    EXPECT_EQ(s.box.GetColor(2), QColor(10, 20, 30));
    for (int i : {0, 1, 3, 4})
        EXPECT_EQ(s.box.GetColor(i), start[i]);

    ui.colourOk = false;
    ui.colour = QColor(99, 99, 99);
    s.buttons[0].click();
    // The cancelled request still counts, so the service is asked on every click whatever it
    // answers.
    EXPECT_EQ(ui.colourCalls, 2);
    EXPECT_EQ(s.buttons[0].colour, QColor(Qt::red));
    EXPECT_EQ(s.box.GetColor(0), QColor(Qt::red));
}

// Only stop 0 has a button. SetColorByAttachedButton copies colours from bound buttons alone, so
// stop 3 keeps the colour set on it directly.
TEST(ColorScale, UnboundStopsKeepTheirColours) {
    CSmoothColorBox box;
    CColorButton one;
    box.AttachSelectButton(0, &one);
    box.SetColor(3, Qt::blue);
    one.colour = Qt::green;
    box.SetColorByAttachedButton();
    EXPECT_EQ(box.GetColor(0), QColor(Qt::green));
    EXPECT_EQ(box.GetColor(3), QColor(Qt::blue));
    box.ColorAverages();  // no button on stops 1..3: no crash
    // Stop 1 is averaged from the button's green and stop 4, which is still white.
    EXPECT_EQ(box.GetColor(1), AverageStop(Qt::green, Qt::white, 1));
}

}  // namespace colorscaletest
