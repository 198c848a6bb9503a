#pragma once
// "基本堤体モデルとの対応": the modeless stage in which the drawn section of the detailed model is
// related to the basic body model: body type, the ends of both body slopes, the corners of the
// impermeable zone, H, T and, for the bentonite-sheet type, the sheet layout and thickness.
// Every edit rebuilds the section's equivalent body at once; Cancel puts the section back whole
// (its sheet line and modify flag included), so that a Cancel never counts as accepted.
#include <memory>

#include "core/geometry/CDPoint.h"

#include "stage/commands/CManageStage.h"
#include "stage/commands/COwnAnswerDlg.h"
#include "stage/commands/StageDialog.h"

class CCase;
class CExpEdit;
class CPictureFrame;
class CPrmSection;
class CRefBentonite3Dlg;
class CSpreadGrid;
class QCheckBox;
class QLabel;
class QRadioButton;
class QWidget;

class CCmdCalibrateDlg : public COwnAnswerDlg<CCmdCalibrateDlg>, public IStageDialog, public IMouseStage {
public:
    enum Grid { GRID_UP = 0, GRID_DOWN = 1, GRID_ZONE = 2 };
    static constexpr int TYPE_COUNT = 5;

    explicit CCmdCalibrateDlg(const StageContext& context);
    ~CCmdCalibrateDlg() override;

    QWidget* GetWidget() override { return this; }
    void ShowStage() override;
    // A sheet line confirmed in its editor stays, also through the stage's Cancel.
    bool IsAppliedInside() const override { return m_sheetEdited; }
    bool IsStageVisible() const override { return isVisible(); }
    void SetCmdPos(double x, double y, unsigned shift, unsigned ctrl) override;

    // The horizontal run per unit rise of the line through two points; undefined for an
    // undefined point or a level line.
    static double CalcSlopeRate(const CDPoint& p1, const CDPoint& p2);

    void ShowInputs();
    void ReadInputs();
    void ArrangeByType();
    // Checks the type (picture click or radio) and rebuilds.
    void ChooseType(int type);
    int CheckedType() const;
    void SetCurrentGrid(int grid) { m_current = grid; }
    int GetCurrentGrid() const { return m_current; }
    // "ベントナイトシート座標": creates and shows the sheet-line editor.
    void OpenSheetEditor();
    // The editor's report (OK or Cancel).
    void OnSheetChanged();
    CRefBentonite3Dlg* GetSheetEditor() const { return m_editor; }
    bool IsSheetEdited() const { return m_sheetEdited; }
    void OnOK();
    void OnCancel();
    // "参考値" answered with "代入".
    void OnSheetThicknessReference();

    CSpreadGrid* GetGrid(int grid) const { return m_grids[grid]; }
    CSpreadGrid* GetSheetGrid() const { return m_sheet; }
    CExpEdit* GetEditH() const { return m_editH; }
    CExpEdit* GetEditT() const { return m_editT; }
    CExpEdit* GetEditDg() const { return m_editDg; }
    QRadioButton* GetRadio(int type) const { return m_radio[type]; }
    QCheckBox* GetMouseBox() const { return m_mouse; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildGrid(int grid);
    void ConnectPointGrid(int grid);
    void OnPointChange(int grid, int col, int row);
    void OnPointKey(int grid, int* key);
    void OnPointClick(int grid, int row);
    void FillFromTerrain(int grid);
    void WriteSlopeRate(int changedRow);
    void SetMarker(double x, double y);
    void SetMarkerRow(int row);
    void UpdatePictures();
    void RunReference(int id, int argument = 0);
    void Send(int message, uintptr_t wParam = 0) const;
    void Close(int accepted);
    void Warn(const QString& text);
    void OnTypeThreeAccepted();
    int ZoneRows() const;
    CPrmSection* Section() const;

    StageContext m_context;
    CCase* m_case = nullptr;
    std::unique_ptr<CPrmSection> m_backup;
    bool m_backupModify = false;
    int m_current = GRID_UP;
    bool m_suppress = false;
    bool m_sheetEdited = false;
    bool m_dirty = false;  // an edit, pick or type choice since the opening
    bool m_closed = false;
    CRefBentonite3Dlg* m_editor = nullptr;

    QRadioButton* m_radio[TYPE_COUNT] = {};
    CPictureFrame* m_pictures[TYPE_COUNT] = {};
    QLabel* m_model = nullptr;
    CSpreadGrid* m_grids[3] = {};
    QLabel* m_gridLabels[3] = {};
    CSpreadGrid* m_sheet = nullptr;
    QWidget* m_sheetGroup = nullptr;
    QWidget* m_thickGroup = nullptr;
    CExpEdit* m_editH = nullptr;
    CExpEdit* m_editT = nullptr;
    CExpEdit* m_editDg = nullptr;
    QCheckBox* m_mouse = nullptr;
};
