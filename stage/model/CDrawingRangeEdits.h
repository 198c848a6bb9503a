#pragma once
// The drawing-range edits that the site dialog and the grid dialog share: the two x ends, the two
// y ends and the read-only widths, with their labels.
#include <vector>

class CExpEdit;
class CPrmGrid;
class QGridLayout;
class QWidget;

class CDrawingRangeEdits {
public:
    // Builds the two rows into the layout from its first row and column.
    void Build(QWidget* parent, QGridLayout* layout);

    // x-min, x-max, y-min and y-max of the record, then the widths.
    void Show(const CPrmGrid& grid);
    // A width is shown only when both of its ends are defined; otherwise it keeps its text.
    void UpdateWidths();
    // The entries into the record, smaller end first; an empty entry is undefined and so the minimum.
    void Normalize(CPrmGrid& grid) const;
    void Read(double& x1, double& x2, double& y1, double& y2) const;
    // Disabled while the record adjusts its range by itself.
    void SetEnabled(bool enabled);

    CExpEdit* xFrom = nullptr;   // 4213
    CExpEdit* yFrom = nullptr;   // 4214
    CExpEdit* xTo = nullptr;     // 4215
    CExpEdit* yTo = nullptr;     // 4216
    CExpEdit* xWidth = nullptr;  // 4217
    CExpEdit* yWidth = nullptr;  // 4218

private:
    std::vector<QWidget*> m_labels;
    double m_shown[4] = {-9e32, -9e32, -9e32, -9e32};  // the record's values last shown
};
