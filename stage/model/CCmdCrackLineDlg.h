#pragma once
// "深さラインの座標設定": the depth line of the tension crack of the active case, opened from the
// liquefaction stage. Points are typed, pasted or picked; each edit goes into the line at once
// and Cancel puts back the line of the opening.
#include <string>

#include <QDialog>

#include "core/geometry/CDPoly.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/StageDialog.h"

class CPointGridPage;
class QCheckBox;

class CCmdCrackLineDlg : public QDialog, public IStageDialog, public IMouseStage {
public:
    explicit CCmdCrackLineDlg(const StageContext& context);
    ~CCmdCrackLineDlg() override;

    QWidget* GetWidget() override { return this; }
    void ShowStage() override;
    bool IsStageVisible() const override { return isVisible(); }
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
    void OnOK();
    void OnCancel();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override { OnCancel(); }
    void accept() override { OnOK(); }

private:
    void Redraw() const;
    void Close(int accepted);

    StageContext m_context;
    CDPoly* m_line = nullptr;
    CDPoly m_backup;
    bool m_closed = false;

    CPointGridPage* m_table = nullptr;
    QCheckBox* m_mouse = nullptr;
};
