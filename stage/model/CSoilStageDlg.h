#pragma once
// What the soil-constant stages share (the simple model's zones, the detailed model's strata, the
// improvement regions): the case they edit, the soil grid and the library button, the redraw of
// the view and the answer of the modal run.
#include <QDialog>

#include "stage/commands/StageDialog.h"

class CCase;
class CManageCore;
class CManageStage;
class CSpreadGrid;
class QPushButton;

class CSoilStageDlg : public QDialog, public IStageDialog {
    Q_OBJECT
public:
    QWidget* GetWidget() override { return this; }
    // 1 after a changed OK, and after any end once the completion settings were committed.
    int RunModal() override;

    CSpreadGrid* Grid() const { return m_grid; }
    QPushButton* LibraryButton() const { return m_library; }

protected:
    CSoilStageDlg(CManageCore* core, CCase* target, CManageStage* stage, QWidget* parent);

    void Redraw();

    CManageCore* m_core;
    CCase* m_case;
    CManageStage* m_stage;
    bool m_changed = false;
    bool m_completionCommitted = false;
    CSpreadGrid* m_grid = nullptr;
    QPushButton* m_library = nullptr;
};
