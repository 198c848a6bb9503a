#pragma once
// 設計震度: the design horizontal seismic coefficient K of the active case, taken from the
// standard table of its design standard ("参考表より選択") or typed ("任意入力"). The case is
// written only by OK: an entry chosen in the table dialog is held in the dialog's copy until
// then, so that Cancel leaves the zone, kind and K as they were.
#include <functional>
#include <memory>
#include <string>

#include <QDialog>

#include "stage/commands/StageDialog.h"

class CCase;
class CExpEdit;
class CPrmReference;
class CRefQuake;
class QLabel;
class QPushButton;
class QRadioButton;

class CCmdQuakeDlg : public QDialog, public IStageDialog {
public:
    explicit CCmdQuakeDlg(const StageContext& context);
    ~CCmdQuakeDlg() override;

    QWidget* GetWidget() override { return this; }
    // 1 when OK changed the case (the command then clears its results), else 0.
    int RunModal() override;

    // The caption of the table entry of the record's indices under its standard.
    static std::wstring EntryText(const CPrmReference& reference, const CRefQuake& quake);
    // The table value of the record's indices under its standard.
    static double TableValue(const CPrmReference& reference, const CRefQuake& quake);

    // The radios were clicked.
    void OnModeChanged();
    // "参考表": the table dialog of the standard on the case; a confirmed entry goes into the copy.
    void OnReferenceTable();
    void accept() override;
    bool IsApplied() const { return m_applied; }

    // Runs the table dialog of the standard; replaced by tests. 1 when an entry was confirmed
    // and written into the case's record.
    std::function<int(int standard)> runTable;

private:
    void LoadControls();
    void UpdateControls();
    bool SaveControls();

    StageContext m_context;
    CCase* m_case;
    std::unique_ptr<CPrmReference> m_work;
    std::unique_ptr<CRefQuake> m_quake;
    double m_openK;
    bool m_applied = false;
    QRadioButton* m_table = nullptr;
    QRadioButton* m_hand = nullptr;
    QPushButton* m_reference = nullptr;
    CExpEdit* m_k = nullptr;
    QLabel* m_entry = nullptr;
};
