#pragma once
// The five circle-set pages of the slip-circle search stage, one per kind of circle set. Each
// edits the set of its kind in the search area of the stage's current side; picks in the view
// fill the page of the current kind.
#include <QWidget>

class CArcSet;
class CCmdArcDlg;
class CPrmArc;
class CSpreadGrid;
class QCheckBox;
class QPushButton;

class CCmdArcTypeDlg : public QWidget {
    Q_OBJECT
public:
    // kind 0 中心と半径, 1 中心と深度, 2 中心と通過点, 3 通過点と半径, 4 中心と通過範囲.
    CCmdArcTypeDlg(int kind, CCmdArcDlg* stage, CPrmArc* arc, QWidget* parent);

    int GetKind() const { return m_kind; }
    void SetSide(int side) { m_side = side; }
    // A point picked in the view, in metres.
    void SetCmdPos(double x, double y);
    void RefreshControls();
    void StoreControls();
    // Command 5234: the second-search settings of the page's set, modal.
    void OpenSecondSearch();
    // Kinds 2 and 4: 0 the centre grid takes picks, 1 the point grid.
    int GetTarget() const { return m_target; }
    void SetTarget(int target) { m_target = target; }
    CSpreadGrid* GetLeftGrid() const { return m_left; }
    CSpreadGrid* GetRightGrid() const { return m_right; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CArcSet* Set() const;
    bool HasPolygon() const { return m_kind != 3; }
    bool HasTarget() const { return m_kind == 2 || m_kind == 4; }
    void BuildLeftCentre();
    void BuildRight();
    void Changed();
    void DeleteKey(CSpreadGrid* grid);
    void OnPolygon();

    int m_kind;
    CCmdArcDlg* m_stage;
    CPrmArc* m_arc;
    int m_side = 0;
    int m_target = 0;
    bool m_shown = false;
    CSpreadGrid* m_left = nullptr;
    CSpreadGrid* m_right = nullptr;
    QCheckBox* m_usePolygon = nullptr;
    QPushButton* m_polygon = nullptr;
    QPushButton* m_second = nullptr;
};

// A grid of a few fixed rows and columns sized to show all of them and no more.
void FitSmallGrid(CSpreadGrid* grid);

// The members of the family by kind, as the stage creates them.
class CCmdArcType1Dlg : public CCmdArcTypeDlg {
public:
    CCmdArcType1Dlg(CCmdArcDlg* stage, CPrmArc* arc, QWidget* parent)
        : CCmdArcTypeDlg(0, stage, arc, parent) {}
};
class CCmdArcType2Dlg : public CCmdArcTypeDlg {
public:
    CCmdArcType2Dlg(CCmdArcDlg* stage, CPrmArc* arc, QWidget* parent)
        : CCmdArcTypeDlg(1, stage, arc, parent) {}
};
class CCmdArcType3Dlg : public CCmdArcTypeDlg {
public:
    CCmdArcType3Dlg(CCmdArcDlg* stage, CPrmArc* arc, QWidget* parent)
        : CCmdArcTypeDlg(2, stage, arc, parent) {}
};
class CCmdArcType4Dlg : public CCmdArcTypeDlg {
public:
    CCmdArcType4Dlg(CCmdArcDlg* stage, CPrmArc* arc, QWidget* parent)
        : CCmdArcTypeDlg(3, stage, arc, parent) {}
};
class CCmdArcType5Dlg : public CCmdArcTypeDlg {
public:
    CCmdArcType5Dlg(CCmdArcDlg* stage, CPrmArc* arc, QWidget* parent)
        : CCmdArcTypeDlg(4, stage, arc, parent) {}
};
