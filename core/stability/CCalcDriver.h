#pragma once
// Carries one slip line through the water-level patterns and both states: holds the line, the
// circle centre, the side, the input snapshot, a calculator and one slice list per pattern and
// state. A list cut again reuses the storage of the one it replaces. CCalcDriverArray keeps one
// driver per geotextile sheet with the anchorage slices of that sheet.
#include <memory>
#include <thread>
#include <vector>

#include "core/geometry/CCompoundLine.h"
#include "core/geometry/CDPoint.h"
#include "core/stability/CCalcBase.h"
#include "core/stability/CSliceList.h"

class CCalcDriverArray;
class CPrmGeotext;
class CCalcInput;
class SlipPieces;

class CCalcDriver {
public:
    enum { MAX_PATTERN = 7, STATE_COUNT = 2 };

    int m_nSide = 0;
    CDPoint m_Center;
    const CCalcInput* m_pData = nullptr;
    const CCompoundLine* m_pSlipLine = nullptr;
    // A slip line the driver made itself (the anchorage of a geotextile sheet); its lists point
    // into it, so it lives as long as they do.
    std::unique_ptr<CCompoundLine> m_pOwnSlipLine;

    CCalcDriver() = default;
    // The lists go back to the pool of the thread that made the driver, for its next driver; a
    // driver ended on another thread (a search thread's, at the end of a run) frees them.
    ~CCalcDriver();
    CCalcDriver(const CCalcDriver&) = delete;
    CCalcDriver& operator=(const CCalcDriver&) = delete;

    // Back to the constructed values; the lists are emptied and the calculator dropped.
    void Init();
    void SetData(const CCalcInput* data, const CCompoundLine* slip, int side, const CDPoint& centre,
                 int method);
    // Another slip line of the same snapshot and side, as if SetData had been given it: the lists
    // of the line before go back to the pool, so a slot the new line does not cut stays empty; the
    // calculator stays.
    void SetSlipLine(const CCompoundLine* slip, const CDPoint& centre);
    // 0: Fellenius; any other method leaves no calculator.
    void CreateCalc(int method);
    CCalcBase* GetCalc() { return m_pCalc.get(); }

    // The lists are read for their totals W, N, S, T, Te and Fs alone (a search): rows without
    // names, no runs of equal strength, no other totals, and the earthquake state takes over the
    // normal state's columns and slices of the same cut, which leaves the normal list with its
    // totals alone.
    void SetValuesOnly(bool on) { m_bValuesOnly = on; }

    // Cuts the slip line for one pattern and state; the slot stays as it was when the pattern
    // does not calculate that state or side.
    void CreateSliceList(int pattern, int state);
    void CreateSliceList();
    bool KeisanFs(int pattern, int state);
    bool KeisanFs();

    // Null where no list was cut.
    CSliceList* GetSliceList(int pattern, int state);
    const CSlice* GetTotalData(int pattern, int state);
    double GetFs(int pattern, int state);

    // The load details of the slot's list again, without the loads whose indices (0 to 9) are
    // listed; N, T and S are not recomputed.
    void CalcCustomLoad(int pattern, int state, const std::vector<int>& excluded);
    // The reinforcement of every geotextile sheet against this slip line for the pattern and
    // state, into the result records of the sheets laid (the snapshot's or a search thread's own
    // copy) and their total record. Driver i of the list, when given, keeps the anchorage slices of
    // sheet i. False when nothing is reinforced.
    bool KeisanFsGeotext(int pattern, int state, CCalcDriverArray* drivers, CPrmGeotext& sheets);
    // (S + dS) / (T + dT), limited to -9999..9999; -9e32 when an input is undefined, both sums
    // are 0 or |T + dT| < 1e-5.
    static double GetDeltaIncludeFs(double s, double t, double ds, double dt);

    // Far above any real cut: a width that would make more fails the circle instead of
    // allocating without bound.
    static constexpr double MAX_SLICES = 100000;

private:
    bool IsSlot(int pattern, int state) const {
        return pattern >= 0 && pattern < MAX_PATTERN && state >= 0 && state < STATE_COUNT;
    }
    // False when the slice width would cut the mass into more than MAX_SLICES slices. pieces are
    // those of the slip line.
    bool CollectBoundaries(CSliceList& list, const SlipPieces& pieces, double xL, double xR);

    // The list of the pattern's other state when it was cut just as this one would be.
    const CSliceList* TwinCut(int pattern, int state, const CSliceList& list) const;
    // Some load of the pattern acts in one state and not in the other: the cuts may differ.
    bool LoadsTellStatesApart(int standard, int pattern) const;

    std::unique_ptr<CCalcBase> m_pCalc;
    std::unique_ptr<CSliceList> m_pList[MAX_PATTERN][STATE_COUNT];
    unsigned m_nCutRound = 0;  // counts SetData and Init: lists of earlier rounds are no twins
    std::thread::id m_owner = std::this_thread::get_id();
    bool m_bValuesOnly = false;
};

class CCalcDriverArray {
public:
    CCalcDriverArray() = default;
    CCalcDriverArray(const CCalcDriverArray&) = delete;
    CCalcDriverArray& operator=(const CCalcDriverArray&) = delete;

    void ClearArray();
    // n new drivers in place of the ones held; none for n below 1.
    void SetCalcSize(int n);
    int GetSize() const { return static_cast<int>(m_drivers.size()); }
    // Raises CIndexError outside the list.
    CCalcDriver* GetAt(int i);
    // Some driver's list of the pattern and state carries a load.
    bool IsLoadExist(int pattern, int state);

private:
    std::vector<std::unique_ptr<CCalcDriver>> m_drivers;
};
