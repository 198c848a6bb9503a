#pragma once
// One side's page of the counterweight fill stage: whether the side is studied, which dimension
// varies, the ranges and fixed values, the toe and the fill soil.
#include <QWidget>

#include "core/model/CPrmBank.h"

class CCase;
class CExpEdit;
class CManageCore;
class CPictureFrame;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class CCmdBankSubDlg : public QWidget {
    Q_OBJECT
public:
    // The value rows of the page, in their order.
    enum Line { CREST_WIDTH = 0, CREST_HEIGHT, GRADIENT, SLOPE_HEIGHT, LINE_COUNT };

    // side 0 upstream, 1 downstream; record: the side's record in the case, edited in place.
    CCmdBankSubDlg(int side, CManageCore* core, CCase* target, tagBANK* record, QWidget* parent = nullptr);

    int Side() const { return m_side; }
    // The page from the record, and the record from the page (ranges put in order).
    void ShowSide();
    void ReadSide();
    // Lays the page out for the change kind.
    void ArrangeByKind(int kind);
    int CheckedKind() const;

    QCheckBox* StudyCheck() const { return m_study; }
    QRadioButton* KindRadio(int kind) const { return m_kind[kind]; }
    QRadioButton* ToeRadio(int choice) const { return m_toe[choice]; }
    CExpEdit* Edit(Line line, int index) const { return m_edits[line][index]; }
    CExpEdit* BermEdit() const { return m_berm; }
    CExpEdit* ToeEdit(int axis) const { return m_toeEdit[axis]; }
    QGroupBox* ToeGroup() const { return m_toeGroup; }
    QPushButton* SoilButton() const { return m_soilButton; }
    QLabel* SoilLabel() const { return m_soilLabel; }
    QLabel* LineLabel(Line line, int index) const { return m_labels[line][index]; }
    CPictureFrame* Picture() const { return m_picture; }

    // The fill soil dialog, as the button opens it.
    void OpenSoil();
    // The toe kept on the ground when one of its edits loses the focus.
    void OnToeLeft(int axis);

signals:
    void fillSoilChanged(int side);
    void studyToggled(int side, bool on);

private:
    void Build();
    void ShowSoilLabel();
    void UpdatePicture();

    int m_side;
    CManageCore* m_core;
    CCase* m_case;
    tagBANK* m_record;
    QCheckBox* m_study = nullptr;
    QRadioButton* m_kind[4] = {};
    CExpEdit* m_edits[LINE_COUNT][3] = {};
    QLabel* m_labels[LINE_COUNT][4] = {};  // name, unit, "～", "ピッチ"
    CExpEdit* m_berm = nullptr;
    QGroupBox* m_toeGroup = nullptr;
    QRadioButton* m_toe[2] = {};
    CExpEdit* m_toeEdit[2] = {};
    QPushButton* m_soilButton = nullptr;
    QLabel* m_soilLabel = nullptr;
    CPictureFrame* m_picture = nullptr;
};
