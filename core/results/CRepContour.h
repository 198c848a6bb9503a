#pragma once
// One contour piece of a safety-factor level: an open line of two points, or a painted band as
// a closed polygon; and the owning list of the pieces of one pattern and state.
#include <memory>
#include <vector>

#include "core/geometry/CDPoly.h"
#include "platform/DrawDevice.h"

class CViewInfo;

class CRepContour : public CDPoly {
public:
    COLORREF colour = RGB(255, 255, 255);
    double level = UNDEF_VALUE;  // Fs of a line, or the lower level of a band

    CRepContour() = default;
    CRepContour(const CRepContour& other) : CDPoly() { Copy(&other); }
    CRepContour& operator=(const CRepContour& other) {
        Copy(&other);
        return *this;
    }
    // Vertices, closed flag, colour and level.
    void Copy(const CRepContour* other);
};

class CRepContourArray {
public:
    CRepContourArray() = default;
    CRepContourArray(const CRepContourArray&) = delete;
    CRepContourArray& operator=(const CRepContourArray&) = delete;

    void Init() { m_contours.clear(); }
    int GetSize() const { return static_cast<int>(m_contours.size()); }
    // Raises CIndexError outside the list.
    CRepContour* GetAt(int i) const;
    CRepContour* Add(std::unique_ptr<CRepContour> contour);
    // Appends a copy.
    CRepContour* AddCopy(const CRepContour& contour);
    // Moves every piece of other to the end of this list, in order; other is left empty.
    void TakeAll(CRepContourArray& other);
    // Bands filled with their colour, lines as open polylines, each with a pen of its colour.
    void Draw(CViewInfo* view) const;

private:
    std::vector<std::unique_ptr<CRepContour>> m_contours;
};
