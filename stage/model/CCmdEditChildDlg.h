#pragma once
// One page of the terrain editor: the terrain line (kind 0) or the named stratum boundaries
// (kind 1) in a coordinate grid. Every edit goes into the section at once; the page also sets
// the section's highlighted line and marker and the slope aid's base point.
#include <QWidget>

#include "core/geometry/CDPoint.h"
#include "stage/commands/NamedListControls.h"
#include "stage/commands/StageDialog.h"

class CDPoly;
class CPointGridPage;
class CPrmSection;
class QComboBox;

class CCmdEditChildDlg : public QWidget {
public:
    enum Kind { TERRAIN = 0, STRATA = 1 };

    CCmdEditChildDlg(const StageContext& context, int kind, QWidget* parent);

    int GetKind() const { return m_kind; }
    int GetSelected() const { return m_selected; }
    CPointGridPage* GetTable() const { return m_table; }
    QComboBox* GetList() const { return m_names.list; }
    void SetNameAsker(NameAsker asker) { m_names.asker = std::move(asker); }

    // The line the page shows: the terrain line, or the selected boundary's; null for none.
    CDPoly* Line() const;
    // The grid from the line (and, for a boundary, the highlighted line).
    void ShowLine();
    // The grid into the line: the rows with both coordinates, in row order.
    void StoreLine();
    // Kind 1: the boundary names, the selection and the grid's state.
    void FillList(int select);
    // The page becomes the shown one: highlighted line and marker.
    void Activate();
    // The marker from the selected rows, the base point from the row above the active one.
    void BuildMarker();

    // A point picked in the view; vertex and line snap to the section. False when ignored.
    bool SetCmdPos(double x, double y, bool vertex, bool line);
    // The slope aid's delete: the active row goes, the row above becomes active.
    void DeleteActiveRow();
    void CompleteCell();
    void Reverse();

    void OnAdd();
    void OnRename();
    void OnDelete();
    void SelectBoundary(int index);
    void OnAid();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CPrmSection* Section() const;
    void EnterPoint(double x, double y);
    void SetMarkerRow(int row);
    void SetBase(int row);
    // The user's name for a boundary; a name that a boundary has already is refused.
    bool AskNewName(const QString& caption, const QString& prompt, const QString& proposal, QString* name);
    void Send(int message) const;

    StageContext m_context;
    int m_kind;
    int m_selected = -1;
    bool m_picking = false;

    NamedListControls m_names;
    CPointGridPage* m_table = nullptr;
};
