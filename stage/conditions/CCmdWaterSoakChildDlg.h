#pragma once
// One calculation pattern's seepage line as a table of points on a tab of the water-level stage:
// the constructed line, locked, or a line the engineer types, pastes, picks or mirrors. The
// case's line is the master: the table is written into it after every edit and refilled
// whenever the line is rebuilt.
#include <QWidget>

#include "core/geometry/CDPoint.h"

class CCase;
class CCmdWaterSoakDlg;
class CDPolyString;
class CImportData;
class CALCPATTERN;
class CPointGridPage;
class CSpreadGrid;
class QCheckBox;
class QLabel;
class QPushButton;

class CCmdWaterSoakChildDlg : public QWidget {
public:
    CCmdWaterSoakChildDlg(CCmdWaterSoakDlg* owner, int pattern, QWidget* parent);

    int GetPatternIndex() const { return m_pattern; }
    CSpreadGrid* GetGrid() const;
    CPointGridPage* GetTable() const { return m_table; }
    QCheckBox* GetAutoCheck() const { return m_auto; }

    // The table and the check from the line and the pattern's automatic flag.
    void FillTable();
    // The line and the automatic flag from the table and the check.
    void StoreTable();
    void LockTable();
    // A pattern without reservoir water: no rows, no check, no buttons.
    void ResetView();
    bool IsAutoGenerate() const;
    // Rebuilds a constructed line and refills the table; the full-water pattern's rebuild also
    // rebuilds the drawdown line through the stage.
    void RecreateSoakLine();
    // X and Y of the active row; undefined without one.
    CDPoint GetCurrentPoint() const;
    void SetPickedPoint(double x, double y);
    // Shows the state of the constructed line: the calculation's message when it failed.
    void UpdateFailure();
    QLabel* GetFailureLabel() const { return m_failure; }

    // The check 自動生成 was clicked.
    void OnAutoClicked();
    // 反転: after the question, every X changes its sign.
    void OnMirror();
    // "データ互換": the data conversion dialog in seepage-line mode; its line replaces the pattern's.
    void OnImport();
    void ApplyImport(const CImportData& work);

private:
    CALCPATTERN* Pattern() const;
    CDPolyString* Line() const;
    bool IsFullWaterPattern() const;
    void OnTableChanged();

    CCmdWaterSoakDlg* m_owner;
    int m_pattern;
    bool m_initialising = true;
    bool m_reset = false;
    QCheckBox* m_auto = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_mirror = nullptr;
    CPointGridPage* m_table = nullptr;
    QLabel* m_failure = nullptr;
};
