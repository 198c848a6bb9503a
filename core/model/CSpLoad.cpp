/*
 * Stores, loads, copies, compares and draws one section load, which is a stretch of the ground
 * line together with its load record. Store and Load branch on the same version thresholds so that
 * they read and write the same layout. From version 25 the whole record follows the line. From 12
 * to 24 only the normal and seismic switches follow it, and before 12 the line is stored alone.
 * Draw raises a copy of the line by d and drops ticks from it back down to the ground.
 */
#include "core/model/CSpLoad.h"

#include <cmath>

#include "core/geometry/CViewInfo.h"
#include "platform/Archive.h"

namespace {
constexpr int VERSION_STATE_FLAGS = 12;  // the two state switches alone, up to 24
constexpr int VERSION_LOAD_RECORD = 25;  // the whole load record
}  // namespace

void CSpLoad::Init() {
    m_line.Init();
    m_load.Init();
}

void CSpLoad::Store(CArchive& ar, int version) const {
    m_line.Store(ar);
    if (version >= VERSION_LOAD_RECORD) {
        m_load.Store(ar, version);
    } else if (version >= VERSION_STATE_FLAGS) {
        ar << m_load.normal << m_load.seismic;
    }
}

void CSpLoad::Load(CArchive& ar, int version) {
    Init();
    m_line.Load(ar);
    if (version >= VERSION_LOAD_RECORD) {
        m_load.Load(ar, version);
    } else if (version >= VERSION_STATE_FLAGS) {
        ar >> m_load.normal >> m_load.seismic;
    }
}

void CSpLoad::Copy(const CSpLoad* other) {
    if (other == nullptr || other == this) return;
    Init();
    m_line.Copy(&other->m_line, true);
    m_load = other->m_load;
}

bool CSpLoad::IsSame(const CSpLoad* other) const {
    return other != nullptr && m_line.IsSame(&other->m_line, true) && m_load.IsSame(other->m_load);
}

void CSpLoad::Draw(CViewInfo* view) const {
    if (view == nullptr || view->m_pDC == nullptr) return;
    if (m_line.GetSize() == 0 || !m_line.IsValid()) return;
    CDrawDevice* dc = view->m_pDC;
    const double d = 2.5 * view->Get1mmRP();
    // A view without extent gives no length to raise the symbol by.
    if (!std::isfinite(d) || !(d > 0)) return;
    // SelectObject hands back the previous pen, which is put back once the drawing is done.
    const CPen oldPen = dc->SelectObject(CPen(PS_SOLID, 1, RGB(0, 192, 0)));

    // The ticks read their heights from this raised copy, so each one runs from the symbol line
    // down to the ground.
    CDPoly raised(m_line);
    raised.Move(0, d);
    view->PolyLine(&raised, COLOR_NONE);
    double xmin = 0;
    double xmax = 0;
    m_line.GetRangeX(xmin, xmax);
    auto tick = [&](double x) {
        const double y = raised.GetY(x);
        if (IsValidValue(y)) view->Line(x, y, x, y - d);
    };
    // There is one tick every d from xmin, stopping just short of xmax so that the tick at xmax is
    // not drawn twice. For example, with xmin 0, xmax 10 and d 2.5, the loop draws at 0, 2.5, 5
    // and 7.5, and the call after it draws at 10.
    for (double x = xmin; x <= xmax - 1e-9; x += d) {
        tick(x);
        if (x + d <= x) break;  // the step is lost in the magnitude of x
    }
    tick(xmax);

    dc->SelectObject(oldPen);
}
