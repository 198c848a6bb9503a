// The red frames of the body stage's sample picture and the vertex numbers of the soil blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/geometry/CViewInfo.h"
#include "core/model/CReg.h"
#include "platform/RecordingDevice.h"
#include "tests/core/embankment/DamSamples.h"

namespace cprmdamhighlighttest {

// Pen widths that Frames reads back from SelectPen: the frame for the current row is drawn with
// kThick, every other frame with kThin.
constexpr int kThin = 1;
constexpr int kThick = 100;
// Highlight checks every SelectPen apart from the restored width-7 pen against this colour.
constexpr int kRed = 0x0000FF;

// A drawn frame: the pen width and its corners in metres (a rectangle as two opposite corners,
// sorted; a four-sided frame as its four corners in drawing order).
struct Frame {
    int width = 0;
    bool rect = false;
    std::vector<CDPoint> corners;
};

// Sorts the two corners so that the comparison does not depend on which diagonal the drawing code
// recorded first, e.g. (3,5) and (1,2) become (1,2) and (3,5).
Frame Rect(int width, double x1, double y1, double x2, double y2) {
    return {width,
            true,
            {CDPoint(std::min(x1, x2), std::min(y1, y2)), CDPoint(std::max(x1, x2), std::max(y1, y2))}};
}

// Keeps the corners in the order given, so the expected corners must follow the drawing order of
// the frame's sides.
Frame Quad(int width, CDPoint a, CDPoint b, CDPoint c, CDPoint d) {
    return {width, false, {a, b, c, d}};
}

CDPoint Mid(CDPoint a, CDPoint b) {
    return CDPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
}

// Moves p by k times dir; dir need not be a unit vector, so Band passes a whole segment and k
// becomes a fraction of its length.
CDPoint Along(CDPoint p, CDPoint dir, double k) {
    return CDPoint(p.x + dir.x * k, p.y + dir.y * k);
}

// Unit direction from a to b; a and b must differ, since the length is the divisor.
CDPoint Unit(CDPoint a, CDPoint b) {
    const double len = a.Dist(b);
    return CDPoint((b.x - a.x) / len, (b.y - a.y) / len);
}

// Turns t a quarter turn anticlockwise, giving the normal on the left of a segment drawn along t.
CDPoint Left(CDPoint t) {
    return CDPoint(-t.y, t.x);
}

// Each test draws into a recording device and then rebuilds the drawn frames from the recorded
// calls.
struct HighlightFixture : ::testing::Test {
    CRecordingDevice dc;
    CViewInfo view;
    CReg reg;
    // Model distance of 1 mm on paper, filled in by SetUp and used for every offset given in mm.
    double mm = 0;
    // Half the length along the segment of a slope label's frame, in metres.
    double s4 = 0;

    void SetUp() override {
        // The sample picture: 40 m by 16 m; 1 m = 5000 logical units, 1 mm = 0.02 m.
        view.SetRange(0, 0, 40, 16);
        // 200000 / 40 and 80000 / 16 both give 5000, so x and y share one scale.
        view.m_rcGrid = CRect(0, 80000, 200000, 0);
        view.m_pDC = &dc;
        reg.Default();
        reg.m_RefDraw.m_nFontSize = 12;
        reg.m_RefDraw.m_dTextAway = 1.8;
        mm = view.Get1mmRP();
        // 0.25 times the font size of 12 times the factor, which gives about 1.058 m; a slope
        // frame is therefore about 2.117 m long.
        s4 = 0.25 * 12 * 0.35277777777777775;
    }

    // A slope label's frame at u on a segment a->b, from ia to ib mm off the segment.
    Frame Slope(int width, CDPoint a, CDPoint b, CDPoint u, double ia, double ib) const {
        // t runs along the segment and n is its left normal, so positive ia and ib place the frame
        // on the left of a->b.
        const CDPoint t = Unit(a, b), n = Left(t);
        auto at = [&](double along, double across) { return Along(Along(u, t, along), n, across * mm); };
        // The corners go +s4 then -s4 at the near offset ia, then back at the far offset ib, which
        // is the order in which the drawing code's sides start.
        return Quad(width, at(s4, ia), at(-s4, ia), at(-s4, ib), at(s4, ib));
    }
    // A band 1.5 mm to 7 mm off the line a->b between two parameters, on its left or right.
    Frame Band(int width, CDPoint a, CDPoint b, double t1, double t2, bool left) const {
        const CDPoint t = Unit(a, b);
        // The right normal is the left normal reversed.
        const CDPoint m = left ? Left(t) : CDPoint(t.y, -t.x);
        // t1 and t2 are fractions of a->b: 0 is a, 1 is b, and -0.1 to 1.1 reaches 10% beyond each
        // end, so a 10 m line gives a 12 m band.
        const CDPoint p1 = Along(a, CDPoint(b.x - a.x, b.y - a.y), t1);
        const CDPoint p2 = Along(a, CDPoint(b.x - a.x, b.y - a.y), t2);
        return Quad(width, Along(p1, m, 1.5 * mm), Along(p2, m, 1.5 * mm), Along(p2, m, 7 * mm),
                    Along(p1, m, 7 * mm));
    }

    // The frames recorded since the last Clear, with the pen each was drawn with.
    std::vector<Frame> Frames() const {
        std::vector<Frame> out;
        // Stays -1 if a frame is drawn before any pen is selected, which then fails the width
        // check.
        int width = -1;
        std::vector<CDPoint> starts;
        for (const CDrawCall& c : dc.calls) {
            if (c.name == "SelectPen") {
                // The pen width is taken from the second argument of SelectPen.
                width = c.args[1];
            } else if (c.name == "Polyline") {
                // Ten arguments are five points, a closed rectangle; points 0 and 2 (arguments 0,1
                // and 4,5) are opposite corners.
                EXPECT_EQ(c.args.size(), 10u);
                const CDPoint a = view.LPtoRP(CPoint(c.args[0], c.args[1]));
                const CDPoint b = view.LPtoRP(CPoint(c.args[4], c.args[5]));
                out.push_back(Rect(width, a.x, a.y, b.x, b.y));
            } else if (c.name == "MoveTo") {
                // A four-sided frame is drawn as four separate strokes, so the start points of
                // four consecutive MoveTo calls are its corners in order.
                starts.push_back(view.LPtoRP(CPoint(c.args[0], c.args[1])));
                if (starts.size() == 4) {
                    out.push_back(Quad(width, starts[0], starts[1], starts[2], starts[3]));
                    starts.clear();
                }
            }
        }
        // Leftover starts mean a MoveTo count that is not a multiple of four.
        EXPECT_TRUE(starts.empty()) << "a frame with fewer than four sides";
        return out;
    }

    void ExpectFrames(const std::vector<Frame>& expected, const std::string& what) const {
        const std::vector<Frame> got = Frames();
        // The count is asserted first so that the indexed loop below cannot read past either list.
        ASSERT_EQ(got.size(), expected.size()) << what;
        for (size_t i = 0; i < got.size(); ++i) {
            const std::string where = what + " frame " + std::to_string(i);
            EXPECT_EQ(got[i].width, expected[i].width) << where;
            EXPECT_EQ(got[i].rect, expected[i].rect) << where;
            ASSERT_EQ(got[i].corners.size(), expected[i].corners.size()) << where;
            for (size_t k = 0; k < got[i].corners.size(); ++k) {
                // One logical unit is 0.0002 m.
                EXPECT_NEAR(got[i].corners[k].x, expected[i].corners[k].x, 3e-4) << where << " corner " << k;
                EXPECT_NEAR(got[i].corners[k].y, expected[i].corners[k].y, 3e-4) << where << " corner " << k;
            }
        }
    }

    // Draws a group; the pen in use before the call is back afterwards.
    void Highlight(DamSample& s, int group, int row) {
        // Selecting a recognisable pen and clearing again keeps that selection out of the recorded
        // calls while making it the pen that must be put back.
        dc.Clear();
        dc.SelectObject(CPen(PS_DASH, 7, 0x00AA00));
        dc.Clear();
        s.dam.DrawSampleHighlight(&view, &reg, &s.terrain, group, row);
        // Checks that the drawing put back the width-7 pen it found.
        EXPECT_EQ(dc.GetCurrentPen(), CPen(PS_DASH, 7, 0x00AA00)) << "group " << group;
        // Solid red pens only, apart from the one put back at the end.
        for (const CDrawCall& c : dc.Calls("SelectPen")) {
            // Width 7 is the restoring SelectPen; every other pen must be solid red.
            if (c.args[1] == 7) continue;
            EXPECT_EQ(c.args[0], PS_SOLID);
            EXPECT_EQ(c.args[2], kRed);
        }
    }

    // Example: W(4, 4) is kThick and W(4, 3) is kThin.
    static int W(int row, int current) { return row == current ? kThick : kThin; }
};

// Label mode 0 is set on the sample, the same mode the sample-picture tests use;
// BlockVertexNumbers shows that mode draws no vertex numbers.
std::unique_ptr<DamSample> Uniform(int upStages = 2, int downStages = 2) {
    auto s = MakeDamSample(CPrmDam::TYPE_UNIFORM, 1, 1, 1, upStages, downStages);
    s->dam.m_nLabelMode = 0;
    return s;
}

TEST_F(HighlightFixture, UpstreamSlopeGroupWithEachCurrentRow) {
    auto s = Uniform();
    const CDPoly& O = *s->terrain.m_bodyLines.GetAt(0);
    const CDPoly& U = s->Line(CPrmDam::LINE_UPSLOPE);
    const CDPoint o0 = O.GetPoint(0), o1 = O.GetPoint(1);
    const CDPoint u0 = U.GetPoint(0), u1 = U.GetPoint(1), u2 = U.GetPoint(2), u3 = U.GetPoint(3);
    const double HF = s->dam.m_Body.HF, N1 = s->dam.m_Body.N1;
    // Rows 1 to 5 each make exactly one frame thick; row 0 matches no frame, so all six are thin.
    for (int row = 0; row <= 5; ++row) {
        std::vector<Frame> e;
        e.push_back(Slope(W(2, row), o0, o1, Mid(o0, o1), 2, 6.5));
        const double y = Mid(o0, o1).y;
        e.push_back(Rect(W(4, row), o0.x - 2.4, y - 1.0, o0.x - 1.2, y + 0.8));
        // The HF box sits halfway up the first upstream stage, about 4 m left of u0.
        e.push_back(Rect(W(1, row), u0.x - 4.3, u0.y + HF / 2 - 0.8, u0.x - 3.2, u0.y + HF / 2 + 0.8));
        // The upper label's frame: from 4/10 to 7/10 of the gradient's run along the upper face.
        const CDPoint t = Unit(u2, u3), n = Left(t);
        // A tenth of the length of the run u2->u3 together with N1, used as the unit for placing
        // the upper label.
        const double step = std::sqrt((u3.x - u2.x) * (u3.x - u2.x) + N1 * N1) / 10;
        // If the run is 3 and N1 is 4, step is 0.5, so the frame spans 2 m to 3.5 m along the face
        // from u2.
        const CDPoint p4 = Along(u2, t, 4 * step), p7 = Along(u2, t, 7 * step);
        e.push_back(Quad(W(2, row), Along(p4, n, mm), Along(p7, n, mm), Along(p7, n, 6.5 * mm),
                         Along(p4, n, 6.5 * mm)));
        const double ym = Mid(u2, u3).y;
        e.push_back(Rect(W(3, row), o0.x - 2.4, ym - 0.8, o0.x - 1.2, ym + 0.8));
        const CDPoint m = Mid(u1, u2);
        e.push_back(Rect(W(5, row), m.x - 0.8, m.y + 1.4, m.x + 0.8, m.y + 2.4));
        Highlight(*s, 0, row);
        ExpectFrames(e, "row " + std::to_string(row));
    }
}

TEST_F(HighlightFixture, OneUpstreamStageFramesTheLowerLabelAndHF1Only) {
    // With one upstream stage, only the lower slope label and the HF1 box are drawn, and row 4
    // makes the box thick.
    auto s = Uniform(1, 2);
    const CDPoly& O = *s->terrain.m_bodyLines.GetAt(0);
    const CDPoint o0 = O.GetPoint(0), o1 = O.GetPoint(1);
    const double y = Mid(o0, o1).y;
    Highlight(*s, 0, 4);
    ExpectFrames(
        {Slope(kThin, o0, o1, Mid(o0, o1), 2, 6.5), Rect(kThick, o0.x - 2.4, y - 1.0, o0.x - 1.2, y + 0.8)},
        "one stage");
}

TEST_F(HighlightFixture, BodyGroup) {
    for (int type : {CPrmDam::TYPE_UNIFORM, CPrmDam::TYPE_SLOPE}) {
        // Both dam types are checked with the same four body boxes; only the heights of the two
        // bottom boxes differ.
        auto s = MakeDamSample(type, 1, 1);
        s->dam.m_nLabelMode = 0;
        const DAMBODY& b = s->dam.m_Body;
        const CDPoly& U = s->Line(CPrmDam::LINE_UPSLOPE);
        const CDPoly& D = s->Line(CPrmDam::LINE_DOWNSLOPE);
        const CDPoint top = U.GetEndPoint(), crest = D.GetStartPoint(), foot = U.GetStartPoint();
        const CDPoint lu0 = s->Line(CPrmDam::LINE_UPLAYER).GetPoint(0);
        const CDPoint ld0 = s->Line(CPrmDam::LINE_DOWNLAYER).GetPoint(0),
                      ld1 = s->Line(CPrmDam::LINE_DOWNLAYER).GetPoint(1);
        const CDPoint toe = s->Line(CPrmDam::LINE_BLOCK).GetEndPoint();
        const double ymin = std::min(foot.y, toe.y), d = std::fabs(foot.y - toe.y);
        const double hd2 = s->dam.m_Zone.Hd2;
        // When type is 0, the bottom boxes sit 2 m and 2.1 m below ymin - d; otherwise both sit a
        // further Hd2 lower, at 2.7 m plus Hd2.
        const double yb = type == 0 ? ymin - d - 2 : ymin - d - 2.7 - hd2;
        const double yt = type == 0 ? ymin - d - 2.1 : ymin - d - 2.7 - hd2;
        std::vector<Frame> e;
        // The B box is centred over the crest width, starting from the top of the upstream slope.
        double x = top.x + b.B / 2;
        CDPoint m = Mid(top, crest);
        e.push_back(Rect(kThin, x - 0.6, m.y + 3.3, x + 0.6, m.y + 4.4));
        x = lu0.x + b.TM1 / 2;
        m = Mid(lu0, ld0);
        // Row 3 makes this TM1 box the thick one.
        e.push_back(Rect(kThick, x - 0.9, m.y + 1.9, x + 0.7, m.y + 3.0));
        x = ld1.x - b.TM2 / 2;
        e.push_back(Rect(kThin, x - 0.8, yb + 0.5, x + 0.8, yb + 1.6));
        x = foot.x + b.Bb / 2;
        e.push_back(Rect(kThin, x - 0.8, yt - 1.1, x + 0.8, yt));
        Highlight(*s, 1, 3);
        ExpectFrames(e, "type " + std::to_string(type));
    }
}

TEST_F(HighlightFixture, DownstreamGroupWithTwoAndOneStages) {
    auto s = Uniform();
    const DAMBODY& b = s->dam.m_Body;
    const CDPoly& D = s->Line(CPrmDam::LINE_DOWNSLOPE);
    const CDPoly& K = s->Line(CPrmDam::LINE_BLOCK);
    const CDPoint d0 = D.GetPoint(0), d1 = D.GetPoint(1), d2 = D.GetPoint(2), k0 = K.GetPoint(0);
    const CDPoint toe = K.GetEndPoint();
    const CDPoint t = Unit(d0, d1);
    std::vector<Frame> e;
    // The first downstream slope frame is centred 0.2 mm to the left of the segment's midpoint
    // rather than on it.
    e.push_back(Slope(kThin, d0, d1, Along(Mid(d0, d1), Left(t), 0.2 * mm), 1, 6.5));
    e.push_back(Slope(kThin, d2, k0, Mid(d2, k0), 1, 6.5));
    CDPoint m = Mid(d1, d2);
    // Row 5 makes the box over the middle segment d1->d2 thick.
    e.push_back(Rect(kThick, m.x - 0.8, m.y + 1.4, m.x + 0.8, m.y + 2.5));
    const double y = Mid(d0, d1).y;
    e.push_back(Rect(kThin, toe.x + 2.4, y - 0.7, toe.x + 3.4, y + 0.9));
    e.push_back(Rect(kThin, toe.x + 2.4, toe.y + b.HB1 / 2 - 0.7, toe.x + 3.4, toe.y + b.HB1 / 2 + 0.9));
    // With two stages the HB box is 1.1 m wide, from toe.x + 3.8 to toe.x + 4.9.
    e.push_back(Rect(kThin, toe.x + 3.8, toe.y + b.HB / 2 - 0.7, toe.x + 4.9, toe.y + b.HB / 2 + 0.7));
    Highlight(*s, 2, 5);
    ExpectFrames(e, "two stages");

    // One stage: one label, and the HB box is 1.0 m wide instead of 1.1 m. The slope line ends
    // at the crest; the face runs on to the block line.
    auto one = Uniform(2, 1);
    // One stage leaves a single point on the downslope line, so the label is placed on the face
    // from that point to the block line's first point.
    ASSERT_EQ(one->Line(CPrmDam::LINE_DOWNSLOPE).GetSize(), 1);
    const CDPoint a = one->Line(CPrmDam::LINE_DOWNSLOPE).GetPoint(0);
    const CDPoint c = one->Line(CPrmDam::LINE_BLOCK).GetPoint(0);
    const CDPoint toe1 = one->Line(CPrmDam::LINE_BLOCK).GetEndPoint();
    const double HB = one->dam.m_Body.HB;
    // Row 1 now selects the HB box.
    Highlight(*one, 2, 1);
    ExpectFrames({Slope(kThin, a, c, Along(Mid(a, c), Left(Unit(a, c)), 0.2 * mm), 1, 6.5),
                  Rect(kThick, toe1.x + 3.8, toe1.y + HB / 2 - 0.7, toe1.x + 4.8, toe1.y + HB / 2 + 0.7)},
                 "one stage");
}

TEST_F(HighlightFixture, BlockFacingGroup) {
    auto s = Uniform();
    const CDPoly& K = s->Line(CPrmDam::LINE_BLOCK);
    const CDPoly& BR = s->Line(CPrmDam::LINE_BLOCKREAR);
    const CDPoint k0 = K.GetPoint(0), k1 = K.GetPoint(1), k2 = K.GetPoint(2), k3 = K.GetPoint(3);
    const CDPoint m = Mid(k2, k3), m0 = Mid(k0, k1), m1 = Mid(k1, k2);
    // Group 3 with row 2: only the rear block band is thick, even though row 2 is used.
    Highlight(*s, 3, 2);
    ExpectFrames(
        {Band(kThin, k2, k3, -0.1, 1.1, true), Rect(kThin, k3.x + 1.3, m.y - 0.6, k3.x + 2.3, m.y + 0.6),
         Rect(kThin, m0.x - 0.8, m0.y + 1.3, m0.x + 0.8, m0.y + 2.4),
         Rect(kThin, m1.x - 0.8, m1.y + 1.3, m1.x + 0.8, m1.y + 2.4),
         Band(kThick, BR.GetPoint(0), BR.GetPoint(1), -0.1, 1.1, false)},
        "blocks");

    // A sample built with 0 as its fourth argument must produce no block frames.
    auto off = MakeDamSample(CPrmDam::TYPE_UNIFORM, 1, 1, 0);
    Highlight(*off, 3, 1);
    EXPECT_TRUE(Frames().empty());
}

TEST_F(HighlightFixture, ZoneGroup) {
    auto s = MakeDamSample(CPrmDam::TYPE_SLOPE, 1, 1);
    s->dam.m_nLabelMode = 0;
    const DAMZONE& zd = s->dam.m_Zone;
    const CDPoly& Z = s->Line(CPrmDam::LINE_ZONE);
    // The zone outline must have exactly 8 points, since the frames below index z[0] to z[7].
    ASSERT_EQ(Z.GetSize(), 8);
    std::vector<CDPoint> z;
    for (int i = 0; i < 8; ++i)
        z.push_back(Z.GetPoint(i));
    // Row 11 makes only the frame that W is given 11 for (the box under z[3]->z[4]) thick.
    const int row = 11;
    std::vector<Frame> e;
    e.push_back(Band(W(3, row), z[6], z[0], 0.35, 0.65, true));
    e.push_back(Band(W(4, row), z[1], z[2], 0.35, 0.65, true));
    double x = z[6].x + zd.Bd2 / 2;
    e.push_back(Rect(W(6, row), x - 0.9, z[6].y + 1.2, x + 0.7, z[6].y + 2.3));
    e.push_back(Band(W(9, row), z[2], z[3], -0.5, 1.5, true));
    CDPoint m = Mid(z[3], z[4]);
    e.push_back(Rect(W(11, row), m.x - 0.8, m.y - 1, m.x + 0.8, m.y));
    e.push_back(Band(W(8, row), z[4], z[5], -0.3, 1.3, true));
    m = Mid(z[2], z[5]);
    e.push_back(Rect(W(10, row), m.x - 0.8, m.y - zd.Hd2 - 2.1, m.x + 0.8, m.y - zd.Hd2 - 1.0));
    m = Mid(z[0], z[1]);
    e.push_back(Rect(W(5, row), m.x - 0.8, m.y + 0.7, m.x + 0.8, m.y + 1.8));
    x = z[0].x - zd.BD / 2;
    e.push_back(Rect(W(2, row), x - 0.8, z[0].y + 0.7, x + 0.8, z[0].y + 1.7));
    const double y = z[1].y + zd.HD / 2;
    e.push_back(Rect(W(1, row), z[1].x + 1.7, y - 0.6, z[1].x + 2.8, y + 0.7));
    // The box sits 1.7 m to the right of whichever end of z[2]->z[3] lies further right, and is
    // 1.1 m wide.
    x = std::max(z[2].x, z[3].x) + 1.7;
    e.push_back(Rect(W(12, row), x, Mid(z[2], z[3]).y - 0.8, x + 1.1, Mid(z[2], z[3]).y + 0.8));
    x = std::max(z[1].x, z[2].x) + 1.7;
    e.push_back(Rect(W(7, row), x, Mid(z[1], z[2]).y - 0.8, x + 1.1, Mid(z[1], z[2]).y + 0.8));
    Highlight(*s, 4, row);
    ExpectFrames(e, "zone");

    // The uniform sample is expected to draw no zone frames.
    auto uniform = Uniform();
    Highlight(*uniform, 4, 1);
    EXPECT_TRUE(Frames().empty());
}

TEST_F(HighlightFixture, SurfaceLayerGroups) {
    auto s = Uniform();
    const DAMLAYER& l = s->dam.m_Layer;
    const CDPoly& O = *s->terrain.m_bodyLines.GetAt(0);
    const CDPoly& up = *s->terrain.m_bodyLines.GetAt(1);
    const CDPoly& down = *s->terrain.m_bodyLines.GetAt(2);
    const CDPoint foot = s->Line(CPrmDam::LINE_UPSLOPE).GetStartPoint();
    const CDPoint toe = s->Line(CPrmDam::LINE_BLOCK).GetEndPoint();
    const double ymin = std::min(foot.y, toe.y), d = std::fabs(foot.y - toe.y);

    // Upstream layer: its line's band, the TF1 box over outline segment 3, the TF2 box.
    CDPoint m = Mid(O.GetPoint(3), O.GetPoint(4));
    double x = O.GetPoint(3).x + l.TF1 / 2;
    double xb = foot.x + l.TF2 / 2;
    double yb = ymin - d - 2;
    // Row 1 makes the upstream layer's band thick; the band lies on the right of the layer line,
    // over 41% to 59% of it.
    Highlight(*s, 5, 1);
    ExpectFrames({Band(kThick, up.GetPoint(0), up.GetPoint(1), 0.41, 0.59, false),
                  Rect(kThin, x - 0.8, m.y + 1.8, x + 0.8, m.y + 2.9),
                  Rect(kThin, xb - 0.8, yb + 0.3, xb + 0.8, yb + 1.5)},
                 "upstream");

    // Downstream layer: band, the TB2 box, the TB1 box over outline segment 5.
    xb = toe.x - l.TB2 / 2;
    yb = ymin - d - 1.8;
    m = Mid(O.GetPoint(5), O.GetPoint(6));
    // For the downstream layer, row 3 makes the TB2 box thick and the band lies on the left of its
    // line.
    Highlight(*s, 6, 3);
    ExpectFrames({Band(kThin, down.GetPoint(0), down.GetPoint(1), 0.41, 0.59, true),
                  Rect(kThick, xb - 0.8, yb, xb + 0.8, yb + 1.1),
                  Rect(kThin, m.x - 0.8, m.y + 1.8, m.x + 0.8, m.y + 2.9)},
                 "downstream");

    // A sample built with 0 as its second argument draws nothing for group 5.
    auto bare = MakeDamSample(CPrmDam::TYPE_UNIFORM, 0, 1);
    Highlight(*bare, 5, 1);
    EXPECT_TRUE(Frames().empty());
}

TEST_F(HighlightFixture, WallBandIsAlwaysThick) {
    auto s = MakeDamSample(CPrmDam::TYPE_FACEBLOCK);
    ASSERT_GT(s->terrain.m_wallLines.GetSize(), 0);
    const CDLine w = s->terrain.m_wallLines.GetLine(0);
    // Rows 0, 1 and 5 all give the same thick band near the end of the first wall line, from 87%
    // to 99% of its length.
    for (int row : {0, 1, 5}) {
        Highlight(*s, 7, row);
        ExpectFrames({Band(kThick, w.start, w.GetEndPoint(), 0.87, 0.99, true)},
                     "row " + std::to_string(row));
    }
}

TEST_F(HighlightFixture, UnknownGroupsAndMissingLinesDrawNothing) {
    auto s = Uniform();
    // Groups outside the known range record no calls at all, not even a pen change.
    for (int group : {-1, 8, 100}) {
        Highlight(*s, group, 1);
        EXPECT_TRUE(dc.calls.empty()) << group;
    }
    // With the body lines emptied, groups 0, 5, 6 and 7 may still select pens but draw no frames.
    s->terrain.m_bodyLines.Init();
    for (int group : {0, 5, 6, 7}) {
        Highlight(*s, group, 1);
        EXPECT_TRUE(Frames().empty()) << group;
    }
}

TEST_F(HighlightFixture, BlockVertexNumbers) {
    auto s = Uniform();
    reg.m_RefDraw.m_nColorText = 0x112233;
    // The sample picture's name mode and the switch off draw nothing.
    for (int mode : {0, 1}) {
        for (int show : {0, 1}) {
            // Of the four combinations, only mode 1 with the switch on draws numbers; the other
            // three must record nothing.
            if (mode == 1 && show == 1) continue;
            s->dam.m_nLabelMode = mode;
            reg.m_RefDraw.m_nShowPointNum = show;
            dc.Clear();
            s->dam.DrawDanmenPointNum(&view, &reg, &s->terrain);
            EXPECT_TRUE(dc.calls.empty());
        }
    }
    s->dam.m_nLabelMode = 1;
    reg.m_RefDraw.m_nShowPointNum = 1;
    // The text colour and font set before the call must both be in place again afterwards.
    dc.SetTextColor(0x445566);
    const CFont before = dc.GetCurrentFont();
    dc.Clear();
    s->dam.DrawDanmenPointNum(&view, &reg, &s->terrain);

    std::vector<CDrawCall> texts = dc.Calls("TextOut");
    size_t k = 0;
    for (int i = 0; i < s->terrain.m_blocks.GetSize(); ++i) {
        const CDPoly& outline = s->terrain.m_blocks.GetAt(i)->m_outline;
        // k counts labels over all blocks in order, while j restarts for each block, so labels are
        // numbered from (1) within every block.
        for (int j = 0; j < outline.GetSize(); ++j, ++k) {
            ASSERT_LT(k, texts.size());
            const CDPoint v = outline.GetPoint(j);
            // 2 mm off the vertex, square to the first edge through it, on its right.
            int edge = 0;
            // Finds the first outline edge that contains v, which for the last vertex is the edge
            // ending there.
            while (edge < outline.GetSize() - 1 && !outline.GetLine(edge).IsOnline(v, 1e-9))
                ++edge;
            const CDPoint t = Unit(outline.GetPoint(edge), outline.GetPoint(edge + 1));
            // (t.y, -t.x) is the right normal of the edge, placed 2 mm off the vertex.
            const CPoint at = view.RPtoLP(CDPoint(v.x + t.y * 2 * mm, v.y - t.x * 2 * mm));
            EXPECT_EQ(texts[k].text, L"(" + std::to_wstring(j + 1) + L")");
            EXPECT_NEAR(texts[k].args[0], at.x, 1);
            EXPECT_NEAR(texts[k].args[1], at.y, 1);
            EXPECT_EQ(texts[k].args[3], 0);  // level text
        }
    }
    // Every TextOut call must match one vertex, with none left over.
    EXPECT_EQ(k, texts.size());
    // Guards against the loop passing trivially on an almost empty set of blocks.
    EXPECT_GT(k, 10u);
    // The first colour set is the one from the settings (0x112233), not the one that was already
    // selected.
    EXPECT_EQ(dc.Calls("SetTextColor").front().args[0], 0x112233);
    EXPECT_EQ(dc.GetTextColor(), 0x445566u);
    EXPECT_EQ(dc.GetCurrentFont(), before);
    // The font the numbers are drawn in is named by the first SelectFont call.
    const CDrawCall font = dc.Calls("SelectFont").front();
    EXPECT_EQ(font.text, L"ＭＳ ゴシック");
}

}  // namespace cprmdamhighlighttest
