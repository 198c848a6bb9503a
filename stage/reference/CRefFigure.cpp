/*
 * Draws the reference dialogs' figures with QPainter in place of bitmaps: a fixed table maps each
 * template bitmap id to a design size and a painting function. Find looks an id up, and
 * DesignSize, Paint and Render all build on it. A CRefFigure widget keeps one id and paints it,
 * centred, at that size inside its frame. An id that is not listed gets a 200 by 100 size and no
 * drawing.
 */
#include "stage/reference/CRefFigure.h"

#include <algorithm>

#include <QPainter>

#include "stage/reference/BentoniteFigures.h"
#include "stage/reference/SeepageFigures.h"
#include "stage/reference/StabilityFigures.h"

namespace {

using FigurePainter = void (*)(QPainter&, const QRectF&);

// One entry holds the template bitmap id, the pixel size its painter is drawn for, and the
// function that paints into an area; capture-less lambdas adapt the painters that take a variant
// argument.
struct Drawing {
    int bitmap;
    int width;
    int height;
    FigurePainter paint;
};

// The drawings by the bitmap ids of the dialog templates.
const Drawing kDrawings[] = {
    {4016, 640, 270, DrawTotalStress},
    {5013, 420, 150, DrawBentoniteBody},
    {5111, 560, 300, [](QPainter& p, const QRectF& a) { DrawSeepageConstruction(p, a, 0); }},
    {5112, 560, 300, [](QPainter& p, const QRectF& a) { DrawSeepageConstruction(p, a, 1); }},
    {5113, 560, 300, [](QPainter& p, const QRectF& a) { DrawSeepageConstruction(p, a, 2); }},
    {5114, 560, 300, [](QPainter& p, const QRectF& a) { DrawSeepageConstruction(p, a, 3); }},
    {5115, 560, 300, [](QPainter& p, const QRectF& a) { DrawSeepageConstruction(p, a, 4); }},
    {5139, 560, 300, [](QPainter& p, const QRectF& a) { DrawSeepageConstruction(p, a, 1, true); }},
    {5140, 440, 260, DrawPointCThreshold},
    {5143, 660, 300, DrawBentoniteFormula},
    {6037, 300, 190, [](QPainter& p, const QRectF& a) { DrawAnchorageSlices(p, a, false); }},
    {6038, 300, 190, [](QPainter& p, const QRectF& a) { DrawAnchorageSlices(p, a, true); }},
    {6060, 600, 240, DrawVirtualZone},
    {6061, 420, 200, [](QPainter& p, const QRectF& a) { DrawSheetNumbering(p, a, false); }},
    {6063, 560, 300, DrawArtificialBlanket},
    {6070, 520, 300, DrawCoverUplift},
    {6076, 420, 200, [](QPainter& p, const QRectF& a) { DrawSheetNumbering(p, a, true); }},
    {6077, 560, 300, DrawSeepagePath},
    {7008, 420, 280, DrawFlLuChart},
    {7023, 480, 260, DrawAllowableSeepage},
    {7047, 300, 200, [](QPainter& p, const QRectF& a) { DrawTensionCrack(p, a, true); }},
    {7048, 300, 200, [](QPainter& p, const QRectF& a) { DrawTensionCrack(p, a, false); }},
    {7051, 600, 300, DrawDownstreamSlope},
};

// Searches in table order and returns null for an id that is not listed; every caller checks for
// null.
const Drawing* Find(int bitmap) {
    for (const Drawing& d : kDrawings)
        if (d.bitmap == bitmap) return &d;
    return nullptr;
}

}  // namespace

CRefFigure::CRefFigure(QWidget* parent, const QString& controlId, int bitmap)
    : QFrame(parent), m_bitmap(bitmap) {
    setObjectName(controlId);
    setProperty("bitmap", bitmap);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(false);
    // The design size plus the frame on each side, so 640 by 270 with a one-pixel frame gives 642
    // by 272; the fixed vertical policy holds that height.
    setMinimumSize(DesignSize(bitmap) + QSize(2 * frameWidth(), 2 * frameWidth()));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

bool CRefFigure::IsKnown(int bitmap) {
    return Find(bitmap) != nullptr;
}

QSize CRefFigure::DesignSize(int bitmap) {
    const Drawing* d = Find(bitmap);
    return d != nullptr ? QSize(d->width, d->height) : QSize(200, 100);
}

void CRefFigure::Paint(int bitmap, QPainter& p, const QRectF& area) {
    if (const Drawing* d = Find(bitmap)) {
        // Saving, clipping and restoring leave the caller's painter state unchanged and keep a
        // painter from drawing past the area.
        p.save();
        p.setClipRect(area);
        d->paint(p, area);
        p.restore();
    }
}

QImage CRefFigure::Render(int bitmap) {
    QImage image(DesignSize(bitmap), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // The area starts at the origin and matches the image, so the drawing fills the image at its
    // design size.
    Paint(bitmap, p, QRectF(QPointF(0, 0), QSizeF(image.size())));
    return image;
}

// Both hints return the minimum size, so layouts start from the design size.
QSize CRefFigure::sizeHint() const {
    return minimumSize();
}

QSize CRefFigure::minimumSizeHint() const {
    return minimumSize();
}

void CRefFigure::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter p(this);
    const QRect inner = contentsRect();
    p.fillRect(inner, Qt::white);
    // The drawing keeps its design size, centred; a larger control only adds white around it.
    const QSize design = DesignSize(m_bitmap);
    // Offsets are clamped at zero: an inner width of 700 with a 640 design gives 30 on the left,
    // and a narrower control starts the drawing at its left edge.
    const QPointF topLeft(inner.left() + std::max(0, (inner.width() - design.width()) / 2),
                          inner.top() + std::max(0, (inner.height() - design.height()) / 2));
    Paint(m_bitmap, p, QRectF(topLeft, QSizeF(design)));
}
