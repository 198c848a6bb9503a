#pragma once
// What the stability search run needs of the slip circles and the slice method: the candidate
// circles of each centre of a side, and one slip line cut and calculated per pattern and state.
// The run drives them; the installed search supplies them.
#include <memory>

#include "core/geometry/CDPoint.h"

class CCompoundLine;
class CPrmGeotext;
class CPrmResult;

// The totals that one pattern and state of a slip line leave in its slice list.
struct SlipStateResult {
    bool listMade = false;    // a slice list was made for the pattern and state
    bool calculated = false;  // it held slices and the calculator worked it
    double w;                 // sum of the slice weights
    double n;                 // sum of the normal forces
    double r;                 // resisting sum
    double t;                 // driving sum
    double tQuake;            // the earthquake driving term added to the driving sum
    double fs;                // safety factor
    SlipStateResult();
};

// One slip line of one circle: made for a circle and freed with all its slices after it.
class ISlipLineDriver {
public:
    virtual ~ISlipLineDriver() = default;
    // Cuts the slices of the pattern and state and, when there are any, calculates them.
    virtual SlipStateResult CalcState(int p, int state) = 0;
    // The geotextile sheets given laid against the slip line, for a list made by CalcState: true
    // when the reinforcement acts, with the resisting and driving terms it adds. The sheets are the
    // snapshot's or a thread's own copy of them; their crossing and result records are written.
    virtual bool CalcGeotext(int p, int state, CPrmGeotext& sheets, double& addResisting,
                             double& addDriving) = 0;
    // The driver taken over for another circle of the same result and side, as if it were made
    // for it; false when it cannot be, and a new one is made.
    virtual bool Rebind(CPrmResult& /*result*/, int /*side*/, const CDPoint& /*centre*/,
                        CCompoundLine* /*line*/) {
        return false;
    }
};

class ISlipSearch {
public:
    virtual ~ISlipSearch() = default;
    // Adds the admissible circles of every centre of the side's result set by the circle-set
    // kind (0 to 4) of its search area, each with its slip line, radius and depth per pattern.
    virtual void MakeRadiusData(CPrmResult& result, int side, int kind) = 0;
    // A driver of the slip line of a circle of the side; null when there is none.
    virtual std::unique_ptr<ISlipLineDriver> CreateDriver(CPrmResult& result, int side, const CDPoint& centre,
                                                          CCompoundLine* line) = 0;
    // Drivers of different circles may run on several threads at once: they only read the result
    // and its snapshot, and write nothing but the sheets they are given. A search that says no is
    // run on the calling thread alone.
    virtual bool IsConcurrent() const { return false; }
};

// The installed search, never null: the candidate radii of the search area and the slice-method
// driver unless another is installed.
ISlipSearch& GetSlipSearch();
// Installs a search (nullptr restores the driver's); the caller keeps ownership.
void SetSlipSearch(ISlipSearch* search);

// Threads that evaluate the circles of one pattern and side: 0 (the default) takes every core,
// 1 runs on the calling thread alone. Results are the same for every count.
void SetSearchThreadCount(int count);
int GetSearchThreadCount();

// How often, in milliseconds, a search refreshes the progress window and the view: 50 unless
// set; 0 refreshes at every circle.
void SetSearchDisplayInterval(int ms);
int GetSearchDisplayInterval();
