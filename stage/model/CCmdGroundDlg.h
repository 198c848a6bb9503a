#pragma once
// "基礎地盤": the extent of the ground, the base point of the body and up to three foundation
// boundaries of the simple model. Every entry goes into the case at once and the section is
// rebuilt so that the view follows; Cancel puts back the ground of the opening.
#include "core/model/CPrmGround.h"
#include "stage/model/CLiveEditStageDlg.h"

class CExpStatic;
class CSpreadGrid;
class QRadioButton;

class CCmdGroundDlg : public CLiveEditStageDlg {
    Q_OBJECT
public:
    CCmdGroundDlg(CManageCore* core, CCase* target, CManageStage* stage, QWidget* parent = nullptr);
    explicit CCmdGroundDlg(const StageContext& context);

    CSpreadGrid* ExtentGrid() const { return m_extent; }
    CSpreadGrid* RowGrid() const { return m_rows; }
    QRadioButton* LayerRadio(int index) const { return m_layers[index]; }
    CExpStatic* Message() const { return m_message; }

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

private:
    Commit CommitEdits() override;
    void BuildControls();
    void InitDialog();
    void FillGrids();
    void ApplyRowLock();
    void ReadGrids();
    void Rebuild(bool clearing);

    CSpreadGrid* m_extent = nullptr;
    CSpreadGrid* m_rows = nullptr;
    QRadioButton* m_layers[3] = {};
    CExpStatic* m_message = nullptr;
};
