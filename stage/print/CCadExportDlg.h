#pragma once
// "CAD 出力": turns the active case into a CAD drawing sheet with a live preview and saves it as a
// DXF file. Edits the document's CAD settings in place: there is nothing to cancel, and closing
// leaves the document's modified flag alone.
#include <memory>
#include <string>

#include <QDialog>

#include "stage/commands/StageDialog.h"
#include "stage/print/CadDrawingBuild.h"

class CadDrawing;
class CCadPreview;
class CCase;
class CCadSetting;
class CExpEdit;
class CManageCore;
class CSpreadGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class CCadExportDlg : public QDialog, public IStageDialog {
    Q_OBJECT
public:
    // Grid columns.
    enum { COL_OUTPUT = 1, COL_ITEM = 2, COL_LAYER = 3, COL_COLOR = 4, COL_WIDTH = 5 };

    // The document core and the active case stay the caller's. The case holds its result snapshot
    // (the export command gives it one first).
    CCadExportDlg(CManageCore* core, CCase* c, QWidget* parent = nullptr);
    // As the stage command object makes it.
    explicit CCadExportDlg(const StageContext& context);
    ~CCadExportDlg() override;

    QWidget* GetWidget() override { return this; }
    // The case is not changed: always 0.
    int RunModal() override;

    // Rebuilds the whole drawing from the settings of the moment; full also resets the view.
    void BuildDrawing(bool full);
    CadDrawing& Drawing() { return *m_drawing; }
    const CadRunPens& RunPens() const { return m_pens; }

    // The save dialog's filter: the kinds that can be written here (DXF).
    static QString SaveFilter();
    // Case name, pattern name and title joined by "_".
    std::wstring SuggestedFileName() const;
    // "0" followed by the output switch of every grid row.
    std::wstring LayerSwitchString() const;
    // The automatic values of the opening.
    double AutoDL() const { return m_autoDL; }

public slots:
    // "CAD保存": saves and stays open.
    void accept() override;
    // "閉じる".
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void InitDialog();
    void WriteGrid();
    void WriteGridColorsAndWidths();
    void ReadBack();
    void ApplyAutoValues();
    void UpdateLayerSwitches();
    void Rebuild(bool full);
    void OnChanged();
    void OnAutoClicked();
    void OnAllSwitches(bool on);
    void OnReset();
    void OnTakeDrawSettings();
    void OnGridButton(int col, int row, int down);
    void OnGridClick(int col, int row);
    void OnGridChange(int col, int row);
    int SideFromDrawSettings() const;

    CManageCore* m_core;
    CCase* m_case;
    CCadSetting* m_setting;
    std::unique_ptr<CadDrawing> m_drawing;
    CadRunPens m_pens;
    double m_autoDL = 0.0;
    bool m_ready = false;  // controls filled; changes rebuild from now on
    bool m_sizeFixed = false;

    CExpEdit* m_title = nullptr;
    QComboBox* m_paper = nullptr;
    QComboBox* m_scale = nullptr;
    QCheckBox* m_autoCenter = nullptr;
    CExpEdit* m_centerX = nullptr;
    CExpEdit* m_centerY = nullptr;
    QCheckBox* m_autoDLBox = nullptr;
    CExpEdit* m_dl = nullptr;
    QRadioButton* m_meter = nullptr;
    QRadioButton* m_millimetre = nullptr;
    QRadioButton* m_upstream = nullptr;
    QRadioButton* m_downstream = nullptr;
    CSpreadGrid* m_grid = nullptr;
    QComboBox* m_width[cadrow::COUNT] = {};
    CCadPreview* m_preview = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_close = nullptr;
};
