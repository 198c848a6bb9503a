/*
 * Draws the active case into an off-screen picture and handles the mouse on the section view.
 * Every paint and every saved image goes through RenderImage. RenderImage points the active case's
 * view transform at a temporary drawing device, lets the core draw, adds the stage's rubber band
 * in mouse-input mode 1, and then detaches the device. Zoom and pan write straight into the active
 * case's view info, so each case keeps its own. The pan anchor and the edit position are shared
 * through SystemManage. Nothing responds until both the document and the stage are set.
 */
#include "app/QuorView.h"

#include <algorithm>

#include <QBuffer>
#include <QByteArray>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "app/DocumentCore.h"
#include "app/StageCommands.h"
#include "core/geometry/CViewInfo.h"
#include "core/model/SystemManage.h"
#include "platform/Archive.h"
#include "platform/qt/QtDrawDevice.h"
#include "stage/commands/CManageStage.h"

namespace {

// Only Shift and Control are mapped to their MK_ flags; all other modifiers are dropped.
unsigned MouseFlags(Qt::KeyboardModifiers modifiers) {
    unsigned flags = 0;
    if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

}  // namespace

CQuorView::CQuorView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("view"));
    // Every paint copies a whole picture: nothing to erase first, so nothing flickers.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setMinimumSize(200, 150);
}

bool CQuorView::IsReady() const {
    return m_doc != nullptr && m_stage != nullptr;
}

// An invalid point prints dashes. Valid points use eight-wide, three-decimal fields: (1.5, -2)
// gives "(X , Y) = (   1.500 ,   -2.000)".
QString CQuorView::CoordinateText(const CDPoint& point) {
    if (!point.IsValid()) return QStringLiteral("(X , Y) = ( - , - )");
    return QString::asprintf("(X , Y) = (%8.3f , %8.3f)", point.x, point.y);
}

// Rounds the Qt position to whole pixels and maps it through the active case's transform into
// section coordinates. m_doc must be set.
CDPoint CQuorView::ToSection(const QPointF& position) const {
    const QPoint p = position.toPoint();
    return m_doc->GetActiveViewInfo().DPtoRP(CPoint(p.x(), p.y()));
}

// Without a sender, only a redraw request is handled, locally; every other message is dropped.
void CQuorView::SendMessage(int message, uintptr_t wParam, intptr_t lParam) {
    if (m_send)
        m_send(message, wParam, lParam);
    else if (message == UM_REDRAW)
        Redraw();
}

// Counts requests, not paints, since Qt may merge several update calls into one paint.
void CQuorView::Redraw() {
    ++m_redraws;
    update();
}

double CQuorView::GetZoom() const {
    return m_doc ? m_doc->GetActiveViewInfo().m_dZoom : 1.0;
}

bool CQuorView::CanZoomIn() const {
    return m_doc != nullptr && m_doc->GetActiveViewInfo().m_dZoom < kZoomMax;
}

// Reset is offered when the zoom is above 1 or a valid scroll centre has been set by panning.
bool CQuorView::CanZoomReset() const {
    if (m_doc == nullptr) return false;
    const CViewInfo& view = m_doc->GetActiveViewInfo();
    return view.m_dZoom > kZoomMin || view.m_ptScroll.IsValid();
}

// Callers must check m_doc first. The value is clamped to [1, 100]: 80 × 1.6 = 128 becomes 100.
void CQuorView::SetZoom(double zoom) {
    // The scroll centre stays: the zoom keeps the section point in the middle.
    m_doc->GetActiveViewInfo().m_dZoom = std::clamp(zoom, kZoomMin, kZoomMax);
}

void CQuorView::ZoomIn() {
    if (m_doc == nullptr) return;
    SetZoom(GetZoom() * 1.6);
    SendMessage(UM_REDRAW);
}

void CQuorView::ZoomReset() {
    if (m_doc == nullptr) return;
    m_doc->GetActiveViewInfo().ResetPosition();
    SendMessage(UM_REDRAW);
}

// A valid shared anchor means a middle-button pan is under way.
void CQuorView::UpdateCursor() {
    setCursor(SystemManage::GetMousePos().IsValid() ? Qt::ClosedHandCursor : Qt::ArrowCursor);
}

void CQuorView::OnDrawConditionChanged(int pattern) {
    if (m_doc == nullptr) return;
    m_doc->SetShownPattern(pattern);
    SendMessage(UM_REDRAW);
}

// A view that is not ready, or a null image, gives a plain white picture at the widget size.
QImage CQuorView::RenderImage() {
    QImage image(size(), QImage::Format_RGB32);
    // The device reads the resolution from the picture: that of the screen keeps mm sizes.
    image.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    image.fill(Qt::white);
    if (!IsReady() || image.isNull()) return image;
    CViewInfo& view = m_doc->GetActiveViewInfo();
    {
        CQtDrawDevice dc(&image);
        // The client rectangle is taken from the widget on every render, so a resized window draws
        // at its new size.
        view.m_rcClient = CRect(0, 0, width(), height());
        view.m_pDC = &dc;
        view.m_pWnd = this;
        m_doc->DrawCore();
        if (SystemManage::GetMouseInput() == 1) m_stage->DrawMouseMove(SystemManage::GetRealPos());
        // The device ends with this block; the transform must not keep it.
        view.m_pDC = nullptr;
    }
    return image;
}

// An unknown extension returns false before anything is drawn. Encoding happens in memory, so a
// failed encode never touches an existing file.
bool CQuorView::SaveImage(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    QByteArray format;
    if (suffix == QStringLiteral("bmp"))
        format = "BMP";
    else if (suffix == QStringLiteral("png"))
        format = "PNG";
    else if (suffix == QStringLiteral("jpg") || suffix == QStringLiteral("jpeg"))
        format = "JPEG";
    else
        return false;
    const QImage image = RenderImage();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (format == "JPEG") writer.setQuality(95);
    if (!writer.write(image)) return false;
    // Written beside and moved over the old file only when complete.
    return WriteFileAtomic(QFile::encodeName(path).toStdString(), bytes.toStdString());
}

// The picture is drawn unscaled at the origin; the opaque-paint attribute relies on it covering
// the whole widget.
void CQuorView::paintEvent(QPaintEvent*) {
    const QImage image = RenderImage();
    QPainter p(this);
    p.drawImage(0, 0, image);
}

void CQuorView::contextMenuEvent(QContextMenuEvent* event) {
    if (m_contextMenu) m_contextMenu->popup(event->globalPos());
}

void CQuorView::mouseMoveEvent(QMouseEvent* event) {
    if (!IsReady()) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    CViewInfo& view = m_doc->GetActiveViewInfo();
    CDPoint point = ToSection(event->position());
    const bool buttonDown = (event->buttons() & (Qt::LeftButton | Qt::MiddleButton)) != 0;
    const CDPoint anchor = SystemManage::GetMousePos();
    // The scroll centre starts from m_ptScroll, or from the view's centre if there has been no
    // scroll yet, and moves by minus the delta. The point is then set back to the anchor, so the
    // section slides with the pointer. With the anchor at (10,5) and the pointer at (12,5), the
    // centre moves 2 left and (10,5) stays the anchor.
    if (buttonDown && anchor.IsValid() && point.IsValid()) {
        // The section follows the pointer: the anchor stays under it.
        const CDPoint delta = point - anchor;
        const CDPoint centre = view.m_ptScroll.IsValid() ? view.m_ptScroll : view.Center();
        view.m_ptScroll = centre - delta;
        point = point - delta;
        SystemManage::SetMousePos(point);
        if (m_zoomChanged) m_zoomChanged();
    }
    // In mouse-input mode 1, the stage adjusts the point using Shift and Control. The result is
    // stored as the position RenderImage draws the rubber band from.
    if (SystemManage::GetMouseInput() == 1) {
        point = m_stage->GetEditMousePos(point, MouseFlags(event->modifiers()));
        SystemManage::SetRealPos(point);
        update();
    }
    if (m_showCoordinate) m_showCoordinate(CoordinateText(point));
    // Any held button repaints, even when no pan is under way.
    if (event->buttons() != Qt::NoButton) update();
}

void CQuorView::mousePressEvent(QMouseEvent* event) {
    if (!IsReady()) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A middle-button press stores this point as the pan anchor that mouseMoveEvent follows and
    // the release clears.
    const CDPoint point = ToSection(event->position());
    // Left clicks reach the stage only in input mode 1, with Shift and Control passed as booleans.
    if (event->button() == Qt::LeftButton) {
        if (SystemManage::GetMouseInput() == 1) {
            const unsigned flags = MouseFlags(event->modifiers());
            m_stage->ReceiveClickPosition(point.x, point.y, flags & MK_SHIFT, flags & MK_CONTROL);
        }
    } else if (event->button() == Qt::MiddleButton) {
        // Qt keeps the pointer with this widget while the button is down.
        SystemManage::SetMousePos(point);
        UpdateCursor();
    }
}

void CQuorView::mouseReleaseEvent(QMouseEvent* event) {
    if (!IsReady()) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Releasing the middle button sets an invalid anchor, which ends the pan and brings back the
    // arrow.
    if (event->button() == Qt::MiddleButton) {
        SystemManage::SetMousePos(CDPoint());
        UpdateCursor();
    }
}

void CQuorView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!IsReady() || event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // Without a page source the page is -1, so a double click does nothing.
    const int page = m_flowPage ? m_flowPage() : -1;
    const bool detailed = m_doc->GetTerrainModel() == 1;
    if (page == kPageTerrainModel) {
        SendMessage(detailed ? UM_CMD_GENERAL_SOIL : UM_CMD_SIMPLE_SOIL);
    } else if (page == kPageCountermeasure && detailed) {
        const CDPoint point = ToSection(event->position());
        if (!point.IsValid()) return;
        if (m_doc->IsInImproveRegion(point)) SendMessage(UM_CMD_GENERAL_IMPROVE_SOIL);
        const int side = m_doc->GetBankSideAt(point);
        if (side == 1 || side == 2) SendMessage(UM_CMD_GENERAL_BANK, static_cast<uintptr_t>(side));
    }
}

void CQuorView::wheelEvent(QWheelEvent* event) {
    if (!IsReady()) {
        QWidget::wheelEvent(event);
        return;
    }
    // Each event scales by one step whatever its size: up × 1.25, down × 0.8, so one of each
    // returns to the start (1.25 × 0.8 = 1). A zero delta only notifies and repaints.
    const int delta = event->angleDelta().y();
    if (delta > 0)
        SetZoom(GetZoom() * 1.25);
    else if (delta < 0)
        SetZoom(GetZoom() * 0.8);
    if (m_zoomChanged) m_zoomChanged();
    update();
}
