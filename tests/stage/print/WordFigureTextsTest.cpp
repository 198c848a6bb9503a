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
    QImage ink;  // the text alone over its box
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
        texts.push_back({text, box, alone.copy(box.translated(kRoom, kRoom))});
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

// Pixels within a text's box (less its outer ring) that something else darkened: a line or
// another text through it.
int Crossings(const Picture& p, const PlacedText& t) {
    int crossed = 0;
    for (int y = t.box.top() + 1; y < t.box.bottom(); ++y)
        for (int x = t.box.left() + 1; x < t.box.right(); ++x) {
            if (!p.image.rect().contains(x, y)) continue;
            const bool dark = qGray(p.image.pixel(x, y)) < 128;
            const bool own = qGray(t.ink.pixel(x - t.box.left(), y - t.box.top())) < 200;
            if (dark && !own) ++crossed;
        }
    return crossed;
}

std::string Describe(const PlacedText& t) {
    return WideToUtf8(t.text) + " at " + std::to_string(t.box.left()) + "," + std::to_string(t.box.top()) +
           " " + std::to_string(t.box.width()) + "×" + std::to_string(t.box.height());
}

// The body-shape picture of each zoned sample: the base width Bb, the lowest row, stands clear of
// the row above it (the widths of the main zone and the filter), neither overlapping a text of
// that row nor crossed by its line.
TEST(WordFigureTexts, BodyShapeBaseRowsOfTheZonedSamplesStandApart) {
    for (const char* sample : {"サンプル2_傾斜遮水ゾーン型.quo3", "サンプル3_中心遮水ゾーン型.quo3"}) {
        SCOPED_TRACE(sample);
        CManageCore core;
        std::wstring message;
        ASSERT_TRUE(CDocumentFile::Read(Utf8ToWide((report_samples::SampleFolder() / sample).string()), core,
                                        message))
            << WideToUtf8(message);
        CCase& c = *core.m_CaseArray.GetActiveCase();
        c.m_PrmResult.InitBeforeCalc();
        c.SendDataInputToResult();
        core.m_Reg.Default();
        c.SetPrintFlag(&core.m_Reg, 0, 0);
        const Picture p = WordFigure(c, core.m_Reg, L"堤体形状図", sample);
        std::vector<const PlacedText*> numbers;
        for (const PlacedText& t : p.texts)
            if (!t.text.empty() && t.text.find_first_not_of(L"0123456789.") == std::wstring::npos &&
                !t.box.isEmpty())
                numbers.push_back(&t);
        ASSERT_GE(numbers.size(), 10u);
        std::sort(numbers.begin(), numbers.end(),
                  [](const PlacedText* a, const PlacedText* b) { return a->box.bottom() > b->box.bottom(); });
        const PlacedText& base = *numbers[0];
        EXPECT_EQ(Crossings(p, base), 0) << Describe(base);
        for (size_t i = 1; i < numbers.size(); ++i)
            EXPECT_FALSE(base.box.intersects(numbers[i]->box))
                << Describe(base) << " over " << Describe(*numbers[i]);
        // The row above: its values stand above the base width's, with room between.
        const PlacedText& above = *numbers[1];
        EXPECT_GE(base.box.top() - above.box.bottom(), above.box.height() / 2)
            << Describe(base) << " under " << Describe(above);
    }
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
