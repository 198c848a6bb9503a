#pragma once
// Edits the document's rounding rules in place: whether and how intermediate values are rounded,
// how the safety factor is rounded, and the decimals of Fs, cohesion, friction angle and the
// mouse input of repeated circle meshes. Cancel puts the values of the opening back.
#include <QDialog>

#include "core/model/CRounding.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;

class CRoundingDlg : public QDialog {
    Q_OBJECT
public:
    // The rules edited in place (the document's); the caller keeps ownership.
    explicit CRoundingDlg(CRounding* rounding, QWidget* parent = nullptr);

    enum Group {
        ModeGroup,
        FsModeGroup,
        FsDigitGroup,
        CDigitGroup,
        PhiDigitGroup,
        MeshDigitGroup,
        GroupCount
    };

    QCheckBox* EnableBox() const { return m_enable; }
    QButtonGroup* ButtonGroup(Group g) const { return m_groups[g]; }

public slots:
    void accept() override;
    void reject() override;

private:
    void SetControls();
    void ApplyEnableRule();
    // The code of the checked button, or the record's value when none is checked.
    int ReadGroup(Group g, int current) const;

    CRounding* m_rounding;
    CRounding m_backup;
    QCheckBox* m_enable = nullptr;
    QButtonGroup* m_groups[GroupCount] = {};
};
