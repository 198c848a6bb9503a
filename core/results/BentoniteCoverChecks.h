#pragma once
// The formulas of the checks of the cover soil over a bentonite sheet: the straight slip of the
// cover along the sheet as two wedges, the cover thickness needed against uplift at rapid
// drawdown, and the embedment of the sheet by the artificial-blanket method. An undefined input
// (UNDEF_VALUE) leaves undefined whatever is formed from it.
#include <vector>

#include "core/base/NumericValues.h"

// One slice of the sliding cover as the two-wedge check reads it.
struct WedgeSlice {
    double alpha;  // base inclination, degrees; below 0.001 in magnitude the slice is flat
    double phi;    // friction angle at the base, degrees
    double l;      // base length, m
    double c;      // cohesion at the base, kN/m2
    double w;      // weight plus vertical surcharge, kN/m
};

// Check values 1 to 11 of one state, and the coefficients b and c summed slice by slice.
struct TwoWedgeResult {
    double sumWa = 0.0;        // sloped slices: weight
    double sumWp = 0.0;        // flat slices: weight
    double sumNa = 0.0;        // sloped slices: normal force less its seismic part
    double sumCa = 0.0;        // sloped slices: c·l
    double sumCp = 0.0;        // flat slices: c·l
    double theta = 0.0;        // inclination of the sheet: α of the last sloped slice, degrees
    double phi = UNDEF_VALUE;  // φ of every slice, undefined when they differ
    double a = UNDEF_VALUE;    // a·F² + b·F + c = 0
    double b = UNDEF_VALUE;
    double c = UNDEF_VALUE;
    double fs = UNDEF_VALUE;
    // b and c accumulated slice by slice; they are b and c when the slices' φ differ, and equal
    // them (up to rounding of the sums) when φ is common.
    double sliceB = 0.0;
    double sliceC = 0.0;
};

// The cover's two wedges over the slices in order, with e the seismic coefficient of the state
// (0 in the normal state).
TwoWedgeResult CalcTwoWedge(const std::vector<WedgeSlice>& slices, double e);

// floor(100x + 0.5) / 100 and floor(1000x + 0.5) / 1000; 0 and undefined stay as they are.
double RoundHundredth(double x);
double RoundThousandth(double x);

// The cover thickness needed against uplift, Fs × P / γt, raised to the next 0.001 after 1e-9 is
// taken off, so that a quotient a hair above a round value keeps it. Undefined for γt = 0.
double RequiredCoverThickness(double fs, double p, double gammaT);

// The seepage path still needed under the sheet, xr = (k / 100) × H × d / qfa − L, with k in
// cm/s; undefined unless qfa > 0.
double BlanketShortfall(double k, double h, double d, double qfa, double sheetL);
// λ = √((k1 / 100) / (D × (k / 100) × d)) with D the embedment depth; undefined when the root
// is not that of a finite number of 0 or more.
double BlanketLambda(double k1, double k, double depth, double d);
// x = ln((1 + λ·xr) / (1 − λ·xr)) / (2λ), raised to the next 0.001; undefined unless λ > 0 and
// λ·xr < 1.
double BlanketLength(double lambda, double xr);
