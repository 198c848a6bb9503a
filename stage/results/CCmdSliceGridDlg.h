#pragma once
// The slice geometry table: at every slice boundary of the shown slice list, the ground, the
// stratum boundaries, the water surface and the slip surface, with the centroid of the slice to
// its right.
#include <string>
#include <vector>

#include "stage/results/CSliceTableDlg.h"

class CCase;
class CManageCore;
class CSliceList;

class CCmdSliceGridDlg : public CSliceTableDlg {
    Q_OBJECT
public:
    enum { COLUMN_COUNT = 7 };

    CCmdSliceGridDlg(CManageCore* core, CCase* activeCase, CSliceList* list, QWidget* parent = nullptr);

    std::wstring GetCopyText() const override;
    // The stratum boundaries listed at boundary row r (1 to n + 1), top down.
    static std::vector<double> ListedBoundaries(CSliceList& list, int row);

private:
    void FillGrid();

    CSliceList* m_list;
};
