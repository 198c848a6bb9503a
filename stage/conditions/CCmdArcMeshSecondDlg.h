#pragma once
// The second-search settings of one circle set: a half-pitch mesh inside the centre grid and the
// tracking of the grid's outer perimeter with its maximum number of rounds. Works on a copy of
// the set and copies it back on OK.
#include <memory>

#include <QDialog>

class CArcSet;
class QCheckBox;
class QComboBox;
class QLabel;

class CCmdArcMeshSecondDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCmdArcMeshSecondDlg(QWidget* parent = nullptr);
    ~CCmdArcMeshSecondDlg() override;

    // The set to edit; set before the dialog runs.
    void SetArcSet(CArcSet* set);
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UpdatePicture();

    CArcSet* m_target = nullptr;
    std::unique_ptr<CArcSet> m_copy;
    QCheckBox* m_half = nullptr;
    QCheckBox* m_track = nullptr;
    QComboBox* m_count = nullptr;
    QLabel* m_countLabel = nullptr;
    QLabel* m_pictures[4] = {};
};
