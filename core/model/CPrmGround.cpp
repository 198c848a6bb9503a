/*
 * Keeps the foundation record of the simple terrain model and turns it into foundation lines of a
 * CDanmenTikei. CreateGround rebuilds the terrain's lines from the used rows and sets base y from
 * the first line. IsNotOverHang and IsNotGroundCross then check those lines, and DrawBasePoint
 * labels the base point on them. Load reads a whole record into a temporary and hands it to Copy,
 * which keeps this object's edit flag.
 */
#include "core/model/CPrmGround.h"

#include <algorithm>

#include "core/geometry/CDPoly.h"
#include "core/geometry/CViewInfo.h"
#include "core/geometry/Crossings.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmGrid.h"
#include "core/model/CReg.h"
#include "platform/Archive.h"

void CPrmGround::Init() {
    m_dBaseX = UNDEF_VALUE;
    m_dBaseY = UNDEF_VALUE;
    m_dLeftX = UNDEF_VALUE;
    m_dRightX = UNDEF_VALUE;
    m_nStrata = 0;
    for (GROUNDROW& row : m_Row)
        row = GROUNDROW();
}

// The field order must match Load, and all three rows are written whether they are used or not.
void CPrmGround::Store(CArchive& ar, int /*version*/) const {
    ar << m_dBaseX << m_dBaseY << m_dLeftX << m_dRightX;
    ar << static_cast<int32_t>(m_nStrata);
    for (const GROUNDROW& row : m_Row)
        ar << row.leftY << row.rightY << row.middleX << row.middleY;
}

// Reading into a fresh record means every field takes the archived value or the Init default,
// never the value this object held before.
void CPrmGround::Load(CArchive& ar, int /*version*/) {
    CPrmGround read;
    int32_t strata = 0;
    ar >> read.m_dBaseX >> read.m_dBaseY >> read.m_dLeftX >> read.m_dRightX;
    ar >> strata;
    read.m_nStrata = strata;
    for (GROUNDROW& row : read.m_Row)
        ar >> row.leftY >> row.rightY >> row.middleX >> row.middleY;
    Copy(&read);
}

void CPrmGround::Copy(const CPrmGround* other) {
    if (other == nullptr || other == this) return;
    // The whole-object assignment would overwrite the edit flag, so the flag is saved first and
    // put back afterwards.
    const bool modify = m_bModify;
    *this = *other;
    m_bModify = modify;
}

bool CPrmGround::IsSame(const CPrmGround* other) const {
    if (other == nullptr) return false;
    if (m_dBaseX != other->m_dBaseX || m_dBaseY != other->m_dBaseY || m_dLeftX != other->m_dLeftX ||
        m_dRightX != other->m_dRightX || m_nStrata != other->m_nStrata) {
        return false;
    }
    for (int i = 0; i < ROW_COUNT; ++i) {
        const GROUNDROW& a = m_Row[i];
        const GROUNDROW& b = other->m_Row[i];
        if (a.leftY != b.leftY || a.rightY != b.rightY || a.middleX != b.middleX || a.middleY != b.middleY) {
            return false;
        }
    }
    return true;
}

int CPrmGround::GetUsedRowCount() const {
    // Example: a strata count of 5 gives 3 and a count of -1 gives 1, so callers can index m_Row
    // even before IsValid has rejected the count.
    return std::clamp(m_nStrata, 0, ROW_COUNT - 1) + 1;
}

bool CPrmGround::IsValid() const {
    if (m_dBaseX == UNDEF_VALUE || m_dBaseY == UNDEF_VALUE || m_dLeftX == UNDEF_VALUE ||
        m_dRightX == UNDEF_VALUE) {
        return false;
    }
    // This is checked before the loop because GetUsedRowCount would otherwise clamp a bad count
    // into range.
    if (m_nStrata < 0 || m_nStrata >= ROW_COUNT) return false;
    // Only the end elevations are required; a row's break point may stay undefined.
    for (int i = 0; i < GetUsedRowCount(); ++i) {
        if (m_Row[i].leftY == UNDEF_VALUE || m_Row[i].rightY == UNDEF_VALUE) return false;
    }
    return true;
}

double CPrmGround::GetBottomPosition(const CPrmGrid* grid) const {
    double bottom = UNDEF_VALUE;
    // Undefined values are skipped, so the result stays UNDEF_VALUE when the grid is null and no
    // used row has a defined elevation. Example: a grid ymin of -5 with row elevations 2, 0 and 1
    // gives -5.
    auto take = [&bottom](double y) {
        if (y == UNDEF_VALUE) return;
        if (bottom == UNDEF_VALUE || y < bottom) bottom = y;
    };
    if (grid != nullptr) take(grid->m_dYmin);
    for (int i = 0; i < GetUsedRowCount(); ++i) {
        take(m_Row[i].leftY);
        take(m_Row[i].rightY);
        take(m_Row[i].middleY);
    }
    return bottom;
}

bool CPrmGround::CreateGround(CDanmenTikei* terrain) {
    // Base y is cleared first so that every failing return leaves it undefined.
    m_dBaseY = UNDEF_VALUE;
    if (terrain == nullptr) return false;
    CDPolyArray& lines = terrain->m_foundationLines;
    // The terrain's lines are emptied before the extent check, so an incomplete extent leaves the
    // terrain with no lines at all.
    lines.Init();
    if (m_dLeftX == UNDEF_VALUE || m_dRightX == UNDEF_VALUE || m_dBaseX == UNDEF_VALUE) return false;

    for (int i = 0; i < GetUsedRowCount(); ++i) {
        const GROUNDROW& row = m_Row[i];
        // The points go left end, break point, right end; a point failing CDPoint::IsValid is left
        // out, so a row without a break point gives a two-point line.
        const CDPoint points[3] = {CDPoint(m_dLeftX, row.leftY), CDPoint(row.middleX, row.middleY),
                                   CDPoint(m_dRightX, row.rightY)};
        CDPoly line;
        for (const CDPoint& p : points) {
            if (p.IsValid()) line.AddNew(p);
        }
        // A row with no usable point adds no line, so line indices need not match row indices.
        if (line.GetSize() > 0) lines.AddNew(&line);
    }
    if (lines.GetSize() == 0) return false;
    // A base point on or outside the ends leaves base y undefined, which validation reports.
    if (m_dBaseX - m_dLeftX > 1e-13 && m_dRightX - m_dBaseX > 1e-13)
        m_dBaseY = lines.GetAt(0)->GetY(m_dBaseX);
    return true;
}

bool CPrmGround::IsNotOverHang(const CDanmenTikei* terrain) const {
    if (terrain == nullptr) return true;
    const CDPolyArray& lines = terrain->m_foundationLines;
    for (int i = 0; i < lines.GetSize(); ++i) {
        CDPoly line(*lines.GetAt(i));
        // A line is turned only when its start lies more than 1e-13 to the right of its end; the
        // turn is done on a copy, so the terrain's line is untouched.
        if (line.GetSize() > 1 && line.GetStartPoint().x - line.GetEndPoint().x > 1e-13) line.Reverse();
        for (int j = 0; j + 1 < line.GetSize(); ++j) {
            // The negated test also fails on a NaN x. Example: x values 0, 5 and 5.00005 fail on
            // the second step, which is only 0.00005.
            if (!(line.GetPoint(j + 1).x - line.GetPoint(j).x >= 0.0001)) return false;
        }
    }
    return true;
}

bool CPrmGround::IsNotGroundCross(const CDanmenTikei* terrain) const {
    if (terrain == nullptr) return true;
    const CDPolyArray& lines = terrain->m_foundationLines;
    for (int i = 0; i < lines.GetSize(); ++i) {
        CDPoly crossings;
        // Any crossing that CrossPointSelf reports on a single line fails the check.
        CrossPointSelf(lines.GetAt(i), &crossings);
        if (crossings.GetSize() > 0) return false;
    }
    for (int j = 0; j < lines.GetSize(); ++j) {
        const CDPoly* a = lines.GetAt(j);
        for (int k = j + 1; k < lines.GetSize(); ++k) {
            CDPoly crossings;
            // Each pair of lines is tested once, with line j coming before line k.
            CrossPointAry(a, lines.GetAt(k), &crossings, 0.0);
            // Strata that share an end elevation meet there without crossing.
            crossings.DeleteSamePoint(a->GetStartPoint(), 0.0);
            crossings.DeleteSamePoint(a->GetEndPoint(), 0.0);
            if (crossings.GetSize() > 0) return false;
        }
    }
    return true;
}

void CPrmGround::DrawBasePoint(CViewInfo* view, CDanmenTikei* terrain, CReg* reg) {
    // Nothing is drawn without a device, terrain and settings, a defined base point, at least one
    // foundation line, and section drawing switched on.
    if (view == nullptr || view->m_pDC == nullptr || terrain == nullptr || reg == nullptr) return;
    if (m_dBaseX == UNDEF_VALUE || m_dBaseY == UNDEF_VALUE) return;
    if (terrain->m_foundationLines.GetSize() == 0 || reg->m_RefDraw.m_nDrawDanmen == 0) return;
    CDrawDevice* dc = view->m_pDC;

    // The label height is 1.25 times the configured font size, converted from points to
    // millimetres.
    const double size = view->PTtoMM(reg->m_RefDraw.m_nFontSize) * 1.25;
    CFont font;
    view->StandardFont(font, size, 0, true, FW_NORMAL);
    const CPen oldPen = dc->SelectObject(CPen(PS_SOLID, 1, RGB(192, 192, 192)));
    const CFont oldFont = dc->SelectObject(font);
    // With right-top alignment, the text's upper right corner sits at the computed point.
    const unsigned oldAlign = dc->SetTextAlign(TA_RIGHT | TA_TOP);

    // Below a base point that stands above the ground's left end the label goes halfway down.
    const CDPoint start = terrain->m_foundationLines.GetAt(0)->GetStartPoint();
    double d = 2.0 * view->Get1mmRP();
    // Example: a base y of 10 over a left end at y 6 gives d = 2, so the label corner sits at
    // (base x − 1, 8). Otherwise d is twice Get1mmRP.
    if (IsValidValue(start.y) && start.y < m_dBaseY) d = (m_dBaseY - start.y) * 0.5;
    const CPoint p = view->RPtoLP(m_dBaseX - d * 0.5, m_dBaseY - d);
    dc->TextOut(p.x, p.y, L"基準点");

    // The alignment, font and pen are restored in reverse order of selection, which returns the
    // device to its earlier settings.
    dc->SetTextAlign(oldAlign);
    dc->SelectObject(oldFont);
    dc->SelectObject(oldPen);
}
