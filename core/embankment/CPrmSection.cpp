/*
 * These functions hold one cross-section case: the drawn terrain, a fill terrain, picked key
 * points, zone points and a sheet line, together with the dam parameters, with archive storage,
 * copy and compare. CreatePolygon turns the drawn ground and strata lines into soil blocks,
 * carrying properties over from the previous blocks by identical shape or by containment of an
 * inner point. CreateDamModel lays the body on the current terrain, meaning the fill terrain once
 * it has blocks and the drawn one otherwise. It builds the slope lines from key points, the zone
 * ring, the sheet line, the body outline, the foundation line and, for face-block bodies, the wall
 * lines. GetSheetLineProblem checks the inputs that CreateBentoniteAutoLine needs for its stepped
 * sheet.
 */
#include "core/embankment/CPrmSection.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/geometry/CDLine.h"
#include "core/geometry/CDPolyArray.h"
#include "core/geometry/Crossings.h"
#include "platform/Archive.h"

namespace {

bool Defined(const CDPoint& p) {
    return IsValidValue(p.x) && IsValidValue(p.y);
}

bool AllDefined(const CDPoly& poly) {
    for (int i = 0; i < poly.GetSize(); ++i) {
        if (!Defined(poly.GetPoint(i))) return false;
    }
    return true;
}

// Point i of a list, undefined beyond its end.
CDPoint PointOrUndef(const CDPoly& poly, int i) {
    return i < poly.GetSize() ? poly.GetPoint(i) : CDPoint();
}

// The copy is reversed only when its start lies more than 1e-13 right of its end, so a line with
// equal end x values keeps its order.
void LeftToRightCopy(const CDPoly& line, CDPoly& out) {
    out.Copy(&line, true);
    if (out.GetSize() >= 2 && out.GetStartPoint().x - out.GetEndPoint().x > 1e-13) out.Reverse();
}

// The ground line between two picked points. A point is dropped onto the ground where the ground
// has one y at its x; above an overhang the picked y is kept.
void SlopeLine(const CDPoly& ground, CDPoint p1, CDPoint p2, CDPoly& out) {
    // The output is cleared first, so an undefined dropped point leaves it empty; CreateDamModel
    // reports that case as an error.
    out.Init();
    if (p2.x < p1.x) std::swap(p1, p2);
    auto drop = [&ground](const CDPoint& p) {
        const double ymax = ground.GetYmax(p.x);
        const double ymin = ground.GetYmin(p.x);
        return CDPoint(p.x, std::fabs(ymax - ymin) < 1e-13 ? ymax : p.y);
    };
    const CDPoint a = drop(p1);
    const CDPoint b = drop(p2);
    if (!Defined(a) || !Defined(b)) return;
    ground.CutPoly(a, b, &out);
}

// Points 2 .. n, then point 1, leaving out undefined ones.
void ZoneRing(const CDPoly& zone, CDPoly& out) {
    // Undefined points are skipped, so the ring can be shorter than the input. For n=4 the indices
    // read are 1, 2, 3, 0.
    out.Init();
    const int n = zone.GetSize();
    for (int k = 1; k <= n; ++k) {
        const CDPoint p = zone.GetPoint(k % n);
        if (Defined(p)) out.AddNew(p.x, p.y, 0);
    }
}

void SortByX(CDPoly& points) {
    points.SortArrayX(true);
}

std::wstring Numbered(const wchar_t* pattern, int n) {
    wchar_t buf[32];
    std::swprintf(buf, sizeof buf / sizeof buf[0], pattern, n);
    return buf;
}

}  // namespace

// ---- record ----

void CPrmSection::Init() {
    // The dam parameters restart as a slope body with one stage each side, no layers and no facing
    // blocks. Selection and display state is cleared too.
    m_bModify = false;
    m_DrawTikei.Init();
    m_FillTikei.Init();
    m_KeyPoints.Init();
    m_ZonePoints.Init();
    // A reset case must not keep the sheet of the case it was before.
    m_SheetLine.Init();
    m_Dam.Init();
    m_Dam.m_nType = CPrmDam::TYPE_SLOPE;
    m_Dam.m_Body.nUpStage = 1;
    m_Dam.m_Body.nDownStage = 1;
    m_Dam.m_Layer.bUp = 0;
    m_Dam.m_Layer.bDown = 0;
    m_Dam.m_Block.bOn = 0;
    m_pBlockList = nullptr;
    m_bEditDisplay = false;
    m_bMatchDisplay = false;
    m_bSelectDisplay = false;
    m_pSelectLine = nullptr;
    m_SelectPoints.Init();
    m_MarkPoint.Init();
    m_strError.clear();
}

void CPrmSection::Store(CArchive& ar, int version) const {
    // The write order and version gates must match Load exactly: the fill terrain is stored only
    // from version 17 and the sheet line from 28.
    m_DrawTikei.Store(ar, version);
    m_KeyPoints.Store(ar);
    m_ZonePoints.Store(ar);
    m_Dam.Store(ar, version);
    if (version >= 17) m_FillTikei.Store(ar, version);
    if (version >= 28) m_SheetLine.Store(ar);
}

void CPrmSection::Load(CArchive& ar, int version) {
    // Each item is read whole into a fresh one before it replaces the held one: the member
    // loaders append, and a damaged record must not leave an item half read.
    auto loadTerrain = [&ar, version](CDanmenTikei& terrain) {
        CDanmenTikei read;
        read.Load(ar, version);
        terrain.Copy(&read);
    };
    auto loadLine = [&ar](CDPoly& line) {
        CDPoly read;
        read.Load(ar);
        line = std::move(read);
    };
    loadTerrain(m_DrawTikei);
    loadLine(m_KeyPoints);
    loadLine(m_ZonePoints);
    // The dam record is loaded directly into the held parameters rather than through a fresh copy.
    m_Dam.Load(ar, version);
    if (version >= 17) loadTerrain(m_FillTikei);
    if (version >= 28) loadLine(m_SheetLine);
}

void CPrmSection::Copy(const CPrmSection* other) {
    // A null or self source is ignored. Only the six stored items are copied; display, selection
    // and error state stay as they are.
    if (other == nullptr || other == this) return;
    m_DrawTikei.Copy(&other->m_DrawTikei);
    m_FillTikei.Copy(&other->m_FillTikei);
    m_KeyPoints.Copy(&other->m_KeyPoints, true);
    m_ZonePoints.Copy(&other->m_ZonePoints, true);
    m_SheetLine.Copy(&other->m_SheetLine, true);
    m_Dam.Copy(&other->m_Dam);
}

bool CPrmSection::IsSame(const CPrmSection* other) const {
    if (other == nullptr) return false;
    return m_DrawTikei.IsSame(&other->m_DrawTikei) && m_FillTikei.IsSame(&other->m_FillTikei) &&
           m_KeyPoints.IsSame(&other->m_KeyPoints, true) && m_ZonePoints.IsSame(&other->m_ZonePoints, true) &&
           m_SheetLine.IsSame(&other->m_SheetLine, true) && m_Dam.IsSame(&other->m_Dam);
}

bool CPrmSection::IsValid() const {
    // Empty point lists pass, since AllDefined finds no undefined point in them.
    return m_DrawTikei.IsValid() && AllDefined(m_KeyPoints) && AllDefined(m_ZonePoints);
}

CDanmenTikei* CPrmSection::GetCurrentDanmen() {
    // The fill terrain takes over as soon as it has any block, and CreatePolygon clears it to fall
    // back to the drawn terrain.
    return m_FillTikei.m_blocks.GetSize() > 0 ? &m_FillTikei : &m_DrawTikei;
}

const CDanmenTikei* CPrmSection::GetCurrentDanmen() const {
    return m_FillTikei.m_blocks.GetSize() > 0 ? &m_FillTikei : &m_DrawTikei;
}

CDPoint CPrmSection::GetNearPointSimple(const CDPoint& p) const {
    return GetCurrentDanmen()->GetNearPointSimple(p);
}

CDPoint CPrmSection::GetNearPoint(const CDPoint& p) const {
    return GetCurrentDanmen()->GetNearPoint(p);
}

double CPrmSection::GetEditBottom() const {
    CDPoint left;
    CDPoint right;
    CDPoint top;
    CDPoint bottom;
    m_DrawTikei.GetRangePoint(left, right, top, bottom);
    // An undefined range bottom comes back as UNDEF_VALUE rather than as a default.
    return IsValidValue(bottom.y) ? bottom.y : UNDEF_VALUE;
}

// ---- strata recognition ----

bool CPrmSection::CreatePolygon(double baseLevel) {
    // Each failure sets a message and returns false before the old blocks are touched.
    m_strError.clear();
    if (m_DrawTikei.m_groundLine.GetSize() == 0) {
        m_strError = L"地形線がありません。";
        return false;
    }
    CDPolyArray ground;
    ground.AddNew(&m_DrawTikei.m_groundLine);
    CDPolyArray lines;
    for (int i = 0; i < m_DrawTikei.m_strata.GetSize(); ++i)
        lines.AddNew(&m_DrawTikei.m_strata.GetAt(i)->m_line);
    CDPolyArray faces;
    if (!ground.MakePolygonArrayReal(baseLevel, &lines, &faces, 0.01) || faces.GetSize() == 0) {
        // Reporting success here would leave the engineer with stale blocks and no hint why.
        m_strError =
            L"地層を認識できませんでした。地形線と境界線を確認してください"
            L"（境界線が地形線に届いていない、線が自分自身と交差している、オーバーハングしている など）。";
        return false;
    }

    // Every old block starts unmatched; take marks each one as it passes its properties on.
    CSpBlockArray old;
    old.Copy(&m_DrawTikei.m_blocks);
    for (int i = 0; i < old.GetSize(); ++i)
        old.GetAt(i)->m_matched = 0;

    std::vector<std::unique_ptr<CSpBlock>> blocks;
    for (int i = 0; i < faces.GetSize(); ++i) {
        auto block = std::make_unique<CSpBlock>();
        block->m_outline.AddPoly(faces.GetAt(i), false);
        block->CalcInnerPoint();
        // An order of 1000 marks a block as not yet matched. take and the containment pass set
        // 1001 plus the old block's index.
        block->m_matchOrder = 1000;
        block->m_containOrder = 1000;
        blocks.push_back(std::move(block));
    }
    const int n = static_cast<int>(blocks.size());
    // This swap loop orders the new blocks by inner point y, highest first. For example, inner y
    // values 2, 5, 3 end up as 5, 3, 2.
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (blocks[j]->m_innerPoint.y - blocks[i]->m_innerPoint.y > 1e-13)
                std::swap(blocks[i], blocks[j]);
        }
    }

    // When a second new block takes from the same old block, its id is cleared so the numbering
    // below gives it a fresh one.
    auto take = [&old](CSpBlock& block, int oldIndex) {
        CSpBlock* from = old.GetAt(oldIndex);
        block.m_prop = from->m_prop;
        // A piece of an old block already passed on keeps the constants, not the identifier.
        if (from->m_matched != 0) block.m_prop.m_id.clear();
        block.m_matchOrder = oldIndex + 1001;
        from->m_matched = 1;
    };
    // The first pass matches exact outlines, and the first old block with the same polygon wins.
    for (auto& block : blocks) {
        for (int k = 0; k < old.GetSize(); ++k) {
            if (old.GetAt(k)->m_outline.IsSamePolygon(&block->m_outline)) {
                take(*block, k);
                break;
            }
        }
    }
    // The second pass walks old blocks in order, so an unmatched new block takes from the first
    // old block containing its inner point. For example, if one old block is split in two, the
    // higher piece keeps its id and the other keeps the constants under a new id.
    for (int k = 0; k < old.GetSize(); ++k) {
        for (auto& block : blocks) {
            if (block->m_matchOrder == 1000 && old.GetAt(k)->IsInside(block->m_innerPoint)) take(*block, k);
        }
    }
    // Walking old blocks backwards and keeping only the first hit gives each block the
    // highest-index old block that contains its inner point.
    for (int k = old.GetSize() - 1; k >= 0; --k) {
        for (auto& block : blocks) {
            if (block->m_containOrder == 1000 && old.GetAt(k)->IsInside(block->m_innerPoint))
                block->m_containOrder = k + 1001;
        }
    }
    // Only pairs where both blocks are matched are swapped, so unmatched blocks keep their places.
    // A later block moves ahead when it came from an earlier old block, or from the same one with
    // a lower containing index.
    for (int m = 0; m < n; ++m) {
        for (int f = m + 1; f < n; ++f) {
            CSpBlock& a = *blocks[m];
            CSpBlock& b = *blocks[f];
            if (a.m_matchOrder <= 1000 || b.m_matchOrder <= 1000) continue;
            const bool later = b.m_matchOrder < a.m_matchOrder ||
                               (b.m_matchOrder == a.m_matchOrder && a.m_containOrder > 1000 &&
                                b.m_containOrder > 1000 && b.m_containOrder < a.m_containOrder);
            if (later) std::swap(blocks[m], blocks[f]);
        }
    }

    auto idUsed = [&blocks](const std::wstring& id) {
        for (const auto& b : blocks) {
            if (b->m_prop.m_id == id) return true;
        }
        return false;
    };
    auto nameUsed = [&blocks](const std::wstring& name) {
        for (const auto& b : blocks) {
            if (b->m_prop.m_name == name) return true;
        }
        return false;
    };
    // Both counters advance once per block even when the block keeps its own id, so the n-th
    // block's default starts at n. For example, if block 1 holds USERSTRA000002 and block 2 has no
    // id, block 2 skips to USERSTRA000003.
    int idCounter = 0;
    int nameCounter = 0;
    for (auto& block : blocks) {
        ++idCounter;
        if (block->m_prop.m_id.empty()) {
            while (idUsed(Numbered(L"USERSTRA%06d", idCounter)))
                ++idCounter;
            block->m_prop.m_id = Numbered(L"USERSTRA%06d", idCounter);
        }
        ++nameCounter;
        if (block->m_prop.m_name.empty()) {
            while (nameUsed(L"地層" + std::to_wstring(nameCounter)))
                ++nameCounter;
            block->m_prop.m_name = L"地層" + std::to_wstring(nameCounter);
        }
    }

    CSpBlockArray result;
    for (const auto& block : blocks)
        result.AddBlock(block.get());
    m_DrawTikei.m_blocks.Copy(&result);
    // Clearing the fill terrain makes GetCurrentDanmen return the drawn terrain with these new
    // blocks.
    m_FillTikei.Init();
    return true;
}

// ---- equivalent body ----

void CPrmSection::CreateDamModel(double H, double T) {
    CPrmDam& dam = m_Dam;
    dam.ResetDummyLine();
    dam.ResetCalcLength();
    // Lines from an earlier build are cleared on both terrains, so switching between them leaves
    // none behind.
    for (CDanmenTikei* t : {&m_DrawTikei, &m_FillTikei}) {
        t->m_bodyLines.Init();
        t->m_foundationLines.Init();
        t->m_wallLines.Init();
    }
    CDanmenTikei* current = GetCurrentDanmen();
    const CDPoly& groundLine = current->m_groundLine;
    CDPoly ground;
    // The slope cuts and foundation pieces below treat the ground's start as its left end.
    LeftToRightCopy(groundLine, ground);

    CDPoly& upSlope = dam.m_Line[CPrmDam::LINE_UPSLOPE];
    CDPoly& downSlope = dam.m_Line[CPrmDam::LINE_DOWNSLOPE];
    CDPoly& zoneLine = dam.m_Line[CPrmDam::LINE_ZONE];
    // Key points 0 and 1 give the upstream slope and points 2 and 3 the downstream one. A missing
    // point gives an undefined end, so that slope stays empty.
    SlopeLine(ground, PointOrUndef(m_KeyPoints, 0), PointOrUndef(m_KeyPoints, 1), upSlope);
    SlopeLine(ground, PointOrUndef(m_KeyPoints, 2), PointOrUndef(m_KeyPoints, 3), downSlope);
    // Picked points that give no slope line mean a drawing the body cannot be laid on: say so,
    // so that the stage does not leave the engineer with a silently empty body.
    auto picked = [this](int a, int b) {
        return Defined(PointOrUndef(m_KeyPoints, a)) && Defined(PointOrUndef(m_KeyPoints, b));
    };
    // With no key points at all, an empty body raises no error.
    if (ground.GetSize() < 2 && m_KeyPoints.GetSize() > 0) {
        dam.SetError(L"地形線がありません。");
    } else if ((picked(0, 1) && upSlope.GetSize() == 0) || (picked(2, 3) && downSlope.GetSize() == 0)) {
        dam.SetError(
            L"指定した点の間に地形線を取り出せません。点の位置と地形線（交差やオーバーハング）を確認してくだ"
            L"さい。");
    }

    const int type = dam.m_nType;
    const bool zoned = type == CPrmDam::TYPE_SLOPE || type == CPrmDam::TYPE_CENTER;
    if (zoned && m_ZonePoints.GetSize() > 0 && AllDefined(m_ZonePoints)) {
        ZoneRing(m_ZonePoints, zoneLine);
        // Bd2 is the x distance from zone point 1 to zone point 4. For example, points at x=10 and
        // 16 give 6.
        dam.m_Zone.Bd2 = m_ZonePoints.GetSize() >= 4 ? m_ZonePoints.GetPoint(3).x - m_ZonePoints.GetPoint(0).x
                                                     : UNDEF_VALUE;
    }
    if (type == CPrmDam::TYPE_SHEET) {
        // The zone points are rebuilt as a band of width w. For example, z1=(0,0), z2=(4,2) and
        // w=3 give (7,2), (3,0) and Bd2=3. Without a usable width, two undefined points are added,
        // and ZoneRing leaves them out.
        if (m_ZonePoints.GetSize() >= 2) {
            const CDPoint z1 = m_ZonePoints.GetPoint(0);
            const CDPoint z2 = m_ZonePoints.GetPoint(1);
            const double w = dam.m_Sheet.dVal[5];
            m_ZonePoints.Init();
            m_ZonePoints.AddNew(z1.x, z1.y, 0);
            m_ZonePoints.AddNew(z2.x, z2.y, 0);
            const bool band = IsValidValue(w) && w > 0 && Defined(z1) && Defined(z2);
            if (band) {
                m_ZonePoints.AddNew(z2.x + w, z2.y, 0);
                m_ZonePoints.AddNew(z1.x + w, z1.y, 0);
                dam.m_Zone.Bd2 = m_ZonePoints.GetPoint(3).x - z1.x;
            } else {
                m_ZonePoints.AddNew();
                m_ZonePoints.AddNew();
            }
            ZoneRing(m_ZonePoints, zoneLine);
            // Closed back to its top, as the simple model's zone is: the seepage construction
            // takes the upstream face from the ring's last two points.
            if (band) zoneLine.AddNew(zoneLine.GetPoint(0).x, zoneLine.GetPoint(0).y, 0);
        }
        if (dam.m_Sheet.nAuto != 0) {
            m_SheetLine.Init();
            // The sheet stays empty unless points a and b are defined and every value from index 2
            // to VALUE_COUNT-1 is valid.
            bool values = m_ZonePoints.GetSize() >= 2 && Defined(m_ZonePoints.GetPoint(0)) &&
                          Defined(m_ZonePoints.GetPoint(1));
            for (int k = 2; k < DAMSHEET::VALUE_COUNT; ++k)
                values = values && IsValidValue(dam.m_Sheet.dVal[k]);
            if (values) CreateBentoniteAutoLine(m_ZonePoints.GetPoint(0), m_ZonePoints.GetPoint(1));
        }
        dam.m_Line[CPrmDam::LINE_SHEET].Copy(&m_SheetLine, true);
    }
    dam.m_Body.Hc = H;
    dam.m_dT = T;

    // Body outline: upstream slope, then crest and downstream slope.
    CDPoly* outline = current->m_bodyLines.AddNew();
    outline->AddPoly(&upSlope, false);
    outline->AddPoly(&downSlope, false);
    if (zoned && zoneLine.GetSize() > 0) current->m_bodyLines.AddNew(&zoneLine);

    // Foundation: the ground outside the body, closed under a zone by its two feet.
    CDPoly foundation;
    // Ground left of the upstream foot, then zone points 1 and 4 for zoned types, then ground
    // right of the downstream foot. Without a zone the line jumps straight from one foot to the
    // other.
    if (ground.GetSize() > 0 && upSlope.GetSize() > 0) {
        CDPoly piece;
        ground.CutPoly(ground.GetStartPoint(), upSlope.GetStartPoint(), &piece);
        foundation.AddPoly(&piece, false);
    }
    if (zoned) {
        for (int k : {0, 3}) {
            const CDPoint p = PointOrUndef(m_ZonePoints, k);
            if (Defined(p)) foundation.AddNew(p.x, p.y, 0);
        }
    }
    if (ground.GetSize() > 0 && downSlope.GetSize() > 0) {
        CDPoly piece;
        ground.CutPoly(downSlope.GetEndPoint(), ground.GetEndPoint(), &piece);
        foundation.AddPoly(&piece, false);
    }

    if (type == CPrmDam::TYPE_FACEBLOCK && IsValidValue(T) && T != 0 && upSlope.GetSize() > 0) {
        CDPoly offset;
        upSlope.DistancePoly(T, true, &offset);
        CDPoint crest = upSlope.GetEndPoint();
        // When the angle at the end point is zero, the point before it stands in as the crest.
        if (upSlope.GetAngle(crest) == 0.0 && upSlope.GetSize() > 1)
            crest = upSlope.GetPoint(upSlope.GetSize() - 2);
        double xmin = 0;
        double xmax = 0;
        groundLine.GetRangeX(xmin, xmax);
        CDLine level;
        // A level line at crest height, from the ground's left edge to the crest, gives the point
        // s where the offset face reaches crest level.
        LinePolyY(crest.y, xmin, crest.x, &level);
        CDPoly crossings;
        CrossPointAry(&offset, &level, &crossings, 0);
        SortByX(crossings);
        const CDPoint s = crossings.GetSize() > 0 ? crossings.GetPoint(0) : CDPoint();

        CDPoly face;
        // The face copies offset points until the segment that holds s. It then ends with s,
        // unless s is within 1e-5 of that segment's start, and then the crest.
        for (int k = 0; k + 1 < offset.GetSize(); ++k) {
            const CDPoint start = offset.GetPoint(k);
            face.AddNew(start.x, start.y, 0);
            if (offset.GetLine(k).IsOnline(s, 0)) {
                if (start.Dist(s) >= 1e-5) face.AddNew(s.x, s.y, 0);
                face.AddNew(crest.x, crest.y, 0);
                break;
            }
        }

        CDPoly touches;
        CrossPointAry(&face, &groundLine, &touches, 0);
        // The crest's own crossing is ignored. If the face still meets the ground, it is cut from
        // the rightmost meeting point to its end.
        touches.DeleteSamePoint(crest, 0);
        if (touches.GetSize() > 0) {
            SortByX(touches);
            CDPoly cut;
            face.CutPoly(touches.GetEndPoint(), face.GetEndPoint(), &cut);
            face.Copy(&cut, true);
        } else if (face.GetSize() > 1) {
            const CDPoint start = face.GetPoint(0);
            // Otherwise the face is extended backwards along its first segment, up to 2000 units,
            // to the rightmost ground hit, or to the upstream foot when there is none.
            const CDPoint back = GetAngleVec(face.GetLine(0).GetAngle() + std::numbers::pi) * 2000.0;
            const CDLine ray(start, start + back);
            CDPoly hits;
            CrossPointAry(&groundLine, &ray, &hits, 0);
            SortByX(hits);
            const CDPoint foot = hits.GetSize() > 0 ? hits.GetEndPoint() : upSlope.GetStartPoint();
            face.InsertAtNew(0, foot, 0);
        }
        for (int k = 0; k + 1 < face.GetSize(); ++k)
            current->m_wallLines.AddLine(face.GetPoint(k), face.GetPoint(k + 1));
    }

    if (foundation.GetSize() > 0) current->m_foundationLines.AddNew(&foundation);
}

// Inputs are checked in turn: missing values, then b above a, then a positive step width, then the
// step slope, then the step count. An empty string means every check passed.
std::wstring CPrmSection::GetSheetLineProblem() const {
    const double* r = m_Dam.m_Sheet.dVal;
    const CDPoint a = PointOrUndef(m_ZonePoints, 0);
    const CDPoint b = PointOrUndef(m_ZonePoints, 1);
    // In the order the stage shows them.
    const struct {
        bool missing;
        const wchar_t* name;
    } inputs[] = {
        {!Defined(a), L"仮想傾斜遮水性ゾーンの点 a"}, {!Defined(b), L"仮想傾斜遮水性ゾーンの点 b"},
        {!IsValidValue(r[3]), L"根入れ深さ"},         {!IsValidValue(r[2]), L"根入れ長さ"},
        {!IsValidValue(r[4]), L"根入れ勾配"},         {!IsValidValue(r[5]), L"段切り幅"},
        {!IsValidValue(r[6]), L"段切り勾配"},         {!IsValidValue(r[7]), L"最上段シート幅"},
    };
    std::wstring missing;
    for (const auto& input : inputs) {
        if (!input.missing) continue;
        missing += (missing.empty() ? L"" : L"、") + std::wstring(input.name);
    }
    if (!missing.empty()) return L"自動生成には次の入力が必要です：" + missing;
    if (b.y <= a.y) return L"点 b は点 a より高い位置にしてください。";
    if (!(r[5] > 0)) return L"段切り幅は 0 より大きくしてください。";
    // The steps climb only when the step face is steeper than the zone face.
    const double rate = (b.x - a.x) / (b.y - a.y);
    if (!(rate > r[6]))
        return L"段切り勾配 (1:n) は段切り面勾配 (1:" + DoubleToStr(rate, 3) + L") より小さくしてください。";
    // The step height is the width divided by (rate minus gradient). With width 1 and gradient 1.5
    // that is 2, and a rise of 3 gives 1.5 steps.
    if ((b.y - a.y) / (r[5] / (rate - r[6])) > MAX_SHEET_STEPS)
        return L"シートの段数が多すぎるため、シート線を作成できません。小段幅と勾配を確認してください。";
    return {};
}

void CPrmSection::CreateBentoniteAutoLine(const CDPoint& z1, const CDPoint& z2) {
    const double* r = m_Dam.m_Sheet.dVal;
    const double toeLength = r[2];
    const double toeDepth = r[3];
    const double toeGradient = r[4];
    const double berm = r[5];
    const double n = r[6];
    const double topBerm = r[7];
    // A face that does not climb from a to b gives no staircase, only points running back.
    if (!(z2.y > z1.y)) return;
    const double a = z2.y == z1.y ? 0.0 : (z2.x - z1.x) / (z2.y - z1.y);
    if (a == n) return;
    // The step height g makes each step's run (berm plus g·n) over its rise g equal the face slope
    // a. For example, a=2, n=1.5 and berm=1 give g=2 and a run of 4 over a rise of 2.
    const double g = berm / (a - n);
    if (!(g > 0) || !std::isfinite(g)) return;
    // A step far finer than the zone height would never end in practice.
    const double steps = (z2.y - z1.y) / g;
    if (!std::isfinite(steps) || steps > MAX_SHEET_STEPS) {
        m_Dam.SetError(
            L"シートの段数が多すぎるため、シート線を作成できません。小段幅と勾配を確認してください。");
        return;
    }

    CDPoly sheet;
    sheet.AddNew(z1.x, z1.y, 0);
    double x = z1.x;
    double y = z1.y;
    // Whole steps are laid while another one fits below b. For example, with z1=(0,0), z2=(6,3)
    // and g=2, one step gives (1,0) and (4,2), leaving y=2.
    while (y <= z2.y - g) {
        sheet.AddNew(x + berm, y, 0);
        // Grouped as the corners are measured, so that every corner rounds the same way.
        x = x + berm + g * n;
        y = y + g;
        sheet.AddNew(x, y, 0);
    }
    // The last step is scaled by the fraction of g left. In the example f=0.5 gives (4.5,2) and
    // then (6,3), exactly on b.
    const double f = (z2.y - y) / g;
    sheet.AddNew(x + f * berm, y, 0);
    sheet.AddNew(x + f * berm + f * g * n, z2.y, 0);
    const CDPoint last = sheet.GetEndPoint();
    sheet.AddNew(last.x + topBerm, z2.y, 0);
    // A zero fraction leaves repeated points, which are removed here before the toe is added.
    sheet.DeleteSamePoint(0);
    // The toe goes in front: first down by the depth and back by gradient times depth, then
    // further back by the toe length. For example, z1=(0,0), depth 2, gradient 0.5 and length 3
    // give (-4,-2), (-1,-2) and then z1.
    sheet.InsertAtNew(0, CDPoint(z1.x - toeGradient * toeDepth, z1.y - toeDepth), 0);
    sheet.InsertAtNew(0, CDPoint(z1.x - toeGradient * toeDepth - toeLength, z1.y - toeDepth), 0);
    m_SheetLine.Copy(&sheet, true);
}

void CPrmSection::CreateBentoniteAutoLineNot(CDPoly* result) const {
    // The step gradient, value 6, sets the direction in which the sheet's top is carried up to the
    // ground.
    ExtendSheetToGround(m_SheetLine, m_Dam.m_Sheet.dVal[6], GetCurrentDanmen()->m_groundLine, result);
}

void CPrmSection::ExtendSheetToGround(const CDPoly& sheet, double gradient, const CDPoly& ground,
                                      CDPoly* result) {
    // With no result nothing is written; an empty sheet gives an empty copy.
    if (result == nullptr) return;
    result->Copy(&sheet, true);
    if (sheet.GetSize() == 0) return;
    const CDPoint left = ground.Left();
    const CDPoint first = sheet.GetStartPoint();
    // The sheet starts level from the ground's left edge at the height of its first point.
    if (IsValidValue(left.x)) result->InsertAtNew(0, CDPoint(left.x, first.y), 0);

    const CDPoint last = sheet.GetEndPoint();
    if (IsValidValue(gradient) && Defined(last)) {
        // The line rises from the sheet's last point with gradient units of run per unit of rise.
        // After its crossings are put left to right, the rightmost one becomes the sheet's new
        // end.
        const CDLine up(last, last + CDPoint(gradient, 1.0) * 1000.0);
        CDPoly crossings;
        CrossPointAry(&ground, &up, &crossings, 0);
        if (crossings.GetSize() >= 2 && crossings.GetStartPoint().x - crossings.GetEndPoint().x > 1e-13)
            crossings.Reverse();
        if (crossings.GetSize() > 0) {
            const CDPoint top = crossings.GetEndPoint();
            result->AddNew(top.x, top.y, 0);
        }
    }
    result->DeleteSamePoint(0);
}
