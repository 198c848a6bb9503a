// The body type stage: the live choice with its pictures, the surface-wall message that turns
// every automatic seepage line to hand entry, the unchanged OK and Cancel back to the opening.
#include "stage/model/CCmdDamTypeDlg.h"

#include <QPushButton>
#include <QRadioButton>

#include "core/case/StageReason.h"
#include "stage/controls/CExpButton.h"
#include "stage/model/CPictureFrame.h"
#include "tests/stage/model/ModelStageFixture.h"

namespace ccmddamtypedlgtest {

class DamTypeTest : public ModelStageTest {
protected:
    void SetUp() override {
        ModelStageTest::SetUp();
        // Automatic seepage lines with points in every pattern of the three standards.
        CPrmCalc& calc = Active().m_PrmCalc;
        for (int set = 0; set < 3; ++set) {
            for (int p = 0; p < CPrmCalc::GetPatternCount(set); ++p) {
                // Pattern index 1 is hand-entered (0) and every other pattern automatic (1); each
                // gets the same two-point line, so the tests can tell which lines are kept.
                calc.GetPattern(set, p)->m_nAutoLine = p == 1 ? 0 : 1;
                CDPolyString* line = calc.GetSoakLine(set, p);
                line->Init();
                line->AddNew(0.0, 5.0, L"A");
                line->AddNew(30.0, 4.0, L"B");
            }
        }
        // Recalculating and clearing the flags make these lines part of the unmodified starting
        // case.
        Active().RecalcParameters(StageReason::UM_CMD_SIMPLE_DAM_TYPE);
        Active().ResetModify();
    }
};

TEST_F(DamTypeTest, AChoiceRebuildsTheSectionAtOnceAndBrightensItsPicture) {
    CCmdDamTypeDlg dlg(Context());
    EXPECT_TRUE(dlg.TypeRadio(0)->isChecked());
    EXPECT_TRUE(dlg.Picture(0)->IsSelected());
    // The "？" button opens the table of the embankment models.
    ASSERT_TRUE(dlg.HelpButton()->isEnabled());
    // The help window is modal, so this queued call runs inside its event loop: it checks the
    // title and presses button 2 to close it, and click() below returns after that.
    QTimer::singleShot(0, [] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("参考： 堤体のモデルについて"));
        w->findChild<QPushButton*>(QStringLiteral("2"))->click();
    });
    dlg.HelpButton()->click();
    // The section is copied before the choice to show that the choice rebuilds it at once, before
    // any OK.
    CDanmenTikei before;
    before.Copy(&Active().m_Danmen);
    emit dlg.Picture(2)->clicked();
    EXPECT_TRUE(dlg.TypeRadio(2)->isChecked());
    EXPECT_FALSE(dlg.TypeRadio(0)->isChecked());
    EXPECT_TRUE(dlg.Picture(2)->IsSelected());
    EXPECT_FALSE(dlg.Picture(0)->IsSelected());
    EXPECT_EQ(Active().m_PrmDam.m_nType, CPrmDam::TYPE_CENTER);
    EXPECT_FALSE(Active().m_Danmen.IsSame(&before));
    dlg.show();
    Grab(&dlg, "dam_type");
    // Cancel returns the type to the opening one, TYPE_UNIFORM.
    dlg.reject();
    EXPECT_EQ(Active().m_PrmDam.m_nType, CPrmDam::TYPE_UNIFORM);
}

// Choosing the surface wall and OK returns 1, shows one information box, and sets every pattern of
// standards 0 to 2 to hand entry.
TEST_F(DamTypeTest, TheSurfaceWallTurnsEveryAutomaticLineOfAllThreeStandardsToHandEntry) {
    const long answer = RunWithDialog(StageId::CMD_SIMPLE_DAM_TYPE, [](QWidget* w) {
        auto* dlg = qobject_cast<CCmdDamTypeDlg*>(w);
        dlg->TypeRadio(3)->click();
        dlg->accept();
    });
    EXPECT_EQ(answer, 1);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text,
              QStringLiteral("表面遮水壁型が選択されました。\n\nこの場合浸潤線は自動生成を行いませんので、\n"
                             "手動設定をお願いいたします。"));
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("堤体の選択"));
    EXPECT_EQ(ui.boxes[0].icon, IUiService::Icon::Information);
    const CPrmCalc& calc = Active().m_PrmCalc;
    for (int set = 0; set < 3; ++set) {
        for (int p = 0; p < CPrmCalc::GetPatternCount(set); ++p) {
            SCOPED_TRACE(testing::Message() << set << "/" << p);
            EXPECT_EQ(calc.GetPattern(set, p)->m_nAutoLine, 0);
            // The hand-entered line of pattern 2 stays; the constructed ones are emptied.
            EXPECT_EQ(calc.GetSoakLine(set, p)->GetSize(), p == 1 ? 2 : 0);
        }
    }
    EXPECT_EQ(Active().m_PrmDam.m_nType, CPrmDam::TYPE_FACEBLOCK);
    EXPECT_TRUE(Active().m_PrmDam.IsModify());
    EXPECT_FALSE(Active().m_PrmResult.IsExistResult());
}

// Passing through types 3 and 1 and back to 0 before OK leaves nothing to report: answer 0, no
// box, the same bytes and results, and no modify flag.
TEST_F(DamTypeTest, GoingBackToTheOpeningTypeBeforeOkShowsNothingAndChangesNothing) {
    const std::vector<uint8_t> before = Stored();
    const long answer = RunWithDialog(StageId::CMD_SIMPLE_DAM_TYPE, [](QWidget* w) {
        auto* dlg = qobject_cast<CCmdDamTypeDlg*>(w);
        dlg->TypeRadio(3)->click();
        dlg->TypeRadio(1)->click();
        dlg->TypeRadio(0)->click();
        dlg->accept();
    });
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(Active().m_PrmResult.IsExistResult());
    EXPECT_FALSE(Active().IsModify());
}

TEST_F(DamTypeTest, AConfirmedSurfaceWallShowsNoMessage) {
    // The first dialog's accept leaves the case at type 3, so the second opens with radio 3
    // checked and its OK finds no change and shows no box.
    CCmdDamTypeDlg first(Context());
    first.TypeRadio(3)->click();
    first.accept();
    ASSERT_TRUE(first.IsChanged());
    ui.boxes.clear();
    CCmdDamTypeDlg again(Context());
    EXPECT_TRUE(again.TypeRadio(3)->isChecked());
    again.accept();
    EXPECT_FALSE(again.IsChanged());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(DamTypeTest, CancelAfterSeveralTypesRestoresTheCaseByteForByte) {
    const std::vector<uint8_t> before = Stored();
    CCmdDamTypeDlg dlg(Context());
    // Choose is called directly with 1, 3 and 2; Cancel must still restore every byte and show no
    // box, although the surface wall was chosen on the way.
    for (int t : {1, 3, 2})
        dlg.Choose(t);
    dlg.reject();
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace ccmddamtypedlgtest
