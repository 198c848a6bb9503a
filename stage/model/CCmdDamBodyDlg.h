#pragma once
// "堤体形状": the named dimensions of the simple model's body type. Every entry goes into the
// case at once and the section is rebuilt so that the view follows; the lengths the build
// derives are shown locked, the message of a body that cannot be built in red, and a sample
// drawing marks the dimension being edited. Cancel puts back the case of the opening.
#include <functional>
#include <vector>

#include <QImage>

#include "core/embankment/CPrmDam.h"
#include "core/model/CDanmenTikei.h"
#include "core/seepage/CPrmCalc.h"
#include "stage/model/CLiveEditStageDlg.h"

class CExpStatic;
class CSpreadGrid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class CCmdDamBodyDlg : public CLiveEditStageDlg {
    Q_OBJECT
public:
    // The nine grids; the first eight are the dimension groups of the sample highlight.
    enum Grid {
        UP_SLOPE = 0,
        CREST,
        DOWN_SLOPE,
        BLOCK,
        ZONE,
        UP_LAYER,
        DOWN_LAYER,
        WALL,
        HEIGHT,
        GRID_COUNT
    };
    // How a cell shows: white and editable, grey and locked, pale yellow derived and locked.
    enum class CellState { Input, Off, Derived };
    // One dimension row: heading, kind, rule of its state and the body field it edits.
    struct Row;

    CCmdDamBodyDlg(CManageCore* core, CCase* target, CManageStage* stage, QWidget* parent = nullptr);
    explicit CCmdDamBodyDlg(const StageContext& context);

    CSpreadGrid* GridAt(Grid g) const { return m_grids[g]; }
    QGroupBox* GroupAt(Grid g) const { return m_groups[g]; }
    QComboBox* UpSteps() const { return m_upSteps; }
    QComboBox* DownSteps() const { return m_downSteps; }
    QCheckBox* UpLayerCheck() const { return m_upLayer; }
    QCheckBox* DownLayerCheck() const { return m_downLayer; }
    QCheckBox* BlockCheck() const { return m_block; }
    CExpStatic* Message() const { return m_message; }
    QLabel* Picture() const { return m_picture; }
    QPushButton* PolygonButton() const { return m_polygon; }
    CellState StateOf(Grid g, int row) const;
    // The sample section and seepage lines the picture shows.
    const CDanmenTikei& SampleSection() const { return m_sampleSection; }
    const CPrmDam& SampleDam() const { return m_sampleDam; }
    // The dimension group and row the picture marks, -1 for none.
    int HighlightGroup() const;
    int HighlightRow() const;
    QImage RenderSample(QSize size) const;
    int SampleBuilds() const { return m_sampleBuilds; }
    int SectionBuilds() const { return m_sectionBuilds; }

    // The user's actions, as the controls raise them.
    void OnCellChanged();
    void OnDeleteKey(CSpreadGrid* grid);
    void OnStepsChanged(bool upstream);
    void OnLayerClicked(bool upstream);
    void OnBlockClicked();
    void OnShowPolygons();
    void UpdatePicture();

private:
    Commit CommitEdits() override;
    void BuildControls();
    void InitDialog();
    void Fill();
    void ShowDerived();
    void ApplyColours();
    void Read();
    void Build(bool due);
    void BuildSample();
    void ForEachCell(const std::function<void(Grid, int, const Row&)>& visit) const;

    bool m_filling = true;
    int m_sampleBuilds = 0;
    int m_sectionBuilds = 0;
    CPrmDam m_sampleDam;
    CPrmCalc m_sampleCalc;
    CDanmenTikei m_sampleSection;
    CSpreadGrid* m_grids[GRID_COUNT] = {};
    QGroupBox* m_groups[GRID_COUNT] = {};
    QComboBox* m_upSteps = nullptr;
    QComboBox* m_downSteps = nullptr;
    QCheckBox* m_upLayer = nullptr;
    QCheckBox* m_downLayer = nullptr;
    QCheckBox* m_block = nullptr;
    CExpStatic* m_message = nullptr;
    QLabel* m_picture = nullptr;
    QPushButton* m_polygon = nullptr;
};
