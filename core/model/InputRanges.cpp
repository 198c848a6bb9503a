#include "core/model/InputRanges.h"

#include <cmath>
#include <iterator>

#include "core/base/NumericValues.h"

namespace {

// In the order of InputField.
const InputRange kRanges[] = {
    {L"土質の特性値", L"湿潤重量 γt", 0.0, 9999.99, true, false, 0.01, 9999.99, 2, 0},
    {L"土質の特性値", L"飽和重量 γsat", 0.0, 9999.99, true, false, 0.01, 9999.99, 2, 0},
    {L"土質の特性値", L"粘着力 C'", 0.0, 9999.999, false, false, 0.0, 9999.999, 2, 131},
    {L"土質の特性値", L"内部摩擦角 φ'", 0.0, 90.0, false, true, 0.0, 89.999, 1, 161},
    {L"土質の特性値", L"水平震度係数 Kh", 0.0, 1.0, false, true, 0.0, 0.999, 3, 0},
    {L"完成直後の設定", L"粘着力 C", 0.0, 9999.999, false, false, 0.0, 9999.999, 2, 131},
    {L"完成直後の設定", L"内部摩擦角 φ", 0.0, 90.0, false, true, 0.0, 89.999, 1, 161},
    {L"完成直後の設定", L"⊿U算出土重量率 β", -9999.9, 9999.9, false, false, -9999.9, 9999.9, 1, 0},
    {L"液状化時の設定", L"繰り返し三軸強度比 RL", 0.0, 9999.999, false, false, 0.0, 9999.999, 3, 0},
    {L"液状化時の設定", L"液状化抵抗率 FL", 0.0, 9999.999, false, false, 0.0, 9999.999, 3, 0},
    {L"液状化時の設定", L"過剰間隙水圧比 Lu", 0.0, 1.0, false, false, 0.0, 1.0, 3, 0},
    {L"設計震度", L"設計震度 K", 0.0, 1.0, false, true, 0.0, 0.99, 2, 0},
    {L"水位と浸潤線", L"水の単位体積重量 γw", 0.001, 999.999, false, false, 0.001, 999.999, 3, 0},
    {L"水位と浸潤線", L"浸潤線の計算ピッチ", 0.001, 999.999, false, false, 0.001, 999.999, 3, 0},
    {L"安定計算の条件", L"スライス最大幅", 0.01, 99999.99, false, false, 0.01, 99999.99, 2, 0},
    {L"安定計算の条件", L"計画安全率", 0.0, 99.99, true, false, 0.01, 99.99, 2, 0},
    {L"安定計算の条件", L"設計水平震度 (%)", 0.0, 100.0, false, false, 0.0, 100.0, 0, 0},
    {L"安定計算の条件", L"許容浸透量 Qa", 0.0, 999.9, false, false, 0.0, 999.9, 1, 0},
    // Khg is a fraction of gravity that enters only the liquefaction check, as the load ratio
    // L = rd * Khg * sigma_v / sigma'_v against the strength ratio R (FL = R / L); it never acts
    // on a slice. The reference table of the stage gives 0.12 to 0.18 by ground class; a ground
    // acceleration of a whole g or more is no design value of that check. Its edit, which would
    // take up to 9.99, stops at 0.99, the largest two-decimal value below 1, and the check
    // before a run refuses what lies above the same 0.99.
    {L"液状化時の設定", L"設計水平震度 Khg", 0.0, 0.99, false, false, 0.0, 0.99, 2, 0},
    {L"液状化時の設定", L"Lu=0 とする FL 値", 0.0, 9.99, false, false, 0.0, 9.99, 2, 0},
    {L"液状化時の設定", L"テンションクラックの深さ", 0.0, 99.999, false, false, 0.0, 99.999, 3, 0},
};
static_assert(std::size(kRanges) == static_cast<size_t>(InputField::Count));

}  // namespace

const InputRange& GetInputRange(InputField field) {
    return kRanges[static_cast<size_t>(field)];
}

RangeCheck CheckInputRange(InputField field, double value) {
    if (value == UNDEF_VALUE) return RangeCheck::Undefined;
    if (!std::isfinite(value)) return RangeCheck::NotFinite;
    const InputRange& r = GetInputRange(field);
    // Stored values went through the decimals of their field: a tolerance far below them.
    constexpr double tolerance = 1e-9;
    if (r.minOpen ? value <= r.min : value < r.min - tolerance) return RangeCheck::Below;
    if (r.maxOpen ? value >= r.max : value > r.max + tolerance) return RangeCheck::Above;
    return RangeCheck::Ok;
}

std::wstring RangeBoundText(double value) {
    std::wstring text = DoubleToStr(value, 6);
    if (text.find(L'.') != std::wstring::npos) {
        while (!text.empty() && text.back() == L'0')
            text.pop_back();
        if (!text.empty() && text.back() == L'.') text.pop_back();
    }
    return text;
}

std::wstring InputRangeMessage(InputField field, RangeCheck result, const std::wstring& name,
                               const wchar_t* stage) {
    const InputRange& r = GetInputRange(field);
    std::wstring text = std::wstring(L"「") + (stage != nullptr ? stage : r.stage) + L"」の" + r.field;
    switch (result) {
        case RangeCheck::NotFinite:
            text += L"が正しい数値ではありません。";
            break;
        case RangeCheck::Below:
            text += L"は " + RangeBoundText(r.min) + (r.minOpen ? L" より大きい" : L" 以上の") +
                    L"値を入力してください。";
            break;
        case RangeCheck::Above:
            text += L"は " + RangeBoundText(r.max) + (r.maxOpen ? L" より小さい" : L" 以下の") +
                    L"値を入力してください。";
            break;
        default:
            return std::wstring();
    }
    if (!name.empty()) text += L"(" + name + L")";
    return text;
}

bool AddInputRangeMessage(InputField field, double value, std::vector<std::wstring>& messages,
                          const std::wstring& name, const wchar_t* stage) {
    const RangeCheck result = CheckInputRange(field, value);
    if (result == RangeCheck::Ok || result == RangeCheck::Undefined) return true;
    messages.push_back(InputRangeMessage(field, result, name, stage));
    return false;
}

std::wstring InputBelowFieldMessage(InputField field, InputField bound, double boundValue,
                                    const std::wstring& name, const wchar_t* stage) {
    const InputRange& r = GetInputRange(field);
    std::wstring text = std::wstring(L"「") + (stage != nullptr ? stage : r.stage) + L"」の" + r.field +
                        L"は" + GetInputRange(bound).field + L" (" + RangeBoundText(boundValue) +
                        L") 以上の値を入力してください。";
    if (!name.empty()) text += L"(" + name + L")";
    return text;
}
