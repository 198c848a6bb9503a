#include "tests/app/StandInDocumentCore.h"

#include <stdexcept>

// Display settings are defaulted first, and then every case is emptied and the active index is set
// to 0.
CStandInDocumentCore::CStandInDocumentCore() {
    DefaultReg();
    InitCore();
}

// The copy shares this document's draw and print settings, but its cases start empty because its
// constructor has already run InitCore.
std::unique_ptr<IDocumentCore> CStandInDocumentCore::CreateEmpty() const {
    auto doc = std::make_unique<CStandInDocumentCore>();
    doc->m_draw = m_draw;
    doc->m_print = m_print;
    return doc;
}

void CStandInDocumentCore::TakeDocument(IDocumentCore& loaded) {
    auto& other = dynamic_cast<CStandInDocumentCore&>(loaded);
    m_cases = other.m_cases;
    m_active = other.m_active;
    m_viewPattern = other.m_viewPattern;
    // Only cases, the active index and the view pattern are taken over; draw and print settings
    // and m_drawCount stay as they were. The source is emptied afterwards.
    other.InitCore();
}

void CStandInDocumentCore::InitCore() {
    // Value-initialises every case, which drops the unstored fields such as section, regions and
    // view as well as the modified flags.
    m_cases = {};
    m_active = 0;
    m_viewPattern = 0;
}

void CStandInDocumentCore::DefaultReg() {
    m_draw.Default(true);
    m_print.Default();
}

void CStandInDocumentCore::StoreCore(CArchive& ar, int /*version*/) const {
    // The version is ignored. Per case, the modified flag, site, line, view, section, regions and
    // bank blocks are not written, so a store and load round trip loses them.
    ar << static_cast<int32_t>(kCaseCount) << static_cast<int32_t>(m_active);
    for (const Case& c : m_cases) {
        ar << c.title << static_cast<uint8_t>(c.used) << static_cast<uint8_t>(c.hasResult);
        ar << static_cast<int32_t>(c.marker) << static_cast<int32_t>(c.standard)
           << static_cast<int32_t>(c.terrainModel) << static_cast<int32_t>(c.shownPattern)
           << static_cast<int32_t>(c.resultPattern) << static_cast<int32_t>(c.drawMode[0])
           << static_cast<int32_t>(c.drawMode[1]);
    }
}

void CStandInDocumentCore::LoadCore(CArchive& ar, int /*version*/) {
    int32_t count = 0, active = 0;
    ar >> count >> active;
    // Rejects the body before any state changes: count must be within 0..kCaseCount and active
    // within 0..kCaseCount-1.
    if (count < 0 || count > kCaseCount || active < 0 || active >= kCaseCount)
        throw CArchiveException(CArchiveException::BadFormat, "case array");
    ar.CheckCount(count, 30);
    // Clearing first means cases beyond the stored count end up empty, and loaded cases come back
    // with modified set to false.
    InitCore();
    for (int i = 0; i < count; ++i) {
        Case& c = m_cases[static_cast<size_t>(i)];
        uint8_t used = 0, result = 0;
        // The seven ints arrive in StoreCore's order: marker, standard, terrainModel,
        // shownPattern, resultPattern, drawMode[0], drawMode[1].
        int32_t v[7] = {};
        ar >> c.title >> used >> result;
        for (int32_t& x : v)
            ar >> x;
        c.used = used != 0;
        c.hasResult = result != 0;
        c.marker = v[0];
        c.standard = v[1];
        c.terrainModel = v[2];
        c.shownPattern = v[3];
        c.resultPattern = v[4];
        c.drawMode[0] = v[5];
        c.drawMode[1] = v[6];
    }
    m_active = active;
}

bool CStandInDocumentCore::IsModify() const {
    // In this file only SetTerrainModel and MarkActiveCaseModified set the flag; SetShownPattern,
    // SetResultDrawMode and ClearResult do not.
    for (const Case& c : m_cases)
        if (c.modified) return true;
    return false;
}

void CStandInDocumentCore::ResetModify() {
    for (Case& c : m_cases)
        c.modified = false;
}

void CStandInDocumentCore::ClearResult() {
    for (Case& c : m_cases)
        c.hasResult = false;
}

bool CStandInDocumentCore::HasLiquidClearedMarker() const {
    for (const Case& c : m_cases)
        if (c.marker == kLiquidClearedMarker) return true;
    return false;
}

void CStandInDocumentCore::SetActiveIndex(int index) {
    // Accepts 0..kCaseCount-1; any other index throws and leaves the active case unchanged.
    if (index < 0 || index >= kCaseCount) throw std::out_of_range("case index");
    m_active = index;
}

CStandInDocumentCore::Case& CStandInDocumentCore::GetCase(int index) {
    return m_cases.at(static_cast<size_t>(index));
}

const CStandInDocumentCore::Case& CStandInDocumentCore::GetCase(int index) const {
    return m_cases.at(static_cast<size_t>(index));
}

std::wstring CStandInDocumentCore::GetCaseTitle(int index) const {
    return GetCase(index).title;
}

bool CStandInDocumentCore::IsCaseUsed(int index) const {
    return GetCase(index).used;
}

void CStandInDocumentCore::InitActiveCase() {
    // Replacing the case with a default Case also drops its section, view, regions and blocks.
    GetCase(m_active) = Case();
}

void CStandInDocumentCore::MarkActiveCaseModified() {
    GetCase(m_active).modified = true;
}

int CStandInDocumentCore::GetDesignStandard() const {
    return GetCase(m_active).standard;
}

int CStandInDocumentCore::GetTerrainModel() const {
    return GetCase(m_active).terrainModel;
}

void CStandInDocumentCore::SetTerrainModel(int model) {
    Case& c = GetCase(m_active);
    c.terrainModel = model;
    c.modified = true;
}

void CStandInDocumentCore::SetShownPattern(int pattern) {
    GetCase(m_active).shownPattern = pattern;
    // m_viewPattern follows the shown pattern of whichever case was active at the time of the
    // call.
    m_viewPattern = pattern;
}

int CStandInDocumentCore::GetShownPattern() const {
    return GetCase(m_active).shownPattern;
}

void CStandInDocumentCore::RestoreShownPattern() {
    // For example, a resultPattern of 2 sets the active case's shownPattern to 2 and also sets
    // m_viewPattern to 2.
    SetShownPattern(GetCase(m_active).resultPattern);
}

int CStandInDocumentCore::GetResultDrawMode(int key) const {
    // Key 0 selects slot 0 and any other key selects slot 1; for example, key 5 and key -1 both
    // use drawMode[1].
    return GetCase(m_active).drawMode[key == 0 ? 0 : 1];
}

void CStandInDocumentCore::SetResultDrawMode(int key, int mode) {
    GetCase(m_active).drawMode[key == 0 ? 0 : 1] = mode;
}

namespace {

// Even-odd test of a point against a closed outline.
bool PointInPolygon(const CDPoly& poly, const CDPoint& p) {
    bool inside = false;
    const int n = poly.GetSize();
    // j trails i, so every edge (j, i) is visited, including the closing edge from the last point
    // back to the first. An empty outline never enters the loop and gives false.
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const CDPoint a = poly.GetPoint(i), b = poly.GetPoint(j);
        // An edge counts when it straddles the horizontal line through p and crosses that line to
        // the right of p. The straddle test ensures a.y differs from b.y, so the division is never
        // by zero. For the square (0,0),(10,0),(10,10),(0,10) and p at (5,5), only the edge at
        // x=10 counts, so p is inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

}  // namespace

bool CStandInDocumentCore::Case::IsEmptyCase() const {
    // used, marker, patterns and draw modes are not checked. A missing section counts as empty, as
    // does a section without poly data.
    return title.empty() && site.empty() && line.empty() && standard == 0 && terrainModel == 0 &&
           !hasResult && (!section || !section->IsPolyDataExist()) && improveRegions.empty() &&
           bankBlocks.empty();
}

bool CStandInDocumentCore::UpdateCaseUsed(int index) {
    Case& c = GetCase(index);
    c.used = !c.IsEmptyCase();
    return c.used;
}

CDanmenTikei* CStandInDocumentCore::GetCurrentCaseDanmen() {
    Case& c = GetCase(m_active);
    // The section is created on first request, so DrawCore always has a ground line to draw, even
    // an empty one.
    if (!c.section) c.section = std::make_shared<CDanmenTikei>();
    return c.section.get();
}

void CStandInDocumentCore::DrawCore() {
    CViewInfo& view = GetActiveViewInfo();
    CDrawDevice* dc = view.m_pDC;
    // Returns before counting, so m_drawCount counts only draws that had a device.
    if (dc == nullptr) return;
    ++m_drawCount;
    dc->SetMapMode(MM_HIMETRIC);
    CPoint corners[2] = {CPoint(view.m_rcClient.left, view.m_rcClient.top),
                         CPoint(view.m_rcClient.right, view.m_rcClient.bottom)};
    // The client corners are mapped from device units to HIMETRIC logical units so that
    // m_rcLogical matches the mapping just set.
    dc->DPtoLP(corners, 2);
    view.m_rcLogical = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    view.SetRange(0, 0, 100, 50);
    view.SetStandardRect();
    view.SetGridRect();
    const CPen old = dc->SelectObject(CPen(PS_SOLID, 0, RGB(128, 128, 128)));
    view.Rectangle(CDPoint(0, 0), CDPoint(100, 50), false);
    dc->SelectObject(CPen(PS_SOLID, 0, RGB(0, 0, 0)));
    view.PolyLineSimple(&GetCurrentCaseDanmen()->m_groundLine);
    // The pen saved before the grey frame is put back, so the device leaves this method as it was
    // found.
    dc->SelectObject(old);
}

bool CStandInDocumentCore::IsInImproveRegion(const CDPoint& point) const {
    for (const CDPoly& region : GetCase(m_active).improveRegions)
        if (PointInPolygon(region, point)) return true;
    return false;
}

int CStandInDocumentCore::GetBankSideAt(const CDPoint& point) const {
    // When blocks overlap, the side of the first block that contains the point wins; a point
    // outside every block gives 0.
    for (const auto& [block, side] : GetCase(m_active).bankBlocks)
        if (PointInPolygon(block, point)) return side;
    return 0;
}
