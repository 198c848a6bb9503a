/*
 * Builds the product's display strings from the fixed version number, with the precision held to 0
 * through 2.
 */
#include "app/AppIdentity.h"

#include <cmath>
#include <cstdio>

std::wstring GetProductTitle() {
    return L"クオル";
}

std::wstring GetVersionText(int precision) {
    if (precision < 0) precision = 0;
    if (precision > 2) precision = 2;
    const double scale = std::pow(10.0, precision);
    // Work in hundredths so that 3.01 is not cut to 3.00 by its binary form.
    const long hundredths = std::lround(kQuorVersionNumber * 100.0);
    const long step = 100 / static_cast<long>(scale);
    // With 3.01: precision 1 gives step 10, and 301 / 10 * 10 = 300 prints "3.0"; precision 0
    // gives step 100, which prints "3".
    const double value = static_cast<double>(hundredths / step * step) / 100.0;
    wchar_t buf[32];
    std::swprintf(buf, 32, L"%.*f", precision, value);
    return buf;
}

std::wstring GetAppName() {
    return GetProductTitle() + L" Version" + GetVersionText(0);
}

std::wstring MakeFrameTitle(const std::wstring& path) {
    return (path.empty() ? std::wstring(L"無題") : path) + L" - " + GetAppName();
}
