/*
 * Turns the result display settings into filter tests, filter text, safety-factor colours and
 * contour values, and stores them by archive version. The filter tests and both text builders read
 * the same bounds and open flags, so a bound left undefined removes that side of the filter
 * everywhere. Load reads into a copy and replaces non-finite numbers before adopting it, and it
 * must follow Store's field order for each version.
 */
#include "core/results/CResultShowKey.h"

#include <algorithm>
#include <cmath>

#include "core/model/SystemManage.h"
#include "platform/Archive.h"

namespace {
// The versions from which the seepage flag, and then the second bounds with their open flags, are
// written.
constexpr int VERSION_SEEPAGE_FILTER = 16;
constexpr int VERSION_BOTH_BOUNDS = 25;

// The margin a value must clear past a bound. With a lower bound of 1.0 and a value of 1.0, a
// strict test fails (0 > 1e-9 is false) and an inclusive one passes (0 > -1e-9).
double Epsilon(int open) {
    return open == 1 ? 1e-9 : -1e-9;
}

// Both values share one lower and one upper bound; a value that is not defined takes no part.
bool PassesPair(int on, double lower, double upper, int open, double a, double b) {
    // Each bound needs just one set value on its inner side, and the two bounds may be met by
    // different values: with bounds 1.0 and 1.2, the values 0.9 and 1.3 pass.
    if (on == 0) return true;
    const double eps = Epsilon(open);
    const bool aSet = IsValidValue(a);
    const bool bSet = IsValidValue(b);
    if (!aSet && !bSet) return true;
    if (IsValidValue(lower)) {
        if (!((aSet && a - lower > eps) || (bSet && b - lower > eps))) return false;
    }
    if (IsValidValue(upper)) {
        if (!((aSet && upper - a > eps) || (bSet && upper - b > eps))) return false;
    }
    return true;
}

// Phrases for strict bounds; PrintSentence writes the inclusive phrases itself, because they are
// the same for every filter.
struct Words {
    const wchar_t* above;       // strict lower bound of both: " より大きく、"
    const wchar_t* below;       // strict upper bound: " より小さい"
    const wchar_t* aboveAlone;  // strict lower bound alone: " より大きい"
};

// The open flag alone chooses between the strict and the inclusive phrases; a single set bound is
// printed with its own phrase.
std::wstring PrintSentence(int on, double lower, double upper, int open, int decimals, const Words& words) {
    const bool lowSet = IsValidValue(lower);
    const bool upSet = IsValidValue(upper);
    if (on == 0 || (!lowSet && !upSet)) return L"全て出力";
    const std::wstring low = DoubleToStr(lower, decimals);
    const std::wstring up = DoubleToStr(upper, decimals);
    if (lowSet && upSet) {
        return open == 1 ? low + words.above + up + words.below : low + L" 以上、" + up + L" 以下";
    }
    if (lowSet) return low + (open == 1 ? words.aboveAlone : L" 以上");
    return up + (open == 1 ? words.below : L" 以下");
}

// Gives lower, operator, name, operator, upper, leaving out any unset side, and an empty string
// when there is nothing to show.
std::wstring ScreenFormula(int on, double lower, double upper, int open, int decimals, const wchar_t* name) {
    const bool lowSet = IsValidValue(lower);
    const bool upSet = IsValidValue(upper);
    if (on == 0 || (!lowSet && !upSet)) return std::wstring();
    const std::wstring op = open == 1 ? L"＜" : L"≦";
    const std::wstring low = DoubleToStr(lower, decimals);
    const std::wstring up = DoubleToStr(upper, decimals);
    if (lowSet && upSet) return low + op + name + op + up;
    if (lowSet) return low + op + name;
    return name + op + up;
}

// Fs and T share the size phrases.
const Words kSizeWords = {L" より大きく、", L" より小さい", L" より大きい"};
const Words kDepthWords = {L" より深く、", L" より浅い", L" より深い"};
}  // namespace

// Repeats the member initialisers and leaves the edit flag as it is.
void CResultShowKey::Init() {
    pattern = 0;
    side = -1;
    fsMax = tMin = depthMin = UNDEF_VALUE;
    fsMin = tMax = depthMax = UNDEF_VALUE;
    fsOpen = tOpen = depthOpen = 0;
    filterFs = filterT = filterDepth = 0;
    filterSeepage = 0;
    filterOverhang = 1;
    filterInvalid = 1;
    minOnly = 0;
    contourStep = 0.01;
    showNumbers = 0;
    showContours = 1;
    drawMode = 1;
    paint = 1;
    allCircles = 0;
    const double defaults[LEVEL_COUNT] = {1.0, 1.05, 1.1, 1.15, 1.2};
    std::copy(defaults, defaults + LEVEL_COUNT, levels);
    DefColor();
}

// With red at the first level, yellow in the middle and blue at the last, GetColor blends red into
// yellow, stays yellow, then blends yellow into blue.
void CResultShowKey::DefColor() {
    colours[0] = RGB(255, 0, 0);
    colours[1] = RGB(255, 255, 0);
    colours[2] = RGB(255, 255, 0);
    colours[3] = RGB(255, 255, 0);
    colours[4] = RGB(0, 0, 255);
}

void CResultShowKey::Copy(const CResultShowKey* other) {
    if (other == nullptr || other == this) return;
    const bool keepModified = modified;
    const int keepPattern = pattern;
    const int keepSide = side;
    *this = *other;
    modified = keepModified;
    pattern = keepPattern;
    side = keepSide;
}

bool CResultShowKey::IsSame(const CResultShowKey* other) const {
    if (other == nullptr) return false;
    // allCircles, pattern, side and the edit flag never take part.
    return showNumbers == other->showNumbers && drawMode == other->drawMode && IsSameWithoutNQnum(other);
}

// Floating fields are compared exactly, so two bounds that are both undefined match.
bool CResultShowKey::IsSameWithoutNQnum(const CResultShowKey* other) const {
    if (other == nullptr) return false;
    if (filterFs != other->filterFs || filterT != other->filterT || filterDepth != other->filterDepth ||
        filterSeepage != other->filterSeepage || filterOverhang != other->filterOverhang ||
        filterInvalid != other->filterInvalid) {
        return false;
    }
    if (fsMax != other->fsMax || tMin != other->tMin || depthMin != other->depthMin ||
        fsMin != other->fsMin || tMax != other->tMax || depthMax != other->depthMax) {
        return false;
    }
    if (fsOpen != other->fsOpen || tOpen != other->tOpen || depthOpen != other->depthOpen) return false;
    if (minOnly != other->minOnly || contourStep != other->contourStep ||
        showContours != other->showContours || paint != other->paint) {
        return false;
    }
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        if (levels[i] != other->levels[i] || colours[i] != other->colours[i]) return false;
    }
    return true;
}

void CResultShowKey::SetDrawMode(int mode) {
    drawMode = mode;
    SystemManage::SetDrawMode(mode);
}

COLORREF CResultShowKey::GetColor(double fs) const {
    // Non-finite Fs gives white. A value within 1e-13 of a level takes that level's colour
    // unblended, and the first such level wins.
    if (!std::isfinite(fs)) return RGB(255, 255, 255);
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        if (std::fabs(fs - levels[i]) <= 1e-13) return colours[i];
    }
    if (fs < levels[0]) return colours[0];
    if (fs > levels[LEVEL_COUNT - 1]) return colours[LEVEL_COUNT - 1];
    COLORREF colour = RGB(255, 255, 255);
    // Each span that holds fs mixes its two colours by fs's share of the span, and a later span
    // overwrites an earlier one. With the defaults, 1.025 gives red 255, green 127 (127.5
    // truncated) and blue 0.
    for (int i = 0; i < LEVEL_COUNT - 1; ++i) {
        const double a = levels[i];
        const double b = levels[i + 1];
        // Skipping spans with equal ends keeps the share from dividing by zero.
        if (a == b || std::min(a, b) - fs > 1e-13 || fs - std::max(a, b) > 1e-13) continue;
        const double t = (fs - a) / (b - a);
        // Levels that are no numbers give no share to mix by; a share far outside never reaches
        // the integer conversion.
        if (!std::isfinite(t)) continue;
        auto mix = [t](int c0, int c1) {
            return static_cast<int>(std::trunc(std::clamp(c0 * (1.0 - t) + c1 * t, 0.0, 255.0)));
        };
        colour = RGB(mix(GetRValue(colours[i]), GetRValue(colours[i + 1])),
                     mix(GetGValue(colours[i]), GetGValue(colours[i + 1])),
                     mix(GetBValue(colours[i]), GetBValue(colours[i + 1])));
    }
    // White remains when no span holds fs.
    return colour;
}

// A value on a shared level belongs to the lower span: with the defaults, 1.05 gives 0, 1.2 gives
// 3, 1.21 gives 4, and 0.9 gives -1.
int CResultShowKey::GetColorLevel(double fs) const {
    if (levels[0] - fs > 1e-13) return -1;
    if (fs - levels[LEVEL_COUNT - 1] > 1e-13) return LEVEL_COUNT - 1;
    for (int i = 0; i < LEVEL_COUNT - 1; ++i) {
        const double low = std::min(levels[i], levels[i + 1]) - 1e-13;
        const double high = std::max(levels[i], levels[i + 1]) + 1e-13;
        if (low <= fs && fs <= high) return i;
    }
    return 0;
}

// Handles rising or falling levels, with no tolerance at either end.
int CResultShowKey::IsOutOfRange(double fs) const {
    const double first = levels[0];
    const double last = levels[LEVEL_COUNT - 1];
    if (first <= last) {
        if (fs < first) return -1;
        if (fs > last) return 1;
        return 0;
    }
    if (fs > first) return -1;
    if (fs < last) return 1;
    return 0;
}

double CResultShowKey::RoundForContour(double fs) const {
    // The factor lifts a value lying a rounding error below a multiple onto it. Truncation moves
    // negatives toward zero, so one step is taken off them: with step 0.01, 1.237 gives 1.23 and
    // -0.005 gives -0.01.
    const double q = std::trunc(fs * 1.0000001 / contourStep) * contourStep;
    return fs < 0.0 ? q - contourStep : q;
}

bool CResultShowKey::IsFilt_Fs(double fsNormal, double fsQuake) const {
    return PassesPair(filterFs, fsMin, fsMax, fsOpen, fsNormal, fsQuake);
}

bool CResultShowKey::IsFilt_T(double tNormal, double tQuake) const {
    return PassesPair(filterT, tMin, tMax, tOpen, tNormal, tQuake);
}

bool CResultShowKey::IsFilt_Depth(double depth) const {
    // Tests the single depth against each set bound with the same margin as the pair filters.
    if (filterDepth == 0) return true;
    const double eps = Epsilon(depthOpen);
    if (IsValidValue(depthMin) && depth - depthMin <= eps) return false;
    if (IsValidValue(depthMax) && depthMax - depth <= eps) return false;
    return true;
}

bool CResultShowKey::IsValid_Fs(int which) const {
    return filterFs != 0 && IsValidValue(which != 0 ? fsMax : fsMin);
}

bool CResultShowKey::IsValid_T(int which) const {
    return filterT != 0 && IsValidValue(which != 0 ? tMax : tMin);
}

bool CResultShowKey::IsValid_Depth(int which) const {
    return filterDepth != 0 && IsValidValue(which != 0 ? depthMax : depthMin);
}

std::wstring CResultShowKey::GetPrintMoji_Fs() const {
    // Fs is given three decimals; T and depth are given one.
    return PrintSentence(filterFs, fsMin, fsMax, fsOpen, 3, kSizeWords);
}

std::wstring CResultShowKey::GetPrintMoji_T() const {
    return PrintSentence(filterT, tMin, tMax, tOpen, 1, kSizeWords);
}

std::wstring CResultShowKey::GetPrintMoji_Depth() const {
    return PrintSentence(filterDepth, depthMin, depthMax, depthOpen, 1, kDepthWords);
}

std::wstring CResultShowKey::GetHyouji_Fs() const {
    return ScreenFormula(filterFs, fsMin, fsMax, fsOpen, 3, L"Fs");
}

std::wstring CResultShowKey::GetHyouji_T() const {
    return ScreenFormula(filterT, tMin, tMax, tOpen, 1, L"T");
}

std::wstring CResultShowKey::GetHyouji_Depth() const {
    return ScreenFormula(filterDepth, depthMin, depthMax, depthOpen, 1, L"深度");
}

void CResultShowKey::Store(CArchive& ar, int version) const {
    // Load reads back in this order. The edit flag, pattern, side and allCircles are never
    // written.
    ar << fsMax << tMin << depthMin;
    ar << int32_t(filterFs) << int32_t(filterT) << int32_t(filterDepth) << int32_t(filterOverhang)
       << int32_t(filterInvalid) << int32_t(minOnly);
    ar << contourStep;
    ar << int32_t(showNumbers) << int32_t(showContours) << int32_t(drawMode) << int32_t(paint);
    ar << int32_t(LEVEL_COUNT);
    for (int i = 0; i < LEVEL_COUNT; ++i)
        ar << levels[i] << static_cast<int32_t>(colours[i]);
    if (version >= VERSION_SEEPAGE_FILTER) ar << int32_t(filterSeepage);
    if (version >= VERSION_BOTH_BOUNDS) {
        ar << fsMin << tMax << depthMax;
        ar << int32_t(fsOpen) << int32_t(tOpen) << int32_t(depthOpen);
    }
}

void CResultShowKey::Load(CArchive& ar, int version) {
    // Read into a copy so that a damaged archive leaves the key as it was.
    CResultShowKey read(*this);
    // Integer fields are read as 32-bit values, the same width Store writes.
    auto readInt = [&ar](int& field) {
        int32_t v = 0;
        ar >> v;
        field = v;
    };
    ar >> read.fsMax >> read.tMin >> read.depthMin;
    for (int* field : {&read.filterFs, &read.filterT, &read.filterDepth, &read.filterOverhang,
                       &read.filterInvalid, &read.minOnly}) {
        readInt(*field);
    }
    ar >> read.contourStep;
    for (int* field : {&read.showNumbers, &read.showContours, &read.drawMode, &read.paint})
        readInt(*field);
    int32_t count = 0;
    ar >> count;
    ar.CheckCount(count, 12);  // a level and its colour
    // Pairs beyond the fifth are read past, so that the fields after them stay in place.
    for (int32_t i = 0; i < count; ++i) {
        double level = 0.0;
        int32_t colour = 0;
        ar >> level >> colour;
        // When the archive holds fewer than five pairs, the remaining levels and colours keep this
        // key's current values.
        if (i < LEVEL_COUNT) {
            read.levels[i] = level;
            read.colours[i] = static_cast<COLORREF>(colour);
        }
    }
    // Before version 16, the seepage flag keeps its current value.
    if (version >= VERSION_SEEPAGE_FILTER) readInt(read.filterSeepage);
    if (version >= VERSION_BOTH_BOUNDS) {
        ar >> read.fsMin >> read.tMax >> read.depthMax;
        readInt(read.fsOpen);
        readInt(read.tOpen);
        readInt(read.depthOpen);
    } else {
        // Older documents knew only an upper Fs, a lower T and a lower depth bound, all strict.
        read.fsMin = read.tMax = read.depthMax = UNDEF_VALUE;
        read.fsOpen = read.tOpen = read.depthOpen = 1;
    }
    // No field of the key has a place for NaN or an infinity: a bound reads as not set, a step
    // or a level as the default.
    const CResultShowKey defaults;
    for (double* bound : {&read.fsMax, &read.tMin, &read.depthMin, &read.fsMin, &read.tMax, &read.depthMax})
        if (!std::isfinite(*bound)) *bound = UNDEF_VALUE;
    if (!std::isfinite(read.contourStep)) read.contourStep = defaults.contourStep;
    for (int i = 0; i < LEVEL_COUNT; ++i)
        if (!std::isfinite(read.levels[i])) read.levels[i] = defaults.levels[i];
    *this = read;
}
