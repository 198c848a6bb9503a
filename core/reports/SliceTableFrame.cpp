// The frame of the slice tables: the chosen circle of the shown pattern, its slices cut again
// from the result snapshot for each state, the pattern classes and the heading.
#include <optional>

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/reports/SliceTables.h"
#include "platform/CInsAll3.h"
#include "platform/TextEncoding.h"
#include "platform/WordComponent.h"

namespace {

// Side 0 gives the upstream text and any other side the downstream text; callers leave out the
// side text for side 2 themselves.
const wchar_t* SliceTableFrameSideText(int side) {
    return side == 0 ? L"上流側" : L"下流側";
}

// State 0 gives the normal-state text and any other state the earthquake text.
const wchar_t* SliceTableFrameStateText(int state) {
    return state == 0 ? L"常時" : L"地震時";
}

}  // namespace

// The side part is left out for side 2, and the state part is left out for the liquefaction
// pattern, whose tables have normal columns only. For example, side 1 and state 1 on a pattern
// that is not liquefaction give "( name - 下流側 - 地震時 )".
std::wstring CSliceTableInfo::PaperHeading(int state) const {
    std::wstring text = L"( " + GetWaterCaseName(standard, pattern);
    if (side != 2) text += std::wstring(L" - ") + SliceTableFrameSideText(side);
    if (liquid) return text + L" )";
    return text + L" - " + SliceTableFrameStateText(state) + L" )";
}

// For side 2, 堤体 is empty and the state text has no " - " in front of it, because no side text
// comes before it; for the liquefaction pattern, 時 is empty.
void CSliceTableInfo::SetWordHeading(T_Word& word, int state) const {
    word.SetText(L"ケース名", GetWaterCaseName(standard, pattern));
    word.SetText(L"堤体", side == 2 ? L"" : SliceTableFrameSideText(side));
    word.SetText(L"時", liquid ? std::wstring()
                               : std::wstring(side == 2 ? L"" : L" - ") + SliceTableFrameStateText(state));
}

// Only side 1 is cut as downstream, so the cover soil (side 2) is cut as upstream. The completion
// class holds just for standard 0 pattern 0 and standard 2 pattern 4.
CSliceTableInfo MakeSliceTableInfo(int standard, int pattern, int side, bool wdash) {
    CSliceTableInfo info;
    info.standard = standard;
    info.pattern = pattern;
    info.side = side;
    info.calcSide = side == 1 ? 1 : 0;
    info.liquid = pattern == GetLiquefyCaseIndex(standard);
    info.completion = (standard == 0 && pattern == 0) || (standard == 2 && pattern == 4);
    info.wdash = wdash;
    return info;
}

CSliceTableFrame::CSliceTableFrame(CCase& c) : m_case(c) {}

// The print side picks the result set: 1 is the lower set, 2 the internal set, and any other side
// the upper set. Begin fails when there is no mesh, the shown pattern is out of range or has an
// empty list, or the case has no print circle for it. On success it keeps the circle's centre and
// its radius for this pattern, and gives the driver the snapshot and the pattern's slip line.
// Rebuild returns null until Begin has succeeded.
bool CSliceTableFrame::Begin() {
    const int side = m_case.m_nPrintSide;
    const int set =
        side == 1 ? CPrmResult::SET_LOWER : (side == 2 ? CPrmResult::SET_INTERNAL : CPrmResult::SET_UPPER);
    const CPrmResult& r = m_case.m_PrmResult;
    const int pattern = r.GetShowKey(set)->pattern;
    const CRepMesh* mesh = r.GetRepMesh(set);
    if (mesh == nullptr || pattern < 0 || pattern >= CRepPoint::PATTERN_COUNT ||
        mesh->lists[pattern].GetSize() == 0)
        return false;
    m_pCircle = m_case.GetPrintCircle(pattern);
    if (m_pCircle == nullptr) return false;
    const int standard = r.m_Reference.m_nStandard;
    m_info = MakeSliceTableInfo(standard, pattern, side,
                                r.m_Reference.IsWdashNeed(pattern, side, r.m_Calc.m_nDownWeight));
    m_info.centreX = m_pCircle->centre.x;
    m_info.centreY = m_pCircle->centre.y;
    m_info.radius = m_pCircle->radius[pattern];
    m_driver.SetData(&r, &m_pCircle->slipLines[pattern], m_info.calcSide, m_pCircle->centre, 0);
    return true;
}

CSliceList* CSliceTableFrame::Rebuild(int state, int side) {
    if (m_pCircle == nullptr) return nullptr;
    const int w = m_info.pattern;
    // A fresh calculator for each state, on the side asked for.
    m_driver.m_nSide = side < 0 ? m_info.calcSide : side;
    m_driver.CreateCalc(0);
    m_driver.CreateSliceList(w, state);
    CSliceList* list = m_driver.GetSliceList(w, state);
    if (list == nullptr) return nullptr;
    // Forces are computed only for a list that has altitude entries; an empty list is still
    // returned.
    if (list->m_Altitude.GetSize() > 0) m_driver.KeisanFs(w, state);
    return list;
}

SliceLists CSliceTableFrame::RebuildStates(bool normal, bool quake) {
    // A state that is not asked for stays null from the value-initialised array.
    SliceLists lists{};
    if (normal) lists[0] = Rebuild(0);
    if (quake) lists[1] = Rebuild(1);
    return lists;
}

std::wstring SliceNum(double value, int decimals) {
    return DoubleToStr(value, decimals);
}

double SliceDiff(double a, double b) {
    return IsValidValue(a) && IsValidValue(b) ? a - b : UNDEF_VALUE;
}

// Only entries added by the resize are set to 1. For example, with a page count of 3 and a size of
// 2, the array grows to 4 and entry 3 is set to 2. Without an engine, no page is marked.
void MarkPageLandscape(CCase& c) {
    if (c.m_pInsAll == nullptr) return;
    const size_t page = static_cast<size_t>(c.m_pInsAll->GetPageCount());
    if (page >= c.m_arrPageOrientation.size()) c.m_arrPageOrientation.resize(page + 1, 1u);
    c.m_arrPageOrientation[page] = 2;
}

// For example, text that does not convert and holds one ASCII letter and one full-width kana
// counts 1 + 2 = 3.
int MultiByteLength(const std::wstring& text) {
    if (const std::optional<std::string> bytes = WideToCp932(text)) return static_cast<int>(bytes->size());
    // A character without a CP932 form: count it as the full-width character it would be.
    int n = 0;
    for (wchar_t ch : text)
        n += ch < 0x80 || (ch >= 0xFF61 && ch <= 0xFF9F) ? 1 : 2;
    return n;
}
