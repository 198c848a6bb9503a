#pragma once
// The slip-circle search stage: for each slope side the kind of circle set (one page per kind),
// the effective range, the counts of pass and no-pass lines and the strata that slip circles
// must not cross. In bentonite mode it edits only the search area inside the cover soil. Edits
// the case's search record in place; Cancel restores the copy taken at opening.
#include <array>
#include <string>
#include <vector>

#include "core/stability/CPrmArc.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/COwnAnswerDlg.h"
#include "stage/commands/StageDialog.h"

class CCmdArcTypeDlg;
class CSpreadGrid;
class QLabel;
class QPushButton;
class QRadioButton;
class QCheckBox;
class QTabWidget;

class CCmdArcDlg : public COwnAnswerDlg<CCmdArcDlg>, public IStageDialog, public IMouseStage {
    Q_OBJECT
public:
    explicit CCmdArcDlg(const StageContext& context);
    ~CCmdArcDlg() override;

    // IStageDialog
    QWidget* GetWidget() override { return this; }
    void ShowStage() override;
    bool IsBentoniteMode() const override { return m_bentonite; }
    // IMouseStage: picks go to the page of the current kind.
    bool IsStageVisible() const override { return isVisible(); }
    void SetCmdPos(double x, double y, unsigned shift, unsigned ctrl) override;

    // Every page and the stage's own controls into the record of the current side.
    void StoreControls();
    void RefreshControls();
    void UpdateLineCounts();
    int GetSavedMouseInput() const { return m_savedMouse; }
    int GetCurrentSide() const { return m_side; }
    int GetCurrentKind() const { return m_kind; }
    CCmdArcTypeDlg* GetPage(int kind) const { return m_pages[static_cast<size_t>(kind)]; }

    // Side change as its radio button does it.
    void ChangeSide(int side);
    // Fills the 中心と深度 set from the body slope after asking.
    void AutoMesh();
    void OnOK();
    void OnCancel();

    // Used by the pages.
    void Redraw() const;
    double RoundPick(double v, int code) const;
    bool HasPolygonStage() const;
    void OpenPolygon(int side, int kind);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildStrata();
    void SetRangeLocks();
    void SelectKind(int kind);
    void UpdateSidePictures();
    void OpenLines(bool notPass);
    // The bentonite sheet's no-pass line, listed; its marked point is redrawn.
    void OpenBentoniteLine();
    void Close(int accepted);
    // Messages of what the search could not step through on the sides this mode edits.
    std::vector<std::wstring> Refusals() const;

    StageContext m_context;
    CPrmArc* m_arc = nullptr;
    CPrmArc m_backup;
    bool m_bentonite = false;
    bool m_initialising = true;
    bool m_closed = false;
    int m_side = 0;
    int m_kind = 0;
    int m_savedMouse = 0;
    std::vector<std::wstring> m_strataKeys;

    std::array<CCmdArcTypeDlg*, 5> m_pages{};
    QTabWidget* m_tab = nullptr;
    QRadioButton* m_radio[3] = {};
    QLabel* m_sidePicture[3] = {};
    CSpreadGrid* m_range = nullptr;
    CSpreadGrid* m_strata = nullptr;
    QLabel* m_passCount = nullptr;
    QLabel* m_notPassCount = nullptr;
    QPushButton* m_pass = nullptr;
    QPushButton* m_notPass = nullptr;
    QCheckBox* m_mouse = nullptr;
    QPushButton* m_ok = nullptr;
};
