// The terrain-model choice: the radios and pictures, the unchanged OK and the change that clears.
#include "stage/model/CCmdDamSelectDlg.h"

#include <QRadioButton>

#include "stage/model/CPictureFrame.h"
#include "tests/stage/model/ModelStageFixture.h"

namespace ccmddamselectdlgtest {

using DamSelectTest = ModelStageTest;

// The mean brightness of a picture as the frame shows it.
double Brightness(const QImage& image) {
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qGray(image.pixel(x, y));
    // Averages qGray over every pixel, giving a value from 0 to 255.
    return sum / (image.width() * image.height());
}

// Model 0 is chosen at the opening and its picture must be brighter than model 1's; a click on
// picture 1 then checks radio 1 and moves the selection to that picture.
TEST_F(DamSelectTest, ThePictureOfTheChosenModelIsBrightAndAClickOnAPictureChooses) {
    CCmdDamSelectDlg dlg(Context());
    EXPECT_TRUE(dlg.ModelRadio(0)->isChecked());
    EXPECT_GT(Brightness(dlg.Picture(0)->Rendered()), Brightness(dlg.Picture(1)->Rendered()));
    emit dlg.Picture(1)->clicked();
    EXPECT_TRUE(dlg.ModelRadio(1)->isChecked());
    EXPECT_TRUE(dlg.Picture(1)->IsSelected());
    EXPECT_FALSE(dlg.Picture(0)->IsSelected());
    dlg.show();
    Grab(&dlg, "dam_select");
}

// OK without a change returns 0 and leaves the bytes and results alone; choosing model 1 and OK
// returns 1, sets MODEL_DETAIL, marks the reference modified and clears the results.
TEST_F(DamSelectTest, AnUnchangedOkKeepsResultsAndAChangeClearsThem) {
    const std::vector<uint8_t> before = Stored();
    long answer = RunWithDialog(StageId::CMD_COMMON_MODEL_SELECT,
                                [](QWidget* w) { qobject_cast<CCmdDamSelectDlg*>(w)->accept(); });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(Active().m_PrmResult.IsExistResult());
    answer = RunWithDialog(StageId::CMD_COMMON_MODEL_SELECT, [](QWidget* w) {
        auto* dlg = qobject_cast<CCmdDamSelectDlg*>(w);
        dlg->ModelRadio(1)->click();
        dlg->accept();
    });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(Active().m_PrmReference.m_nTerrainModel, CPrmReference::MODEL_DETAIL);
    EXPECT_TRUE(Active().m_PrmReference.IsModify());
    EXPECT_FALSE(Active().m_PrmResult.IsExistResult());
}

// A radio click before Cancel must leave the stored bytes unchanged.
TEST_F(DamSelectTest, CancelLeavesTheCaseAsItWas) {
    const std::vector<uint8_t> before = Stored();
    CCmdDamSelectDlg dlg(Context());
    dlg.ModelRadio(1)->click();
    dlg.reject();
    EXPECT_EQ(Stored(), before);
}

}  // namespace ccmddamselectdlgtest
