#pragma once
// The settings of the state just after completion (or construction): whether that pattern is
// calculated in total stress with a second strength pair per zone or stratum, or with the
// soil-weight ratio β of the excess pore pressure. Six members: the simple model's nine zones
// and the detailed model's strata, each for the three design standards. The dialog commits to
// the case itself; the detailed members hand the strata values back through the soil stage's
// working section.
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmSoil.h"
#include "stage/model/CCaseEditDlg.h"

class CExpButton;
class CSpreadGrid;
class QCheckBox;

class CSoilCompleteDlg : public CCaseEditDlg {
    Q_OBJECT
public:
    // section: the soil stage's working section (detailed members), null for the simple model.
    CSoilCompleteDlg(CManageCore* core, CCase* target, CManageStage* stage, CDanmenTikei* section,
                     int standard, QWidget* parent = nullptr);

    bool IsDetailed() const { return m_section != nullptr; }
    int Standard() const { return m_standard; }
    bool HasTotalStress() const { return m_standard != 1; }

    CSpreadGrid* Grid() const { return m_grid; }
    QCheckBox* TotalStressCheck() const { return m_total; }
    QCheckBox* BetaCheck() const { return m_beta; }
    CExpButton* HelpButton() const { return m_help; }
    // Grid columns of C, φ and β (0 when the member has none).
    int ColC() const { return m_colC; }
    int ColPhi() const { return m_colPhi; }
    int ColBeta() const { return m_colBeta; }
    int Rows() const;

    // A click on an option: the other is cleared and the columns are locked anew.
    void OnOptionClicked(bool totalStress);
    void OnDeleteKey();

private:
    // A change to the case or to the working section.
    Commit CommitEdits() override;
    void BuildControls();
    void Fill();
    void ApplyLocks();
    void Read();
    void OpenHelp();

    CDanmenTikei* m_section;  // not owned
    int m_standard;
    CPrmSoil m_soil;
    CDanmenTikei m_sectionCopy;
    int m_colC = 0;
    int m_colPhi = 0;
    int m_colBeta = 0;
    CSpreadGrid* m_grid = nullptr;
    QCheckBox* m_total = nullptr;
    QCheckBox* m_beta = nullptr;
    CExpButton* m_help = nullptr;
};

// 完成直後の設定 (4013), 建設直後の設定 (4014), 完成直後の設定 of the fill-dam standard (4036).
class CCmdSoilQuorCompleteDlg : public CSoilCompleteDlg {
public:
    CCmdSoilQuorCompleteDlg(CManageCore* core, CCase* c, CManageStage* stage, QWidget* parent = nullptr)
        : CSoilCompleteDlg(core, c, stage, nullptr, 0, parent) {}
};
class CCmdSoilBasinCompleteDlg : public CSoilCompleteDlg {
public:
    CCmdSoilBasinCompleteDlg(CManageCore* core, CCase* c, CManageStage* stage, QWidget* parent = nullptr)
        : CSoilCompleteDlg(core, c, stage, nullptr, 1, parent) {}
};
class CCmdSoilFilldamCompleteDlg : public CSoilCompleteDlg {
public:
    CCmdSoilFilldamCompleteDlg(CManageCore* core, CCase* c, CManageStage* stage, QWidget* parent = nullptr)
        : CSoilCompleteDlg(core, c, stage, nullptr, 2, parent) {}
};
// The detailed members (6008, 6009, 6022) on the soil stage's working section.
class CCmdGeneralSoilQuorCompleteDlg : public CSoilCompleteDlg {
public:
    CCmdGeneralSoilQuorCompleteDlg(CManageCore* core, CCase* c, CManageStage* stage, CDanmenTikei* s,
                                   QWidget* parent = nullptr)
        : CSoilCompleteDlg(core, c, stage, s, 0, parent) {}
};
class CCmdGeneralSoilBasinCompleteDlg : public CSoilCompleteDlg {
public:
    CCmdGeneralSoilBasinCompleteDlg(CManageCore* core, CCase* c, CManageStage* stage, CDanmenTikei* s,
                                    QWidget* parent = nullptr)
        : CSoilCompleteDlg(core, c, stage, s, 1, parent) {}
};
class CCmdGeneralSoilFilldamCompleteDlg : public CSoilCompleteDlg {
public:
    CCmdGeneralSoilFilldamCompleteDlg(CManageCore* core, CCase* c, CManageStage* stage, CDanmenTikei* s,
                                      QWidget* parent = nullptr)
        : CSoilCompleteDlg(core, c, stage, s, 2, parent) {}
};
