/*
 * A drawing device that logs each call's name, integer arguments and any text in call order, so
 * tests can inspect them. Calls that set state, and MoveTo, also pass on to CDrawDevice so its
 * state follows. Shapes and text are only logged, and LineTo and ArcTo move the current position
 * themselves. Calls and Count filter the log by name, and Segments replays it as line segments.
 */
#include "platform/RecordingDevice.h"

#include <algorithm>

using std::string;
using std::vector;

void CRecordingDevice::Record(const string& name, vector<int> args, const std::wstring& text) {
    calls.push_back(CDrawCall{name, std::move(args), text});
}

// Copies the matching calls, keeping their order.
vector<CDrawCall> CRecordingDevice::Calls(const string& name) const {
    vector<CDrawCall> out;
    for (const auto& c : calls)
        if (c.name == name) out.push_back(c);
    return out;
}

int CRecordingDevice::Count(const string& name) const {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const CDrawCall& c) { return c.name == name; }));
}

// Each segment is a CRect holding start x, y and end x, y. The position starts at a default
// CPoint. MoveTo sets it, LineTo adds a segment from it and moves it, and ArcTo only moves it to
// the arc's end. Polyline adds one segment per pair of neighbouring points (three points give two)
// and leaves the position alone. Polygon and other shapes add none.
vector<CRect> CRecordingDevice::Segments() const {
    vector<CRect> out;
    CPoint pos;
    for (const auto& c : calls) {
        if (c.name == "MoveTo") {
            pos = CPoint(c.args[0], c.args[1]);
        } else if (c.name == "LineTo") {
            out.emplace_back(pos.x, pos.y, c.args[0], c.args[1]);
            pos = CPoint(c.args[0], c.args[1]);
        } else if (c.name == "ArcTo") {
            const auto& a = c.args;
            pos = EllipsePointOnRay(a[0], a[1], a[2], a[3], a[6], a[7]);
        } else if (c.name == "Polyline") {
            for (size_t i = 2; i + 1 < c.args.size(); i += 2)
                out.emplace_back(c.args[i - 2], c.args[i - 1], c.args[i], c.args[i + 1]);
        }
    }
    return out;
}

int CRecordingDevice::SetMapMode(int mode) {
    Record("SetMapMode", {mode});
    return CDrawDevice::SetMapMode(mode);
}

CPen CRecordingDevice::SelectObject(const CPen& pen) {
    // Dash lengths follow style, width and colour, so the argument count grows with dashCount.
    std::vector<int> args{pen.style, pen.width, static_cast<int>(pen.color)};
    for (int i = 0; i < pen.dashCount; ++i)
        args.push_back(pen.dashes[i]);
    Record("SelectPen", std::move(args));
    return CDrawDevice::SelectObject(pen);
}

CBrush CRecordingDevice::SelectObject(const CBrush& brush) {
    Record("SelectBrush", {brush.style, static_cast<int>(brush.color)});
    return CDrawDevice::SelectObject(brush);
}

CFont CRecordingDevice::SelectObject(const CFont& f) {
    Record("SelectFont",
           {f.height, f.width, f.escapement, f.orientation, f.weight, f.italic, f.underline, f.strikeOut,
            f.charSet, f.outPrecision, f.clipPrecision, f.quality, f.pitchAndFamily},
           f.face);
    return CDrawDevice::SelectObject(f);
}

COLORREF CRecordingDevice::SetTextColor(COLORREF c) {
    Record("SetTextColor", {static_cast<int>(c)});
    return CDrawDevice::SetTextColor(c);
}

COLORREF CRecordingDevice::SetBkColor(COLORREF c) {
    Record("SetBkColor", {static_cast<int>(c)});
    return CDrawDevice::SetBkColor(c);
}

int CRecordingDevice::SetBkMode(int mode) {
    Record("SetBkMode", {mode});
    return CDrawDevice::SetBkMode(mode);
}

unsigned CRecordingDevice::SetTextAlign(unsigned align) {
    Record("SetTextAlign", {static_cast<int>(align)});
    return CDrawDevice::SetTextAlign(align);
}

int CRecordingDevice::SetArcDirection(int dir) {
    Record("SetArcDirection", {dir});
    return CDrawDevice::SetArcDirection(dir);
}

int CRecordingDevice::SetROP2(int rop) {
    Record("SetROP2", {rop});
    return CDrawDevice::SetROP2(rop);
}

int CRecordingDevice::SaveDC() {
    // The base runs first so the record carries the level it returned.
    int level = CDrawDevice::SaveDC();
    Record("SaveDC", {level});
    return level;
}

bool CRecordingDevice::RestoreDC(int level) {
    Record("RestoreDC", {level});
    return CDrawDevice::RestoreDC(level);
}

CPoint CRecordingDevice::MoveTo(int x, int y) {
    Record("MoveTo", {x, y});
    return CDrawDevice::MoveTo(x, y);
}

bool CRecordingDevice::LineTo(int x, int y) {
    Record("LineTo", {x, y});
    // The base is not called; setting the position here lets the next LineTo start where this one
    // ended.
    SetCurrentPosition(CPoint(x, y));
    return true;
}

static vector<int> Flatten(const CPoint* points, int count) {
    vector<int> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(points[i].x);
        out.push_back(points[i].y);
    }
    return out;
}

bool CRecordingDevice::Polyline(const CPoint* points, int count) {
    Record("Polyline", Flatten(points, count));
    return count >= 2;
}

bool CRecordingDevice::Polygon(const CPoint* points, int count) {
    Record("Polygon", Flatten(points, count));
    return count >= 2;
}

bool CRecordingDevice::Rectangle(int left, int top, int right, int bottom) {
    Record("Rectangle", {left, top, right, bottom});
    return true;
}

bool CRecordingDevice::Ellipse(int left, int top, int right, int bottom) {
    Record("Ellipse", {left, top, right, bottom});
    return true;
}

bool CRecordingDevice::Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    Record("Arc", {left, top, right, bottom, x1, y1, x2, y2});
    return true;
}

bool CRecordingDevice::ArcTo(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    Record("ArcTo", {left, top, right, bottom, x1, y1, x2, y2});
    // Moves to where the ray toward (x2, y2) meets the ellipse, the same point Segments computes.
    SetCurrentPosition(EllipsePointOnRay(left, top, right, bottom, x2, y2));
    return true;
}

bool CRecordingDevice::TextOut(int x, int y, const std::wstring& text) {
    const CFont& f = GetCurrentFont();
    Record("TextOut", {x, y, static_cast<int>(GetTextAlign()), f.escapement, f.height}, text);
    return true;
}

CSize CRecordingDevice::GetTextExtent(const std::wstring& text) const {
    const CFont& f = GetCurrentFont();
    long long w = 0;
    for (wchar_t ch : text)
        w += ch < 0x100 ? f.width : 2LL * f.width;
    return CSize(SaturateLogicalSum(w), f.height);
}
