// Laying the body lines of the simple model on the foundation ground, by body type.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/embankment/CPrmDam.h"
#include "core/embankment/DamGeometry.h"
#include "core/geometry/CDLine.h"
#include "core/geometry/Crossings.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmGround.h"

namespace {

const wchar_t* const kMsgOverHang = L"基礎地盤線は折り返しできません。";
const wchar_t* const kMsgGroundCross = L"基礎地盤線どうしで交差できません。";
const wchar_t* const kMsgBlockCross = L"積ブロック同士で交差できません。";
const wchar_t* const kMsgUpLayerCross = L"上流法面と表層で交差できません。";
const wchar_t* const kMsgDownLayerCross = L"下流法面と表層で交差できません。";
const wchar_t* const kMsgZoneOverBody = L"遮水性ゾーンは堤体を超えられません。";
const wchar_t* const kMsgZoneOverUpLayer = L"遮水性ゾーンは上流の表層を超えられません。";
const wchar_t* const kMsgZoneOverDownLayer = L"遮水性ゾーンは下流の表層を超えられません。";
const wchar_t* const kMsgZoneSelfCross = L"遮水性ゾーン内部で交差しています。";
const wchar_t* const kMsgZoneWidth = L"遮水性ゾーンは Bd2 < Bd3 とする必要があります。";
const wchar_t* const kMsgNoToe = L"堤体の先端が深すぎるか、基礎地盤との交点がありません。";
const wchar_t* const kMsgNoBlockToe = L"積ブロックと堤体の交点がありません。";
const wchar_t* const kMsgNoZoneCross = L"遮水性ゾーンと堤体の交点がありません。";
const wchar_t* const kMsgBodyInGround = L"堤体と基礎地盤線が交差しています。";

// Any crossing of the two lines.
bool Crosses(const CDPoly& a, const CDPoly& b) {
    if (a.GetSize() < 2 || b.GetSize() < 2) return false;
    CDPoly out;
    CrossPointAry(&a, &b, &out, 0);
    return out.GetSize() > 0;
}

// Any crossing of line a with line b, leaving out the foot of b when a's own point p lies on it:
// two lines laid down to the ground may end on the same ground point without overlapping.
bool CrossesBesideSharedFoot(const CDPoly& a, const CDPoly& b, const CDPoint& p) {
    if (a.GetSize() < 2 || b.GetSize() < 2) return false;
    const CDPoint foot = b.GetEndPoint();
    const bool shared = p.IsValid() && p == foot;
    CDPoly out;
    CrossPointAry(&a, &b, &out, 0);
    for (int i = 0; i < out.GetSize(); ++i)
        if (!(shared && out.GetPoint(i) == foot)) return true;
    return false;
}

}  // namespace

bool CPrmDam::CreateTeitaiUniform(CPrmGround* ground, CDanmenTikei* terrain) {
    return BuildBody(ground, terrain, TYPE_UNIFORM);
}

bool CPrmDam::CreateTeitaiSlope(CPrmGround* ground, CDanmenTikei* terrain) {
    return CommonTeitalSlopeCenter(ground, terrain, false);
}

bool CPrmDam::CreateTeitaiCenter(CPrmGround* ground, CDanmenTikei* terrain) {
    return CommonTeitalSlopeCenter(ground, terrain, true);
}

bool CPrmDam::CreateTeitaiFaceBlock(CPrmGround* ground, CDanmenTikei* terrain) {
    return BuildBody(ground, terrain, TYPE_FACEBLOCK);
}

bool CPrmDam::CommonTeitalSlopeCenter(CPrmGround* ground, CDanmenTikei* terrain, bool central) {
    return BuildBody(ground, terrain, central ? TYPE_CENTER : TYPE_SLOPE);
}

// Dimensions that would fold the body onto itself or send a ray the wrong way are refused before
// anything is laid: heights and widths that shape a part must be positive; gradients, berm widths
// and the layer thicknesses at the crest (a layer may start at the crest corner) must not be
// negative. Undefined values are left to the build, which stops at them.
bool CPrmDam::CheckDimensions(int kind) {
    std::wstring bad;
    auto positive = [&bad](double v, const wchar_t* name) {
        if (bad.empty() && IsValidValue(v) && !(std::isfinite(v) && v > 0))
            bad = std::wstring(L"「") + name + L"」は 0 より大きい値を入力してください。";
    };
    auto notNegative = [&bad](double v, const wchar_t* name) {
        if (bad.empty() && IsValidValue(v) && !(std::isfinite(v) && v >= 0))
            bad = std::wstring(L"「") + name + L"」は 0 以上の値を入力してください。";
    };
    const DAMBODY& b = m_Body;
    positive(b.B, L"B");
    notNegative(b.N1, L"1:N1");
    positive(b.HF1, L"HF1");
    if (b.nUpStage == 2) {
        notNegative(b.WF, L"WF");
        positive(b.HF2, L"HF2");
    }
    notNegative(b.N2, L"1:N2");
    if (b.nDownStage == 2) {
        positive(b.HB2, L"HB2");
        notNegative(b.WB, L"WB");
    }
    if (kind != TYPE_FACEBLOCK) {
        if (m_Layer.bUp != 0) {
            notNegative(m_Layer.N3, L"1:N3");
            notNegative(m_Layer.TF1, L"TF1");
        }
        if (m_Layer.bDown != 0) {
            notNegative(m_Layer.N4, L"1:N4");
            notNegative(m_Layer.TB1, L"TB1");
        }
    }
    if (kind == TYPE_SLOPE || kind == TYPE_CENTER) {
        const DAMZONE& z = m_Zone;
        notNegative(z.HD, L"HD");
        notNegative(z.BD, L"BD");
        notNegative(z.N7, L"1:N7");
        notNegative(z.N8, L"1:N8");
        positive(z.Bd1, L"Bd1");
        notNegative(z.N9, L"1:N9");
        notNegative(z.N10, L"1:N10");
        positive(z.Bd4, L"Bd4");
        positive(z.Hd2, L"Hd2");
    }
    if (kind == TYPE_FACEBLOCK) positive(m_dT, L"T");
    if (m_Block.bOn != 0) {
        notNegative(m_Block.N5, L"1:N5");
        notNegative(m_Block.N6, L"1:N6");
        positive(m_Block.Bk1, L"Bk1");
        positive(m_Block.Bk2, L"Bk2");
        positive(m_Block.Hk, L"Hk");
    }
    if (bad.empty()) return true;
    SetError(bad);
    return false;
}

bool CPrmDam::BuildBody(CPrmGround* ground, CDanmenTikei* terrain, int kind) {
    if (ground == nullptr || terrain == nullptr || terrain->m_foundationLines.GetSize() == 0) return false;
    if (!CheckDimensions(kind)) return false;

    const CDPoly& F = *terrain->m_foundationLines.GetAt(0);
    const bool central = kind == TYPE_CENTER;
    const bool zoneType = kind == TYPE_SLOPE || central;
    const bool layerType = kind != TYPE_FACEBLOCK;
    const bool upLayer = layerType && m_Layer.bUp != 0;
    const bool downLayer = layerType && m_Layer.bDown != 0;
    const bool blocks = m_Block.bOn != 0;

    DAMBODY& b = m_Body;
    CDPoly& upSlope = m_Line[LINE_UPSLOPE];
    CDPoly& upLayerLine = m_Line[LINE_UPLAYER];
    CDPoly& downLayerLine = m_Line[LINE_DOWNLAYER];
    CDPoly& downSlope = m_Line[LINE_DOWNSLOPE];
    CDPoly& blockLine = m_Line[LINE_BLOCK];
    CDPoly& blockRear = m_Line[LINE_BLOCKREAR];
    CDPoly& backFill = m_Line[LINE_BACKFILL];
    CDPoly& zone = m_Line[LINE_ZONE];

    const CDPoint base = ground->GetBasePoint();
    bool ok = base.IsValid();
    CDPoint P;
    CDPoint C;  // upstream crest corner
    CDPoint T;  // upstream top corner of the block facing

    // Upstream slope.
    if (ok && (!IsValidValue(b.N1) || !IsValidValue(b.HF1))) ok = false;
    if (ok) {
        upSlope.AddNew(base);
        P = base + CDPoint(b.HF1 * b.N1, b.HF1);
        upSlope.AddNew(P);
        if (b.nUpStage == 2) {
            if (IsValidValue(b.WF)) {
                P = P + CDPoint(b.WF, 0);
                upSlope.AddNew(P);
            }
            if (IsValidValue(b.HF2)) {
                P = P + CDPoint(b.HF2 * b.N1, b.HF2);
                upSlope.AddNew(P);
            }
        }
        C = P;
    }
    b.HF = upSlope.GetSize() > 0 ? upSlope.GetHeight() : UNDEF_VALUE;

    // Crest and the upper downstream stages.
    if (ok && !IsValidValue(b.B)) ok = false;
    if (ok) {
        P = C + CDPoint(b.B, 0);
        downSlope.AddNew(P);
        b.TM1 = b.B;
        if (layerType) {
            if (m_Layer.bUp != 0 && IsValidValue(m_Layer.TF1)) b.TM1 -= m_Layer.TF1;
            if (m_Layer.bDown != 0 && IsValidValue(m_Layer.TB1)) b.TM1 -= m_Layer.TB1;
        }
        if (b.TM1 < 0) ok = false;
    }
    if (ok && !IsValidValue(b.N2)) ok = false;
    if (ok && b.nDownStage == 2) {
        if (!IsValidValue(b.HB2)) {
            ok = false;
        } else {
            P = P + CDPoint(b.HB2 * b.N2, -b.HB2);
            downSlope.AddNew(P);
            if (IsValidValue(b.WB)) {
                P = P + CDPoint(b.WB, 0);
                downSlope.AddNew(P);
            }
        }
    }

    // Surface layers: they need only the crest corner.
    if (upLayer && C.IsValid()) {
        if (IsValidValue(m_Layer.TF1) && IsValidValue(m_Layer.N3)) {
            const CDPoint Q = C + CDPoint(m_Layer.TF1, 0);
            CDPoint X;
            if (DamRayCross(F, Q, DamRayEnd(Q, m_Layer.N3, false), X)) {
                upLayerLine.AddNew(Q);
                upLayerLine.AddNew(X);
            }
        }
    }
    if (upLayer && upLayerLine.GetSize() == 0) ok = false;
    if (downLayer && C.IsValid() && IsValidValue(b.B)) {
        if (IsValidValue(m_Layer.TB1) && IsValidValue(m_Layer.N4)) {
            const CDPoint Q = C + CDPoint(b.B - m_Layer.TB1, 0);
            CDPoint X;
            if (DamRayCross(F, Q, DamRayEnd(Q, m_Layer.N4, true), X)) {
                downLayerLine.AddNew(Q);
                downLayerLine.AddNew(X);
            }
        }
    }
    if (downLayer && downLayerLine.GetSize() == 0) ok = false;

    // Downstream toe.
    if (ok && !blocks) {
        CDPoint X;
        if (DamRayCross(F, P, DamRayEnd(P, b.N2, true), X)) {
            downSlope.AddNew(X);
            b.HB = downSlope.GetHeight();
            if (b.nDownStage == 2)
                b.HB1 = IsValidValue(b.HB2) ? b.HB - b.HB2 : UNDEF_VALUE;
            else
                b.HB1 = b.HB;
        } else {
            SetError(kMsgNoToe);
            ok = false;
        }
    }
    if (ok && blocks) {
        const DAMBLOCK& k = m_Block;
        if (!IsValidValue(k.Bk1) || !IsValidValue(k.Bk2) || !IsValidValue(k.Hk) || !IsValidValue(k.N5)) {
            ok = false;
        } else {
            const CDPoint V(k.N5 * k.Hk + k.Bk2 + k.Bk1, -k.Hk);
            const CDPoint start = P + V;
            CDPoint X;
            if (!DamRayCross(F, start, DamRayEnd(start, b.N2, true), X)) {
                SetError(kMsgNoBlockToe);
                ok = false;
            } else {
                // The downstream slope continued from P down to the facing's top.
                const double drop = P.y - (X.y + k.Hk);
                T = P + CDPoint(drop * b.N2, -drop);
                blockLine.AddNew(T);
                blockLine.AddNew(T + CDPoint(k.Bk2, 0));
                blockLine.AddNew(T + CDPoint(k.Bk2 + k.Bk1, 0));
                blockLine.AddNew(X);
                blockRear.AddNew(T);
                backFill.AddNew(T + CDPoint(k.Bk2, 0));
                b.HB1 = P.y - X.y;
                b.HB = b.nDownStage == 2 ? b.HB2 + b.HB1 : b.HB1;
                const CDPoint fillTop = T + CDPoint(k.Bk2, 0);
                CDPoint Y;
                if (DamRayCross(F, fillTop, DamRayEnd(fillTop, k.N5, true), Y))
                    backFill.AddNew(Y);
                else
                    ok = false;
            }
        }
        if (ok && IsValidValue(k.N6)) {
            CDPoint Y;
            if (DamRayCross(F, T, DamRayEnd(T, k.N6, true), Y)) blockRear.AddNew(Y);
        }
    }

    // Derived widths.
    if (ok) {
        const CDPoly& toeLine = blocks ? blockLine : downSlope;
        const double toeX = toeLine.GetEndPoint().x;
        b.Bb = b.TM2 = RoundPitchEps(toeX - base.x, 0.001);
        if (layerType) {
            if (upLayer) {
                m_Layer.TF2 = upLayerLine.GetEndPoint().x - base.x;
                b.TM2 -= m_Layer.TF2;
            }
            if (downLayer)
                m_Layer.TB2 = toeX - downLayerLine.GetEndPoint().x;
            else if (blocks)
                m_Layer.TB2 = toeX - blockRear.GetEndPoint().x;
            else
                m_Layer.TB2 = UNDEF_VALUE;
            if (IsValidValue(m_Layer.TB2)) b.TM2 -= m_Layer.TB2;
        }
        if (kind == TYPE_UNIFORM || kind == TYPE_FACEBLOCK) {
            const double y = F.GetY(C.x);
            if (IsValidValue(y)) b.Hc = C.y - y;
        }
    }

    // Impermeable zone; each missing input ends it.
    if (zoneType && upSlope.GetSize() > 0) {
        DAMZONE& z = m_Zone;
        [&] {
            if (!IsValidValue(z.HD)) return;
            const double yTop = upSlope.Top().y;
            const double level = yTop - z.HD;
            CDPoly across;
            across.AddNew(ground->m_dLeftX, level);
            across.AddNew(ground->m_dRightX, level);
            if (!across.IsValid()) return;
            CDPoly hits;
            CrossPointAry(&upSlope, &across, &hits, 0);
            if (hits.GetSize() == 0) return;
            double ax = hits.GetPoint(0).x;
            for (int i = 1; i < hits.GetSize(); ++i)
                ax = std::min(ax, hits.GetPoint(i).x);
            const CDPoint A(ax, level);
            if (!IsValidValue(z.BD)) return;
            const CDPoint P1 = A + CDPoint(z.BD, 0);
            zone.AddNew(P1);
            if (!IsValidValue(z.Bd1)) return;
            const CDPoint P2 = P1 + CDPoint(z.Bd1, 0);
            zone.AddNew(P2);
            if (!IsValidValue(z.N8)) return;
            CDPoint X1;
            if (!DamRayCross(F, P2, DamRayEnd(P2, z.N8, central), X1)) {
                SetError(kMsgNoZoneCross);
                return;
            }
            zone.AddNew(X1);
            z.Hd1 = P2.y - X1.y;
            if (!IsValidValue(z.N10) || !IsValidValue(z.Hd2)) return;
            const CDPoint P3 = X1 + CDPoint(-z.Hd2 * z.N10, -z.Hd2);
            zone.AddNew(P3);
            if (!IsValidValue(z.Bd4)) return;
            const CDPoint P4 = P3 + CDPoint(-z.Bd4, 0);
            zone.AddNew(P4);
            if (!IsValidValue(z.N9)) return;
            CDPoint X2;
            if (!DamRayCross(F, P4, P4 + CDPoint(-DAM_RAY_LENGTH * z.N9, DAM_RAY_LENGTH), X2)) {
                SetError(kMsgNoZoneCross);
                return;
            }
            zone.AddNew(X2);
            z.Bd3 = X1.x - X2.x;
            if (!IsValidValue(z.N7)) return;
            CDPoint X3;
            if (!DamRayCross(F, P1, DamRayEnd(P1, z.N7, false), X3)) {
                SetError(kMsgNoZoneCross);
                return;
            }
            if (F.GetSize() > 2) {
                const CDPoint Fm = F.GetPoint(1);
                if (IsInRange(X3.x, X2.x, Fm.x) && Fm != X3 && Fm != X2) zone.AddNew(Fm);
            }
            zone.AddNew(X3);
            zone.AddNew(P1);
            z.Bd2 = X1.x - X3.x;
        }();
        if (ok && C.IsValid()) {
            const int at = IsValidValue(z.Bd4) && z.Bd4 >= 10.0 ? 3 : 2;
            if (zone.GetSize() > at) {
                const double y = zone.GetPoint(at).y;
                if (IsValidValue(y)) b.Hc = C.y - y;
            }
        }
    }

    // Surface impermeable wall: only drawn, from the reservoir side of the upstream slope.
    if (kind == TYPE_FACEBLOCK && IsValidValue(m_dT) && upSlope.GetSize() >= 2) {
        CDPoly W;
        auto normalOf = [](const CDLine& seg) { return GetAngleVec(seg.GetAngle() + std::numbers::pi / 2); };
        const CDLine seg0 = upSlope.GetLine(0);
        const CDPoint n0 = normalOf(seg0);
        const CDPoint e0 = seg0.GetEndPoint() + n0 * m_dT;
        {
            const CDPoint u = seg0.vector.GetVecUnit();
            const CDPoint back = e0 - u * DAM_RAY_LENGTH;
            CDPoint X;
            if (!DamRayCross(F, e0, back, X)) {
                const CDLine along(e0, back);
                if (!along.IsVertical()) {
                    double lx = UNDEF_VALUE, rx = UNDEF_VALUE;
                    F.GetRangeX(lx, rx);
                    if (IsValidValue(lx)) X = CDPoint(lx, along.GetY(lx));
                }
            }
            if (X.IsValid()) W.AddNew(X);
        }
        W.AddNew(e0);
        const int count = upSlope.GetSize();
        for (int s : {2, 4}) {
            if ((s == 2 && count > 3) || (s == 4 && count > 5)) {
                const CDLine seg = upSlope.GetLine(s);
                const CDPoint n = normalOf(seg);
                const CDPoint a = seg.GetStartPoint() + n * m_dT;
                const CDPoint e = seg.GetEndPoint() + n * m_dT;
                if (a.IsValid()) W.AddNew(a);
                if (e.IsValid()) W.AddNew(e);
            }
        }
        const double h = W.GetX(C.y);
        if (IsValidValue(h) && W.GetSize() > 0) {
            CDPoint* last = W.GetAt(W.GetSize() - 1);
            last->x = h;
            last->y = C.y;
            W.AddNew(C);
        }
        for (int i = 0; i + 1 < W.GetSize(); ++i)
            terrain->m_wallLines.AddLine(W.GetPoint(i), W.GetPoint(i + 1));
    }

    // The body outline, then the inner lines.
    CDPoly* outline = terrain->m_bodyLines.AddNew();
    outline->AddPoly(&upSlope);
    if (upLayer && upLayerLine.GetSize() > 0) outline->AddNew(upLayerLine.GetStartPoint());
    if (downLayer && downLayerLine.GetSize() > 0) outline->AddNew(downLayerLine.GetStartPoint());
    outline->AddPoly(&downSlope);
    if (blocks) outline->AddPoly(&blockLine);
    outline->SetAllFlag(0);
    auto addLine = [terrain](const CDPoly& line) {
        if (line.GetSize() > 0) terrain->m_bodyLines.AddNew(&line);
    };
    if (upLayer) addLine(upLayerLine);
    if (downLayer) addLine(downLayerLine);
    if (blocks) {
        addLine(blockRear);
        addLine(backFill);
    }
    if (zoneType) addLine(zone);

    // Checks, in the order the engineer is told about them.
    if (!ground->IsNotOverHang(terrain)) {
        SetError(kMsgOverHang);
        return false;
    }
    if (!ground->IsNotGroundCross(terrain)) {
        SetError(kMsgGroundCross);
        return false;
    }
    if (blocks && blockRear.GetSize() >= 2 && backFill.GetSize() >= 2) {
        CDPoly hits;
        CrossPointAry(&blockRear, &backFill, &hits, 0);
        const double footX = backFill.GetEndPoint().x;
        for (int i = 0; i < hits.GetSize(); ++i) {
            if (hits.GetPoint(i).x < footX - 1e-13) {
                SetError(kMsgBlockCross);
                return false;
            }
        }
    }
    if (upLayer && upLayerLine.GetSize() >= 2) {
        CDPoly hits;
        CrossPointAry(&upLayerLine, &upSlope, &hits, 0);
        const double startX = upLayerLine.GetStartPoint().x;
        for (int i = 0; i < hits.GetSize(); ++i) {
            if (hits.GetPoint(i).x < startX - 1e-13) {
                SetError(kMsgUpLayerCross);
                return false;
            }
        }
    }
    // The downstream layer crosses a line right of its own start; a shared foot is passed over.
    auto downLayerCrosses = [&downLayerLine](const CDPoly& other, bool mayShareFoot) {
        if (downLayerLine.GetSize() < 2 || other.GetSize() < 2) return false;
        const CDPoint foot = other.GetEndPoint();
        const bool sharedFoot = mayShareFoot && downLayerLine.GetEndPoint() == foot;
        const double startX = downLayerLine.GetStartPoint().x;
        CDPoly hits;
        CrossPointAry(&downLayerLine, &other, &hits, 0);
        for (int i = 0; i < hits.GetSize(); ++i) {
            if (sharedFoot && hits.GetPoint(i) == foot) continue;
            if (hits.GetPoint(i).x > startX + 1e-13) return true;
        }
        return false;
    };
    if (downLayer && (downLayerCrosses(downSlope, false) || (blocks && downLayerCrosses(blockLine, false)))) {
        SetError(kMsgDownLayerCross);
        return false;
    }
    const bool zoneChecked = zoneType && zone.GetSize() >= 2;
    if (zoneChecked) {
        CDPoly hits;
        CrossPointAry(outline, &zone, &hits, 0);
        // The zone's top meets the outline at its own height when it reaches the crest.
        const double topY = zone.GetStartPoint().y;
        for (int i = 0; i < hits.GetSize(); ++i) {
            if (std::fabs(hits.GetPoint(i).y - topY) >= 1e-9) {
                SetError(kMsgZoneOverBody);
                return false;
            }
        }
        if (upLayer && Crosses(upLayerLine, zone)) {
            SetError(kMsgZoneOverUpLayer);
            return false;
        }
        if (downLayer && Crosses(downLayerLine, zone)) {
            SetError(kMsgZoneOverDownLayer);
            return false;
        }
        CDPoly self;
        CrossPointSelf(&zone, &self);
        if (self.GetSize() > 0) {
            SetError(kMsgZoneSelfCross);
            return false;
        }
    }
    if (zoneType && IsValidValue(m_Zone.Bd2) && IsValidValue(m_Zone.Bd3) && m_Zone.Bd2 - m_Zone.Bd3 > 1e-13) {
        SetError(kMsgZoneWidth);
        return false;
    }

    // Bodies that pass the checks above but whose zone polygons would fold over themselves are
    // refused with the message of the check they belong to, after those checks, so that a body
    // with several faults is told the same first fault.
    if (downLayer && blocks) {
        // With a facing the slope continues from its last berm to the facing's top, and a layer
        // crossing that stretch, or reaching under the facing across its inner boundaries,
        // breaks the body as surely as one crossing the slope or the block line. The layer may
        // end on the ground where an inner boundary of the facing ends.
        CDPoly stretch;
        if (downSlope.GetSize() > 0 && blockLine.GetSize() > 0) {
            stretch.AddNew(downSlope.GetEndPoint());
            stretch.AddNew(blockLine.GetStartPoint());
        }
        if (downLayerCrosses(stretch, false) || downLayerCrosses(blockRear, true) ||
            downLayerCrosses(backFill, true)) {
            SetError(kMsgDownLayerCross);
            return false;
        }
    }
    if (zoneChecked) {
        // Dropping the crossings at the zone's top height also lets a zone top that pokes out of
        // a slope at its own height pass, or a zone that lies wholly in a surface layer without
        // crossing its boundary: the top corners must lie within the body and between the
        // layers.
        const CDPoint P1 = zone.GetPoint(0);
        const CDPoint P2 = zone.GetPoint(1);
        // The body is closed along the ground from the toe back to the base point: below the
        // toe's level the ground, not the downstream slope, bounds it. A body that stopped short
        // of its toe is not closed and is left to the crossing test.
        if (IsValidValue(b.Bb)) {
            CDPoly body;
            body.AddPoly(outline);
            const double baseX = outline->GetStartPoint().x;
            const double toeX = outline->GetEndPoint().x;
            for (int i = F.GetSize() - 1; i >= 0; --i) {
                const CDPoint f = F.GetPoint(i);
                if (f.x > baseX && f.x < toeX) body.AddNew(f);
            }
            body.AddNew(outline->GetStartPoint());
            for (const CDPoint& top : {P1, P2}) {
                const double lo = body.GetXmin(top.y);
                const double hi = body.GetXmax(top.y);
                if (!IsValidValue(lo) || !IsValidValue(hi) || top.x < lo - 1e-9 || top.x > hi + 1e-9) {
                    SetError(kMsgZoneOverBody);
                    return false;
                }
            }
        }
        // Nor may it reach into the block facing; its downstream foot may end where a facing
        // boundary ends.
        const CDPoint X1 = zone.GetSize() > 2 ? zone.GetPoint(2) : CDPoint();
        if (blocks &&
            (CrossesBesideSharedFoot(zone, blockRear, X1) || CrossesBesideSharedFoot(zone, backFill, X1))) {
            SetError(kMsgZoneOverBody);
            return false;
        }
        if (upLayer && P1.x < upLayerLine.GetX(P1.y) - 1e-9) {
            SetError(kMsgZoneOverUpLayer);
            return false;
        }
        if (downLayer && downLayerLine.GetSize() >= 2) {
            const double layerX = downLayerLine.GetX(P2.y);
            if (IsValidValue(layerX) && P2.x > layerX + 1e-9) {
                SetError(kMsgZoneOverDownLayer);
                return false;
            }
        }
    }
    // A ground that rises above a slope or a layer boundary would leave the body's lines running
    // through the foundation and the zone polygons folded over themselves.
    for (const CDPoly* line : {outline, &upLayerLine, &downLayerLine, &blockRear, &backFill}) {
        if (line->GetSize() < 2) continue;
        CDPoly hits;
        CrossPointAry(line, &F, &hits, 0);
        const CDPoint first = line->GetStartPoint();
        const CDPoint last = line->GetEndPoint();
        for (int i = 0; i < hits.GetSize(); ++i) {
            const CDPoint p = hits.GetPoint(i);
            if (p != first && p != last) {
                SetError(kMsgBodyInGround);
                return false;
            }
        }
    }

    if (!zoneType) return true;
    m_nZoneClosed = zone.GetSize() >= 2 && zone.GetEndPoint().Dist(zone.GetStartPoint()) < 1e-5 ? 1 : 0;
    return m_nZoneClosed != 0;
}
