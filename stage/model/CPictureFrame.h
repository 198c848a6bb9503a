#pragma once
// A picture frame of the option dialogs: shows an option's picture with a one-pixel border, bright
// when its option is chosen and dimmed otherwise, and tells its owner when it is clicked.
#include <QImage>
#include <QLabel>

class CPictureFrame : public QLabel {
    Q_OBJECT
public:
    explicit CPictureFrame(QWidget* parent = nullptr);

    // The picture at full brightness; it is scaled to the frame.
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return m_picture; }
    void SetSelected(bool selected);
    bool IsSelected() const { return m_selected; }
    // What the frame shows now.
    QImage Rendered() const;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Redraw();

    QImage m_picture;
    bool m_selected = false;
};
