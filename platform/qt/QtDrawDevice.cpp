/*
 * Draws the drawing interface's pens, brushes, lines, polygons, arcs and text onto a QPainter,
 * converting logical coordinates to device pixels. A device either owns a painter it began on a
 * paint device or borrows one; Attach records the logical DPI that ScaleX and ScaleY use in
 * MM_HIMETRIC mode. Every drawing call checks that the painter is active, applies the current pen
 * and brush just before drawing, and converts each point through ToDevice. Report faces are mapped
 * to font families that EnsureReportFonts registers once the application object exists. ToQFont
 * turns logical font heights and widths into pixel sizes and stretch.
 */
#include "platform/qt/QtDrawDevice.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>

namespace {

// Face names that FamilyForFace compares requests against exactly.
const wchar_t* const kFaceGothic = L"ＭＳ ゴシック";
const wchar_t* const kFaceMincho = L"ＭＳ 明朝";
// The report fonts derived at build time (tools/fonts): IPAex's outlines with a glyph of their own
// for every code point, so that a PDF's text copies as it was printed. Without them, IPAex itself.
struct FaceFamilies {
    // Defaults, kept when no derived font can be loaded and restored if a fallback load yields no
    // family.
    QString gothic = QStringLiteral("IPAexGothic");
    QString mincho = QStringLiteral("IPAexMincho");
};
// Written only inside EnsureReportFonts' call_once and read after it.
FaceFamilies g_families;

// The folder of the derived fonts: beside the program, in the build tree or in the installed
// share folder.
QString FindReportFontFolder() {
    // The candidate folders are tried in order and the first one holding the gothic file wins; an
    // empty result skips the derived fonts.
    const QDir program(QCoreApplication::applicationDirPath());
    for (const char* relative : {"fonts", "../fonts", "../../fonts", "../share/quor/fonts"}) {
        const QString folder = program.absoluteFilePath(QString::fromLatin1(relative));
        if (QFileInfo::exists(folder + QStringLiteral("/QuorGothic.ttf"))) return QDir::cleanPath(folder);
    }
    return {};
}

// Loads one font file; the family it brings, or empty.
QString AddFont(const QString& path) {
    // A negative id means the file could not be loaded.
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.front();
}

// Makes the report fonts known, or the IPAex faces where the platform's font database misses them.
void EnsureReportFonts() {
    // The font database needs the application object; without one, try again later.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return;
    // Loading happens once per process. Calls made before a QGuiApplication exists return early
    // without using the flag, so a later call can still load.
    static std::once_flag once;
    std::call_once(once, [] {
        // A derived font replaces a default family name only when its file yields a family.
        const QString folder = FindReportFontFolder();
        if (!folder.isEmpty()) {
            const QString gothic = AddFont(folder + QStringLiteral("/QuorGothic.ttf"));
            const QString mincho = AddFont(folder + QStringLiteral("/QuorMincho.ttf"));
            if (!gothic.isEmpty()) g_families.gothic = gothic;
            if (!mincho.isEmpty()) g_families.mincho = mincho;
        }
        // The list is taken after the derived fonts are added, so a registered derived family
        // counts as present.
        const QStringList families = QFontDatabase::families();
        if (!families.contains(g_families.gothic))
            g_families.gothic =
                AddFont(QStringLiteral("/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf"));
        if (!families.contains(g_families.mincho))
            g_families.mincho =
                AddFont(QStringLiteral("/usr/share/fonts/opentype/ipaexfont-mincho/ipaexm.ttf"));
        // A failed fallback load leaves an empty name, which is put back to the default name here.
        if (g_families.gothic.isEmpty()) g_families.gothic = QStringLiteral("IPAexGothic");
        if (g_families.mincho.isEmpty()) g_families.mincho = QStringLiteral("IPAexMincho");
    });
}

QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Unknown styles, including PS_USERSTYLE, give a solid line; ApplyPen then sets a dash pattern for
// user styles.
Qt::PenStyle ToQtPenStyle(int style) {
    switch (style) {
        case PS_DASH:
            return Qt::DashLine;
        case PS_DOT:
            return Qt::DotLine;
        case PS_DASHDOT:
            return Qt::DashDotLine;
        case PS_DASHDOTDOT:
            return Qt::DashDotDotLine;
        case PS_NULL:
            return Qt::NoPen;
        default:
            return Qt::SolidLine;
    }
}

// Angle in degrees (counter-clockwise as seen, y down) of the ellipse parameter at a point.
double ParamAngle(const QRectF& box, const QPointF& p) {
    // Dividing by the radii gives the parameter angle rather than the geometric one. y is negated
    // so that angles grow counter-clockwise on a y-down device.
    const double rx = box.width() / 2, ry = box.height() / 2;
    const QPointF c = box.center();
    return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180.0 / std::numbers::pi;
}

}  // namespace

// On a failed begin, the owned painter is dropped and Attach is not called, so no painter is
// taken.
CQtDrawDevice::CQtDrawDevice(QPaintDevice* device) {
    if (device == nullptr) return;
    m_ownPainter = std::make_unique<QPainter>();
    if (!m_ownPainter->begin(device)) {
        m_ownPainter.reset();
        return;
    }
    Attach(m_ownPainter.get());
}

CQtDrawDevice::CQtDrawDevice(QPainter* painter) {
    Attach(painter);
}

// Only an owned painter is ended; a borrowed painter is left to its owner.
CQtDrawDevice::~CQtDrawDevice() {
    if (m_ownPainter && m_ownPainter->isActive()) m_ownPainter->end();
}

void CQtDrawDevice::Attach(QPainter* painter) {
    EnsureReportFonts();
    m_painter = painter;
    if (m_painter != nullptr && m_painter->device() != nullptr) {
        // Clamped to at least 1 so that scales and sizes derived from the DPI never reach zero.
        m_dpiX = std::max(1, m_painter->device()->logicalDpiX());
        m_dpiY = std::max(1, m_painter->device()->logicalDpiY());
    }
}

bool CQtDrawDevice::IsActive() const {
    return m_painter != nullptr && m_painter->isActive();
}

QString CQtDrawDevice::FamilyForFace(const std::wstring& face) {
    EnsureReportFonts();
    // An empty face means the gothic family. Any other unknown face passes through as the family
    // name itself.
    if (face.empty() || face == kFaceGothic) return g_families.gothic;
    if (face == kFaceMincho) return g_families.mincho;
    return QString::fromStdWString(face);
}

double CQtDrawDevice::ScaleX() const {
    // In MM_HIMETRIC one logical unit is a hundredth of a mm: at 96 dpi, 1000 units (10 mm) are
    // about 37.8 pixels. Every other mode maps units one to one.
    return GetMapMode() == MM_HIMETRIC ? m_dpiX / 2540.0 : 1.0;
}
double CQtDrawDevice::ScaleY() const {
    return GetMapMode() == MM_HIMETRIC ? m_dpiY / 2540.0 : 1.0;
}

QPointF CQtDrawDevice::ToDevice(int x, int y) const {
    // In MM_HIMETRIC logical y grows upward, so it is negated for the y-down painter.
    if (GetMapMode() == MM_HIMETRIC) return QPointF(x * ScaleX(), -y * ScaleY());
    return QPointF(x, y);
}

void CQtDrawDevice::ApplyPen() {
    const CPen& p = GetCurrentPen();
    QPen pen(ToQColor(p.color));
    pen.setStyle(ToQtPenStyle(p.style));
    // A width of 0 makes a cosmetic one-pixel pen. Round caps apply only to pens at least one
    // pixel wide.
    const double w = p.width * ScaleX();
    // Below one pixel the pen stays one pixel wide, as the Windows device draws it.
    pen.setWidthF(w >= 1.0 ? w : 0.0);
    pen.setCapStyle(w >= 1.0 ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    if (p.style == PS_USERSTYLE && p.dashCount > 0) {
        // Qt measures dashes in pen widths; a geometric pen has flat ends, so that a dash is
        // exactly as long as asked.
        const double unit = std::max(w, 1.0);
        // Each dash is converted to device pixels, then to pen widths, with a floor of 0.01 so
        // that no entry is zero. Qt needs dash and gap pairs, so an odd count repeats the last
        // entry.
        QList<qreal> pattern;
        for (int i = 0; i < p.dashCount; ++i)
            pattern << std::max(p.dashes[i] * ScaleX() / unit, 0.01);
        if (pattern.size() % 2 != 0) pattern << pattern.back();
        pen.setDashPattern(pattern);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
    }
    m_painter->setPen(pen);
    // NOT-XOR drawn twice leaves the picture as it was: the rubber bands rely on it.
    m_painter->setCompositionMode(GetROP2() == R2_NOTXORPEN ? QPainter::RasterOp_NotSourceXorDestination
                                                            : QPainter::CompositionMode_SourceOver);
}

void CQtDrawDevice::ApplyBrush() {
    const CBrush& b = GetCurrentBrush();
    // Any brush style other than BS_NULL is painted as a solid fill of the brush's colour.
    m_painter->setBrush(b.style == BS_NULL ? QBrush(Qt::NoBrush) : QBrush(ToQColor(b.color)));
}

bool CQtDrawDevice::LineTo(int x, int y) {
    if (!IsActive()) return false;
    ApplyPen();
    const CPoint from = GetCurrentPosition();
    // The current position moves to the end point, as later LineTo and ArcTo calls expect.
    m_painter->drawLine(ToDevice(from.x, from.y), ToDevice(x, y));
    SetCurrentPosition(CPoint(x, y));
    return true;
}

bool CQtDrawDevice::Polyline(const CPoint* points, int count) {
    if (!IsActive() || points == nullptr || count < 2) return false;
    ApplyPen();
    QPolygonF poly;
    poly.reserve(count);
    for (int i = 0; i < count; ++i)
        poly << ToDevice(points[i].x, points[i].y);
    m_painter->drawPolyline(poly);
    return true;
}

bool CQtDrawDevice::Polygon(const CPoint* points, int count) {
    // A polygon of two points is accepted and drawn as a degenerate shape. OddEvenFill leaves
    // self-overlapping areas unfilled.
    if (!IsActive() || points == nullptr || count < 2) return false;
    ApplyPen();
    ApplyBrush();
    QPolygonF poly;
    poly.reserve(count);
    for (int i = 0; i < count; ++i)
        poly << ToDevice(points[i].x, points[i].y);
    m_painter->drawPolygon(poly, Qt::OddEvenFill);
    return true;
}

bool CQtDrawDevice::Rectangle(int left, int top, int right, int bottom) {
    if (!IsActive()) return false;
    ApplyPen();
    ApplyBrush();
    // Normalized because in MM_HIMETRIC the negated y puts the logical top below the bottom: top 0
    // and bottom 1000 become y 0 and about -37.8.
    m_painter->drawRect(QRectF(ToDevice(left, top), ToDevice(right, bottom)).normalized());
    return true;
}

bool CQtDrawDevice::Ellipse(int left, int top, int right, int bottom) {
    if (!IsActive()) return false;
    ApplyPen();
    ApplyBrush();
    m_painter->drawEllipse(QRectF(ToDevice(left, top), ToDevice(right, bottom)).normalized());
    return true;
}

bool CQtDrawDevice::DrawArc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                            bool joinFromCurrent) {
    if (!IsActive()) return false;
    const QRectF box = QRectF(ToDevice(left, top), ToDevice(right, bottom)).normalized();
    // A degenerate box has no ellipse to measure angles on, so nothing is drawn.
    if (box.width() <= 0 || box.height() <= 0) return false;
    const double a1 = ParamAngle(box, ToDevice(x1, y1));
    const double a2 = ParamAngle(box, ToDevice(x2, y2));
    // Angles here turn counter-clockwise as seen; the span runs in the arc direction.
    double span = std::fmod(a2 - a1, 360.0);
    if (GetArcDirection() == AD_COUNTERCLOCKWISE) {
        if (span <= 0) span += 360.0;
    } else {
        if (span >= 0) span -= 360.0;
    }
    QPainterPath path;
    path.arcMoveTo(box, a1);
    // ArcTo adds a straight segment from the current position to the arc's start, drawn in the
    // same stroke.
    if (joinFromCurrent) {
        const QPointF start = path.currentPosition();
        const CPoint cur = GetCurrentPosition();
        path.moveTo(ToDevice(cur.x, cur.y));
        path.lineTo(start);
    }
    path.arcTo(box, a1, span);
    ApplyPen();
    // Stroked only, so the brush never fills the arc's chord.
    m_painter->strokePath(path, m_painter->pen());
    return true;
}

bool CQtDrawDevice::Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    return DrawArc(left, top, right, bottom, x1, y1, x2, y2, false);
}

bool CQtDrawDevice::ArcTo(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    const bool ok = DrawArc(left, top, right, bottom, x1, y1, x2, y2, true);
    // The current position moves to the ray point whether or not the arc was drawn.
    SetCurrentPosition(EllipsePointOnRay(left, top, right, bottom, x2, y2));
    return ok;
}

QFont CQtDrawDevice::ToQFont(const CFont& f) const {
    EnsureReportFonts();
    QFont font(FamilyForFace(f.face));
    font.setStyleStrategy(QFont::PreferOutline);
    // A weight of 0 means FW_NORMAL; other values are clamped into Qt's 1..1000 range.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(f.weight == 0 ? FW_NORMAL : f.weight, 1, 1000)));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    // Heights: positive is the cell (ascent + descent), negative the em, 0 the default (12 pt).
    const double cell = std::abs(static_cast<double>(f.height)) * ScaleY();
    // A positive height is a cell, so the em is found by probing the face at 1000 pixels. For
    // example, a 30-pixel cell with an ascent-plus-descent ratio of 1.2 gives a 25-pixel font.
    // Without a usable probe ratio, the cell is used as the em.
    double pixel = f.height == 0 ? m_dpiY * 12.0 / 72.0 : cell;
    if (f.height > 0) {
        QFont probe(font);
        probe.setPixelSize(1000);
        QFontMetricsF m(probe);
        const double ratio = (m.ascent() + m.descent()) / 1000.0;
        if (ratio > 0) pixel = cell / ratio;
    }
    // Capped at a million and floored at 1 so that huge or tiny heights still give a valid pixel
    // size.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(std::min(pixel, 1e6)))));
    // The width is the half-width cell: half the em keeps the face's own proportions.
    if (f.width > 0) {
        const double width = f.width * ScaleX();
        // For example, a 10-pixel width on a 25-pixel font is 10 over 12.5, so the stretch is 80.
        const double stretch = 100.0 * width / (0.5 * font.pixelSize());
        font.setStretch(std::clamp(static_cast<int>(std::lround(stretch)), 1, 4000));
    }
    return font;
}

bool CQtDrawDevice::TextOut(int x, int y, const std::wstring& text) {
    if (!IsActive()) return false;
    if (text.empty()) return true;
    const QFont font = ToQFont(GetCurrentFont());
    const QString s = QString::fromStdWString(text);
    QFontMetricsF m(font);
    const double w = m.horizontalAdvance(s);
    const unsigned align = GetTextAlign();
    double dx = 0;
    // TA_CENTER is tested against its full mask before TA_RIGHT, so a value whose bits include
    // both counts as centred.
    if ((align & TA_CENTER) == TA_CENTER)
        dx = -w / 2;
    else if (align & TA_RIGHT)
        dx = -w;
    double baseline = m.ascent();  // TA_TOP
    // TA_BASELINE is likewise tested as a whole before TA_BOTTOM; with neither, the text's top
    // sits at the point.
    if ((align & TA_BASELINE) == TA_BASELINE)
        baseline = 0;
    else if (align & TA_BOTTOM)
        baseline = -m.descent();

    m_painter->save();
    // Text takes no raster operation.
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter->translate(ToDevice(x, y));
    // Escapement turns towards logical -y: counter-clockwise as seen in y-down mappings.
    const double degrees = GetCurrentFont().escapement / 10.0;
    // On a y-down device a positive Qt rotation turns clockwise as seen. The sign is flipped
    // outside MM_HIMETRIC so the text turns counter-clockwise.
    m_painter->rotate(GetMapMode() == MM_HIMETRIC ? degrees : -degrees);
    // An opaque background fills the text's full ascent-to-descent cell behind it, in the same
    // rotated frame.
    if (GetBkMode() == OPAQUE)
        m_painter->fillRect(QRectF(dx, baseline - m.ascent(), w, m.ascent() + m.descent()),
                            ToQColor(GetBkColor()));
    m_painter->setFont(font);
    m_painter->setPen(ToQColor(GetTextColor()));
    m_painter->drawText(QPointF(dx, baseline), s);
    m_painter->restore();
    return true;
}

CSize CQtDrawDevice::GetTextExtent(const std::wstring& text) const {
    const QFont font = ToQFont(GetCurrentFont());
    QFontMetricsF m(font);
    const double w = m.horizontalAdvance(QString::fromStdWString(text));
    const double h = m.ascent() + m.descent();
    // The pixel extent is divided by the mapping scale to go back to logical units before
    // saturation.
    return CSize(SaturateLogical(std::round(w / ScaleX())), SaturateLogical(std::round(h / ScaleY())));
}
