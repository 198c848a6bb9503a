#pragma once
// Numbers to and from the texts of edit boxes and grid cells, as the C library reads and prints
// them but without the process locale: the leading number of a text, fixed-point and exponent
// forms, and the byte length of a text in the multibyte code page (CP932).
#include <string>

// The leading decimal number of the text (blanks first are skipped); 0 when nothing converts.
double LeadingDouble(const std::wstring& text);
// The leading integer of the text (blanks first are skipped); 0 when nothing converts. Values
// beyond the int range saturate.
int LeadingInt(const std::wstring& text);
// "%.*f"; a negative count of decimals counts as 0, and a zero has no minus sign.
std::wstring FormatFixed(double value, int decimals);
// Exponent notation as permeabilities are shown: 1.000E-5, 3.500E-1; empty for the undefined
// value. The mantissa is rounded after the split, so 9.9996e-5 with 3 decimals is 10.000E-5.
std::wstring FormatDoubleExp(int decimals, double value);
// The whole text as a finite number, an exponent allowed (1.000E-5); blanks are skipped. False
// for an empty text and for one that holds anything else.
bool ReadNumberText(const std::wstring& text, double& value);
// Bytes of the text in CP932; a character CP932 cannot hold counts 1, as its "?" stand-in would.
int GetMbcsLength(const std::wstring& text);
