#include "core/results/CRepContour.h"

#include "platform/IndexError.h"

CRepContour* CRepContourArray::GetAt(int i) const {
    return CheckedAt(m_contours, i).get();
}

CRepContour* CRepContourArray::Add(std::unique_ptr<CRepContour> contour) {
    m_contours.push_back(std::move(contour));
    return m_contours.back().get();
}
