// Building the simple model's section: ground, body lines, strata lines, ground line and blocks.
#include "core/embankment/CPrmDam.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmGrid.h"
#include "core/model/CPrmGround.h"
#include "core/model/CSpBlock.h"
#include "core/model/CSpStratum.h"

namespace {

const wchar_t* const kMsgNoBasePoint = L"堤体の基準点が定義されていません。";
const wchar_t* const kMsgTrenchBelowBottom = L"遮水性ゾーンが地盤の下端より深くなっています。";

}  // namespace

// Builds the section in a fixed order: the ground, then the body lines, then the strata, and
// finally the blocks. The result is COMPLETE when the body was built and the calculation
// parameters are valid. It is PARTIAL when only one of the two holds, and FAILED when neither
// does.
int CPrmDam::CreateDanmen(CPrmGround* ground, CPrmGrid* grid, CDanmenTikei* terrain) {
    if (ground == nullptr || terrain == nullptr) return DANMEN_NO_GROUND;
    terrain->Init();
    // This flag is cleared on every rebuild so that no zone state carries over from an earlier
    // section.
    m_nZoneClosed = 0;
    if (!ground->CreateGround(terrain)) return DANMEN_NO_GROUND;

    bool ok = CreateTeitai(ground, terrain);
    const bool complete = IsCalcParameterValid();
    // The foundation blocks end at the section's bottom; a cut-off trench reaching below it
    // would fold the stratum it is dug into over itself.
    if (ok && (m_nType == TYPE_SLOPE || m_nType == TYPE_CENTER)) {
        double lo = UNDEF_VALUE, hi = UNDEF_VALUE;
        m_Line[LINE_ZONE].GetRangeY(lo, hi);
        // The 1e-9 tolerance also rejects a trench whose lowest point only touches the bottom. For
        // example, with the bottom at 0.0, a trench whose lowest y is 0.0 fails.
        if (IsValidValue(lo) && lo < ground->GetBottomPosition(grid) + 1e-9) {
            SetError(kMsgTrenchBelowBottom);
            ok = false;
        }
    }
    int result = DANMEN_FAILED;
    if (ok && complete)
        result = DANMEN_COMPLETE;
    else if (ok || complete)
        result = DANMEN_PARTIAL;

    // Body lines are added to the strata first and foundation lines after them, always with empty
    // names. This happens for every result, FAILED included.
    for (int i = 0; i < terrain->m_bodyLines.GetSize(); ++i)
        terrain->m_strata.AddNew(terrain->m_bodyLines.GetAt(i), L"");
    for (int i = 0; i < terrain->m_foundationLines.GetSize(); ++i)
        terrain->m_strata.AddNew(terrain->m_foundationLines.GetAt(i), L"");

    if (result == DANMEN_COMPLETE) {
        CreatePolygon(ground, grid, terrain);
    } else if ((!IsValidValue(ground->m_dBaseX) || !IsValidValue(ground->m_dBaseY)) &&
               terrain->m_foundationLines.GetSize() > 0) {
        SetError(kMsgNoBasePoint);
    }

    // Vertices are rounded to 0.001 on the ground line, on each block outline and on the body
    // lines below LINE_SHEET.
    terrain->m_groundLine.SetVertexRound(0.001);
    for (int i = 0; i < terrain->m_blocks.GetSize(); ++i)
        terrain->m_blocks.GetAt(i)->m_outline.SetVertexRound(0.001);
    for (int i = 0; i < LINE_SHEET; ++i)
        m_Line[i].SetVertexRound(0.001);
    return result;
}

bool CPrmDam::CreateTeitai(CPrmGround* ground, CDanmenTikei* terrain) {
    // At least one foundation line is required. The dummy line and the calculation lengths are
    // reset before the type-specific builder runs, and an unknown type returns false.
    if (ground == nullptr || terrain == nullptr || terrain->m_foundationLines.GetSize() == 0) return false;
    ResetDummyLine();
    ResetCalcLength();
    switch (m_nType) {
        case TYPE_UNIFORM:
            return CreateTeitaiUniform(ground, terrain);
        case TYPE_SLOPE:
            return CreateTeitaiSlope(ground, terrain);
        case TYPE_CENTER:
            return CreateTeitaiCenter(ground, terrain);
        case TYPE_FACEBLOCK:
            return CreateTeitaiFaceBlock(ground, terrain);
        default:
            return false;
    }
}

void CPrmDam::CreatePolygon(CPrmGround* ground, CPrmGrid* grid, CDanmenTikei* terrain) {
    if (ground == nullptr || terrain == nullptr) return;
    if (terrain->m_foundationLines.GetSize() == 0 || terrain->m_bodyLines.GetSize() == 0) return;
    // Only the first foundation line and the first body line shape the ground line.
    const CDPoly& F = *terrain->m_foundationLines.GetAt(0);
    const CDPoly& O = *terrain->m_bodyLines.GetAt(0);

    // On which side of the body the ground's middle point lies; under the body it is dropped.
    enum { UNDER, LEFT, RIGHT } side = UNDER;
    CDPoint middle;
    // The middle point is F's second vertex. Sorting it by x with the four end points classifies
    // it. For example, with F's ends at x 0 and 40, O's ends at x 10 and 30 and the middle at x 5,
    // it lands at index 1 and is LEFT. At x 20 it lands at index 2 and stays UNDER. If any points
    // coincide, fewer than 5 remain and it also stays UNDER.
    if (F.GetSize() >= 3 && O.GetSize() > 0) {
        middle = F.GetPoint(1);
        CDPoly order;
        order.AddNew(F.GetStartPoint());
        order.AddNew(F.GetEndPoint());
        order.AddNew(O.GetStartPoint());
        order.AddNew(O.GetEndPoint());
        order.AddNew(middle);
        order.SortArrayX(true);
        order.DeleteSamePoint(1e-9);
        if (order.GetSize() == 5) {
            if (middle.Dist(order.GetPoint(1)) < 1e-5) side = LEFT;
            if (middle.Dist(order.GetPoint(3)) < 1e-5) side = RIGHT;
        }
    }
    // The ground line runs from F's start, through the optional middle, along the whole body, and
    // on to F's end. All of its flags are then cleared.
    CDPoly& groundLine = terrain->m_groundLine;
    groundLine.Init();
    if (F.GetSize() > 0) groundLine.AddNew(F.GetStartPoint());
    if (side == LEFT) groundLine.AddNew(middle);
    groundLine.AddPoly(&O);
    if (side == RIGHT) groundLine.AddNew(middle);
    if (F.GetSize() > 0) groundLine.AddNew(F.GetEndPoint());
    groundLine.SetAllFlag(0);

    // The blocks are emptied before the builder runs. SLOPE and CENTER share a single builder.
    terrain->m_blocks.Init();
    switch (m_nType) {
        case TYPE_UNIFORM:
            CreatePolygonUniform(ground, grid, terrain);
            break;
        case TYPE_SLOPE:
        case TYPE_CENTER:
            CommonPolygonSlopeCenter(ground, grid, terrain);
            break;
        case TYPE_FACEBLOCK:
            CreatePolygonFaceBlock(ground, grid, terrain);
            break;
        default:
            break;
    }
}

void CPrmDam::SetSampleGround(CPrmGround* ground) {
    ground->Init();
    // The sample has no strata and spans x 0 to 40, with the surface falling from 5.0 to 4.5.
    ground->m_dBaseX = 2.5;
    ground->m_dLeftX = 0.0;
    ground->m_dRightX = 40.0;
    ground->m_nStrata = 0;
    ground->m_Row[0].leftY = 5.0;
    ground->m_Row[0].rightY = 4.5;
}

void CPrmDam::SetSampleGrid(CPrmGrid* grid) {
    grid->Init();
    grid->m_dXmin = 0;
    grid->m_dYmin = 0;
    grid->m_dXmax = 40;
    grid->m_dYmax = 16;
    // The sample grid covers 40 by 16 with a pitch of 10, and auto-adjust is off.
    grid->m_dGridPitchX = grid->m_dGridPitchY = 10;
    grid->m_dLabelPitchX = grid->m_dLabelPitchY = 10;
    grid->m_nAutoAdjust = 0;
    grid->m_dMarginY = 10;
    grid->m_nAxisMode = 1;
}

void CPrmDam::CreateSample(int type, int upLayer, int downLayer, CDanmenTikei* terrain) {
    m_nType = type;
    m_Layer.bUp = upLayer;
    m_Layer.bDown = downLayer;
    DAMBODY& b = m_Body;
    b.B = 5.0;
    b.N1 = 1.8;
    // nUpStage is not set here, so HF1 follows the stage already held in m_Body: 3.5 for 2,
    // otherwise 7.5.
    b.HF1 = b.nUpStage == 2 ? 3.5 : 7.5;
    b.HF2 = 4.0;
    b.WF = 1.5;
    b.N2 = 1.5;
    b.HB2 = 4.0;
    b.WB = 1.5;
    m_Layer.N3 = 1.5;
    m_Layer.TF1 = 1.0;
    m_Layer.TF3 = UNDEF_VALUE;
    m_Layer.N4 = 1.2;
    m_Layer.TB1 = 1.0;
    m_dT = 0.2;
    m_Block.N5 = 0.7;
    m_Block.N6 = 0.5;
    m_Block.Bk1 = 1.1;
    m_Block.Bk2 = 1.3;
    m_Block.Hk = 1.5;
    DAMZONE& z = m_Zone;
    z.HD = 1.5;
    z.Bd1 = 1.5;
    z.N9 = 0.5;
    z.N10 = 0.5;
    z.Hd2 = 1.2;
    // The CENTER sample uses a wider, steeper zone (BD 4.0, slopes 0.25) than the other types (BD
    // 3.5, slopes 1.3 and 1.0).
    if (type == TYPE_CENTER) {
        z.BD = 4.0;
        z.N7 = 0.25;
        z.N8 = 0.25;
        z.Bd4 = 4.5;
    } else {
        z.BD = 3.5;
        z.N7 = 1.3;
        z.N8 = 1.0;
        z.Bd4 = 3.5;
    }
    // The ground and grid are locals used only for this build. When terrain is null, only the
    // parameters are stored.
    CPrmGround ground;
    CPrmGrid grid;
    SetSampleGround(&ground);
    SetSampleGrid(&grid);
    if (terrain != nullptr) CreateDanmen(&ground, &grid, terrain);
}
