/*
 * Holds the rules of the numeric edit box, by mode: mode 1 takes digits and a leading minus, mode
 * 2 also takes one decimal point, and mode 3 takes exponent text read by ReadNumberText. Any other
 * mode accepts every character and always validates as Ok. ExpEditAcceptsChar filters each typed
 * key, and ExpEditRoom tells how many bytes still fit. ExpEditValidate checks the finished text
 * against the bounds and decimals, and ExpEditMessage turns its result into the text shown to the
 * user.
 */
#include "stage/controls/ExpEditRules.h"

#include "core/base/NumericValues.h"
#include "stage/controls/NumberText.h"

namespace {

bool ExpEditRulesIsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// A bound of the range message; an unset bound shows empty rather than as -9e32.
std::wstring BoundText(double value, int decimals) {
    if (value == UNDEF_VALUE) return std::wstring();
    return FormatFixed(value, decimals);
}

}  // namespace

// The selection counts back in because typing replaces it: with a limit of 10, a text of 8 bytes
// with 2 of them selected leaves 4.
int ExpEditRoom(int textLimit, const std::wstring& text, const std::wstring& selection) {
    return textLimit - GetMbcsLength(text) + GetMbcsLength(selection);
}

bool ExpEditAcceptsChar(int mode, wchar_t c, const std::wstring& text, int selectionStart,
                        const std::wstring& selection) {
    const bool hasMinus = text.find(L'-') != std::wstring::npos;
    switch (mode) {
        case 1:
            if (ExpEditRulesIsDigit(c)) return true;
            // A minus goes only at the start, and only while the text has none yet.
            return c == L'-' && !hasMinus && selectionStart == 0;
        case 2:
            if (ExpEditRulesIsDigit(c)) return true;
            if (c == L'.' && text.find(L'.') == std::wstring::npos) return true;
            if (selection.find(L'.') != std::wstring::npos) return true;
            return c == L'-' && !hasMinus && selectionStart == 0;
        case 3:
            return ExpEditRulesIsDigit(c) || c == L'.' || c == L'-' || c == L'+' || c == L'e' || c == L'E';
        default:
            return true;
    }
}

ExpEditCheck ExpEditValidate(int mode, const std::wstring& text, double minValue, double maxValue,
                             int decimals) {
    // Empty text passes in every mode, so this check never refuses a blank field.
    if (text.empty() || (mode != 1 && mode != 2 && mode != 3)) return ExpEditCheck::Ok;
    if (mode == 3) {
        double value = 0.0;
        if (!ReadNumberText(text, value)) return ExpEditCheck::NotNumber;
        // UNDEF_VALUE marks an open bound, which is not tested.
        if ((minValue != UNDEF_VALUE && minValue > value) || (maxValue != UNDEF_VALUE && maxValue < value))
            return ExpEditCheck::OutOfRange;
        return ExpEditCheck::Ok;
    }
    int points = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (ExpEditRulesIsDigit(c)) continue;
        if (c == L'-' && i == 0) continue;
        // A second point fails the text: in "1.2.3" points reaches 2, so the result is NotNumber.
        if (mode == 2 && c == L'.' && ++points == 1) continue;
        return ExpEditCheck::NotNumber;
    }
    const double value = mode == 1 ? static_cast<double>(LeadingInt(text)) : LeadingDouble(text);
    if ((minValue != UNDEF_VALUE && minValue > value) || (maxValue != UNDEF_VALUE && maxValue < value))
        return ExpEditCheck::OutOfRange;
    if (mode == 2) {
        const size_t point = text.find(L'.');
        if (point != std::wstring::npos) {
            // Digits past the allowed decimals must be zeros: with 2 decimals "1.2500" passes and
            // "1.251" gives TooManyDecimals, and a negative count allows no nonzero decimals.
            const size_t allowed = decimals < 0 ? 0 : static_cast<size_t>(decimals);
            for (size_t i = point + 1 + allowed; i < text.size(); ++i)
                if (text[i] != L'0') return ExpEditCheck::TooManyDecimals;
        }
    }
    return ExpEditCheck::Ok;
}

std::wstring ExpEditMessage(ExpEditCheck result, double minValue, double maxValue, int decimals) {
    switch (result) {
        case ExpEditCheck::NotNumber:
            return L"値が正しくありません。\n\n（数値を入力してください。）";
        case ExpEditCheck::OutOfRange:
            return L"数値が範囲外です。\n\n（" + BoundText(minValue, decimals) + L" ～ " +
                   BoundText(maxValue, decimals) + L" までの範囲で入力してください。）";
        case ExpEditCheck::TooManyDecimals:
            return L"小数桁がオーバーしています。\n\n（小数 " + std::to_wstring(decimals) +
                   L"桁 以内で入力してください。）";
        case ExpEditCheck::Ok:
            break;
    }
    // Ok has no message, so the result is empty and the caller has nothing to show.
    return std::wstring();
}
