// Where the texts of the Word pictures land: each text painted alone, with the font and alignment
// it was given, and the box of its pixels taken, beyond the picture's edges too. The body-shape
// picture of the zoned samples keeps its rows of base dimensions apart; the slice picture of the
// detailed sample keeps every stratum name inside the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>

#include "core/case/CCase.h"
#include "core/case/CDocumentFile.h"
#include "core/case/CManageCore.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CReg.h"
#include "core/model/CSpBlock.h"
#include "core/results/CPrmResult.h"
#include "platform/DrawDevice.h"
#include "platform/TextEncoding.h"
#include "platform/qt/QtDrawDevice.h"
#include "stage/print/ReportFigurePainter.h"
#include "tests/core/reports/ReportSamples.h"

namespace wordfiguretextstest {

// Room round the picture in which a text that runs over its edge is still seen.
constexpr int kRoom = 300;

struct PlacedText {
    std::wstring text;
    QRect box;   // in the picture's pixels; may reach beyond it
};

// The box of the pixels that are not white, moved back by the room; empty for none.
QRect InkBox(const QImage& image) {
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    return QRect(QPoint(left, top), QPoint(right, bottom)).translated(-kRoom, -kRoom);
}

// Draws the picture and notes every text's box.
class TextBoxDevice : public CQtDrawDevice {
public:
    explicit TextBoxDevice(QImage* image) : CQtDrawDevice(image), m_size(image->size()) {}
    std::vector<PlacedText> texts;

    bool TextOut(int x, int y, const std::wstring& text) override {
        QImage alone(m_size + QSize(2 * kRoom, 2 * kRoom), QImage::Format_RGB32);
        alone.fill(Qt::white);
        {
            QPainter painter(&alone);
            painter.translate(kRoom, kRoom);
            CQtDrawDevice dc(&painter);
            dc.SetMapMode(GetMapMode());
            dc.SelectObject(GetCurrentFont());
            dc.SetTextAlign(GetTextAlign());
            dc.SetTextColor(RGB(0, 0, 0));
            dc.SetBkMode(TRANSPARENT);
            dc.TextOut(x, y, text);
        }
        const QRect box = InkBox(alone);
        texts.push_back({text, box});
        return CQtDrawDevice::TextOut(x, y, text);
    }

private:
    QSize m_size;
};

struct Picture {
    QImage image;
    std::vector<PlacedText> texts;
};

// The Word picture of a name, kept in the grab folder (when one is given) under the label's name.
Picture WordFigure(CCase& c, const CReg& reg, const std::wstring& name, const std::string& label) {
    Picture p;
    p.image = QImage(kWordFigureWidth, kWordFigureHeight, QImage::Format_RGB32);
    p.image.fill(Qt::white);
    {
        TextBoxDevice dc(&p.image);
        PaintReportWordFigure(dc, c, reg, name);
        p.texts = dc.texts;
    }
    if (const QByteArray grab = qgetenv("QUOR_GRAB_DIR"); !grab.isEmpty())
        p.image.save(QString::fromUtf8(grab) + QStringLiteral("/word-") + QString::fromStdString(label) +
                     QStringLiteral(".png"));
    return p;
}

std::string Describe(const PlacedText& t) {
    return WideToUtf8(t.text) + " at " + std::to_string(t.box.left()) + "," + std::to_string(t.box.top()) +
           " " + std::to_string(t.box.width()) + "×" + std::to_string(t.box.height());
}

// The slice picture of the detailed sample's minimum circles, with the stratum names: every name
// stands whole inside the picture.
TEST(WordFigureTexts, SlicePictureKeepsEveryStratumNameInside) {
    CManageCore core;
    ASSERT_TRUE(report_samples::LoadSample(core, report_samples::kBodies[4]));
    CCase& c = *core.m_CaseArray.GetActiveCase();
    core.m_Reg.m_RefDraw.m_nShowStratumName = 1;
    std::vector<std::wstring> names;
    const CDanmenTikei& terrain = c.m_PrmResult.m_Tikei;
    for (int i = 0; i < terrain.m_blocks.GetSize(); ++i)
        names.push_back(terrain.m_blocks.GetAt(i)->m_prop.m_name);
    ASSERT_FALSE(names.empty());
    int seen = 0;
    for (int side = 0; side < 2; ++side) {
        for (int pattern = 0; pattern < c.GetPrintPatternCount(); ++pattern) {
            report_samples::SelectSliceTables(core, pattern, side, false);
            for (const wchar_t* state : {L"常", L"地"}) {
                const std::wstring name = std::wstring(L"スライス図_") + (side == 0 ? L"上" : L"下") + state +
                                          std::to_wstring(pattern);
                const std::string label = WideToUtf8(name);
                SCOPED_TRACE(label);
                const Picture p = WordFigure(c, core.m_Reg, name, label);
                for (const PlacedText& t : p.texts) {
                    if (std::find(names.begin(), names.end(), t.text) == names.end() || t.box.isEmpty())
                        continue;
                    ++seen;
                    EXPECT_TRUE(p.image.rect().contains(t.box)) << Describe(t);
                }
            }
        }
    }
    EXPECT_GT(seen, 0);
}

}  // namespace wordfiguretextstest
