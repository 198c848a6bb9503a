#pragma once
// A small document that stands in for the core's document object until it is bound: twenty
// cases with a title, a used flag and a few display values, stored as one simple body.
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "app/DocumentCore.h"
#include "core/geometry/CDPoly.h"
#include "core/geometry/CViewInfo.h"
#include "core/model/CDanmenTikei.h"

class CStandInDocumentCore : public IDocumentCore {
public:
    struct Case {
        std::wstring title;
        bool used = false;
        bool modified = false;
        bool hasResult = false;
        int marker = 0;
        int standard = 0;
        int terrainModel = 0;
        int shownPattern = 0;
        int resultPattern = 0;
        int drawMode[2] = {0, 0};
        // Not stored: the site texts, the view and the section of the case.
        std::wstring site;
        std::wstring line;
        CViewInfo view;
        std::shared_ptr<CDanmenTikei> section;
        // Improvement regions and the fill blocks of sides 1 and 2, for the double click.
        std::vector<CDPoly> improveRegions;
        std::vector<std::pair<CDPoly, int>> bankBlocks;
        bool IsEmptyCase() const;
    };
    static constexpr int kLiquidClearedMarker = 16000;

    CStandInDocumentCore();

    std::unique_ptr<IDocumentCore> CreateEmpty() const override;
    void TakeDocument(IDocumentCore& loaded) override;
    void InitCore() override;
    void DefaultReg() override;
    void StoreCore(CArchive& ar, int version) const override;
    void LoadCore(CArchive& ar, int version) override;
    bool IsModify() const override;
    void ResetModify() override;
    void ClearResult() override;
    bool HasLiquidClearedMarker() const override;
    int GetActiveIndex() const override { return m_active; }
    void SetActiveIndex(int index) override;
    std::wstring GetCaseTitle(int index) const override;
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
    std::wstring GetCaseName(int index) const override { return GetCaseTitle(index); }
    bool UpdateCaseUsed(int index) override;
    std::wstring GetSiteName() const override { return GetCase(m_active).site; }
    std::wstring GetLineName() const override { return GetCase(m_active).line; }
    CViewInfo& GetActiveViewInfo() override { return GetCase(m_active).view; }
    // The drawing area (0, 0)-(100, 50) m framed, with the ground line of the section.
    void DrawCore() override;
    CDanmenTikei* GetCurrentCaseDanmen() override;
    bool IsInImproveRegion(const CDPoint& point) const override;
    int GetBankSideAt(const CDPoint& point) const override;
    int GetDrawCount() const { return m_drawCount; }
    CRefDraw& RefDraw() override { return m_draw; }
    CRefPrint& RefPrint() override { return m_print; }

    Case& GetCase(int index);
    const Case& GetCase(int index) const;

private:
    std::array<Case, kCaseCount> m_cases;
    int m_active = 0;
    int m_viewPattern = 0;
    int m_drawCount = 0;
    CRefDraw m_draw;
    CRefPrint m_print;
};
