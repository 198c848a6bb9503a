// Rebuilding the seepage lines: each pattern's line is constructed by body type as a compound
// line, resampled at the seepage pitch into the stored polyline with the construction marks as
// point texts, kept under the ground and cut at the tail water.
#include <algorithm>
#include <functional>
#include <limits>
#include <string_view>

#include "core/base/DesignStandard.h"
#include "core/embankment/CPrmDam.h"
#include "core/geometry/Crossings.h"
#include "core/geometry/Envelopes.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmReference.h"
#include "core/model/CRounding.h"
#include "core/model/SystemManage.h"
#include "core/seepage/CPrmCalc.h"
#include "platform/Archive.h"

namespace {
constexpr int kMarkSheetH = 8;
constexpr int kMarkJoin = 1024;

// Every input of the lines and the record with its lines, in their stored forms, as a digest. The
// newest form holds every field, and the rounding settings round the constructions.
CPrmCalc::SoakDigest SoakInputsDigest(const CPrmReference* reference, const CPrmDam* body,
                                      const CDanmenTikei* terrain, double a, double b, const CPrmCalc& calc) {
    constexpr int newest = std::numeric_limits<int>::max();
    CArchive ar;
    if (reference != nullptr) reference->Store(ar, newest);
    if (body != nullptr) body->Store(ar, newest);
    if (terrain != nullptr) terrain->Store(ar, newest);
    ar << a << b;
    SystemManage::GetRounding().Store(ar, newest);
    calc.Store(ar, newest);
    const std::vector<uint8_t>& bytes = ar.GetBuffer();
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return {bytes.size(), std::hash<std::string_view>{}(view)};
}
}  // namespace

std::wstring CPrmCalc::GetSoakMarkText(int mark) {
    if (mark >= 1 && mark <= 26) return std::wstring(L"点") + static_cast<wchar_t>(L'A' + mark - 1);
    switch (mark) {
        case 256:
            return L"補間";
        case 512:
            return L"流入";
        case 768:
            return L"浸出";
        case 1024:
            return L"接続";
        default:
            return L"";
    }
}

bool CPrmCalc::IsSoakBuilt(const CPrmReference* reference, const CPrmDam* body, const CDanmenTikei* terrain,
                           double a, double b) const {
    return reference != nullptr && m_SoakBuilt.bytes != 0 &&
           SoakInputsDigest(reference, body, terrain, a, b, *this) == m_SoakBuilt;
}

void CPrmCalc::SetSoakBuilt(const CPrmReference* reference, const CPrmDam* body, const CDanmenTikei* terrain,
                            double a, double b) {
    m_SoakBuilt = SoakInputsDigest(reference, body, terrain, a, b, *this);
}

bool CPrmCalc::CreateSoak(CPrmReference* reference, CPrmDam* body, CDanmenTikei* terrain, double a,
                          double b) {
    if (reference == nullptr) return false;
    const int set = reference->m_nStandard;
    const int count = GetPatternCount(set);
    for (int i = 0; i < count; ++i)
        CreateSoak(reference, i, body, terrain, a, b);
    SetSoakBuilt(reference, body, terrain, a, b);
    // Built means every constructed line that a calculation needs stands and did not fail.
    bool built = count > 0;
    for (int i = 0; i < count; ++i) {
        const CALCPATTERN& p = *GetPattern(set, i);
        if (p.m_nAutoLine == 0 || IsDryPattern(set, i) || !p.IsNeedSoakLine()) continue;
        if (GetSoakLine(set, i)->GetSize() < 2 || IsSoakLineFailed(set, i)) built = false;
    }
    return built;
}

bool CPrmCalc::CreateSoak(CPrmReference* reference, int index, CPrmDam* body, CDanmenTikei* terrain, double a,
                          double b) {
    if (reference == nullptr || body == nullptr || terrain == nullptr) return false;
    const int set = reference->m_nStandard;
    if (index < 0 || index >= GetPatternCount(set)) return false;

    // 1: the rapid drawdown is composed from the full-water line.
    if (index == DesignStandard::DrawdownPattern(set)) {
        if (body->m_nType == CPrmDam::TYPE_SHEET)
            CreateSoakBentoniteDive(reference, body, terrain);
        else
            CreateSoakPatternQuorDive(reference, body, terrain);
        return false;
    }

    // 2 to 6.
    CALCPATTERN* pattern = GetPattern(set, index);
    CDPolyString& stored = *GetSoakLine(set, index);
    const CDPoly ground = GetGroundLeftToRight(terrain);
    pattern->ResetConstruction();
    if (pattern->m_nAutoLine == 0) return true;
    const double pitch = m_dSoakPitch;
    if (!IsValidValue(pitch) || pitch <= 0.0) return false;

    // 7: the construction of the body type.
    CCompoundLine W;
    switch (body->m_nType) {
        case CPrmDam::TYPE_UNIFORM:
            CreateSoakUniform(reference, pattern, body, terrain, W, b);
            break;
        case CPrmDam::TYPE_SLOPE:
            CreateSoakSlope(reference, pattern, body, terrain, W, a, b);
            break;
        case CPrmDam::TYPE_CENTER:
            CreateSoakCenter(reference, pattern, body, terrain, W, a, b);
            break;
        case CPrmDam::TYPE_FACEBLOCK:
            CreateSoakFaceBlock(pattern, body, terrain, W);
            break;
        case CPrmDam::TYPE_SHEET:
            CreateSoakBentonite(reference, pattern, body, terrain, W, a, b);
            break;
        default:
            MarkSoakFailed(pattern, true);
            break;
    }

    // 8, 9: resampling at the pitch, curved segments only; in sheet mode the segments after the
    // sheet's connection follow the bentonite curve.
    const bool sheetMode = body->m_nType == CPrmDam::TYPE_SHEET && IsValidValue(a) && a != 0.0 &&
                           IsValidValue(b) && b / a >= 10.0;
    CDPolyString S;
    const int n = W.GetSize();
    for (int k = 0; k + 1 < n; ++k) {
        const CDPoint V = W.GetPoint(k);
        const CDPoint E = W.GetPoint(k + 1);
        if (!IsValidValue(V.x)) continue;
        if (IsValidValue(V.y)) S.AddNew(V.x, V.y, GetSoakMarkText(V.flag));
        if (!IsValidValue(V.y) || !IsValidValue(E.x) || !IsValidValue(E.y)) continue;
        const bool onSheet = sheetMode && (V.flag == kMarkSheetH || V.flag == kMarkJoin);
        const CQuadCurve* curve = k < W.GetCurves().GetSize() ? W.GetCurve(k) : nullptr;
        if (!onSheet && (curve == nullptr || !curve->IsCurve())) continue;
        for (int step = 1;; ++step) {
            const double x = V.x + pitch * step;
            if (!(x < E.x - 1e-9)) break;
            const double y = onSheet ? pattern->m_SheetCurve.GetY(x, true) : W.GetY(x, true);
            S.AddNew(x, y, L"");
        }
    }
    if (n > 0) S.AddNew(W.GetEndPoint(), L"");

    // 11: trimmed at the upstream face and kept under the ground.
    CDPolyString D;
    if (body->m_nType == CPrmDam::TYPE_FACEBLOCK) {
        D.Copy(&S, true);
    } else {
        CDPoly Q;
        Q.Copy(&S, true);
        CDPoly hits;
        CrossPointAry(&body->m_Line[CPrmDam::LINE_UPSLOPE], &Q, &hits, 0);
        hits.SortArrayX(true);
        CDPoly Q1;
        if (hits.GetSize() > 0) {
            const CDPoint first = hits.GetPoint(0);
            CDPoly Q2;
            Q.CutPoly(Q.GetStartPoint(), first, &Q1);
            Q.CutPoly(first, Q.GetEndPoint(), &Q2);
            Q = Q2;
        }
        CDPoly R;
        if (n > 1) {
            if (ground.IsOverHang()) {
                CDPoly single;
                GetBuryHang(&ground, &single);
                GetMinPointArray(&Q, &single, &R);
            } else {
                GetMinPointArray(&Q, &ground, &R);
            }
        }
        for (int i = 0; i < Q1.GetSize(); ++i)
            D.AddNew(Q1.GetPoint(i), L"");
        for (int i = 0; i < R.GetSize(); ++i)
            D.AddNew(R.GetPoint(i), L"");

        // Tail water: the line ends where it last reaches the tail-water level.
        const double level = m_DownWaterPoint.y;
        if (m_nDownWaterOption == 1 && IsValidValue(level) && ground.GetSize() > 0 &&
            level - ground.Right().y > 1e-4) {
            const double xw = D.GetXmax(level);
            if (IsValidValue(xw)) {
                CDPoly cut;
                D.CutPoly(D.GetStartPoint(), CDPoint(xw, level), &cut);
                D.CopySimplePoly(&cut, true);
                D.AddNew(m_DownWaterPoint, L"");
            }
        }
        D.RegistString(&S);
    }

    // 12, 13.
    D.DeleteSamePoint(0.0005);
    stored.Copy(&D, true);

    // 14: the drawdown line follows the full-water line.
    if (index == DesignStandard::FullWaterPattern(set))
        CreateSoak(reference, DesignStandard::DrawdownPattern(set), body, terrain, a, b);
    return false;
}
