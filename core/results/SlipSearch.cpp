#include "core/results/SlipSearch.h"

#include "core/base/NumericValues.h"
#include "core/results/CPrmResult.h"
#include "core/stability/CCalcDriver.h"

SlipStateResult::SlipStateResult()
    : w(UNDEF_VALUE), n(UNDEF_VALUE), r(UNDEF_VALUE), t(UNDEF_VALUE), tQuake(UNDEF_VALUE), fs(UNDEF_VALUE) {}

namespace {
// One circle's slip line through the slice-method driver with a Fellenius calculator.
class SliceDriver : public ISlipLineDriver {
public:
    SliceDriver(CPrmResult& data, int side, const CDPoint& centre, const CCompoundLine* line)
        : m_data(&data), m_side(side), m_line(line) {
        m_driver.SetData(&data, line, side, centre, 0);
        // The search reads the totals alone; a circle that is shown is cut again in full.
        m_driver.SetValuesOnly(true);
    }
    // A search thread keeps one driver and its calculator from circle to circle.
    bool Rebind(CPrmResult& data, int side, const CDPoint& centre, CCompoundLine* line) override {
        if (&data != m_data || side != m_side) return false;
        m_line = line;
        m_driver.SetSlipLine(line, centre);
        return true;
    }
    SlipStateResult CalcState(int p, int state) override {
        SlipStateResult result;
        m_driver.CreateSliceList(p, state);
        const CSliceList* list = m_driver.GetSliceList(p, state);
        if (list == nullptr) return result;
        result.listMade = true;
        // The driver calculates a list that was cut into columns; the slices are made then.
        result.calculated = m_driver.KeisanFs(p, state);
        result.w = list->m_Total.m_dW;
        result.n = list->m_Total.m_dN;
        result.r = list->m_Total.m_dS;
        result.t = list->m_Total.m_dT;
        result.tQuake = list->m_Total.m_dTe;
        result.fs = list->GetFs();
        return result;
    }
    // The sheets are laid against this slip line first; the state's total record then holds Tr
    // and the driving-side term.
    bool CalcGeotext(int p, int state, CPrmGeotext& sheets, double& addResisting,
                     double& addDriving) override {
        sheets.RefreshAllGeotext(m_line);
        if (!m_driver.KeisanFsGeotext(p, state, nullptr, sheets)) return false;
        const tagRESULTGEOTEXT& total = sheets.m_Result[state];
        addResisting = total.m_dTr;
        addDriving = total.m_dDrive;
        return true;
    }

private:
    const CPrmResult* m_data;
    int m_side;
    const CCompoundLine* m_line;
    CCalcDriver m_driver;
};

class DriverSearch : public ISlipSearch {
public:
    void MakeRadiusData(CPrmResult& result, int side, int kind) override {
        switch (kind) {
            case 0:
                result.MakeRadiusData1(side);
                break;
            case 1:
                result.MakeRadiusData2(side);
                break;
            case 2:
                result.MakeRadiusData3(side);
                break;
            case 3:
                result.MakeRadiusData4(side);
                break;
            case 4:
                result.MakeRadiusData5(side);
                break;
            default:
                break;
        }
    }
    std::unique_ptr<ISlipLineDriver> CreateDriver(CPrmResult& result, int side, const CDPoint& centre,
                                                  CCompoundLine* line) override {
        return std::make_unique<SliceDriver>(result, side, centre, line);
    }
    bool IsConcurrent() const override { return true; }
};

DriverSearch g_driverSearch;
ISlipSearch* g_search = &g_driverSearch;
int g_threadCount = 0;
int g_displayInterval = 50;
}  // namespace

ISlipSearch& GetSlipSearch() {
    return *g_search;
}

void SetSlipSearch(ISlipSearch* search) {
    g_search = search != nullptr ? search : &g_driverSearch;
}

void SetSearchThreadCount(int count) {
    g_threadCount = count < 0 ? 0 : count;
}

int GetSearchThreadCount() {
    return g_threadCount;
}

void SetSearchDisplayInterval(int ms) {
    g_displayInterval = ms < 0 ? 0 : ms;
}

int GetSearchDisplayInterval() {
    return g_displayInterval;
}
