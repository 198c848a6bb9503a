#pragma once
// The section view in the middle of the frame.
#include <QWidget>

class QMenu;

class CQuorView : public QWidget {
public:
    explicit CQuorView(QWidget* parent = nullptr);
    // The context menu of the view ("編集": cut, copy, paste).
    void SetContextMenu(QMenu* menu) { m_contextMenu = menu; }
    void ZoomReset();
    int GetRedrawCount() const { return m_redraws; }
    // Asks for a repaint with the background erased.
    void Redraw();

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QMenu* m_contextMenu = nullptr;
    int m_redraws = 0;
};
