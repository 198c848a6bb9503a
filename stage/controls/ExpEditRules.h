#pragma once
// What the numeric edit box lets through while typing and accepts when the focus leaves, kept
// apart from the widget so that the rules can be checked without a window.
#include <string>

// Exp: a real that may carry an exponent, as permeabilities are written (1.000E-5).
enum class ExpEditMode { Text = 0, Integer = 1, Real = 2, Exp = 3 };
enum class ExpEditCheck { Ok, NotNumber, OutOfRange, TooManyDecimals };

// Bytes that a typed or pasted text may still take: the limit less the text's CP932 length plus
// that of the selection it replaces. Only meaningful for a nonzero limit.
int ExpEditRoom(int textLimit, const std::wstring& text, const std::wstring& selection);
// A typed printable character passes the filter of the mode, given the text, where the
// selection starts and what it holds.
bool ExpEditAcceptsChar(int mode, wchar_t c, const std::wstring& text, int selectionStart,
                        const std::wstring& selection);
// The check of a finished entry; an empty text and mode 0 always pass. Undefined bounds are not
// tested.
ExpEditCheck ExpEditValidate(int mode, const std::wstring& text, double minValue, double maxValue,
                             int decimals);
// The message that a failed check shows.
std::wstring ExpEditMessage(ExpEditCheck result, double minValue, double maxValue, int decimals);
