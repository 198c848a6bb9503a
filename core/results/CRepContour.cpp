/*
 * Keeps contour pieces in a list that owns them; Add and AddCopy return the stored piece, and
 * TakeAll hands ownership from one list to another without copying pieces.
 */
#include "core/results/CRepContour.h"

#include "platform/IndexError.h"

CRepContour* CRepContourArray::GetAt(int i) const {
    return CheckedAt(m_contours, i).get();
}

CRepContour* CRepContourArray::Add(std::unique_ptr<CRepContour> contour) {
    m_contours.push_back(std::move(contour));
    return m_contours.back().get();
}

void CRepContour::Copy(const CRepContour* other) {
    // Copying from null or from itself changes nothing.
    if (other == nullptr || other == this) return;
    CDPoly::Copy(other, true);
    closed = other->closed;
    colour = other->colour;
    level = other->level;
}

CRepContour* CRepContourArray::AddCopy(const CRepContour& contour) {
    return Add(std::make_unique<CRepContour>(contour));
}

void CRepContourArray::TakeAll(CRepContourArray& other) {
    if (&other == this) return;
    for (auto& contour : other.m_contours)
        m_contours.push_back(std::move(contour));
    // The moved-out slots of other are null pointers, so they are dropped rather than left behind.
    other.m_contours.clear();
}
