#pragma once
// The centre-area polygon sub-stage of the slip-circle search: the polygon that limits the
// centres of the chosen circle set of the current side, typed into a coordinate grid or picked
// in the view. Edits go into the case's record at once; Cancel puts back the polygon as it was.
#include <QDialog>

#include "core/geometry/CDPoly.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/StageDialog.h"

class CCmdArcDlg;
class CPointGridPage;

class CCmdArcAreaPolygonDlg : public QDialog, public IStageDialog, public IMouseStage {
public:
    explicit CCmdArcAreaPolygonDlg(const StageContext& context);
    ~CCmdArcAreaPolygonDlg() override;

    QWidget* GetWidget() override { return this; }
    void ShowStage() override;
    bool IsStageVisible() const override { return isVisible(); }
    // Picks take no snapping here.
    void SetCmdPos(double x, double y, unsigned shift, unsigned ctrl) override;

    CPointGridPage* GetTable() const { return m_table; }
    int GetKind() const { return m_kind; }
    // The grid into the target polygon, then a redraw.
    void StorePolygon();
    void OnOK();
    void OnCancel();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override { OnCancel(); }
    void accept() override { OnOK(); }

private:
    void Redraw() const;
    void Close(int accepted);

    StageContext m_context;
    CCmdArcDlg* m_search = nullptr;
    CDPoly* m_target = nullptr;
    int m_kind = 0;
    CDPoly m_backup;
    bool m_closed = false;
    CPointGridPage* m_table = nullptr;
};
