// The drawing of the contour pieces of one pattern and state.
#include "core/geometry/CViewInfo.h"
#include "core/results/CRepContour.h"

void CRepContourArray::Draw(CViewInfo* view) const {
    if (view == nullptr || view->m_pDC == nullptr) return;
    CDrawDevice* dc = view->m_pDC;
    for (const auto& piece : m_contours) {
        const CPen old = dc->SelectObject(CPen(PS_SOLID, 1, piece->colour));
        view->PolyLine(piece.get(), piece->closed == 1 ? piece->colour : COLOR_NONE);
        dc->SelectObject(old);
    }
}
