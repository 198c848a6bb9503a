#pragma once
// 透水係数: the permeabilities k1 of the impermeable zone and k2 of the embankment body that the
// seepage-line construction uses, with the ratio k2/k1 and how the body will be treated. OK
// with a change stores them and rebuilds the case's constructed seepage lines.
#include <memory>
#include <string>

#include <QDialog>

#include "stage/commands/StageDialog.h"

class CCase;
class CExpEdit;
class CPrmSoil;
class QGridLayout;
class QLabel;
class QPushButton;

class CCmdSoakCoefDlg : public QDialog, public IStageDialog {
public:
    explicit CCmdSoakCoefDlg(const StageContext& context);
    ~CCmdSoakCoefDlg() override;

    QWidget* GetWidget() override { return this; }
    int RunModal() override;

    // A permeability text: a number that may carry an exponent, rounded to a 3-decimal mantissa;
    // empty or unreadable text is undefined.
    static double ParseK(const std::wstring& text);
    // "k2/k1 = …" and the body treatment, as 5347 shows them (a single space for the bodies
    // without an impermeable zone).
    static std::wstring RatioLine(int bodyType, double k1, double k2);
    // "( =1.000E-7 (m/s) )" for a k in cm/s.
    static std::wstring MeterText(double k);

    // One permeability on row 0 or 1 of the grid, as both permeability dialogs lay it out: name,
    // symbol, the edit, "(cm/s)", the value in m/s and "参考値".
    struct KRow {
        QWidget* widgets[6];
        CExpEdit* edit;
        QLabel* meter;
        QPushButton* reference;
    };
    static KRow AddKRow(QWidget* group, QGridLayout* grid, int row, const QString& name,
                        const QString& symbol);
    // The edited permeabilities into the case, whose seepage lines are built anew; false when they
    // are the case's already.
    static bool StoreK(CCase& c, const CPrmSoil& work);

    // The texts from the edits; the edits show the normalised values.
    void UpdateTexts();
    // An edit lost the focus: a value that is given and not positive is refused.
    void CheckEdit(CExpEdit* edit);
    // "参考値": the permeability tables; "代入" puts the chosen value into the edit.
    void OpenReference(CExpEdit* edit);
    void accept() override;
    bool IsApplied() const { return m_applied; }

private:
    CCase* m_case;
    int m_body = 0;
    std::unique_ptr<CPrmSoil> m_work;
    double m_lastK1;
    double m_lastK2;
    bool m_applied = false;
    CExpEdit* m_k1 = nullptr;
    CExpEdit* m_k2 = nullptr;
    QLabel* m_m1 = nullptr;
    QLabel* m_m2 = nullptr;
    QLabel* m_ratio = nullptr;
};
