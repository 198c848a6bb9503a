/*
 * Tests a validating line edit in integer mode 1 and real mode 2. It covers key filtering,
 * rewriting with a fixed number of decimals, and the range and format checks run when the focus
 * leaves the box. The fixture shows a dialog holding the box, a second line edit to take the
 * focus, and a Cancel button. FakeUiService records message boxes in ui.boxes, so tests check
 * their text, caption and icon. A refused entry brings back the text saved at focus-in and keeps
 * the focus; moving to a cancel control, Esc, or leaving the window skips the check.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "stage/controls/CExpEdit.h"
#include "tests/stage/FakeUiService.h"

namespace cexpedittest {

// The message shown whenever the entry cannot be read as a number.
const QString kNotNumber = QStringLiteral("値が正しくありません。\n\n（数値を入力してください。）");

// A dialog with the box under test, a second box to move the focus to, and a Cancel button.
class ExpEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        edit = new CExpEdit(&dialog);
        other = new QLineEdit(&dialog);
        cancel = new QPushButton(QStringLiteral("キャンセル"), &dialog);
        // A controlId of 2 makes IsCancelControl treat this button as a cancel control.
        cancel->setProperty("controlId", 2);
        edit->setGeometry(10, 10, 100, 24);
        other->setGeometry(10, 40, 100, 24);
        cancel->setGeometry(10, 70, 100, 24);
        dialog.resize(200, 120);
        dialog.show();
        dialog.activateWindow();
        // Focus changes only take effect in an active window, so the test stops here if the dialog
        // never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // The box starts without focus, so a later setFocus on it is a real focus-in that saves
        // its text.
        other->setFocus(Qt::TabFocusReason);
    }

    // Switches the box to real mode with the given decimals and bounds. Tests passing UNDEF_VALUE
    // for both bounds get no range message.
    void Real(int decimals, double lo, double hi) {
        edit->mode = 2;
        edit->decimals = decimals;
        edit->minValue = lo;
        edit->maxValue = hi;
    }
    // Focus in, select all, type, focus out to the other box.
    void Enter(const QString& typed) {
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        other->setFocus(Qt::TabFocusReason);
        // Lets the queued focus and message handling finish before the test reads the result.
        QApplication::processEvents();
    }

    // Declared before the dialog so it is built first and destroyed last, because members are
    // destroyed in reverse order.
    FakeUiService ui;
    QDialog dialog;
    CExpEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    QPushButton* cancel = nullptr;
};

TEST_F(ExpEditTest, RealBoxRewritesWithItsDecimals) {
    Real(3, UNDEF_VALUE, UNDEF_VALUE);
    QSignalSpy left(edit, &CExpEdit::focusLeft);
    Enter(QStringLiteral("2.5"));
    EXPECT_EQ(edit->text(), QStringLiteral("2.500"));
    Enter(QStringLiteral("2.5000"));
    EXPECT_EQ(edit->text(), QStringLiteral("2.500"));
    EXPECT_TRUE(ui.boxes.isEmpty());
    // Each accepted focus loss emits focusLeft once: two entries, two signals.
    EXPECT_EQ(left.count(), 2);
    EXPECT_EQ(edit->modified, 0);
    EXPECT_DOUBLE_EQ(edit->GetDouble(), 2.5);
}

TEST_F(ExpEditTest, TooManyDecimalsBringsTheOldTextBack) {
    Real(3, UNDEF_VALUE, UNDEF_VALUE);
    Enter(QStringLiteral("2.5"));
    // Created after the first entry so that it counts only the refused one.
    QSignalSpy left(edit, &CExpEdit::focusLeft);
    Enter(QStringLiteral("2.5001"));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text,
              QStringLiteral("小数桁がオーバーしています。\n\n（小数 3桁 以内で入力してください。）"));
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("入力確認"));
    EXPECT_EQ(ui.boxes[0].icon, IUiService::Icon::Warning);
    // The text saved when the box last took the focus, "2.500", replaces the refused entry.
    EXPECT_EQ(edit->text(), QStringLiteral("2.500"));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(left.count(), 0);  // the dialog never saw the focus leave
}

TEST_F(ExpEditTest, OutOfRangeShowsBothBounds) {
    Real(3, 0.0, 1.0);
    Enter(QStringLiteral("1.2"));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text,
              QStringLiteral("数値が範囲外です。\n\n（0.000 ～ 1.000 までの範囲で入力してください。）"));
    // The box was empty when it took the focus, so refusing 1.2 leaves it empty. Both bounds in
    // the message use 3 decimals.
    EXPECT_EQ(edit->text(), QString());
}

TEST_F(ExpEditTest, PastedLettersAreNotANumber) {
    Real(2, UNDEF_VALUE, UNDEF_VALUE);
    edit->SetDouble(1.0);
    QApplication::clipboard()->setText(QStringLiteral("1x"));
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    // Paste goes around the key filter. The check at focus loss then restores "1.00", the text set
    // by SetDouble.
    QTest::keySequence(edit, QKeySequence::Paste);
    EXPECT_EQ(edit->text(), QStringLiteral("1x"));  // pasting is not filtered
    other->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, kNotNumber);
    EXPECT_EQ(edit->text(), QStringLiteral("1.00"));
}

TEST_F(ExpEditTest, LoneMinusReadsAsZero) {
    Real(3, -5.0, 5.0);
    Enter(QStringLiteral("-"));
    EXPECT_TRUE(ui.boxes.isEmpty());
    // A lone minus is taken as zero and written with 3 decimals, with no message.
    EXPECT_EQ(edit->text(), QStringLiteral("0.000"));
}

TEST_F(ExpEditTest, IntegerBoxFiltersKeysButKeepsEditingKeys) {
    edit->mode = 1;
    edit->minValue = 1;
    edit->maxValue = 99;
    edit->textLimit = 2;
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, QStringLiteral("4a.x"));
    // Integer mode drops the letters and the point from "4a.x".
    EXPECT_EQ(edit->text(), QStringLiteral("4"));
    QTest::keyClicks(edit, QStringLiteral("27"));  // the limit of 2 bytes drops the 7
    EXPECT_EQ(edit->text(), QStringLiteral("42"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("4"));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keySequence(edit, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("4"));
    QTest::keyClick(edit, Qt::Key_Home);
    // A minus is accepted at the start of the text, and only once.
    QTest::keyClicks(edit, QStringLiteral("-"));
    EXPECT_EQ(edit->text(), QStringLiteral("-4"));
    QTest::keyClicks(edit, QStringLiteral("-"));
    EXPECT_EQ(edit->text(), QStringLiteral("-4"));
}

TEST_F(ExpEditTest, SecondPointOnlyOverTheFirst) {
    Real(3, UNDEF_VALUE, UNDEF_VALUE);
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, QStringLiteral("1.5."));
    // The second point is dropped while the first is still in the text.
    EXPECT_EQ(edit->text(), QStringLiteral("1.5"));
    edit->setSelection(1, 1);  // the point
    QTest::keyClicks(edit, QStringLiteral("."));
    EXPECT_EQ(edit->text(), QStringLiteral("1.5"));
    edit->setSelection(0, 2);  // "1." replaced by a digit
    QTest::keyClicks(edit, QStringLiteral("7"));
    // With "1." selected the digit replaces both characters, so no point is left.
    EXPECT_EQ(edit->text(), QStringLiteral("75"));
}

TEST_F(ExpEditTest, CancelButtonOrEscSkipTheCheck) {
    Real(3, 0.0, 1.0);
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, QStringLiteral("7"));
    cancel->setFocus(Qt::MouseFocusReason);
    // Moving to the cancel button with an out-of-range 7 raises no message. Esc in the box reaches
    // the dialog, which closes without checking.
    EXPECT_TRUE(ui.boxes.isEmpty());

    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("8"));
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());  // Esc reached the dialog
    EXPECT_TRUE(ui.boxes.isEmpty());
}

// A plain QWidget does not handle Esc, so the check still runs at the next tab away. The 5 is
// refused against 0..1 and the saved empty text comes back.
TEST(ExpEditEsc, IgnoredEscStillLeavesTheEntryChecked) {
    FakeUiService ui;
    QWidget window;  // takes no notice of Esc
    auto* edit = new CExpEdit(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    edit->mode = 2;
    edit->decimals = 1;
    edit->minValue = 0.0;
    edit->maxValue = 1.0;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, QStringLiteral("5"));
    QTest::keyClick(edit, Qt::Key_Escape);
    QApplication::processEvents();
    other->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(edit->text(), QString());
}

TEST_F(ExpEditTest, RejectButtonOfAButtonBoxCountsAsCancel) {
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // A button box's Cancel button counts as cancel and Ok does not. nullptr counts as not cancel.
    EXPECT_TRUE(CExpEdit::IsCancelControl(box.button(QDialogButtonBox::Cancel)));
    EXPECT_FALSE(CExpEdit::IsCancelControl(box.button(QDialogButtonBox::Ok)));
    EXPECT_TRUE(CExpEdit::IsCancelControl(cancel));
    EXPECT_FALSE(CExpEdit::IsCancelControl(other));
    EXPECT_FALSE(CExpEdit::IsCancelControl(nullptr));
}

TEST_F(ExpEditTest, ProgramTextIsCheckedAtTheNextFocusLoss) {
    Real(1, 0.0, 1.0);
    // SetDouble writes 5.0 without checking. The range check runs at the first focus loss after
    // focus-in, and because the saved text is 5.0 the box keeps it.
    edit->SetDouble(5.0);
    edit->setFocus(Qt::TabFocusReason);
    other->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.startsWith(QStringLiteral("数値が範囲外です。")));
    EXPECT_EQ(edit->text(), QStringLiteral("5.0"));  // the text it held when it took the focus
}

// Two boxes both hold out-of-range program values. Moving the focus between them must not start an
// endless exchange of messages: at most two appear and both texts stay.
TEST_F(ExpEditTest, TwoBadProgramValuesDoNotTradeMessagesForEver) {
    Real(1, 0.0, 1.0);
    auto* second = new CExpEdit(&dialog);
    second->setGeometry(120, 10, 60, 24);
    second->mode = 2;
    second->decimals = 1;
    second->minValue = 0.0;
    second->maxValue = 1.0;
    second->show();
    edit->SetDouble(5.0);
    second->SetDouble(7.0);
    edit->setFocus(Qt::TabFocusReason);
    second->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_LE(ui.boxes.size(), 2);
    EXPECT_EQ(edit->text(), QStringLiteral("5.0"));
    EXPECT_EQ(second->text(), QStringLiteral("7.0"));
}

TEST_F(ExpEditTest, SwitchingWindowsMidEntryKeepsTheOldTextToReturnTo) {
    Real(1, 0.0, 1.0);
    edit->SetDouble(0.5);
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("9"));
    // Focus events with ActiveWindowFocusReason stand for leaving the window and coming back. They
    // neither check nor save again, so the later tab away restores 0.5, saved before the 9 was
    // typed.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(edit, &away);
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(edit, &back);
    EXPECT_TRUE(ui.boxes.isEmpty());  // not checked while the window was left
    other->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(edit->text(), QStringLiteral("0.5"));
}

TEST_F(ExpEditTest, PasteBeyondTheRoomPastesNothing) {
    edit->textLimit = 6;
    // textLimit counts bytes, and each of these characters takes two. "地層" uses 4 of the 6 bytes,
    // so a 4-byte paste is dropped whole and a 2-byte paste fits.
    edit->setText(QStringLiteral("地層"));
    edit->setFocus(Qt::TabFocusReason);
    edit->end(false);
    QApplication::clipboard()->setText(QStringLiteral("名前"));
    edit->Paste();
    EXPECT_EQ(edit->text(), QStringLiteral("地層"));
    QApplication::clipboard()->setText(QStringLiteral("名"));
    edit->Paste();
    EXPECT_EQ(edit->text(), QStringLiteral("地層名"));
    // A double-byte character no longer fits one byte of room.
    edit->textLimit = 7;
    QKeyEvent wide(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("地"));
    QApplication::sendEvent(edit, &wide);
    EXPECT_EQ(edit->text(), QStringLiteral("地層名"));
    QTest::keyClicks(edit, QStringLiteral("a"));
    EXPECT_EQ(edit->text(), QStringLiteral("地層名a"));
}

TEST_F(ExpEditTest, EmptyValueBothWays) {
    Real(2, UNDEF_VALUE, UNDEF_VALUE);
    // An empty box reads as UNDEF_VALUE, and writing UNDEF_VALUE empties the box.
    EXPECT_EQ(edit->GetDouble(), UNDEF_VALUE);
    edit->SetDouble(UNDEF_VALUE);
    EXPECT_EQ(edit->text(), QString());
    edit->SetDouble(-1.005);
    EXPECT_EQ(edit->text(), QStringLiteral("-1.00"));  // -1.005 is just above -1.005 in binary
    // Once emptyValue is INT_MIN, SetInt(INT_MIN) writes empty text.
    edit->emptyValue = INT_MIN;
    edit->SetInt(INT_MIN);
    EXPECT_EQ(edit->text(), QString());
    edit->SetInt(42);
    EXPECT_EQ(edit->GetText(), L"42");
    edit->setText(QStringLiteral("3.25abc"));
    // GetDouble reads the leading number and ignores the letters after it.
    EXPECT_DOUBLE_EQ(edit->GetDouble(), 3.25);
}

TEST_F(ExpEditTest, ReadOnlyBoxHandsTheFocusBack) {
    edit->setReadOnly(true);
    other->setFocus(Qt::TabFocusReason);
    edit->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    // A read-only box hands the focus back to the widget that had it.
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(ExpEditTest, ColoursOfEditableAndReadOnlyBoxes) {
    edit->backColour = QColor(200, 230, 250);
    edit->textColour = QColor(255, 64, 64);
    EXPECT_EQ(edit->grab().toImage().pixelColor(50, 12), QColor(200, 230, 250));
    edit->setReadOnly(true);
    // A read-only box paints the palette's Button colour instead of backColour and shows an arrow
    // cursor.
    EXPECT_EQ(edit->grab().toImage().pixelColor(50, 12), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(edit->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ExpEditTest, FocusGainRemembersTheText) {
    edit->setText(QStringLiteral("abc"));
    edit->setFocus(Qt::TabFocusReason);
    // Focus-in stores the text in savedText. Once events have run, the whole text is selected.
    EXPECT_EQ(edit->savedText, L"abc");
    QApplication::processEvents();
    EXPECT_EQ(edit->selectedText(), QStringLiteral("abc"));
}

}  // namespace cexpedittest
