// The dimension marks of the sample bodies, in value and name mode, and their drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/geometry/CDimensionLine.h"
#include "core/geometry/CViewInfo.h"
#include "core/model/CReg.h"
#include "platform/RecordingDevice.h"
#include "tests/core/embankment/DamSamples.h"

namespace cprmdamdimensionstest {

// π/2 and 3π/2: the angles of vertical marks measured up and down.
constexpr double kUp = 1.5707963267948966;
constexpr double kDown = 4.71238898038469;

// DIM and OUTER draw a line with its text above it, and OUTER is the outer kind with a fixed text
// size. LABEL is text only, above the base point. BELOW is text only, written as the second text
// below the base point.
enum Kind { DIM, LABEL, BELOW, OUTER };

// One expected mark: its name, the text in value mode, where and how it is drawn.
struct Row {
    std::wstring name;
    std::wstring value;
    CDPoint base;
    double length = 0;
    double angle = 0;
    // Extension lengths in the order Ext1Plus, Ext1Minus, Ext2Plus, Ext2Minus of the dimension
    // line.
    double e[4] = {0, 0, 0, 0};
    Kind kind = DIM;
    double gap = 1.3;  // text distance, mm
};

// For example 7.5 gives "7.500".
std::wstring Fixed3(double v) {
    wchar_t buf[64];
    std::swprintf(buf, 64, L"%.3f", v);
    return buf;
}

// A gradient label as an engineer reads it: three decimals with trailing zeros cut to one.
std::wstring Gradient(double n) {
    std::wstring t = Fixed3(n);
    // Stops while one digit remains after the point: 2.0 gives "2.000" then "1:2.0", 1.85 gives
    // "1:1.85", and 1.234 stays "1:1.234".
    while (t.size() > 1 && t.back() == L'0' && t[t.size() - 2] != L'.')
        t.pop_back();
    return L"1:" + t;
}

CDPoint Mid(CDPoint a, CDPoint b) {
    return CDPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
}

// A dimension mark whose text is the value with three decimals. Its extensions are passed in the
// same order as Row::e.
Row Dim(const std::wstring& name, double value, CDPoint c, double length, double angle, double e1p,
        double e1m, double e2p, double e2m, double gap = 1.3) {
    Row r;
    r.name = name;
    r.value = Fixed3(value);
    r.base = c;
    r.length = length;
    r.angle = angle;
    r.e[0] = e1p;
    r.e[1] = e1m;
    r.e[2] = e2p;
    r.e[3] = e2m;
    r.gap = gap;
    return r;
}

// A text-only mark for a gradient, trimmed by Gradient.
Row Label(const std::wstring& name, double n, CDPoint at, double angle, Kind kind = LABEL) {
    Row r;
    r.name = name;
    r.value = Gradient(n);
    r.base = at;
    r.angle = angle;
    r.kind = kind;
    return r;
}

// Points of the sample body lines, as the body builders lay them on the sample ground.
const CDPoint U0(2.5, 4.969), U1(8.8, 8.469), U2(10.3, 8.469), U3(17.5, 12.469);
const CDPoint LU0(18.5, 12.469), LU1(7.163, 4.91), LD0(21.5, 12.469), LD1(30.926, 4.613);
const CDPoint D0(22.5, 12.469), D1(28.5, 8.469), D2(30, 8.469);
const CDPoint K0(33.649, 6.036), K1(34.949, 6.036), K2(36.049, 6.036), K3(37.099, 4.536);
const CDPoint BR1(34.382, 4.57);

void ExpectPoints(const CDPoly& line, std::vector<CDPoint> points, const char* what) {
    ASSERT_EQ(line.GetSize(), static_cast<int>(points.size())) << what;
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_LT(line.GetPoint(static_cast<int>(i)).Dist(points[i]), 1e-9) << what << " point " << i;
}

// The sample of a type with both layers on (types 0 to 2), blocks on, two stages on each side.
std::unique_ptr<DamSample> Sample(int type) {
    // The facing-block type is built without layers. Every type must lay the same slope, crest and
    // block points, so one expected table of points serves all four.
    const int layers = type == CPrmDam::TYPE_FACEBLOCK ? 0 : 1;
    auto s = MakeDamSample(type, layers, layers);
    EXPECT_EQ(s->result, CPrmDam::DANMEN_COMPLETE);
    ExpectPoints(s->Line(CPrmDam::LINE_UPSLOPE), {U0, U1, U2, U3}, "U");
    ExpectPoints(s->Line(CPrmDam::LINE_DOWNSLOPE), {D0, D1, D2}, "D");
    ExpectPoints(s->Line(CPrmDam::LINE_BLOCK), {K0, K1, K2, K3}, "K");
    ExpectPoints(s->Line(CPrmDam::LINE_BLOCKREAR), {K0, BR1}, "BR");
    if (layers != 0) {
        ExpectPoints(s->Line(CPrmDam::LINE_UPLAYER), {LU0, LU1}, "LU");
        ExpectPoints(s->Line(CPrmDam::LINE_DOWNLAYER), {LD0, LD1}, "LD");
    }
    return s;
}

// Rows 1 to 24 of the plain body (types 0 to 2); wbRise is the WB line's height over its berm.
std::vector<Row> BodyRows(const CPrmDam& dam, double wbRise, bool layers) {
    const DAMBODY& b = dam.m_Body;
    // a1 is the rising angle of the 1:1.8 upstream slope and a2 the falling angle of the 1:1.5
    // downstream slope.
    const double a1 = std::atan(1 / 1.8), a2 = -std::atan(1 / 1.5);
    std::vector<Row> rows;
    rows.push_back(Label(L"1:N1", 1.8, Mid(U0, U1), a1));
    // Upstream vertical marks stand 1 left of the foot. Their extensions reach the slope points
    // less a 0.1 gap; for HF1 that is 8.8 - 1.5 - 0.1 = 7.2.
    CDPoint c(U0.x - 1, Mid(U0, U1).y);
    rows.push_back(Dim(L"HF1", 3.5, c, 3.5, kUp, 0.2, 0.9, 0.2, U1.x - c.x - 0.1));
    rows.push_back(Label(L"1:N1", 1.8, Mid(U2, U3), a1));
    c = CDPoint(U0.x - 1, Mid(U2, U3).y);
    rows.push_back(Dim(L"HF2", 4.0, c, 4.0, kUp, 0.2, U1.x - c.x - 0.1, 0.2, U3.x - c.x - 0.1));
    // HF, the whole height, stands 3 left of the foot with extensions of 2.
    rows.push_back(Dim(L"HF", 7.5, CDPoint(U0.x - 3, U0.y + 7.5 / 2), 7.5, kUp, 0.2, 2, 0.2, 2));
    rows.push_back(Dim(L"WF", 1.5, CDPoint(Mid(U1, U2).x, Mid(U1, U2).y + 1), 1.5, 0, 0.2, 0.9, 0.2, 0.9));
    rows.push_back(Dim(L"B", 5.0, CDPoint(U3.x + 2.5, Mid(U3, D0).y + 3), 5.0, 0, 0.2, 2.8, 0.2, 2.8));
    if (layers) {
        rows.push_back(
            Dim(L"TF1", 1.0, CDPoint(U3.x + 0.5, Mid(U3, LU0).y + 1.5), 1.0, 0, 0.2, 1.4, 0.2, 1.4));
        rows.push_back(Label(L"1:N3", 1.5, Mid(LU0, LU1), std::atan(1 / 1.5)));
        rows.push_back(
            Dim(L"TB1", 1.0, CDPoint(LD0.x + 0.5, Mid(LD0, D0).y + 1.5), 1.0, 0, 0.2, 1.4, 0.2, 1.4));
        rows.push_back(Label(L"1:N4", 1.2, Mid(LD0, LD1), -std::atan(1 / 1.2)));
        // TM1's mark is centred on the crest between the two layer tops.
        rows.push_back(Dim(L"TM1", b.TM1, CDPoint(LU0.x + b.TM1 / 2, Mid(LU0, LD0).y + 1.5), b.TM1, 0, 0.2,
                           1.4, 0.2, 1.4));
    }
    rows.push_back(Label(L"1:N2", 1.5, Mid(D0, D1), a2));
    rows.push_back(Label(L"1:N2", 1.5, Mid(D2, K0), a2));
    rows.push_back(
        Dim(L"WB", 1.5, CDPoint(Mid(D1, D2).x, Mid(D1, D2).y + wbRise), 1.5, 0, 0.2, 0.9, 0.2, 0.9));
    rows.push_back(Label(L"1:N5", 0.7, Mid(K2, K3), -std::atan(1 / 0.7)));
    c = CDPoint(K3.x + 1, Mid(K2, K3).y);
    // Downstream vertical marks stand right of the block toe, which is the section's rightmost
    // point: Hk at 1, HB2 and HB1 at 2.2, HB at 3.6.
    rows.push_back(Dim(L"Hk", 1.5, c, 1.5, kDown, 0.2, c.x - K2.x - 0.1, 0.2, c.x - K3.x - 0.1));
    rows.push_back(Dim(L"Bk2", 1.3, CDPoint(Mid(K0, K1).x, K0.y + 1), 1.3, 0, 0.2, 0.9, 0.2, 0.9));
    rows.push_back(Dim(L"Bk1", 1.1, CDPoint(Mid(K1, K2).x, K1.y + 1), 1.1, 0, 0.2, 0.9, 0.2, 0.9));
    rows.push_back(Label(L"1:N6", 0.5, Mid(K0, BR1), -std::atan(1 / 0.5), BELOW));
    c = CDPoint(K3.x + 2.2, Mid(D0, D1).y);
    // HB2's lower extension reaches D1.x + 1.5, the outer end of the berm at D2.
    rows.push_back(Dim(L"HB2", 4.0, c, 4.0, kDown, 0.2, c.x - D0.x - 0.1, 0.2, c.x - D1.x - 1.5 - 0.1));
    c = CDPoint(K3.x + 2.2, K3.y + b.HB1 / 2);
    rows.push_back(Dim(L"HB1", b.HB1, c, b.HB1, kDown, 0.2, c.x - D2.x - 0.1, 0.2, 0.9));
    c = CDPoint(K3.x + 3.6, K3.y + b.HB / 2);
    rows.push_back(Dim(L"HB", b.HB, c, b.HB, kDown, 0.2, c.x - D0.x - 0.1, 0.2, 3.5));
    return rows;
}

// Rows 25 to 28 on the levels yb and yb2.
void AddBaseRows(std::vector<Row>& rows, const CPrmDam& dam, double yb, double yb2, double gap) {
    const DAMBODY& b = dam.m_Body;
    const DAMLAYER& l = dam.m_Layer;
    rows.push_back(Dim(L"TF2", l.TF2, CDPoint(U0.x + l.TF2 / 2, yb), l.TF2, 0, U0.y - yb - 0.1, 0.2,
                       LU1.y - yb - 0.1, 0.2, gap));
    rows.push_back(Dim(L"TB2", l.TB2, CDPoint(K3.x - l.TB2 / 2, yb), l.TB2, 0, LD1.y - yb - 0.1, 0.2,
                       K3.y - yb - 0.1, 0.2, gap));
    rows.push_back(Dim(L"TM2", b.TM2, CDPoint(LD1.x - b.TM2 / 2, yb), b.TM2, 0, LU1.y - yb - 0.1, 0.2,
                       LD1.y - yb - 0.1, 0.2, gap));
    rows.push_back(Dim(L"Bb", b.Bb, CDPoint(U0.x + b.Bb / 2, yb2), b.Bb, 0, U0.y - yb2 - 0.1, 0.2,
                       K3.y - yb2 - 0.1, 0.2, 1.3));
}

// Rows 29 to 40 of the impermeable zone; mm is the world length of 1 mm of output.
void AddZoneRows(std::vector<Row>& rows, const CPrmDam& dam, double mm, bool word) {
    const DAMZONE& zd = dam.m_Zone;
    const CDPoly& Z = dam.m_Line[CPrmDam::LINE_ZONE];
    // Eight zone points are required; fewer ends the helper through ASSERT_EQ.
    ASSERT_EQ(Z.GetSize(), 8);
    std::vector<CDPoint> z;
    for (int i = 0; i < 8; ++i)
        z.push_back(Z.GetPoint(i));
    // Faces leaning back put their label below the face.
    if (z[7].x >= z[6].x)
        rows.push_back(Label(L"1:N7", zd.N7, Mid(z[6], z[7]), std::atan(1 / zd.N7)));
    else
        rows.push_back(Label(L"1:N7", zd.N7, Mid(z[6], z[7]), -std::atan(1 / zd.N7), BELOW));
    if (z[2].x >= z[1].x)
        rows.push_back(Label(L"1:N8", zd.N8, Mid(z[1], z[2]), -std::atan(1 / zd.N8)));
    else
        rows.push_back(Label(L"1:N8", zd.N8, Mid(z[1], z[2]), std::atan(1 / zd.N8), BELOW));
    CDPoint c(z[6].x + zd.Bd2 / 2, z[6].y + 1);
    rows.push_back(Dim(L"Bd2", zd.Bd2, c, zd.Bd2, 0, z[6].y - c.y + 0.1, -0.2, z[2].y - c.y + 0.1, -0.2));
    rows.push_back(Label(L"1:N10", zd.N10, Mid(z[2], z[3]), std::atan(1 / zd.N10), BELOW));
    // Bd4 hangs 1 below its trench bottom, or 3 below in a word picture. Bd3 goes 1 lower still,
    // or 5 lower in a word picture.
    const double bd4Level = Mid(z[3], z[4]).y - 1;
    c = CDPoint(Mid(z[3], z[4]).x, Mid(z[3], z[4]).y + (word ? -3 : -1));
    rows.push_back(
        Dim(L"Bd4", zd.Bd4, c, zd.Bd4, 0, z[4].y - c.y - 0.1, 0.2, z[4].y - c.y - 0.1, 0.2, word ? 0 : 0.2));
    rows.push_back(Label(L"1:N9", zd.N9, Mid(z[4], z[5]), -std::atan(1 / zd.N9), BELOW));
    const double y3 = bd4Level - 1 - (word ? 4 : 0);
    const double len = z[2].Dist(z[3]);
    // nrm is the unit normal left of the z2 to z3 direction. qy moves that face's midpoint along
    // it by three 1.3 mm text distances, converted to world length with mm.
    const CDPoint nrm(-(z[3].y - z[2].y) / len, (z[3].x - z[2].x) / len);
    const double qy = Mid(z[2], z[3]).y + nrm.y * 3 * 1.3 * mm;
    rows.push_back(Dim(L"Bd3", zd.Bd3, CDPoint(z[5].x + zd.Bd3 / 2, y3), zd.Bd3, 0, z[5].y - y3 - 0.1, 0.2,
                       qy + zd.Hd2 - y3 - 0.1, 0.2, word ? 0 : 0.2));
    // Bd1 and BD lie 0.5 above the zone top, Bd1 over the top itself and BD to its left.
    c = CDPoint(Mid(z[0], z[1]).x, z[0].y + 0.5);
    rows.push_back(Dim(L"Bd1", zd.Bd1, c, zd.Bd1, 0, 0.2, 0.4, 0.2, 0.4, word ? 0 : 1.0));
    rows.push_back(
        Dim(L"BD", zd.BD, CDPoint(z[0].x - zd.BD / 2, z[0].y + 0.5), zd.BD, 0, 0.2, 0.4, 0.2, 0.4));
    rows.push_back(
        Dim(L"HD", zd.HD, CDPoint(z[1].x + 1.5, z[1].y + zd.HD / 2), zd.HD, kDown, 0.2, 1.3, 0.2, 1.3));
    // Hd1 and Hd2 stand 1.5 right of whichever end of their face lies further right.
    c = CDPoint(std::max(z[1].x, z[2].x) + 1.5, Mid(z[1], z[2]).y);
    rows.push_back(Dim(L"Hd1", zd.Hd1, c, zd.Hd1, kDown, 0.2, c.x - z[1].x - 0.1, 0.2, c.x - z[2].x - 0.1));
    c = CDPoint(std::max(z[2].x, z[3].x) + 1.5, Mid(z[2], z[3]).y);
    rows.push_back(Dim(L"Hd2", zd.Hd2, c, zd.Hd2, kDown, 0.2, c.x - z[2].x - 0.1, 0.2, c.x - z[3].x - 0.1));
}

std::vector<Row> ExpectedUniform(const CPrmDam& dam) {
    std::vector<Row> rows = BodyRows(dam, 1.1, true);
    // The toe K3 is the lowest point, and d = 4.969 - 4.536 = 0.433. The base rows then hang at
    // 4.536 - 0.433 - 2 = 2.103 and Bb at 0.603.
    const double ymin = K3.y, d = U0.y - K3.y;
    AddBaseRows(rows, dam, ymin - d - 2, ymin - d - 3.5, 1.3);
    return rows;
}

std::vector<Row> ExpectedSlopeCenter(const CPrmDam& dam, double mm, bool word) {
    std::vector<Row> rows = BodyRows(dam, 1.0, true);
    // The trench corner z3 lies below the toe: the base rows hang from it.
    const CDPoint z3 = dam.m_Line[CPrmDam::LINE_ZONE].GetPoint(3);
    EXPECT_LT(z3.y, K3.y);
    const double ymin = z3.y, d = U0.y - z3.y;
    // The base levels come down by 0.6 d in value mode and 0.4 d in name mode. In a word picture
    // they drop 7 and 7.5 instead of 2.7 and 4.2, with no text gap.
    const double off = (dam.m_nLabelMode == 1 ? 0.6 : 0.4) * d;
    AddBaseRows(rows, dam, ymin - off - (word ? 7 : 2.7), ymin - off - (word ? 7.5 : 4.2), word ? 0 : 1.3);
    AddZoneRows(rows, dam, mm, word);
    return rows;
}

std::vector<Row> ExpectedFaceBlock(const CPrmDam& dam, const CDanmenTikei& terrain) {
    const DAMBODY& b = dam.m_Body;
    const double T = dam.m_dT;
    const double a1 = std::atan(1 / 1.8);
    // No layers here, so neither TF1, TB1, TM1 nor any of the layer base rows appear.
    std::vector<Row> rows = BodyRows(dam, 1.0, false);
    // The wall covers the top of HF2's upper extension line.
    const double slope = std::atan2(U3.y - U2.y, U3.x - U2.x);
    // Row 3 is HF2. Its upper extension stops at the wall's inner side, T / sin(slope) short of
    // the slope. With T = 0.2 and the 4 in 7.2 upper stage that is about 0.41.
    rows[3].e[3] -= T / std::sin(slope);
    // Keep rows 1 to 7 (to B), the rest follows after the wall marks.
    std::vector<Row> tail(rows.begin() + 6, rows.end());
    rows.resize(6);

    const CDLine W = terrain.m_wallLines.GetLine(0);
    const CDPoint w0 = W.start, w1 = W.GetEndPoint();
    const double wa = std::atan2(w1.y - w0.y, w1.x - w0.x);
    Row wall;
    // The wall mark sits 0.8 along the wall's first segment, moved T/2 to the right of its
    // direction so that it spans the wall's thickness. It is drawn across the slope at a1 - π/2.
    wall.base = CDPoint(w0.x + 0.8 * (w1.x - w0.x) + std::cos(wa - std::numbers::pi / 2) * T / 2,
                        w0.y + 0.8 * (w1.y - w0.y) + std::sin(wa - std::numbers::pi / 2) * T / 2);
    wall.length = T;
    wall.angle = a1 - std::numbers::pi / 2;
    wall.e[0] = wall.e[1] = wall.e[2] = wall.e[3] = 0.2;
    wall.kind = OUTER;
    // The wall row has no text of its own; the T label placed 0.93 along the segment carries it.
    wall.gap = 0;
    rows.push_back(wall);
    Row label;
    label.name = L"T";
    label.value = L"0.200";  // lengths are never trimmed
    label.base = CDPoint(w0.x + 0.93 * (w1.x - w0.x), w0.y + 0.93 * (w1.y - w0.y));
    label.angle = a1;
    label.kind = LABEL;
    rows.push_back(label);
    rows.insert(rows.end(), tail.begin(), tail.end());
    // Without layers only Bb is hung below the toe, at the same level as on the uniform type.
    const double ymin = K3.y, d = U0.y - K3.y;
    rows.push_back(Dim(L"Bb", b.Bb, CDPoint(U0.x + b.Bb / 2, ymin - d - 3.5), b.Bb, 0,
                       U0.y - (ymin - d - 3.5) - 0.1, 0.2, K3.y - (ymin - d - 3.5) - 0.1, 0.2));
    return rows;
}

// The recording device keeps every drawing call, so the tests can read back texts, pens and
// colours. dims collects the marks each Prepare builds.
struct DimFixture : ::testing::Test {
    CRecordingDevice dc;
    CViewInfo view;
    CReg reg;
    CDimensionArray dims;
    void SetUp() override {
        // 1 m = 5000 logical units, 1 mm of screen = 0.02 m.
        view.SetRange(0, 0, 40, 16);
        view.m_rcGrid = CRect(0, 80000, 200000, 0);
        view.m_pDC = &dc;
        reg.Default();
    }
    // The world length of 1 mm of output; qy and the text positions scale with it.
    double Mm() const { return view.Get1mmRP(); }

    void Prepare(DamSample& s) {
        // Types 1 and 2, and any other type, go to PrepareSlopeCenter.
        switch (s.dam.m_nType) {
            case CPrmDam::TYPE_UNIFORM:
                s.dam.PrepareUniform(&view, &reg, &s.terrain, &dims);
                break;
            case CPrmDam::TYPE_FACEBLOCK:
                s.dam.PrepareFaceBlock(&view, &reg, &s.terrain, &dims);
                break;
            default:
                s.dam.PrepareSlopeCenter(&view, &reg, &s.terrain, &dims);
                break;
        }
    }

    void ExpectMarks(const std::vector<Row>& rows, bool names, const char* what) {
        // Screen text size in mm; OUTER marks use a fixed 3.0 instead.
        const double size = 9 * 0.35277777777777775;
        // The marks must come in exactly the table's order and number.
        ASSERT_EQ(dims.GetSize(), static_cast<int>(rows.size())) << what;
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& r = rows[i];
            const CDimensionLine* m = dims.GetAt(static_cast<int>(i));
            const std::wstring text = names ? r.name : r.value;
            const std::string where = std::string(what) + " row " + std::to_string(i) + " " +
                                      std::string(r.name.begin(), r.name.end());
            // A BELOW row's text goes in the second text and the first stays empty; every other
            // kind is the reverse.
            EXPECT_EQ(m->m_strText1, r.kind == BELOW ? L"" : text) << where;
            EXPECT_EQ(m->m_strText2, r.kind == BELOW ? text : L"") << where;
            EXPECT_NEAR(m->m_ptBase.x, r.base.x, 1e-9) << where;
            EXPECT_NEAR(m->m_ptBase.y, r.base.y, 1e-9) << where;
            EXPECT_NEAR(m->m_dAngle, r.angle, 1e-12) << where;
            EXPECT_NEAR(m->m_dTextDistance, r.gap, 1e-12) << where;
            EXPECT_NEAR(m->m_dTextSize, r.kind == OUTER ? 3.0 : size, 1e-12) << where;
            const bool line = r.kind == DIM || r.kind == OUTER;
            EXPECT_EQ(m->m_bDrawLine, line) << where;
            EXPECT_EQ(m->m_bOuter, r.kind == OUTER) << where;
            // Length, arrow and extensions only matter for marks that draw a line.
            if (!line) continue;
            EXPECT_NEAR(m->m_dLength, r.length, 1e-9) << where;
            EXPECT_EQ(m->m_dArrow, 0.5) << where;
            const double e[4] = {m->m_dExt1Plus, m->m_dExt1Minus, m->m_dExt2Plus, m->m_dExt2Minus};
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(e[k], r.e[k], 1e-9) << where << " extension " << k;
            if (r.kind == OUTER) {
                EXPECT_EQ(m->m_dOuterLength, 1.0) << where;
            }
        }
    }

    // The texts the drawing writes, where the rows put them: text 1 left of the line's direction,
    // text 2 right of it, each the text distance away from the base point.
    void ExpectTexts(const std::vector<Row>& rows, bool names) {
        // Rows with no text, such as the wall row, write nothing and are skipped, so the k-th
        // TextOut matches the k-th row that has text.
        std::vector<CDrawCall> texts = dc.Calls("TextOut");
        size_t k = 0;
        for (const Row& r : rows) {
            const std::wstring text = names ? r.name : r.value;
            if (text.empty()) continue;
            ASSERT_LT(k, texts.size());
            const double t = r.gap * Mm();
            // The text stands the text distance from the base point along the normal left of the
            // mark's direction. For BELOW it stands the same distance on the right, aligned by its
            // top rather than its bottom.
            const CDPoint n = GetAngleVec(r.angle + std::numbers::pi / 2);
            const double side = r.kind == BELOW ? -1 : 1;
            const CPoint at = view.RPtoLP(CDPoint(r.base.x + side * n.x * t, r.base.y + side * n.y * t));
            EXPECT_EQ(texts[k].text, text);
            // One logical unit for the truncation of a base point computed in another order.
            EXPECT_NEAR(texts[k].args[0], at.x, 1) << std::string(r.name.begin(), r.name.end());
            EXPECT_NEAR(texts[k].args[1], at.y, 1) << std::string(r.name.begin(), r.name.end());
            EXPECT_EQ(static_cast<unsigned>(texts[k].args[2]),
                      r.kind == BELOW ? TA_CENTER | TA_TOP : TA_CENTER | TA_BOTTOM);
            ++k;
        }
        // Every TextOut must have been matched, so the drawing writes no extra text.
        EXPECT_EQ(k, texts.size());
    }
};

TEST_F(DimFixture, UniformTableInValueAndNameMode) {
    auto s = Sample(CPrmDam::TYPE_UNIFORM);
    // Value mode comes first and name mode second on the same sample. Each Prepare must rebuild
    // the whole table, with no marks left from the run before.
    for (int mode : {1, 0}) {
        s->dam.m_nLabelMode = mode;
        Prepare(*s);
        ExpectMarks(ExpectedUniform(s->dam), mode == 0, mode == 0 ? "names" : "values");
    }
}

TEST_F(DimFixture, SlopeAndCenterTablesInValueAndNameMode) {
    for (int type : {CPrmDam::TYPE_SLOPE, CPrmDam::TYPE_CENTER}) {
        auto s = Sample(type);
        for (int mode : {1, 0}) {
            s->dam.m_nLabelMode = mode;
            Prepare(*s);
            const std::string what = "type " + std::to_string(type) + (mode == 0 ? " names" : " values");
            ExpectMarks(ExpectedSlopeCenter(s->dam, Mm(), false), mode == 0, what.c_str());
        }
    }
}

TEST_F(DimFixture, SlopeCenterInAWordPicture) {
    auto s = Sample(CPrmDam::TYPE_SLOPE);
    // A word picture moves the zone and base marks and drops several text gaps, as
    // ExpectedSlopeCenter traces.
    view.ModeWord();
    Prepare(*s);
    ExpectMarks(ExpectedSlopeCenter(s->dam, Mm(), true), false, "word");
}

TEST_F(DimFixture, FaceBlockTableInValueAndNameMode) {
    auto s = Sample(CPrmDam::TYPE_FACEBLOCK);
    ASSERT_GT(s->terrain.m_wallLines.GetSize(), 0);
    for (int mode : {1, 0}) {
        s->dam.m_nLabelMode = mode;
        Prepare(*s);
        ExpectMarks(ExpectedFaceBlock(s->dam, s->terrain), mode == 0, mode == 0 ? "names" : "values");
    }
}

// The drawing writes each table's texts where the marks say, in the registry's colours.
TEST_F(DimFixture, DrawWritesEveryTextOfEachType) {
    // Distinct registry colours, so the pen and text colour calls can be matched to them.
    reg.m_RefDraw.m_nColorLine = 0x123456;
    reg.m_RefDraw.m_nColorText = 0x654321;
    for (int type : {0, 1, 2, 3}) {
        auto s = Sample(type);
        for (int mode : {1, 0}) {
            s->dam.m_nLabelMode = mode;
            dc.Clear();
            s->dam.Draw(&view, &reg, &s->terrain);
            std::vector<Row> rows = type == 0   ? ExpectedUniform(s->dam)
                                    : type == 3 ? ExpectedFaceBlock(s->dam, s->terrain)
                                                : ExpectedSlopeCenter(s->dam, Mm(), false);
            ExpectTexts(rows, mode == 0);
            const std::vector<CDrawCall> pens = dc.Calls("SelectPen");
            // Exactly two pens are selected, the first solid and one wide in the registry's line
            // colour.
            ASSERT_EQ(pens.size(), 2u);
            EXPECT_EQ(pens[0].args, (std::vector<int>{PS_SOLID, 1, 0x123456}));
            EXPECT_EQ(dc.Calls("SetTextColor").at(0).args[0], 0x654321);
        }
    }
}

TEST_F(DimFixture, GradientAndLengthTexts) {
    auto s = Sample(CPrmDam::TYPE_UNIFORM);
    const struct {
        double n;
        const wchar_t* label;
    } cases[] = {{1.8, L"1:1.8"}, {2.0, L"1:2.0"}, {1.85, L"1:1.85"}, {1.234, L"1:1.234"}};
    for (const auto& c : cases) {
        // Only the gradient text follows N1, and the trimming keeps one decimal at least: 2.0
        // gives "1:2.0".
        s->dam.m_Body.N1 = c.n;  // the texts only; the lines stay as built
        Prepare(*s);
        EXPECT_EQ(dims.GetAt(0)->m_strText1, c.label);
    }
    s->dam.m_Body.HF1 = 3.5;
    Prepare(*s);
    // Dimension texts are never trimmed: HF1 = 3.5 shows as "3.500".
    EXPECT_EQ(dims.GetAt(1)->m_strText1, L"3.500");  // dimension texts keep their zeros
}

TEST_F(DimFixture, NothingWithoutBodyLinesAndForTheSheetType) {
    for (int type : {0, 1, 2, 3}) {
        auto s = Sample(type);
        // With the body lines emptied, Prepare must clear dims, including the stale mark added
        // just before.
        s->terrain.m_bodyLines.Init();
        CDimensionLine stale;
        dims.AddNew(&stale);
        Prepare(*s);
        EXPECT_EQ(dims.GetSize(), 0) << type;
    }
    auto s = Sample(CPrmDam::TYPE_UNIFORM);
    // Set to the sheet type after building, Draw makes no drawing call at all.
    s->dam.m_nType = CPrmDam::TYPE_SHEET;
    dc.Clear();
    s->dam.Draw(&view, &reg, &s->terrain);
    EXPECT_TRUE(dc.calls.empty());
}

// One stage on each side: the upstream face has only 1:N1 and HF1 (the whole height), the
// downstream face one label and HB without HB2 and HB1.
TEST_F(DimFixture, OneStageOnEachSide) {
    auto s = MakeDamSample(CPrmDam::TYPE_UNIFORM, 0, 0, 0, 1, 1);
    ASSERT_EQ(s->result, CPrmDam::DANMEN_COMPLETE);
    s->dam.m_nLabelMode = 0;
    Prepare(*s);
    std::vector<std::wstring> texts;
    for (int i = 0; i < dims.GetSize(); ++i)
        texts.push_back(dims.GetAt(i)->m_strText1 + dims.GetAt(i)->m_strText2);
    // One stage on each side has no WF or WB, and no layers or blocks are present, so six marks
    // remain.
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"1:N1", L"HF1", L"B", L"1:N2", L"HB", L"Bb"}));
    const CDPoly& U = s->Line(CPrmDam::LINE_UPSLOPE);
    ASSERT_EQ(U.GetSize(), 2);
    EXPECT_NEAR(dims.GetAt(1)->m_dLength, 7.5, 1e-12);
    // HF1 covers the whole 7.5 height. Its upper extension reaches U1 at x = 16: 16 - 1.5 - 0.1 =
    // 14.4.
    EXPECT_NEAR(dims.GetAt(1)->m_dExt2Minus, U.GetPoint(1).x - (U.GetPoint(0).x - 1) - 0.1, 1e-9);
}

// With one upstream stage the surface wall shortens HF1's upper extension line instead.
TEST_F(DimFixture, FaceBlockWithOneUpstreamStage) {
    auto s = MakeDamSample(CPrmDam::TYPE_FACEBLOCK, 0, 0, 1, 1, 2);
    ASSERT_EQ(s->result, CPrmDam::DANMEN_COMPLETE);
    Prepare(*s);
    const CDPoly& U = s->Line(CPrmDam::LINE_UPSLOPE);
    const CDPoint u0 = U.GetPoint(0), u1 = U.GetPoint(1);
    const double slope = std::atan2(u1.y - u0.y, u1.x - u0.x);
    EXPECT_EQ(dims.GetAt(1)->m_strText1, L"7.500");
    // The same T / sin(slope) cut as HF2's, applied to HF1 because the slope has one stage.
    EXPECT_NEAR(dims.GetAt(1)->m_dExt2Minus, u1.x - (u0.x - 1) - 0.1 - 0.2 / std::sin(slope), 1e-9);
}

// Without the trench's Bd4 line the Bd3 mark has no level and is not drawn.
TEST_F(DimFixture, Bd3HiddenWithoutBd4) {
    auto s = Sample(CPrmDam::TYPE_SLOPE);
    // With Bd4 undefined there is no Bd4 mark. Bd3 is still listed but with an invalid base point,
    // and Draw writes no text for it.
    s->dam.m_Zone.Bd4 = UNDEF_VALUE;
    s->dam.m_nLabelMode = 0;
    Prepare(*s);
    const CDimensionLine* bd3 = nullptr;
    for (int i = 0; i < dims.GetSize(); ++i) {
        EXPECT_NE(dims.GetAt(i)->m_strText1, L"Bd4");
        if (dims.GetAt(i)->m_strText1 == L"Bd3") bd3 = dims.GetAt(i);
    }
    ASSERT_NE(bd3, nullptr);
    EXPECT_FALSE(bd3->m_ptBase.IsValid());
    dc.Clear();
    s->dam.Draw(&view, &reg, &s->terrain);
    for (const CDrawCall& c : dc.Calls("TextOut"))
        EXPECT_NE(c.text, L"Bd3");
}

// A zone body whose feet lie level and whose trench corner is not taken (Bd3 undefined): no
// offset, so the base rows hang 2.7 m and Bb 4.2 m below the toe.
TEST_F(DimFixture, ZoneTypeWithLevelFeetHangsTheBaseRowsFromTheToe) {
    auto s = Sample(CPrmDam::TYPE_CENTER);
    // The upstream foot is set to the toe's height, so d = 0 and no offset applies. With Bd3
    // undefined, z3 does not set the lowest level and no Bd3 mark is made.
    s->dam.m_Zone.Bd3 = UNDEF_VALUE;
    s->dam.m_Line[CPrmDam::LINE_UPSLOPE].GetAt(0)->y = K3.y;
    s->dam.m_nLabelMode = 0;
    Prepare(*s);
    int found = 0;
    for (int i = 0; i < dims.GetSize(); ++i) {
        const CDimensionLine* m = dims.GetAt(i);
        if (m->m_strText1 == L"TF2" || m->m_strText1 == L"TB2" || m->m_strText1 == L"TM2") {
            EXPECT_NEAR(m->m_ptBase.y, K3.y - 2.7, 1e-12);
            ++found;
        }
        if (m->m_strText1 == L"Bb") {
            EXPECT_NEAR(m->m_ptBase.y, K3.y - 4.2, 1e-12);
            ++found;
        }
        EXPECT_NE(m->m_strText1, L"Bd3");
    }
    // TF2, TB2, TM2 and Bb must each be found once.
    EXPECT_EQ(found, 4);
}

// On paper and in the preview the texts are 0.4 of their screen size.
TEST_F(DimFixture, PaperTextSize) {
    auto s = Sample(CPrmDam::TYPE_UNIFORM);
    view.ModePrint();
    Prepare(*s);
    // Print mode scales the text to 0.4 of its screen size. The preview also multiplies by the
    // view's text rate, here 2.
    EXPECT_NEAR(dims.GetAt(0)->m_dTextSize, 9 * 0.35277777777777775 * 0.4, 1e-12);
    view.ModeDraw();
    view.m_bPreview = true;
    view.m_dTextRate = 2;
    Prepare(*s);
    EXPECT_NEAR(dims.GetAt(0)->m_dTextSize, 9 * 0.35277777777777775 * 2 * 0.4, 1e-12);
}

}  // namespace cprmdamdimensionstest
