#pragma once
// The check of the cover soil over a bentonite sheet: per pattern the safety factors of the
// circular slips inside the cover soil and of the straight slip along the sheet, the cover
// thickness against uplift at rapid drawdown and the embedment of the sheet. It edits the check
// settings of the case's calculation conditions in place and lets the core compute; Cancel puts
// the settings and the cover-soil display key back, while circles found meanwhile stay.
#include <functional>
#include <memory>
#include <string>

#include "core/results/CResultShowKey.h"
#include "stage/commands/StageDialog.h"
#include "stage/results/CResultCaseDlg.h"

class CCase;
class CExpButton;
class CExpEdit;
class CManageCore;
class CPrmCalc;
class CPrmResult;
class CSpreadGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The result dialogs the stage opens; a button stays disabled until its dialog is registered.
enum class BentoniteSubDialog { CircleResults, LineResults, Count };

struct BentoniteSubDialogContext {
    CManageCore* core = nullptr;
    CCase* activeCase = nullptr;
    QWidget* parent = nullptr;
    ResultMessageSender send;
};
// Runs the dialog modally: 1 for OK.
using BentoniteSubDialogRunner = std::function<int(const BentoniteSubDialogContext&)>;

// The texts of the uplift check: the required thickness, the relation and the verdict.
struct UpliftVerdict {
    std::wstring required;
    std::wstring relation;
    std::wstring verdict;
};

class CCmdResultBentoniteDlg : public CResultCaseDlg, public IStageDialog {
    Q_OBJECT
public:
    // The colours of the summary, 0xBBGGRR.
    enum : unsigned { HEADER_COLOUR = 0xFFFFDB, GREY = 0xCFCFCF, VALUE_COLOUR = 0xB8FFFF };

    // The case is the core's active case unless given; the reference dialogs come from the
    // stage's table and stay silent without one.
    CCmdResultBentoniteDlg(CManageCore* core, CCase* activeCase, ResultMessageSender send,
                           QWidget* parent = nullptr, CManageStage* stage = nullptr);
    explicit CCmdResultBentoniteDlg(const StageContext& context);
    ~CCmdResultBentoniteDlg() override;

    QWidget* GetWidget() override { return this; }
    // 1 when the dialog ended with a changed OK.
    int RunModal() override;

    static void SetSubDialog(BentoniteSubDialog kind, BentoniteSubDialogRunner runner);
    static BentoniteSubDialogRunner GetSubDialog(BentoniteSubDialog kind);

    // thickness T and required thickness R, both in metres.
    static UpliftVerdict GetUpliftVerdict(double thickness, double required);
    // k1 = ((t − Dg) × kc1 + Dg × kg) / t in m/s; undefined when an input is or t is 0.
    static double WeightedK1(double t, double dg, double kgMetres, double kc1Metres);

    // ---- the handlers, as the controls call them ----
    void Recalculate(bool weightedK1 = false);
    void OnCalcStart();
    void OnCircleResults();
    void OnLineResults();
    void OnGridSelect(int column, int row);
    void OnFsReference();
    void OnLeakReference();
    void OnHelpBlanket();
    void OnHelpPath();
    void UpdateEnabling();

    CSpreadGrid* SummaryGrid() const { return m_summary; }
    CExpEdit* Edit(int id) const;
    QLabel* Label(int id) const;
    QPushButton* Button(int id) const;
    QCheckBox* Check(int id) const;
    QComboBox* TargetCombo() const { return m_target; }
    QLabel* StoppedMark() const { return m_stoppedMark; }
    const CPrmCalc& CalcBackup() const { return *m_calcBackup; }
    const CResultShowKey& KeyBackup() const { return m_keyBackup; }

public slots:
    void accept() override;
    void reject() override;

private:
    void Build();
    void InitDialog();
    // The controls into the case's conditions, and those on to the snapshot.
    bool ReadControls();
    void SendInputs();
    void Fill();
    void FillSummary();
    void SetSummaryCell(int pattern, int state);
    void UpdateButtons();
    // Runs a reference dialog of the stage's table; answer 1 for its "代入".
    std::unique_ptr<IStageDialog> RunReference(int id, int argument, int& answer);
    void RunSubDialog(BentoniteSubDialog kind, const std::function<void(int)>& then);
    void Finish(bool keep);
    // Rejects a permeability or leakage that is typed but not a positive number.
    bool ReadPositive(CExpEdit* edit, double shownValue, const wchar_t* name, double& out);

    CManageStage* m_stage;
    std::unique_ptr<CPrmCalc> m_calcBackup;
    CResultShowKey m_keyBackup;

    CSpreadGrid* m_summary = nullptr;
    QComboBox* m_target = nullptr;
    QCheckBox* m_blanket = nullptr;
    QCheckBox* m_weighted = nullptr;
    QLabel* m_stoppedMark = nullptr;
    int m_fsDigits = 3;
    bool m_initialising = true;
    bool m_running = false;
    bool m_closed = false;
    std::function<void()> m_afterClose;
};
