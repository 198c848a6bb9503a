#pragma once
// The drawing device over a QPainter: the section view's widget, an image (Word pictures), a
// printer or a PDF writer. The system's fonts "ＭＳ ゴシック" and "ＭＳ 明朝" are drawn with the
// report fonts Quor Gothic and Quor Mincho (IPAex Gothic and Mincho with a glyph of their own for
// every code point, made at build time by tools/fonts), or with IPAex itself where those are
// missing.
#include <memory>
#include <string>

#include <QFont>
#include <QPointF>
#include <QString>

#include "platform/DrawDevice.h"

class QPainter;
class QPaintDevice;

class CQtDrawDevice : public CDrawDevice {
public:
    // Paints on the device with a painter of its own, ended when this object goes.
    explicit CQtDrawDevice(QPaintDevice* device);
    // Paints with the caller's active painter.
    explicit CQtDrawDevice(QPainter* painter);
    ~CQtDrawDevice() override;
    CQtDrawDevice(const CQtDrawDevice&) = delete;
    CQtDrawDevice& operator=(const CQtDrawDevice&) = delete;

    bool IsActive() const;
    // The Qt family drawn for a face of the system's fonts (others pass through); loads the report
    // fonts once an application object exists.
    static QString FamilyForFace(const std::wstring& face);
    // The Qt font for a font of ours at the current mapping and resolution.
    QFont ToQFont(const CFont& font) const;

    int GetDpiX() const override { return m_dpiX; }
    int GetDpiY() const override { return m_dpiY; }
    bool LineTo(int x, int y) override;
    bool Polyline(const CPoint* points, int count) override;
    bool Polygon(const CPoint* points, int count) override;
    bool Rectangle(int left, int top, int right, int bottom) override;
    bool Ellipse(int left, int top, int right, int bottom) override;
    bool Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override;
    bool ArcTo(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override;
    bool TextOut(int x, int y, const std::wstring& text) override;
    CSize GetTextExtent(const std::wstring& text) const override;

private:
    void Attach(QPainter* painter);
    double ScaleX() const;
    double ScaleY() const;
    QPointF ToDevice(int x, int y) const;
    void ApplyPen();
    void ApplyBrush();
    bool DrawArc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                 bool joinFromCurrent);

    std::unique_ptr<QPainter> m_ownPainter;
    QPainter* m_painter = nullptr;
    int m_dpiX = 96;
    int m_dpiY = 96;
};
