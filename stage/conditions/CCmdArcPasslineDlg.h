#pragma once
// The pass-line and no-pass-line sub-stages of the slip-circle search: the polylines of the
// search stage's current side, one at a time in a coordinate grid, picked in the view with
// Shift (nearest vertex) or Ctrl (nearest point on a line). Edits go into the case's record at
// once; Cancel puts back the side's lines (and the all-pass condition) as they were at opening.
#include <QDialog>

#include "core/geometry/CDPoint.h"
#include "core/stability/CPrmArc.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/StageDialog.h"

class CArcPack;
class CCmdArcDlg;
class CDPolyArray;
class CPointGridPage;
class QCheckBox;
class QComboBox;
class QPushButton;

// The point a Shift or Ctrl pick snaps to: the section's candidate or, in the detailed terrain
// model, the improvement regions' one when it is nearer or as near. Without a modifier or a
// candidate the picked point itself.
CDPoint SnapArcPick(const CCase& c, const CDPoint& picked, bool vertex, bool line);

class CCmdArcPasslineDlg : public QDialog, public IStageDialog, public IMouseStage {
public:
    explicit CCmdArcPasslineDlg(const StageContext& context) : CCmdArcPasslineDlg(context, false) {}
    ~CCmdArcPasslineDlg() override;

    // IStageDialog
    QWidget* GetWidget() override { return this; }
    void ShowStage() override;
    // IMouseStage
    bool IsStageVisible() const override { return isVisible(); }
    void SetCmdPos(double x, double y, unsigned shift, unsigned ctrl) override;
    MouseBand GetRubberBand() const override;

    // The rows above and below the active row, and the active row's point.
    void GetNeighborPoints(CDPoint* previous, CDPoint* next) const;
    CDPoint GetActivePoint() const;

    int GetCurrentLine() const { return m_current; }
    CPointGridPage* GetTable() const { return m_table; }
    bool IsNotPass() const { return m_notPass; }

    void SelectLine(int index);
    void OnAdd();
    void OnDelete();
    void StoreControls();
    void OnOK();
    void OnCancel();

protected:
    CCmdArcPasslineDlg(const StageContext& context, bool notPass);
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override { OnCancel(); }
    void accept() override { OnOK(); }

private:
    CDPolyArray* Lines() const;
    void ShowLine(int index);
    void StoreLine(int index);
    void FillList(int select);
    void SetGridOn(bool on);
    void Redraw() const;
    void Close(int accepted);

    StageContext m_context;
    bool m_notPass;
    CCmdArcDlg* m_search = nullptr;
    CPrmArc* m_arc = nullptr;
    int m_side = 0;
    CPrmArc m_backup;
    int m_current = -1;
    bool m_initialising = true;
    bool m_closed = false;

    CPointGridPage* m_table = nullptr;
    QCheckBox* m_allPass = nullptr;
    QComboBox* m_list = nullptr;
    QPushButton* m_delete = nullptr;
};

class CCmdArcPasslineNotDlg : public CCmdArcPasslineDlg {
public:
    explicit CCmdArcPasslineNotDlg(const StageContext& context) : CCmdArcPasslineDlg(context, true) {}
};
