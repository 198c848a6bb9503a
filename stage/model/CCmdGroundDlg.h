#pragma once
// "基礎地盤": the extent of the ground, the base point of the body and up to three foundation
// boundaries of the simple model. Every entry goes into the case at once and the section is
// rebuilt so that the view follows; Cancel puts back the ground of the opening.
#include <QDialog>

#include "core/model/CPrmGround.h"
#include "stage/commands/StageDialog.h"
#include "stage/model/CLiveEditBackup.h"

class CCase;
class CExpStatic;
class CManageCore;
class CManageStage;
class CSpreadGrid;
class QPushButton;
class QRadioButton;

class CCmdGroundDlg : public QDialog, public IStageDialog {
    Q_OBJECT
public:
    CCmdGroundDlg(CManageCore* core, CCase* target, CManageStage* stage, QWidget* parent = nullptr);
    explicit CCmdGroundDlg(const StageContext& context);

    QWidget* GetWidget() override { return this; }
    // 1 after a changed OK, 0 otherwise.
    int RunModal() override;

    bool IsChanged() const { return m_changed; }
    CSpreadGrid* ExtentGrid() const { return m_extent; }
    CSpreadGrid* RowGrid() const { return m_rows; }
    QRadioButton* LayerRadio(int index) const { return m_layers[index]; }
    CExpStatic* Message() const { return m_message; }
    QPushButton* OkButton() const { return m_ok; }

    // The elevation of the surface at the base point: the polyline of the first row's left end,
    // its intermediate point and its right end, each taken when defined; undefined unless the
    // base point lies strictly between the ends and the polyline has two points.
    // At the opening the polyline is built only when both ends are complete.
    static double SurfaceY(const CPrmGround& ground, bool opening);

    // The user's edits, as the grid and radio events run them.
    void OnCellChanged();
    void OnLayerClicked();
    // Delete: empties the selected cells that are not locked.
    void OnDeleteKey(CSpreadGrid* grid);

public slots:
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void InitDialog();
    void FillGrids();
    void ApplyRowLock();
    void ReadGrids();
    void Rebuild(bool clearing);
    void Redraw();

    CManageCore* m_core;
    CCase* m_case;
    CManageStage* m_stage;
    CPrmGround m_restore;
    CLiveEditBackup m_backup;  // everything the live edit touches, for Cancel
    int m_lastResult = 0;
    bool m_changed = false;
    CSpreadGrid* m_extent = nullptr;
    CSpreadGrid* m_rows = nullptr;
    QRadioButton* m_layers[3] = {};
    CExpStatic* m_message = nullptr;
    QPushButton* m_ok = nullptr;
};
