#pragma once
// The stability results of a case: the result sets of both slopes and of the check inside the
// cover soil, the straight slip along a bentonite sheet, the display keys and sort state of the
// lists, and a snapshot of every input the results were computed from (the calculation input it
// derives from). Everything that computes or redraws results reads the snapshot, never the case's
// live records.
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/results/CRepMesh.h"
#include "core/results/CRepPoint.h"
#include "core/results/CRepPointSerial.h"
#include "core/results/CResultInfo.h"
#include "core/results/CResultSelect.h"
#include "core/results/CResultShowKey.h"
#include "core/stability/CCalcInput.h"

class CArchive;
class ISlipLineDriver;
class CCompoundLine;
class CProgressInfo;
class CSearchThreadPool;
class CReg;
class CViewInfo;

// A pattern and state that the conditions calculate on a slope but that has no selected Fs.
// filtered: circles of that slope were calculated for it, but the display conditions left every
// one of them out of the list.
struct CResultMissing {
    int side;
    int pattern;
    int state;
    bool filtered = false;
};

class CPrmResult : public CCalcInput {
public:
    enum { SET_UPPER = 0, SET_LOWER = 1, SET_INTERNAL = 2, SET_COUNT = 3 };
    // Sort pairs: five patterns of standard 0, four of standard 1, seven of standard 2.
    enum { SORT_COUNT = 16, SORT_COLUMN = 0, SORT_DIRECTION = 1 };

    bool m_bModify = false;             // results changed since the document was saved
    CResultShowKey m_ShowKey;           // result sets 0 and 1
    CResultShowKey m_ShowKeyBentonite;  // result set 2
    CRepMesh m_Mesh[SET_COUNT];         // 0 upstream, 1 downstream, 2 inside the cover soil
    CRepPoint m_StraightResult;         // the straight slip along the bentonite sheet
    int m_nShowTab = 0;                 // pattern tab last shown by the result stage
    int m_nSort[SORT_COUNT][2];         // {column code 1 to 12, 0 ascending / 1 descending}

    // Links only; never freed here.
    CProgressInfo* m_pProgress = nullptr;
    CRepPoint* m_pShowPoint = nullptr;
    CCompoundLine* m_pShowLine = nullptr;
    CSliceList* m_pSliceInfo = nullptr;
    bool m_bCalculating = false;    // from the end of the circle generation to the end of the run
    int m_nCalcSide = -1;           // side being calculated; meaningful while calculating
    bool m_bStopped = false;        // the last run was stopped; kept until the results are cleared
    bool m_bSlopesRun = false;      // the slopes were searched since their results were cleared
    bool m_bRunning = false;        // StartCalc is in progress
    bool m_bClearAfterRun = false;  // the results were cleared during the run

    // The last cover-soil run was stopped; kept until set 2 is cleared.
    bool m_bStoppedInternal = false;
    // Set 2 was cleared during a run.
    bool m_bClearInternalAfterRun = false;

    CPrmResult();
    CPrmResult(const CPrmResult&) = delete;
    CPrmResult& operator=(const CPrmResult&) = delete;

    void Init();
    // The snapshot back to its initial state and result sets 0 and 1 emptied; set 2, the
    // straight slip, the keys, the tab and the sort state stay. During a run this happens when
    // the run ends.
    void InitBeforeCalc();

    void Store(CArchive& ar, int version) const;
    // A damaged record raises the archive error and leaves the results as they were.
    void Load(CArchive& ar, int version);
    // Results, keys, sort state, snapshot and rounding; the lists and contours are rebuilt by
    // the caller.
    void Copy(const CPrmResult* other);
    // The two display keys and the sort state only.
    bool IsSame(const CPrmResult* other) const;
    bool IsValid() const { return m_ShowKey.IsValid(); }

    bool IsModify() const { return m_bModify; }
    void SetModify(bool modify = true) { m_bModify = modify; }
    void ResetModify() { m_bModify = false; }

    void SetRounding(const CRounding* rounding);
    void SetProgressInfo(CProgressInfo* progress) { m_pProgress = progress; }
    void SetPointSlide(CRepPoint* point, CCompoundLine* line);
    void SetSliceInfo(CSliceList* slices) { m_pSliceInfo = slices; }

    // Set 1 downstream, 2 inside the cover soil, any other upstream.
    CRepMesh* GetRepMesh(int set);
    const CRepMesh* GetRepMesh(int set) const;
    // The display key of a result set: the bentonite key for set 2.
    const CResultShowKey* GetShowKey(int set) const {
        return set == SET_INTERNAL ? &m_ShowKeyBentonite : &m_ShowKey;
    }

    // ---- drawing of the shown pattern, state and side of the first display key ----
    // The contours and, when asked, the Fs numbers of both slopes; a null registry shows both.
    void DrawContour(CViewInfo* view, CReg* reg) const;
    // The least Fs of pattern p and state s beside every centre of the side.
    void DrawContourNum(CViewInfo* view, CReg* reg, int side, int p, int s) const;
    // Every circle of the shown lists coloured by its Fs; nothing while a run is going.
    void DrawAllEnko(CViewInfo* view, CReg* reg) const;
    void DrawAllEnko(CViewInfo* view, CReg* reg, const CRepPointSerial* circles) const;
    // The slices of the attached list with their numbers and, on the screen, the values the
    // settings ask for; without settings only the boundaries.
    void DrawSliceInfo(CViewInfo* view, CReg* reg) const;

    // Every circle of the set, centre by centre.
    void GetAllResult(int set, CRepPointSerial* out) const;
    // The selection rebuilt from the circles' marks; of several circles with one mark the last.
    void SelectResultPoint(int set, CResultSelect* select) const;

    // ---- result lists, minima and judgement ----
    // The list of pattern p of the set and the least-Fs circle of each centre, through the
    // set's display key.
    void ResultShowSub(int set, int p);
    void ResultShow(int p);
    // Sorts the list by a column code 1 to 12; direction 1 descending. Other codes change nothing.
    void HeaderSort(int code, int set, int p, int direction);
    // The least Fs of each state over the set's list of pattern p; set 1 and 2 name those sets,
    // any other value set 0. Ties keep the first circle.
    void GetMinFs(int set, int p, CResultInfo& info) const;
    // The minima of every pattern become the selection: both slopes, and the cover-soil check.
    void GetMinFsReset();
    void GetMinFsResetInternal();
    // Drops the selections of both slopes for pattern p that no listed circle carries.
    void CheckExistSelectResult(int p);
    bool IsExistResult() const;
    // Some circle of the upstream or downstream slope holds a result; the cover-soil check's are
    // not the slopes'.
    bool IsExistSlopeResult() const;
    // The slopes were searched, or a search of them was stopped, since their results were last
    // cleared, also when no circle found an Fs; a run of the cover-soil check alone is none.
    bool HasSlopeRun() const;
    // Every selected Fs of both slopes reaches its required value, and nothing the conditions
    // calculate lacks a result; never after a stopped run.
    bool IsSatisfyAllFs() const;
    // The patterns and states of both slopes that should have a selected Fs but have none.
    std::vector<CResultMissing> GetMissingResult() const;
    // The sentence that says why a pattern and state lacks its result, with the slope and the
    // pattern's name; a filtered one names the display conditions, which the engineer can widen.
    std::wstring GetMissingResultText(const CResultMissing& missing) const;
    // The last run was stopped before every circle was calculated.
    bool IsStopped() const { return m_bStopped; }

    // ---- the search run ----
    // Builds the circles of both slopes, calculates them, lists, selects and contours. A call
    // while a run is in progress (through the event pump) does nothing and answers false.
    bool StartCalc();
    void CalcAntei();
    // A run is in progress: the results and the snapshot must not be changed under it.
    bool IsRunning() const { return m_bRunning; }
    // The threads of the run under way, lent to one of its stages at a time: null when the run has
    // none of that count, or while a stage holds them (another reached through the event pump).
    CSearchThreadPool* LendRunPool(int threads);
    void ReturnRunPool(const CSearchThreadPool* pool);

    // ---- the search inside the cover soil above a bentonite sheet (result set 2) ----
    // Keeps the circles off the sheet, builds and calculates the circles of set 2, runs the sheet
    // checks, lists and selects. A call while a run is in progress does nothing and answers false.
    bool StartCalcInternal();
    void CalcAnteiInternal();
    // The last cover-soil run was stopped before every circle was calculated.
    bool IsStoppedInternal() const { return m_bStoppedInternal; }
    // Empties set 2 and the straight slip; during a run, once the run ends.
    void ClearInternal();
    // The patterns and states the cover-soil check calculates that have no selected Fs.
    std::vector<CResultMissing> GetMissingResultInternal() const;
    // Every selected Fs of the cover-soil check reaches its required value, and nothing it
    // calculates lacks a result; never after a stopped cover-soil run.
    bool IsSatisfyInternalFs() const;

    // Contours of every pattern on both slopes, with status texts and progress; on the pool's
    // threads where one is given.
    void CreateAllContour(CSearchThreadPool* pool = nullptr);
    // Contours of pattern p on both slopes, on the pool's threads where one is given.
    void CreateContour(int p, CSearchThreadPool* pool = nullptr);

    // The fixed check of a bentonite-sheet body of the detailed model.
    void CalcAnteiFixBentonite();

    // The sort pair of the first pattern of a design standard.
    static int GetSortOffset(int standard);

    // ---- admissible slip lines (sides 0 upstream, 1 downstream, 2 inside the cover soil) ----
    // The piece of the circle between crossings i and i + 1 when it runs through soil; out is
    // emptied either way.
    bool GetPartSlideLine(const CCompoundLine* circle, const CDPoly* crossings, int i, CCompoundLine* out);
    // The slip line meets the rules of the side's search area and stays inside the model.
    bool IsSatisfySlideLine(const CCompoundLine* line, int side);
    // The extreme points of the soil blocks as CSpBlockArray::GetRangePoint gives them (left as
    // constructed without blocks).
    struct BlockRange {
        CDPoint left, right, top, bottom;
    };
    // The same with the blocks' range found once by the caller for the many lines of one model.
    bool IsSatisfySlideLine(const CCompoundLine* line, int side, const BlockRange& range);
    // The slip line cut at the tension-crack line and closed by a vertical crack face up to the
    // ground; empty when no crack line is met.
    void GetCrackSlideLine(const CCompoundLine* line, int side, CCompoundLine* out);

    // ---- candidate circles of the chosen circle set of a side: kinds 0 to 4 ----
    // Each appends the admissible circles to the centres of the side's result set.
    void MakeRadiusData1(int side);
    void MakeRadiusData2(int side);
    void MakeRadiusData3(int side);
    void MakeRadiusData4(int side);
    void MakeRadiusData5(int side);
    // Between the centres of those: shows progress as time allows; true once the user asked to stop.
    bool IsMakingStopped();

private:
    void InitSort();
    // The least circles of the set become its selection: added to what is selected, or replacing
    // it (a pattern and state without a least circle then has none).
    void SelectMinimum(int set);
    void ResetMinimum(int set);
    void MarkMinimum(int set, bool replace);
    bool CalculatesOn(int p, int side, int s) const;
    // The pattern is calculated on the side in some state.
    bool IsCalcPatternSide(int p, int side) const;
    // False when the circles of the sides would be more than a search may make, or the user
    // stopped while they were made: the run is then marked stopped.
    bool MakeCircles(std::initializer_list<int> sides);
    void MakeCircles(int side);
    // The set the search of the side takes its circles from; none when the side is not calculated.
    const CArcSet* SearchedSet(int side) const;
    void RunSearch();
    // held keeps the driver from one circle to the next of the same loop.
    void CalcCircle(int set, int side, int p, CRepPoint* circle, std::unique_ptr<ISlipLineDriver>& held);
    // One circle's values of a pattern, worked apart from the results; and the threads of a run.
    struct CircleEval;
    struct SearchThreads;
    // The circles of pattern p on the centres of a set, cut through drivers of the side, and what
    // the run does on the calling thread before the first of them.
    struct CircleGroup {
        int set;
        int side;
        int p;
        std::function<void()> begin;
    };
    // The circles of the groups in their order, with progress and the stop check; on several
    // threads when the setting and the installed search allow it, with the same results, all in
    // one run of the threads. A group's begin is called before its first circle, or in its place
    // when it has none. False when the user stopped the run, with the progress texts of a stop.
    bool CalcCircleGroups(const std::vector<CircleGroup>& groups);
    // The one group of pattern p on the set's centres.
    bool CalcPatternCircles(int set, int side, int p);
    // Works the circle of the side for pattern p of the set into out, laying the given sheets
    // against its slip line; reads the snapshot and the circle only, so threads may run it side by
    // side. With showProgress the progress window is refreshed between the states as time allows.
    // The driver held from the thread's circle before is taken over where the search allows it.
    void EvaluateCircle(int set, int side, int p, const CRepPoint& circle, CPrmGeotext& sheets,
                        CircleEval& out, bool showProgress, std::unique_ptr<ISlipLineDriver>& held);
    // The pool and each thread's own sheets while a run evaluates on several threads; owned by the
    // loop that made them.
    SearchThreads* m_pThreads = nullptr;
    // The threads of the run under way, taken once for all its stages (those kept from the run
    // before), as starting threads is dear on a virtual machine; null outside a run.
    CSearchThreadPool* m_pRunPool = nullptr;
    bool m_bRunPoolLent = false;
    // The closing progress texts of a calculation.
    void BeginCalcProgress(long long total);
    void EndCalcProgress();
    long long CountCircles(int set) const;
    long long CountCircles(const std::vector<CircleGroup>& groups) const;
    // Runs a search with the run flag set; refuses a second one and applies the clearing asked
    // for while it ran.
    bool GuardedRun(void (CPrmResult::*run)());
    void RunInternal();
    // The pattern is calculated by the cover-soil check in some state.
    bool IsCalcPatternInternal(int p) const;
    // The boundary of the cover soil as a not-pass line of the snapshot's cover-soil area.
    void AddSheetBoundary();
    void ClearInternalSet();
    // The selected Fs of the set falls short of the pattern's required Fs of the state.
    bool IsShortOfRequired(int set, int p, int s) const;
    // Progress and redraw at a rate the display can follow.
    bool IsDisplayDue();
    long long m_nLastDisplay = 0;
    // The detail text of the circle about to be calculated, made when the window is given it.
    struct PendingText {
        bool due = false;
        int done = 0;
        int total = 0;
        CDPoint centre;
        double radius = UNDEF_VALUE;
    };
    PendingText m_pendingText;
    void MakePendingText();
    // Makes the pending text, then shows the progress record.
    void ShowProgress();
    // Takes over everything a load read; the circles move, the records are copied.
    void TakeLoaded(CPrmResult& read);
    bool HoldsCircle(int set, const CRepPoint* point) const;
    void ForgetShownCircle();
};
