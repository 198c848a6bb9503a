// The body stage's sample picture of each body type rendered offscreen: every dimension text and
// every red frame lands inside the picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QImage>

#include "core/geometry/CViewInfo.h"
#include "core/model/CReg.h"
#include "platform/qt/QtDrawDevice.h"
#include "tests/core/embankment/DamSamples.h"

namespace {

void App() {
    // The application object is made by the Qt tests' shared environment.
    ASSERT_NE(QGuiApplication::instance(), nullptr);
}

bool IsInk(QRgb c) {
    return qRed(c) < 200 || qGreen(c) < 200 || qBlue(c) < 200;
}

bool IsRed(QRgb c) {
    return qRed(c) > 200 && qGreen(c) < 120 && qBlue(c) < 120;
}

// The box of the pixels that pass a test; empty when none does.
QRect InkBox(const QImage& img, bool (*ink)(QRgb) = IsInk) {
    int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (ink(line[x])) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

std::string Describe(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// Draws like the picture's device and also writes each text alone on a blank image of the same
// size, to find where that text's ink lies.
class TextProbeDevice : public CQtDrawDevice {
public:
    struct Text {
        std::wstring text;
        QRect box;
    };
    explicit TextProbeDevice(QImage* image) : CQtDrawDevice(image), m_size(image->size()) {}
    std::vector<Text> texts;

    bool TextOut(int x, int y, const std::wstring& text) override {
        QImage alone(m_size, QImage::Format_RGB32);
        alone.fill(Qt::white);
        {
            CQtDrawDevice probe(&alone);
            probe.SetMapMode(GetMapMode());
            probe.SelectObject(GetCurrentFont());
            probe.SetTextAlign(GetTextAlign());
            probe.SetBkMode(TRANSPARENT);
            probe.SetTextColor(RGB(0, 0, 0));
            probe.TextOut(x, y, text);
        }
        texts.push_back({text, InkBox(alone)});
        return CQtDrawDevice::TextOut(x, y, text);
    }

private:
    QSize m_size;
};

struct Picture {
    // The picture occupies the middle of a larger image; anything drawn beside it is outside.
    static constexpr int kBorder = 80;
    QImage image{800 + 2 * kBorder, 320 + 2 * kBorder, QImage::Format_RGB32};
    QRect picture{kBorder, kBorder, 800, 320};
};

// The picture's view: MM_HIMETRIC on the screen, the sample's world range in the picture's box.
void SetUpView(CViewInfo& view, CQtDrawDevice& dc, const QRect& box) {
    dc.SetMapMode(MM_HIMETRIC);
    dc.SetBkMode(TRANSPARENT);
    CPoint corners[2] = {CPoint(box.left(), box.top()), CPoint(box.right() + 1, box.bottom() + 1)};
    dc.DPtoLP(corners, 2);
    view.m_rcClient = CRect(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
    view.m_rcLogical = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    view.SetRange(0, 0, 40, 16);
    view.SetStandardRect();
    view.SetGridRect();
    view.m_pDC = &dc;
}

// As the body stage prepares its picture: names, 12 points, 1.8 mm off the lines.
std::unique_ptr<DamSample> PictureSample(int type, CReg& reg) {
    const int layers = type == 3 ? 0 : 1;
    auto s = MakeDamSample(type, layers, layers);
    EXPECT_EQ(s->result, CPrmDam::DANMEN_COMPLETE);
    s->dam.m_nLabelMode = 0;
    reg.Default();
    reg.m_RefDraw.m_nFontSize = 12;
    reg.m_RefDraw.m_dTextAway = 1.8;
    return s;
}

}  // namespace

TEST(DamSampleRender, EveryDimensionTextLiesInsideThePicture) {
    App();
    for (int type : {0, 1, 2, 3}) {
        CReg reg;
        auto s = PictureSample(type, reg);
        Picture pic;
        pic.image.fill(Qt::white);
        std::vector<TextProbeDevice::Text> texts;
        {
            TextProbeDevice dc(&pic.image);
            CViewInfo view;
            SetUpView(view, dc, pic.picture);
            for (int i = 0; i < s->terrain.m_bodyLines.GetSize(); ++i)
                view.PolyLineSimple(s->terrain.m_bodyLines.GetAt(i));
            s->dam.Draw(&view, &reg, &s->terrain);
            texts = dc.texts;
        }
        const std::string what = "type " + std::to_string(type);
        ASSERT_GT(texts.size(), 15u) << what;
        for (const auto& t : texts) {
            const std::string name(t.text.begin(), t.text.end());
            EXPECT_FALSE(t.box.isEmpty()) << what << " text " << name;
            EXPECT_TRUE(pic.picture.contains(t.box)) << what << " text " << name << " at " << Describe(t.box);
        }
        EXPECT_FALSE(InkBox(pic.image).isEmpty());
    }
}

TEST(DamSampleRender, EveryHighlightFrameLiesInsideThePicture) {
    App();
    for (int type : {0, 1, 2, 3}) {
        CReg reg;
        auto s = PictureSample(type, reg);
        for (int group = 0; group <= 7; ++group) {
            Picture pic;
            pic.image.fill(Qt::white);
            {
                CQtDrawDevice dc(&pic.image);
                CViewInfo view;
                SetUpView(view, dc, pic.picture);
                s->dam.DrawSampleHighlight(&view, &reg, &s->terrain, group, 1);
            }
            const QRect red = InkBox(pic.image, IsRed);
            const std::string what = "type " + std::to_string(type) + " group " + std::to_string(group);
            // Every group has frames on the sample of its type, and the wall only on type 3.
            const bool expected = (group != 4 || type == 1 || type == 2) && (group != 7 || type == 3) &&
                                  ((group != 5 && group != 6) || type != 3);
            EXPECT_EQ(!red.isEmpty(), expected) << what;
            EXPECT_TRUE(red.isEmpty() || pic.picture.contains(red)) << what << " frames at " << Describe(red);
        }
    }
}
