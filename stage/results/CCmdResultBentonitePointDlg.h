#pragma once
// The terms of the straight slip of the cover soil along a bentonite sheet, per pattern and
// state: the safety factor, the coefficients of its equation, the seismic coefficient, the
// weights and normal force of the two wedges, their cohesion forces and the slope angle. The
// core computes them into the snapshot's patterns; the dialog rounds and shows them.
#include <functional>
#include <string>

#include "stage/results/CResultCaseDlg.h"

class CCase;
class CManageCore;
class CPrmResult;
class CSpreadGrid;
class QPushButton;

// The slice table of one pattern and state: core, case, row index (below 0 empty), state.
struct BentoniteSliceContext {
    CManageCore* core = nullptr;
    CCase* activeCase = nullptr;
    int row = 0;
    int state = 0;
    QWidget* parent = nullptr;
    ResultMessageSender send;
};
using BentoniteSliceRunner = std::function<void(const BentoniteSliceContext&)>;

class CCmdResultBentonitePointDlg : public CResultCaseDlg {
    Q_OBJECT
public:
    enum { PATTERN_COUNT = 5, ROW_COUNT = 11 };
    enum : unsigned { HEADER_COLOUR = 0xFFFFDB, GREY = 0xCFCFCF, VALUE_COLOUR = 0xB8FFFF };

    CCmdResultBentonitePointDlg(CManageCore* core, CCase* activeCase, ResultMessageSender send,
                                QWidget* parent = nullptr);

    // The slice table "スライス情報" opens; tests put their own in its place (null: the built-in).
    static void SetSliceTable(BentoniteSliceRunner runner);

    // The displayed text of a value: rounded by the quantity code (0 none) with the result
    // record's rules, written with 4 decimals, then shown with the row's decimals.
    static std::wstring ShownValue(const CPrmResult& result, double value, int code, int decimals);

    void Fill();
    void OnCopy();
    void OnSliceInfo();
    std::wstring GetClipboardText() const;

    CSpreadGrid* Grid() const { return m_grid; }
    QPushButton* Button(int id) const;

private:
    void Build();

    CSpreadGrid* m_grid = nullptr;
};
