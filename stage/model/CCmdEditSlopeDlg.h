#pragma once
// "勾配入力": the slope input aid of the terrain editor. From the start point (the editor's base
// point, or typed while there is none) it hands the editor the end of a slope of gradient 1:N
// and height h, or of a berm of width w and gradient p %, as if the point had been picked.
// The four values live in the running program, so the aid reopens with the last ones.
#include "core/geometry/CDPoint.h"
#include "stage/commands/COwnAnswerDlg.h"
#include "stage/commands/StageDialog.h"

class CCmdEditShapeDlg;
class CExpEdit;

class CCmdEditSlopeDlg : public COwnAnswerDlg<CCmdEditSlopeDlg>, public IStageDialog {
public:
    explicit CCmdEditSlopeDlg(const StageContext& context);
    ~CCmdEditSlopeDlg() override;

    QWidget* GetWidget() override { return this; }
    void ShowStage() override;
    // The editor's base point as start point; the start edits are read-only while it is defined.
    void ResetBasePos() override;

    CDPoint GetStartPoint() const { return m_start; }
    // The edit of control id 6149 to 6154.
    CExpEdit* GetEdit(int id) const;

    void OnSlope();
    void OnBerm();
    void OnDelete();
    void OnOK();
    void OnCancel();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void StoreValues();
    // Sends the start point (when there is no base point) and the end point start + offset.
    void SendFrom(double dx, double dy, bool defined);
    void SendPoint(const CDPoint& p);
    void Close(int accepted);

    StageContext m_context;
    CCmdEditShapeDlg* m_editor = nullptr;
    CDPoint m_start;
    bool m_closed = false;
    CExpEdit* m_edits[6] = {};
};
