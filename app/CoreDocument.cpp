/*
 * Implements the document interface over an owned CManageCore. Per-case questions go through
 * GetCase, which checks the index against the case array. Active-case questions go through Active,
 * so an active index outside the array raises std::out_of_range rather than reaching a case.
 * Settings that belong to the view, such as the shown pattern, are written to both the case and
 * the core's registry.
 */
#include "app/CoreDocument.h"

#include <stdexcept>

#include "core/case/CCase.h"

CCoreDocument::CCoreDocument() : m_core(std::make_unique<CManageCore>()) {
    // The registry gets its defaults before InitCore sets up the cases.
    m_core->DefaultReg();
    m_core->InitCore();
}

CCoreDocument::CCoreDocument(std::unique_ptr<CManageCore> core) : m_core(std::move(core)) {
    // A null core is refused here, so the other methods dereference m_core without checking it.
    if (!m_core) throw std::invalid_argument("document core");
}

std::unique_ptr<IDocumentCore> CCoreDocument::CreateEmpty() const {
    return std::make_unique<CCoreDocument>(m_core->CreateEmpty());
}

void CCoreDocument::TakeDocument(IDocumentCore& loaded) {
    // The reference form of dynamic_cast throws std::bad_cast when loaded is not a CCoreDocument.
    m_core->TakeDocument(*dynamic_cast<CCoreDocument&>(loaded).m_core);
}

CCase& CCoreDocument::GetCase(int index) const {
    if (index < 0 || index >= m_core->m_CaseArray.GetSize()) throw std::out_of_range("case index");
    return *m_core->m_CaseArray.GetCase(index);
}

void CCoreDocument::SetActiveIndex(int index) {
    // This checks the index against the fixed count of 20, while GetCase checks it against the
    // size of the array.
    if (index < 0 || index >= kCaseCount) throw std::out_of_range("case index");
    m_core->m_CaseArray.SetActiveID(index);
}

bool CCoreDocument::IsCaseUsed(int index) const {
    return GetCase(index).m_nUse != 0;
}

void CCoreDocument::InitActiveCase() {
    Active().Init();
}

void CCoreDocument::MarkActiveCaseModified() {
    Active().m_PrmJobsite.SetModify();
}

int CCoreDocument::GetDesignStandard() const {
    return Active().m_PrmReference.m_nStandard;
}

int CCoreDocument::GetTerrainModel() const {
    return Active().m_PrmReference.m_nTerrainModel;
}

void CCoreDocument::SetTerrainModel(int model) {
    CPrmReference& reference = Active().m_PrmReference;
    reference.m_nTerrainModel = model;
    reference.SetModify();
}

void CCoreDocument::SetShownPattern(int pattern) {
    CCase& c = Active();
    c.m_PrmCalc.m_nShowPattern = pattern;
    c.m_PrmResult.m_ShowKey.pattern = pattern;
    // The case's calc record, its normal show key and the registry's current view all take the new
    // pattern, and the view also takes the case's design standard.
    m_core->m_Reg.ResetCurrentView(c.m_PrmReference.m_nStandard, pattern);
}

int CCoreDocument::GetShownPattern() const {
    return Active().m_PrmCalc.m_nShowPattern;
}

void CCoreDocument::RestoreShownPattern() {
    // The tab that the result stage showed last is used as the pattern to show.
    SetShownPattern(Active().m_PrmResult.m_nShowTab);
}

int CCoreDocument::GetResultDrawMode(int key) const {
    const CPrmResult& result = Active().m_PrmResult;
    // Key 0 selects the normal key; any other value, 1 or 5 alike, selects the bentonite key.
    return (key == 0 ? result.m_ShowKey : result.m_ShowKeyBentonite).GetDrawMode();
}

void CCoreDocument::SetResultDrawMode(int key, int mode) {
    CPrmResult& result = Active().m_PrmResult;
    (key == 0 ? result.m_ShowKey : result.m_ShowKeyBentonite).SetDrawMode(mode);
}

std::wstring CCoreDocument::GetCaseName(int index) const {
    return GetCase(index).m_PrmJobsite.m_strCase;
}

bool CCoreDocument::UpdateCaseUsed(int index) {
    CCase& c = GetCase(index);
    const CCase fresh;
    // A freshly built case is the reference for "unused": the flag becomes 0 when the case equals
    // it and 1 otherwise. The new flag is returned.
    c.m_nUse = c.IsSame(&fresh) ? 0 : 1;
    return c.m_nUse != 0;
}

std::wstring CCoreDocument::GetSiteName() const {
    return Active().m_PrmJobsite.m_strSite;
}

std::wstring CCoreDocument::GetLineName() const {
    return Active().m_PrmJobsite.m_strLine;
}

CViewInfo& CCoreDocument::GetActiveViewInfo() {
    return Active().m_ViewInfo;
}

CDanmenTikei* CCoreDocument::GetCurrentCaseDanmen() {
    return Active().GetCurrentCaseDanmen();
}

bool CCoreDocument::IsInImproveRegion(const CDPoint& point) const {
    CPrmSoilImprove& improve = Active().m_PrmSoilImprove;
    // With improvement off, no region counts; otherwise the first region that contains the point
    // answers true.
    if (!improve.IsCalc()) return false;
    for (int i = 0; i < improve.m_Regions.GetSize(); ++i)
        if (improve.m_Regions.GetAt(i)->IsInside(point)) return true;
    return false;
}

int CCoreDocument::GetBankSideAt(const CDPoint& point) const {
    CCase& c = Active();
    // Side 0 is checked before side 1, so a point inside both fills gives 1. A fill only counts
    // when its m_nValid is 1.
    for (int side = 0; side < 2; ++side) {
        CResultBankArray& study = c.m_ResultBank[side];
        // Only the adopted fill stands in the section.
        if (study.m_nSelect < 0 || study.m_nSelect >= study.GetSize()) continue;
        CResultBank* fill = study.GetAt(study.m_nSelect);
        if (fill->m_nValid == 1 && fill->m_block.IsInside(point)) return side + 1;
    }
    return 0;
}

FlowStepStates CCoreDocument::GetFlowStepStates() const {
    FlowStepStates states;
    const CManageCore& core = *m_core;
    const int index = core.m_CaseArray.GetActiveID();
    // Unlike Active, this checks the index itself and returns all-false states instead of
    // throwing.
    if (index < 0 || index >= core.m_CaseArray.GetSize()) return states;
    const CCase& c = *core.m_CaseArray.GetCase(index);
    // The liquefaction pattern of the case's own design standard.
    const CALCPATTERN* liquid = c.m_PrmCalc.GetPatternLiquid(c.m_PrmReference.m_nStandard);
    // A missing pattern counts as having no earthquake mode.
    states.liquid = liquid != nullptr && liquid->m_nQuake != 0;
    states.bentonite = c.m_PrmSection.m_Dam.m_nType == CPrmDam::TYPE_SHEET;
    states.geotext = c.m_PrmGeotext.IsCalc();
    return states;
}
