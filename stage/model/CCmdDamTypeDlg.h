#pragma once
// "堤体の選択": the body type (0 to 3) of the simple model, each with its picture drawn from the
// sample body. Every choice goes into the case at once and the section is rebuilt; Cancel puts
// back the body of the opening.
#include <QDialog>

#include "core/embankment/CPrmDam.h"
#include "stage/commands/StageDialog.h"
#include "stage/model/CLiveEditBackup.h"

class CCase;
class CExpButton;
class CManageCore;
class CManageStage;
class CPictureFrame;
class QRadioButton;

class CCmdDamTypeDlg : public QDialog, public IStageDialog {
    Q_OBJECT
public:
    static constexpr int TYPE_COUNT = 4;

    CCmdDamTypeDlg(CManageCore* core, CCase* target, CManageStage* stage, QWidget* parent = nullptr);
    explicit CCmdDamTypeDlg(const StageContext& context);

    QWidget* GetWidget() override { return this; }
    // 1 after a changed OK, 0 otherwise.
    int RunModal() override;

    bool IsChanged() const { return m_changed; }
    QRadioButton* TypeRadio(int type) const { return m_radio[type]; }
    CPictureFrame* Picture(int type) const { return m_picture[type]; }
    CExpButton* HelpButton() const { return m_help; }

    // A choice, as a click on a radio button or a picture makes it.
    void Choose(int type);

public slots:
    void accept() override;
    void reject() override;

private:
    void Rebuild();
    void RedrawPictures();
    void OpenReference();

    CManageCore* m_core;
    CCase* m_case;
    CManageStage* m_stage;
    StageContext m_context;
    CLiveEditBackup m_backup;  // everything the live edit touches, for Cancel
    int m_lastResult = 0;
    bool m_changed = false;
    QRadioButton* m_radio[TYPE_COUNT] = {};
    CPictureFrame* m_picture[TYPE_COUNT] = {};
    CExpButton* m_help = nullptr;
};
