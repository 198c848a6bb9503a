#pragma once
// Carries one slip line through the water-level patterns and both states: holds the line, the
// circle centre, the side, the input snapshot, a calculator and one slice list per pattern and
// state. A list cut again reuses the storage of the one it replaces.
#include <memory>

#include "core/geometry/CDPoint.h"
#include "core/stability/CCalcBase.h"
#include "core/stability/CSliceList.h"

class CCompoundLine;
class CPrmResult;

class CCalcDriver {
public:
    enum { MAX_PATTERN = 7, STATE_COUNT = 2 };

    int m_nSide = 0;
    CDPoint m_Center;
    CPrmResult* m_pData = nullptr;
    const CCompoundLine* m_pSlipLine = nullptr;

    CCalcDriver() = default;
    CCalcDriver(const CCalcDriver&) = delete;
    CCalcDriver& operator=(const CCalcDriver&) = delete;

    // Back to the constructed values; the lists are emptied and the calculator dropped.
    void Init();
    void SetData(CPrmResult* data, const CCompoundLine* slip, int side, const CDPoint& centre, int method);
    // 0: Fellenius; any other method leaves no calculator.
    void CreateCalc(int method);
    CCalcBase* GetCalc() { return m_pCalc.get(); }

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

private:
    bool IsSlot(int pattern, int state) const {
        return pattern >= 0 && pattern < MAX_PATTERN && state >= 0 && state < STATE_COUNT;
    }
    void CollectBoundaries(CSliceList& list, double xL, double xR);

    std::unique_ptr<CCalcBase> m_pCalc;
    std::unique_ptr<CSliceList> m_pList[MAX_PATTERN][STATE_COUNT];
};
