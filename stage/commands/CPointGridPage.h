#pragma once
// The point grid shared by every coordinate editor (terrain and strata lines, crack line, pass
// lines, centre polygon, seepage table, sheet line): X and Y in metres with three decimals, a
// row taking part only when both are set, the context menu 3030, picked points rounded to
// 0.001 m into the active row, and an owner told after every edit so that it reads the points
// back into its model and redraws.
#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "core/geometry/CDPoint.h"
#include "stage/commands/CManageStage.h"

class CDanmenTikei;
class CDPoly;
class CPrmSoilImprove;
class CSpreadGrid;

class CPointGridPage : public QWidget {
public:
    // rows: the grid's row limit (1000 for most editors, 100 for the centre polygon).
    explicit CPointGridPage(QWidget* parent = nullptr, int rows = 1000);

    CSpreadGrid* GetGrid() const { return m_grid; }
    int GetRowLimit() const { return m_rows; }

    // Told after every edit of the user or a menu command; the owner reads the points back.
    void SetChangeHandler(std::function<void()> handler) { m_changed = std::move(handler); }
    // Refusals go through the UI service with this caption.
    void SetCaption(const QString& caption) { m_caption = caption; }
    // Locked: no edits and menu 3031 (copy only).
    void SetLocked(bool locked);

    // The points row by row; undefined coordinates stay empty.
    void SetPoints(const std::vector<CDPoint>& points);
    void SetPoints(const CDPoly& poly);
    // The rows up to the last one holding data, both coordinates set.
    std::vector<CDPoint> GetPoints() const;
    void GetPoints(CDPoly* poly) const;
    // Rows up to the last one holding any text.
    int GetDataRows() const;

    // A point picked in the view: rounded half up to 0.001 m (0 and undefined stay), written
    // into the active row, and the active cell moves one row down. False without an active row.
    bool PickPoint(double x, double y);
    // The rows around the active one, for the rubber bands.
    MouseBand GetRubberBand() const;
    // A menu command of 3030 on the current block (also what the context menu runs).
    void RunCommand(int command);
    // The "*" key: the active cell from its row's other coordinate on the straight line through
    // two neighbouring rows (rows 2 and 3 for row 1, the rows around it inside the data, the two
    // last rows of the data below them), rounded to 0.001; the next row becomes active. False
    // when the rows give no line.
    bool CompleteActiveCell();
    // Rows 1 to the last one holding data written back in reverse order, empty cells included.
    void ReverseRows();

    static double RoundPick(double v);
    // The points of the lines side by side, as the editors' "CP" copies them: per row "x\ty\t" of
    // each line (three decimals), "\t\t" past a line's end, and a line break.
    static std::wstring LinesText(const std::vector<const CDPoly*>& lines);
    // A Shift pick (vertex) or a Ctrl pick (line, when not vertex) snapped to the nearest
    // candidate of the section and of the improvement regions (either may be null); the nearer
    // wins, the region's on a tie. Without a modifier or a candidate the picked point itself.
    static CDPoint SnapPick(const CDanmenTikei* section, const CPrmSoilImprove* improve,
                            const CDPoint& picked, bool vertex, bool line);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Changed();

    CSpreadGrid* m_grid = nullptr;
    int m_rows;
    bool m_busy = false;
    bool m_locked = false;
    QString m_caption;
    std::function<void()> m_changed;
};
