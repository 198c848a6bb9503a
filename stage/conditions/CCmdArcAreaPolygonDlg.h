#pragma once
// The centre-area polygon sub-stage of the slip-circle search: the polygon that limits the
// centres of the chosen circle set of the current side, typed into a coordinate grid or picked
// in the view. Edits go into the case's record at once; Cancel puts back the polygon as it was.
#include "core/geometry/CDPoly.h"
#include "stage/commands/CModelessStageDlg.h"

class CCmdArcDlg;
class CPointGridPage;

class CCmdArcAreaPolygonDlg : public CModelessStageDlg {
public:
    explicit CCmdArcAreaPolygonDlg(const StageContext& context);
    ~CCmdArcAreaPolygonDlg() override;

    void ShowStage() override;
    // Picks take no snapping here.
    void SetCmdPos(double x, double y, unsigned shift, unsigned ctrl) override;

    CPointGridPage* GetTable() const { return m_table; }
    int GetKind() const { return m_kind; }
    // The grid into the target polygon, then a redraw.
    void StorePolygon();
    void OnOK() override;
    void OnCancel() override;

protected:
    // Esc is no key here, and Enter is the dialog's own.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Close(int accepted);

    CCmdArcDlg* m_search = nullptr;
    CDPoly* m_target = nullptr;
    int m_kind = 0;
    CDPoly m_backup;
    CPointGridPage* m_table = nullptr;
};
