#pragma once
// "深さラインの座標設定": the depth line of the tension crack of the active case, opened from the
// liquefaction stage. Points are typed, pasted or picked; each edit goes into the line at once
// and Cancel puts back the line of the opening.
#include <string>

#include "core/geometry/CDPoly.h"
#include "stage/commands/CModelessStageDlg.h"

class CPointGridPage;
class QCheckBox;

class CCmdCrackLineDlg : public CModelessStageDlg {
public:
    explicit CCmdCrackLineDlg(const StageContext& context);
    ~CCmdCrackLineDlg() override;

    void ShowStage() override;
    bool IsMouseInputOn() const override;
    // A pick while "マウス入力" is checked: Shift snaps to a vertex, Ctrl to a line.
    void SetCmdPos(double x, double y, unsigned shift, unsigned ctrl) override;
    MouseBand GetRubberBand() const override;

    CPointGridPage* GetTable() const { return m_table; }
    // The grid into the line: the rows with both coordinates, in row order.
    void ReadPoints();
    // The line as the "CP" button copies it.
    std::wstring CopyText() const;
    void OnReverse();
    void OnOK() override;
    void OnCancel() override;

protected:
    const QWidget* EnterKeeper() const override;

private:
    void Close(int accepted);

    CDPoly* m_line = nullptr;
    CDPoly m_backup;

    CPointGridPage* m_table = nullptr;
    QCheckBox* m_mouse = nullptr;
};
