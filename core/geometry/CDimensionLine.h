#pragma once
// Dimension marks of the body drawings: a line between two ends with arrowheads and extension
// lines, and up to two texts, one on each side of the line. One list serves the view, paper
// figures, Word pictures and the CAD export.
#include <memory>
#include <string>
#include <vector>

#include "core/geometry/CDPoint.h"
#include "core/geometry/CDrawDevice.h"

class CViewInfo;

class CDimensionLine {
public:
    std::wstring m_strText1;     // on the left of the line's direction (+n side)
    std::wstring m_strText2;     // on the other side
    double m_dTextSize = 3.0;    // mm, character height of both texts
    double m_dTextDistance = 0;  // mm, from the base point across the line
    CDPoint m_ptBase;            // middle of the line, m
    double m_dLength = 0;        // m
    double m_dAngle = 0;         // radians, counter-clockwise from the x axis
    double m_dExt1Plus = 0;      // extension lines, m: first end +n / -n side
    double m_dExt1Minus = 0;
    double m_dExt2Plus = 0;  // second end +n / -n side
    double m_dExt2Minus = 0;
    double m_dArrow = 0;        // m, length of an arrowhead stroke; 0 draws none
    bool m_bDrawLine = true;    // line, extension lines and arrowheads
    bool m_bOuter = false;      // arrowheads outside the ends, pointing inward
    double m_dOuterLength = 0;  // m, leader lines of the outer style

    CDimensionLine() = default;
    void Init() { *this = CDimensionLine(); }
    void SetTextData(const std::wstring& text1, const std::wstring& text2, double size, double distance);
    void SetTextData(const CDPoint& base, double angle, const std::wstring& text1, const std::wstring& text2,
                     double size, double distance);
    void SetPositionData(const CDPoint& base, double length, double angle, double ext1Plus, double ext1Minus,
                         double ext2Plus, double ext2Minus, double arrow);
    void SetOuterDimension(double length) {
        m_bOuter = true;
        m_dOuterLength = length;
    }
    void SetDrawLine(bool draw) { m_bDrawLine = draw; }
    // Lines with the device's current pen, texts in its current text colour and background mode.
    void Draw(CViewInfo* view) const;
};

class CDimensionArray {
public:
    CDimensionArray() = default;
    CDimensionArray(const CDimensionArray&) = delete;
    CDimensionArray& operator=(const CDimensionArray&) = delete;

    void Init() { m_lines.clear(); }
    // Appends a copy; the caller keeps its own line.
    void AddNew(const CDimensionLine* line);
    int GetSize() const { return static_cast<int>(m_lines.size()); }
    // Raises CIndexError outside the list.
    CDimensionLine* GetAt(int i);
    const CDimensionLine* GetAt(int i) const;
    void Draw(CViewInfo* view, COLORREF lineColor, COLORREF textColor) const;

private:
    std::vector<std::unique_ptr<CDimensionLine>> m_lines;
};
