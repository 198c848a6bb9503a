// Cutting the laid body and its foundation into keyed soil blocks, by body type.
#include <algorithm>
#include <string>
#include <vector>

#include "core/embankment/CPrmDam.h"
#include "core/embankment/DamGeometry.h"
#include "core/geometry/Crossings.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmGround.h"
#include "core/model/CSpBlock.h"

namespace {

// Every block AddBlock emits is stamped with one of these keys. The keys ending in R have the same
// display name as their partner but a different id, so both halves of a split zone or stratum show
// one name and stay separate blocks.
struct ZoneKey {
    const wchar_t* id;
    const wchar_t* name;
};
const ZoneKey kTeitaiLeft{L"TEITAI_LEFT", L"表層(上流側)"};
const ZoneKey kTeitaiRight{L"TEITAI_RIGHT", L"表層(下流側)"};
const ZoneKey kTeitaiMain{L"TEITAI_MAIN", L"ランダム"};
const ZoneKey kTeitaiMainR{L"TEITAI_MAINR", L"ランダム"};
const ZoneKey kCutWater{L"CUTWATER", L"遮水性ゾーン"};
const ZoneKey kBlock0{L"BLOCK0", L"積ブロック"};
const ZoneKey kBlock1{L"BLOCK1", L"裏込め材"};
const ZoneKey kDodai1{L"DODAI1", L"基礎地盤1"};
const ZoneKey kDodai1R{L"DODAI1R", L"基礎地盤1"};
const ZoneKey kDodai2{L"DODAI2", L"基礎地盤2"};
const ZoneKey kDodai2R{L"DODAI2R", L"基礎地盤2"};
const ZoneKey kDodai3{L"DODAI3", L"基礎地盤3"};

// The working state of one zone build: the body lines, the foundation lines and the points the
// polygons share.
struct ZoneBuild {
    const CPrmDam& dam;
    CDanmenTikei& terrain;
    const CDPoly& F;
    // These are the second and third foundation lines, or null when the terrain holds fewer. When
    // one is null, the stratum above it is closed on the section bottom instead.
    const CDPoly* F2 = nullptr;
    const CDPoly* F3 = nullptr;
    CDPoint Fm;  // middle point of foundation line 1 when it has exactly three points
    // PrepareBuild fills these from the ground. AddBottomCorners closes the deepest stratum with
    // this bottom y and these left and right x values.
    double bottom = UNDEF_VALUE;
    double leftX = UNDEF_VALUE;
    double rightX = UNDEF_VALUE;
    // PrepareBuild sets each flag only when its switch is on and its line has points. For blocks,
    // the block line needs at least four points, which BuildFacingBlocks indexes up to 2 and past.
    bool upLayer = false;
    bool downLayer = false;
    bool blocks = false;

    ZoneBuild(const CPrmDam& d, CDanmenTikei& t, const CDPoly& f) : dam(d), terrain(t), F(f) {}

    const CDPoly& Line(int i) const { return dam.m_Line[i]; }

    // Fm when it is defined and its x lies between the two x values.
    void AddFmBetween(CDPoly& poly, double a, double b) const {
        // The tolerance keeps an Fm that sits exactly on either end x. For example, with a=2 and
        // b=5, an Fm at x=5 is still added. An Fm that lands on an end point is then dropped by
        // DeleteSamePoint in AddBlock.
        if (!Fm.IsValid()) return;
        if (Fm.x >= std::min(a, b) - 1e-13 && Fm.x <= std::max(a, b) + 1e-13) poly.AddNew(Fm);
    }

    // An empty polygon yields no block. Otherwise the ring is closed by repeating its first point
    // and near-duplicate points within 1e-9 are removed. The outline is then marked closed and
    // given the key's id and name before the block joins the terrain's blocks.
    void AddBlock(CDPoly& poly, const ZoneKey& key) const {
        if (poly.GetSize() == 0) return;
        poly.AddNew(poly.GetStartPoint());
        poly.DeleteSamePoint(1e-9);
        poly.SetAllFlag(0);
        CSpBlock block;
        block.m_outline.Copy(&poly, true);
        block.m_outline.closed = 1;
        block.m_prop.m_id = key.id;
        block.m_prop.m_name = key.name;
        terrain.m_blocks.AddBlock(&block);
    }

    // Upstream side of the fill, from its foot up to the crest: the layer's inner boundary or the
    // upstream slope.
    void AddUpstreamSide(CDPoly& poly) const {
        // The layer line is appended reversed so that, like the upstream slope, it runs from the
        // foot up.
        if (upLayer)
            poly.AddPoly(&Line(CPrmDam::LINE_UPLAYER), true);
        else
            poly.AddPoly(&Line(CPrmDam::LINE_UPSLOPE));
    }

    // Downstream side of the fill, from the crest down to its foot.
    void AddDownstreamSide(CDPoly& poly) const {
        // Without a downstream layer the fill's side is the slope itself, continued by the rear of
        // the facing blocks when they are present.
        if (downLayer) {
            poly.AddPoly(&Line(CPrmDam::LINE_DOWNLAYER));
        } else {
            poly.AddPoly(&Line(CPrmDam::LINE_DOWNSLOPE));
            if (blocks) poly.AddPoly(&Line(CPrmDam::LINE_BLOCKREAR));
        }
    }

    // Each layer block is traced out along its slope and back along the layer's inner boundary.
    // The ring then closes along the foundation, with Fm inserted on that closing edge when it
    // lies between the two feet.
    void BuildLayers() const {
        if (upLayer) {
            CDPoly p;
            const CDPoly& layer = Line(CPrmDam::LINE_UPLAYER);
            p.AddPoly(&Line(CPrmDam::LINE_UPSLOPE));
            p.AddPoly(&layer);
            // The closing edge runs from the layer's foot to the slope's foot, so Fm is tested
            // between their x values.
            AddFmBetween(p, layer.GetEndPoint().x, Line(CPrmDam::LINE_UPSLOPE).GetStartPoint().x);
            AddBlock(p, kTeitaiLeft);
        }
        if (downLayer) {
            CDPoly p;
            const CDPoly& layer = Line(CPrmDam::LINE_DOWNLAYER);
            p.AddPoly(&Line(CPrmDam::LINE_DOWNSLOPE));
            if (blocks) p.AddPoly(&Line(CPrmDam::LINE_BLOCKREAR));
            // The ring's current end is the slope's foot, or the block rear's foot when blocks are
            // present. The layer line is then appended reversed, climbing back to the crest.
            AddFmBetween(p, layer.GetEndPoint().x, p.GetEndPoint().x);
            p.AddPoly(&layer, true);
            AddBlock(p, kTeitaiRight);
        }
    }

    // Both blocks use block-line points 0 to 2 and its end point. They share the edge from T2 to
    // the backfill foot, so the two outlines meet without a gap. Each bottom edge gets Fm when Fm
    // falls under it.
    void BuildFacingBlocks() const {
        if (!blocks) return;
        const CDPoly& blockLine = Line(CPrmDam::LINE_BLOCK);
        const CDPoly& rear = Line(CPrmDam::LINE_BLOCKREAR);
        const CDPoly& fill = Line(CPrmDam::LINE_BACKFILL);
        const CDPoint T = blockLine.GetPoint(0);
        const CDPoint T2 = blockLine.GetPoint(1);
        const CDPoint fillFoot = fill.GetEndPoint();
        const CDPoint rearFoot = rear.GetEndPoint();
        CDPoly b0;
        b0.AddNew(T);
        b0.AddNew(T2);
        b0.AddNew(fillFoot);
        AddFmBetween(b0, fillFoot.x, rearFoot.x);
        b0.AddNew(rearFoot);
        AddBlock(b0, kBlock0);
        CDPoly b1;
        const CDPoint toe = blockLine.GetEndPoint();
        b1.AddNew(T2);
        b1.AddNew(blockLine.GetPoint(2));
        b1.AddNew(toe);
        AddFmBetween(b1, fillFoot.x, toe.x);
        b1.AddNew(fillFoot);
        AddBlock(b1, kBlock1);
    }

    // Foundation line 1 with every foot of the body inserted.
    CDPoly KeyLine(bool zoneType) const {
        CDPoly K;
        K.AddPoly(&F);
        auto addEnd = [&K](const CDPoly& line) {
            if (line.GetSize() > 0) K.AddNew(line.GetEndPoint());
        };
        // The upstream slope starts at its foot. Every other line given to addEnd ends at its
        // foot.
        if (Line(CPrmDam::LINE_UPSLOPE).GetSize() > 0) K.AddNew(Line(CPrmDam::LINE_UPSLOPE).GetStartPoint());
        if (upLayer) addEnd(Line(CPrmDam::LINE_UPLAYER));
        if (downLayer) addEnd(Line(CPrmDam::LINE_DOWNLAYER));
        if (blocks) {
            addEnd(Line(CPrmDam::LINE_BLOCKREAR));
            addEnd(Line(CPrmDam::LINE_BACKFILL));
            addEnd(Line(CPrmDam::LINE_BLOCK));
        } else {
            addEnd(Line(CPrmDam::LINE_DOWNSLOPE));
        }
        if (zoneType) {
            const CDPoly& zone = Line(CPrmDam::LINE_ZONE);
            const int n = zone.GetSize();
            if (n > 2) K.AddNew(zone.GetPoint(2));
            if (n > 5) K.AddNew(zone.GetPoint(5));
            if (n >= 2) K.AddNew(zone.GetPoint(n - 2));
        }
        // Sorting puts each added foot between the foundation vertices it lies between.
        // DeleteSamePoint then drops any foot that coincides with an existing vertex.
        K.SortArrayX(true);
        K.DeleteSamePoint(1e-9);
        K.SetAllFlag(0);
        return K;
    }

    // Stratum lines run left to right, so the ring goes down at the right edge and back along the
    // bottom.
    void AddBottomCorners(CDPoly& poly) const {
        poly.AddNew(rightX, bottom);
        poly.AddNew(leftX, bottom);
    }

    // The lower boundary of a stratum: the next foundation line backwards or the section's bottom.
    void AddLowerBoundary(CDPoly& poly, const CDPoly* below) const {
        if (below != nullptr)
            poly.AddPoly(below, true);
        else
            AddBottomCorners(poly);
    }

    // Stratum 1 takes K as its top, so its edges match the body blocks. Strata 2 and 3 follow
    // their own foundation lines.
    void BuildUniformFoundation(const CDPoly& K) const {
        CDPoly d1;
        d1.AddPoly(&K);
        AddLowerBoundary(d1, F2);
        AddBlock(d1, kDodai1);
        BuildStratum2And3();
    }

    void BuildStratum2And3() const {
        if (F2 != nullptr) {
            CDPoly d2;
            d2.AddPoly(F2);
            AddLowerBoundary(d2, F3);
            AddBlock(d2, kDodai2);
        }
        if (F3 != nullptr) {
            CDPoly d3;
            d3.AddPoly(F3);
            AddBottomCorners(d3);
            AddBlock(d3, kDodai3);
        }
    }

    // Points of K strictly before (x below) and after the given point.
    static void AddKeyBefore(CDPoly& poly, const CDPoly& K, const CDPoint& p) {
        for (int i = 0; i < K.GetSize(); ++i) {
            const CDPoint k = K.GetPoint(i);
            if (k == p || k.x >= p.x) break;
            poly.AddNew(k);
        }
    }
    // Unlike AddKeyBefore, this scans all of K. For the same K and p.x=5, it adds only the point
    // at 8.
    static void AddKeyAfter(CDPoly& poly, const CDPoly& K, const CDPoint& p) {
        for (int i = 0; i < K.GetSize(); ++i) {
            const CDPoint k = K.GetPoint(i);
            if (k.x > p.x && k != p) poly.AddNew(k);
        }
    }
};

// Crossings of the trench with a foundation line, upstream first.
std::vector<CDPoint> TrenchCrossings(const CDPoly& trench, const CDPoly* line) {
    std::vector<CDPoint> result;
    // With no foundation line or no trench segment the result is empty. Callers count on this, so
    // a null line never counts as crossed.
    if (line == nullptr || trench.GetSize() < 2) return result;
    CDPoly hits;
    CrossPointAry(&trench, line, &hits, 0);
    for (int i = 0; i < hits.GetSize(); ++i)
        result.push_back(hits.GetPoint(i));
    // Ordered by x, so front() is the upstream crossing and back() the downstream one.
    std::sort(result.begin(), result.end(), [](const CDPoint& a, const CDPoint& b) { return a.x < b.x; });
    // The same crossing found on two segments counts once.
    std::vector<CDPoint> unique;
    for (const CDPoint& p : result)
        if (unique.empty() || unique.back().Dist(p) >= 1e-9) unique.push_back(p);
    return unique;
}

}  // namespace

// Slope and center bodies share one construction; only the zone points differ.
void CPrmDam::CreatePolygonSlope(CPrmGround* ground, CPrmGrid* grid, CDanmenTikei* terrain) {
    CommonPolygonSlopeCenter(ground, grid, terrain);
}

void CPrmDam::CreatePolygonCenter(CPrmGround* ground, CPrmGrid* grid, CDanmenTikei* terrain) {
    CommonPolygonSlopeCenter(ground, grid, terrain);
}

namespace {

// Face-block bodies pass layerType false, so layers never take part there. Fm is set only for a
// three-point foundation line, and otherwise stays undefined, which makes AddFmBetween a no-op.
void PrepareBuild(ZoneBuild& zb, const CPrmDam& dam, CPrmGround* ground, CPrmGrid* grid, bool layerType) {
    const CDPolyArray& lines = zb.terrain.m_foundationLines;
    if (lines.GetSize() > 1) zb.F2 = lines.GetAt(1);
    if (lines.GetSize() > 2) zb.F3 = lines.GetAt(2);
    if (zb.F.GetSize() == 3) zb.Fm = zb.F.GetPoint(1);
    zb.bottom = ground->GetBottomPosition(grid);
    zb.leftX = ground->m_dLeftX;
    zb.rightX = ground->m_dRightX;
    zb.upLayer = layerType && dam.m_Layer.bUp != 0 && dam.m_Line[CPrmDam::LINE_UPLAYER].GetSize() > 0;
    zb.downLayer = layerType && dam.m_Layer.bDown != 0 && dam.m_Line[CPrmDam::LINE_DOWNLAYER].GetSize() > 0;
    zb.blocks = dam.m_Block.bOn != 0 && dam.m_Line[CPrmDam::LINE_BLOCK].GetSize() >= 4;
}

}  // namespace

// Nothing is built without ground, terrain or at least one foundation line. The order is layers,
// main body, facing blocks and then foundation. The main ring runs up the upstream side and down
// the downstream side, and closes along the foundation with Fm inserted between the two feet.
void CPrmDam::CreatePolygonUniform(CPrmGround* ground, CPrmGrid* grid, CDanmenTikei* terrain) {
    if (ground == nullptr || terrain == nullptr || terrain->m_foundationLines.GetSize() == 0) return;
    ZoneBuild zb(*this, *terrain, *terrain->m_foundationLines.GetAt(0));
    PrepareBuild(zb, *this, ground, grid, true);

    zb.BuildLayers();
    CDPoly main;
    zb.AddUpstreamSide(main);
    zb.AddDownstreamSide(main);
    if (main.GetSize() > 0) zb.AddFmBetween(main, main.GetEndPoint().x, main.GetStartPoint().x);
    zb.AddBlock(main, kTeitaiMain);
    zb.BuildFacingBlocks();
    zb.BuildUniformFoundation(zb.KeyLine(false));
}

void CPrmDam::CreatePolygonFaceBlock(CPrmGround* ground, CPrmGrid* grid, CDanmenTikei* terrain) {
    if (ground == nullptr || terrain == nullptr || terrain->m_foundationLines.GetSize() == 0) return;
    ZoneBuild zb(*this, *terrain, *terrain->m_foundationLines.GetAt(0));
    // layerType is false, so the main body is bounded by the two slopes directly, continued by the
    // block rear when blocks are present.
    PrepareBuild(zb, *this, ground, grid, false);

    CDPoly main;
    main.AddPoly(&m_Line[LINE_UPSLOPE]);
    main.AddPoly(&m_Line[LINE_DOWNSLOPE]);
    if (zb.blocks) main.AddPoly(&m_Line[LINE_BLOCKREAR]);
    if (main.GetSize() > 0) zb.AddFmBetween(main, main.GetEndPoint().x, main.GetStartPoint().x);
    zb.AddBlock(main, kTeitaiMain);
    zb.BuildFacingBlocks();
    zb.BuildUniformFoundation(zb.KeyLine(false));
}

// The cut-off trench replaces the foundation soil it cuts through: a stratum that the trench passes
// right through is split into an upstream and a downstream part, each keeping its own soil and
// bounded by the cut pieces of its top and bottom lines and the trench side between them; the
// stratum in which the trench ends gets a notch the shape of the trench.
void CPrmDam::CommonPolygonSlopeCenter(CPrmGround* ground, CPrmGrid* grid, CDanmenTikei* terrain) {
    // The guards match CreatePolygonUniform, which the fallback below calls with the same
    // arguments.
    if (ground == nullptr || terrain == nullptr || terrain->m_foundationLines.GetSize() == 0) return;
    ZoneBuild zb(*this, *terrain, *terrain->m_foundationLines.GetAt(0));
    PrepareBuild(zb, *this, ground, grid, true);

    const CDPoly& zone = m_Line[LINE_ZONE];
    const int zn = zone.GetSize();
    // Zone points 0 to 5 are read by index and the loops walk down to index 5, so fewer than eight
    // points fall back. The fallback runs before BuildLayers here, so no layer block is emitted
    // twice.
    if (zn < 8) {
        // No complete zone: the body is cut as a uniform one.
        CreatePolygonUniform(ground, grid, terrain);
        return;
    }
    const CDPoint P1 = zone.GetPoint(0);
    const CDPoint P2 = zone.GetPoint(1);
    const CDPoint X1 = zone.GetPoint(2);
    const CDPoint P3 = zone.GetPoint(3);
    const CDPoint P4 = zone.GetPoint(4);
    const CDPoint X2 = zone.GetPoint(5);

    zb.BuildLayers();
    // When HD is zero, the fill on each side of the zone becomes its own block. Otherwise one main
    // ring wraps around the zone's outer points P1 and P2 and both zone sides.
    if (m_Zone.HD == 0) {
        CDPoly main;
        zb.AddUpstreamSide(main);
        const CDPoint start = main.GetStartPoint();
        // This walks the zone from its last point back to X2 at index 5, down the zone's upstream
        // boundary to the foundation.
        for (int i = zn - 1; i >= 5; --i)
            main.AddNew(zone.GetPoint(i));
        zb.AddFmBetween(main, X2.x, start.x);
        zb.AddBlock(main, kTeitaiMain);

        CDPoly mainR;
        zb.AddDownstreamSide(mainR);
        // The downstream ring closes from the fill's foot to X1, so Fm is tested between those x
        // values before X1 and P2 are added.
        zb.AddFmBetween(mainR, mainR.GetEndPoint().x, X1.x);
        mainR.AddNew(X1);
        mainR.AddNew(P2);
        zb.AddBlock(mainR, kTeitaiMainR);
    } else {
        CDPoly main;
        zb.AddUpstreamSide(main);
        const CDPoint start = main.GetStartPoint();
        zb.AddDownstreamSide(main);
        zb.AddFmBetween(main, main.GetEndPoint().x, X1.x);
        main.AddNew(X1);
        main.AddNew(P2);
        main.AddNew(P1);
        for (int i = zn - 1; i >= 5; --i)
            main.AddNew(zone.GetPoint(i));
        zb.AddFmBetween(main, X2.x, start.x);
        zb.AddBlock(main, kTeitaiMain);
    }
    {
        CDPoly cut;
        // The whole zone line becomes one block, closed back to its first point by AddBlock.
        cut.AddPoly(&zone);
        zb.AddBlock(cut, kCutWater);
    }
    zb.BuildFacingBlocks();

    // The trench, from its upstream top down and across to its downstream top.
    CDPoly trench;
    trench.AddNew(X2);
    trench.AddNew(P4);
    trench.AddNew(P3);
    trench.AddNew(X1);
    // K includes X1 and X2, so AddKeyBefore and AddKeyAfter cut the stratum-1 top exactly at the
    // trench's two upper ends.
    const CDPoly K = zb.KeyLine(true);
    const std::vector<CDPoint> c2 = TrenchCrossings(trench, zb.F2);
    const std::vector<CDPoint> c3 = TrenchCrossings(trench, zb.F3);
    const bool through1 = c2.size() >= 2;
    const bool through2 = through1 && c3.size() >= 2;

    // Stratum 1.
    if (through1) {
        CDPoly d1;
        ZoneBuild::AddKeyBefore(d1, K, X2);
        d1.AddNew(X2);
        DamAppendPiece(trench, X2, c2.front(), d1);
        DamAppendPiece(*zb.F2, c2.front(), zb.F2->GetStartPoint(), d1);
        zb.AddBlock(d1, kDodai1);
        CDPoly d1r;
        d1r.AddNew(X1);
        ZoneBuild::AddKeyAfter(d1r, K, X1);
        DamAppendPiece(*zb.F2, zb.F2->GetEndPoint(), c2.back(), d1r);
        DamAppendPiece(trench, c2.back(), X1, d1r);
        zb.AddBlock(d1r, kDodai1R);
    } else {
        CDPoly d1;
        ZoneBuild::AddKeyBefore(d1, K, X2);
        // The trench ends inside stratum 1, so its whole outline is spliced into the top between
        // X2 and X1 as a notch.
        d1.AddPoly(&trench);
        ZoneBuild::AddKeyAfter(d1, K, X1);
        zb.AddLowerBoundary(d1, zb.F2);
        zb.AddBlock(d1, kDodai1);
    }

    // Stratum 2.
    if (zb.F2 != nullptr) {
        const CDPoly& F2 = *zb.F2;
        if (!through1) {
            CDPoly d2;
            d2.AddPoly(&F2);
            zb.AddLowerBoundary(d2, zb.F3);
            zb.AddBlock(d2, kDodai2);
        } else if (!through2) {
            CDPoly d2;
            DamAppendPiece(F2, F2.GetStartPoint(), c2.front(), d2);
            DamAppendPiece(trench, c2.front(), c2.back(), d2);
            DamAppendPiece(F2, c2.back(), F2.GetEndPoint(), d2);
            zb.AddLowerBoundary(d2, zb.F3);
            zb.AddBlock(d2, kDodai2);
        } else {
            const CDPoly& F3 = *zb.F3;
            CDPoly d2;
            DamAppendPiece(F2, F2.GetStartPoint(), c2.front(), d2);
            DamAppendPiece(trench, c2.front(), c3.front(), d2);
            DamAppendPiece(F3, c3.front(), F3.GetStartPoint(), d2);
            zb.AddBlock(d2, kDodai2);
            CDPoly d2r;
            DamAppendPiece(trench, c2.back(), c3.back(), d2r);
            DamAppendPiece(F3, c3.back(), F3.GetEndPoint(), d2r);
            DamAppendPiece(F2, F2.GetEndPoint(), c2.back(), d2r);
            zb.AddBlock(d2r, kDodai2R);
        }
    }

    // Stratum 3.
    if (zb.F3 != nullptr) {
        const CDPoly& F3 = *zb.F3;
        CDPoly d3;
        if (through2) {
            DamAppendPiece(F3, F3.GetStartPoint(), c3.front(), d3);
            DamAppendPiece(trench, c3.front(), c3.back(), d3);
            DamAppendPiece(F3, c3.back(), F3.GetEndPoint(), d3);
        } else {
            d3.AddPoly(&F3);
        }
        zb.AddBottomCorners(d3);
        zb.AddBlock(d3, kDodai3);
    }
}
