#pragma once
// "地形モデルの選択": the simple or the detailed terrain model of the active case, each with its
// picture. Edits a copy of the reference record; a changed OK copies it into the case.
#include <QDialog>

#include "core/model/CPrmReference.h"
#include "stage/commands/StageDialog.h"

class CCase;
class CExpStatic;
class CManageCore;
class CPictureFrame;
class QRadioButton;

class CCmdDamSelectDlg : public QDialog, public IStageDialog {
    Q_OBJECT
public:
    CCmdDamSelectDlg(CManageCore* core, CCase* target, QWidget* parent = nullptr);
    explicit CCmdDamSelectDlg(const StageContext& context);

    QWidget* GetWidget() override { return this; }
    // 1 after a changed OK, 0 otherwise.
    int RunModal() override;

    bool IsChanged() const { return m_changed; }
    QRadioButton* ModelRadio(int kind) const { return m_radio[kind]; }
    CPictureFrame* Picture(int kind) const { return m_picture[kind]; }
    CExpStatic* Note() const { return m_note; }

public slots:
    void accept() override;

private:
    void RedrawPictures();

    CManageCore* m_core;
    CCase* m_case;
    CPrmReference m_reference;
    QRadioButton* m_radio[2] = {};
    CPictureFrame* m_picture[2] = {};
    CExpStatic* m_note = nullptr;
    bool m_changed = false;
};
