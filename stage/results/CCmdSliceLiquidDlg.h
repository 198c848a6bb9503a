#pragma once
// The liquefaction tables of the shown slice list: one row per slice with the overburden, the
// factors of the liquefaction check, Lu, N - U, ⊿U and N - U - ⊿U; and, from its button, the
// overburden of every stratum row of the slices that carry liquefaction values.
#include <string>

#include "stage/results/CSliceTableDlg.h"

class CCase;
class CManageCore;
class CSlice;
class CSliceList;
class CSliceLiquid;
class QLabel;

class CCmdSliceLiquidDlg : public CSliceTableDlg {
    Q_OBJECT
public:
    enum { COLUMN_COUNT = 12 };

    CCmdSliceLiquidDlg(CManageCore* core, CCase* activeCase, CSliceList* list, QWidget* parent = nullptr);

    std::wstring GetCopyText() const override;
    QPushButton* OverburdenButton() const { return m_overburden; }
    // Runs the overburden table.
    void OnOverburden();
    // The slice's liquefaction values; null when the state worked none for it.
    static const CSliceLiquid* LiquidOf(const CSlice& slice);

private:
    void FillGrid();

    CManageCore* m_core;
    CCase* m_case;
    CSliceList* m_list;
    int m_method = 0;
    QPushButton* m_overburden = nullptr;
};

class CCmdSliceLiquidSubDlg : public CSliceTableDlg {
    Q_OBJECT
public:
    enum { COLUMN_COUNT = 4 };
    enum : unsigned { UPPER_ROW_COLOUR = 0xDCFFFF };

    CCmdSliceLiquidSubDlg(CManageCore* core, CCase* activeCase, CSliceList* list, QWidget* parent = nullptr);

    std::wstring GetCopyText() const override;

private:
    void FillGrid();

    CSliceList* m_list;
};
