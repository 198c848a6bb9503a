// The dialog keys of the model dialogs as a user presses them: where Esc is Cancel and where it
// does nothing, Enter on OK pressing it, and Enter elsewhere moving on from control to control (or
// staying put) instead of answering the dialog.
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

#include "core/model/CStratumProp.h"
#include "stage/model/CCmdBankSoilDlg.h"
#include "stage/model/CCmdDamBodyDlg.h"
#include "stage/model/CCmdGeneralSoilDlg.h"
#include "stage/model/CCmdGroundDlg.h"
#include "stage/model/CCmdImproveSoilDlg.h"
#include "stage/model/CCmdSoilCompleteDlgs.h"
#include "stage/model/CCmdSoilDlg.h"
#include "tests/stage/model/ModelStageFixture.h"

namespace {

struct KeyCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>(CManageCore*, CCase*, CManageStage*, CStratumProp*)> make;
    bool escapeCancels;
    // Enter on Cancel: moves on, or stays put where Enter moves on from OK alone.
    bool enterMovesOnFromCancel;
};

const KeyCase kKeyCases[] = {
    {"Ground",
     [](CManageCore* m, CCase* c, CManageStage* s, CStratumProp*) {
         return std::make_unique<CCmdGroundDlg>(m, c, s);
     },
     false, false},
    {"DamBody",
     [](CManageCore* m, CCase* c, CManageStage* s, CStratumProp*) {
         return std::make_unique<CCmdDamBodyDlg>(m, c, s);
     },
     false, false},
    {"Soil",
     [](CManageCore* m, CCase* c, CManageStage* s, CStratumProp*) {
         return std::make_unique<CCmdSoilDlg>(m, c, s);
     },
     true, true},
    {"GeneralSoil",
     [](CManageCore* m, CCase* c, CManageStage* s, CStratumProp*) {
         return std::make_unique<CCmdGeneralSoilDlg>(m, c, s);
     },
     true, true},
    {"ImproveSoil",
     [](CManageCore* m, CCase* c, CManageStage* s, CStratumProp*) {
         return std::make_unique<CCmdImproveSoilDlg>(m, c, s);
     },
     false, true},
    {"SoilComplete",
     [](CManageCore* m, CCase* c, CManageStage* s, CStratumProp*) {
         return std::make_unique<CCmdSoilQuorCompleteDlg>(m, c, s);
     },
     true, true},
    {"BankSoil",
     [](CManageCore* m, CCase* c, CManageStage*, CStratumProp* soil) {
         return std::make_unique<CCmdBankSoilDlg>(m, c, 0, soil);
     },
     true, true},
};

class ModelDialogKeysTest : public ModelStageTest, public testing::WithParamInterface<KeyCase> {
protected:
    std::unique_ptr<QDialog> Show() {
        std::unique_ptr<QDialog> dlg = GetParam().make(&core, &Active(), &stage, &fillSoil);
        dlg->show();
        dlg->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        return dlg;
    }
    static QPushButton* Button(QDialog* dlg, const char* id) {
        auto* b = dlg->findChild<QPushButton*>(QString::fromLatin1(id));
        EXPECT_NE(b, nullptr) << id;
        return b;
    }

    CStratumProp fillSoil;
};

TEST_P(ModelDialogKeysTest, EscapeIsCancelOnlyWhereTheDialogSaysSo) {
    std::unique_ptr<QDialog> dlg = Show();
    QPushButton* ok = Button(dlg.get(), "1");
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Escape);
    EXPECT_EQ(dlg->isVisible(), !GetParam().escapeCancels);
    if (GetParam().escapeCancels) {
        EXPECT_EQ(dlg->result(), QDialog::Rejected);
    }
}

// The button box makes OK the default button on showing, so that Enter on it presses it.
TEST_P(ModelDialogKeysTest, EnterOnOkPressesIt) {
    std::unique_ptr<QDialog> dlg = Show();
    QPushButton* ok = Button(dlg.get(), "1");
    ok->setFocus();
    ASSERT_EQ(dlg->focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_FALSE(dlg->isVisible());
}

TEST_P(ModelDialogKeysTest, EnterOnCancelMovesOnOrStaysPutButNeverCancels) {
    std::unique_ptr<QDialog> dlg = Show();
    QPushButton* cancel = Button(dlg.get(), "2");
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->focusWidget() != cancel, GetParam().enterMovesOnFromCancel);
}

INSTANTIATE_TEST_SUITE_P(ModelDialogs, ModelDialogKeysTest, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
