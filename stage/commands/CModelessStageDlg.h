#pragma once
// What the modeless stages that edit points in a grid or by picks in the view share: their
// context, the closed flag that stops edits once the close is sent, the redraw of the view, the
// window's close and the dialog keys going to their own OK and Cancel.
#include <cstdint>

#include "stage/commands/CManageStage.h"
#include "stage/commands/COwnAnswerDlg.h"
#include "stage/commands/StageDialog.h"

class CModelessStageDlg : public COwnAnswerDlg<CModelessStageDlg>, public IStageDialog, public IMouseStage {
public:
    QWidget* GetWidget() override { return this; }
    bool IsStageVisible() const override { return isVisible(); }

    virtual void OnOK() = 0;
    virtual void OnCancel() = 0;

protected:
    explicit CModelessStageDlg(const StageContext& context);

    // Esc is no key here; Enter moves on to the next control, but in the grid and on OK (its
    // resource number "1") it does what they do.
    void keyPressEvent(QKeyEvent* event) override;

    void Redraw() const;
    // No more edits; the stage's close message goes to the stage manager.
    void SendClose(int message, int accepted, intptr_t lParam);
    // The control in which Enter keeps its own meaning; none by default.
    virtual const QWidget* EnterKeeper() const { return nullptr; }

    StageContext m_context;
    bool m_closed = false;
};
