// The contour settings and the result display conditions on a case's display keys, and the
// display filters as the result lists apply them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSmoothColorBox.h"
#include "stage/results/CCmdResultChildDlg.h"
#include "stage/results/CCmdResultContourDlg.h"
#include "stage/results/CCmdResultDlg.h"
#include "stage/results/CCmdResultShowInfoDlg.h"
#include "tests/stage/FakeUiService.h"
#include "tests/stage/results/ResultStageFixture.h"

namespace resultconditiondlgstest {

using namespace result_stage;

// Holds an initialised core, a pointer to its active case and a recorder of sent messages; Key()
// is the case's normal display key, kept apart from m_ShowKeyBentonite.
struct Document {
    CManageCore core;
    CCase* theCase = nullptr;
    SentMessages messages;
    Document() {
        core.InitCore();
        theCase = core.m_CaseArray.GetActiveCase();
    }
    CResultShowKey& Key() { return theCase->m_PrmResult.m_ShowKey; }
};

// Runs the dialog; act works on it from inside its event loop, then presses what it presses.
template <class Dialog>
int RunWith(Dialog& dlg, std::function<void()> act) {
    // The dialog is the timer's context, so act runs once RunModal's event loop is running, and
    // not at all if the dialog is destroyed first.
    QTimer::singleShot(0, &dlg, [act] { act(); });
    return dlg.RunModal();
}

// Only sets the text, with no key events; the dialogs read the edits when OnOK runs.
void Type(CExpEdit* edit, const QString& text) {
    edit->setText(text);
}

TEST(CCmdResultContourDlg, OpensFromTheNormalKeyAndStoresTheMidpointLevels) {
    Document doc;
    // Draw mode 1 is set first, so the later check shows that OK keeps it.
    doc.Key().SetDrawMode(1);
    // The cover-soil key gets a different step, 0.5, while the interval edit shows 0.010, so this
    // dialog reads only the normal key.
    doc.theCase->m_PrmResult.m_ShowKeyBentonite.contourStep = 0.5;
    CCmdResultContourDlg dlg(doc.theCase, doc.messages.Sender());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("等値線の設定"));
    EXPECT_EQ(dlg.Edit(7146)->text(), QStringLiteral("0.010"));
    EXPECT_EQ(dlg.Edit(7151)->text(), QStringLiteral("1.000"));
    EXPECT_EQ(dlg.Edit(7152)->text(), QStringLiteral("1.100"));
    EXPECT_EQ(dlg.Edit(7153)->text(), QStringLiteral("1.200"));
    EXPECT_FALSE(dlg.Check(7154)->isChecked());
    EXPECT_TRUE(dlg.Check(7155)->isChecked());
    EXPECT_TRUE(dlg.Radio(7144)->isChecked());
    EXPECT_EQ(dlg.Gradient()->GetColor(0), QColor(255, 0, 0));
    EXPECT_EQ(dlg.Gradient()->GetColor(4), QColor(0, 0, 255));
    // One redraw is already sent when the dialog is constructed.
    EXPECT_EQ(doc.messages.Count(ResultMessage::UM_REDRAW), 1);

    // Unticking the contours greys the style; ticking again brings it back.
    dlg.Check(7155)->click();
    EXPECT_FALSE(dlg.Radio(7143)->isEnabled());
    EXPECT_FALSE(dlg.Radio(7144)->isEnabled());
    dlg.Check(7155)->click();
    EXPECT_TRUE(dlg.Radio(7143)->isEnabled());

    // Three typed levels, 1.0, 1.2 and 1.4, are stored as five, with midpoints inserted: 1.0, 1.1,
    // 1.2, 1.3, 1.4.
    const int answer = RunWith(dlg, [&] {
        Type(dlg.Edit(7151), QStringLiteral("1.0"));
        Type(dlg.Edit(7152), QStringLiteral("1.2"));
        Type(dlg.Edit(7153), QStringLiteral("1.4"));
        dlg.Radio(7143)->click();
        dlg.OnOK();
    });
    EXPECT_EQ(answer, 1);  // the levels changed: contours are rebuilt
    const double expected[5] = {1.0, 1.1, 1.2, 1.3, 1.4};
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(doc.Key().levels[i], expected[i]) << i;
    // Radio 7143 stores paint 0.
    EXPECT_EQ(doc.Key().paint, 0);
    EXPECT_EQ(doc.Key().GetDrawMode(), 1);
    EXPECT_TRUE(doc.Key().IsModify());
    // Never the cover-soil key.
    EXPECT_EQ(doc.theCase->m_PrmResult.m_ShowKeyBentonite.contourStep, 0.5);
}

// Answers: 2 when only the numbers switch changed, 0 for an unchanged OK, and the dialog stays
// open on a refused entry.
TEST(CCmdResultContourDlg, NumbersOnlyUnchangedAndRefusedEntries) {
    Document doc;
    {
        // Only the numbers: OK with the numbers-only answer, so the contours are not rebuilt.
        CCmdResultContourDlg dlg(doc.theCase, doc.messages.Sender());
        EXPECT_EQ(RunWith(dlg,
                          [&] {
                              dlg.Check(7154)->click();
                              dlg.OnOK();
                          }),
                  2);
        EXPECT_EQ(doc.Key().showNumbers, 1);
    }
    {
        // Nothing changed: Cancel, the key untouched.
        doc.Key().SetModify(false);
        CCmdResultContourDlg dlg(doc.theCase, doc.messages.Sender());
        EXPECT_EQ(RunWith(dlg, [&] { dlg.OnOK(); }), 0);
        EXPECT_FALSE(doc.Key().IsModify());
    }
    // An interval of 0 or none, or an empty level, is refused with a message and the dialog stays.
    FakeUiService ui;
    struct Refused {
        int field;
        const char* text;
        const char* message;
    };
    for (const Refused& r : {Refused{7146, "0", "等値線の間隔には 0 より大きい値を入力してください。"},
                             Refused{7146, "", "等値線の間隔には 0 より大きい値を入力してください。"},
                             Refused{7152, "", "グラデーションの安全率を入力してください。"}}) {
        ui.boxes.clear();
        CCmdResultContourDlg dlg(doc.theCase, doc.messages.Sender());
        bool stayed = false;
        // OnOK with a bad entry records one message box in ui and leaves the dialog visible;
        // reject then ends it, so RunModal returns 0.
        const int answer = RunWith(dlg, [&] {
            Type(dlg.Edit(r.field), QString::fromUtf8(r.text));
            dlg.OnOK();
            stayed = dlg.isVisible();
            dlg.reject();
        });
        EXPECT_EQ(answer, 0);
        EXPECT_TRUE(stayed);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, QString::fromUtf8(r.message));
        // A refused OK leaves the key as the factory values: step 0.01 and middle level 1.1.
        EXPECT_EQ(doc.Key().contourStep, 0.01);
        EXPECT_EQ(doc.Key().levels[2], 1.1);
    }
}

TEST(CCmdResultShowInfoDlg, FillsSignsSwapsBoundsAndEditsTheShownKey) {
    Document doc;
    CCmdResultShowInfoDlg dlg(doc.theCase, false, doc.messages.Sender());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("計算結果の表示条件"));
    EXPECT_FALSE(dlg.Check(7135)->isChecked());
    EXPECT_FALSE(dlg.Edit(7132)->isEnabled());
    EXPECT_TRUE(dlg.Check(7138)->isChecked());
    EXPECT_TRUE(dlg.Check(7139)->isChecked());
    EXPECT_FALSE(dlg.Check(7145)->isChecked());
    EXPECT_TRUE(dlg.Radio(7130)->isChecked());
    // Each bound's sign label shows ≦ by default; index 1 in the matching combo switches it to ＜.
    EXPECT_EQ(dlg.Sign(7140)->text(), QStringLiteral("≦   Fs   ≦"));
    EXPECT_EQ(dlg.Sign(7142)->text(), QStringLiteral("≦ 深度 ≦"));
    const int redraws = doc.messages.Count(ResultMessage::UM_REDRAW);
    dlg.Check(7135)->click();
    EXPECT_TRUE(dlg.Edit(7132)->isEnabled());
    EXPECT_EQ(doc.messages.Count(ResultMessage::UM_REDRAW), redraws + 1);
    dlg.Combo(7235)->setCurrentIndex(1);
    EXPECT_EQ(dlg.Sign(7140)->text(), QStringLiteral("＜   Fs   ＜"));
    dlg.Combo(7236)->setCurrentIndex(1);
    EXPECT_EQ(dlg.Sign(7141)->text(), QStringLiteral("＜    T    ＜"));

    EXPECT_EQ(RunWith(dlg,
                      [&] {
                          // The upper edit gets 1.5 and the lower edit gets 1.2; OK stores them
                          // swapped as fsMin 1.2 and fsMax 1.5.
                          Type(dlg.Edit(7132), QStringLiteral("1.5"));
                          Type(dlg.Edit(7148), QStringLiteral("1.2"));
                          dlg.Radio(7131)->click();
                          dlg.OnOK();
                      }),
              1);
    const CResultShowKey& key = doc.Key();
    EXPECT_EQ(key.filterFs, 1);
    EXPECT_EQ(key.fsOpen, 1);
    EXPECT_EQ(key.fsMin, 1.2);
    EXPECT_EQ(key.fsMax, 1.5);
    EXPECT_EQ(key.tOpen, 1);
    // Changing the T combo sets tOpen but leaves the T filter off.
    EXPECT_EQ(key.filterT, 0);
    EXPECT_EQ(key.minOnly, 1);
    EXPECT_TRUE(key.IsModify());

    // Reopened: the bounds in ascending order; an unchanged OK is a Cancel.
    CCmdResultShowInfoDlg again(doc.theCase, false, doc.messages.Sender());
    // On reopening, the bounds come back in ascending order with three decimals.
    EXPECT_EQ(again.Edit(7132)->text(), QStringLiteral("1.200"));
    EXPECT_EQ(again.Edit(7148)->text(), QStringLiteral("1.500"));
    EXPECT_EQ(RunWith(again, [&] { again.OnOK(); }), 0);

    // In cover-soil mode the cover-soil key is edited and the normal key left alone.
    CCmdResultShowInfoDlg cover(doc.theCase, true, doc.messages.Sender());
    EXPECT_FALSE(cover.Check(7135)->isChecked());
    EXPECT_EQ(RunWith(cover,
                      [&] {
                          cover.Check(7137)->click();
                          Type(cover.Edit(7150), QStringLiteral("3.0"));
                          cover.OnOK();
                      }),
              1);
    EXPECT_EQ(doc.theCase->m_PrmResult.m_ShowKeyBentonite.filterDepth, 1);
    EXPECT_EQ(doc.theCase->m_PrmResult.m_ShowKeyBentonite.depthMax, 3.0);
    EXPECT_EQ(key.filterDepth, 0);
}

// The filters as the result lists apply them: ε = 1e-9 for "＜" and -1e-9 for "≦"; a bound
// drops a circle only when every defined value of the two states fails it.
TEST(CCmdResultShowInfoDlg, FilterPredicatesFollowTheRules) {
    // One row per case: filter switch, open (＜) flag, both bounds, the normal and earthquake
    // values, and whether the circle is kept.
    struct Case {
        int on, open;
        double lower, upper, normal, quake;
        bool passes;
    };
    // As a bound, U leaves that side open; as a value, U is ignored. With 0.9 and 1.6 against 1.0
    // to 1.5, each bound has one value passing, so the circle is kept; with 0.9 and 0.8 both fail
    // the lower bound and it is dropped.
    const double U = UNDEF_VALUE;
    const Case cases[] = {
        {0, 0, 1.0, 1.5, 0.5, 0.5, true},  // filter off
        {1, 0, U, U, 0.5, 9.0, true},      // no bounds
        {1, 0, 1.0, 1.5, 0.9, 1.3, true},  // one value inside
        {1, 0, 1.0, 1.5, 0.9, 1.6, true},  // each value fails a different bound only
        {1, 0, 1.0, 1.5, 0.9, 0.8, false}, {1, 0, 1.0, 1.5, 1.0, U, true},  // "≦": a bound itself passes
        {1, 1, 1.0, 1.5, 1.0, U, false},                                    // "＜": a bound itself fails
        {1, 1, 1.0, 1.5, 1.5, U, false},   {1, 0, 1.0, U, 0.999, U, false},
        {1, 0, U, 1.5, 1.6, 1.7, false},   {1, 0, 1.0, 1.5, U, U, true},  // nothing defined
    };
    for (const Case& c : cases) {
        CResultShowKey key;
        // The Fs and T filters share the same rule, so the same fields drive both.
        key.filterFs = key.filterT = c.on;
        key.fsOpen = key.tOpen = c.open;
        key.fsMin = key.tMin = c.lower;
        key.fsMax = key.tMax = c.upper;
        EXPECT_EQ(key.IsFilt_Fs(c.normal, c.quake), c.passes) << c.lower << " " << c.upper << " " << c.normal;
        EXPECT_EQ(key.IsFilt_T(c.normal, c.quake), c.passes);
        key.filterDepth = c.on;
        key.depthOpen = c.open;
        key.depthMin = c.lower;
        key.depthMax = c.upper;
        // The depth filter takes a single value, so only rows with a normal value and no
        // earthquake value are checked against it.
        if (c.quake == U && c.normal != U) {
            EXPECT_EQ(key.IsFilt_Depth(c.normal), c.passes);
        }
    }
}

TEST(CCmdResultContourDlg, TheResultStageOpensBothDialogs) {
    CManageCore core;
    core.InitCore();
    // The active case is marked used before the stage is built, and both buttons are then required
    // to be enabled.
    core.m_CaseArray.GetActiveCase()->m_nUse = 1;
    CCmdResultDlg dlg(&core, nullptr, nullptr);
    for (int id : {7172, 7173}) {
        ASSERT_TRUE(dlg.Button(id)->isEnabled()) << id;
        QString shown;
        // Queued before the click: the click runs the modal loop, the timer fires inside it,
        // records the modal's class name and closes it so the click returns.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            shown = modal->metaObject()->className();
            modal->close();
        });
        dlg.Button(id)->click();
        EXPECT_EQ(shown, id == 7172 ? QStringLiteral("CCmdResultShowInfoDlg")
                                    : QStringLiteral("CCmdResultContourDlg"));
    }
}

}  // namespace resultconditiondlgstest
