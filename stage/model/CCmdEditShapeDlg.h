#pragma once
// "地形編集": the modeless editor of the detailed model's section, with a page for the terrain
// line and one for the named stratum boundaries. Edits go into the section at once; a backup of
// the section, drawing area, calculation conditions, loads and both fill results taken at
// opening is put back whole on Cancel (and on an OK that changed nothing).
#include <memory>
#include <string>

#include "stage/commands/CManageStage.h"
#include "stage/commands/COwnAnswerDlg.h"
#include "stage/commands/StageDialog.h"
#include "stage/model/CCmdEditChildDlg.h"

class CExpButton;
class CImportData;
class IStageImport;
class QCheckBox;
class QPushButton;
class QTabWidget;

class CCmdEditShapeDlg : public COwnAnswerDlg<CCmdEditShapeDlg>, public IStageDialog, public IMouseStage {
public:
    explicit CCmdEditShapeDlg(const StageContext& context);
    ~CCmdEditShapeDlg() override;

    QWidget* GetWidget() override { return this; }
    void ShowStage() override;
    bool IsStageVisible() const override { return isVisible(); }
    bool IsMouseInputOn() const override;
    // A click in the view while "マウス入力" is checked: Shift snaps to a vertex, Ctrl to a line.
    void SetCmdPos(double x, double y, unsigned shift, unsigned ctrl) override;
    MouseBand GetRubberBand() const override;
    void GetNeighborPoints(CDPoint* previous, CDPoint* next) const;

    CCmdEditChildDlg* GetPage(int kind) const { return m_pages[kind]; }
    CCmdEditChildDlg* GetShownPage() const { return m_pages[m_shown]; }
    int GetShownIndex() const { return m_shown; }
    void SetNameAsker(NameAsker asker) { m_pages[1]->SetNameAsker(std::move(asker)); }

    // The whole drawing as the "CP" button copies it.
    std::wstring CopyText() const;
    void ShowPage(int index);
    void OnReverse();
    void OnMirror();
    // Replaces the drawing area and the terrain by the import's.
    void ApplyImport(const IStageImport& work);
    // The same for the data conversion dialog's work area, with its loads when it read XML.
    void ApplyImport(const CImportData& work);
    // "データ互換": the data conversion dialog in terrain mode.
    void RunImport();
    void OnMouseInput(bool on);
    // The slope aid's messages: enter the point it sent, delete the active row.
    void OnSlopeSendPoint();
    void OnSlopeDeletePoint();
    void OnOK();
    void OnCancel();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RefreshPages();
    void Restore();
    void Send(int message, uintptr_t wParam = 0) const;
    void Close(int accepted);

    StageContext m_context;
    CCase* m_case = nullptr;
    struct Backup;
    std::unique_ptr<Backup> m_backup;
    int m_shown = 0;
    bool m_closed = false;

    QTabWidget* m_tab = nullptr;
    CCmdEditChildDlg* m_pages[2] = {nullptr, nullptr};
    QCheckBox* m_mouse = nullptr;
    QPushButton* m_import = nullptr;
};
