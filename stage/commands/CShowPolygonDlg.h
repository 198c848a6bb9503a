#pragma once
// Lists the vertex coordinates of a section: the ground line on one page and the polygon of a
// chosen stratum on the other, read-only, and copies all of them to the clipboard as
// tab-separated text. It changes no data.
#include <string>

#include <QDialog>
#include <QWidget>

#include "stage/controls/CResizeManage.h"

class CDanmenTikei;
class CDPoly;
class CExpButton;
class CSpreadGrid;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

// The copy of the "CP" button: the ground line and every stratum side by side, two columns each.
std::wstring BuildPolygonCopyText(const CDanmenTikei* terrain);
// Rows of a coordinate grid for n points: 100, or n rounded up to a multiple of 100.
int PolygonGridRows(int points);

class CShowPolygonChildDlg : public QWidget {
    Q_OBJECT
public:
    CShowPolygonChildDlg(int pageIndex, const CDanmenTikei* terrain, QWidget* parent);

    int pageIndex;
    const CDanmenTikei* terrain;

    void FillStratumList();
    void FillGrid();

    QLabel* NameLabel() const { return m_label; }
    QComboBox* StratumList() const { return m_list; }
    CSpreadGrid* Grid() const { return m_grid; }

private:
    QLabel* m_label = nullptr;
    QComboBox* m_list = nullptr;
    CSpreadGrid* m_grid = nullptr;
};

class CShowPolygonDlg : public QDialog {
    Q_OBJECT
public:
    explicit CShowPolygonDlg(QWidget* parent = nullptr);

    // The section to show, set by the caller before the dialog is shown (the active case's
    // current section unless a caller has another, such as a counterweight-fill result).
    const CDanmenTikei* terrain = nullptr;
    int currentPage = 0;

    CShowPolygonChildDlg* Page(int i) const { return m_pages[i]; }
    QTabWidget* Tabs() const { return m_tabs; }
    CExpButton* CopyButton() const { return m_copy; }
    QPushButton* CloseButton() const { return m_close; }

    // "CP": the coordinates to the clipboard.
    void CopyCoordinates();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void InitDialog();
    void OnTabChanged(int index);

    QTabWidget* m_tabs = nullptr;
    CShowPolygonChildDlg* m_pages[2] = {};
    CExpButton* m_copy = nullptr;
    QPushButton* m_close = nullptr;
    CResizeManage m_resize;
    bool m_initialising = true;
};
