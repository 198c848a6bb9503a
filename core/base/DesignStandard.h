#pragma once
// The three design standards and the water-level patterns each of them studies, in one place:
// callers ask which pattern plays a role instead of comparing standard and pattern numbers.
//
//   standard 0 (ため池): 完成直後, 常時満水位, 設計洪水位, 水位急降下時, 液状化時
//   standard 1 (調整池): 建設後満水時, 建設後常時(空虚), 建設直後(空虚), 液状化時
//   standard 2 (フィルダム): 設計洪水位, サーチャージ水位, 常時満水位, 中間水位, 完成直後,
//                          水位急降下時, 液状化時
namespace DesignStandard {

enum : int { RESERVOIR = 0, REGULATING_BASIN = 1, FILL_DAM = 2 };

constexpr int PatternCount(int standard) {
    return standard == RESERVOIR ? 5 : standard == REGULATING_BASIN ? 4 : standard == FILL_DAM ? 7 : 0;
}

// The pattern just after construction; -1 for an unknown standard.
constexpr int CompletionPattern(int standard) {
    return standard == RESERVOIR ? 0 : standard == REGULATING_BASIN ? 2 : standard == FILL_DAM ? 4 : -1;
}

// The normal full-water pattern, the start of a rapid drawdown; -1 where the standard has none.
constexpr int FullWaterPattern(int standard) {
    return standard == RESERVOIR ? 1 : standard == FILL_DAM ? 2 : -1;
}

// The rapid-drawdown pattern; -1 where the standard has none.
constexpr int DrawdownPattern(int standard) {
    return standard == RESERVOIR ? 3 : standard == FILL_DAM ? 5 : -1;
}

// The liquefaction pattern, always the last one; -1 for an unknown standard.
constexpr int LiquefactionPattern(int standard) {
    return PatternCount(standard) - 1;
}

constexpr bool IsCompletion(int standard, int pattern) {
    return pattern >= 0 && pattern == CompletionPattern(standard);
}

constexpr bool IsDrawdown(int standard, int pattern) {
    return pattern >= 0 && pattern == DrawdownPattern(standard);
}

}  // namespace DesignStandard
