#pragma once
// The slice weight table: every slice of the shown slice list broken down into its stratum rows
// (heights, area, unit weights, W, W' and We) with a total row per slice, and the total area of
// the list.
#include <string>

#include "stage/results/CSliceTableDlg.h"

class CCalcDriver;
class CCase;
class CExpStatic;
class CManageCore;
class CSliceList;

class CCmdSliceInfoDlg : public CSliceTableDlg {
    Q_OBJECT
public:
    enum { COLUMN_COUNT = 12 };

    // The list belongs to the driver, which belongs to the slice information dialog.
    CCmdSliceInfoDlg(CManageCore* core, CSliceList* list, int state, int side, bool liquefaction,
                     CCalcDriver* driver, QWidget* parent = nullptr);

    std::wstring GetCopyText() const override;
    bool IsWdashShown() const { return !m_withoutWdash; }
    bool IsWeShown() const { return m_state == 1 && !m_liquefaction; }
    CExpStatic* TotalArea() const { return m_totalArea; }

private:
    void FillGrid();

    CManageCore* m_core;
    CCase* m_case = nullptr;
    CSliceList* m_list;
    CCalcDriver* m_driver;
    int m_state;
    int m_side;
    bool m_liquefaction;
    bool m_withoutWdash = false;
    CExpStatic* m_totalArea = nullptr;
};
