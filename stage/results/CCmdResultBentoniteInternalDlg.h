#pragma once
// The slip circles found inside the cover soil of a bentonite sheet, one list page per pattern
// but the last, with the choices of what the view draws and which circle is selected. The
// cover-soil counterpart of the result stage: the same pages and sub-dialogs, without summary,
// side choice, run, print or CAD. It always closes with OK, so that its opener keeps the
// display choices made here.
#include "stage/results/CResultPagesDlg.h"

class CCmdResultBentoniteInternalDlg : public CResultPagesDlg {
    Q_OBJECT
public:
    CCmdResultBentoniteInternalDlg(CManageCore* core, CCase* activeCase, ResultMessageSender send,
                                   QWidget* parent = nullptr);
    ~CCmdResultBentoniteInternalDlg() override;

    int RunModal();

    // ---- the handlers, as the controls call them ----
    void OnMinFs() override;
    void OnSliceInfo() override;
    void RefreshPages() override;

    QRadioButton* Radio(int id) const;
    bool IsContoursChanged() const { return m_changed; }

private:
    void Build();
    void InitDialog();
    CResultShowKey& ShownKey() const override;
    int ListSide() const override;
    void SetSliceAvailable(bool available) override;
    void Close() override;
};
