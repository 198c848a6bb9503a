#pragma once
// The contour settings of the results: numbers and contours on or off, lines or painted bands,
// the contour interval and the colour gradient of five safety-factor levels. It edits a copy of
// the case's normal display key and tells its caller whether the contours must be rebuilt.
#include <QDialog>

#include "core/results/CResultShowKey.h"
#include "stage/results/ResultMessages.h"

class CCase;
class CColorButton;
class CExpEdit;
class CSmoothColorBox;
class QCheckBox;
class QRadioButton;

class CCmdResultContourDlg : public QDialog {
    Q_OBJECT
public:
    CCmdResultContourDlg(CCase* activeCase, ResultMessageSender send, QWidget* parent = nullptr);

    // 0 Cancel (or an unchanged OK), 1 OK that needs the contours rebuilt, 2 OK that changed
    // only the number display or the state.
    int RunModal();
    bool IsNumbersOnly() const { return m_numbersOnly; }

    void OnStyleChange();
    void OnContourCheck();
    void OnOK();

    CExpEdit* Edit(int id) const;
    QCheckBox* Check(int id) const;
    QRadioButton* Radio(int id) const;
    CColorButton* ColourButton(int index) const { return m_colourButtons[index]; }
    CSmoothColorBox* Gradient() const { return m_gradient; }

private:
    void Build();
    void InitDialog();
    void Send(int message) const;

    CCase* m_case;
    ResultMessageSender m_send;
    CResultShowKey m_key;
    CSmoothColorBox* m_gradient = nullptr;
    CColorButton* m_colourButtons[CResultShowKey::LEVEL_COUNT] = {};
    int m_drawMode = 0;
    int m_style = 1;
    bool m_numbersOnly = false;
};
