// The dimensioned body drawings: the dimension marks of each body type, the red frames of the body
// stage's sample picture and the vertex numbers of the soil blocks.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/base/NumericValues.h"
#include "core/embankment/CPrmDam.h"
#include "core/geometry/CDLine.h"
#include "core/geometry/CDimensionLine.h"
#include "core/geometry/CViewInfo.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CReg.h"

namespace {

// Angles handed to SetPositionData for the vertical height marks: the upstream heights use the up
// angle, and the block, downstream and zone heights use the down angle.
constexpr double kVerticalUp = 1.5707963267948966;
constexpr double kVerticalDown = 4.71238898038469;
// Arrow size passed to every dimension line this builder creates.
constexpr double kArrow = 0.5;

// The test of a set value, and of a point with both coordinates set.
using ::IsValidValue;
// Lets the code test points and plain values with the same call name, so guards such as
// IsValidValue(foot) read like the value checks beside them.
bool IsValidValue(const CDPoint& p) {
    return p.IsValid();
}

// Coordinates computed from an undefined value come out far beyond any section; they count as
// undefined too.
bool Near(double v) {
    // Any magnitude of 1e30 or more counts as undefined, so arithmetic on undefined inputs cannot
    // yield a drawable point. For example, x = 1e31 makes Pt return an empty CDPoint.
    return std::fabs(v) < 1e30;
}

CDPoint Pt(double x, double y) {
    // The only point builder that filters out huge coordinates; Mid below averages without this
    // check.
    if (!Near(x) || !Near(y)) return CDPoint();
    return CDPoint(x, y);
}

// Offsets and midpoints of undefined points stay undefined, so that the mark is not drawn.
CDPoint MovedBy(const CDPoint& p, double dx, double dy) {
    // An undefined offset such as body.HB1 / 2 with HB1 unset also gives an undefined point, so
    // the dimension built on it is not placed.
    if (!p.IsValid() || !IsValidValue(dx) || !IsValidValue(dy)) return CDPoint();
    return Pt(p.x + dx, p.y + dy);
}

CDPoint Mid(const CDPoint& a, const CDPoint& b) {
    if (!a.IsValid() || !b.IsValid()) return CDPoint();
    return CDPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
}

CDPoint Mid(const CDLine& line) {
    return line.GetMiddlePoint();
}

CDPoint End(const CDLine& line) {
    return line.GetEndPoint();
}

// The point of a segment at a parameter, as the slope label of the downstream face takes it when
// a crest cover exists.
CDPoint CoverPoint(const CDLine& seg, double tf3) {
    // The label sits at parameter 0.5 + 0.5 * tf3 / |dy|. For a segment that drops 10 with TF3 =
    // 2, that is 0.6, one tenth of the segment past its middle towards the end point.
    if (!seg.IsValid()) return CDPoint();
    const double dy = std::fabs(seg.vector.y);
    // A flat segment would divide by zero, so it falls back to the middle.
    if (dy < 1e-9) return seg.GetMiddlePoint();
    return seg.GetParameterPoint(0.5 + 0.5 * tf3 / dy);
}

// The body's points that both the marks and the frames are placed by.
struct BodyPoints {
    // These fields are references into the dam's own m_Line entries, so a BodyPoints must not
    // outlive the CPrmDam it was built from.
    const CPrmDam& dam;
    const CDPoly& U;
    const CDPoly& LU;
    const CDPoly& CC;
    const CDPoly& LD;
    const CDPoly& D;
    const CDPoly& K;
    const CDPoly& BR;
    const CDPoly& Z;
    CDPoly P;  // downstream face: the slope line and the block line's first point
    int kF;    // upper upstream slope segment
    int kB;    // upper downstream slope segment
    CDPoint toe;
    double ymin = UNDEF_VALUE;   // lower of the upstream foot and the toe
    double d = UNDEF_VALUE;      // their difference
    double yminZ = UNDEF_VALUE;  // the same with the trench corner of a zone type
    // Distance that BelowZ drops below yminZ, scaled from the foot-to-lowest-point height.
    double offZ = UNDEF_VALUE;

    explicit BodyPoints(const CPrmDam& body)
        : dam(body),
          U(body.m_Line[CPrmDam::LINE_UPSLOPE]),
          LU(body.m_Line[CPrmDam::LINE_UPLAYER]),
          CC(body.m_Line[CPrmDam::LINE_CREST]),
          LD(body.m_Line[CPrmDam::LINE_DOWNLAYER]),
          D(body.m_Line[CPrmDam::LINE_DOWNSLOPE]),
          K(body.m_Line[CPrmDam::LINE_BLOCK]),
          BR(body.m_Line[CPrmDam::LINE_BLOCKREAR]),
          Z(body.m_Line[CPrmDam::LINE_ZONE]) {
        // P is a copy of the downstream face with the block's first point appended, so the face
        // labels and the WB step can index past the end of D into the block.
        P = D;
        if (K.GetSize() > 0) {
            const CDPoint k0 = K.GetPoint(0);
            P.AddNew(k0.x, k0.y, k0.GetFlag());
        }
        kF = IsValidValue(body.m_Body.WF) ? 2 : 1;
        kB = IsValidValue(body.m_Body.WB) ? 2 : 1;
        // With a block, the toe is the block's far end rather than the face's end, and every
        // downstream height and base width is measured to it.
        toe = BlockOn() ? K.GetEndPoint() : D.GetEndPoint();

        const CDPoint foot = U.GetStartPoint();
        // Example: a foot at y = 0 and a toe at y = -4 give ymin = -4 and d = 4. Both stay
        // undefined if either point is missing.
        if (IsValidValue(foot) && IsValidValue(toe)) {
            ymin = std::min(foot.y, toe.y);
            d = std::fabs(foot.y - toe.y);
        }
        double yD = toe.y;
        const CDPoint z3 = Z.GetPoint(3);
        // For zone types with Bd3 set, a trench corner z3 below the toe becomes the low point, so
        // the base rows clear the trench.
        if (Z.GetSize() > 0 && IsValidValue(body.m_Zone.Bd3) && IsValidValue(z3) && IsValidValue(yD) && z3.y < yD) yD = z3.y;
        if (IsValidValue(foot) && IsValidValue(yD)) {
            yminZ = std::min(foot.y, yD);
            // The factor is 0.6 in label mode 1 and 0.4 otherwise. Example: foot.y = 0 and yD = -5
            // give yminZ = -5 and offZ = 2 when the mode is not 1.
            offZ = (body.m_nLabelMode == 1 ? 0.6 : 0.4) * std::fabs(foot.y - yD);
        }
    }

    bool BlockOn() const { return dam.m_Block.bOn != 0; }
    bool UpLayer() const { return dam.m_Layer.bUp != 0; }
    bool DownLayer() const { return dam.m_Layer.bDown != 0; }
    bool ZoneType() const {
        return dam.m_nType == CPrmDam::TYPE_SLOPE || dam.m_nType == CPrmDam::TYPE_CENTER;
    }
    CDPoint z(int i) const { return Z.GetPoint(i); }

    // Below the lower foot by the difference and a gap; undefined without both feet.
    double Below(double gap) const { return IsValidValue(ymin) ? ymin - d - gap : UNDEF_VALUE; }
    // Example with the numbers above: Below(2) = -4 - 4 - 2 = -10, and BelowZ(2.7) = -5 - 2 - 2.7
    // = -9.7.
    double BelowZ(double gap) const { return IsValidValue(yminZ) ? yminZ - offZ - gap : UNDEF_VALUE; }

    // The crest-side and foot-side ends of the main zone (TM1 and TM2 rows).
    CDPoint CrestLeft() const { return UpLayer() ? LU.GetStartPoint() : U.GetEndPoint(); }
    // Without a down layer, the crest-side end is the downstream face's start, which is the same
    // point Crest() measures B to.
    CDPoint CrestRight() const { return DownLayer() ? LD.GetStartPoint() : D.GetStartPoint(); }
    CDPoint FootLeft() const { return UpLayer() ? LU.GetEndPoint() : U.GetStartPoint(); }
    CDPoint FootRight() const {
        if (DownLayer()) return LD.GetEndPoint();
        if (BlockOn()) return BR.GetEndPoint();
        return D.GetEndPoint();
    }
};

// Builds the marks of one body into the caller's list.
class MarkBuilder {
public:
    // The builder owns its own BodyPoints and appends CDimensionLine copies to the caller's array.
    // It reads view and reg at once, so it must only be built after StartMarks has confirmed both
    // are non-null.
    MarkBuilder(const CPrmDam& dam, CViewInfo* view, CReg* reg, CDimensionArray* dims)
        : m_b(dam), m_dam(dam), m_view(view), m_dims(dims) {
        m_size = view->PTtoMM(reg->m_RefDraw.m_nFontSize);
        m_gap = reg->m_RefDraw.m_dTextAway;
        // Label mode 1 writes the computed numbers. Every other mode writes the parameter names
        // such as "HF1".
        m_names = dam.m_nLabelMode != 1;
    }

    void UpstreamFace();  // rows 1 to 6
    void WallThickness(const CDanmenTikei* terrain);
    void Crest();                                       // row 7
    void Layers();                                      // rows 8 to 13
    void DownstreamFace(bool atMiddle, double wbRise);  // rows 14 to 16
    void BlockAndHeights();                             // rows 17 to 24
    void BaseRow(double yb, double gap);                // rows 25 to 27
    void BaseWidth(double yb2, double gap);             // row 28
    void Zone();                                        // rows 29 to 40

    const BodyPoints& Points() const { return m_b; }
    double Gap() const { return m_gap; }

private:
    std::wstring Length(const wchar_t* name, double value) const {
        // Example: with names on, Length(L"B", 6) yields "B". With names off, it yields
        // DoubleToStr(6, 3).
        return m_names ? std::wstring(name) : DoubleToStr(value, 3);
    }
    std::wstring Gradient(const wchar_t* name, double n) const {
        // A gradient shows as "1:" followed by n, or as the given name, which already carries its
        // own "1:" prefix.
        return m_names ? std::wstring(name) : L"1:" + DoubleToStr(n, 3);
    }
    void Dimension(const CDPoint& c, double length, double angle, double e1p, double e1m, double e2p,
                   double e2m, const std::wstring& text, double gap) {
        CDimensionLine line;
        // The four extension values pass straight to SetPositionData. Callers mostly derive them
        // as the distance from the mark's centre back to the measured point less 0.1, so the
        // extension lines stop 0.1 short of the body.
        line.SetPositionData(c, length, angle, e1p, e1m, e2p, e2m, kArrow);
        line.SetTextData(text, L"", m_size, gap);
        m_dims->AddNew(&line);
    }
    void Dimension(const CDPoint& c, double length, double angle, double e1p, double e1m, double e2p,
                   double e2m, const std::wstring& text) {
        // Most marks use the drawing's configured text gap; the base rows and zone marks pass
        // their own.
        Dimension(c, length, angle, e1p, e1m, e2p, e2m, text, m_gap);
    }
    // A slope label along a face: written above it, or below when asked.
    void Label(const CDPoint& at, double angle, const std::wstring& text, bool below = false) {
        const std::wstring trimmed = CPrmDam::TrimTrailingZeros(text);
        CDimensionLine line;
        // The trimmed text goes into the upper text slot normally, or into the lower slot when
        // below is set; the other slot stays empty.
        line.SetTextData(at, angle, below ? std::wstring() : trimmed, below ? trimmed : std::wstring(),
                         m_size, m_gap);
        // Labels are text only, with no dimension line drawn.
        line.SetDrawLine(false);
        m_dims->AddNew(&line);
    }
    // Slope angle of a 1:n face. Example: n = 2 gives atan(0.5), about 0.464 rad. Falling mirrors
    // it for faces that descend left to right.
    static double Rising(double n) { return std::atan(1 / n); }
    static double Falling(double n) { return -std::atan(1 / n); }

    // Declared first, so it is built before the other members; it is initialised from the
    // constructor argument, not from m_dam.
    BodyPoints m_b;
    const CPrmDam& m_dam;
    CViewInfo* m_view;
    CDimensionArray* m_dims;
    double m_size = 0;
    double m_gap = 0;
    bool m_names = false;
};

void MarkBuilder::UpstreamFace() {
    const DAMBODY& body = m_dam.m_Body;
    const CDPoly& U = m_b.U;
    const CDPoint foot = U.GetStartPoint();
    // The wall cut applies only to the face-block type with m_dT set. It trims the extension line
    // by dT / sin(angle) of the segment, e.g. dT = 0.5 on a segment at 30 degrees trims 1.0.
    const bool wall = m_dam.m_nType == CPrmDam::TYPE_FACEBLOCK && IsValidValue(m_dam.m_dT);
    // A surface wall covers the upper end of the height's extension line.
    auto wallCut = [&](const CDLine& seg) { return wall ? m_dam.m_dT / std::sin(seg.GetAngle()) : 0.0; };

    // The HF1 mark stands 1 left of the foot, level with the lower segment's middle. Its lower
    // extension reaches 0.9 to the right, to 0.1 short of the foot, and its upper extension
    // reaches to 0.1 short of the segment's end. Example: a foot at x = 0 and a segment end at x =
    // 6 give c.x = -1 and e2m = 6.9 before the wall cut.
    if (U.GetSize() >= 2) {
        const CDLine s0 = U.GetLine(0);
        Label(Mid(s0), Rising(body.N1), Gradient(L"1:N1", body.N1));
        const CDPoint c = Pt(foot.x - 1, Mid(s0).y);
        double e2m = End(s0).x - c.x - 0.1;
        // With two stages, the lower segment ends at the step and not under the wall top, so only
        // the upper segment is cut.
        if (body.nUpStage != 2) e2m -= wallCut(s0);
        Dimension(c, body.HF1, kVerticalUp, 0.2, foot.x - c.x - 0.1, 0.2, e2m, Length(L"HF1", body.HF1));
    }
    // The upper stage needs its segment kF to exist, which means at least kF + 2 points.
    const bool upper = body.nUpStage == 2 && U.GetSize() > m_b.kF + 1 && IsValidValue(body.HF2);
    if (upper) {
        const CDLine s0 = U.GetLine(0);
        const CDLine sk = U.GetLine(m_b.kF);
        Label(Mid(sk), Rising(body.N1), Gradient(L"1:N1", body.N1));
        const CDPoint c = Pt(foot.x - 1, Mid(sk).y);
        const double e2m = End(sk).x - c.x - 0.1 - wallCut(sk);
        // HF2's lower extension reaches to the end of segment 0, the level where the upper stage
        // begins.
        Dimension(c, body.HF2, kVerticalUp, 0.2, End(s0).x - c.x - 0.1, 0.2, e2m, Length(L"HF2", body.HF2));
    }
    if (upper && IsValidValue(body.HF)) {
        // The total height HF sits further out at foot.x - 3, centred half of HF above the foot,
        // so it clears the HF1 and HF2 marks at foot.x - 1.
        Dimension(Pt(foot.x - 3, foot.y + body.HF / 2), body.HF, kVerticalUp, 0.2, 2, 0.2, 2,
                  Length(L"HF", body.HF));
    }
    if (body.nUpStage == 2 && U.GetSize() > 2 && IsValidValue(body.WF)) {
        // WF is measured horizontally, 1 above the middle of the step segment.
        Dimension(MovedBy(Mid(U.GetLine(1)), 0, 1), body.WF, 0, 0.2, 0.9, 0.2, 0.9, Length(L"WF", body.WF));
    }
}

void MarkBuilder::WallThickness(const CDanmenTikei* terrain) {
    const double T = m_dam.m_dT;
    if (!IsValidValue(T)) return;
    const double n1 = m_dam.m_Body.N1;
    // Without a wall face segment the marks carry undefined points and show nothing.
    const CDLine W = terrain->m_wallLines.GetLine(0);
    // The thickness mark sits at 0.8 along the wall face. It is shifted half of T towards the body
    // by turning the face direction through a quarter turn clockwise, so the mark spans the wall's
    // width.
    CDPoint base = W.GetParameterPoint(0.8);
    if (IsValidValue(base)) {
        const CDPoint inward = GetAngleVec(W.GetAngle() - std::numbers::pi / 2);
        base = MovedBy(base, inward.x * T / 2, inward.y * T / 2);
    }
    CDimensionLine wall;
    // The mark's angle is the slope angle of 1:N1 less a quarter turn, across the face. Its text
    // is empty; the T value is placed by the separate label near the face's upper end.
    wall.SetPositionData(base, T, Rising(n1) - std::numbers::pi / 2, 0.2, 0.2, 0.2, 0.2, kArrow);
    wall.SetTextData(L"", L"", 3.0, 0);
    wall.SetDrawLine(true);
    wall.SetOuterDimension(1.0);
    m_dims->AddNew(&wall);

    CDimensionLine label;
    label.SetTextData(W.GetParameterPoint(0.93), Rising(n1), Length(L"T", T), L"", m_size, m_gap);
    label.SetDrawLine(false);
    m_dims->AddNew(&label);
}

void MarkBuilder::Crest() {
    const CDPoint top = m_b.U.GetEndPoint();
    const CDPoint down = m_b.D.GetStartPoint();
    if (!IsValidValue(top) || !IsValidValue(down)) return;
    const double B = m_dam.m_Body.B;
    // B is centred between the upstream top and the downstream start, 3 above their mean level.
    Dimension(Pt(top.x + B / 2, Mid(top, down).y + 3), B, 0, 0.2, 2.8, 0.2, 2.8, Length(L"B", B));
}

void MarkBuilder::Layers() {
    const DAMLAYER& layer = m_dam.m_Layer;
    const CDPoint top = m_b.U.GetEndPoint();
    const CDPoint down = m_b.D.GetStartPoint();
    if (m_b.UpLayer() && m_b.LU.GetSize() > 0) {
        // TF1 measures the upstream cover's width from the upstream top, 1.5 above the mean of
        // that point and the layer's start.
        Dimension(Pt(top.x + layer.TF1 / 2, Mid(top, m_b.LU.GetStartPoint()).y + 1.5), layer.TF1, 0, 0.2, 1.4,
                  0.2, 1.4, Length(L"TF1", layer.TF1));
        if (m_b.LU.GetSize() >= 2)
            Label(Mid(m_b.LU.GetLine(0)), Rising(layer.N3), Gradient(L"1:N3", layer.N3));
        if (m_b.CC.GetSize() > 0) {
            // TF3 is placed to the right of the downstream crest point by the horizontal run of
            // TF3 on a 1:N2 face plus 1. Example: N2 = 2 and TF3 = 0.5 give 2.
            Dimension(Pt(down.x + m_dam.m_Body.N2 * layer.TF3 + 1, Mid(down, m_b.CC.GetStartPoint()).y),
                      layer.TF3, kVerticalDown, 0.2, 0.8, 0.2, 0.8, Length(L"TF3", layer.TF3));
        }
    }
    if (m_b.DownLayer() && m_b.LD.GetSize() > 0) {
        const CDPoint ld = m_b.LD.GetStartPoint();
        Dimension(Pt(ld.x + layer.TB1 / 2, Mid(ld, down).y + 1.5), layer.TB1, 0, 0.2, 1.4, 0.2, 1.4,
                  Length(L"TB1", layer.TB1));
        if (m_b.LD.GetSize() >= 2)
            Label(Mid(m_b.LD.GetLine(0)), Falling(layer.N4), Gradient(L"1:N4", layer.N4));
    }
    // TM1, the main zone's crest width, is marked only when a layer narrows it. Without layers it
    // equals what B already shows.
    if (m_b.UpLayer() || m_b.DownLayer()) {
        const CDPoint left = m_b.CrestLeft();
        const CDPoint right = m_b.CrestRight();
        const double TM1 = m_dam.m_Body.TM1;
        if (IsValidValue(left) && IsValidValue(right)) {
            Dimension(Pt(left.x + TM1 / 2, Mid(left, right).y + 1.5), TM1, 0, 0.2, 1.4, 0.2, 1.4,
                      Length(L"TM1", TM1));
        }
    }
}

void MarkBuilder::DownstreamFace(bool atMiddle, double wbRise) {
    const DAMBODY& body = m_dam.m_Body;
    const CDPoly& P = m_b.P;
    if (P.GetSize() >= 2) {
        const CDLine s0 = P.GetLine(0);
        // The face-block type and bodies without a crest cover keep the label at the middle;
        // otherwise it moves down the face by TF3, as CoverPoint traces.
        const CDPoint at = (atMiddle || m_b.CC.GetSize() == 0) ? Mid(s0) : CoverPoint(s0, m_dam.m_Layer.TF3);
        Label(at, Falling(body.N2), Gradient(L"1:N2", body.N2));
    }
    // Segment kB of P exists only when P has at least kB + 2 points, i.e. the second stage is
    // drawn.
    if (body.nDownStage == 2 && P.GetSize() > m_b.kB + 1) {
        Label(Mid(P.GetLine(m_b.kB)), Falling(body.N2), Gradient(L"1:N2", body.N2));
    }
    if (body.nDownStage == 2 && P.GetSize() > 2 && IsValidValue(body.WB)) {
        // wbRise sets how far above the WB step's middle the mark sits: 1.1 for the uniform type
        // and 1.0 for the others.
        Dimension(MovedBy(Mid(P.GetLine(1)), 0, wbRise), body.WB, 0, 0.2, 0.9, 0.2, 0.9,
                  Length(L"WB", body.WB));
    }
}

void MarkBuilder::BlockAndHeights() {
    const DAMBODY& body = m_dam.m_Body;
    const DAMBLOCK& block = m_dam.m_Block;
    const CDPoly& K = m_b.K;
    // Block marks need the block's segment 2, so K must have at least four points.
    if (m_b.BlockOn() && K.GetSize() > 3) {
        const CDLine s2 = K.GetLine(2);
        Label(Mid(s2), Falling(block.N5), Gradient(L"1:N5", block.N5));
        const CDPoint c = Pt(End(s2).x + 1, Mid(s2).y);
        // Hk stands 1 right of the block face's lower end. Its extensions run back to 0.1 short of
        // the face's start and end.
        Dimension(c, block.Hk, kVerticalDown, 0.2, c.x - s2.start.x - 0.1, 0.2, c.x - End(s2).x - 0.1,
                  Length(L"Hk", block.Hk));
        Dimension(MovedBy(Mid(K.GetLine(0)), 0, 1), block.Bk2, 0, 0.2, 0.9, 0.2, 0.9,
                  Length(L"Bk2", block.Bk2));
        Dimension(MovedBy(Mid(K.GetLine(1)), 0, 1), block.Bk1, 0, 0.2, 0.9, 0.2, 0.9,
                  Length(L"Bk1", block.Bk1));
        // The rear face's label is written below its line.
        Label(Mid(m_b.BR.GetLine(0)), Falling(block.N6), Gradient(L"1:N6", block.N6), true);
    }

    const CDPoint toe = m_b.toe;
    const CDPoly& D = m_b.D;
    const CDPoint crest = D.GetStartPoint();
    // HB2, HB1 and HB are marked only when HB is set and the face has two stages; HB alone is
    // marked for any stage count.
    if (IsValidValue(body.HB) && body.nDownStage == 2 && IsValidValue(body.HB2)) {
        const CDLine s0 = D.GetLine(0);
        const CDPoint c = Pt(toe.x + 2.2, Mid(s0).y);
        if (IsValidValue(body.WB)) {
            // With WB set, the lower extension stops short of the step by WB as well. Without WB,
            // both extensions shrink to 0.2.
            Dimension(c, body.HB2, kVerticalDown, 0.2, c.x - crest.x - 0.1, 0.2,
                      c.x - End(s0).x - body.WB - 0.1, Length(L"HB2", body.HB2));
        } else {
            Dimension(c, body.HB2, kVerticalDown, 0.2, 0.2, 0.2, 0.2, Length(L"HB2", body.HB2));
        }
    }
    if (IsValidValue(body.HB) && body.nDownStage == 2 && IsValidValue(body.HB1)) {
        const CDPoint c = MovedBy(toe, 2.2, body.HB1 / 2);
        Dimension(c, body.HB1, kVerticalDown, 0.2, c.x - End(D.GetLine(1)).x - 0.1, 0.2, 0.9,
                  Length(L"HB1", body.HB1));
    }
    if (IsValidValue(body.HB)) {
        // HB sits 3.6 right of the toe, outside HB1 and HB2 at 2.2. Example: HB = 10 at a toe of
        // (20, 0) centres it at (23.6, 5).
        const CDPoint c = MovedBy(toe, 3.6, body.HB / 2);
        Dimension(c, body.HB, kVerticalDown, 0.2, c.x - crest.x - 0.1, 0.2, 3.5, Length(L"HB", body.HB));
    }
}

void MarkBuilder::BaseRow(double yb, double gap) {
    const DAMBODY& body = m_dam.m_Body;
    const DAMLAYER& layer = m_dam.m_Layer;
    const CDPoint foot = m_b.U.GetStartPoint();
    const CDPoint toe = m_b.toe;
    if (m_b.UpLayer() && IsValidValue(layer.TF2) && IsValidValue(foot) && IsValidValue(m_b.LU.GetEndPoint())) {
        // Base row marks hang at level yb. Each extension reaches up from yb to 0.1 below the
        // measured point, e.g. foot.y - yb - 0.1 for the foot.
        Dimension(Pt(foot.x + layer.TF2 / 2, yb), layer.TF2, 0, foot.y - yb - 0.1, 0.2,
                  m_b.LU.GetEndPoint().y - yb - 0.1, 0.2, Length(L"TF2", layer.TF2), gap);
    }
    const CDPoint right = m_b.FootRight();
    // A TB2 of zero draws nothing, like an unset one.
    if (IsValidValue(layer.TB2) && layer.TB2 != 0 && IsValidValue(right) && IsValidValue(toe)) {
        Dimension(Pt(toe.x - layer.TB2 / 2, yb), layer.TB2, 0, right.y - yb - 0.1, 0.2, toe.y - yb - 0.1, 0.2,
                  Length(L"TB2", layer.TB2), gap);
    }
    const CDPoint left = m_b.FootLeft();
    // TM2 is skipped when it equals Bb, where it would repeat the base width row below.
    if (IsValidValue(body.TM2) && body.TM2 != body.Bb && IsValidValue(left) && IsValidValue(right)) {
        Dimension(Pt(right.x - body.TM2 / 2, yb), body.TM2, 0, left.y - yb - 0.1, 0.2, right.y - yb - 0.1,
                  0.2, Length(L"TM2", body.TM2), gap);
    }
}

void MarkBuilder::BaseWidth(double yb2, double gap) {
    const double Bb = m_dam.m_Body.Bb;
    if (!IsValidValue(Bb)) return;
    const CDPoint foot = m_b.U.GetStartPoint();
    // Bb spans from the foot over its own length, with extensions up to the foot and the toe.
    Dimension(Pt(foot.x + Bb / 2, yb2), Bb, 0, foot.y - yb2 - 0.1, 0.2, m_b.toe.y - yb2 - 0.1, 0.2,
              Length(L"Bb", Bb), gap);
}

void MarkBuilder::Zone() {
    const CDPoly& Z = m_b.Z;
    const int n = Z.GetSize();
    if (n < 1) return;
    const DAMZONE& zone = m_dam.m_Zone;
    const bool word = m_view->IsWord();
    const CDPoint z0 = m_b.z(0), z1 = m_b.z(1), z2 = m_b.z(2), z3 = m_b.z(3), z4 = m_b.z(4), z5 = m_b.z(5);
    // The last two zone points are the upstream foot side of the zone face, used for the N7 label
    // and the Bd2 mark.
    const CDPoint upFoot = m_b.z(n - 2), last = m_b.z(n - 1);

    // The zone's face labels go below the face where it leans back.
    if (IsValidValue(upFoot) && IsValidValue(last) && IsValidValue(zone.N7)) {
        // The direction of the face flips the label's angle sign, so the text reads along the face
        // in either lean.
        const bool forward = last.x >= upFoot.x;
        Label(Mid(upFoot, last), forward ? Rising(zone.N7) : Falling(zone.N7), Gradient(L"1:N7", zone.N7),
              !forward);
    }
    if (IsValidValue(z1) && IsValidValue(z2) && IsValidValue(zone.N8)) {
        const bool forward = z2.x >= z1.x;
        Label(Mid(z1, z2), forward ? Falling(zone.N8) : Rising(zone.N8), Gradient(L"1:N8", zone.N8),
              !forward);
        // Bd2 is marked only when the zone outline has more than seven points.
        if (IsValidValue(zone.Bd2) && n > 7) {
            const CDPoint c = Pt(upFoot.x + zone.Bd2 / 2, upFoot.y + 1);
            Dimension(c, zone.Bd2, 0, upFoot.y - c.y + 0.1, -0.2, z2.y - c.y + 0.1, -0.2,
                      Length(L"Bd2", zone.Bd2));
        }
    }
    if (IsValidValue(z2) && IsValidValue(z3) && IsValidValue(zone.N10)) {
        Label(Mid(z2, z3), Rising(zone.N10), Gradient(L"1:N10", zone.N10), true);
    }
    // The Bd3 line hangs below the Bd4 line; without Bd4 it has no level and stays hidden.
    double bd4Level = UNDEF_VALUE;
    if (IsValidValue(z2) && IsValidValue(z3) && IsValidValue(zone.Bd4)) {
        const CDPoint m = Mid(Z.GetLine(3));
        if (IsValidValue(m)) bd4Level = m.y - 1;
        // In Word output the Bd4 mark drops 3 below the segment's middle instead of 1, and its
        // text gap becomes zero.
        const CDPoint c = MovedBy(m, 0, word ? -3 : -1);
        Dimension(c, zone.Bd4, 0, z4.y - c.y - 0.1, 0.2, z4.y - c.y - 0.1, 0.2, Length(L"Bd4", zone.Bd4),
                  word ? 0 : 0.2);
    }
    if (IsValidValue(z4) && IsValidValue(z5) && IsValidValue(zone.N9)) {
        Label(Mid(z4, z5), Falling(zone.N9), Gradient(L"1:N9", zone.N9), true);
    }
    if (IsValidValue(z4) && IsValidValue(z5) && IsValidValue(zone.Bd3)) {
        // Example: a segment 3 middle at y = -2 gives bd4Level = -3 and y3 = -4, or -8 in Word
        // output.
        const double y3 = IsValidValue(bd4Level) ? bd4Level - 1 - (word ? 4 : 0) : UNDEF_VALUE;
        const CDLine s2 = Z.GetLine(2);
        CDPoint q = Mid(s2);
        if (IsValidValue(q)) {
            const CDPoint u = s2.vector.GetVecUnit();
            // q is pushed off segment 2 by three text gaps converted with Get1mmRP, measured
            // perpendicular to the segment. Its level plus Hd2 sets where Bd3's far extension line
            // ends.
            const double shift = 3 * m_gap * m_view->Get1mmRP();
            q = MovedBy(q, -u.y * shift, u.x * shift);
        }
        Dimension(Pt(z5.x + zone.Bd3 / 2, y3), zone.Bd3, 0, z5.y - y3 - 0.1, 0.2, q.y + zone.Hd2 - y3 - 0.1,
                  0.2, Length(L"Bd3", zone.Bd3), word ? 0 : 0.2);
    }
    if (IsValidValue(zone.Bd1) && IsValidValue(z0) && IsValidValue(z1)) {
        const CDPoint c = MovedBy(Mid(z0, z1), 0, 0.5);
        Dimension(c, zone.Bd1, 0, 0.2, c.y - z0.y - 0.1, 0.2, c.y - z1.y - 0.1, Length(L"Bd1", zone.Bd1),
                  word ? 0 : 1.0);
    }
    if (IsValidValue(zone.BD) && IsValidValue(z0)) {
        Dimension(Pt(z0.x - zone.BD / 2, z0.y + 0.5), zone.BD, 0, 0.2, 0.4, 0.2, 0.4, Length(L"BD", zone.BD));
    }
    if (IsValidValue(zone.HD)) {
        // With at most two zone points, HD is measured from z0, as z1 is then the last point.
        const CDPoint r = n > 2 ? z1 : z0;
        if (IsValidValue(r)) {
            Dimension(Pt(r.x + 1.5, r.y + zone.HD / 2), zone.HD, kVerticalDown, 0.2, 1.3, 0.2, 1.3,
                      Length(L"HD", zone.HD));
        }
        if (IsValidValue(z1) && IsValidValue(z2)) {
            // Each zone height mark stands 1.5 right of the further-right of its two points, so it
            // clears both.
            const CDPoint c = Pt(std::max(z1.x, z2.x) + 1.5, Mid(z1, z2).y);
            Dimension(c, zone.Hd1, kVerticalDown, 0.2, c.x - z1.x - 0.1, 0.2, c.x - z2.x - 0.1,
                      Length(L"Hd1", zone.Hd1));
        }
        if (IsValidValue(z2) && IsValidValue(z3) && IsValidValue(zone.Hd2)) {
            const CDPoint c = Pt(std::max(z2.x, z3.x) + 1.5, Mid(z2, z3).y);
            Dimension(c, zone.Hd2, kVerticalDown, 0.2, c.x - z2.x - 0.1, 0.2, c.x - z3.x - 0.1,
                      Length(L"Hd2", zone.Hd2));
        }
    }
}

// The common start: false when there is nothing to mark.
bool StartMarks(CViewInfo* view, CReg* reg, CDanmenTikei* terrain, CDimensionArray* dims) {
    // dims is emptied before the other checks, so an early return leaves it empty rather than
    // holding earlier marks.
    if (dims == nullptr) return false;
    dims->Init();
    // Nothing is marked unless the terrain holds at least one body line.
    return view != nullptr && reg != nullptr && terrain != nullptr && terrain->m_bodyLines.GetSize() > 0;
}

}  // namespace

void CPrmDam::PrepareUniform(CViewInfo* view, CReg* reg, CDanmenTikei* terrain, CDimensionArray* dims) const {
    if (!StartMarks(view, reg, terrain, dims)) return;
    // Each type draws its own subset of marks in a fixed order; all marks go into dims, which Draw
    // renders afterwards.
    MarkBuilder marks(*this, view, reg, dims);
    marks.UpstreamFace();
    marks.Crest();
    marks.Layers();
    marks.DownstreamFace(false, 1.1);
    marks.BlockAndHeights();
    const BodyPoints& b = marks.Points();
    // The base row sits 2 below the lower foot and the base width 3.5 below, so the two rows do
    // not overlap.
    marks.BaseRow(b.Below(2), marks.Gap());
    marks.BaseWidth(b.Below(3.5), marks.Gap());
}

void CPrmDam::PrepareSlopeCenter(CViewInfo* view, CReg* reg, CDanmenTikei* terrain,
                                 CDimensionArray* dims) const {
    if (!StartMarks(view, reg, terrain, dims)) return;
    MarkBuilder marks(*this, view, reg, dims);
    marks.UpstreamFace();
    marks.Crest();
    marks.Layers();
    marks.DownstreamFace(false, 1.0);
    marks.BlockAndHeights();
    const BodyPoints& b = marks.Points();
    const bool word = view->IsWord();
    // Zone types place the base rows by BelowZ, so they clear the trench too; Word output uses a
    // deeper offset and no text gap for the row.
    marks.BaseRow(b.BelowZ(word ? 7 : 2.7), word ? 0 : marks.Gap());
    marks.BaseWidth(b.BelowZ(word ? 7.5 : 4.2), marks.Gap());
    marks.Zone();
}

void CPrmDam::PrepareFaceBlock(CViewInfo* view, CReg* reg, CDanmenTikei* terrain,
                               CDimensionArray* dims) const {
    if (!StartMarks(view, reg, terrain, dims)) return;
    MarkBuilder marks(*this, view, reg, dims);
    marks.UpstreamFace();
    marks.WallThickness(terrain);
    marks.Crest();
    marks.DownstreamFace(true, 1.0);
    marks.BlockAndHeights();
    // The face-block type has no layers, zones or base row, only the base width.
    marks.BaseWidth(marks.Points().Below(3.5), marks.Gap());
}

void CPrmDam::Draw(CViewInfo* view, CReg* reg, CDanmenTikei* terrain) const {
    if (view == nullptr || reg == nullptr || terrain == nullptr) return;
    // The marks are collected into this local array, rendered with the drawing's line and text
    // colours, then cleared.
    CDimensionArray dims;
    switch (m_nType) {
        case TYPE_UNIFORM:
            PrepareUniform(view, reg, terrain, &dims);
            break;
        case TYPE_SLOPE:
        case TYPE_CENTER:
            PrepareSlopeCenter(view, reg, terrain, &dims);
            break;
        case TYPE_FACEBLOCK:
            PrepareFaceBlock(view, reg, terrain, &dims);
            break;
        default:
            // Other type codes draw nothing.
            return;
    }
    dims.Draw(view, static_cast<COLORREF>(reg->m_RefDraw.m_nColorLine),
              static_cast<COLORREF>(reg->m_RefDraw.m_nColorText));
    dims.Init();
}

namespace {

// Draws the red frames of one input group, the current row's frame with the thick pen.
class FrameDrawer {
public:
    FrameDrawer(const CPrmDam& dam, CViewInfo* view, CReg* reg, int row)
        : m_b(dam), m_dam(dam), m_view(view), m_row(row) {
        // m_s4 is a quarter of the font height in mm and sets the half-length of the slope frames.
        // m_mm is 1 mm in drawing units, used to size the offsets of the frames.
        m_s4 = 0.25 * view->PTtoMM(reg->m_RefDraw.m_nFontSize);
        m_mm = view->Get1mmRP();
    }

    void Group0(const CDPoly& O);
    void Group1();
    void Group2();
    void Group3();
    void Group4();
    void Group5(const CDPoly& O, const CDPoly& layer);
    void Group6(const CDPoly* O, const CDPoly* layer);
    void Group7(const CDanmenTikei* terrain);

private:
    // Runs the drawing of one frame with the thick pen when its row is the current one.
    template <typename F>
    void Frame(int row, F draw) {
        // Frames of other rows keep whatever pen the caller selected.
        if (row != m_row) {
            draw();
            return;
        }
        // The current row's frame is drawn with a thick red pen, and the previous pen is put back
        // afterwards.
        const CPen previous = m_view->m_pDC->SelectObject(CPen(PS_SOLID, 100, RGB(255, 0, 0)));
        draw();
        m_view->m_pDC->SelectObject(previous);
    }
    void Rect(int row, double x1, double y1, double x2, double y2) {
        const CDPoint a = Pt(x1, y1), b = Pt(x2, y2);
        // A frame with any undefined corner is skipped.
        if (!IsValidValue(a) || !IsValidValue(b)) return;
        Frame(row, [&] { m_view->Rectangle(a, b, false); });
    }
    void Quad(const CDPoint& a, const CDPoint& b, const CDPoint& c, const CDPoint& d) {
        m_view->Line(a, b);
        m_view->Line(b, c);
        m_view->Line(c, d);
        m_view->Line(d, a);
    }
    // A frame across a slope label at u: s4 either way along the segment, a to b mm off it.
    void SlopeFrame(int row, const CDLine& seg, const CDPoint& u, double a, double b) {
        if (!seg.IsValid() || !IsValidValue(u)) return;
        const CDPoint t = seg.vector.GetVecUnit();
        const CDPoint n(-t.y, t.x);
        auto at = [&](double along, double across) {
            return CDPoint(u.x + along * t.x + across * m_mm * n.x, u.y + along * t.y + across * m_mm * n.y);
        };
        Frame(row, [&] { Quad(at(m_s4, a), at(-m_s4, a), at(-m_s4, b), at(m_s4, b)); });
    }
    // A band 1.5 mm to 7 mm off a line between two of its parameters.
    void Band(int row, const CDLine& line, double t1, double t2, bool left) {
        // Parameters outside 0 to 1 run past the ends: -0.1 to 1.1 covers the line plus a tenth at
        // each end.
        const CDPoint p1 = line.GetParameterPoint(t1);
        const CDPoint p2 = line.GetParameterPoint(t2);
        if (!IsValidValue(p1) || !IsValidValue(p2)) return;
        // left turns the offset a quarter turn counter-clockwise from the line's direction, and
        // false turns it clockwise.
        const CDPoint m = GetAngleVec(line.GetAngle() + (left ? 1 : -1) * std::numbers::pi / 2);
        auto off = [&](const CDPoint& p, double k) {
            return CDPoint(p.x + k * m_mm * m.x, p.y + k * m_mm * m.y);
        };
        Frame(row, [&] { Quad(off(p1, 1.5), off(p2, 1.5), off(p2, 7), off(p1, 7)); });
    }
    // Levels of the base row frames, as the marks of that row are placed.
    double BaseLevel(double plain, double zoneGap) const {
        // Zone types place the frame by Below and Hd2, not by BelowZ. Non-zone types use the plain
        // gap.
        if (!m_b.ZoneType()) return m_b.Below(plain);
        const double hd2 = m_dam.m_Zone.Hd2;
        const double level = m_b.Below(zoneGap);
        return IsValidValue(hd2) && IsValidValue(level) ? level - hd2 : UNDEF_VALUE;
    }

    BodyPoints m_b;
    const CPrmDam& m_dam;
    CViewInfo* m_view;
    int m_row;
    double m_s4 = 0;
    double m_mm = 0;
};

void FrameDrawer::Group0(const CDPoly& O) {
    const DAMBODY& body = m_dam.m_Body;
    const CDLine o0 = O.GetLine(0);
    // Row 2 frames the lower upstream slope label; row 4 frames the box left of the segment's
    // start at the level of its middle.
    SlopeFrame(2, o0, Mid(o0), 2, 6.5);
    const double x0 = o0.start.x;
    const double y = Mid(o0).y;
    Rect(4, x0 - 2.4, y - 1.0, x0 - 1.2, y + 0.8);

    const CDPoly& U = m_b.U;
    const CDPoint foot = U.GetStartPoint();
    if (body.nUpStage == 2 && IsValidValue(foot) && IsValidValue(U.GetPoint(1)))
        Rect(1, foot.x - 4.3, foot.y + body.HF / 2 - 0.8, foot.x - 3.2, foot.y + body.HF / 2 + 0.8);
    const CDPoint u2 = U.GetPoint(2);
    const CDPoint top = U.GetEndPoint();
    if (body.nUpStage == 2 && IsValidValue(u2) && IsValidValue(top)) {
        const CDLine upper(u2, top);
        const CDPoint n = GetAngleVec(upper.GetAngle() + std::numbers::pi / 2);
        // The frame spans 4 to 7 tenths of this measure along the upper segment from u2. The
        // measure adds the segment's run and N1 in quadrature.
        const double step = std::sqrt((top.x - u2.x) * (top.x - u2.x) + body.N1 * body.N1) / 10;
        const CDPoint p4 = upper.GetDistancePoint(4 * step);
        const CDPoint p7 = upper.GetDistancePoint(7 * step);
        auto off = [&](const CDPoint& p, double k) { return MovedBy(p, k * m_mm * n.x, k * m_mm * n.y); };
        Frame(2, [&] { Quad(off(p4, 1), off(p7, 1), off(p7, 6.5), off(p4, 6.5)); });
        const double ym = Mid(u2, top).y;
        Rect(3, x0 - 2.4, ym - 0.8, x0 - 1.2, ym + 0.8);
    }
    const CDPoint u1 = U.GetPoint(1);
    if (body.nUpStage == 2 && IsValidValue(u1) && IsValidValue(u2)) {
        const CDPoint m = Mid(u1, u2);
        // Row 5 frames the area 1.4 to 2.4 above the middle of the step between u1 and u2.
        Rect(5, m.x - 0.8, m.y + 1.4, m.x + 0.8, m.y + 2.4);
    }
}

void FrameDrawer::Group1() {
    const DAMBODY& body = m_dam.m_Body;
    const CDPoint top = m_b.U.GetEndPoint();
    const CDPoint down = m_b.D.GetStartPoint();
    if (IsValidValue(top) && IsValidValue(down)) {
        const CDPoint m = Mid(top, down);
        const double x = top.x + body.B / 2;
        // Row 1 frames B's text, 3.3 to 4.4 above the crest's mean level at B's centre.
        Rect(1, x - 0.6, m.y + 3.3, x + 0.6, m.y + 4.4);
    }
    const CDPoint crestLeft = m_b.CrestLeft();
    const CDPoint crestRight = m_b.CrestRight();
    // TM1 is framed only for bodies with a layer and never for the face-block type.
    if ((m_b.UpLayer() || m_b.DownLayer()) && IsValidValue(crestLeft) && IsValidValue(crestRight) &&
        m_dam.m_nType != CPrmDam::TYPE_FACEBLOCK) {
        const CDPoint m = Mid(crestLeft, crestRight);
        const double x = crestLeft.x + body.TM1 / 2;
        Rect(3, x - 0.9, m.y + 1.9, x + 0.7, m.y + 3.0);
    }
    const CDPoint left = m_b.FootLeft();
    const CDPoint right = m_b.FootRight();
    if (IsValidValue(body.TM2) && body.TM2 != body.Bb && IsValidValue(left) && IsValidValue(right)) {
        // TM2's frame uses gaps 2 and 2.7; Bb's frame below uses 2.1 and 2.7.
        const double yb = BaseLevel(2, 2.7);
        const double x = right.x - body.TM2 / 2;
        Rect(4, x - 0.8, yb + 0.5, x + 0.8, yb + 1.6);
    }
    if (IsValidValue(body.Bb)) {
        const double yt = BaseLevel(2.1, 2.7);
        const double x = m_b.U.GetStartPoint().x + body.Bb / 2;
        Rect(2, x - 0.8, yt - 1.1, x + 0.8, yt);
    }
}

void FrameDrawer::Group2() {
    const DAMBODY& body = m_dam.m_Body;
    const CDPoly& P = m_b.P;
    if (P.GetSize() >= 2) {
        const CDLine s0 = P.GetLine(0);
        const CDPoint u0 = m_b.CC.GetSize() == 0 ? Mid(s0) : CoverPoint(s0, m_dam.m_Layer.TF3);
        const CDPoint t = s0.vector.GetVecUnit();
        // The frame centre is nudged 0.2 mm off the face along its normal before framing.
        SlopeFrame(2, s0, MovedBy(u0, -t.y * 0.2 * m_mm, t.x * 0.2 * m_mm), 1, 6.5);
    }
    if (body.nDownStage == 2 && P.GetSize() > m_b.kB + 1) {
        const CDLine sk = P.GetLine(m_b.kB);
        SlopeFrame(2, sk, Mid(sk), 1, 6.5);
    }
    if (body.nDownStage == 2 && P.GetSize() > 2 && IsValidValue(body.WB)) {
        const CDPoint m = Mid(P.GetLine(1));
        Rect(5, m.x - 0.8, m.y + 1.4, m.x + 0.8, m.y + 2.5);
    }
    if (!IsValidValue(body.HB)) return;
    const CDPoint toe = m_b.toe;
    // With two stages, rows 3, 4 and 1 frame HB2, HB1 and HB by the toe. With one stage only HB's
    // frame is drawn, 0.1 narrower.
    if (body.nDownStage == 2) {
        const double y = Mid(m_b.D.GetLine(0)).y;
        Rect(3, toe.x + 2.4, y - 0.7, toe.x + 3.4, y + 0.9);
        Rect(4, toe.x + 2.4, toe.y + body.HB1 / 2 - 0.7, toe.x + 3.4, toe.y + body.HB1 / 2 + 0.9);
        Rect(1, toe.x + 3.8, toe.y + body.HB / 2 - 0.7, toe.x + 4.9, toe.y + body.HB / 2 + 0.7);
    } else {
        Rect(1, toe.x + 3.8, toe.y + body.HB / 2 - 0.7, toe.x + 4.8, toe.y + body.HB / 2 + 0.7);
    }
}

void FrameDrawer::Group3() {
    const CDPoly& K = m_b.K;
    // As with the marks, block frames need at least four block points.
    if (!m_b.BlockOn() || K.GetSize() < 4) return;
    const CDLine s2 = K.GetLine(2);
    Band(1, s2, -0.1, 1.1, true);
    const CDPoint m = Mid(s2);
    const CDPoint e = End(s2);
    Rect(5, e.x + 1.3, m.y - 0.6, e.x + 2.3, m.y + 0.6);
    const CDPoint m0 = Mid(K.GetLine(0));
    Rect(4, m0.x - 0.8, m0.y + 1.3, m0.x + 0.8, m0.y + 2.4);
    const CDPoint m1 = Mid(K.GetLine(1));
    Rect(3, m1.x - 0.8, m1.y + 1.3, m1.x + 0.8, m1.y + 2.4);
    // The rear face's band lies on the right-hand side of its line, where its label is written
    // below.
    Band(2, m_b.BR.GetLine(0), -0.1, 1.1, false);
}

void FrameDrawer::Group4() {
    const int n = m_b.Z.GetSize();
    if (n < 1) return;
    const DAMZONE& zone = m_dam.m_Zone;
    const CDPoint z0 = m_b.z(0), z1 = m_b.z(1), z2 = m_b.z(2), z3 = m_b.z(3), z4 = m_b.z(4), z5 = m_b.z(5),
                  z6 = m_b.z(6);
    // Bands on zone faces cover 0.35 to 0.65 of the face, its middle part only.
    if (IsValidValue(z6) && IsValidValue(z0)) Band(3, CDLine(z6, z0), 0.35, 0.65, true);
    if (IsValidValue(z1) && IsValidValue(z2)) {
        Band(4, CDLine(z1, z2), 0.35, 0.65, true);
        // Bd2's frame is placed from z6 and, like its mark, needs more than seven zone points.
        if (IsValidValue(zone.Bd2) && n > 7) {
            const double x = z6.x + zone.Bd2 / 2;
            Rect(6, x - 0.9, z6.y + 1.2, x + 0.7, z6.y + 2.3);
        }
    }
    if (IsValidValue(z2) && IsValidValue(z3)) {
        Band(9, CDLine(z2, z3), -0.5, 1.5, true);
        if (IsValidValue(zone.Bd4)) {
            const CDPoint m = Mid(z3, z4);
            Rect(11, m.x - 0.8, m.y - 1, m.x + 0.8, m.y);
        }
    }
    if (IsValidValue(z4) && IsValidValue(z5)) {
        Band(8, CDLine(z4, z5), -0.3, 1.3, true);
        if (IsValidValue(zone.Bd3) && IsValidValue(z2)) {
            const CDPoint m = Mid(z2, z5);
            // Bd3's frame sits from Hd2 + 1.0 to Hd2 + 2.1 below the mean of z2 and z5.
            Rect(10, m.x - 0.8, m.y - zone.Hd2 - 2.1, m.x + 0.8, m.y - zone.Hd2 - 1.0);
        }
    }
    if (IsValidValue(zone.Bd1) && IsValidValue(z0) && IsValidValue(z1)) {
        const CDPoint m = Mid(z0, z1);
        Rect(5, m.x - 0.8, m.y + 0.7, m.x + 0.8, m.y + 1.8);
    }
    if (IsValidValue(zone.BD) && IsValidValue(z0)) {
        const double x = z0.x - zone.BD / 2;
        Rect(2, x - 0.8, z0.y + 0.7, x + 0.8, z0.y + 1.7);
    }
    // Without HD, none of the zone height frames are drawn.
    if (!IsValidValue(zone.HD)) return;
    if (IsValidValue(z1)) {
        const double y = z1.y + zone.HD / 2;
        Rect(1, z1.x + 1.7, y - 0.6, z1.x + 2.8, y + 0.7);
    }
    auto heightBox = [&](int row, const CDPoint& a, const CDPoint& b) {
        const double x = std::max(a.x, b.x) + 1.7;
        const double y = Mid(a, b).y;
        Rect(row, x, y - 0.8, x + 1.1, y + 0.8);
    };
    if (IsValidValue(z2) && IsValidValue(z3)) heightBox(12, z2, z3);
    if (IsValidValue(z1) && IsValidValue(z2)) heightBox(7, z1, z2);
}

void FrameDrawer::Group5(const CDPoly& O, const CDPoly& layer) {
    const DAMLAYER& l = m_dam.m_Layer;
    Band(1, layer.GetLine(0), 0.41, 0.59, false);
    // The layer's width frame is placed from outline segment 3 with two upstream stages, or
    // segment 1 with one.
    const CDLine ok = O.GetLine(m_dam.m_Body.nUpStage == 2 ? 3 : 1);
    const CDPoint m = Mid(ok);
    const double x = ok.start.x + l.TF1 / 2;
    Rect(2, x - 0.8, m.y + 1.8, x + 0.8, m.y + 2.9);
    const CDPoint foot = m_b.U.GetStartPoint();
    if (IsValidValue(l.TF2) && IsValidValue(foot) && IsValidValue(m_b.LU.GetEndPoint())) {
        // Here zone types use BelowZ(2.7), as the base row marks do, and not BaseLevel.
        const double yb = m_b.ZoneType() ? m_b.BelowZ(2.7) : m_b.Below(2);
        const double xb = foot.x + l.TF2 / 2;
        Rect(3, xb - 0.8, yb + 0.3, xb + 0.8, yb + 1.5);
    }
}

void FrameDrawer::Group6(const CDPoly* O, const CDPoly* layer) {
    const DAMLAYER& l = m_dam.m_Layer;
    if (m_b.DownLayer()) Band(1, layer->GetLine(0), 0.41, 0.59, true);
    const CDPoint right = m_b.FootRight();
    const CDPoint toe = m_b.toe;
    if (IsValidValue(l.TB2) && l.TB2 != 0 && IsValidValue(right) && IsValidValue(toe)) {
        const double yb = BaseLevel(1.8, 2.3);
        const double x = toe.x - l.TB2 / 2;
        Rect(3, x - 0.8, yb, x + 0.8, yb + 1.1);
    }
    if (m_b.DownLayer()) {
        const bool two = m_dam.m_Body.nUpStage == 2;
        // The outline segment holding the down layer's text shifts by one for each upstream stage
        // and by one more when an up layer exists. Example: an up layer and two stages give 5.
        const int k = m_b.UpLayer() ? (two ? 5 : 3) : (two ? 4 : 2);
        const CDPoint m = Mid(O->GetLine(k));
        Rect(2, m.x - 0.8, m.y + 1.8, m.x + 0.8, m.y + 2.9);
    }
}

void FrameDrawer::Group7(const CDanmenTikei* terrain) {
    // The wall's frame is always drawn thick.
    m_row = 1;
    Band(1, terrain->m_wallLines.GetLine(0), 0.87, 0.99, true);
}

}  // namespace

void CPrmDam::DrawSampleHighlight(CViewInfo* view, CReg* reg, CDanmenTikei* terrain, int group,
                                  int row) const {
    // Only groups 0 to 7 are drawn; any other group or a missing device returns at once.
    if (view == nullptr || view->m_pDC == nullptr || reg == nullptr || terrain == nullptr) return;
    if (group < 0 || group > 7) return;
    const CDPolyArray& lines = terrain->m_bodyLines;
    // Groups 0, 5 and 6 find the outline and the layer lines by their place in the list.
    const CDPoly* outline = lines.GetSize() > 0 ? lines.GetAt(0) : nullptr;
    const bool upLayer = m_Layer.bUp != 0;
    const int downIndex = upLayer ? 2 : 1;
    const CDPoly* downLayer = lines.GetSize() > downIndex ? lines.GetAt(downIndex) : nullptr;
    if ((group == 0 || group == 7) && outline == nullptr) return;
    // Group 5 needs an up layer and its line at index 1.
    if (group == 5 && (!upLayer || lines.GetSize() < 2)) return;
    // Group 6 needs the outline and the down layer line only when a down layer exists; without one
    // it dereferences neither.
    if (group == 6 && m_Layer.bDown != 0 && (outline == nullptr || downLayer == nullptr)) return;

    CDrawDevice* dc = view->m_pDC;
    // Frames of rows other than the current one are drawn with this thin red pen, and the previous
    // pen is put back at the end.
    const CPen previous = dc->SelectObject(CPen(PS_SOLID, 1, RGB(255, 0, 0)));
    FrameDrawer frames(*this, view, reg, row);
    switch (group) {
        case 0:
            frames.Group0(*outline);
            break;
        case 1:
            frames.Group1();
            break;
        case 2:
            frames.Group2();
            break;
        case 3:
            frames.Group3();
            break;
        case 4:
            frames.Group4();
            break;
        case 5:
            frames.Group5(*lines.GetAt(0), *lines.GetAt(1));
            break;
        case 6:
            frames.Group6(outline, downLayer);
            break;
        default:
            frames.Group7(terrain);
            break;
    }
    dc->SelectObject(previous);
}

void CPrmDam::DrawDanmenPointNum(CViewInfo* view, CReg* reg, CDanmenTikei* terrain) const {
    if (view == nullptr || view->m_pDC == nullptr || reg == nullptr || terrain == nullptr) return;
    // Point numbers appear only when the option is on, the label mode is not 0, and blocks exist.
    if (reg->m_RefDraw.m_nShowPointNum == 0 || m_nLabelMode == 0 || terrain->m_blocks.GetSize() == 0) return;
    CDrawDevice* dc = view->m_pDC;
    CFont font;
    view->StandardFont(font, view->PTtoMM(reg->m_RefDraw.m_nFontSize), 0, true, FW_NORMAL);
    const CFont oldFont = dc->SelectObject(font);
    const COLORREF oldColor = dc->SetTextColor(static_cast<COLORREF>(reg->m_RefDraw.m_nColorText));
    // Each number sits 2 mm from its vertex, in the direction of the outline's angle at that
    // vertex less a quarter turn.
    const double away = 2 * view->Get1mmRP();
    for (int i = 0; i < terrain->m_blocks.GetSize(); ++i) {
        const CDPoly& outline = terrain->m_blocks.GetAt(i)->m_outline;
        for (int j = 0; j < outline.GetSize(); ++j) {
            const CDPoint v = outline.GetPoint(j);
            // Vertices with an undefined coordinate get no number, but the numbering still counts
            // them.
            if (!IsValidValue(v.x) || !IsValidValue(v.y)) continue;
            const double a = outline.GetAngle(v) - std::numbers::pi / 2;
            const CPoint at = view->RPtoLP(CDPoint(v.x + std::cos(a) * away, v.y + std::sin(a) * away));
            // Numbers start at 1 and are shown in parentheses, e.g. "(1)" for the first vertex of
            // each block.
            dc->TextOut(at.x, at.y, L"(" + IntToStr(j + 1) + L")");
        }
    }
    // The text colour and font are restored in reverse order of selection.
    dc->SetTextColor(oldColor);
    dc->SelectObject(oldFont);
}
