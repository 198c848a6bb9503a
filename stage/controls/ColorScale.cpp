/*
 * Gives the colours of the five-stop scale: the colour of one pixel row of a gradient box, and the
 * inner stops spaced evenly between the two outer ones.
 */
#include "stage/controls/ColorScale.h"

#include <cmath>

QColor GradientRowColour(const QColor stops[5], int top, int bottom, int y) {
    const int span = bottom - top;
    if (span <= 0) return stops[0];
    // The row's position picks the segment and the fraction within it: top 0, bottom 100 and y 60
    // give s 2, s0 50, s1 75 and f 0.4.
    int s = (y - top) * 4 / span;
    if (s > 3) s = 3;
    if (s < 0) s = 0;
    const int s0 = top + span * s / 4;
    const int s1 = top + (s + 1) * span / 4;
    const double f = s1 == s0 ? 0.0 : static_cast<double>(y - s0) / (s1 - s0);
    const QColor& a = stops[s];
    const QColor& b = stops[s + 1];
    auto channel = [f](int c0, int c1) { return c0 + static_cast<int>(std::trunc((c1 - c0) * f)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

QColor AverageStop(const QColor& first, const QColor& last, int i) {
    auto channel = [i](int c0, int c4) { return c0 + (c4 - c0) * i / 5; };
    return QColor(channel(first.red(), last.red()), channel(first.green(), last.green()),
                  channel(first.blue(), last.blue()));
}
