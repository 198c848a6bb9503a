/*
 * Declares the document adapter that owns one CManageCore through a unique_ptr. Most interface
 * calls go straight to that core inline, while the case-level answers are worked out in the source
 * through GetCase and Active. Core() and GetManageCore give callers that need more than the
 * interface the same core object. RefDraw and RefPrint hand out references into the core's
 * registry, which stay valid only while this document keeps its core.
 */
#pragma once
// The program's document over the core's document object: every answer comes from the case
// data of the twenty cases and from the core's settings registry.
#include <memory>

#include "app/DocumentCore.h"
#include "core/case/CManageCore.h"

class CCase;

class CCoreDocument : public IDocumentCore {
public:
    CCoreDocument();
    // Over a core already made (an empty one for a file to be read into).
    explicit CCoreDocument(std::unique_ptr<CManageCore> core);

    std::unique_ptr<IDocumentCore> CreateEmpty() const override;
    void TakeDocument(IDocumentCore& loaded) override;
    void InitCore() override { m_core->InitCore(); }
    void DefaultReg() override { m_core->DefaultReg(); }
    void StoreCore(CArchive& ar, int version) const override { m_core->StoreCore(ar, version); }
    void LoadCore(CArchive& ar, int version) override { m_core->LoadCore(ar, version); }
    bool IsModify() const override { return m_core->IsModify(); }
    void ResetModify() override { m_core->ResetModify(); }
    void ClearResult() override { m_core->ClearResult(); }
    // The cleared-liquefaction question is answered by the core's load-notice flag.
    bool HasLiquidClearedMarker() const override { return m_core->IsLoadNoticeSet(); }
    int GetActiveIndex() const override { return m_core->m_CaseArray.GetActiveID(); }
    void SetActiveIndex(int index) override;
    // The case title is the same text as the case name.
    std::wstring GetCaseTitle(int index) const override { return GetCaseName(index); }
    bool IsCaseUsed(int index) const override;
    void InitActiveCase() override;
    void MarkActiveCaseModified() override;
    int GetDesignStandard() const override;
    int GetTerrainModel() const override;
    void SetTerrainModel(int model) override;
    void SetShownPattern(int pattern) override;
    int GetShownPattern() const override;
    void RestoreShownPattern() override;
    int GetResultDrawMode(int key) const override;
    void SetResultDrawMode(int key, int mode) override;
    std::wstring GetCaseName(int index) const override;
    bool UpdateCaseUsed(int index) override;
    std::wstring GetSiteName() const override;
    std::wstring GetLineName() const override;
    CViewInfo& GetActiveViewInfo() override;
    void DrawCore() override { m_core->DrawCore(); }
    CDanmenTikei* GetCurrentCaseDanmen() override;
    bool IsInImproveRegion(const CDPoint& point) const override;
    int GetBankSideAt(const CDPoint& point) const override;
    CRefDraw& RefDraw() override { return m_core->m_Reg.m_RefDraw; }
    CRefPrint& RefPrint() override { return m_core->m_Reg.m_RefPrint; }

    FlowStepStates GetFlowStepStates() const override;
    CManageCore* GetManageCore() override { return m_core.get(); }

    CManageCore& Core() { return *m_core; }
    const CManageCore& Core() const { return *m_core; }

private:
    // Raises std::out_of_range outside the cases.
    CCase& GetCase(int index) const;
    // Every active-case accessor goes through this, so an active id outside the case array raises
    // std::out_of_range.
    CCase& Active() const { return GetCase(GetActiveIndex()); }

    // Filled by both constructors; the second one refuses a null core.
    std::unique_ptr<CManageCore> m_core;
};
