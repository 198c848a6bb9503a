/*
 * Checks the pictures of the three seepage option dialogs, each made through the common
 * CCmdWaterOptionDlg type. For each dialog, body type and method, the frames found by object name
 * must be the ones GetPicture returns and carry the expected bitmap property. The flow and uniform
 * dialogs show both pictures and select and brighten the chosen one, while the drawdown dialog
 * shows only the chosen one. A second test changes the choice by clicking a picture or checking a
 * radio button and reads it back on OK.
 */
#include "stage/conditions/CCmdWaterSoakOptionDlgs.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QRadioButton>
#include <QTest>

#include "stage/conditions/SeepageOptionPictures.h"
#include "stage/model/CPictureFrame.h"

namespace ccmdwatersoakoptiondlgstest {

// The mean of the colour bytes of what a frame shows.
double Brightness(const CPictureFrame* frame) {
    // Converted to RGB32 so every pixel is read the same way; the mean lies between 0 and 255.
    const QImage image = frame->Rendered().convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            sum += qRed(c) + qGreen(c) + qBlue(c);
        }
    return sum / (3.0 * image.width() * image.height());
}

enum class Kind { Slope, Uniform, Dive };

std::unique_ptr<CCmdWaterOptionDlg> Make(Kind kind) {
    switch (kind) {
        case Kind::Slope:
            return std::make_unique<CCmdWaterSlopeDlg>(nullptr);
        case Kind::Uniform:
            return std::make_unique<CCmdWaterUniformDlg>(nullptr);
        // Dive is the only kind that reaches the default branch.
        default:
            return std::make_unique<CCmdWaterDiveDlg>(nullptr);
    }
}

struct PictureCase {
    Kind kind;
    int body;
    int method;
    std::vector<const char*> frames;  // control ids in the order of the methods
    // Bitmap ids expected in each frame's bitmap property, in the same order as the frames.
    std::vector<int> bitmaps;
};

// Each dialog, body type and method shows the pictures of its methods, the chosen one bright
// (side by side) or alone (the drawdown dialog).
TEST(CCmdWaterSoakOptionDlgs, EachChoiceShowsItsPicture) {
    // Body type 2 in the uniform dialog has its own pair of bitmaps, while the other rows share
    // one set per dialog.
    const PictureCase cases[] = {
        {Kind::Slope, 1, 0, {"5394", "5395"}, {5133, 5134}},
        {Kind::Slope, 4, 1, {"5394", "5395"}, {5133, 5134}},
        {Kind::Uniform, 0, 0, {"5399", "5400"}, {5135, 5136}},
        {Kind::Uniform, 1, 1, {"5399", "5400"}, {5135, 5136}},
        {Kind::Uniform, 2, 0, {"5399", "5400"}, {5137, 5138}},
        {Kind::Uniform, 2, 1, {"5399", "5400"}, {5137, 5138}},
        {Kind::Dive, 1, 0, {"5349", "5350", "5351"}, {5120, 5121, 5122}},
        {Kind::Dive, 2, 1, {"5349", "5350", "5351"}, {5120, 5121, 5122}},
        {Kind::Dive, 4, 2, {"5349", "5350", "5351"}, {5120, 5121, 5122}},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << static_cast<int>(c.kind) << " body " << c.body << " method " << c.method);
        std::unique_ptr<CCmdWaterOptionDlg> dlg = Make(c.kind);
        dlg->m_nBodyType = c.body;
        dlg->m_nMethod = c.method;
        dlg->show();
        for (size_t i = 0; i < c.frames.size(); ++i) {
            auto* frame = dlg->findChild<CPictureFrame*>(QString::fromLatin1(c.frames[i]));
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame, dlg->GetPicture(static_cast<int>(i)));
            EXPECT_EQ(frame->property("bitmap").toInt(), c.bitmaps[i]);
            const bool chosen = static_cast<int>(i) == c.method;
            // In the drawdown dialog every frame reports selected, so visibility alone marks the
            // choice.
            if (c.kind == Kind::Dive) {
                EXPECT_EQ(frame->isVisible(), chosen);
                EXPECT_TRUE(frame->IsSelected());
            } else {
                EXPECT_TRUE(frame->isVisible());
                EXPECT_EQ(frame->IsSelected(), chosen);
            }
        }
        if (c.kind != Kind::Dive) {
            // The chosen picture at full brightness, the other darkened.
            const int other = 1 - c.method;
            // The chosen picture must be more than 1.3 times as bright: 131 against 100 passes,
            // but 130 does not.
            EXPECT_GT(Brightness(dlg->GetPicture(c.method)), Brightness(dlg->GetPicture(other)) * 1.3);
        }
    }
}

// A click on a picture chooses its method and OK reads it; the drawdown dialog swaps its one
// picture as soon as another position is checked.
TEST(CCmdWaterSoakOptionDlgs, PictureClicksAndChecksFollowTheChoice) {
    CCmdWaterSlopeDlg slope(nullptr);
    slope.m_nMethod = 0;
    slope.show();
    // A click on a picture checks its radio button and unchecks the other one.
    QTest::mouseClick(slope.GetPicture(1), Qt::LeftButton);
    EXPECT_TRUE(slope.GetRadio(1)->isChecked());
    EXPECT_FALSE(slope.GetRadio(0)->isChecked());
    EXPECT_TRUE(slope.GetPicture(1)->IsSelected());
    EXPECT_FALSE(slope.GetPicture(0)->IsSelected());
    slope.accept();
    EXPECT_EQ(slope.m_nMethod, 1);

    CCmdWaterUniformDlg uniform(nullptr);
    uniform.m_nMethod = 1;
    uniform.show();
    uniform.GetRadio(0)->setChecked(true);
    EXPECT_TRUE(uniform.GetPicture(0)->IsSelected());
    EXPECT_FALSE(uniform.GetPicture(1)->IsSelected());

    CCmdWaterDiveDlg dive(nullptr);
    dive.m_nMethod = 0;
    dive.show();
    // Checking a radio button is enough to swap the shown picture, before OK.
    dive.GetRadio(2)->setChecked(true);
    int shown = 0;
    for (int i = 0; i < 3; ++i)
        shown += dive.GetPicture(i)->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(dive.GetPicture(2)->isVisible());
    dive.accept();
    EXPECT_EQ(dive.m_nMethod, 2);
}

}  // namespace ccmdwatersoakoptiondlgstest
