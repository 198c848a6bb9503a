#pragma once
// 透水係数 of a bentonite-sheet body: kr of the embankment body and kg of the sheet. The sheet
// stands in the seepage construction for a virtual inclined impermeable zone of thickness Dc,
// whose permeability kvc = kg × Dc / Dg is computed here and stored with them.
#include <memory>
#include <string>

#include <QDialog>

#include "stage/commands/StageDialog.h"

class CCase;
class CExpEdit;
class CPrmDam;
class CPrmSoil;
class QLabel;

class CCmdSoakCoefBentoniteDlg : public QDialog, public IStageDialog {
public:
    explicit CCmdSoakCoefBentoniteDlg(const StageContext& context);
    ~CCmdSoakCoefBentoniteDlg() override;

    QWidget* GetWidget() override { return this; }
    int RunModal() override;

    // Dc of the body: the width of the virtual zone band that the section builds beside the
    // picked zone face (the bench width of the sheet record); undefined when no band is built.
    static double ZoneThickness(const CPrmDam& body);
    // kg × Dc / Dg rounded to a 3-decimal mantissa; undefined when a value is missing or Dg is 0.
    static double Kvc(double kg, double dc, double dg);
    // "kr/kvc = …" with kvc and the body treatment, as 5347 shows them.
    static std::wstring RatioLine(double kr, double kvc);
    // "Dc = 1.000 (m) , Dg = 6.0 (mm)".
    static std::wstring SizeLine(double dc, double dg);

    // The texts from the edits; the edits show the normalised values.
    void UpdateTexts();
    // "参考値" of kr: the permeability tables; of kg: the sheet's reference value.
    void OpenBodyReference();
    void OpenSheetReference();
    void accept() override;
    bool IsApplied() const { return m_applied; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool HandleKey(QKeyEvent* event);

    StageContext m_context;
    CCase* m_case;
    double m_dc;
    double m_dg;
    std::unique_ptr<CPrmSoil> m_work;
    double m_lastKr;
    double m_lastKg;
    bool m_applied = false;
    CExpEdit* m_kr = nullptr;
    CExpEdit* m_kg = nullptr;
    QLabel* m_mr = nullptr;
    QLabel* m_mg = nullptr;
    QLabel* m_ratio = nullptr;
    QLabel* m_sizes = nullptr;
    QWidget* m_ok = nullptr;
};
