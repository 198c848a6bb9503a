#pragma once
// What the slice cutting reads of a segment to set it aside from a slip line without solving for
// its crossings (SlipPieces::Apart): its x range, its heights widened by the margins there, and
// whether its ends are finite; and what the crossing tests read of the segment besides its ends.
// It depends on the segment alone, so a section keeps it for each rather than every cut finding it.
#include <algorithm>
#include <cmath>

#include "core/geometry/CDLine.h"

struct SegmentSpan {
    double left = 0.0, right = 0.0;  // std::min and std::max of the ends' x
    double top = 0.0;                // Top of the ends' heights
    double bottom = 0.0;             // Bottom of the ends' heights
    bool finite = false;             // Finite of the ends
    // The segment as CDLine(a, b): whether that is valid and Small, and b - a with its squared length.
    bool valid = false, small = false;
    double ux = 0.0, uy = 0.0, len2 = 0.0;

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
    // Every product of the segment's coordinates is finite.
    static bool Small(const CDLine& edge) {
        constexpr double kBig = 1e150;
        return std::fabs(edge.start.x) < kBig && std::fabs(edge.start.y) < kBig &&
               std::fabs(edge.vector.x) < kBig && std::fabs(edge.vector.y) < kBig;
    }
    static SegmentSpan Of(double ax, double ay, double bx, double by) {
        const CDLine line(CDPoint(ax, ay), CDPoint(bx, by));
        const double ux = bx - ax, uy = by - ay;
        return SegmentSpan{std::min(ax, bx),
                           std::max(ax, bx),
                           Top(ay, by),
                           Bottom(ay, by),
                           Finite(ax, ay, bx, by),
                           line.IsValid(),
                           Small(line),
                           ux,
                           uy,
                           ux * ux + uy * uy};
    }
};
