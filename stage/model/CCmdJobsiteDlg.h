#pragma once
// "現場の設定": the site texts of the active case and its drawing range, with the grid dialog
// for the axes and pitches. Edits copies; a changed OK copies them into the case.
#include <functional>

#include <QDialog>

#include "core/model/CPrmGrid.h"
#include "core/model/CPrmJobsite.h"
#include "stage/commands/StageDialog.h"
#include "stage/model/CDrawingRangeEdits.h"

class CCase;
class CCmdGridDlg;
class CManageCore;
class CSpreadGrid;
class QCheckBox;
class QPushButton;

class CCmdJobsiteDlg : public QDialog, public IStageDialog {
    Q_OBJECT
public:
    CCmdJobsiteDlg(CManageCore* core, CCase* target, QWidget* parent = nullptr);
    explicit CCmdJobsiteDlg(const StageContext& context);

    QWidget* GetWidget() override { return this; }
    // 1 after a changed OK, 0 otherwise.
    int RunModal() override;

    // Whether the last OK changed the case.
    bool IsChanged() const { return m_changed; }
    CSpreadGrid* SiteGrid() const { return m_site; }
    CSpreadGrid* CommentGrid() const { return m_comment; }
    CDrawingRangeEdits& Range() { return m_range; }
    QPushButton* GridButton() const { return m_gridButton; }
    const CPrmGrid& GridCopy() const { return m_grid; }

    // How the grid dialog is run: exec by default; tests answer it in place.
    std::function<int(CCmdGridDlg&)> runGridDialog;

public slots:
    void accept() override;
    void OnGridSetting();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void InitDialog();
    void ApplyEnableRule();
    void ReadTexts(CPrmJobsite& out) const;
    // The simple section ends at the grid's lower edge: whether the edited grid builds another
    // section than the case's grid does.
    bool GridMovesSection() const;
    // The simple section built again from the case's records, and what derives from it.
    void RebuildSection();

    CManageCore* m_core;
    CCase* m_case;
    CPrmJobsite m_jobsite;
    CPrmGrid m_grid;
    CSpreadGrid* m_site = nullptr;
    CSpreadGrid* m_comment = nullptr;
    CDrawingRangeEdits m_range;
    QPushButton* m_gridButton = nullptr;
    QCheckBox* m_autoAdjust = nullptr;
    QPushButton* m_ok = nullptr;
    bool m_changed = false;
};
