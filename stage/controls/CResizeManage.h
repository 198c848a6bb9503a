#pragma once
// Moves and stretches the registered controls of a resizable dialog by the change of the
// dialog's size, and holds the dialog's size limits. The dialog calls Resize from its resize
// handling with its new rectangle.
#include <memory>
#include <vector>

#include <QPointer>
#include <QRect>
#include <QWidget>

class CResizeCtrl {
public:
    QPointer<QWidget> control;
    QPointer<QWidget> parent;
    bool moveX = false;  // the left edge follows the width change
    bool moveY = false;  // the top edge follows the height change
    bool sizeX = false;  // the width grows with the width change
    bool sizeY = false;  // the height grows with the height change
    bool eraseParent = false;
    QRect originalControlRect;  // in the parent's coordinates at registration

    // The control's rectangle for a change of the dialog's size by dx, dy.
    static QRect MovedRect(const QRect& original, int dx, int dy, bool moveX, bool moveY, bool sizeX,
                           bool sizeY);
    void Move(int dx, int dy);
};

class CResizeManage {
public:
    virtual ~CResizeManage() = default;

    QRect originalRect;  // the dialog's rectangle when the layout was registered
    int minTrackWidth = 0;
    int minTrackHeight = 0;
    int maxTrackWidth = 4000;
    int maxTrackHeight = 4000;

    void AddCtrl(QWidget* parent, QWidget* control, bool moveX, bool moveY, bool sizeX, bool sizeY,
                 bool eraseParent);
    void RemoveAll() { m_ctrls.clear(); }
    int GetCount() const { return static_cast<int>(m_ctrls.size()); }
    // Lays the controls out for the dialog's new rectangle.
    void Resize(const QRect& newWindowRect);
    // Gives the dialog the four limits as its smallest and largest size.
    void ApplyTrackLimits(QWidget* dialog) const;

private:
    std::vector<std::unique_ptr<CResizeCtrl>> m_ctrls;
};
