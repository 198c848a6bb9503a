#pragma once
// The drawing device the model draws on: our stand-in for the Windows device context. The core
// only talks to this interface; the recording device (tests) and the QPainter device (screen,
// image, paper, PDF) implement it. Header only, so that platform code can derive from it.
//
// Conventions, as the model's drawing code expects them:
// - Coordinates are logical integers. MM_TEXT: one unit a device pixel, y down. MM_HIMETRIC:
//   0.01 mm, y up, the origin at the device's top left (visible y are negative).
// - Colours are COLORREF values 0x00BBGGRR.
// - Arc direction is as seen on the output: AD_COUNTERCLOCKWISE turns counter-clockwise on the
//   page whichever way the logical y axis runs.
// - A font's escapement (tenths of a degree) turns the base line from the logical x axis towards
//   logical -y: counter-clockwise on the page in MM_TEXT, clockwise in MM_HIMETRIC. The model's
//   texts are written for this (Word pictures use 360 - angle).
// - Text is never mirrored; the text alignment names the point of the text's box at (x, y).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using COLORREF = uint32_t;

constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(COLORREF c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
// "No colour": the settings file's smallest int.
inline constexpr COLORREF COLOR_NONE = 0x80000000u;

// Mapping modes.
inline constexpr int MM_TEXT = 1;
inline constexpr int MM_HIMETRIC = 3;
// Pen styles.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;
// A geometric pen with flat ends and the dash pattern of the pen (ExtCreatePen's user style).
inline constexpr int PS_USERSTYLE = 7;
// Brush styles.
inline constexpr int BS_SOLID = 0;
inline constexpr int BS_NULL = 1;
// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
// Text alignment (horizontal | vertical).
inline constexpr unsigned TA_LEFT = 0;
inline constexpr unsigned TA_RIGHT = 2;
inline constexpr unsigned TA_CENTER = 6;
inline constexpr unsigned TA_TOP = 0;
inline constexpr unsigned TA_BOTTOM = 8;
inline constexpr unsigned TA_BASELINE = 24;
// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
// Raster operations of the pen.
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_COPYPEN = 13;
// Arc directions.
inline constexpr int AD_COUNTERCLOCKWISE = 1;
inline constexpr int AD_CLOCKWISE = 2;
// Font attributes.
inline constexpr int FW_EXTRALIGHT = 200;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
inline constexpr int DEFAULT_CHARSET = 1;
inline constexpr int SHIFTJIS_CHARSET = 128;
inline constexpr int OUT_DEFAULT_PRECIS = 0;
inline constexpr int OUT_RASTER_PRECIS = 6;
inline constexpr int CLIP_DEFAULT_PRECIS = 0;
inline constexpr int CLIP_LH_ANGLES = 0x10;
inline constexpr int CLIP_TT_ALWAYS = 0x20;
inline constexpr int DEFAULT_QUALITY = 0;
inline constexpr int PROOF_QUALITY = 2;
inline constexpr int DEFAULT_PITCH = 0;
inline constexpr int FIXED_PITCH = 1;
inline constexpr int FF_DONTCARE = 0;
inline constexpr int FF_ROMAN = 0x10;

// Logical coordinates are kept within this range, so that the sum or difference of two of them
// still fits an int.
inline constexpr int LOGICAL_COORD_MAX = 0x3FFFFFFF;

// A real number to a logical coordinate: truncated toward zero and saturated; NaN gives 0.
inline int SaturateLogical(double v) {
    if (std::isnan(v)) return 0;
    if (v >= LOGICAL_COORD_MAX) return LOGICAL_COORD_MAX;
    if (v <= -LOGICAL_COORD_MAX) return -LOGICAL_COORD_MAX;
    return static_cast<int>(std::trunc(v));
}
// Saturated integer sum for logical coordinates.
inline int SaturateLogicalSum(long long v) {
    return static_cast<int>(std::clamp<long long>(v, -LOGICAL_COORD_MAX, LOGICAL_COORD_MAX));
}

struct CPoint {
    int x = 0;
    int y = 0;
    constexpr CPoint() = default;
    constexpr CPoint(int px, int py) : x(px), y(py) {}
    constexpr bool operator==(const CPoint&) const = default;
};

struct CSize {
    int cx = 0;
    int cy = 0;
    constexpr CSize() = default;
    constexpr CSize(int w, int h) : cx(w), cy(h) {}
    constexpr bool operator==(const CSize&) const = default;
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool operator==(const CRect&) const = default;
};

// A pen as the device draws with it: width in logical units, 0 for one device pixel. A user-style
// pen alternates dashes and gaps of the given logical lengths, starting with a dash.
struct CPen {
    static constexpr int MAX_DASHES = 4;

    int style = PS_SOLID;
    int width = 0;
    COLORREF color = RGB(0, 0, 0);
    int dashCount = 0;
    int dashes[MAX_DASHES] = {};
    constexpr CPen() = default;
    constexpr CPen(int s, int w, COLORREF c) : style(s), width(w), color(c) {}
    // A user-style pen; lengths beyond MAX_DASHES are dropped.
    constexpr CPen(int w, COLORREF c, std::initializer_list<int> pattern)
        : style(PS_USERSTYLE), width(w), color(c) {
        for (int v : pattern) {
            if (dashCount == MAX_DASHES) break;
            dashes[dashCount++] = v;
        }
    }
    constexpr bool operator==(const CPen&) const = default;
};

struct CBrush {
    int style = BS_SOLID;
    COLORREF color = RGB(255, 255, 255);
    constexpr CBrush() = default;
    constexpr explicit CBrush(COLORREF c) : style(BS_SOLID), color(c) {}
    constexpr CBrush(int s, COLORREF c) : style(s), color(c) {}
    constexpr bool operator==(const CBrush&) const = default;
};

// A font description (the fields of a logical font). height > 0 is the cell height, < 0 the
// character height, 0 the device default; width 0 keeps the face's own proportions.
struct CFont {
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charSet = DEFAULT_CHARSET;
    int outPrecision = OUT_DEFAULT_PRECIS;
    int clipPrecision = CLIP_DEFAULT_PRECIS;
    int quality = DEFAULT_QUALITY;
    int pitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    std::wstring face;

    bool CreateFont(int h, int w, int esc, int orient, int wt, bool it, bool ul, bool so, int cs, int op,
                    int cp, int q, int pf, const std::wstring& faceName) {
        height = h;
        width = w;
        escapement = esc;
        orientation = orient;
        weight = wt;
        italic = it;
        underline = ul;
        strikeOut = so;
        charSet = cs;
        outPrecision = op;
        clipPrecision = cp;
        quality = q;
        pitchAndFamily = pf;
        face = faceName;
        return true;
    }
    bool operator==(const CFont&) const = default;
};

class CDrawDevice {
public:
    virtual ~CDrawDevice() = default;

    // ---- mapping ----
    int GetMapMode() const { return m_state.mapMode; }
    virtual int SetMapMode(int mode) {
        int old = m_state.mapMode;
        if (mode == MM_TEXT || mode == MM_HIMETRIC) m_state.mapMode = mode;
        return old;
    }
    // Device pixels per inch.
    virtual int GetDpiX() const = 0;
    virtual int GetDpiY() const = 0;
    // Device pixels and logical units under the current mapping mode (results saturated).
    void DPtoLP(CPoint* points, int count) const {
        for (int i = 0; i < count; ++i) {
            if (m_state.mapMode == MM_HIMETRIC) {
                points[i].x = SaturateLogical(points[i].x * 2540.0 / std::max(1, GetDpiX()));
                points[i].y = SaturateLogical(-points[i].y * 2540.0 / std::max(1, GetDpiY()));
            }
        }
    }
    void LPtoDP(CPoint* points, int count) const {
        for (int i = 0; i < count; ++i) {
            if (m_state.mapMode == MM_HIMETRIC) {
                points[i].x = SaturateLogical(points[i].x * GetDpiX() / 2540.0);
                points[i].y = SaturateLogical(-points[i].y * GetDpiY() / 2540.0);
            }
        }
    }

    // ---- selected objects: each Select answers the object it replaces ----
    virtual CPen SelectObject(const CPen& pen) { return std::exchange(m_state.pen, pen); }
    virtual CBrush SelectObject(const CBrush& brush) { return std::exchange(m_state.brush, brush); }
    virtual CFont SelectObject(const CFont& font) { return std::exchange(m_state.font, font); }
    // A stock pen or brush; an unknown index changes nothing.
    void SelectStockObject(int index) {
        switch (index) {
            case WHITE_BRUSH:
                SelectObject(CBrush(RGB(255, 255, 255)));
                break;
            case LTGRAY_BRUSH:
                SelectObject(CBrush(RGB(192, 192, 192)));
                break;
            case GRAY_BRUSH:
                SelectObject(CBrush(RGB(128, 128, 128)));
                break;
            case DKGRAY_BRUSH:
                SelectObject(CBrush(RGB(64, 64, 64)));
                break;
            case BLACK_BRUSH:
                SelectObject(CBrush(RGB(0, 0, 0)));
                break;
            case NULL_BRUSH:
                SelectObject(CBrush(BS_NULL, 0));
                break;
            case WHITE_PEN:
                SelectObject(CPen(PS_SOLID, 0, RGB(255, 255, 255)));
                break;
            case BLACK_PEN:
                SelectObject(CPen(PS_SOLID, 0, RGB(0, 0, 0)));
                break;
            case NULL_PEN:
                SelectObject(CPen(PS_NULL, 0, 0));
                break;
            default:
                break;
        }
    }
    const CPen& GetCurrentPen() const { return m_state.pen; }
    const CBrush& GetCurrentBrush() const { return m_state.brush; }
    const CFont& GetCurrentFont() const { return m_state.font; }

    // ---- text and drawing attributes: each Set answers the previous value ----
    virtual COLORREF SetTextColor(COLORREF c) { return std::exchange(m_state.textColor, c); }
    COLORREF GetTextColor() const { return m_state.textColor; }
    virtual COLORREF SetBkColor(COLORREF c) { return std::exchange(m_state.bkColor, c); }
    COLORREF GetBkColor() const { return m_state.bkColor; }
    virtual int SetBkMode(int mode) { return std::exchange(m_state.bkMode, mode); }
    int GetBkMode() const { return m_state.bkMode; }
    virtual unsigned SetTextAlign(unsigned align) { return std::exchange(m_state.textAlign, align); }
    unsigned GetTextAlign() const { return m_state.textAlign; }
    virtual int SetArcDirection(int dir) {
        int old = m_state.arcDirection;
        if (dir == AD_COUNTERCLOCKWISE || dir == AD_CLOCKWISE) m_state.arcDirection = dir;
        return old;
    }
    int GetArcDirection() const { return m_state.arcDirection; }
    // How the pen and brush combine with what is already drawn; an unknown value changes nothing.
    virtual int SetROP2(int rop) {
        int old = m_state.rop2;
        if (rop == R2_NOTXORPEN || rop == R2_COPYPEN) m_state.rop2 = rop;
        return old;
    }
    int GetROP2() const { return m_state.rop2; }

    // ---- saving the state (selected objects, attributes, mapping, position) ----
    // Answers the level of the saved state (1, 2, ...).
    virtual int SaveDC() {
        m_saved.push_back(m_state);
        return static_cast<int>(m_saved.size());
    }
    // Restores the given level (a negative level counts back from the latest); false when there
    // is no such level.
    virtual bool RestoreDC(int level) {
        int n = static_cast<int>(m_saved.size());
        int index = level < 0 ? n + level : level - 1;
        if (index < 0 || index >= n) return false;
        m_state = m_saved[static_cast<size_t>(index)];
        m_saved.resize(static_cast<size_t>(index));
        return true;
    }

    // ---- drawing ----
    CPoint GetCurrentPosition() const { return m_state.position; }
    virtual CPoint MoveTo(int x, int y) { return std::exchange(m_state.position, CPoint(x, y)); }
    CPoint MoveTo(CPoint p) { return MoveTo(p.x, p.y); }
    // A line from the current position with the pen; the position moves to (x, y).
    virtual bool LineTo(int x, int y) = 0;
    bool LineTo(CPoint p) { return LineTo(p.x, p.y); }
    virtual bool Polyline(const CPoint* points, int count) = 0;
    // Outlined with the pen, filled with the brush.
    virtual bool Polygon(const CPoint* points, int count) = 0;
    virtual bool Rectangle(int left, int top, int right, int bottom) = 0;
    virtual bool Ellipse(int left, int top, int right, int bottom) = 0;
    // The arc of the ellipse in the box, from its crossing with the ray from the centre through
    // (x1, y1) to the crossing with the ray through (x2, y2), in the arc direction.
    virtual bool Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) = 0;
    // The same arc, joined by a line from the current position to its start; the position moves
    // to its end.
    virtual bool ArcTo(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) = 0;
    virtual bool TextOut(int x, int y, const std::wstring& text) = 0;
    // Width and height of the text in the selected font, logical units.
    virtual CSize GetTextExtent(const std::wstring& text) const = 0;

protected:
    struct State {
        int mapMode = MM_TEXT;
        CPen pen;
        CBrush brush;
        CFont font;
        COLORREF textColor = RGB(0, 0, 0);
        COLORREF bkColor = RGB(255, 255, 255);
        int bkMode = OPAQUE;
        unsigned textAlign = TA_LEFT | TA_TOP;
        int arcDirection = AD_COUNTERCLOCKWISE;
        int rop2 = R2_COPYPEN;
        CPoint position;
    };
    void SetCurrentPosition(CPoint p) { m_state.position = p; }
    // Where the ray from the box's centre through (x, y) meets the ellipse of the box.
    static CPoint EllipsePointOnRay(int left, int top, int right, int bottom, int x, int y) {
        double cx = (static_cast<double>(left) + right) / 2, cy = (static_cast<double>(top) + bottom) / 2;
        double rx = std::abs(static_cast<double>(right) - left) / 2;
        double ry = std::abs(static_cast<double>(bottom) - top) / 2;
        double dx = x - cx, dy = y - cy;
        if (rx == 0 || ry == 0 || (dx == 0 && dy == 0))
            return CPoint(SaturateLogical(cx + rx), SaturateLogical(cy));
        double t = 1.0 / std::sqrt((dx * dx) / (rx * rx) + (dy * dy) / (ry * ry));
        return CPoint(SaturateLogical(std::round(cx + dx * t)), SaturateLogical(std::round(cy + dy * t)));
    }

    State m_state;
    std::vector<State> m_saved;
};
