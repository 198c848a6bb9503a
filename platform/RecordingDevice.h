#pragma once
// A drawing device that draws nothing and records every call with its arguments, for tests of
// the model's drawing code.
#include <string>
#include <vector>

#include "platform/DrawDevice.h"

struct CDrawCall {
    std::string name;       // the device operation: "LineTo", "SelectPen", "TextOut", ...
    std::vector<int> args;  // its integer arguments in order (points as x, y pairs)
    std::wstring text;      // the text of TextOut and the face of SelectFont
};

class CRecordingDevice : public CDrawDevice {
public:
    // Pixels per inch that the mapping modes use.
    explicit CRecordingDevice(int dpi = 96) : m_dpi(dpi) {}

    std::vector<CDrawCall> calls;

    void Clear() { calls.clear(); }
    // The recorded calls of one operation, in order.
    std::vector<CDrawCall> Calls(const std::string& name) const;
    int Count(const std::string& name) const;
    // Straight segments drawn by LineTo (from the current position) and Polyline: x1, y1, x2, y2.
    std::vector<CRect> Segments() const;

    int GetDpiX() const override { return m_dpi; }
    int GetDpiY() const override { return m_dpi; }
    int SetMapMode(int mode) override;
    // Recorded with style, width and colour, then the dash lengths of a user-style pen.
    CPen SelectObject(const CPen& pen) override;
    CBrush SelectObject(const CBrush& brush) override;
    CFont SelectObject(const CFont& font) override;
    COLORREF SetTextColor(COLORREF c) override;
    COLORREF SetBkColor(COLORREF c) override;
    int SetBkMode(int mode) override;
    unsigned SetTextAlign(unsigned align) override;
    int SetArcDirection(int dir) override;
    int SetROP2(int rop) override;
    int SaveDC() override;
    bool RestoreDC(int level) override;
    CPoint MoveTo(int x, int y) override;
    bool LineTo(int x, int y) override;
    bool Polyline(const CPoint* points, int count) override;
    bool Polygon(const CPoint* points, int count) override;
    bool Rectangle(int left, int top, int right, int bottom) override;
    bool Ellipse(int left, int top, int right, int bottom) override;
    bool Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override;
    bool ArcTo(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override;
    // Recorded with x, y, the alignment, the font's escapement and height.
    bool TextOut(int x, int y, const std::wstring& text) override;
    // Half the font's width per character below U+0100, the full width above; the font's height.
    CSize GetTextExtent(const std::wstring& text) const override;

private:
    void Record(const std::string& name, std::vector<int> args, const std::wstring& text = L"");
    int m_dpi;
};
