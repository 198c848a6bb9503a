/*
 * Works the cover-soil checks over a bentonite sheet on plain doubles, letting UNDEF_VALUE pass
 * through small arithmetic and degree-trigonometry helpers rather than testing it at each formula.
 * CalcTwoWedge makes one pass over the slices to fix the sheet's inclination and a second to sum
 * each wedge's weight, normal force and c·l, then solves a·F² + b·F + c = 0. The uplift and
 * blanket checks are single formulas, raised to the next 0.001.
 */
#include "core/results/BentoniteCoverChecks.h"

#include <cmath>

#include "core/base/Angles.h"

namespace {

// Any undefined operand gives UNDEF_VALUE, so one undefined slice value spreads to every sum and
// coefficient built from it.
double Add(double a, double b) {
    return IsValidValue(a) && IsValidValue(b) ? a + b : UNDEF_VALUE;
}
double Sub(double a, double b) {
    return IsValidValue(a) && IsValidValue(b) ? a - b : UNDEF_VALUE;
}
double Mul(double a, double b) {
    return IsValidValue(a) && IsValidValue(b) ? a * b : UNDEF_VALUE;
}
double Neg(double a) {
    return IsValidValue(a) ? -a : UNDEF_VALUE;
}
double Sin(double degrees) {
    return IsValidValue(degrees) ? std::sin(degrees * kDegreeToRadian) : UNDEF_VALUE;
}
double Cos(double degrees) {
    return IsValidValue(degrees) ? std::cos(degrees * kDegreeToRadian) : UNDEF_VALUE;
}
double Tan(double degrees) {
    return IsValidValue(degrees) ? std::tan(degrees * kDegreeToRadian) : UNDEF_VALUE;
}

// Raised to the next 0.001; 0 and undefined stay.
double CeilThousandth(double x) {
    if (!IsValidValue(x) || x == 0.0) return x;
    // Example: -0.0004 gives ceil(-0.4) / 1000 = -0.0, which the next line turns into plain 0.0.
    const double r = std::ceil(1000.0 * x) / 1000.0;
    return r == 0.0 ? 0.0 : r;  // no negative zero
}

}  // namespace

double RoundHundredth(double x) {
    // Halves go toward positive infinity: 0.125 gives 0.13, but -0.125 gives floor(-12.5 + 0.5) /
    // 100 = -0.12.
    return IsValidValue(x) && x != 0.0 ? std::floor(100.0 * x + 0.5) / 100.0 : x;
}

double RoundThousandth(double x) {
    return IsValidValue(x) && x != 0.0 ? std::floor(1000.0 * x + 0.5) / 1000.0 : x;
}

TwoWedgeResult CalcTwoWedge(const std::vector<WedgeSlice>& slices, double e) {
    TwoWedgeResult r;
    for (const WedgeSlice& s : slices) {
        // The IsValidValue(r.theta) guard keeps θ undefined once it is, even if a later sloped
        // slice is valid. With no sloped slice θ stays 0, so S = 0 and Ct = 1.
        if (!IsValidValue(s.alpha))
            r.theta = UNDEF_VALUE;  // the sheet's slope cannot be told
        else if (std::fabs(s.alpha) >= 0.001 && IsValidValue(r.theta))
            r.theta = s.alpha;
    }
    // A slice of unknown inclination belongs to neither wedge: no sum can be formed.
    if (!IsValidValue(r.theta)) r.sumWa = r.sumWp = r.sumNa = r.sumCa = r.sumCp = UNDEF_VALUE;
    const double S = Sin(r.theta);
    const double Ct = Cos(r.theta);

    double K = 0.0, L = 0.0;
    for (size_t j = 0; j < slices.size(); ++j) {
        const WedgeSlice& s = slices[j];
        // A, B and C are rounded per slice before any sum, so every total is a sum of rounded
        // terms.
        const double A = RoundHundredth(Mul(Cos(s.alpha), s.w));
        const double B = RoundHundredth(Mul(Mul(Sin(s.alpha), s.w), e));
        const double C = RoundThousandth(Mul(s.l, s.c));
        // φ is compared exactly, and once r.phi is undefined it stays undefined for the rest of
        // the slices.
        if (j == 0)
            r.phi = s.phi;
        else if (s.phi != r.phi)
            r.phi = UNDEF_VALUE;
        const double t = Tan(s.phi);

        double n, wa, ca, wp, cp;
        if (!IsValidValue(s.alpha)) {
            n = wa = ca = wp = cp = UNDEF_VALUE;
        } else if (std::fabs(s.alpha) >= 0.001) {
            n = Sub(A, B);
            r.sumWa = Add(r.sumWa, s.w);
            r.sumNa = Add(r.sumNa, n);
            r.sumCa = Add(r.sumCa, C);
            wa = s.w;
            ca = C;
            wp = 0.0;
            cp = 0.0;
        } else {
            r.sumWp = Add(r.sumWp, s.w);
            r.sumCp = Add(r.sumCp, C);
            n = 0.0;
            wa = 0.0;
            ca = 0.0;
            wp = s.w;
            cp = C;
        }
        // K and L gather c and b with each slice's own φ, so they remain usable when the slices' φ
        // differ.
        const double z = Mul(Add(Mul(n, t), ca), Ct);
        K = Add(K, Mul(Mul(z, S), t));
        const double push = Mul(Mul(Add(Mul(n, S), Mul(wa, e)), S), t);
        L = Add(L, Sub(Sub(Neg(push), Mul(z, Ct)), Mul(Add(Mul(wp, t), cp), Ct)));
    }
    r.sliceB = L;
    r.sliceC = K;

    r.a = Mul(Add(Add(Mul(e, r.sumWa), Mul(S, r.sumNa)), Mul(e, r.sumWp)), Ct);
    if (IsValidValue(r.phi)) {
        const double t = Tan(r.phi);
        const double z = Mul(Add(Mul(r.sumNa, t), r.sumCa), Ct);
        const double push = Mul(Mul(Add(Mul(r.sumNa, S), Mul(e, r.sumWa)), S), t);
        r.b = Sub(Sub(Neg(push), Mul(z, Ct)), Mul(Add(Mul(r.sumWp, t), r.sumCp), Ct));
        r.c = Mul(Mul(z, S), t);
    } else {
        r.b = L;
        r.c = K;
    }
    // An undefined coefficient leaves fs at UNDEF_VALUE. The second output, other, is not kept.
    if (IsValidValue(r.a) && IsValidValue(r.b) && IsValidValue(r.c)) {
        double other = UNDEF_VALUE;
        SolveQuadratic(r.a, r.b, r.c, r.fs, other);
    }
    return r;
}

double RequiredCoverThickness(double fs, double p, double gammaT) {
    if (!IsValidValue(fs) || !IsValidValue(p) || !IsValidValue(gammaT) || gammaT == 0.0) return UNDEF_VALUE;
    // Example: a quotient of 1.0000000001 less 1e-9 is 0.9999999991, which is raised to 1.000
    // instead of 1.001. A quotient of 1.0004 still becomes 1.001.
    return CeilThousandth(fs * p / gammaT - 1e-9);
}

double BlanketShortfall(double k, double h, double d, double qfa, double sheetL) {
    // !(qfa > 0.0) also rejects NaN. Example: k = 0.001, H = 5, d = 10 and qfa = 0.0001 give
    // 0.00001 × 5 × 10 / 0.0001 = 5; less L = 3, that leaves 2.
    if (!IsValidValue(k) || !IsValidValue(h) || !IsValidValue(d) || !IsValidValue(sheetL) || !IsValidValue(qfa) || !(qfa > 0.0)) return UNDEF_VALUE;
    return k / 100.0 * h * d / qfa - sheetL;
}

double BlanketLambda(double k1, double k, double depth, double d) {
    if (!IsValidValue(k1) || !IsValidValue(k) || !IsValidValue(depth) || !IsValidValue(d)) return UNDEF_VALUE;
    const double ratio = k1 / 100.0 / (depth * (k / 100.0) * d);
    // A zero depth, permeability or distance, or values of opposite signs, give no decay.
    if (!std::isfinite(ratio) || ratio < 0.0) return UNDEF_VALUE;
    return std::sqrt(ratio);
}

double BlanketLength(double lambda, double xr) {
    if (!IsValidValue(lambda) || !IsValidValue(xr) || !(lambda > 0.0)) return UNDEF_VALUE;
    const double lx = lambda * xr;
    // The negated tests also reject NaN. Example: λ = 0.5 and xr = 1 give λ·xr = 0.5 and ln(1.5 /
    // 0.5) / 1 ≈ 1.0986, raised to 1.099.
    if (!(lx < 1.0) || !(lx > -1.0)) return UNDEF_VALUE;
    return CeilThousandth(std::log((1.0 + lx) / (1.0 - lx)) / (2.0 * lambda));
}
