#pragma once
// "のり面範囲の選択": which of two neighbouring slope ranges a new geotextile sheet joins.
#include <QDialog>

class QRadioButton;

class CCmdGeotextAreaChoiceDlg : public QDialog {
    Q_OBJECT
public:
    // above: the range above the active row's; active: the active row's (zero-based).
    CCmdGeotextAreaChoiceDlg(int above, int active, QWidget* parent = nullptr);

    // The chosen range, however the dialog was closed.
    int GetChoice() const;
    QRadioButton* Radio(int i) const { return i == 0 ? m_above : m_active; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_aboveRange;
    int m_activeRange;
    QRadioButton* m_above = nullptr;
    QRadioButton* m_active = nullptr;
};
