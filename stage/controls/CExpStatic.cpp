/*
 * Draws a label in one of two ways. Without a frame or markup it fills the background with
 * backgroundBrush and lets QLabel draw the text, after setting the palette to the wanted colour.
 * With a frame or markup it paints everything into an image and copies that in. Markup text is
 * split into runs, measured and placed by the MarkupText helpers, and script runs are drawn in a
 * smaller font. A font change through SetFontPoint only marks fontDirty, and the next paint
 * applies it.
 */
#include "stage/controls/CExpStatic.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "stage/controls/MarkupText.h"

CExpStatic::CExpStatic(QWidget* parent) : QLabel(parent) {
    Init();
}

CExpStatic::CExpStatic(const QString& text, QWidget* parent) : QLabel(text, parent) {
    Init();
}

CExpStatic* MakeMarkupStatic(QWidget* parent, const char* id, const QString& text) {
    auto* label = new CExpStatic(text, parent);
    label->setObjectName(QString::fromLatin1(id));
    label->markup = true;
    label->setFont(parent->font());
    // The width is measured on the raw text, markers such as "{^" included, plus 8 pixels.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text) + 8);
    return label;
}

void CExpStatic::Init() {
    textColour = palette().color(QPalette::WindowText);
    backgroundBrush = QBrush(palette().color(QPalette::Button));
    // logFont starts as the application font; SetFontPoint changes its size and paintEvent applies
    // it.
    logFont = QApplication::font();
    setFont(logFont);
}

void CExpStatic::SetFontPoint(int points) {
    logFont.setPointSize(points);
    fontDirty = true;
}

void CExpStatic::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // The text colour depends on the enabled state, so a change of that state has to repaint.
    if (event->type() == QEvent::EnabledChange) update();
}

void CExpStatic::paintEvent(QPaintEvent* event) {
    if (fontDirty) {
        fontDirty = false;
        setFont(logFont);
    }
    // A disabled label draws in the application palette's Dark colour, not in textColour.
    const QColor colour = isEnabled() ? textColour : QApplication::palette().color(QPalette::Dark);
    if (!frame && !markup) {
        QPainter bg(this);
        bg.fillRect(rect(), backgroundBrush);
        bg.end();
        QPalette pal = palette();
        // The palette is replaced only when its text colour differs, not on every paint.
        if (pal.color(QPalette::WindowText) != colour) {
            pal.setColor(QPalette::WindowText, colour);
            // The Disabled group is set too, because QLabel draws a disabled label's text from
            // that group; the Dark colour chosen above then shows.
            pal.setColor(QPalette::Disabled, QPalette::WindowText, colour);
            setPalette(pal);
        }
        QLabel::paintEvent(event);
        return;
    }
    // Painted off screen and copied in one step, so the text does not flicker.
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.fillRect(image.rect(), backgroundBrush);
    if (frame) {
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(image.rect().adjusted(0, 0, -1, -1));
    }
    p.setFont(font());
    p.setPen(colour);
    const Qt::Alignment align = alignment();
    // 0 is left, 1 is centre, 2 is right. Centre is tested first, so it wins when both bits are
    // set.
    const int hAlign = (align & Qt::AlignHCenter) ? 1 : ((align & Qt::AlignRight) ? 2 : 0);
    const bool vCentre = (align & Qt::AlignVCenter) != 0;
    if (!markup) {
        int flags = Qt::TextSingleLine |
                    (hAlign == 1 ? Qt::AlignHCenter : (hAlign == 2 ? Qt::AlignRight : Qt::AlignLeft));
        flags |= vCentre ? Qt::AlignVCenter : Qt::AlignTop;
        p.drawText(image.rect(), flags, text());
    } else {
        const std::vector<MarkupRun> runs = SplitMarkupRuns(text().toStdWString());
        const QFontMetrics normal(font());
        QFont small = font();
        // Scripts take four fifths of the normal pixel size: a 15 px font gives 12 px. The max
        // keeps at least 1 px for tiny fonts.
        small.setPixelSize(std::max(1, (4 * QFontInfo(font()).pixelSize()) / 5));
        const QFontMetrics scriptMetrics(small);
        std::vector<std::pair<int, int>> extents;
        for (const MarkupRun& run : runs) {
            const QString t = QString::fromStdWString(run.text);
            // Every run is measured in the normal font, script runs included.
            extents.emplace_back(normal.horizontalAdvance(t), normal.height());
        }
        const std::vector<MarkupPlace> places =
            LayoutMarkupRuns(runs, extents, 0, 0, width(), height(), hAlign, vCentre);
        for (size_t i = 0; i < runs.size(); ++i) {
            const bool script = runs[i].kind != MarkupRun::Normal;
            p.setFont(script ? small : font());
            const int ascent = script ? scriptMetrics.ascent() : normal.ascent();
            // The layout gives each run's top; adding the ascent gives the baseline that drawText
            // expects.
            p.drawText(QPoint(places[i].x, places[i].y + ascent), QString::fromStdWString(runs[i].text));
        }
    }
    p.end();
    QPainter screen(this);
    screen.drawImage(0, 0, image);
}
