#pragma once
// The slice tables of the slip circle chosen in the result list: the frame they share (which
// circle, its slices cut again from the result snapshot, the pattern classes and the heading) and
// the table bodies, which take the slice lists of both states so that tests can hand them lists
// of their own.
#include <array>
#include <string>

#include "core/base/NumericValues.h"
#include "core/stability/CCalcDriver.h"

class CCase;
class CRepPoint;
class CSliceList;
class T_Word;

// What every slice table needs to know of the circle's pattern and side.
struct CSliceTableInfo {
    int standard = 0;
    int pattern = 0;          // the pattern the result display shows
    int side = 0;             // 0 upstream, 1 downstream, 2 inside the cover soil
    int calcSide = 0;         // the side the slices are cut for: the cover soil is cut as upstream
    bool liquid = false;      // the liquefaction pattern
    bool completion = false;  // no reservoir water
    bool wdash = false;       // W' differs from W: the tables show both
    // The chosen circle of the pattern, named on the page of its slice figure.
    double centreX = UNDEF_VALUE, centreY = UNDEF_VALUE, radius = UNDEF_VALUE;
    // The columns of a state: the liquefaction pattern has the normal state's columns only.
    int ColumnState(int state) const { return liquid ? 0 : state; }
    // "( 常時満水位 - 下流側 - 地震時 )"
    std::wstring PaperHeading(int state) const;
    // Fields ケース名, 堤体 and 時 of the Word blocks.
    void SetWordHeading(T_Word& word, int state) const;
};

// The class of a pattern of a standard (the W' flag comes from the snapshot's conditions).
CSliceTableInfo MakeSliceTableInfo(int standard, int pattern, int side, bool wdash);

// Both states' slice lists of one table; null where the state is not chosen or has no list.
using SliceLists = std::array<CSliceList*, 2>;

// The circle of a table and its slices, rebuilt state by state from the result snapshot.
class CSliceTableFrame {
public:
    explicit CSliceTableFrame(CCase& c);
    // The chosen circle of the shown pattern; false when the list is empty or the row is not in
    // it (the case then keeps a message for the run).
    bool Begin();
    const CSliceTableInfo& Info() const { return m_info; }
    // The slices of a state, forces computed where there are columns; null without a list.
    // side: the side the calculator is told (-1: the calculation side).
    CSliceList* Rebuild(int state, int side = -1);
    // The lists of the states whose flag is on.
    SliceLists RebuildStates(bool normal, bool quake);

private:
    CCase& m_case;
    const CRepPoint* m_pCircle = nullptr;
    CSliceTableInfo m_info;
    CCalcDriver m_driver;
};

// Number texts of the tables; an undefined value (or one made of undefined values) is empty.
std::wstring SliceNum(double value, int decimals);
double SliceDiff(double a, double b);
// Marks the engine's current page as landscape for the hosts.
void MarkPageLandscape(CCase& c);
// Length of a text in the bytes of the system's multibyte code page (CP932): a full-width
// character counts 2.
int MultiByteLength(const std::wstring& text);

// ---- the table bodies ----
void PrintSliceTotals(CCase& c, const CSliceTableInfo& info, const SliceLists& lists);
void WriteSliceTotals(CCase& c, const CSliceTableInfo& info, const SliceLists& lists, bool totalsOnly);
void PrintSliceGrid(CCase& c, const CSliceTableInfo& info, const SliceLists& lists);
void WriteSliceGrid(CCase& c, const CSliceTableInfo& info, const SliceLists& lists);
void PrintSliceInfo(CCase& c, const CSliceTableInfo& info, const SliceLists& lists);
void WriteSliceInfo(CCase& c, const CSliceTableInfo& info, const SliceLists& lists);
void PrintSliceLoads(CCase& c, const CSliceTableInfo& info, const SliceLists& lists);
void WriteSliceLoads(CCase& c, const CSliceTableInfo& info, const SliceLists& lists);
// The earthquake list of the liquefaction pattern; mode: the case's liquefaction input.
void PrintSliceLiquid(CCase& c, const CSliceTableInfo& info, const CSliceList& list, int mode);
void WriteSliceLiquid(CCase& c, const CSliceTableInfo& info, const CSliceList& list, int mode);
