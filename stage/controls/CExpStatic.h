#pragma once
// The static text of the dialogs: an optional frame and, with markup on, superscripts "{^..}"
// and subscripts "{_..}" written inline.
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QLabel>

class CExpStatic : public QLabel {
    Q_OBJECT
public:
    explicit CExpStatic(QWidget* parent = nullptr);
    explicit CExpStatic(const QString& text, QWidget* parent = nullptr);

    QColor textColour;
    QBrush backgroundBrush;
    QFont logFont;
    bool fontDirty = false;  // logFont changed: the font is made again before the next drawing
    bool frame = false;
    bool markup = false;

    void SetFontPoint(int points);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Init();
};

// A markup text in the parent's own font, named by its resource number and wide enough for the
// text.
CExpStatic* MakeMarkupStatic(QWidget* parent, const char* id, const QString& text);
