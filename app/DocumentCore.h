#pragma once
// What the program needs of the document core: the twenty cases, the body of the document file
// and the settings that the frame copies in. The application binds it to the core's document
// object; a file is always read into a fresh one first, so a damaged file never touches the
// open document.
#include <memory>
#include <string>

#include "core/geometry/CDPoint.h"
#include "core/model/CRefDraw.h"
#include "core/model/CRefPrint.h"
#include "platform/Archive.h"

class CDanmenTikei;
class CManageCore;
class CViewInfo;

// The flow pane's steps that depend on the active case.
struct FlowStepStates {
    bool liquid = false;     // the liquefaction pattern of the case's standard has an earthquake mode
    bool bentonite = false;  // the detailed section's equivalent body is a bentonite sheet
    bool geotext = false;    // geotextile reinforcement is switched on
};

class IDocumentCore {
public:
    static constexpr int kCaseCount = 20;

    virtual ~IDocumentCore() = default;

    // An empty document of the same kind, with the same settings registry.
    virtual std::unique_ptr<IDocumentCore> CreateEmpty() const = 0;
    // Takes over the body (cases and CAD settings) of a document read from a file.
    virtual void TakeDocument(IDocumentCore& loaded) = 0;

    // Twenty unused cases, active index 0; the settings registry stays.
    virtual void InitCore() = 0;
    // The settings registry to its defaults.
    virtual void DefaultReg() = 0;
    // The document body; the archive's exception on a fault.
    virtual void StoreCore(CArchive& ar, int version) const = 0;
    virtual void LoadCore(CArchive& ar, int version) = 0;

    virtual bool IsModify() const = 0;
    virtual void ResetModify() = 0;
    virtual void ClearResult() = 0;
    // A case carries the marker that the upgrade of a version-19 body leaves where it cleared
    // liquefaction results.
    virtual bool HasLiquidClearedMarker() const = 0;

    virtual int GetActiveIndex() const = 0;
    // Raises std::out_of_range outside 0 .. 19, before anything changes.
    virtual void SetActiveIndex(int index) = 0;
    virtual std::wstring GetCaseTitle(int index) const = 0;
    virtual bool IsCaseUsed(int index) const = 0;
    // Resets the active case; MarkActiveCaseModified sets its site record's modified flag.
    virtual void InitActiveCase() = 0;
    virtual void MarkActiveCaseModified() = 0;

    // Of the active case: design standard (0, 1, 2), terrain model (0 simple, 1 detailed).
    virtual int GetDesignStandard() const = 0;
    virtual int GetTerrainModel() const = 0;
    // Switches the terrain model and marks the reference record modified.
    virtual void SetTerrainModel(int model) = 0;
    // The shown water-level pattern of the active case, the pattern of its normal result show
    // key and the core's view condition (design standard, pattern).
    virtual void SetShownPattern(int pattern) = 0;
    virtual int GetShownPattern() const = 0;
    // After an open: the shown pattern becomes the one the result stage showed last.
    virtual void RestoreShownPattern() = 0;
    // Draw mode of the active case's result show keys (normal, bentonite check).
    virtual int GetResultDrawMode(int key) const = 0;
    virtual void SetResultDrawMode(int key, int mode) = 0;

    // The case name (the third text of the site record) and whether the case holds data.
    virtual std::wstring GetCaseName(int index) const = 0;
    // Compares the case with a freshly made one and writes the answer into its used flag.
    virtual bool UpdateCaseUsed(int index) = 0;
    // Site name and survey-line name of the active case.
    virtual std::wstring GetSiteName() const = 0;
    virtual std::wstring GetLineName() const = 0;

    // The active case's drawing transform: zoom and scroll belong to the case.
    virtual CViewInfo& GetActiveViewInfo() = 0;
    // Draws the active case through its transform; the caller has set the output rectangle,
    // the device and the window. The drawing switches the device to 0.01 mm units.
    virtual void DrawCore() = 0;
    // The section the active case currently uses; null when there is none.
    virtual CDanmenTikei* GetCurrentCaseDanmen() = 0;
    // For a double click on the countermeasure page: the point lies in an improvement region
    // while improvement is in use; the fill side (1 first, 2 second) whose soil lies under it.
    virtual bool IsInImproveRegion(const CDPoint& point) const = 0;
    virtual int GetBankSideAt(const CDPoint& point) const = 0;

    virtual FlowStepStates GetFlowStepStates() const { return {}; }
    // The core's document object for the stages; null for a stand-in.
    virtual CManageCore* GetManageCore() { return nullptr; }

    virtual CRefDraw& RefDraw() = 0;
    virtual CRefPrint& RefPrint() = 0;
};
