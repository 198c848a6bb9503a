/*
 * Each registered control keeps the rectangle it had when it was added. Resize measures the
 * dialog's change of size against originalRect, and every control's new rectangle is worked out
 * from its original rectangle and its flags. Repeated resizes therefore do not add up. The dialog
 * must set originalRect to its own rectangle at the time the controls are added.
 */
#include "stage/controls/CResizeManage.h"

QRect CResizeCtrl::MovedRect(const QRect& original, int dx, int dy, bool moveX, bool moveY, bool sizeX,
                             bool sizeY) {
    // Example: original (10, 20, 100×30), dx 50, dy 0, with only sizeX set, gives (10, 20,
    // 150×30).
    return QRect(original.left() + (moveX ? dx : 0), original.top() + (moveY ? dy : 0),
                 original.width() + (sizeX ? dx : 0), original.height() + (sizeY ? dy : 0));
}

void CResizeCtrl::Move(int dx, int dy) {
    // QPointer turns null once the control is destroyed, so a deleted control is skipped.
    if (control == nullptr) return;
    const QRect before = control->geometry();
    const QRect after = MovedRect(originalControlRect, dx, dy, moveX, moveY, sizeX, sizeY);
    control->setGeometry(after);
    if (eraseParent && parent != nullptr) {
        // The strip that a shrinking control uncovers belongs to the parent.
        if (after.width() < before.width() || after.height() < before.height()) parent->update(before);
    } else {
        control->update();
    }
}

void CResizeManage::AddCtrl(QWidget* parent, QWidget* control, bool moveX, bool moveY, bool sizeX, bool sizeY,
                            bool eraseParent) {
    auto entry = std::make_unique<CResizeCtrl>();
    entry->control = control;
    entry->parent = parent;
    entry->moveX = moveX;
    entry->moveY = moveY;
    entry->sizeX = sizeX;
    entry->sizeY = sizeY;
    entry->eraseParent = eraseParent;
    // Without a control the rectangle stays empty, and Move returns at once.
    if (control != nullptr) entry->originalControlRect = control->geometry();
    m_ctrls.push_back(std::move(entry));
}

void CResizeManage::Resize(const QRect& newWindowRect) {
    const int dW = newWindowRect.width() - originalRect.width();
    const int dH = newWindowRect.height() - originalRect.height();
    for (auto& c : m_ctrls)
        c->Move(dW, dH);
}

void CResizeManage::ApplyTrackLimits(QWidget* dialog) const {
    if (dialog == nullptr) return;
    dialog->setMinimumSize(minTrackWidth, minTrackHeight);
    dialog->setMaximumSize(maxTrackWidth, maxTrackHeight);
}
