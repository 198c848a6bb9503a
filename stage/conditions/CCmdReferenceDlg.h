#pragma once
// 設計基準: the design standard of the active case, which fixes its calculation patterns and
// seismic tables, and whether the liquefaction case is studied. OK with a change writes the
// standard, the seismic coefficient of the new tables (unless typed) and the liquefaction
// pattern of every pattern set. A bentonite-sheet body exists only under 「ため池整備」: leaving
// that standard asks first and then rebuilds the body as 均一型.
#include <memory>

#include <QDialog>

#include "stage/commands/StageDialog.h"

class CCase;
class CExpStatic;
class CPrmReference;
class CSpreadGrid;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

class CCmdReferenceDlg : public QDialog, public IStageDialog {
public:
    explicit CCmdReferenceDlg(const StageContext& context);
    ~CCmdReferenceDlg() override;

    QWidget* GetWidget() override { return this; }
    // 1 when OK changed the case (the command then clears its results), else 0.
    int RunModal() override;

    // The checked radio's standard, -1 for none.
    int GetStandardIndex() const;
    // Grey tables and notes for what is not chosen.
    void Refresh();
    // A click in the table of a standard (0, 1, 2) or in the liquefaction table (3).
    void OnTableClick(int table);
    // A click on the caption of the check box.
    void OnCaptionClick();
    void accept() override;
    bool IsApplied() const { return m_applied; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StageContext m_context;
    CCase* m_case;
    std::unique_ptr<CPrmReference> m_work;
    bool m_liquidAtOpen = false;
    bool m_applied = false;
    QRadioButton* m_radio[3] = {};
    CSpreadGrid* m_grid[4] = {};  // standards 0, 1, 2, liquefaction
    QCheckBox* m_liquid = nullptr;
    CExpStatic* m_caption = nullptr;
    QLabel* m_liquidNote[2] = {};
    QLabel* m_filldamNote[2] = {};
    QPushButton* m_ok = nullptr;
};
