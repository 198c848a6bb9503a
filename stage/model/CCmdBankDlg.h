#pragma once
// "盛土地形設定": the counterweight fill study of the detailed model. Per side the engineer sets
// the parameters, generates the candidate fills and ticks the one to adopt; OK builds the
// section with the adopted fills. The case is changed directly; Cancel puts back the fill
// records and candidates of the opening.
#include <QDialog>

#include "core/model/CPrmBank.h"
#include "core/results/CResultBankArray.h"
#include "stage/commands/StageDialog.h"

class CCase;
class CCmdBankSubDlg;
class CExpButton;
class CManageCore;
class CManageStage;
class CSpreadGrid;
class QPushButton;
class QStackedWidget;
class QTabBar;

class CCmdBankDlg : public QDialog, public IStageDialog {
    Q_OBJECT
public:
    CCmdBankDlg(CManageCore* core, CCase* target, CManageStage* stage, int sideRequest,
                QWidget* parent = nullptr);
    explicit CCmdBankDlg(const StageContext& context);
    ~CCmdBankDlg() override;

    QWidget* GetWidget() override { return this; }
    // 1 after a changed OK, 0 otherwise.
    int RunModal() override;

    CCmdBankSubDlg* Page(int side) const { return m_pages[side]; }
    CSpreadGrid* Grid(int side) const { return m_grids[side]; }
    QTabBar* Tabs() const { return m_tabs; }
    QPushButton* GenerateButton(int side) const { return m_generate[side]; }
    CExpButton* CopyButton() const { return m_copy; }
    QPushButton* PolygonButton() const { return m_polygon; }

    // The side's candidates from its page; false (after the message) when parameters are missing.
    bool Generate(int side);
    // A click in the adopt column of row r (1-based).
    void OnAdoptClicked(int side, int row);
    // The outline of the row's candidate in the side's slot.
    void PointAt(int side, int row);
    void OnStudyToggled(int side, bool on);
    void OnFillSoilChanged(int side);
    void ShowSoilOfSide(int side);
    void ShowTab(int side);
    // The adopted candidate of the side: the first ticked valid row, -1 for none or a side not
    // studied.
    int Adopted(int side) const;
    // The text of "CP".
    std::wstring CopyText() const;
    // The section the adopted candidates give; false without any.
    bool BuildFillTerrain(CDanmenTikei& result) const;
    void OnPolygonInfo();

public slots:
    void accept() override;
    void reject() override;

private:
    void BuildControls();
    void InitDialog();
    void FillGrid(int side);
    void ColourGrid(int side);
    void ClearAids();
    void Redraw();
    const CDPoly* OutlineOf(int side, int row) const;

    CManageCore* m_core;
    CCase* m_case;
    CManageStage* m_stage;
    int m_request;
    CPrmBank m_bankBackup;
    CResultBankArray m_resultBackup[2];
    int m_selectBackup[2] = {-1, -1};
    tagBANK m_snapshot[2];
    bool m_changed = false;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_frame = nullptr;
    CCmdBankSubDlg* m_pages[2] = {};
    CSpreadGrid* m_grids[2] = {};
    QPushButton* m_generate[2] = {};
    CExpButton* m_copy = nullptr;
    QPushButton* m_polygon = nullptr;
};
