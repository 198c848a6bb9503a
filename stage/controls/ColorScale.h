#pragma once
// The colour arithmetic of the five-stop colour scale: the gradient row by row and the inner
// stops between the two outer ones.
#include <QColor>

// The colour of pixel row y of a box from top to bottom through the five stops: four segments,
// each channel c0 + trunc((c1 - c0) * f). In a box too low for four segments, a segment without
// height shows its first stop.
QColor GradientRowColour(const QColor stops[5], int top, int bottom, int y);
// Stop i (1..3) at i fifths of the way from stop 0 to stop 4, each channel truncated.
QColor AverageStop(const QColor& first, const QColor& last, int i);
