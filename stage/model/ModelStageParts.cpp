/*
 * Builds the real-number edits of the model stages and remembers the text each one shows, so that
 * an untouched value keeps its full precision. It also shows input errors through a replaceable
 * hook and runs the range checks of the site and grid dialogs. The checks add messages to the
 * caller's list in a fixed order and never stop early, so a single failed OK can list every fault
 * at once.
 */
#include "stage/model/ModelStageParts.h"

#include <cmath>

#include <QFontMetrics>

#include "core/base/NumericValues.h"
#include "stage/commands/CErrorListDlg.h"
#include "stage/controls/CExpEdit.h"

namespace {

// A function-local static, so the hook is built on first use and shared by every caller.
InputErrorsHook& Hook() {
    static InputErrorsHook hook;
    return hook;
}

bool Undefined(double v) {
    return v == UNDEF_VALUE;
}

// Outside lo..hi by more than the tolerance; the undefined value lies below every range.
bool Outside(double v, double lo, double hi) {
    return v < lo - 1e-13 || v > hi + 1e-13;
}

void CheckAxis(double a, double b, const wchar_t* unset, const wchar_t* zero, const wchar_t* range,
               std::vector<std::wstring>& messages) {
    if (Undefined(a) || Undefined(b)) messages.emplace_back(unset);
    // Checked whatever the first test found, so two equal undefined ends add this message as well
    // as the unset one.
    if (std::fabs(a - b) < 1e-13) messages.emplace_back(zero);
    if (Outside(a, -9999.9, 9999.9) || Outside(b, -9999.9, 9999.9)) messages.emplace_back(range);
}

}  // namespace

CExpEdit* MakeRealEdit(QWidget* parent, const char* id, int chars, double minValue, double maxValue,
                       int decimals) {
    auto* edit = new CExpEdit(parent);
    edit->setObjectName(QString::fromLatin1(id));
    edit->mode = 2;
    edit->textLimit = chars;
    edit->minValue = minValue;
    edit->maxValue = maxValue;
    edit->decimals = decimals;
    edit->emptyValue = UNDEF_VALUE;
    edit->setAlignment(Qt::AlignRight);
    const QFontMetrics fm(edit->font());
    // Sized for chars digits plus two, with 8 pixels of frame: with a '0' 7 px wide and 8
    // characters, the width is 7 × 10 + 8 = 78.
    edit->setFixedWidth(fm.horizontalAdvance(QLatin1Char('0')) * (chars + 2) + 8);
    return edit;
}

void ShowValue(CExpEdit* edit, double value) {
    edit->SetDouble(value);
    // EditValue compares against this property, so the value must be shown through ShowValue for
    // the comparison to work.
    edit->setProperty("shownText", edit->text());
}

double EditValue(const CExpEdit* edit, double shownValue) {
    // The text is compared, not the number, so retyping the same rounded digits still counts as
    // untouched.
    if (edit->text() == edit->property("shownText").toString()) return shownValue;
    return edit->GetDouble();
}

void ShowInputErrors(QWidget* owner, const std::vector<std::wstring>& messages) {
    // An installed hook takes the messages instead of the dialog, and no window opens.
    if (Hook()) {
        Hook()(messages);
        return;
    }
    CErrorListDlg dlg(owner);
    dlg.messages = messages;
    dlg.exec();
}

void SetInputErrorsHook(InputErrorsHook hook) {
    Hook() = std::move(hook);
}

void CheckDrawingRange(double x1, double x2, double y1, double y2, std::vector<std::wstring>& messages) {
    // X before Y, and within each axis unset, zero width, then range, which fixes the order of the
    // messages.
    CheckAxis(x1, x2, L"X座標の範囲を設定してください。", L"X座標の幅が 0.0 です。",
              L"X座標の範囲は -9999.9～+9999.9 です。", messages);
    CheckAxis(y1, y2, L"Y座標の範囲を設定してください。", L"Y座標の幅が 0.0 です。",
              L"Y座標の範囲は -9999.9～+9999.9 です。", messages);
}

void CheckGridPitches(double gridX, double gridY, double labelX, double labelY,
                      std::vector<std::wstring>& messages) {
    if (Undefined(gridX) || Undefined(gridY)) messages.emplace_back(L"グリッドの間隔を設定してください。");
    if (Outside(gridX, 0.1, 9999.9) || Outside(gridY, 0.1, 9999.9))
        messages.emplace_back(L"グリッドの間隔は 0.1～9999.9 です。");
    if (Undefined(labelX) || Undefined(labelY)) messages.emplace_back(L"数値の間隔を設定してください。");
    if (Outside(labelX, 0.1, 9999.9) || Outside(labelY, 0.1, 9999.9))
        messages.emplace_back(L"数値の間隔は 0.1～9999.9 です。");
}
