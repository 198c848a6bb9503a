#pragma once
// 参考値： 透水係数: three published tables of permeabilities on three tabs. A click on a value
// (or beside it) puts it into the edit "透水係数" in exponent form; "代入" hands the edit's text
// back to the permeability field that opened the dialog.
#include <string>

#include "stage/reference/CRefDialog.h"

class CExpEdit;
class CExpStatic;
class QTabBar;

class CRefHydraulicDlg : public CRefDialog {
public:
    enum Table { TABLE_ROAD = 0, TABLE_RIVER = 1, TABLE_KYUSHU = 2 };

    explicit CRefHydraulicDlg(QWidget* parent = nullptr);
    explicit CRefHydraulicDlg(const StageContext& context) : CRefHydraulicDlg(context.parent) {}

    // The result: the edit's text at "代入"; empty until then.
    std::wstring m_result;

    CSpreadGrid* Grid(int table) const { return m_grids[table]; }
    CExpEdit* Edit() const { return m_edit; }
    QTabBar* Tabs() const { return m_tabs; }
    void SelectTab(int table);
    // A click on a cell of a table's grid, as the grid reports it.
    void OnGridClick(int table, int col, int row);
    // The edit lost the focus.
    void OnEditLeft();

    // The cell that a click activates; the cell's text decides whether it moves.
    static void NormaliseCell(int table, const std::wstring& clickedText, int& col, int& row);
    // The edit's text for the active cell's text; false when the cell offers nothing.
    static bool PickText(int table, int col, const std::wstring& cellText, std::wstring& editText);
    // The edit's text rewritten when it loses the focus.
    static std::wstring RewriteEdit(const std::wstring& text);

protected:
    void OnAssign() override;

private:
    CSpreadGrid* m_grids[3] = {};
    QTabBar* m_tabs = nullptr;
    CExpStatic* m_source = nullptr;
    CExpEdit* m_edit = nullptr;
};
