/*
 * Builds the set of counterweight fills that a side's study asks for, and keeps them as the
 * results together with the adopted row. CalcArea empties the results, then walks the range that
 * matches the change kind: crest heights, crest widths, step heights or gradients. Each
 * combination gets its own CResultBank, whose outline is built down from a crest by
 * CalcChangeHeight_Single or up from the toe point by CalcChangeSlope_Single. Both pass two
 * crossings of outline and ground to CalcFillSection, which builds the fill block, the new section
 * and the area from m_baseDanmen.
 */
#include "core/results/CResultBankArray.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/geometry/CDLine.h"
#include "core/geometry/Crossings.h"
#include "core/geometry/Envelopes.h"
#include "platform/Archive.h"
#include "platform/IndexError.h"

namespace {
// Documents older than this hold no fill results: Store writes nothing for them and Load empties
// the array.
constexpr int VERSION_BANK_RESULT = 17;

// Smallest stored result: valid (4), five reals (40), an empty outline (20), an empty block
// (128) and an empty section (44).
constexpr size_t MIN_RESULT_BYTES = 236;

// More benches than any section can hold: an outline that needs more was given a step or bench
// too small to be meant, and is given up rather than built for ever.
constexpr int MAX_OUTLINE_STEPS = 100000;

constexpr double RANGE_EPS = 1e-13;

// The dimensions of one fill as the outline builders need them: defined, and none negative,
// so that every step moves the outline on; a fill needs a step height or a bench.
bool UsableShape(double gradient, double stepHeight, double benchWidth) {
    for (double v : {gradient, stepHeight, benchWidth}) {
        // The test !(v >= 0.0) also rejects NaN. Gradient 1.5, step height 5 and bench 0 pass;
        // step height and bench both 0 fail, since neither would move the outline.
        if (!IsValidValue(v) || !(v >= 0.0)) return false;
    }
    return !(stepHeight < RANGE_EPS && benchWidth < RANGE_EPS);
}

bool InRangeX(const CDPoint& p, const CDPoint& left, const CDPoint& right) {
    return p.x >= left.x - RANGE_EPS && p.x <= right.x + RANGE_EPS;
}

struct GroundRange {
    CDPoint left, right, top, bottom;
};

// The result emptied and the extreme points of the ground read; false without a result or with
// a ground that has none.
bool BeginSingle(CResultBank* result, const CDPoly& ground, GroundRange& range) {
    if (result == nullptr) return false;
    // Resetting first means any early false leaves the result invalid, with no area, outline,
    // block or section.
    result->m_nValid = 0;
    result->m_dArea = UNDEF_VALUE;
    result->InitPoly();
    ground.GetRangePoint(range.left, range.right, range.top, range.bottom);
    return range.left.IsValid();
}

std::wstring FillBlockID(int number) {
    std::wstring digits = std::to_wstring(number);
    // Pads the number to at least three digits: 7 gives 007, and 1234 stays 1234.
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), L'0');
    return L"MORIDO" + digits;
}
}  // namespace

void CResultBankArray::Init() {
    m_nSide = SIDE_UPPER;
    // The bank is reset and its soil given a placeholder id and zero kh; CalcFillSection gives
    // each block it builds its own id.
    m_Bank = tagBANK();
    m_Bank.m_Soil.Init();
    m_Bank.m_Soil.m_id = L"MORIDO000DUMMY";
    m_Bank.m_Soil.m_kh = 0.0;
    m_baseDanmen.Init();
    InitArray();
}

void CResultBankArray::InitArray() {
    m_results.clear();
    m_nSelect = -1;
}

CResultBank* CResultBankArray::GetAt(int i) {
    return CheckedAt(m_results, i).get();
}

const CResultBank* CResultBankArray::GetAt(int i) const {
    return CheckedAt(m_results, i).get();
}

CResultBank* CResultBankArray::Add(const CResultBank* result) {
    auto copy = std::make_unique<CResultBank>();
    // A copy is kept, so the caller still owns result.
    copy->Copy(result);
    m_results.push_back(std::move(copy));
    return m_results.back().get();
}

void CResultBankArray::Store(CArchive& ar, int version) const {
    if (version < VERSION_BANK_RESULT) return;
    ar << static_cast<int32_t>(m_nSelect) << static_cast<int32_t>(m_results.size());
    for (const auto& result : m_results)
        result->Store(ar, version);
}

void CResultBankArray::Load(CArchive& ar, int version) {
    if (version < VERSION_BANK_RESULT) {
        InitArray();
        return;
    }
    int32_t select = -1;
    int32_t count = 0;
    ar >> select >> count;
    // The count is checked before the reserve below uses it.
    ar.CheckCount(count, MIN_RESULT_BYTES);
    std::vector<std::unique_ptr<CResultBank>> read;
    read.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        auto result = std::make_unique<CResultBank>();
        result->Load(ar, version);
        read.push_back(std::move(result));
    }
    // The results replace those held, and only once every result above has loaded.
    m_results = std::move(read);
    // An adoption of a row that is not there adopts nothing rather than losing the document.
    m_nSelect = select >= 0 && select < count ? select : -1;
}

void CResultBankArray::Copy(const CResultBankArray* other) {
    if (other == nullptr || other == this) return;
    InitArray();
    // Old results are dropped first, then each is deep-copied through Add.
    m_nSelect = other->m_nSelect;
    for (const auto& result : other->m_results)
        Add(result.get());
}

bool CResultBankArray::IsSame(const CResultBankArray* other) const {
    // Only the adopted row is compared, not the results.
    return other != nullptr && m_nSelect == other->m_nSelect;
}

bool CResultBankArray::CalcArea() {
    InitArray();
    // An unused fill succeeds with no results; an invalid bank fails before anything is built.
    if (m_Bank.m_nUse == 0) return true;
    if (!m_Bank.IsValid()) return false;
    switch (m_Bank.m_nChangeKind) {
        case tagBANK::CHANGE_CREST_HEIGHT:
            CalcCrestRange(true);
            break;
        case tagBANK::CHANGE_CREST_WIDTH:
            CalcCrestRange(false);
            break;
        case tagBANK::CHANGE_SLOPE_HEIGHT:
            CalcSlopeRange(true);
            break;
        case tagBANK::CHANGE_GRADIENT:
            CalcSlopeRange(false);
            break;
        default:
            break;
    }
    return true;
}

bool CResultBankArray::CalcArea_Single(CResultBank* result) {
    if (result == nullptr) return false;
    switch (m_Bank.m_nChangeKind) {
        case tagBANK::CHANGE_CREST_HEIGHT:
        case tagBANK::CHANGE_CREST_WIDTH:
            CalcChangeHeight_Single(result);
            break;
        case tagBANK::CHANGE_SLOPE_HEIGHT:
        case tagBANK::CHANGE_GRADIENT:
            CalcChangeSlope_Single(result);
            break;
        default:
            break;
    }
    return true;
}

bool CResultBankArray::CalcCrestRange(bool byHeight) {
    const std::vector<double> values =
        tagBANK::GetRangeValues(byHeight ? m_Bank.m_dCrestHeight : m_Bank.m_dCrestWidth);
    const std::vector<double> gradients = tagBANK::GetRangeValues(m_Bank.m_dGradient);
    // Every value is paired with every gradient, with the value in the outer loop: 3 heights and 2
    // gradients give 6 results. Each is kept even when it could not be built, with m_nValid 0.
    for (double v : values) {
        for (double n : gradients) {
            auto result = std::make_unique<CResultBank>();
            result->m_dCrestWidth = byHeight ? m_Bank.m_dCrestWidth[tagBANK::RANGE_START] : v;
            result->m_dCrestHeight = byHeight ? v : m_Bank.m_dCrestHeight[tagBANK::RANGE_START];
            result->m_dGradient = n;
            result->m_dSlopeHeight = m_Bank.m_dSlopeHeight[tagBANK::RANGE_START];
            CalcChangeHeight_Single(result.get());
            m_results.push_back(std::move(result));
        }
    }
    return true;
}

bool CResultBankArray::CalcSlopeRange(bool byUnitHeight) {
    for (double v : tagBANK::GetRangeValues(byUnitHeight ? m_Bank.m_dSlopeHeight : m_Bank.m_dGradient)) {
        auto result = std::make_unique<CResultBank>();
        // Only the varied dimension changes; crest width and height are filled in by
        // CalcChangeSlope_Single.
        result->m_dGradient = byUnitHeight ? m_Bank.m_dGradient[tagBANK::RANGE_START] : v;
        result->m_dSlopeHeight = byUnitHeight ? v : m_Bank.m_dSlopeHeight[tagBANK::RANGE_START];
        CalcChangeSlope_Single(result.get());
        m_results.push_back(std::move(result));
    }
    return true;
}

bool CResultBankArray::CalcChangeWidth_Single(CResultBank* result) {
    return CalcChangeHeight_Single(result);
}

bool CResultBankArray::CalcChangeSlopeUnit_Single(CResultBank* result) {
    return CalcChangeSlope_Single(result);
}

bool CResultBankArray::CalcChangeHeight_Single(CResultBank* result) {
    const CDPoly& ground = m_baseDanmen.m_groundLine;
    GroundRange range;
    if (!BeginSingle(result, ground, range)) return false;
    const CDPoint &left = range.left, &right = range.right, &top = range.top, &bottom = range.bottom;
    const double width = result->m_dCrestWidth;
    const double height = result->m_dCrestHeight;
    const double n = result->m_dGradient;
    const double s = result->m_dSlopeHeight;
    const double bench = m_Bank.m_dBermWidth;
    if (!IsValidValue(width) || !IsValidValue(height) || !UsableShape(n, s, bench)) return false;
    // The sign of sigma picks the side: when positive, the ground from top to right is used and
    // the outline grows toward larger x; otherwise it grows toward smaller x.
    const double sigma = Outward();

    // The crest starts where the slope of this side reaches its elevation.
    CDPoly slope;
    double x0 = UNDEF_VALUE;
    if (sigma > 0.0) {
        ground.CutPoly(top, right, &slope);
        x0 = slope.GetXmax(height);
    } else {
        ground.CutPoly(left, top, &slope);
        x0 = slope.GetXmin(height);
    }
    // x0 comes from this side's slope at the crest elevation; an undefined x0 stops the build.
    if (!IsValidValue(x0)) return false;

    CDPoly outline;
    outline.AddNew(x0, height);
    // Example with sigma 1, x0 10, height 20, width 3, n 2, step 5, bench 1 and bottom at 5:
    // (10,20), (13,20), (23,15), (24,15), (34,10), (35,10), (45,5), (46,5). The loop then stops,
    // since 5 - 5 is not above the tolerance.
    CDPoint current(x0 + sigma * width, height);
    outline.AddNew(current);
    int steps = 0;
    while (current.y - bottom.y > RANGE_EPS && InRangeX(current, left, right)) {
        // Stops a tiny step or bench from taking huge numbers of turns to leave the ground's
        // range.
        if (++steps > MAX_OUTLINE_STEPS) return false;
        current = CDPoint(current.x + sigma * n * s, current.y - s);
        outline.AddNew(current);
        current = CDPoint(current.x + sigma * bench, current.y);
        outline.AddNew(current);
    }
    // A zero bench repeats each step's corner; removing the repeats keeps zero-length segments out
    // of the crossing search.
    outline.DeleteSamePoint(0.0);
    result->m_outline.Copy(&outline, true);

    CDPoly crossings;
    CrossPointAry(&ground, &outline, &crossings, 0.0);
    crossings.SortArrayX(sigma > 0.0);
    crossings.DeleteSamePoint(0.0);
    // The fill needs two crossings with the ground to bound it.
    if (crossings.GetSize() < 2) return false;
    return CalcFillSection(result, crossings.GetPoint(0), crossings.GetPoint(1));
}

bool CResultBankArray::CalcChangeSlope_Single(CResultBank* result) {
    const CDPoly& ground = m_baseDanmen.m_groundLine;
    GroundRange range;
    if (!BeginSingle(result, ground, range) || !m_Bank.m_ToePoint.IsValid()) return false;
    const CDPoint &left = range.left, &right = range.right, &top = range.top;
    const double n = result->m_dGradient;
    const double s = result->m_dSlopeHeight;
    const double bench = m_Bank.m_dBermWidth;
    if (!UsableShape(n, s, bench)) return false;
    const double sigma = Outward();

    int index = -1;
    double distance = 0.0;
    CDPoint foot = ground.GetNearPoint(m_Bank.m_ToePoint, index, distance);
    if (!foot.IsValid()) return false;
    foot.flag = 0;

    // Steps up and benches inward until the outline is above the highest ground.
    CDPoly outline;
    outline.AddNew(foot);
    CDPoint current = foot;
    int steps = 0;
    // Example with sigma 1, foot (50,0), n 2, step 5, bench 1 and top at 12: (40,5), (39,5),
    // (29,10), (28,10), (18,15), (17,15), after which the outline stands above top and the loop
    // stops.
    while (top.y > current.y - RANGE_EPS && InRangeX(current, left, right)) {
        if (++steps > MAX_OUTLINE_STEPS) return false;
        current = CDPoint(current.x - sigma * n * s, current.y + s);
        outline.AddNew(current);
        current = CDPoint(current.x - sigma * bench, current.y);
        outline.AddNew(current);
    }
    result->m_outline.Copy(&outline, true);

    CDPoly crossings;
    CrossPointAry(&ground, &outline, &crossings, 0.0);
    // The foot is itself one bound of the fill, so it joins the crossings whether or not the
    // crossing search returns it.
    crossings.InsertAtNew(0, foot, 0);
    // Sorted the opposite way from the crest build, since this outline runs inward from the toe.
    crossings.SortArrayX(sigma < 0.0);
    crossings.DeleteSamePoint(0.0);
    if (crossings.GetSize() < 2) return false;
    const CDPoint p0 = crossings.GetPoint(0);
    const CDPoint p1 = crossings.GetPoint(1);
    if (!CalcFillSection(result, p0, p1)) return false;
    // A fill built by slope has no set crest width; its crest height is the higher of its two
    // bounds.
    result->m_dCrestWidth = UNDEF_VALUE;
    result->m_dCrestHeight = std::max(p0.y, p1.y);
    return true;
}

bool CResultBankArray::CalcFillSection(CResultBank* result, const CDPoint& p0, const CDPoint& p1) {
    const CDPoly& ground = m_baseDanmen.m_groundLine;
    CDPoly groundPart;
    CDPoly fillPart;
    ground.CutPoly(p0, p1, &groundPart);
    result->m_outline.CutPoly(p0, p1, &fillPart);
    // Both cut pieces must hold at least one segment for a fill to lie between p0 and p1.
    if (groundPart.GetSize() < 2 || fillPart.GetSize() < 2) return false;

    // The fill must stand on the ground, not run into it.
    const CDPoint middle = fillPart.GetLine(0).GetMiddlePoint();
    if (!middle.IsValid()) return false;
    const double groundY = ground.GetY(middle.x);
    // Requiring 1e-4 above the ground rejects a fill whose first segment lies on or under the
    // ground.
    if (!IsValidValue(groundY) || !(middle.y - groundY >= 1e-4)) return false;

    CDPoly newGround;
    // newGround is built from the ground and the fill piece and becomes the section's ground line.
    GetMaxPointArray(&ground, &fillPart, &newGround);
    CDPoly lower;
    GetDifferentPoly(&groundPart, &fillPart, &lower);
    // lower runs left to right and upper right to left, so together they trace one ring around the
    // fill.
    lower.LeftToRight();
    CDPoly upper;
    GetDifferentPoly(&fillPart, &groundPart, &upper);
    upper.RightToLeft();

    CDPoly polygon;
    polygon.AddPoly(&lower);
    polygon.AddPoly(&upper);
    polygon.DeleteSamePoint(0.0);
    polygon.closed = 1;
    // Without both boundaries there is no ring to enclose a fill.
    if (lower.GetSize() < 2 || upper.GetSize() < 2 || polygon.GetSize() < 4) return false;

    CSpBlock block;
    block.m_outline.Copy(&polygon, true);
    block.m_prop = m_Bank.m_Soil;
    block.CalcInnerPoint();
    int number = 1;
    // Takes the first number whose id the base section does not hold: with 001 and 002 present,
    // the block gets 003.
    while (m_baseDanmen.m_blocks.IsExistSameID(FillBlockID(number)))
        ++number;
    block.m_prop.m_id = FillBlockID(number);

    CDanmenTikei& danmen = result->m_danmen;
    // The section starts as the base section, then takes the new ground line, the lower boundary
    // as a stratum and the fill block.
    danmen.Copy(&m_baseDanmen);
    danmen.m_groundLine.Copy(&newGround, true);
    danmen.m_strata.AddNew(&lower, L"盛土境界");
    danmen.m_blocks.AddBlock(&block);
    danmen.InsertGroundToPolyList();

    result->m_block.Copy(&block);
    result->m_block.m_outline.SetVertexRound(0.001);
    // fabs keeps the area the same whichever way the ring runs.
    result->m_dArea = std::fabs(polygon.GetArea());
    result->m_nValid = 1;
    return true;
}
