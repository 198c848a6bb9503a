#pragma once
// The surcharge table of the anchorage check: for every sheet the surcharge loads on the slices of
// its anchorage, one row a load and a subtotal under a slice that carries two or more.
#include <string>

#include "stage/results/CSliceTableDlg.h"

class CCase;
class CGeotext;
class CCalcDriverArray;
class CSliceList;

class CCmdGeotextResultSviLoadDlg : public CSliceTableDlg {
    Q_OBJECT
public:
    enum { COLUMN_COUNT = 4 };

    CCmdGeotextResultSviLoadDlg(CCase* activeCase, CCalcDriverArray* drivers, int pattern, int state,
                                QWidget* parent = nullptr);

    std::wstring GetCopyText() const override;

private:
    void FillGrid();
    CSliceList* SheetList(const CGeotext& sheet, int index) const;

    CCase* m_case;
    CCalcDriverArray* m_drivers;
    int m_pattern;
    int m_state;
};
