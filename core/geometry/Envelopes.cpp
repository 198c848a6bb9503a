#include "core/geometry/Envelopes.h"

#include <cmath>
#include <vector>

#include "core/geometry/Crossings.h"

namespace {
// Each split hands a strictly shorter piece of the first line to the next level, so the depth
// stays small; the limit guards against lines that meet again and again within rounding. At
// the limit the end pieces are chosen by comparison instead of being split further.
constexpr int kMaxDepth = 64;

CDPoly EnvelopesLeftToRightCopy(const CDPoly* p) {
    CDPoly c;
    c.Copy(p, true);
    c.LeftToRight();
    return c;
}

CDPoly Piece(const CDPoly& line, const CDPoint& from, const CDPoint& to) {
    CDPoly piece;
    line.CutPoly(from, to, &piece);
    return piece;
}

void Envelope(const CDPoly* a, const CDPoly* b, CDPoly* out, bool upper, int depth) {
    out->Init();
    if (!a) return;
    if (!b) {
        out->Copy(a, true);
        return;
    }
    const CDPoly g = EnvelopesLeftToRightCopy(a);
    const CDPoly f = EnvelopesLeftToRightCopy(b);
    CDPoint gl, gr, gt, gb, fl, fr, ft, fb;
    g.GetRangePoint(gl, gr, gt, gb);
    f.GetRangePoint(fl, fr, ft, fb);
    if (!gl.IsValid() || !fl.IsValid()) {
        out->Copy(a, true);
        return;
    }
    const double x1 = std::max(gl.x, fl.x);
    const double x2 = std::min(gr.x, fr.x);
    if (std::fabs(x1 - x2) < 1e-9 || x1 > x2) {
        out->Copy(a, true);
        return;
    }
    const CDPoly c = Piece(f, CDPoint(x1, f.GetY(x1)), CDPoint(x2, f.GetY(x2)));

    CDPoly found;
    CrossPointAry(&g, &c, &found, 0.0);
    std::vector<CDPoint> k;
    const CDPoint gs = g.GetStartPoint(), ge = g.GetEndPoint();
    for (int i = 0; i < found.GetSize(); ++i) {
        const CDPoint x = found.GetPoint(i);
        if (x.Dist(gs) < 1e-9 || x.Dist(ge) < 1e-9) continue;
        k.push_back(x);
    }

    if (k.empty()) {
        if (std::fabs(gl.x - fl.x) < 1e-9 && std::fabs(gr.x - fr.x) < 1e-9) {
            const double xm = (x1 + x2) / 2.0;
            const double yg = g.GetY(xm), yf = f.GetY(xm);
            // G only when it is strictly better; ties go to F.
            const bool takeG = upper ? yg - yf > 1e-13 : yf - yg > 1e-13;
            out->Copy(takeG ? &g : &f, true);
        } else {
            out->Copy(a, true);
        }
        return;
    }

    // G when c lies beyond it (above for the lower envelope, below for the upper one) at x;
    // ties go to c.
    const auto gWins = [&](double x) { return upper ? c.GetY(x) < g.GetY(x) : c.GetY(x) > g.GetY(x); };
    // The part before the first crossing and after the last one, where F either begins
    // further right (G alone) or both run to the end of the common range.
    const auto leftPart = [&](const CDPoint& x) {
        if (gl.x != x1 || gWins((gl.x + x.x) / 2.0)) return Piece(g, gs, x);
        return Piece(c, c.GetStartPoint(), x);
    };
    const auto rightPart = [&](const CDPoint& x) {
        if (gr.x != x2 || gWins((gr.x + x.x) / 2.0)) return Piece(g, x, ge);
        return Piece(c, x, c.GetEndPoint());
    };

    if (k.size() == 1) {
        const CDPoly left = leftPart(k.front());
        const CDPoly right = rightPart(k.front());
        out->AddPoly(&left, false);
        out->AddPoly(&right, false);
        out->DeleteSamePoint(1e-9);
        return;
    }

    const CDPoint fs = f.GetStartPoint(), fe = f.GetEndPoint();
    CDPoly part;
    if (depth < kMaxDepth) {
        const CDPoly gp = Piece(g, gs, k.front()), fp = Piece(f, fs, k.front());
        Envelope(&gp, &fp, &part, upper, depth + 1);
    } else {
        part = leftPart(k.front());
    }
    out->AddPoly(&part, false);
    for (size_t i = 0; i + 1 < k.size(); ++i) {
        const CDPoly gp = Piece(g, k[i], k[i + 1]);
        const CDPoly fp = Piece(f, k[i], k[i + 1]);
        const double xm = (k[i].x + k[i + 1].x) / 2.0;
        const double yg = gp.GetY(xm), yf = fp.GetY(xm);
        // F's part only when it is strictly better; ties go to G.
        const bool takeF = upper ? yf > yg : yg > yf;
        out->AddPoly(takeF ? &fp : &gp, false);
    }
    if (depth < kMaxDepth) {
        const CDPoly gp = Piece(g, k.back(), ge), fp = Piece(f, k.back(), fe);
        Envelope(&gp, &fp, &part, upper, depth + 1);
    } else {
        part = rightPart(k.back());
    }
    out->AddPoly(&part, false);
    out->DeleteSamePoint(1e-9);
}
}  // namespace

void GetMinPointArray(const CDPoly* a, const CDPoly* b, CDPoly* out) {
    if (out) Envelope(a, b, out, false, 0);
}

void GetMaxPointArray(const CDPoly* a, const CDPoly* b, CDPoly* out) {
    if (out) Envelope(a, b, out, true, 0);
}

void GetDifferentPoly(const CDPoly* a, const CDPoly* b, CDPoly* out) {
    if (!out) return;
    out->Init();
    if (!a || !b) return;
    CDPoly pa = EnvelopesLeftToRightCopy(a);
    CDPoly pb = EnvelopesLeftToRightCopy(b);
    CDPoly found;
    CrossPointAry(&pa, &pb, &found, 0.0);
    if (found.GetSize() == 0) return;
    pa.InsertCrossPoint(&pb, true);
    for (int i = 0; i + 1 < pa.GetSize(); ++i) {
        const CDLine seg(pa.GetPoint(i), pa.GetPoint(i + 1));
        if (pb.IsOnline(seg.GetMiddlePoint())) continue;
        const CDPoint s = pa.GetPoint(i), e = pa.GetPoint(i + 1);
        out->AddNew(s.x, s.y, 0);
        out->AddNew(e.x, e.y, 0);
    }
    out->DeleteSamePoint(1e-9);
}

void GetBuryHang(const CDPoly* p, CDPoly* out) {
    if (!out) return;
    out->Init();
    if (!p) return;
    CDPoly sorted;
    sorted.Copy(p, true);
    sorted.SortArrayX(true);
    std::vector<double> xs, lows, highs;
    for (int i = 0; i < sorted.GetSize(); ++i) {
        const CDPoint q = sorted.GetPoint(i);
        if (!q.IsValid()) continue;
        if (!xs.empty() && std::fabs(q.x - xs.back()) <= 1e-13) continue;
        // Where the line has no height (a lone point, a vertical line) there is nothing to take.
        const double hi = p->GetYmax(q.x);
        if (!IsValidValue(hi)) continue;
        xs.push_back(q.x);
        lows.push_back(p->GetYmin(q.x));
        highs.push_back(hi);
    }
    if (xs.empty()) return;
    const size_t n = xs.size();
    out->AddNew(xs[0], highs[0], 0);
    bool differed = lows[0] != highs[0];
    for (size_t i = 1; i + 1 < n; ++i) {
        const bool differs = lows[i] != highs[i];
        if (differs && !differed) {
            // Arriving at a vertical step: climb it when the line comes in at its
            // foot.
            const double before = p->GetYmax(xs[i] - 1e-6);
            if (std::fabs(before - highs[i]) > std::fabs(before - lows[i])) out->AddNew(xs[i], lows[i], 0);
        }
        out->AddNew(xs[i], highs[i], 0);
        differed = differs;
    }
    out->AddNew(xs[n - 1], highs[n - 1], 0);
    out->DeleteSamePoint(1e-9);
}
