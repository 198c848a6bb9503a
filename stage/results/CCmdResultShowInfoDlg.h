#pragma once
// The display conditions of the results: which calculated circles the lists, the contours and
// the view take into account (ranges of Fs, driving force and depth, three exclusions, all
// circles or the least-Fs one per centre). It edits a copy of one of the case's two display keys.
#include <QDialog>

#include "core/results/CResultShowKey.h"
#include "stage/results/ResultMessages.h"

class CCase;
class CExpEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

class CCmdResultShowInfoDlg : public QDialog {
    Q_OBJECT
public:
    // coverSoil: the cover-soil results of a bentonite sheet are shown, whose key is edited.
    CCmdResultShowInfoDlg(CCase* activeCase, bool coverSoil, ResultMessageSender send,
                          QWidget* parent = nullptr);

    // 1 when OK changed the key, else 0.
    int RunModal() { return exec() == QDialog::Accepted ? 1 : 0; }

    void OnFilterCheck();
    void OnModeSelect();
    void OnCenterMode();
    void OnOK();

    CExpEdit* Edit(int id) const;
    QCheckBox* Check(int id) const;
    QComboBox* Combo(int id) const;
    QLabel* Sign(int id) const;
    QRadioButton* Radio(int id) const;

private:
    void Build();
    void InitDialog();
    void EnableRows();
    void Send(int message) const;
    CResultShowKey& Target() const;

    CCase* m_case;
    bool m_coverSoil;
    ResultMessageSender m_send;
    CResultShowKey m_key;
    int m_centreMode = 0;
};
