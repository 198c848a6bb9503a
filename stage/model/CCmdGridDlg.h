#pragma once
// "グリッドの設定": the drawing range, the axis display and the pitches of grid lines and labels,
// on a copy of the grid record that the site dialog hands in and takes back after OK.
#include <QDialog>

#include "core/model/CPrmGrid.h"
#include "stage/model/CDrawingRangeEdits.h"

class CExpEdit;
class QCheckBox;
class QLabel;
class QRadioButton;

class CCmdGridDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCmdGridDlg(QWidget* parent = nullptr);

    // Before the dialog opens: the copy it edits.
    void SetGrid(const CPrmGrid& grid);
    const CPrmGrid& GetGrid() const { return m_grid; }

    CDrawingRangeEdits& Range() { return m_range; }
    QRadioButton* AxisRadio(int mode) const { return m_axis[mode]; }
    CExpEdit* GridPitchX() const { return m_gridX; }
    CExpEdit* GridPitchY() const { return m_gridY; }
    CExpEdit* LabelPitchX() const { return m_labelX; }
    CExpEdit* LabelPitchY() const { return m_labelY; }
    CExpEdit* MarginY() const { return m_margin; }

public slots:
    void accept() override;

private:
    void ShowControls();
    void ApplyEnableRule();

    CPrmGrid m_grid;
    CDrawingRangeEdits m_range;
    QRadioButton* m_axis[3] = {};
    CExpEdit* m_gridX = nullptr;
    CExpEdit* m_gridY = nullptr;
    CExpEdit* m_labelX = nullptr;
    CExpEdit* m_labelY = nullptr;
    CExpEdit* m_margin = nullptr;
    QWidget* m_marginRow = nullptr;
    QCheckBox* m_autoAdjust = nullptr;
    QPushButton* m_ok = nullptr;
};
