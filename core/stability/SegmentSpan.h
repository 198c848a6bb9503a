#pragma once
// What the slice cutting reads of a segment to set it aside from a slip line without solving for
// its crossings (SlipPieces::Apart): its x range, its heights widened by the margins there, and
// whether its ends are finite. It depends on the segment alone, so a section keeps it for each.
#include <algorithm>
#include <cmath>

struct SegmentSpan {
    double left = 0.0, right = 0.0;  // std::min and std::max of the ends' x
    double top = 0.0;                // Top of the ends' heights
    double bottom = 0.0;             // Bottom of the ends' heights
    bool finite = false;             // Finite of the ends

    // The higher end, over by the rounding of the segment's point nearest to a centre.
    static double Top(double ay, double by) {
        return std::max(ay, by) + 1e-12 * (1.0 + std::fabs(ay) + std::fabs(by));
    }
    // The lower end, under by that and by how far a point IsOnline takes for the segment's strays.
    static double Bottom(double ay, double by) {
        return std::min(ay, by) -
               (2e-9 * (1.0 + std::fabs(ay - by)) + 1e-12 * (1.0 + std::fabs(ay) + std::fabs(by)));
    }
    static bool Finite(double ax, double ay, double bx, double by) {
        return (ax - ax) + (ay - ay) + (bx - bx) + (by - by) == 0.0;
    }
    static SegmentSpan Of(double ax, double ay, double bx, double by) {
        return SegmentSpan{std::min(ax, bx), std::max(ax, bx), Top(ay, by), Bottom(ay, by),
                           Finite(ax, ay, bx, by)};
    }
};
