#pragma once
// "一括入力": one laying length for every geotextile sheet, with or without the automatic cut at
// stratum boundaries.
#include <QDialog>

class CExpEdit;
class QCheckBox;

class CCmdGeotextMassLengthDlg : public QDialog {
    Q_OBJECT
public:
    CCmdGeotextMassLengthDlg(double length, bool autoCut, QWidget* parent = nullptr);

    // Undefined when the edit is empty.
    double GetLength() const;
    bool GetAutoCut() const;
    CExpEdit* LengthEdit() const { return m_length; }
    QCheckBox* AutoCut() const { return m_autoCut; }

private:
    CExpEdit* m_length = nullptr;
    QCheckBox* m_autoCut = nullptr;
};
