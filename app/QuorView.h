#pragma once
// The section view in the middle of the frame: draws the active case through the document core,
// zooms and pans the case's own transform, hands clicks and pointer positions to the stages and
// opens stages on a double click.
#include <functional>

#include <QImage>
#include <QWidget>

#include "app/Messages.h"
#include "core/geometry/CDPoint.h"

class IDocumentCore;
class IStageCommands;
class QMenu;

class CQuorView : public QWidget {
public:
    static constexpr double kZoomMax = 100.0;
    static constexpr double kZoomMin = 1.0;
    // Flow-pane pages on which a double click opens a stage.
    static constexpr int kPageTerrainModel = 1;
    static constexpr int kPageCountermeasure = 2;

    explicit CQuorView(QWidget* parent = nullptr);
    // The context menu of the view ("編集": cut, copy, paste).
    void SetContextMenu(QMenu* menu) { m_contextMenu = menu; }
    // Until both are set the view draws nothing and the mouse does only the default.
    void SetDocument(IDocumentCore* document) { m_doc = document; }
    void SetManageStage(IStageCommands* stage) { m_stage = stage; }
    // Messages to the frame; the coordinate field; the page the flow pane shows.
    void SetMessageSender(MessageSender send) { m_send = std::move(send); }
    void SetCoordinateField(std::function<void(const QString&)> show) { m_showCoordinate = std::move(show); }
    void SetFlowPageSource(std::function<int()> page) { m_flowPage = std::move(page); }
    // Told after the wheel or a pan changed the zoom or scroll, for the zoom commands' states.
    void SetZoomChanged(std::function<void()> changed) { m_zoomChanged = std::move(changed); }

    // Zoom × 1.6 up to 100.
    void ZoomIn();
    // Zoom 1, not scrolled.
    void ZoomReset();
    bool CanZoomIn() const;
    bool CanZoomReset() const;
    double GetZoom() const;
    // The pan cursor while a pan is under way, else the arrow.
    void UpdateCursor();
    // The shown water-level pattern of the active case becomes the index.
    void OnDrawConditionChanged(int pattern);

    // The picture exactly as on screen, rubber bands included.
    QImage RenderImage();
    // The picture in the format of the path's extension (.bmp, .png, .jpg, .jpeg); an existing
    // file stays as it was when the picture cannot be written.
    bool SaveImage(const QString& path);

    int GetRedrawCount() const { return m_redraws; }
    // Asks for a repaint.
    void Redraw();

    // "(X , Y) = (%8.3lf , %8.3lf)", or the dashes for an undefined point.
    static QString CoordinateText(const CDPoint& point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool IsReady() const;
    CDPoint ToSection(const QPointF& position) const;
    void SendMessage(int message, uintptr_t wParam = 0, intptr_t lParam = 0);
    void SetZoom(double zoom);

    IDocumentCore* m_doc = nullptr;
    IStageCommands* m_stage = nullptr;
    MessageSender m_send;
    std::function<void(const QString&)> m_showCoordinate;
    std::function<int()> m_flowPage;
    std::function<void()> m_zoomChanged;
    QMenu* m_contextMenu = nullptr;
    int m_redraws = 0;
};
