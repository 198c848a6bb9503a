// Which slip lines the search calculates: the pieces of a circle that run through soil, the
// rules of the side's search area and the model's extent, and the cut at the tension crack.
// These run for every candidate circle: the scratch lists keep their storage between calls.
#include <algorithm>
#include <cmath>

#include "core/geometry/CCompoundLine.h"
#include "core/geometry/CDLine.h"
#include "core/geometry/CDPoly.h"
#include "core/geometry/Crossings.h"
#include "core/geometry/CurveCrossings.h"
#include "core/results/CPrmResult.h"

namespace {
constexpr double kTouch = 5e-4;      // a slip line meets a polyline this close
constexpr double kFar = 9999.9;      // half length of the test segments
constexpr double kBeyond = 1e-4;     // the test segments stand this far outside a bound
constexpr double kPieceMin = 0.001;  // neighbouring crossings closer than this give no piece

// Two-vertex polyline of a test segment, reused between calls.
CDPoly& SlideLineSegment(const CDPoint& a, const CDPoint& b) {
    thread_local CDPoly segment;
    if (segment.GetSize() != 2) {
        segment.Init();
        segment.AddNew(a.x, a.y, 0);
        segment.AddNew(b.x, b.y, 0);
    } else {
        segment.GetAt(0)->SetData(a.x, a.y, 0);
        segment.GetAt(1)->SetData(b.x, b.y, 0);
    }
    return segment;
}

CDPoly& Crossings() {
    thread_local CDPoly crossings;
    return crossings;
}

// The slip line crosses the polyline within the touch tolerance, or one of its ends lies that
// close to it.
bool Meets(const CCompoundLine& line, const CDPoly& poly) {
    CDPoly& cross = Crossings();
    line.GetCrossPointAry(&poly, &cross, kTouch);
    if (cross.GetSize() > 0) return true;
    for (const CDPoint& end : {line.GetStartPoint(), line.GetEndPoint()}) {
        if (!end.IsValid()) continue;
        int index = -1;
        double distance = UNDEF_VALUE;
        poly.GetNearPoint(end, index, distance);
        if (index >= 0 && distance >= 0.0 && distance < kTouch) return true;
    }
    return false;
}

// Every piece of the slip line lies so far from the segment from a to b that GetCrossPointAry
// passes it over: a circle clear of the segment by the reach of its crossings, or an arc whose x
// range (as GetCrossPointAry widens it) the segment stays beside, and a straight piece apart from
// it as the crossing search of two segments finds it. False where any might meet it.
bool FarFrom(const CCompoundLine& line, const CDPoint& a, const CDPoint& b) {
    CDLine segment;
    segment.SetLinePoint(a, b);
    if (!segment.start.IsValid() || !segment.vector.IsValid()) return false;
    // A point on the segment within 1e-9 lies within this x range (twice the reach that the
    // crossing search of two segments allows).
    const double sx = segment.start.x, ex = segment.start.x + segment.vector.x;
    const double reach = 2.0 * 3e-9 * (1.0 + std::fabs(segment.vector.x) + std::fabs(segment.vector.y)) +
                         1e-12 * (std::fabs(sx) + std::fabs(ex));
    const double x0 = std::min(sx, ex) - reach, x1 = std::max(sx, ex) + reach;
    const int count = std::min(line.GetSize(), line.GetCurves().GetSize()) - 1;
    for (int i = 0; i < count; ++i) {
        const CQuadCurve* curve = line.GetCurve(i);
        if (curve->kind != CQuadCurve::KIND_NONE) {
            if (CircleReach(*curve).Clear(segment, 0.0)) continue;
            // GetCrossPointAry keeps a crossing of the arc only within these x.
            const double s = line.GetPoint(i).x - 1e-9, e = line.GetPoint(i + 1).x + 1e-9;
            const double lo = std::min(s, e), hi = std::max(s, e),
                         slack = 1e-12 * (1.0 + std::fabs(s) + std::fabs(e));
            if (x1 < lo - slack || x0 > hi + slack) continue;
            return false;
        }
        // The chord as GetCrossPointAry hands it on: from its start to its end point.
        const CDLine chord(line.GetPoint(i), line.GetPoint(i + 1));
        CDLine piece;
        piece.SetLinePoint(chord.GetStartPoint(), chord.GetEndPoint());
        if (!SegmentsApart(piece, segment, 0.0)) return false;
    }
    return true;
}

// No crossing with the segment from a to b, or a single one where the slip line only touches it.
bool StaysOff(const CCompoundLine& line, const CDPoint& a, const CDPoint& b) {
    if (FarFrom(line, a, b)) return true;
    const CDPoly& segment = SlideLineSegment(a, b);
    CDPoly& cross = Crossings();
    line.GetCrossPointAry(&segment, &cross, 0.0);
    if (cross.GetSize() == 0) return true;
    if (cross.GetSize() > 1) return false;
    return line.IsContactPoint(cross.GetPoint(0), CDLine(a, b), false);
}

// Tests 4 and 5: the vertices within the bounds, then no arc bulging across a bound.
bool StaysInX(const CCompoundLine& line, double lower, double upper) {
    CDPoint left, right, top, bottom;
    line.GetPoly().GetRangePoint(left, right, top, bottom);
    if (IsValidValue(lower) && left.IsValid() && lower - left.x > RANGE_TOLERANCE) return false;
    if (IsValidValue(upper) && right.IsValid() && right.x - upper > RANGE_TOLERANCE) return false;
    if (IsValidValue(lower) &&
        !StaysOff(line, CDPoint(lower - kBeyond, kFar), CDPoint(lower - kBeyond, -kFar)))
        return false;
    if (IsValidValue(upper) &&
        !StaysOff(line, CDPoint(upper + kBeyond, kFar), CDPoint(upper + kBeyond, -kFar)))
        return false;
    return true;
}

bool StaysInY(const CCompoundLine& line, double lower, double upper) {
    CDPoint left, right, top, bottom;
    line.GetPoly().GetRangePoint(left, right, top, bottom);
    if (IsValidValue(lower) && bottom.IsValid() && lower - bottom.y > RANGE_TOLERANCE) return false;
    if (IsValidValue(upper) && top.IsValid() && top.y - upper > RANGE_TOLERANCE) return false;
    if (IsValidValue(lower) &&
        !StaysOff(line, CDPoint(-kFar, lower - kBeyond), CDPoint(kFar, lower - kBeyond)))
        return false;
    if (IsValidValue(upper) &&
        !StaysOff(line, CDPoint(-kFar, upper + kBeyond), CDPoint(kFar, upper + kBeyond)))
        return false;
    return true;
}
}  // namespace

bool CPrmResult::GetPartSlideLine(const CCompoundLine* circle, const CDPoly* crossings, int i,
                                  CCompoundLine* out) {
    if (out != nullptr) out->Init();
    if (circle == nullptr || crossings == nullptr || out == nullptr) return false;
    const CDPoint p = crossings->GetPoint(i);
    const CDPoint q = crossings->GetPoint(i + 1);
    if (!p.IsValid() || !q.IsValid() || GetDistance(p, q) < kPieceMin) return false;
    // A piece whose middle lies in no soil block runs through the air.
    if (m_Tikei.m_blocks.IsInslide(circle->GetMiddlePoint(p, q)) < 0) return false;
    circle->GetCutCompound(p, q, out);
    return true;
}

bool CPrmResult::IsSatisfySlideLine(const CCompoundLine* line, int side) {
    BlockRange range;
    m_Tikei.m_blocks.GetRangePoint(range.left, range.right, range.top, range.bottom);
    return IsSatisfySlideLine(line, side, range);
}

bool CPrmResult::IsSatisfySlideLine(const CCompoundLine* line, int side, const BlockRange& range) {
    if (line == nullptr) return false;
    const CArcPack& area = *m_Arc.GetAreaSet(side);

    // 1. Pass lines: every one (mode 1) or at least one (mode 0).
    bool anyPass = false;
    bool metPass = false;
    for (int i = 0; i < area.m_PassLines.GetSize(); ++i) {
        const CDPoly* pass = area.m_PassLines.GetAt(i);
        if (pass == nullptr || pass->GetSize() == 0) continue;
        anyPass = true;
        const bool met = Meets(*line, *pass);
        if (area.m_nPassMode == 1) {
            if (!met) return false;
        } else if (met) {
            metPass = true;
            break;
        }
    }
    if (area.m_nPassMode != 1 && anyPass && !metPass) return false;

    // 2. Not-pass lines: none may be met (mode 0), or not all of them (mode 1).
    bool anyNotPass = false;
    bool missedNotPass = false;
    for (int i = 0; i < area.m_NotPassLines.GetSize(); ++i) {
        const CDPoly* notPass = area.m_NotPassLines.GetAt(i);
        if (notPass == nullptr || notPass->GetSize() == 0) continue;
        anyNotPass = true;
        const bool met = Meets(*line, *notPass);
        if (area.m_nNotPassMode == 0) {
            if (met) return false;
        } else if (!met) {
            missedNotPass = true;
            break;
        }
    }
    if (area.m_nNotPassMode != 0 && anyNotPass && !missedNotPass) return false;

    // 3. Soil blocks the slip line may not cut; an identifier whose block is gone tests nothing.
    for (const std::wstring& id : area.m_NotPassPolygons) {
        const CSpBlock* block = m_Tikei.m_blocks.GetBlock(id);
        if (block == nullptr) continue;
        CDPoly& cross = Crossings();
        line->GetCrossPointAry(&block->m_outline, &cross, 0.0);
        if (cross.GetSize() > 1) return false;
    }

    // 4 and 5. The effective range.
    if (area.m_nRangeX != 0 && !StaysInX(*line, area.m_dLowerX, area.m_dUpperX)) return false;
    if (area.m_nRangeY != 0 && !StaysInY(*line, area.m_dLowerY, area.m_dUpperY)) return false;

    // 6. Not out of the bottom of the model, nor within 1e-4 of its left and right edges.
    const CDPoint &left = range.left, &right = range.right, &bottom = range.bottom;
    if (bottom.IsValid() &&
        !StaysOff(*line, CDPoint(-kFar, bottom.y - kBeyond), CDPoint(kFar, bottom.y - kBeyond)))
        return false;
    if (left.IsValid() && !StaysOff(*line, CDPoint(left.x + kBeyond, kFar), CDPoint(left.x + kBeyond, -kFar)))
        return false;
    if (right.IsValid() &&
        !StaysOff(*line, CDPoint(right.x - kBeyond, kFar), CDPoint(right.x - kBeyond, -kFar)))
        return false;

    // 7. The upstream slip rises to the right, the downstream one does not.
    if (side == SET_UPPER) return line->IsRightUpper();
    if (side == SET_LOWER) return !line->IsRightUpper();
    return true;
}

void CPrmResult::GetCrackSlideLine(const CCompoundLine* line, int side, CCompoundLine* out) {
    if (out == nullptr) return;
    out->Init();
    if (line == nullptr || line->GetSize() < 2) return;

    thread_local CDPoly crack;
    crack.Init();
    if (m_Calc.m_nCrackMode == 2) {
        crack.Copy(&m_Calc.m_CrackLine, true);
    } else if (m_Calc.m_nCrackMode == 1) {
        // Without a depth there is no crack line, rather than one at the surface.
        if (!IsValidValue(m_Calc.m_dCrackDepth)) return;
        crack.Copy(&m_Tikei.m_groundLine, true);
        crack.Move(0.0, -m_Calc.m_dCrackDepth);
    } else {
        return;
    }

    CDPoly& cross = Crossings();
    line->GetCrossPointAry(&crack, &cross, 0.0);
    if (cross.GetSize() == 0) return;
    cross.SortArrayX(true);
    const CDPoint p = cross.GetPoint(side == SET_LOWER ? 0 : cross.GetSize() - 1);
    const double ys = m_Tikei.m_groundLine.GetY(p.x);

    // A crack met on a straight run, or with no ground above it, leaves the slip line whole.
    if (!line->IsCurve(p) || !IsValidValue(ys)) {
        out->Copy(line);
        return;
    }
    const CDPoint face(p.x, ys, 0);
    if (side == SET_UPPER) {
        thread_local CCompoundLine part;
        line->GetCutCompound(line->GetStartPoint(), p, &part);
        const int n = part.GetSize();
        if (n == 0) return;
        // The crack face is straight whatever curve the cut left at its last vertex.
        for (int i = 0; i + 1 < n; ++i)
            out->AddData(part.GetPoint(i), *part.GetCurve(i), part.GetPoint(i).flag);
        out->AddData(part.GetPoint(n - 1), part.GetPoint(n - 1).flag);
        out->AddData(face, 0);
    } else {
        line->GetCutCompound(p, line->GetEndPoint(), out);
        if (out->GetSize() == 0) return;
        out->InsertData(0, face, 0);
    }
}
