#pragma once
// The slice load table: every surcharge load on the slices of the shown slice list with its
// intensity and its parts horizontal, vertical, normal and tangential to the slip surface, and a
// total row for a slice under more than one load.
#include <string>

#include "stage/results/CSliceTableDlg.h"

class CCase;
class CManageCore;
class CSliceList;

class CCmdSliceLoadDlg : public CSliceTableDlg {
    Q_OBJECT
public:
    enum { COLUMN_COUNT = 7 };

    CCmdSliceLoadDlg(CManageCore* core, CCase* activeCase, CSliceList* list, QWidget* parent = nullptr);

    std::wstring GetCopyText() const override;

private:
    void FillGrid();

    CSliceList* m_list;
};
