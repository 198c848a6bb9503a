#pragma once
// One design case of the document: every input record of one cross-section, the simple model's
// section terrain, the countermeasures, the results with the snapshot of the inputs they were
// computed from, the case's drawing context and the state of a running report.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/embankment/CPrmDam.h"
#include "core/embankment/CPrmSection.h"
#include "core/geometry/CViewInfo.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmBank.h"
#include "core/model/CPrmGrid.h"
#include "core/model/CPrmGround.h"
#include "core/model/CPrmJobsite.h"
#include "core/model/CPrmLoad.h"
#include "core/model/CPrmReference.h"
#include "core/model/CPrmSoil.h"
#include "core/model/CPrmSoilImprove.h"
#include "core/results/CPrmResult.h"
#include "core/results/CResultBankArray.h"
#include "core/seepage/CPrmCalc.h"
#include "core/stability/CPrmArc.h"
#include "core/stability/CPrmGeotext.h"

class CArchive;
class CCompoundLine;
class CSliceList;
class CDPolyArray;
class CDPoly;
class CGeotextArray;
class CCalcDriverArray;
class CRepPoint;
class CInsAll3;
class CReg;
class CSpBlock;
class CStratumProp;

class T_Word;
class IReportProgress;

// The Word report component's driver of one case: holds the component of one Word run.
class CWordDriver {
public:
    CWordDriver();
    explicit CWordDriver(std::unique_ptr<T_Word> component);
    virtual ~CWordDriver();
    // Lets go of the component before the driver is deleted.
    virtual void Release();
    // Null when the component could not be started or was released.
    T_Word* Component() const { return m_component.get(); }

private:
    std::unique_ptr<T_Word> m_component;
};

class CCase {
public:
    // The version this program writes; older bodies are brought up to date when read.
    static constexpr int CURRENT_VERSION = 37;
    // Left on a case whose results an old document's upgrade discarded.
    static constexpr int NOTICE_LIQUID_CLEARED = 16000;
    static constexpr int OVERLAY_COUNT = 10;
    static constexpr int PRINT_SLOTS = 1000;
    // Pictures of the Word report's figures: 5 + 42 + 7 + 2.
    static constexpr int FIGURE_COUNT = 56;

    int m_nUse = 0;  // 0: empty, nothing else of the case is stored
    CPrmJobsite m_PrmJobsite;
    CPrmGrid m_PrmGrid;
    CPrmReference m_PrmReference;
    CPrmGround m_PrmGround;
    CPrmDam m_PrmDam;
    CPrmSoil m_PrmSoil;
    CPrmLoad m_PrmLoad;
    CPrmSection m_PrmSection;
    CPrmCalc m_PrmCalc;
    CPrmArc m_PrmArc;
    CDanmenTikei m_Danmen;  // the simple model's section
    CPrmBank m_PrmBank;
    CResultBankArray m_ResultBank[2];  // 0 upstream, 1 downstream
    CPrmSoilImprove m_PrmSoilImprove;
    CPrmGeotext m_PrmGeotext;
    CPrmResult m_PrmResult;
    CViewInfo m_ViewInfo;

    // Previews and highlights of the open stage; not owned.
    CDanmenTikei* m_pShowDanmen = nullptr;
    CSpBlock* m_pShowBlock[OVERLAY_COUNT] = {};
    CDPoly* m_pShowLine[OVERLAY_COUNT] = {};

    // The running report: page engine (not owned), numbered texts, the orientation of each page
    // (1 portrait, 2 landscape), the Word driver (owned) and what the chapters set. None of it
    // is stored in the document.
    CInsAll3* m_pInsAll = nullptr;
    std::vector<std::wstring> m_PrintStr;
    std::vector<unsigned> m_arrPageOrientation;
    std::unique_ptr<CWordDriver> m_pWord;
    CReg* m_pPrintReg = nullptr;  // its print selection decides the chapters
    int m_nPrintCase = 0;
    int m_nPrintCircle = -1;  // 0-based row of the circle chosen for the slice pages, -1 none
    int m_nPrintSide = 0;     // 0 upstream, 1 downstream, 2 inside the cover soil
    CGeotextArray* m_pPrintGeotext = nullptr;
    bool m_bSlicePagePrinted = false;
    bool m_bSeepageHeadPending = false;
    bool m_bWordFreshPage = false;
    bool m_bResultHeadPending = false;
    bool m_bChapterPrinted = false;
    int m_nPageLineUsed = 0;
    int m_nPageLineMax = 0;
    // Set by the results pages for the geotextile checks of one circle: one driver per sheet with
    // its anchorage slices, the circle and its side. Not owned; null outside the checks.
    CCalcDriverArray* m_pGeotextDrivers = nullptr;
    const CRepPoint* m_pGeotextCircle = nullptr;
    int m_nGeotextSide = 0;
    // What the last run could not print (Japanese, one line each); the hosts show them.
    std::vector<std::wstring> m_ReportErrors;
    // Tests: when set, the run appends each chapter call, e.g. "CalcPrint(0,1,2)".
    std::vector<std::wstring>* m_pReportTrace = nullptr;

    int m_nLoadNotice = 0;  // 0, or NOTICE_LIQUID_CLEARED
    std::array<std::vector<uint8_t>, FIGURE_COUNT> m_Figures;
    // The pages of the paper layout whose figures were rendered for Word, handed over with them:
    // the Word output counts its progress against it. 0 when unknown.
    int m_nWordPageTotal = 0;

    CCase();
    CCase(const CCase&) = delete;
    CCase& operator=(const CCase&) = delete;
    ~CCase();

    // Resets the whole case but its edit flags.
    void Init();
    void Store(CArchive& ar, int version) const;
    // A damaged body raises the archive error and leaves the case as it was.
    void Load(CArchive& ar, int version, bool rebuild = true);
    // Deep copy; the copy counts as modified.
    void Copy(const CCase* source, bool rebuild);
    // The input records, the adopted fill results and the result keys; not the section terrain.
    bool IsSame(const CCase* other) const;
    bool IsModify() const;
    void ResetModify();

    // The terrain the case computes with; null for an unknown terrain model.
    CDanmenTikei* GetCurrentCaseDanmen();
    const CDanmenTikei* GetCurrentCaseDanmen() const;
    // The body record in force: the case's own or the detailed section's equivalent body.
    CPrmDam* GetCurrentDam();
    const CPrmDam* GetCurrentDam() const;
    void GetCurrentPolygonList(CSpBlockArray* list) const;
    // The pointers belong to the blocks.
    void GetCurrentStraPropList(std::vector<CStratumProp*>* list);

    void ClearResult(bool all);
    void ClearResultInternal();
    void SendDataInputToResult();
    bool StartCalc();
    // Writes the cross-section to a common terrain XML file the user names; remembers the file.
    void StartXml();

    void SetInsAll(CInsAll3* engine);
    // A slot at or beyond the end grows the array; a negative slot raises CIndexError.
    void SetPrintStr(int slot, const std::wstring& text);
    bool IsSetPrintStr(int slot) const;
    // Appends the extent to the name of the figure box the last block placed (base name given).
    void SetGraphNameExtent(CInsAll3* engine, const std::wstring& name, const std::wstring& extent);
    // How far down the current page the next block starts: position over page height.
    double GetCurrentPositionRate() const;
    void FreeFigures();

    // ---- the report run (core/reports) ----
    // Keeps the selection's registry, the side and the chosen circle (1-based row, 0 none).
    void SetPrintFlag(CReg* reg, int side, int circle);
    // The paper run: the chosen chapters in their order into the engine set by SetInsAll.
    void StartPrint();
    void ReportPrint();
    // The Word run into a .docx at path; nonzero when it was saved. Templates come from
    // formFolder (empty: the folder found beside the program). With a progress, each page it
    // reaches is reported; a stop returns 0 with no file written and no message.
    int StartWord(const std::wstring& path, const std::wstring& formFolder = {},
                  IReportProgress* progress = nullptr);
    void ReportWord();
    // Hands the seven seepage-line pictures to the Word component.
    void RemakeWaterBitmap();
    // Frees every figure picture the case still holds.
    void DelBitmap() {
        FreeFigures();
        m_nWordPageTotal = 0;
    }
    // The Word component of the running Word run; null outside one.
    T_Word* GetWord() const;
    // The snapshot's design standard, pattern count and body type, as the reports read them.
    int GetPrintStandard() const;
    int GetPrintPatternCount() const;
    int GetPrintBodyType() const;
    // The circle chosen for the slice pages in the pattern's result list of the print side;
    // null (with a message in m_ReportErrors) when none was chosen or the row is not there.
    const CRepPoint* GetPrintCircle(int pattern);
    // Takes a figure picture out of its slot (the slot is empty afterwards).
    std::vector<uint8_t> TakeFigure(int slot);
    // Word component factory (tests record the calls); null restores the .docx writer.
    using WordFactory = std::unique_ptr<T_Word> (*)();
    static void SetWordFactory(WordFactory factory);

    // ---- report chapters ----
    // Each chapter is a pair: the paper method fills slots and appends form blocks, the Word
    // method fills template blocks.
    void CoverPrint();
    void CoverWord();
    void AnteiPrint();
    void AnteiWord();
    void SoilPrint();
    void SoilWord();
    void BankPrint();
    void BankWord();
    void ImprovePrint();
    void ImproveWord();
    void SaiyoDanmenPrint();
    void SaiyoDanmenWord();
    void GeotextilePrint();
    void GeotextileWord();
    void WaterUniformPrint(int pattern);
    void WaterUniformWord(int pattern);
    void WaterZoneSlopePrint(int pattern);
    void WaterZoneSlopeWord(int pattern);
    void WaterZoneCenterPrint(int pattern);
    void WaterZoneCenterWord(int pattern);
    void WaterCoatFacePrint(int pattern);
    void WaterCoatFaceWord(int pattern);
    void WaterBentonitePrint(int pattern);
    void WaterBentoniteWord(int pattern);
    void ShintouryouPrint();
    void ShintouryouWord();
    void BentonitePrint();
    void BentoniteWord();
    void CalcMethodPrint();
    void CalcMethodWord();
    void EnkoSetteiPrint(bool internal);
    void EnkoSetteiWord(bool internal);
    // The cover-soil tables of the bentonite-sheet chapter: true the circles inside the cover
    // soil, false the straight slip along the sheet.
    void FsPrintBentoniteInternal(bool internal);
    void FsWordBentoniteInternal(bool internal);
    void FsPrint();
    void FsWord();
    void TinkaryouPrint();
    void TinkaryouWord();
    void CalcPrint(int side, int state, int pattern);
    void CalcWord(int side, int state, int pattern);
    void DanmenPrint(int side, int state, int pattern);
    void DanmenWord(int side, int state, int pattern);
    // The geotextile checks of the circle the results pages hand over (m_pGeotextDrivers).
    void SliceGeotextPower(bool fromCalc, int pattern, bool earthquake);
    void SliceGeotextPowerWord(bool fromCalc, int pattern, bool earthquake);
    void SliceGeotextSigmav(bool fromCalc, int pattern, bool earthquake);
    void SliceGeotextSigmavWord(bool fromCalc, int pattern, bool earthquake);
    void SliceGeotextSigmavLoad(bool fromCalc, int pattern, bool earthquake);
    void SliceGeotextSigmavLoadWord(bool fromCalc, int pattern, bool earthquake);
    void AnteiKeisanReportPrint();
    void AnteiKeisanReportWord();
    void TaisakuReportPrint();
    void TaisakuReportWord();
    void CalcListInternalReportPrint();
    void CalcListInternalReportWord();
    void CalcListReportPrint();
    void CalcListReportWord();
    void SimpleReportPrint();
    void SimpleReportWord();
    void OnlySliceTotalPrint();
    void OnlySliceTotalWord(bool only);
    // Word: the slice figure of a pattern, side and state (its picture goes to the component).
    void MakeBitmapSliceFigure(int standard, int pattern, int side, int state);
    void SliceGridPrint();
    void SliceGridWord();
    void SliceInfoPrint();
    void SliceInfoWord();
    void SliceLoadPrint();
    void SliceLoadWord();
    void SliceLiquidPrint();
    void SliceLiquidWord();
    // The vertices of a polyline in one to three column pairs of at most rows rows a page.
    void PolyOutputPrint(const CDPoly* poly, int rows);
    void PolyOutputWord(const CDPoly* poly, int rows);
    // The study cases and surcharge loads after the soil constants; lines: used on the page.
    void Antei2Print(int lines);
    void Antei2Word(int lines);

    void FollowLowVersionsData(int version);

    // Rebuilds what the inputs of the confirmed stage derive (StageReason codes); any other code
    // changes nothing. Results and edit flags are left to the stage.
    void RecalcParameters(int reason);
    // Appends a Japanese message for every input a run lacks or cannot use, in the order of the
    // stages; true when messages is empty afterwards. Rebuilds the seepage lines on the way.
    bool IsAllValid(std::vector<std::wstring>& messages);
    // The same for the check of the cover soil over a bentonite sheet.
    bool IsAllValidInternal(std::vector<std::wstring>& messages);

    // The section view in its layer order, through the case's own view.
    void Draw(CReg* reg);
    // The soil constants of the terrain's blocks beside the section; view null for the case's
    // own, pattern -1 for the pattern the results show.
    void DrawDosituPropTable(CViewInfo* view, CReg* reg, CDanmenTikei* terrain, int pattern);
    // Copies source (null: the case's view) into target and frames the slices' corners.
    void GetSliceZoomViewInfo(const CSliceList* slices, CViewInfo* target, const CViewInfo* source);
    // The same framing the slip line and polygons.
    void GetSliceZoomViewInfo(const CCompoundLine* line, const CDPolyArray* polygons, CViewInfo* target,
                              const CViewInfo* source);

private:
    void ReleaseWord();
    // Everything that Load reads, from a case just read.
    void TakeStored(const CCase& read);
    void RefillResultDisplay(bool contours);
    // The permeabilities the seepage construction takes: k1 (its kg equivalent for a sheet
    // body) and k2.
    void GetSoakPermeability(double& a, double& b) const;
    bool IsDetailed() const { return m_PrmReference.m_nTerrainModel == CPrmReference::MODEL_DETAIL; }

    // Validation steps shared by both checks.
    int GetCompletePattern() const;
    bool IsPatternCalculated(int pattern) const;
    void ValidateGridAndKh(std::vector<std::wstring>& messages);
    bool IsModelMatched() const;
    void ValidateImprovement(std::vector<std::wstring>& messages, bool fullCheck);
    void ValidateGeotext(std::vector<std::wstring>& messages);

    // Layers of the section view.
    CPen GetSlipPen(const CReg* reg) const;
    void DrawSoakLines(CViewInfo* view, CReg* reg, CPrmDam* body, CDanmenTikei* terrain);
    void DrawGeotext(CViewInfo* view, CReg* reg);
    void DrawOverlays(CViewInfo* view, CReg* reg);
    void DrawResults(CViewInfo* view, CReg* reg);
    // The slices of one critical circle, cut again from the result snapshot for the pattern and
    // state, drawn as the shown slice list; the shown list is put back afterwards.
    void DrawCriticalSlices(CViewInfo* view, CReg* reg, const CRepPoint& critical, int pattern, int state,
                            int side);
    void DrawSideLabels(CViewInfo* view);
};
